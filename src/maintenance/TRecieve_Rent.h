#pragma once

#include "maintenance/Tbetween.h"
#include "ui/DocumentWindow.h"

#include <QHash>
#include <QPointer>
#include <QSqlRecord>
#include <functional>

class EnterOrder;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class PickerPage;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSqlQueryModel;
class QStackedWidget;
class QTableView;
class RecordNavigator;

// The job window: a repair job received, worked, finished and handed back, one job at a time,
// with its lines, amounts and mechanic's share. A description of the document pattern
// (DocumentWindow, JobDocument) with the job's own boxes, the edits that change only part of it
// ("ซ่อมเสร็จ", "คืนสินค้า", "ช่าง"), the vehicle and owner pickers, the two searches, the parts
// window and the printed documents with the cash drawer.
class TRecieve_Rent : public DocumentWindow
{
    Q_OBJECT
public:
    enum Page { MainPage, VehiclePage, OwnerPage, JobSearchPage, RegistrationPage };
    // Which edit is open: the whole job, or the part of it a finish, a return or a change of
    // mechanic may change.
    enum class EditKind { Whole, Finish, Return, Mechanic };
    enum class PrintKind { Receipt, ReturnNote, PartsList };

    // What the printed documents take from the window: which document of which saved job. They
    // read the job, its amounts as stored and the settings themselves.
    struct PrintState
    {
        PrintKind kind = PrintKind::Receipt;
        QString number;
        // Called once the document is made, just before it is shown; not called when it cannot
        // be printed (a style the settings do not have, a job gone). The return note opens the
        // cash drawer here, so a note that never prints opens no drawer.
        std::function<void()> printing;
    };
    // PRINTED DOCUMENTS HOOK. Opens the preview of a printed document of the job; the program
    // installs it once the documents exist. Until then the buttons do everything but the preview.
    using DocumentOpener = std::function<void(const PrintState &)>;
    static void setDocumentOpener(DocumentOpener opener);

    explicit TRecieve_Rent(QWidget *parent = nullptr);
    ~TRecieve_Rent() override;

    EditKind editKind() const { return m_editKind; }
    // The boxes (box(column)) are JobDocument's fields.
    int status() const;
    void setStatus(int process);
    bool discountShown() const;

    // The commands of the toolbar.
    void addJob() { entry().beginAdd(); }
    void editJob();
    void finishJob();
    void returnJob();
    void changeMechanic();
    void deleteJob() { entry().deleteRecord(); }
    void cancelEntry() { entry().cancel(); }
    void saveJob() { entry().save(); }
    void refillMechanics();
    void openParts();
    void printReceipt();
    void printReturnNote();
    void printPartsList();
    Tbetween *partsWindow() const { return m_parts; }

    // Pickers and searches (TRecieve_RentPages.cpp).
    void pickerButton();
    void openVehiclePicker();
    void setVehicleSearchByName(bool byName);
    void searchVehicle();      // Enter in the vehicle search box
    void acceptVehicle();      // "&ตกลง"
    void openOwnerPicker();
    void setOwnerSearchByName(bool byName);
    void acceptOwner();
    void leavePicker();        // "ยกเ&ลิก" of either picker
    void openJobSearch();
    void closeJobSearch();
    void openRegistrationSearch();
    void closeRegistrationSearch();
    QLineEdit *searchBox(Page page) const;
    QTableView *searchGrid(Page page) const;

protected:
    void firstShow() override;
    void closeData() override;

    QString headPrefix() const override;
    int headKind() const override;
    DocumentTotals shownTotals() override;
    void showDocument(const QSqlRecord &r) override;
    QVariantMap headerValues(Mode mode) override;
    bool mayBeginEntry(Mode mode) override;
    void beginEntry(Mode mode) override;
    bool checkEntry(Mode mode) override;
    void afterSave(Mode mode) override;
    void afterCancel(Mode mode) override;
    void entryStateChanged() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildToolbar(QWidget *bar);
    void buildMainPage(QWidget *page);
    void buildVehiclePage(QWidget *page);
    void buildOwnerPage(QWidget *page);
    void buildJobSearchPage(QWidget *page);
    void buildRegistrationPage(QWidget *page);
    void buildEnterOrder();
    void readSettings();
    void applyTaxSystem();
    void applyCategoryCaptions();
    void clearBoxes() override;
    void showOwner(const QSqlRecord &owner);
    void fillOwnerFrom(const QSqlRecord &owner);
    void showVehicleName();
    void workOutDueDate(bool tell);
    void beginPart(EditKind kind);
    void showPage(Page page, bool hideToolbar = false);
    void focusCondition();
    void print(PrintKind kind);
    void partsClosed(const QString &number);
    // Keeps the parts window over this one while this one waits for it.
    void keepPartsOnTop();
    double discountPercent() const;

    EditKind m_editKind = EditKind::Whole;
    QSqlRecord m_settings;
    QString m_officeNo, m_officeName, m_officeAddress;
    QSqlRecord m_owner;        // the register's row of the shown job's owner
    QString m_keptTerm;
    int m_taxRate = 0;
    int m_goodsKind = 0;
    bool m_gateEdit = false;   // the user's level keeps "แ&ก้ไข" off
    QPointer<Tbetween> m_parts;

    QComboBox *m_mechanic, *m_term;
    QLineEdit *m_discount;
    QLabel *m_picture;
    QButtonGroup *m_status;
    QGroupBox *m_statusBox;
    QPushButton *m_pick, *m_jobSearch, *m_refill;
    EnterOrder *m_enter;

    // pickers and searches
    PickerPage *m_vehiclePicker, *m_ownerPicker, *m_jobPicker, *m_registrationPicker;
    bool m_pickerHidesToolbar = false;
    bool m_built = false; // the lifecycle reports states while the window is still being built
};
