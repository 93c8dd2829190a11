/*
 * Builds the report window of repair operations by status. describe() supplies the caption, the
 * four status choices, the buttons and the grid columns, and JobReportWindow runs the rest.
 * composeQuery() passes the chosen status and the begin/end range to JobReports::operationsQuery.
 * printLayout() builds the printed page from the category and the kept TOTAL sum.
 */
#include "maintenance/TfMaster3.h"

namespace {
ReportWindowDescription describe()
{
    ReportWindowDescription d;
    d.className = QStringLiteral("TfMaster3");
    d.logicalName = QStringLiteral("d_rep3");
    d.caption = QStringLiteral(" การดำเนินการซ่อม");
    d.position = QPoint(1, 1);
    d.sortTitle = QStringLiteral("สถานะ");
    d.sortChoices = {QStringLiteral("0. ระหว่างซ่อม/รับแจ้ง"), QStringLiteral("1. ซ่อมเสร็จ"),
                     QStringLiteral("2. ส่งคืน/ส่งงาน "), QStringLiteral("ทุกประเภท")};
    d.sortRunsAtOnce = false;
    d.process = {QStringLiteral("processButton"), QStringLiteral("&ประมวลผล")};
    d.prints = {{QStringLiteral("printButton"), QStringLiteral("&รายงาน")}};
    d.close = {QStringLiteral("closeButton"), QStringLiteral("เ&ลิก")};
    d.gridColumns = {{QStringLiteral("serv_no"), QStringLiteral("เลขที่")},
                     {QStringLiteral("serv_date"), QStringLiteral("วันที่")},
                     {QStringLiteral("item_text"), QStringLiteral("รายการ")},
                     {QStringLiteral("recv_date"), QStringLiteral("วันส่งคืน/ส่งงาน")},
                     {QStringLiteral("process"), QStringLiteral("สถานะ")}};
    return d;
}
} // namespace

// TOTAL, named in the second argument, is the column whose sum printLayout later reads through
// keptSum.
TfMaster3::TfMaster3(QWidget *parent)
    : JobReportWindow(describe(), {true, {QStringLiteral("TOTAL")}, {}, {}, {}, {}, {}}, parent)
{
    // Index 3 is the last of the four sortChoices, so a first run asks for Status(3).
    setSortChoice(3); // ทุกประเภท
    resize(760, 520);
}

ReportQuery TfMaster3::composeQuery()
{
    // The choice index is cast straight to JobReports::Status, so the order of sortChoices must
    // follow that enum's values.
    return JobReports::operationsQuery(JobReports::Status(sortChoice()), begin(), end());
}

Report::ReportLayout TfMaster3::printLayout(int) const
{
    return JobReports::operationsLayout(category(), keptSum(QStringLiteral("TOTAL")));
}
