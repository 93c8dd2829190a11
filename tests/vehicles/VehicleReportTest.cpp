/*
 * Tests the vehicle reports at three levels: the query builders run straight against a seeded
 * database, the three report windows driven through their controls, and the command-line report
 * runner writing PDFs. Every test makes its own TempDatabase and a connection named "t", and calls
 * VehicleFixture::open before any row is inserted. The window test installs a ReportPreview hook
 * that collects each printed document instead of showing it, and removes the hook at its end.
 * Expected lists are compared in order, so each check covers both which rows come back and how
 * they are sorted.
 */
#include "ScriptedPrompts.h"
#include "TempDatabase.h"
#include "TestMain.h"
#include "VehicleFixture.h"

#include "core/ThaiDate.h"
#include "report/ReportCommand.h"
#include "report/ReportPreview.h"
#include "report/ReportEngine.h"
#include "vehicles/Trep_accident.h"
#include "vehicles/Trep_project.h"
#include "ui/ThaiDatePicker.h"
#include "vehicles/Trep_project_use.h"
#include "vehicles/VehicleReports.h"

#include <QComboBox>
#include <QLineEdit>
#include <QFileInfo>
#include <QHeaderView>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

using namespace VehicleReports;

namespace {
// Collects the text of one named column from every row, in row order; no rows gives an empty list,
// so a QCOMPARE against it fails on a wrong order as well as on a wrong set.
QStringList column(const Report::ReportRows &rows, const QString &name)
{
    QStringList out;
    for (const auto &r : rows)
        out << r.text(name);
    return out;
}
} // namespace

class VehicleReportTest : public QObject
{
    Q_OBJECT
private slots:
    void statusCriteria_data();
    void statusCriteria();
    void usesBetweenTwoEqualDaysWithDriverNames();
    void accidentAllRules_data();
    void accidentAllRules();
    void windowsProcessSortAndPrint();
    void commandWritesPdfWithCriteria();
};

void VehicleReportTest::statusCriteria_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("codes");
    // Statuses: A "1", B "0", C "ok" (typed), D no value at all.
    QTest::newRow("nothing selected") << int(Status::NotChosen) << QStringList{"A", "B", "C", "D"};
    // Every vehicle, those whose status has no value too.
    QTest::newRow("ทั้งหมด") << int(Status::All) << QStringList{"A", "B", "C", "D"};
    // Only the exact value "1" counts as working. The typed "ok" and the null value match neither
    // Working nor Damaged.
    QTest::newRow("ใช้งานได้") << int(Status::Working) << QStringList{"A"};
    QTest::newRow("ชำรุด") << int(Status::Damaged) << QStringList{"B"};
}

void VehicleReportTest::statusCriteria()
{
    QFETCH(int, status);
    QFETCH(QStringList, codes);
    // Declared before the connection, so it is destroyed after it.
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    VehicleFixture::open(c);
    VehicleFixture::vehicle(c, "A", "a", {{"PRO_STATUS", "1"}});
    VehicleFixture::vehicle(c, "B", "b", {{"PRO_STATUS", "0"}});
    VehicleFixture::vehicle(c, "C", "c", {{"PRO_STATUS", "ok"}});
    VehicleFixture::vehicle(c, "D", "d", {{"PRO_STATUS", QVariant()}});
    // The data column holds the enum as an int, so it is cast back here. Ordering by code makes
    // each expected list alphabetical.
    QCOMPARE(column(run(c, projectQuery(Status(status), ProjectOrder::Code)), "PRO_NO"), codes);
}

void VehicleReportTest::usesBetweenTwoEqualDaysWithDriverNames()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    VehicleFixture::open(c);
    VehicleFixture::driver(c, "P01", QStringLiteral("สมชาย ใจดี"));
    // Rows are inserted out of order on purpose. V2 comes first but code order puts V1 ahead of
    // it. Days 04 and 06 fall outside the one-day range, and "5/1/50" does not match 05/01/2007.
    VehicleFixture::use(c, "V2", "05/01/2550", "P01", "same day 1");
    VehicleFixture::use(c, "V1", "05/01/2550", "NOBODY", "same day 2");
    VehicleFixture::use(c, "V1", "06/01/2550", "P01", "next day");
    VehicleFixture::use(c, "V1", "04/01/2550", "P01", "day before");
    VehicleFixture::use(c, "V1", "5/1/50", "P01", "incomplete");

    const QDate day(2007, 1, 5);
    Report::ReportRows rows = run(c, useQuery(day, day, UseOrder::Code));
    QCOMPARE(column(rows, "use_for"), QStringList({"same day 2", "same day 1"}));
    // The driver's name comes with the rows; a code nobody has gives "-----".
    QCOMPARE(column(rows, "mper_name"), QStringList({"-----", QStringLiteral("สมชาย ใจดี")}));
    // Neither use row carries a meter value, so the column comes back as empty text.
    QCOMPARE(column(rows, "meter_count"), QStringList({"", ""}));

    // The zero-date twin shows only when the range reaches back to 1899.
    rows = run(c, useQuery(QDate(1899, 12, 30), day, UseOrder::Date));
    // From 1899-12-30 to 05/01/2007 in date order: "incomplete", "day before", then the two
    // same-day rows. That makes 4 rows; "next day" is past the end.
    QCOMPARE(column(rows, "use_for").first(), QStringLiteral("incomplete"));
    QCOMPARE(rows.size(), 4);
    // Starting at 1900-01-01 drops only the "incomplete" row, leaving 3.
    QCOMPARE(run(c, useQuery(QDate(1900, 1, 1), day, UseOrder::Date)).size(), 3);
}

void VehicleReportTest::accidentAllRules_data()
{
    QTest::addColumn<QString>("vehicle");
    QTest::addColumn<QString>("driver");
    QTest::addColumn<QStringList>("names");
    // Accidents: a V1/P01, b V2/P02, c V1/no driver at all, d V1/"" (empty text), e no vehicle/P01.
    // "ทั้งหมด" keeps every accident, those without a vehicle or a driver code too.
    QTest::newRow("both ทั้งหมด") << allText << allText << QStringList{"a", "b", "c", "d", "e"};
    // With one vehicle and every driver, c (null driver) and d (empty driver) stay in. e has no
    // vehicle and is dropped.
    QTest::newRow("one vehicle") << "V1" << allText << QStringList{"a", "c", "d"};
    QTest::newRow("one driver") << allText << "P02" << QStringList{"b"};
    QTest::newRow("typed codes") << "V2" << "P02" << QStringList{"b"};
    // Lowercase "v1" matches no stored code, so the result is empty rather than V1's accidents.
    QTest::newRow("typed, no such code") << "v1" << allText << QStringList{};
}

void VehicleReportTest::accidentAllRules()
{
    QFETCH(QString, vehicle);
    QFETCH(QString, driver);
    QFETCH(QStringList, names);
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    VehicleFixture::open(c);
    VehicleFixture::driver(c, "P01", QStringLiteral("สมชาย ใจดี"));
    VehicleFixture::accident(c, "V1", "01/01/2550", "P01", "a");
    VehicleFixture::accident(c, "V2", "02/01/2550", "P02", "b");
    // A null driver and an empty-text driver are seeded as separate cases; both must pass when the
    // driver is allText.
    VehicleFixture::accident(c, "V1", "03/01/2550", QVariant(), "c");
    VehicleFixture::accident(c, "V1", "04/01/2550", QString(""), "d");
    // Raw insert that sets no vehicle column, so e has no vehicle code. eacc_date is bound as a
    // QDate next to the text acc_date.
    c.execWrite("insert into accident (acc_name, acc_per, acc_date, eacc_date) values ('e', 'P01', '05/01/2550', :d)",
                {{"d", QDate(2007, 1, 5)}});

    const Report::ReportRows rows = run(c, accidentQuery(vehicle, driver, AccidentOrder::Date));
    QCOMPARE(column(rows, "ACC_NAME"), names);
    // Only P01 has a driver record, so every other code, whether P02, null or empty, must show
    // "-----".
    for (const auto &r : rows)
        QCOMPARE(r.text("mper_name"), r.text("ACC_PER") == "P01" ? QStringLiteral("สมชาย ใจดี") : QStringLiteral("-----"));
}

void VehicleReportTest::windowsProcessSortAndPrint()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    VehicleFixture::open(c);
    VehicleFixture::driver(c, "P01", QStringLiteral("สมชาย ใจดี"));
    VehicleFixture::vehicle(c, "B2", QStringLiteral("รถบรรทุก"), {{"PRO_STATUS", "1"}, {"PRO_YEAR", "2001"}});
    VehicleFixture::vehicle(c, "A1", QStringLiteral("รถตู้"), {{"PRO_STATUS", "1"}, {"PRO_YEAR", "2009"}});
    // A use dated today, so the use window's default today-to-today range finds exactly one row.
    VehicleFixture::use(c, "A1", DateToThaiText(QDate::currentDate()), "P01", QStringLiteral("วันนี้"));
    VehicleFixture::use(c, "A1", "01/01/2550", "P01", QStringLiteral("ปีก่อน"));
    VehicleFixture::accident(c, "B2", "01/01/2550", "P01", QStringLiteral("ชน"));
    VehicleFixture::accident(c, "A1", "02/01/2550", "X", QStringLiteral("เฉี่ยว"));

    QVector<Report::ReportDocument> previews;
    // The lambda holds previews by reference, so the hook must be cleared before previews goes out
    // of scope (done at the end of this test).
    ReportPreview::setHook([&](const Report::ReportDocument &d) { previews << d; });

    // The register: nothing runs until asked; a change of sort runs again at once.
    auto *p = new Trep_project;
    p->show();
    QCOMPARE(p->windowTitle(), QStringLiteral(" ทะเบียนพาหนะ"));
    QCOMPARE(p->fixedPosition(), std::optional<QPoint>(QPoint(2, 2)));
    // Three statuses, none chosen, and no rows until process() runs.
    QCOMPARE(p->statusList()->count(), 3);
    QCOMPARE(p->statusList()->currentIndex(), -1);
    QCOMPARE(p->rowCount(), 0);
    p->statusList()->setCurrentIndex(1);
    p->process();
    QCOMPARE(p->cell(0, "PRO_NO"), QStringLiteral("A1"));
    // Changing the sort reruns at once with no process() call. B2 (2001) now sorts before A1
    // (2009).
    p->setSortChoice(2); // ปี คศ.
    QCOMPARE(p->cell(0, "PRO_NO"), QStringLiteral("B2"));
    QVERIFY(p->lastSql().contains(QStringLiteral(" order by  pro_year ")));
    // The printed document follows the current sort. Its "no" field numbers the rows from 1.
    p->printReport(2);
    QCOMPARE(previews.size(), 1);
    QCOMPARE(previews[0].allTexts("pro_no"), QStringList({"B2", "A1"}));
    QCOMPARE(previews[0].allTexts("no"), QStringList({"1", "2"}));
    QCOMPARE(previews[0].texts(0, "page"), QStringList{QStringLiteral("หน้า 1")});
    p->close();

    // Uses: both pickers start on today.
    auto *u = new Trep_project_use;
    u->show();
    QCOMPARE(u->beginPicker()->date(), QDate::currentDate());
    QCOMPARE(u->endPicker()->date(), QDate::currentDate());
    QCOMPARE(u->beginPicker()->text(), DateToThaiText(QDate::currentDate()));
    // With both pickers on today, only today's use is listed.
    u->process();
    QCOMPARE(u->rowCount(), 1);
    QCOMPARE(u->cell(0, "mper_name"), QStringLiteral("สมชาย ใจดี"));
    // The grid shows its columns in the listed order under their titles.
    QHeaderView *h = u->grid()->horizontalHeader();
    // logicalIndex maps visual position 0 to its model column, so this checks the column the user
    // sees first.
    QCOMPARE(u->grid()->model()->headerData(h->logicalIndex(0), Qt::Horizontal).toString(), QStringLiteral("วันที่ใช้"));
    // The picker takes a Buddhist-era date typed over its text.
    u->beginPicker()->edit()->selectAll();
    QTest::keyClicks(u->beginPicker()->edit(), QStringLiteral("01/01/2550"));
    QTest::keyClick(u->beginPicker()->edit(), Qt::Key_Return);
    QCOMPARE(u->beginPicker()->date(), QDate(2007, 1, 1));
    // A day that does not exist stays in the box to be mended: the run says why and does not
    // go on with the last good day.
    u->endPicker()->edit()->setText(QStringLiteral("31/02/2550"));
    emit u->endPicker()->edit()->editingFinished();
    QCOMPARE(u->endPicker()->date(), QDate::currentDate());
    QCOMPARE(u->endPicker()->text(), QStringLiteral("31/02/2550"));
    {
        // Prompts raised while this object lives are captured. The run shows one message and keeps
        // the previous single row.
        ScriptedPrompts prompts;
        u->process();
        QCOMPARE(prompts.texts(), QStringList{QStringLiteral("ข้ อ ม ู ล วัน เดือน ปี ผิด ต้องตรวจสอบทันที")});
        QCOMPARE(u->rowCount(), 1);
    }
    // With the end back on today, the range 2007-01-01 to today holds both uses.
    u->endPicker()->edit()->setText(DateToThaiText(QDate::currentDate()));
    emit u->endPicker()->edit()->editingFinished();
    u->process();
    QCOMPARE(u->rowCount(), 2);
    u->printReport(1);
    QCOMPARE(previews.last().allTexts("mper_name").size(), 2);
    u->close();

    // Accidents: both lists start on "ทั้งหมด" followed by the codes.
    auto *a = new Trep_accident;
    a->show();
    // Count 3 is allText plus the two vehicle codes A1 and B2.
    QCOMPARE(a->vehicleList()->currentText(), allText);
    QCOMPARE(a->vehicleList()->count(), 3);
    QCOMPARE(a->driverList()->itemText(1), QStringLiteral("P01"));
    // Printing before "ประมวลผล" prints the rows of the criteria as they stand.
    a->printReport(1);
    QCOMPARE(previews.last().allTexts("acc_pro"), QStringList({"A1", "B2"}));
    QCOMPARE(previews.last().allTexts("mper_name"), QStringList({"-----", QStringLiteral("สมชาย ใจดี")}));
    QHeaderView *ah = a->grid()->horizontalHeader();
    QCOMPARE(a->grid()->model()->headerData(ah->logicalIndex(0), Qt::Horizontal).toString(),
             QStringLiteral("ทะเบียนพาหนะ"));
    // A code typed into the editable list is used as the criterion and leaves only B2's accident.
    a->vehicleList()->setEditText(QStringLiteral("B2"));
    a->process();
    QCOMPARE(a->rowCount(), 1);
    a->close();
    ReportPreview::setHook(nullptr);
}

void VehicleReportTest::commandWritesPdfWithCriteria()
{
    TempDatabase db;
    Connection c(QStringLiteral("t"));
    VehicleFixture::open(c);
    VehicleFixture::vehicle(c, "A1", "a", {{"PRO_STATUS", "1"}});
    VehicleFixture::use(c, "A1", "05/01/2550", "P01");
    VehicleFixture::accident(c, "A1", "05/01/2550", "P01", "x");
    // The command list must include the vehicles report before it is run.
    QVERIFY(ReportCommand::names().contains("vehicles"));
    const QString pdf = db.folder() + "out.pdf";
    // Each case drives one report command with its own criteria; the folder and PDF options are
    // appended to all three.
    const QStringList cases[] = {
        {"vehicles", "--status", QStringLiteral("ชำรุด"), "--layout", "2"},
        {"vehicle-use", "--from", "05/01/2550", "--to", "05/01/2550", "--order", "date"},
        {"accidents", "--vehicle", "A1", "--driver", QStringLiteral("ทั้งหมด")},
    };
    for (const QStringList &args : cases) {
        // The old file is removed first, so a non-empty file proves this run wrote it.
        QFile::remove(pdf);
        // Exit code 0 means the report ran and the PDF was written.
        QCOMPARE(runReportCommand(QStringList{"report"} + args + QStringList{"--folder", db.folder(), "--pdf", pdf}), 0);
        QVERIFY(QFileInfo(pdf).size() > 0);
    }
    // A date that is no date is refused with the arguments, before the database is opened.
    QCOMPARE(runReportCommand({"report", "vehicle-use", "--from", "32/13/2550", "--folder", db.folder(), "--pdf", pdf}), 2);
}

RODANZA_TEST(VehicleReportTest)
#include "VehicleReportTest.moc"
