#pragma once

#include "data/FieldDescription.h"
#include "ui/ListGrid.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>
#include <utility>

// The description of one register window: its table, boxes, statements and messages. The
// register window pattern (RegisterWindow) does the rest.

enum class RegisterForm {
    Compact, // code and name boxes over a grid of all rows
    Full,    // many boxes, a search panel instead of a grid, save reports its own failure
};

// A box of a register: its field (column, caption, kind, length, width, parameter, items, grid
// look) and how the register form places and fills it. A box without a caption continues the
// one above (a second address line).
struct RegisterBox : FieldDescription
{
    QString hint;        // small text beside the box
    bool hidden = false; // held and written but never shown
    bool keepOnAdd = false; // add leaves the box as it was
    QString addValue;    // what add puts in when not kept ("0" for the numbers)
};

enum class DuplicateTest {
    None,
    PrefixOnEnter, // compact: Enter in the code box; a typed text that begins a code counts
    ExactOnLeave,  // full: leaving the code box while adding; exact equality
};

struct SearchDescription
{
    QString groupTitle = QStringLiteral("  ค้นหาโดย  ");
    QString codeLabel = QStringLiteral("รหัสที่ต้องการค้นหา");
    QString nameLabel = QStringLiteral("ชื่อที่ต้องการค้นหา");
    QString okText = QStringLiteral("OK");
    bool startByName = true;
    bool incremental = false;   // every change of the search text moves the list
    bool gridClickEnds = false; // a click on a grid row ends the search on that row
    int maxLength = 0;
    QString besideColumn;       // the box the "?" button stands beside
    QString belowColumn;        // the panel opens under this box's row; empty: under the code
    QVector<ListGrid::Column> columns;
};

struct RegisterDescription
{
    RegisterForm form = RegisterForm::Full;
    QString className;   // also the window's objectName
    QString logicalName; // of the window's connection
    QString caption;
    std::optional<QPoint> position; // left, top inside the main window; none: centred
    bool repeatActivation = false;  // fill again (ending an entry) on every activation

    QStringList listSql, deleteSql;
    // The rows' table: the insert and update statements are made from its schema and the
    // written boxes; a row other records still name is not deleted (RecordUses).
    QString table;
    QStringList duplicateSql;  // compact: a list of codes; full: one code by duplicateParam
    QString duplicateParam;
    DuplicateTest duplicateTest = DuplicateTest::None;
    bool duplicateWarnsWhileEditing = false; // compact: the test also runs while editing
    bool focusNameWhenFree = false;          // full: a free code sends the cursor to the name

    QString codeColumn, nameColumn;
    QString autoColumn, autoParam; // rows keyed by an auto number: its column and parameter
    QString oldCodeParam;          // rows keyed by code: the update's old-code parameter
    QString deleteParam;           // rows keyed by code: the delete's parameter (code box)

    QVector<RegisterBox> boxes;
    QVector<QStringList> enterOrder; // chains of columns, see EnterOrder
    QVector<std::pair<QString, QString>> fixedValues; // columns written as given (an empty fax)
    QStringList computedColumns; // written with what the register works out (completeParams)

    QString requiredColumn;
    QString requiredMessage;
    QString requiredFocus; // column; empty: the required box
    QString failureMessage; // empty: "ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ " with the engine's text
    QString cancelMessage;  // empty: none

    QString focusOnAdd, focusOnEdit; // columns; empty: the cursor stays

    QVector<ListGrid::Column> grid; // compact windows; empty: no grid
    SearchDescription search;        // full windows
};

// Short forms for the descriptions.
inline RegisterBox textBox(const QString &column, const QString &label, int maxLength,
                           const QString &param, const QString &hint = QString())
{
    RegisterBox b;
    b.column = column;
    b.caption = label;
    b.maxLength = maxLength;
    b.param = param;
    b.hint = hint;
    return b;
}

inline RegisterBox numberBox(const QString &column, const QString &label, int maxLength,
                             const QString &param, const QString &addValue = QStringLiteral("0"))
{
    RegisterBox b = textBox(column, label, maxLength, param);
    b.kind = FieldKind::Number;
    b.required = true; // an empty number box is not saved
    b.addValue = addValue;
    return b;
}

inline RegisterBox comboBox(const QString &column, const QString &label, const QStringList &items,
                            const QString &param)
{
    RegisterBox b = textBox(column, label, 0, param);
    b.kind = FieldKind::Combo;
    b.items = items;
    return b;
}

inline RegisterBox hiddenBox(RegisterBox b)
{
    b.hidden = true;
    return b;
}

inline RegisterBox keptOnAdd(RegisterBox b)
{
    b.keepOnAdd = true;
    return b;
}

// A box's look in a grid: title (empty: its caption), width and alignment.
inline RegisterBox inGrid(RegisterBox b, const QString &title, int width, bool centred = false)
{
    b.gridTitle = title;
    b.gridWidth = width;
    b.centred = centred;
    return b;
}
