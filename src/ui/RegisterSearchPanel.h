#pragma once

#include <QFrame>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class RegisterWindow;

// The search panel of a full register window: search by code (whole code, any letter case) or
// by name (beginning of the name, exact letter case); a grid of all rows to click on.
class RegisterSearchPanel : public QFrame
{
    Q_OBJECT
public:
    explicit RegisterSearchPanel(RegisterWindow *window);

    void open();        // shows the panel with the register's first choice and an empty box
    void locate();      // moves the list to the row the text names; stays when none does
    void finish();      // back to browsing, panel hidden
    void listReloaded(); // the window re-read its list

    bool byName() const;
    QLineEdit *searchEdit() const { return m_edit; }
    QTableView *grid() const { return m_grid; }

private:
    void choiceChanged();
    void gridClicked(int row);

    RegisterWindow *m_window;
    QRadioButton *m_byCode = nullptr;
    QRadioButton *m_byName = nullptr;
    QLabel *m_label = nullptr;
    QLineEdit *m_edit = nullptr;
    QPushButton *m_ok = nullptr;
    QTableView *m_grid = nullptr;
};
