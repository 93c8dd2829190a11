/*
 * Builds the demo's reference tables: the establishment row, the kinds, departments, drivers,
 * mechanics, staff, suppliers, fuel tanks and heads, vehicles with drawn photographs, and the
 * parts and service charges. Each method inserts its rows through RowInserter and also appends
 * them to a member vector (m_depts, m_drivers, m_mechanics, m_staff, m_suppliers, m_tanks,
 * m_heads, m_vehicles, m_parts) that later steps index by position. The order of calls therefore
 * matters: vehicles() looks up departments and tanks by index, so registers() and fuelPlaces()
 * must run before it. Every random value comes from m_rnd in sequence, so adding, removing or
 * reordering a draw changes every row generated after it.
 */
#include "data/DemoBuilder.h"

#include "data/DbError.h"
#include "data/DrawnPictures.h"

#include <QDir>
#include <QSet>

namespace DemoData
{
namespace detail
{

// Returns a titled Thai full name. If female is given, it is set to whether a woman's first name
// was drawn.
QString Builder::personName(bool *female)
{
    const QStringList &first = firstNames();
    const int i = m_rnd.between(0, int(first.size()) - 1);
    // The last six first names are women's.
    const bool woman = i >= first.size() - 6;
    if (female)
        *female = woman;
    // The coin for นาง or นางสาว is drawn only for women, so men consume one fewer random draw.
    const QString title = woman ? (m_rnd.chance(0.5) ? QStringLiteral("นาง") : QStringLiteral("นางสาว"))
                                : QStringLiteral("นาย");
    return title + first.at(i) + QLatin1Char(' ') + m_rnd.pick(lastNames());
}

// A mobile number has the form 08d-ddd-dddd and a landline 035-ddd-ddd, with every d drawn by
// m_rnd.
QString Builder::phone(bool mobile)
{
    if (mobile)
        return QStringLiteral("08%1-%2-%3").arg(m_rnd.digits(1), m_rnd.digits(3), m_rnd.digits(4));
    return QStringLiteral("035-%1-%2").arg(m_rnd.digits(3), m_rnd.digits(3));
}

void Builder::settings()
{
    // Only the first sevrsys row is read. Its prefixes are kept for numbering the documents
    // generated later.
    const QVector<QSqlRecord> s = m_c.rows(QStringLiteral("select prefix1, prefix3, prefix4 from sevrsys"));
    if (s.isEmpty())
        throw DbError(DbError::Kind::Other, QStringLiteral("ไม่มีข้อมูลระบบการทำงาน (sevrsys)"));
    m_prefix1 = s.first().value(0).toString();
    m_prefix3 = s.first().value(1).toString();
    m_prefix4 = s.first().value(2).toString();
    // The update has no where clause, so it overwrites every norimsys row with the demo office's
    // details.
    m_c.execWrite(QStringLiteral("update norimsys set of_name =:pname, of_add1 =:padd1, of_add2 =:padd2, "
                                 "of_add4 =:padd4, of_zip =:pzip, of_taxid =:ptax, of_tel =:ptel, "
                                 "of_fax =:pfax, of_email =:pmail"),
        {{QStringLiteral("pname"), QStringLiteral("งานยานพาหนะ เทศบาลเมืองสวนหลวง")},
            {QStringLiteral("padd1"), QStringLiteral("99 ถนนเทศบาลพัฒนา ตำบลสวนหลวง")},
            {QStringLiteral("padd2"), QStringLiteral("อำเภอเมือง")},
            {QStringLiteral("padd4"), QStringLiteral("สุพรรณบุรี")},
            {QStringLiteral("pzip"), QStringLiteral("72000")},
            {QStringLiteral("ptax"), QStringLiteral("0994000123456")},
            {QStringLiteral("ptel"), QStringLiteral("035-500-100")},
            {QStringLiteral("pfax"), QStringLiteral("035-500-101")},
            {QStringLiteral("pmail"), QStringLiteral("yanpahana@suanluang.example")}});
}

// Fills the lookup and people tables. Each list is repeated once per unit of scale, and codes are
// running numbers in insertion order.
void Builder::registers()
{
    RowInserter type(m_c, QStringLiteral("type"));
    // Type and fuel codes are numbered from 1 in list order. VehicleModel::typeIndex and fuelIndex
    // rely on this order.
    for (int i = 0; i < vehicleTypes().size(); ++i)
        type.set("TYPE_NO", padded(QString(), i + 1, 2)).set("TYPE_NAME", vehicleTypes().at(i)).insert();
    RowInserter fuel(m_c, QStringLiteral("type_fuel"));
    for (int i = 0; i < fuelTypes().size(); ++i)
        fuel.set("Type_Fuel_No", padded(QString(), i + 1, 2))
            .set("Type_Fuel_Name", fuelTypes().at(i))
            .set("Type_Fuel_Desp", QStringLiteral("น้ำมัน") + fuelTypes().at(i))
            .insert();
    RowInserter brand(m_c, QStringLiteral("brand"));
    for (const QString &b : brands())
        brand.set("BRAND", b).insert();

    // Gives a random house, soi and village number in ตำบลสวนหลวง, with the first province and the
    // 72000 postcode.
    const auto address = [&](RowInserter &r, const QString &prefix) {
        r.set(prefix + "ADD1",
            QStringLiteral("%1/%2 หมู่ %3 ตำบลสวนหลวง")
                .arg(m_rnd.between(1, 250))
                .arg(m_rnd.between(1, 30))
                .arg(m_rnd.between(1, 12)));
        r.set(prefix + "ADD2", QStringLiteral("อำเภอเมือง"));
        r.set(prefix + "ADD4", provinces().first());
        r.set(prefix + "ZIP", QStringLiteral("72000"));
    };

    RowInserter cust(m_c, QStringLiteral("customer"));
    // Departments are written in blocks, one block per scale step. Copies after the first carry
    // "เขต n". With N departments, block s starts at index s*N, and vehicles() depends on this
    // layout.
    for (int s = 0; s < m_scale; ++s)
        for (const Department &d : departments()) {
            Dept dept{padded(QStringLiteral("D"), m_depts.size() + 1, 4),
                s == 0 ? d.name : QStringLiteral("%1 เขต %2").arg(d.name).arg(s + 1), d.creditTerm};
            cust.set("CUST_NO", dept.code).set("CUST_NAME", dept.name);
            cust.set("CUST_ADD1", QStringLiteral("สำนักงานเทศบาลเมืองสวนหลวง"));
            cust.set("CUST_ADD2", QStringLiteral("ถนนเทศบาลพัฒนา ตำบลสวนหลวง อำเภอเมือง"));
            cust.set("CUST_ADD4", provinces().first()).set("CUST_ZIP", QStringLiteral("72000"));
            // The telephone ends in the department count mod 100, zero-padded to two digits. For
            // example, the fifth department (count 4) gets 035-500-104. From the 101st department
            // on, numbers repeat.
            cust.set(
                "CUST_TEL", QStringLiteral("035-500-1%1").arg(m_depts.size() % 100, 2, 10, QLatin1Char('0')));
            cust.set("CUST_FAX", QString())
                .set("CUST_CRE", dept.term)
                .set("CUST_DISC", 0.0)
                .set("CUST_GROUP", QStringLiteral("A"));
            cust.insert();
            // m_deptIndex maps a department code to its position in m_depts, recorded before the
            // append so that the two agree.
            m_deptIndex.insert(dept.code, int(m_depts.size()));
            m_depts << dept;
        }

    RowInserter person(m_c, QStringLiteral("person"));
    // There are 20 drivers per unit of scale, coded P0001 upward.
    for (int i = 0; i < 20 * m_scale; ++i) {
        Person p{padded(QStringLiteral("P"), i + 1, 4), personName()};
        person.set("PER_NO", p.code).set("PER_NAME", p.name);
        address(person, QStringLiteral("PER_"));
        person.set("PER_TEL", phone(true)).set("PER_FAX", QString());
        // Salaries run from 9,000 to 18,000 in steps of 100.
        person.set("PER_SALARY", double(m_rnd.between(90, 180) * 100)).set("PER_COM", QStringLiteral("0"));
        person.set("PER_GROUP", m_rnd.chance(0.7) ? QStringLiteral("A") : QStringLiteral("B"));
        person.insert();
        m_drivers << p;
    }

    RowInserter maker(m_c, QStringLiteral("maker"));
    QSet<QString> mechanicNames;
    // These are the same men's names that personName() uses, without the last six.
    const QStringList men = firstNames().mid(0, firstNames().size() - 6);
    // This is the number of distinct pairs of a man's first name and a last name.
    const int plainNames = int(men.size() * lastNames().size());
    for (int i = 0; i < 6 * m_scale; ++i) {
        // The job window finds a mechanic by name: names are kept distinct. Past the first and
        // last names that can be paired, a number tells namesakes apart.
        QString name;
        // While unused pairs remain, random pairs are redrawn until one is new, so each iteration
        // adds exactly one name.
        if (mechanicNames.size() < plainNames) {
            do
                name = QStringLiteral("ช่าง%1 %2").arg(m_rnd.pick(men), m_rnd.pick(lastNames()));
            while (mechanicNames.contains(name));
        } else {
            // The set becomes full exactly when i equals plainNames, so n starts at 0 and walks
            // the pairs in order. For example, with 10 men and 20 last names (200 pairs), n = 0
            // gives men[0] + last[0] + " 2", n = 10 gives men[0] + last[1] + " 2", and n = 200
            // starts the " 3" round.
            const int n = i - plainNames;
            name = QStringLiteral("ช่าง%1 %2 %3")
                       .arg(men.at(n % men.size()), lastNames().at(n / men.size() % lastNames().size()))
                       .arg(n / plainNames + 2);
        }
        mechanicNames.insert(name);
        // The commission is 5, 10 or 15, each equally likely.
        Mechanic m{padded(QStringLiteral("M"), i + 1, 4), name, double(m_rnd.pick(QVector<int>{5, 10, 15}))};
        maker.set("MAK_NO", m.code).set("MAK_NAME", m.name).set("MAK_COM", m.com);
        address(maker, QStringLiteral("MAK_"));
        maker.set("MAK_TEL", phone(true)).set("SALARY", double(m_rnd.between(110, 220) * 100));
        maker.insert();
        m_mechanics << m;
    }

    RowInserter sale(m_c, QStringLiteral("sale"));
    // There are five office staff per unit of scale, coded E0001 upward, with landline numbers.
    for (int i = 0; i < 5 * m_scale; ++i) {
        Person p{padded(QStringLiteral("E"), i + 1, 4), personName()};
        sale.set("SALE_NO", p.code).set("SALE_NAME", p.name).set("SALE_COM", 0.0);
        address(sale, QStringLiteral("SALE_"));
        sale.set("SALE_TEL", phone(false)).set("SALARY", double(m_rnd.between(120, 250) * 100));
        sale.insert();
        m_staff << p;
    }

    RowInserter supply(m_c, QStringLiteral("supply"));
    // Suppliers are repeated per scale block with "สาขา n". supplierFor() in parts() finds a
    // supplier as its position in supplierNames() plus a block offset, so it depends on this
    // order.
    for (int s = 0; s < m_scale; ++s)
        for (const QString &name : supplierNames()) {
            Supplier sup{padded(QStringLiteral("V"), m_suppliers.size() + 1, 4),
                s == 0 ? name : QStringLiteral("%1 สาขา %2").arg(name).arg(s + 1),
                m_rnd.pick(QStringList{QStringLiteral("สด"), QStringLiteral("30 ว."), QStringLiteral("45 ว."),
                    QStringLiteral("1 ด."), QStringLiteral("2 ด.")}),
                double(m_rnd.pick(QVector<int>{0, 0, 2, 3, 5}))};
            supply.set("CUST_NO", sup.code).set("CUST_NAME", sup.name);
            supply.set("CUST_ADD1", QStringLiteral("%1 ถนนมาลัยแมน ตำบลรั้วใหญ่").arg(m_rnd.between(10, 999)));
            supply.set("CUST_ADD2", QStringLiteral("อำเภอเมือง"));
            supply.set("CUST_ADD4", m_rnd.pick(provinces())).set("CUST_ZIP", QStringLiteral("72000"));
            supply.set("CUST_TEL", phone(false)).set("CUST_FAX", phone(false));
            supply.set("CUST_CRE", sup.term)
                .set("CUST_DISC", sup.disc)
                .set("CUST_GROUP", QStringLiteral("A"));
            supply.insert();
            m_suppliers << sup;
        }
}

void Builder::fuelPlaces()
{
    // For each scale block, each fuel type gets one tank holding 4,000 for the first fuel and
    // 1,200 for the others, and each tank gets two heads. Tank s*F + f holds fuel f, so tank f is
    // the first-block tank of fuel f.
    RowInserter tank(m_c, QStringLiteral("tank_fuel"));
    RowInserter head(m_c, QStringLiteral("head_fuel"));
    for (int s = 0; s < m_scale; ++s)
        for (int f = 0; f < fuelTypes().size(); ++f) {
            Tank t{padded(QString(), m_tanks.size() + 1, 3),
                QStringLiteral("ถัง%1 หมายเลข %2").arg(fuelTypes().at(f)).arg(s + 1), fuelTypes().at(f),
                f == 0 ? 4000.0 : 1200.0, 0.0, {}};
            tank.set("TANK_FUEL_NO", t.code).set("TANK_FUEL_NAME", t.name).insert();
            // Each head stores the index its tank will take. This index is m_tanks.size(), because
            // the tank is appended only after its heads.
            for (int h = 0; h < 2; ++h) {
                Head hd{padded(QString(), m_heads.size() + 1, 3),
                    QStringLiteral("หัวจ่ายที่ %1").arg(m_heads.size() + 1), t.fuel, int(m_tanks.size()),
                    double(m_rnd.between(1000, 50000))};
                head.set("HEAD_FUEL_NO", hd.code)
                    .set("HEAD_FUEL_NAME", hd.name)
                    .set("HEAD_FUEL_TYPE", hd.fuel);
                head.set("HEAD_FUEL_DESP", QString()).set("TANK_FUEL_NO", t.code).insert();
                // This records the index the head is about to receive, so t.heads points into
                // m_heads.
                t.heads << int(m_heads.size());
                m_heads << hd;
            }
            m_tanks << t;
        }
    // A reserve tank that nothing has been taken into or drawn from yet: the stock list shows
    // it with 0 litres.
    tank.set("TANK_FUEL_NO", padded(QString(), m_tanks.size() + 1, 3))
        .set("TANK_FUEL_NAME", QStringLiteral("ถังสำรอง (ยังไม่ใช้งาน)"))
        .insert();
}

// Writes 36 vehicles per unit of scale. Each gets a photograph under picture/, and a failure to
// create the folder or save a file aborts the fill with DbError.
void Builder::vehicles()
{
    const QString pictureDir = QDir(m_folder).filePath(QStringLiteral("picture"));
    if (!QDir().mkpath(pictureDir))
        throw DbError(DbError::Kind::Other, QStringLiteral("สร้างโฟลเดอร์ %1 ไม่ได้").arg(QDir::toNativeSeparators(pictureDir)));
    // Pick-ups are most of a municipal fleet.
    QVector<int> weighted;
    // Models of type 1 are listed four times in weighted, so each of them is four times as likely
    // to be picked as any other model.
    for (int m = 0; m < vehicleModels().size(); ++m)
        for (int w = 0; w < (vehicleModels().at(m).typeIndex == 1 ? 4 : 1); ++w)
            weighted << m;

    RowInserter project(m_c, QStringLiteral("project"));
    QSet<QString> plates;
    for (int i = 0; i < 36 * m_scale; ++i) {
        const int m = m_rnd.pick(weighted);
        const VehicleModel &vm = vehicleModels().at(m);
        QString plate;
        do {
            // Types 3, 4 and 6 and above get numeric plates such as 75-1234. The others get a
            // letter group and a number up to 9999. A plate already used is redrawn.
            if (vm.typeIndex == 3 || vm.typeIndex >= 6 || vm.typeIndex == 4)
                plate = QStringLiteral("%1-%2").arg(m_rnd.between(70, 89)).arg(m_rnd.between(1000, 9999));
            else
                plate = QStringLiteral("%1 %2").arg(m_rnd.pick(plateLetters())).arg(m_rnd.between(1, 9999));
        } while (plates.contains(plate));
        plates.insert(plate);

        // Departments that run the special vehicles.
        int dept = m_rnd.between(0, int(departments().size()) - 1);
        // Types 6, 7 and 3 always go to departments 3, 5 and 2, and every other type to a random
        // department.
        if (vm.typeIndex == 6)
            dept = 3;
        else if (vm.typeIndex == 7)
            dept = 5;
        else if (vm.typeIndex == 3)
            dept = 2;
        // This moves the department into a random scale block. For example, with 8 departments at
        // scale 3, department 3 in block 2 becomes index 19.
        dept += departments().size() * m_rnd.between(0, m_scale - 1);

        // Type 6 vehicles always take colour 6, and every other type a random colour.
        const Colour &colour = vm.typeIndex == 6 ? colours().at(6) : m_rnd.pick(colours());
        // The registration date is 200 to 4,000 days before today.
        const QDate registered = m_today.addDays(-m_rnd.between(200, 4000));
        int tank = -1;
        // Tanks are tried in order, and a tank of the vehicle's fuel is accepted with probability
        // 1/scale + 0.01. At scale 1 the first matching tank is always taken. The chance is drawn
        // only for tanks with the right fuel.
        for (int t = 0; t < m_tanks.size() && tank < 0; ++t)
            if (m_tanks.at(t).fuel == fuelTypes().at(vm.fuelIndex) && m_rnd.chance(1.0 / m_scale + 0.01))
                tank = t;
        // With no tank accepted, fuelIndex itself is the index of the first-block tank of that
        // fuel, because of the layout in fuelPlaces().
        if (tank < 0)
            tank = vm.fuelIndex; // the first tank of that fuel

        Vehicle v{plate,
            (vehicleTypes().at(vm.typeIndex) + QLatin1Char(' ') + vm.brand + QLatin1Char(' ') + vm.model)
                .left(50),
            m_depts.at(dept).code, colour.name, m, tank, double(m_rnd.between(3000, 180000)),
            m_rnd.chance(0.92)};
        // The picture file is named v0001.jpg upward, and only the name is stored in PRO_PICT.
        const QString picture = QStringLiteral("v%1.jpg").arg(i + 1, 4, 10, QLatin1Char('0'));
        const QString picturePath = QDir(pictureDir).filePath(picture);
        // The photograph is saved as JPEG at quality 85, and its full path is collected in
        // m_pictures.
        if (!DrawnPictures::vehicle(vm.shape, colour.colour, plate).save(picturePath, "JPG", 85))
            throw DbError(DbError::Kind::Other, QStringLiteral("บันทึกรูป %1 ไม่ได้").arg(QDir::toNativeSeparators(picturePath)));
        m_pictures << picturePath;

        project.set("PRO_NO", v.code).set("PRO_NAME", v.name).set("PRO_PICT", picture);
        project.set("LICENSE_BEG", dateText(registered)).set("PROVINCE", provinces().first());
        project.set("PRO_TYPE", vehicleTypes().at(vm.typeIndex)).set("PRO_DESP", vm.body);
        project.set("PRO_BRAND", vm.brand).set("PRO_MODEL", vm.model);
        // The model year is the registration year or the year before.
        project.set("PRO_YEAR", QString::number(registered.year() - m_rnd.between(0, 1)));
        project.set("PRO_COLOR", v.colour).set("PRO_SN", QStringLiteral("MR") + m_rnd.alnum(15));
        project.set("SN_POINT",
            m_rnd.pick(QStringList{
                QStringLiteral("คานหน้าขวา"), QStringLiteral("ซุ้มล้อหน้าขวา"), QStringLiteral("โครงคัสซีขวา")}));
        project.set("ENGINE_MODEL", vm.brand)
            .set("ENGINE_NO", m_rnd.alnum(4) + QLatin1Char('-') + m_rnd.digits(6));
        project.set("ENGINE_POINT", QStringLiteral("เสื้อสูบด้านซ้าย"))
            .set("FUEL_TYPE", fuelTypes().at(vm.fuelIndex));
        project.set("GAS_NO", QString())
            .set("CYLINDER", vm.cylinders)
            .set("CC", vm.cc)
            .set("HORSE_POWER", vm.horsePower);
        project.set("WHELL", vm.wheels).set("WEIGHT", vm.weight).set("WEIGHT_CARRY", vm.weightCarry);
        project.set("WEIGHT_ALL", vm.weightAll).set("SEAT", vm.seats);
        project.set("PRO_GROUP", QString::number(vm.typeIndex + 1));
        project.set("WARN_BEG", QString()).set("WARN_END", QString()).set("PRO_CUST", v.dept);
        project.set("PRO_STATUS", v.working ? QStringLiteral("1") : QStringLiteral("0")).set("FP", QString());
        project.insert();
        m_vehicles << v;
    }
}

// Writes the service charges first, then the parts, each through write(). Each is also kept in
// m_parts along with its kind, and for per-model parts its model index.
void Builder::parts()
{
    RowInserter product(m_c, QStringLiteral("product"));
    const auto write = [&](const Part &p) {
        product.set("PRO_NO", p.code).set("PRO_NAME", p.name).set("PRO_GROUP", p.group);
        product.set("PRO_BPRICE", p.buy).set("PRO_SPRICE", p.sell).set("WARN_TERM", p.warranty);
        product.set("PRO_TOTAL", p.onHand).set("PRO_UNIT", p.unit).set("PRO_RORDER", p.reorder);
        // The four lower price levels are 97, 94, 91 and 88 percent of the sell price, each
        // rounded.
        product.set("PRO_SP2", std::round(p.sell * 0.97)).set("PRO_SP3", std::round(p.sell * 0.94));
        product.set("PRO_SP4", std::round(p.sell * 0.91)).set("PRO_SP5", std::round(p.sell * 0.88));
        product.set("CUT_STOCK", QString()).set("TAX_RATE", 7.0);
        product.insert();
    };

    // Service charges: codes beginning with "0".
    const QStringList grades{
        QString(), QStringLiteral(" (นอกเวลา)"), QStringLiteral(" (ด่วน)"), QStringLiteral(" (นอกสถานที่)")};
    for (int s = 0; s < m_scale; ++s)
        for (const ServiceCharge &sc : serviceCharges()) {
            // Each scale block raises the price by half the base. For example, block 2 charges
            // twice the base.
            const double price = sc.price * (1.0 + 0.5 * s);
            // The grade suffix cycles through four grades. From block 4 on, the block number is
            // also appended: s = 5 gives " (นอกเวลา) 5". The name is cut to 50 characters.
            Part p{padded(QStringLiteral("0"), m_parts.size() + 1, 4),
                (sc.name + grades.at(s % grades.size())
                    + (s >= grades.size() ? QStringLiteral(" %1").arg(s) : QString()))
                    .left(50),
                sc.unit, QStringLiteral("SRV"), QString(), 0.0, price, 0.0, 0.0, -1, true};
            p.kind = sc.name;
            write(p);
            m_parts << p;
        }

    // Parts: EAN-13 codes under one company prefix.
    const QStringList variants{
        QString(), QStringLiteral(" (แท้)"), QStringLiteral(" (เทียบ)"), QStringLiteral(" (นำเข้า)")};
    int serial = 0;
    // Chooses a supplier index by part group: tyres 2, electrical 3 or 7, air 4, oil 5, anything
    // else 0, 1 or 6. It then adds a random scale block of supplierNames().size().
    const auto supplierFor = [&](const QString &group) {
        int base = 0;
        if (group == QLatin1String("TYR"))
            base = 2;
        else if (group == QLatin1String("ELE"))
            base = m_rnd.chance(0.5) ? 3 : 7;
        else if (group == QLatin1String("AIR"))
            base = 4;
        else if (group == QLatin1String("OIL"))
            base = 5;
        else
            base = m_rnd.pick(QVector<int>{0, 1, 6});
        return base + int(supplierNames().size()) * m_rnd.between(0, m_scale - 1);
    };
    for (int s = 0; s < m_scale; ++s)
        for (const PartKind &k : partKinds()) {
            // A per-model kind yields one part per vehicle model, and any other kind yields one
            // part.
            const int models = k.perModel ? int(vehicleModels().size()) : 1;
            for (int m = 0; m < models; ++m) {
                // Motorcycle models get only the BRK and FLT per-model kinds.
                if (k.perModel && vehicleModels().at(m).shape == DrawnPictures::VehicleShape::Motorcycle
                    && k.group != QLatin1String("BRK") && k.group != QLatin1String("FLT"))
                    continue; // no radiators or air conditioners on a motorcycle
                const QString name
                    = k.perModel ? k.name + QLatin1Char(' ') + vehicleModels().at(m).model : k.name;
                // The buy price is the base price times a factor from 0.85 to 1.2, rounded. The
                // sell price is the rounded buy price times 1.3.
                const double buy = std::round(k.price * m_rnd.real(0.85, 1.2));
                // Codes are "885" followed by a nine-digit serial from 410000001, plus a computed
                // check digit. The serial runs across all blocks, so every code is distinct.
                Part p{withEanCheckDigit(
                           QStringLiteral("885%1").arg(410000000 + ++serial, 9, 10, QLatin1Char('0'))),
                    (name + variants.at(s % variants.size())).left(50), k.unit, k.group, k.warranty, buy,
                    std::round(buy * 1.3),
                    double(k.unit == QLatin1String("ลิตร") ? m_rnd.between(10, 40) : m_rnd.between(2, 8)),
                    double(k.unit == QLatin1String("ลิตร") ? 12 : m_rnd.between(1, 4)), supplierFor(k.group),
                    false};
                // A per-model part stores its model index and any other part stores -1. For parts
                // sold by the litre, stock on hand is 10 to 40 with a reorder point of 12, and
                // other parts have 2 to 8 on hand with a reorder point of 1 to 4.
                p.model = k.perModel ? m : -1;
                p.kind = k.name;
                write(p);
                m_parts << p;
            }
        }
}

} // namespace detail
} // namespace DemoData
