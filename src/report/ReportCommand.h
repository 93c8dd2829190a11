#pragma once

#include "report/ReportDocument.h"

#include <QString>
#include <QStringList>
#include <functional>

class Connection;

// Reports written without a screen: "report NAME --pdf FILE [--folder DIR] [--png PREFIX]"
// writes one report of the database named by app_path.txt (or of DIR) to PDF.
namespace ReportCommand {

struct Kind
{
    QString name;        // as typed after "report"
    QString description;
    // Lays the report out from the open database; options are the arguments not taken by the
    // command itself (a report's own choices, such as "--order name").
    std::function<Report::ReportDocument(Connection &, const QStringList &options)> build;
};

// Adds a kind, or replaces the one of the same name.
void registerKind(const Kind &kind);
QStringList names();

} // namespace ReportCommand

// Runs the command with the arguments that follow "report" (a leading "report" is skipped).
// "--list" prints the known names one per line. Needs a QGuiApplication. Returns the exit code:
// 0 written, 1 the database or the file failed, 2 the command was not understood.
int runReportCommand(const QStringList &args);
