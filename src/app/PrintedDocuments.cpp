/*
 * Builds the printed job and purchase documents, both for the on-screen preview and for the print
 * command. build reads the job or purchase through a given connection and either returns the
 * report document or sets problem. open wraps build with its own connection and reports failures
 * through DbErrorMessages or Prompts. run hands build to ReportCommand::write. parse turns the
 * command's arguments into a Request, which run needs filled first.
 */
#include "app/PrintedDocuments.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "maintenance/ServiceDocuments.h"
#include "maintenance/TRecieve_Rent.h"
#include "platform/Console.h"
#include "platform/Prompts.h"
#include "report/ReportPreview.h"
#include "stock/PurchasePrint.h"
#include "stock/Tmobile_service.h"
#include "ui/DbErrorMessages.h"

#include <QSet>
#include <stdexcept>

namespace PrintedDocuments {

namespace {

const QString noJobText = QStringLiteral("ไม่พบใบรับซ่อมเลขที่ %1");
const QString noPurchaseText = QStringLiteral("ไม่พบใบสั่งซื้อเลขที่ %1");

// Called only after Purchase has been handled in build, so the default arm stands for PartsList.
ServiceDocuments::Kind kindOf(What w)
{
    switch (w) {
    case What::Receipt: return ServiceDocuments::Kind::Receipt;
    case What::ReturnNote: return ServiceDocuments::Kind::ReturnNote;
    default: return ServiceDocuments::Kind::PartsList;
    }
}

// The document, or what is wrong in words.
std::optional<Report::ReportDocument> build(Connection &c, What what, const QString &number, int style,
                                            QString &problem)
{
    // A purchase document has no style, so style is not looked at here.
    if (what == What::Purchase) {
        PurchasePrint::Purchase p;
        if (!PurchasePrint::read(c, number, p)) {
            problem = noPurchaseText.arg(number);
            return std::nullopt;
        }
        return PurchasePrint::document(p);
    }
    ServiceDocuments::Job j;
    if (!ServiceDocuments::read(c, number, j)) {
        problem = noJobText.arg(number);
        return std::nullopt;
    }
    const ServiceDocuments::Kind kind = kindOf(what);
    // Parts lists have no style to check. For a receipt or return note, a style of 0 means the
    // settings' style, so that is what gets checked: style 0 with a setting of 3 checks 3.
    if (kind != ServiceDocuments::Kind::PartsList) {
        problem = ServiceDocuments::styleProblem(kind, style ? style : ServiceDocuments::settingStyle(j, kind));
        if (!problem.isEmpty())
            return std::nullopt;
    }
    // style is passed on as given, 0 included.
    return ServiceDocuments::document(j, kind, style);
}

void open(What what, const QString &number, QWidget *parent, const std::function<void()> &printing = {})
{
    std::optional<Report::ReportDocument> doc;
    QString problem;
    try {
        // The connection lives only in this try block and is gone before the preview opens.
        Connection c(QStringLiteral("d_print"));
        c.openProcessDatabase();
        doc = build(c, what, number, 0, problem);
    } catch (const DbError &e) {
        DbErrorTexts texts;
        texts.failure = QStringLiteral("ขณะนี้ ไม่สามารถอ่านข้อมูลเพื่อพิมพ์ได้ ");
        DbErrorMessages::show(e, texts);
        return;
    }
    // doc is empty only when build set problem.
    if (!doc) {
        Prompts::get().error(problem);
        return;
    }
    // Called only once a document exists, so a missing job or a wrong style never calls printing.
    if (printing)
        printing();
    ReportPreview::showModal(*doc, parent);
}

struct Name
{
    const char *text;
    What what;
};
// parse matches the first argument against these texts.
const Name names[] = {{"receipt", What::Receipt},
                      {"return-note", What::ReturnNote},
                      {"parts-list", What::PartsList},
                      {"purchase", What::Purchase}};

} // namespace

void install()
{
    // Any print kind other than Receipt or ReturnNote becomes PartsList. The preview gets no
    // parent widget.
    TRecieve_Rent::setDocumentOpener([](const TRecieve_Rent::PrintState &s) {
        const What what = s.kind == TRecieve_Rent::PrintKind::Receipt      ? What::Receipt
                          : s.kind == TRecieve_Rent::PrintKind::ReturnNote ? What::ReturnNote
                                                                           : What::PartsList;
        openJobDocument(what, s.number, nullptr, s.printing);
    });
    // Only the number of the print state is used for a purchase.
    Tmobile_service::setDocumentOpener([](const Tmobile_service::PrintState &s) { openPurchaseDocument(s.number); });
}

void openJobDocument(What what, const QString &servNo, QWidget *parent, const std::function<void()> &printing)
{
    open(what, servNo, parent, printing);
}

void openPurchaseDocument(const QString &invNo, QWidget *parent)
{
    open(What::Purchase, invNo, parent);
}

QString parse(const QStringList &argsIn, Request &r)
{
    // A copy, so that a leading "print" can be dropped.
    QStringList args = argsIn;
    if (!args.isEmpty() && args.first() == QLatin1String("print"))
        args.removeFirst();
    if (args.isEmpty())
        return QStringLiteral("print: say what to print (receipt, return-note, parts-list or purchase)");
    // The loop does not stop at a match; the texts differ, so at most one matches.
    bool known = false;
    for (const Name &n : names)
        if (args.first() == QLatin1String(n.text)) {
            r.what = n.what;
            known = true;
        }
    if (!known)
        return QStringLiteral("print: no document is called \"%1\" (receipt, return-note, parts-list, purchase)")
            .arg(args.first());
    const QString what = args.first();
    // A missing or empty number, or an option in its place, is refused: "print receipt --pdf x"
    // fails here.
    if (args.size() < 2 || args.at(1).isEmpty() || args.at(1).startsWith(QLatin1String("--")))
        return QStringLiteral("print %1: the %2 number is missing")
            .arg(what, r.what == What::Purchase ? QStringLiteral("purchase document's") : QStringLiteral("job's"));
    r.number = args.at(1);
    QSet<QString> seen;
    for (int i = 2; i < args.size(); ++i) {
        const QString &a = args.at(i);
        // --style counts only for a receipt or return note; for parts-list or purchase it is
        // reported as an unknown option.
        const bool style = a == QLatin1String("--style") && (r.what == What::Receipt || r.what == What::ReturnNote);
        const bool common = a == QLatin1String("--pdf") || a == QLatin1String("--png") || a == QLatin1String("--folder")
                            || a == QLatin1String("--force");
        if (!style && !common)
            return a.startsWith(QLatin1Char('-')) ? QStringLiteral("print %1: unknown option %2").arg(what, a)
                                                  : QStringLiteral("print %1: unexpected argument \"%2\"").arg(what, a);
        // Each option may appear once; a second --pdf is refused rather than overriding the first.
        if (seen.contains(a))
            return QStringLiteral("print %1: %2 is given twice").arg(what, a);
        seen.insert(a);
        // --force is the only option without a value.
        if (a == QLatin1String("--force")) {
            r.output.force = true;
            continue;
        }
        // A value that is missing, empty or starts with -- is refused, so "--pdf --force" does not
        // take --force as the file name.
        if (i + 1 >= args.size() || args.at(i + 1).isEmpty() || args.at(i + 1).startsWith(QLatin1String("--")))
            return QStringLiteral("print %1: %2 needs a value").arg(what, a);
        const QString value = args.at(++i);
        if (style) {
            // The top style depends on the kind; 0 and anything above the top are refused, as is a
            // value that is not a whole number.
            const int last = r.what == What::Receipt ? ServiceDocuments::receiptStyles : ServiceDocuments::returnNoteStyles;
            bool ok = false;
            r.style = value.toInt(&ok);
            if (!ok || r.style < 1 || r.style > last)
                return QStringLiteral("print %1: --style takes 1 to %2, not \"%3\"").arg(what).arg(last).arg(value);
        } else if (a == QLatin1String("--pdf")) {
            r.output.pdf = value;
        } else if (a == QLatin1String("--png")) {
            r.output.png = value;
        } else {
            r.output.folder = value;
        }
    }
    // Checked after the loop, so --pdf may come anywhere among the options.
    if (r.output.pdf.isEmpty())
        return QStringLiteral("print %1: --pdf FILE is required").arg(what);
    return QString();
}

QString usage()
{
    using ReportCommand::usageEntry;
    QString u = usageEntry(2, QStringLiteral("rodanza print receipt|return-note|parts-list JOBNO --pdf FILE [--style N] "
                                             "[--png PREFIX] [--folder DIR] [--force]"),
                           QString());
    u += usageEntry(6, QString(),
                    QStringLiteral("writes a job's repair receipt, return note or parts list to PDF, as the job window "
                                   "prints it"));
    u += usageEntry(6, QStringLiteral("--style N"),
                    QStringLiteral("the receipt's style 1-4 or the return note's 1-6 (the settings' PAPER or PAPER1)"));
    u += usageEntry(2, QStringLiteral("rodanza print purchase DOCNO --pdf FILE [--png PREFIX] [--folder DIR] [--force]"),
                    QString());
    u += usageEntry(6, QString(), QStringLiteral("writes a purchase document (ใบสั่งซื้อ) to PDF"));
    u += usageEntry(6, QString(), QStringLiteral("--pdf, --png, --folder and --force as for report"));
    return u;
}

// ReportCommand::write supplies the connection and writes the files. build gets the requested
// style, 0 meaning the settings' one. A problem is printed to the error console and the empty
// result is handed back to write.
int run(const Request &r)
{
    return ReportCommand::write(r.output, [&](Connection &c) {
        QString problem;
        std::optional<Report::ReportDocument> doc = build(c, r.what, r.number, r.style, problem);
        if (!doc)
            Console::err() << problem << Qt::endl;
        return doc;
    });
}

} // namespace PrintedDocuments
