#include "vehicles/TRef_Use.h"

#include "core/AppTexts.h"
#include "data/Lookups.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
VehicleLogDescription useSpec()
{
    VehicleLogDescription s;
    s.connectionName = QStringLiteral("d_his");
    s.caption = QStringLiteral(" การใช้งานพาหนะ");
    s.table = QStringLiteral("use");
    s.autoColumn = QStringLiteral("USE_AUTO");
    s.listSql = Connection::lines({QStringLiteral(" select * from use "),
                                   QStringLiteral(" where pro_no =:q_pro_no  "),
                                   QStringLiteral(" order by euse_date ")});
    s.insertSql = Connection::lines(
        {QStringLiteral(" insert into use "),
         QStringLiteral(" (pro_no,pro_name,use_date,euse_date,use_for,point_beg,point_end, "),
         QStringLiteral(" time_beg,time_end,meter_beg,meter_end, "),
         QStringLiteral(" per_no,use_rem) "), QStringLiteral(" values "),
         QStringLiteral(" (:ppro_no,:ppro_name,:puse_date,:peuse_date,:puse_for,:ppoint_beg,:ppoint_end, "),
         QStringLiteral(" :ptime_beg,:ptime_end,:pmeter_beg,:pmeter_end, "),
         QStringLiteral(" :pper_no,:puse_rem) ")});
    s.updateSql = Connection::lines(
        {QStringLiteral(" update use "), QStringLiteral(" set "),
         QStringLiteral(" pro_no=:ppro_no,pro_name=:ppro_name,use_date=:puse_date,euse_date=:peuse_date,"
                        "use_for=:puse_for,point_beg=:ppoint_beg,point_end=:ppoint_end, "),
         QStringLiteral(" time_beg=:ptime_beg,time_end=:ptime_end,meter_beg=:pmeter_beg, "),
         QStringLiteral(" meter_end=:pmeter_end,per_no=:pper_no, "),
         QStringLiteral(" use_rem=:puse_rem "), QStringLiteral(" where use_auto =:puse_auto ")});
    s.updateKeyParam = QStringLiteral("puse_auto");
    s.deleteSql = Connection::lines({QStringLiteral(" delete from use "),
                                     QStringLiteral(" where use_auto =:pid ")});
    s.dateColumn = QStringLiteral("USE_DATE");
    s.twinParam = QStringLiteral("peuse_date");
    s.requiredColumn = QStringLiteral("USE_DATE");
    s.addFocusColumn = QStringLiteral("USE_FOR");
    s.editFocusColumn = QStringLiteral("USE_DATE");
    s.pickerLeft = 19;
    s.pickerTop = 4;
    s.pickerByName = true;
    return s;
}
} // namespace

TRef_Use::TRef_Use(QWidget *parent) : VehicleLogWindow(useSpec(), parent)
{
    setObjectName(QStringLiteral("TRef_Use"));
    QLineEdit *date = addBox(0, 0, QStringLiteral("USE_DATE"), QStringLiteral("วันที่ใช้งาน"), 10);
    date->setToolTip(AppTexts::dateHint);
    form()->addWidget(new QLabel(AppTexts::dateHint, formPage()), 0, 2, 1, 2);
    addBox(1, 0, QStringLiteral("USE_FOR"), QStringLiteral("วัตถุประสงค์"), 40, 3);
    addBox(2, 0, QStringLiteral("POINT_BEG"), QStringLiteral("จุดเริ่มต้น"), 40, 3);
    addBox(3, 0, QStringLiteral("POINT_END"), QStringLiteral("จุดสิ้นสุด"), 40, 3);
    addBox(4, 0, QStringLiteral("TIME_BEG"), QStringLiteral("เวลาเริ่ม"), 10);
    addBox(4, 2, QStringLiteral("TIME_END"), QStringLiteral("เวลาสิ้นสุด"), 20);
    addBox(5, 0, QStringLiteral("METER_BEG"), QStringLiteral("เลขไมล์เริ่มต้น"), 10);
    addBox(5, 2, QStringLiteral("METER_END"), QStringLiteral("เลขไมล์สิ้นสุด"), 10);
    addBox(6, 0, QStringLiteral("PER_NAME"), QStringLiteral("พนักงาน"), 50, 2);
    form()->addWidget(driverButton(), 6, 3, Qt::AlignLeft);
    addMemo(7, QStringLiteral("USE_REM"), QStringLiteral("หมายเหตุ"));
    form()->setColumnStretch(1, 1);
    form()->setColumnStretch(3, 1);

    QVector<QWidget *> order;
    for (const char *c : {"USE_DATE", "USE_FOR", "POINT_BEG", "POINT_END", "TIME_BEG", "TIME_END",
                          "METER_BEG", "METER_END", "PER_NAME", "USE_REM"})
        order << box(QString::fromLatin1(c));
    // The driver's name is filled by the picker only.
    finishForm(order, {QStringLiteral("PER_NAME")});
    setFixedSize(880, 600);
}

void TRef_Use::showRecord(const QSqlRecord &r)
{
    VehicleLogWindow::showRecord(r);
    setBoxText(QStringLiteral("PER_NAME"),
               r.isEmpty() ? QString() : Lookups::driverName(conn(), r.value(QStringLiteral("PER_NO")).toString()));
}

SqlParams TRef_Use::recordParams()
{
    SqlParams p{{QStringLiteral("ppro_no"), chosenCode()},
                {QStringLiteral("ppro_name"), chosenName()},
                {QStringLiteral("pper_no"), Lookups::driverCodeByName(conn(), boxText(QStringLiteral("PER_NAME")))}};
    for (const char *c : {"USE_DATE", "USE_FOR", "POINT_BEG", "POINT_END", "TIME_BEG", "TIME_END",
                          "METER_BEG", "METER_END", "USE_REM"})
        p.push_back({QStringLiteral("p") + QString::fromLatin1(c).toLower(), boxText(QString::fromLatin1(c))});
    return p;
}

void TRef_Use::driverChosen(const QString &, const QString &perName)
{
    setBoxText(QStringLiteral("PER_NAME"), perName);
    focusBox(QStringLiteral("TIME_BEG"));
}
