#pragma once

#include "data/Connection.h"

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

// The repair window: checks and rebuilds the indexes of the database file, or compacts it; lists
// the backups kept beside the database and makes one on request; shows the operations log.
class Tdata_serv_tools : public QWidget
{
    Q_OBJECT
public:
    explicit Tdata_serv_tools(QWidget *parent = nullptr);

    // Reads the backup folder again into the list, newest first, and the operations log.
    void refreshBackups();
    void refreshOperations();
    // "สำรองข้อมูลเดี๋ยวนี้".
    void backupNow();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    enum class Tool { Repair, Compact };
    void run(Tool tool);
    bool pointAtFile();
    void showOfficeName();
    void runOnServer(Tool tool, const QString &connectionFile);
    void refused(const DbError &e, const QString &pathBefore);
    void setButtonsEnabled(bool on);

    QPushButton *m_compactButton = nullptr;
    QPushButton *m_repairButton = nullptr;
    QPushButton *m_quitButton = nullptr;
    QPushButton *m_backupButton = nullptr;
    QTreeWidget *m_backupList = nullptr;
    QTreeWidget *m_operationsList = nullptr;
    QLineEdit *m_officeEdit = nullptr;
    QPlainTextEdit *m_pathBox = nullptr; // receives app_path.txt, hidden
    Connection m_conn{QStringLiteral("d_h_tools")};
    bool m_firstShowPending = true;
};
