#pragma once

#include "ui/DataWindow.h"
#include "data/Connection.h"

#include <QHash>
#include <QSet>
#include <QSqlRecord>
#include <QVariant>

class DriverPicker;
class EnterOrder;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSqlQueryModel;
class QStackedWidget;
class QTableView;
class RecordNavigator;

// What sets one log window apart from the other: its table, key, statements and boxes.
struct VehicleLogDescription
{
    QString connectionName;   // "d_his"
    QString caption;
    QString table;            // "use"
    QString autoColumn;       // "USE_AUTO": the row identity
    QString listSql;          // the records of the chosen vehicle, :q_pro_no
    QString insertSql;
    QString updateSql;        // on the remembered identity, parameter updateKeyParam
    QString updateKeyParam;   // "puse_auto"
    QString deleteSql;        // on :pid
    QString dateColumn;       // "USE_DATE": today's date on a new record; its twin is saved
    QString twinParam;        // "peuse_date"
    QString requiredColumn;   // box that must not be empty on save
    QString addFocusColumn;   // cursor after "เ&พิ่ม"
    QString editFocusColumn;  // cursor after "แ&ก้ไข"
    int searchMaxLength = 0;  // vehicle search box; 0 = no limit
    int pickerLeft = 19;      // driver picker panel, within the form
    int pickerTop = 4;
    bool pickerByName = true; // the picker's first choice
};

// The usage and accident logs: choose a vehicle by the search box or the list page, browse its
// records in date order, and add, change and delete them, each save in one transaction. A log
// describes itself in a VehicleLogDescription, places its boxes, and overrides the hooks below.
class VehicleLogWindow : public DataWindow
{
    Q_OBJECT
public:
    enum class Mode { Normal, Add, Edit };
    enum Page { MainPage, ListPage };

    ~VehicleLogWindow() override;

    const VehicleLogDescription &description() const { return m_desc; }
    Mode mode() const { return m_mode; }
    QString modeText() const;
    int page() const;
    QWidget *box(const QString &column) const;  // QLineEdit, or QPlainTextEdit for the memo
    QString boxText(const QString &column) const;
    void setBoxText(const QString &column, const QString &text);
    bool isBoxWritable(const QString &column) const;
    QLineEdit *searchEdit() const { return m_search; }
    QString chosenCode() const;
    QString chosenName() const;
    bool vehicleChosen() const { return m_chosen; }
    DriverPicker *driverPicker() const { return m_picker; }
    QPushButton *button(const QString &objectName) const;

    int recordCount() const;
    int currentRow() const { return m_row; }
    void setCurrentRow(int row);
    QSqlRecord currentRecord() const;

    // Vehicle choice.
    void setSearchByName(bool byName);
    void searchVehicle();       // Enter in the search box
    void openVehicleList();     // "ค้นหา"
    void takeVehicle(int row);  // a click or Enter in the list page's grid
    void backFromList();        // "กลับ" of the list page

    // The commands of the button bar.
    void addRecord();
    void editRecord();
    void deleteRecord();
    void refreshRecords() {}    // "Refresh" does nothing
    void cancelEntry();
    void saveRecord();
    void openDriverPicker();

protected:
    VehicleLogWindow(VehicleLogDescription desc, QWidget *parent);

    // Building the form: the subclass places its boxes on form() and then calls finishForm().
    QGridLayout *form() const { return m_form; }
    QWidget *formPage() const;
    QLineEdit *addBox(int row, int column, const QString &boxColumn, const QString &caption,
                      int maxLength, int span = 1);
    void addMemo(int row, const QString &boxColumn, const QString &caption);
    QPushButton *driverButton() const { return m_driverButton; }
    // Enter order of the boxes; boxes that stay read-only in the entry state.
    void finishForm(const QVector<QWidget *> &enterOrder, const QSet<QString> &alwaysReadOnly);
    EnterOrder *enterOrder() const { return m_enter; }
    void focusBox(const QString &column);

    // Copies a record into the boxes (an empty record clears them); subclasses add the driver.
    virtual void showRecord(const QSqlRecord &r);
    // The record's parameters from the boxes, inside the save's transaction. The date text and
    // its twin, the vehicle and the identity are added by the pattern.
    virtual SqlParams recordParams() = 0;
    // "กลับ" of the driver picker.
    virtual void driverChosen(const QString &perNo, const QString &perName) = 0;

    void firstShow() override;
    void closeData() override;
    void showEvent(QShowEvent *e) override;

private:
    void buildChoice(QWidget *top);
    void buildMainPage(QWidget *page);
    void buildListPage(QWidget *page);
    void openRecords();
    void showInPanel(int row);
    void clearRecords();
    void clearBoxes();
    void setEntryState(bool entry);
    void updateNavigator();
    int findAuto(const QVariant &id) const;

    VehicleLogDescription m_desc;
    Mode m_mode = Mode::Normal;
    int m_row = -1;
    bool m_chosen = false;
    bool m_placed = false;
    QVariant m_editAuto;
    QSet<QString> m_alwaysReadOnly;

    QSqlQueryModel *m_vehicles;
    QSqlQueryModel *m_records;
    EnterOrder *m_enter;
    QStackedWidget *m_pages;
    QGridLayout *m_form = nullptr;
    QHash<QString, QWidget *> m_boxes;
    QHash<QString, QPushButton *> m_buttons;
    RecordNavigator *m_nav;
    QPushButton *m_driverButton;
    DriverPicker *m_picker;
    // vehicle choice
    QRadioButton *m_byCode, *m_byName;
    QLabel *m_searchLabel;
    QLineEdit *m_search;
    QLineEdit *m_panelCode, *m_panelName;
    QTableView *m_vehicleGrid;
    QPushButton *m_listBack;
};
