#include "StockFixture.h"

StockFixture::StockFixture(const QString &path)
{
    conn.open(path);
    // The schema makes these; the fallback keeps the reports testable on their own.
    conn.execWrite(QStringLiteral(
        "create table if not exists product (pro_no varchar(15), pro_name varchar(50), pro_group varchar(5), "
        "pro_bprice double precision, pro_sprice double precision, pro_total double precision, "
        "pro_unit varchar(10), pro_rorder double precision, last_buy varchar(10), last_sale varchar(10))"));
    conn.execWrite(QStringLiteral(
        "create table if not exists order1 (inv_no varchar(11), pro_no varchar(15), pro_qty double precision, stk_post double precision)"));
    conn.execWrite(QStringLiteral(
        "create table if not exists service1 (serv_no varchar(11), spr_no varchar(15), qty double precision, stk_post double precision)"));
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
    conn.execWrite(QStringLiteral("insert into order1 (pro_no, pro_qty, stk_post) values (:c, :q, :p)"),
                   {{"c", code}, {"q", qty}, {"p", post}});
}

void StockFixture::used(const QString &code, double qty, double post)
{
    conn.execWrite(QStringLiteral("insert into service1 (spr_no, qty, stk_post) values (:c, :q, :p)"),
                   {{"c", code}, {"q", qty}, {"p", post}});
}
