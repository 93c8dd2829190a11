#pragma once

#include "data/Connection.h"
#include "data/DatabaseCheck.h"

#include <QHash>
#include <QMainWindow>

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

    // What the start-up found when it looked at the database file.
    const DatabaseCheck::Result &startupCheck() const { return m_check; }

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void loadAppPath();
    void checkDatabase();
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
};
