/*
 * Builds the line-entry part of a window from a LineEntryDescription: a code-or-name search
 * choice, a code box, on-hand, quantity, price and discount boxes, and a parts grid. The grid is
 * filled from the description's SQL in the order chosen by the last header click, with the current
 * part reselected. The number boxes are registered with an EntryLifecycle and checked against
 * their bounds, and the first failing box gets the focus. Widgets are parented to parent, and the
 * caller lays them out.
 */
#include "ui/LineEntry.h"

#include "core/Money.h"
#include "data/StockQuantity.h"
#include "platform/Prompts.h"
#include "ui/DataWindow.h"
#include "ui/EntryLifecycle.h"
#include "ui/FormHelpers.h"
#include "ui/GridSorting.h"
#include "ui/PagedListModel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTableView>

LineEntry::LineEntry(LineEntryDescription desc, DataWindow *window, QWidget *parent)
    : QObject(parent), m_desc(std::move(desc)), m_window(window), m_parts(new PagedListModel(this))
{
    m_choice = new QGroupBox(m_desc.choiceTitle, parent);
    auto *choiceLay = new QHBoxLayout(m_choice);
    m_byCode = new QRadioButton(m_desc.codeChoice, m_choice);
    m_byName = new QRadioButton(m_desc.nameChoice, m_choice);
    m_byCode->setObjectName(QStringLiteral("byCode"));
    m_byName->setObjectName(QStringLiteral("byName"));
    // Searching by code is the initial choice.
    m_byCode->setChecked(true);
    choiceLay->addWidget(m_byCode);
    choiceLay->addWidget(m_byName);

    m_code = new QLineEdit(parent);
    m_code->setObjectName(QStringLiteral("codeBox"));
    // A length of 0 or less leaves QLineEdit's default limit.
    if (m_desc.codeMaxLength > 0)
        m_code->setMaxLength(m_desc.codeMaxLength);
    m_codeLabel = FormHelpers::captionFor(m_desc.codeLabel, m_code);

    m_onHand = numberBox(m_desc.onHand, QStringLiteral("onHandBox"), parent);
    m_onHand->setReadOnly(true);
    m_qty = numberBox(m_desc.quantity, QStringLiteral("quantityBox"), parent);
    m_price = numberBox(m_desc.price, QStringLiteral("priceBox"), parent);
    m_disc = numberBox(m_desc.discount, QStringLiteral("discountBox"), parent);

    m_grid = ListGrid::make(parent, QStringLiteral("partsGrid"));
    m_grid->setModel(m_parts);
    // The parts sort whenever they are shown: they are what a line is chosen from.
    GridSorting::enableInStatement(m_grid, [this](int column, Qt::SortOrder order) {
        // The work runs inside the window's guarded call. The current part's key is read before
        // the refill so that readParts can select that part at its new row.
        m_window->guarded([&] {
            const QString code = m_parts->keyAt(m_grid->currentIndex().row());
            // Ties break on the key column's position; if the key is not in the record, indexOf
            // gives -1, which orderBy treats as no tie-breaker.
            m_partsOrderBy = GridSorting::orderBy(m_parts, column, order, m_parts->record().indexOf(m_parts->keyColumn()));
            readParts(code);
        });
    });
}

QLineEdit *LineEntry::numberBox(const FieldDescription &field, const QString &objectName, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(objectName);
    if (field.maxLength > 0)
        box->setMaxLength(field.maxLength);
    if (field.width > 0)
        box->setFixedWidth(field.width);
    // Each caption is a buddy of its box and is kept in m_captions under that box.
    m_captions.insert(box, FormHelpers::captionFor(field.caption, box));
    return box;
}

bool LineEntry::byName() const
{
    return m_byName->isChecked();
}

void LineEntry::setSearchByName(bool byName)
{
    (byName ? m_byName : m_byCode)->setChecked(true);
    m_codeLabel->setText(byName ? m_desc.nameLabel : m_desc.codeLabel);
}

void LineEntry::readParts(const QString &code)
{
    // m_partsOrderBy is empty until the first header click, so ordered leaves the statement's own
    // order.
    m_parts->setQuery(m_window->conn(), GridSorting::ordered(m_desc.partsSql, m_partsOrderBy), m_desc.codeColumn);
    if (m_desc.styledColumns)
        ListGrid::showStyled(m_grid, m_parts, m_desc.partsColumns);
    else
        ListGrid::showColumns(m_grid, m_parts, ListGrid::titles(m_desc.partsColumns));
    // The callback runs after the columns are set up and before the selection is restored.
    if (m_partsShown)
        m_partsShown();
    // When the code is not among the refreshed parts, no row is selected here.
    const int row = m_parts->rowOfKey(code);
    if (row >= 0)
        m_grid->selectRow(row);
}

void LineEntry::showOnHand(const QString &code)
{
    // The on-hand quantity is read as a double and formatted through Money.
    m_onHand->setText(Money::fromDouble(StockQuantity::partOnHand(m_window->conn(), code)).toString());
}

void LineEntry::addNumbersTo(EntryLifecycle &entry)
{
    entry.addNumberBox(m_qty);
    entry.addNumberBox(m_price);
    entry.addNumberBox(m_disc);
}

bool LineEntry::checkRanges()
{
    const QPair<const FieldDescription *, QLineEdit *> boxes[] = {
        {&m_desc.quantity, m_qty}, {&m_desc.price, m_price}, {&m_desc.discount, m_disc}};
    // The boxes are checked as quantity, then price, then discount, and the first failure stops
    // the check.
    for (const auto &b : boxes) {
        // An empty or unreadable box counts as 0. For example, with an excluded minimum of 0, an
        // empty quantity box fails with 0 <= 0, and the quantity box gets the focus.
        if (inRange(*b.first, EntryLifecycle::numberIn(b.second->text()).value_or(0)))
            continue;
        Prompts::get().message(rangeText(*b.first));
        b.second->setFocus();
        return false;
    }
    return true;
}

bool LineEntry::inRange(const FieldDescription &field, double value)
{
    // minimumExcluded makes the lower bound strict: with a minimum of 0, an excluded bound rejects
    // 0 and an included one accepts it. The maximum is always inclusive.
    if (field.minimum && (field.minimumExcluded ? value <= *field.minimum : value < *field.minimum))
        return false;
    return !(field.maximum && value > *field.maximum);
}

QString LineEntry::rangeText(const FieldDescription &field)
{
    // With 'g' and 15 digits, 0.5 prints as "0.5" and 100 as "100", with no trailing zeros.
    const auto n = [](double v) { return QString::number(v, 'g', 15); };
    QString rule;
    if (field.minimum && field.maximum)
        rule = QStringLiteral("ต้องอยู่ระหว่าง %1 ถึง %2").arg(n(*field.minimum), n(*field.maximum));
    else if (field.minimum)
        rule = (field.minimumExcluded ? QStringLiteral("ต้องมากกว่า %1") : QStringLiteral("ต้องไม่ต่ำกว่า %1")).arg(n(*field.minimum));
    else if (field.maximum)
        rule = QStringLiteral("ต้องไม่เกิน %1").arg(n(*field.maximum));
    else
        return QString();
    // A field without bounds never fails inRange, so checkRanges never shows its empty text.
    return field.caption + QLatin1Char(' ') + rule + QStringLiteral(" ...");
}
