#pragma once

#include "data/Connection.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The database-choice window: the folder of the database file, a test that the file can be
// read there, and app_path.txt written for the next start. A server may be named instead of
// the folder's file: its connection string is tested as the file is, and saved into the folder's
// connection file (an empty box removes it, and the folder's file is used again).
class TRef_Database : public QWidget
{
    Q_OBJECT
public:
    explicit TRef_Database(QWidget *parent = nullptr);

    // "C:\Rodanza30\" on Windows, a folder under the user's home elsewhere.
    static QString defaultFolder();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void firstShow();
    void useDefault();
    void testConnection();
    void saveToSystem();
    void setPathFromBox();
    void loadServerBox();
    bool saveServerChoice(const QString &folder);
    void showResult(const QString &text);

    QPlainTextEdit *m_folderBox = nullptr;
    QLineEdit *m_serverBox = nullptr;
    QString m_loadedServer; // the connection string of the folder's connection file when loaded
    QPushButton *m_defaultButton = nullptr;
    QPushButton *m_testButton = nullptr;
    QPushButton *m_saveButton = nullptr;
    QLabel *m_result = nullptr;
    Connection m_conn{QStringLiteral("d_path")};
    QString m_appPathFile; // the app_path.txt this window loaded and writes back
    bool m_firstShowPending = true;
};
