/*
 * Builds one register window from a RegisterDescription: button bar, a detail page of boxes looked
 * up by lower-case column, and either a grid (compact form) or a search panel (full form). The
 * list lives in a PagedListModel; m_row indexes it, and setCurrentRow clamps the row, syncs any
 * grid and fills the boxes. describeEntry hands the entry lifecycle callbacks for begin, check,
 * write, reload, cancel and delete, which share state: startEntry remembers the row, old code and
 * auto number, writeRecord stores the saved code, and the reload step uses both to land on the
 * saved row. Writes bind values to the statement's parameter names through bindFor.
 */
#include "ui/RegisterWindow.h"

#include "data/RecordUses.h"
#include "data/Schema.h"

#include "ui/FramePlacement.h"
#include "ui/GridSorting.h"

#include "data/Locate.h"

#include "core/AppTexts.h"
#include "ui/EnterOrder.h"
#include "core/NumberFormat.h"
#include "ui/Guard.h"
#include "ui/PagedListModel.h"
#include "ui/RegisterSearchPanel.h"
#include "data/Locate.h"
#include "platform/Prompts.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {
// Lower-casing makes box lookups independent of how a column name is spelled.
QString key(const QString &column)
{
    return column.toLower();
}
} // namespace

RegisterWindow::RegisterWindow(RegisterDescription desc, QWidget *parent)
    : DataWindow(desc.logicalName, desc.caption, parent), m_desc(std::move(desc))
{
    setObjectName(m_desc.className);
    if (m_desc.position)
        setFixedPosition(m_desc.position->x(), m_desc.position->y());
    setRepeatFirstShow(m_desc.repeatActivation);

    // Created before the build steps, since the search panel's constructor binds its grid to
    // m_list.
    m_entry = new EntryLifecycle(this);
    m_list = new PagedListModel(this);
    m_enter = new EnterOrder(this);

    auto *layout = new QVBoxLayout(this);
    buildButtonBar();
    layout->addLayout(m_bar);
    // Must exist before the search panel, which is made as a child of this page.
    m_details = new QWidget(this);
    m_details->setObjectName(QStringLiteral("detailPage"));
    m_grid = new QGridLayout(m_details);
    layout->addWidget(m_details);
    buildBoxes();
    if (m_desc.form == RegisterForm::Compact)
        buildGrid();
    else
        m_searchPanel = new RegisterSearchPanel(this);
    layout->addStretch(1);
    buildEnterOrder();
    // Runs after buildBoxes, because it looks up the box widgets by column.
    describeEntry();

    // Watches focus across the whole application for the duplicate test made when the code box is
    // left.
    connect(qApp, &QApplication::focusChanged, this, &RegisterWindow::onFocusChanged);
}

RegisterWindow::~RegisterWindow() = default;

void RegisterWindow::describeEntry()
{
    EntryTexts texts;
    texts.errors.failure = m_desc.failureMessage;
    // A code taken by another user meanwhile is the same mistake the window's own test reports.
    if (m_desc.duplicateTest != DuplicateTest::None)
        texts.errors.duplicate = AppTexts::duplicateCode;
    texts.cancelMessage = m_desc.cancelMessage;
    m_entry->setTexts(texts);

    // Every box joins the entry's boxes; only boxes with a parameter name become written fields.
    for (const RegisterBox &b : m_desc.boxes) {
        QWidget *w = box(b.column);
        m_entry->addBox(w);
        if (!b.param.isEmpty())
            m_entry->addField(w, b);
    }
    // The focus goes to requiredFocus when it is set, otherwise to the required box itself.
    if (!m_desc.requiredColumn.isEmpty())
        m_entry->addRequired(box(m_desc.requiredColumn), m_desc.requiredMessage,
                             box(m_desc.requiredFocus.isEmpty() ? m_desc.requiredColumn : m_desc.requiredFocus));

    EntryLifecycle::Steps steps;
    // Adding may always begin; edit and delete need a current row.
    steps.mayBegin = [this](Mode m) { return m == Mode::Add || m_row >= 0; };
    steps.begin = [this](Mode m) { startEntry(m); };
    steps.check = [this](Mode) { return checkBeforeWrite(); };
    steps.write = [this](Mode m) { return writeRecord(m); };
    // was is the mode the save ran in; the list is re-read before landing, since row numbers
    // change.
    steps.reload = [this](Mode was) {
        reloadList();
        landOnSaved(was, m_savedCode);
    };
    steps.cancelled = [this](Mode) {
        // The full form shows the last row afterwards; the compact one the row it was on.
        setCurrentRow(m_desc.form == RegisterForm::Full ? rowCount() - 1 : m_row);
    };
    // The key is the current row's auto number when autoParam is set, else the code in the code
    // box; the step returns the count execWrite reports, 0 when there is no current row.
    steps.remove = [this] {
        QHash<QString, QVariant> values;
        QString keyColumn;
        QVariant key;
        if (!m_desc.autoParam.isEmpty()) {
            if (m_row < 0)
                return 0;
            keyColumn = m_desc.autoColumn;
            key = currentRecord().value(m_desc.autoColumn).toLongLong();
            values.insert(m_desc.autoParam.toLower(), key);
        } else {
            keyColumn = m_desc.codeColumn;
            key = boxText(m_desc.codeColumn);
            values.insert(m_desc.deleteParam.toLower(), key);
        }
        // Counted inside the delete's transaction: a use saved meanwhile counts too.
        if (!m_desc.table.isEmpty())
            if (const QString refusal = RecordUses::refusal(conn(), m_desc.table, keyColumn, key); !refusal.isEmpty())
                throw EntryRefusal(refusal);
        const QString sql = sqlText(m_desc.deleteSql);
        return conn().execWrite(sql, bindFor(sql, values));
    };
    steps.removed = [this] {
        reloadList();
        // After a delete the last row is shown; an empty list gives -1 through the clamp in
        // setCurrentRow.
        setCurrentRow(rowCount() - 1);
    };
    steps.refresh = [this] { refreshList(); };
    m_entry->setSteps(std::move(steps));
}

// ---- boxes ----------------------------------------------------------------------------------

QWidget *RegisterWindow::box(const QString &column) const
{
    // A column with no box gives nullptr.
    return m_boxes.value(key(column));
}

QString RegisterWindow::boxText(const QString &column) const
{
    QWidget *w = box(column);
    // A missing box or a widget of another type gives an empty string.
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->currentText();
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    return QString();
}

void RegisterWindow::setBoxText(const QString &column, const QString &text)
{
    // Does nothing when the column has no line edit or combo box.
    QWidget *w = box(column);
    if (auto *combo = qobject_cast<QComboBox *>(w))
        combo->setEditText(text);
    else if (auto *edit = qobject_cast<QLineEdit *>(w))
        edit->setText(text);
}

void RegisterWindow::focusBox(const QString &column)
{
    if (QWidget *w = box(column))
        w->setFocus(Qt::OtherFocusReason);
}

void RegisterWindow::fillBoxes(const QSqlRecord &r)
{
    for (const RegisterBox &b : m_desc.boxes) {
        const QVariant v = r.value(b.column);
        // Null or invalid numbers show as an empty box rather than 0.
        if (b.kind == FieldKind::Number)
            setBoxText(b.column, v.isNull() || !v.isValid() ? QString() : plainNumber(v.toDouble()));
        else
            setBoxText(b.column, v.toString());
    }
}

QString RegisterWindow::plainNumber(double v)
{
    // Ten fixed decimals, then trailing zeros and a bare point trimmed: 12.5 gives "12.5000000000"
    // then "12.5"; 3.0 gives "3"; -0.0 and -1e-12 both give "-0", then "0".
    QString s = QString::number(v, 'f', 10);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

// ---- list and current row --------------------------------------------------------------------

QString RegisterWindow::sqlText(const QStringList &lines)
{
    return lines.join(QLatin1Char('\n'));
}

SqlParams RegisterWindow::bindFor(const QString &sql, const QHash<QString, QVariant> &values)
{
    static const QRegularExpression re(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
    SqlParams out;
    QSet<QString> seen;
    auto it = re.globalMatch(sql);
    while (it.hasNext()) {
        const QString name = it.next().captured(1);
        // Each parameter is bound once, at its first use, even when the statement repeats it.
        if (seen.contains(name))
            continue;
        seen.insert(name);
        // Values are looked up by lower-case name, so callers key the hash in lower case.
        const auto v = values.constFind(name.toLower());
        if (v == values.constEnd())
            throw std::logic_error(QStringLiteral("no value for parameter %1").arg(name).toStdString());
        out.push_back({name, *v});
    }
    return out;
}

int RegisterWindow::rowCount() const
{
    return m_list->rowCount();
}

QSqlRecord RegisterWindow::currentRecord() const
{
    // With no current row the record is empty, so fillBoxes clears the boxes.
    return m_row >= 0 ? m_list->record(m_row) : QSqlRecord();
}

void RegisterWindow::setCurrentRow(int row)
{
    const int n = rowCount();
    // Clamps into the list: with 5 rows, 9 gives 4 and -1 gives 0; an empty list always gives -1.
    m_row = n == 0 ? -1 : qBound(0, row, n - 1);
    if (m_view) {
        // True only while the grid selection is changed from here rather than by the user.
        m_syncingGrid = true;
        if (m_row >= 0)
            m_view->selectRow(m_row);
        else
            m_view->clearSelection();
        m_syncingGrid = false;
    }
    // Compact windows leave the boxes alone while an entry is in progress.
    if (m_desc.form == RegisterForm::Full || !m_entry->isEntering())
        fillBoxes(currentRecord());
}

void RegisterWindow::reloadList()
{
    // Ordered by the header's choice, or the list's own when m_orderBy is empty; m_row is reset
    // because old indexes no longer apply, and callers set the row afterwards.
    m_list->setQuery(conn(), GridSorting::ordered(sqlText(m_desc.listSql), m_orderBy), identityColumn());
    m_listLoaded = true;
    m_row = -1;
    applyGridLook();
    if (m_searchPanel)
        m_searchPanel->listReloaded();
}

void RegisterWindow::sortList(int column, Qt::SortOrder order)
{
    // A reload resets m_row, which during an entry would lose the row being edited.
    if (m_entry->isEntering())
        return;
    guarded([&] {
        // The record shown stays shown: found again by its auto number or code.
        const QString current = m_list->keyAt(m_row);
        m_orderBy = GridSorting::orderBy(m_list, column, order, m_list->record().indexOf(identityColumn()));
        reloadList();
        // A record no longer in the list falls back to row 0.
        setCurrentRow(qMax(m_list->rowOfKey(current), 0));
    });
}

QString RegisterWindow::identityColumn() const
{
    return m_desc.autoColumn.isEmpty() ? m_desc.codeColumn : m_desc.autoColumn;
}

int RegisterWindow::findCode(const QString &code, Qt::CaseSensitivity cs) const
{
    int row = -1;
    // row stays -1 unless the guarded lookup completes.
    Guard::run([&] { row = m_list->find(m_desc.codeColumn, code, cs); });
    return row;
}

int RegisterWindow::findNamePrefix(const QString &prefix) const
{
    int row = -1;
    Guard::run([&] { row = m_list->locate(m_desc.nameColumn, prefix, LocateRule::StartsWith); });
    return row;
}

void RegisterWindow::landOnSaved(Mode was, const QString &typedCode)
{
    int row = -1;
    // Rows with an auto number land by it: after Add the largest key in the list (keys 3, 7, 12
    // give 12), after Edit the remembered one.
    if (!m_desc.autoColumn.isEmpty()) {
        // The newest auto number is the row just added.
        qlonglong wanted = m_rememberedAuto.toLongLong();
        if (was == Mode::Add) {
            wanted = -1;
            for (const QString &k : m_list->keys())
                wanted = qMax(wanted, k.toLongLong());
        }
        row = m_list->rowOfKey(QString::number(wanted));
    } else {
        // A code is looked for with exact case first, then in any case.
        row = findCode(typedCode, Qt::CaseSensitive);
        if (row < 0)
            row = findCode(typedCode, Qt::CaseInsensitive);
    }
    // A row no longer there (another user deleted it meanwhile): where it stood.
    setCurrentRow(row >= 0 ? row : m_rememberedRow);
}

// ---- states ---------------------------------------------------------------------------------

void RegisterWindow::firstShow()
{
    // The list is read only on the first showing; later showings reuse it.
    m_entry->reset();
    if (m_searchPanel)
        m_searchPanel->hide();
    if (!m_listLoaded)
        reloadList();
    // Compact windows show their newest row, full windows their first.
    setCurrentRow(m_desc.form == RegisterForm::Compact ? rowCount() - 1 : 0);
}

void RegisterWindow::closeData()
{
    m_list->clear();
}

void RegisterWindow::showEvent(QShowEvent *e)
{
    // Buttons are widened before the size is fixed, so sizeHint includes their wider captions;
    // centring waits for the event loop.
    if (!m_shownOnce) {
        m_shownOnce = true;
        giveButtonsRoom();
        setFixedSize(sizeHint());
        if (!m_desc.position)
            QTimer::singleShot(0, this, &RegisterWindow::centreInFrame);
    }
    DataWindow::showEvent(e);
}

void RegisterWindow::giveButtonsRoom()
{
    // The style's own margin leaves longer Thai captions touching the frame ("เพิ่ม Copy ข้อมูล").
    static const QRegularExpression mnemonic(QStringLiteral("&(?!&)"));
    for (QPushButton *b : findChildren<QPushButton *>()) {
        if (b->maximumWidth() < QWIDGETSIZE_MAX)
            continue; // a button of fixed width ("?")
        // Removes each & that marks a mnemonic; "&&" becomes "&", so the visible text is measured.
        const QString text = QString(b->text()).remove(mnemonic);
        // A caption 60 px wide gets a minimum width of 84 px.
        b->setMinimumWidth(qMax(b->minimumWidth(), b->fontMetrics().horizontalAdvance(text) + 2 * kButtonPadding));
    }
}

void RegisterWindow::centreInFrame()
{
    FramePlacement::centreInFrame(this);
}

// ---- entry ---------------------------------------------------------------------------------

void RegisterWindow::beginAdd(const std::function<void()> &prefill)
{
    // m_prefill is set only while beginAdd runs, so it is seen only by an add begun from here.
    m_prefill = prefill;
    m_entry->beginAdd();
    m_prefill = nullptr;
}

void RegisterWindow::startEntry(Mode mode)
{
    // Kept for landOnSaved when the saved row can no longer be found.
    m_rememberedRow = m_row;
    if (mode == Mode::Add) {
        // In Add the boxes are reset to their addValue, except keepOnAdd boxes; the copy prefill,
        // prepareAdd and the focus follow in that order.
        for (const RegisterBox &b : m_desc.boxes)
            if (!b.keepOnAdd)
                setBoxText(b.column, b.addValue);
        if (m_prefill)
            m_prefill();
        prepareAdd();
        if (!m_desc.focusOnAdd.isEmpty())
            focusBox(m_desc.focusOnAdd);
        return;
    }
    const QSqlRecord r = currentRecord();
    // Remembered before the user edits: the update finds a code-keyed row by its old code, and the
    // reload lands on the auto number.
    m_oldCode = m_desc.codeColumn.isEmpty() ? QString() : r.value(m_desc.codeColumn).toString();
    m_rememberedAuto = m_desc.autoColumn.isEmpty() ? QVariant() : r.value(m_desc.autoColumn);
    if (!m_desc.focusOnEdit.isEmpty())
        focusBox(m_desc.focusOnEdit);
}

int RegisterWindow::writeRecord(Mode mode)
{
    QHash<QString, QVariant> values;
    for (const RegisterBox &b : m_desc.boxes) {
        if (b.param.isEmpty())
            continue;
        const QString text = boxText(b.column);
        // Number boxes were checked before the transaction began.
        if (b.kind == FieldKind::Number)
            values.insert(b.param.toLower(), EntryLifecycle::numberIn(text).value_or(0));
        else
            values.insert(b.param.toLower(), text);
    }
    // Fixed values are keyed by the schema's parameter name for their column.
    for (const auto &[column, value] : m_desc.fixedValues)
        values.insert(Schema::paramName(column), value);
    if (mode == Mode::Edit) {
        if (!m_desc.autoParam.isEmpty())
            values.insert(m_desc.autoParam.toLower(), m_rememberedAuto.toLongLong());
        if (!m_desc.oldCodeParam.isEmpty())
            values.insert(m_desc.oldCodeParam.toLower(), m_oldCode);
    }
    // Read before the write, for landOnSaved after the reload.
    m_savedCode = m_desc.codeColumn.isEmpty() ? QString() : boxText(m_desc.codeColumn);
    // Runs last, so a register's own values can replace those taken from the boxes.
    completeParams(values);
    const QString sql = mode == Mode::Add ? insertStatement() : updateStatement();
    return conn().execWrite(sql, bindFor(sql, values));
}

QStringList RegisterWindow::writtenColumns() const
{
    QStringList columns;
    for (const RegisterBox &b : m_desc.boxes)
        if (!b.param.isEmpty())
            columns << b.column;
    for (const auto &fixed : m_desc.fixedValues)
        columns << fixed.first;
    // Order: written boxes, fixed columns, then computed columns.
    return columns + m_desc.computedColumns;
}

QString RegisterWindow::insertStatement() const
{
    return Schema::insertSql(m_desc.table, writtenColumns());
}

QString RegisterWindow::updateStatement() const
{
    // Rows keyed by an auto number are found by it; rows keyed by code by the code they had,
    // since the update may change it.
    if (!m_desc.autoColumn.isEmpty())
        return Schema::updateSql(m_desc.table, writtenColumns(), {m_desc.autoColumn}, {m_desc.autoParam});
    return Schema::updateSql(m_desc.table, writtenColumns(), {m_desc.codeColumn}, {m_desc.oldCodeParam});
}

void RegisterWindow::refreshList()
{
    guarded([this] {
        const int row = m_row;
        reloadList();
        setCurrentRow(row);
    });
}

void RegisterWindow::openSearch()
{
    if (m_searchPanel)
        m_searchPanel->open();
}

// ---- duplicate tests ------------------------------------------------------------------------

void RegisterWindow::onCodeEnter()
{
    QWidget *code = box(m_desc.codeColumn);
    // In Edit a hit only warns; the cursor still moves on to the name box.
    const bool testing = mode() == Mode::Add || (mode() == Mode::Edit && m_desc.duplicateWarnsWhileEditing);
    if (testing) {
        const QString typed = boxText(m_desc.codeColumn);
        bool found = false;
        // A typed text that begins an existing code counts as taken.
        guarded([&] {
            // An empty code never counts as taken; typed "A1" counts as taken when "A100" exists.
            if (typed.isEmpty())
                return;
            for (const QSqlRecord &r : conn().rows(sqlText(m_desc.duplicateSql)))
                if (locateMatches(r.value(m_desc.codeColumn).toString(), typed, LocateRule::StartsWith)) {
                    found = true;
                    break;
                }
        });
        if (found) {
            Prompts::get().message(AppTexts::duplicateCode);
            if (mode() == Mode::Add) {
                code->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
    }
    focusBox(m_desc.nameColumn);
}

void RegisterWindow::onFocusChanged(QWidget *old, QWidget *now)
{
    // This test runs only in Add, and only for registers that test on leaving the code box.
    if (m_desc.duplicateTest != DuplicateTest::ExactOnLeave || mode() != Mode::Add)
        return;
    QWidget *code = box(m_desc.codeColumn);
    // Only a move to another control of this window leaves the box; a message box does not.
    if (old != code || !now || now == code || !isAncestorOf(now))
        return;
    exactDuplicateTest();
}

void RegisterWindow::exactDuplicateTest()
{
    bool found = false;
    // When the query fails, save permission is left unchanged and no message shows.
    const bool ran = guarded([&] {
        const QString sql = sqlText(m_desc.duplicateSql);
        found = !conn().rows(sql, bindFor(sql, {{m_desc.duplicateParam.toLower(),
                                                 boxText(m_desc.codeColumn)}})).isEmpty();
    });
    if (!ran)
        return;
    // Saving stays blocked while the typed code exists.
    m_entry->setSaveAllowed(!found);
    if (found) {
        Prompts::get().message(AppTexts::duplicateCode);
        focusBox(m_desc.codeColumn);
    } else if (m_desc.focusNameWhenFree) {
        focusBox(m_desc.nameColumn);
    }
}
