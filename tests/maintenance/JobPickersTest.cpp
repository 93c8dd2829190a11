// The job window's pages: the vehicle and owner pickers while a job is entered, and the job
// and registration searches while browsing.
#include "ShopFixture.h"
#include "TestMain.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace ShopFixture;

namespace {
// Focus is given first, so the Return press arrives as it would when typed into that box.
void pressEnter(QWidget *w)
{
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Return);
}
} // namespace

// Each test builds a Session from ShopFixture. That fixture already holds the vehicle กข-1234 and
// the owner C0001 with its name, address and term. Each test then drives TRecieve_Rent's pages by
// clicks, key presses and the window's own methods.
class JobPickersTest : public QObject
{
    Q_OBJECT
private slots:
    void vehiclePickerFillsVehicleOwnerAndTerm();
    void vehicleWithoutOwnerEmptiesOwnerAndTerm();
    void ownerPicker_data();
    void ownerPicker();
    void ownerPickerOnlyFromAnEmptyCode();
    void pickersDoNothingOnAnEmptyGrid();
    void jobSearchMovesTheList();
    void registrationSearchFromThePickerButton();
    void vehiclePickerSortsByHeader();
};

void JobPickersTest::vehiclePickerFillsVehicleOwnerAndTerm()
{
    Session s;
    vehicle(s.conn, QStringLiteral("ขข-9999"), QStringLiteral("รถกระบะ"), QStringLiteral("C0001"));
    TRecieve_Rent *w = s.open();
    s.click(QStringLiteral("เ&พิ่ม"));
    QCOMPARE(w->page(), int(TRecieve_Rent::VehiclePage));
    QLineEdit *box = w->searchBox(TRecieve_Rent::VehiclePage);
    QTableView *grid = w->searchGrid(TRecieve_Rent::VehiclePage);
    // A text that begins no code leaves the grid where it was.
    box->setText(QStringLiteral("ZZ"));
    pressEnter(box);
    // "ZZ" begins no vehicle code, so the current row stays at 0 and the typed text is left as it
    // is.
    QCOMPARE(grid->currentIndex().row(), 0);
    QCOMPARE(box->text(), QStringLiteral("ZZ"));
    box->setText(QStringLiteral("ขข"));
    pressEnter(box);
    // Enter completes the box to the whole code of the first vehicle that the text begins.
    QCOMPARE(box->text(), QStringLiteral("ขข-9999"));
    // The grid is in code order, with the fixture's กข-1234 at row 0, so the added vehicle sits at
    // row 1.
    QCOMPARE(grid->currentIndex().row(), 1);
    s.click(QStringLiteral("&ตกลง"));
    // Accepting copies the vehicle's name and its owner's code, name, address and term into the
    // main boxes, then moves focus to STATUS.
    QCOMPARE(w->page(), int(TRecieve_Rent::MainPage));
    QCOMPARE(w->boxText(QStringLiteral("SER_NO1")), QStringLiteral("ขข-9999"));
    QCOMPARE(w->boxText(QStringLiteral("PRO_NAME")), QStringLiteral("รถกระบะ"));
    QCOMPARE(w->boxText(QStringLiteral("CUST_NO")), QStringLiteral("C0001"));
    QCOMPARE(w->boxText(QStringLiteral("CUST_NAME")), QStringLiteral("กองพาหนะ"));
    QCOMPARE(w->boxText(QStringLiteral("CUST_ADD4")), QStringLiteral("กรุงเทพฯ"));
    QCOMPARE(w->boxText(QStringLiteral("CUST_CRE")), QStringLiteral("30 ว."));
    QCOMPARE(QApplication::focusWidget(), w->box(QStringLiteral("STATUS")));
}

// The vehicle's owner code NOBODY matches no customer row.
void JobPickersTest::vehicleWithoutOwnerEmptiesOwnerAndTerm()
{
    Session s;
    vehicle(s.conn, QStringLiteral("ขข-0001"), QStringLiteral("รถเก่า"), QStringLiteral("NOBODY"));
    TRecieve_Rent *w = s.open();
    // addWithVehicle leaves a new job with the fixture's vehicle, and therefore owner C0001,
    // already filled in.
    s.addWithVehicle();
    QCOMPARE(w->boxText(QStringLiteral("CUST_NO")), QStringLiteral("C0001"));
    w->pickerButton();
    QCOMPARE(w->page(), int(TRecieve_Rent::VehiclePage));
    w->searchBox(TRecieve_Rent::VehiclePage)->setText(QStringLiteral("ขข-0"));
    w->searchVehicle();
    w->acceptVehicle();
    // The owner boxes are emptied rather than left holding C0001's values from the vehicle chosen
    // before.
    for (const char *c : {"CUST_NO", "CUST_NAME", "CUST_ADD1", "CUST_TEL", "CUST_CRE"})
        QCOMPARE(w->boxText(QString::fromLatin1(c)), QString());
    QCOMPARE(w->boxText(QStringLiteral("PRO_NAME")), QStringLiteral("รถเก่า"));
}

void JobPickersTest::ownerPicker_data()
{
    // byName switches the owner search from codes to names, and enter says whether Return is
    // pressed before accepting.
    QTest::addColumn<bool>("byName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enter");
    QTest::addColumn<QString>("owner"); // the code filled in, empty: none
    QTest::newRow("code, Enter") << false << "C00" << true << "C0001";
    // The first owner in code order whose name begins with the text.
    QTest::newRow("name, Enter") << true << "กอง" << true << "C0001";
    // The whole name matches C0002 exactly, so no Return is needed.
    QTest::newRow("whole name without Enter") << true << "กองคลัง" << false << "C0002";
    // "&ตกลง" reads the whole name or code as typed: a part of one finds nobody.
    QTest::newRow("part of a name without Enter") << true << "กอง" << false << "";
    QTest::newRow("part of a code without Enter") << false << "C00" << false << "";
}

void JobPickersTest::ownerPicker()
{
    QFETCH(bool, byName);
    QFETCH(QString, typed);
    QFETCH(bool, enter);
    QFETCH(QString, owner);
    Session s;
    // A second owner whose name also begins with "กอง" makes the name rows pick between two
    // owners. C0001 comes first in code order.
    ShopFixture::owner(s.conn, QStringLiteral("C0002"), QStringLiteral("กองคลัง"), QStringLiteral("7 ว."));
    TRecieve_Rent *w = s.open();
    s.addWithVehicle();
    w->setBoxText(QStringLiteral("CUST_NO"), QString());
    // Return on an emptied CUST_NO during entry opens the owner page.
    pressEnter(w->box(QStringLiteral("CUST_NO")));
    QCOMPARE(w->page(), int(TRecieve_Rent::OwnerPage));
    QLineEdit *box = w->searchBox(TRecieve_Rent::OwnerPage);
    QCOMPARE(box->text(), QStringLiteral("C0001")); // the first owner's code
    w->setOwnerSearchByName(byName);
    box->setText(typed);
    if (enter) {
        // Enter takes the whole code or name of the first owner that it begins.
        pressEnter(box);
        QCOMPARE(box->text(), byName ? QStringLiteral("กองพาหนะ") : QStringLiteral("C0001"));
    }
    w->acceptOwner();
    QCOMPARE(w->page(), int(TRecieve_Rent::MainPage));
    QCOMPARE(w->boxText(QStringLiteral("CUST_NO")), owner);
    // The term follows the owner chosen: "30 ว." for C0001 from the fixture, "7 ว." for C0002, and
    // empty when nobody was found.
    QCOMPARE(w->boxText(QStringLiteral("CUST_CRE")),
             owner.isEmpty() ? QString() : owner == QLatin1String("C0001") ? QStringLiteral("30 ว.") : QStringLiteral("7 ว."));
}

// The owner page opens from CUST_NO only while a job is being edited and the code box is empty.
void JobPickersTest::ownerPickerOnlyFromAnEmptyCode()
{
    Session s;
    job(s.conn, QStringLiteral("SERV1000001"));
    TRecieve_Rent *w = s.open();
    pressEnter(w->box(QStringLiteral("CUST_NO"))); // browsing: nothing
    QCOMPARE(w->page(), int(TRecieve_Rent::MainPage));
    s.click(QStringLiteral("แ&ก้ไข"));
    pressEnter(w->box(QStringLiteral("CUST_NO"))); // a filled code: nothing
    QCOMPARE(w->page(), int(TRecieve_Rent::MainPage));
    w->setBoxText(QStringLiteral("CUST_NO"), QString());
    pressEnter(w->box(QStringLiteral("CUST_NO")));
    QCOMPARE(w->page(), int(TRecieve_Rent::OwnerPage));
    // Nothing but the page works meanwhile: no save with half-chosen boxes.
    QVERIFY(!w->button(QStringLiteral("saveButton"))->isEnabled());
    s.click(QStringLiteral("ยกเ&ลิก"));
    QCOMPARE(w->page(), int(TRecieve_Rent::MainPage));
    // Cancelling leaves the boxes as they were before: the name shown is still that of the job's
    // owner from the fixture.
    QCOMPARE(w->boxText(QStringLiteral("CUST_NAME")), QStringLiteral("กองพาหนะ"));
    QVERIFY(w->button(QStringLiteral("saveButton"))->isEnabled());
}

// The vehicle and owner tables are emptied, so both grids have no rows. Accepting then keeps the
// picker page open, and no prompt is shown.
void JobPickersTest::pickersDoNothingOnAnEmptyGrid()
{
    Session s;
    s.conn.execWrite(QStringLiteral("delete from project"));
    s.conn.execWrite(QStringLiteral("delete from customer"));
    TRecieve_Rent *w = s.open();
    s.click(QStringLiteral("เ&พิ่ม"));
    w->acceptVehicle();
    QCOMPARE(w->page(), int(TRecieve_Rent::VehiclePage));
    w->leavePicker();
    w->openOwnerPicker();
    w->acceptOwner();
    QCOMPARE(w->page(), int(TRecieve_Rent::OwnerPage));
    w->leavePicker();
    QCOMPARE(w->page(), int(TRecieve_Rent::MainPage));
    QCOMPARE(s.prompts.texts(), QStringList());
}

void JobPickersTest::jobSearchMovesTheList()
{
    Session s;
    for (const char *n : {"SERV1000001", "SERV1000002", "SERV1000010"})
        job(s.conn, QString::fromLatin1(n), {{"STATUS", QString::fromLatin1(n).right(2)}});
    TRecieve_Rent *w = s.open();
    // The window opens at the highest number, SERV1000010.
    QCOMPARE(w->currentNumber(), QStringLiteral("SERV1000010"));
    s.click(QStringLiteral("?"));
    QCOMPARE(w->page(), int(TRecieve_Rent::JobSearchPage));
    QLineEdit *box = w->searchBox(TRecieve_Rent::JobSearchPage);
    QTest::keyClicks(box, "SERV10000");
    // "SERV10000" begins all three numbers; the list moves to the first of them in number order.
    QCOMPARE(w->currentNumber(), QStringLiteral("SERV1000001"));
    QTest::keyClicks(box, "1");
    // "SERV100001" now begins only SERV1000010.
    QCOMPARE(w->currentNumber(), QStringLiteral("SERV1000010"));
    box->clear();
    QTest::keyClicks(box, "X");
    // A text that begins no number leaves the list where it was.
    QCOMPARE(w->currentNumber(), QStringLiteral("SERV1000010")); // stays
    box->clear();
    QTest::keyClicks(box, "SERV1000002");
    pressEnter(box);
    QCOMPARE(w->page(), int(TRecieve_Rent::MainPage));
    QCOMPARE(w->boxText(QStringLiteral("STATUS")), QStringLiteral("02"));
}

// While browsing the picker button searches the jobs by registration, with the toolbar hidden.
void JobPickersTest::registrationSearchFromThePickerButton()
{
    Session s;
    job(s.conn, QStringLiteral("SERV1000001"), {{"SER_NO1", QStringLiteral("AB-1234")}});
    job(s.conn, QStringLiteral("SERV1000002"), {{"SER_NO1", QStringLiteral("ZZ-5678")}});
    TRecieve_Rent *w = s.open();
    QWidget *toolbar = w->findChild<QWidget *>(QStringLiteral("toolbar"));
    // While browsing, the "..." button opens the registration search instead of the vehicle
    // picker.
    s.click(QStringLiteral("..."));
    QCOMPARE(w->page(), int(TRecieve_Rent::RegistrationPage));
    QVERIFY(toolbar->isHidden());
    QTest::keyClicks(w->searchBox(TRecieve_Rent::RegistrationPage), "AB");
    QCOMPARE(w->currentNumber(), QStringLiteral("SERV1000001"));
    // The registration page's accept button is labelled without the & used on the picker pages.
    s.click(QStringLiteral("ตกลง"));
    QCOMPARE(w->page(), int(TRecieve_Rent::MainPage));
    QVERIFY(!toolbar->isHidden());
    QCOMPARE(w->boxText(QStringLiteral("SER_NO1")), QStringLiteral("AB-1234"));
}

// A header click sorts the picker's grid like every list; the vehicle chosen stays chosen.
void JobPickersTest::vehiclePickerSortsByHeader()
{
    Session s;
    vehicle(s.conn, QStringLiteral("ขข-9999"), QStringLiteral("รถกระบะ"), QStringLiteral("C0001"));
    TRecieve_Rent *w = s.open();
    s.click(QStringLiteral("เ&พิ่ม"));
    QTableView *grid = w->searchGrid(TRecieve_Rent::VehiclePage);
    // Before any sort, the fixture's กข-1234 is at row 0.
    QCOMPARE(grid->model()->index(0, 0).data().toString(), QStringLiteral("กข-1234"));
    QHeaderView *header = grid->horizontalHeader();
    const QString title = grid->model()->headerData(0, Qt::Horizontal).toString();
    // The first click sorts ascending and the second descending, which puts ขข-9999 first.
    for (int i = 0; i < 2; ++i) // up, then down
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
    QCOMPARE(grid->model()->index(0, 0).data().toString(), QStringLiteral("ขข-9999"));
    // The column title stays the same after sorting.
    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), title);
    // The current row moved with กข-1234 to row 1, so accepting still fills in that vehicle.
    QCOMPARE(grid->currentIndex().row(), 1);
    s.click(QStringLiteral("&ตกลง"));
    QCOMPARE(w->boxText(QStringLiteral("SER_NO1")), QStringLiteral("กข-1234"));
}

RODANZA_TEST(JobPickersTest)
#include "JobPickersTest.moc"
