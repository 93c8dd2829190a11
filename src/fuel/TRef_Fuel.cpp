#include "fuel/TRef_Fuel.h"

#include "core/NumberFormat.h"
#include "data/FuelQuantity.h"
#include "fuel/FuelLogs.h"
#include "platform/Prompts.h"
#include "ui/EnterOrder.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString kDate = QStringLiteral("FUEL_DATE");
const QString kTime = QStringLiteral("FUEL_TIME");
const QString kFor = QStringLiteral("FUEL_FOR");
const QString kName = QStringLiteral("FUEL_NAME");
const QString kType = QStringLiteral("FUEL_TYPE");
const QString kBeg = QStringLiteral("FUEL_BEG");
const QString kEnd = QStringLiteral("FUEL_END");
const QString kCount = QStringLiteral("FUEL_COUNT");

const QString kBegCaption = QStringLiteral("เลขหัวจ่ายเริ่มต้น");
const QString kEndCaption = QStringLiteral("เลขหัวจ่ายสิ้นสุด");
const QString kCountCaption = QStringLiteral("จำนวน");
const QString kComputedNote = QStringLiteral("คำนวณอัตโนมัติ จากเลขหัวจ่าย");
const QString kTypedNote = QStringLiteral("ป้อนข้อมูลเอง ไม่ให้คำนวณจากเลขหัวจ่าย");
const QString kNoDispenser = QStringLiteral("ไม่มีข้อมูลหัวจ่าย ... ");
const QString kAskZero =
    QStringLiteral("เลขหัวจ่ายสิ้นสุด ไม่มากกว่าเลขหัวจ่ายเริ่มต้น  บันทึกจำนวน 0 ลิตร ?");

// A number as the boxes show it: no thousands separators, no trailing zeros, and none of the
// binary noise a difference of two readings leaves (1250.3 - 1200.1).
QString plainNumber(double v)
{
    return QString::number(v, 'g', 12);
}

LogDescription fuelLog()
{
    LogDescription d;
    d.className = QStringLiteral("TRef_Fuel");
    d.logicalName = QStringLiteral("d_fuel");
    d.caption = QStringLiteral(" การใช้งานเชื้อเพลิง");
    d.size = QSize(900, 560);

    LogSubject &s = d.subject;
    s.listSql = Connection::lines({QStringLiteral(" select pro_no, pro_name from project "),
                                   QStringLiteral(" order by pro_no ")});
    s.listPageByCodeSql = Connection::lines({QStringLiteral(" select pro_no , pro_name from project "),
                                             QStringLiteral(" order by pro_no ")});
    s.listPageByNameSql = Connection::lines({QStringLiteral(" select pro_no , pro_name from project "),
                                             QStringLiteral(" order by pro_name, pro_no ")});
    s.codeColumn = QStringLiteral("pro_no");
    s.nameColumn = QStringLiteral("pro_name");
    s.codeChoice = QStringLiteral("รหัสพาหนะ");
    s.nameChoice = QStringLiteral("ชื่อพาหนะ");
    s.listCodeWidth = 146;
    s.listCodeCentred = true;
    s.noneChosenText = FuelLogs::noneChosen;

    d.listSql = Connection::lines({QStringLiteral(" select * from fuel "),
                                   QStringLiteral(" where pro_no =:q_pro_no  "),
                                   QStringLiteral(" order by efuel_date, fuel_auto ")});
    d.table = QStringLiteral("fuel");
    d.autoColumn = QStringLiteral("FUEL_AUTO");
    d.deleteSql = Connection::lines({QStringLiteral(" delete from fuel "), QStringLiteral(" where fuel_auto =:pid ")});
    d.subjectCodeColumn = QStringLiteral("PRO_NO");
    d.fixedValues = {{QStringLiteral("FUEL_NO"), QString(QLatin1String(""))},
                     {QStringLiteral("FUEL_STATUS"), QString(QLatin1String(""))}};
    // The litres the rule decided and the tank of the dispenser picked.
    d.computedColumns = {QStringLiteral("FUEL_COUNT"), QStringLiteral("TANK_NO")};
    d.dateColumn = kDate;
    d.twinColumn = QStringLiteral("EFUEL_DATE");
    d.requiredColumn = kDate;
    d.addFocus = kTime;
    d.editFocus = kDate;

    LogBox date = logKind(logBox(kDate, QStringLiteral("วันที่ใช้งาน"), 10, 0), FieldKind::Date);
    // Only the picker fills the dispenser and its fuel type.
    LogBox name = logBox(kName, QStringLiteral("ชื่อหัวจ่าย"), 20, 3);
    name.readOnly = true;
    LogBox type = logBox(kType, QStringLiteral("ชื่อเชื้อเพลิง"), 30, 4);
    type.readOnly = true;
    LogBox beg = logNumberBox(logBox(kBeg, kBegCaption, 40, 5), false);
    LogBox end = logNumberBox(logBox(kEnd, kEndCaption, 40, 6), false);
    // The quantity is bound by the window: the rule decides it.
    LogBox count = logBox(kCount, kCountCaption, 40, 7);
    count.param.clear();
    d.boxes = {date, logBox(kTime, QStringLiteral("เวลาเริ่ม"), 10, 1), logBox(kFor, QStringLiteral("วัตถุประสงค์"), 40, 2, 0, 3),
               name, type, beg, end, count};
    d.columnStretch = {0, 1, 0, 1};
    d.enterOrder = {kDate, kTime, kFor, kName, kBeg};

    PickerDescription p;
    p.listSql = Connection::lines({QStringLiteral(" select head_fuel_name, head_fuel_type, tank_fuel_no from head_fuel "),
                                   QStringLiteral(" order by head_fuel_name, head_fuel_no ")});
    p.codeColumn = QStringLiteral("head_fuel_name");
    p.nameColumn = QStringLiteral("head_fuel_type");
    p.codeTitle = QStringLiteral("ชื่อหัวจ่าย");
    p.nameTitle = QStringLiteral("ชื่อเชื้อเพลิง");
    p.codeWidth = 207;
    p.codeCentred = true;
    p.nameWidth = 246;
    p.search = false;
    p.position = QPoint(60, 40);
    d.picker = p;
    d.pickerBeside = kName;

    d.bar = {logCommand(EntryCommand::Add, QStringLiteral("เ&พิ่ม")),
             logCommand(EntryCommand::Edit, QStringLiteral("แ&ก้ไข")),
             logCommand(EntryCommand::Delete, QStringLiteral("&ลบ")),
             logNavigator(),
             logCommand(EntryCommand::Cancel, QStringLiteral("ยกเลิก")),
             logCommand(EntryCommand::Save, QStringLiteral("บันทึก"))};
    return d;
}
} // namespace

LogDescription TRef_Fuel::log()
{
    return fuelLog();
}

TRef_Fuel::TRef_Fuel(QWidget *parent) : LogWindow(log(), parent)
{
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("quantityNote"));
    m_note->setStyleSheet(QStringLiteral("QLabel { background-color: #fff3a0; color: #b00000; padding: 2px 6px; }"));
    // As wide as the longer of its two texts, whichever the setting shows.
    m_note->setMinimumWidth(qMax(m_note->fontMetrics().horizontalAdvance(kComputedNote),
                                 m_note->fontMetrics().horizontalAdvance(kTypedNote))
                            + 16);
    form()->addWidget(m_note, 7, 2, 1, 2, Qt::AlignLeft);

    // The tank the record draws from, with the litres left in it.
    m_tankLitres = new QLineEdit(this);
    m_tankLitres->setObjectName(QStringLiteral("tankLitresBox"));
    m_tankLitres->setReadOnly(true);
    auto *tankLabel = new QLabel(QStringLiteral("ถังเก็บ / คงเหลือ (ลิตร)"), this);
    tankLabel->setBuddy(m_tankLitres);
    form()->addWidget(tankLabel, 4, 2);
    form()->addWidget(m_tankLitres, 4, 3);

    // A record without a dispenser would be charged to no known tank.
    entry().addRequired(box(kName), kNoDispenser, button(QStringLiteral("pickerButton")));

    enterOrder()->setHandler(box(kBeg), [this] {
        if (!readingTyped(kBeg))
            return;
        applyQuantityRule();
        focusBox(kEnd);
    });
    enterOrder()->setHandler(box(kCount), [this] {
        applyQuantityRule();
        focusBox(kEnd);
    });
    enterOrder()->setHandler(box(kEnd), [this] {
        if (!readingTyped(kEnd))
            return;
        applyQuantityRule();
        focusBox(kDate);
    });
}

QString TRef_Fuel::quantityNote() const { return m_note->text(); }
QString TRef_Fuel::tankLitresText() const { return m_tankLitres->text(); }

void TRef_Fuel::firstShow()
{
    LogWindow::firstShow();
    // Read once: a change of the setting counts from the next opening of the window.
    const auto rows = conn().rows(QStringLiteral(" select auto_fill, auto_use from sevrsys "));
    m_computed = !rows.isEmpty() && rows.first().value(1).toString() == QLatin1String("1");
    m_note->setText(m_computed ? kComputedNote : kTypedNote);
}

void TRef_Fuel::showRecord(const QSqlRecord &r)
{
    // The stored litres are shown as they are, whatever the rule would make of the readings:
    // they are what the reports count.
    LogWindow::showRecord(r);
    m_tank = text(r, QStringLiteral("TANK_NO"));
    showTankLitres();
}

void TRef_Fuel::showTankLitres()
{
    if (m_tank.isEmpty()) {
        m_tankLitres->clear();
        return;
    }
    guarded([this] {
        m_tankLitres->setText(m_tank + QStringLiteral("  :  ")
                              + formatNumber(FuelQuantity::tankLitres(conn(), m_tank), FuelLogs::litresMask));
        m_tankLitres->setCursorPosition(0);
    });
}

void TRef_Fuel::beginRecord(Mode mode)
{
    // A new record draws from the dispenser picked for it, never from the tank of the record
    // shown before; a changed one keeps its own until another dispenser is picked.
    m_tank = mode == Mode::Add ? QString() : text(currentRecord(), QStringLiteral("TANK_NO"));
    showTankLitres();
}

void TRef_Fuel::picked(const QSqlRecord &row)
{
    setBoxText(kName, text(row, QStringLiteral("head_fuel_name")));
    setBoxText(kType, text(row, QStringLiteral("head_fuel_type")));
    m_tank = text(row, QStringLiteral("tank_fuel_no"));
    showTankLitres();
    focusBox(kBeg);
}

bool TRef_Fuel::readingTyped(const QString &column)
{
    const QString t = boxText(column);
    if (t.trimmed().isEmpty() || EntryLifecycle::numberIn(t))
        return true;
    Prompts::get().error(EntryLifecycle::numberMessage(column == kBeg ? kBegCaption : kEndCaption));
    return false;
}

void TRef_Fuel::applyQuantityRule()
{
    if (m_computed) {
        const auto beg = EntryLifecycle::numberIn(boxText(kBeg));
        const auto end = EntryLifecycle::numberIn(boxText(kEnd));
        if (beg && end)
            setBoxText(kCount, plainNumber(*end > *beg ? *end - *beg : 0.0));
    } else if (boxText(kCount).trimmed().isEmpty()) {
        setBoxText(kCount, QStringLiteral("0"));
    }
}

bool TRef_Fuel::checkRecord(Mode mode)
{
    // The pattern has checked that readings typed are numbers and not below 0.
    if (m_computed) {
        // Both readings are needed to work the litres out.
        for (const auto &[column, caption] : {std::pair(kBeg, kBegCaption), std::pair(kEnd, kEndCaption)}) {
            if (!boxText(column).trimmed().isEmpty())
                continue;
            Prompts::get().error(EntryLifecycle::numberMessage(caption));
            focusBox(column);
            return false;
        }
        const double beg = *EntryLifecycle::numberIn(boxText(kBeg));
        const double end = *EntryLifecycle::numberIn(boxText(kEnd));
        if (end <= beg && !Prompts::get().askYesNo(kAskZero)) {
            focusBox(kEnd);
            return false;
        }
        applyQuantityRule();
    } else {
        applyQuantityRule();
        const auto litres = EntryLifecycle::numberIn(boxText(kCount));
        if (!litres || *litres < 0) {
            Prompts::get().error(EntryLifecycle::numberMessage(kCountCaption));
            focusBox(kCount);
            return false;
        }
    }
    m_quantity = *EntryLifecycle::numberIn(boxText(kCount));
    return litresInTank(mode);
}

bool TRef_Fuel::litresInTank(Mode mode)
{
    if (m_tank.isEmpty() || m_quantity <= 0)
        return true;
    // What the tank holds as every window works it out; a record being changed has already
    // been taken from its own tank, so its stored litres are there for it again.
    double left = FuelQuantity::tankLitres(conn(), m_tank);
    const QSqlRecord was = currentRecord();
    if (mode == Mode::Edit && text(was, QStringLiteral("TANK_NO")) == m_tank)
        left += was.value(kCount).toDouble();
    // Compared as shown, two decimals, so that 2,514.00 of 2,514.00 passes without a word.
    if (qRound64(m_quantity * 100) <= qRound64(left * 100))
        return true;
    const QString question = QStringLiteral("จำนวน %1 ลิตร มากกว่าที่ถังเก็บ %2 เหลืออยู่ %3 ลิตร\n"
                                            "ต้องการบันทึกหรือไม่ ?")
                                 .arg(formatNumber(m_quantity, FuelLogs::litresMask), m_tank,
                                      formatNumber(left, FuelLogs::litresMask));
    if (Prompts::get().askYesNo(question))
        return true;
    focusBox(m_computed ? kEnd : kCount);
    return false;
}

void TRef_Fuel::completeParams(SqlParams &params)
{
    params.push_back({QStringLiteral("pfuel_count"), m_quantity});
    params.push_back({QStringLiteral("ptank_no"), m_tank});
}
