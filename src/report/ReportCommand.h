#pragma once

#include "report/ReportDocument.h"
#include "report/ReportEngine.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

class Connection;

// Reports written without a screen:
//   report NAME [--pdf FILE] [--xlsx FILE] [--csv FILE] [--csv-dates be|iso] [--png PREFIX] [--folder DIR] [--force] [options]
// writes one report of the database named by app_path.txt (or of DIR) to PDF, Excel or CSV, and its pages to
// PREFIX-1.png, PREFIX-2.png... when asked. Every option, the command's and each report's, is
// described once in a table; the usage is printed from it and the arguments are checked against
// it before anything is opened.
namespace ReportCommand {

// One option of a report, as typed after its name: "--order name".
struct Option
{
    enum class Type {
        Choice, // one of choices, exactly as listed
        Date,   // dd/mm/yyyy, Buddhist-era year
        Text,   // any text that is not empty (a code)
    };
    QString name; // "--order"
    Type type = Type::Choice;
    QStringList choices;
    // The value when the option is left out. Empty: no value (for a date, today).
    QString fallback;
    // Text options: what the value is, for the usage ("CODE").
    QString valueName;
};

// A run's options: every option of its report, as given or its fallback.
using Values = QMap<QString, QString>;

struct Kind
{
    QString name; // as typed after "report"
    QString description;
    QVector<Option> options;
    // A rule across options, checked once each option is valid: what is wrong, or empty.
    std::function<QString(const Values &)> check;
    // Lays the report out from the open database.
    std::function<Report::ReportDocument(Connection &, const Values &)> build;
    // The same rows and layout, to be laid out a few pages at a time as a preview shows them;
    // empty for the reports made in one piece. A kind that has it may leave build empty.
    std::function<std::unique_ptr<Report::Layouter>(Connection &, const Values &)> prepare;
};

// Adds a kind, or replaces the one of the same name.
void registerKind(const Kind &kind);
QStringList names();
const Kind *find(const QString &name);

// A date option's day: the value given, or today when it was left out. The value must have
// passed the option's check.
QDate dateValue(const Values &values, const QString &option);

// What the arguments ask for, understood before anything is opened.
struct Request
{
    enum class What { Write, List, Help };
    What what = What::Write;
    QString kind;
    QString pdf;    // at least one of pdf, xlsx and csv
    QString xlsx;
    QString csv;
    QString png;    // prefix of the page pictures; empty: none
    QString folder; // empty: the folder named by app_path.txt
    bool force = false;
    bool csvIsoDates = false; // --csv-dates iso
    Values values;
};

// Reads the arguments that follow "report" (a leading "report" is skipped). Returns what is
// wrong with them, or an empty text when request is filled.
QString parse(const QStringList &args, Request &request);
// The report command's part of the usage: its forms, its options and every report with its own.
QString usage();
// One entry of a usage, in the program's layout: the term indented, then the help beside it
// (or under it when the term is wide), wrapped at 80 columns under a hanging indent.
QString usageEntry(int indent, const QString &term, const QString &help);

// The database is busy (another user's lock, or Compact holding the file) after the lock wait.
QString busyText(int waitedMs);

// Runs a request; needs a QGuiApplication. Messages go to standard error. Returns the exit
// code: 0 written, 1 the database or a file failed (nothing replaced).
int run(const Request &request);
// Runs a request with a document of its own instead of a registered report (the printed
// documents): build returns nothing when it has told on standard error why there is none.
int write(const Request &request,
          const std::function<std::optional<Report::ReportDocument>(Connection &)> &build);
// Runs a request with a report laid out as it is written: each page goes to the PDF and its
// picture as soon as it is laid out and is let go, so that a report of any length is written
// in bounded memory. finishSheet completes the sheet before the workbook or CSV is written.
int writeStreamed(const Request &request,
                  const std::function<std::unique_ptr<Report::Layouter>(Connection &)> &prepare,
                  const std::function<void(Report::Sheet &)> &finishSheet = {});

} // namespace ReportCommand

// Parses and runs in one: 0 written or listed, 1 the database or a file failed, 2 the command
// was not understood (what is wrong and the usage are printed).
int runReportCommand(const QStringList &args);
