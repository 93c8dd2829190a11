#pragma once

#include "ui/DataWindow.h"
#include "ui/EntryLifecycle.h"

#include <QVector>

class QButtonGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The login window: checks a user name and password against the users table, sets the user
// level and applies its rights to the main menu. An administrator (level 1) also adds and
// changes users here, on the entry lifecycle.
class Tpasswd : public DataWindow
{
    Q_OBJECT
public:
    explicit Tpasswd(QWidget *parent = nullptr);

    static const QString levelLegend;

protected:
    void firstShow() override;

private:
    struct UserRow
    {
        QString usrname;
        QString name;
        QVariant ac1;
    };
    using Mode = EntryLifecycle::Mode;

    void login();
    void logout();
    void closeWindow();
    void applyToMainMenu(int level);

    void loadUsers(const QString &current = QString());
    void showRow(int index);
    void describeEntry();
    void startEntry(Mode mode);
    bool checkUser(Mode mode);
    void move(int step);
    int writeUser(Mode mode);

    // Login panel
    QLineEdit *m_nameEdit = nullptr;
    QLineEdit *m_passwordEdit = nullptr;
    QPushButton *m_loginButton = nullptr;
    QLabel *m_greeting = nullptr;
    QPushButton *m_enterButton = nullptr;
    QPushButton *m_logoutButton = nullptr;

    // User maintenance panel
    QFrame *m_userPanel = nullptr;
    EntryLifecycle *m_entry = nullptr;
    QToolButton *m_priorButton = nullptr;
    QToolButton *m_nextButton = nullptr;
    QLineEdit *m_titleEdit = nullptr;
    QLineEdit *m_userEdit = nullptr;
    QLineEdit *m_newPasswordEdit = nullptr;
    QLineEdit *m_confirmEdit = nullptr;
    QButtonGroup *m_levels = nullptr;

    QVector<UserRow> m_rows;
    int m_current = -1;
    QString m_editName;  // login name of the row being changed, as it was
    QString m_savedName; // login name just written, to stand on after the save
};
