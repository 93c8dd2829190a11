#pragma once

#include "ScriptedPrompts.h"
#include "TempDatabase.h"

#include "data/Connection.h"
#include "maintenance/TRecieve_Rent.h"
#include "platform/CashDrawer.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// Rows the job tests start from, written through a connection of the test's own, and a job
// window on them driven as a clerk would.
namespace ShopFixture {

// The settings row: tax system ("0" flat rate, "1" VAT), repair category, prefix.
void settings(Connection &c, const QString &fPer1, const QString &category = QStringLiteral("0"),
              const QString &prefix = QStringLiteral("SERV"));
void owner(Connection &c, const QString &code, const QString &name, const QString &term = QStringLiteral("สด"),
           const QVariantMap &more = {});
void vehicle(Connection &c, const QString &code, const QString &name, const QString &custNo,
             const QVariantMap &more = {});
void mechanic(Connection &c, const QString &code, const QString &name, double share);
void part(Connection &c, const QString &code, const QString &name, double price, double opening = 0,
          const QString &unit = QStringLiteral("ชิ้น"), double taxRate = 7);
// A job row as a window would have written it (the columns not given empty or 0).
void job(Connection &c, const QString &number, const QVariantMap &more = {});
void line(Connection &c, const QString &job, const QString &code, double qty, double price,
          double disc = 0, double taxRate = 7);

// A cash drawer that only counts.
struct CountingDrawer : CashDrawer
{
    CountingDrawer() : previous(CashDrawer::install(this)) {}
    ~CountingDrawer() override { CashDrawer::install(previous); }
    void open(const QString &port) override { ports << port; }
    QStringList ports;
    CashDrawer *previous;
};

// A database with a flat-rate office, an owner C0001 with a vehicle กข-1234 and a mechanic.
struct Session
{
    explicit Session(const QString &fPer1 = QStringLiteral("0"), const QString &category = QStringLiteral("0"));
    ~Session();
    // Opens the job window (after the test added its rows).
    TRecieve_Rent *open();
    QVariant value(const QString &sql, const SqlParams &p = {});
    int count(const QString &table, const QString &where = QString(), const SqlParams &p = {});
    void click(const QString &text);
    // "เ&พิ่ม", the vehicle chosen by code, "&ตกลง".
    void addWithVehicle(const QString &code = QStringLiteral("กข-1234"));

    TempDatabase db;
    ScriptedPrompts prompts;
    CountingDrawer drawer;
    Connection conn;
    QPointer<TRecieve_Rent> window;
    int level = 1;
};

} // namespace ShopFixture
