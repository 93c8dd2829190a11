/*
 * Reports dispensing records filtered by fuel type, with an editable type list as its only
 * criterion. The constructor places the list in the criteria grid. firstShow fills it with an
 * all-rows entry followed by every fuel type name. composeQuery passes the list's current text and
 * the chosen sort to FuelReports::usageQuery, and printing takes its layout from
 * FuelReports::usageLayout.
 */
#include "fuel/Trep_fuel.h"

#include "core/AppTexts.h"
#include "fuel/FuelLogs.h"
#include "fuel/FuelReports.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

using namespace FuelReports;

namespace {
// The readings as the printed report shows them, two decimals on every row.
const QString meterMask = FuelLogs::litresMask;

ReportWindowDescription describe()
{
    ReportWindowDescription d;
    d.className = QStringLiteral("Trep_fuel");
    d.caption = QStringLiteral(" การใช้เชื้อเพลิง");
    d.position = QPoint(2, 2);
    d.size = QSize(900, 600);
    // composeQuery casts each choice's position to UsageOrder, so the order of this list must
    // match the order of that enumeration.
    d.sortChoices = {QStringLiteral("ประเภทเชื้อเพลิง"), QStringLiteral("วันที่ใช้งาน"),
                     QStringLiteral("เลขหัวจ่ายเริ่มต้น"), QStringLiteral("ทะเบียนพาหนะ")};
    // Each entry gives the column name, caption, width, a flag and a display mask. Both meter
    // columns reuse the litres mask through meterMask.
    d.gridColumns = {{QStringLiteral("FUEL_NAME"), QStringLiteral("ชื่อหัวจ่าย"), 123, false, QString()},
                     {QStringLiteral("FUEL_TYPE"), QStringLiteral("เชื้อเพลิง"), 110, false, QString()},
                     {QStringLiteral("PRO_NO"), QStringLiteral("ทะเบียนพาหนะ"), 82, false, QString()},
                     {QStringLiteral("FUEL_DATE"), QStringLiteral("วันที่ใช้"), 75, true, QString()},
                     {QStringLiteral("FUEL_TIME"), QStringLiteral("เวลาที่ใช้"), 66, true, QString()},
                     {QStringLiteral("FUEL_BEG"), QStringLiteral("เลขหัวจ่ายเริ่มต้น"), 93, false, meterMask},
                     {QStringLiteral("FUEL_END"), QStringLiteral("เลขหัวจ่ายสิ้นสุด"), 89, false, meterMask},
                     {QStringLiteral("FUEL_COUNT"), QStringLiteral("จำนวน / ลิตร"), 88, false, FuelLogs::litresMask}};
    return d;
}
} // namespace

Trep_fuel::Trep_fuel(QWidget *parent) : ReportWindow(describe(), parent)
{
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("fuelTypeList"));
    // A name may be typed instead of chosen, with "%" for a pattern.
    m_type->setEditable(true);
    // A typed name or pattern is used as-is and is never added to the list.
    m_type->setInsertPolicy(QComboBox::NoInsert);
    m_type->setMinimumWidth(200);
    auto *label = new QLabel(QStringLiteral("ประเภทเชื้อเพลิง"), this);
    label->setBuddy(m_type);
    criteria()->addWidget(label, 0, 0);
    criteria()->addWidget(m_type, 0, 1);
    // The stretch on the empty row below keeps the criteria row at the top.
    criteria()->setRowStretch(1, 1);
}

void Trep_fuel::firstShow()
{
    // Clearing first lets a repeated firstShow rebuild the list instead of appending to it. Index
    // 0 is the all-rows entry, so it is the default choice.
    m_type->clear();
    m_type->addItem(AppTexts::allRows);
    for (const QSqlRecord &r : conn().rows(fuelTypesSql()))
        m_type->addItem(r.value(0).toString());
    m_type->setCurrentIndex(0);
}

ReportQuery Trep_fuel::composeQuery()
{
    // currentText is used, so typed text reaches the query even when it matches no item in the
    // list.
    return usageQuery(m_type->currentText(), UsageOrder(sortChoice()));
}

Report::ReportLayout Trep_fuel::printLayout(int which) const
{
    return usageLayout(which);
}
