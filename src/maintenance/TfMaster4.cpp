/*
 * Builds the report window of jobs still open. describe() gives it no sort choices and puts the
 * buttons below the grid. composeQuery() asks JobReports::openJobsQuery with no arguments.
 * printLayout() passes the category and the kept TOTAL sum to openJobsLayout.
 */
#include "maintenance/TfMaster4.h"

namespace {
ReportWindowDescription describe()
{
    ReportWindowDescription d;
    d.className = QStringLiteral("TfMaster4");
    d.logicalName = QStringLiteral("d_rep4");
    d.caption = QStringLiteral(" รายงานสินค้าที่ลูกค้ายังไม่มารับคืน / ยังไม่ได้ส่งงาน");
    d.position = QPoint(1, 1);
    d.process = {QStringLiteral("processButton"), QStringLiteral("ประมวลผล")};
    d.prints = {{QStringLiteral("printButton"), QStringLiteral("พิมพ์&รายงาน")}};
    d.close = {QStringLiteral("closeButton"), QStringLiteral("เ&ลิก")};
    d.buttonsBelow = true;
    d.gridColumns = {{QStringLiteral("serv_no"), QStringLiteral("เลขที่")},
                     {QStringLiteral("serv_date"), QStringLiteral("วันที่ซ่อม")},
                     {QStringLiteral("eval_date"), QStringLiteral("วันนัดคืน/ส่งงาน")},
                     {QStringLiteral("item_text"), QStringLiteral("รายการ")},
                     {QStringLiteral("total"), QStringLiteral("จำนวนเงิน")},
                     {QStringLiteral("process"), QStringLiteral("สถานะ")}};
    return d;
}
} // namespace

// Besides keeping TOTAL, this passes TOTAL and a caption as two more fields of the options, unlike
// TfMaster3.
TfMaster4::TfMaster4(QWidget *parent)
    : JobReportWindow(describe(),
                      {false, {QStringLiteral("TOTAL")}, QStringLiteral("TOTAL"), QStringLiteral("รวมเป็นเงิน"), {}, {}, {}},
                      parent)
{
    resize(760, 520);
}

ReportQuery TfMaster4::composeQuery()
{
    // The query takes no dates or choice, so begin() and end() do not narrow this report's rows.
    return JobReports::openJobsQuery();
}

Report::ReportLayout TfMaster4::printLayout(int) const
{
    return JobReports::openJobsLayout(category(), keptSum(QStringLiteral("TOTAL")));
}
