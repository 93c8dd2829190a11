#pragma once

#include <QWidget>

class QToolButton;

// First, prior, next and last over a list; the window owns the current row.
class RecordNavigator : public QWidget
{
    Q_OBJECT
public:
    explicit RecordNavigator(QWidget *parent = nullptr);
    // Enables the buttons that can move from row among count rows.
    void update(int row, int count);
    // Enables the buttons by whether there is a record before and after the current one.
    void setMoves(bool prior, bool next);
    // A navigator of prior and next only (first and last hidden).
    void setEndsShown(bool shown);
    // A refresh button after the moves (emits refresh()).
    void addRefresh();

signals:
    void moveTo(int where); // 0 first, 1 prior, 2 next, 3 last
    void refresh();

private:
    QToolButton *m_buttons[4];
};
