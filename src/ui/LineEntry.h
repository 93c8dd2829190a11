#pragma once

#include "data/FieldDescription.h"
#include "ui/ListGrid.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QVector>
#include <functional>

class DataWindow;
class EntryLifecycle;
class PagedListModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableView;
class QWidget;

// What a line-entry panel of a document is made of: the part looked up by code or by name in the
// register's parts, its quantity on hand, and the quantity, price and discount of the line with
// the ranges they must keep. The job's parts window and the purchase lines are descriptions of it.
struct LineEntryDescription
{
    // Finding the part.
    QString partsSql;               // every part, in the code's order
    QString codeColumn, nameColumn; // as the parts list names them
    QVector<ListGrid::Column> partsColumns;
    bool styledColumns = false;     // the columns' widths and alignment, not only their titles
    QString choiceTitle, codeChoice, nameChoice;
    QString codeLabel, nameLabel;   // the code box's caption by the choice
    int codeMaxLength = 0;

    // The line's numbers: column is the line's column, caption the box's label; a range, when
    // given, is checked before a save with a message made from the caption.
    FieldDescription quantity, price, discount;
    FieldDescription onHand; // shown only
};

// The widgets of a line-entry panel and what they do alike in every document. The window lays
// them out, and keeps what is its own: what Enter in the code box or a click in the parts finds,
// and what the line writes.
class LineEntry : public QObject
{
    Q_OBJECT
public:
    LineEntry(LineEntryDescription desc, DataWindow *window, QWidget *parent);

    const LineEntryDescription &description() const { return m_desc; }
    QGroupBox *choice() const { return m_choice; }
    QRadioButton *byCodeButton() const { return m_byCode; }
    QRadioButton *byNameButton() const { return m_byName; }
    QLabel *codeLabel() const { return m_codeLabel; }
    QLineEdit *codeBox() const { return m_code; }
    QTableView *partsGrid() const { return m_grid; }
    PagedListModel *parts() const { return m_parts; }
    QLineEdit *quantityBox() const { return m_qty; }
    QLineEdit *priceBox() const { return m_price; }
    QLineEdit *discountBox() const { return m_disc; }
    QLineEdit *onHandBox() const { return m_onHand; }
    // The label of a number box (quantityBox(), ...) as its description names it.
    QLabel *caption(QLineEdit *box) const { return m_captions.value(box); }

    bool byName() const;
    // The item and the code box's caption.
    void setSearchByName(bool byName);
    // Every part in the order a header click chose (the code's at first), on the part with code.
    void readParts(const QString &code = QString());
    // Called after each reading of the parts, for a window that widens a column.
    void setPartsShown(std::function<void()> fn) { m_partsShown = std::move(fn); }
    // The part's quantity on hand, worked out now.
    void showOnHand(const QString &code);
    // The number boxes are checked as numbers by the lifecycle.
    void addNumbersTo(EntryLifecycle &entry);
    // The quantity, price and discount within their ranges; the first that is not is named in a
    // message and gets the cursor.
    bool checkRanges();

    // "<caption> ต้องมากกว่า 0 ..." and the like, from the field's range; empty without one.
    static QString rangeText(const FieldDescription &field);
    // Whether value keeps the field's range.
    static bool inRange(const FieldDescription &field, double value);

private:
    QLineEdit *numberBox(const FieldDescription &field, const QString &objectName, QWidget *parent);

    LineEntryDescription m_desc;
    DataWindow *m_window;
    PagedListModel *m_parts;
    QString m_partsOrderBy;
    std::function<void()> m_partsShown;
    QGroupBox *m_choice;
    QRadioButton *m_byCode, *m_byName;
    QLabel *m_codeLabel;
    QLineEdit *m_code, *m_qty, *m_price, *m_disc, *m_onHand;
    QTableView *m_grid;
    QHash<QLineEdit *, QLabel *> m_captions;
};
