/*
 * A search window over one job history, configured by a HistoryDescription and split into two
 * pages on a stacked widget. Page 0 holds the toolbar, a search box and the match grid. Pressing
 * Enter runs a contains-search, and choosing a match fills the status, damage and remark boxes
 * when the description asks for them. Page 1 shows the history's list statement from showAll;
 * double-clicking a row, or pressing back, returns to page 0 and runs an exact search on that
 * row's searched value. A header click on either grid re-runs that page's statement in the clicked
 * order and keeps the chosen row selected, while print and Excel take their rows from the match
 * model.
 */
#include "maintenance/HistoryWindow.h"

#include "report/ReportEngine.h"
#include "report/ReportPreview.h"
#include "report/SheetExport.h"
#include "ui/FramePlacement.h"
#include "ui/GridSorting.h"
#include "ui/RecordNavigator.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShowEvent>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Wide enough for every column of the three histories' result grids.
const QSize kOpeningSize(820, 520);

// Used for the three detail boxes, which only show values from the current match.
QLineEdit *readOnlyBox(QWidget *parent, const QString &name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    return e;
}

// A price and a quantity as every other grid shows them: 34.00, not 34.
QVector<ListGrid::Column> withMasks(const ListGrid::Columns &columns)
{
    QVector<ListGrid::Column> out;
    for (const auto &c : columns) {
        const QString name = c.first.toLower();
        const QString mask = name == QLatin1String("p_peru") ? QStringLiteral("##,###,##0.00")
                             : name == QLatin1String("qty")  ? QStringLiteral("###,##0.##")
                                                             : QString();
        out.push_back({c.first, c.second, 0, false, mask});
    }
    return out;
}
} // namespace

// desc.caption is read by the base class before desc is moved into m_desc, and the initialisation
// order (base class first, then members) guarantees that.
HistoryWindow::HistoryWindow(HistoryDescription desc, QWidget *parent)
    : DataWindow(QStringLiteral("d_his"), desc.caption, parent), m_desc(std::move(desc)),
      m_matches(new QSqlQueryModel(this)), m_list(new QSqlQueryModel(this))
{
    setObjectName(m_desc.className);
    auto *outer = new QVBoxLayout(this);
    m_pages = new QStackedWidget(this);
    outer->addWidget(m_pages);

    // Search page.
    auto *searchPage = new QWidget(m_pages);
    searchPage->setObjectName(QStringLiteral("searchPage"));
    auto *sv = new QVBoxLayout(searchPage);
    sv->setContentsMargins(0, 0, 0, 0);
    auto *toolbar = new QHBoxLayout;
    auto *printButton = new QPushButton(QStringLiteral("พิมพ์"), searchPage);
    printButton->setObjectName(QStringLiteral("printButton"));
    auto *excelButton = new QPushButton(QStringLiteral("Excel"), searchPage);
    excelButton->setObjectName(QStringLiteral("excelButton"));
    auto *closeButton = new QPushButton(QStringLiteral("เลิก"), searchPage);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    toolbar->addWidget(printButton);
    toolbar->addWidget(excelButton);
    toolbar->addWidget(closeButton);
    // The navigator is created only when the description asks for one. Its move requests go to
    // moveTo, and currentMatchChanged updates it only when it exists.
    if (m_desc.hasNavigator) {
        m_navigator = new RecordNavigator(searchPage);
        toolbar->addWidget(m_navigator);
        connect(m_navigator, &RecordNavigator::moveTo, this, &HistoryWindow::moveTo);
    }
    toolbar->addStretch();
    sv->addLayout(toolbar);

    auto *searchRow = new QHBoxLayout;
    auto *caption = new QLabel(m_desc.searchCaption, searchPage);
    caption->setObjectName(QStringLiteral("searchCaption"));
    m_box = new QLineEdit(searchPage);
    m_box->setObjectName(QStringLiteral("searchEdit"));
    caption->setBuddy(m_box);
    auto *hint = new QLabel(QStringLiteral("( กด Enter )"), searchPage);
    auto *allButton = new QPushButton(QStringLiteral("ดูทั้งหมด"), searchPage);
    allButton->setObjectName(QStringLiteral("allButton"));
    searchRow->addWidget(caption);
    searchRow->addWidget(m_box, 1);
    searchRow->addWidget(hint);
    searchRow->addWidget(allButton);
    sv->addLayout(searchRow);

    m_matchGrid = ListGrid::make(searchPage, QStringLiteral("matchGrid"));
    m_matchGrid->setModel(m_matches);
    // Until a search has run, m_matchQuery.sql is empty and header clicks do nothing. Otherwise
    // the previously chosen record is compared column by column with each refilled row; when none
    // is equal, or none was chosen, row 0 is selected.
    GridSorting::enableInStatement(m_matchGrid, [this](int column, Qt::SortOrder order) {
        guarded([&] {
            // The same matches in the header's order, on the row that was chosen.
            if (m_matchQuery.sql.isEmpty())
                return;
            const int at = m_matchGrid->currentIndex().row();
            const QSqlRecord chosen = at >= 0 ? m_matches->record(at) : QSqlRecord();
            const QString by = GridSorting::orderBy(m_matches, column, order, -1);
            conn().fillModel(m_matches, GridSorting::ordered(m_matchQuery.sql, by), m_matchQuery.params);
            ListGrid::showColumns(m_matchGrid, m_matches, m_desc.matchColumns);
            int row = 0;
            for (int r = 0; !chosen.isEmpty() && r < m_matches->rowCount(); ++r) {
                bool same = true;
                for (int c = 0; same && c < chosen.count(); ++c)
                    same = m_matches->record(r).value(c) == chosen.value(c);
                if (same) {
                    row = r;
                    break;
                }
            }
            if (m_matches->rowCount() > 0)
                m_matchGrid->selectRow(row);
        });
        // This runs after the refill so the detail boxes and navigator follow whichever row ended
        // up current.
        currentMatchChanged();
    });
    sv->addWidget(m_matchGrid, 1);

    // The detail boxes exist only for histories that show job details; jobDetails and
    // currentMatchChanged test m_status before touching them.
    if (m_desc.showsJob) {
        auto *details = new QFormLayout;
        m_status = readOnlyBox(searchPage, QStringLiteral("statusBox"));
        m_damage = readOnlyBox(searchPage, QStringLiteral("damageBox"));
        m_remark = readOnlyBox(searchPage, QStringLiteral("remarkBox"));
        details->addRow(QStringLiteral("สภาพ"), m_status);
        details->addRow(QStringLiteral("อาการเสีย"), m_damage);
        details->addRow(QStringLiteral("หมายเหตุ"), m_remark);
        sv->addLayout(details);
    }
    m_pages->addWidget(searchPage);

    // List page.
    auto *listPage = new QWidget(m_pages);
    listPage->setObjectName(QStringLiteral("listPage"));
    auto *lv = new QVBoxLayout(listPage);
    lv->setContentsMargins(0, 0, 0, 0);
    m_listGrid = ListGrid::make(listPage, QStringLiteral("listGrid"));
    m_listGrid->setModel(m_list);
    GridSorting::enableInStatement(m_listGrid, [this](int column, Qt::SortOrder order) {
        guarded([&] {
            // The same statement in the header's order, on the row that was chosen.
            const QString key = JobReports::searchedColumn(m_desc.history);
            const int at = m_listGrid->currentIndex().row();
            const QVariant chosen = at >= 0 ? m_list->record(at).value(key) : QVariant();
            const ReportQuery q = JobReports::historyListQuery(m_desc.history);
            const QString by = GridSorting::orderBy(m_list, column, order, -1);
            conn().fillModel(m_list, GridSorting::ordered(q.sql, by), q.params);
            int row = 0;
            for (int r = 0; chosen.isValid() && r < m_list->rowCount(); ++r)
                if (m_list->record(r).value(key) == chosen) {
                    row = r;
                    break;
                }
            if (m_list->rowCount() > 0)
                m_listGrid->selectRow(row);
        });
    });
    lv->addWidget(m_listGrid, 1);
    auto *backButton = new QPushButton(QStringLiteral("กลับ"), listPage);
    backButton->setObjectName(QStringLiteral("backButton"));
    auto *backRow = new QHBoxLayout;
    backRow->addStretch();
    backRow->addWidget(backButton);
    lv->addLayout(backRow);
    m_pages->addWidget(listPage);

    connect(m_box, &QLineEdit::returnPressed, this, &HistoryWindow::search);
    connect(allButton, &QPushButton::clicked, this, &HistoryWindow::showAll);
    connect(printButton, &QPushButton::clicked, this, &HistoryWindow::print);
    connect(excelButton, &QPushButton::clicked, this, &HistoryWindow::exportExcel);
    connect(closeButton, &QPushButton::clicked, this, [this] { FramePlacement::closeWindow(this); });
    // Passing -1 makes takeFromList use the list grid's current row.
    connect(backButton, &QPushButton::clicked, this, [this] { takeFromList(-1); });
    connect(m_listGrid, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.isValid())
            takeFromList(i.row());
    });
    // This tracks the current row, so keyboard moves as well as clicks refresh the details and the
    // navigator.
    connect(m_matchGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &HistoryWindow::currentMatchChanged);
    resize(kOpeningSize);
}

HistoryWindow::~HistoryWindow() = default;

// Returns the first child button whose caption equals text, in findChildren order, or nullptr when
// no button matches.
QPushButton *HistoryWindow::button(const QString &text) const
{
    for (QPushButton *b : findChildren<QPushButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}

void HistoryWindow::showEvent(QShowEvent *e)
{
    DataWindow::showEvent(e);
    // Centred in the frame once it has its frame.
    if (!m_placed) {
        // The flag is set before the timer, so later shows do not re-centre a window the user has
        // moved.
        m_placed = true;
        // The zero timer defers the work until the frame has been laid out around the window.
        QTimer::singleShot(0, this, [this] {
            // The frame sizes a new child window by its hint, far narrower than the grid's
            // columns: it opens at the window's own size, as far as the frame has room.
            if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget())) {
                // For example, with a 700x400 frame around a 680x370 window, around is 20x30 and
                // wanted is 840x550. An area of 1000x500 bounds that to 840x500, and expanding to
                // the frame's own size keeps it at 840x500.
                const QSize around = frame->size() - size();
                QSize wanted = kOpeningSize + around;
                if (QWidget *area = frame->parentWidget())
                    wanted = wanted.boundedTo(area->size());
                frame->resize(wanted.expandedTo(frame->size()));
            }
            FramePlacement::centreInFrame(this);
        });
    }
}

void HistoryWindow::firstShow()
{
    // The window always opens on the search page. With no current row, currentMatchChanged fills
    // the detail boxes with empty text.
    m_pages->setCurrentIndex(0);
    currentMatchChanged();
    m_box->setFocus();
}

void HistoryWindow::closeData()
{
    m_matches->clear();
    m_list->clear();
}

bool HistoryWindow::onListPage() const
{
    // Page 1 is the list page, since it was added second.
    return m_pages->currentIndex() == 1;
}

void HistoryWindow::run(const ReportQuery &q)
{
    guarded([&] {
        m_matches->clear();
        m_lastSql = q.sql;
        m_matchQuery = q;
        // A new search comes in its statement's order.
        m_matchGrid->horizontalHeader()->setSortIndicatorShown(false);
        conn().fillModel(m_matches, q.sql, q.params);
        ListGrid::showStyled(m_matchGrid, m_matches, withMasks(m_desc.matchColumns));
        m_matchGrid->resizeColumnsToContents();
        if (m_matches->rowCount() > 0)
            m_matchGrid->selectRow(0);
    });
    // Called outside guarded so the details and navigator follow the model even when it was left
    // empty.
    currentMatchChanged();
}

void HistoryWindow::search()
{
    // A contains-search on the box text, unlike the exact search that takeFromList runs.
    run(JobReports::historyQuery(m_desc.history, JobReports::Match::Contains, m_box->text()));
}

void HistoryWindow::showAll()
{
    guarded([this] {
        m_list->clear();
        const ReportQuery q = JobReports::historyListQuery(m_desc.history);
        conn().fillModel(m_list, q.sql, q.params);
        ListGrid::showColumns(m_listGrid, m_list, m_desc.listColumns);
        m_listGrid->resizeColumnsToContents();
        if (m_list->rowCount() > 0)
            m_listGrid->selectRow(0);
        m_pages->setCurrentIndex(1);
        m_listGrid->setFocus();
    });
}

// A negative row means the list grid's current row. If there is still no valid row, the box keeps
// its text and the exact search runs on that text.
void HistoryWindow::takeFromList(int row)
{
    if (row < 0)
        row = m_listGrid->currentIndex().row();
    m_pages->setCurrentIndex(0);
    // With no row chosen the box keeps its text.
    if (row >= 0 && row < m_list->rowCount())
        m_box->setText(m_list->record(row).value(JobReports::searchedColumn(m_desc.history)).toString());
    run(JobReports::historyQuery(m_desc.history, JobReports::Match::Exact, m_box->text()));
    m_box->setFocus();
}

// The rows come in model order. Header sorting on this grid refills the model itself, so model
// order is also the order the grid shows.
Report::ReportRows HistoryWindow::matchedRows() const
{
    QVector<QSqlRecord> records;
    records.reserve(m_matches->rowCount());
    for (int r = 0; r < m_matches->rowCount(); ++r)
        records.push_back(m_matches->record(r));
    return Report::rowsFromRecords(records);
}

Report::ReportDocument HistoryWindow::document()
{
    return Report::layout(JobReports::historyLayout(m_desc.history), matchedRows());
}

void HistoryWindow::print()
{
    // The preview lays the pages out as it shows them.
    guarded([this] {
        ReportPreview::showModal(
            std::make_unique<Report::Layouter>(JobReports::historyLayout(m_desc.history), matchedRows()), this);
    });
    // Returns to the search page after the preview closes.
    m_pages->setCurrentIndex(0);
}

void HistoryWindow::exportExcel()
{
    Report::ReportDocument doc;
    // The criteria line is added only when the box holds non-blank text, with its whitespace
    // simplified.
    if (guarded([&] { doc = document(); })) {
        if (!m_box->text().trimmed().isEmpty())
            doc.sheet.criteria << m_box->text().simplified();
        SheetExport::saveAs({doc.sheet}, this);
    }
}

// Returns an empty list when the window has no detail boxes.
QStringList HistoryWindow::jobDetails() const
{
    if (!m_status)
        return {};
    return {m_status->text(), m_damage->text(), m_remark->text()};
}

void HistoryWindow::currentMatchChanged()
{
    const int row = m_matchGrid->currentIndex().row();
    if (m_status) {
        const QSqlRecord rec = row >= 0 ? m_matches->record(row) : QSqlRecord();
        m_status->setText(rec.value(QStringLiteral("STATUS")).toString());
        m_damage->setText(rec.value(QStringLiteral("DAMAGE")).toString());
        m_remark->setText(rec.value(QStringLiteral("REM")).toString());
    }
    if (m_navigator)
        m_navigator->update(row, m_matches->rowCount());
}

void HistoryWindow::moveTo(int where)
{
    const int count = m_matches->rowCount();
    if (count == 0)
        return;
    const int row = m_matchGrid->currentIndex().row();
    // 0 means first, 1 previous, 2 next and any other value last. For example, with 5 rows and the
    // current row at 4, "next" gives min(4, 5) = 4 and stays put; with no current row (-1),
    // "previous" gives max(0, -2) = 0.
    const int target = where == 0 ? 0 : where == 1 ? qMax(0, row - 1) : where == 2 ? qMin(count - 1, row + 1) : count - 1;
    m_matchGrid->selectRow(target);
}
