#include "ui/DataWindow.h"

#include "ui/Application.h"
#include "ui/Guard.h"
#include "ui/UnsavedEntry.h"

#include "data/AppSettings.h"
#include "platform/Prompts.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QShowEvent>

DataWindow::DataWindow(const QString &logicalName, const QString &caption, QWidget *parent)
    : QWidget(parent), m_conn(logicalName)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    // Windows come and go: on a server their connections are kept for the next one.
    m_conn.setReusable(true);
    // A window that cannot reach the file still opens; its first query reports why.
    try {
        m_conn.openProcessDatabase();
    } catch (const DbError &) {
    }
}

DataWindow::~DataWindow() = default;

void DataWindow::activated()
{
    if (m_repeatFirstShow && !m_firstShowPending)
        runFirstShow();
}

bool DataWindow::guarded(const std::function<void()> &fn)
{
    return Guard::run(fn);
}

void DataWindow::runFirstShow()
{
    m_firstShowPending = false;
    if (!m_conn.isOpen()) {
        // Report why the file could not be reached, with the engine's own text.
        guarded([this] { m_conn.openProcessDatabase(); });
        if (!m_conn.isOpen())
            return;
    }
    guarded([this] { firstShow(); });
}

void DataWindow::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_firstShowPending && !e->spontaneous())
        runFirstShow();
}

void DataWindow::closeEvent(QCloseEvent *e)
{
    // Closed by the user through the frame: the child window's frame (its title bar's button,
    // its menu, Ctrl+F4), or the window manager's for a window of its own. The window's own
    // close buttons are off during an entry; code that closes a window knows what it does.
    const bool byFrame = e->spontaneous()
                         || (qobject_cast<QMdiSubWindow *>(parentWidget()) && Application::handlingUserInput());
    if (!m_closed && byFrame && !UnsavedEntry::dropAgreed(this) && UnsavedEntry::inWindow(this)
        && !Prompts::get().askYesNo(UnsavedEntry::question)) {
        e->ignore();
        return;
    }
    if (!m_closed) {
        m_closed = true;
        closeData();
        m_conn.close();
    }
    e->accept();
}
