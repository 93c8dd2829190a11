/*
 * Builds the history window that finds jobs by owner name. describe() picks
 * JobReports::History::Owner and the columns, and HistoryWindow does all of the searching and
 * showing.
 */
#include "maintenance/Thistory_na.h"

namespace {
HistoryDescription describe()
{
    HistoryDescription d;
    d.className = QStringLiteral("Thistory_na");
    d.caption = QStringLiteral("ประวัติการซ่อม ( โดยชื่อลูกค้า)");
    d.history = JobReports::History::Owner;
    d.searchCaption = QStringLiteral("ชื่อผู้ครอบครองที่ต้องการค้นหา");
    d.matchColumns = {{QStringLiteral("SERV_NO"), QStringLiteral("เลขที่ใบสำคัญ")},
                      {QStringLiteral("SERV_DATE"), QStringLiteral("วันที่ซ่อม")},
                      {QStringLiteral("CUST_NAME"), QStringLiteral("ชื่อผู้ครอบครอง")},
                      {QStringLiteral("SER_NO1"), QStringLiteral("ทะเบียนพาหนะ")},
                      {QStringLiteral("RECV_DATE"), QStringLiteral("วันที่ส่งคืน")}};
    // The list shows exactly the matched columns: number, date, owner, registration and return
    // date.
    d.listColumns = d.matchColumns;
    return d;
}
} // namespace

Thistory_na::Thistory_na(QWidget *parent) : HistoryWindow(describe(), parent) {}
