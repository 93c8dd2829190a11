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

// One box of the form, in a grid of label-and-box pairs.
struct LogBox
{
    QString column;        // the record's column; also the box's objectName
    QString caption;
    int maxLength = 0;     // for typing; 0: no limit
    int row = 0;
    int pair = 0;          // 0 the left label and box, 1 the right ones
    int span = 1;          // grid columns the box takes
    QString param;         // write parameter; empty: the box is not written
    bool memo = false;     // several lines
    bool readOnly = false; // never typed into: the picker or the window fills it
    bool dateHint = false; // the Buddhist-era date hint beside the box
    bool shown = true;     // false: a box the window fills itself (a name beside a code)
    // A number box: checked before the save (a number, not below 0) and bound as a number; an
    // empty box is bound as no value, or refused when the number is required.
    enum class Number { No, Optional, Required };
    Number number = Number::No;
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

    // The records of the chosen subject, in date-twin order, keyed by an auto number.
    QString listSql;
    QString autoColumn;
    QString insertSql;
    QString updateSql;
    QString keyParam;    // the update's auto-number parameter
    QString deleteSql;   // on :pid
    // The chosen subject's code and name are written with every record; empty: not written.
    QString subjectCodeParam, subjectNameParam;
    SqlParams fixedParams; // written as given (an empty ACC_NO)

    QString dateColumn;  // today's date on a new record; its twin is written with it
    QString twinParam;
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
