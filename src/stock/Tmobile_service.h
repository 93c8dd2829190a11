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

    explicit Tmobile_service(QWidget *parent = nullptr);
    ~Tmobile_service() override;

    TaxSystem taxSystem() const { return m_system; }
    // The boxes (box(column)) are PurchaseDocument's fields.
    QString discountText() const { return amountText(QStringLiteral("discountAmount")); }
    bool discountShown() const;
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

    QString headPrefix() const override;
    int headKind() const override;
    DocumentTotals shownTotals() override;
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
    void applyTaxSystem();
    void showSupplier(const QSqlRecord &supplier);
    void takeSupplier(const QSqlRecord &supplier);
    QSqlRecord supplierBy(const QString &text, bool byName);
    void workOutDueDate();
    void showPage(Page page);
    double discountPercent() const;

    TaxSystem m_system = TaxSystem::FlatRate;
    QSqlRecord m_settings;
    QSqlRecord m_supplier; // the register's row of the supplier shown or chosen
    bool m_gateEdit = false;
    bool m_built = false;

    EnterOrder *m_enter;
    QComboBox *m_term, *m_staff;
    QLineEdit *m_discount;
    QLabel *m_picture, *m_marker;
    PurchaseLinePanel *m_panel;

    PickerPage *m_supplierPicker;
    QTableView *m_listGrid;
    QPlainTextEdit *m_help;
};
