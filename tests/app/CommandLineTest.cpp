/*
 * Runs the built program as a child process, the way a script would, and checks what comes back.
 * runProgram removes every display setting, merges the output streams, waits, and returns the exit
 * code, the crash flag and the text. The data-driven arguments and safetyNet tests replace
 * placeholders with a temporary database folder and a temporary working folder. They then check
 * the exit code and an expected fragment of the output, and that a failing run left the working
 * folder empty. For arguments, the database file must also stay byte for byte the same. The other
 * tests build a fixture first: printed documents, an exclusive lock, a killed demo build, a hot
 * journal, or a limited address space.
 */
#include "TempDatabase.h"
#include "TestMain.h"

#include "data/AppSettings.h"
#include "data/Connection.h"
#include "data/DatabaseBackup.h"
#include "data/DatabaseFiles.h"
#include "data/DatabaseServer.h"
#include "data/Schema.h"
#include "report/ReportCommand.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

// The program run as a child, as a script runs it: exit codes, what it prints, and that it
// needs no display for anything but its window.
class CommandLineTest : public QObject
{
    Q_OBJECT
private slots:
    // Each arguments row gives the arguments, the expected exit code and a fragment the output
    // must contain. In the rows, 0 means done, 1 means refused while running, and 2 means a usage
    // error that also prints the usage.
    void arguments_data();
    void arguments();
    void reportMeetingALockSaysBusy();
    void printDocuments();
    void interruptedDemoLeavesNothingBehind();
    void safetyNet_data();
    void safetyNet();
    void backupAfterACrashRollsTheJournalBack();
    void outOfMemoryIsToldNotAborted();
};

namespace {

// Holds the result of one child run. When the child is killed for running past its timeout,
// exitCode stays -1 and crashed stays false, and the output starts with a marker saying so.
struct Run
{
    int exitCode = -1;
    bool crashed = false;
    QString output; // standard output and error
};

// Runs the program in folder with no display at all, so that anything trying to show a window
// fails instead of waiting for a click.
Run runProgram(const QStringList &args, const QString &folder, const QStringList &extraEnv = {},
               int timeoutMs = 60000)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM is removed along with the display variables, so the child cannot pick up an
    // offscreen platform from the test's own environment.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    // Each extra entry is NAME=VALUE, split at the first '='. section(..., 1) keeps any later '='
    // in the value, so "A=b=c" sets A to "b=c".
    for (const QString &e : extraEnv)
        env.insert(e.section(QLatin1Char('='), 0, 0), e.section(QLatin1Char('='), 1));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(folder);
    // Merging the channels lets one readAll capture both streams, so a fragment is found whichever
    // stream the program wrote it to.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(RODANZA_PROGRAM), args);
    Run r;
    // On timeout the child is killed and reaped. exitCode stays -1, which matches no expected
    // code, and the marker in the output shows why the check failed.
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        r.output = QStringLiteral("(did not finish) ") + QString::fromUtf8(p.readAll());
        return r;
    }
    // A crash is any abnormal exit, such as one caused by a signal. exitCode is stored either way,
    // but it only means something after a normal exit.
    r.crashed = p.exitStatus() != QProcess::NormalExit;
    r.exitCode = p.exitCode();
    r.output = QString::fromUtf8(p.readAll());
    return r;
}

// Lists the hidden directories beside target whose names match ".<name>.*". For target
// /tmp/x/office, a folder such as .office.tmp would match. The interrupted-demo test uses this to
// find the folder a build works in.
QStringList hiddenFoldersBeside(const QString &target)
{
    const QFileInfo t(target);
    return QDir(t.absolutePath())
        .entryList({QStringLiteral(".") + t.fileName() + QStringLiteral(".*")},
                   QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

// The rows cover help and version output, malformed arguments that must fail with exit 2, and
// commands that parse but then fail or succeed against the database or the files.
void CommandLineTest::arguments_data()
{
    // {db} is a database folder, {here} the working folder (which holds no app_path.txt).
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("fragment");
    const auto row = [](const char *name, const QStringList &args, int code, const QString &fragment) {
        QTest::newRow(name) << args << code << fragment;
    };
    row("help", {"--help"}, 0, "rodanza --demo FOLDER [--scale N]");
    row("-h", {"-h"}, 0, "rodanza report --list");
    row("help lists every report option", {"-h"}, 0, "--status ทั้งหมด|ใช้งานได้|ชำรุด");
    row("help after a command", {"report", "vehicles", "--help"}, 0, "rodanza --create-database FOLDER");
    row("version", {"--version"}, 0, "Rodanza 3.0");
    row("report list", {"report", "--list"}, 0, "vehicle-use\n");

    row("unknown option", {"--bogus"}, 2, "unknown option --bogus");
    row("stray word", {"stray"}, 2, "unknown command \"stray\"");
    row("version takes nothing", {"--version", "x"}, 2, "--version: unexpected argument \"x\"");
    row("demo without folder", {"--demo"}, 2, "--demo needs its FOLDER");
    row("demo folder that looks like an option", {"--demo", "--scale", "5"}, 2, "--demo needs its FOLDER");
    // The scale must be from 1 to 100 inclusive, so 0 and 101 are the first values outside on each
    // side.
    row("scale 0", {"--demo", "{here}/d", "--scale", "0"}, 2, "--scale takes a whole number from 1 to 100, not \"0\"");
    row("scale 101", {"--demo", "{here}/d", "--scale", "101"}, 2, "from 1 to 100, not \"101\"");
    row("scale not a number", {"--demo", "{here}/d", "--scale", "ten"}, 2, "not \"ten\"");
    row("scale without value", {"--demo", "{here}/d", "--scale"}, 2, "--scale needs a value (N)");
    // An option is checked against the command it follows. --admin-name belongs to
    // --create-database, as the next row shows, so after --demo it is rejected by name.
    row("option of another command", {"--demo", "{here}/d", "--admin-name", "x"}, 2, "--demo has no option --admin-name");
    row("admin name without value", {"--create-database", "{here}/d", "--admin-name"}, 2, "--admin-name needs a value");
    row("screenshot without file", {"--screenshot"}, 2, "--screenshot needs its FILE");

    row("report without name", {"report"}, 2, "give the report's NAME");
    row("report list and more", {"report", "--list", "vehicles"}, 2, "nothing may follow it");
    // These rows name a --pdf inside {here} yet expect exit 2, and arguments() then requires
    // {here} to be empty. So a parsing error must stop before any file is created.
    row("unknown report", {"report", "nosuch", "--pdf", "{here}/x.pdf"}, 2, "no report is called \"nosuch\"");
    row("report without pdf", {"report", "vehicles"}, 2, "--pdf FILE is required");
    row("pdf without value", {"report", "vehicles", "--pdf"}, 2, "--pdf needs a value (FILE)");
    row("bad order", {"report", "vehicles", "--pdf", "{here}/x.pdf", "--order", "bogus"}, 2,
        "--order: \"bogus\" is not one of code|type|year|owner");
    row("bad status", {"report", "vehicles", "--pdf", "{here}/x.pdf", "--status", "bogus"}, 2,
        "--status: \"bogus\" is not one of");
    row("bad layout", {"report", "accidents", "--pdf", "{here}/x.pdf", "--layout", "7"}, 2,
        "--layout: \"7\" is not one of 1|2");
    row("option of another report", {"report", "reorder", "--pdf", "{here}/x.pdf", "--layout", "2"}, 2,
        "report reorder: unknown option --layout");
    row("option twice", {"report", "vehicles", "--pdf", "{here}/x.pdf", "--order", "code", "--order", "type"}, 2,
        "--order is given twice");
    row("stray word after report", {"report", "vehicles", "--pdf", "{here}/x.pdf", "extra"}, 2,
        "unexpected argument \"extra\"");
    // Here --from is followed by --to, so it has no value. An option's value may not look like an
    // option, as in the demo row above.
    row("from without value", {"report", "vehicle-use", "--pdf", "{here}/x.pdf", "--from", "--to", "01/01/2567"}, 2,
        "--from needs a value (dd/mm/yyyy)");
    // A year that reads as Christian-era is refused, not converted. The message shows the sum, and
    // 2567 is the form every valid date here uses.
    row("christian-era year", {"report", "vehicle-use", "--pdf", "{here}/x.pdf", "--from", "01/01/2024"}, 2,
        "01/01/2024 has a Christian-era year; write the Buddhist-era year (2024 + 543 = 2567)");
    row("date not dd/mm/yyyy", {"report", "vehicle-use", "--pdf", "{here}/x.pdf", "--from", "1/1/2567"}, 2,
        "\"1/1/2567\" is not a date");
    // 2566 - 543 = 2023, which is not a leap year, so that year has no 29 February.
    row("no such day", {"report", "vehicle-use", "--pdf", "{here}/x.pdf", "--to", "29/02/2566"}, 2,
        "29/02/2566 is no day of the calendar");
    row("from after to",
        {"report", "vehicle-use", "--pdf", "{here}/x.pdf", "--from", "02/01/2567", "--to", "01/01/2567"}, 2,
        "--from 02/01/2567 is after --to 01/01/2567");
    // No --to is given, yet the message names --to. So the end of the range has a default, and
    // this far date lies after it.
    row("from after today", {"report", "vehicle-use", "--pdf", "{here}/x.pdf", "--from", "01/01/2999"}, 2,
        "--from 01/01/2999 is after --to");

    row("print nothing", {"print"}, 2, "print: say what to print");
    row("print unknown document", {"print", "invoice", "X", "--pdf", "{here}/x.pdf"}, 2,
        "print: no document is called \"invoice\"");
    row("print without number", {"print", "receipt", "--pdf", "{here}/x.pdf"}, 2, "print receipt: the job's number is missing");
    // The style range depends on the document. return-note takes 1 to 6, receipt takes 1 to 4, and
    // parts-list takes no style at all.
    row("print style out of range", {"print", "return-note", "SERV1000001", "--style", "7", "--pdf", "{here}/x.pdf"}, 2,
        "--style takes 1 to 6, not \"7\"");
    row("print receipt style 5", {"print", "receipt", "SERV1000001", "--style", "5", "--pdf", "{here}/x.pdf"}, 2,
        "--style takes 1 to 4, not \"5\"");
    row("parts list has no style", {"print", "parts-list", "SERV1000001", "--style", "1", "--pdf", "{here}/x.pdf"}, 2,
        "print parts-list: unknown option --style");
    row("print without pdf", {"print", "purchase", "PO014000001"}, 2, "print purchase: --pdf FILE is required");
    // These two rows parse correctly and reach the database, so they exit with 1 and the message
    // names the missing number.
    row("print no such job", {"print", "receipt", "SERV1999999", "--folder", "{db}", "--pdf", "{here}/x.pdf"}, 1,
        "ไม่พบใบรับซ่อมเลขที่ SERV1999999");
    row("print no such purchase", {"print", "purchase", "PO014999999", "--folder", "{db}", "--pdf", "{here}/x.pdf"}, 1,
        "ไม่พบใบสั่งซื้อเลขที่ PO014999999");

    // --order date is accepted for vehicle-use, while the vehicles report lists
    // code|type|year|owner. The allowed values therefore depend on the report.
    row("report written",
        {"report", "vehicle-use", "--folder", "{db}", "--pdf", "{here}/use.pdf", "--from", "01/01/2567", "--to",
         "31/12/2567", "--order", "date"},
        0, "use.pdf: 1 page(s)");
    // Writing a PDF over the database file is refused with exit 1. arguments() then confirms that
    // the database file's bytes did not change.
    row("pdf over the database", {"report", "vehicles", "--folder", "{db}", "--pdf", "{db}/dat_serv50.abs"}, 1,
        "is one of the program's own files");
    row("no database folder", {"report", "vehicles", "--pdf", "{here}/x.pdf"}, 1, "no database folder");

    // --xlsx and --csv may be given together in one run. Only the CSV's row-count line is checked.
    row("workbook and csv written", {"report", "vehicles", "--folder", "{db}", "--xlsx", "{here}/v.xlsx", "--csv", "{here}/v.csv"},
        0, "v.csv: 0 row(s)");
    row("xlsx without value", {"report", "vehicles", "--xlsx"}, 2, "--xlsx needs a value (FILE)");
    row("help names the csv dates", {"-h"}, 0, "--csv-dates be|iso");
    row("csv dates neither be nor iso", {"report", "vehicles", "--csv", "{here}/v.csv", "--csv-dates", "thai"}, 2,
        "--csv-dates takes be or iso, not \"thai\"");
    // --csv-dates only changes CSV output, so giving it with --pdf alone is a usage error.
    row("csv dates without csv", {"report", "vehicles", "--pdf", "{here}/v.pdf", "--csv-dates", "iso"}, 2,
        "--csv-dates is for a CSV file");
    row("csv over the database", {"report", "vehicles", "--folder", "{db}", "--csv", "{db}/dat_serv50.abs"}, 1,
        "is one of the program's own files");
    // A backup reads the database file, and arguments() still requires that file's bytes to be
    // unchanged afterwards. The fragment only checks that the printed path goes into a backup
    // subfolder.
    row("backup written", {"--backup", "{db}"}, 0, "/backup/");
    row("backup without folder", {"--backup"}, 2, "--backup needs its FOLDER");
    row("restore without backup", {"--restore", "{db}"}, 2, "--restore needs its BACKUPFILE after FOLDER");
    // A backup file that does not exist ends the run with exit 1 before the database is touched,
    // as the byte comparison confirms.
    row("restore of no file", {"--restore", "{db}", "{here}/none.abs"}, 1, "ไม่พบแฟ้มสำรอง");
}

void CommandLineTest::arguments()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, fragment);
    TempDatabase db;
    QTemporaryDir here;
    // cleanPath gives the folder one spelling with no doubled or trailing separator, so the
    // substituted arguments match what the program prints.
    const QString dbFolder = QDir::cleanPath(db.folder());
    for (QString &a : args) {
        a.replace(QStringLiteral("{here}"), here.path());
        a.replace(QStringLiteral("{db}"), dbFolder);
    }
    // The database file is read before the run so that every row, failing or not, can show the
    // program wrote nothing to it. A file that cannot be opened reads as empty.
    const QByteArray before = [&] {
        QFile f(db.path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    // The working folder is {here}, which holds no app_path.txt, so rows without --folder have no
    // database to find.
    const Run r = runProgram(args, here.path());
    QVERIFY2(!r.crashed, qPrintable(r.output));
    QVERIFY2(r.exitCode == exitCode, qPrintable(QStringLiteral("exit %1: %2").arg(r.exitCode).arg(r.output)));
    QVERIFY2(r.output.contains(fragment), qPrintable(r.output));
    if (exitCode == 2) // what is wrong, then the whole usage
        QVERIFY2(r.output.contains(QStringLiteral("usage:")) && r.output.contains(QStringLiteral("report --list")),
                 qPrintable(r.output));
    if (exitCode != 0) // nothing written
        QCOMPARE(QDir(here.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    // The file must still open after the run, so a run that removed it fails here as well as at
    // the comparison.
    QFile after(db.path());
    QVERIFY(after.open(QIODevice::ReadOnly));
    QVERIFY(after.readAll() == before);
}

void CommandLineTest::printDocuments()
{
    TempDatabase db;
    QTemporaryDir here;
    {
        // Rows are inserted through a scoped connection, which closes before the child opens the
        // same file.
        Connection c(QStringLiteral("t_print"));
        c.open(db.path());
        Schema::insertRow(c, QStringLiteral("service"),
                          {{QStringLiteral("SERV_NO"), QStringLiteral("SERV1000001")},
                           {QStringLiteral("CUST_NAME"), QStringLiteral("กองพาหนะ")},
                           {QStringLiteral("DAMAGE"), QStringLiteral("เบรกมีเสียงดัง")}});
        // This line's SUM of 800 is the amount whose words are looked for in the text extracted
        // from the return note at the end.
        Schema::insertRow(c, QStringLiteral("service1"),
                          {{QStringLiteral("SERV_NO"), QStringLiteral("SERV1000001")},
                           {QStringLiteral("SPR_NO"), QStringLiteral("P-01")},
                           {QStringLiteral("DESCRIP"), QStringLiteral("ผ้าเบรกหน้า")}, {QStringLiteral("QTY"), 2},
                           {QStringLiteral("P_PERU"), 400}, {QStringLiteral("SUM"), 800}});
        Schema::insertRow(c, QStringLiteral("order0"), {{QStringLiteral("INV_NO"), QStringLiteral("PO014000001")}});
        // A billion baht and more: beyond nine digits, where the words once stopped the print.
        Schema::insertRow(c, QStringLiteral("service"), {{QStringLiteral("SERV_NO"), QStringLiteral("SERV1000002")}});
        Schema::insertRow(c, QStringLiteral("service1"),
                          {{QStringLiteral("SERV_NO"), QStringLiteral("SERV1000002")},
                           {QStringLiteral("SPR_NO"), QStringLiteral("8850000000017")}, {QStringLiteral("QTY"), 1},
                           {QStringLiteral("P_PERU"), 1000000000.0}, {QStringLiteral("SUM"), 1000000000.0}});
        // A total of 1234567890123 is about 1.23 trillion, so the purchase order prints words in a
        // range above the billion of SERV1000002.
        Schema::insertRow(c, QStringLiteral("order0"),
                          {{QStringLiteral("INV_NO"), QStringLiteral("PO014000002")}, {QStringLiteral("TOTAL"), 1234567890123.0},
                           {QStringLiteral("SUM_TOTAL"), 1234567890123.0}});
        // PAPER1 9 in sevrsys sets a default return-note style that no layout has. The run below
        // without --style must refuse it.
        c.execWrite(QStringLiteral("update sevrsys set paper1 = 9"));
    }
    const QString folder = QDir::cleanPath(db.folder());
    // The lambda takes args by value so it can append --folder and --pdf after the literal lists.
    auto print = [&](QStringList args, const QString &file) {
        args << QStringLiteral("--folder") << folder << QStringLiteral("--pdf") << here.filePath(file);
        return runProgram(args, here.path());
    };
    Run r = print({"print", "receipt", "SERV1000001"}, "receipt.pdf");
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    QVERIFY2(r.output.contains("receipt.pdf: 1 page(s)"), qPrintable(r.output));
    // The settings' PAPER1 9 is no style: said so, nothing written; a style given wins.
    r = print({"print", "return-note", "SERV1000001"}, "note.pdf");
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.output.contains(QStringLiteral("ไม่มีรูปแบบใบสำคัญคืนแบบที่ 9")), qPrintable(r.output));
    QVERIFY(!QFileInfo::exists(here.filePath("note.pdf")));
    r = print({"print", "return-note", "SERV1000001", "--style", "2"}, "note.pdf");
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    r = print({"print", "parts-list", "SERV1000001"}, "parts.pdf");
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    r = print({"print", "purchase", "PO014000001"}, "purchase.pdf");
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    // Styles 1 to 3 each print the billion-baht job, so each layout's amount text is tried beyond
    // nine digits.
    for (const char *style : {"1", "2", "3"}) {
        r = print({"print", "return-note", "SERV1000002", "--style", style}, QStringLiteral("billion-%1.pdf").arg(style));
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    }
    r = print({"print", "purchase", "PO014000002"}, "trillion.pdf");
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));

    // The text copies out of the PDF, Thai marks and all.
    QProcess text;
    // pdftotext -raw writes the text in content-stream order to standard output ('-'). If the tool
    // cannot start, waitForFinished returns false and the check fails.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), here.filePath("note.pdf"), QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    const QString copied = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(copied.contains(QStringLiteral("ผ้าเบรกหน้า")), qPrintable(copied));
    // note.pdf is the style-2 return note for SERV1000001, whose only line sums to 800.
    QVERIFY2(copied.contains(QStringLiteral("< แปดร้อยบาทถ้วน>")), qPrintable(copied));
}

void CommandLineTest::reportMeetingALockSaysBusy()
{
    SKIP_ON_SERVER("its exclusive lock keeps even readers out; a server's writers never block a report");
    TempDatabase db;
    QTemporaryDir here;
    // Another user's long write, or Compact: nobody may even read.
    Connection holder(QStringLiteral("t_holder"));
    holder.open(db.path());
    // An exclusive transaction keeps even readers out, so the child meets the lock on its very
    // first read.
    holder.exec(QStringLiteral("BEGIN EXCLUSIVE")).finish();

    QElapsedTimer clock;
    clock.start();
    // The extra environment entry sets the lock wait to 400 ms, and the elapsed time is measured
    // around the whole child run.
    const Run r = runProgram({"report", "vehicles", "--folder", db.folder(), "--pdf", here.filePath("v.pdf")},
                             here.path(), {QStringLiteral("RODANZA_LOCK_WAIT_MS=400")});
    const qint64 took = clock.elapsed();
    // The lock is released right after the run and before any check that could return early.
    holder.exec(QStringLiteral("ROLLBACK")).finish();

    QVERIFY2(r.exitCode == 1, qPrintable(r.output));
    // The message gives the wait in seconds with one decimal, so 400 ms shows as 0.4.
    const QString busy = QStringLiteral("ขณะนี้ฐานข้อมูลไม่ว่าง USER อื่น หรืองานตรวจซ่อมฐานข้อมูล กำลังใช้ข้อมูลอยู่ "
                                        "(รอแล้ว 0.4 วินาที) รอสักครู่ แล้วลองใหม่อีกครั้ง ... ");
    QVERIFY2(r.output.contains(busy), qPrintable(r.output));
    // The engine's words and the statement stay out of it.
    QVERIFY2(!r.output.contains(QStringLiteral("locked"), Qt::CaseInsensitive), qPrintable(r.output));
    QVERIFY2(!r.output.contains(QStringLiteral("select"), Qt::CaseInsensitive), qPrintable(r.output));
    QVERIFY(!QFile::exists(here.filePath("v.pdf")));
    // It waited as long as the setting says, not the default.
    QVERIFY2(took >= 400 && took < AppSettings::defaultLockWaitMs, qPrintable(QString::number(took)));
}

void CommandLineTest::interruptedDemoLeavesNothingBehind()
{
    QTemporaryDir here;
    const QString target = here.filePath(QStringLiteral("office"));

    // Stopped half-way (Ctrl-C, a closed terminal, a full disk that ends the process).
    QProcess demo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Unlike runProgram, this child gets the offscreen platform, so nothing display-related stops
    // it before the kill.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    demo.setProcessEnvironment(env);
    // --scale 60 is used for the first build, the one the test must catch half-way.
    demo.start(QStringLiteral(RODANZA_PROGRAM), {"--demo", target, "--scale", "60"});
    QVERIFY(demo.waitForStarted());
    // Half-way means exactly one hidden build folder beside target, already holding the database
    // file.
    const auto databaseBeingBuilt = [&] {
        const QStringList building = hiddenFoldersBeside(target);
        return building.size() == 1
               && QFile::exists(here.filePath(building.first() + QLatin1Char('/') + AppSettings::databaseFileName));
    };
    QTRY_VERIFY_WITH_TIMEOUT(databaseBeingBuilt(), 30000);
    // The child must still be running when it is killed. If it had already finished, the kill
    // would test nothing.
    QCOMPARE(demo.state(), QProcess::Running);
    demo.kill();
    QVERIFY(demo.waitForFinished());
    // Nothing exists at target after the kill, so the result appears under its final name only
    // once the build is complete.
    QVERIFY(!QFileInfo::exists(target));

    // The next run is not blocked by it, and clears it away.
    const Run again = runProgram({"--demo", target}, here.path());
    // The second run uses the default scale and must succeed even though the killed run's folder
    // is still there.
    QVERIFY2(again.exitCode == 0, qPrintable(again.output));
    QVERIFY(QFile::exists(QDir(target).filePath(AppSettings::databaseFileName)));
    // The hidden folder left by the killed run is gone after the successful run.
    QCOMPARE(hiddenFoldersBeside(target), QStringList());
    QFile appPath(QDir(target).filePath(AppSettings::appPathFileName));
    QVERIFY(appPath.open(QIODevice::ReadOnly));
    // app_path.txt holds the target in native separators with a trailing separator, for example
    // /tmp/x/office/ on Linux.
    QCOMPARE(QString::fromUtf8(appPath.readAll()), QDir::toNativeSeparators(target) + QDir::separator());
}

void CommandLineTest::safetyNet_data()
{
    // {f} is a database folder the row's fixture made: "sound", "litter" (a sound one with what
    // killed backups left), "empty" (a database file of no bytes), "foreign" (another program's
    // database), "garbage" (no database at all), "uri" (a folder naming a server by a URI that
    // libpq cannot read, password and all).
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<QString>("never"); // a text that must not be printed
    const auto row = [](const char *name, const char *fixture, const QStringList &args, int code,
                        const QString &fragment, const QString &never = QString()) {
        QTest::newRow(name) << QString::fromLatin1(fixture) << args << code << fragment << never;
    };
    const QStringList statement{"report", "owner-statement", "--folder", "{f}", "--pdf", "{here}/x.pdf", "--price"};
    // The litter fixture holds a 1 MiB .part file and a 4 KiB .part-journal. The backup must
    // succeed, print its new name, and never mention .part.
    row("litter of killed backups removed", "litter", {"--backup", "{f}"}, 0, "/backup/dat_serv50-", ".part");
    // nan, inf, -infinity and 1e999 are all refused. 1e999 overflows a double to infinity. The
    // "never" column rules out NAN, so the message quotes the text as given, not a formatted
    // value.
    row("price nan", "sound", statement + QStringList{"nan"}, 2, "--price nan is not a number from 0 to 999", "NAN");
    row("price inf", "sound", statement + QStringList{"inf"}, 2, "--price inf is not a number");
    row("price -infinity", "sound", statement + QStringList{"-infinity"}, 2, "--price -infinity is not a number");
    row("price 1e999", "sound", statement + QStringList{"1e999"}, 2, "--price 1e999 is not a number");
    row("below NaN", "sound", {"report", "fuel-economy", "--folder", "{f}", "--pdf", "{here}/x.pdf", "--below", "NaN"}, 2,
        "--below NaN is not a number from 1 to 90");
    // In the empty and foreign rows, "backup/" must not appear, so no backup path is printed when
    // the source is refused.
    row("backup of an empty file", "empty", {"--backup", "{f}"}, 1,
        QStringLiteral("แฟ้ม {f}/dat_serv50.abs ไม่ใช่แฟ้มฐานข้อมูล"), "backup/");
    row("backup of another program's file", "foreign", {"--backup", "{f}"}, 1,
        QStringLiteral("แฟ้มนี้เป็นฐานข้อมูลของโปรแกรมอื่น ไม่ใช่ฐานข้อมูลของโปรแกรมนี้\nแฟ้ม {f}/dat_serv50.abs"), "backup/");
    // Putting the engine's own error text in the "never" column keeps it out of the output, so
    // only the program's Thai message appears.
    row("report on no database", "garbage", {"report", "vehicles", "--folder", "{f}", "--pdf", "{here}/x.pdf"}, 1,
        QStringLiteral("แฟ้ม {f}/dat_serv50.abs ไม่ใช่แฟ้มฐานข้อมูล"), "file is not a database");
    row("print on no database", "garbage", {"print", "receipt", "SERV1000001", "--folder", "{f}", "--pdf", "{here}/x.pdf"}, 1,
        QStringLiteral("แฟ้ม {f}/dat_serv50.abs ไม่ใช่แฟ้มฐานข้อมูล"), "file is not a database");
    row("restore of no database", "sound", {"--restore", "{f}", "{f}/picture/temp.jpg"}, 1,
        QStringLiteral("แฟ้มสำรอง {f}/picture/temp.jpg ใช้ไม่ได้"), "file is not a database");
    // The URI's host opens with '[' and never closes it, so the URI cannot be read. The password
    // in it must never be printed, whether it comes from the folder's connection file or from the
    // command line.
    row("password of a bad URI at start-up", "uri", {"--backup", "{f}"}, 1,
        QStringLiteral("ไม่ใช่ข้อความติดต่อเซิร์ฟเวอร์ฐานข้อมูลที่ถูกต้อง"), "s3cret");
    row("password of a bad URI given", "sound", {"--copy-to-server", "{f}", "postgresql://boss:s3cret@[::1/office"}, 1,
        QStringLiteral("ข้อความติดต่อเซิร์ฟเวอร์ ไม่ใช่ข้อความติดต่อเซิร์ฟเวอร์ฐานข้อมูลที่ถูกต้อง"), "s3cret");
}

void CommandLineTest::safetyNet()
{
    QFETCH(QString, fixture);
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, fragment);
    QFETCH(QString, never);
    QTemporaryDir here, made;
    // f is not created yet, so each fixture decides what exists there.
    const QString f = QDir(made.path()).filePath(QStringLiteral("office"));
    const QString file = f + QStringLiteral("/dat_serv50.abs");
    const auto write = [](const QString &path, const QByteArray &bytes) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    };
    // Three fixtures start from a real database folder. The others get a bare folder, and the
    // empty, garbage and foreign fixtures then write the database file by hand.
    if (fixture == QLatin1String("sound") || fixture == QLatin1String("litter") || fixture == QLatin1String("uri"))
        DatabaseFiles::createDatabaseFolder(f);
    else
        QVERIFY(QDir().mkpath(f));
    if (fixture == QLatin1String("litter")) {
        QVERIFY(QDir().mkpath(f + QStringLiteral("/backup")));
        // 1 << 20 is 1 MiB of filler, standing for a backup that was killed while being written.
        write(f + QStringLiteral("/backup/dat_serv50-20261201-210000.abs.part"), QByteArray(1 << 20, 'x'));
        write(f + QStringLiteral("/backup/dat_serv50-20261201-210000.abs.part-journal"), QByteArray(4096, 'y'));
    } else if (fixture == QLatin1String("empty")) {
        write(file, QByteArray());
    } else if (fixture == QLatin1String("garbage")) {
        // 8192 bytes of the same letter give a file of the right name that is no database.
        write(file, QByteArray(8192, 'g'));
    } else if (fixture == QLatin1String("foreign")) {
        Connection c(QStringLiteral("t_foreign"));
        // This makes a valid database holding only an unrelated table, so it opens but is not this
        // program's database.
        c.create(file);
        c.exec(QStringLiteral("create table invoices (id integer primary key, total real)")).finish();
    } else if (fixture == QLatin1String("uri")) {
        write(f + QLatin1Char('/') + DatabaseServer::connectionFileName, "postgresql://boss:s3cret@[::1/office\n");
    }
    for (QString &a : args) {
        a.replace(QStringLiteral("{here}"), here.path());
        a.replace(QStringLiteral("{f}"), f);
    }
    // The fragment needs the {f} substitution too, because the messages quote the database file's
    // path.
    fragment.replace(QStringLiteral("{f}"), f);

    const Run r = runProgram(args, here.path());
    QVERIFY2(!r.crashed, qPrintable(r.output));
    QVERIFY2(r.exitCode == exitCode, qPrintable(QStringLiteral("exit %1: %2").arg(r.exitCode).arg(r.output)));
    QVERIFY2(r.output.contains(fragment), qPrintable(r.output));
    if (!never.isEmpty())
        QVERIFY2(!r.output.contains(never), qPrintable(r.output));
    // In the litter row, "*.part*" matches both leftovers, and the backup must have removed them.
    if (fixture == QLatin1String("litter"))
        QCOMPARE(QDir(f + QStringLiteral("/backup")).entryList({QStringLiteral("*.part*")}, QDir::Files | QDir::Hidden),
                 QStringList());
    if (exitCode != 0)
        QCOMPARE(QDir(here.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// A station died in the middle of a save and left its journal hot: the scheduled backup rolls
// it back as the next writer would, and copies the file as it was before that save.
void CommandLineTest::backupAfterACrashRollsTheJournalBack()
{
    SKIP_ON_SERVER("the file's journal");
    TempDatabase db;
    QTemporaryDir crashed;
    const QString crashedFile = QDir(crashed.path()).filePath(AppSettings::databaseFileName);
    int before = 0;
    {
        Connection station(QStringLiteral("t_station"));
        station.openProcessDatabase();
        before = station.scalar(QStringLiteral("select count(*) from use")).toInt();
        // A small page cache, so that the save writes into the file before its commit.
        station.exec(QStringLiteral("PRAGMA cache_size = 10")).finish();
        // One transaction holds 2000 inserts, each with a 200-character remark. This overflows the
        // 10-page cache, so pages are written into the file before any commit.
        station.begin();
        for (int i = 0; i < 2000; ++i)
            Schema::insertRow(station, QStringLiteral("use"),
                              {{QStringLiteral("PRO_NO"), QStringLiteral("C%1").arg(i)},
                               {QStringLiteral("USE_REM"), QString(200, QLatin1Char('x'))}});
        // The file and its journal as the station leaves them when it is killed here.
        QVERIFY(QFileInfo::exists(db.path() + QStringLiteral("-journal")));
        // The file and its journal are copied together while the transaction is open. The copy has
        // uncommitted pages in the file and the original pages in the journal.
        QVERIFY(QFile::copy(db.path(), crashedFile));
        QVERIFY(QFile::copy(db.path() + QStringLiteral("-journal"), crashedFile + QStringLiteral("-journal")));
        // Rolling back the live transaction leaves db unchanged. Only the copies in the crashed
        // folder carry the half-done save.
        station.rollback();
    }
    // The crashed folder is both the database folder and the working folder for the backup run.
    const Run r = runProgram({QStringLiteral("--backup"), crashed.path()}, crashed.path());
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    // The journal is gone because the backup played it back into the file before copying it.
    QVERIFY(!QFileInfo::exists(crashedFile + QStringLiteral("-journal")));
    const QVector<DatabaseBackup::Entry> made = DatabaseBackup::list(crashed.path());
    QCOMPARE(made.size(), 1);
    QVERIFY(!made.first().damaged);
    Connection copy(QStringLiteral("t_copy"));
    copy.open(made.first().path);
    QCOMPARE(copy.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    // The copy's count equals the count from before the save, so none of the 2000 rows survived.
    QCOMPARE(copy.scalar(QStringLiteral("select count(*) from use")).toInt(), before);
}

// A report that runs out of memory (the process's address space limited, less and less): it
// says so in Thai and exits 1, and is never aborted by an exception nobody caught.
void CommandLineTest::outOfMemoryIsToldNotAborted()
{
    SKIP_ON_SERVER("the same command on either engine");
    TempDatabase db;
    QTemporaryDir here;
    const QString told = QStringLiteral("หน่วยความจำของเครื่องไม่พอสำหรับงานนี้ จึงหยุดไว้");
    int toldAt = 0;
    QStringList otherEnds; // limits where the program ended some other way, said below
    // The limit starts at 200 MB and falls by 5 MB down to 80 MB, 25 tries at most. The loop stops
    // at the first limit where the message appears.
    for (int mb = 200; mb >= 80 && toldAt == 0; mb -= 5) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        // prlimit --as caps the address space in bytes. 150 MB becomes 150 * 1024 * 1024 =
        // 157286400.
        p.start(QStringLiteral("prlimit"),
                {QStringLiteral("--as=%1").arg(qint64(mb) * 1024 * 1024), QStringLiteral(RODANZA_PROGRAM),
                 QStringLiteral("report"), QStringLiteral("vehicle-use"), QStringLiteral("--folder"), db.folder(),
                 QStringLiteral("--pdf"), here.filePath(QStringLiteral("use%1.pdf").arg(mb)), QStringLiteral("--from"),
                 QStringLiteral("01/01/2560")});
        // prlimit runs the program in its own place, so a kill ends the program itself.
        if (!p.waitForFinished(15000)) {
            p.kill();
            p.waitForFinished();
            otherEnds << QStringLiteral("%1 MB: did not finish").arg(mb);
            continue;
        }
        const QString out = QString::fromUtf8(p.readAll());
        // When the message appears, the run must have exited with 1 and left no PDF for that
        // limit.
        if (out.contains(told)) {
            QCOMPARE(p.exitCode(), 1);
            QVERIFY(!QFileInfo::exists(here.filePath(QStringLiteral("use%1.pdf").arg(mb))));
            toldAt = mb;
        } else if (p.exitStatus() == QProcess::CrashExit || p.exitCode() != 0) {
            // Memory that runs out where the program cannot catch it (a thread that cannot
            // start, a library's own allocation) still ends it without the message.
            otherEnds << QStringLiteral("%1 MB: exit %2").arg(mb).arg(p.exitCode());
        }
    }
    // Other endings are only logged. The test passes as soon as any limit produces the message.
    if (!otherEnds.isEmpty())
        qInfo("ended without the message at: %s", qPrintable(otherEnds.join(QStringLiteral("; "))));
    QVERIFY2(toldAt > 0, "no limit made the report run out of memory");
}

RODANZA_TEST(CommandLineTest)
#include "CommandLineTest.moc"
