/*
 * Builds the accident report window. A fixed description supplies the caption, size, two sort
 * choices and grid columns, and the constructor adds editable vehicle and driver code lists to the
 * criteria grid. firstShow refills both lists from the project and person tables, with allText
 * first. composeQuery passes their current texts and the sort index to the shared accident query.
 * Printing takes the shared accident layout for the chosen print.
 */
#include "vehicles/Trep_accident.h"

#include "vehicles/VehicleReports.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSqlRecord>

using namespace VehicleReports;

namespace {
ReportWindowDescription describe()
{
    ReportWindowDescription d;
    d.className = QStringLiteral("Trep_accident");
    d.caption = QStringLiteral(" การเกิดอุบัติเหตุ");
    d.position = QPoint(2, 2);
    d.size = QSize(1000, 620);
    // The position of each caption is the sort index that composeQuery casts to AccidentOrder: 0
    // for the registration caption, 1 for the accident date.
    d.sortChoices = {QStringLiteral("เลขทะเบียน"), QStringLiteral("วันที่เกิดอุบัติเหตุ")};
    d.gridColumns = {{"ACC_PRO", QStringLiteral("ทะเบียนพาหนะ")}, {"ACC_NO", QStringLiteral("ชื่ออุบัติเหตุ")},
                     {"ACC_NAME", QStringLiteral("ชื่ออุบัติเหตุ")},
                     {"ACC_LOCATE", QStringLiteral("สถานที่เกิดอุบัติเหตุ")},
                     {"ACC_DATE", QStringLiteral("วันที่")}, {"EACC_DATE", QStringLiteral("EACC_DATE")},
                     {"ACC_TIME", QStringLiteral("เวลา")}, {"ACC_PER", QStringLiteral("รหัสพนักงานขับพาหนะ")},
                     {"mper_name", QStringLiteral("ชื่อพนักงานขับพาหนะ")}};
    return d;
}
} // namespace

Trep_accident::Trep_accident(QWidget *parent) : ReportWindow(describe(), parent)
{
    m_vehicle = new QComboBox(this);
    m_vehicle->setObjectName(QStringLiteral("vehicleList"));
    m_driver = new QComboBox(this);
    m_driver->setObjectName(QStringLiteral("driverList"));
    // A code may be typed instead of chosen.
    for (QComboBox *c : {m_vehicle, m_driver}) {
        c->setEditable(true);
        // NoInsert keeps a typed code out of the list. currentText still returns it, so a code
        // missing from the table reaches the query exactly as typed.
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMinimumWidth(180);
    }
    auto *l1 = new QLabel(QStringLiteral("เลขทะเบียนพาหนะ"), this);
    l1->setBuddy(m_vehicle);
    auto *l2 = new QLabel(QStringLiteral("รหัสพนักงาน"), this);
    l2->setBuddy(m_driver);
    criteria()->addWidget(l1, 0, 0);
    criteria()->addWidget(m_vehicle, 0, 1);
    criteria()->addWidget(l2, 1, 0);
    criteria()->addWidget(m_driver, 1, 1);
    criteria()->setRowStretch(2, 1);
}

void Trep_accident::firstShow()
{
    // Each list is emptied before it is filled, so a repeated first show leaves no duplicate
    // entries.
    const auto fill = [this](QComboBox *box, const QString &sql) {
        box->clear();
        box->addItem(allText);
        for (const QSqlRecord &r : conn().rows(sql))
            box->addItem(r.value(0).toString());
        // Item 0 is allText, so it is the text passed to the query until the user picks or types
        // something else.
        box->setCurrentIndex(0);
    };
    fill(m_vehicle, Connection::lines({QStringLiteral(" select pro_no from project "),
                                       QStringLiteral(" order by pro_no ")}));
    fill(m_driver, Connection::lines({QStringLiteral(" select per_no from person "),
                                      QStringLiteral(" order by per_no ")}));
}

ReportQuery Trep_accident::composeQuery()
{
    return accidentQuery(m_vehicle->currentText(), m_driver->currentText(), AccidentOrder(sortChoice()));
}

Report::ReportLayout Trep_accident::printLayout(int which) const
{
    return accidentLayout(which);
}
