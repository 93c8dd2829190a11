/*
 * Works out fuel economy per vehicle and month for a date range, plus a second list of usage
 * records left out of the figures, and shows both in sortable grids. Unlike the other report
 * windows, it builds its rows itself. The process button calls run, which reads the two date
 * pickers, the threshold box and the flagged-only box, fills both models through FuelEconomyReport
 * and remembers those criteria in m_ranWith. Printing takes the remembered criteria for the page
 * headings and the grids' current sort for the row order, running the report first when it has not
 * yet run.
 */
#include "fuel/Trep_fuel_economy.h"

#include "report/ReportEngine.h"
#include "ui/GridSorting.h"
#include "ui/RowsModel.h"
#include "ui/ThaiDatePicker.h"
#include "ui/TypedDates.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace {
// Both the km-per-litre column and the median column use this mask, so the two figures print alike
// and can be compared at a glance.
const QString rateMask = QStringLiteral("##0.00");

ReportWindowDescription describe()
{
    ReportWindowDescription d;
    d.className = QStringLiteral("Trep_fuel_economy");
    d.caption = QStringLiteral(" ประสิทธิภาพการใช้เชื้อเพลิง");
    d.position = QPoint(2, 2);
    d.size = QSize(940, 600);
    d.prints = {{QStringLiteral("print1Button"), QStringLiteral("พิมพ์รายงาน 1 ")},
                {QStringLiteral("print2Button"), QStringLiteral("พิมพ์ข้อมูลที่มีปัญหา")}};
    return d;
}

// The column names must match the fields in the rows from FuelEconomyReport::rows, or those grid
// columns stay empty.
QVector<ListGrid::Column> economyColumns()
{
    return {{QStringLiteral("PRO_NO"), QStringLiteral("ทะเบียนพาหนะ"), 95},
            {QStringLiteral("PRO_NAME"), QStringLiteral("ชื่อพาหนะ"), 170},
            {QStringLiteral("MONTH_TEXT"), QStringLiteral("เดือน"), 70, true},
            {QStringLiteral("DISTANCE"), QStringLiteral("ระยะทาง กม."), 90, false, QStringLiteral("###,###,##0")},
            {QStringLiteral("LITRES"), QStringLiteral("ลิตร"), 85, false, QStringLiteral("###,###,##0.00")},
            {QStringLiteral("KM_PER_LITRE"), QStringLiteral("กม./ลิตร"), 70, false, rateMask},
            {QStringLiteral("MEDIAN"), QStringLiteral("มัธยฐาน 12 เดือน"), 105, false, rateMask},
            {QStringLiteral("BELOW_PERCENT"), QStringLiteral("ต่ำกว่า %"), 70, false, QStringLiteral("##0.0")},
            {QStringLiteral("FLAG"), QString(), 60, true}};
}

QVector<ListGrid::Column> problemColumns()
{
    return {{QStringLiteral("PRO_NO"), QStringLiteral("ทะเบียนพาหนะ"), 95},
            {QStringLiteral("USE_DATE"), QStringLiteral("วันที่ใช้งาน"), 85, true},
            {QStringLiteral("METER_BEG"), QStringLiteral("เลขไมล์เริ่มต้น"), 110},
            {QStringLiteral("METER_END"), QStringLiteral("เลขไมล์สิ้นสุด"), 110},
            {QStringLiteral("PROBLEM"), QStringLiteral("ปัญหา"), 0}};
}

// For example, 17 March gives 1 March of the same year.
QDate monthStart(const QDate &d) { return QDate(d.year(), d.month(), 1); }
} // namespace

Trep_fuel_economy::Trep_fuel_economy(QWidget *parent) : ReportWindow(describe(), parent)
{
    const QDate today = QDate::currentDate();
    // Half a year to this month's end, enough to see a trend begin.
    m_from = new ThaiDatePicker(monthStart(today).addMonths(-5), this);
    m_from->setObjectName(QStringLiteral("fromPicker"));
    m_to = new ThaiDatePicker(monthStart(today).addMonths(1).addDays(-1), this);
    m_to->setObjectName(QStringLiteral("toPicker"));
    m_threshold = new QDoubleSpinBox(this);
    m_threshold->setObjectName(QStringLiteral("thresholdBox"));
    // Whole percentages from 1 to 90, 20 by default.
    m_threshold->setRange(1, 90);
    m_threshold->setDecimals(0);
    m_threshold->setValue(20);
    m_threshold->setSuffix(QStringLiteral(" %"));
    m_flaggedOnly = new QCheckBox(QStringLiteral("เฉพาะเดือนที่ผิดปกติ"), this);
    m_flaggedOnly->setObjectName(QStringLiteral("flaggedOnlyBox"));

    const auto add = [this](int row, const QString &caption, QWidget *box) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(box);
        criteria()->addWidget(label, row, 0);
        criteria()->addWidget(box, row, 1);
    };
    add(0, QStringLiteral("ตั้งแต่เดือน"), m_from);
    add(1, QStringLiteral("ถึงเดือน"), m_to);
    add(2, QStringLiteral("ต่ำกว่าค่ามัธยฐาน 12 เดือนเกิน"), m_threshold);
    criteria()->addWidget(m_flaggedOnly, 3, 1);
    // The stretch goes on the row below the check box, so the criteria stay packed at the top.
    criteria()->setRowStretch(4, 1);

    m_economy = new RowsModel(this);
    m_economyGrid = ListGrid::make(this, QStringLiteral("economyGrid"));
    GridSorting::enable(m_economyGrid, m_economy);
    m_problems = new RowsModel(this);
    m_problemsGrid = ListGrid::make(this, QStringLiteral("problemsGrid"));
    GridSorting::enable(m_problemsGrid, m_problems);
    m_problemsLabel = new QLabel(QStringLiteral("ข้อมูลเลขไมล์ที่ไม่นำมาคำนวณ"), this);
    m_problemsLabel->setBuddy(m_problemsGrid);
    // With stretch factors 3 and 1, the economy grid takes three quarters of the spare height and
    // the problems grid one quarter.
    belowCriteria()->addWidget(m_economyGrid, 3);
    belowCriteria()->addWidget(m_problemsLabel);
    belowCriteria()->addWidget(m_problemsGrid, 1);
    // The base runs a statement into a grid of its own; these figures are worked out here.
    connect(button(description().process.name), &QPushButton::clicked, this, [this] { run(); });
}

FuelEconomyReport::Criteria Trep_fuel_economy::currentCriteria() const
{
    return FuelEconomyReport::criteria(m_from->date(), m_to->date(), m_threshold->value(), m_flaggedOnly->isChecked());
}

void Trep_fuel_economy::run()
{
    // When this check fails, nothing is read, and the grids, m_ranWith and m_ran all keep their
    // previous state.
    if (!TypedDates::heldBy(this))
        return;
    // The override cursor is set once here and restored once after guarded, so the set and the
    // restore stay paired.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    guarded([this] {
        const FuelEconomyReport::Criteria c = currentCriteria();
        showRows(m_economyGrid, m_economy, FuelEconomyReport::rows(conn(), c), economyColumns());
        showRows(m_problemsGrid, m_problems, FuelEconomyReport::problems(conn(), c), problemColumns());
        m_problemsLabel->setText(QStringLiteral("ข้อมูลเลขไมล์ที่ไม่นำมาคำนวณ %1 รายการ").arg(m_problems->rowCount()));
        // These are set only after both grids and the label are filled, so m_ranWith always
        // describes what the grids show.
        m_ranWith = c;
        m_ran = true;
    });
    QApplication::restoreOverrideCursor();
}

Report::ReportLayout Trep_fuel_economy::printLayout(int which) const
{
    // The pages say the criteria of the rows they print.
    const FuelEconomyReport::Criteria c = m_ran ? m_ranWith : currentCriteria();
    // Only 2 selects the problems layout; any other value prints the economy layout.
    return which == 2 ? FuelEconomyReport::problemsLayout(c) : FuelEconomyReport::economyLayout(c);
}

Report::ReportDocument Trep_fuel_economy::document(int which)
{
    // A print before "ประมวลผล" prints the criteria as they stand.
    if (!m_ran)
        run();
    // The rows in the order the grid shows them.
    QTableView *grid = which == 2 ? m_problemsGrid : m_economyGrid;
    const Report::ReportRows &all = which == 2 ? m_problems->rows() : m_economy->rows();
    Report::ReportRows shown;
    // Each view row r is mapped back to its model row, so the printed order follows the header
    // sort the user chose.
    for (int r = 0; r < all.size(); ++r)
        shown << all[GridSorting::sourceRow(grid, r)];
    return Report::layout(printLayout(which), shown);
}
