#pragma once

#include <QSqlError>
#include <QString>
#include <stdexcept>

// The one error that database work throws. It says what kind of failure it was, from the
// engine's own error code (SQLite's extended result codes, PostgreSQL's SQLSTATE), so that
// windows choose their message by kind and no code reads an engine's message text. Mistakes
// of the program itself (a parameter with no value, an unknown column) are std::logic_error.
class DbError : public std::runtime_error
{
public:
    enum class Kind {
        Lock,         // another connection holds a lock, or the server refused a serialization
        Duplicate,    // a unique key already holds the value
        Constraint,   // another constraint (not null, check, foreign key)
        RowGone,      // the row being changed or removed is no longer there
        ReadOnly,     // the file or the server refuses writing
        Damaged,      // the file's pages are damaged
        NotDatabase,  // the file is not a database at all
        CannotOpen,   // the file or server cannot be opened (missing, no permission, refused)
        Other,
    };

    DbError(Kind kind, const QString &text, const QString &statement = QString());
    static DbError fromSql(const QSqlError &e, const QString &statement = QString());
    // The kind an engine's native error code stands for: a number is SQLite's (extended) result
    // code, five characters PostgreSQL's SQLSTATE.
    static Kind kindOfCode(const QString &nativeCode);

    Kind kind() const { return m_kind; }
    bool isLock() const { return m_kind == Kind::Lock; }
    bool isDuplicate() const { return m_kind == Kind::Duplicate; }
    // The engine's text (or ours), for the error box; never SQL.
    const QString &text() const { return m_text; }
    const QString &nativeCode() const { return m_code; }
    // The statement that failed, for a developer's eyes only (tests, debugging).
    const QString &statement() const { return m_statement; }

private:
    Kind m_kind;
    QString m_text;
    QString m_statement;
    QString m_code;
};
