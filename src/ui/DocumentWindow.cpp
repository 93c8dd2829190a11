/*
 * Keeps a document window's navigator on a list of document numbers and shows the document at its
 * current row with its lines and amounts. Without a grid, only windows of numbers are read by key.
 * Once a grid is shown, or a header order is chosen, every number is read. setCurrentRow is the
 * path to showing a document: it joins the window next to the edge when a row falls just past the
 * held numbers, clamps the row, and then reads the record and lines unless an entry is under way.
 * m_listRead tells whether the grid model matches m_numbers, and every change to the numbers
 * clears it. The lifecycle steps installed at construction call back into this list code, so a
 * save or delete repositions the navigator.
 */
#include "ui/DocumentWindow.h"

#include "core/DocumentNumber.h"
#include "data/DocumentNumbers.h"
#include "core/NumberFormat.h"
#include "core/ThaiDate.h"
#include "core/AppTexts.h"
#include "platform/Prompts.h"
#include "ui/BoxText.h"
#include "ui/DateBox.h"
#include "ui/RecordNavigator.h"
#include "data/DocumentStore.h"
#include "ui/GridSorting.h"
#include "ui/ListGrid.h"
#include "ui/MaskedListModel.h"
#include "ui/PagedListModel.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <algorithm>

const QString DocumentWindow::firstNumberCaption = QStringLiteral("กำหนดเลขที่ใบสำคัญครั้งแรก");
const QString DocumentWindow::firstNumberPrompt = QStringLiteral("เลขจำนวน 6 หลัก เช่น 001007 ค่าโดยปริยาย 000001");

DocumentWindow::DocumentWindow(DocumentDescription desc, const QString &logicalName, const QString &caption,
                               QWidget *parent)
    : DataWindow(logicalName, caption, parent), m_desc(std::move(desc)), m_entry(new EntryLifecycle(this)),
      m_list(new PagedListModel(this)), m_lines(new MaskedListModel(this))
{
    // Each step is a lambda over this window, so the lifecycle reaches the derived window's hooks
    // through virtual calls.
    describeEntry();
}

// ---- the list -------------------------------------------------------------------------------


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
    // A row outside the held numbers, including -1 for an empty list, gives an empty number, which
    // callers take as no document.
    return m_row >= 0 && m_row < m_numbers.size() ? m_numbers.at(m_row) : QString();
}

int DocumentWindow::findNumber(const QString &number) const
{
    // An empty number is never looked up, so it never matches a held entry.
    return number.isEmpty() ? -1 : m_numbers.indexOf(number);
}

namespace {
// Shared by every document window; setNumberWindow keeps it at least 1, so the one-extra probe in
// readWindow can tell a full window from the list's end.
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

// The First and Last directions read from an end of the list and pass no key. Windows read
// backward (Last, Before, UpTo) are reversed, so each window comes back in the list's order, ready
// to prepend or append.
QStringList DocumentWindow::readWindow(NumbersFrom from, const QString &key, bool *more)
{
    SqlParams params = listParams();
    if (from != NumbersFrom::First && from != NumbersFrom::Last)
        params.push_back({QStringLiteral("pnav_key"), key});
    // One more than the window tells whether the list goes on.
    QStringList got = conn().texts(DocumentStore::numbersSql(m_desc, from, g_numberWindow + 1), params);
    *more = got.size() > g_numberWindow;
    // With a window of 200 the statement asks for 201. Getting 201 sets more and drops the extra
    // one. Getting 150 means the list ends inside this window.
    if (*more)
        got.removeLast();
    if (from == NumbersFrom::Last || from == NumbersFrom::Before || from == NumbersFrom::UpTo)
        std::reverse(got.begin(), got.end());
    return got;
}

void DocumentWindow::readNumbers()
{
    // Whatever is read below, the grid model no longer matches it.
    m_listRead = false;
    m_morePrior = m_moreNext = false;
    // With no grid shown and no header order, only the last window is read; nothing follows it, so
    // m_moreNext stays false. Otherwise every number is read, in the header order or the list's
    // own, and both flags stay false.
    if (!m_whole && m_numbersOrder.isEmpty()) {
        m_numbers = readWindow(NumbersFrom::Last, QString(), &m_morePrior);
        return;
    }
    m_numbers = conn().texts(m_numbersOrder.isEmpty() ? DocumentStore::numbersSql(m_desc)
                                                      : DocumentStore::sortedNumbersSql(m_desc, m_numbersOrder),
                             listParams());
}

bool DocumentWindow::readAround(const QString &number)
{
    bool morePrior = false, moreNext = false;
    // UpTo ends at number itself, so its last entry equals number only when the list has it.
    // Example with a window of 200: 200 numbers up to it plus up to 200 after it; the number
    // stands at row 199.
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
    // A number already held, a whole list or an empty number is answered from m_numbers alone;
    // otherwise the window around the number is read and searched again.
    if (row >= 0 || m_whole || number.isEmpty())
        return row;
    return readAround(number) ? findNumber(number) : -1;
}

void DocumentWindow::showFirst()
{
    // When numbers exist before the window, the list's first window replaces it; that read sets
    // whether numbers follow it.
    if (!m_whole && m_morePrior) {
        m_numbers = readWindow(NumbersFrom::First, QString(), &m_moreNext);
        m_morePrior = false;
        m_listRead = false;
    }
    setCurrentRow(0);
}

void DocumentWindow::showLast()
{
    // readNumbers then reads the last window, so the last held row is the list's last document.
    if (!m_whole && m_moreNext)
        readNumbers();
    setCurrentRow(rowCount() - 1);
}

bool DocumentWindow::hasPrior() const
{
    // Row 0 still has a prior document while an earlier window is left to read; row -1 has none.
    return m_row > 0 || (m_row == 0 && m_morePrior);
}

bool DocumentWindow::hasNext() const
{
    // Row -1 means no document, so there is no next one either.
    return m_row >= 0 && (m_row < rowCount() - 1 || m_moreNext);
}

void DocumentWindow::fillList()
{
    // The grid model reads the documents' rows in the header order over exactly the held numbers,
    // keyed on the description's key column.
    m_list->setQuery(conn(), GridSorting::ordered(DocumentStore::documentsSql(m_desc), m_orderBy), m_desc.keyColumn, listParams(), m_numbers);
    m_listRead = true;
}

PagedListModel *DocumentWindow::listRows()
{
    // Showing a grid switches to the whole list until closeData, so the grid's rows and the
    // navigator's rows coincide. The current number is then looked up again in the full list.
    if (!m_listRead) {
        const QString number = currentNumber();
        m_whole = true; // a grid's row is the navigator's row from now on
        readNumbers();
        fillList();
        const int row = findNumber(number);
        // The document is shown again only when its row moved or there was none; a number that has
        // vanished falls to the last row.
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
    // A windowed list in its own order rereads only the window around the current number. In every
    // other case the numbers are read again: a whole list, a header order, no current number, or a
    // number that readAround no longer finds.
    if (m_whole || !m_numbersOrder.isEmpty() || number.isEmpty() || !readAround(number))
        readNumbers();
    const int row = findNumber(number);
    // A number deleted meanwhile leaves the navigator on the last document.
    setCurrentRow(row >= 0 ? row : rowCount() - 1);
}

void DocumentWindow::reshowCurrent()
{
    const QString number = currentNumber();
    // Setting the same row reads the record and lines again; a held number whose record now reads
    // empty was deleted since.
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
    // With the whole list held, the number is inserted only when the list keeps its own order and
    // the number shares the first five characters of the held numbers. A header order, an empty
    // list, another head or a number already held reads the numbers again.
    const QString head = m_numbers.isEmpty() ? QString() : m_numbers.first().left(5);
    if (!m_orderBy.isEmpty() || head.isEmpty() || number.left(5) != head || m_numbers.contains(number)) {
        readNumbers();
        return;
    }
    // The list's own order is by number; a head's numbers are of one length.
    m_numbers.insert(std::lower_bound(m_numbers.begin(), m_numbers.end(), number) - m_numbers.begin(), number);
    // For example, a number ending 002, added to held numbers ending 001 and 003, goes to index 1.
    // The grid must be refilled to show it.
    m_listRead = false;
}

void DocumentWindow::sortByHeader(QTableView *grid)
{
    // Header clicks sort only while no entry is under way, as the last callback tells GridSorting.
    GridSorting::enableInStatement(
        grid,
        [this, grid](int column, Qt::SortOrder order) {
            guarded([&] {
                const int key = m_list->record().indexOf(m_desc.keyColumn);
                // The order is kept in two forms: m_orderBy for the grid's statement and
                // m_numbersOrder, by column names, for the numbers' statement, so the navigator
                // and the grid sort alike.
                m_orderBy = GridSorting::orderBy(m_list, column, order, key);
                m_numbersOrder = GridSorting::orderByName(m_list, column, order, key);
                // Clearing the flag makes listRows reread the numbers and the grid in the new
                // order and find the current document again; the grid then selects its row.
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
        // Prepending shifts every held row, so row -1 becomes before.size() - 1. With 200 numbers
        // read before, the prior document lands at row 199.
        const QStringList before = readWindow(NumbersFrom::Before, m_numbers.first(), &m_morePrior);
        m_numbers = before + m_numbers;
        row += before.size();
        m_listRead = false;
    } else if (!m_whole && !m_numbers.isEmpty() && row >= m_numbers.size() && m_moreNext) {
        // Appending leaves the held rows in place, so the requested row now indexes the first
        // number after them.
        m_numbers += readWindow(NumbersFrom::After, m_numbers.last(), &m_moreNext);
        m_listRead = false;
    }
    // The row is clamped into the held numbers, so a move past either end of the list stays on the
    // first or the last document; an empty list gives -1.
    m_row = rowCount() == 0 ? -1 : qBound(0, row, rowCount() - 1);
    // During an entry only the row changes; the boxes keep what is being typed.
    if (m_entry->isEntering())
        return;
    const QString number = currentNumber();
    // The record is read by its number each time. A number deleted since gives an empty record,
    // which loads lines for an empty number and shows no document.
    m_current = number.isEmpty() ? QSqlRecord() : DocumentStore::record(conn(), m_desc, number);
    loadLines(m_current.isEmpty() ? QString() : number);
    showDocument(m_current);
}

// ---- the head ---------------------------------------------------------------------------------

SqlParams DocumentWindow::listParams() const
{
    // The head is the prefix followed by the kind digit; for example, prefix PX and kind 2 give
    // PX2.
    return {{m_desc.headParam, headPrefix() + QString::number(headKind())}};
}

QString DocumentWindow::numberHead()
{
    DocumentNumber::Problem problem;
    const auto head = DocumentNumber::head(headPrefix(), headKind(), &problem);
    // On a problem the user has been told, and the empty head stops the add's check step.
    if (!head) {
        Prompts::get().message(DocumentNumber::problemText(problem));
        return QString();
    }
    return *head;
}

// ---- boxes and amounts --------------------------------------------------------------------------

QWidget *DocumentWindow::makeBox(const QString &column, QWidget *page)
{
    const FieldDescription *f = m_desc.field(column);
    Q_ASSERT_X(f, "DocumentWindow::makeBox", "a column of the description's fields");
    QWidget *w = nullptr;
    // Each field kind gets its own widget; combos are editable, so a text outside their items may
    // be typed.
    switch (f->kind) {
    case FieldKind::Date:
        w = new DateBox(page);
        break;
    case FieldKind::Combo: {
        auto *c = new QComboBox(page);
        c->setEditable(true);
        c->addItems(f->items);
        w = c;
        break;
    }
    case FieldKind::Memo: {
        auto *m = new QPlainTextEdit(page);
        m->setTabChangesFocus(true);
        w = m;
        break;
    }
    case FieldKind::Text:
    case FieldKind::Number: {
        auto *e = new QLineEdit(page);
        // A maxLength of 0 or less leaves typing unlimited.
        if (f->maxLength > 0)
            setTypingLimit(e, f->maxLength);
        e->setReadOnly(f->shownOnly);
        if (f->kind == FieldKind::Number)
            e->setAlignment(Qt::AlignRight);
        w = e;
        break;
    }
    }
    // Boxes are keyed by the column as described; box() upper-cases the name it is given, so a
    // lookup matches only columns described in upper case.
    w->setObjectName(f->column);
    if (f->width > 0)
        w->setFixedWidth(f->width);
    m_boxes.insert(f->column, w);
    if (!f->caption.isEmpty()) {
        auto *l = new QLabel(f->caption, page);
        // The buddy lets the caption's shortcut move focus to the box.
        l->setBuddy(w);
        m_captions.insert(f->column, l);
    }
    // Shown-only boxes stay out of the lifecycle, so an entry never switches them.
    if (!f->shownOnly)
        m_entry->addBox(w);
    return w;
}

QWidget *DocumentWindow::addBox(QGridLayout *grid, const QString &column, int row, int gridColumn, int span)
{
    // The box is parented to the grid's widget; the caption goes at gridColumn and the box starts
    // one column to its right.
    QWidget *w = makeBox(column, grid->parentWidget());
    if (QLabel *l = captionOf(column))
        grid->addWidget(l, row, gridColumn);
    grid->addWidget(w, row, gridColumn + 1, 1, span);
    return w;
}

QLabel *DocumentWindow::addAmount(QBoxLayout *row, const QString &caption, const QString &name, int minWidth,
                                  const QString &unit)
{
    // A layout not yet installed has no parent widget, so the window itself parents the labels.
    QWidget *page = row->parentWidget() ? row->parentWidget() : this;
    auto *c = new QLabel(caption, page);
    auto *v = new QLabel(page);
    v->setObjectName(name);
    v->setMinimumWidth(minWidth);
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    v->setFrameShape(QFrame::StyledPanel);
    row->addWidget(c);
    row->addWidget(v);
    // The parts are kept in the order caption, value, unit; amountText, taxShown and showAmounts
    // read index 1 as the value label.
    QList<QWidget *> parts{c, v};
    if (!unit.isEmpty()) {
        auto *u = new QLabel(unit, page);
        row->addWidget(u);
        parts << u;
    }
    m_amounts.insert(name, parts);
    return v;
}

void DocumentWindow::setAmountShown(const QString &name, bool shown)
{
    // A name never added gives an empty list and changes nothing.
    for (QWidget *w : m_amounts.value(name))
        w->setVisible(shown);
}

QString DocumentWindow::amountText(const QString &name) const
{
    const auto parts = m_amounts.value(name);
    // A name never added gives an empty text.
    return parts.size() > 1 ? static_cast<QLabel *>(parts.at(1))->text() : QString();
}

bool DocumentWindow::taxShown() const
{
    const auto parts = m_amounts.value(QStringLiteral("taxAmount"));
    // Tax counts as shown unless its value label was hidden explicitly, whether or not the window
    // is visible.
    return parts.size() > 1 && !parts.at(1)->isHidden();
}

void DocumentWindow::showAmounts()
{
    // The four amounts are formatted with a fixed two-decimal mask; a name the window did not add
    // is skipped.
    static const QString kScreenMoney = QStringLiteral("##,###,##0.00");
    const DocumentTotals t = shownTotals();
    const std::pair<const char *, Money> amounts[] = {
        {"discountAmount", t.discount}, {"sumAmount", t.sum}, {"taxAmount", t.tax}, {"totalAmount", t.total}};
    for (const auto &[name, value] : amounts) {
        const auto parts = m_amounts.value(QString::fromLatin1(name));
        if (parts.size() > 1)
            static_cast<QLabel *>(parts.at(1))->setText(formatNumber(value.toDouble(), kScreenMoney));
    }
}

RecordNavigator *DocumentWindow::makeNavigator(bool endsShown)
{
    m_nav = new RecordNavigator(this);
    m_nav->setEndsShown(endsShown);
    m_nav->addRefresh();
    connect(m_nav, &RecordNavigator::moveTo, this, [this](int where) {
        guarded([&] {
            // moveTo codes: 0 is first, 3 is last, 1 is prior, and any other value is next. Prior
            // and next go through setCurrentRow, which reads the neighbouring window when the row
            // leaves the held numbers.
            if (where == 0)
                showFirst();
            else if (where == 3)
                showLast();
            else
                setCurrentRow(where == 1 ? currentRow() - 1 : currentRow() + 1);
        });
        entryStateChanged();
    });
    // Refresh is passed to the lifecycle rather than calling refreshList directly.
    connect(m_nav, &RecordNavigator::refresh, this, [this] { m_entry->refresh(); });
    return m_nav;
}

int DocumentWindow::page() const
{
    // Without a stack of pages, the main page, 0, is reported.
    return m_pages ? m_pages->currentIndex() : 0;
}

QWidget *DocumentWindow::box(const QString &column) const
{
    return m_boxes.value(column.toUpper());
}

QLabel *DocumentWindow::captionOf(const QString &column) const
{
    return m_captions.value(column.toUpper());
}

QPushButton *DocumentWindow::button(const QString &objectName) const
{
    return findChild<QPushButton *>(objectName);
}

QString DocumentWindow::boxText(const QString &column) const
{
    return EntryLifecycle::boxText(box(column));
}

void DocumentWindow::setBoxText(const QString &column, const QString &text)
{
    QWidget *w = box(column);
    // Line edits take the text through setStoredText. An editable combo shows any text; a fixed
    // one selects the matching item, or none (index -1) when the text is absent.
    if (auto *e = qobject_cast<QLineEdit *>(w))
        setStoredText(e, text);
    else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        p->setPlainText(text);
    else if (auto *c = qobject_cast<QComboBox *>(w)) {
        if (c->isEditable())
            c->setCurrentText(text);
        else
            c->setCurrentIndex(c->findText(text));
    }
}

bool DocumentWindow::isWritable(const QString &column) const
{
    QWidget *w = box(column);
    // A line or plain-text box is writable when enabled and not read-only; any other widget only
    // needs to be enabled, and an unknown column is never writable.
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return !e->isReadOnly() && e->isEnabled();
    if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        return !p->isReadOnly() && p->isEnabled();
    return w && w->isEnabled();
}

void DocumentWindow::clearBoxes()
{
    for (const FieldDescription &f : m_desc.fields)
        setBoxText(f.column, f.kind == FieldKind::Number ? QStringLiteral("0") : QString());
}

void DocumentWindow::showFields(const QSqlRecord &r)
{
    for (const FieldDescription &f : m_desc.fields) {
        const int i = r.indexOf(f.column);
        // Fields without a parameter, or missing from the record, keep their boxes as they are.
        if (f.param.isEmpty() || i < 0)
            continue;
        // Number columns go through Money::fromDouble, so the box shows Money's text of the value
        // rather than the raw double.
        setBoxText(f.column, f.kind == FieldKind::Number ? Money::fromDouble(r.value(i).toDouble()).toString()
                                                         : r.value(i).toString());
    }
}

QVariantMap DocumentWindow::boxValues() const
{
    // The fixed values come first, and a box of the same column overrides them. Unwritten fields
    // and the key column are skipped, since the number is given on insert.
    QVariantMap out = m_desc.fixedValues;
    for (const FieldDescription &f : m_desc.fields) {
        if (f.param.isEmpty() || f.column == m_desc.keyColumn)
            continue;
        const QString text = boxText(f.column);
        // A number box that does not parse is written as 0.
        if (f.kind == FieldKind::Number)
            out.insert(f.column, EntryLifecycle::numberIn(text).value_or(0.0));
        else if (f.kind == FieldKind::Date)
            // An empty date box is stored as the empty date text.
            out.insert(f.column, text.trimmed().isEmpty() || QString(text).remove(QLatin1Char('/')).trimmed().isEmpty()
                                     ? AppTexts::emptyDate
                                     : text);
        else
            out.insert(f.column, text);
    }
    return out;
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
                // The chosen line's key is taken before loadLines replaces the rows; afterwards
                // lineRow finds it again, and row 0 is selected when it is gone.
                const QVariant chosen =
                    at >= 0 && at < m_lines->rowCount() ? m_lines->record(at).value(m_desc.lines.keyColumn) : QVariant();
                m_linesOrderBy =
                    GridSorting::orderBy(m_lines, column, order, m_lines->record().indexOf(m_desc.lines.keyColumn));
                // A window showing no document loads the lines of an empty number.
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
    // An open overlay, such as a picker or a search, also blocks sorting the lines.
    return !m_entry->isEntering() && !m_entry->overlayOpen();
}

int DocumentWindow::lineRow(const QVariant &key) const
{
    // An invalid key matches no row; keys are compared as 64-bit integers.
    for (int r = 0; key.isValid() && r < m_lines->rowCount(); ++r)
        if (m_lines->record(r).value(m_desc.lines.keyColumn).toLongLong() == key.toLongLong())
            return r;
    return -1;
}

void DocumentWindow::loadLines(const QString &number)
{
    conn().fillModel(m_lines, GridSorting::ordered(m_desc.lines.listSql, m_linesOrderBy),
                     {{QStringLiteral("pdoc_no"), number}});
    // Before makeLinesGrid there is no grid to lay out, so only the model is filled.
    if (!m_linesGrid)
        return;
    ListGrid::Columns columns;
    for (const auto &c : m_desc.lines.gridColumns)
        columns.push_back({c.column, c.title});
    ListGrid::showColumns(m_linesGrid, m_lines, columns);
    // Refilling the model is followed by clearing every mask and alignment, so none from an
    // earlier fill stays. The description's columns then apply theirs again.
    m_lines->clearLook();
    const QSqlRecord rec = m_lines->record();
    for (const auto &c : m_desc.lines.gridColumns) {
        const int i = rec.indexOf(c.column);
        // A described column missing from the statement's result is skipped.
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
    // Everything read is dropped, including the whole-list mode, so the next openList starts again
    // on the last window.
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
    // Cleared first, so an add on a head that already has numbers passes no first number.
    m_firstNumber.clear();
    // A head with a last number continues from it; only a head with none asks.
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
        // Editing needs a document shown; the window's own mayBeginEntry decides the rest.
        if (m == Mode::Edit && currentRecord().isEmpty())
            return false;
        return mayBeginEntry(m);
    };
    steps.begin = [this](Mode m) {
        // Both are cleared for every mode, so an add never carries an earlier edit's row.
        m_asRead.clear();
        m_editNumber.clear();
        if (m == Mode::Edit) {
            // Editing begins on the row as it is now, which the save holds the row against.
            m_editNumber = currentNumber();
            m_asRead = DocumentStore::read(conn(), m_desc, m_editNumber);
            // An empty read means the document was deleted after it was shown; the RowGone error
            // maps to the failure message.
            if (m_asRead.isEmpty())
                throw DbError(DbError::Kind::RowGone, QString());
            QSqlRecord now = currentRecord();
            // The shown record takes the freshly read values by upper-cased column name and keeps
            // its own where the read row lacks the column, so the boxes show the row the save is
            // held against.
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
        // Only an add needs a number head and, for a head with no numbers yet, a first number from
        // the user; both are asked before the transaction.
        m_head = numberHead();
        return !m_head.isEmpty() && askFirstNumber(m_head);
    };
    steps.write = [this](Mode m) {
        const QVariantMap values = headerValues(m);
        try {
            if (m == Mode::Add) {
                // insert returns the number it gave, and an add counts as one row written.
                m_savedNumber = DocumentStore::insert(conn(), m_desc, m_head, m_firstNumber, values);
                return 1;
            }
            m_savedNumber = m_editNumber;
            // update's result is passed on as the count of rows written.
            return DocumentStore::update(conn(), m_desc, m_editNumber, m_asRead, values);
        } catch (const DocumentNumbers::Refused &r) {
            // A numbering refusal becomes an EntryRefusal carrying the problem's text.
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
            // A saved number not found among those held leaves the navigator on the last document.
            const int row = findNumber(m_savedNumber);
            setCurrentRow(row >= 0 ? row : rowCount() - 1);
        } else {
            // The grid is marked stale, so it rereads the edited row when next shown.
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
        // Lines block the delete with the description's own message.
        if (DocumentStore::hasLines(conn(), m_desc, currentNumber())) {
            Prompts::get().message(m_desc.hasLinesText);
            return false;
        }
        return true;
    };
    steps.remove = [this] { return DocumentStore::remove(conn(), m_desc, currentNumber()); };
    steps.removed = [this] {
        // The deleted number is dropped from the held numbers without a read.
        if (m_row >= 0 && m_row < m_numbers.size())
            m_numbers.removeAt(m_row);
        m_listRead = false;
        if (!m_whole && (m_moreNext || m_numbers.isEmpty()))
            readNumbers(); // the window that holds the last one
        // After a delete, the navigator stands on the last document.
        setCurrentRow(rowCount() - 1);
        afterDelete();
    };
    steps.refresh = [this] { refreshList(); };
    steps.stateChanged = [this] { entryStateChanged(); };
    m_entry->setSteps(std::move(steps));
}
