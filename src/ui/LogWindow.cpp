#include "ui/LogWindow.h"

#include "core/AppTexts.h"
#include "core/ThaiDate.h"
#include "data/DateTwin.h"
#include "platform/Prompts.h"
#include "ui/BoxText.h"
#include "ui/DbErrorMessages.h"
#include "ui/EnterOrder.h"
#include "ui/InputChecks.h"
#include "ui/ListGrid.h"
#include "ui/ListPicker.h"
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

LogWindow::LogWindow(LogDescription desc, QWidget *parent)
    : DataWindow(desc.logicalName, desc.caption, parent), m_desc(std::move(desc)),
      m_subjects(new QSqlQueryModel(this)), m_records(new QSqlQueryModel(this)),
      m_enter(new EnterOrder(this))
{
    setObjectName(m_desc.className);
    if (m_desc.position)
        setFixedPosition(m_desc.position->x(), m_desc.position->y());
    auto *outer = new QVBoxLayout(this);
    auto *top = new QWidget(this);
    buildChoice(top);
    outer->addWidget(top);
    m_pages = new QStackedWidget(this);
    m_pages->addWidget(new QWidget(m_pages));
    m_pages->addWidget(new QWidget(m_pages));
    buildMainPage(m_pages->widget(MainPage));
    buildBoxes(m_pages->widget(MainPage));
    buildListPage(m_pages->widget(ListPage));
    outer->addWidget(m_pages, 1);
    if (m_desc.picker) {
        m_picker = new ListPicker(*m_desc.picker, m_pages->widget(MainPage));
        connect(m_picker, &ListPicker::chosen, this, [this](const QSqlRecord &row) {
            setPickerOpen(false);
            guarded([&] { picked(row); });
        });
    }
    setEntryState(false);
    if (!m_desc.size.isEmpty())
        setFixedSize(m_desc.size);
}

LogWindow::~LogWindow() = default;

QString LogWindow::modeText() const
{
    return m_mode == Mode::Add ? QStringLiteral("add")
           : m_mode == Mode::Edit ? QStringLiteral("edit")
                                  : QStringLiteral("normal");
}

int LogWindow::page() const { return m_pages->currentIndex(); }
QWidget *LogWindow::box(const QString &column) const { return m_boxes.value(column.toUpper()); }
QString LogWindow::chosenCode() const { return m_panelCode->text(); }
QString LogWindow::chosenName() const { return m_panelName->text(); }
QPushButton *LogWindow::button(const QString &objectName) const { return m_buttons.value(objectName); }
int LogWindow::recordCount() const { return m_records->rowCount(); }

QString LogWindow::text(const QSqlRecord &r, const QString &column)
{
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
    return m_row >= 0 && m_row < recordCount() ? m_records->record(m_row) : QSqlRecord();
}

void LogWindow::setCurrentRow(int row)
{
    m_row = recordCount() == 0 ? -1 : qBound(0, row, recordCount() - 1);
    if (m_mode == Mode::Normal)
        guarded([this] { showRecord(currentRecord()); });
    updateNavigator();
}

void LogWindow::updateNavigator()
{
    m_nav->update(m_row, recordCount());
    if (m_mode != Mode::Normal)
        m_nav->setEnabled(false);
}

void LogWindow::showRecord(const QSqlRecord &r)
{
    for (auto it = m_boxes.constBegin(); it != m_boxes.constEnd(); ++it)
        if (r.isEmpty() || r.indexOf(it.key()) >= 0)
            setBoxText(it.key(), r.isEmpty() ? QString() : r.value(it.key()).toString());
}

void LogWindow::clearBoxes()
{
    // Through showRecord, so that what a log looks up (a driver's name) clears too.
    guarded([this] { showRecord(QSqlRecord()); });
}

void LogWindow::setEntryState(bool entry)
{
    for (const char *b : {"addButton", "editButton", "deleteButton", "refreshButton", "findButton", "closeButton"})
        m_buttons[QString::fromLatin1(b)]->setEnabled(!entry);
    for (const char *b : {"cancelButton", "saveButton"})
        m_buttons[QString::fromLatin1(b)]->setEnabled(entry);
    if (m_pickerButton)
        m_pickerButton->setEnabled(entry);
    m_nav->setEnabled(!entry);
    // Another subject chosen in the middle of an entry would take the typed record with it (or
    // clear it, when the search finds nothing).
    for (QWidget *w : {static_cast<QWidget *>(m_search), static_cast<QWidget *>(m_byCode),
                       static_cast<QWidget *>(m_byName)})
        w->setEnabled(!entry);
    for (const LogBox &b : m_desc.boxes) {
        const bool ro = !entry || b.readOnly;
        if (auto *e = qobject_cast<QLineEdit *>(box(b.column)))
            e->setReadOnly(ro);
        else if (auto *m = qobject_cast<QPlainTextEdit *>(box(b.column)))
            m->setReadOnly(ro);
    }
    if (!entry && m_picker) {
        m_picker->hide();
        m_pickerOpen = false;
    }
}

void LogWindow::setPickerOpen(bool open)
{
    // While the picker is open over the entry, nothing may end the entry: a save would store
    // what the boxes held before the pick.
    m_pickerOpen = open;
    for (const char *b : {"cancelButton", "saveButton"})
        m_buttons[QString::fromLatin1(b)]->setEnabled(!open);
    m_pickerButton->setEnabled(!open);
}

void LogWindow::showEvent(QShowEvent *e)
{
    // A log without a place of its own opens in the middle of the frame.
    if (!m_placed && !fixedPosition()) {
        m_placed = true;
        QTimer::singleShot(0, this, [this] {
            auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
            if (!sub || !sub->mdiArea())
                return;
            const QRect area = sub->mdiArea()->viewport()->rect();
            sub->move(qMax(0, (area.width() - sub->width()) / 2),
                      qMax(0, (area.height() - sub->height()) / 2));
        });
    }
    DataWindow::showEvent(e);
}

void LogWindow::firstShow()
{
    setEntryState(false);
    m_pages->setCurrentIndex(MainPage);
    m_mode = Mode::Normal;
    clearBoxes();
    m_search->clear();
    m_chosen = false;
    m_panelCode->clear();
    m_panelName->clear();
    conn().fillModel(m_subjects, m_desc.subject.listSql);
    const LogSubject &s = m_desc.subject;
    ListGrid::showColumns(m_subjectGrid, m_subjects,
                          {{s.codeColumn, s.listCodeTitle.isEmpty() ? s.codeChoice : s.listCodeTitle},
                           {s.nameColumn, s.listNameTitle.isEmpty() ? s.nameChoice : s.listNameTitle}});
    updateNavigator();
    m_search->setFocus();
}

void LogWindow::closeData()
{
    m_subjects->clear();
    m_records->clear();
}

void LogWindow::openRecords()
{
    conn().fillModel(m_records, m_desc.listSql, {{m_desc.subject.recordsParam, chosenCode()}});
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
        const QString column = m_byName->isChecked() ? m_desc.subject.nameColumn : m_desc.subject.codeColumn;
        const int row = locateRow(m_subjects, column, m_search->text(), m_desc.subject.locate);
        if (row < 0) {
            // Nothing chosen: the previous subject's records go too, so that nothing can be
            // edited or saved under an empty subject.
            clearBoxes();
            m_search->clear();
            m_panelCode->clear();
            m_panelName->clear();
            m_chosen = false;
            clearRecords();
            return;
        }
        m_subjectGrid->selectRow(row);
        showInPanel(row);
        m_chosen = true;
        openRecords();
        setCurrentRow(0);
    });
}

void LogWindow::showInPanel(int row)
{
    m_panelCode->setText(ListGrid::text(m_subjects, row, m_desc.subject.codeColumn));
    m_panelName->setText(ListGrid::text(m_subjects, row, m_desc.subject.nameColumn));
    // A long name shows its beginning.
    m_panelCode->setCursorPosition(0);
    m_panelName->setCursorPosition(0);
}

void LogWindow::openSubjectList()
{
    m_search->clear();
    m_search->setEnabled(false);
    m_byCode->setEnabled(false);
    m_byName->setEnabled(false);
    m_panelCode->clear();
    m_panelName->clear();
    m_pages->setCurrentIndex(ListPage);
    m_subjectGrid->setFocus();
}

void LogWindow::takeSubject(int row)
{
    if (row < 0 || row >= m_subjects->rowCount())
        return;
    m_subjectGrid->selectRow(row);
    setStoredText(m_search, ListGrid::text(m_subjects, row, m_byName->isChecked() ? m_desc.subject.nameColumn
                                                                                 : m_desc.subject.codeColumn));
    showInPanel(row);
    m_listBack->setFocus();
}

void LogWindow::backFromList()
{
    m_pages->setCurrentIndex(MainPage);
    m_search->setEnabled(true);
    m_byCode->setEnabled(true);
    m_byName->setEnabled(true);
    m_chosen = !chosenCode().isEmpty();
    guarded([this] {
        if (m_chosen)
            openRecords();
        else
            clearRecords();
        setCurrentRow(0);
    });
}

void LogWindow::addRecord()
{
    // A record needs a subject: a text in the search box that chose nothing is not one.
    if (m_search->text().isEmpty() || !m_chosen) {
        Prompts::get().message(AppTexts::nothingToAdd);
        return;
    }
    m_mode = Mode::Add;
    setEntryState(true);
    clearBoxes();
    setStoredText(m_search, chosenCode());
    setBoxText(m_desc.dateColumn, DateToThaiText(QDate::currentDate()));
    focusBox(m_desc.addFocus);
}

void LogWindow::editRecord()
{
    if (recordCount() == 0) {
        Prompts::get().message(AppTexts::nothingToEdit);
        return;
    }
    m_editAuto = currentRecord().value(m_desc.autoColumn);
    m_mode = Mode::Edit;
    setEntryState(true);
    focusBox(m_desc.editFocus);
}

void LogWindow::deleteRecord()
{
    if (!Prompts::get().askYesNo(AppTexts::askDelete))
        return;
    guarded([this] {
        const QVariant id = currentRecord().isEmpty() ? QVariant() : currentRecord().value(m_desc.autoColumn);
        if (!id.isNull())
            conn().execWrite(m_desc.deleteSql, {{QStringLiteral("pid"), id}});
        if (m_chosen)
            openRecords();
        setCurrentRow(recordCount() - 1);
    });
}

void LogWindow::cancelEntry()
{
    if (m_pickerOpen)
        return;
    m_mode = Mode::Normal;
    setEntryState(false);
    setCurrentRow(m_row);
}

int LogWindow::findAuto(const QVariant &id) const
{
    for (int r = 0; r < recordCount(); ++r)
        if (m_records->record(r).value(m_desc.autoColumn) == id)
            return r;
    return -1;
}

int LogWindow::newestRow() const
{
    // The highest auto number of the subject's records is the one just added.
    int row = -1;
    qlonglong best = -1;
    for (int r = 0; r < recordCount(); ++r) {
        const qlonglong id = m_records->record(r).value(m_desc.autoColumn).toLongLong();
        if (id > best) {
            best = id;
            row = r;
        }
    }
    return row;
}

void LogWindow::saveRecord()
{
    if (m_mode == Mode::Normal || m_pickerOpen)
        return;
    if (boxText(m_desc.requiredColumn).isEmpty()) {
        Prompts::get().message(AppTexts::noCode);
        focusBox(m_desc.requiredColumn);
        return;
    }
    // The date's own message (an incomplete date) comes before the transaction, so that no lock
    // is held while it is on the screen.
    InputChecks::thaiDate(boxText(m_desc.dateColumn));
    const QDate twin = dateTwin(boxText(m_desc.dateColumn));
    const bool adding = m_mode == Mode::Add;
    try {
        Transaction tx(conn());
        SqlParams p = m_desc.fixedParams;
        if (!m_desc.subjectCodeParam.isEmpty())
            p.push_back({m_desc.subjectCodeParam, chosenCode()});
        if (!m_desc.subjectNameParam.isEmpty())
            p.push_back({m_desc.subjectNameParam, chosenName()});
        for (const LogBox &b : m_desc.boxes)
            if (!b.param.isEmpty())
                p.push_back({b.param, boxText(b.column)});
        p.push_back({m_desc.twinParam, twin});
        completeParams(p);
        if (adding) {
            conn().execWrite(m_desc.insertSql, p);
        } else {
            p.push_back({m_desc.keyParam, m_editAuto});
            // Another user deleted the record meanwhile: nothing was written.
            if (conn().execWrite(m_desc.updateSql, p) == 0)
                throw DbError(DbError::Kind::RowGone, AppTexts::cannotSave);
        }
        tx.commit();
    } catch (const DbError &e) {
        // Rolled back by the guard; the entry stays as typed for the next save. Only a lock is
        // worth waiting for; anything else is said to have failed.
        DbErrorMessages::show(e, {});
        return;
    } catch (const std::exception &e) {
        Prompts::get().error(QString::fromUtf8(e.what()));
        return;
    }
    m_mode = Mode::Normal;
    setEntryState(false);
    guarded([&] {
        openRecords();
        // Land on the record just saved, wherever its date puts it.
        setCurrentRow(adding ? newestRow() : findAuto(m_editAuto));
    });
}

void LogWindow::openPicker()
{
    if (m_mode == Mode::Normal || !m_picker)
        return;
    if (guarded([this] { m_picker->open(conn()); }))
        setPickerOpen(true);
}
