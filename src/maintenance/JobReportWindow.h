#pragma once

#include "maintenance/JobReports.h"
#include "ui/ReportWindow.h"

#include <QHash>

class QComboBox;
class QLabel;
class ThaiDatePicker;

// What the job report windows share: the repair category read when they open, a received-date
// range (first to last day of this month, a new start moving the end to its month's end), a
// choice whose clicks rerun the report once "&ประมวลผล" was pressed, amount columns shown as
// "##,###,##0.00", the total under the grid, and for the owner and mechanic reports the
// "1. เฉพาะราย" drop-down of the names the last run found.
class JobReportWindow : public ReportWindow
{
    Q_OBJECT
public:
    ThaiDatePicker *beginPicker() const { return m_begin; }
    ThaiDatePicker *endPicker() const { return m_end; }
    QLabel *totalLabel() const { return m_total; }
    QComboBox *nameList() const { return m_names; }
    QString category() const { return m_category; }
    // Whether "&ประมวลผล" was pressed since the window opened.
    bool hasRun() const { return m_ran; }

protected:
    struct Options
    {
        bool range = true;
        QStringList amountColumns;   // shown with the amount mask
        QString totalColumn;         // summed under the grid; empty: none
        QString totalCaption;        // before the total
        QString namesCaption;        // the one-name drop-down; empty: none
        QString rowClickText;        // a click on a row shows this and the job number
        QString note;                // under the grid
    };
    JobReportWindow(ReportWindowDescription desc, Options options, QWidget *parent);

    QDate begin() const;
    QDate end() const;
    // For the one-name windows: the name chosen, or none for "0. ทั้งหมด".
    std::optional<QString> chosenName() const;
    virtual ReportQuery namesQuery() const { return {}; }
    // A sum of the last run, as exact decimals: every amount column is kept.
    Money keptSum(const QString &column) const { return m_sums.value(column.toUpper()); }

    void firstShow() override;
    void processed() override;

private:
    void choiceClicked(int index);

    Options m_opt;
    ThaiDatePicker *m_begin = nullptr;
    ThaiDatePicker *m_end = nullptr;
    QLabel *m_beginLabel = nullptr;
    QLabel *m_total = nullptr;
    QLabel *m_namesLabel = nullptr;
    QComboBox *m_names = nullptr;
    QString m_category = QStringLiteral("0");
    bool m_ran = false;
    QHash<QString, Money> m_sums;
};
