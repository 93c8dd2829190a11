/*
 * Saves a window's picture and returns the layout faults found in it: a window larger than a
 * 1366x768 screen, a visible child reaching outside its parent, and an expected caption missing
 * from the texts the window shows. take waits briefly for pending layout, collects the faults,
 * prefixes them with the picture's name and writes the PNG into folder(). While a KnownOverflow
 * object lives, the object names it lists only produce a warning when they overflow.
 */
#include "ScreenshotCheck.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>

#include <algorithm>

namespace ScreenshotCheck {

namespace {
const QSize kScreen(1366, 768);
// Shared by every check while a KnownOverflow lives; a second one replaces the list, and the
// destructor of either one empties it.
QStringList knownOverflow;

QString plain(const QString &text)
{
    // Rich-text labels are compared by their plain text, so markup does not hide a caption.
    if (Qt::mightBeRichText(text)) {
        QTextDocument d;
        d.setHtml(text);
        return d.toPlainText();
    }
    return text;
}

// A widget inside a scrolled viewport (grid rows, the frame's child windows, a scrolled page) is
// meant to reach past what shows of it.
bool scrolledContent(const QWidget *parent)
{
    const auto *area = qobject_cast<const QAbstractScrollArea *>(parent->parentWidget());
    // True only when parent is the viewport of a scroll area.
    return area && area->viewport() == parent;
}

QString describe(const QWidget *w)
{
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
}
} // namespace

KnownOverflow::KnownOverflow(const QStringList &objectNames)
{
    knownOverflow = objectNames;
}

KnownOverflow::~KnownOverflow()
{
    // Cleared on destruction, so the exemptions end with the scope that declared them.
    knownOverflow.clear();
}

QString folder()
{
    // RODANZA_SCREENSHOT_DIR chooses the folder; without it, pictures go to the working folder.
    return qEnvironmentVariableIsSet("RODANZA_SCREENSHOT_DIR") ? qEnvironmentVariable("RODANZA_SCREENSHOT_DIR")
                                                               : QDir::currentPath();
}

QStringList shownTexts(QWidget *w)
{
    // The window title counts as shown text.
    QStringList out{w->windowTitle()};
    for (QWidget *c : w->findChildren<QWidget *>()) {
        // Children that are hidden relative to w are skipped.
        if (!c->isVisibleTo(w))
            continue;
        if (auto *l = qobject_cast<QLabel *>(c))
            out << plain(l->text());
        else if (auto *b = qobject_cast<QAbstractButton *>(c))
            out << QString(b->text()).remove(QLatin1Char('&'));
        else if (auto *g = qobject_cast<QGroupBox *>(c))
            out << QString(g->title()).remove(QLatin1Char('&'));
        else if (auto *e = qobject_cast<QLineEdit *>(c))
            out << e->text();
        else if (auto *box = qobject_cast<QComboBox *>(c))
            out << box->currentText();
        else if (auto *tabs = qobject_cast<QTabBar *>(c)) {
            for (int i = 0; i < tabs->count(); ++i)
                out << QString(tabs->tabText(i)).remove(QLatin1Char('&'));
        } else if (auto *view = qobject_cast<QAbstractItemView *>(c)) {
            const QAbstractItemModel *m = view->model();
            if (!m)
                continue;
            const auto *grid = qobject_cast<QTableView *>(view);
            for (int col = 0; col < m->columnCount(); ++col) {
                if (grid && grid->isColumnHidden(col))
                    continue;
                out << m->headerData(col, Qt::Horizontal).toString();
                // The rows in sight.
                for (int row = 0; row < std::min(m->rowCount(), 30); ++row)
                    out << m->index(row, col).data().toString();
            }
        }
    }
    // Empty texts are dropped so they do not pad the list printed on failure.
    out.removeAll(QString());
    return out;
}

QStringList faults(QWidget *w, const QStringList &captions)
{
    QStringList out;
    // The screen size is checked against the window itself, before any child.
    if (w->width() > kScreen.width() || w->height() > kScreen.height())
        out << QStringLiteral("%1x%2 is larger than a %3x%4 screen")
                   .arg(w->width())
                   .arg(w->height())
                   .arg(kScreen.width())
                   .arg(kScreen.height());
    for (QWidget *c : w->findChildren<QWidget *>()) {
        QWidget *parent = c->parentWidget();
        // Separate windows, empty widgets, hidden widgets and the content of scrolled viewports
        // are not checked against their parents.
        if (!c->isVisibleTo(w) || c->isWindow() || !parent || c->size().isEmpty() || scrolledContent(parent))
            continue;
        // geometry() is in the parent's coordinates, like rect(): an 80x20 child at 150,10 in a
        // 200x100 parent ends at x 230 and is reported.
        if (parent->rect().contains(c->geometry()))
            continue;
        const QString fault = QStringLiteral("%1 at %2,%3 %4x%5 reaches outside %6 of %7x%8")
                       .arg(describe(c))
                       .arg(c->x())
                       .arg(c->y())
                       .arg(c->width())
                       .arg(c->height())
                       .arg(describe(parent))
                       .arg(parent->width())
                       .arg(parent->height());
        // Exempt names only log a warning, so the fault stays visible without failing the check.
        if (knownOverflow.contains(c->objectName()))
            qWarning("known fault: %s", qPrintable(fault));
        else
            out << fault;
    }
    const QStringList shown = shownTexts(w);
    bool missing = false;
    for (const QString &caption : captions) {
        // A caption counts as shown when any shown text contains it, so an exact match is not
        // needed.
        if (std::none_of(shown.begin(), shown.end(), [&](const QString &s) { return s.contains(caption); })) {
            out << QStringLiteral("\"%1\" is not shown").arg(caption);
            missing = true;
        }
    }
    // What is there instead, in full (a failure message is cut short).
    if (missing)
        qInfo("shown: %s", qPrintable(shown.join(QStringLiteral(" | "))));
    return out;
}

QStringList take(QWidget *w, const QString &name, const QStringList &captions)
{
    // A panel shown or hidden just before lays itself out on the next turns of the event loop.
    QTest::qWait(20);
    QStringList out = faults(w, captions);
    for (QString &f : out)
        f.prepend(name + QLatin1String(": "));
    const QString path = QDir(folder()).filePath(name + QLatin1String(".png"));
    // A picture that cannot be written is reported as one more fault.
    if (!w->grab().save(path))
        out << QStringLiteral("%1: the picture could not be written to %2").arg(name, path);
    return out;
}

} // namespace ScreenshotCheck
