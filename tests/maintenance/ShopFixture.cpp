#include "ShopFixture.h"

#include "core/DocumentTotals.h"
#include "data/AppSettings.h"
#include "data/Schema.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace ShopFixture {

void settings(Connection &c, const QString &fPer1, const QString &category, const QString &prefix)
{
    c.execWrite(QStringLiteral("update sevrsys set f_per1 = :f, catagory = :c, prefix1 = :p"),
                {{"f", fPer1}, {"c", category}, {"p", prefix}});
    c.execWrite(QStringLiteral("update norimsys set of_name = :n, of_add1 = :a"),
                {{"n", QStringLiteral("อู่ซ่อมสำนักงาน")}, {"a", QStringLiteral("99 ถนนพระราม 4")}});
}

void owner(Connection &c, const QString &code, const QString &name, const QString &term, const QVariantMap &more)
{
    QVariantMap row = more;
    row.insert(QStringLiteral("CUST_NO"), code);
    row.insert(QStringLiteral("CUST_NAME"), name);
    row.insert(QStringLiteral("CUST_CRE"), term);
    Schema::insertRow(c, QStringLiteral("customer"), row);
}

void vehicle(Connection &c, const QString &code, const QString &name, const QString &custNo, const QVariantMap &more)
{
    QVariantMap row = more;
    row.insert(QStringLiteral("PRO_NO"), code);
    row.insert(QStringLiteral("PRO_NAME"), name);
    row.insert(QStringLiteral("PRO_CUST"), custNo);
    Schema::insertRow(c, QStringLiteral("project"), row);
}

void mechanic(Connection &c, const QString &code, const QString &name, double share)
{
    Schema::insertRow(c, QStringLiteral("maker"),
                      {{QStringLiteral("MAK_NO"), code}, {QStringLiteral("MAK_NAME"), name}, {QStringLiteral("MAK_COM"), share}});
}

void part(Connection &c, const QString &code, const QString &name, double price, double opening, const QString &unit,
          double taxRate)
{
    Schema::insertRow(c, QStringLiteral("product"),
                      {{QStringLiteral("PRO_NO"), code}, {QStringLiteral("PRO_NAME"), name},
                       {QStringLiteral("PRO_SPRICE"), price}, {QStringLiteral("PRO_TOTAL"), opening},
                       {QStringLiteral("PRO_UNIT"), unit}, {QStringLiteral("TAX_RATE"), taxRate}});
}

void job(Connection &c, const QString &number, const QVariantMap &more)
{
    QVariantMap row{{QStringLiteral("SERV_NO"), number},
                    {QStringLiteral("SERV_DATE"), QStringLiteral("01/02/2567")},
                    {QStringLiteral("CUST_NO"), QStringLiteral("C0001")},
                    {QStringLiteral("CUST_NAME"), QStringLiteral("กองพาหนะ")},
                    {QStringLiteral("CUST_CRE"), QStringLiteral("สด")},
                    {QStringLiteral("SER_NO1"), QStringLiteral("กข-1234")},
                    {QStringLiteral("EVAL_DATE"), QStringLiteral("  /  /    ")},
                    {QStringLiteral("FINI_DATE"), QStringLiteral("  /  /    ")},
                    {QStringLiteral("RECV_DATE"), QStringLiteral("  /  /    ")},
                    {QStringLiteral("DUE_DATE"), QStringLiteral("  /  /    ")},
                    {QStringLiteral("MAKER_NAME"), QStringLiteral("สมศักดิ์ ช่างใหญ่")},
                    {QStringLiteral("TYPE_BUSINESS"), QStringLiteral("0")},
                    {QStringLiteral("SPR_NO"), QStringLiteral("0")}};
    for (auto it = more.constBegin(); it != more.constEnd(); ++it)
        row.insert(it.key(), it.value());
    Schema::insertRow(c, QStringLiteral("service"), row);
}

void line(Connection &c, const QString &job, const QString &code, double qty, double price, double disc,
          double taxRate)
{
    const auto part = c.rows(QStringLiteral("select pro_name, pro_unit from product where pro_no = :c"), {{"c", code}});
    Schema::insertRow(c, QStringLiteral("service1"),
                      {{QStringLiteral("SERV_NO"), job}, {QStringLiteral("SPR_NO"), code},
                       {QStringLiteral("DESCRIP"), part.isEmpty() ? QString() : part.first().value(0).toString()},
                       {QStringLiteral("U_NAME"), part.isEmpty() ? QString() : part.first().value(1).toString()},
                       {QStringLiteral("QTY"), qty}, {QStringLiteral("P_PERU"), price},
                       {QStringLiteral("DISC"), disc}, {QStringLiteral("SUM"), lineAmount(qty, price, disc).toDouble()},
                       {QStringLiteral("TAX_RATE"), taxRate}, {QStringLiteral("CUT_STOCK"), QStringLiteral("1")},
                       {QStringLiteral("STK_POST"), code.startsWith(QLatin1Char('0')) ? 0.0 : 1.0}});
}

Session::Session(const QString &fPer1, const QString &category) : conn(QStringLiteral("t_job"))
{
    conn.open(db.path());
    settings(conn, fPer1, category);
    owner(conn, QStringLiteral("C0001"), QStringLiteral("กองพาหนะ"), QStringLiteral("30 ว."),
          {{QStringLiteral("CUST_ADD1"), QStringLiteral("12 ถนนสาทร")}, {QStringLiteral("CUST_ADD4"), QStringLiteral("กรุงเทพฯ")},
           {QStringLiteral("CUST_TEL"), QStringLiteral("02-111-2222")}});
    vehicle(conn, QStringLiteral("กข-1234"), QStringLiteral("รถตู้ส่วนกลาง"), QStringLiteral("C0001"),
            {{QStringLiteral("PRO_BRAND"), QStringLiteral("โตโยต้า")}, {QStringLiteral("PRO_MODEL"), QStringLiteral("ไฮเอซ")},
             {QStringLiteral("PRO_COLOR"), QStringLiteral("ขาว")}});
    mechanic(conn, QStringLiteral("M01"), QStringLiteral("สมศักดิ์ ช่างใหญ่"), 20);
}

Session::~Session()
{
    if (window && window->partsWindow())
        window->partsWindow()->close();
    if (window)
        window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    AppSettings::setUserLevel(0);
}

TRecieve_Rent *Session::open()
{
    AppSettings::setUserLevel(level);
    AppSettings::setJobKind(1);
    window = new TRecieve_Rent;
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        qWarning("the job window did not become active: focus checks will fail");
    return window;
}

QVariant Session::value(const QString &sql, const SqlParams &p)
{
    return conn.scalar(sql, p);
}

int Session::count(const QString &table, const QString &where, const SqlParams &p)
{
    return conn.scalar(QStringLiteral("select count(*) from ") + table + (where.isEmpty() ? QString() : QStringLiteral(" where ") + where), p)
        .toInt();
}

void Session::click(const QString &text)
{
    QAbstractButton *found = nullptr;
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
        if (b->text() == text && b->isVisible())
            found = b;
    QVERIFY2(found, qPrintable(QStringLiteral("no button ") + text));
    QVERIFY2(found->isEnabled(), qPrintable(QStringLiteral("button disabled: ") + text));
    found->click();
}

void Session::addWithVehicle(const QString &code)
{
    click(QStringLiteral("เ&พิ่ม"));
    QLineEdit *search = window->searchBox(TRecieve_Rent::VehiclePage);
    search->setText(code);
    window->searchVehicle();
    window->acceptVehicle();
}

} // namespace ShopFixture
