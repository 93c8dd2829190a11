/*
 * Seeds the rows the purchase tests start from and drives the purchasing window Tmobile_service as
 * a clerk would. The free functions write settings, supplier, staff and part rows through
 * Connection and Schema::insertRow. Session owns a temporary database, its connection, scripted
 * prompt answers and a guarded pointer to the window, and its constructor seeds a fixed set of
 * rows. open() must come before newDocument, addLine, changeLine or panel(), since these use
 * window. The destructor closes the window and puts the user level back to 0.
 */
#include "PurchaseFixture.h"

#include "data/AppSettings.h"
#include "data/Schema.h"
#include "data/StockQuantity.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace PurchaseFixture {

void settings(Connection &c, const QString &fPer1, const QString &prefix)
{
    // There is no where clause, so every settings row is updated, and the one :p value fills both
    // prefix columns.
    c.execWrite(QStringLiteral("update sevrsys set f_per1 = :f, prefix3 = :p, prefix4 = :p"), {{"f", fPer1}, {"p", prefix}});
}

void supplier(Connection &c, const QString &code, const QString &name, const QString &term, double disc,
              const QVariantMap &more)
{
    // The named columns are inserted after copying more, so they override any same keys passed in
    // more.
    QVariantMap row = more;
    row.insert(QStringLiteral("CUST_NO"), code);
    row.insert(QStringLiteral("CUST_NAME"), name);
    row.insert(QStringLiteral("CUST_CRE"), term);
    row.insert(QStringLiteral("CUST_DISC"), disc);
    Schema::insertRow(c, QStringLiteral("supply"), row);
}

void staff(Connection &c, const QString &code, const QString &name)
{
    Schema::insertRow(c, QStringLiteral("sale"), {{QStringLiteral("SALE_NO"), code}, {QStringLiteral("SALE_NAME"), name}});
}

void part(Connection &c, const QString &code, const QString &name, double buyPrice, double opening, const QString &unit,
          const QString &warranty, double taxRate)
{
    // The sale price is always 1.3 times the buy price (100 gives 130), and PRO_TOTAL holds the
    // opening quantity.
    Schema::insertRow(c, QStringLiteral("product"),
                      {{QStringLiteral("PRO_NO"), code}, {QStringLiteral("PRO_NAME"), name},
                       {QStringLiteral("PRO_BPRICE"), buyPrice}, {QStringLiteral("PRO_SPRICE"), buyPrice * 1.3},
                       {QStringLiteral("PRO_TOTAL"), opening}, {QStringLiteral("PRO_UNIT"), unit},
                       {QStringLiteral("WARN_TERM"), warranty}, {QStringLiteral("TAX_RATE"), taxRate}});
}

// db is declared before conn, so the temporary database already exists when its path is opened
// here.
Session::Session(const QString &fPer1) : conn(QStringLiteral("t_purchase"))
{
    conn.open(db.path());
    settings(conn, fPer1);
    supplier(conn, QStringLiteral("S0001"), QStringLiteral("ห้างหุ้นส่วนจำกัด ศรีสยามอะไหล่ยนต์"), QStringLiteral("30 ว."), 5,
             {{QStringLiteral("CUST_ADD1"), QStringLiteral("45/2 ถนนเพชรบุรี")},
              {QStringLiteral("CUST_ADD4"), QStringLiteral("กรุงเทพฯ")}, {QStringLiteral("CUST_ZIP"), QStringLiteral("10400")},
              {QStringLiteral("CUST_TEL"), QStringLiteral("02-251-0000")}, {QStringLiteral("CUST_FAX"), QStringLiteral("02-251-0001")}});
    staff(conn, QStringLiteral("E01"), QStringLiteral("สมชาย ใจดี"));
    staff(conn, QStringLiteral("E02"), QStringLiteral("วิไล รักงาน"));
    part(conn, QStringLiteral("P10"), QStringLiteral("ไส้กรองน้ำมันเครื่อง"), 100, 0, QStringLiteral("ลูก"));
    part(conn, QStringLiteral("BK-250"), QStringLiteral("ผ้าเบรกหน้า"), 250, 5, QStringLiteral("ชุด"), QStringLiteral("6 ด."));
}

Session::~Session()
{
    // window is a QPointer, so it is null if the window was already deleted. Deferred deletions
    // still pending are run while the connection and database members are still alive.
    if (window)
        window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Puts the level back so the next test does not inherit the one set by open().
    AppSettings::setUserLevel(0);
}

Tmobile_service *Session::open()
{
    // The level is set before the window is built; levelGates changes level before calling open().
    AppSettings::setUserLevel(level);
    window = new Tmobile_service;
    window->show();
    window->activateWindow();
    // A window that does not become active only gives a warning, and the test goes on.
    if (!QTest::qWaitForWindowActive(window))
        qWarning("the purchasing window did not become active: focus checks will fail");
    return window;
}

QVariant Session::value(const QString &sql, const SqlParams &p)
{
    return conn.scalar(sql, p);
}

int Session::count(const QString &table, const QString &where)
{
    // table and where are pasted into the SQL text, not bound. For example, ("order0", "inv_no =
    // 'X'") gives "select count(*) from order0 where inv_no = 'X'"; an empty where counts every
    // row.
    return conn.scalar(QStringLiteral("select count(*) from ") + table + (where.isEmpty() ? QString() : QStringLiteral(" where ") + where))
        .toInt();
}

double Session::onHand(const QString &code)
{
    return StockQuantity::partOnHand(conn, code);
}

void Session::newDocument(const QString &supplierCode, const QString &date, const QString &staffName)
{
    // Checked before the save, across every head: only with order0 empty is the first-number
    // question expected, so one cancel is queued for it. numbersPerHead seeds another head's row
    // and answers by hand.
    const bool first = count(QStringLiteral("order0")) == 0;
    window->addDocument();
    window->setSupplierSearchByName(false);
    window->supplierSearchBox()->setText(supplierCode);
    window->acceptSupplier();
    if (!date.isEmpty())
        window->setBoxText(QStringLiteral("INV_DATE"), date);
    window->setBoxText(QStringLiteral("SALE_NAME"), staffName);
    window->staffChosen();
    if (first)
        prompts.answerCancel(); // the offered first number
    window->saveDocument();
}

void Session::addLine(const QString &code, const QString &qty, const QString &price, const QString &disc,
                      const QString &name)
{
    panel()->addLine();
    panel()->codeBox()->setText(code);
    QTest::keyClick(panel()->codeBox(), Qt::Key_Return);
    if (code.isEmpty())
        panel()->nameBox()->setText(name);
    panel()->quantityBox()->setText(qty);
    // A null price or discount leaves the panel's own value, such as the part's buy price; passing
    // "" instead would empty the box.
    if (!price.isNull())
        panel()->priceBox()->setText(price);
    if (!disc.isNull())
        panel()->discountBox()->setText(disc);
    panel()->confirm();
}

void Session::changeLine(int row, const QString &qty, const QString &price)
{
    // Choosing the row first is needed because editLine works on the line chosen in the grid.
    window->linesGrid()->selectRow(row);
    panel()->editLine();
    panel()->quantityBox()->setText(qty);
    if (!price.isNull())
        panel()->priceBox()->setText(price);
    panel()->confirm();
}

} // namespace PurchaseFixture
