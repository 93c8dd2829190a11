#pragma once

#include "fuel/FuelEconomyReport.h"
#include "ui/ReportWindow.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class RowsModel;
class ThaiDatePicker;

// Fuel economy per vehicle and month: km per litre against the vehicle's own 12-month median,
// the months far below it marked, and under them the usage records whose readings do not count.
class Trep_fuel_economy : public ReportWindow
{
    Q_OBJECT
public:
    explicit Trep_fuel_economy(QWidget *parent = nullptr);

    ThaiDatePicker *fromPicker() const { return m_from; }
    ThaiDatePicker *toPicker() const { return m_to; }
    QDoubleSpinBox *thresholdBox() const { return m_threshold; }
    QCheckBox *flaggedOnlyBox() const { return m_flaggedOnly; }
    QTableView *economyGrid() const { return m_economyGrid; }
    QTableView *problemsGrid() const { return m_problemsGrid; }
    RowsModel *economyModel() const { return m_economy; }
    RowsModel *problemsModel() const { return m_problems; }

    FuelEconomyReport::Criteria currentCriteria() const;
    // "ประมวลผล": both grids from the criteria.
    void run();
    Report::ReportDocument document(int which) override;

protected:
    ReportQuery composeQuery() override { return {}; }
    Report::ReportLayout printLayout(int which) const override;

private:
    ThaiDatePicker *m_from;
    ThaiDatePicker *m_to;
    QDoubleSpinBox *m_threshold;
    QCheckBox *m_flaggedOnly;
    QTableView *m_economyGrid;
    QTableView *m_problemsGrid;
    QLabel *m_problemsLabel;
    RowsModel *m_economy;
    RowsModel *m_problems;
    bool m_ran = false;
    FuelEconomyReport::Criteria m_ranWith; // what the grids show
};
