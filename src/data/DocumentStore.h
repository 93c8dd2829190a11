#pragma once

#include "data/DocumentDescription.h"

#include <QSqlRecord>
#include <QString>
#include <QVariantMap>
#include <QVector>
#include <optional>

class Connection;

// The writes of a header-and-lines document, each inside the caller's one write transaction,
// so that a document's stored amounts always agree with its lines:
//
//   insert       the next number of the head on the table's unique key (DocumentNumbers),
//                with the amounts of a document without lines;
//   update       refused when another station changed the row since it was read for editing;
//                the amounts worked out again from the lines as they are now;
//   remove       refused while the document has lines;
//   saveLine,    the document's row held, the part's quantity on hand checked (and held) when
//   removeLine   the line moves stock, the line written, the document's amounts written again.
//
// Failures are DbError; a refusal the user must read is EntryRefusal;
// DocumentNumbers::Refused when no number can be given.
namespace DocumentStore {

// The documents of one head (bound as :headParam), every column, in number order; read from
// the head's index.
QString documentsSql(const DocumentDescription &d);
// Which numbers of a head a statement reads: all, the first or the last of the list, or those
// before, up to and including, or after a number (bound as :pnav_key).
enum class NumbersFrom { All, First, Last, Before, UpTo, After };
// The numbers of the same documents from the head's index alone: all of them in number order,
// or a window of at most limit numbers, the nearest to its edge first.
QString numbersSql(const DocumentDescription &d, NumbersFrom from = NumbersFrom::All, int limit = 0);
// All the numbers of the head in the order of the list's columns (orderBy names them).
QString sortedNumbersSql(const DocumentDescription &d, const QString &orderBy);

// A row as column -> value, the column names as the description spells them.
QVariantMap valuesOf(const QString &table, const QSqlRecord &r);

// The document's row now, as its statement gives it; empty when there is none.
QSqlRecord record(Connection &c, const DocumentDescription &d, const QString &number);
// The document's row now; empty when there is none.
QVariantMap read(Connection &c, const DocumentDescription &d, const QString &number);
QVector<QSqlRecord> lines(Connection &c, const DocumentDescription &d, const QString &number);
bool hasLines(Connection &c, const DocumentDescription &d, const QString &number);

// values: every column to write but the number and the amounts. Returns the number.
QString insert(Connection &c, const DocumentDescription &d, const QString &head, const QString &firstNumber,
               QVariantMap values);
// asRead: the row as it was when editing began. Returns the rows changed (0: the document is
// gone). A row changed meanwhile throws DbError of kind RowGone: the save is refused with the
// window's failure message, never written over the other station's work.
int update(Connection &c, const DocumentDescription &d, const QString &number, const QVariantMap &asRead,
           QVariantMap values);
// Returns the rows removed.
int remove(Connection &c, const DocumentDescription &d, const QString &number);

// Writes a line of the document: a new one (no key) or the line with key. values: the line's
// columns but the key and the document's number. Returns the line's key.
qint64 saveLine(Connection &c, const DocumentDescription &d, const QString &number, std::optional<qint64> key,
                QVariantMap values);
void removeLine(Connection &c, const DocumentDescription &d, const QString &number, qint64 key);

// Writes the document's amounts from its lines as they are now. False: no such document.
bool writeAmounts(Connection &c, const DocumentDescription &d, const QString &number);

} // namespace DocumentStore
