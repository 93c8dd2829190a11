#pragma once

#include "report/PrintedDocument.h"
#include "report/ReportDocument.h"
#include "report/ReportLayout.h"

#include <QSqlRecord>
#include <QString>
#include <QVector>

class Connection;

// The printed documents of a repair job: the repair receipt (four styles, setting PAPER), the
// return note (six styles, PAPER1) and the parts list. Everything is read from the database: the
// job, its lines, its owner, the settings and the establishment, so the window, the command
// line and the tests print the same thing.
namespace ServiceDocuments {

enum class Kind { Receipt, ReturnNote, PartsList };

// Layout names of the styles, index 1 up.
inline constexpr int receiptStyles = 4;
inline constexpr int returnNoteStyles = 6;

struct Job
{
    PrintedDocument::Establishment est;
    Report::ReportRow job;      // service
    QVector<QSqlRecord> lines;  // service1, in the order they were entered
    Report::ReportRow owner;    // customer of the job's CUST_NO; empty when not in the register
};

// Reads the job; false when there is no job of that number.
bool read(Connection &c, const QString &servNo, Job &out, const QString &folder = QString());

// The style the settings choose (PAPER or PAPER1) as stored.
int settingStyle(const Job &j, Kind kind);
// What is wrong with a style for a kind; empty when it can be printed.
QString styleProblem(Kind kind, int style);

// The amounts the return notes print, from the stored lines and the job's own discount and
// tax system.
struct Amounts
{
    double sum = 0, discount = 0, net = 0, tax = 0, total = 0;
    bool vat = false;
};
Amounts amounts(const Job &j);

// CATAGORY captions: those of "0", "1" and "2"; any other value keeps the layout's own.
struct Captions
{
    QString stub, registration, staff, condition, bringer, section, promised, returnDate;
};
Captions captions(const QString &category, bool halfPageReceipt);

Report::ReportLayout receiptLayout(const Job &j, int style);
Report::ReportLayout returnNoteLayout(const Job &j, int style);
Report::ReportLayout partsListLayout(const Job &j);

// The document laid out; style 0 takes the settings' style. Throws std::invalid_argument
// with styleProblem()'s text for a style out of range.
Report::ReportDocument document(const Job &j, Kind kind, int style = 0);

} // namespace ServiceDocuments
