#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// One field of a record as every pattern sees it: the box that edits it, the grid column that
// shows it, the check made before a save and its place in the insert and update statements.
// Registers, logs and documents describe their fields with it; the patterns make the rest.

enum class FieldKind {
    Text,
    Number, // typed as text, checked as a number, bound as a number
    Date,   // a Buddhist-era date text with its date twin
    Combo,  // a drop-down of items
    Memo,   // several lines
};

struct FieldDescription
{
    QString column;   // the table's column; also the box's objectName
    QString caption;  // the box's label; the grid title unless gridTitle says otherwise
    FieldKind kind = FieldKind::Text;
    int maxLength = 0; // characters that may be typed; 0: no limit
    int width = 0;     // the box's width in pixels; 0: from maxLength
    QString mask;      // a number mask for showing ("###,###,##0.00"); empty: as stored

    // Checked before a save for a number: the lowest and highest value allowed. A lowest value
    // that is excluded reads "above", as a quantity must be above 0.
    std::optional<double> minimum, maximum;
    bool minimumExcluded = false;
    bool required = false; // an empty box is refused

    QString param;     // write parameter without the colon; empty: not written
    QStringList items; // drop-down items

    QString gridTitle; // empty: the caption
    int gridWidth = 0; // pixels; 0: as wide as its contents
    bool centred = false;

    bool shownOnly = false; // the box shows it (worked out, or from a register) and is never typed

    QString title() const { return gridTitle.isEmpty() ? caption : gridTitle; }
};

// A box of a document's header: written under its own column's name when stored; a box shown
// only is filled by the window (a name beside a code) and never written.
inline FieldDescription headerField(const QString &column, const QString &caption, FieldKind kind, int maxLength,
                                    int width, bool stored, bool shownOnly = false)
{
    FieldDescription f;
    f.column = column;
    f.caption = caption;
    f.kind = kind;
    f.maxLength = maxLength;
    f.width = width;
    f.shownOnly = shownOnly;
    if (stored)
        f.param = f.column.toLower();
    return f;
}
