/*
 * Shows and edits the single working-settings row of sevrsys: document code prefixes, receipt and
 * return layouts, printing choices, heading words, remarks, print offsets, cash-drawer port and
 * fuel calculation. The constructor lays out text boxes and ChoiceGroups, some of them hidden, and
 * describeEntry registers all of them with an EntryLifecycle together with the checks and steps.
 * readRow turns stored values into box texts and choice indexes. writeRow turns them back in one
 * update keyed on the SERV_NO read last, so the two must stay mirror images of each other.
 * closeData tells the user the program must be reopened for changes to count.
 */
#include "app/TRef_Sys_Sql.h"

#include "app/ChoiceGroup.h"
#include "ui/FramePlacement.h"
#include "core/AppTexts.h"
#include "ui/FormHelpers.h"
#include "ui/EnterOrder.h"
#include "platform/Prompts.h"
#include "report/PrintedDocument.h"
#include "ui/EntryLifecycle.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QVBoxLayout>

// Shown by checkOffsets; the bounds in the text are for the user, while the check itself compares
// against PrintedDocument::maxOffsetMm.
const QString TRef_Sys_Sql::offsetMessage = QStringLiteral("ระยะการพิมพ์ ด้านบน และ ด้านซ้าย ต้องอยู่ระหว่าง 0 - 20 มม.");
const QString TRef_Sys_Sql::prefixMessage = QStringLiteral("รหัสนำหน้าใบรับ / ใบคืน ไม่ครบ 4 หลัก...");
const QString TRef_Sys_Sql::closeMessage =
    QStringLiteral("ต้องปิดโปรแกรมนี้ก่อน เมื่อเปิดขึ้นมาใหม่ค่าที่แก้ไขจึงจะมีผล...");

namespace {

// A read-only example of a numbered document code, placed beside each prefix box. With no focus
// policy it is skipped by Tab and cannot be clicked into.
QLineEdit *sample()
{
    auto *e = new QLineEdit(QStringLiteral("x000001"));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setMaximumWidth(80);
    return e;
}
// Number shown in a box: no trailing zeros, as a clerk types it.
QString numberText(const QVariant &v)
{
    // Fifteen significant digits hide binary noise but keep real decimals: a stored 10.0 shows as
    // 10, 12.5 as 12.5, and a null or non-numeric value as 0.
    return QString::number(v.toDouble(), 'g', 15);
}
} // namespace

TRef_Sys_Sql::TRef_Sys_Sql(QWidget *parent)
    : DataWindow(QStringLiteral("d_sys"), QStringLiteral(" ระบบการทำงาน"), parent)
{
    setObjectName(QStringLiteral("TRef_Sys_Sql"));
    setFixedPosition(35, 2);

    m_prefix1 = FormHelpers::lineBox(QStringLiteral("prefix1Edit"), 4);
    m_prefix3 = FormHelpers::lineBox(QStringLiteral("prefix3Edit"), 4);
    m_prefix4 = FormHelpers::lineBox(QStringLiteral("prefix4Edit"), 4);
    auto *prefixes = new QGroupBox(QStringLiteral("รหัสนำหน้า ( จำนวน 4 หลัก )"));
    auto *pf = new QFormLayout(prefixes);
    // The example sits in the same row as its prefix box.
    FormHelpers::addCaptionedRow(pf, QStringLiteral("ใบรับซ่อม / ใบคืน"), m_prefix1, sample());
    FormHelpers::addCaptionedRow(pf, QStringLiteral("ใบนำเข้าสต๊อค No VAT "), m_prefix3, sample());
    FormHelpers::addCaptionedRow(pf, QStringLiteral("ใบนำเข้าสต๊อค  VAT"), m_prefix4, sample());

    // ChoiceGroup indexes start at 0; readRow and writeRow shift the two layout choices by one
    // because the table stores them from 1.
    m_paper = new ChoiceGroup(QStringLiteral(" รูปแบบใบสำคัญรับ"),
                              {QStringLiteral("แบบที่ 1"), QStringLiteral("แบบที่ 2"),
                               QStringLiteral("แบบที่ 3"), QStringLiteral("แบบที่ 4")},
                              QStringLiteral("paperChoice"));
    m_paper1 = new ChoiceGroup(QStringLiteral(" รูปแบบใบสำคัญคืน"),
                               {QStringLiteral("แบบที่ 1 (มีฟอร์มจำหน่าย)"), QStringLiteral("แบบที่ 2"),
                                QStringLiteral("แบบที่ 3 "), QStringLiteral("แบบที่ 4 "),
                                QStringLiteral("แบบที่ 5 (ไม่มีเรื่องเงิน )"),
                                QStringLiteral("แบบที่ 6 (ไม่มีเรื่องเงิน)")},
                               QStringLiteral("paper1Choice"));
    m_blank = new ChoiceGroup(QStringLiteral("การพิมพ์ใบสำคัญ"),
                              {QStringLiteral("บนกระดาษเปล่า"), QStringLiteral("บนแบบฟอร์ม")},
                              QStringLiteral("blankChoice"), Qt::Horizontal);
    m_logo = new ChoiceGroup(QStringLiteral("การพิมพ์โลโก้"),
                             {QStringLiteral("ไม่พิมพ์"), QStringLiteral("พิมพ์")}, QStringLiteral("logoChoice"),
                             Qt::Horizontal);
    m_fPer1 = new ChoiceGroup(QStringLiteral("  ระบบภาษี  "),
                              {QStringLiteral("เหมาจ่าย"), QStringLiteral("มูลค่าเพิ่ม")},
                              QStringLiteral("taxChoice"), Qt::Horizontal);
    m_catagory = new ChoiceGroup(QStringLiteral("ประเภทการซ่อม"),
                                 {QStringLiteral("รถยนต์ จักรยานยนต์"), QStringLiteral("แอร์ เครื่องเย็น"),
                                  QStringLiteral("อื่น ๆ เช่น คอมฯ เครื่องใช้ไฟฟ้า  โทรมือถือ  ฯลฯ")},
                                 QStringLiteral("catagoryChoice"));
    // Hidden, yet still filled by readRow. writeRow sends back the CATAGORY text read last, not
    // this group's index, so the stored value passes through an edit unchanged.
    m_catagory->setVisible(false);

    m_line1 = FormHelpers::lineBox(QStringLiteral("line1Edit"), 30);
    m_line2 = FormHelpers::lineBox(QStringLiteral("line2Edit"), 30);
    m_line3 = FormHelpers::lineBox(QStringLiteral("line3Edit"), 30);
    auto *lines = new QGroupBox(QStringLiteral("  คำที่ใช้ในการพิมพ์หัวเรื่องใบสำคัญ  "));
    auto *lf = new QFormLayout(lines);
    FormHelpers::addCaptionedRow(lf, QStringLiteral("ใบรับ"), m_line1);
    FormHelpers::addCaptionedRow(lf, QStringLiteral("ใบเสร็จ/ใบคืน"), m_line2);
    FormHelpers::addCaptionedRow(lf, QStringLiteral("ใบเสร็จ/ใบกำกับ"), m_line3);

    m_remark1 = FormHelpers::lineBox(QStringLiteral("remark1Edit"), 100);
    m_remark2 = FormHelpers::lineBox(QStringLiteral("remark2Edit"), 100);
    auto *remark1Label = new QLabel(
        QStringLiteral(" ข้อความที่ปรากฏในหมายเหตุ ใบรับ (100 ตัว) ซึ่งกำหนดได้เอง เช่น"));
    remark1Label->setBuddy(m_remark1);
    auto *remark2Label = new QLabel(QStringLiteral(" ข้อความที่ปรากฏในหมายเหตุ ใบคืน (100 ตัว) "));
    remark2Label->setBuddy(m_remark2);

    m_prnTop = FormHelpers::lineBox(QStringLiteral("prnTopEdit"), 10);
    m_prnLeft = FormHelpers::lineBox(QStringLiteral("prnLeftEdit"), 10);
    m_comPort = FormHelpers::lineBox(QStringLiteral("comPortEdit"), 1);
    auto *print = new QGroupBox(QStringLiteral("  ตั้งระยะการพิมพ์ / ลิ้นชักเก็บเงิน   "));
    auto *prf = new QFormLayout(print);
    FormHelpers::addCaptionedRow(prf, QStringLiteral("ด้านบน ( 0 - 20 )"), m_prnTop);
    FormHelpers::addCaptionedRow(prf, QStringLiteral("ด้านซ้าย ( 0 - 20)"), m_prnLeft);
    FormHelpers::addCaptionedRow(prf, QStringLiteral("ลิ้นชักเก็บเงิน Com Port 1 - 2"), m_comPort);

    // The caption asks for 0 or 1, but the check step looks only at prefixes and offsets, so this
    // box is saved as typed.
    m_autoUse = FormHelpers::lineBox(QStringLiteral("autoUseEdit"), 1);
    m_autoFill = FormHelpers::lineBox(QStringLiteral("autoFillEdit"), 1);
    auto *fuel = new QGroupBox(QStringLiteral("   การใช้งาน เชื้อเพลิง คำนวณจากเลขหัวจ่าย  หรือไม่   "));
    auto *ff = new QFormLayout(fuel);
    FormHelpers::addCaptionedRow(ff, QStringLiteral(" 0= ไม่คิด    1= คำนวณอัตโนมัติ"), m_autoUse);
    auto *autoFillLabel = new QLabel(QStringLiteral("นำเข้าเชื้อเพลิง "));
    autoFillLabel->setBuddy(m_autoFill);
    // The fuel import box is hidden together with its label, but it is still registered and
    // written back, so its stored value survives an edit.
    autoFillLabel->setVisible(false);
    m_autoFill->setVisible(false);

    // The lifecycle builds the command bar; what each command does comes from the steps set in
    // describeEntry.
    m_entry = new EntryLifecycle(this);
    QHBoxLayout *buttons = m_entry->buildBar({{EntryCommand::Edit, QStringLiteral("แ&ก้ไข")},
                                              {EntryCommand::Refresh, QStringLiteral("Refresh")},
                                              {EntryCommand::Cancel, QStringLiteral("&ยกเลิก")},
                                              {EntryCommand::Save, QStringLiteral("บัน&ทึก")},
                                              {EntryCommand::Close, QStringLiteral("เ&ลิก")}});
    buttons->addStretch();

    // Two columns, so that the window fits a small screen below the menu.
    auto *papers = new QHBoxLayout;
    papers->addWidget(m_paper, 0, Qt::AlignTop);
    papers->addWidget(m_paper1, 0, Qt::AlignTop);
    auto *left = new QVBoxLayout;
    left->addWidget(prefixes);
    left->addLayout(papers);
    left->addWidget(print);
    left->addStretch();
    auto *right = new QVBoxLayout;
    // Cast to QWidget so that the braced list has one element type.
    for (QWidget *w : {static_cast<QWidget *>(lines), static_cast<QWidget *>(m_blank),
                       static_cast<QWidget *>(m_logo), static_cast<QWidget *>(m_fPer1),
                       static_cast<QWidget *>(fuel)})
        right->addWidget(w);
    right->addStretch();
    auto *grid = new QHBoxLayout;
    grid->addLayout(left);
    grid->addLayout(right);

    auto *v = new QVBoxLayout(this);
    // Closer rows: the window fits under the menu of a 1366 x 768 screen.
    v->setContentsMargins(9, 6, 9, 6);
    v->setSpacing(3);
    v->addLayout(buttons);
    v->addLayout(grid);
    v->addWidget(remark1Label);
    v->addWidget(m_remark1);
    v->addWidget(remark2Label);
    v->addWidget(m_remark2);
    v->addWidget(m_catagory);
    v->addWidget(autoFillLabel);
    v->addWidget(m_autoFill);
    v->setSizeConstraint(QLayout::SetFixedSize);

    // Enter in the last box returns to the first.
    (new EnterOrder(this))
        ->addChain({m_prefix1, m_prefix3, m_prefix4, m_line1, m_line2, m_line3, m_remark1, m_remark2,
                    m_prnTop, m_prnLeft, m_comPort, m_autoUse, m_prefix1});

    // Called last, once every box and group exists.
    describeEntry();
}

void TRef_Sys_Sql::firstShow()
{
    m_entry->reset();
    readRow();
    // Focus starts in the first remark, although the Enter chain starts at the prefixes.
    m_remark1->setFocus();
}

void TRef_Sys_Sql::readRow()
{
    const auto rows = conn().rows(QStringLiteral(" select * from sevrsys "));
    // Only the first sevrsys row is used. With none, the empty record gives empty texts and zero
    // numbers, and so -1 for both layout indexes.
    const QSqlRecord r = rows.isEmpty() ? QSqlRecord() : rows.first();
    auto text = [&](const char *col) { return r.value(QString::fromLatin1(col)).toString(); };
    auto number = [&](const char *col) { return r.value(QString::fromLatin1(col)).toInt(); };
    // The row's identity for writeRow's where clause, refreshed at each read, including the read
    // made when Edit begins.
    m_servNo = text("SERV_NO");
    m_prefix1->setText(text("PREFIX1"));
    m_prefix3->setText(text("PREFIX3"));
    m_prefix4->setText(text("PREFIX4"));
    // Stored from 1: PAPER 1 selects the first layout, PAPER 3 the third.
    m_paper->setIndex(number("PAPER") - 1);
    m_paper1->setIndex(number("PAPER1") - 1);
    // BLANK and LOGO are stored from 0 and match the index directly: LOGO 1 selects the second
    // choice.
    m_blank->setIndex(number("BLANK"));
    m_logo->setIndex(number("LOGO"));
    // An empty F_PER1 gives index -1 rather than 0, so a missing tax choice is not read as the
    // first option.
    m_fPer1->setIndex(text("F_PER1").isEmpty() ? -1 : number("F_PER1"));
    m_catagoryText = text("CATAGORY");
    m_catagory->setIndex(m_catagoryText.isEmpty() ? -1 : number("CATAGORY"));
    m_line1->setText(text("LINE1"));
    m_line2->setText(text("LINE2"));
    m_line3->setText(text("LINE3"));
    m_remark1->setText(text("REMARK1"));
    m_remark2->setText(text("REMARK2"));
    // Offsets in millimetres go through numberText, so a null value shows as 0.
    m_prnTop->setText(numberText(r.value(QStringLiteral("PRN_TOP"))));
    m_prnLeft->setText(numberText(r.value(QStringLiteral("PRN_LEFT"))));
    // A port that parses as a whole number after trimming is shown normalised, so a stored " 02"
    // shows as 2. Anything else is shown exactly as stored.
    bool isInt = false;
    const int port = text("COM_PORT").trimmed().toInt(&isInt);
    m_comPort->setText(isInt ? QString::number(port) : text("COM_PORT"));
    m_autoUse->setText(text("AUTO_USE"));
    m_autoFill->setText(text("AUTO_FILL"));
}

void TRef_Sys_Sql::describeEntry()
{
    // Every text box is registered, the hidden fuel import box too. The two offsets are registered
    // again as number boxes.
    for (QLineEdit *e : {m_prefix1, m_prefix3, m_prefix4, m_line1, m_line2, m_line3, m_remark1, m_remark2,
                         m_prnTop, m_prnLeft, m_comPort, m_autoUse, m_autoFill})
        m_entry->addBox(e);
    for (ChoiceGroup *g : {m_paper, m_paper1, m_blank, m_logo, m_fPer1, m_catagory})
        m_entry->addBox(g);
    m_entry->addNumberBox(m_prnTop);
    m_entry->addNumberBox(m_prnLeft);

    EntryLifecycle::Steps steps;
    // Edit starts from the row as it is now.
    steps.mayBegin = [this](EntryLifecycle::Mode) {
        // Always returns true, so Edit is never refused here. The read also refreshes m_servNo for
        // the coming update.
        readRow();
        return true;
    };
    // The && stops at the first failing check, so only one message is shown and focus lands in one
    // box.
    steps.check = [this](EntryLifecycle::Mode) { return checkPrefixes() && checkOffsets(); };
    steps.write = [this](EntryLifecycle::Mode) { return writeRow(); };
    // Cancel, too, shows the row as stored, so that nothing typed looks saved.
    steps.reload = steps.cancelled = [this](EntryLifecycle::Mode) { readRow(); };
    steps.refresh = [this] { readRow(); };
    m_entry->setSteps(std::move(steps));
}

bool TRef_Sys_Sql::checkPrefixes()
{
    for (QLineEdit *e : {m_prefix1, m_prefix3, m_prefix4}) {
        // The trimmed length must be exactly 4: "AB1" and "AB123" are refused, " AB12 " passes.
        // The first failing box, in the order prefix1, prefix3, prefix4, gets focus.
        if (e->text().trimmed().size() != 4) {
            Prompts::get().info(prefixMessage);
            e->setFocus();
            return false;
        }
    }
    return true;
}

bool TRef_Sys_Sql::checkOffsets()
{
    // A larger or negative offset would push the printed documents off the sheet.
    for (QLineEdit *e : {m_prnTop, m_prnLeft}) {
        const QString text = e->text().trimmed();
        // An empty box counts as 0; text that numberIn cannot read gives no value and is refused.
        const std::optional<double> v = text.isEmpty() ? std::optional<double>(0) : EntryLifecycle::numberIn(text);
        // Both ends are allowed: 0 and maxOffsetMm pass, -0.5 does not.
        if (!v || *v < 0 || *v > PrintedDocument::maxOffsetMm) {
            Prompts::get().info(offsetMessage);
            e->setFocus();
            return false;
        }
    }
    return true;
}

int TRef_Sys_Sql::writeRow()
{
    // Each choice goes back to its stored base: layout index 0 is written as 1, BLANK and LOGO go
    // as they are, and F_PER1 goes as its index in text. REMARK3 is always emptied. The offsets
    // are parsed again, with an empty or unreadable box giving 0.
    const SqlParams params{
        {QStringLiteral("ppaper"), m_paper->index() + 1},
        {QStringLiteral("ppaper1"), m_paper1->index() + 1},
        {QStringLiteral("pcatagory"), m_catagoryText},
        {QStringLiteral("pf_per1"), QString::number(m_fPer1->index())},
        {QStringLiteral("premark1"), m_remark1->text()},
        {QStringLiteral("premark2"), m_remark2->text()},
        {QStringLiteral("premark3"), QStringLiteral("")},
        {QStringLiteral("pprefix1"), m_prefix1->text()},
        {QStringLiteral("pprefix3"), m_prefix3->text()},
        {QStringLiteral("pprefix4"), m_prefix4->text()},
        {QStringLiteral("pblank"), m_blank->index()},
        {QStringLiteral("plogo"), m_logo->index()},
        {QStringLiteral("pline1"), m_line1->text()},
        {QStringLiteral("pline2"), m_line2->text()},
        {QStringLiteral("pline3"), m_line3->text()},
        {QStringLiteral("pprn_top"), EntryLifecycle::numberIn(m_prnTop->text()).value_or(0)},
        {QStringLiteral("pprn_left"), EntryLifecycle::numberIn(m_prnLeft->text()).value_or(0)},
        {QStringLiteral("pcom_port"), m_comPort->text()},
        {QStringLiteral("pauto_fill"), m_autoFill->text()},
        {QStringLiteral("pauto_use"), m_autoUse->text()},
        {QStringLiteral("pserv_no"), m_servNo},
    };
    // No row with this identity (removed or renumbered meanwhile) changes nothing.
    return conn().execWrite(Connection::lines({
                                QStringLiteral(" update sevrsys "),
                                QStringLiteral(" set "),
                                QStringLiteral(" paper=:ppaper, paper1=:ppaper1, catagory=:pcatagory, "),
                                QStringLiteral(" f_per1=:pf_per1, remark1=:premark1, "),
                                QStringLiteral(" remark2=:premark2,remark3=:premark3,prefix1=:pprefix1, "),
                                QStringLiteral(" prefix3=:pprefix3,prefix4=:pprefix4, "),
                                QStringLiteral(" blank=:pblank,logo=:plogo, "),
                                QStringLiteral(" line1=:pline1,line2=:pline2,line3=:pline3, "),
                                QStringLiteral(" prn_top=:pprn_top,prn_left=:pprn_left,com_port=:pcom_port, "),
                                QStringLiteral(" auto_fill=:pauto_fill,auto_use=:pauto_use "),
                                QStringLiteral(" where serv_no =:pserv_no "),
                            }),
                            params);
}

// Only tells the user that the program must be closed and opened again before the edited values
// take effect.
void TRef_Sys_Sql::closeData()
{
    Prompts::get().info(closeMessage);
}
