// A register row that other records still name is not deleted: every register, every kind of
// record that names it.
#include "RegisterKit.h"
#include "TestMain.h"

#include "fuel/TRef_Head_Fuel.h"
#include "fuel/TRef_Tank.h"
#include "registers/TRef_Cust_Sql.h"
#include "registers/TRef_Drive.h"
#include "registers/TRef_Maker_Sql.h"
#include "registers/TRef_Part_Sql.h"
#include "registers/TRef_Sale_Sql.h"
#include "registers/TRef_Supply_Sql.h"
#include "registers/TRef_Type_Fuel.h"
#include "registers/TRef_Type_Vehicle.h"
#include "vehicles/PictureFolder.h"
#include "vehicles/TRef_Project.h"

#include <QDir>
#include <QImage>
#include <QPushButton>

using namespace RegisterKit;

namespace {

const QString kAsk = QStringLiteral("ask: ต้องการลบข้อมูลนี้ ?");
const QString kRefused = QStringLiteral("ลบข้อมูลนี้ไม่ได้ เพราะยังมีข้อมูลอื่นอ้างถึงอยู่ :");

QString refusal(const QStringList &uses)
{
    QStringList lines{QStringLiteral("message: ") + kRefused};
    for (const QString &u : uses)
        lines << QStringLiteral("    ") + u;
    return lines.join(QLatin1Char('\n'));
}

// One register: its window, its table, and the row the test tries to delete ("X1", or the
// name "ใช้อยู่" where rows are named by their names).
struct Kind
{
    std::function<DataWindow *()> make;
    QString table, codeColumn;
    QString seed; // the row, coded "X1"
};

Kind kind(const QString &name)
{
    static const QHash<QString, Kind> all = {
        {"vehicle", {[] { return new TRef_Project; }, "project", "pro_no", "insert into project (pro_no, pro_name) values ('X1', 'รถตู้')"}},
        {"driver", {[] { return new TRef_Drive; }, "person", "per_no", "insert into person (per_no, per_name) values ('X1', 'สมชาย')"}},
        {"owner", {[] { return new TRef_Cust_Sql; }, "customer", "cust_no", "insert into customer (cust_no, cust_name) values ('X1', 'กองช่าง')"}},
        {"vehicle type", {[] { return new TRef_Type_Vehicle; }, "type", "type_no", "insert into type (type_no, type_name) values ('X1', 'ใช้อยู่')"}},
        {"fuel type", {[] { return new TRef_Type_Fuel; }, "type_fuel", "type_fuel_no", "insert into type_fuel (type_fuel_no, type_fuel_name) values ('X1', 'ใช้อยู่')"}},
        {"tank", {[] { return new TRef_Tank; }, "tank_fuel", "tank_fuel_no", "insert into tank_fuel (tank_fuel_no, tank_fuel_name) values ('X1', 'ถังใหญ่')"}},
        {"dispenser", {[] { return new TRef_Head_Fuel; }, "head_fuel", "head_fuel_no", "insert into head_fuel (head_fuel_no, head_fuel_name) values ('X1', 'ใช้อยู่')"}},
        {"part", {[] { return new TRef_Part_Sql; }, "product", "pro_no", "insert into product (pro_no, pro_name) values ('X1', 'ไส้กรอง')"}},
        {"supplier", {[] { return new TRef_Supply_Sql; }, "supply", "cust_no", "insert into supply (cust_no, cust_name) values ('X1', 'ร้านอะไหล่')"}},
        {"mechanic", {[] { return new TRef_Maker_Sql; }, "maker", "mak_no", "insert into maker (mak_no, mak_name) values ('X1', 'ช่างหนึ่ง')"}},
        {"staff", {[] { return new TRef_Sale_Sql; }, "sale", "sale_no", "insert into sale (sale_no, sale_name) values ('X1', 'พนักงานหนึ่ง')"}},
    };
    return all.value(name);
}

// The vehicle register shows its placeholder picture when a vehicle has none.
void placeholderPicture()
{
    QDir().mkpath(PictureFolder::folder());
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::gray);
    img.save(PictureFolder::pathOf(PictureFolder::placeholderName), "JPG");
}

void clickDelete(QWidget *w)
{
    auto *b = w->findChild<QPushButton *>(QStringLiteral("deleteButton"));
    QVERIFY(b && b->isEnabled());
    b->click();
}

// Scripted answers, and something another station does while the question is on the screen.
class PromptsMeanwhile : public ScriptedPrompts
{
public:
    std::function<void()> meanwhile;
    bool askYesNo(const QString &text) override
    {
        if (meanwhile)
            std::exchange(meanwhile, {})();
        return ScriptedPrompts::askYesNo(text);
    }
};

} // namespace

class DeleteInUseTest : public QObject
{
    Q_OBJECT
private slots:
    void refusedWhileInUse_data();
    void refusedWhileInUse();
    void useSavedWhileAsking();
};

void DeleteInUseTest::refusedWhileInUse_data()
{
    QTest::addColumn<QString>("reg");
    QTest::addColumn<QStringList>("uses");  // statements that make the records naming the row
    QTest::addColumn<QStringList>("shown"); // the refusal's lines; empty: the row goes

    auto row = [](const char *name, const char *reg, const QStringList &uses, const QStringList &shown) {
        QTest::newRow(name) << QString::fromLatin1(reg) << uses << shown;
    };
    row("vehicle, unused: deleted", "vehicle", {"insert into use (pro_no) values ('X2')"}, {});
    row("vehicle, uses", "vehicle",
        {"insert into use (pro_no, per_no) values ('X1', 'D1')", "insert into use (pro_no, per_no) values ('X1', 'D2')"},
        {"บันทึกการใช้พาหนะ  2 รายการ"});
    row("vehicle, accident", "vehicle", {"insert into accident (acc_pro) values ('X1')"}, {"บันทึกอุบัติเหตุ  1 รายการ"});
    row("vehicle, dispensing", "vehicle", {"insert into fuel (pro_no, tank_no, fuel_count) values ('X1', '01', 20)"},
        {"การใช้งานเชื้อเพลิง (จ่ายออกจากถัง)  1 รายการ"});
    row("vehicle, job", "vehicle", {"insert into service (serv_no, ser_no1) values ('J1', 'X1')"}, {"งานซ่อมบำรุง  1 รายการ"});
    row("vehicle, every use at once", "vehicle",
        {"insert into service (serv_no, ser_no1) values ('J1', 'X1')", "insert into use (pro_no) values ('X1')",
         "insert into fuel (pro_no) values ('X1')", "insert into fuel (pro_no) values ('X1')",
         "insert into accident (acc_pro) values ('X1')"},
        {"บันทึกการใช้พาหนะ  1 รายการ", "บันทึกอุบัติเหตุ  1 รายการ", "การใช้งานเชื้อเพลิง (จ่ายออกจากถัง)  2 รายการ",
         "งานซ่อมบำรุง  1 รายการ"});
    row("driver, use", "driver", {"insert into use (pro_no, per_no) values ('V1', 'X1')"}, {"บันทึกการใช้พาหนะ  1 รายการ"});
    row("driver, accident", "driver", {"insert into accident (acc_pro, acc_per) values ('V1', 'X1')"},
        {"บันทึกอุบัติเหตุ  1 รายการ"});
    row("owner, vehicle", "owner", {"insert into project (pro_no, pro_cust) values ('V1', 'X1')"}, {"ทะเบียนพาหนะ  1 รายการ"});
    row("owner, job", "owner", {"insert into service (serv_no, cust_no) values ('J1', 'X1')"}, {"งานซ่อมบำรุง  1 รายการ"});
    row("vehicle type, vehicle (by name)", "vehicle type", {"insert into project (pro_no, pro_type) values ('V1', 'ใช้อยู่')"},
        {"ทะเบียนพาหนะ  1 รายการ"});
    row("vehicle type, its code is no use", "vehicle type", {"insert into project (pro_no, pro_type) values ('V1', 'X1')"}, {});
    row("fuel type, dispenser", "fuel type", {"insert into head_fuel (head_fuel_no, head_fuel_type) values ('H1', 'ใช้อยู่')"},
        {"หัวจ่ายเชื้อเพลิง  1 รายการ"});
    row("fuel type, dispensing", "fuel type", {"insert into fuel (pro_no, fuel_type) values ('V1', 'ใช้อยู่')"},
        {"การใช้งานเชื้อเพลิง (จ่ายออกจากถัง)  1 รายการ"});
    row("tank, dispenser", "tank", {"insert into head_fuel (head_fuel_no, tank_fuel_no) values ('H1', 'X1')"},
        {"หัวจ่ายเชื้อเพลิง  1 รายการ"});
    row("tank, intake", "tank", {"insert into fill (pro_no, fuel_count) values ('X1', 500)"}, {"การรับเชื้อเพลิงเข้าถัง  1 รายการ"});
    row("tank, dispensing", "tank", {"insert into fuel (pro_no, tank_no) values ('V1', 'X1')"},
        {"การใช้งานเชื้อเพลิง (จ่ายออกจากถัง)  1 รายการ"});
    row("dispenser, dispensing (by name)", "dispenser", {"insert into fuel (pro_no, fuel_name) values ('V1', 'ใช้อยู่')"},
        {"การใช้งานเชื้อเพลิง (จ่ายออกจากถัง)  1 รายการ"});
    // Records name a dispenser by its name: while another dispenser has it, they name that one.
    row("dispenser, another of the same name answers", "dispenser",
        {"insert into fuel (pro_no, fuel_name) values ('V1', 'ใช้อยู่')",
         "insert into head_fuel (head_fuel_no, head_fuel_name) values ('X2', 'ใช้อยู่')"},
        {});
    // A part code is one code whatever its letter case.
    row("part, job line in other letter case", "part", {"insert into service1 (serv_no, spr_no, qty) values ('J1', 'x1', 1)"},
        {"รายการอะไหล่ของงานซ่อม  1 รายการ"});
    row("part, purchase lines", "part",
        {"insert into order1 (inv_no, pro_no) values ('P1', 'X1')", "insert into order1 (inv_no, pro_no) values ('P2', 'X1')"},
        {"รายการในใบสั่งซื้ออะไหล่  2 รายการ"});
    row("supplier, purchase", "supplier", {"insert into order0 (inv_no, cust_no) values ('P1', 'X1')"},
        {"ใบสั่งซื้ออะไหล่  1 รายการ"});
    row("mechanic, job", "mechanic", {"insert into service (serv_no, maker_no) values ('J1', 'X1')"}, {"งานซ่อมบำรุง  1 รายการ"});
    row("staff, purchase", "staff", {"insert into order0 (inv_no, sale_no) values ('P1', 'X1')"}, {"ใบสั่งซื้ออะไหล่  1 รายการ"});
}

void DeleteInUseTest::refusedWhileInUse()
{
    QFETCH(QString, reg);
    QFETCH(QStringList, uses);
    QFETCH(QStringList, shown);
    const Kind k = kind(reg);
    TempDatabase db;
    Connection c(QStringLiteral("t_seed"));
    c.open(db.path());
    c.execWrite(k.seed);
    for (const QString &sql : uses)
        c.execWrite(sql);
    placeholderPicture();

    ScriptedPrompts prompts;
    QPointer<DataWindow> w = k.make();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    if (auto *r = qobject_cast<RegisterWindow *>(w.data()))
        r->setCurrentRow(r->findCode(QStringLiteral("X1"), Qt::CaseSensitive));
    prompts.answerYes();
    clickDelete(w);

    QVERIFY(prompts.allAnswered());
    const bool refused = !shown.isEmpty();
    QCOMPARE(prompts.shown().join(QLatin1Char('|')), (refused ? QStringList{kAsk, refusal(shown)} : QStringList{kAsk}).join(QLatin1Char('|')));
    QCOMPARE(c.scalar(QStringLiteral("select count(*) from %1 where %2 = 'X1'").arg(k.table, k.codeColumn)).toInt(),
             refused ? 1 : 0);
    // The records that name it are left as they were.
    for (const QString &sql : uses) {
        const QString table = sql.section(QLatin1Char(' '), 2, 2);
        QVERIFY(c.scalar(QStringLiteral("select count(*) from ") + table).toInt() > 0);
    }
    w->close();
}

// Another station saves a use of the vehicle while the question is on the screen: the count
// is taken inside the delete's transaction, after the answer, so the delete is refused.
void DeleteInUseTest::useSavedWhileAsking()
{
    TempDatabase db;
    Connection c(QStringLiteral("t_seed"));
    c.open(db.path());
    c.execWrite(kind(QStringLiteral("vehicle")).seed);
    placeholderPicture();

    PromptsMeanwhile prompts;
    prompts.meanwhile = [&] {
        Connection other(QStringLiteral("t_other_station"));
        other.open(db.path());
        Transaction tx(other);
        other.execWrite(QStringLiteral("insert into use (pro_no, use_for) values ('X1', 'ไปราชการ')"));
        tx.commit();
    };
    QPointer<DataWindow> w = new TRef_Project;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    prompts.answerYes();
    clickDelete(w);

    QVERIFY(prompts.allAnswered());
    QCOMPARE(prompts.shown(), (QStringList{kAsk, refusal({QStringLiteral("บันทึกการใช้พาหนะ  1 รายการ")})}));
    QCOMPARE(c.scalar(QStringLiteral("select count(*) from project where pro_no = 'X1'")).toInt(), 1);
    w->close();
}

RODANZA_TEST(DeleteInUseTest)
#include "DeleteInUseTest.moc"
