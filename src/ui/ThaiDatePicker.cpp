#include "ui/ThaiDatePicker.h"

#include "core/AppTexts.h"
#include "core/ThaiDate.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

ThaiDatePicker::ThaiDatePicker(const QDate &date, QWidget *parent) : QWidget(parent)
{
    auto *lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("dateText"));
    m_edit->setMaxLength(10);
    m_edit->setToolTip(AppTexts::dateHint);
    m_edit->setFixedWidth(110);
    m_drop = new QToolButton(this);
    m_drop->setObjectName(QStringLiteral("calendarButton"));
    m_drop->setArrowType(Qt::DownArrow);
    lay->addWidget(m_edit);
    lay->addWidget(m_drop);
    lay->addStretch();
    setFocusProxy(m_edit);

    m_calendar = new QCalendarWidget(this);
    m_calendar->setWindowFlags(Qt::Popup);
    m_calendar->setGridVisible(true);
    m_calendar->hide();

    connect(m_edit, &QLineEdit::editingFinished, this, [this] { takeTyped(); });
    connect(m_drop, &QToolButton::clicked, this, [this] { showCalendar(); });
    connect(m_calendar, &QCalendarWidget::clicked, this, [this](const QDate &d) {
        m_calendar->hide();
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

void ThaiDatePicker::takeTyped()
{
    const auto typed = thaidate::parseThaiDate(m_edit->text());
    setDate(typed ? *typed : m_date);
}

void ThaiDatePicker::showCalendar()
{
    m_calendar->setSelectedDate(date());
    m_calendar->move(mapToGlobal(QPoint(0, height())));
    m_calendar->show();
    m_calendar->setFocus();
}
