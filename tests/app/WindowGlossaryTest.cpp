#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/TPservice.h"
#include "app/WindowCatalog.h"
#include "ui/DocumentWindow.h"
#include "ui/LogWindow.h"
#include "ui/RegisterWindow.h"
#include "ui/ReportWindow.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

// The README's glossary of windows against the window catalogue and the main menu, both ways:
// a window added, renamed, moved in the menu or given another pattern without its row (or a row
// left behind) fails here.
class WindowGlossaryTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyCataloguedWindowHasItsRow_data();
    void everyCataloguedWindowHasItsRow();
    void everyRowNamesAWindow_data();
    void everyRowNamesAWindow();

private:
    struct Row
    {
        QString window, folder, role, pattern, menu;
    };
    QVector<Row> m_rows;
    QHash<QString, QString> m_menuPaths; // command -> "top menu › item" as the menu shows it
};

namespace {
const QString glossaryHeading = QStringLiteral("## Glossary of windows");
const QString notInMenu = QStringLiteral("—");

QString cell(QString text)
{
    text = text.trimmed();
    if (text.startsWith(QLatin1Char('`')) && text.endsWith(QLatin1Char('`')))
        text = text.mid(1, text.size() - 2);
    return text;
}

// The pattern each ui/ base class stands for; a window of none of them names its own kind.
struct Pattern
{
    const char *name;
    const QMetaObject *base;
};
const Pattern patterns[] = {
    {"register", &RegisterWindow::staticMetaObject},
    {"log", &LogWindow::staticMetaObject},
    {"document", &DocumentWindow::staticMetaObject},
    {"report window", &ReportWindow::staticMetaObject},
};

QString commandOf(const QString &className)
{
    for (const QString &c : WindowCatalog::commands())
        if (QLatin1String(WindowCatalog::windowClass(c)->className()) == className)
            return c;
    return QString();
}
} // namespace

void WindowGlossaryTest::initTestCase()
{
    const QString readme = qEnvironmentVariable("RODANZA_SOURCE_DIR") + QStringLiteral("/README.md");
    QFile f(readme);
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(readme));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    const qsizetype heading = lines.indexOf(glossaryHeading);
    QVERIFY2(heading >= 0, "README.md has no glossary of windows");
    // The first table under the heading: a header row, its rule, then one row per window.
    qsizetype i = heading + 1;
    while (i < lines.size() && !lines.at(i).startsWith(QLatin1Char('|')))
        ++i;
    for (i += 2; i < lines.size() && lines.at(i).startsWith(QLatin1Char('|')); ++i) {
        QStringList cells = lines.at(i).split(QLatin1Char('|'));
        QCOMPARE(cells.size(), qsizetype(7)); // empty before the first bar and after the last
        m_rows.append({cell(cells[1]), cell(cells[2]), cell(cells[3]), cell(cells[4]), cell(cells[5])});
    }
    QVERIFY(m_rows.size() >= WindowCatalog::commands().size());

    ScriptedPrompts prompts; // the folder has no app_path.txt: said, and the menu is built anyway
    QTemporaryDir dir;
    TPservice w(dir.path());
    for (const QString &c : WindowCatalog::commands()) {
        QAction *a = w.command(c);
        QVERIFY2(a, qPrintable(c + QStringLiteral(": no menu command")));
        auto *menu = qobject_cast<QMenu *>(a->parent());
        QVERIFY2(menu, qPrintable(c + QStringLiteral(": not in a menu")));
        m_menuPaths.insert(c, menu->title().trimmed() + QStringLiteral(" › ") + a->text().trimmed());
    }
}

void WindowGlossaryTest::everyCataloguedWindowHasItsRow_data()
{
    QTest::addColumn<QString>("command");
    for (const QString &c : WindowCatalog::commands())
        QTest::newRow(qPrintable(c)) << c;
}

void WindowGlossaryTest::everyCataloguedWindowHasItsRow()
{
    QFETCH(QString, command);
    const QMetaObject *meta = WindowCatalog::windowClass(command);
    const QString className = QString::fromLatin1(meta->className());
    const auto row = std::find_if(m_rows.cbegin(), m_rows.cend(),
                                  [&](const Row &r) { return r.window == className; });
    QVERIFY2(row != m_rows.cend(), qPrintable(className + QStringLiteral(" has no row")));
    QCOMPARE(row->menu, m_menuPaths.value(command));
    for (const Pattern &p : patterns) {
        const bool isOne = meta->inherits(p.base);
        QVERIFY2(isOne == (row->pattern == QLatin1String(p.name)),
                 qPrintable(QStringLiteral("%1 is%2 a %3 but its row says \"%4\"")
                                .arg(className, isOne ? QString() : QStringLiteral(" not"),
                                     QLatin1String(p.name), row->pattern)));
    }
}

void WindowGlossaryTest::everyRowNamesAWindow_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < m_rows.size(); ++i)
        QTest::newRow(qPrintable(m_rows.at(i).window)) << i;
}

void WindowGlossaryTest::everyRowNamesAWindow()
{
    QFETCH(int, index);
    const Row &row = m_rows.at(index);
    QVERIFY(!row.role.isEmpty());
    QVERIFY(!row.pattern.isEmpty());
    // The class is where the row says: one window, one header named after it.
    const QString header = qEnvironmentVariable("RODANZA_SOURCE_DIR")
                           + QStringLiteral("/src/%1/%2.h").arg(row.folder, row.window);
    QVERIFY2(QFileInfo::exists(header), qPrintable(header));
    const QString command = commandOf(row.window);
    if (row.menu.startsWith(notInMenu)) {
        // Opened by another window or by the main window itself, not through the catalogue.
        QVERIFY2(command.isEmpty(), qPrintable(row.window + QStringLiteral(" is on the menu as ") + command));
        return;
    }
    QVERIFY2(!command.isEmpty(), qPrintable(row.window + QStringLiteral(" opens from no menu command")));
    QCOMPARE(row.menu, m_menuPaths.value(command));
}

RODANZA_TEST(WindowGlossaryTest)
#include "WindowGlossaryTest.moc"
