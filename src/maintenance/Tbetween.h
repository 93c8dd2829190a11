#pragma once

#include "ui/DataWindow.h"
#include "ui/EntryLifecycle.h"

#include <QSqlRecord>

class EnterOrder;
class LineEntry;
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
    QLineEdit *codeBox() const;
    QLineEdit *quantityBox() const;
    QLineEdit *priceBox() const;
    QLineEdit *discountBox() const;
    QLineEdit *onHandBox() const;
    QString unitText() const;
    QString codeCaption() const;
    QTableView *linesGrid() const { return m_linesGrid; }
    QTableView *partsGrid() const;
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
    void enableSorting();
    int lineRow(const QVariant &key) const;
    // A part by its code, any letter case; an empty record when there is none.
    QSqlRecord partByCode(const QString &code);
    void choose(const QSqlRecord &part, bool showCode);
    void chooseNothing();
    bool resolveAtSave();
    QVariantMap lineValues() const;

    QString m_jobNumber;
    QString m_linesOrderBy; // the order a header click chose; empty: their own
    QVariant m_savedLine;                   // the key of the line written last
    EntryLifecycle *m_entry;
    QSqlRecord m_chosen; // the part the line is for
    LineEntry *m_lineEntry; // the part, its numbers and the parts grid
    MaskedListModel *m_lines;
    EnterOrder *m_enter;
    QLineEdit *m_header[4];
    QGroupBox *m_panel;
    QLabel *m_unit;
    QTableView *m_linesGrid;
};
