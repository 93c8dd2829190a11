#include "ui/DocumentWindow.h"

#include "core/DocumentNumber.h"
#include "data/DocumentNumbers.h"
#include "platform/Prompts.h"
#include "ui/DocumentStore.h"
#include "ui/GridSorting.h"
#include "ui/ListGrid.h"
#include "ui/MaskedListModel.h"

#include <QHeaderView>
#include <QSqlQueryModel>
#include <QTableView>

const QString DocumentWindow::firstNumberCaption = QStringLiteral("กำหนดเลขที่ใบสำคัญครั้งแรก");
const QString DocumentWindow::firstNumberPrompt = QStringLiteral("เลขจำนวน 6 หลัก เช่น 001007 ค่าโดยปริยาย 000001");

DocumentWindow::DocumentWindow(DocumentDescription desc, const QString &logicalName, const QString &caption,
                               QWidget *parent)
    : DataWindow(logicalName, caption, parent), m_desc(std::move(desc)), m_entry(new EntryLifecycle(this)),
      m_list(new QSqlQueryModel(this)), m_lines(new MaskedListModel(this))
{
    describeEntry();
}

// ---- the list -------------------------------------------------------------------------------

int DocumentWindow::rowCount() const
{
    return m_list->rowCount();
}

QSqlQueryModel *DocumentWindow::list() const
{
    return m_list;
}

QSqlRecord DocumentWindow::currentRecord() const
{
    return m_row >= 0 && m_row < rowCount() ? m_list->record(m_row) : QSqlRecord();
}

QString DocumentWindow::currentNumber() const
{
    const QSqlRecord r = currentRecord();
    return r.isEmpty() ? QString() : r.value(m_desc.keyColumn).toString();
}

int DocumentWindow::findNumber(const QString &number) const
{
    for (int r = 0; r < rowCount(); ++r)
        if (m_list->record(r).value(m_desc.keyColumn).toString() == number)
            return r;
    return -1;
}

void DocumentWindow::fillList()
{
    conn().fillModel(m_list, GridSorting::ordered(listSql(), m_orderBy), listParams());
}

void DocumentWindow::openList()
{
    fillList();
    setCurrentRow(rowCount() - 1);
}

void DocumentWindow::refreshList()
{
    const QString number = currentNumber();
    fillList();
    const int row = findNumber(number);
    setCurrentRow(row >= 0 ? row : rowCount() - 1);
}

void DocumentWindow::sortByHeader(QTableView *grid)
{
    GridSorting::enableInStatement(grid, [this, grid](int column, Qt::SortOrder order) {
        if (m_entry->isEntering())
            return;
        guarded([&] {
            m_orderBy = GridSorting::orderBy(m_list, column, order, m_list->record().indexOf(m_desc.keyColumn));
            refreshList();
            if (m_row >= 0)
                grid->selectRow(m_row);
        });
    });
}

void DocumentWindow::setCurrentRow(int row)
{
    m_row = rowCount() == 0 ? -1 : qBound(0, row, rowCount() - 1);
    if (m_entry->isEntering())
        return;
    const QSqlRecord r = currentRecord();
    loadLines(r.isEmpty() ? QString() : r.value(m_desc.keyColumn).toString());
    showDocument(r);
}

// ---- lines ----------------------------------------------------------------------------------

QTableView *DocumentWindow::makeLinesGrid(QWidget *parent)
{
    m_linesGrid = ListGrid::make(parent, QStringLiteral("linesGrid"));
    m_linesGrid->setModel(m_lines);
    return m_linesGrid;
}

void DocumentWindow::loadLines(const QString &number)
{
    conn().fillModel(m_lines, m_desc.lines.listSql, {{QStringLiteral("pdoc_no"), number}});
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
        fillList();
        const int row = findNumber(m_savedNumber);
        setCurrentRow(row >= 0 ? row : rowCount() - 1);
        afterSave(m);
    };
    steps.cancelled = [this](Mode m) {
        refreshList();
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
        fillList();
        setCurrentRow(rowCount() - 1);
        afterDelete();
    };
    steps.refresh = [this] { refreshList(); };
    steps.stateChanged = [this] { entryStateChanged(); };
    m_entry->setSteps(std::move(steps));
}
