#pragma once

#include <QDateEdit>

// A date picker that shows and takes the day as date text with the Buddhist-era year
// (dd/mm/yyyy), with the calendar pulled down.
class ThaiDateEdit : public QDateEdit
{
    Q_OBJECT
public:
    explicit ThaiDateEdit(const QDate &date, QWidget *parent = nullptr);

protected:
    QString textFromDateTime(const QDateTime &dt) const override;
    QDateTime dateTimeFromText(const QString &text) const override;
    QValidator::State validate(QString &input, int &pos) const override;
};
