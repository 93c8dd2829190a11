/*
 * Creates on a test connection the register tables that the register windows read and write, so
 * tests can seed rows and check what a save wrote. Every statement is "create table if not
 * exists", so calling it again on a connection that already has a table leaves that table and its
 * rows as they are. Codes are declared unique, so a second row with a taken code is refused by the
 * database itself, apart from any check the windows make. The customer and supply tables have
 * identical columns, so one seeding routine can fill either.
 */
#pragma once

#include "data/Connection.h"

// Until the schema makes them: the register tables with their unique codes.
inline void ensureRegisterTables(Connection &c)
{
    // Only type_fuel, tank_fuel, head_fuel, order1 and service1 have an autoincrement key; the
    // others are keyed only by their unique code. The maker and sale tables name their pay column
    // plain "salary", without the prefix their other columns carry. No foreign keys are declared,
    // so head_fuel.tank_fuel_no and the order1 and service1 part codes may name rows that do not
    // exist.
    const QStringList ddl = {
        "create table if not exists type_fuel (type_fuel_auto integer primary key autoincrement, type_fuel_no varchar(3) unique, type_fuel_name varchar(40), type_fuel_desp varchar(100))",
        "create table if not exists type (type_no varchar(3) unique, type_name varchar(50))",
        "create table if not exists tank_fuel (tank_fuel_auto integer primary key autoincrement, tank_fuel_no varchar(3) unique, tank_fuel_name varchar(40), tank_fuel_type varchar(30), tank_fuel_desp varchar(100))",
        "create table if not exists head_fuel (head_fuel_auto integer primary key autoincrement, head_fuel_no varchar(3) unique, head_fuel_name varchar(40), head_fuel_type varchar(30), head_fuel_desp varchar(100), tank_fuel_no varchar(3))",
        "create table if not exists customer (cust_no varchar(5) unique, cust_flag varchar(1), cust_head varchar(6), cust_name varchar(100), cust_card varchar(13), cust_birth varchar(10), cust_attn varchar(50), cust_add1 varchar(80), cust_add2 varchar(80), cust_add3 varchar(80), cust_add4 varchar(80), cust_add5 varchar(1), cust_zip varchar(5), cust_tel varchar(25), cust_fax varchar(25), cust_cre varchar(6), cust_disc double precision, cust_group varchar(1))",
        "create table if not exists supply (cust_no varchar(5) unique, cust_flag varchar(1), cust_head varchar(6), cust_name varchar(100), cust_card varchar(13), cust_birth varchar(10), cust_attn varchar(50), cust_add1 varchar(80), cust_add2 varchar(80), cust_add3 varchar(80), cust_add4 varchar(80), cust_add5 varchar(1), cust_zip varchar(5), cust_tel varchar(25), cust_fax varchar(25), cust_cre varchar(6), cust_disc double precision, cust_group varchar(1))",
        "create table if not exists person (per_no varchar(10) unique, per_name varchar(50), per_posi varchar(50), per_card varchar(13), per_birth varchar(10), per_add1 varchar(80), per_add2 varchar(80), per_add3 varchar(80), per_add4 varchar(80), per_add5 varchar(1), per_zip varchar(5), per_tel varchar(25), per_fax varchar(25), per_salary double precision, per_com varchar(6), per_group varchar(1))",
        "create table if not exists maker (mak_no varchar(10) unique, mak_name varchar(50), mak_com double precision, mak_add1 varchar(80), mak_add2 varchar(80), mak_add3 varchar(80), mak_add4 varchar(80), mak_zip varchar(5), mak_tel varchar(25), salary double precision)",
        "create table if not exists sale (sale_no varchar(5) unique, sale_name varchar(80), sale_com double precision, sale_add1 varchar(80), sale_add2 varchar(80), sale_add3 varchar(80), sale_add4 varchar(80), sale_zip varchar(5), sale_tel varchar(25), salary double precision)",
        "create table if not exists product (pro_no varchar(15) unique, pro_name varchar(50), attrib varchar(20), pro_group varchar(5), pro_bprice double precision, pro_sprice double precision, pro_rprice double precision, earn double precision, fine double precision, f_vat varchar(1), warn_term varchar(10), pro_total double precision, pro_unit varchar(10), pro_pack varchar(15), pro_rorder double precision, last_buy varchar(10), last_sale varchar(10), inven_no varchar(2), inv_no varchar(11), fp varchar(1), pro_sp2 double precision, pro_sp3 double precision, pro_sp4 double precision, pro_sp5 double precision, cut_stock varchar(1), tax_rate double precision)",
        "create table if not exists order1 (auto integer primary key autoincrement, pro_no varchar(15), pro_qty double precision, stk_post double precision)",
        "create table if not exists service1 (auto integer primary key autoincrement, spr_no varchar(15), qty double precision, stk_post double precision)",
    };
    // Each statement runs on its own through execWrite, in list order. Since no table refers to
    // another, the order is not significant.
    for (const QString &s : ddl)
        c.execWrite(s);
}
