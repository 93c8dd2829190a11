/*
 * A report window lays out its criteria area, an optional sort choice, its buttons and an optional
 * result grid from a ReportWindowDescription, and leaves the statement and printed layouts to
 * composeQuery and printLayout. process runs the composed statement into m_result and the grid;
 * printing and Excel read the rows in the grid's shown order through GridSorting::sourceRow,
 * running the report first when it never ran, or without a grid run the statement afresh.
 * printReport points m_deferred at a local layouter for the length of document(), so document and
 * laidOut hand the preview a Layouter that lays pages out as needed instead of a finished
 * document; exportExcel leaves m_deferred null and gets finished documents.
 */
#include "ui/ReportWindow.h"

#include "report/ReportEngine.h"
#include "report/ReportPreview.h"
#include "report/ReportQuery.h"
#include "report/SheetExport.h"
#include "ui/ThaiDatePicker.h"
#include "ui/FramePlacement.h"
#include "ui/GridSorting.h"
#include "ui/TypedDates.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The wait cursor for as long as a statement runs, whatever it throws.
struct WaitCursor
{
    // Restoring in the destructor takes the cursor back on every exit from the scope, thrown or
    // not.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};
// The grid's rows in the order it shows them, a few at a time.
class GridRows : public Report::RowFeed
{
public:
    // Each read appends the next count rows and says whether rows remain: 25 rows read 10 at a
    // time give rows 0-9 and true, 10-19 and true, then 20-24 and false.
    GridRows(QSqlQueryModel *model, QTableView *grid) : m_model(model), m_grid(grid) {}
    bool read(Report::ReportRows &into, int count) override
    {
        QVector<QSqlRecord> records;
        const int end = std::min(m_next + count, m_model->rowCount());
        records.reserve(end - m_next);
        for (; m_next < end; ++m_next)
            records.push_back(m_model->record(GridSorting::sourceRow(m_grid, m_next)));
        into += Report::rowsFromRecords(records);
        return m_next < m_model->rowCount();
    }

private:
    QSqlQueryModel *m_model;
    QTableView *m_grid;
    int m_next = 0;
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
    // With criteriaStretch, the criteria box takes the spare width of the top row.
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
            // Only the button turned on runs the report, not the one turned off; a hidden window
            // and sortRunsAtOnce set to false run nothing.
            connect(r, &QRadioButton::toggled, this, [this](bool on) {
                if (on && isVisible() && m_desc.sortRunsAtOnce)
                    process();
            });
        }
        // This check fires toggled while the window is not yet visible, so it runs nothing.
        m_sort.first()->setChecked(true);
        // Over a row of buttons the choice takes the window's width.
        top->addWidget(sortBox, m_desc.buttonsBelow ? 1 : 0);
    }

    // "Excel" right after the print buttons.
    QVector<ReportButton> prints = m_desc.prints;
    // Excel only comes with print buttons and a non-empty text.
    if (!prints.isEmpty() && !m_desc.excel.text.isEmpty())
        prints << m_desc.excel;
    // With printsFirst the order is prints, Excel, process, close; otherwise process, prints,
    // Excel, close.
    QVector<ReportButton> buttons;
    if (m_desc.printsFirst)
        buttons += prints;
    if (!m_desc.process.text.isEmpty())
        buttons << m_desc.process;
    if (!m_desc.printsFirst)
        buttons += prints;
    buttons << m_desc.close;
    // Below, a row with a leading stretch sets the buttons to the right; beside, a column with a
    // trailing stretch packs them at its top.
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
    // With neither stretch, a trailing stretch keeps the criteria and choices to the left.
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
    // Print buttons are numbered from 1 for printLayout: the first button prints layout 1.
    for (int i = 0; i < m_desc.prints.size(); ++i)
        connect(button(m_desc.prints.at(i).name), &QPushButton::clicked, this, [this, i] { printReport(i + 1); });
    // button() gives null when no Excel button was made, so it is connected only when it exists.
    if (QPushButton *excel = button(m_desc.excel.name))
        connect(excel, &QPushButton::clicked, this, [this] { exportExcel(); });
    // "เลิก" closes the child window too, so that no empty frame stays behind.
    connect(button(m_desc.close.name), &QPushButton::clicked, this, [this] { FramePlacement::closeWindow(this); });
    if (!m_desc.size.isEmpty())
        setFixedSize(m_desc.size);
}

ReportWindow::~ReportWindow() = default;

// Buttons are found by object name; null when none has it.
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

// An index outside the choices is ignored.
void ReportWindow::setSortChoice(int index)
{
    if (index >= 0 && index < m_sort.size())
        m_sort[index]->setChecked(true);
}

// Gives 0 when nothing is checked, as with no sort choices at all.
int ReportWindow::sortChoice() const
{
    for (int i = 0; i < m_sort.size(); ++i)
        if (m_sort[i]->isChecked())
            return i;
    return 0;
}

void ReportWindow::process()
{
    // Without a grid, process does nothing: such reports run when printed.
    if (!m_grid || !TypedDates::heldBy(this))
        return;
    WaitCursor wait;
    // m_result is cleared before the run, and m_processed is only set once the fill and styling
    // have returned.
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
    // Without a grid the row is the model's own row.
    return ListGrid::text(m_result, m_grid ? GridSorting::sourceRow(m_grid, row) : row, column);
}

Report::ReportRows ReportWindow::reportRows()
{
    // Without a grid every print runs the statement again and records it in m_lastSql.
    if (!m_grid) {
        const ReportQuery q = composeQuery();
        m_lastSql = q.sql;
        return Report::run(conn(), q);
    }
    // The first print before any run runs the report once, with the criteria as they stand.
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
    // m_deferred is only set while printReport is inside document().
    if (m_deferred) {
        // The preview takes the rows as it lays them out: the grid's, or the statement's.
        std::unique_ptr<Report::RowFeed> rows;
        if (m_grid) {
            if (!m_processed)
                process();
            rows = std::make_unique<GridRows>(m_result, m_grid);
        } else {
            const ReportQuery q = composeQuery();
            m_lastSql = q.sql;
            rows = Report::feed(conn(), q);
        }
        *m_deferred = std::make_unique<Report::Layouter>(printLayout(which), std::move(rows));
        return {};
    }
    // The rows first: a print before any run runs the report, and the layout may say what the
    // run found.
    Report::ReportRows rows = reportRows();
    return laidOut(printLayout(which), std::move(rows));
}

Report::ReportDocument ReportWindow::laidOut(Report::ReportLayout layout, Report::ReportRows rows)
{
    auto layouter = std::make_unique<Report::Layouter>(std::move(layout), std::move(rows));
    // Overrides of document() that call laidOut get the same deferral as the default document().
    if (m_deferred) {
        *m_deferred = std::move(layouter);
        return {};
    }
    return layouter->take();
}

void ReportWindow::printReport(int which)
{
    if (!TypedDates::heldBy(this))
        return;
    Report::ReportDocument doc;
    std::unique_ptr<Report::Layouter> layouter;
    bool ok = false;
    {
        WaitCursor wait;
        // m_deferred points at a local and goes back to null before the block ends, whether
        // document() succeeded or not, so it never outlives layouter.
        m_deferred = &layouter;
        ok = guarded([&] { doc = document(which); });
        m_deferred = nullptr;
    }
    if (!ok)
        return;
    // A filled layouter means the pages are laid out by the preview; that runs under guarded too.
    // Otherwise the finished document is shown.
    if (layouter)
        guarded([&] { ReportPreview::showModal(std::move(layouter), this); }); // the first page is laid out at once
    else
        ReportPreview::showModal(doc, this);
}

QStringList ReportWindow::criteriaLines() const
{
    // Accelerator marks are dropped and spaces collapsed: "&Date  from" becomes "Date from".
    const auto plain = [](QString t) { return t.remove(QLatin1Char('&')).simplified(); };
    QStringList lines;
    // Each label with a buddy, both visible in the window, gives a line of caption and value; a
    // box of another type gives the caption alone.
    for (const QLabel *label : findChildren<QLabel *>()) {
        QWidget *box = label->buddy();
        if (!box || !label->isVisibleTo(this) || !box->isVisibleTo(this))
            continue;
        QString value;
        if (const auto *e = qobject_cast<QLineEdit *>(box))
            value = e->text();
        else if (const auto *c = qobject_cast<QComboBox *>(box))
            value = c->currentText();
        else if (const auto *d = qobject_cast<ThaiDatePicker *>(box))
            value = d->text();
        else if (const auto *n = qobject_cast<QAbstractSpinBox *>(box))
            value = n->text();
        lines << QStringLiteral("%1 %2").arg(plain(label->text()), value.simplified()).trimmed();
    }
    // After a header click the rows come in the grid's order, not in the one chosen above it.
    QString gridOrder;
    // A sort column below 0 means no header was clicked.
    const auto *proxy = m_grid ? qobject_cast<const QSortFilterProxyModel *>(m_grid->model()) : nullptr;
    if (proxy && proxy->sortColumn() >= 0)
        gridOrder = QStringLiteral("เรียงตาม %1 %2")
                        .arg(proxy->headerData(proxy->sortColumn(), Qt::Horizontal).toString().simplified(),
                             proxy->sortOrder() == Qt::AscendingOrder ? QStringLiteral("จากน้อยไปมาก")
                                                                      : QStringLiteral("จากมากไปน้อย"));
    // Each checked, visible radio or check box gives a line, prefixed by its group's title.
    for (const QAbstractButton *b : findChildren<QAbstractButton *>()) {
        if (!b->isCheckable() || !b->isChecked() || !b->isVisibleTo(this)
            || !(qobject_cast<const QRadioButton *>(b) || qobject_cast<const QCheckBox *>(b)))
            continue;
        const auto *group = qobject_cast<const QGroupBox *>(b->parentWidget());
        const QString title = group ? plain(group->title()) : QString();
        // The sort group's choice is dropped only when it is the sortChoice group whose title
        // contains เรียง, as the default sortTitle does.
        if (!gridOrder.isEmpty() && group && group->objectName() == QLatin1String("sortChoice")
            && title.contains(QStringLiteral("เรียง")))
            continue; // the order chosen above the grid, which the header click replaced
        lines << (title.isEmpty() ? plain(b->text()) : QStringLiteral("%1 %2").arg(title, plain(b->text())));
    }
    if (!gridOrder.isEmpty())
        lines << gridOrder;
    return lines;
}

QVector<Report::Sheet> ReportWindow::sheets()
{
    // The criteria are worked out once and added to every sheet.
    const QStringList criteria = criteriaLines();
    QVector<Report::Sheet> out;
    for (int i = 0; i < m_desc.prints.size(); ++i) {
        // m_deferred is null here unless called from within printReport, so document() gives
        // finished pages. With one print button the sheet keeps the name its document gave it.
        Report::Sheet s = document(i + 1).sheet;
        s.criteria += criteria;
        if (m_desc.prints.size() > 1)
            s.name = m_desc.prints.at(i).text.simplified();
        out << s;
    }
    return out;
}

void ReportWindow::exportExcel()
{
    if (!TypedDates::heldBy(this))
        return;
    QVector<Report::Sheet> made;
    bool ok = false;
    {
        // The wait cursor is only up while the sheets are made, not during the save dialog.
        WaitCursor wait;
        ok = guarded([&] { made = sheets(); });
    }
    if (ok)
        SheetExport::saveAs(made, this);
}
