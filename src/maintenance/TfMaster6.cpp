/*
 * Builds the report window of mechanics' shares over a date range, for every mechanic or one.
 * composeQuery() passes the range and chosenName() to JobReports::mechanicsQuery. namesQuery()
 * lists mechanic names over that range. printLayout() hands over two kept sums, TOTAL and
 * FOR_MAKER, and, unlike the other reports, no category.
 */
#include "maintenance/TfMaster6.h"

namespace {
ReportWindowDescription describe()
{
    ReportWindowDescription d;
    d.className = QStringLiteral("TfMaster6");
    d.logicalName = QStringLiteral("d_rep6");
    d.caption = QStringLiteral(" ผลงานช่าง");
    d.position = QPoint(1, 1);
    d.sortTitle = QStringLiteral("แสดง");
    d.sortChoices = {QStringLiteral("0. ทั้งหมด"), QStringLiteral("1. เฉพาะราย")};
    d.sortRunsAtOnce = false;
    d.process = {QStringLiteral("processButton"), QStringLiteral("&ประมวลผล")};
    d.prints = {{QStringLiteral("printButton"), QStringLiteral("&รายงาน")}};
    d.close = {QStringLiteral("closeButton"), QStringLiteral("เ&ลิก")};
    d.gridColumns = {{QStringLiteral("serv_no"), QStringLiteral("เลฃที่")},
                     {QStringLiteral("maker_name"), QStringLiteral("ชื่อช่าง")},
                     {QStringLiteral("item_text"), QStringLiteral("รายการ")},
                     {QStringLiteral("total"), QStringLiteral("เป็นเงินรวม")},
                     {QStringLiteral("maker_perc"), QStringLiteral("อัตรา %")},
                     {QStringLiteral("for_maker"), QStringLiteral("% ช่าง")}};
    return d;
}
} // namespace

// Three columns are kept as sums: TOTAL, MAKER_PERC and FOR_MAKER. FOR_MAKER fills the same option
// slot that TOTAL fills in TfMaster4 and TfMaster5. The last text is a note passed to the window.
TfMaster6::TfMaster6(QWidget *parent)
    : JobReportWindow(describe(),
                      {true,
                       {QStringLiteral("TOTAL"), QStringLiteral("MAKER_PERC"), QStringLiteral("FOR_MAKER")},
                       QStringLiteral("FOR_MAKER"),
                       {},
                       QStringLiteral("ชื่อช่างที่ต้องการให้แสดง"),
                       QStringLiteral("หมายเลขใบรับ = "),
                       QStringLiteral(" จะมีรายการเปลี่ยนแปลงหลังจากบันทึกการซ่อมเสร็จแล้ว ...")},
                      parent)
{
    resize(800, 540);
}

ReportQuery TfMaster6::composeQuery()
{
    // Unlike ownersQuery, this query gets no category, only the range and the chosen name.
    return JobReports::mechanicsQuery(begin(), end(), chosenName());
}

ReportQuery TfMaster6::namesQuery() const
{
    return JobReports::mechanicNamesQuery(begin(), end());
}

// The which argument is ignored, because the window has a single print button.
Report::ReportLayout TfMaster6::printLayout(int) const
{
    // Only TOTAL and FOR_MAKER reach the layout; the kept MAKER_PERC sum is not used here.
    return JobReports::mechanicsLayout(keptSum(QStringLiteral("TOTAL")), keptSum(QStringLiteral("FOR_MAKER")));
}
