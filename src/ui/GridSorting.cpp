/*
 * Sorts read-only grids in one of two ways. In memory, Proxy's compare puts empty cells first,
 * then orders numbers by value, dd/mm/yyyy texts by date, numeric texts by number and all other
 * text with a Thai collator. In SQL, a header click hands the column and order to a caller, which
 * refills the grid using the "order by" that orderBy builds and ordered wraps around its
 * statement. Both header hookups sort ascending on the first click, flip on a repeat click, and
 * widen the sorted column for its arrow. sourceRow and viewRow map rows across a sort proxy when
 * the view has one.
 */
#include "ui/GridSorting.h"

#include "core/ThaiDate.h"
#include "core/ThaiOrder.h"
#include "data/Connection.h"
#include "ui/PagedListModel.h"
#include "ui/RowsModel.h"

#include <QCollator>
#include <QHeaderView>
#include <QRegularExpression>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <memory>

namespace GridSorting {

namespace {
const QCollator &thaiCollator()
{
    // The collator is built once, on first use, and every comparison shares it; C++ makes the
    // initialisation of a function-local static thread-safe.
    static const QCollator c = thaiorder::makeCollator();
    return c;
}

std::optional<QDate> dateOf(const QString &text)
{
    // Only texts shaped exactly as two, two and four digits reach parseThaiDate; "1/2/2567" is not
    // taken as a date and falls through to the later rules.
    static const QRegularExpression shape(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}$"));
    if (!shape.match(text).hasMatch())
        return std::nullopt;
    return thaidate::parseThaiDate(text);
}

bool isNumberType(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// A three-way result that needs only operator<, so the same template serves bools, doubles and
// QDate.
template <class T> int order(const T &a, const T &b) { return a < b ? -1 : (b < a ? 1 : 0); }
} // namespace

int Proxy::compare(const QVariant &a, const QVariant &b)
{
    const QString ta = a.isNull() ? QString() : a.toString().trimmed();
    const QString tb = b.isNull() ? QString() : b.toString().trimmed();
    // order(false, true) gives -1, so an empty cell sorts before any filled one, and two empty
    // cells compare equal.
    if (ta.isEmpty() || tb.isEmpty())
        return order(!ta.isEmpty(), !tb.isEmpty());
    // Both values must carry a numeric type; a number compared with a text goes on to the text
    // rules.
    if (isNumberType(a) && isNumberType(b))
        return order(a.toDouble(), b.toDouble());
    const auto da = dateOf(ta), db = dateOf(tb);
    if (da && db)
        return order(*da, *db);
    // When both texts read as numbers they are ordered by value rather than by collation.
    const auto na = thaidate::toNumber(ta), nb = thaidate::toNumber(tb);
    if (na && nb)
        return order(*na, *nb);
    return thaiorder::compare(thaiCollator(), ta, tb);
}

bool Proxy::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    // A worked-out grid keeps each number's value beside its masked text.
    const QVariant ls = left.data(RowsModel::sortRole), rs = right.data(RowsModel::sortRole);
    // If only one side has a sortRole value, the other side falls back to its display text.
    if (ls.isValid() || rs.isValid())
        return compare(ls.isValid() ? ls : left.data(), rs.isValid() ? rs : right.data()) < 0;
    // Edit-role values keep their numeric types, which lets compare recognise numbers by type.
    return compare(left.data(Qt::EditRole), right.data(Qt::EditRole)) < 0;
}

namespace {
// The arrow takes room of its own in the sorted column's header: a column measured before
// it was shown grows to keep its title whole.
void roomForArrow(QHeaderView *header, int column)
{
    // The column only ever grows to its size hint; it is never narrowed.
    const int wanted = header->sectionSizeHint(column);
    if (header->sectionSize(column) < wanted)
        header->resizeSection(column, wanted);
}
} // namespace

Proxy *enable(QTableView *view, QAbstractItemModel *source)
{
    // The proxy is parented to the view, so it is deleted together with it.
    auto *proxy = new Proxy(view);
    proxy->setSourceModel(source);
    proxy->setSortRole(Qt::EditRole);
    view->setModel(proxy);
    QHeaderView *header = view->horizontalHeader();
    header->setSectionsClickable(true);
    // The arrow stays hidden until the first click, so an unsorted grid shows its statement's
    // order with no arrow.
    header->setSortIndicatorShown(false);
    QObject::connect(header, &QHeaderView::sectionClicked, view, [view, proxy, header](int column) {
        // The first click sorts up; another on the same column turns it round.
        const Qt::SortOrder o = proxy->sortColumn() == column && proxy->sortOrder() == Qt::AscendingOrder
                                    ? Qt::DescendingOrder
                                    : Qt::AscendingOrder;
        // For example, clicking column 2 sorts ascending, clicking 2 again sorts descending, and
        // then clicking column 3 sorts ascending.
        proxy->sort(column, o);
        header->setSortIndicatorShown(true);
        header->setSortIndicator(column, o);
        roomForArrow(header, column);
        // The chosen row stays in view.
        if (view->currentIndex().isValid())
            view->scrollTo(view->currentIndex());
    });
    return proxy;
}

void enableInStatement(QTableView *view, std::function<void(int, Qt::SortOrder)> resort, std::function<bool()> allowed)
{
    QHeaderView *header = view->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(false);
    // The header turns its own indicator round on a click once it is shown: the order chosen
    // last is kept here.
    auto last = std::make_shared<std::pair<int, Qt::SortOrder>>(-1, Qt::AscendingOrder);
    // The shared pair is copied into the lambda, so the state survives from one click to the next
    // for as long as the connection lasts.
    QObject::connect(header, &QHeaderView::sectionClicked, view, [header, resort, allowed, last](int column) {
        // With no allowed function given, every click sorts.
        if (allowed && !allowed()) {
            // The header has turned its arrow already: back to the order shown.
            if (last->first >= 0)
                header->setSortIndicator(last->first, last->second);
            return;
        }
        // The order comes from the last applied click, not from the header's own flipped
        // indicator.
        const Qt::SortOrder o = last->first == column && last->second == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                                            : Qt::AscendingOrder;
        *last = {column, o};
        resort(column, o);
        header->setSortIndicatorShown(true);
        header->setSortIndicator(column, o);
        roomForArrow(header, column);
    });
}

namespace {
// Yields " order by <column>[ desc][, <identity>[ desc]]", with the identity column taking the
// same direction. For example, column 1 descending with identity 0, by position, gives " order by
// 2 desc, 1 desc".
QString orderBy(const QAbstractItemModel *model, const QSqlRecord &columns, const QSqlDriver *driver, int column,
                Qt::SortOrder order, int identityColumn, bool named = false)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    const QString direction = order == Qt::DescendingOrder ? QStringLiteral(" desc") : QString();
    // By position: any column of the statement, whatever its name.
    QString by = named ? columns.fieldName(column) : QString::number(column + 1);
    // A column of dd/mm/yyyy texts sorts by day. The first rows read tell; no more are fetched.
    const QString name = columns.fieldName(column);
    // Only a plain identifier is pasted into SQL; any other column name keeps the positional form.
    if (identifier.match(name).hasMatch()) {
        const int probe = qMin(model->rowCount(), 20);
        int dates = 0, others = 0;
        bool texts = false;
        for (int r = 0; r < probe; ++r) {
            const QVariant value = model->index(r, column).data(Qt::EditRole);
            const QString v = value.toString().trimmed();
            if (v.isEmpty())
                continue;
            (dateOf(v) ? dates : others) += 1;
            texts = texts || value.metaType().id() == QMetaType::QString;
        }
        // Dates apply when every non-empty probed value is dd/mm/yyyy: substr rebuilds
        // "05/11/2566" as "25661105", which sorts by date as text. Otherwise, a column with string
        // values whose name is not shared with an earlier column goes through textOrder.
        if (dates > 0 && others == 0)
            by = QStringLiteral("substr(%1, 7, 4) || substr(%1, 4, 2) || substr(%1, 1, 2)").arg(name);
        else if (texts && columns.indexOf(name) == column)
            // Thai text in dictionary order; numbers keep their own order.
            by = Connection::textOrder(driver, QLatin1Char('"') + name + QLatin1Char('"'));
    }
    QString out = QStringLiteral(" order by ") + by + direction;
    // No tie-breaker is added when identity is -1 or is the sorted column itself.
    if (identityColumn >= 0 && identityColumn != column)
        out += QStringLiteral(", %1").arg(named ? columns.fieldName(identityColumn) : QString::number(identityColumn + 1))
               + direction;
    return out;
}
} // namespace

QString orderBy(const QSqlQueryModel *model, int column, Qt::SortOrder order, int identityColumn)
{
    return orderBy(model, model->record(), model->query().driver(), column, order, identityColumn);
}

QString orderBy(const PagedListModel *model, int column, Qt::SortOrder order, int identityColumn)
{
    return orderBy(model, model->record(), model->driver(), column, order, identityColumn);
}

QString orderByName(const PagedListModel *model, int column, Qt::SortOrder order, int identityColumn)
{
    // named makes both the sort column and the identity column appear by field name rather than by
    // position.
    return orderBy(model, model->record(), model->driver(), column, order, identityColumn, true);
}

QString ordered(const QString &sql, const QString &orderBy)
{
    if (orderBy.isEmpty())
        return sql;
    // The statement becomes a derived table, so the order applies to its result whatever clauses
    // it has. An empty orderBy returns sql untouched.
    return QStringLiteral(" select * from ( ") + sql + QStringLiteral(" ) sorted_rows ") + orderBy;
}

int sourceRow(const QTableView *view, int row)
{
    // Without a QSortFilterProxyModel the view shows source rows directly, so the number is
    // unchanged.
    const auto *proxy = qobject_cast<const QSortFilterProxyModel *>(view->model());
    if (!proxy)
        return row;
    // Column 0 only serves to form an index. A row out of range yields an invalid index, whose
    // row() is -1.
    return proxy->mapToSource(proxy->index(row, 0)).row();
}

int viewRow(const QTableView *view, int row)
{
    const auto *proxy = qobject_cast<const QSortFilterProxyModel *>(view->model());
    if (!proxy)
        return row;
    return proxy->mapFromSource(proxy->sourceModel()->index(row, 0)).row();
}

} // namespace GridSorting
