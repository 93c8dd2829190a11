#pragma once

#include "ui/DataWindow.h"

#include <QVector>

class QButtonGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The login window: checks a user name and password against the users table, sets the user
// level and applies its rights to the main menu. An administrator (level 1) also adds and
// changes users here.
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
    enum class Mode { Browse, Add, Edit };

    void login();
    void logout();
    void closeWindow();
    void applyToMainMenu(int level);

    void loadUsers(const QString &current = QString());
    void showRow(int index);
    void setEntryState(bool entry);
    void addUser();
    void editUser();
    void saveUser();
    void cancelUser();
    void move(int step);
    void writeUser();

    // Login panel
    QLineEdit *m_nameEdit = nullptr;
    QLineEdit *m_passwordEdit = nullptr;
    QPushButton *m_loginButton = nullptr;
    QLabel *m_greeting = nullptr;
    QPushButton *m_enterButton = nullptr;
    QPushButton *m_logoutButton = nullptr;

    // User maintenance panel
    QFrame *m_userPanel = nullptr;
    QPushButton *m_addButton = nullptr;
    QPushButton *m_editButton = nullptr;
    QToolButton *m_priorButton = nullptr;
    QToolButton *m_nextButton = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QLineEdit *m_titleEdit = nullptr;
    QLineEdit *m_userEdit = nullptr;
    QLineEdit *m_newPasswordEdit = nullptr;
    QLineEdit *m_confirmEdit = nullptr;
    QButtonGroup *m_levels = nullptr;

    QVector<UserRow> m_rows;
    int m_current = -1;
    Mode m_mode = Mode::Browse;
    QString m_editName; // login name of the row being changed, as it was
};
