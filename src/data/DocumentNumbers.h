#pragma once

#include "core/DocumentNumber.h"

#include <QString>
#include <functional>
#include <stdexcept>

class Connection;

// Giving a new document its number in the table that keeps the documents (service, order0).
// The number is the highest of its head plus one, read and used in the same write transaction
// as the insert of the new row, on the table's unique key: a number that another station took
// between the read and the insert is refused by the key, given up, and the next one tried, so
// that no two documents share a number and no save is lost to the race.
namespace DocumentNumbers {

// A number that cannot be given (the head's running numbers are used up, or its highest
// number is not one): what the window tells the user.
class Refused : public std::runtime_error
{
public:
    explicit Refused(DocumentNumber::Problem problem);
    DocumentNumber::Problem problem() const { return m_problem; }

private:
    DocumentNumber::Problem m_problem;
};

// The highest well-formed number of head in table.column (head + six digits); empty when the
// head has none. Numbers of another shape left by older data (a first number typed "12" and
// stored as head + "12") are passed over instead of stopping every later number.
QString last(Connection &c, const QString &table, const QString &column, const QString &head);
// The statement last() reads the highest number with, head bound to :head_bill and the length
// of a number to :plength.
QString lastSql(const QString &table, const QString &column);

// Inside the caller's write transaction: the number after the head's highest, or firstNumber
// (a whole number: head + six digits) when the head has none, then insert(number) under a
// savepoint. A duplicate key on the number rolls back to the savepoint and the number after the
// new highest is tried, a limited number of times. Returns the number the row went in under.
// Throws Refused, or DbError for any other failure (a lock included).
QString insertNext(Connection &c, const QString &table, const QString &column, const QString &head,
                   const QString &firstNumber, const std::function<void(const QString &number)> &insert);

} // namespace DocumentNumbers
