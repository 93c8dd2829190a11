#pragma once

#include "core/DocumentTotals.h"
#include "data/DocumentDescription.h"
#include "data/DocumentStore.h"
#include "ui/DataWindow.h"
#include "ui/EntryLifecycle.h"

#include <QHash>
#include <QSqlRecord>
#include <QVariantMap>

class MaskedListModel;
class PagedListModel;
class QBoxLayout;
class QGridLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableView;
class RecordNavigator;

// The header-and-lines document window: a list of the documents of one numbering head, one
// document shown at a time with its lines and amounts, and its header added, changed and
// deleted on the entry lifecycle. The pattern does what every document does:
//
//   - a new document's first number is asked of the user before the save's transaction when
//     its head has none (digits only, padded to six; anything else is asked again); the number
//     itself is given inside the transaction on the table's unique key (DocumentStore);
//   - editing begins on the row as it is now, and a save whose row another station changed
//     meanwhile is refused;
//   - the amounts are written with the header from the lines as they are in the transaction;
//   - a document with lines is not deleted, which is checked again inside the delete;
//   - the lines grid of the document shown.
//
// A head can hold a hundred thousand documents: the navigator holds a window of their numbers
// around the one shown (read from the head's index by key, a window before or after it read as
// the navigator crosses an edge), and the document shown is read by its number. A save puts a new
// number in its place or reads the shown document again; it never reads the whole list. The grids
// of the list's rows (list pages, searches) are read only when one is shown; from then on the
// navigator holds every number, so that a grid's row is the navigator's row.
//
// A document window (the repair job, the purchase) lays out its own page with boxes made from
// the description's fields (kept here by column), gives its numbering head and its differences
// in the hooks below; the pickers and searches
// over its page are overlays of the lifecycle. Its line entry (a window of its own or a panel)
// writes lines through DocumentStore::saveLine and removeLine.
class DocumentWindow : public DataWindow
{
    Q_OBJECT
public:
    using Mode = EntryLifecycle::Mode;

    const DocumentDescription &description() const { return m_desc; }
    EntryLifecycle &entry() const { return *m_entry; }
    Mode mode() const { return m_entry->mode(); }
    QString modeText() const { return m_entry->modeText(); }

    // The numbers held: a window of the list, or the whole list once a grid of it was shown.
    int rowCount() const;
    int currentRow() const { return m_row; }
    // Moves to row (held within the list) and shows it while browsing. A row just before or after
    // the numbers held reads the window on that side first: currentRow() - 1 and + 1 are the
    // prior and next documents of the whole list.
    void setCurrentRow(int row);
    // The first and the last document of the whole list.
    void showFirst();
    void showLast();
    // Whether the whole list has a document before / after the one shown.
    bool hasPrior() const;
    bool hasNext() const;
    // The row of a number, the window around it read when it is not held; -1 (the numbers held
    // as they were) when the list has no such number.
    int locateNumber(const QString &number);
    // The document shown, as read by its number; empty when there is none.
    QSqlRecord currentRecord() const { return m_current; }
    // The number of the document shown; empty when the list is empty.
    QString currentNumber() const;
    // The row of a number among those held; -1 when it is not held.
    int findNumber(const QString &number) const;
    // The numbers held, in the navigator's order.
    const QStringList &numbers() const { return m_numbers; }
    // The model of the list's rows for a grid; empty until listRows() opens it.
    PagedListModel *list() const;
    // The list's rows for a grid that is being shown, over the navigator's numbers read again
    // when the list changed since, so that a row of the grid is the navigator's row. Only the
    // rows the grid shows are read.
    PagedListModel *listRows();

    // The boxes by the column they show (the description's fields), their captions, their texts.
    QWidget *box(const QString &column) const;
    QLabel *captionOf(const QString &column) const;
    QString boxText(const QString &column) const;
    void setBoxText(const QString &column, const QString &text);
    bool isWritable(const QString &column) const;
    QPushButton *button(const QString &objectName) const;
    // The amounts shown under the lines (sumAmount, discountAmount, taxAmount, totalAmount).
    QString amountText(const QString &name) const;
    QString sumText() const { return amountText(QStringLiteral("sumAmount")); }
    QString taxText() const { return amountText(QStringLiteral("taxAmount")); }
    QString totalText() const { return amountText(QStringLiteral("totalAmount")); }
    bool taxShown() const;
    // The page of the window's stack shown (its main page, a picker, a search).
    int page() const;

    QTableView *linesGrid() const { return m_linesGrid; }
    QVector<QSqlRecord> lineRecords() const;
    // The row of the shown document's line with that key (the lines' key column); -1: none.
    int lineRow(const QVariant &key) const;

    // The first-number question (the caption, the prompt, the offered answer).
    static const QString firstNumberCaption;
    static const QString firstNumberPrompt;

    // How many numbers a window of the navigator holds (tests make it small).
    static int numberWindow();
    static void setNumberWindow(int size);
    using NumbersFrom = DocumentStore::NumbersFrom;

    // Reads the list again and stands on the document it stood on (the last one when it is gone).
    void refreshList();
    // Reads the shown document and its lines again (after its lines were written); the list is
    // read again only when the document is gone.
    void reshowCurrent();
    // A grid over the list sorts by a header click: the list read again in that order, on the
    // same document.
    void sortByHeader(QTableView *grid);

protected:
    QString m_orderBy; // the order a header click chose; empty: the list's own

    DocumentWindow(DocumentDescription desc, const QString &logicalName, const QString &caption,
                   QWidget *parent = nullptr);

    // ---- building ------------------------------------------------------------------------
    // The grid of the shown document's lines, with the description's columns, for the page.
    QTableView *makeLinesGrid(QWidget *parent);

    // The box of a field of the description and its caption (none for an empty caption); a box
    // that may be typed is switched by the lifecycle.
    QWidget *makeBox(const QString &column, QWidget *page);
    // The same, the caption at (row, column) of grid and the box beside it over span columns.
    QWidget *addBox(QGridLayout *grid, const QString &column, int row, int gridColumn, int span = 1);
    // An amount under the lines: its caption, its value (named name) and a unit after it.
    QLabel *addAmount(QBoxLayout *row, const QString &caption, const QString &name, int minWidth,
                      const QString &unit = QString());
    void setAmountShown(const QString &name, bool shown);
    // The navigator of the bar: a move shows the document and the window's state again.
    RecordNavigator *makeNavigator(bool endsShown);

    // Every box empty (number boxes "0").
    virtual void clearBoxes();
    // The boxes of the fields with a column of the document from its row (numbers as money).
    void showFields(const QSqlRecord &r);
    // The written fields as typed (not the number): the base of headerValues, with the
    // description's fixed values.
    QVariantMap boxValues() const;
    // Shows the amounts the window works out for the document shown.
    void showAmounts();

    // ---- what the window gives ------------------------------------------------------------
    // The numbering head of the list and of new documents: the settings' prefix and the kind
    // digit of the tax system.
    virtual QString headPrefix() const = 0;
    virtual int headKind() const = 0;
    // The amounts of the document shown (one being added has no lines yet).
    virtual DocumentTotals shownTotals() = 0;
    // Shows a document (an empty record: none) in the boxes. Called while browsing.
    virtual void showDocument(const QSqlRecord &r) = 0;
    // The header's columns to write (not the number, not the amounts), inside the transaction.
    virtual QVariantMap headerValues(Mode mode) = 0;

    // Optional steps.
    virtual bool mayBeginEntry(Mode mode) { Q_UNUSED(mode); return true; }
    virtual void beginEntry(Mode mode) { Q_UNUSED(mode); }
    // Checks before the transaction; false stops the save (the window has spoken).
    virtual bool checkEntry(Mode mode) { Q_UNUSED(mode); return true; }
    // Before the delete looks for lines: a document that asks its own first question (false
    // stops the delete; the window has spoken).
    virtual bool mayDeleteDocument() { return true; }
    virtual void afterSave(Mode mode) { Q_UNUSED(mode); }
    virtual void afterCancel(Mode mode) { Q_UNUSED(mode); }
    virtual void afterDelete() {}
    virtual void entryStateChanged() {}
    // Whether a header click may sort the lines now: only while browsing, never under an entry.
    virtual bool linesSortable() const;

    // The list's parameters: the head of the list.
    SqlParams listParams() const;
    // The head of a new number (prefix + kind digit); empty when the settings give none (the
    // user was told).
    QString numberHead();
    // Opens the list (the window's first show) and stands on its last document.
    void openList();
    // Re-reads the lines of the document shown.
    void loadLines(const QString &number);
    // The number given by the last successful add.
    QString savedNumber() const { return m_savedNumber; }

    void closeData() override;

    QStackedWidget *m_pages = nullptr;
    QWidget *m_toolbar = nullptr;
    RecordNavigator *m_nav = nullptr;
    QHash<QString, QWidget *> m_boxes;
    QHash<QString, QLabel *> m_captions;

private:
    void describeEntry();
    // The navigator's numbers as the list opens: every one when a grid holds the list, else the
    // last window.
    void readNumbers();
    // One window of numbers, in the list's order; more: the list goes on past the window.
    QStringList readWindow(NumbersFrom from, const QString &key, bool *more);
    // Holds the windows before and after a number; false (nothing changed) when the list has
    // no such number.
    bool readAround(const QString &number);
    void fillList();
    // Puts a number just added into the list: at its place when the list is in number order and
    // the number is of the list's head, else the numbers are read again.
    void placeNumber(const QString &number);
    bool askFirstNumber(const QString &head);

    DocumentDescription m_desc;
    EntryLifecycle *m_entry;
    QStringList m_numbers;     // the navigator's numbers: a window of the list, or all of it
    bool m_whole = false;      // m_numbers is the whole list (a grid of the list was shown)
    bool m_morePrior = false;  // the list has numbers before m_numbers
    bool m_moreNext = false;   // ... and after
    QSqlRecord m_current;      // the document shown
    PagedListModel *m_list;    // the list's rows, for the grids
    bool m_listRead = false;   // m_list agrees with m_numbers
    QString m_numbersOrder;    // m_orderBy by column names, for the numbers' statement
    MaskedListModel *m_lines;
    QTableView *m_linesGrid = nullptr;
    QString m_linesOrderBy; // the lines' order a header click chose; empty: as they were entered
    int m_row = -1;
    QVariantMap m_asRead;      // the row when editing began
    QString m_editNumber;
    QString m_head;            // the head of the number being added
    QString m_firstNumber;     // the first number of a head that had none, as the user gave it
    QString m_savedNumber;
    QHash<QString, QList<QWidget *>> m_amounts; // name -> caption, value, unit
};
