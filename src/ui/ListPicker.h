#pragma once

#include "ui/ListGrid.h"

#include <QFrame>
#include <QVector>
#include <functional>
#include <QPoint>
#include <QSqlRecord>
#include <QString>

class Connection;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class PagedListModel;
class QTableView;

// What a picker lists and how it searches: the drivers of the usage and accident logs, the
// dispensers of the dispensing log (without the search box).
struct PickerDescription
{
    QString listSql;                 // read each time the picker opens
    QString codeColumn, nameColumn;  // searched, and shown in the grid
    QString codeTitle = QStringLiteral("รหัส");
    QString nameTitle = QStringLiteral("ชื่อ");
    QString codeLabel = QStringLiteral("รหัสที่ต้องการค้นหา");
    QString nameLabel = QStringLiteral("ชื่อที่ต้องการค้นหา");
    QString choiceTitle = QStringLiteral("  ค้นหาโดย  ");
    bool search = true;              // a search box and the choice code / name over the grid
    bool startByName = true;
    QPoint position;                 // left, top over the form
    int codeWidth = 0, nameWidth = 0; // grid columns in pixels; 0: as wide as the texts
    bool codeCentred = false;
};

// A panel over a form with a search box, the choice code / name, a list and "กลับ".
class ListPicker : public QFrame
{
    Q_OBJECT
public:
    explicit ListPicker(PickerDescription desc, QWidget *parent = nullptr);

    // Shows the panel at its place with the list read from c; the cursor goes to the search box.
    void open(Connection &c);
    void setSearchByName(bool byName);
    // Moves the list to the first row whose code or name begins with the text (letter case
    // respected); the cursor goes to "กลับ".
    void search();
    // Emits chosen() with the current row and hides the panel.
    void back();

    QSqlRecord currentRecord() const;
    QString currentCode() const;
    QString currentName() const;
    QLineEdit *searchEdit() const { return m_search; }
    // The list's rows, read a block at a time as they are shown.
    PagedListModel *model() const { return m_list; }

signals:
    void chosen(const QSqlRecord &row);

private:
    void sortList(int column, Qt::SortOrder order);
    void updateLabel();

    Connection *m_conn = nullptr; // while open

    PickerDescription m_desc;
    PagedListModel *m_list;
    QLabel *m_label;
    QLineEdit *m_search;
    QRadioButton *m_byCode, *m_byName;
    QTableView *m_grid;
    QPushButton *m_back;
};

// ---- the page mode ----------------------------------------------------------------------------

class DataWindow;
class QSqlQueryModel;

// What a picker page lists and how it behaves: a page of a window's stacked pages with the
// choice code / name, a search box, a grid of its own list and "OK" (and "cancel"), as the job,
// purchase and vehicle windows choose a vehicle, an owner or a supplier.
struct PickerPageDescription
{
    QString listSql;                // read each time the page opens, and again in a header's order;
                                    // empty: the page shows the window's own list (useList)
    QString codeColumn, nameColumn; // searched; the box takes the chosen row's text from them
    QVector<ListGrid::Column> columns; // shown
    bool styledColumns = false;     // the columns' widths and alignment, not only their titles

    enum class Layout {
        Beside, // the choice in a group on the left, the label over the box, OK over cancel
        Row,    // the choice, the caption, the box, OK and cancel in one row over the grid
    };
    Layout layout = Layout::Beside;
    bool choice = true;              // the choice code / name; without it the code is searched
    QString choiceTitle;             // the group's title (or the label before the items)
    bool choiceAsLabel = false;      // a label and the two items, not a group
    QString codeChoice, nameChoice;  // the items
    bool startByName = false;
    QString codeLabel, nameLabel;    // the box's caption by the choice; nameLabel empty: always codeLabel
    int maxLength = 0;
    QString okText, cancelText;      // cancelText empty: no cancel
    bool okBelowGrid = false;

    // Object names, as tests and style sheets know them.
    QString searchName, gridName, okName, cancelName, byCodeName, byNameName;

    enum class Open {
        Empty,     // the first choice, an empty box, the first row
        FirstCode, // the first choice, the first row's code in the box, the first row
        AsLeft,    // the choice and the text as they were left
    };
    Open open = Open::Empty;
    bool choiceClearsBox = false;

    // Enter in the box: the first row the text names (by the rule) becomes current and the
    // cursor goes to OK; or, without finding, straight to OK.
    bool enterFinds = true;
    bool wholeTextAnyCase = false;    // the rule: whole text any case; otherwise the beginning, case kept
    bool foundFillsBox = false;       // the row's whole code or name replaces the text
    bool okOnlyWhenFound = false;     // a text that names nothing leaves the cursor in the box

    // Typing in the box finds as it goes (on the window's own list); Enter is OK.
    bool incremental = false;

    // A click (or a double click) in the grid puts the row's code or name into the box.
    bool clickFocusesBox = false;
    bool doubleClickAccepts = false;
    enum class GridEnter { Nothing, AsClick, FocusOk };
    GridEnter gridEnter = GridEnter::Nothing;
};

class PickerPage : public QWidget
{
    Q_OBJECT
public:
    PickerPage(PickerPageDescription desc, DataWindow *window, QWidget *parent);

    // The page over the window's own records instead of a list of its own: finding or clicking a
    // row moves the window to it. The window keeps the list's columns and order. Call once.
    void useList(PagedListModel *list, std::function<void(int row)> moveTo);
    // Reads the list and sets the page up as its description says; the cursor goes to the box.
    void open();
    void setSearchByName(bool byName);
    void search(); // Enter in the box
    void clearList();

    bool byName() const;
    QString text() const;
    QSqlRecord currentRecord() const; // empty when the list is
    int rowCount() const;
    QLineEdit *searchEdit() const { return m_search; }
    QTableView *grid() const { return m_grid; }
    QPushButton *okButton() const { return m_ok; }

signals:
    void accepted();
    void cancelled();

private:
    void gridChosen(int row);
    void choiceChanged();
    QString column() const;
    QString cell(int row, const QString &column) const;

    PickerPageDescription m_desc;
    DataWindow *m_window;
    QSqlQueryModel *m_list;
    PagedListModel *m_windowList = nullptr;
    std::function<void(int)> m_moveTo;
    QLabel *m_label = nullptr;
    QLineEdit *m_search;
    QRadioButton *m_byCode, *m_byName;
    QTableView *m_grid;
    QPushButton *m_ok;
    QPushButton *m_cancel = nullptr;
};
