#pragma once

#include "ui/EntryLifecycle.h"

#include <QGroupBox>
#include <QSqlRecord>
#include <QVariantMap>

class EnterOrder;
class LineEntry;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class PagedListModel;
class QTableView;
class Tmobile_service;

// The line panel of the purchasing window: a line of a register part (a stock item, which
// brings its quantity into stock) or of an item outside the register (a free item, which never
// does) added, changed or deleted on the document shown. It runs on a lifecycle of its own held
// by the window's (holdWhileEntering), so the header cannot be saved, left or changed while a
// line is being entered, and it needs a saved document shown. Each change is one transaction
// (DocumentStore::saveLine/removeLine): the line, the check that the part's quantity on hand
// does not fall below 0 because of it, and the document's totals.
class PurchaseLinePanel : public QGroupBox
{
    Q_OBJECT
public:
    using Mode = EntryLifecycle::Mode;

    PurchaseLinePanel(Tmobile_service *window, QWidget *parent);
    ~PurchaseLinePanel() override;

    EntryLifecycle &entry() const { return *m_entry; }
    QString modeText() const { return m_entry->modeText(); }
    bool isEntering() const { return m_entry->isEntering(); }
    bool isStockItem() const { return !m_free; }
    QString stockCaption() const;
    QString markerColour() const;

    QLineEdit *codeBox() const;
    QLineEdit *nameBox() const { return m_name; }
    QLineEdit *serialBox() const { return m_serial; }
    QLineEdit *detailBox() const { return m_detail; }
    QLineEdit *onHandBox() const;
    QLineEdit *warrantyBox() const { return m_warranty; }
    QLineEdit *quantityBox() const;
    QLineEdit *unitBox() const { return m_unit; }
    QLineEdit *priceBox() const;
    QLineEdit *discountBox() const;
    QTableView *partsGrid() const;
    QPushButton *button(EntryCommand command) const { return m_entry->button(command); }

    // Commands: the three line buttons, "ตกลง" and "ยกเลิก".
    void addLine() { m_entry->beginAdd(); }
    void editLine() { m_entry->beginEdit(); }
    void deleteLine() { m_entry->deleteRecord(); }
    void confirm() { m_entry->save(); }
    void cancel() { m_entry->cancel(); }
    void setSearchByName(bool byName);
    void codeEnter();
    void partsGridChosen(int row);

    // Built into the window: the line buttons and the line-mode marker go into its lines bar.
    void addButtonsTo(QHBoxLayout *bar);
    void windowStateChanged();
    void closeData();

private:
    void describeEntry();
    QSqlRecord findPart(const QString &typed, bool byName);
    void becomeStockItem(const QSqlRecord &part);
    void becomeFreeItem();
    void showStockEffect();
    void showOnHand(const QString &code);
    QVariantMap lineValues();
    int selectedLine() const;

    Tmobile_service *m_window;
    EntryLifecycle *m_entry;
    EnterOrder *m_enter;
    LineEntry *m_lineEntry; // the part, its numbers and the parts grid
    QSqlRecord m_part;   // the register's row of a stock item's part
    bool m_free = false;
    QVariantMap m_line;  // the line being changed, as stored
    QString m_termAtBegin;
    QVariant m_savedLine; // the key of the line written last

    QLabel *m_vatMarker, *m_stockMarker, *m_stockCaption, *m_modeMarker;
    QLabel *m_serialCaption, *m_detailCaption, *m_onHandCaption, *m_warrantyCaption;
    QLineEdit *m_serial, *m_detail, *m_name, *m_warranty, *m_unit;
};
