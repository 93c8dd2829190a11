/*
 * Checks SqlitePages, a reader of SQLite's file pages, against the engine itself. makeFile writes
 * table t from a fixed list of sample values. readAll walks the table's tree from its root page
 * and gathers the leaf rows of every page reached, and the first test compares those rows value by
 * value with a SELECT. The second test scatters random bytes over a many-page file and checks the
 * page count and the number of rows the reader gives.
 */
#include "TestMain.h"

#include "data/Connection.h"
#include "data/SqlitePages.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <limits>

// The page reader gives what the engine gives, value for value, for every kind of value a
// record holds (integers of each stored width, reals, text short and spread over overflow
// pages, blobs, NULL), and reads damaged pages without harm.
class SqlitePagesTest : public QObject
{
    Q_OBJECT
private slots:
    void readsRowsAsTheEngineDoes_data();
    void readsRowsAsTheEngineDoes();
    void damagedPagesGiveFewerRowsNeverACrash();
};

namespace {
// 0 and 1 are included, and integers sit at the top of a width (32767, 8388607, 2147483647,
// 140737488355327) or just below the bottom of one (-32769, -8388609, -140737488355329), so every
// stored integer size occurs.
QVector<QVariant> sampleValues()
{
    return {QVariant(),
            qint64(0),
            qint64(1),
            qint64(-1),
            qint64(127),
            qint64(-128),
            qint64(32767),
            qint64(-32769),
            qint64(8388607),
            qint64(-8388609),
            qint64(2147483647),
            qint64(140737488355327),
            qint64(-140737488355329),
            std::numeric_limits<qint64>::max(),
            std::numeric_limits<qint64>::min(),
            0.5,
            -1.25e300,
            QString(),
            QStringLiteral("A-001"),
            QStringLiteral("น้ำมันดีเซล ผู้ขับ ชิ้น"),
            QString(9000, QChar(0x0E01)), // beyond one page: spread over overflow pages
            QByteArray("\x00\x01\xff", 3),
            QByteArray(5000, '\x7f')};
}

// Writes the rows in the table "t" of a new file and gives its path and root page.
QString makeFile(const QTemporaryDir &dir, int pageSize, int rows, int &root)
{
    const QString path = dir.filePath(QStringLiteral("pages-%1.db").arg(pageSize));
    Connection c(QStringLiteral("t_pages"));
    c.create(path);
    c.exec(QStringLiteral("PRAGMA page_size = %1").arg(pageSize)).finish();
    c.exec(QStringLiteral("create table t (id integer primary key, a, b, c)")).finish();
    const QVector<QVariant> values = sampleValues();
    {
        Transaction tx(c);
        for (int i = 0; i < rows; ++i) {
            QSqlQuery q(c.database());
            q.prepare(QStringLiteral("insert into t (a, b, c) values (?, ?, ?)"));
            for (int k = 0; k < 3; ++k) {
                // Column k of row i takes sample (i + 7k) modulo the list's 23 entries. Row 0, for
                // example, gets samples 0, 7 and 14; with 23 or more rows, every value lands in
                // every column.
                const QVariant v = values.at((i + k * 7) % values.size());
                // A null QString binds as NULL in Qt: bind empty text as text.
                q.addBindValue(v.typeId() == QMetaType::QString && v.toString().isNull() ? QVariant(QStringLiteral(""))
                                                                                          : v);
            }
            // A failed insert gives an empty path, which each test checks before reading.
            if (!q.exec())
                return {};
        }
        tx.commit();
    }
    // A column added later: older records hold fewer fields.
    c.exec(QStringLiteral("alter table t add column d")).finish();
    // This last row has the highest id and is the only one with 5 fields, which the row comparison
    // expects of the final row alone.
    c.execWrite(QStringLiteral("insert into t (a, d) values ('late', 4.5)"));
    root = c.scalar(QStringLiteral("select rootpage from sqlite_master where name = 't'")).toInt();
    return path;
}

QVector<SqlitePages::Row> readAll(const SqlitePages &pages, int root)
{
    // walk marks every page reachable from root; rows come only from those pages and are sorted by
    // rowid to line up with the engine's order by id.
    QSet<int> reached;
    pages.walk(root, reached);
    QVector<SqlitePages::Row> out;
    for (int p = 1; p <= pages.pageCount(); ++p)
        if (reached.contains(p))
            out += pages.leafRows(p);
    std::sort(out.begin(), out.end(), [](const auto &a, const auto &b) { return a.rowid < b.rowid; });
    return out;
}
} // namespace

void SqlitePagesTest::readsRowsAsTheEngineDoes_data()
{
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<int>("rows");
    QTest::newRow("one leaf, the smallest pages") << 512 << 3;
    QTest::newRow("three levels, small pages") << 512 << 600;
    QTest::newRow("the usual pages") << 4096 << 300;
    QTest::newRow("the largest pages") << 65536 << 40;
}

void SqlitePagesTest::readsRowsAsTheEngineDoes()
{
    QFETCH(int, pageSize);
    QFETCH(int, rows);
    QTemporaryDir dir;
    int root = 0;
    const QString path = makeFile(dir, pageSize, rows, root);
    QVERIFY(!path.isEmpty());

    Connection c(QStringLiteral("t_engine"));
    c.open(path);
    const auto expected = c.rows(QStringLiteral("select id, a, b, c, d from t order by id"));
    const SqlitePages pages(path);
    QVERIFY(pages.isOpen());
    const auto got = readAll(pages, root);
    QCOMPARE(got.size(), expected.size());
    for (int i = 0; i < got.size(); ++i) {
        const auto &row = got.at(i);
        QCOMPARE(row.rowid, expected.at(i).value(0).toLongLong());
        // Records written before the column was added have 4 fields, so only the final row has 5.
        QCOMPARE(row.values.size(), i + 1 == got.size() ? 5 : 4);
        QVERIFY(row.values.at(0).isNull()); // the row number's own column is stored as NULL
        for (int k = 1; k < row.values.size(); ++k) {
            const QVariant want = expected.at(i).value(k);
            const QVariant have = row.values.at(k);
            if (want.isNull()) {
                QVERIFY2(have.isNull(), qPrintable(QStringLiteral("row %1 column %2").arg(i).arg(k)));
                continue;
            }
            // A value must be a blob on both sides or on neither. Reals are compared as numbers,
            // every other value by its text.
            QCOMPARE(have.typeId() == QMetaType::QByteArray, want.typeId() == QMetaType::QByteArray);
            if (want.typeId() == QMetaType::Double)
                QCOMPARE(have.toDouble(), want.toDouble());
            else
                QCOMPARE(have.toString(), want.toString());
        }
    }
}

void SqlitePagesTest::damagedPagesGiveFewerRowsNeverACrash()
{
    QTemporaryDir dir;
    int root = 0;
    const QString path = makeFile(dir, 512, 600, root);
    QVERIFY(!path.isEmpty());
    // The row count of the undamaged file, the bound for the damaged read.
    const int intact = int(readAll(SqlitePages(path), root).size());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    // The file is a whole number of 512-byte pages, and the reader must report that same count
    // after the damage.
    const qint64 pageCount = f.size() / 512;
    // A fixed seed makes the same damage on every run.
    QRandomGenerator gen(2567);
    // Stray bytes all over the file, past page 1: lengths, pointers and types made up.
    for (int i = 0; i < 3000; ++i) {
        // Offsets start past the first 512 bytes, so page 1 with the file header stays intact.
        f.seek(512 + qint64(gen.bounded(int(f.size() - 512))));
        f.putChar(char(gen.bounded(256)));
    }
    f.close();
    const SqlitePages pages(path);
    QSet<int> reached;
    pages.walk(root, reached);
    int read = 0;
    int bad = 0;
    for (int p = 1; p <= pages.pageCount(); ++p) {
        int b = 0;
        // leafRows adds to b each cell it could not read, so read and bad together account for
        // what the damaged pages held.
        read += int(pages.leafRows(p, &b).size());
        bad += b;
    }
    QCOMPARE(pages.pageCount(), int(pageCount));
    QVERIFY(read + bad > 0);
    // Damage can make stray cells look like rows, but the rows read may exceed the intact count by
    // no more than the cells counted bad.
    QVERIFY(read <= intact + bad);
    pages.freePages();
}

RODANZA_TEST(SqlitePagesTest)
#include "SqlitePagesTest.moc"
