#pragma once

#include <QFrame>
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
