/*
 * Seeds the test database through one Connection opened on the given path: product rows for parts,
 * order1 rows for stock bought and service1 rows for stock used.
 */
#include "StockFixture.h"

StockFixture::StockFixture(const QString &path)
{
    conn.open(path);
}

void StockFixture::part(const QString &code, const QVariant &name, const QVariant &opening, const QVariant &reorder,
                        const QString &group, const QString &unit)
{
    conn.execWrite(QStringLiteral("insert into product (pro_no, pro_name, pro_total, pro_rorder, pro_group, pro_unit) "
                                  "values (:c, :n, :t, :r, :g, :u)"),
                   {{"c", code}, {"n", name}, {"t", opening}, {"r", reorder}, {"g", group}, {"u", unit}});
}

void StockFixture::bought(const QString &code, double qty, double post)
{
    // Purchase lines are keyed by pro_no, and the tests pass a post of 0 for a line they expect
    // the stock count to skip.
    conn.execWrite(QStringLiteral("insert into order1 (pro_no, pro_qty, stk_post) values (:c, :q, :p)"),
                   {{"c", code}, {"q", qty}, {"p", post}});
}

void StockFixture::used(const QString &code, double qty, double post)
{
    conn.execWrite(QStringLiteral("insert into service1 (spr_no, qty, stk_post) values (:c, :q, :p)"),
                   {{"c", code}, {"q", qty}, {"p", post}});
}
