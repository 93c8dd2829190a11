#include "data/DbError.h"

DbError::DbError(Kind kind, const QString &text, const QString &statement)
    : std::runtime_error(text.toStdString()), m_kind(kind), m_text(text), m_statement(statement)
{
}

DbError::Kind DbError::kindOfCode(const QString &nativeCode)
{
    const QString code = nativeCode.trimmed();
    if (code.isEmpty())
        return Kind::Other;
    // SQLSTATEs are always five characters (many all digits); SQLite's codes have at most four.
    bool isNumber = false;
    const int n = code.toInt(&isNumber);
    if (isNumber && code.size() < 5) {
        // SQLite result codes; the low byte is the primary code of an extended one.
        switch (n & 0xff) {
        case 5:  // SQLITE_BUSY
        case 6:  // SQLITE_LOCKED
            return Kind::Lock;
        case 19: // SQLITE_CONSTRAINT
            // 2067 SQLITE_CONSTRAINT_UNIQUE, 1555 SQLITE_CONSTRAINT_PRIMARYKEY
            return n == 2067 || n == 1555 ? Kind::Duplicate : Kind::Constraint;
        case 8:  // SQLITE_READONLY
            return Kind::ReadOnly;
        case 11: // SQLITE_CORRUPT
            return Kind::Damaged;
        case 26: // SQLITE_NOTADB
            return Kind::NotDatabase;
        case 3:  // SQLITE_PERM
        case 14: // SQLITE_CANTOPEN
        case 23: // SQLITE_AUTH
            return Kind::CannotOpen;
        default:
            return Kind::Other;
        }
    }
    // PostgreSQL SQLSTATE.
    if (code == QLatin1String("55P03") || code == QLatin1String("40P01") || code == QLatin1String("40001")
        || code == QLatin1String("57014")) // lock_not_available, deadlock, serialization, lock timeout
        return Kind::Lock;
    if (code == QLatin1String("23505"))
        return Kind::Duplicate;
    if (code.startsWith(QLatin1String("23")))
        return Kind::Constraint;
    if (code == QLatin1String("25006"))
        return Kind::ReadOnly;
    if (code == QLatin1String("XX001") || code == QLatin1String("XX002"))
        return Kind::Damaged;
    if (code.startsWith(QLatin1String("08")) || code.startsWith(QLatin1String("28"))
        || code == QLatin1String("3D000") || code == QLatin1String("42501"))
        return Kind::CannotOpen;
    return Kind::Other;
}

DbError DbError::fromSql(const QSqlError &e, const QString &statement)
{
    QString text = e.databaseText().trimmed();
    if (text.isEmpty())
        text = e.text().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("database error");
    DbError out(kindOfCode(e.nativeErrorCode()), text, statement);
    out.m_code = e.nativeErrorCode();
    return out;
}
