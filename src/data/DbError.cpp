#include "data/DbError.h"

DbError::DbError(const QString &text, bool lock)
    : std::runtime_error(text.toStdString()), m_text(text), m_lock(lock)
{
}

DbError DbError::fromSql(const QSqlError &e, const QString &context)
{
    const QString code = e.nativeErrorCode();
    // SQLite: 5 SQLITE_BUSY, 6 SQLITE_LOCKED (extended codes keep the low byte).
    // PostgreSQL: 55P03 lock_not_available, 40P01 deadlock, 40001 serialization failure.
    bool lock = false;
    bool isInt = false;
    const int n = code.toInt(&isInt);
    if (isInt)
        lock = (n & 0xff) == 5 || (n & 0xff) == 6;
    else
        lock = code == QLatin1String("55P03") || code == QLatin1String("40P01")
               || code == QLatin1String("40001");
    const QString lower = e.text().toLower();
    if (lower.contains(QLatin1String("database is locked"))
        || lower.contains(QLatin1String("database table is locked")))
        lock = true;
    QString text = e.text().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("database error");
    if (!context.isEmpty())
        text += QStringLiteral("\n") + context;
    return DbError(text, lock);
}
