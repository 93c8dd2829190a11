#pragma once

#include "core/DocumentTotals.h"
#include "ui/DocumentWindow.h"

#include <QHash>
#include <QSqlRecord>
#include <functional>

class EnterOrder;
class PickerPage;
class PurchaseLinePanel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSqlQueryModel;
class QStackedWidget;
class QTableView;
class RecordNavigator;

// The purchasing window: parts bought from a supplier come into stock on purchase documents,
// one document at a time with its lines and totals, under the tax system of the settings
// (lump-sum with an overall discount, or VAT at 7 %). A description of the document pattern
// (DocumentWindow, PurchaseDocument) with the purchase's header boxes, the supplier search,
// the document list, the help page and the line panel (PurchaseLinePanel), which writes the
// lines through DocumentStore on a lifecycle of its own.
class Tmobile_service : public DocumentWindow
{
    Q_OBJECT
public:
    enum Page { MainPage, SupplierPage, ListPage, HelpPage };

    // What the purchase document print reads from the window.
    struct PrintState
    {
        QString number; // the print reads the document, its stored totals and the settings itself
    };
    // PRINTED DOCUMENTS HOOK. Opens the preview of the purchase document print; the program
    // installs it once the print exists. Until then "ใบสั่งซื้อ" does nothing.
    using DocumentOpener = std::function<void(const PrintState &)>;
    static void setDocumentOpener(DocumentOpener opener);
    // The documents of one head (head and kind digit bound to the list parameter), as the
    // window lists them.
    static QString documentsSql();
    // The numbers of the same documents, from the head's index alone (the navigator's).
    static QString documentNumbersSql();

    explicit Tmobile_service(QWidget *parent = nullptr);
    ~Tmobile_service() override;

    TaxSystem taxSystem() const { return m_system; }
    int page() const;
    // Boxes by the column they show: CUST_NO, CUST_NAME, CUST_ADD1, CUST_ADD2, CUST_ADD4, CUST_ZIP,
    // CUST_TEL, CUST_FAX, INV_NO, INV_DATE, CUST_CRE and SALE_NAME (drop-downs), DUE_DATE,
    // REF_ORDER, CUST_DISC.
    QWidget *box(const QString &column) const;
    QString boxText(const QString &column) const;
    void setBoxText(const QString &column, const QString &text);
    bool isWritable(const QString &column) const;
    QString discountText() const;
    QString sumText() const;
    QString taxText() const;
    QString totalText() const;
    bool taxShown() const;
    bool discountShown() const;
    QPushButton *button(const QString &objectName) const;
    PurchaseLinePanel *linePanel() const { return m_panel; }
    QString markerColour() const;
    QTableView *supplierGrid() const;
    QTableView *listGrid() const { return m_listGrid; }

    // The commands of the bar.
    void addDocument() { entry().beginAdd(); }
    void editDocument() { entry().beginEdit(); }
    void deleteDocument() { entry().deleteRecord(); }
    void cancelEntry() { entry().cancel(); }
    void saveDocument() { entry().save(); }
    void print();
    // The staff member or payment term chosen from its drop-down.
    void staffChosen();
    void termChosen();

    // Supplier (Tmobile_servicePages.cpp): Enter in the code box, the search page.
    void supplierCodeEnter();
    void openSupplierSearch();
    void setSupplierSearchByName(bool byName);
    QLineEdit *supplierSearchBox() const;
    void acceptSupplier();     // "ใช้ข้อมูลนี้"
    void leaveSupplierSearch(); // "ยกเลิก"
    // The document list and the help page.
    void openDocumentList();
    void documentListChosen(int row);
    void closeDocumentList();
    void openHelp();
    void closeHelp();

    // The line panel's way back: the shown document's lines and totals read again.
    void linesChanged();
    // Whether lines may be worked on: a saved document shown while browsing.
    bool linesOpen() const;
    QString documentDate() const;

protected:
    void firstShow() override;
    void closeData() override;

    QString listSql() const override;
    QString numbersSql() const override;
    SqlParams listParams() const override;
    QString numberHead() override;
    void showDocument(const QSqlRecord &r) override;
    QVariantMap headerValues(Mode mode) override;
    bool mayBeginEntry(Mode mode) override;
    void beginEntry(Mode mode) override;
    bool checkEntry(Mode mode) override;
    bool mayDeleteDocument() override;
    void afterSave(Mode mode) override;
    void afterCancel(Mode mode) override;
    void entryStateChanged() override;
    bool linesSortable() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildToolbar(QWidget *bar);
    void buildMainPage(QWidget *page);
    void buildSupplierPage(QWidget *page);
    void buildListPage(QWidget *page);
    void buildHelpPage(QWidget *page);
    QLineEdit *lineBox(const QString &column, int maxLength = 0, bool readOnly = false);
    void applyTaxSystem();
    void clearBoxes();
    void showSupplier(const QSqlRecord &supplier);
    void takeSupplier(const QSqlRecord &supplier);
    QSqlRecord supplierBy(const QString &text, bool byName);
    void showAmounts();
    void workOutDueDate();
    void showPage(Page page);
    double discountPercent() const;
    QString kindDigit() const;

    TaxSystem m_system = TaxSystem::FlatRate;
    QSqlRecord m_settings;
    QSqlRecord m_supplier; // the register's row of the supplier shown or chosen
    bool m_gateEdit = false;
    bool m_built = false;

    QStackedWidget *m_pages;
    QWidget *m_toolbar;
    RecordNavigator *m_nav;
    EnterOrder *m_enter;
    QHash<QString, QWidget *> m_boxes;
    QComboBox *m_term, *m_staff;
    QLineEdit *m_discount;
    QLabel *m_discountCaption, *m_picture, *m_marker;
    QLabel *m_discountAmountCaption, *m_discountAmount, *m_discountBaht;
    QLabel *m_sum, *m_taxCaption, *m_tax, *m_taxBaht, *m_total;
    PurchaseLinePanel *m_panel;

    PickerPage *m_supplierPicker;
    QTableView *m_listGrid;
    QPlainTextEdit *m_help;
};
