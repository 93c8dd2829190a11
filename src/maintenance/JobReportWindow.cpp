/*
 * Builds the widgets that the job report windows add to ReportWindow and reruns reports as those
 * widgets change. The date pickers, name drop-down and total label are created only when the
 * Options ask for them, so each accessor may return null. m_ran becomes true on the first press of
 * the process button and never resets. Once it is set, sort-choice clicks and name picks call
 * process() again. After each run, processed() formats the amount columns, stores exact sums,
 * refills the name list and warns about a reversed range.
 */
#include "maintenance/JobReportWindow.h"

#include "core/NumberFormat.h"
#include "platform/Prompts.h"
#include "report/ReportEngine.h"
#include "ui/ThaiDatePicker.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStyledItemDelegate>
#include <QTableView>

namespace {
const QString amountMask = QStringLiteral("##,###,##0.00");

// Amounts as the screens show them: a zero is "0.00", never blank or "0".
class AmountDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The locale is ignored, and a value that is not a number shows as zero in the amount mask.
    QString displayText(const QVariant &value, const QLocale &) const override
    {
        return formatNumber(value.toDouble(), amountMask);
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
};
} // namespace

JobReportWindow::JobReportWindow(ReportWindowDescription desc, Options options, QWidget *parent)
    : ReportWindow(std::move(desc), parent), m_opt(std::move(options))
{
    if (m_opt.range) {
        // Defaults to the first to the last day of the current month. The start caption assumes
        // category "0" until firstShow() reads the real category.
        m_begin = new ThaiDatePicker(JobReports::monthStart(), this);
        m_begin->setObjectName(QStringLiteral("beginPicker"));
        m_end = new ThaiDatePicker(JobReports::monthEnd(QDate::currentDate()), this);
        m_end->setObjectName(QStringLiteral("endPicker"));
        m_beginLabel = new QLabel(JobReports::startDateCaption(QStringLiteral("0")), this);
        m_beginLabel->setObjectName(QStringLiteral("beginLabel"));
        m_beginLabel->setBuddy(m_begin);
        auto *endLabel = new QLabel(QStringLiteral("ถึงวันที่"), this);
        endLabel->setBuddy(m_end);
        criteria()->addWidget(m_beginLabel, 0, 0);
        criteria()->addWidget(m_begin, 0, 1);
        criteria()->addWidget(endLabel, 1, 0);
        criteria()->addWidget(m_end, 1, 1);
        criteria()->setRowStretch(2, 1);
        // A new start date asks for its month: the end follows to the month's last day.
        connect(m_begin, &ThaiDatePicker::dateChanged, this,
                [this](const QDate &d) { m_end->setDate(JobReports::monthEnd(d)); });
    }

    // Walks the sort buttons until sortButton() returns null, wiring each with its index.
    for (int i = 0; sortButton(i); ++i)
        connect(sortButton(i), &QRadioButton::clicked, this, [this, i] { choiceClicked(i); });

    if (!m_opt.namesCaption.isEmpty()) {
        m_namesLabel = new QLabel(m_opt.namesCaption, this);
        m_names = new QComboBox(this);
        m_names->setObjectName(QStringLiteral("nameList"));
        m_names->setMinimumWidth(260);
        m_namesLabel->setBuddy(m_names);
        auto *row = new QHBoxLayout;
        row->addWidget(m_namesLabel);
        row->addWidget(m_names);
        row->addStretch();
        belowCriteria()->addLayout(row);
        m_namesLabel->hide();
        // Hidden until choice 1 is picked in choiceClicked().
        m_names->hide();
        connect(m_names, &QComboBox::activated, this, [this] {
            // Picking a name reruns only after the first real run, so opening the window never
            // queries by itself.
            if (m_ran)
                process();
        });
    }

    if (!m_opt.totalColumn.isEmpty() || !m_opt.note.isEmpty()) {
        auto *row = new QHBoxLayout;
        if (!m_opt.note.isEmpty()) {
            auto *note = new QLabel(m_opt.note, this);
            note->setObjectName(QStringLiteral("note"));
            row->addWidget(note);
        }
        row->addStretch();
        if (!m_opt.totalColumn.isEmpty()) {
            if (!m_opt.totalCaption.isEmpty())
                row->addWidget(new QLabel(m_opt.totalCaption, this));
            m_total = new QLabel(formatNumber(0, amountMask), this);
            m_total->setObjectName(QStringLiteral("totalLabel"));
            m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_total->setMinimumWidth(120);
            m_total->setFrameShape(QFrame::Panel);
            m_total->setFrameShadow(QFrame::Sunken);
            row->addWidget(m_total);
        }
        // Adds the note-and-total row under the window's existing layout, which this cast takes to
        // be a box layout.
        static_cast<QBoxLayout *>(layout())->addLayout(row);
    }

    // Sets the flag that later choice clicks and name picks check before rerunning.
    connect(button(description().process.name), &QPushButton::clicked, this, [this] { m_ran = true; });
    if (!m_opt.rowClickText.isEmpty())
        connect(grid(), &QTableView::clicked, this, [this](const QModelIndex &i) {
            // The job number is read before the index is checked; the message appears only for a
            // valid row with a non-empty number.
            const QString number = cell(i.row(), QStringLiteral("SERV_NO"));
            if (i.isValid() && !number.isEmpty())
                Prompts::get().message(m_opt.rowClickText + number);
        });
}

QDate JobReportWindow::begin() const
{
    return m_begin ? m_begin->date() : QDate();
}

QDate JobReportWindow::end() const
{
    return m_end ? m_end->date() : QDate();
}

std::optional<QString> JobReportWindow::chosenName() const
{
    // None when there is no drop-down or the choice is not 1. Otherwise this is the combo's text,
    // which is empty if the last run found no names.
    if (!m_names || sortChoice() != 1)
        return std::nullopt;
    return m_names->currentText();
}

void JobReportWindow::firstShow()
{
    // Read when the window first shows, with its connection; the start-date caption then follows
    // the category.
    m_category = JobReports::readCategory(conn());
    if (m_beginLabel)
        m_beginLabel->setText(JobReports::startDateCaption(m_category));
}

void JobReportWindow::choiceClicked(int index)
{
    if (m_names) {
        // A single name can be chosen only after a run has found rows, since the drop-down is
        // filled from them. Otherwise the choice snaps back to 0.
        if (index == 1 && rowCount() == 0) {
            Prompts::get().info(QStringLiteral("ประมวลผลทั้งหมดก่อน หากพบข้อมูลจึงสามารถเลือกเฉพาะรายได้."));
            setSortChoice(0);
            index = 0;
        }
        m_names->setVisible(index == 1);
        m_namesLabel->setVisible(index == 1);
    }
    if (m_ran)
        process();
}

void JobReportWindow::processed()
{
    const QSqlRecord rec = resultModel()->record();
    for (const QString &column : m_opt.amountColumns) {
        const int c = rec.indexOf(column);
        // Columns not in this result are skipped. Each run installs a fresh delegate, owned by the
        // grid.
        if (c >= 0)
            grid()->setItemDelegateForColumn(c, new AmountDelegate(grid()));
    }
    const Report::ReportRows rows = reportRows();
    m_sums.clear();
    for (const QString &column : m_opt.amountColumns)
        m_sums.insert(column.toUpper(), JobReports::sum(rows, column));
    if (m_total)
        m_total->setText(formatNumber(keptSum(m_opt.totalColumn).toDouble(), amountMask));

    // Every run over all names refills the drop-down with the names of the range.
    if (m_names && !chosenName()) {
        // Refilled only on an all-names run, so the list stays put while one name is chosen. The
        // first name is preselected when any were found.
        const QStringList found = JobReports::names(conn(), namesQuery());
        m_names->clear();
        m_names->addItems(found);
        if (!found.isEmpty())
            m_names->setCurrentIndex(0);
    }
    // The reversed-range warning comes after the run, which has already gone ahead with the dates
    // as given.
    if (m_opt.range && JobReports::isReversed(begin(), end()))
        Prompts::get().info(JobReports::reversedRangeText);
}

