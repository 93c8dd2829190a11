#pragma once

#include "report/ReportCommand.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The printed documents of the job window and the purchasing window, opened in the report
// preview, and the command that writes them without a screen:
//   rodanza print receipt|return-note|parts-list JOBNO --pdf FILE [--style N] [--png PREFIX]
//                 [--folder DIR] [--force]
//   rodanza print purchase DOCNO --pdf FILE [--png PREFIX] [--folder DIR] [--force]
namespace PrintedDocuments {

// Hands the job window and the purchasing window their document openers; called once at start.
void install();

enum class What { Receipt, ReturnNote, PartsList, Purchase };

// Opens the preview of a job's document in the style of the settings; what is wrong (no such
// job, a style out of range, the database) is told through Prompts. printing, when given, is
// called once the document is made, just before its preview.
void openJobDocument(What what, const QString &servNo, QWidget *parent = nullptr,
                     const std::function<void()> &printing = {});
// The purchase document print (TPrnSV_IN8) of a purchase document, for the purchasing window.
void openPurchaseDocument(const QString &invNo, QWidget *parent = nullptr);

struct Request
{
    What what = What::Receipt;
    QString number;
    int style = 0; // 0: the settings' style
    ReportCommand::Request output; // --pdf, --png, --folder, --force
};

// Reads the arguments from "print" on; returns what is wrong, or an empty text.
QString parse(const QStringList &args, Request &request);
QString usage();
// Writes the document; 0 written, 1 no such document, a style out of range, the database or a
// file failed.
int run(const Request &request);

} // namespace PrintedDocuments
