#include "ui/DocumentWindow.h"

#include "core/DocumentNumber.h"
#include "data/DocumentNumbers.h"
#include "platform/Prompts.h"
#include "ui/DocumentStore.h"
#include "ui/GridSorting.h"
#include "ui/ListGrid.h"
#include "ui/MaskedListModel.h"
#include "ui/PagedListModel.h"

#include <QHeaderView>
#include <algorithm>
#include <QTableView>

const QString DocumentWindow::firstNumberCaption = QStringLiteral("กำหนดเลขที่ใบสำคัญครั้งแรก");
const QString DocumentWindow::firstNumberPrompt = QStringLiteral("เลขจำนวน 6 หลัก เช่น 001007 ค่าโดยปริยาย 000001");

DocumentWindow::DocumentWindow(DocumentDescription desc, const QString &logicalName, const QString &caption,
                               QWidget *parent)
    : DataWindow(logicalName, caption, parent), m_desc(std::move(desc)), m_entry(new EntryLifecycle(this)),
      m_list(new PagedListModel(this)), m_lines(new MaskedListModel(this))
{
    describeEntry();
}

// ---- the list -------------------------------------------------------------------------------

namespace {

// An "order by" of a statement's columns by position, written with the columns' names, so that a
// statement of other columns (the numbers alone) can take the same order.
QString namedOrder(const QString &orderBy, const QSqlRecord &columns)
{
    QString body = orderBy.trimmed();
    static const QString kOrderBy = QStringLiteral("order by ");
    if (!body.startsWith(kOrderBy, Qt::CaseInsensitive))
        return orderBy;
    body = body.mid(kOrderBy.size());
    // The terms, split at the commas outside brackets.
    QStringList terms;
    int depth = 0, from = 0;
    for (int i = 0; i < body.size(); ++i) {
        if (body[i] == QLatin1Char('('))
            ++depth;
        else if (body[i] == QLatin1Char(')'))
            --depth;
        else if (body[i] == QLatin1Char(',') && depth == 0) {
            terms << body.mid(from, i - from).trimmed();
            from = i + 1;
        }
    }
    terms << body.mid(from).trimmed();
    for (QString &t : terms) {
        const int space = t.indexOf(QLatin1Char(' '));
        const QString head = space < 0 ? t : t.left(space);
        bool isPosition = false;
        const int position = head.toInt(&isPosition);
        if (isPosition && position >= 1 && position <= columns.count())
            t = columns.fieldName(position - 1) + (space < 0 ? QString() : t.mid(space));
    }
    return QStringLiteral(" order by ") + terms.join(QStringLiteral(", "));
}

} // namespace

int DocumentWindow::rowCount() const
{
    return m_numbers.size();
}

PagedListModel *DocumentWindow::list() const
{
    return m_list;
}

QString DocumentWindow::currentNumber() const
{
    return m_row >= 0 && m_row < m_numbers.size() ? m_numbers.at(m_row) : QString();
}

int DocumentWindow::findNumber(const QString &number) const
{
    return number.isEmpty() ? -1 : m_numbers.indexOf(number);
}

namespace {
int g_numberWindow = 200;
} // namespace

int DocumentWindow::numberWindow()
{
    return g_numberWindow;
}

void DocumentWindow::setNumberWindow(int size)
{
    g_numberWindow = qMax(1, size);
}

QString DocumentWindow::numbersWindowSql(const QString &numbersSql, const QString &keyColumn, NumbersFrom from,
                                         int limit)
{
    const int orderAt = numbersSql.lastIndexOf(QStringLiteral("order by"), -1, Qt::CaseInsensitive);
    QString sql = orderAt < 0 ? numbersSql : numbersSql.left(orderAt);
    static const char *const conditions[] = {nullptr, nullptr, "<", "<=", ">"};
    if (const char *op = conditions[int(from)])
        sql += QStringLiteral(" and %1 %2 :pnav_key ").arg(keyColumn, QLatin1String(op));
    const bool backwards = from == NumbersFrom::Last || from == NumbersFrom::Before || from == NumbersFrom::UpTo;
    return sql + QStringLiteral(" order by %1%2 limit %3 ").arg(keyColumn, backwards ? QStringLiteral(" desc") : QString()).arg(limit);
}

QStringList DocumentWindow::readWindow(NumbersFrom from, const QString &key, bool *more)
{
    SqlParams params = listParams();
    if (from != NumbersFrom::First && from != NumbersFrom::Last)
        params.push_back({QStringLiteral("pnav_key"), key});
    // One more than the window tells whether the list goes on.
    QStringList got = conn().texts(numbersWindowSql(numbersSql(), m_desc.keyColumn, from, g_numberWindow + 1), params);
    *more = got.size() > g_numberWindow;
    if (*more)
        got.removeLast();
    if (from == NumbersFrom::Last || from == NumbersFrom::Before || from == NumbersFrom::UpTo)
        std::reverse(got.begin(), got.end());
    return got;
}

void DocumentWindow::readNumbers()
{
    m_listRead = false;
    m_morePrior = m_moreNext = false;
    if (!m_whole && m_numbersOrder.isEmpty()) {
        m_numbers = readWindow(NumbersFrom::Last, QString(), &m_morePrior);
        return;
    }
    const QString sql = m_numbersOrder.isEmpty()
        ? numbersSql()
        : QStringLiteral(" select %1 from ( ").arg(m_desc.keyColumn) + listSql() + QStringLiteral(" ) sorted_rows ")
              + m_numbersOrder;
    m_numbers = conn().texts(sql, listParams());
}

bool DocumentWindow::readAround(const QString &number)
{
    bool morePrior = false, moreNext = false;
    QStringList around = readWindow(NumbersFrom::UpTo, number, &morePrior);
    if (around.isEmpty() || around.last() != number)
        return false;
    around += readWindow(NumbersFrom::After, number, &moreNext);
    m_numbers = around;
    m_morePrior = morePrior;
    m_moreNext = moreNext;
    m_listRead = false;
    return true;
}

int DocumentWindow::locateNumber(const QString &number)
{
    const int row = findNumber(number);
    if (row >= 0 || m_whole || number.isEmpty())
        return row;
    return readAround(number) ? findNumber(number) : -1;
}

void DocumentWindow::showFirst()
{
    if (!m_whole && m_morePrior) {
        m_numbers = readWindow(NumbersFrom::First, QString(), &m_moreNext);
        m_morePrior = false;
        m_listRead = false;
    }
    setCurrentRow(0);
}

void DocumentWindow::showLast()
{
    if (!m_whole && m_moreNext)
        readNumbers();
    setCurrentRow(rowCount() - 1);
}

bool DocumentWindow::hasPrior() const
{
    return m_row > 0 || (m_row == 0 && m_morePrior);
}

bool DocumentWindow::hasNext() const
{
    return m_row >= 0 && (m_row < rowCount() - 1 || m_moreNext);
}

void DocumentWindow::fillList()
{
    m_list->setQuery(conn(), GridSorting::ordered(listSql(), m_orderBy), m_desc.keyColumn, listParams(), m_numbers);
    m_listRead = true;
}

PagedListModel *DocumentWindow::listRows()
{
    if (!m_listRead) {
        const QString number = currentNumber();
        m_whole = true; // a grid's row is the navigator's row from now on
        readNumbers();
        fillList();
        const int row = findNumber(number);
        if (row != m_row || number.isEmpty())
            setCurrentRow(row >= 0 ? row : rowCount() - 1);
    }
    return m_list;
}

void DocumentWindow::openList()
{
    readNumbers();
    setCurrentRow(rowCount() - 1);
}

void DocumentWindow::refreshList()
{
    const QString number = currentNumber();
    if (m_whole || !m_numbersOrder.isEmpty() || number.isEmpty() || !readAround(number))
        readNumbers();
    const int row = findNumber(number);
    setCurrentRow(row >= 0 ? row : rowCount() - 1);
}

void DocumentWindow::reshowCurrent()
{
    const QString number = currentNumber();
    setCurrentRow(m_row);
    if (!number.isEmpty() && m_current.isEmpty())
        refreshList(); // gone meanwhile
}

void DocumentWindow::placeNumber(const QString &number)
{
    if (!m_whole) {
        // The window around the new number (the last window when it is not of the list).
        if (findNumber(number) < 0 && !readAround(number))
            readNumbers();
        return;
    }
    const QString head = m_numbers.isEmpty() ? QString() : m_numbers.first().left(5);
    if (!m_orderBy.isEmpty() || head.isEmpty() || number.left(5) != head || m_numbers.contains(number)) {
        readNumbers();
        return;
    }
    // The list's own order is by number; a head's numbers are of one length.
    m_numbers.insert(std::lower_bound(m_numbers.begin(), m_numbers.end(), number) - m_numbers.begin(), number);
    m_listRead = false;
}

void DocumentWindow::sortByHeader(QTableView *grid)
{
    GridSorting::enableInStatement(
        grid,
        [this, grid](int column, Qt::SortOrder order) {
            guarded([&] {
                m_orderBy = GridSorting::orderBy(m_list, column, order, m_list->record().indexOf(m_desc.keyColumn));
                m_numbersOrder = namedOrder(m_orderBy, m_list->record());
                m_listRead = false;
                listRows();
                if (m_row >= 0)
                    grid->selectRow(m_row);
            });
        },
        [this] { return !m_entry->isEntering(); });
}

void DocumentWindow::setCurrentRow(int row)
{
    // A row just past the numbers held: the window on that side joins them.
    if (!m_whole && !m_numbers.isEmpty() && row < 0 && m_morePrior) {
        const QStringList before = readWindow(NumbersFrom::Before, m_numbers.first(), &m_morePrior);
        m_numbers = before + m_numbers;
        row += before.size();
        m_listRead = false;
    } else if (!m_whole && !m_numbers.isEmpty() && row >= m_numbers.size() && m_moreNext) {
        m_numbers += readWindow(NumbersFrom::After, m_numbers.last(), &m_moreNext);
        m_listRead = false;
    }
    m_row = rowCount() == 0 ? -1 : qBound(0, row, rowCount() - 1);
    if (m_entry->isEntering())
        return;
    const QString number = currentNumber();
    m_current = number.isEmpty() ? QSqlRecord() : DocumentStore::record(conn(), m_desc, number);
    loadLines(m_current.isEmpty() ? QString() : number);
    showDocument(m_current);
}

// ---- lines ----------------------------------------------------------------------------------

QTableView *DocumentWindow::makeLinesGrid(QWidget *parent)
{
    m_linesGrid = ListGrid::make(parent, QStringLiteral("linesGrid"));
    m_linesGrid->setModel(m_lines);
    GridSorting::enableInStatement(
        m_linesGrid,
        [this](int column, Qt::SortOrder order) {
            guarded([&] {
                // The order stays for the lines of the next documents shown; the line chosen stays chosen.
                const int at = m_linesGrid->currentIndex().row();
                const QVariant chosen =
                    at >= 0 && at < m_lines->rowCount() ? m_lines->record(at).value(m_desc.lines.keyColumn) : QVariant();
                m_linesOrderBy =
                    GridSorting::orderBy(m_lines, column, order, m_lines->record().indexOf(m_desc.lines.keyColumn));
                loadLines(m_current.isEmpty() ? QString() : currentNumber());
                if (m_lines->rowCount() > 0)
                    m_linesGrid->selectRow(qMax(0, lineRow(chosen)));
            });
        },
        [this] { return linesSortable(); });
    return m_linesGrid;
}

bool DocumentWindow::linesSortable() const
{
    return !m_entry->isEntering() && !m_entry->overlayOpen();
}

int DocumentWindow::lineRow(const QVariant &key) const
{
    for (int r = 0; key.isValid() && r < m_lines->rowCount(); ++r)
        if (m_lines->record(r).value(m_desc.lines.keyColumn).toLongLong() == key.toLongLong())
            return r;
    return -1;
}

void DocumentWindow::loadLines(const QString &number)
{
    conn().fillModel(m_lines, GridSorting::ordered(m_desc.lines.listSql, m_linesOrderBy),
                     {{QStringLiteral("pdoc_no"), number}});
    if (!m_linesGrid)
        return;
    ListGrid::Columns columns;
    for (const auto &c : m_desc.lines.gridColumns)
        columns.push_back({c.column, c.title});
    ListGrid::showColumns(m_linesGrid, m_lines, columns);
    m_lines->clearLook();
    const QSqlRecord rec = m_lines->record();
    for (const auto &c : m_desc.lines.gridColumns) {
        const int i = rec.indexOf(c.column);
        if (i < 0)
            continue;
        if (!c.mask.isEmpty())
            m_lines->setMask(i, c.mask);
        if (c.centred)
            m_lines->setCentred(i);
        if (c.width > 0)
            m_linesGrid->setColumnWidth(i, c.width);
    }
}

QVector<QSqlRecord> DocumentWindow::lineRecords() const
{
    QVector<QSqlRecord> out;
    for (int r = 0; r < m_lines->rowCount(); ++r)
        out << m_lines->record(r);
    return out;
}

void DocumentWindow::closeData()
{
    m_numbers.clear();
    m_whole = m_morePrior = m_moreNext = false;
    m_current = QSqlRecord();
    m_listRead = false;
    m_list->clear();
    m_lines->clear();
}

// ---- entry ----------------------------------------------------------------------------------

bool DocumentWindow::askFirstNumber(const QString &head)
{
    m_firstNumber.clear();
    if (!DocumentNumbers::last(conn(), m_desc.table, m_desc.keyColumn, head).isEmpty())
        return true;
    // Digits only, padded to six: a number of another length would sort apart from the ones
    // after it and stop the numbering. Cancelling takes the offered number.
    for (;;) {
        const std::optional<QString> answer
            = Prompts::get().askText(firstNumberCaption, firstNumberPrompt, DocumentNumber::defaultFirstRun);
        DocumentNumber::Problem problem;
        const auto number = DocumentNumber::first(head, answer.value_or(QString()), &problem);
        if (number) {
            m_firstNumber = *number;
            return true;
        }
        Prompts::get().message(DocumentNumber::problemText(problem));
    }
}

void DocumentWindow::describeEntry()
{
    EntryLifecycle::Steps steps;
    steps.mayBegin = [this](Mode m) {
        if (m == Mode::Edit && currentRecord().isEmpty())
            return false;
        return mayBeginEntry(m);
    };
    steps.begin = [this](Mode m) {
        m_asRead.clear();
        m_editNumber.clear();
        if (m == Mode::Edit) {
            // Editing begins on the row as it is now, which the save holds the row against.
            m_editNumber = currentNumber();
            m_asRead = DocumentStore::read(conn(), m_desc, m_editNumber);
            if (m_asRead.isEmpty())
                throw DbError(DbError::Kind::RowGone, QString());
            QSqlRecord now = currentRecord();
            for (int i = 0; i < now.count(); ++i)
                now.setValue(i, m_asRead.value(now.fieldName(i).toUpper(), now.value(i)));
            loadLines(m_editNumber);
            showDocument(now);
        }
        beginEntry(m);
    };
    steps.check = [this](Mode m) {
        if (!checkEntry(m))
            return false;
        if (m != Mode::Add)
            return true;
        m_head = numberHead();
        return !m_head.isEmpty() && askFirstNumber(m_head);
    };
    steps.write = [this](Mode m) {
        const QVariantMap values = headerValues(m);
        try {
            if (m == Mode::Add) {
                m_savedNumber = DocumentStore::insert(conn(), m_desc, m_head, m_firstNumber, values);
                return 1;
            }
            m_savedNumber = m_editNumber;
            return DocumentStore::update(conn(), m_desc, m_editNumber, m_asRead, values);
        } catch (const DocumentNumbers::Refused &r) {
            throw EntryRefusal(DocumentNumber::problemText(r.problem()));
        }
    };
    steps.reload = [this](Mode m) {
        // A new number goes into the list; an edit reads the shown document alone, unless a
        // header's order may have moved it.
        if (m == Mode::Add || !m_orderBy.isEmpty()) {
            if (m == Mode::Add)
                placeNumber(m_savedNumber);
            else
                readNumbers();
            const int row = findNumber(m_savedNumber);
            setCurrentRow(row >= 0 ? row : rowCount() - 1);
        } else {
            m_listRead = false;
            reshowCurrent();
        }
        afterSave(m);
    };
    steps.cancelled = [this](Mode m) {
        reshowCurrent();
        afterCancel(m);
    };
    steps.mayDelete = [this] {
        if (currentRecord().isEmpty() || !mayDeleteDocument())
            return false;
        if (DocumentStore::hasLines(conn(), m_desc, currentNumber())) {
            Prompts::get().message(m_desc.hasLinesText);
            return false;
        }
        return true;
    };
    steps.remove = [this] { return DocumentStore::remove(conn(), m_desc, currentNumber()); };
    steps.removed = [this] {
        if (m_row >= 0 && m_row < m_numbers.size())
            m_numbers.removeAt(m_row);
        m_listRead = false;
        if (!m_whole && (m_moreNext || m_numbers.isEmpty()))
            readNumbers(); // the window that holds the last one
        setCurrentRow(rowCount() - 1);
        afterDelete();
    };
    steps.refresh = [this] { refreshList(); };
    steps.stateChanged = [this] { entryStateChanged(); };
    m_entry->setSteps(std::move(steps));
}
