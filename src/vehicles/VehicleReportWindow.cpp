/*
 * Runs a read-only report window. The subclass fills the criteria grid and supplies composeQuery
 * and printLayout, while this base wires the sort radios and the four buttons. process() composes
 * the statement, fills m_result and shows the configured columns. document() turns the same rows
 * into records for the chosen layout, running process() first when nothing has been processed yet.
 * printReport() shows that document in a modal preview.
 */
#include "vehicles/VehicleReportWindow.h"

#include "ui/FramePlacement.h"
#include "report/ReportEngine.h"
#include "report/ReportPreview.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

VehicleReportWindow::VehicleReportWindow(const QString &caption, const QStringList &sortChoices,
                                         const ListGrid::Columns &gridColumns, QWidget *parent)
    : DataWindow(QStringLiteral("d_find"), caption, parent), m_gridColumns(gridColumns),
      m_result(new QSqlQueryModel(this))
{
    setFixedPosition(2, 2);
    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *criteriaBox = new QWidget(this);
    m_criteria = new QGridLayout(criteriaBox);
    m_criteria->setContentsMargins(0, 0, 0, 0);
    top->addWidget(criteriaBox);

    m_sortBox = new QGroupBox(QStringLiteral(" เรียงลำดับโดย  "), this);
    m_sortBox->setObjectName(QStringLiteral("sortChoice"));
    auto *sortLay = new QVBoxLayout(m_sortBox);
    for (int i = 0; i < sortChoices.size(); ++i) {
        auto *r = new QRadioButton(sortChoices.at(i), m_sortBox);
        r->setObjectName(QStringLiteral("sort%1").arg(i));
        m_sort << r;
        sortLay->addWidget(r);
        // Only the radio turning on reacts, so a switch runs one query, not two. The visibility
        // test keeps the check during construction from querying.
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            // Another sort runs the query again at once.
            if (on && isVisible())
                process();
        });
    }
    // Requires a non-empty sortChoices. The window is not visible yet, so this check starts no
    // query.
    m_sort.first()->setChecked(true);
    top->addWidget(m_sortBox);

    auto *buttons = new QVBoxLayout;
    const QPair<const char *, QString> texts[] = {
        {"processButton", QStringLiteral("ประมวลผล")},
        {"print1Button", QStringLiteral("พิมพ์รายงาน 1 ")},
        {"print2Button", QStringLiteral("พิมพ์รายงาน 2")},
        {"closeButton", QStringLiteral("เลิก")},
    };
    for (const auto &t : texts) {
        auto *b = new QPushButton(t.second, this);
        b->setObjectName(QString::fromLatin1(t.first));
        buttons->addWidget(b);
    }
    buttons->addStretch();
    top->addLayout(buttons);
    top->addStretch();
    outer->addLayout(top);

    m_grid = ListGrid::make(this, QStringLiteral("resultGrid"));
    m_grid->setModel(m_result);
    outer->addWidget(m_grid, 1);

    // Each button is found by an object name from the texts table above, so renaming it in one
    // place means renaming it in the other.
    connect(findChild<QPushButton *>("processButton"), &QPushButton::clicked, this, [this] { process(); });
    connect(findChild<QPushButton *>("print1Button"), &QPushButton::clicked, this, [this] { printReport(1); });
    connect(findChild<QPushButton *>("print2Button"), &QPushButton::clicked, this, [this] { printReport(2); });
    connect(findChild<QPushButton *>("closeButton"), &QPushButton::clicked, this, [this] { FramePlacement::closeWindow(this); });
    setFixedSize(1000, 620);
}

VehicleReportWindow::~VehicleReportWindow() = default;

void VehicleReportWindow::closeData()
{
    m_result->clear();
}

void VehicleReportWindow::setSortChoice(int index)
{
    // An index outside the radios is ignored and the current choice stays. A valid index re-runs
    // the query through the toggle handler when the window is visible.
    if (index >= 0 && index < m_sort.size())
        m_sort[index]->setChecked(true);
}

int VehicleReportWindow::sortChoice() const
{
    for (int i = 0; i < m_sort.size(); ++i)
        if (m_sort[i]->isChecked())
            return i;
    // With no radio checked, the first choice is reported.
    return 0;
}

void VehicleReportWindow::process()
{
    // The old result is cleared before composing, so rows from the earlier criteria are gone even
    // if the new statement fails.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    guarded([this] {
        m_result->clear();
        const VehicleReports::Query q = composeQuery();
        m_lastSql = q.sql;
        conn().fillModel(m_result, q.sql, q.params);
        ListGrid::showColumns(m_grid, m_result, m_gridColumns);
        m_grid->resizeColumnsToContents();
        // Set only after the grid is filled, so document() runs process() again until a run gets
        // this far.
        m_processed = true;
    });
    QApplication::restoreOverrideCursor();
}

int VehicleReportWindow::rowCount() const { return m_result->rowCount(); }

QString VehicleReportWindow::cell(int row, const QString &column) const
{
    return ListGrid::text(m_result, row, column);
}

Report::ReportDocument VehicleReportWindow::document(int which)
{
    // Before the first "ประมวลผล" there is nothing to print: run it with the criteria as they are.
    if (!m_processed)
        process();
    QVector<QSqlRecord> records;
    records.reserve(m_result->rowCount());
    for (int r = 0; r < m_result->rowCount(); ++r)
        records.push_back(m_result->record(r));
    return Report::layout(printLayout(which), Report::rowsFromRecords(records));
}

void VehicleReportWindow::printReport(int which)
{
    // document() runs inside the same guarded call as the preview, so the query it may have to run
    // first is covered too.
    guarded([&] { ReportPreview::showModal(document(which), this); });
}
