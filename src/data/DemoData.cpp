/*
 * Fills an empty database with years of simulated activity. Builder::run() first sets up the
 * settings, registers, fuel places, vehicles, logged vehicles and parts. It then walks each day
 * from yearsOf(scale) years ago up to today, writing fuel deliveries and dispensings, trips,
 * repair jobs with their same-day parts purchases, and accidents through per-table row writers.
 * The builder keeps running state across days — tank balances, pump-head meters, odometers, stock
 * on hand, and the last number under each document head — so each row continues the earlier ones,
 * and the order of calls matters. Logged vehicles draw from m_logRnd rather than m_rnd, which
 * keeps their trips and fills in a separate random stream. fillDemo() runs the whole build inside
 * one transaction and returns row counts per table.
 */
#include "data/DemoData.h"

#include "core/AppTexts.h"
#include "data/DateTwin.h"
#include "data/DbError.h"
#include "data/DemoBuilder.h"
#include "data/Schema.h"

namespace DemoData
{

namespace detail
{

// The delivery is a random 35–70% of capacity, rounded to hundreds of litres, then capped by the
// free space floored to hundreds. For example, with capacity 5000, balance 4100 and a factor of
// 0.5, the lot is 2500 but the free space is 900, so 900 litres arrive. If under 100 litres are
// free, the cap is 0 and no row is written.
void Builder::refill(int t, const QDate &d, int minutes)
{
    Tank &tank = m_tanks[t];
    // Deliveries come in lots of whole hundreds of litres, never more than the tank takes.
    const double lot = std::round(tank.capacity * m_rnd.real(0.35, 0.7) / 100.0) * 100.0;
    const double litres = qMin(lot, std::floor((tank.capacity - tank.balance) / 100.0) * 100.0);
    if (litres <= 0)
        return;
    m_fill.set("USE_NO", QString()).set("USE_DATE", dateText(d)).set("EUSE_DATE", dateTwin(dateText(d)));
    m_fill.set("PRO_NO", tank.code).set("PRO_NAME", tank.name).set("TIME_BEG", timeText(minutes));
    m_fill.set("FUEL_COUNT", litres).set("PER_NO", QString()).set("METER_BEG", 0.0).set("METER_END", 0.0);
    m_fill.insert();
    // The balance changes only after insert() returns, so a failed insert leaves the tank as it
    // was.
    tank.balance += litres;
}

// Logged vehicles are skipped here, because loggedTrips() fuels them in proportion to their
// distance. Random fills would spoil their km-per-litre figures.
void Builder::dispense(const QDate &d, int minutes)
{
    const Vehicle &v = m_rnd.pick(m_vehicles);
    if (!v.working || v.logged >= 0)
        return;
    const VehicleModel &vm = vehicleModels().at(v.model);
    dispenseTo(v, d, minutes, round2(vm.litresPerFill * m_rnd.real(0.45, 1.0)), m_rnd);
}

// The random stream is a parameter so that logged vehicles can draw from m_logRnd while ordinary
// fills use m_rnd.
void Builder::dispenseTo(const Vehicle &v, const QDate &d, int minutes, double litres, Random &rnd)
{
    // The delivery is stamped 15 minutes before the dispensing, so it comes first on the same day.
    Tank &tank = m_tanks[v.tank];
    // The tank never gives more than it holds: it is filled up first.
    if (tank.balance < litres)
        refill(v.tank, d, minutes - 15);
    // Each head keeps its own cumulative meter: FUEL_BEG is the reading before and FUEL_END the
    // reading after. For example, 1200.5 plus 30 litres gives 1230.5, and that becomes the next
    // start reading.
    Head &head = m_heads[rnd.pick(tank.heads)];
    m_fuel.set("FUEL_NO", QString()).set("FUEL_NAME", head.name).set("FUEL_TYPE", head.fuel);
    m_fuel.set("FUEL_DATE", dateText(d))
        .set("EFUEL_DATE", dateTwin(dateText(d)))
        .set("FUEL_FOR", rnd.pick(useReasons()));
    m_fuel.set("FUEL_BEG", head.meter).set("FUEL_END", round2(head.meter + litres)).set("FUEL_COUNT", litres);
    m_fuel.set("FUEL_STATUS", QString()).set("PRO_NO", v.code).set("TANK_NO", tank.code);
    m_fuel.set("FUEL_TIME", timeText(minutes)).insert();
    head.meter = round2(head.meter + litres);
    tank.balance -= litres;
}

// The vehicle is taken by non-const reference, because trip() moves its odometer forward.
void Builder::use(const QDate &d)
{
    Vehicle &v = m_vehicles[m_rnd.between(0, int(m_vehicles.size()) - 1)];
    if (!v.working || v.logged >= 0)
        return;
    const bool motorcycle = vehicleModels().at(v.model).shape == DrawnPictures::VehicleShape::Motorcycle;
    // A motorcycle goes 3–40 km; anything else goes 8–160 km.
    trip(v, d, motorcycle ? m_rnd.between(3, 40) : m_rnd.between(8, 160), m_rnd);
}

// Both meter texts default to the odometer before and after the trip. loggedTrips() can override
// either text to record a faulty reading, while the odometer still advances by the true km.
void Builder::trip(Vehicle &v, const QDate &d, int km, Random &rnd, const QString &begText, const QString &endText)
{
    // The start time is a random minute from 08:00 to 14:00, truncated to a quarter hour. For
    // example, 545 becomes 540, which is 09:00.
    const int begin = rnd.between(8 * 60, 14 * 60) / 15 * 15;
    // The trip lasts 1 to 4 hours in 15-minute steps, capped at 19:00. For example, 540 plus 6×15
    // gives 630, which is 10:30.
    const int end = qMin(begin + rnd.between(4, 16) * 15, 19 * 60);
    m_use.set("PRO_NO", v.code).set("PRO_NAME", v.name.left(40)).set("USE_FOR", rnd.pick(useReasons()));
    m_use.set("USE_DATE", dateText(d))
        .set("EUSE_DATE", dateTwin(dateText(d)))
        .set("TIME_BEG", timeText(begin))
        .set("TIME_END", timeText(end));
    m_use.set("POINT_BEG", QStringLiteral("สำนักงานเทศบาล")).set("POINT_END", rnd.pick(places()));
    m_use.set("METER_BEG", begText.isEmpty() ? QString::number(qint64(v.odometer)) : begText)
        .set("METER_END", endText.isEmpty() ? QString::number(qint64(v.odometer) + km) : endText);
    m_use.set("PER_NO", rnd.pick(m_drivers).code);
    m_use.set(
        "USE_REM", rnd.chance(0.2) ? QStringLiteral("ผู้ขออนุญาต ") + rnd.pick(m_staff).name : QString());
    // METER_COUNT is left null, so the distance can only be worked out from the two meter texts.
    m_use.set("METER_COUNT", QVariant());
    m_use.insert();
    v.odometer += km;
}

// The first four working, non-motorcycle vehicles in register order become logged 0 to 3, with
// 8.5, 10, 11.5 and 13 km per litre. If fewer vehicles qualify, fewer are logged.
void Builder::logVehicles()
{
    int n = 0;
    for (Vehicle &v : m_vehicles) {
        if (n == 4)
            break;
        if (!v.working || vehicleModels().at(v.model).shape == DrawnPictures::VehicleShape::Motorcycle)
            continue;
        v.logged = n;
        v.kmPerLitre = 8.5 + 1.5 * n;
        ++n;
    }
}

// Logged vehicles run only on weekdays, because Qt numbers Saturday 6 and Sunday 7. On those days
// each runs with a 60% chance, covering 25–110 km and refuelling after every trip.
void Builder::loggedTrips(const QDate &d)
{
    // The first logged vehicle loses fuel for the whole of the month before last: its km per
    // litre falls by a third there, which the fuel-economy report marks.
    const QDate leak = QDate(m_today.year(), m_today.month(), 1).addMonths(-2);
    for (Vehicle &v : m_vehicles) {
        if (v.logged < 0 || d.dayOfWeek() >= 6 || !m_logRnd.chance(0.6))
            continue;
        const int km = m_logRnd.between(25, 110);
        const QString odometer = QString::number(qint64(v.odometer));
        // Two slips the report lists as data problems: an end reading typed short a digit, and
        // a start reading typed in Thai digits.
        if (v.logged == 1 && !m_shortEnd && d.daysTo(m_today) <= 40) {
            m_shortEnd = true;
            // chopped(1) drops the last digit. For example, 45210 + 60 = 45270 is written as
            // "4527".
            trip(v, d, km, m_logRnd, QString(), QString::number(qint64(v.odometer) + km).chopped(1));
        } else if (v.logged == 2 && !m_thaiDigits && d.daysTo(m_today) <= 20) {
            m_thaiDigits = true;
            QString thai = odometer;
            for (QChar &ch : thai)
                ch = QChar(0x0E50 + ch.digitValue());
            trip(v, d, km, m_logRnd, thai);
        } else {
            trip(v, d, km, m_logRnd);
        }
        const bool leaking = v.logged == 0 && d >= leak && d < leak.addMonths(1);
        // Fuel equals distance divided by km per litre, with ±3% noise, and times 1.5 during the
        // leak. For example, 85 km at 8.5 needs about 10 litres, but 15 while leaking, so the
        // reported economy falls to about 5.67.
        const double litres = round2(km / v.kmPerLitre * m_logRnd.real(0.97, 1.03) * (leaking ? 1.5 : 1.0));
        // The fill is stamped 16:00, after the trip's latest possible start.
        dispenseTo(v, d, 16 * 60, litres, m_logRnd);
    }
}

// The vehicle is drawn from the whole fleet, including vehicles that are not working. The time is
// 07:00 to 18:00.
void Builder::accident(const QDate &d)
{
    const Vehicle &v = m_rnd.pick(m_vehicles);
    m_accident.set("ACC_NO", QString()).set("ACC_NAME", m_rnd.pick(accidents()));
    m_accident.set("ACC_LOCATE", QStringLiteral("ใกล้") + m_rnd.pick(places()));
    m_accident.set("ACC_DATE", dateText(d))
        .set("EACC_DATE", dateTwin(dateText(d)))
        .set("ACC_TIME", timeText(m_rnd.between(7 * 60, 18 * 60)));
    m_accident.set("ACC_PRO", v.code).set("ACC_PER", m_rnd.pick(m_drivers).code);
    m_accident.set("ACC_REM",
        m_rnd.pick(QStringList{QStringLiteral("แจ้งบริษัทประกันภัยแล้ว รอสำรวจความเสียหาย"),
            QStringLiteral("คู่กรณียอมรับผิด ชดใช้ค่าเสียหาย"), QStringLiteral("ไม่มีผู้บาดเจ็บ ส่งซ่อมที่ศูนย์บริการ"),
            QStringLiteral("ลงบันทึกประจำวันที่สถานีตำรวจแล้ว")}));
    m_accident.insert();
}

// Numbered as the windows number: the first number of a head is the one the user is offered.
QString Builder::nextNumber(const QString &prefix, int kind)
{
    // The head comes from the prefix and document kind, and m_lastNumber keeps the last number
    // issued under each head. The first number uses the default first run; later ones follow the
    // last. Any problem throws DbError, which ends the build before fillDemo() commits.
    DocumentNumber::Problem problem = DocumentNumber::Problem::None;
    const std::optional<QString> head = DocumentNumber::head(prefix, kind, &problem);
    if (!head)
        throw DbError(DbError::Kind::Other, DocumentNumber::problemText(problem));
    QString &last = m_lastNumber[*head];
    const std::optional<QString> number = last.isEmpty()
                                              ? DocumentNumber::first(*head, DocumentNumber::defaultFirstRun, &problem)
                                              : DocumentNumber::next(last, &problem);
    if (!number)
        throw DbError(DbError::Kind::Other, DocumentNumber::problemText(problem));
    last = *number;
    return last;
}

// A purchase is a VAT document at 7% with a 25% chance; otherwise it is flat-rate at 0%. Each kind
// has its own prefix and number series.
void Builder::purchase(const QDate &d, int supplier, const QVector<Line> &lines)
{
    const Supplier &sup = m_suppliers.at(supplier);
    const bool vat = m_rnd.chance(0.25);
    const int kind = vat ? DocumentNumber::purchaseVat : DocumentNumber::purchaseFlatRate;
    const QString number = nextNumber(vat ? m_prefix4 : m_prefix3, kind);
    const QString date = dateText(d);
    const double rate = vat ? 7.0 : 0.0;

    QVector<DocumentLine> docLines;
    // The lambda writes one order line and adds its amounts to docLines, so the document totals
    // include every line it is called for.
    const auto line = [&](const QString &code, const QString &name, const QString &unit, double qty,
                          double price, const QString &warranty, double stkPost) {
        // Each line has a 30% chance of a 5% discount.
        const DocumentLine l{qty, price, m_rnd.chance(0.3) ? 5.0 : 0.0, rate};
        docLines << l;
        m_order1.set("INV_NO", number).set("PRO_NO", code).set("PRO_NAME", name);
        m_order1.set("ATTRIB", QString()).set("ATTRIB2", QString()).set("PRO_QTY", qty).set("PRO_UNIT", unit);
        m_order1.set("UNIT_PRICE", price)
            .set("EARN", 1.0)
            .set("WARN_DATE", thaidate::warrantyEndDate(date, warranty));
        m_order1.set("DISCOUNT", l.discountPercent)
            .set("V_STATUS", QString())
            .set("PRICE", lineAmount(l).toDouble())
            .set("S_PRICE", 0.0);
        m_order1.set("FG_BILL", 0).set("P_BILL", QString()).set("TAX_RATE", rate);
        m_order1.set("TAX", QVariant())
            .set("TOTAL", QVariant())
            .set("CUT_STOCK", QString())
            .set("STK_POST", stkPost);
        m_order1.insert();
    };
    for (const Line &l : lines) {
        Part &p = m_parts[l.part];
        // Register parts are bought at ±5% of their buying price with STK_POST 2.0. Their stock
        // rises right away, before any job uses it.
        line(p.code, p.name, p.unit, l.qty, round2(p.buy * m_rnd.real(0.95, 1.05)), p.warranty, 2.0);
        p.onHand += l.qty;
    }
    // Now and then an item outside the parts register, which does not count into stock.
    if (m_rnd.chance(0.08))
        line(QString(),
            m_rnd.pick(QStringList{QStringLiteral("น้ำยาล้างรถ"), QStringLiteral("ผ้าเช็ดรถไมโครไฟเบอร์"),
                QStringLiteral("ถุงมือช่าง")}),
            QStringLiteral("ชิ้น"), double(m_rnd.between(1, 6)), double(m_rnd.between(35, 180)), QString(),
            0.0);

    // The supplier's own discount applies only to flat-rate documents.
    const double custDisc = vat ? 0.0 : sup.disc;
    const DocumentTotals totals
        = documentTotals(docLines, custDisc, vat ? TaxSystem::Vat : TaxSystem::FlatRate);
    // The due date is the purchase date advanced by the supplier's credit term.
    const QString due = thaidate::dueDateByTerm(date, sup.term);
    const QString staff = m_rnd.pick(m_staff).code;
    m_order0.set("INV_NO", number)
        .set("OF_NO", QString())
        .set("RET_NO", QString())
        .set("REF_BILL", QString());
    m_order0.set("P_BILL", billingKey(due, kind, sup.code));
    m_order0.set("INV_TYPE", QString::number(kind))
        .set("INV_DATE", date)
        .set("WARN_DATE", QString())
        .set("RET_DATE", QString());
    m_order0.set("CUST_NO", sup.code)
        .set("CUST_NAME", sup.name)
        .set("CUST_CARD", QString())
        .set("CUST_BIRTH", QString());
    // The staff member chosen is looked up again by code. If codes repeat, the last match sets
    // SALE_NO and SALE_NAME.
    for (const Person &s : m_staff)
        if (s.code == staff)
            m_order0.set("SALE_NO", s.code).set("SALE_NAME", s.name.left(50));
    // The request counter runs across the whole build, and the year is shown as the calendar year
    // plus 543; for example, 2024 becomes 2567.
    m_order0.set("REF_ORDER", QStringLiteral("ขอซื้อ %1/%2").arg(++m_requestNo).arg(d.year() + 543));
    m_order0.set("TAX_RATE", rate)
        .set("TOTAL", totals.sum.toDouble())
        .set("TAX", totals.tax.toDouble())
        .set("SUM_TOTAL", totals.total.toDouble());
    m_order0.set("DUE_DATE", due).set("GET_BILL", QString()).set("FG_BILL", 0).set("GET_MONEY", QString());
    m_order0.set("FG_MONEY", 0)
        .set("MONEY_OK", QString())
        .set("FG_OK", sup.term == QStringLiteral("สด") ? 1 : 0);
    // DISCOUNT holds the document's discount amount (nothing reads it back).
    m_order0.set("CUST_CRE", sup.term)
        .set("CUST_DISC", custDisc)
        .set("EARN", 0.0)
        .set("DISCOUNT", totals.discount.toDouble());
    m_order0.insert();
}

// Parts that have been used and fell to their re-order point are bought back, one document per
// supplier.
void Builder::restock(const QDate &d)
{
    // A part is restocked only if it is a real part (not a charge), has been used at least once,
    // and has fallen to its re-order point or below. The quantity bought is ceil(2×reorder + 2 −
    // onHand). For example, with reorder 3 and onHand 1, it buys 7, bringing stock to 8. QMap
    // gives one purchase per supplier, in supplier-index order.
    QMap<int, QVector<Line>> bySupplier;
    for (int i = 0; i < m_parts.size(); ++i) {
        const Part &p = m_parts.at(i);
        if (!p.charge && p.used && p.onHand <= p.reorder)
            bySupplier[p.supplier] << Line{i, std::ceil(p.reorder * 2 + 2 - p.onHand)};
    }
    for (auto it = bySupplier.constBegin(); it != bySupplier.constEnd(); ++it)
        purchase(d, it.key(), it.value());
}

// The reported fault decides the lines: parts of its kinds that fit the vehicle, and its service
// charges. Worked out once per fault and model: a large shop has tens of thousands of parts.
const JobCandidates &Builder::candidates(int faultIndex, int model)
{
    // The key packs the fault and model into one number, which is unique while the model index
    // stays below 1000; there are 16 models.
    const int key = faultIndex * 1000 + model;
    if (const auto it = m_jobCandidates.constFind(key); it != m_jobCandidates.constEnd())
        return it.value();
    const VehicleModel &vm = vehicleModels().at(model);
    const Fault &fault = faults().at(faultIndex);
    const bool motorcycle = vm.shape == DrawnPictures::VehicleShape::Motorcycle;
    const bool diesel = vm.fuelIndex == 0;
    JobCandidates c;
    for (int i = 0; i < m_parts.size(); ++i) {
        const Part &p = m_parts.at(i);
        // Charges depend only on the fault, never on the vehicle.
        if (p.charge) {
            if (fault.charges.contains(p.kind))
                c.charges[p.kind] << i;
            continue;
        }
        // A part fits if its kind is one of the fault's kinds, and it is either shared across
        // models (model < 0) or made for this model.
        if (!fault.parts.contains(p.kind) || (p.model >= 0 && p.model != model))
            continue;
        const bool forDiesel
            = p.kind.contains(QStringLiteral("ดีเซล")) || p.kind.contains(QStringLiteral("โซล่า"));
        const bool forPetrol = p.kind.contains(QStringLiteral("เบนซิน")) || p.kind == QStringLiteral("หัวเทียน");
        // Shared parts whose kind mentions motorcycles go only to motorcycles, and the other
        // shared parts never do. Diesel-marked kinds skip vehicles whose fuelIndex is not 0, and
        // petrol-marked kinds skip vehicles whose fuelIndex is 0.
        if ((p.model < 0 && p.kind.contains(QStringLiteral("จักรยานยนต์")) != motorcycle)
            || (forDiesel && !diesel) || (forPetrol && diesel))
            continue;
        c.parts[p.kind] << i;
    }
    return *m_jobCandidates.insert(key, c);
}

void Builder::job(const QDate &d, int process)
{
    const Vehicle &v = m_rnd.pick(m_vehicles);
    const VehicleModel &vm = vehicleModels().at(v.model);
    const auto deptAt = m_deptIndex.constFind(v.dept);
    const Dept *dept = deptAt == m_deptIndex.constEnd() ? nullptr : &m_depts.at(deptAt.value());
    const Mechanic &mech = m_rnd.pick(m_mechanics);

    const bool motorcycle = vm.shape == DrawnPictures::VehicleShape::Motorcycle;
    const Fault &fault = m_rnd.pick(faults());
    // The fault's index is its distance from the start of faults(); this relies on pick()
    // returning a reference into that vector.
    const JobCandidates &found = candidates(int(&fault - faults().constData()), v.model);
    const QMap<QString, QVector<int>> &partsOfKind = found.parts;
    const QMap<QString, QVector<int>> &chargesOfKind = found.charges;
    QVector<Line> lines;
    // QMap walks kinds in key order. The first kind is always used, and each later kind is dropped
    // with a 40% chance once a line exists.
    for (auto it = partsOfKind.constBegin(); it != partsOfKind.constEnd(); ++it) {
        if (!lines.isEmpty() && m_rnd.chance(0.4))
            continue;
        const int i = m_rnd.pick(it.value());
        const Part &p = m_parts.at(i);
        // Litre units take 4–8 (1 for a motorcycle), tyres take 2 or 4 (1 for a motorcycle), and
        // anything else takes 1 or 2.
        double qty = m_rnd.between(1, 2);
        if (p.unit == QLatin1String("ลิตร"))
            qty = motorcycle ? 1 : m_rnd.between(4, 8);
        else if (p.group == QLatin1String("TYR"))
            qty = motorcycle ? 1 : 2 * m_rnd.between(1, 2);
        lines << Line{i, qty};
    }
    bool firstCharge = true;
    for (auto it = chargesOfKind.constBegin(); it != chargesOfKind.constEnd(); ++it) {
        // The first charge kind is always billed; each later one is billed with a 40% chance.
        if (firstCharge || m_rnd.chance(0.4))
            lines << Line{m_rnd.pick(it.value()), 1};
        firstCharge = false;
    }

    // Parts not on hand are bought the same day, before they are taken out.
    QMap<int, QVector<Line>> missing;
    // Quantities are summed per part, so two lines of the same part are checked against stock
    // together.
    QMap<int, double> needed;
    for (const Line &l : lines)
        if (!m_parts.at(l.part).charge)
            needed[l.part] += l.qty;
    for (auto it = needed.constBegin(); it != needed.constEnd(); ++it) {
        const Part &p = m_parts.at(it.key());
        if (p.onHand < it.value())
            missing[p.supplier] << Line{it.key(), std::ceil(it.value() - p.onHand + p.reorder)};
    }
    for (auto it = missing.constBegin(); it != missing.constEnd(); ++it)
        purchase(d, it.key(), it.value());

    const QString number = nextNumber(m_prefix1, DocumentNumber::jobFlatRate);
    QVector<LineAmount> amounts;
    QStringList done;
    for (const Line &l : lines) {
        Part &p = m_parts[l.part];
        // Only real parts can get the 10%-chance 5% discount, and every line carries 7% tax.
        const double disc = !p.charge && m_rnd.chance(0.1) ? 5.0 : 0.0;
        const Money amount = lineAmount(l.qty, p.sell, disc);
        amounts.push_back({amount, 7.0});
        m_service1.set("SERV_NO", number)
            .set("QTY", l.qty)
            .set("SPR_NO", p.code)
            .set("DESCRIP", p.name.left(45));
        m_service1.set("U_NAME", p.unit).set("WARN_TERM", QString()).set("WARN_DATE", QString());
        m_service1.set("P_PERU", p.sell).set("DISC", disc).set("SUM", amount.toDouble()).set("TAX_RATE", 7.0);
        m_service1.set("CUT_STOCK", QStringLiteral("1")).set("STK_POST", p.charge ? 0.0 : 1.0);
        m_service1.insert();
        // Charges never touch stock. Taking a part out marks it used, which makes it eligible for
        // restock().
        if (!p.charge) {
            p.onHand -= l.qty;
            p.used = true;
        }
        done << p.name;
    }

    // Old jobs are returned; the last days' jobs may still be in the shop.
    QDate finished = d.addDays(m_rnd.between(0, 5));
    QDate returned = finished.addDays(m_rnd.between(0, 3));
    if (process == 0)
        finished = m_today.addDays(2);
    if (process == 1)
        finished = m_today;
    if (process >= 0 && process < 2)
        returned = finished.addDays(2);
    process = returned <= m_today ? 2 : finished <= m_today ? 1 : 0;
    // The finish date appears only from status 1 onward and the return date only at status 2.
    // PBILL and DUE_DATE depend on the return date.
    const QString finiText = process >= 1 ? dateText(finished) : AppTexts::emptyDate;
    const QString recvText = process == 2 ? dateText(returned) : AppTexts::emptyDate;
    // If the vehicle's department is not in the index, the customer name is empty and the term
    // falls back to "สด".
    const QString term = dept ? dept->term : QStringLiteral("สด");
    const double discount = m_rnd.chance(0.2) ? 5.0 : 0.0;
    const DocumentTotals totals = documentTotals(amounts, discount, TaxSystem::FlatRate);

    m_service.set("SERV_NO", number);
    m_service.set("PBILL", billingKey(recvText, DocumentNumber::jobFlatRate, v.dept));
    m_service.set("OF_NO", QStringLiteral("01")).set("SERV_DATE", dateText(d));
    m_service.set("CUST_NO", v.dept).set("CUST_NAME", dept ? dept->name : QString()).set("CUST_CRE", term);
    m_service.set("DISCOUNT", discount)
        .set("SDISC", totals.discount.toDouble())
        .set("TAX", 0)
        .set("STAX", totals.tax.toDouble());
    m_service.set("TYPE", QString()).set("BRAND", vm.brand).set("MODEL", vm.model).set("COLOR", v.colour);
    m_service.set("SER_NO1", v.code).set("SER_NO2", QString()).set("LOCATE", QString());
    m_service.set(
        "STATUS", QStringLiteral("%1 เลขไมล์ %2").arg(m_rnd.pick(conditions())).arg(qint64(v.odometer)));
    m_service.set("DAMAGE", fault.text).set("RECIEVE_NO", QString());
    m_service.set("MAKER_NO", mech.code).set("MAKER_NAME", mech.name).set("MAKER_PERC", mech.com);
    // The mechanic's share is worked out from the net total and the mechanic's commission rate.
    m_service.set("FOR_MAKER", mechanicShare(totals.net, mech.com).toDouble());
    m_service.set("EVAL_DATE", dateText(d.addDays(m_rnd.between(1, 5)))).set("FINI_DATE", finiText);
    m_service.set("RECV_DATE", recvText)
        .set("DUE_DATE", process == 2 ? thaidate::dueDateByTerm(recvText, term) : AppTexts::emptyDate);
    m_service.set("SUM", totals.sum.toDouble()).set("TOTAL", totals.total.toDouble()).set("PROCESS", process);
    m_service.set(
        "REM", m_rnd.chance(0.2) ? QStringLiteral("ติดต่อผู้ขับ ") + m_rnd.pick(m_drivers).name : QString());
    // The list of work done appears only once the job is finished, and is cut to 150 characters.
    m_service.set("REM2", process >= 1 ? done.join(QStringLiteral(", ")).left(150) : QString());
    m_service.set("EARNEST", 0.0)
        .set("SERVICE", 0.0)
        .set("SPART", 0.0)
        .set("FP", QString())
        .set("F_OK", QString());
    m_service.set("FG_OK", term == QStringLiteral("สด") ? 1 : 0)
        .set("WARN_TERM", QString())
        .set("WARN_DATE", QString());
    m_service.set("SPR_NO", QStringLiteral("0"))
        .set("TYPE_BUSINESS", QStringLiteral("0"))
        .set("FG_BILL", QVariant());
    m_service.insert();
}

void Builder::day(const QDate &d)
{
    // Weekends are run at a fifth of the weekday rate for fills, trips and jobs. Accidents keep
    // their rate every day.
    const double busy = d.dayOfWeek() >= 6 ? 0.2 : 1.0;
    // Tanks are topped up early in the morning when they run low.
    for (int t = 0; t < m_tanks.size(); ++t)
        if (m_tanks.at(t).balance < 0.4 * m_tanks.at(t).capacity)
            refill(t, d, 7 * 60);
    // Restocking happens once a week, on Mondays (Qt day 1).
    if (d.dayOfWeek() == 1)
        restock(d);
    const int rounds = demoRounds(m_scale);
    for (int s = 0; s < rounds; ++s) {
        // Within a round, the clock starts at 08:00 and each fill moves it on by 10–200 minutes.
        // Fills are stamped no later than 17:00, even when the running clock goes past it.
        int minutes = 8 * 60;
        for (int k = 0; k < 2; ++k)
            if (m_rnd.chance(0.5 * busy)) {
                minutes += m_rnd.between(10, 200);
                dispense(d, qMin(minutes, 17 * 60));
            }
        if (m_rnd.chance(0.45 * busy))
            use(d);
        // A large office logs about as many trips as fills.
        if (m_scale > 20 && m_rnd.chance(0.45 * busy))
            use(d);
        if (m_rnd.chance(0.16 * busy))
            job(d);
        if (m_rnd.chance(0.02))
            accident(d);
    }
    // Logged vehicles run last each day, after the random events.
    loggedTrips(d);
}

// The set-up order matters. logVehicles() needs the vehicles, and jobs and purchases need the
// parts and registers, before the first day runs.
Summary Builder::run()
{
    settings();
    registers();
    fuelPlaces();
    vehicles();
    logVehicles();
    parts();
    // The range runs from the day after the date yearsOf() years back through today, inclusive.
    // For two years that is 730 or 731 days.
    for (QDate d = m_today.addYears(-yearsOf(m_scale)).addDays(1); d <= m_today; d = d.addDays(1))
        day(d);
    // The shop always has a job finished and waiting for its owner and one still in repair.
    job(m_today.addDays(-1), 1);
    job(m_today, 0);
    Summary out;
    out.pictures = m_pictures;
    return out;
}

} // namespace detail

// Scales up to 20 cover 2 years. Above that, the span grows linearly up to 10 years at scale 100;
// for example, scale 60 gives 2 + 4 = 6.
int yearsOf(int scale)
{
    return scale <= 20 ? 2 : 2 + int(std::lround(8.0 * (scale - 20) / 80.0));
}

Summary fillDemo(Connection &c, const QString &folder, int scale, const UserHook &addUsers)
{
    // The scale is clamped to 1–100 before it decides the rounds per day and the years covered.
    scale = qBound(1, scale, 100);
    // Rows in either the project or the product table make the call throw without writing
    // anything.
    if (c.scalar(QStringLiteral("select count(*) from project")).toInt() > 0
        || c.scalar(QStringLiteral("select count(*) from product")).toInt() > 0)
        throw DbError(DbError::Kind::Other, QStringLiteral("ฐานข้อมูลนี้มีข้อมูลอยู่แล้ว ไม่เติมข้อมูลตัวอย่าง"));
    Summary out;
    {
        // The build and the optional user hook share one transaction. Commit is reached only when
        // both return without throwing.
        Transaction tx(c);
        detail::Builder b(c, folder, scale);
        out = b.run();
        if (addUsers)
            addUsers(c);
        tx.commit();
    }
    // The counts are read after commit, covering every table the schema names.
    for (const QString &t : Schema::tableNames())
        out.rows.insert(t, c.scalar(QStringLiteral("select count(*) from %1").arg(t)).toInt());
    return out;
}

} // namespace DemoData
