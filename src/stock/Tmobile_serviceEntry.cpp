// The purchasing window at work: opening, showing a document, the header's entry and save,
// the delete questions and the print hook.
#include "stock/Tmobile_service.h"

#include "core/AppTexts.h"
#include "core/DocumentNumber.h"
#include "core/NumberFormat.h"
#include "core/TermLists.h"
#include "core/ThaiDate.h"
#include "data/AppSettings.h"
#include "platform/Prompts.h"
#include "stock/PurchaseDocument.h"
#include "stock/PurchaseLinePanel.h"
#include "ui/BoxText.h"
#include "data/DocumentStore.h"
#include "ui/EnterOrder.h"
#include "ui/ListPicker.h"
#include "ui/RecordNavigator.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kBadDate = QStringLiteral("ข้อมูล วันที่ ไม่ถูกต้อง ...");
const QString kNoTerm = QStringLiteral("ข้อมูล กำหนดชำระเงิน ไม่ถูกต้อง ...");
const QString kNoStaff = QStringLiteral("ข้อมูล พนักงาน ไม่ถูกต้อง ...");
const QString kBadTerm = QStringLiteral("กำหนดชำระ ไม่ถูกต้อง ไม่สามารถบันทึกได้");
const QString kNoSupplier = QStringLiteral("ขาดรายละเอียดลูกค้า ไม่สามรถบันทึกได้ ");
const QString kBadDiscount = QStringLiteral("กำลัง Initial ระบบ สำหรับข้อมูลเริ่มต้นเท่านั้น ...");
const QString kDiscountRange = QStringLiteral("ส่วนลดรวม % ต้องอยู่ระหว่าง 0 ถึง 100 ...");
const QString kNotFound = QStringLiteral("ไม่พบข้อมูล");
const QString kAskDelete = QStringLiteral(
    "การลบ จะลบใบสำคัญออกจากระบบ อาจทำให้เลขใบสำคัญกระโดดไม่ต่อเนื่องได้... ยืนยันการลบหรือไม่ ? ");

// A single opener shared by every purchasing window, created on first use and empty until
// setDocumentOpener installs one.
Tmobile_service::DocumentOpener &documentOpener()
{
    static Tmobile_service::DocumentOpener opener;
    return opener;
}

QString markerStyle(const QString &colour)
{
    return QStringLiteral("background-color: %1; border: 1px solid gray;").arg(colour);
}

} // namespace

void Tmobile_service::setDocumentOpener(DocumentOpener opener)
{
    // Replaces any opener installed before; an empty function turns the print back into a no-op.
    documentOpener() = std::move(opener);
}

// ---- opening --------------------------------------------------------------------------------

void Tmobile_service::firstShow()
{
    entry().reset();
    m_pages->setCurrentIndex(MainPage);
    // The first row of sevrsys holds the settings. With no row the record is empty, so every
    // setting reads as null and taxSystemOf gets an empty string.
    const auto settings = conn().rows(QStringLiteral("select * from sevrsys"));
    m_settings = settings.isEmpty() ? QSqlRecord() : settings.first();
    m_system = taxSystemOf(m_settings.value(QStringLiteral("F_PER1")).toString());
    m_staff->clear();
    // The blank first item stands for no staff chosen, which checkEntry refuses.
    m_staff->addItem(QString());
    for (const QSqlRecord &r : conn().rows(QStringLiteral("select  sale_no , sale_name from sale")))
        m_staff->addItem(r.value(1).toString());
    // Needs m_system, so it runs after the settings are read.
    applyTaxSystem();
    // Without the picture the frame stays empty; it still opens the help page.
    const QPixmap picture(AppSettings::databaseFolder() + QStringLiteral("service2.jpg"));
    m_picture->setPixmap(picture.isNull() ? QPixmap()
                                          : picture.scaled(m_picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    clearBoxes();
    openList();
    // The level is the user's for the life of the window: levels 4 and 5 neither edit nor delete.
    m_gateEdit = AppSettings::userLevel() >= 4;
    entry().button(EntryCommand::Edit)->setVisible(!m_gateEdit);
    entry().button(EntryCommand::Delete)->setVisible(!m_gateEdit);
    // Called directly so the buttons reflect the level gate and the loaded document at once.
    entryStateChanged();
}

void Tmobile_service::closeData()
{
    // The line panel closes its data before the window's own, and the supplier picker's list is
    // emptied last.
    m_panel->closeData();
    DocumentWindow::closeData();
    m_supplierPicker->clearList();
}

void Tmobile_service::applyTaxSystem()
{
    // Under VAT the discount box, its caption and the discount amount are hidden and the tax
    // amount is shown; under lump-sum it is the reverse.
    const bool vat = m_system == TaxSystem::Vat;
    setWindowTitle(vat ? QStringLiteral("ซื้อสินค้า/วัตถุดิบ โดยภาษีมูลค่าเพิ่ม")
                       : QStringLiteral("ซื้อสินค้า/วัตถุดิบ โดยภาษีเหมาจ่าย  "));
    captionOf(QStringLiteral("CUST_DISC"))->setVisible(!vat);
    m_discount->setVisible(!vat);
    setAmountShown(QStringLiteral("discountAmount"), !vat);
    setAmountShown(QStringLiteral("taxAmount"), vat);
}

QString Tmobile_service::headPrefix() const
{
    // Document numbers start with PREFIX4 under VAT and PREFIX3 under lump-sum, both taken from
    // the settings row.
    return m_settings.value(m_system == TaxSystem::Vat ? QStringLiteral("PREFIX4") : QStringLiteral("PREFIX3")).toString();
}

int Tmobile_service::headKind() const
{
    return PurchaseDocument::kindOf(m_system);
}

// ---- showing a document ---------------------------------------------------------------------

void Tmobile_service::showDocument(const QSqlRecord &r)
{
    // An empty record means no document: the boxes and the supplier are cleared and the totals are
    // shown for nothing.
    if (r.isEmpty()) {
        clearBoxes();
        m_supplier = QSqlRecord();
        showAmounts();
        return;
    }
    // The supplier's details as the register has them now; the code (and the name of a supplier
    // gone from the register) as the purchase has them.
    QSqlRecord supplier;
    // If the lookup does not complete, supplier stays an empty record and the supplier boxes are
    // cleared.
    guarded([&] { supplier = supplierBy(r.value(QStringLiteral("CUST_NO")).toString(), false); });
    showSupplier(supplier);
    // Runs between showSupplier and the name reset below, so the purchase's own code and name
    // replace the register's before the register's name is put back.
    showFields(r);
    if (!supplier.isEmpty())
        setBoxText(QStringLiteral("CUST_NAME"), supplier.value(QStringLiteral("CUST_NAME")).toString());
    showAmounts();
}

void Tmobile_service::showSupplier(const QSqlRecord &supplier)
{
    m_supplier = supplier;
    // Each supplier box gets the register's value for the same column, or empty text when no
    // supplier was found.
    for (const char *c : {"CUST_NO", "CUST_NAME", "CUST_ADD1", "CUST_ADD2", "CUST_ADD4", "CUST_ZIP", "CUST_TEL",
                          "CUST_FAX"})
        setBoxText(QString::fromLatin1(c), supplier.isEmpty() ? QString() : supplier.value(QString::fromLatin1(c)).toString());
}

// A supplier chosen while adding or editing brings its term, its discount (lump-sum only) and
// a due date worked out again.
void Tmobile_service::takeSupplier(const QSqlRecord &supplier)
{
    showSupplier(supplier);
    m_term->setCurrentText(supplier.value(QStringLiteral("CUST_CRE")).toString());
    // Under VAT the discount is always 0; under lump-sum it is the supplier's CUST_DISC, written
    // through Money.
    m_discount->setText(m_system == TaxSystem::Vat
                            ? QStringLiteral("0")
                            : Money::fromDouble(supplier.value(QStringLiteral("CUST_DISC")).toDouble()).toString());
    // The reference is emptied whenever a supplier is taken.
    setBoxText(QStringLiteral("REF_ORDER"), QString());
    workOutDueDate();
    showAmounts();
}

QSqlRecord Tmobile_service::supplierBy(const QString &text, bool byName)
{
    // An empty text looks nothing up and gives an empty record.
    if (text.isEmpty())
        return QSqlRecord();
    // Both searches bind the text to m_Cust_No and differ only in the where column. When several
    // rows match, for example two suppliers with the same name, the first one is taken.
    const auto rows = conn().rows(Connection::lines({QStringLiteral(" Select * from Supply "),
                                                     byName ? QStringLiteral(" where Cust_Name =:m_Cust_No ")
                                                            : QStringLiteral(" where Cust_No =:m_Cust_No ")}),
                                  {{QStringLiteral("m_Cust_No"), text}});
    return rows.isEmpty() ? QSqlRecord() : rows.first();
}

double Tmobile_service::discountPercent() const
{
    // A VAT document being added counts no discount. Otherwise the typed text is parsed, and text
    // that does not parse counts as 0.
    if (m_system == TaxSystem::Vat && mode() == Mode::Add)
        return 0;
    return EntryLifecycle::numberIn(m_discount->text()).value_or(0.0);
}

DocumentTotals Tmobile_service::shownTotals()
{
    const bool adding = mode() == Mode::Add;
    // While adding, or with no document, the settings' tax system is used. A saved document is
    // totalled under the tax system it was stored with, which can differ from the current setting.
    const TaxSystem system = adding || currentNumber().isEmpty() ? m_system
                                                                 : PurchaseDocument::purchaseTaxSystem(currentNumber());
    // A document being added has no lines yet.
    return PurchaseDocument::totalsOf(adding ? QVector<QSqlRecord>() : lineRecords(), system, discountPercent());
}

void Tmobile_service::workOutDueDate()
{
    // Works only while adding or editing; browsing leaves the shown due date as stored.
    if (!entry().isEntering())
        return;
    const QString date = boxText(QStringLiteral("INV_DATE"));
    const QString term = m_term->currentText();
    // The due date is emptied when the date is not a valid Thai date or the term is not one of the
    // credit terms.
    setBoxText(QStringLiteral("DUE_DATE"), IsThaiDateValid(date) && TermLists::creditTerms().contains(term)
                                               ? DueDateByTerm(date, term)
                                               : QString());
}

void Tmobile_service::termChosen()
{
    workOutDueDate();
}

void Tmobile_service::staffChosen()
{
    workOutDueDate();
    // Picking a staff member moves the cursor on to the reference box.
    box(QStringLiteral("REF_ORDER"))->setFocus();
}

QString Tmobile_service::documentDate() const
{
    // Reads the stored date of the current record, not the typed box.
    return currentRecord().value(QStringLiteral("INV_DATE")).toString();
}

bool Tmobile_service::eventFilter(QObject *watched, QEvent *event)
{
    // A release on the picture is consumed, so the label gets no click of its own.
    if (watched == m_picture && event->type() == QEvent::MouseButtonRelease) {
        openHelp();
        return true;
    }
    // The due date follows the typed document date.
    if (watched == box(QStringLiteral("INV_DATE")) && event->type() == QEvent::FocusOut)
        workOutDueDate();
    return DocumentWindow::eventFilter(watched, event);
}

// ---- entry ----------------------------------------------------------------------------------

bool Tmobile_service::mayBeginEntry(Mode mode)
{
    // Only editing is gated; adding stays open at every level.
    return !(mode == Mode::Edit && m_gateEdit);
}

void Tmobile_service::beginEntry(Mode mode)
{
    // A new document starts blank, with today's date, no lines and the supplier search open by
    // name.
    if (mode == Mode::Add) {
        clearBoxes();
        m_supplier = QSqlRecord();
        setBoxText(QStringLiteral("INV_DATE"), DateToThaiText(QDate::currentDate()));
        loadLines(QString());
        showAmounts();
        openSupplierSearch();
        setSupplierSearchByName(true);
        return;
    }
    // Editing keeps the shown boxes and starts in the staff box.
    m_staff->setFocus();
}

bool Tmobile_service::checkEntry(Mode)
{
    // Each refusal shows its message, brings back the main page because the check can run while
    // another page is up, and focuses the box at fault.
    auto refuse = [this](const QString &text, QWidget *focus) {
        Prompts::get().message(text);
        showPage(MainPage);
        if (focus)
            focus->setFocus();
        return false;
    };
    // The checks run in a fixed order, and the first one that fails stops the save.
    if (!IsThaiDateValid(boxText(QStringLiteral("INV_DATE"))))
        return refuse(kBadDate, box(QStringLiteral("INV_DATE")));
    // An empty term gets its own message before the term is checked against the credit terms.
    if (m_term->currentText().trimmed().isEmpty())
        return refuse(kNoTerm, m_term);
    if (m_staff->currentText().trimmed().isEmpty())
        return refuse(kNoStaff, m_staff);
    if (!TermLists::creditTerms().contains(m_term->currentText()))
        return refuse(kBadTerm, m_term);
    // The supplier as the register has it now, by the code shown.
    m_supplier = supplierBy(boxText(QStringLiteral("CUST_NO")), false);
    if (m_supplier.isEmpty())
        return refuse(kNoSupplier, box(QStringLiteral("CUST_NO")));
    // The discount is checked under lump-sum, and under either system when editing. For example,
    // 100 passes, while 100.5 or -1 is refused with the range message.
    if (m_system == TaxSystem::FlatRate || mode() == Mode::Edit) {
        const auto disc = EntryLifecycle::numberIn(m_discount->text());
        if (!disc)
            return refuse(kBadDiscount, m_discount);
        if (*disc < 0 || *disc > 100)
            return refuse(kDiscountRange, m_discount);
    }
    return true;
}

QVariantMap Tmobile_service::headerValues(Mode mode)
{
    // Adding uses the next number head and editing uses the shown number. The kind digit is the
    // character right after the prefix, and if it is not a digit toInt gives 0.
    const QString number = mode == Mode::Add ? numberHead() : currentNumber();
    const int kind = number.mid(DocumentNumber::prefixLength, 1).toInt();
    const bool vat = kind == DocumentNumber::purchaseVat;
    const QString term = m_term->currentText();
    // The typed date is the document's date and the base of its due date and billing key.
    const QString date = boxText(QStringLiteral("INV_DATE"));
    // Worked out again from the date and term rather than read from the box, then written back so
    // the box shows what is stored.
    const QString due = DueDateByTerm(date, term);
    setBoxText(QStringLiteral("DUE_DATE"), due);
    const QString custNo = m_supplier.value(QStringLiteral("CUST_NO")).toString();
    // The staff code by the name chosen, read here so that code and name always agree.
    const auto staff = conn().rows(QStringLiteral(" Select sale_no , sale_name from sale where sale_name =:m_sale_name "),
                                   {{QStringLiteral("m_sale_name"), m_staff->currentText()}});
    if (staff.isEmpty())
        throw EntryRefusal(kNoStaff);
    // boxValues comes first, then the values below replace the same columns, so they win over
    // whatever the boxes hold.
    QVariantMap values = boxValues();
    // TAX_RATE and CUST_DISC follow the number's kind, not m_system: 7 and 0 under VAT, 0 and the
    // typed percent otherwise. FG_OK is 1 only for the term สด.
    const std::pair<const char *, QVariant> own[] = {
        {"P_BILL", billingKey(due, kind, custNo)},
        {"INV_TYPE", QString::number(kind)},
        {"INV_DATE", date},
        {"CUST_NO", custNo},
        {"CUST_NAME", m_supplier.value(QStringLiteral("CUST_NAME")).toString()},
        {"CUST_CARD", m_supplier.value(QStringLiteral("CUST_CARD")).toString()},
        {"CUST_BIRTH", m_supplier.value(QStringLiteral("CUST_BIRTH")).toString()},
        {"SALE_NO", staff.first().value(0).toString()},
        {"SALE_NAME", staff.first().value(1).toString()},
        {"TAX_RATE", vat ? 7.0 : 0.0},
        {"DUE_DATE", due},
        {"FG_OK", term == QStringLiteral("สด") ? 1 : 0},
        {"CUST_CRE", term},
        {"CUST_DISC", vat ? 0.0 : discountPercent()},
    };
    for (const auto &[column, value] : own)
        values.insert(QString::fromLatin1(column), value);
    return values;
}


bool Tmobile_service::mayDeleteDocument()
{
    // The question here comes first; kAskDeleteAgain is set in the entry texts as the delete
    // question.
    return Prompts::get().askYesNo(kAskDelete);
}

void Tmobile_service::afterSave(Mode)
{
    showPage(MainPage);
    // The user is told when the document shown after saving is not the one just saved.
    if (currentNumber() != savedNumber())
        Prompts::get().message(kNotFound);
    entryStateChanged();
}

void Tmobile_service::afterCancel(Mode)
{
    showPage(MainPage);
    // The last document is shown again after a cancel, with showLast run inside guarded.
    guarded([this] { showLast(); });
    entryStateChanged();
}

bool Tmobile_service::linesOpen() const
{
    // Lines are open only while browsing, with no overlay, a saved document shown and the main
    // page up.
    return !entry().isEntering() && !entry().overlayOpen() && !currentNumber().isEmpty() && page() == MainPage;
}

bool Tmobile_service::linesSortable() const
{
    // A line being entered keeps its rows where they are.
    return DocumentWindow::linesSortable() && !m_panel->isEntering();
}

void Tmobile_service::linesChanged()
{
    guarded([this] { reshowCurrent(); });
    entryStateChanged();
}

void Tmobile_service::entryStateChanged()
{
    // Construction triggers calls before the pages exist; until m_built is set nothing here runs.
    if (!m_built)
        return;
    const bool entering = entry().isEntering();
    const bool overlay = entry().overlayOpen();
    m_marker->setStyleSheet(markerStyle(markerColour()));
    // Button states change only while browsing without an overlay; during entry they are left as
    // they are.
    if (!entering && !overlay) {
        const bool hasDocument = !currentRecord().isEmpty();
        // Edit stays disabled for gated levels as well as being hidden by firstShow.
        entry().button(EntryCommand::Edit)->setEnabled(hasDocument && !m_gateEdit);
        entry().button(EntryCommand::Delete)->setEnabled(hasDocument);
        button(QStringLiteral("printButton"))->setEnabled(hasDocument);
    }
    // Navigator moves are refreshed only when not entering.
    if (!entering)
        m_nav->setMoves(hasPrior(), hasNext());
    // The panel is told last, after the window's own state is settled.
    m_panel->windowStateChanged();
}

void Tmobile_service::print()
{
    // Only a document that is saved and shown: never one half entered.
    if (!linesOpen())
        return;
    guarded([this] {
        PrintState s;
        s.number = currentNumber();
        // With no opener installed, nothing happens.
        if (documentOpener())
            documentOpener()(s);
    });
}
