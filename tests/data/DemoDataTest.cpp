/*
 * Checks the demo generator. DemoData::fillDemo fills a fresh temporary database at a given scale,
 * and the test then queries the result for row counts, stock and fuel balances, document
 * numbering, barcode check digits, date ranges and pictures. fillsEveryTableSoundly runs once for
 * each row of its _data slot. sameDemoEveryTime fills two separate databases and compares a
 * fingerprint of each. Each case opens its own TempDatabase through a Connection before filling
 * it, and a second fill of a database that already holds data must throw DbError.
 */
#include "TempDatabase.h"
#include "TestMain.h"

#include "data/Connection.h"
#include "data/DemoData.h"
#include "data/Schema.h"

#include <QDir>
#include <QTest>
#include <algorithm>

class DemoDataTest : public QObject
{
    Q_OBJECT
private slots:
    void fillsEveryTableSoundly_data();
    void fillsEveryTableSoundly();
    void sameDemoEveryTime();
};

// Supplies the scale column; QtTest runs fillsEveryTableSoundly once for each row added here.
void DemoDataTest::fillsEveryTableSoundly_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("scale 1") << 1;
    // Past 20 the office also grows older and busier: three years at 25.
    QTest::newRow("scale 25") << 25;
}

void DemoDataTest::fillsEveryTableSoundly()
{
    QFETCH(int, scale);
    // A larger demo is made on the file; a server gets one by --copy-to-server.
    if (scale > 1 && TempDatabase::serverEngine())
        QSKIP("the larger demo is made on the file");
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    c.open(db.path());
    bool hookRan = false;
    // The callback receives the connection being filled. The market row it writes must show up in
    // the summary, because the loop below compares every table's real count with s.rows.
    const DemoData::Summary s = DemoData::fillDemo(c, db.folder(), scale, [&](Connection &conn) {
        hookRan = true;
        Schema::insertRow(conn, QStringLiteral("market"), {{"USRNAME", "admin"}, {"AC1", 1}});
    });
    QVERIFY(hookRan);
    // Every table except ops_log must be non-empty, and its row count in the database must equal
    // the summary's figure.
    for (const QString &t : Schema::tableNames()) {
        if (t == QLatin1String("ops_log"))
            continue; // restores, copies and repairs: a new demo has had none
        QVERIFY2(s.rows.value(t) > 0, qPrintable(t));
        QCOMPARE(c.scalar(QStringLiteral("select count(*) from %1").arg(t)).toInt(), s.rows.value(t));
    }
    // Minimum sizes grow linearly with scale: at scale 25 that is at least 600 projects, 6250
    // products and 5000 use rows.
    QVERIFY(s.rows.value("project") >= 24 * scale);
    QVERIFY(s.rows.value("product") >= 250 * scale);
    QVERIFY(s.rows.value("use") >= 200 * scale);

    // A tank never gives more than it received, at any moment: intake and dispensing in time order.
    struct Move {
        QString tank;
        QDate day;
        QString time;
        double litres;
    };
    // Intake rows from fill become positive litres keyed by pro_no, and dispensing rows from fuel
    // become negative ones. Fill rows are pushed first, so the stable sort keeps intake ahead of
    // dispensing when tank, day and time are equal.
    QVector<Move> moves;
    for (const QSqlRecord &r :
         c.rows(QStringLiteral("select pro_no, euse_date, time_beg, fuel_count from fill")))
        moves.push_back(
            {r.value(0).toString(), r.value(1).toDate(), r.value(2).toString(), r.value(3).toDouble()});
    for (const QSqlRecord &r :
         c.rows(QStringLiteral("select tank_no, efuel_date, fuel_time, fuel_count from fuel")))
        moves.push_back(
            {r.value(0).toString(), r.value(1).toDate(), r.value(2).toString(), -r.value(3).toDouble()});
    std::stable_sort(moves.begin(), moves.end(), [](const Move &a, const Move &b) {
        return std::tie(a.tank, a.day, a.time) < std::tie(b.tank, b.day, b.time);
    });
    // Running balance per tank. The small tolerance absorbs rounding in doubles, where 0.1 + 0.2 -
    // 0.3 is not exactly zero.
    QMap<QString, double> left;
    for (const Move &m : moves) {
        left[m.tank] += m.litres;
        QVERIFY2(left[m.tank] > -1e-6, qPrintable(m.tank + QLatin1Char(' ') + m.day.toString(Qt::ISODate)));
    }

    // Every part's quantity on hand stays at or above zero.
    const QString onHand
        = QStringLiteral("select p.pro_no, coalesce(p.pro_total, 0) + coalesce(i.q, 0) - coalesce(o.q, 0) "
                         "from product p "
                         "left join (select pro_no, sum(pro_qty) q from order1 where stk_post = 2 group by "
                         "pro_no) i on i.pro_no = p.pro_no "
                         "left join (select spr_no, sum(qty) q from service1 where stk_post = 1 group by "
                         "spr_no) o on o.spr_no = p.pro_no "
                         "where coalesce(p.pro_total, 0) + coalesce(i.q, 0) - coalesce(o.q, 0) < 0");
    // The query returns only products whose stock, plus received order lines (stk_post 2), minus
    // issued service lines (stk_post 1), falls below zero, so it must return no rows.
    QCOMPARE(c.rows(onHand).size(), 0);

    // Service charges never move stock; part lines do.
    QCOMPARE(
        c.scalar(QStringLiteral(
                     "select count(*) from service1 where (substr(spr_no, 1, 1) = '0') <> (stk_post = 0)"))
            .toInt(),
        0);
    // A purchase line has a part code exactly when it posts stock as 2.
    QCOMPARE(c.scalar(QStringLiteral("select count(*) from order1 where (pro_no <> '') <> (stk_post = 2)"))
                 .toInt(),
             0);
    // At least one non-posting service line must exist, so the rule above is not met merely by an
    // empty set.
    QVERIFY(c.scalar(QStringLiteral("select count(*) from service1 where stk_post = 0")).toInt() > 0);

    // Headers agree with their lines, and each head is numbered 000001, 000002, ... without gaps.
    QCOMPARE(c.scalar(QStringLiteral("select count(*) from order0 h where abs(h.total - (select "
                                     "coalesce(sum(l.price), 0) from order1 l where l.inv_no = h.inv_no)) > 0.00005"))
                 .toInt(),
             0);
    // Each service head's sum must match the total of its lines within 0.00005. Because of the
    // coalesce, a head without lines must total 0.
    QCOMPARE(c.scalar(QStringLiteral("select count(*) from service h where abs(h.sum - (select "
                                     "coalesce(sum(l.sum), 0) from service1 l where l.serv_no = h.serv_no)) > 0.00005"))
                 .toInt(),
             0);
    // Groups numbers by their five-character prefix, with six digits after it, so every number is
    // 11 characters long. A count equal to the highest number means the run has no gaps: heads
    // numbered 000001 to 000003 give count 3 and max 3.
    for (const char *sql : {"select substr(inv_no, 1, 5), count(*), max(cast(substr(inv_no, 6) as integer)), "
                            "min(length(inv_no)), max(length(inv_no)) from order0 group by substr(inv_no, 1, 5)",
                            "select substr(serv_no, 1, 5), count(*), max(cast(substr(serv_no, 6) as integer)), "
                            "min(length(serv_no)), max(length(serv_no)) from service group by substr(serv_no, 1, 5)"})
        for (const QSqlRecord &r : c.rows(QString::fromLatin1(sql))) {
            QCOMPARE(r.value(1).toInt(), r.value(2).toInt());
            QCOMPARE(r.value(3).toInt(), 11);
            QCOMPARE(r.value(4).toInt(), 11);
        }

    // Part codes are EAN-13 numbers that the barcode labels can print.
    for (const QSqlRecord &r :
         c.rows(QStringLiteral("select pro_no from product where substr(pro_no, 1, 1) <> '0'"))) {
        const QString code = r.value(0).toString();
        QCOMPARE(code.size(), 13);
        // EAN-13 check: digits at even positions weigh 1 and digits at odd positions weigh 3, and
        // the total must end in 0. For 1000000000009, the total is 1 + 9 = 10.
        int sum = 0;
        for (int i = 0; i < 13; ++i)
            sum += code.at(i).digitValue() * (i % 2 ? 3 : 1);
        QVERIFY2(sum % 10 == 0, qPrintable(code));
    }

    // Dates fill the demo's years up to today, and the date text and its twin tell the same day.
    const QDate today = QDate::currentDate();
    const int years = DemoData::yearsOf(scale);
    for (const char *sql : {"select min(euse_date), max(euse_date) from use",
                            "select min(efuel_date), max(efuel_date) from fuel"}) {
        const QSqlRecord r = c.rows(QString::fromLatin1(sql)).first();
        // The earliest use and fuel dates must fall within the first month of the window that
        // starts the demo's number of years before today. The latest date must be no later than
        // today.
        QVERIFY(r.value(0).toDate() > today.addYears(-years));
        QVERIFY(r.value(0).toDate() < today.addYears(-years).addMonths(1));
        QCOMPARE(r.value(1).toDate() <= today, true);
    }
    const QSqlRecord u = c.rows(QStringLiteral("select use_date, euse_date from use")).first();
    // Only the first returned row is checked. use_date must give the same day as day/month/year
    // text with the year raised by 543, so a twin of 2024-03-05 must read 05/03/2567.
    const QDate twin = u.value(1).toDate();
    QCOMPARE(u.value(0).toString(),
             QStringLiteral("%1/%2/%3")
                 .arg(twin.day(), 2, 10, QLatin1Char('0'))
                 .arg(twin.month(), 2, 10, QLatin1Char('0'))
                 .arg(twin.year() + 543));

    // Every vehicle's photograph is in the picture folder.
    for (const QSqlRecord &r : c.rows(QStringLiteral("select pro_pict from project")))
        QVERIFY2(QFile::exists(db.folder() + QStringLiteral("picture/") + r.value(0).toString()),
                 qPrintable(r.value(0).toString()));
    // The summary must list one picture per project row, matching the files checked just above.
    QCOMPARE(s.pictures.size(), s.rows.value("project"));

    // A database with data is not filled again.
    QVERIFY_THROWS_EXCEPTION(DbError, DemoData::fillDemo(c, db.folder(), 1));
}

// Two fills at scale 1 into separate fresh databases must give identical project codes, fuel total
// and highest service number, so the generator produces the same demo every time.
void DemoDataTest::sameDemoEveryTime()
{
    QStringList fingerprints;
    for (int run = 0; run < 2; ++run) {
        TempDatabase db;
        Connection c(QStringLiteral("t"));
        c.open(db.path());
        DemoData::fillDemo(c, db.folder(), 1);
        QStringList codes;
        for (const QSqlRecord &r : c.rows(QStringLiteral("select pro_no from project order by pro_no")))
            codes << r.value(0).toString();
        fingerprints << codes.join(QLatin1Char('|'))
                + c.scalar(QStringLiteral("select sum(fuel_count) from fuel")).toString()
                + c.scalar(QStringLiteral("select max(serv_no) from service")).toString();
    }
    QCOMPARE(fingerprints.at(0), fingerprints.at(1));
}

RODANZA_TEST(DemoDataTest)
#include "DemoDataTest.moc"
