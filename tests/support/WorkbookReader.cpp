/*
 * Reads a workbook by running an inline Python script through python3 -c with the file path as its
 * argument. The JSON the script prints on standard output is parsed into the returned array.
 */
#include "WorkbookReader.h"

#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {
// t is taken from the raw cell value before the date conversion, so a datetime cell reports
// "datetime" while v holds only its yyyy-mm-dd date.
const char *script = R"(
import json, sys, datetime, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
out = []
for ws in book.worksheets:
    rows = []
    for row in ws.iter_rows():
        cells = []
        for c in row:
            v = c.value
            if isinstance(v, datetime.datetime):
                v = v.date().isoformat()
            cells.append({"t": type(c.value).__name__, "v": v, "f": c.number_format})
        rows.append(cells)
    out.append({"name": ws.title, "rows": rows})
sys.stdout.write(json.dumps(out, ensure_ascii=False))
)";
} // namespace

QJsonArray readWorkbook(const QString &path)
{
    // Debian's python3-openpyxl belongs to the system's interpreter, whatever else is on the PATH.
    QString python = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    // If python3 is not found under /usr/bin, whatever python3 the PATH finds is run.
    if (python.isEmpty())
        python = QStringLiteral("python3");
    QProcess p;
    p.start(python, {QStringLiteral("-c"), QString::fromUtf8(script), path});
    // A run that passes the one-minute limit, or exits nonzero, fails the test with the script's
    // stderr. The empty array lets the caller go on without crashing.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        QTest::qFail(qPrintable(QStringLiteral("openpyxl could not read %1: %2")
                                    .arg(path, QString::fromUtf8(p.readAllStandardError()))),
                     __FILE__, __LINE__);
        return {};
    }
    // Output that is not a JSON array gives an empty array.
    return QJsonDocument::fromJson(p.readAllStandardOutput()).array();
}
