/*
 * Builds the report window of job owners over a date range, showing every owner or only one.
 * composeQuery() passes the range, chosenName() and category() to JobReports::ownersQuery.
 * namesQuery() supplies the owner names offered for the single-owner case. printLayout() uses the
 * kept TOTAL sum.
 */
#include "maintenance/TfMaster5.h"

namespace {
ReportWindowDescription describe()
{
    ReportWindowDescription d;
    d.className = QStringLiteral("TfMaster5");
    d.logicalName = QStringLiteral("d_rep5");
    d.caption = QStringLiteral(" ชื่อลูกค้าที่นำสินค้ามาซ่อม / แจ้งซ่อม");
    d.position = QPoint(1, 1);
    d.sortTitle = QStringLiteral("แสดง");
    // Two choices only: index 0 shows everyone, index 1 a single chosen owner.
    d.sortChoices = {QStringLiteral("0. ทั้งหมด"), QStringLiteral("1. เฉพาะราย")};
    d.sortRunsAtOnce = false;
    d.process = {QStringLiteral("processButton"), QStringLiteral("&ประมวลผล")};
    d.prints = {{QStringLiteral("printButton"), QStringLiteral("&รายงาน")}};
    d.close = {QStringLiteral("closeButton"), QStringLiteral("เ&ลิก")};
    d.gridColumns = {{QStringLiteral("serv_no"), QStringLiteral("เลขที่")},
                     {QStringLiteral("serv_date"), QStringLiteral("วันที่")},
                     {QStringLiteral("cust_name"), QStringLiteral("ชื่อลูกค้า")},
                     {QStringLiteral("item_text"), QStringLiteral("รายการ")},
                     {QStringLiteral("total"), QStringLiteral("รวม")},
                     {QStringLiteral("process"), QStringLiteral("สถานะ")}};
    return d;
}
} // namespace

// The options carry a prompt caption and a number prefix text that the two-choice name search
// uses.
TfMaster5::TfMaster5(QWidget *parent)
    : JobReportWindow(describe(),
                      {true, {QStringLiteral("TOTAL")}, QStringLiteral("TOTAL"), {},
                       QStringLiteral("ชื่อลูกค้าที่ต้องการให้แสดง"), QStringLiteral("หมายเลขใบรับเครื่อง = "), {}},
                      parent)
{
    resize(800, 540);
}

ReportQuery TfMaster5::composeQuery()
{
    // chosenName() decides which owner is shown; category() is passed as well, so the query also
    // gets the current category.
    return JobReports::ownersQuery(begin(), end(), chosenName(), category());
}

ReportQuery TfMaster5::namesQuery() const
{
    // The names come from the same begin/end range as the report, so the list offers owners who
    // have jobs in that range.
    return JobReports::ownerNamesQuery(begin(), end());
}

Report::ReportLayout TfMaster5::printLayout(int) const
{
    return JobReports::ownersLayout(category(), keptSum(QStringLiteral("TOTAL")));
}
