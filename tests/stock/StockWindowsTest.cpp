/*
 * Drives the stock windows and the report command against a temporary database seeded through
 * StockFixture, and checks what would be previewed rather than printed. PreviewCatcher replaces
 * the preview with a hook that stores each document, and ScriptedPrompts collects the prompt texts
 * each test compares, so report rows and refusals can be read back. Each test builds its own
 * TempDatabase and fixture before it creates any window. The label and close tests take their
 * cases from their _data rows.
 */
#include "ScriptedPrompts.h"
#include "StockFixture.h"
#include "TempDatabase.h"
#include "TestMain.h"

#include "app/SubsystemLinks.h"
#include "report/ReportCommand.h"
#include "report/ReportPreview.h"
#include "stock/TPoint.h"
#include "stock/Tfind_product_code.h"
#include "stock/Tpbarcode13.h"
#include "registers/TRef_Part_Sql.h"
#include "ui/WindowHost.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Catches the documents that would be previewed.
struct PreviewCatcher
{
    // Installs the hook for the catcher's lifetime; the lambda captures this, so the catcher must
    // outlive every preview it is meant to collect.
    PreviewCatcher()
    {
        ReportPreview::setHook([this](const Report::ReportDocument &d) { docs.push_back(d); });
    }
    // Removing the hook keeps a later test's previews from being pushed into a destroyed catcher.
    ~PreviewCatcher() { ReportPreview::setHook(nullptr); }
    QVector<Report::ReportDocument> docs;
};

template<class T>
T *child(QWidget *w, const QString &name)
{
    T *c = w->findChild<T *>(name);
    // Stops the whole run and names the missing object, instead of letting a test dereference a
    // null child.
    if (!c)
        qFatal("no child %s", qPrintable(name));
    return c;
}

// Reads column 0 in the model's row order, so the list follows the window's current search and
// sort.
QStringList gridCodes(Tfind_product_code *w)
{
    QStringList out;
    for (int r = 0; r < w->model()->rowCount(); ++r)
        out << w->model()->index(r, 0).data().toString();
    return out;
}

void fillParts(StockFixture &f)
{
    // The reorder results below follow from these numbers: B1 (1 against 5) is listed, while B2 (9
    // against 5) and C1 (10 after buying 6, against 0) are not.
    f.part("B1", QStringLiteral("ผ้าเบรกหน้า"), 1.0, 5.0, "BR", QStringLiteral("ชุด"));
    f.part("B2", QStringLiteral("ผ้าเบรกหลัง"), 9.0, 5.0, "BR", QStringLiteral("ชุด"));
    f.part("C1", QStringLiteral("หัวเทียน"), 4.0, 0.0, "EN", QStringLiteral("หัว"));
    f.bought("C1", 6);
}
} // namespace

class StockWindowsTest : public QObject
{
    Q_OBJECT
private slots:
    void reorderWindowPreviewsInTheChosenOrder();
    void listingSearchesAndPrints();
    void listingGridClicksFillTheBox();
    void labelsRefuseCodesNoScannerReads_data();
    void labelsRefuseCodesNoScannerReads();
    void partsRegisterButtonOpensTheSheet();
    void commandLineWritesPdf();
    void closeButtonClosesTheFrameWindow_data();
    void closeButtonClosesTheFrameWindow();
};

void StockWindowsTest::reorderWindowPreviewsInTheChosenOrder()
{
    TempDatabase db;
    StockFixture f(db.path());
    fillParts(f);
    // A9 (0 against 1) joins B1, so the report has two rows whose order depends on the chosen
    // radio.
    f.part("A9", QStringLiteral("ลูกปืนล้อ"), 0.0, 1.0);
    PreviewCatcher previews;
    auto *w = new TPoint;
    w->show();
    QCOMPARE(w->windowTitle(), QStringLiteral(" รายงานสินค้าถึงจุดสั่งซื้อ"));
    QCOMPARE(*w->fixedPosition(), QPoint(5, 5));
    if (qEnvironmentVariableIsSet("RODANZA_SHOTS"))
        w->grab().save(qEnvironmentVariable("RODANZA_SHOTS") + "/TPoint.png");
    // The first report uses the default order, which puts A9 before B1 by code; after byNameRadio
    // the same two rows come out in name order, with B1 first.
    child<QPushButton>(w, "reportButton")->click();
    child<QRadioButton>(w, "byNameRadio")->click();
    child<QPushButton>(w, "reportButton")->click();
    QCOMPARE(previews.docs.size(), 2);
    QCOMPARE(previews.docs.at(0).allTexts("code"), (QStringList{"A9", "B1"}));
    QCOMPARE(previews.docs.at(1).allTexts("code"), (QStringList{"B1", "A9"}));
    child<QPushButton>(w, "closeButton")->click();
}

void StockWindowsTest::listingSearchesAndPrints()
{
    TempDatabase db;
    StockFixture f(db.path());
    fillParts(f);
    ScriptedPrompts prompts;
    PreviewCatcher previews;
    auto *w = new Tfind_product_code;
    w->show();
    auto *print = child<QPushButton>(w, "printButton");
    auto *box = child<QLineEdit>(w, "searchEdit");
    QVERIFY(child<QRadioButton>(w, "searchRadio1")->isChecked());
    QVERIFY(!print->isEnabled());
    // Passes when the search box has focus, or when the platform activated no window at all, in
    // which case focus cannot be checked.
    QCOMPARE(QApplication::focusWidget() == box || !QApplication::activeWindow(), true);

    // Enter runs the search: the whole name must be typed.
    box->setText(QStringLiteral("ผ้าเบรก"));
    // The full-name search finds nothing for a partial name, and printing stays disabled while the
    // grid is empty.
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(gridCodes(w), QStringList{});
    QCOMPARE(w->windowTitle(), QStringLiteral(" ค้นหา่ "));
    QVERIFY(!print->isEnabled());

    // Choosing a search changes the label, runs it at once and allows printing.
    child<QRadioButton>(w, "searchRadio2")->click();
    QCOMPARE(child<QLabel>(w, "searchLabel")->text(), QStringLiteral("ส่วนหนึ่งของชื่อสินค้า ที่ต้องการค้นหา"));
    QVERIFY(print->isEnabled());
    // A part-of-name search on the shared brake prefix matches B1 and B2 only; column 4 stays in
    // the model but is hidden from the grid.
    QCOMPARE(gridCodes(w), (QStringList{"B1", "B2"}));
    QCOMPARE(w->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("จำนวนคงเหลือ"));
    QVERIFY(child<QTableView>(w, "partsGrid")->isColumnHidden(4));

    child<QRadioButton>(w, "searchRadio6")->click();
    QCOMPARE(child<QLabel>(w, "searchLabel")->text(), QStringLiteral("สินค้าทั้งหมด"));
    QCOMPARE(gridCodes(w), (QStringList{"B1", "B2", "C1"})); // by name: ผ้าเบรกหน้า, ผ้าเบรกหลัง, หัวเทียน
    child<QRadioButton>(w, "byCodeRadio")->click();
    // Code order gives the same sequence here because these codes sort the same way the names do.
    QCOMPARE(gridCodes(w), (QStringList{"B1", "B2", "C1"}));

    if (qEnvironmentVariableIsSet("RODANZA_SHOTS"))
        w->grab().save(qEnvironmentVariable("RODANZA_SHOTS") + "/Tfind_product_code.png");
    print->click();
    QCOMPARE(previews.docs.size(), 1);
    QCOMPARE(previews.docs.at(0).allTexts("code"), (QStringList{"B1", "B2", "C1"}));
    // C1's 10.00 is its 4 plus the 6 bought, and the total 20.00 is 1 + 9 + 10.
    QCOMPARE(previews.docs.at(0).allTexts("onHand"), (QStringList{"1.00", "9.00", "10.00"}));
    QCOMPARE(previews.docs.at(0).allTexts("total"), QStringList{"20.00"});
    // Printing raised no prompt.
    QVERIFY(prompts.shown().isEmpty());

    // Quantities show as the printed list shows them, without the noise of fractional sums.
    f.part("D1", QStringLiteral("น้ำมันเบรก"), 0.1, 0.0);
    // 0.1 + 0.2 - 0.3 leaves a tiny floating remainder rather than exact zero, and the column's
    // delegate must still show it as 0.00.
    f.bought("D1", 0.2);
    f.used("D1", 0.3);
    f.part("E1", QStringLiteral("ยางนอก"), 1234.5, 0.0);
    // Enter reruns the current search so the new parts appear; in code order D1 and E1 are rows 3
    // and 4.
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(gridCodes(w), (QStringList{"B1", "B2", "C1", "D1", "E1"}));
    auto *grid = child<QTableView>(w, "partsGrid");
    auto *quantities = qobject_cast<QStyledItemDelegate *>(grid->itemDelegateForColumn(2));
    QVERIFY(quantities);
    QStringList shown;
    for (int r = 3; r < 5; ++r)
        shown << quantities->displayText(w->model()->index(r, 2).data(), QLocale());
    // E1's 1234.5 shows with two decimals and the default locale's group separator, expected here
    // as a comma.
    QCOMPARE(shown, (QStringList{"0.00", "1,234.50"}));
    w->close();
}

void StockWindowsTest::listingGridClicksFillTheBox()
{
    TempDatabase db;
    StockFixture f(db.path());
    fillParts(f);
    auto *w = new Tfind_product_code;
    w->show();
    // All parts are listed in the same order as before, so row 2 is C1 and row 1 is B2.
    child<QRadioButton>(w, "searchRadio6")->click();
    auto *grid = child<QTableView>(w, "partsGrid");
    auto *box = child<QLineEdit>(w, "searchEdit");
    auto clickCell = [grid](int row, int col) {
        const QRect r = grid->visualRect(grid->model()->index(row, col));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    };
    // The text a single click puts in the box depends on the column: column 1 gives the name,
    // column 6 the group and column 3 the code.
    clickCell(2, 1);
    QCOMPARE(box->text(), QStringLiteral("หัวเทียน"));
    clickCell(2, 6);
    QCOMPARE(box->text(), QStringLiteral("EN"));
    clickCell(1, 3);
    QCOMPARE(box->text(), QStringLiteral("B2"));
    // A double click copies the name and runs the chosen search with it.
    box->clear();
    // With an empty box the part-of-name search matches every part.
    child<QRadioButton>(w, "searchRadio2")->click();
    QCOMPARE(gridCodes(w).size(), 3);
    const QRect r = grid->visualRect(grid->model()->index(0, 0));
    // A single click comes first, as a real double click starts with one.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(box->text(), QStringLiteral("ผ้าเบรกหน้า"));
    // The full front-brake name matches only B1 under the part-of-name search.
    QCOMPARE(gridCodes(w), QStringList{"B1"});
    w->close();
}

void StockWindowsTest::labelsRefuseCodesNoScannerReads_data()
{
    // Each row pairs a candidate code with whether a label sheet should result; every refused code
    // must raise the same single prompt.
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("printed");
    QTest::newRow("valid") << "8851234567898" << true;
    QTest::newRow("wrong check digit") << "8851234567890" << false;
    QTest::newRow("letters") << "ABCDEFGHIJKLM" << false;
    QTest::newRow("twelve") << "885123456789" << false;
}

void StockWindowsTest::labelsRefuseCodesNoScannerReads()
{
    QFETCH(QString, code);
    QFETCH(bool, printed);
    ScriptedPrompts prompts;
    PreviewCatcher previews;
    // printLabels reports its own outcome, which must agree with whether a preview was made.
    QCOMPARE(Tpbarcode13::printLabels(code, QStringLiteral("ผ้าเบรกหน้า")), printed);
    QCOMPARE(previews.docs.size(), printed ? 1 : 0);
    QCOMPARE(prompts.texts(), printed ? QStringList{} : QStringList{QStringLiteral("รหัส 13 หลัก ( EAN13 ) เท่านั้น")});
    // An accepted code yields one sheet of 30 symbols.
    if (printed)
        QCOMPARE(previews.docs.at(0).allTexts("symbol").size(), 30);
}

void StockWindowsTest::partsRegisterButtonOpensTheSheet()
{
    TempDatabase db;
    {
        // Scoped so the fixture is destroyed before the register window opens on the same
        // database.
        StockFixture f(db.path());
        f.part("8851234567898", QStringLiteral("ผ้าเบรกหน้า"), 1.0, 0.0);
        // The second code also has thirteen digits and differs from the first only in its last
        // digit.
        f.part("8851234567891", QStringLiteral("ผ้าเบรกหลัง"), 1.0, 0.0);
    }
    ScriptedPrompts prompts;
    PreviewCatcher previews;
    SubsystemLinks::install();
    auto *w = new TRef_Part_Sql;
    w->show();
    // findCode locates the row by its exact code, and setCurrentRow makes it the row printBarcodes
    // acts on.
    w->setCurrentRow(w->findCode("8851234567898", Qt::CaseSensitive));
    w->printBarcodes();
    QCOMPARE(previews.docs.size(), 1);
    QCOMPARE(previews.docs.at(0).allTexts("name"), QStringList{QStringLiteral("ผ้าเบรกหน้า")});
    // Thirty copies of the code under one name: every label on the sheet repeats the same part.
    QCOMPARE(previews.docs.at(0).allTexts("symbol"), QStringList(30, "8851234567898"));
    // Thirteen characters, but a scanner would not read the symbol back.
    w->setCurrentRow(w->findCode("8851234567891", Qt::CaseSensitive));
    w->printBarcodes();
    // Still one document: the refused code produced a prompt but no preview.
    QCOMPARE(previews.docs.size(), 1);
    QCOMPARE(prompts.texts(), QStringList{QStringLiteral("รหัส 13 หลัก ( EAN13 ) เท่านั้น")});
    // Clears the label-sheet opener so it does not carry into later tests.
    TRef_Part_Sql::setLabelSheetOpener({});
    w->close();
}

void StockWindowsTest::commandLineWritesPdf()
{
    TempDatabase db;
    {
        StockFixture f(db.path());
        fillParts(f);
    }
    // QTemporaryDir removes the PDFs and images when the test ends.
    QTemporaryDir out;
    const QString pdf = out.filePath("reorder.pdf");
    // Exit code 0 means the report was written; the file must begin with the PDF signature.
    QCOMPARE(runReportCommand({"report", "reorder", "--folder", db.folder(), "--pdf", pdf}), 0);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("%PDF"));
    if (qEnvironmentVariableIsSet("RODANZA_SHOTS"))
        QFile::copy(pdf, qEnvironmentVariable("RODANZA_SHOTS") + "/reorder.pdf");
    // With the base p, the page images are named after the base plus a page number, and the first
    // one is p-1.png.
    QCOMPARE(runReportCommand({"parts", "--order", "code", "--folder", db.folder(), "--pdf", out.filePath("p.pdf"),
                               "--png", out.filePath("p")}),
             0);
    QVERIFY(QFile::exists(out.filePath("p.pdf")));
    QVERIFY(QFile::exists(out.filePath("p-1.png")));
    // Without --folder the database is the one app_path.txt in the working folder names.
    {
        const QString before = QDir::currentPath();
        // The relative output path also resolves against the working folder, which is why the file
        // is looked for in out.
        QDir::setCurrent(out.path());
        QFile app("app_path.txt");
        QVERIFY(app.open(QIODevice::WriteOnly));
        // The folder line ends in CRLF, so the command must cope with a Windows line ending.
        app.write(db.folder().toUtf8() + "\r\n");
        app.close();
        const int rc = runReportCommand({"reorder", "--pdf", "from-app-path.pdf"});
        // The folder is restored before comparing, because a failing QCOMPARE returns at once and
        // would leave later tests in the temporary folder.
        QDir::setCurrent(before);
        QCOMPARE(rc, 0);
        QVERIFY(QFile::exists(out.filePath("from-app-path.pdf")));
    }
    // Usage errors, such as an unknown command or a missing --pdf, return 2; a database folder
    // that does not exist returns 1.
    QCOMPARE(runReportCommand({"nosuch", "--pdf", pdf}), 2);
    QCOMPARE(runReportCommand({"reorder"}), 2);
    QCOMPARE(runReportCommand({"reorder", "--folder", out.filePath("missing"), "--pdf", pdf}), 1);
    // Both commands used above must be listed among the known report names.
    QVERIFY(ReportCommand::names().contains("reorder"));
    QVERIFY(ReportCommand::names().contains("parts"));
}

void StockWindowsTest::closeButtonClosesTheFrameWindow_data()
{
    QTest::addColumn<bool>("reorder");
    QTest::newRow("re-order report") << true;
    QTest::newRow("parts listing") << false;
}

void StockWindowsTest::closeButtonClosesTheFrameWindow()
{
    QFETCH(bool, reorder);
    TempDatabase db;
    // The area is a local, so the host is pointed away from it before it goes out of scope.
    QMdiArea area;
    WindowHost::setArea(&area);
    // The cast gives both branches of the conditional the same type.
    QWidget *w = reorder ? static_cast<QWidget *>(new TPoint) : new Tfind_product_code;
    WindowHost::open(w);
    QCOMPARE(area.subWindowList().size(), 1);
    child<QPushButton>(w, "closeButton")->click();
    // Removing the subwindow's frame finishes through deferred deletion; delivering those events
    // now takes the frame out of the list before it is counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // No empty frame stays behind.
    QCOMPARE(area.subWindowList().size(), 0);
    WindowHost::setArea(nullptr);
}

RODANZA_TEST(StockWindowsTest)
#include "StockWindowsTest.moc"
