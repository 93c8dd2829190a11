#include "data/DocumentNumbers.h"

#include "data/Connection.h"
#include "data/DbError.h"

namespace DocumentNumbers {

namespace {
// Enough for every station of an office saving at the same moment.
constexpr int kAttempts = 50;

bool wellFormed(const QString &number)
{
    DocumentNumber::Problem problem;
    // next() refuses a number that is not head + six digits; 999999 is well formed but full.
    return DocumentNumber::next(number, &problem).has_value() || problem == DocumentNumber::Problem::Exhausted;
}
} // namespace

Refused::Refused(DocumentNumber::Problem problem)
    : std::runtime_error(DocumentNumber::problemText(problem).toStdString()), m_problem(problem)
{
}

namespace {
// Table and column names are the program's own, never typed by a user. The head is compared as
// substr(column, 1, 5), the expression of the documents' head index (service_head, order0_head).
QString fromWhere(const QString &table, const QString &column)
{
    return QStringLiteral(" from %1 where substr(%2, 1, %3) = :head_bill and length(%2) = :plength ")
        .arg(table, column)
        .arg(DocumentNumber::headLength);
}
} // namespace

QString lastSql(const QString &table, const QString &column)
{
    return QStringLiteral("select max(%1)").arg(column) + fromWhere(table, column);
}

QString last(Connection &c, const QString &table, const QString &column, const QString &head)
{
    const SqlParams p{{QStringLiteral("head_bill"), head}, {QStringLiteral("plength"), DocumentNumber::length}};
    const QString where = fromWhere(table, column);
    const QString highest = c.scalar(lastSql(table, column), p).toString();
    if (highest.isEmpty() || wellFormed(highest))
        return highest;
    // A number with letters in its running part sorts above the digits: look for the highest of
    // the well-formed ones.
    QString best;
    for (const QSqlRecord &r : c.rows(QStringLiteral("select %1").arg(column) + where, p)) {
        const QString n = r.value(0).toString();
        if (wellFormed(n) && n > best)
            best = n;
    }
    return best;
}

QString insertNext(Connection &c, const QString &table, const QString &column, const QString &head,
                   const QString &firstNumber, const std::function<void(const QString &)> &insert)
{
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const QString highest = last(c, table, column, head);
        QString number;
        if (highest.isEmpty()) {
            number = firstNumber.isEmpty() ? *DocumentNumber::first(head, QString()) : firstNumber;
        } else {
            DocumentNumber::Problem problem;
            const auto next = DocumentNumber::next(highest, &problem);
            if (!next)
                throw Refused(problem);
            number = *next;
        }
        // A savepoint keeps the transaction usable after the key refused the number (a server
        // aborts the whole transaction on an error otherwise).
        c.exec(QStringLiteral("SAVEPOINT document_number")).finish();
        try {
            insert(number);
        } catch (const DbError &e) {
            c.exec(QStringLiteral("ROLLBACK TO SAVEPOINT document_number")).finish();
            c.exec(QStringLiteral("RELEASE SAVEPOINT document_number")).finish();
            if (e.kind() != DbError::Kind::Duplicate)
                throw;
            continue; // taken meanwhile: the number after the new highest
        }
        c.exec(QStringLiteral("RELEASE SAVEPOINT document_number")).finish();
        return number;
    }
    throw DbError(DbError::Kind::Lock, DocumentNumber::problemText(DocumentNumber::Problem::BadLast));
}

} // namespace DocumentNumbers
