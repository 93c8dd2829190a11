#pragma once

#include "ui/DataWindow.h"
#include "ui/EntryLifecycle.h"
#include "ui/LogDescription.h"

#include <QHash>
#include <QSqlRecord>
#include <QVariant>

class EnterOrder;
class ListPicker;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class PagedListModel;
class QSqlQueryModel;
class QStackedWidget;
class QTableView;
class RecordNavigator;

// The log window pattern: choose one subject (a vehicle, a tank) by code or name in the search
// box or from the list page, browse its records in date order, and add, change and delete them
// through the entry lifecycle; an optional picker fills boxes from another list. A log describes
// itself in a LogDescription and overrides the hooks below for what it does beyond it.
class LogWindow : public DataWindow
{
    Q_OBJECT
public:
    using Mode = EntryLifecycle::Mode;
    // The records (with the boxes, or a grid), the subject list, and the boxes on a page of
    // their own when the records are a grid.
    enum Page { MainPage, ListPage, EntryPage };

    explicit LogWindow(LogDescription desc, QWidget *parent = nullptr);
    ~LogWindow() override;

    const LogDescription &description() const { return m_desc; }
    EntryLifecycle &entry() const { return *m_entry; }
    Mode mode() const { return m_entry->mode(); }
    QString modeText() const { return m_entry->modeText(); } // "normal", "add", "edit"
    int page() const;
    QWidget *box(const QString &column) const; // QLineEdit, or QPlainTextEdit for a memo
    QString boxText(const QString &column) const;
    void setBoxText(const QString &column, const QString &text);
    bool isBoxWritable(const QString &column) const;
    QLineEdit *searchEdit() const { return m_search; }
    QString chosenCode() const;
    QString chosenName() const;
    bool subjectChosen() const { return m_chosen; }
    ListPicker *picker() const { return m_picker; }
    QPushButton *button(const QString &objectName) const;
    QTableView *recordsGrid() const { return m_recordsGrid; }

    int recordCount() const;
    int currentRow() const { return m_row; }
    void setCurrentRow(int row);
    QSqlRecord currentRecord() const;

    // Choosing the subject.
    void setSearchByName(bool byName);
    void searchSubject();       // Enter in the search box
    void openSubjectList();     // "ค้นหา"
    void takeSubject(int row);  // a click or Enter in the list page's grid
    void backFromList();        // "กลับ" of the list page

    void openPicker();          // "?", while entering

    // The statements a save runs, made from the table's schema and the written columns.
    QString insertStatement() const;
    QString updateStatement() const;

    // A column of a row, empty when the row has no such column (an empty pick).
    static QString text(const QSqlRecord &r, const QString &column);

protected:
    // Copies a record into the boxes (an empty record clears them); a log adds what it looks up.
    virtual void showRecord(const QSqlRecord &r);
    // Parameters the log works out itself, inside the save's transaction.
    virtual void completeParams(SqlParams &params) { Q_UNUSED(params); }
    // "กลับ" of the picker with the row it was on.
    virtual void picked(const QSqlRecord &row) { Q_UNUSED(row); }
    // Add or edit has begun and the pattern has filled its boxes.
    virtual void beginRecord(Mode mode) { Q_UNUSED(mode); }
    // The log's own checks after the date and the number boxes, before the save's transaction;
    // false stops the save (the log has spoken and placed the cursor).
    virtual bool checkRecord(Mode mode) { Q_UNUSED(mode); return true; }
    // The value a number box is bound with: its number, or no value when it is empty.
    QVariant numberValue(const QString &column) const;

    QGridLayout *form() const { return m_form; }
    EnterOrder *enterOrder() const { return m_enter; }
    void focusBox(const QString &column);

    void firstShow() override;
    void closeData() override;
    void showEvent(QShowEvent *e) override;

private:
    void buildChoice(QWidget *top);
    void buildMainPage(QWidget *page);
    void buildBoxes(QWidget *page);
    void buildListPage(QWidget *page);
    void describeEntry();
    int writeRecord(Mode mode);
    QStringList writtenColumns() const;
    void openRecords();
    void showInPanel(int row);
    void setPanel(const QString &code, const QString &name);
    void showSubjectColumns();
    void clearRecords();
    void clearBoxes();
    void updateNavigator();
    int findAuto(const QVariant &id) const;
    int newestRow() const;

    LogDescription m_desc;
    EntryLifecycle *m_entry;
    int m_row = -1;
    bool m_chosen = false;
    bool m_placed = false;
    QVariant m_editAuto;

    QSqlQueryModel *m_subjects;
    PagedListModel *m_records;
    EnterOrder *m_enter;
    QStackedWidget *m_pages;
    QGridLayout *m_form = nullptr;
    QTableView *m_recordsGrid = nullptr;
    QString m_code, m_name; // the chosen subject, or what the list page's row shows
    // Orders header clicks chose for the records and the subject list page; empty: their own.
    QString m_recordsOrderBy, m_subjectsOrderBy;
    void sortRecords(int column, Qt::SortOrder order);
    void sortSubjects(int column, Qt::SortOrder order);
    QHash<QString, QWidget *> m_boxes; // upper-case column -> box
    RecordNavigator *m_nav;
    QPushButton *m_pickerButton = nullptr;
    ListPicker *m_picker = nullptr;
    // subject choice
    QRadioButton *m_byCode, *m_byName;
    QLabel *m_searchLabel;
    QLineEdit *m_search;
    QLineEdit *m_panelCode, *m_panelName;
    QTableView *m_subjectGrid;
    QPushButton *m_listBack;
};
