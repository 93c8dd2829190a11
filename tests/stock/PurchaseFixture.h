#pragma once

#include "ScriptedPrompts.h"
#include "TempDatabase.h"

#include "data/Connection.h"
#include "stock/PurchaseLinePanel.h"
#include "stock/Tmobile_service.h"

#include <QPointer>
#include <QString>
#include <QVariantMap>

// Rows the purchase tests start from, and a purchasing window on them driven as a clerk would.
namespace PurchaseFixture {

// The settings row: tax system ("0" lump-sum, "1" VAT) and the prefixes of both.
void settings(Connection &c, const QString &fPer1, const QString &prefix = QStringLiteral("PO01"));
void supplier(Connection &c, const QString &code, const QString &name, const QString &term, double disc = 0,
              const QVariantMap &more = {});
void staff(Connection &c, const QString &code, const QString &name);
void part(Connection &c, const QString &code, const QString &name, double buyPrice, double opening = 0,
          const QString &unit = QStringLiteral("ชิ้น"), const QString &warranty = QString(), double taxRate = 0);

// A database with supplier S0001 (term "30 ว.", discount 5 %), staff member E01 and parts
// P10 (nothing on hand) and BK-250 (5 on hand, warranty "6 ด.").
struct Session
{
    explicit Session(const QString &fPer1 = QStringLiteral("0"));
    ~Session();
    Tmobile_service *open();
    PurchaseLinePanel *panel() const { return window->linePanel(); }
    QVariant value(const QString &sql, const SqlParams &p = {});
    int count(const QString &table, const QString &where = QString());
    double onHand(const QString &code);
    // "เ&พิ่ม", the supplier by code on the search page, the staff member, the date (empty: as
    // proposed), "บัน&ทึก" (the first number of a head taken as offered).
    void newDocument(const QString &supplier = QStringLiteral("S0001"), const QString &date = QString(),
                     const QString &staffName = QStringLiteral("สมชาย ใจดี"));
    // "เพิ่ม" on the line panel: the code typed and Enter (empty: a free item named name), then
    // the boxes, "ตกลง".
    void addLine(const QString &code, const QString &qty, const QString &price = QString(),
                 const QString &disc = QString(), const QString &name = QString());
    // "แก้ไข" on the line in row, the quantity (and price) typed, "ตกลง".
    void changeLine(int row, const QString &qty, const QString &price = QString());

    TempDatabase db;
    ScriptedPrompts prompts;
    Connection conn;
    QPointer<Tmobile_service> window;
    int level = 1;
};

} // namespace PurchaseFixture
