#include "vehicles/TRef_Accident.h"

#include "core/AppTexts.h"
#include "ui/EnterOrder.h"
#include "data/Lookups.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
VehicleLogDescription accidentSpec()
{
    VehicleLogDescription s;
    s.connectionName = QStringLiteral("d_acc");
    s.caption = QStringLiteral(" การเกิดอุบัติเหตุ");
    s.table = QStringLiteral("accident");
    s.autoColumn = QStringLiteral("ACC_AUTO");
    s.listSql = Connection::lines({QStringLiteral(" select * from accident "),
                                   QStringLiteral(" where acc_pro =:q_pro_no  "),
                                   QStringLiteral(" order by eacc_date ")});
    s.insertSql = Connection::lines(
        {QStringLiteral(" insert into accident "),
         QStringLiteral(" (acc_no,acc_name,acc_locate,acc_date,eacc_date, "),
         QStringLiteral(" acc_time,acc_pro,acc_per,acc_rem) "), QStringLiteral(" values "),
         QStringLiteral(" (:pacc_no,:pacc_name,:pacc_locate,:pacc_date,:peacc_date, "),
         QStringLiteral(" :pacc_time,:pacc_pro,:pacc_per,:pacc_rem) ")});
    s.updateSql = Connection::lines(
        {QStringLiteral(" update accident "), QStringLiteral(" set "),
         QStringLiteral(" acc_no=:pacc_no,acc_name=:pacc_name,acc_locate=:pacc_locate, "),
         QStringLiteral(" acc_date=:pacc_date,eacc_date=:peacc_date,acc_time=:pacc_time,acc_pro=:pacc_pro, "),
         QStringLiteral(" acc_per=:pacc_per,acc_rem=:pacc_rem "),
         QStringLiteral(" where acc_auto =:pacc_auto ")});
    s.updateKeyParam = QStringLiteral("pacc_auto");
    s.deleteSql = Connection::lines({QStringLiteral(" delete from accident "),
                                     QStringLiteral(" where acc_auto =:pid ")});
    s.dateColumn = QStringLiteral("ACC_DATE");
    s.twinParam = QStringLiteral("peacc_date");
    s.requiredColumn = QStringLiteral("ACC_NAME");
    s.addFocusColumn = QStringLiteral("ACC_NAME");
    s.editFocusColumn = QStringLiteral("ACC_NAME");
    s.searchMaxLength = 15;
    s.pickerLeft = 18;
    s.pickerTop = 6;
    s.pickerByName = true;
    return s;
}
} // namespace

TRef_Accident::TRef_Accident(QWidget *parent) : VehicleLogWindow(accidentSpec(), parent)
{
    setObjectName(QStringLiteral("TRef_Accident"));
    setFixedPosition(50, 10);
    addBox(0, 0, QStringLiteral("ACC_NAME"), QStringLiteral("รายการอุบัติเหตุ"), 100, 3);
    addBox(1, 0, QStringLiteral("ACC_LOCATE"), QStringLiteral("สถานที่เกิดเหตุ"), 100, 3);
    QLineEdit *date = addBox(2, 0, QStringLiteral("ACC_DATE"), QStringLiteral("วันที่"), 10);
    date->setToolTip(AppTexts::dateHint);
    form()->addWidget(new QLabel(AppTexts::dateHint, formPage()), 2, 2, 1, 2);
    addBox(3, 0, QStringLiteral("ACC_TIME"), QStringLiteral("เวลา"), 10);
    addBox(4, 0, QStringLiteral("ACC_PER"), QStringLiteral("พนักงานขับพาหนะ"), 5);
    form()->addWidget(driverButton(), 4, 2, Qt::AlignLeft);
    auto *name = new QLineEdit(formPage());
    name->setObjectName(QStringLiteral("driverNameEdit"));
    name->setMaxLength(50);
    name->setReadOnly(true);
    form()->addWidget(name, 4, 3);
    addMemo(5, QStringLiteral("ACC_REM"), QStringLiteral("หมายเหตุ"));
    form()->setColumnStretch(1, 1);
    form()->setColumnStretch(3, 2);

    QVector<QWidget *> order;
    for (const char *c : {"ACC_NAME", "ACC_LOCATE", "ACC_DATE", "ACC_TIME", "ACC_PER", "ACC_REM"})
        order << box(QString::fromLatin1(c));
    finishForm(order, {});
    setFixedSize(880, 560);
}

void TRef_Accident::showRecord(const QSqlRecord &r)
{
    VehicleLogWindow::showRecord(r);
    auto *name = findChild<QLineEdit *>(QStringLiteral("driverNameEdit"));
    if (r.isEmpty()) {
        name->clear();
        return;
    }
    const QString found = Lookups::driverName(conn(), r.value(QStringLiteral("ACC_PER")).toString());
    name->setText(found.isEmpty() ? AppTexts::missingName : found);
}

SqlParams TRef_Accident::recordParams()
{
    // The driver's code is saved exactly as typed or picked.
    SqlParams p{{QStringLiteral("pacc_no"), QString(QLatin1String(""))},
                {QStringLiteral("pacc_pro"), chosenCode()}};
    for (const char *c : {"ACC_NAME", "ACC_LOCATE", "ACC_DATE", "ACC_TIME", "ACC_PER", "ACC_REM"})
        p.push_back({QStringLiteral("p") + QString::fromLatin1(c).toLower(), boxText(QString::fromLatin1(c))});
    return p;
}

void TRef_Accident::driverChosen(const QString &perNo, const QString &perName)
{
    setBoxText(QStringLiteral("ACC_PER"), perNo);
    findChild<QLineEdit *>(QStringLiteral("driverNameEdit"))->setText(perName);
    focusBox(QStringLiteral("ACC_REM"));
}
