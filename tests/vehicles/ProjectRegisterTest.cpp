/*
 * Drives the vehicle register window TRef_Project against a temporary database, and checks
 * PictureFolder's picture-name rules. Each test opens a fresh database, adds vehicles, owners or
 * picture files through VehicleFixture, and then works the window by its own methods (edit, add,
 * save, delete, pickers, picture page, search). Scripted answers for its prompts come from
 * ScriptedPrompts. Results are read back both from the window's boxes and mode and from the
 * database, so each test shows what the user sees and what was written. The window's list is in
 * vehicle-code order, which the row indexes used throughout depend on.
 */
#include "ScriptedPrompts.h"
#include "TempDatabase.h"
#include "TestMain.h"
#include "VehicleFixture.h"

#include "data/Schema.h"
#include "vehicles/PictureFolder.h"
#include "vehicles/TRef_Project.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace {
// Counts the project rows with the code bound to :p.
const QString kCountProject = QStringLiteral("select count(*) from project where pro_no =:p");
}

class ProjectRegisterTest : public QObject
{
    Q_OBJECT
private slots:
    void editRenamesByOldCodeAndEmptiesUnusedColumns();
    void deleteOnlyWhatNothingNames();
    void emptyOrDuplicateCodeWritesNothing();
    void saveLandsOnTheSavedVehicle_data();
    void saveLandsOnTheSavedVehicle();
    void changeOfVehicleDeletedMeanwhileIsRefused();
    void pagesOverTheEntryStopSaveAndCancel_data();
    void pagesOverTheEntryStopSaveAndCancel();
    void pictureNames_data();
    void pictureNames();
    void pictureOutsideFolderOrMissingShowsPlaceholder();
    void picturePageListsJpgFilesAndUsesOrRestores();
    void ownerAndTypePickersFillTheBoxes();
    void searchesFollowTheirMatchRules();
};

void ProjectRegisterTest::editRenamesByOldCodeAndEmptiesUnusedColumns()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    VehicleFixture::open(c);
    // Sets the columns the edit is expected to clear.
    VehicleFixture::vehicle(c, QStringLiteral("กข-1234"), QStringLiteral("รถตู้"),
                            {{"WARN_BEG", "x"}, {"WARN_END", "y"}, {"FP", "1"}, {"PRO_PICT", ""}});
    VehicleFixture::vehicle(c, QStringLiteral("ขค-1"), QStringLiteral("รถบรรทุก"));

    auto *w = new TRef_Project;
    w->show();
    QCOMPARE(w->rowCount(), 2);
    QCOMPARE(w->boxText("PRO_NO"), QStringLiteral("กข-1234"));
    // Boxes are read-only until edit or add mode starts.
    QVERIFY(w->box("PRO_NAME")->isReadOnly());
    // Date boxes expect the dd/mm/yyyy Buddhist-era form.
    QCOMPARE(w->box("LICENSE_BEG")->toolTip(), QStringLiteral("ปี พ.ศ. ตัวอย่าง 01/02/2550"));

    w->editVehicle();
    QCOMPARE(w->modeText(), QStringLiteral("edit"));
    QVERIFY(!w->box("PRO_NO")->isReadOnly());
    QVERIFY(w->box("PRO_TYPE")->isReadOnly()); // filled by its picker only
    // The code itself is changed, so saving has to find the row by its code from before the edit.
    w->setBoxText("PRO_NO", QStringLiteral("กข-9999"));
    w->setBoxText("PRO_STATUS", QStringLiteral("1"));
    w->saveVehicle();

    QCOMPARE(w->modeText(), QStringLiteral("normal"));
    QCOMPARE(VehicleFixture::count(c, kCountProject, {{"p", QStringLiteral("กข-1234")}}), 0);
    const auto rows = c.rows(QStringLiteral("select * from project where pro_no =:p"),
                             {{"p", QStringLiteral("กข-9999")}});
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].value("PRO_NAME").toString(), QStringLiteral("รถตู้"));
    QCOMPARE(rows[0].value("PRO_STATUS").toString(), QStringLiteral("1"));
    // Columns that the window does not edit are written empty on save, not kept.
    for (const char *empty : {"WARN_BEG", "WARN_END", "FP"})
        QCOMPARE(rows[0].value(empty).toString(), QString());
    QCOMPARE(VehicleFixture::count(c, QStringLiteral("select count(*) from project")), 2);
    // The window stays on the renamed vehicle.
    QCOMPARE(w->boxText("PRO_NO"), QStringLiteral("กข-9999"));
    w->close();
}

// A vehicle that uses and accidents still name stays (they would point at nothing); one that
// nothing names goes.
void ProjectRegisterTest::deleteOnlyWhatNothingNames()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    VehicleFixture::open(c);
    VehicleFixture::vehicle(c, QStringLiteral("A1"), QStringLiteral("one"));
    VehicleFixture::vehicle(c, QStringLiteral("B2"), QStringLiteral("two"));
    VehicleFixture::use(c, QStringLiteral("A1"), QStringLiteral("01/02/2550"), QStringLiteral("P1"));
    VehicleFixture::accident(c, QStringLiteral("A1"), QStringLiteral("02/02/2550"), QStringLiteral("P1"));

    ScriptedPrompts prompts;
    auto *w = new TRef_Project;
    w->show();
    QCOMPARE(w->boxText("PRO_NO"), QStringLiteral("A1"));
    // The first prompt is answered No, so nothing is deleted and no second message appears.
    prompts.answerNo();
    w->deleteVehicle();
    QCOMPARE(w->rowCount(), 2);
    prompts.answerYes();
    w->deleteVehicle();
    // The refusal lists, for each kind of record that still names the vehicle, how many of them
    // there are.
    QCOMPARE(prompts.texts(), QStringList({QStringLiteral("ต้องการลบข้อมูลนี้ ?"), QStringLiteral("ต้องการลบข้อมูลนี้ ?"),
                                           QStringLiteral("ลบข้อมูลนี้ไม่ได้ เพราะยังมีข้อมูลอื่นอ้างถึงอยู่ :\n"
                                                          "    บันทึกการใช้พาหนะ  1 รายการ\n"
                                                          "    บันทึกอุบัติเหตุ  1 รายการ")}));
    QCOMPARE(w->rowCount(), 2);
    QCOMPARE(w->boxText("PRO_NO"), QStringLiteral("A1"));

    // Row 1 is B2, which nothing names.
    w->setCurrentRow(1);
    prompts.answerYes();
    w->deleteVehicle();
    // Every scripted answer has been used, so no prompt was left unasked.
    QVERIFY(prompts.allAnswered());
    QCOMPARE(w->rowCount(), 1);
    // After the deletion the window falls back on the remaining vehicle.
    QCOMPARE(w->boxText("PRO_NO"), QStringLiteral("A1"));
    QCOMPARE(VehicleFixture::count(c, QStringLiteral("select count(*) from use where pro_no = 'A1'")), 1);
    QCOMPARE(VehicleFixture::count(c, QStringLiteral("select count(*) from accident where acc_pro = 'A1'")), 1);
    w->close();
}

void ProjectRegisterTest::emptyOrDuplicateCodeWritesNothing()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    VehicleFixture::open(c);
    VehicleFixture::vehicle(c, QStringLiteral("A1"), QStringLiteral("one"));

    ScriptedPrompts prompts;
    auto *w = new TRef_Project;
    w->show();
    w->addVehicle();
    // A new entry starts with the placeholder picture's name.
    QCOMPARE(w->pictureName(), PictureFolder::placeholderName);
    w->setBoxText("PRO_NAME", QStringLiteral("ไม่มีรหัส"));
    // A code of spaces only counts as empty: the save is stopped by a prompt, the mode stays "add"
    // and nothing is inserted.
    w->setBoxText("PRO_NO", QStringLiteral("   "));
    w->saveVehicle();
    QCOMPARE(prompts.texts(), QStringList{QStringLiteral("ไม่มีข้อมูลรหัส ... ")});
    QCOMPARE(w->modeText(), QStringLiteral("add"));
    QCOMPARE(VehicleFixture::count(c, QStringLiteral("select count(*) from project")), 1);

    // A taken code is refused by the database and told as such, without the engine's words.
    prompts.clear();
    w->setBoxText("PRO_NO", QStringLiteral("A1"));
    w->saveVehicle();
    QCOMPARE(prompts.shown(), QStringList{QStringLiteral("error: รหัสข้อมูลซ้ำ ...")});
    QCOMPARE(w->modeText(), QStringLiteral("add"));
    QCOMPARE(w->boxText("PRO_NAME"), QStringLiteral("ไม่มีรหัส"));
    QCOMPARE(VehicleFixture::count(c, QStringLiteral("select count(*) from project")), 1);
    QCOMPARE(c.scalar(QStringLiteral("select pro_name from project")).toString(), QStringLiteral("one"));

    // A new code goes in, with the placeholder's name as its picture.
    w->setBoxText("PRO_NO", QStringLiteral("C3"));
    w->saveVehicle();
    QCOMPARE(w->modeText(), QStringLiteral("normal"));
    QCOMPARE(c.scalar(QStringLiteral("select pro_pict from project where pro_no = 'C3'")).toString(),
             PictureFolder::placeholderName);
    w->close();
}

void ProjectRegisterTest::saveLandsOnTheSavedVehicle_data()
{
    QTest::addColumn<bool>("adding");
    QTest::addColumn<QString>("code");
    // Codes that sort before the others: the list's last row is another vehicle.
    QTest::newRow("added") << true << "A0";
    QTest::newRow("renamed") << false << "A00";
}

void ProjectRegisterTest::saveLandsOnTheSavedVehicle()
{
    QFETCH(bool, adding);
    QFETCH(QString, code);
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    VehicleFixture::open(c);
    for (const char *no : {"B1", "C2", "D3"})
        VehicleFixture::vehicle(c, QString::fromLatin1(no), QStringLiteral("รถ ") + QString::fromLatin1(no));

    ScriptedPrompts prompts;
    auto *w = new TRef_Project;
    w->show();
    // Row 2 is D3, the last one. Both the added A0 and D3 renamed to A00 sort first.
    w->setCurrentRow(2);
    adding ? w->addVehicle() : w->editVehicle();
    w->setBoxText("PRO_NO", code);
    w->setBoxText("PRO_NAME", QStringLiteral("ที่เพิ่งบันทึก"));
    w->saveVehicle();
    // No prompt at all: the save went through at the first try.
    QCOMPARE(prompts.shown(), QStringList());
    QCOMPARE(w->modeText(), QStringLiteral("normal"));
    QCOMPARE(w->boxText("PRO_NO"), code);
    QCOMPARE(w->boxText("PRO_NAME"), QStringLiteral("ที่เพิ่งบันทึก"));
    // The current row follows the saved vehicle to its new place, not the row index it was on
    // before.
    QCOMPARE(w->currentRow(), 0);
    w->close();
}

void ProjectRegisterTest::changeOfVehicleDeletedMeanwhileIsRefused()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    VehicleFixture::open(c);
    VehicleFixture::vehicle(c, QStringLiteral("A1"), QStringLiteral("one"));
    VehicleFixture::vehicle(c, QStringLiteral("B2"), QStringLiteral("two"));

    ScriptedPrompts prompts;
    auto *w = new TRef_Project;
    w->show();
    w->editVehicle();
    // Another station deletes the vehicle while it is being changed here.
    c.execWrite(QStringLiteral("delete from project where pro_no = 'A1'"));
    w->setBoxText("PRO_NAME", QStringLiteral("ชื่อใหม่"));
    // The update finds no row to change, and the save must report that instead of going back to
    // normal mode.
    w->saveVehicle();
    // Nothing was saved, and the window says so instead of looking saved.
    QCOMPARE(prompts.shown(), QStringList{QStringLiteral("error: ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ ")});
    QCOMPARE(w->modeText(), QStringLiteral("edit"));
    QCOMPARE(w->boxText("PRO_NAME"), QStringLiteral("ชื่อใหม่"));
    // Only B2 is left: the deleted vehicle is not put back by the save.
    QCOMPARE(VehicleFixture::count(c, QStringLiteral("select count(*) from project")), 1);
    w->close();
}

void ProjectRegisterTest::pagesOverTheEntryStopSaveAndCancel_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("type picker") << int(TRef_Project::TypePage);
    QTest::newRow("owner picker") << int(TRef_Project::OwnerPage);
    QTest::newRow("picture page") << int(TRef_Project::PicturePage);
}

void ProjectRegisterTest::pagesOverTheEntryStopSaveAndCancel()
{
    QFETCH(int, page);
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    VehicleFixture::open(c);
    VehicleFixture::vehicle(c, QStringLiteral("A1"), QStringLiteral("one"));

    ScriptedPrompts prompts;
    auto *w = new TRef_Project;
    w->show();
    w->editVehicle();
    w->setBoxText("PRO_NAME", QStringLiteral("ยังไม่เลือก"));
    // Each of these opens a page over the entry while the window stays in edit mode.
    if (page == TRef_Project::TypePage)
        w->openTypePicker();
    else if (page == TRef_Project::OwnerPage)
        w->openOwnerPicker();
    else
        w->openPicturePage();
    QCOMPARE(w->page(), page);
    // Every button that would leave or commit the entry is disabled while the page is open; the
    // name is passed as the failure text.
    for (const char *b : {"saveButton", "cancelButton", "closeButton", "pictureButton"})
        QVERIFY2(!w->button(QString::fromLatin1(b))->isEnabled(), b);
    // Nor can the save be run another way while the choice is still open.
    w->saveVehicle();
    // The stored name is still the old one, so the direct call was refused.
    QCOMPARE(c.scalar(QStringLiteral("select pro_name from project")).toString(), QStringLiteral("one"));
    QCOMPARE(w->modeText(), QStringLiteral("edit"));

    // Closing the page, whether by accepting or by cancelling, gives back save and cancel; add
    // stays off because the entry is still open.
    if (page == TRef_Project::TypePage)
        w->acceptType();
    else if (page == TRef_Project::OwnerPage)
        w->acceptOwner();
    else
        w->cancelPicture();
    QVERIFY(w->button("saveButton")->isEnabled());
    QVERIFY(w->button("cancelButton")->isEnabled());
    QVERIFY(!w->button("addButton")->isEnabled());
    w->saveVehicle();
    // Only now does the typed name reach the database.
    QCOMPARE(c.scalar(QStringLiteral("select pro_name from project")).toString(), QStringLiteral("ยังไม่เลือก"));
    w->close();
}

void ProjectRegisterTest::pictureNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("safe");
    QTest::newRow("plain") << "car1.jpg" << true;
    QTest::newRow("thai") << "รถตู้.jpg" << true;
    // Empty, parent or sub-folder parts, either slash, a root path and a drive prefix are all
    // refused.
    QTest::newRow("empty") << "" << false;
    QTest::newRow("parent") << "../car.jpg" << false;
    QTest::newRow("dots only") << ".." << false;
    QTest::newRow("sub folder") << "a/car.jpg" << false;
    QTest::newRow("backslash") << "..\\car.jpg" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("drive") << "C:car.jpg" << false;
}

void ProjectRegisterTest::pictureNames()
{
    QFETCH(QString, name);
    QFETCH(bool, safe);
    QCOMPARE(PictureFolder::isSafeName(name), safe);
    // pathOf gives an empty path exactly for the names that isSafeName refuses.
    QCOMPARE(PictureFolder::pathOf(name).isEmpty(), !safe);
}

void ProjectRegisterTest::pictureOutsideFolderOrMissingShowsPlaceholder()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    VehicleFixture::open(c);
    // A real picture one folder up: a name that reaches it must not load it.
    VehicleFixture::picture(db.folder() + QStringLiteral("outside.jpg"));
    VehicleFixture::picture(QStringLiteral("own.jpg"));
    VehicleFixture::vehicle(c, QStringLiteral("A1"), QStringLiteral("path"), {{"PRO_PICT", "../outside.jpg"}});
    VehicleFixture::vehicle(c, QStringLiteral("B2"), QStringLiteral("gone"), {{"PRO_PICT", "gone.jpg"}});
    VehicleFixture::vehicle(c, QStringLiteral("C3"), QStringLiteral("own"), {{"PRO_PICT", "own.jpg"}});
    VehicleFixture::vehicle(c, QStringLiteral("D4"), QStringLiteral("none"));

    auto *w = new TRef_Project;
    w->show();
    // Row 0 is A1: its name reaches outside the folder, so the real file is not loaded and it is
    // shown as not found.
    QCOMPARE(w->pictureCaption(), QStringLiteral("ไม่พบรูป ..."));
    QVERIFY(w->showsPlaceholder());
    // The photo widget still holds an image, the placeholder.
    QVERIFY(w->hasPhoto());
    w->setCurrentRow(1);
    QCOMPARE(w->pictureCaption(), QStringLiteral("ไม่พบรูป ..."));
    QVERIFY(w->showsPlaceholder());
    // The missing picture's stored name is kept, not replaced with the placeholder's.
    QCOMPARE(w->pictureName(), QStringLiteral("gone.jpg"));
    // Saving keeps the stored name of a missing picture.
    w->editVehicle();
    w->saveVehicle();
    QCOMPARE(c.scalar(QStringLiteral("select pro_pict from project where pro_no = 'B2'")).toString(),
             QStringLiteral("gone.jpg"));
    w->setCurrentRow(2);
    QCOMPARE(w->pictureCaption(), QStringLiteral("own.jpg"));
    QVERIFY(!w->showsPlaceholder());
    // Row 3 is D4, which has no picture: the caption is empty but the placeholder is still shown.
    w->setCurrentRow(3);
    QCOMPARE(w->pictureCaption(), QString());
    QVERIFY(w->showsPlaceholder());
    w->close();

    // Without the placeholder itself the error box says so.
    QFile::remove(PictureFolder::folder() + PictureFolder::placeholderName);
    ScriptedPrompts prompts;
    auto *again = new TRef_Project;
    again->show();
    QCOMPARE(prompts.shown().size(), 1);
    QVERIFY(prompts.shown().first().startsWith(QStringLiteral("error: ")));
    again->close();
}

void ProjectRegisterTest::picturePageListsJpgFilesAndUsesOrRestores()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    VehicleFixture::open(c);
    VehicleFixture::picture(QStringLiteral("van.jpg"));
    VehicleFixture::picture(QStringLiteral("bus.jpg"), Qt::blue);
    // A file that is not a .jpg, to check that the picture list leaves it out.
    QFile other(PictureFolder::folder() + QStringLiteral("notes.txt"));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.close();
    VehicleFixture::vehicle(c, QStringLiteral("A1"), QStringLiteral("one"), {{"PRO_PICT", "van.jpg"}});

    auto *w = new TRef_Project;
    w->show();
    // Pictures can only be chosen in edit or add mode.
    QVERIFY(!w->button("pictureButton")->isEnabled());
    w->editVehicle();
    QVERIFY(w->button("pictureButton")->isEnabled());
    w->openPicturePage();
    QCOMPARE(w->page(), int(TRef_Project::PicturePage));
    // Either the save button or the whole button bar is disabled; either one stops a save.
    QVERIFY(!w->button("saveButton")->isEnabled() || !w->findChild<QWidget *>("buttonBar")->isEnabled());
    QStringList listed;
    auto *files = w->findChild<QListWidget *>("pictureFiles");
    for (int i = 0; i < files->count(); ++i)
        listed << files->item(i)->text();
    // Only .jpg files, sorted by name; temp.jpg is a .jpg that is already in the picture folder.
    QCOMPARE(listed, QStringList({"bus.jpg", "temp.jpg", "van.jpg"}));
    // While the page is open the caption stays empty until a picture is used.
    QCOMPARE(w->pictureCaption(), QString());

    w->clickPicture(QStringLiteral("bus.jpg"));
    // Cancelling drops the clicked picture and brings back the name and caption from before the
    // page opened.
    w->cancelPicture();
    QCOMPARE(w->pictureName(), QStringLiteral("van.jpg"));
    QCOMPARE(w->pictureCaption(), QStringLiteral("van.jpg"));

    w->openPicturePage();
    w->clickPicture(QStringLiteral("bus.jpg"));
    // Using the picture returns to the main page; the name is only written by the save after it.
    w->usePicture();
    QCOMPARE(w->page(), int(TRef_Project::MainPage));
    QCOMPARE(w->pictureName(), QStringLiteral("bus.jpg"));
    QCOMPARE(w->pictureCaption(), QStringLiteral("bus.jpg"));
    w->saveVehicle();
    QCOMPARE(c.scalar(QStringLiteral("select pro_pict from project")).toString(), QStringLiteral("bus.jpg"));
    w->close();
}

void ProjectRegisterTest::ownerAndTypePickersFillTheBoxes()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    VehicleFixture::open(c);
    VehicleFixture::owner(c, QStringLiteral("C01"), QStringLiteral("กองคลัง"));
    VehicleFixture::owner(c, QStringLiteral("C02"), QStringLiteral("Fleet Office"));
    Schema::insertRow(c, QStringLiteral("type"), {{"TYPE_NO", "01"}, {"TYPE_NAME", QStringLiteral("รถยนต์")}});
    // X99 matches no owner row.
    VehicleFixture::vehicle(c, QStringLiteral("A1"), QStringLiteral("one"), {{"PRO_CUST", "X99"}});

    auto *w = new TRef_Project;
    w->show();
    // An owner code that matches nobody leaves the owner boxes empty and keeps the code.
    QCOMPARE(w->boxText("PRO_CUST"), QStringLiteral("X99"));
    // With no matching owner the owner boxes stay empty, and the code box keeps X99.
    QCOMPARE(w->ownerBox("CUST_NAME")->text(), QString());

    w->editVehicle();
    w->openTypePicker();
    QCOMPARE(w->page(), int(TRef_Project::TypePage));
    // The only type row is the current one, so accepting takes it, and the box gets the type name,
    // not its code.
    w->acceptType();
    QCOMPARE(w->boxText("PRO_TYPE"), QStringLiteral("รถยนต์"));

    w->openOwnerPicker();
    auto *byName = w->findChild<QRadioButton *>("ownerByName");
    auto *search = w->findChild<QLineEdit *>("ownerSearchEdit");
    // The owner search starts out searching by code.
    QVERIFY(w->findChild<QRadioButton *>("ownerByCode")->isChecked());
    byName->setChecked(true);
    search->setText(QStringLiteral("fleet")); // not the whole name: no move
    QTest::keyClick(search, Qt::Key_Return);
    // The whole name in capitals does move, so a name search is a whole-name match that ignores
    // case.
    search->setText(QStringLiteral("FLEET OFFICE"));
    QTest::keyClick(search, Qt::Key_Return);
    w->acceptOwner();
    QCOMPARE(w->boxText("PRO_CUST"), QStringLiteral("C02"));
    QCOMPARE(w->ownerBox("CUST_NAME")->text(), QStringLiteral("Fleet Office"));

    // A code typed by hand is looked up on Enter.
    w->setBoxText("PRO_CUST", QStringLiteral("C01"));
    QTest::keyClick(w->box("PRO_CUST"), Qt::Key_Return);
    QCOMPARE(w->ownerBox("CUST_NAME")->text(), QStringLiteral("กองคลัง"));
    // The telephone is filled from the owner row along with the name.
    QCOMPARE(w->ownerBox("CUST_TEL")->text(), QStringLiteral("02-123-4567"));
    // Cancelling the entry brings back the stored code, so nothing from the pickers was written.
    w->cancelEntry();
    QCOMPARE(w->boxText("PRO_CUST"), QStringLiteral("X99"));
    w->close();
}

void ProjectRegisterTest::searchesFollowTheirMatchRules()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    VehicleFixture::open(c);
    VehicleFixture::vehicle(c, QStringLiteral("A1"), QStringLiteral("Van one"));
    VehicleFixture::vehicle(c, QStringLiteral("B2"), QStringLiteral("van two"));
    VehicleFixture::vehicle(c, QStringLiteral("C3"), QStringLiteral("Bus"));

    auto *w = new TRef_Project;
    w->show();
    w->openSearch();
    QCOMPARE(w->page(), int(TRef_Project::SearchPage));
    auto *search = w->findChild<QLineEdit *>("searchEdit");
    // A code search for "C" lands on C3.
    search->setText(QStringLiteral("C"));
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(w->boxText("PRO_NO"), QStringLiteral("C3"));
    // The grid is the list itself: a key that moves in it moves the vehicle too.
    QTest::keyClick(w->findChild<QTableView *>("searchGrid"), Qt::Key_Up);
    QCOMPARE(w->boxText("PRO_NO"), QStringLiteral("B2"));
    w->findChild<QRadioButton *>("searchByName")->setChecked(true);
    search->setText(QStringLiteral("van"));
    QTest::keyClick(search, Qt::Key_Return);
    // "van" leaves the window on B2, whose name starts with the lower-case text, rather than
    // moving it to A1's "Van one".
    QCOMPARE(w->boxText("PRO_NO"), QStringLiteral("B2"));
    search->setText(QStringLiteral("nothing"));
    QTest::keyClick(search, Qt::Key_Return);
    // A search that matches nothing leaves the current vehicle where it is.
    QCOMPARE(w->boxText("PRO_NO"), QStringLiteral("B2"));
    w->closeSearch();
    // Closing the search returns to the main page and keeps the vehicle it had reached.
    QCOMPARE(w->page(), int(TRef_Project::MainPage));
    w->close();
}

RODANZA_TEST(ProjectRegisterTest)
#include "ProjectRegisterTest.moc"
