#pragma once

#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;

// A date picker for Buddhist-era date text: a box that takes dd/mm/yyyy as typed and a button
// that pulls down a calendar in Thai, its month and year shown as "ธันวาคม 2569". A typed text
// that is no date stays in the box (date() is still the last good day) until the window has
// told the user: see holdsDate().
class ThaiDatePicker : public QWidget
{
    Q_OBJECT
public:
    explicit ThaiDatePicker(const QDate &date, QWidget *parent = nullptr);

    QDate date() const;
    void setDate(const QDate &d);
    QString text() const;
    // Whether the box's text is a date; false after an impossible date (31/02/2569) was typed.
    bool holdsDate() const;
    QLineEdit *edit() const { return m_edit; }
    void showCalendar();
    QFrame *calendarPopup() const { return m_popup; }
    QCalendarWidget *calendar() const { return m_calendar; }
    // The month and year over the calendar's days.
    QString calendarTitle() const;

signals:
    void dateChanged(const QDate &d);

private:
    void takeTyped();

    QDate m_date;
    QLineEdit *m_edit;
    QToolButton *m_drop;
    QFrame *m_popup;
    QLabel *m_title;
    QCalendarWidget *m_calendar;
};
