#pragma once

#include <QSqlError>
#include <QString>
#include <stdexcept>

// The one error that database work throws: the engine's own text, and whether the engine
// refused the work because another connection holds a lock (the user may simply save again).
class DbError : public std::runtime_error
{
public:
    DbError(const QString &text, bool lock);
    static DbError fromSql(const QSqlError &e, const QString &context = QString());

    const QString &text() const { return m_text; }
    bool isLock() const { return m_lock; }

private:
    QString m_text;
    bool m_lock;
};
