/*
 * Ties one chosen subject to that subject's records and runs their add, edit and delete through
 * the entry lifecycle. The constructor builds the choice area, three stacked pages, the boxes and
 * the optional picker, then hands the lifecycle its steps in describeEntry. A subject is chosen by
 * searchSubject, or by openSubjectList, takeSubject and backFromList, which set m_code, m_name and
 * m_chosen. openRecords then loads the records with the chosen code bound as the subject
 * parameter, and setCurrentRow copies one record into the boxes. A save binds parameters for
 * exactly the columns writtenColumns lists and runs the insert or update statement made from those
 * columns.
 */
#include "ui/LogWindow.h"

#include "ui/FramePlacement.h"
#include "ui/GridSorting.h"

#include "core/AppTexts.h"
#include "core/ThaiDate.h"
#include "data/DateTwin.h"
#include "data/Schema.h"
#include "platform/Prompts.h"
#include "ui/BoxText.h"
#include "ui/EnterOrder.h"
#include "ui/ListGrid.h"
#include "ui/ListPicker.h"
#include "ui/PagedListModel.h"
#include "ui/RecordNavigator.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

// The base is built from desc before m_desc takes it by move, so desc is still whole when
// logicalName and caption are read.
LogWindow::LogWindow(LogDescription desc, QWidget *parent)
    : DataWindow(desc.logicalName, desc.caption, parent), m_desc(std::move(desc)),
      m_entry(new EntryLifecycle(this)), m_subjects(new QSqlQueryModel(this)),
      m_records(new PagedListModel(this)), m_enter(new EnterOrder(this))
{
    setObjectName(m_desc.className);
    if (m_desc.position)
        setFixedPosition(m_desc.position->x(), m_desc.position->y());
    auto *outer = new QVBoxLayout(this);
    auto *top = new QWidget(this);
    buildChoice(top);
    outer->addWidget(top);
    m_pages = new QStackedWidget(this);
    // The pages are added in Page order, so a stack index equals a Page value and currentIndex can
    // be compared with EntryPage.
    for (int p = MainPage; p <= EntryPage; ++p)
        m_pages->addWidget(new QWidget(m_pages));
    buildMainPage(m_pages->widget(MainPage));
    // The boxes stand under the bar, or on their own page under a grid of the records.
    QWidget *boxesPage = m_desc.recordsGrid.isEmpty() ? m_pages->widget(MainPage) : m_pages->widget(EntryPage);
    buildBoxes(boxesPage);
    buildListPage(m_pages->widget(ListPage));
    outer->addWidget(m_pages, 1);
    if (m_desc.picker) {
        // The picker is parented to whichever page holds the boxes, so it stands over the form it
        // fills.
        m_picker = new ListPicker(*m_desc.picker, boxesPage);
        connect(m_picker, &ListPicker::chosen, this, [this](const QSqlRecord &row) {
            // The overlay is closed before picked runs, so the lifecycle's commands work again
            // once the pick has been taken.
            m_entry->closeOverlay();
            guarded([&] { picked(row); });
        });
    }
    // This must come after buildBoxes: the required column's box is looked up here, and box()
    // gives null before the boxes exist.
    describeEntry();
    if (!m_desc.size.isEmpty())
        setFixedSize(m_desc.size);
}

LogWindow::~LogWindow() = default;

int LogWindow::page() const { return m_pages->currentIndex(); }
// Boxes are keyed by upper-case column, so any spelling of a column finds its box; an unknown
// column gives null, which boxText, setBoxText and isBoxWritable treat as empty, nothing to do and
// not writable.
QWidget *LogWindow::box(const QString &column) const { return m_boxes.value(column.toUpper()); }
QString LogWindow::chosenCode() const { return m_code; }
QString LogWindow::chosenName() const { return m_name; }
QPushButton *LogWindow::button(const QString &objectName) const { return findChild<QPushButton *>(objectName); }
int LogWindow::recordCount() const { return m_records->rowCount(); }

QString LogWindow::text(const QSqlRecord &r, const QString &column)
{
    // Checking indexOf first means a row without the column, such as an empty pick, gives empty
    // text instead of a read of a field it lacks.
    return r.indexOf(column) >= 0 ? r.value(column).toString() : QString();
}

QString LogWindow::boxText(const QString &column) const
{
    QWidget *w = box(column);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        return m->toPlainText();
    return QString();
}

void LogWindow::setBoxText(const QString &column, const QString &text)
{
    QWidget *w = box(column);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        setStoredText(e, text);
    else if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        m->setPlainText(text);
}

bool LogWindow::isBoxWritable(const QString &column) const
{
    QWidget *w = box(column);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return !e->isReadOnly();
    if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        return !m->isReadOnly();
    return false;
}

void LogWindow::focusBox(const QString &column)
{
    if (QWidget *w = box(column))
        w->setFocus();
}

QSqlRecord LogWindow::currentRecord() const
{
    // An out-of-range row gives an empty record; for example m_row is -1 after clearRecords, so
    // the boxes then clear.
    return m_row >= 0 && m_row < recordCount() ? m_records->record(m_row) : QSqlRecord();
}

void LogWindow::setCurrentRow(int row)
{
    // The row is clamped into the records: with 5 records, 7 becomes 4 and -1 becomes 0; with
    // none, the row is -1.
    m_row = recordCount() == 0 ? -1 : qBound(0, row, recordCount() - 1);
    if (m_recordsGrid) {
        if (m_row >= 0)
            m_recordsGrid->selectRow(m_row);
        else
            m_recordsGrid->clearSelection();
    }
    // While adding or editing, the boxes hold typed text, so moving the row must not overwrite
    // them.
    if (!m_entry->isEntering())
        guarded([this] { showRecord(currentRecord()); });
    updateNavigator();
}

void LogWindow::updateNavigator()
{
    m_nav->update(m_row, recordCount());
}

void LogWindow::showRecord(const QSqlRecord &r)
{
    // Only columns the record carries are written, so boxes the list statement does not return
    // keep their text; an empty record clears every box.
    for (auto it = m_boxes.constBegin(); it != m_boxes.constEnd(); ++it)
        if (r.isEmpty() || r.indexOf(it.key()) >= 0)
            setBoxText(it.key(), r.isEmpty() ? QString() : r.value(it.key()).toString());
}

void LogWindow::clearBoxes()
{
    // Through showRecord, so that what a log looks up (a driver's name) clears too.
    guarded([this] { showRecord(QSqlRecord()); });
}

void LogWindow::describeEntry()
{
    m_entry->addRequired(box(m_desc.requiredColumn), AppTexts::noCode);

    EntryLifecycle::Steps steps;
    steps.mayBegin = [this](Mode m) {
        // A record needs a subject: a text in the search box that chose nothing is not one.
        if (m == Mode::Add && (m_search->text().isEmpty() || !m_chosen)) {
            Prompts::get().message(AppTexts::nothingToAdd);
            return false;
        }
        // Edit needs at least one record of the chosen subject to change.
        if (m == Mode::Edit && recordCount() == 0) {
            Prompts::get().message(AppTexts::nothingToEdit);
            return false;
        }
        return true;
    };
    steps.begin = [this](Mode m) {
        if (m == Mode::Add) {
            // A new record starts from empty boxes; the search box is reset to the chosen code,
            // dropping any text typed after the choice, and the date box gets today.
            clearBoxes();
            setStoredText(m_search, chosenCode());
            setBoxText(m_desc.dateColumn, DateToThaiText(QDate::currentDate()));
            focusBox(m_desc.addFocus);
        } else {
            // The auto number is kept so that reload can find the edited record again after the
            // save, even if its new date moves it.
            m_editAuto = currentRecord().value(m_desc.autoColumn);
            focusBox(m_desc.editFocus);
        }
        // The log's hook runs last, after the pattern has filled and focused its boxes.
        beginRecord(m);
    };
    // The date and number boxes were checked by the lifecycle from their fields: a date typed
    // but not a date would get the zero twin, sort first and drop out of every report by dates.
    steps.check = [this](Mode m) { return checkRecord(m); };
    steps.write = [this](Mode m) { return writeRecord(m); };
    steps.reload = [this](Mode was) {
        openRecords();
        // Land on the record just saved, wherever its date puts it.
        setCurrentRow(was == Mode::Add ? newestRow() : findAuto(m_editAuto));
    };
    // Re-showing the current row puts the stored record back into the boxes over what was typed.
    steps.cancelled = [this](Mode) { setCurrentRow(m_row); };
    steps.remove = [this] {
        const QSqlRecord r = currentRecord();
        if (r.isEmpty())
            return 0;
        // Deletes by the current record's auto number bound as pid; with no current record nothing
        // runs and 0 is returned.
        return conn().execWrite(m_desc.deleteSql, {{QStringLiteral("pid"), r.value(m_desc.autoColumn)}});
    };
    steps.removed = [this] {
        if (m_chosen)
            openRecords();
        // Lands on the last record, or on -1 when none are left.
        setCurrentRow(recordCount() - 1);
    };
    // "Refresh" does nothing.
    steps.stateChanged = [this] {
        // The picker is hidden once entry ends.
        if (m_picker && !m_entry->isEntering())
            m_picker->hide();
        if (m_recordsGrid) {
            // With a records grid, entering shows the entry page, and leaving goes back to the
            // main page only from the entry page, so the list page is never left by this.
            if (m_entry->isEntering())
                m_pages->setCurrentIndex(EntryPage);
            else if (m_pages->currentIndex() == EntryPage)
                m_pages->setCurrentIndex(MainPage);
        }
    };
    m_entry->setSteps(std::move(steps));
}

QVariant LogWindow::numberValue(const QString &column) const
{
    const auto v = EntryLifecycle::numberIn(boxText(column));
    // A box with no number is bound as a null double, which the database stores as no value.
    return v ? QVariant(*v) : QVariant(QMetaType::fromType<double>());
}

int LogWindow::writeRecord(Mode mode)
{
    // Parameters are gathered in the same order and under the same conditions as writtenColumns,
    // so every column of the statements has its value.
    SqlParams p;
    for (const auto &[column, value] : m_desc.fixedValues)
        p.push_back({Schema::paramName(column), value});
    if (!m_desc.subjectCodeColumn.isEmpty())
        p.push_back({Schema::paramName(m_desc.subjectCodeColumn), chosenCode()});
    if (!m_desc.subjectNameColumn.isEmpty())
        p.push_back({Schema::paramName(m_desc.subjectNameColumn), chosenName()});
    for (const LogBox &b : m_desc.boxes)
        if (!b.param.isEmpty())
            p.push_back({b.param, b.kind == FieldKind::Number ? numberValue(b.column) : QVariant(boxText(b.column))});
    // The twin is worked out from the date box's text, so the two always agree.
    p.push_back({Schema::paramName(m_desc.twinColumn), dateTwin(boxText(m_desc.dateColumn))});
    // The log's own values come after the pattern's, for the computed columns the statements name.
    completeParams(p);
    if (mode == Mode::Add)
        return conn().execWrite(insertStatement(), p);
    // Only an update binds the auto number, as the key of the row to change.
    p.push_back({Schema::paramName(m_desc.autoColumn), m_editAuto});
    return conn().execWrite(updateStatement(), p);
}

QStringList LogWindow::writtenColumns() const
{
    QStringList columns;
    for (const auto &fixed : m_desc.fixedValues)
        columns << fixed.first;
    for (const QString &c : {m_desc.subjectCodeColumn, m_desc.subjectNameColumn})
        if (!c.isEmpty())
            columns << c;
    for (const LogBox &b : m_desc.boxes)
        if (!b.param.isEmpty())
            columns << b.column;
    // The twin and the computed columns come last; completeParams must supply a value for each
    // computed column.
    return columns << m_desc.twinColumn << m_desc.computedColumns;
}

QString LogWindow::insertStatement() const
{
    return Schema::insertSql(m_desc.table, writtenColumns());
}

QString LogWindow::updateStatement() const
{
    return Schema::updateSql(m_desc.table, writtenColumns(), {m_desc.autoColumn});
}

void LogWindow::showEvent(QShowEvent *e)
{
    // A log without a place of its own opens in the middle of the frame.
    if (!m_placed && !fixedPosition()) {
        m_placed = true;
        QTimer::singleShot(0, this, [this] { FramePlacement::centreInFrame(this); });
    }
    DataWindow::showEvent(e);
}

void LogWindow::firstShow()
{
    // Every opening starts clean: normal mode, the main page, empty boxes, no subject and an empty
    // panel.
    m_entry->reset();
    m_pages->setCurrentIndex(MainPage);
    clearBoxes();
    m_search->clear();
    m_chosen = false;
    setPanel(QString(), QString());
    // The grid's columns are laid out when its page is shown (openSubjectList): measuring
    // thousands of names for a hidden grid is most of a log's opening.
    conn().fillModel(m_subjects, m_desc.subject.listSql);
    updateNavigator();
    m_search->setFocus();
}

void LogWindow::showSubjectColumns()
{
    const LogSubject &s = m_desc.subject;
    ListGrid::showStyled(m_subjectGrid, m_subjects,
                          QVector<ListGrid::Column>{
                              {s.codeColumn, s.listCodeTitle.isEmpty() ? s.codeChoice : s.listCodeTitle,
                               s.listCodeWidth, s.listCodeCentred, QString()},
                              {s.nameColumn, s.listNameTitle.isEmpty() ? s.nameChoice : s.listNameTitle,
                               s.listNameWidth, false, QString()}});
}

void LogWindow::closeData()
{
    m_subjects->clear();
    m_records->clear();
}

void LogWindow::openRecords()
{
    // The records are ordered by the last header click, or by the statement's own order when none,
    // keyed by the auto column, with the chosen code bound to the subject parameter.
    m_records->setQuery(conn(), GridSorting::ordered(m_desc.listSql, m_recordsOrderBy), m_desc.autoColumn,
                        {{m_desc.subject.recordsParam, chosenCode()}});
    // The grid is styled again after each load, since the model's query changes.
    if (m_recordsGrid)
        ListGrid::showStyled(m_recordsGrid, m_records, m_desc.recordsGrid);
}

void LogWindow::clearRecords()
{
    m_records->clear();
    m_row = -1;
    updateNavigator();
}

void LogWindow::setSearchByName(bool byName)
{
    (byName ? m_byName : m_byCode)->setChecked(true);
}

void LogWindow::searchSubject()
{
    guarded([this] {
        // The radio buttons decide whether the typed text is matched against names or codes.
        const QString column = m_byName->isChecked() ? m_desc.subject.nameColumn : m_desc.subject.codeColumn;
        const int row = locateRow(m_subjects, column, m_search->text(), m_desc.subject.locate);
        if (row < 0) {
            // Nothing chosen: the previous subject's records go too, so that nothing can be
            // edited or saved under an empty subject.
            clearBoxes();
            m_search->clear();
            setPanel(QString(), QString());
            m_chosen = false;
            clearRecords();
            return;
        }
        // Selecting the row in the list page's grid keeps that page in step with the search box.
        m_subjectGrid->selectRow(row);
        showInPanel(row);
        m_chosen = true;
        openRecords();
        // Shows the first record, or none when the subject has no records.
        setCurrentRow(0);
    });
}

void LogWindow::showInPanel(int row)
{
    setPanel(ListGrid::text(m_subjects, row, m_desc.subject.codeColumn),
             ListGrid::text(m_subjects, row, m_desc.subject.nameColumn));
}

void LogWindow::setPanel(const QString &code, const QString &name)
{
    m_code = code;
    m_name = name;
    // The none-chosen text shows only when both code and name are empty, and then in both panel
    // boxes.
    const bool none = code.isEmpty() && name.isEmpty();
    m_panelCode->setText(none ? m_desc.subject.noneChosenText : code);
    m_panelName->setText(none ? m_desc.subject.noneChosenText : name);
    // A long name shows its beginning.
    m_panelCode->setCursorPosition(0);
    m_panelName->setCursorPosition(0);
}

void LogWindow::openSubjectList()
{
    m_search->clear();
    // The search box and the radio buttons stay disabled while the list page is open; backFromList
    // turns them on again.
    m_search->setEnabled(false);
    m_byCode->setEnabled(false);
    m_byName->setEnabled(false);
    // Clearing the panel also clears m_code, so leaving without taking a row leaves no subject.
    setPanel(QString(), QString());
    const LogSubject &s = m_desc.subject;
    guarded([&] {
        // The list page's own statement is used only when the code statement is set; the name
        // statement is chosen when searching by name, in the header order last clicked.
        if (!s.listPageByCodeSql.isEmpty())
            conn().fillModel(m_subjects, GridSorting::ordered(m_byName->isChecked() ? s.listPageByNameSql
                                                                                    : s.listPageByCodeSql,
                                                              m_subjectsOrderBy));
        showSubjectColumns();
    });
    m_pages->setCurrentIndex(ListPage);
    m_subjectGrid->setFocus();
}

void LogWindow::takeSubject(int row)
{
    // A row outside the list is ignored.
    if (row < 0 || row >= m_subjects->rowCount())
        return;
    m_subjectGrid->selectRow(row);
    // The search box gets the row's code or name to match the radio choice; m_chosen is left to
    // backFromList.
    setStoredText(m_search, ListGrid::text(m_subjects, row, m_byName->isChecked() ? m_desc.subject.nameColumn
                                                                                 : m_desc.subject.codeColumn));
    showInPanel(row);
    // Focus moves to the back button, so Enter next returns to the records.
    m_listBack->setFocus();
}

void LogWindow::backFromList()
{
    m_pages->setCurrentIndex(MainPage);
    m_search->setEnabled(true);
    m_byCode->setEnabled(true);
    m_byName->setEnabled(true);
    // A subject counts as chosen only if a row was taken on the list page.
    m_chosen = !chosenCode().isEmpty();
    guarded([this] {
        // Typing searches the subject list in its own order again (its grid is laid out when
        // the list page is shown again).
        if (!m_desc.subject.listPageByCodeSql.isEmpty())
            conn().fillModel(m_subjects, m_desc.subject.listSql);
        if (m_chosen)
            openRecords();
        else
            clearRecords();
        setCurrentRow(0);
    });
}

void LogWindow::sortRecords(int column, Qt::SortOrder order)
{
    // Sorting is refused while entering, so the row being edited stays put, and when no subject is
    // chosen.
    if (m_entry->isEntering() || !m_chosen)
        return;
    guarded([&] {
        // The record shown stays shown, found again by its auto number.
        const QVariant current = currentRecord().value(m_desc.autoColumn);
        m_recordsOrderBy = GridSorting::orderBy(m_records, column, order, m_records->record().indexOf(m_desc.autoColumn));
        openRecords();
        // When the kept record is not found, findAuto gives -1 and qMax turns it into the first
        // row.
        setCurrentRow(qMax(0, current.isValid() ? findAuto(current) : 0));
    });
}

void LogWindow::sortSubjects(int column, Qt::SortOrder order)
{
    const LogSubject &s = m_desc.subject;
    // Only a list page with its own statements can be sorted, since the sort is put into those
    // statements.
    if (s.listPageByCodeSql.isEmpty())
        return;
    guarded([&] {
        const int key = m_subjects->record().indexOf(s.codeColumn);
        m_subjectsOrderBy = GridSorting::orderBy(m_subjects, column, order, key);
        conn().fillModel(m_subjects, GridSorting::ordered(m_byName->isChecked() ? s.listPageByNameSql
                                                                                : s.listPageByCodeSql,
                                                          m_subjectsOrderBy));
        showSubjectColumns();
        // The subject the page shows stays chosen.
        const int row = m_code.isEmpty() ? -1 : locateRow(m_subjects, s.codeColumn, m_code, LocateRule::WholeTextAnyCase);
        if (row >= 0)
            m_subjectGrid->selectRow(row);
    });
}

int LogWindow::findAuto(const QVariant &id) const
{
    // Records are keyed by the auto number as text, so the id is looked up as text.
    return m_records->rowOfKey(id.toString());
}

int LogWindow::newestRow() const
{
    // The highest auto number of the subject's records is the one just added.
    int row = -1;
    qlonglong best = -1;
    const QStringList &ids = m_records->keys();
    // For example, keys "7", "12" and "9" give row 1; a key that is not a number counts as 0, and
    // no records give -1.
    for (int r = 0; r < ids.size(); ++r) {
        const qlonglong id = ids.at(r).toLongLong();
        if (id > best) {
            best = id;
            row = r;
        }
    }
    return row;
}

void LogWindow::openPicker()
{
    // The picker opens only while entering and only once at a time.
    if (!m_picker || !m_entry->isEntering() || m_entry->overlayOpen())
        return;
    // While the picker is open over the entry nothing else works, save and cancel included: a
    // save would store what the boxes held before the pick.
    if (guarded([this] { m_picker->open(conn()); }))
        m_entry->openOverlay();
}
