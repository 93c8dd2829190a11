#pragma once

#include "data/Connection.h"
#include "data/Locate.h"
#include "ui/EntryLifecycle.h"
#include "ui/ListGrid.h"
#include "ui/ListPicker.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// The description of one log window: the subject its records belong to, the records' table and
// statements, the boxes and the optional picker. The log window pattern (LogWindow) does the rest.

// What the records belong to: a vehicle, a tank. It is chosen by code or name in the search
// box, or from the list page.
struct LogSubject
{
    QString listSql;                 // every subject, in the list page's order
    QString codeColumn, nameColumn;  // "pro_no", "pro_name"
    QString codeChoice, nameChoice;  // the choice " ค้นหาโดย ": "รหัสพาหนะ", "ชื่อพาหนะ"
    // The panel that shows the chosen subject and the list page's titles; empty: the choice texts.
    QString panelCodeCaption, panelNameCaption;
    QString listCodeTitle, listNameTitle;
    int listCodeWidth = 0, listNameWidth = 0; // pixels; 0: as wide as the texts
    bool listCodeCentred = false;
    LocateRule locate = LocateRule::StartsWith;
    int searchMaxLength = 0;         // 0: no limit
    QString recordsParam = QStringLiteral("q_pro_no"); // the subject's code in the records statement
    // What the panel shows while no subject is chosen.
    QString noneChosenText;
    // The list page's own statements, read when it opens, by the choice code / name; empty: the
    // list page shows listSql.
    QString listPageByCodeSql, listPageByNameSql;
};

// One box of the form, in a grid of label-and-box pairs: its field (column, caption, kind,
// length, parameter, range) and its place. A Date field is the date box with its Buddhist-era
// hint; a Memo takes several lines; a Number is checked before the save (a number within its
// range; empty allowed unless required) and bound as a number, an empty one as no value.
struct LogBox : FieldDescription
{
    int row = 0;
    int pair = 0;          // 0 the left label and box, 1 the right ones
    int span = 1;          // grid columns the box takes
    bool readOnly = false; // never typed into: the picker or the window fills it
};

inline LogBox logBox(const QString &column, const QString &caption, int maxLength, int row, int pair = 0,
                     int span = 1)
{
    LogBox b;
    b.column = column;
    b.caption = caption;
    b.maxLength = maxLength;
    b.row = row;
    b.pair = pair;
    b.span = span;
    b.param = QStringLiteral("p") + column.toLower();
    return b;
}

// A box of litres, readings and the like: a number, not below 0.
inline LogBox logNumberBox(LogBox b, bool required)
{
    b.kind = FieldKind::Number;
    b.minimum = 0;
    b.required = required;
    return b;
}

inline LogBox logKind(LogBox b, FieldKind kind)
{
    b.kind = kind;
    return b;
}

// One place in a log's button bar: a command of the entry lifecycle, or the navigator.
struct LogBarItem
{
    bool navigator = false;
    EntryCommand command = EntryCommand::Add;
    QString text;
};

inline LogBarItem logCommand(EntryCommand command, const QString &text)
{
    return {false, command, text};
}

inline LogBarItem logNavigator()
{
    return {true, EntryCommand::Add, QString()};
}

struct LogDescription
{
    QString className;   // also the window's objectName
    QString logicalName; // of the window's connection
    QString caption;
    std::optional<QPoint> position; // left, top inside the main window; none: the middle
    QSize size;

    LogSubject subject;

    // The records of the chosen subject, in date-twin order, keyed by an auto number. The
    // insert and update statements are made from the table's schema and the written columns.
    QString table;
    QString listSql;
    QString autoColumn;
    QString deleteSql;   // on :pid
    // The chosen subject's code and name are written with every record; empty: not written.
    QString subjectCodeColumn, subjectNameColumn;
    SqlParams fixedValues; // columns written as given (an empty ACC_NO)
    QStringList computedColumns; // written with what the log works out (completeParams)

    QString dateColumn;  // today's date on a new record; its twin is written with it
    QString twinColumn;
    QString requiredColumn;
    QString addFocus, editFocus;

    QVector<LogBox> boxes;
    QVector<int> columnStretch{0, 1, 0, 1}; // of the form's four grid columns
    QStringList enterOrder; // columns

    std::optional<PickerDescription> picker;
    QString pickerBeside;   // the "?" stands right of this box

    // The bar over the records, left to right.
    QVector<LogBarItem> bar{logCommand(EntryCommand::Add, QStringLiteral("เ&พิ่ม")),
                            logCommand(EntryCommand::Edit, QStringLiteral("แ&ก้ไข")),
                            logCommand(EntryCommand::Delete, QStringLiteral("&ลบ")),
                            logCommand(EntryCommand::Refresh, QStringLiteral("Refresh")),
                            logCommand(EntryCommand::Cancel, QStringLiteral("&ยกเลิก")),
                            logCommand(EntryCommand::Save, QStringLiteral("&บันทึก")),
                            logNavigator()};
    // A grid of the subject's records under the bar. The boxes then stand on an entry page of
    // their own, shown while a record is added or changed, with entryBar under them.
    QVector<ListGrid::Column> recordsGrid;
    QVector<LogBarItem> entryBar;
};
