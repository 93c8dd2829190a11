/*
 * Describes the re-order report window to the ReportWindow base and takes its statement and layout
 * from StockReports. describe() fills in the caption, the two sort choices and the single report
 * button, and the constructor then names the two sort buttons. composeQuery turns the chosen sort
 * into a ReorderOrder, and printLayout returns the re-order layout whichever print is asked for.
 */
#include "stock/TPoint.h"

#include "stock/StockReports.h"

#include <QPushButton>
#include <QRadioButton>

namespace {
ReportWindowDescription describe()
{
    ReportWindowDescription d;
    d.className = QStringLiteral("TPoint");
    d.logicalName = QStringLiteral("d_point");
    d.caption = QStringLiteral(" รายงานสินค้าถึงจุดสั่งซื้อ");
    d.position = QPoint(5, 5);
    d.sortTitle = QStringLiteral("  จัดเรียงลำดับโดย  ");
    d.sortChoices = {QStringLiteral("รหัสสินค้า / อะไหล่"), QStringLiteral("ชื่อสินค้า / อะไหล่")};
    // The order is read when the report runs.
    d.sortRunsAtOnce = false;
    d.process.text.clear();
    d.prints = {{QStringLiteral("reportButton"), QStringLiteral("&รายงาน")}};
    d.close = {QStringLiteral("closeButton"), QStringLiteral("เ&ลิก")};
    d.buttonsBelow = true;
    return d;
}
} // namespace

TPoint::TPoint(QWidget *parent) : ReportWindow(describe(), parent)
{
    sortButton(0)->setObjectName(QStringLiteral("byCodeRadio"));
    sortButton(1)->setObjectName(QStringLiteral("byNameRadio"));
    // Width is at least 360 pixels; the height comes from the size hint alone.
    setFixedSize(sizeHint().expandedTo(QSize(360, 0)));
}

void TPoint::firstShow()
{
    button(QStringLiteral("reportButton"))->setFocus();
}

ReportQuery TPoint::composeQuery()
{
    // Sort choice 1 is the name; any other value, including the first choice, orders by code.
    return StockReports::reorderQuery(sortChoice() == 1 ? StockReports::ReorderOrder::Name
                                                        : StockReports::ReorderOrder::Code);
}

Report::ReportLayout TPoint::printLayout(int) const
{
    return StockReports::reorderLayout();
}
