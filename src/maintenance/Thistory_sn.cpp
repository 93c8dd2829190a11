/*
 * Builds the history window that finds jobs by registration number or SN. describe() picks
 * JobReports::History::Vehicle and sets two different column sets, and HistoryWindow does the
 * rest.
 */
#include "maintenance/Thistory_sn.h"

namespace {
HistoryDescription describe()
{
    HistoryDescription d;
    d.className = QStringLiteral("Thistory_sn");
    d.caption = QStringLiteral("ประวัติการซ่อม ( โดยเลขทะเบียน หรือ SN)");
    d.history = JobReports::History::Vehicle;
    d.searchCaption = QStringLiteral("เลขทะเบียน / SN ที่ต้องการค้นหา");
    d.matchColumns = {{QStringLiteral("SERV_NO"), QStringLiteral("เลขที่ใบสำคัญ")},
                      {QStringLiteral("SERV_DATE"), QStringLiteral("วันที่ซ่อม")},
                      {QStringLiteral("CUST_NAME"), QStringLiteral("ชื่อลูกค้า")},
                      {QStringLiteral("SER_NO1"), QStringLiteral("เลขทะเบียน / SN:")},
                      {QStringLiteral("RECV_DATE"), QStringLiteral("ส่งคืนให้ลูกค้า")}};
    // The list replaces the two dates with the customer code CUST_NO, which the match grid lacks.
    d.listColumns = {{QStringLiteral("SERV_NO"), QStringLiteral("เลขที่ใบสำคัญ")},
                     {QStringLiteral("CUST_NO"), QStringLiteral("รหัสลูกค้า")},
                     {QStringLiteral("CUST_NAME"), QStringLiteral("ชื่อลูกค้า")},
                     {QStringLiteral("SER_NO1"), QStringLiteral("เลขทะเบียน / SN:")}};
    return d;
}
} // namespace

Thistory_sn::Thistory_sn(QWidget *parent) : HistoryWindow(describe(), parent) {}
