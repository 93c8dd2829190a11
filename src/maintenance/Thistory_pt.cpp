/*
 * Builds the history window that finds where a part was used by its part code. describe() selects
 * JobReports::History::Part, a seven-column match grid and a shorter list. HistoryWindow performs
 * the search.
 */
#include "maintenance/Thistory_pt.h"

namespace {
HistoryDescription describe()
{
    HistoryDescription d;
    d.className = QStringLiteral("Thistory_pt");
    d.caption = QStringLiteral("ประวัติการใช้อะไหล่ ( โดยรหัสอะไหล่)");
    d.history = JobReports::History::Part;
    d.searchCaption = QStringLiteral("รหัสอะไหล่ ที่ต้องการค้นหา");
    d.matchColumns = {{QStringLiteral("spr_no"), QStringLiteral("รหัสอะไหล่")},
                      {QStringLiteral("descrip"), QStringLiteral("ชื่ออะไหล่")},
                      {QStringLiteral("qty"), QStringLiteral("จำนวน")},
                      {QStringLiteral("u_name"), QStringLiteral("หน่วย")},
                      {QStringLiteral("p_peru"), QStringLiteral("ราคา")},
                      {QStringLiteral("serv_no"), QStringLiteral("เลขใบสำคัญ")},
                      {QStringLiteral("serv_date"), QStringLiteral("วันที่ใช้")}};
    // The list keeps only the code, the name and the job number; quantity, unit, price and date
    // appear in the match grid alone.
    d.listColumns = {{QStringLiteral("spr_no"), QStringLiteral("รหัสอะไหล่")},
                     {QStringLiteral("descrip"), QStringLiteral("ชื่ออะไหล่")},
                     {QStringLiteral("serv_no"), QStringLiteral("อ้างถึงใบสำคัญ")}};
    // showsJob is off and hasNavigator is on. In these history descriptions, only this window sets
    // either field.
    d.showsJob = false;
    d.hasNavigator = true;
    return d;
}
} // namespace

Thistory_pt::Thistory_pt(QWidget *parent) : HistoryWindow(describe(), parent) {}
