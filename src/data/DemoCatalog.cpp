/*
 * Holds the fixed demonstration vocabulary as function-local static tables. Each table is built
 * once, on its first call, and returned by const reference, so callers can index it or pick
 * entries without copying. The tables refer to each other by position and by exact text.
 * VehicleModel::typeIndex and fuelIndex index vehicleTypes() and fuelTypes(). Each Fault lists
 * part-kind and charge names, which DemoData's candidates() compares as whole strings against each
 * part's kind. Reordering or respelling an entry in one table can therefore change what another
 * table's entries match.
 */
#include "data/DemoCatalog.h"

namespace DemoCatalog {

using Shape = DrawnPictures::VehicleShape;

// Eight departments, each paired with a credit term. The terms use the same spellings as
// creditTerms().
const QVector<Department> &departments()
{
    // A function-local static is initialised once, in a thread-safe way, on first use. The
    // returned reference stays valid for the rest of the program.
    static const QVector<Department> d{
        {QStringLiteral("สำนักปลัดเทศบาล"), QStringLiteral("สด")},
        {QStringLiteral("กองคลัง"), QStringLiteral("สด")},
        {QStringLiteral("กองช่าง"), QStringLiteral("30 ว.")},
        {QStringLiteral("กองสาธารณสุขและสิ่งแวดล้อม"), QStringLiteral("30 ว.")},
        {QStringLiteral("กองการศึกษา"), QStringLiteral("15 ว.")},
        {QStringLiteral("งานป้องกันและบรรเทาสาธารณภัย"), QStringLiteral("สด")},
        {QStringLiteral("กองสวัสดิการสังคม"), QStringLiteral("1 ด.")},
        {QStringLiteral("กองยุทธศาสตร์และงบประมาณ"), QStringLiteral("สด")},
    };
    return d;
}

// Twenty-six given names. The builder picks from them to make people, so adding or removing names
// only changes the variety.
const QStringList &firstNames()
{
    static const QStringList n{
        QStringLiteral("สมชาย"),   QStringLiteral("สมศักดิ์"), QStringLiteral("ประสิทธิ์"), QStringLiteral("วิชัย"),
        QStringLiteral("สุรชัย"),   QStringLiteral("ธนากร"),   QStringLiteral("อนุชา"),     QStringLiteral("บุญมี"),
        QStringLiteral("ชัยวัฒน์"), QStringLiteral("สมพงษ์"),  QStringLiteral("ณัฐพล"),     QStringLiteral("กิตติพงษ์"),
        QStringLiteral("มานพ"),    QStringLiteral("ทองดี"),    QStringLiteral("ประยุทธ"),   QStringLiteral("วีระ"),
        QStringLiteral("สุนทร"),    QStringLiteral("อำนาจ"),   QStringLiteral("จักรพันธ์"), QStringLiteral("พงศกร"),
        QStringLiteral("สุดารัตน์"), QStringLiteral("มาลี"),    QStringLiteral("วันเพ็ญ"),   QStringLiteral("กาญจนา"),
        QStringLiteral("ปิยะนุช"),  QStringLiteral("สุภาพร"),
    };
    return n;
}

// Twenty surnames, held in a separate list so that given names and surnames can be picked
// independently.
const QStringList &lastNames()
{
    static const QStringList n{
        QStringLiteral("ใจดี"),      QStringLiteral("ศรีสุข"),     QStringLiteral("แสงทอง"),   QStringLiteral("บุญเรือง"),
        QStringLiteral("มีสุข"),      QStringLiteral("ทองคำ"),     QStringLiteral("พรหมมา"),   QStringLiteral("สุขสวัสดิ์"),
        QStringLiteral("วงศ์ใหญ่"),  QStringLiteral("จันทร์เพ็ญ"), QStringLiteral("รัตนพันธ์"), QStringLiteral("ศรีวงศ์"),
        QStringLiteral("เพชรรัตน์"), QStringLiteral("นาคสุข"),     QStringLiteral("อินทร์แก้ว"), QStringLiteral("ปานทอง"),
        QStringLiteral("คงเจริญ"),   QStringLiteral("สายบุญ"),     QStringLiteral("ชัยมงคล"),  QStringLiteral("แก้วประเสริฐ"),
    };
    return n;
}

// Eight vehicle types. Their order is fixed, because VehicleModel::typeIndex stores a position
// here. The models use indexes 0 to 7, so every type has at least one model.
const QStringList &vehicleTypes()
{
    static const QStringList t{
        QStringLiteral("รถยนต์นั่ง"),     QStringLiteral("รถกระบะ"),        QStringLiteral("รถตู้โดยสาร"),
        QStringLiteral("รถบรรทุก"),       QStringLiteral("รถโดยสาร"),       QStringLiteral("รถจักรยานยนต์"),
        QStringLiteral("รถบรรทุกขยะ"),    QStringLiteral("รถบรรทุกน้ำ"),
    };
    return t;
}

// Three fuels. Position 0 matters: candidates() treats a model with fuelIndex 0 as diesel when it
// filters diesel-only and petrol-only parts. In vehicleModels(), trucks, vans and pickups use 0,
// motorcycles use 1 and sedans use 2.
const QStringList &fuelTypes()
{
    static const QStringList f{QStringLiteral("ดีเซล"), QStringLiteral("แก๊สโซฮอล์ 91"),
                               QStringLiteral("แก๊สโซฮอล์ 95")};
    return f;
}

// Ten brand names. Every brand used in vehicleModels() is spelled as one of these, and one entry
// has no model.
const QStringList &brands()
{
    static const QStringList b{
        QStringLiteral("โตโยต้า"), QStringLiteral("อีซูซุ"),   QStringLiteral("นิสสัน"),  QStringLiteral("มิตซูบิชิ"),
        QStringLiteral("ฮอนด้า"),  QStringLiteral("ฮีโน่"),    QStringLiteral("ฟอร์ด"),   QStringLiteral("มาสด้า"),
        QStringLiteral("ยามาฮ่า"), QStringLiteral("ซูซูกิ"),
    };
    return b;
}

// Sixteen models. Each row gives, in order: typeIndex, shape, brand, model, body, fuelIndex, then
// cylinders, cc, horsePower, wheels, weight, weightCarry, weightAll and seats as text, and finally
// litresPerFill.
const QVector<VehicleModel> &vehicleModels()
{
    // In each row, weight plus weightCarry equals weightAll; for example, 1300 + 400 = 1700.
    // dispense() scales litresPerFill by a random factor from 0.45 to 1.0, so a value of 35 gives
    // a fill of about 15.75 to 35 litres. Motorcycle shapes get shorter trips and are never chosen
    // as logged vehicles.
    static const QVector<VehicleModel> m{
        {0, Shape::Sedan, QStringLiteral("โตโยต้า"), QStringLiteral("Corolla Altis"), QStringLiteral("เก๋ง 4 ประตู"), 2,
         "4", "1798", "140", QStringLiteral("2 เพลา 4 ล้อ 4 เส้น"), "1300", "400", "1700", "5", 35},
        {0, Shape::Sedan, QStringLiteral("ฮอนด้า"), QStringLiteral("City"), QStringLiteral("เก๋ง 4 ประตู"), 2,
         "3", "998", "122", QStringLiteral("2 เพลา 4 ล้อ 4 เส้น"), "1150", "400", "1550", "5", 30},
        {1, Shape::Pickup, QStringLiteral("อีซูซุ"), QStringLiteral("D-Max Spark"), QStringLiteral("กระบะตอนเดียว"), 0,
         "4", "1898", "150", QStringLiteral("2 เพลา 4 ล้อ 4 เส้น"), "1650", "1100", "2750", "2", 50},
        {1, Shape::Pickup, QStringLiteral("โตโยต้า"), QStringLiteral("Hilux Revo"), QStringLiteral("กระบะ 4 ประตู"), 0,
         "4", "2393", "150", QStringLiteral("2 เพลา 4 ล้อ 4 เส้น"), "1900", "900", "2800", "5", 55},
        {1, Shape::Pickup, QStringLiteral("มิตซูบิชิ"), QStringLiteral("Triton"), QStringLiteral("กระบะแค็บ"), 0,
         "4", "2442", "181", QStringLiteral("2 เพลา 4 ล้อ 4 เส้น"), "1750", "1000", "2750", "4", 55},
        {1, Shape::Pickup, QStringLiteral("ฟอร์ด"), QStringLiteral("Ranger"), QStringLiteral("กระบะ 4 ประตู"), 0,
         "4", "1996", "170", QStringLiteral("2 เพลา 4 ล้อ 4 เส้น"), "2000", "950", "2950", "5", 60},
        {2, Shape::Van, QStringLiteral("โตโยต้า"), QStringLiteral("Commuter"), QStringLiteral("ตู้หลังคาสูง 12 ที่นั่ง"), 0,
         "4", "2755", "177", QStringLiteral("2 เพลา 4 ล้อ 4 เส้น"), "2300", "1000", "3300", "12", 60},
        {2, Shape::Van, QStringLiteral("นิสสัน"), QStringLiteral("Urvan"), QStringLiteral("ตู้โดยสาร 15 ที่นั่ง"), 0,
         "4", "2488", "129", QStringLiteral("2 เพลา 4 ล้อ 4 เส้น"), "2200", "1100", "3300", "15", 60},
        {3, Shape::Truck, QStringLiteral("ฮีโน่"), QStringLiteral("XZU 6 ล้อ"), QStringLiteral("บรรทุกกระบะเหล็ก"), 0,
         "4", "4009", "150", QStringLiteral("2 เพลา 6 ล้อ 6 เส้น"), "3200", "5300", "8500", "3", 90},
        {3, Shape::Truck, QStringLiteral("อีซูซุ"), QStringLiteral("FRR 6 ล้อ"), QStringLiteral("บรรทุกพร้อมเครน"), 0,
         "4", "5193", "210", QStringLiteral("2 เพลา 6 ล้อ 6 เส้น"), "4100", "6300", "10400", "3", 100},
        {4, Shape::Bus, QStringLiteral("ฮีโน่"), QStringLiteral("RK8J"), QStringLiteral("โดยสารปรับอากาศ 40 ที่นั่ง"), 0,
         "6", "7684", "260", QStringLiteral("2 เพลา 6 ล้อ 6 เส้น"), "9800", "3200", "13000", "40", 150},
        {5, Shape::Motorcycle, QStringLiteral("ฮอนด้า"), QStringLiteral("Wave 110i"), QStringLiteral("จักรยานยนต์"), 1,
         "1", "109", "8", QStringLiteral("2 ล้อ 2 เส้น"), "99", "150", "249", "2", 4},
        {5, Shape::Motorcycle, QStringLiteral("ยามาฮ่า"), QStringLiteral("Fino"), QStringLiteral("จักรยานยนต์"), 1,
         "1", "115", "9", QStringLiteral("2 ล้อ 2 เส้น"), "97", "150", "247", "2", 4},
        {6, Shape::Truck, QStringLiteral("อีซูซุ"), QStringLiteral("NPR อัดท้าย"), QStringLiteral("บรรทุกขยะอัดท้าย"), 0,
         "4", "5193", "150", QStringLiteral("2 เพลา 6 ล้อ 6 เส้น"), "5200", "3300", "8500", "3", 100},
        {7, Shape::Truck, QStringLiteral("ฮีโน่"), QStringLiteral("FC9J"), QStringLiteral("บรรทุกน้ำ 6,000 ลิตร"), 0,
         "4", "5123", "175", QStringLiteral("2 เพลา 6 ล้อ 6 เส้น"), "5000", "6000", "11000", "3", 100},
        {0, Shape::Sedan, QStringLiteral("มาสด้า"), QStringLiteral("Mazda2"), QStringLiteral("เก๋ง 4 ประตู"), 2,
         "4", "1496", "110", QStringLiteral("2 เพลา 4 ล้อ 4 เส้น"), "1100", "400", "1500", "5", 30},
    };
    return m;
}

// Eight colours, each pairing a name with the RGB value used to draw it.
const QVector<Colour> &colours()
{
    static const QVector<Colour> c{
        {QStringLiteral("ขาว"), QColor(235, 235, 235)},     {QStringLiteral("บรอนซ์เงิน"), QColor(175, 180, 185)},
        {QStringLiteral("ดำ"), QColor(45, 45, 50)},         {QStringLiteral("น้ำเงิน"), QColor(30, 70, 150)},
        {QStringLiteral("แดง"), QColor(180, 30, 35)},       {QStringLiteral("เทา"), QColor(110, 112, 115)},
        {QStringLiteral("เขียว"), QColor(30, 120, 60)},     {QStringLiteral("เหลือง"), QColor(230, 190, 30)},
    };
    return c;
}

// Fifteen plate prefixes; the last two begin with a digit.
const QStringList &plateLetters()
{
    static const QStringList l{
        QStringLiteral("กข"), QStringLiteral("กค"), QStringLiteral("ขง"), QStringLiteral("งจ"), QStringLiteral("ฒท"),
        QStringLiteral("นข"), QStringLiteral("บจ"), QStringLiteral("ผก"), QStringLiteral("ภธ"), QStringLiteral("วย"),
        QStringLiteral("ศฮ"), QStringLiteral("สอ"), QStringLiteral("ฮร"), QStringLiteral("1กง"), QStringLiteral("2ขฉ"),
    };
    return l;
}

// Fourteen trip purposes. dispenseTo() picks one for FUEL_FOR and trip() picks one for USE_FOR.
const QStringList &useReasons()
{
    static const QStringList r{
        QStringLiteral("ส่งเอกสารที่ศาลากลางจังหวัด"), QStringLiteral("ตรวจงานก่อสร้างถนน"),
        QStringLiteral("ประชุมที่อำเภอ"),            QStringLiteral("เก็บขยะตามเส้นทางประจำ"),
        QStringLiteral("รับส่งเจ้าหน้าที่"),           QStringLiteral("ออกหน่วยบริการประชาชน"),
        QStringLiteral("ขนย้ายวัสดุก่อสร้าง"),        QStringLiteral("ตรวจเยี่ยมโรงเรียนในสังกัด"),
        QStringLiteral("ฉีดพ่นหมอกควันกำจัดยุงลาย"),  QStringLiteral("ส่งน้ำอุปโภคให้หมู่บ้าน"),
        QStringLiteral("รับวัสดุสำนักงาน"),           QStringLiteral("อบรมสัมมนานอกสถานที่"),
        QStringLiteral("ซ่อมไฟฟ้าส่องสว่างสาธารณะ"),  QStringLiteral("ติดต่อธนาคาร"),
    };
    return r;
}

// Twelve places. trip() uses them as a trip's end point, and accident() prefixes one to build the
// accident location.
const QStringList &places()
{
    static const QStringList p{
        QStringLiteral("ศาลากลางจังหวัด"),  QStringLiteral("ที่ว่าการอำเภอเมือง"), QStringLiteral("ตลาดสดเทศบาล"),
        QStringLiteral("โรงเรียนเทศบาล 1"), QStringLiteral("โรงพยาบาลจังหวัด"),    QStringLiteral("บ่อขยะบ้านหนองบัว"),
        QStringLiteral("สถานีสูบน้ำดิบ"),    QStringLiteral("ชุมชนหัวสะพาน"),       QStringLiteral("ชุมชนวัดใหม่"),
        QStringLiteral("สวนสาธารณะเทศบาล"), QStringLiteral("ธนาคารกรุงไทย สาขาตลาด"), QStringLiteral("ศูนย์ราชการ"),
    };
    return p;
}

// Eight accident descriptions, which accident() picks for ACC_NAME.
const QStringList &accidents()
{
    static const QStringList a{
        QStringLiteral("ชนท้ายรถกระบะคันหน้าขณะรถติด"), QStringLiteral("ถอยชนเสาไฟฟ้าในลานจอด"),
        QStringLiteral("เฉี่ยวชนรถจักรยานยนต์ที่ทางแยก"), QStringLiteral("ยางระเบิดเสียหลักลงข้างทาง"),
        QStringLiteral("กิ่งไม้หล่นทับกระจกหน้า"),      QStringLiteral("ถูกรถคู่กรณีชนด้านข้าง"),
        QStringLiteral("ครูดราวสะพาน"),                 QStringLiteral("กระจกมองข้างแตกจากการเฉี่ยว"),
    };
    return a;
}

// Sixteen reported faults. The parts list names kinds from partKinds(), and the charges list names
// entries in serviceCharges().
const QVector<Fault> &faults()
{
    // L turns a brace list of UTF-16 literals into a QStringList. An empty list gives an empty
    // QStringList, so a fault with no parts makes job() add charge lines only.
    const auto L = [](std::initializer_list<const char16_t *> l) {
        QStringList out;
        // QString::fromUtf16 with a single pointer reads up to the terminating zero that every u""
        // literal carries.
        for (const char16_t *t : l)
            out << QString::fromUtf16(t);
        return out;
    };
    // Fields in order: the reception text, the part kinds, and the charge names. candidates()
    // matches these by exact string, so a name spelled differently from partKinds() or
    // serviceCharges() simply contributes no line.
    static const QVector<Fault> f{
        {QStringLiteral("ครบกำหนดเปลี่ยนถ่ายน้ำมันเครื่อง"),
         L({u"ไส้กรองน้ำมันเครื่อง", u"น้ำมันเครื่องดีเซล 15W-40", u"น้ำมันเครื่องเบนซิน 10W-30"}),
         L({u"ค่าแรงเปลี่ยนถ่ายน้ำมันเครื่อง"})},
        {QStringLiteral("เบรกมีเสียงดัง"), L({u"ผ้าเบรกหน้า", u"ผ้าเบรกหลัง", u"จานเบรกหน้า", u"น้ำมันเบรก DOT3"}),
         L({u"ค่าแรงเปลี่ยนผ้าเบรก", u"ค่าแรงเจียรจานเบรก"})},
        {QStringLiteral("แอร์ไม่เย็น"), L({u"กรองแอร์", u"น้ำยาแอร์ R134a", u"คอมเพรสเซอร์แอร์"}),
         L({u"ค่าแรงซ่อมระบบแอร์"})},
        {QStringLiteral("สตาร์ทติดยาก"), L({u"แบตเตอรี่ 12V 65Ah", u"ไดสตาร์ท", u"หัวเทียน"}),
         L({u"ค่าแรงซ่อมระบบไฟฟ้า"})},
        {QStringLiteral("ยางสึกต้องเปลี่ยน"), L({u"ยางรถยนต์", u"ยางจักรยานยนต์"}),
         L({u"ค่าแรงเปลี่ยนยางและตั้งศูนย์"})},
        {QStringLiteral("ยางรั่ว"), L({}), L({u"ค่าปะยาง"})},
        {QStringLiteral("ไฟหน้าไม่ติด"), L({u"หลอดไฟหน้า H4", u"หลอดไฟเลี้ยว", u"ฟิวส์รวม"}), L({u"ค่าแรงซ่อมระบบไฟฟ้า"})},
        {QStringLiteral("ไฟไม่ชาร์จ"), L({u"ไดชาร์จ", u"สายพานหน้าเครื่อง"}), L({u"ค่าแรงซ่อมระบบไฟฟ้า"})},
        {QStringLiteral("เครื่องยนต์ร้อนจัด"), L({u"ปั๊มน้ำ", u"หม้อน้ำ", u"น้ำยาหล่อเย็น", u"สายพานหน้าเครื่อง"}),
         L({u"ค่าตรวจเช็คตามระยะ"})},
        {QStringLiteral("มีเสียงดังช่วงล่าง"), L({u"โช้คอัพหน้า", u"โช้คอัพหลัง", u"ลูกหมากปีกนกล่าง", u"จาระบี"}),
         L({u"ค่าแรงซ่อมช่วงล่าง", u"ค่าแรงเปลี่ยนโช้คอัพ"})},
        {QStringLiteral("แบตเตอรี่เสื่อม"), L({u"แบตเตอรี่ 12V 65Ah", u"แบตเตอรี่ 12V 100Ah"}),
         L({u"ค่าแรงเปลี่ยนแบตเตอรี่"})},
        {QStringLiteral("ตรวจเช็คระยะ 50,000 กม."),
         L({u"ไส้กรองน้ำมันเครื่อง", u"ไส้กรองอากาศ", u"ไส้กรองโซล่า", u"ใบปัดน้ำฝน", u"น้ำมันเครื่องดีเซล 15W-40",
            u"น้ำมันเครื่องเบนซิน 10W-30"}),
         L({u"ค่าตรวจเช็คตามระยะ", u"ค่าล้างหัวฉีด", u"ค่าล้างอัดฉีด"})},
        {QStringLiteral("คลัตช์ลื่น"), L({u"ชุดคลัตช์", u"น้ำมันเกียร์ 75W-90"}), L({u"ค่าแรงเปลี่ยนคลัตช์"})},
        {QStringLiteral("โซ่หย่อน มีเสียงดัง"), L({u"โซ่สเตอร์จักรยานยนต์"}), L({u"ค่าตรวจเช็คตามระยะ"})},
        {QStringLiteral("ตัวถังบุบจากอุบัติเหตุ"), L({}), L({u"ค่าเคาะพ่นสี"})},
        {QStringLiteral("เครื่องยนต์สั่น กำลังตก"), L({u"หัวเทียน", u"ไส้กรองอากาศ", u"ไส้กรองโซล่า"}),
         L({u"ค่าล้างหัวฉีด", u"ค่าแรงยกเครื่อง"})},
    };
    return f;
}

// Five condition notes. job() puts one ahead of the odometer reading in STATUS.
const QStringList &conditions()
{
    static const QStringList c{
        QStringLiteral("สภาพทั่วไปปกติ"), QStringLiteral("ตัวถังมีรอยขีดข่วนเล็กน้อย"),
        QStringLiteral("กันชนหน้ามีรอยบุบ"), QStringLiteral("ภายในสะอาด อุปกรณ์ครบ"),
        QStringLiteral("ยางอะไหล่ไม่มีลม"),
    };
    return c;
}

// Thirty-four part kinds: the first twenty have perModel true, the last fourteen false. job()
// compares a part's group with "TYR" and its unit with "ลิตร" to choose quantities, and
// candidates() searches the kind's text for fuel and motorcycle words. These spellings therefore
// steer which parts a job uses and how many. An empty warranty string means no warranty term.
const QVector<PartKind> &partKinds()
{
    // Fields in order: name, group code, unit, typical price, warranty term, and the perModel
    // flag.
    static const QVector<PartKind> k{
        {QStringLiteral("ไส้กรองน้ำมันเครื่อง"), "FLT", QStringLiteral("ลูก"), 180, QString(), true},
        {QStringLiteral("ไส้กรองอากาศ"), "FLT", QStringLiteral("ลูก"), 320, QString(), true},
        {QStringLiteral("ไส้กรองโซล่า"), "FLT", QStringLiteral("ลูก"), 350, QString(), true},
        {QStringLiteral("กรองแอร์"), "FLT", QStringLiteral("ชิ้น"), 250, QString(), true},
        {QStringLiteral("ผ้าเบรกหน้า"), "BRK", QStringLiteral("ชุด"), 950, QStringLiteral("3 ด."), true},
        {QStringLiteral("ผ้าเบรกหลัง"), "BRK", QStringLiteral("ชุด"), 850, QStringLiteral("3 ด."), true},
        {QStringLiteral("จานเบรกหน้า"), "BRK", QStringLiteral("ชิ้น"), 1450, QStringLiteral("6 ด."), true},
        {QStringLiteral("ใบปัดน้ำฝน"), "ACC", QStringLiteral("คู่"), 290, QString(), true},
        {QStringLiteral("หัวเทียน"), "ENG", QStringLiteral("หัว"), 120, QStringLiteral("30 ว."), true},
        {QStringLiteral("สายพานหน้าเครื่อง"), "ENG", QStringLiteral("เส้น"), 650, QStringLiteral("6 ด."), true},
        {QStringLiteral("ปั๊มน้ำ"), "ENG", QStringLiteral("ตัว"), 1850, QStringLiteral("6 ด."), true},
        {QStringLiteral("หม้อน้ำ"), "ENG", QStringLiteral("ลูก"), 4200, QStringLiteral("1 ป."), true},
        {QStringLiteral("ชุดคลัตช์"), "ENG", QStringLiteral("ชุด"), 3900, QStringLiteral("6 ด."), true},
        {QStringLiteral("โช้คอัพหน้า"), "SUS", QStringLiteral("ต้น"), 1600, QStringLiteral("1 ป."), true},
        {QStringLiteral("โช้คอัพหลัง"), "SUS", QStringLiteral("ต้น"), 1500, QStringLiteral("1 ป."), true},
        {QStringLiteral("ลูกหมากปีกนกล่าง"), "SUS", QStringLiteral("ตัว"), 780, QStringLiteral("6 ด."), true},
        {QStringLiteral("ยางรถยนต์"), "TYR", QStringLiteral("เส้น"), 2800, QStringLiteral("1 ป."), true},
        {QStringLiteral("ไดชาร์จ"), "ELE", QStringLiteral("ลูก"), 5200, QStringLiteral("1 ป."), true},
        {QStringLiteral("ไดสตาร์ท"), "ELE", QStringLiteral("ลูก"), 5800, QStringLiteral("1 ป."), true},
        {QStringLiteral("คอมเพรสเซอร์แอร์"), "AIR", QStringLiteral("ลูก"), 9800, QStringLiteral("1 ป."), true},
        {QStringLiteral("น้ำมันเครื่องดีเซล 15W-40"), "OIL", QStringLiteral("ลิตร"), 145, QString(), false},
        {QStringLiteral("น้ำมันเครื่องเบนซิน 10W-30"), "OIL", QStringLiteral("ลิตร"), 160, QString(), false},
        {QStringLiteral("น้ำมันเกียร์ 75W-90"), "OIL", QStringLiteral("ลิตร"), 210, QString(), false},
        {QStringLiteral("น้ำมันเบรก DOT3"), "OIL", QStringLiteral("กระป๋อง"), 95, QString(), false},
        {QStringLiteral("น้ำยาหล่อเย็น"), "OIL", QStringLiteral("แกลลอน"), 280, QString(), false},
        {QStringLiteral("แบตเตอรี่ 12V 65Ah"), "ELE", QStringLiteral("ลูก"), 2650, QStringLiteral("1 ป."), false},
        {QStringLiteral("แบตเตอรี่ 12V 100Ah"), "ELE", QStringLiteral("ลูก"), 3850, QStringLiteral("1 ป."), false},
        {QStringLiteral("หลอดไฟหน้า H4"), "ELE", QStringLiteral("หลอด"), 85, QStringLiteral("30 ว."), false},
        {QStringLiteral("หลอดไฟเลี้ยว"), "ELE", QStringLiteral("หลอด"), 25, QString(), false},
        {QStringLiteral("ฟิวส์รวม"), "ELE", QStringLiteral("ชุด"), 60, QString(), false},
        {QStringLiteral("จาระบี"), "OIL", QStringLiteral("กระป๋อง"), 120, QString(), false},
        {QStringLiteral("น้ำยาแอร์ R134a"), "AIR", QStringLiteral("กระป๋อง"), 350, QString(), false},
        {QStringLiteral("ยางจักรยานยนต์"), "TYR", QStringLiteral("เส้น"), 450, QStringLiteral("6 ด."), false},
        {QStringLiteral("โซ่สเตอร์จักรยานยนต์"), "ENG", QStringLiteral("ชุด"), 690, QStringLiteral("3 ด."), false},
    };
    return k;
}

// Sixteen charges, each with its name, unit and price. A fault's charge list refers to these by
// name.
const QVector<ServiceCharge> &serviceCharges()
{
    // Prices are per unit; for example, a job line of one "ค่าปะยาง" costs 150 before discount.
    static const QVector<ServiceCharge> s{
        {QStringLiteral("ค่าแรงเปลี่ยนถ่ายน้ำมันเครื่อง"), QStringLiteral("ครั้ง"), 200},
        {QStringLiteral("ค่าแรงเปลี่ยนผ้าเบรก"), QStringLiteral("ครั้ง"), 400},
        {QStringLiteral("ค่าแรงเจียรจานเบรก"), QStringLiteral("คู่"), 500},
        {QStringLiteral("ค่าแรงซ่อมระบบแอร์"), QStringLiteral("งาน"), 1200},
        {QStringLiteral("ค่าแรงเปลี่ยนยางและตั้งศูนย์"), QStringLiteral("ครั้ง"), 600},
        {QStringLiteral("ค่าแรงซ่อมระบบไฟฟ้า"), QStringLiteral("งาน"), 800},
        {QStringLiteral("ค่าแรงยกเครื่อง"), QStringLiteral("งาน"), 8500},
        {QStringLiteral("ค่าแรงเปลี่ยนคลัตช์"), QStringLiteral("งาน"), 2500},
        {QStringLiteral("ค่าแรงเปลี่ยนโช้คอัพ"), QStringLiteral("คู่"), 700},
        {QStringLiteral("ค่าแรงซ่อมช่วงล่าง"), QStringLiteral("งาน"), 1500},
        {QStringLiteral("ค่าตรวจเช็คตามระยะ"), QStringLiteral("ครั้ง"), 500},
        {QStringLiteral("ค่าล้างหัวฉีด"), QStringLiteral("ครั้ง"), 900},
        {QStringLiteral("ค่าเคาะพ่นสี"), QStringLiteral("จุด"), 2500},
        {QStringLiteral("ค่าแรงเปลี่ยนแบตเตอรี่"), QStringLiteral("ครั้ง"), 100},
        {QStringLiteral("ค่าปะยาง"), QStringLiteral("จุด"), 150},
        {QStringLiteral("ค่าล้างอัดฉีด"), QStringLiteral("ครั้ง"), 250},
    };
    return s;
}

// Eight supplier names for the parts register.
const QStringList &supplierNames()
{
    static const QStringList s{
        QStringLiteral("หจก. เจริญยนต์อะไหล่"),     QStringLiteral("บริษัท สยามออโต้พาร์ท จำกัด"),
        QStringLiteral("ร้านศรีสุขการยาง"),         QStringLiteral("บริษัท ไทยแบตเตอรี่เซ็นเตอร์ จำกัด"),
        QStringLiteral("หจก. รุ่งเรืองแอร์ซัพพลาย"), QStringLiteral("ร้านทวีชัยน้ำมันเครื่อง"),
        QStringLiteral("บริษัท เมืองทองอะไหล่ยนต์ จำกัด"), QStringLiteral("หจก. ช่างเอกการไฟฟ้า"),
    };
    return s;
}

// Four provinces.
const QStringList &provinces()
{
    static const QStringList p{QStringLiteral("สุพรรณบุรี"), QStringLiteral("นครปฐม"),
                               QStringLiteral("กรุงเทพมหานคร"), QStringLiteral("อ่างทอง")};
    return p;
}

// Sixteen credit terms: "สด", then counts followed by one of two unit suffixes. The order within
// each suffix runs upward, and the list includes a zero count.
const QStringList &creditTerms()
{
    static const QStringList t{
        QStringLiteral("สด"),    QStringLiteral("3 ว."),   QStringLiteral("7 ว."),  QStringLiteral("15 ว."),
        QStringLiteral("30 ว."), QStringLiteral("45 ว."),  QStringLiteral("60 ว."), QStringLiteral("90 ว."),
        QStringLiteral("120 ว."), QStringLiteral("0 ด."),  QStringLiteral("1 ด."),  QStringLiteral("2 ด."),
        QStringLiteral("3 ด."),  QStringLiteral("4 ด."),   QStringLiteral("5 ด."),  QStringLiteral("6 ด."),
    };
    return t;
}

} // namespace DemoCatalog
