/*
 * Tests a paged list model over a temporary database seeded with 2000 products. It checks that the
 * model reports every row but reads rows in blocks only as they are needed. It checks that
 * reopening with a new order still finds records by key and by column search. It also checks that
 * a grid export reads each block once, and that rows deleted by another connection show as empty
 * until a refresh. Each test builds a Fixture, which opens the connection, seeds the parts in one
 * transaction and attaches the model to a view; only then does open() set the query with PRO_NO as
 * the key column.
 */
#include "TempDatabase.h"
#include "TestMain.h"

#include "report/ReportSheet.h"
#include "ui/GridSorting.h"
#include "ui/ListGrid.h"
#include "ui/PagedListModel.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

namespace {
// seedParts pads codes and names to four digits, which covers this count.
constexpr int kParts = 2000;
// The base list is ordered by the key column; the sorting test wraps it with GridSorting::ordered
// to get other orders.
const QString kList = QStringLiteral(" select * from product order by pro_no ");

// P0001 … P2000, named so that their names run the other way round.
void seedParts(Connection &c)
{
    // All 2000 inserts run inside one transaction, which is committed after the loop.
    Transaction t(c);
    // For i = 7 this writes P0007, N1994 (2001 − 7) and a total of 7, so name order is the reverse
    // of code order.
    for (int i = 1; i <= kParts; ++i)
        c.execWrite(QStringLiteral("insert into product (pro_no, pro_name, pro_total) values (:pno, :pname, :ptotal)"),
                    {{QStringLiteral("pno"), QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0'))},
                     {QStringLiteral("pname"), QStringLiteral("N%1").arg(kParts + 1 - i, 4, 10, QLatin1Char('0'))},
                     {QStringLiteral("ptotal"), i}});
    t.commit();
}

// record(row) may have to read the row's block first, so calling this helper can raise blocksRead,
// as the middle-row check in readsOnlyTheRowsShown shows.
QString code(const PagedListModel &m, int row)
{
    return m.record(row).value(QStringLiteral("PRO_NO")).toString();
}

// The code shown in the grid's last visible row.
QString lastShownCode(QTableView &view, const PagedListModel &m)
{
    // A y just inside the viewport's bottom edge makes rowAt return the lowest row that is at
    // least partly visible.
    const int row = view.rowAt(view.viewport()->height() - 2);
    // The column is looked up by field name in the model's record, so the check does not depend on
    // column order.
    return view.model()->index(row, m.record().indexOf(QStringLiteral("PRO_NO"))).data().toString();
}

// Members are destroyed in reverse order, so the view goes before the model it points to, and the
// connection goes before the database.
struct Fixture
{
    TempDatabase db;
    // Each connection is named, and the delete test opens a second one, "t_paged_other", on the
    // same file.
    Connection conn{QStringLiteral("t_paged")};
    PagedListModel model;
    QTableView view;

    Fixture()
    {
        conn.open(db.path());
        seedParts(conn);
        view.resize(400, 300);
        view.setModel(&model);
    }
    // The third argument names the key column, which rowOfKey searches.
    void open(const QString &sql = kList) { model.setQuery(conn, sql, QStringLiteral("PRO_NO")); }
};
} // namespace

class PagedListModelTest : public QObject
{
    Q_OBJECT
private slots:
    void readsOnlyTheRowsShown();
    void sortingAndLocatingKeepTheRecord_data();
    void sortingAndLocatingKeepTheRecord();
    void exportGivesEveryRow();
    void rowDeletedMeanwhileShowsEmptyUntilRefresh();
};

void PagedListModelTest::readsOnlyTheRowsShown()
{
    Fixture f;
    f.open();
    // The full count is known before any row has been read.
    QCOMPARE(f.model.rowCount(), kParts);
    QCOMPARE(f.model.rowsRead(), 0);
    f.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    // Showing the view reads exactly one block, the first.
    QCOMPARE(f.model.blocksRead(), 1);
    QVERIFY(f.model.rowsRead() <= PagedListModel::blockRows);
    QCOMPARE(code(f.model, 0), QStringLiteral("P0001"));

    // Scrolled to the end: the last block alone is read, and the last rows are the last parts.
    f.view.scrollToBottom();
    // Processing events lets the view repaint and ask for the rows now visible at the bottom.
    QApplication::processEvents();
    QCOMPARE(lastShownCode(f.view, f.model), QStringLiteral("P2000"));
    // Only one more block was read for the end, none for the rows skipped over.
    QCOMPARE(f.model.blocksRead(), 2);
    // Jumping to a row in the middle reads its block; the record is the one at that place.
    QCOMPARE(code(f.model, 1000), QStringLiteral("P1001"));
    QCOMPARE(f.model.record(1000).value(QStringLiteral("PRO_TOTAL")).toInt(), 1001);
    // The count rising to 3 shows that row 1000 lay in neither block read so far.
    QCOMPARE(f.model.blocksRead(), 3);
    QVERIFY(f.model.rowsRead() <= 3 * PagedListModel::blockRows);
    // The key search gives the zero-based position: P1999 is at 1998.
    QCOMPARE(f.model.rowOfKey(QStringLiteral("P1999")), 1998);
}

void PagedListModelTest::sortingAndLocatingKeepTheRecord_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("first");
    // Ascending by name puts P2000 first, because its name N0001 is the lowest.
    QTest::newRow("name up") << "PRO_NAME" << int(Qt::AscendingOrder) << "P2000";
    // Descending by name puts P0001 first (N2000), which is the same as ascending by code.
    QTest::newRow("name down") << "PRO_NAME" << int(Qt::DescendingOrder) << "P0001";
    QTest::newRow("code down") << "PRO_NO" << int(Qt::DescendingOrder) << "P2000";
}

void PagedListModelTest::sortingAndLocatingKeepTheRecord()
{
    QFETCH(QString, column);
    QFETCH(int, order);
    QFETCH(QString, first);
    Fixture f;
    f.open();
    const QString chosen = QStringLiteral("P0777");
    // The key column's index is passed to orderBy along with the chosen column and direction.
    const QString by = GridSorting::orderBy(&f.model, f.model.record().indexOf(column), Qt::SortOrder(order),
                                            f.model.record().indexOf(QStringLiteral("PRO_NO")));
    // Reopening with the new order keeps the same 2000 rows.
    f.open(GridSorting::ordered(kList, by));
    QCOMPARE(f.model.rowCount(), kParts);
    QCOMPARE(code(f.model, 0), first);
    // The record chosen before is found again by its code, in its new place.
    const int row = f.model.rowOfKey(chosen);
    QCOMPARE(code(f.model, row), chosen);
    // P0777 is at row 776 when P0001 comes first. In the other two orders P2000 comes first, so it
    // is at 2000 − 777 = 1223.
    QCOMPARE(row, first == QLatin1String("P0001") ? 776 : kParts - 777);

    // Locating by a column that is not the key goes to the first match in the list's order.
    QCOMPARE(code(f.model, f.model.locate(QStringLiteral("PRO_NAME"), QStringLiteral("N1224"), LocateRule::StartsWith)),
             chosen);
    // N12 begins N1200 to N1299. The first of these in list order is N1200, except when sorting by
    // name descending, where it is N1299.
    const int n12 = f.model.locate(QStringLiteral("PRO_NAME"), QStringLiteral("N12"), LocateRule::StartsWith);
    QCOMPARE(f.model.record(n12).value(QStringLiteral("PRO_NAME")).toString(),
             column == QLatin1String("PRO_NAME") && order == Qt::DescendingOrder ? QStringLiteral("N1299")
                                                                                 : QStringLiteral("N1200"));
    // StartsWith keeps case, so a lowercase n matches nothing and -1 comes back.
    QCOMPARE(f.model.locate(QStringLiteral("PRO_NAME"), QStringLiteral("n1224"), LocateRule::StartsWith), -1);
    // WholeTextAnyCase matches n1224 to N1224, the name of P0777 (2001 − 777).
    QCOMPARE(code(f.model, f.model.locate(QStringLiteral("PRO_NAME"), QStringLiteral("n1224"),
                                          LocateRule::WholeTextAnyCase)),
             chosen);
    QCOMPARE(code(f.model, f.model.find(QStringLiteral("PRO_NO"), QStringLiteral("p0777"), Qt::CaseInsensitive)), chosen);
    QCOMPARE(f.model.find(QStringLiteral("PRO_NO"), QStringLiteral("p0777"), Qt::CaseSensitive), -1);
}

void PagedListModelTest::exportGivesEveryRow()
{
    Fixture f;
    f.open();
    ListGrid::showColumns(&f.view, &f.model, {{QStringLiteral("PRO_NO"), QStringLiteral("รหัส")},
                                              {QStringLiteral("PRO_NAME"), QStringLiteral("ชื่อ")}});
    // The sheet takes its captions and columns from the columns the view shows.
    const Report::Sheet sheet = ListGrid::sheet(&f.view);
    QCOMPARE(sheet.captions, QStringList({QStringLiteral("รหัส"), QStringLiteral("ชื่อ")}));
    QCOMPARE(sheet.lines.size(), kParts);
    // Row r must hold P(r+1) and N(2000 − r); the sampled rows include neighbours 127 and 128 and
    // the last row.
    for (int r : {0, 127, 128, 1234, kParts - 1}) {
        QCOMPARE(sheet.lines.at(r).at(0).text, QStringLiteral("P%1").arg(r + 1, 4, 10, QLatin1Char('0')));
        QCOMPARE(sheet.lines.at(r).at(1).text, QStringLiteral("N%1").arg(kParts - r, 4, 10, QLatin1Char('0')));
    }
    // Read in blocks, each once.
    QCOMPARE(f.model.blocksRead(), (kParts + PagedListModel::blockRows - 1) / PagedListModel::blockRows);
}

void PagedListModelTest::rowDeletedMeanwhileShowsEmptyUntilRefresh()
{
    Fixture f;
    f.open();
    QCOMPARE(code(f.model, 0), QStringLiteral("P0001"));
    // A second connection on the same file changes rows behind the model's back.
    Connection other(QStringLiteral("t_paged_other"));
    other.open(f.db.path());
    // This runs after row 0 was read, so the block holding P0002 is already loaded.
    other.execWrite(QStringLiteral("delete from product where pro_no in ('P0002', 'P1500')"));

    // P0002's block was read before the delete and still shows it; P1500's was not.
    QCOMPARE(code(f.model, 1), QStringLiteral("P0002"));
    // The block read now lacks P1500, and its row comes back as an empty record with invalid data.
    QVERIFY(f.model.record(1499).isEmpty());
    QVERIFY(!f.model.index(1499, 0).data().isValid());
    // Rows keep their places until a refresh: row 1500 is still P1501.
    QCOMPARE(code(f.model, 1500), QStringLiteral("P1501"));
    // The view is shown and scrolled onto the empty row; the only check is that the events run.
    f.view.show();
    f.view.scrollTo(f.model.index(1499, 0));
    QApplication::processEvents();

    // The refresh rereads the count and the blocks, so the deleted rows disappear.
    f.model.refresh();
    QCOMPARE(f.model.rowCount(), kParts - 2);
    QCOMPARE(code(f.model, 1), QStringLiteral("P0003"));
    // P1501 moves up from 1500 to 1498 because two earlier rows are gone.
    QCOMPARE(code(f.model, 1498), QStringLiteral("P1501"));
    QCOMPARE(f.model.rowOfKey(QStringLiteral("P1500")), -1);
}

RODANZA_TEST(PagedListModelTest)
#include "PagedListModelTest.moc"
