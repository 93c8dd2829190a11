#pragma once

#include "data/Connection.h"

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The repair window: checks and rebuilds the indexes of the database file, or compacts it.
class Tdata_serv_tools : public QWidget
{
    Q_OBJECT
public:
    explicit Tdata_serv_tools(QWidget *parent = nullptr);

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
    QLineEdit *m_officeEdit = nullptr;
    QPlainTextEdit *m_pathBox = nullptr; // receives app_path.txt, hidden
    Connection m_conn{QStringLiteral("d_h_tools")};
    bool m_firstShowPending = true;
};
