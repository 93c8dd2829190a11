#pragma once

#include <QFrame>

class Connection;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSqlQueryModel;
class QTableView;

// The driver picker of the log windows: a panel over the form with a search box, the choice
// code / name, the driver list and "กลับ".
class DriverPicker : public QFrame
{
    Q_OBJECT
public:
    explicit DriverPicker(QWidget *parent = nullptr);

    // Shows the panel at left, top with the driver list read from c; the cursor goes to the
    // search box.
    void open(Connection &c, int left, int top);
    void setSearchByName(bool byName);
    // Moves the list to the first driver whose code or name begins with the text (letter case
    // respected); the cursor goes to "กลับ".
    void search();
    // Emits chosen() with the current driver and hides the panel.
    void back();

    QString currentCode() const;
    QString currentName() const;
    QLineEdit *searchEdit() const { return m_search; }

signals:
    void chosen(const QString &perNo, const QString &perName);

private:
    void updateLabel();

    QSqlQueryModel *m_drivers;
    QLabel *m_label;
    QLineEdit *m_search;
    QRadioButton *m_byCode, *m_byName;
    QTableView *m_grid;
    QPushButton *m_back;
};
