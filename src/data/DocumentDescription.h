#pragma once

#include "data/FieldDescription.h"
#include "data/StockQuantity.h"

#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>
#include <functional>

// What the document pattern (DocumentWindow, DocumentStore) needs to know of a header-and-lines
// document: a repair job (service / service1) or a purchase (order0 / order1).

// The lines of a document and how they move stock.
struct DocumentLineSpec
{
    QString table;          // "service1"
    QString keyColumn;      // "AUTO": the line's identity, given by the database
    QString documentColumn; // "SERV_NO": the number of the document the line belongs to
    QString codeColumn;     // "SPR_NO": the part
    QString quantityColumn; // "QTY"
    QString stockColumn;    // "STK_POST"
    double movesStock = 1;  // the flag of a line that counts for its part's quantity on hand
    StockQuantity::LineEffect effect = StockQuantity::LineEffect::TakesOut;
    // The lines of one document, in the order they were entered, the number as :pdoc_no.
    QString listSql;

    struct Column
    {
        QString column;
        QString title;
        int width = 0;
        QString mask;         // a number mask ("##,###,##0.00"); empty: shown as stored
        bool centred = false;
    };
    QVector<Column> gridColumns;
};

struct DocumentDescription
{
    QString table;     // "service"
    QString keyColumn; // "SERV_NO"
    // A window lists the documents of one numbering head (the number's first five characters),
    // bound under this name: "p_prefix".
    QString headParam;
    // The columns worked out from the lines (and the header's own rates) on every write of the
    // header and of a line; a change of them by another station does not refuse an edit.
    QStringList amountColumns;
    // The amount columns of a document from its row (column -> value, as it is being written)
    // and its lines.
    std::function<QVariantMap(const QVariantMap &header, const QVector<QSqlRecord> &lines)> amounts;
    DocumentLineSpec lines;

    // The header's fields as the window shows them; those with a param are written from their
    // boxes as typed (a date box's empty date as the empty date text).
    QVector<FieldDescription> fields;
    // Columns written with the same value on every insert and update (the old program's unused
    // columns, kept as it left them).
    QVariantMap fixedValues;
    const FieldDescription *field(const QString &column) const
    {
        for (const FieldDescription &f : fields)
            if (f.column == column)
                return &f;
        return nullptr;
    }

    QString hasLinesText;   // deleting a document that still has lines
    QString stockShortText; // a line needs more than is on hand
};
