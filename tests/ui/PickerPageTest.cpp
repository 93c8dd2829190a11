// The picker page: what Enter in its box finds, by code or name, by each rule, and where the
// cursor goes; how it opens and how a click fills the box.
#include "ScriptedPrompts.h"
#include "TempDatabase.h"
#include "TestMain.h"

#include "ui/DataWindow.h"
#include "ui/ListPicker.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

namespace {
// The window hosting the page; its firstShow and closeData hooks do nothing here.
class PickerWindow : public DataWindow
{
public:
    PickerWindow() : DataWindow(QStringLiteral("d_picker"), QStringLiteral(" picker")) {}

protected:
    void firstShow() override {}
    void closeData() override {}
};

// Describes a customer list searched by code or by name. The *Name fields give child widgets the
// object names the tests look up, such as byName and cancel.
PickerPageDescription owners()
{
    PickerPageDescription d;
    d.listSql = QStringLiteral(" select cust_no, cust_name from customer order by cust_no ");
    d.codeColumn = QStringLiteral("cust_no");
    d.nameColumn = QStringLiteral("cust_name");
    d.columns = {ListGrid::Column(QStringLiteral("cust_no"), QStringLiteral("รหัสลูกค้า")),
                 ListGrid::Column(QStringLiteral("cust_name"), QStringLiteral("ชื่อลูกค้า"))};
    d.choiceTitle = QStringLiteral("  ค้นหาโดย  ");
    d.codeChoice = QStringLiteral("  รหัส");
    d.nameChoice = QStringLiteral("   ชื่อ");
    d.codeLabel = QStringLiteral("ค้นหาโดยรหัส");
    d.nameLabel = QStringLiteral("ค้นหาโดยชื่อ");
    d.okText = QStringLiteral("&ตกลง");
    d.cancelText = QStringLiteral("ยกเ&ลิก");
    d.searchName = QStringLiteral("search");
    d.gridName = QStringLiteral("grid");
    d.okName = QStringLiteral("ok");
    d.cancelName = QStringLiteral("cancel");
    d.byCodeName = QStringLiteral("byCode");
    d.byNameName = QStringLiteral("byName");
    return d;
}

struct Fixture
{
    TempDatabase db;
    ScriptedPrompts prompts;
    // The window is created with new; the Fixture destructor closes it.
    PickerWindow *window = new PickerWindow;

    explicit Fixture()
    {
        // The customer table is emptied and refilled with three rows, so each test sees C0001,
        // C0002 and C0010 only.
        window->conn().execWrite(QStringLiteral("delete from customer"));
        for (const auto &o : {std::pair<const char *, const char *>{"C0001", "กองพาหนะ"}, {"C0002", "กองคลัง"},
                              {"C0010", "ฝ่ายช่าง"}})
            window->conn().execWrite(QStringLiteral("insert into customer (cust_no, cust_name) values (:no, :name)"),
                                     {{QStringLiteral("no"), QString::fromUtf8(o.first)},
                                      {QStringLiteral("name"), QString::fromUtf8(o.second)}});
    }
    ~Fixture() { window->close(); }

    // Puts a new page into a fresh layout on the window, then shows and activates the window;
    // tests wait for it to become active before calling open().
    PickerPage *page(const PickerPageDescription &d)
    {
        auto *p = new PickerPage(d, window, window);
        (new QVBoxLayout(window))->addWidget(p);
        window->show();
        window->activateWindow();
        return p;
    }
};

// The code of the page's current record, which shows where a search left the cursor row.
QString currentCode(PickerPage *p)
{
    return p->currentRecord().value(QStringLiteral("cust_no")).toString();
}
} // namespace

class PickerPageTest : public QObject
{
    Q_OBJECT
private slots:
    void enterInTheBox_data();
    void enterInTheBox();
    void opensAndFillsTheBoxFromTheGrid();
};

void PickerPageTest::enterInTheBox_data()
{
    QTest::addColumn<int>("rule"); // 0: beginning, case kept, whole text shown, OK only when found
                                   // 1: whole text any case; 2: Enter only moves on
    QTest::addColumn<bool>("byName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("row");  // the code of the current row after Enter
    QTest::addColumn<QString>("box");  // the box after Enter
    QTest::addColumn<bool>("atOk");    // the cursor on OK, or still in the box
    // C001 begins only C0010, so that row is found. Under rule 0 the box is filled with the whole
    // code and the cursor moves to OK.
    QTest::newRow("beginning of a code") << 0 << false << "C001" << "C0010" << "C0010" << true;
    QTest::newRow("beginning of a name") << 0 << true << "กองค" << "C0002" << "กองคลัง" << true;
    // Case is kept, so c00 matches nothing. The current row stays on the first row, C0001, the box
    // keeps c00, and the cursor stays because OK needs a find.
    QTest::newRow("beginning kept in its case") << 0 << false << "c00" << "C0001" << "c00" << false;
    QTest::newRow("nothing begins so") << 0 << true << "ไม่มี" << "C0001" << "ไม่มี" << false;
    QTest::newRow("whole code any case") << 1 << false << "c0002" << "C0002" << "c0002" << true;
    // C00 is not a whole code, so nothing is found and C0001 stays current. The cursor still moves
    // on, because okOnlyWhenFound is off for rule 1.
    QTest::newRow("a beginning is no whole code") << 1 << false << "C00" << "C0001" << "C00" << true;
    QTest::newRow("whole name") << 1 << true << "ฝ่ายช่าง" << "C0010" << "ฝ่ายช่าง" << true;
    // With enterFinds off, Enter does no search: the row stays C0001 while the box keeps C0002.
    QTest::newRow("Enter only moves on") << 2 << false << "C0002" << "C0001" << "C0002" << true;
}

void PickerPageTest::enterInTheBox()
{
    QFETCH(int, rule);
    QFETCH(bool, byName);
    QFETCH(QString, typed);
    QFETCH(QString, row);
    QFETCH(QString, box);
    QFETCH(bool, atOk);
    Fixture f;
    PickerPageDescription d = owners();
    // Rule 0 turns on box filling and OK-only-when-found; rule 1 turns on whole-text any-case
    // matching; rule 2 turns off the search on Enter.
    d.wholeTextAnyCase = rule == 1;
    d.foundFillsBox = rule == 0;
    d.okOnlyWhenFound = rule == 0;
    d.enterFinds = rule != 2;
    PickerPage *p = f.page(d);
    QVERIFY(QTest::qWaitForWindowActive(f.window));
    p->open();
    p->setSearchByName(byName);
    p->searchEdit()->setText(typed);
    QTest::keyClick(p->searchEdit(), Qt::Key_Return);
    QCOMPARE(currentCode(p), row);
    QCOMPARE(p->text(), box);
    // The cast gives both sides of the conditional the same type, QWidget*.
    QCOMPARE(QApplication::focusWidget(), atOk ? static_cast<QWidget *>(p->okButton()) : p->searchEdit());
    // No case shows a prompt, whether or not the search finds a row.
    QCOMPARE(f.prompts.texts(), QStringList());
}

void PickerPageTest::opensAndFillsTheBoxFromTheGrid()
{
    Fixture f;
    PickerPageDescription d = owners();
    // FirstCode makes open() put the first row's code, C0001, into the box.
    d.open = PickerPageDescription::Open::FirstCode;
    d.clickFocusesBox = true;
    d.choiceClearsBox = true;
    PickerPage *p = f.page(d);
    QVERIFY(QTest::qWaitForWindowActive(f.window));
    p->open();
    QCOMPARE(p->text(), QStringLiteral("C0001"));
    QCOMPARE(p->grid()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("ชื่อลูกค้า"));
    // The first QLabel child is taken to be the caption that names the search choice.
    auto *label = qobject_cast<QLabel *>(p->findChildren<QLabel *>().constFirst());
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("ค้นหาโดยรหัส"));
    // The other choice: its caption, an empty box, the cursor in it.
    p->findChild<QRadioButton *>(QStringLiteral("byName"))->click();
    QCOMPARE(label->text(), QStringLiteral("ค้นหาโดยชื่อ"));
    QCOMPARE(p->text(), QString());
    // A click puts the row's name into the box and the cursor back in it.
    QTableView *grid = p->grid();
    // Row 1, column 1 is the name cell of C0002.
    const QRect cell = grid->visualRect(grid->model()->index(1, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(p->text(), QStringLiteral("กองคลัง"));
    QCOMPARE(currentCode(p), QStringLiteral("C0002"));
    QCOMPARE(QApplication::focusWidget(), p->searchEdit());
    // OK and cancel say so; the page itself does nothing more.
    QSignalSpy accepted(p, &PickerPage::accepted);
    QSignalSpy cancelled(p, &PickerPage::cancelled);
    p->okButton()->click();
    p->findChild<QPushButton *>(QStringLiteral("cancel"))->click();
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(cancelled.count(), 1);
}

RODANZA_TEST(PickerPageTest)
#include "PickerPageTest.moc"
