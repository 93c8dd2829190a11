#include "maintenance/JobReports.h"

#include "core/ThaiDate.h"
#include "report/ReportEngine.h"
#include "report/ReportFormat.h"

#include <QHash>

#include <QSqlQuery>
#include <QSqlRecord>

using namespace Report;

namespace JobReports {

namespace {

// The width between the margins of a Letter page with 10 mm margins.
constexpr double pageWidth = 195.9;
const QString amountMask = QStringLiteral("##,###,##0.00");
const QString statusLegend = QStringLiteral("สถานะ 0.ระหว่างซ่อม/รับแจ้ง  1.ซ่อมเสร็จ  2.ส่งมอบให้ลูกค้า");

QString t(const char *s) { return QString::fromUtf8(s); }

// The texts of an empty column are empty, never NULL, so that a join of parts stays a text.
QString part(const QString &column)
{
    return QStringLiteral("coalesce(%1, '')").arg(column);
}

// "รายการ" of the grids: the vehicle's registration, brand and model.
QString itemSql()
{
    return part(QStringLiteral("ser_no1")) + QStringLiteral(" || ' / ' || ") + part(QStringLiteral("brand"))
           + QStringLiteral(" || ' / ' || ") + part(QStringLiteral("model"));
}

// The owners' list names the kind, brand and model, then the registration, or the place for
// air-conditioning work.
QString ownerItemSql(const QString &category)
{
    return part(QStringLiteral("type")) + QStringLiteral(" || ' / ' || ") + part(QStringLiteral("brand"))
           + QStringLiteral(" || ' / ' || ") + part(QStringLiteral("model")) + QStringLiteral(" || ' / ' || ")
           + part(category == QLatin1String("1") ? QStringLiteral("locate") : QStringLiteral("ser_no1"));
}

// The printed "รายการ": each part trimmed first.
QVariant printedItem(const ReportRow &r)
{
    QStringList parts;
    for (const char *c : {"SER_NO1", "BRAND", "MODEL"})
        parts << r.text(QString::fromLatin1(c)).trimmed();
    return parts.join(QStringLiteral(" / "));
}

SqlParams rangeParams(const QDate &begin, const QDate &end)
{
    return {{QStringLiteral("mbegin"), dateKey(begin)}, {QStringLiteral("mend"), dateKey(end)}};
}

// The range is the narrow condition of these reports. A file whose statistics were never
// gathered makes the embedded engine guess that a status, of which there are three, is the
// narrower one: the status terms are written "+process", which no index serves.
QString rangeSql()
{
    return serviceDateKeySql() + QStringLiteral(" between :mbegin and :mend ");
}

struct Col
{
    QString caption;
    QString column;   // a column of the row, or
    ValueFn value;    // a value worked out from it
    double width;
    Align align = Align::Left;
    QString mask;
};

Col col(const QString &caption, const QString &column, double width, Align align = Align::Left,
        const QString &mask = QString())
{
    return {caption, column, {}, width, align, mask};
}

Col amount(const QString &caption, const QString &column, double width)
{
    return col(caption, column, width, Align::Right, amountMask);
}

PageSetup letter()
{
    PageSetup p;
    p.size = PageSize::Letter;
    p.marginsMm = QMarginsF(10, 10, 10, 10);
    return p;
}

// The job reports' page: the title with the page number, a framed row of captions, a row per
// job, "รวมเงิน" with the totals under their columns after the last row, and the legend of the
// status numbers at the foot of every page.
ReportLayout jobLayout(const QString &title, const QVector<Col> &cols, const QVector<QPair<QString, Money>> &totals,
                       const QString &legend)
{
    ReportLayout l;
    l.page = letter();
    l.title = title;
    l.fontSize = 11;

    l.pageHeader = Band(22);
    l.pageHeader.add(Item::label({0, 0, pageWidth, 9}, title).centred().sized(16).bold().named("title"));
    l.pageHeader.add(Item::system({150, 2, pageWidth - 150, 7}, SystemField::PageNumber)
                         .templated(QStringLiteral("หน้า %1"))
                         .right()
                         .named("page"));
    l.pageHeader.add(Item::frame({0, 12, pageWidth, 9}).pen(0.3));

    l.detail = Band(7);
    double x = 0;
    QHash<QString, QPair<double, double>> placeOf; // column -> x, width
    for (const Col &c : cols) {
        const double w = c.width - 1.5;
        const double left = x + 0.75;
        l.pageHeader.add(Item::label({left, 13, w, 7}, c.caption).aligned(c.align).bold());
        Item f = c.value ? Item::field({left, 0, w, 7}, c.value) : Item::field({left, 0, w, 7}, c.column);
        f.aligned(c.align).named(c.column.toLower());
        if (!c.mask.isEmpty())
            f.masked(c.mask);
        else
            f.wrapped();
        l.detail.add(f);
        placeOf.insert(c.column, {left, w});
        x += c.width;
    }

    if (!totals.isEmpty()) {
        l.summary = Band(10);
        l.summary.add(Item::line(0, 1, pageWidth, 1).pen(0.3));
        const double firstX = placeOf.value(totals.first().first).first;
        l.summary.add(Item::label({firstX - 40, 2, 38, 7}, QStringLiteral("รวมเงิน")).right().bold().named("sumLabel"));
        for (const auto &[column, money] : totals) {
            const auto [left, w] = placeOf.value(column);
            // Within its column, so that totals side by side never run into each other.
            l.summary.add(Item::label({left, 2, w, 7}, formatMasked(money.toDouble(), amountMask))
                              .right()
                              .bold()
                              .named(QStringLiteral("total_") + column.toLower()));
        }
    }

    l.pageFooter = Band(9);
    l.pageFooter.add(Item::line(0, 1, pageWidth, 1).pen(0.3));
    l.pageFooter.add(Item::label({0, 2, pageWidth, 6}, legend).named("legend"));
    return l;
}

Col statusCol()
{
    return col(t("สถานะ"), QStringLiteral("PROCESS"), 14, Align::Center);
}

Col itemCol(double width)
{
    return {t("รายการ"), QStringLiteral("ITEM_TEXT"), printedItem, width, Align::Left, QString()};
}

} // namespace

QString readCategory(Connection &c)
{
    const QVector<QSqlRecord> rows = c.rows(QStringLiteral("select * from sevrsys"));
    const QString cat = rows.isEmpty() ? QString() : rows.first().value(QStringLiteral("CATAGORY")).toString().trimmed();
    return cat == QLatin1String("1") || cat == QLatin1String("2") ? cat : QStringLiteral("0");
}

QString startDateCaption(const QString &category)
{
    if (category == QLatin1String("1"))
        return t("วันที่รับแจ้งตั้งแต่");
    if (category == QLatin1String("2"))
        return t("วันที่รับซ่อมตั้งแต่");
    return t("วันที่รับรถตั้งแต่");
}

QString serviceDateKeySql()
{
    // Written exactly as the index on it (schema upgrade 3) so that both engines use it.
    return QStringLiteral("substr(serv_date, 7, 4) || substr(serv_date, 4, 2) || substr(serv_date, 1, 2)");
}

QString dateKey(const QDate &d)
{
    const QString text = DateToThaiText(d);
    return text.mid(6, 4) + text.mid(3, 2) + text.mid(0, 2);
}

bool isReversed(const QDate &begin, const QDate &end)
{
    return begin > end;
}

QDate monthStart(const QDate &today)
{
    return QDate(today.year(), today.month(), 1);
}

QDate monthEnd(const QDate &day)
{
    return QDate(day.year(), day.month(), day.daysInMonth());
}

ReportQuery operationsQuery(Status status, const QDate &begin, const QDate &end)
{
    ReportQuery q;
    q.sql = QStringLiteral("select serv_no, serv_date, recv_date, type, brand, model, ser_no1, locate, total, process, ")
            + itemSql() + QStringLiteral(" as item_text from service ")
            + QStringLiteral(" where (+process = :mprocess1 or +process = :mprocess2 or +process = :mprocess3) and ")
            + rangeSql();
    q.hasWhere = true;
    // Read in chunks along the job number (ReportQuery::orderBy), as every job report is.
    q.orderBy(QStringLiteral(" order by serv_no desc"), {QStringLiteral("serv_no desc")});
    int p[3] = {0, 1, 2};
    if (status != Status::All)
        p[0] = p[1] = p[2] = int(status);
    q.params = {{QStringLiteral("mprocess1"), p[0]}, {QStringLiteral("mprocess2"), p[1]}, {QStringLiteral("mprocess3"), p[2]}};
    q.params += rangeParams(begin, end);
    return q;
}

ReportQuery openJobsQuery()
{
    ReportQuery q{QStringLiteral("select serv_no, serv_date, eval_date, recv_date, type, brand, model, ser_no1, locate, "
                                 "total, process, ")
                      + itemSql() + QStringLiteral(" as item_text from service where process = 1"),
                  {},
                  true};
    q.orderBy(QStringLiteral(" order by serv_no desc"), {QStringLiteral("serv_no desc")});
    return q;
}

ReportQuery ownersQuery(const QDate &begin, const QDate &end, const std::optional<QString> &owner,
                        const QString &category)
{
    ReportQuery q;
    q.sql = QStringLiteral("select serv_no, serv_date, recv_date, type, brand, model, ser_no1, locate, total, process, "
                           "cust_name, ")
            + ownerItemSql(category) + QStringLiteral(" as item_text from service where ");
    if (owner) {
        q.sql += QStringLiteral("cust_name = :mmcust_name and ");
        q.params.push_back({QStringLiteral("mmcust_name"), *owner});
    }
    q.sql += rangeSql();
    q.hasWhere = true;
    q.orderBy(QStringLiteral(" order by serv_no"), {QStringLiteral("serv_no")});
    q.params += rangeParams(begin, end);
    return q;
}

ReportQuery ownerNamesQuery(const QDate &begin, const QDate &end)
{
    return {QStringLiteral("select distinct cust_name from service where ") + rangeSql()
                + QStringLiteral(" and cust_name <> '' order by cust_name"),
            rangeParams(begin, end)};
}

ReportQuery mechanicsQuery(const QDate &begin, const QDate &end, const std::optional<QString> &mechanic)
{
    ReportQuery q;
    q.sql = QStringLiteral("select serv_no, serv_date, recv_date, type, brand, model, ser_no1, locate, service.sum, "
                           "total, process, maker_name, maker_perc, for_maker, ")
            + itemSql() + QStringLiteral(" as item_text from service where ") + rangeSql();
    q.params = rangeParams(begin, end);
    if (mechanic) {
        q.sql += QStringLiteral(" and maker_name = :mmcust_name ");
        q.params.push_back({QStringLiteral("mmcust_name"), *mechanic});
    }
    q.sql += QStringLiteral(" and +process >= 1");
    q.hasWhere = true;
    q.orderBy(QStringLiteral(" order by serv_no"), {QStringLiteral("serv_no")});
    return q;
}

ReportQuery mechanicNamesQuery(const QDate &begin, const QDate &end)
{
    return {QStringLiteral("select distinct maker_name from service where ") + rangeSql()
                + QStringLiteral(" and maker_name <> '' order by maker_name"),
            rangeParams(begin, end)};
}

QStringList names(Connection &c, const ReportQuery &namesQuery)
{
    QStringList out;
    QSqlQuery q = c.exec(namesQuery.sql, namesQuery.params);
    while (q.next()) {
        const QString n = q.value(0).toString();
        // The engines may keep a name with trailing blanks apart from the same name without.
        if (!n.trimmed().isEmpty() && (out.isEmpty() || out.last() != n))
            out << n;
    }
    q.finish();
    return out;
}

Money sum(const ReportRows &rows, const QString &column)
{
    Money total;
    for (const ReportRow &r : rows)
        total += Money::fromDouble(r.number(column));
    return total;
}

ReportLayout operationsLayout(const QString &category, Money total)
{
    const bool call = category == QLatin1String("1");
    return jobLayout(t("รายงานการดำเนินการ"),
                     {col(t("เลขที่"), QStringLiteral("SERV_NO"), 27),
                      col(call ? t("ว.ด.ป.รับแจ้ง") : t("ว.ด.ป.รับ"), QStringLiteral("SERV_DATE"), 22, Align::Center),
                      itemCol(76.9),
                      col(call ? t("ว.ด.ป.ส่งงาน") : t("ว.ด.ป.ส่งคืน"), QStringLiteral("RECV_DATE"), 24, Align::Center),
                      amount(t("จำนวนเงิน"), QStringLiteral("TOTAL"), 32), statusCol()},
                     {{QStringLiteral("TOTAL"), total}}, statusLegend);
}

ReportLayout openJobsLayout(const QString &category, Money total)
{
    const QString title = category == QLatin1String("1")   ? t("รายงานยังไม่ส่งงานให้ลูกค้า")
                          : category == QLatin1String("2") ? t("รายงานลูกค้ายังไม่รับเครื่องคืน")
                                                           : t("รายงานลูกค้ายังไม่มารับ");
    const bool call = category == QLatin1String("1");
    return jobLayout(title,
                     {col(t("เลขที่"), QStringLiteral("SERV_NO"), 27),
                      col(call ? t("วันที่รับแจ้ง") : t("วันที่ซ่อม"), QStringLiteral("SERV_DATE"), 22, Align::Center),
                      col(call ? t("วันนัดส่งงาน") : t("วันที่นัดรับ"), QStringLiteral("EVAL_DATE"), 24, Align::Center),
                      itemCol(76.9), amount(t("จำนวนเงิน"), QStringLiteral("TOTAL"), 32), statusCol()},
                     {{QStringLiteral("TOTAL"), total}}, statusLegend);
}

ReportLayout ownersLayout(const QString &category, Money total)
{
    const QString title = category == QLatin1String("1")   ? t("รายงานลูกค้าที่แจ้งซ่อม")
                          : category == QLatin1String("2") ? t("รายงานลูกค้าที่นำเครื่องมาซ่อม")
                                                           : t("รายงานลูกค้าที่นำรถมาซ่อม");
    return jobLayout(title,
                     {col(category == QLatin1String("1") ? t("ว.ด.ป.รับแจ้ง") : t("ว.ด.ป.รับซ่อม"),
                          QStringLiteral("SERV_DATE"), 24, Align::Center),
                      col(t("ชื่อลูกค้า"), QStringLiteral("CUST_NAME"), 90.9),
                      amount(t("จำนวนเงิน"), QStringLiteral("TOTAL"), 34), col(t("เลขที่"), QStringLiteral("SERV_NO"), 33),
                      statusCol()},
                     {{QStringLiteral("TOTAL"), total}}, statusLegend);
}

ReportLayout mechanicsLayout(Money total, Money forMaker)
{
    return jobLayout(t(" รายงานผลงานช่าง").trimmed(),
                     {col(t("เลขที่"), QStringLiteral("SERV_NO"), 26), col(t("ชื่อช่าง"), QStringLiteral("MAKER_NAME"), 38),
                      itemCol(55.9), amount(t("เป็นเงินรวม"), QStringLiteral("TOTAL"), 28),
                      col(t("อัตรา %"), QStringLiteral("MAKER_PERC"), 18, Align::Right, QStringLiteral("##0.00")),
                      amount(t("% ช่าง"), QStringLiteral("FOR_MAKER"), 30)},
                     {{QStringLiteral("TOTAL"), total}, {QStringLiteral("FOR_MAKER"), forMaker}}, QString());
}

ReportDocument operationsReport(const ReportRows &rows, const QString &category)
{
    return layout(operationsLayout(category, sum(rows, QStringLiteral("TOTAL"))), rows);
}

ReportDocument openJobsReport(const ReportRows &rows, const QString &category)
{
    return layout(openJobsLayout(category, sum(rows, QStringLiteral("TOTAL"))), rows);
}

ReportDocument ownersReport(const ReportRows &rows, const QString &category)
{
    return layout(ownersLayout(category, sum(rows, QStringLiteral("TOTAL"))), rows);
}

ReportDocument mechanicsReport(const ReportRows &rows)
{
    return layout(mechanicsLayout(sum(rows, QStringLiteral("TOTAL")), sum(rows, QStringLiteral("FOR_MAKER"))), rows);
}

// ---- Histories ---------------------------------------------------------------------------

namespace {

QString partLinesSql()
{
    return QStringLiteral("select service1.serv_no, service1.spr_no, service1.descrip, service1.qty, service1.u_name, "
                          "service1.p_peru, service.serv_date from service, service1 "
                          "where service1.serv_no = service.serv_no");
}

// What the windows and the report show of a job; the other forty columns are never read.
QString jobColumnsSql()
{
    return QStringLiteral("select serv_no, serv_date, cust_no, cust_name, ser_no1, recv_date, status, damage, rem "
                          "from service");
}

// Jobs in the order of their numbers; a part's lines by job, then as they were added.
QString historyOrder(History h)
{
    return h == History::Part ? QStringLiteral(" order by service1.serv_no, service1.auto")
                              : QStringLiteral(" order by serv_no");
}

// The distinct values of an indexed column, as the table v(x). A containment pattern can use
// no index, and testing it on every row reads every job or line; this steps through the
// column's index from one value to the next, so the pattern is tested on each registration,
// name or part code once (a few thousand values instead of a million lines). The rows are then
// joined to the values that matched, which the engine reads first.
QString distinctValues(const QString &table, const QString &column)
{
    return QStringLiteral("with recursive v(x) as (select min(%2) from %1 union all "
                          "select (select min(%2) from %1 where %2 > v.x) from v where v.x is not null) ")
        .arg(table, column);
}

} // namespace

QString searchedColumn(History h)
{
    switch (h) {
    case History::Vehicle: return QStringLiteral("SER_NO1");
    case History::Owner: return QStringLiteral("CUST_NAME");
    case History::Part: break;
    }
    return QStringLiteral("SPR_NO");
}

ReportQuery historyQuery(History h, Match match, const QString &text)
{
    QString table = QStringLiteral("service"), column, param;
    switch (h) {
    case History::Vehicle: column = QStringLiteral("ser_no1"); param = QStringLiteral("mser_no1"); break;
    case History::Owner: column = QStringLiteral("cust_name"); param = QStringLiteral("mcust_name"); break;
    case History::Part:
        // The job row has a SPR_NO of its own: the line's is named.
        table = QStringLiteral("service1");
        column = QStringLiteral("spr_no");
        param = QStringLiteral("mspr_no");
        break;
    }
    const QString rows = h == History::Part ? partLinesSql() + QStringLiteral(" and ")
                                            : jobColumnsSql() + QStringLiteral(" where ");
    // A part code is one code whatever its letter case (StockQuantity): its lines are found by
    // the code in capitals, on the index of the same expression.
    const bool part = h == History::Part;
    const QString indexed = part ? QStringLiteral("upper(%1)").arg(column) : column;
    const QString searched = part ? QStringLiteral("upper(%1.%2)").arg(table, column) : table + QLatin1Char('.') + column;
    const QString typed = part ? QStringLiteral("upper(:%1)").arg(param) : QLatin1Char(':') + param;
    ReportQuery q;
    q.hasWhere = true;
    if (match == Match::Exact) {
        q.sql = rows + searched + QStringLiteral(" = ") + typed;
        q.params = {{param, text}};
    } else {
        QString joined = rows;
        joined.replace(QStringLiteral(" from service"), QStringLiteral(" from v, service"));
        q.sql = distinctValues(table, indexed) + joined + searched + QStringLiteral(" = v.x and v.x like ") + typed;
        q.params = {{param, QStringLiteral("%") + text + QStringLiteral("%")}};
    }
    // Read in chunks along the order (ReportQuery::orderBy): a line's auto number tells the
    // lines of one job apart.
    if (part) {
        q.sql.replace(QStringLiteral("service.serv_date from"), QStringLiteral("service.serv_date, service1.auto from"));
        q.orderBy(historyOrder(h), {QStringLiteral("service1.serv_no"), QStringLiteral("service1.auto")});
    } else {
        q.orderBy(historyOrder(h), {QStringLiteral("serv_no")});
    }
    return q;
}

ReportQuery historyListQuery(History h)
{
    if (h == History::Part)
        return {partLinesSql() + historyOrder(h), {}};
    return {jobColumnsSql() + historyOrder(h), {}};
}

ReportLayout historyLayout(History h)
{
    ReportLayout l;
    l.page = letter();
    l.fontSize = 11;
    QString title;
    ValueFn titleValue;
    QVector<Col> cols;
    bool damageLine = true;
    switch (h) {
    case History::Vehicle:
        title = t("ประวัติการซ่อม ของ : ");
        titleValue = [title](const ReportRow &r) { return QVariant(title + r.text(QStringLiteral("SER_NO1"))); };
        cols = {col(t("เลขที่ใบสำคัญ"), QStringLiteral("SERV_NO"), 30),
                col(t("วันที่ซ่อม"), QStringLiteral("SERV_DATE"), 24, Align::Center),
                col(t("ชื่อลูกค้า"), QStringLiteral("CUST_NAME"), 68.9),
                col(t("วันส่งคืน"), QStringLiteral("RECV_DATE"), 24, Align::Center),
                col(t("เลขทะเบียน / SN :"), QStringLiteral("SER_NO1"), 49)};
        break;
    case History::Owner:
        title = t("ประวัติการนำพาหนะมาซ่อม ของ : ");
        titleValue = [title](const ReportRow &r) { return QVariant(title + r.text(QStringLiteral("CUST_NAME"))); };
        cols = {col(t("เลขที่ใบสำคัญ"), QStringLiteral("SERV_NO"), 40),
                col(t("วันที่ซ่อม"), QStringLiteral("SERV_DATE"), 35, Align::Center),
                col(t("ทะเบียนพาหนะ"), QStringLiteral("SER_NO1"), 80.9),
                col(t("วันที่ส่งคืน"), QStringLiteral("RECV_DATE"), 40, Align::Center)};
        break;
    case History::Part:
        title = t("ประวัติการใช้อะไหล่ : ");
        titleValue = [title](const ReportRow &r) {
            const QString code = r.text(QStringLiteral("SPR_NO"));
            return QVariant(code.isEmpty() ? title : title + code + QStringLiteral("  ") + r.text(QStringLiteral("DESCRIP")));
        };
        cols = {col(t("รหัสอะไหล่"), QStringLiteral("SPR_NO"), 34), col(t("ชื่ออะไหล่"), QStringLiteral("DESCRIP"), 71.9),
                col(t("จำนวนที่ใช้"), QStringLiteral("QTY"), 26, Align::Right, QStringLiteral("###,##0.00")),
                col(t("เลขใบสำคัญ"), QStringLiteral("SERV_NO"), 34), col(t("วันที่ใช้"), QStringLiteral("SERV_DATE"), 30, Align::Center)};
        damageLine = false;
        break;
    }
    l.title = title.trimmed().chopped(1).trimmed();

    // The title names the first row of each page.
    l.pageHeader = Band(13);
    // Left of the print date; a long name in it wraps.
    l.pageHeader.add(Item::field({0, 0, 148, 10}, titleValue).sized(15).bold().wrapped().named("title"));
    l.pageHeader.add(Item::system({150, 2, pageWidth - 150, 7}, SystemField::PrintDate).right().named("printDate"));

    l.columnHeader = Band(10);
    l.columnHeader.add(Item::line(0, 0.5, pageWidth, 0.5).pen(0.3));
    l.columnHeader.add(Item::line(0, 9.5, pageWidth, 9.5).pen(0.3));
    l.detail = Band(damageLine ? 13 : 7);
    double x = 0;
    for (const Col &c : cols) {
        const double w = c.width - 1.5;
        l.columnHeader.add(Item::label({x, 1.5, w, 7}, c.caption).aligned(c.align).bold());
        Item f = Item::field({x, 0, w, 6.5}, c.column).aligned(c.align).named(c.column.toLower());
        if (!c.mask.isEmpty())
            f.masked(c.mask);
        l.detail.add(f);
        x += c.width;
    }
    if (damageLine) {
        l.detail.add(Item::label({8, 6.5, 6, 6}, QStringLiteral("-")));
        l.detail.add(Item::field({14, 6.5, pageWidth - 14, 6}, QStringLiteral("DAMAGE")).wrapped().named("damage"));
    }

    l.pageFooter = Band(9);
    l.pageFooter.add(Item::line(0, 1, pageWidth, 1).pen(0.3));
    l.pageFooter.add(Item::system({150, 2, pageWidth - 150, 6}, SystemField::PageNumber)
                         .templated(QStringLiteral("หน้า %1"))
                         .right()
                         .named("page"));
    return l;
}

} // namespace JobReports
