#include "ui/ThaiDatePicker.h"

#include "core/AppTexts.h"
#include "core/ThaiDate.h"
#include "ui/DateBox.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QLocale thai(QLocale::Thai, QLocale::Thailand);

QToolButton *navButton(const QString &text, const QString &name, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setText(text);
    b->setObjectName(name);
    b->setAutoRaise(true);
    return b;
}
} // namespace

ThaiDatePicker::ThaiDatePicker(const QDate &date, QWidget *parent) : QWidget(parent)
{
    auto *lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    m_edit = new DateBox(this);
    m_edit->setObjectName(QStringLiteral("dateText"));
    m_edit->setFixedWidth(110);
    m_drop = new QToolButton(this);
    m_drop->setObjectName(QStringLiteral("calendarButton"));
    m_drop->setArrowType(Qt::DownArrow);
    lay->addWidget(m_edit);
    lay->addWidget(m_drop);
    lay->addStretch();
    setFocusProxy(m_edit);

    // Qt's calendar knows no Buddhist era: its own bar would show the Christian year under a box
    // that holds a Buddhist one. The popup has a bar of its own over Qt's grid of days, which
    // takes Thai day names from the locale.
    m_popup = new QFrame(this, Qt::Popup);
    m_popup->setObjectName(QStringLiteral("calendarPopup"));
    m_popup->setFrameShape(QFrame::StyledPanel);
    auto *popupLay = new QVBoxLayout(m_popup);
    popupLay->setContentsMargins(2, 2, 2, 2);
    auto *bar = new QHBoxLayout;
    QToolButton *prevYear = navButton(QStringLiteral("«"), QStringLiteral("previousYear"), m_popup);
    QToolButton *prevMonth = navButton(QStringLiteral("‹"), QStringLiteral("previousMonth"), m_popup);
    m_title = new QLabel(m_popup);
    m_title->setObjectName(QStringLiteral("calendarTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    QToolButton *nextMonth = navButton(QStringLiteral("›"), QStringLiteral("nextMonth"), m_popup);
    QToolButton *nextYear = navButton(QStringLiteral("»"), QStringLiteral("nextYear"), m_popup);
    bar->addWidget(prevYear);
    bar->addWidget(prevMonth);
    bar->addWidget(m_title, 1);
    bar->addWidget(nextMonth);
    bar->addWidget(nextYear);
    popupLay->addLayout(bar);
    m_calendar = new QCalendarWidget(m_popup);
    m_calendar->setLocale(thai);
    m_calendar->setNavigationBarVisible(false);
    m_calendar->setGridVisible(true);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setFirstDayOfWeek(Qt::Sunday);
    popupLay->addWidget(m_calendar);
    m_popup->hide();
    const auto showPage = [this](int year, int month) {
        m_title->setText(thai.standaloneMonthName(month) + QLatin1Char(' ') + QString::number(year + 543));
    };
    connect(m_calendar, &QCalendarWidget::currentPageChanged, this, showPage);
    connect(prevMonth, &QToolButton::clicked, m_calendar, &QCalendarWidget::showPreviousMonth);
    connect(nextMonth, &QToolButton::clicked, m_calendar, &QCalendarWidget::showNextMonth);
    connect(prevYear, &QToolButton::clicked, m_calendar, &QCalendarWidget::showPreviousYear);
    connect(nextYear, &QToolButton::clicked, m_calendar, &QCalendarWidget::showNextYear);
    showPage(m_calendar->yearShown(), m_calendar->monthShown());

    connect(m_edit, &QLineEdit::editingFinished, this, [this] { takeTyped(); });
    connect(m_drop, &QToolButton::clicked, this, [this] { showCalendar(); });
    connect(m_calendar, &QCalendarWidget::clicked, this, [this](const QDate &d) {
        m_popup->hide();
        setDate(d);
    });
    setDate(date);
}

QDate ThaiDatePicker::date() const
{
    // A complete date typed but not yet left counts at once.
    const auto typed = thaidate::parseThaiDate(m_edit->text());
    return typed ? *typed : m_date;
}

void ThaiDatePicker::setDate(const QDate &d)
{
    const bool changed = d != m_date;
    m_date = d;
    m_edit->setText(DateToThaiText(d));
    if (changed)
        emit dateChanged(d);
}

QString ThaiDatePicker::text() const
{
    return m_edit->text();
}

bool ThaiDatePicker::holdsDate() const
{
    return thaidate::parseThaiDate(m_edit->text()).has_value();
}

void ThaiDatePicker::takeTyped()
{
    // A text that is no date stays as typed, for the window to tell about it before it runs:
    // going back to the last good day without a word would run the report on a date nobody
    // typed.
    if (const auto typed = thaidate::parseThaiDate(m_edit->text()))
        setDate(*typed);
}

void ThaiDatePicker::showCalendar()
{
    m_calendar->setSelectedDate(date());
    m_calendar->setCurrentPage(date().year(), date().month());
    m_popup->adjustSize();
    m_popup->move(mapToGlobal(QPoint(0, height())));
    m_popup->show();
    m_calendar->setFocus();
}

QString ThaiDatePicker::calendarTitle() const
{
    return m_title->text();
}
