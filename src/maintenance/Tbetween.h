#pragma once

#include "ui/DataWindow.h"
#include "ui/EntryLifecycle.h"

#include <QSqlRecord>

class EnterOrder;
class MaskedListModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class PagedListModel;
class QTableView;
class QWidget;

// The parts window of a job: the parts and service charges used on it, added and removed one
// line at a time. Each change is one transaction that writes the line, checks the quantity on
// hand of the part in it (a service charge never moves stock) and writes the job's amounts
// again, so the job and its lines never disagree. Opened by the job window for the job it
// shows; closing it tells the job window (closed()).
class Tbetween : public DataWindow
{
    Q_OBJECT
public:
    using Mode = EntryLifecycle::Mode;

    explicit Tbetween(const QString &jobNumber, QWidget *parent = nullptr);
    ~Tbetween() override;

    EntryLifecycle &entry() const { return *m_entry; }
    QString modeText() const { return m_entry->modeText(); }
    QString jobNumber() const { return m_jobNumber; }
    bool panelShown() const;
    QLineEdit *headerBox(const QString &column) const; // SERV_NO, SER_NO1, CUST_NAME, MAKER_NAME
    QLineEdit *codeBox() const { return m_code; }
    QLineEdit *quantityBox() const { return m_qty; }
    QLineEdit *priceBox() const { return m_price; }
    QLineEdit *discountBox() const { return m_disc; }
    QLineEdit *onHandBox() const { return m_onHand; }
    QString unitText() const;
    QString codeCaption() const;
    QTableView *linesGrid() const { return m_linesGrid; }
    QTableView *partsGrid() const { return m_partsGrid; }
    int lineCount() const;
    QString chosenCode() const;

    // Commands.
    void addLine() { m_entry->beginAdd(); }
    void saveLine() { m_entry->save(); }
    void cancelLine() { m_entry->cancel(); }
    void deleteLine() { m_entry->deleteRecord(); }
    void setSearchByName(bool byName);
    void codeEnter();             // Enter in the code box
    void partsGridClicked(int row);
    void partsGridEnter();        // Enter in the parts grid: the code box's text as an exact code
    void quantityEnter();
    void setCurrentLine(int row);
    int codeWidth() const;

signals:
    void closed();

protected:
    void firstShow() override;
    void closeData() override;

private:
    void describeEntry();
    void readJob();
    void readLines();
    // All parts in the order a header click chose (the code's at first), on the part with code.
    void readParts(const QString &code = QString());
    void enableSorting();
    int lineRow(const QVariant &key) const;
    // A part by its code, any letter case; an empty record when there is none.
    QSqlRecord partByCode(const QString &code);
    void choose(const QSqlRecord &part, bool showCode);
    void chooseNothing();
    bool resolveAtSave();
    QVariantMap lineValues() const;

    QString m_jobNumber;
    QString m_partsOrderBy, m_linesOrderBy; // orders a header click chose; empty: their own
    QVariant m_savedLine;                   // the key of the line written last
    EntryLifecycle *m_entry;
    QSqlRecord m_chosen; // the part the line is for
    PagedListModel *m_parts;
    MaskedListModel *m_lines;
    EnterOrder *m_enter;
    QLineEdit *m_header[4];
    QGroupBox *m_panel;
    QRadioButton *m_byCode, *m_byName;
    QLabel *m_codeLabel, *m_unit;
    QLineEdit *m_code, *m_onHand, *m_qty, *m_price, *m_disc;
    QTableView *m_linesGrid, *m_partsGrid;
};
