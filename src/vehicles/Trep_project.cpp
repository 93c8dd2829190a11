/*
 * Builds the vehicle register report window. Its one criterion is the vehicle's condition, chosen
 * from a list that firstShow refills with all, working and damaged. composeQuery turns the list
 * index into a Status and passes it, with the sort choice, to the shared register query.
 * printLayout uses the shared register layout.
 */
#include "vehicles/Trep_project.h"

#include "vehicles/VehicleReports.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

using namespace VehicleReports;

namespace {
ReportWindowDescription describe()
{
    ReportWindowDescription d;
    d.className = QStringLiteral("Trep_project");
    d.caption = QStringLiteral(" ทะเบียนพาหนะ");
    d.position = QPoint(2, 2);
    d.size = QSize(1000, 620);
    // The position in this list is the index that composeQuery casts to ProjectOrder:
    // registration, type, year, then owner.
    d.sortChoices = {QStringLiteral("เลขทะเบียน"), QStringLiteral("ประเภท"), QStringLiteral("ปี คศ."),
                     QStringLiteral("ผู้ครอบครอง")};
    d.gridColumns = {{"PRO_NO", QStringLiteral("ทะเบียนพาหนะ")}, {"PRO_NAME", QStringLiteral("ชื่อพาหนะ")},
                     {"LICENSE_BEG", QStringLiteral("วันที่จดทะเบียน")}, {"PRO_TYPE", QStringLiteral("ประเภท")},
                     {"PRO_BRAND", QStringLiteral("ยี่ห้อ")}, {"PRO_MODEL", QStringLiteral("แบบ")},
                     {"PRO_YEAR", QStringLiteral("ปี คศ.")}, {"PRO_COLOR", QStringLiteral("สี")},
                     {"FUEL_TYPE", QStringLiteral("เขื้อเพลิง")}, {"CYLINDER", QStringLiteral("จำนวนสูบ")},
                     {"CC", QStringLiteral("CC")}, {"HORSE_POWER", QStringLiteral("แรงม้า")},
                     {"WHELL", QStringLiteral("เพลา - ล้อ")}, {"PRO_GROUP", QStringLiteral("กลุ่ม")},
                     {"PRO_CUST", QStringLiteral("ผู้ครอบครอง")},
                     {"PRO_STATUS", QStringLiteral("สถานะ 0=ชำรุด 1=ใช้ได้")}};
    return d;
}
} // namespace

Trep_project::Trep_project(QWidget *parent) : ReportWindow(describe(), parent)
{
    m_status = new QComboBox(this);
    m_status->setObjectName(QStringLiteral("statusList"));
    m_status->setMinimumWidth(160);
    auto *label = new QLabel(QStringLiteral("สภาพพาหนะ"), this);
    label->setBuddy(m_status);
    criteria()->addWidget(label, 0, 0);
    criteria()->addWidget(m_status, 0, 1);
    criteria()->setRowStretch(1, 1);
}

void Trep_project::firstShow()
{
    m_status->clear();
    m_status->addItems({allText, QStringLiteral("ใช้งานได้"), QStringLiteral("ชำรุด")});
    // Index -1 leaves no item chosen after the first show. Until the user picks one, composeQuery
    // sends Status::NotChosen.
    m_status->setCurrentIndex(-1);
}

ReportQuery Trep_project::composeQuery()
{
    // The items are all, working and damaged in that order, so index 1 gives Working and 2 gives
    // Damaged. Index -1 falls through to NotChosen.
    const Status status = m_status->currentIndex() == 0   ? Status::All
                          : m_status->currentIndex() == 1 ? Status::Working
                          : m_status->currentIndex() == 2 ? Status::Damaged
                                                          : Status::NotChosen;
    return projectQuery(status, ProjectOrder(sortChoice()));
}

Report::ReportLayout Trep_project::printLayout(int which) const
{
    return projectLayout(which);
}
