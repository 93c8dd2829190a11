#include "ui/ReportWindow.h"

#include "report/ReportEngine.h"
#include "report/ReportPreview.h"
#include "ui/FramePlacement.h"
#include "ui/GridSorting.h"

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

namespace {
// The wait cursor for as long as a statement runs, whatever it throws.
struct WaitCursor
{
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};
} // namespace

ReportWindow::ReportWindow(ReportWindowDescription desc, QWidget *parent)
    : DataWindow(desc.logicalName, desc.caption, parent), m_desc(std::move(desc)),
      m_result(new QSqlQueryModel(this))
{
    setObjectName(m_desc.className);
    if (m_desc.position)
        setFixedPosition(m_desc.position->x(), m_desc.position->y());

    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *criteriaBox = new QWidget(this);
    m_criteria = new QGridLayout(criteriaBox);
    m_criteria->setContentsMargins(0, 0, 0, 0);
    top->addWidget(criteriaBox, m_desc.criteriaStretch ? 1 : 0);

    if (!m_desc.sortChoices.isEmpty()) {
        auto *sortBox = new QGroupBox(m_desc.sortTitle, this);
        sortBox->setObjectName(QStringLiteral("sortChoice"));
        auto *sortLay = new QVBoxLayout(sortBox);
        for (int i = 0; i < m_desc.sortChoices.size(); ++i) {
            auto *r = new QRadioButton(m_desc.sortChoices.at(i), sortBox);
            r->setObjectName(QStringLiteral("sort%1").arg(i));
            m_sort << r;
            sortLay->addWidget(r);
            connect(r, &QRadioButton::toggled, this, [this](bool on) {
                if (on && isVisible() && m_desc.sortRunsAtOnce)
                    process();
            });
        }
        m_sort.first()->setChecked(true);
        // Over a row of buttons the choice takes the window's width.
        top->addWidget(sortBox, m_desc.buttonsBelow ? 1 : 0);
    }

    QVector<ReportButton> buttons;
    if (m_desc.printsFirst)
        buttons += m_desc.prints;
    if (!m_desc.process.text.isEmpty())
        buttons << m_desc.process;
    if (!m_desc.printsFirst)
        buttons += m_desc.prints;
    buttons << m_desc.close;
    QBoxLayout *buttonLay = m_desc.buttonsBelow ? static_cast<QBoxLayout *>(new QHBoxLayout)
                                                : static_cast<QBoxLayout *>(new QVBoxLayout);
    if (m_desc.buttonsBelow)
        buttonLay->addStretch();
    for (const ReportButton &b : buttons) {
        auto *pb = new QPushButton(b.text, this);
        pb->setObjectName(b.name);
        buttonLay->addWidget(pb);
        m_buttons << pb;
    }
    if (!m_desc.buttonsBelow) {
        buttonLay->addStretch();
        top->addLayout(buttonLay);
    }
    if (!m_desc.criteriaStretch && !m_desc.buttonsBelow)
        top->addStretch();
    outer->addLayout(top);
    m_below = new QVBoxLayout;
    outer->addLayout(m_below);
    if (m_desc.buttonsBelow)
        outer->addLayout(buttonLay);

    if (!m_desc.gridColumns.isEmpty()) {
        m_grid = ListGrid::make(this, m_desc.gridName);
        GridSorting::enable(m_grid, m_result);
        outer->addWidget(m_grid, 1);
    }

    if (!m_desc.process.text.isEmpty())
        connect(button(m_desc.process.name), &QPushButton::clicked, this, [this] { process(); });
    for (int i = 0; i < m_desc.prints.size(); ++i)
        connect(button(m_desc.prints.at(i).name), &QPushButton::clicked, this, [this, i] { printReport(i + 1); });
    // "เลิก" closes the child window too, so that no empty frame stays behind.
    connect(button(m_desc.close.name), &QPushButton::clicked, this, [this] { FramePlacement::closeWindow(this); });
    if (!m_desc.size.isEmpty())
        setFixedSize(m_desc.size);
}

ReportWindow::~ReportWindow() = default;

QPushButton *ReportWindow::button(const QString &name) const
{
    for (QPushButton *b : m_buttons)
        if (b->objectName() == name)
            return b;
    return nullptr;
}

void ReportWindow::closeData()
{
    m_result->clear();
}

void ReportWindow::setSortChoice(int index)
{
    if (index >= 0 && index < m_sort.size())
        m_sort[index]->setChecked(true);
}

int ReportWindow::sortChoice() const
{
    for (int i = 0; i < m_sort.size(); ++i)
        if (m_sort[i]->isChecked())
            return i;
    return 0;
}

void ReportWindow::process()
{
    if (!m_grid)
        return;
    WaitCursor wait;
    guarded([this] {
        m_result->clear();
        const ReportQuery q = composeQuery();
        m_lastSql = q.sql;
        conn().fillModel(m_result, q.sql, q.params);
        ListGrid::showStyled(m_grid, m_result, m_desc.gridColumns);
        m_processed = true;
        processed();
    });
}

int ReportWindow::rowCount() const { return m_result->rowCount(); }

QString ReportWindow::cell(int row, const QString &column) const
{
    return ListGrid::text(m_result, m_grid ? GridSorting::sourceRow(m_grid, row) : row, column);
}

Report::ReportRows ReportWindow::reportRows()
{
    if (!m_grid) {
        const ReportQuery q = composeQuery();
        m_lastSql = q.sql;
        return Report::run(conn(), q);
    }
    if (!m_processed)
        process();
    QVector<QSqlRecord> records;
    records.reserve(m_result->rowCount());
    // In the order the grid shows, sorted by a header or as the statement gave it.
    for (int r = 0; r < m_result->rowCount(); ++r)
        records.push_back(m_result->record(GridSorting::sourceRow(m_grid, r)));
    return Report::rowsFromRecords(records);
}

Report::ReportDocument ReportWindow::document(int which)
{
    return Report::layout(printLayout(which), reportRows());
}

void ReportWindow::printReport(int which)
{
    Report::ReportDocument doc;
    bool ok = false;
    {
        WaitCursor wait;
        ok = guarded([&] { doc = document(which); });
    }
    if (ok)
        ReportPreview::showModal(doc, this);
}
