/*
 * Builds the statement of costs per owner or department. The date range, fuel price and owner go
 * into the criteria grid, and a totals label follows the window's own layout. composeQuery stores
 * the current criteria in m_ranWith before OwnerStatement builds the query. Because of this,
 * printLayout and document describe the run that filled the grid, not edits made since. After rows
 * arrive, processed sums them through OwnerStatement::totals into the label.
 */
#include "vehicles/Trep_owner_month.h"

#include "core/AppTexts.h"
#include "core/NumberFormat.h"
#include "ui/ThaiDatePicker.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QSqlRecord>

namespace {
// Shared by the grid columns and the totals label, so both format counts and amounts the same way.
const QString countMask = QStringLiteral("###,##0");
const QString amountMask = QStringLiteral("##,###,##0.00");

ReportWindowDescription describe()
{
    ReportWindowDescription d;
    d.className = QStringLiteral("Trep_owner_month");
    d.caption = QStringLiteral(" สรุปค่าใช้จ่ายพาหนะ ตามผู้ครอบครอง / หน่วยงาน");
    d.position = QPoint(2, 2);
    d.size = QSize(1000, 560);
    d.prints = {{QStringLiteral("print1Button"), QStringLiteral("พิมพ์รายงาน")}};
    // The columns after the name carry a mask. Counts and distance use countMask; litres and money
    // use amountMask.
    d.gridColumns = {{QStringLiteral("CUST_NO"), QStringLiteral("รหัส"), 55, true},
                     {QStringLiteral("CUST_NAME"), QStringLiteral("ผู้ครอบครอง / หน่วยงาน"), 200},
                     {QStringLiteral("VEHICLES"), QStringLiteral("พาหนะ"), 50, false, countMask},
                     {QStringLiteral("USES"), QStringLiteral("ใช้งาน (ครั้ง)"), 80, false, countMask},
                     {QStringLiteral("DISTANCE"), QStringLiteral("ระยะทาง กม."), 85, false, countMask},
                     {QStringLiteral("LITRES"), QStringLiteral("ลิตร"), 80, false, amountMask},
                     {QStringLiteral("FUEL_COST"), QStringLiteral("ค่าน้ำมัน"), 95, false, amountMask},
                     {QStringLiteral("JOBS"), QStringLiteral("งานซ่อม"), 55, false, countMask},
                     {QStringLiteral("JOB_AMOUNT"), QStringLiteral("ค่าซ่อม"), 95, false, amountMask},
                     {QStringLiteral("COST_PER_KM"), QStringLiteral("บาท/กม."), 70, false, amountMask}};
    return d;
}

QDate monthStart(const QDate &d) { return QDate(d.year(), d.month(), 1); }
// Adds a month to the first day, then steps back one day. A day in a 30-day month gives the 30th;
// a day in a leap-year February gives the 29th.
QDate monthEnd(const QDate &d) { return monthStart(d).addMonths(1).addDays(-1); }
} // namespace

Trep_owner_month::Trep_owner_month(QWidget *parent) : ReportWindow(describe(), parent)
{
    // The range opens on the current month, from its first day to its last.
    const QDate today = QDate::currentDate();
    m_from = new ThaiDatePicker(monthStart(today), this);
    m_from->setObjectName(QStringLiteral("fromPicker"));
    m_to = new ThaiDatePicker(monthEnd(today), this);
    m_to->setObjectName(QStringLiteral("toPicker"));
    m_price = new QDoubleSpinBox(this);
    m_price->setObjectName(QStringLiteral("priceBox"));
    // Price per litre in baht, from 0 to 999 with two decimals, starting at 30.
    m_price->setRange(0, 999);
    m_price->setDecimals(2);
    m_price->setValue(30);
    m_owner = new QComboBox(this);
    m_owner->setObjectName(QStringLiteral("ownerList"));
    m_owner->setMinimumWidth(260);

    const auto add = [this](int row, const QString &caption, QWidget *box) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(box);
        criteria()->addWidget(label, row, 0);
        criteria()->addWidget(box, row, 1);
    };
    add(0, QStringLiteral("ตั้งแต่วันที่"), m_from);
    add(1, QStringLiteral("ถึงวันที่"), m_to);
    add(2, QStringLiteral("ราคาเชื้อเพลิง บาท/ลิตร"), m_price);
    add(3, QStringLiteral("ผู้ครอบครอง / หน่วยงาน"), m_owner);
    criteria()->setRowStretch(4, 1);
    // A statement is mostly of one month: a new start takes the end to its month's last day.
    connect(m_from, &ThaiDatePicker::dateChanged, this, [this](const QDate &d) { m_to->setDate(monthEnd(d)); });

    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("totalLabel"));
    // Added to the window's own layout rather than the criteria grid, so it follows whatever the
    // base class placed there.
    layout()->addWidget(m_total);
}

void Trep_owner_month::firstShow()
{
    m_owner->clear();
    m_owner->addItem(AppTexts::allRows);
    for (const QSqlRecord &r : conn().rows(QStringLiteral(" select cust_no, cust_name from customer order by cust_no ")))
        m_owner->addItem(r.value(0).toString() + QStringLiteral("  ") + r.value(1).toString(), r.value(0).toString());
    m_owner->setCurrentIndex(0);
}

OwnerStatement::Criteria Trep_owner_month::currentCriteria() const
{
    OwnerStatement::Criteria c;
    c.from = m_from->date();
    c.to = m_to->date();
    c.pricePerLitre = m_price->value();
    // Index 0 is the all-rows item, and it leaves c.owner at its default.
    if (m_owner->currentIndex() > 0)
        c.owner = m_owner->currentData().toString();
    return c;
}

ReportQuery Trep_owner_month::composeQuery()
{
    m_ranWith = currentCriteria();
    return OwnerStatement::query(conn(), m_ranWith);
}

void Trep_owner_month::processed()
{
    // The totals are taken from the rows the last run returned, so they match the grid even if the
    // criteria have changed since.
    const OwnerStatement::Totals t = OwnerStatement::totals(reportRows());
    m_total->setText(QStringLiteral("รวม  พาหนะ %1 คัน   ใช้งาน %2 ครั้ง   ระยะทาง %3 กม.   ลิตร %4   ค่าน้ำมัน %5   "
                                    "งานซ่อม %6 งาน   ค่าซ่อม %7   บาท/กม. %8")
                         .arg(formatNumber(t.vehicles, countMask), formatNumber(t.uses, countMask),
                              formatNumber(t.distance, countMask), formatNumber(t.litres, amountMask),
                              formatNumber(t.fuelCost, amountMask), formatNumber(t.jobs, countMask),
                              formatNumber(t.jobAmount, amountMask),
                              t.costPerKm ? formatNumber(*t.costPerKm, amountMask) : QStringLiteral("-")));
}

Report::ReportLayout Trep_owner_month::printLayout(int) const
{
    // which is ignored because there is one print button. The layout is given an empty row set,
    // while document passes the current rows.
    return OwnerStatement::layout(m_ranWith, {});
}

Report::ReportDocument Trep_owner_month::document(int)
{
    const Report::ReportRows rows = reportRows();
    return OwnerStatement::report(m_ranWith, rows);
}
