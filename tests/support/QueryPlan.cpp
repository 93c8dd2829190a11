/*
 * Returns the plan an engine picks for a statement as text, with one path for SQLite and another
 * for the server, and checks a plan for a named index.
 */
#include "QueryPlan.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlRecord>
#include <algorithm>

namespace QueryPlan {

QString of(Connection &c, const QString &sql, const SqlParams &params)
{
    QString out;
    if (!c.isServer()) {
        // SQLite accepts bound values in EXPLAIN QUERY PLAN and gives each step's text in its
        // detail column.
        for (const QSqlRecord &r : c.rows(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params))
            out += r.value(QStringLiteral("detail")).toString() + QLatin1Char('\n');
        return out;
    }
    // The server prepares no EXPLAIN, so the test's own values are written into the statement,
    // longest name first so that :pa never eats the start of :pab.
    QString text = sql;
    SqlParams sorted = params;
    std::sort(sorted.begin(), sorted.end(),
              [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });
    QSqlDriver *driver = c.database().driver();
    for (const auto &p : sorted) {
        // Each value becomes a literal through the driver's own formatting, so strings get the
        // server's quoting.
        const QVariant v = Connection::boundValue(p.second);
        QSqlField f(QString(), v.metaType());
        f.setValue(v);
        // The trailing word boundary keeps a name from matching the start of a longer name that is
        // still in the text.
        text.replace(QRegularExpression(QLatin1Char(':') + QRegularExpression::escape(p.first) + QStringLiteral("\\b")),
                     driver->formatValue(f));
    }
    // Sequential scans are turned off only for this EXPLAIN and reset afterwards, so the session's
    // later statements are planned normally.
    c.exec(QStringLiteral("set enable_seqscan = off")).finish();
    for (const QSqlRecord &r : c.rows(QStringLiteral("EXPLAIN ") + text))
        out += r.value(0).toString() + QLatin1Char('\n');
    c.exec(QStringLiteral("reset enable_seqscan")).finish();
    return out;
}

bool usesIndex(const QString &plan, const QString &index)
{
    const QString name = QRegularExpression::escape(index);
    // The name is escaped and must end at a word boundary, so ix_a is not found in a plan that
    // uses ix_ab.
    return plan.contains(QRegularExpression(QStringLiteral("INDEX %1\\b").arg(name)))
        || plan.contains(QRegularExpression(QStringLiteral("Index (Only )?Scan (Backward )?using %1\\b").arg(name)))
        || plan.contains(QRegularExpression(QStringLiteral("Bitmap Index Scan on %1\\b").arg(name)));
}

} // namespace QueryPlan
