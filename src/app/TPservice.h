#pragma once

#include "data/Connection.h"
#include "data/DatabaseCheck.h"

#include <QHash>
#include <QMainWindow>

#include <memory>

namespace AutoBackup {
class AtStartup;
}
class QThread;

class QAction;
class QMdiArea;
class QMenu;
class QPlainTextEdit;

// The frame of the program: the menu from which every window is reached and the area in which
// every child window opens.
class TPservice : public QMainWindow
{
    Q_OBJECT
public:
    // workingFolder holds app_path.txt; the current folder when empty.
    explicit TPservice(const QString &workingFolder = QString(), QWidget *parent = nullptr);
    ~TPservice() override;

    QMdiArea *area() const { return m_area; }
    // A menu command or top menu by its name ("mProduct", "Login1", "menuVehicles", ...).
    QAction *command(const QString &name) const;

    // Menu states: logged out, or the rights of a user level 1-5.
    void applyLoggedOut();
    void applyLevel(int level);

    // Runs a menu command as the user would by choosing it.
    void runCommand(const QString &name);

    static const QString caption;

    // What the start-up found when it looked at the database file, and later the damage check.
    const DatabaseCheck::Result &startupCheck() const { return m_check; }
    // The damage check and the daily backup, which start once the window is first shown.
    bool damageCheckRunning() const { return m_damageThread != nullptr; }
    bool startupBackupRunning() const;

signals:
    // On this window's thread, after the user was told of any damage.
    void damageCheckFinished(bool damaged);
    void startupBackupFinished();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void loadAppPath();
    void checkDatabase();
    void tellStartupCheck();
    void startBackgroundWork();
    void stopBackgroundWork();
    void stopDamageCheck();
    void damageCheckDone(const DatabaseCheck::Result &r);
    void buildMenu();
    QAction *addCommand(QMenu *menu, const QString &text, const QString &name);
    void openWindow(const QString &name);

    QString m_workingFolder;
    QString m_appPathFile;
    DatabaseCheck::Result m_check;
    QMdiArea *m_area = nullptr;
    QPlainTextEdit *m_pathBox = nullptr; // receives app_path.txt, hidden and disabled
    Connection m_conn{QStringLiteral("d_main")};
    QHash<QString, QAction *> m_commands;
    bool m_closing = false;
    bool m_shownOnce = false;
    bool m_backupWarningShown = false;
    // The newest backup failed its check: said on the status line, and in a box to the
    // administrators (levels 1 and 2) when one logs in.
    void showBackupWarning(bool box);
    std::unique_ptr<DatabaseCheck::DamageCheck> m_damageCheck;
    QThread *m_damageThread = nullptr;
    AutoBackup::AtStartup *m_startupBackup = nullptr;
};
