#include "ui/GridSorting.h"

#include "core/ThaiDate.h"
#include "ui/RowsModel.h"

#include <QCollator>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTableView>

namespace GridSorting {

namespace {
const QCollator &thaiCollator()
{
    static const QCollator c = [] {
        QCollator c{QLocale(QLocale::Thai, QLocale::Thailand)};
        c.setNumericMode(true);
        return c;
    }();
    return c;
}

std::optional<QDate> dateOf(const QString &text)
{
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

template <class T> int order(const T &a, const T &b) { return a < b ? -1 : (b < a ? 1 : 0); }
} // namespace

int Proxy::compare(const QVariant &a, const QVariant &b)
{
    const QString ta = a.isNull() ? QString() : a.toString().trimmed();
    const QString tb = b.isNull() ? QString() : b.toString().trimmed();
    if (ta.isEmpty() || tb.isEmpty())
        return order(!ta.isEmpty(), !tb.isEmpty());
    if (isNumberType(a) && isNumberType(b))
        return order(a.toDouble(), b.toDouble());
    const auto da = dateOf(ta), db = dateOf(tb);
    if (da && db)
        return order(*da, *db);
    const auto na = thaidate::toNumber(ta), nb = thaidate::toNumber(tb);
    if (na && nb)
        return order(*na, *nb);
    return thaiCollator().compare(ta, tb) < 0 ? -1 : (thaiCollator().compare(ta, tb) > 0 ? 1 : 0);
}

bool Proxy::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    // A worked-out grid keeps each number's value beside its masked text.
    const QVariant ls = left.data(RowsModel::sortRole), rs = right.data(RowsModel::sortRole);
    if (ls.isValid() || rs.isValid())
        return compare(ls.isValid() ? ls : left.data(), rs.isValid() ? rs : right.data()) < 0;
    return compare(left.data(Qt::EditRole), right.data(Qt::EditRole)) < 0;
}

Proxy *enable(QTableView *view, QAbstractItemModel *source)
{
    auto *proxy = new Proxy(view);
    proxy->setSourceModel(source);
    proxy->setSortRole(Qt::EditRole);
    view->setModel(proxy);
    QHeaderView *header = view->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(false);
    QObject::connect(header, &QHeaderView::sectionClicked, view, [view, proxy, header](int column) {
        // The first click sorts up; another on the same column turns it round.
        const Qt::SortOrder o = proxy->sortColumn() == column && proxy->sortOrder() == Qt::AscendingOrder
                                    ? Qt::DescendingOrder
                                    : Qt::AscendingOrder;
        proxy->sort(column, o);
        header->setSortIndicatorShown(true);
        header->setSortIndicator(column, o);
        // The chosen row stays in view.
        if (view->currentIndex().isValid())
            view->scrollTo(view->currentIndex());
    });
    return proxy;
}

int sourceRow(const QTableView *view, int row)
{
    const auto *proxy = qobject_cast<const QSortFilterProxyModel *>(view->model());
    if (!proxy)
        return row;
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
