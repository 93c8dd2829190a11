/*
 * Builds the vehicle-use report window. Two date pickers form the criteria, and composeQuery
 * passes their dates and the sort index to the shared use query. printLayout takes the shared use
 * layout. Nothing is reloaded on first show, so dates picked earlier stay as they were.
 */
#include "vehicles/Trep_project_use.h"

#include "vehicles/VehicleReports.h"

#include "ui/ThaiDatePicker.h"

#include <QGridLayout>
#include <QLabel>

using namespace VehicleReports;

namespace {
ReportWindowDescription describe()
{
    ReportWindowDescription d;
    d.className = QStringLiteral("Trep_project_use");
    d.caption = QStringLiteral(" การใช้งานพาหนะ");
    d.position = QPoint(2, 2);
    d.size = QSize(1000, 620);
    // Sort index 0 orders by registration and 1 by date of use, as cast to UseOrder in
    // composeQuery.
    d.sortChoices = {QStringLiteral("เลขทะเบียน"), QStringLiteral("วันที่ใช้")};
    d.gridColumns = {{"use_date", QStringLiteral("วันที่ใช้")}, {"pro_no", QStringLiteral("ทะเบียนพาหนะ")},
                     {"pro_name", QStringLiteral("ชื่อพาหนะ")},
                     {"use_for", QStringLiteral("วัตถุประสงค์ในการใช้งาน")},
                     {"time_beg", QStringLiteral("เวลาเริ่ม")}, {"time_end", QStringLiteral("เวลาเลิก")},
                     {"point_beg", QStringLiteral("จุดเริ่มต้น")}, {"point_end", QStringLiteral("จุดสิ้นสุด")},
                     {"meter_beg", QStringLiteral("เลขไมล์เริ่มต้น")},
                     {"meter_end", QStringLiteral("เลขไมล์สิ้นสุด")},
                     {"meter_count", QStringLiteral("จำนวนใช้งาน")},
                     {"per_no", QStringLiteral("รหัสพนักงานขับรถ")},
                     {"mper_name", QStringLiteral("ชื่อพนักงานขับรถ")}};
    return d;
}
} // namespace

Trep_project_use::Trep_project_use(QWidget *parent) : ReportWindow(describe(), parent)
{
    // Begin and end both start on the current day, so a first run covers a single day.
    m_begin = new ThaiDatePicker(QDate::currentDate(), this);
    m_begin->setObjectName(QStringLiteral("beginPicker"));
    m_end = new ThaiDatePicker(QDate::currentDate(), this);
    m_end->setObjectName(QStringLiteral("endPicker"));
    auto *l1 = new QLabel(QStringLiteral("วันเริ่มต้น"), this);
    l1->setBuddy(m_begin);
    auto *l2 = new QLabel(QStringLiteral("วันสิ้นสุด"), this);
    l2->setBuddy(m_end);
    criteria()->addWidget(l1, 0, 0);
    criteria()->addWidget(m_begin, 0, 1);
    criteria()->addWidget(l2, 1, 0);
    criteria()->addWidget(m_end, 1, 1);
    // Row 2 takes the spare height, so the two criteria rows stay at the top.
    criteria()->setRowStretch(2, 1);
}

ReportQuery Trep_project_use::composeQuery()
{
    return useQuery(m_begin->date(), m_end->date(), UseOrder(sortChoice()));
}

Report::ReportLayout Trep_project_use::printLayout(int which) const
{
    return useLayout(which);
}
