// The job window at work: opening, showing a job, its entry and save, the parts window and
// the printed documents.
#include "maintenance/TRecieve_Rent.h"

#include "core/AppTexts.h"
#include "core/DocumentNumber.h"
#include "core/NumberFormat.h"
#include "core/TermLists.h"
#include "core/ThaiDate.h"
#include "data/AppSettings.h"
#include "maintenance/JobDocument.h"
#include "platform/CashDrawer.h"
#include "platform/Prompts.h"
#include "ui/ListPicker.h"
#include "ui/RecordNavigator.h"
#include "ui/WindowHost.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QStackedWidget>
#include <QTimer>

namespace {

// Shown by checkEntry and workOutDueDate when a date or the payment term fails; kTempNumber fills
// the number box while a new job is being added, before it has a number of its own.
const QString kBadDate = QStringLiteral("ข้อมูลวันที่ผิด...");
const QString kBadReturnDate = QStringLiteral("ข้อมูลวันที่ ผิด แก้ไขด้วย");
const QString kBadTerm = QStringLiteral("กำหนดชำระ ไม่ถูกต้อง ไม่สามารถบันทึกได้");
const QString kTempNumber = QStringLiteral("TempX000000");

// The register's address and telephone columns that showOwner copies into the boxes; the owner's
// code and name are left out because those stay as the job stored them.
const char *const kOwnerAddress[] = {"CUST_ADD1", "CUST_ADD2", "CUST_ADD4", "CUST_TEL"};

// Column and box names are plain ASCII, so the C literals in the tables here become QString keys
// through fromLatin1.
QString col(const char *c)
{
    return QString::fromLatin1(c);
}

// A function-local static, so the one hook exists on first use and serves every job window; it
// stays empty until setDocumentOpener installs one, and print checks it before calling.
TRecieve_Rent::DocumentOpener &documentOpener()
{
    static TRecieve_Rent::DocumentOpener opener;
    return opener;
}

// A date box counts as empty when it is blank, equals the empty-date text, or holds nothing but
// slashes and spaces; for example "  /  /    " is empty once the slashes are removed.
bool isEmptyDate(const QString &text)
{
    return text.trimmed().isEmpty() || text == AppTexts::emptyDate
           || QString(text).remove(QLatin1Char('/')).trimmed().isEmpty();
}

// Callers test isEmptyDate first, so an empty date mask is never reported as a bad date.
bool isDate(const QString &text)
{
    return thaidate::parseThaiDate(text).has_value();
}

// A date box's text as stored: the empty date text for an empty box.
QString storedDate(const QString &text)
{
    return isEmptyDate(text) ? AppTexts::emptyDate : text;
}

} // namespace

// Replaces any earlier opener; every window reads the same hook at print time.
void TRecieve_Rent::setDocumentOpener(DocumentOpener opener)
{
    documentOpener() = std::move(opener);
}

// ---- opening --------------------------------------------------------------------------------

void TRecieve_Rent::firstShow()
{
    // The entry is reset and the main page shown before the settings are read, so nothing reads
    // the settings yet; applyTaxSystem, headPrefix and headKind all depend on m_settings being
    // filled a few steps below.
    entry().reset();
    m_pages->setCurrentIndex(MainPage);
    // jobKind 2 gives goods kind 1 and any other value gives 0; showDocument later replaces it
    // with the shown job's own TYPE_BUSINESS.
    m_goodsKind = AppSettings::jobKind() == 2 ? 1 : 0;
    refillMechanics();
    clearBoxes();
    m_taxRate = 0;
    readSettings();
    applyTaxSystem();
    // The picture is scaled to the label's size, keeping its aspect; a missing file gives a null
    // pixmap and an empty label.
    m_picture->setPixmap(QPixmap(AppSettings::databaseFolder() + QStringLiteral("service.jpg"))
                             .scaled(m_picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Only the first office row is used; with no rows the office fields keep their earlier values.
    const auto office = conn().rows(QStringLiteral("Select of_no , of_name, of_add1 from norimsys"));
    if (!office.isEmpty()) {
        m_officeNo = office.first().value(0).toString();
        m_officeName = office.first().value(1).toString();
        m_officeAddress = office.first().value(2).toString();
    }
    // The title names the tax system of the settings, then adds the office name and address, each
    // only when it is not empty.
    const bool vat = taxSystemOf(m_settings.value(QStringLiteral("F_PER1")).toString()) == TaxSystem::Vat;
    QString title = vat ? QStringLiteral("  รับงาน / ส่งงาน (ภาษีมูลค่าเพิ่ม)") : QStringLiteral("  รับงาน / ส่งงาน (ภาษีเหมาจ่าย)");
    for (const QString &part : {m_officeName, m_officeAddress})
        if (!part.isEmpty())
            title += QLatin1Char(' ') + part;
    setWindowTitle(title);
    openList();
    applyCategoryCaptions();
    // The level is the user's for the life of the window: above 3 never edits, and only level 1
    // sees the delete button.
    m_gateEdit = AppSettings::userLevel() > 3;
    entry().button(EntryCommand::Delete)->setVisible(AppSettings::userLevel() == 1);
    // Called last, once the level gate and the delete button are set, so the first enabling of the
    // buttons already respects the user's level.
    entryStateChanged();
}

void TRecieve_Rent::closeData()
{
    // The base closes its data first; the two pickers then drop the rows they hold.
    DocumentWindow::closeData();
    m_vehiclePicker->clearList();
    m_ownerPicker->clearList();
}

void TRecieve_Rent::readSettings()
{
    // The settings are the first row of sevrsys; with no rows m_settings is an empty record and
    // every value read from it is an invalid QVariant.
    const auto rows = conn().rows(QStringLiteral("select * from sevrsys"));
    m_settings = rows.isEmpty() ? QSqlRecord() : rows.first();
}

void TRecieve_Rent::applyTaxSystem()
{
    // F_PER1 decides the tax system: under VAT the tax amount shows, the discount caption and box
    // hide and the rate becomes 7; otherwise the tax amount hides, the discount shows and the rate
    // is 0.
    const bool vat = taxSystemOf(m_settings.value(QStringLiteral("F_PER1")).toString()) == TaxSystem::Vat;
    setAmountShown(QStringLiteral("taxAmount"), vat);
    captionOf(QStringLiteral("DISCOUNT"))->setVisible(!vat);
    m_discount->setVisible(!vat);
    m_taxRate = vat ? 7 : 0;
}

void TRecieve_Rent::applyCategoryCaptions()
{
    // Only CATAGORY "1" changes the date and condition captions; the two vehicle captions are the
    // same either way.
    const bool cooling = m_settings.value(QStringLiteral("CATAGORY")).toString() == QLatin1String("1");
    m_captions.value(QStringLiteral("EVAL_DATE"))->setText(cooling ? QStringLiteral("วันที่นัด") : QStringLiteral("วันที่นัดรับ"));
    m_captions.value(QStringLiteral("SERV_DATE"))->setText(cooling ? QStringLiteral("วันที่รับแจ้ง") : QStringLiteral("วันที่รับซ่อม"));
    m_captions.value(QStringLiteral("SER_NO1"))->setText(QStringLiteral("ทะเบียนพาหนะ"));
    m_captions.value(QStringLiteral("PRO_NAME"))->setText(QStringLiteral("ชื่อพาหนะ"));
    m_captions.value(QStringLiteral("STATUS"))->setText(cooling ? QStringLiteral("เงื่อนไข") : QStringLiteral("สภาพ"));
}

void TRecieve_Rent::refillMechanics()
{
    // After clear and refill the box sits on the first name; the earlier text is put back only
    // while entering, so refilling mid-entry keeps the mechanic the user chose.
    guarded([this] {
        const QString was = m_mechanic->currentText();
        m_mechanic->clear();
        for (const QSqlRecord &r : conn().rows(QStringLiteral("Select mak_name from maker ")))
            m_mechanic->addItem(r.value(0).toString());
        if (entry().isEntering())
            m_mechanic->setCurrentText(was);
    });
}

QString TRecieve_Rent::headPrefix() const
{
    // The number prefix of new jobs comes from the settings; with no settings row it is whatever
    // an invalid value converts to.
    return m_settings.value(QStringLiteral("PREFIX1")).toString();
}

int TRecieve_Rent::headKind() const
{
    // Uses the same F_PER1 test as applyTaxSystem, so VAT jobs and flat-rate jobs are numbered
    // apart.
    const bool vat = taxSystemOf(m_settings.value(QStringLiteral("F_PER1")).toString()) == TaxSystem::Vat;
    return vat ? DocumentNumber::jobVat : DocumentNumber::jobFlatRate;
}

// ---- showing a job --------------------------------------------------------------------------

void TRecieve_Rent::showDocument(const QSqlRecord &r)
{
    // No job to show: the boxes, the owner and the kept term are cleared and the amounts shown
    // again so the totals match the empty screen.
    if (r.isEmpty()) {
        clearBoxes();
        m_owner = QSqlRecord();
        m_keptTerm.clear();
        showAmounts();
        return;
    }
    auto text = [&](const char *c) { return r.value(col(c)).toString(); };
    // The owner is looked up in the register by the job's CUST_NO; when none is found m_owner is
    // an empty record and the address boxes are cleared.
    guarded([&] {
        const auto owners = conn().rows(
            Connection::lines({QStringLiteral(" select * from customer where cust_no =:p_cust_no order by cust_name ")}),
            {{QStringLiteral("p_cust_no"), text("CUST_NO")}});
        m_owner = owners.isEmpty() ? QSqlRecord() : owners.first();
    });
    showFields(r);
    // The tax rate comes from the stored job, not the settings, so a job keeps its own rate while
    // it is shown and when it is saved again.
    m_taxRate = r.value(QStringLiteral("TAX")).toInt();
    setStatus(r.value(QStringLiteral("PROCESS")).toInt());
    m_goodsKind = text("TYPE_BUSINESS").toInt();
    // The address is the register's; the code and name above are the job's own.
    showOwner(m_owner);
    showVehicleName();
    // The stored term is kept in m_keptTerm and shown in the term box.
    m_keptTerm = text("CUST_CRE");
    m_term->setCurrentText(m_keptTerm);
    // Done after the fields, the tax rate and the status are set, so the totals use this job's
    // discount and lines.
    showAmounts();
}

void TRecieve_Rent::showOwner(const QSqlRecord &owner)
{
    // With an empty owner every address box is cleared.
    for (const char *c : kOwnerAddress)
        setBoxText(col(c), owner.isEmpty() ? QString() : owner.value(col(c)).toString());
}

// Used by both pickers: it replaces the owner, the code, the name, the address and the term with
// the register's values, or clears them all when no owner was found.
void TRecieve_Rent::fillOwnerFrom(const QSqlRecord &owner)
{
    m_owner = owner;
    setBoxText(QStringLiteral("CUST_NO"), owner.isEmpty() ? QString() : owner.value(QStringLiteral("CUST_NO")).toString());
    setBoxText(QStringLiteral("CUST_NAME"), owner.isEmpty() ? QString() : owner.value(QStringLiteral("CUST_NAME")).toString());
    showOwner(owner);
    m_keptTerm = owner.isEmpty() ? QString() : owner.value(QStringLiteral("CUST_CRE")).toString();
    m_term->setCurrentText(m_keptTerm);
}

void TRecieve_Rent::showVehicleName()
{
    // The name is looked up from the registration box; a registration with no vehicle row leaves
    // the name box empty.
    QString name;
    guarded([&] {
        const auto rows = conn().rows(QStringLiteral("select pro_no, pro_name from project where pro_no =:q_t_no "),
                                      {{QStringLiteral("q_t_no"), boxText(QStringLiteral("SER_NO1"))}});
        if (!rows.isEmpty())
            name = rows.first().value(1).toString();
    });
    setBoxText(QStringLiteral("PRO_NAME"), name);
}

double TRecieve_Rent::discountPercent() const
{
    // A discount box that holds no number counts as 0 %.
    return EntryLifecycle::numberIn(m_discount->text()).value_or(0.0);
}

DocumentTotals TRecieve_Rent::shownTotals()
{
    // While adding, the settings' tax system is used and there are no lines; otherwise the tax
    // system is the stored job's, read by its number, and the lines are those loaded for it.
    const bool adding = mode() == Mode::Add;
    const TaxSystem system = adding ? taxSystemOf(m_settings.value(QStringLiteral("F_PER1")).toString())
                                    : JobDocument::jobTaxSystem(currentNumber());
    // A job being added has no lines yet.
    return JobDocument::amountsOf(adding ? QVector<QSqlRecord>() : lineRecords(), system, discountPercent(), 0).totals;
}

void TRecieve_Rent::workOutDueDate(bool tell)
{
    // Only while entering; tell decides whether a bad date brings up a message, so an empty
    // returned date sets the due date to the empty date, and a valid one gets the due date
    // DueDateByTerm works out from the chosen term.
    if (!entry().isEntering())
        return;
    const QString returned = boxText(QStringLiteral("RECV_DATE"));
    if (isEmptyDate(returned)) {
        // Not returned yet: no due date.
        setBoxText(QStringLiteral("DUE_DATE"), AppTexts::emptyDate);
        return;
    }
    if (!isDate(returned)) {
        if (tell)
            Prompts::get().message(kBadReturnDate);
        return;
    }
    setBoxText(QStringLiteral("DUE_DATE"), DueDateByTerm(returned, m_term->currentText()));
}

bool TRecieve_Rent::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the returned date works the due date out again (and says when it is no date).
    if (event->type() == QEvent::FocusOut && watched == m_boxes.value(QStringLiteral("RECV_DATE"))
        && isWritable(QStringLiteral("RECV_DATE")))
        workOutDueDate(true);
    // Always handed on to the base, so the box's own event handling still runs.
    return DocumentWindow::eventFilter(watched, event);
}

// ---- entry ----------------------------------------------------------------------------------

bool TRecieve_Rent::mayBeginEntry(Mode mode)
{
    // The user's level keeps the whole edit off, whatever the state of the buttons.
    if (mode == Mode::Edit && m_editKind == EditKind::Whole && m_gateEdit)
        return false;
    return true;
}

void TRecieve_Rent::editJob()
{
    // The kind is set to Whole before beginEdit, so mayBeginEntry applies the level gate to this
    // edit.
    m_editKind = EditKind::Whole;
    entry().beginEdit();
}

void TRecieve_Rent::beginPart(EditKind kind)
{
    // The kind is set before beginEdit because mayBeginEntry, beginEntry and entryStateChanged
    // read it while the edit begins; if the edit is refused it falls back to Whole, so a later add
    // or edit is not treated as a partial one.
    m_editKind = kind;
    if (!entry().beginEdit())
        m_editKind = EditKind::Whole;
}

void TRecieve_Rent::finishJob() { beginPart(EditKind::Finish); }
void TRecieve_Rent::returnJob() { beginPart(EditKind::Return); }
void TRecieve_Rent::changeMechanic() { beginPart(EditKind::Mechanic); }

void TRecieve_Rent::beginEntry(Mode mode)
{
    // A new job starts from empty boxes, today's received date, empty dates elsewhere, no lines
    // and the settings' tax rate, and the vehicle picker opens at once.
    if (mode == Mode::Add) {
        m_editKind = EditKind::Whole;
        clearBoxes();
        m_owner = QSqlRecord();
        m_keptTerm.clear();
        setBoxText(QStringLiteral("SERV_NO"), kTempNumber);
        setBoxText(QStringLiteral("SERV_DATE"), DateToThaiText(QDate::currentDate()));
        for (const char *c : {"EVAL_DATE", "FINI_DATE", "RECV_DATE", "DUE_DATE"})
            setBoxText(col(c), AppTexts::emptyDate);
        applyTaxSystem(); // the tax rate of a new job is the settings' system
        loadLines(QString());
        showAmounts();
        openVehiclePicker();
        return;
    }
    // An edit only moves the focus, except that a finish sets the status to 1 and a return sets it
    // to 2 before the user types.
    switch (m_editKind) {
    case EditKind::Whole:
        box(QStringLiteral("SERV_DATE"))->setFocus();
        break;
    case EditKind::Finish:
        setStatus(1);
        box(QStringLiteral("FINI_DATE"))->setFocus();
        break;
    case EditKind::Return:
        setStatus(2);
        box(QStringLiteral("RECV_DATE"))->setFocus();
        break;
    case EditKind::Mechanic:
        m_mechanic->setFocus();
        break;
    }
}

bool TRecieve_Rent::checkEntry(Mode)
{
    // The received date is the one date that must be filled; the others may stay empty.
    const QString received = boxText(QStringLiteral("SERV_DATE"));
    if (isEmptyDate(received)) {
        Prompts::get().message(AppTexts::incomplete);
        box(QStringLiteral("SERV_DATE"))->setFocus();
        return false;
    }
    // Every date typed must be one; an empty one is simply not set yet.
    for (const char *c : {"SERV_DATE", "EVAL_DATE", "FINI_DATE", "RECV_DATE"}) {
        const QString text = boxText(col(c));
        if (isEmptyDate(text) || isDate(text))
            continue;
        Prompts::get().message(kBadDate);
        box(col(c))->setFocus();
        return false;
    }
    // The term must be one of the credit terms listed, so free text typed into the term box cannot
    // be saved.
    if (!TermLists::creditTerms().contains(m_term->currentText())) {
        Prompts::get().message(kBadTerm);
        m_term->setFocus();
        return false;
    }
    return true;
}

QVariantMap TRecieve_Rent::headerValues(Mode mode)
{
    // The due date is worked out again here from the returned date and the term, and the box is
    // updated to match, so a stale box value is never stored.
    const QString term = m_term->currentText();
    const QString returned = storedDate(boxText(QStringLiteral("RECV_DATE")));
    // Worked out again here, whatever the box showed.
    const QString due = isEmptyDate(returned) ? AppTexts::emptyDate : DueDateByTerm(returned, term);
    setBoxText(QStringLiteral("DUE_DATE"), due);
    const QString number = mode == Mode::Add ? numberHead() : currentNumber();
    // The character just after the number's prefix is turned into an integer for billingKey; a
    // non-digit gives 0 through QString::toInt.
    const QString kind = number.mid(DocumentNumber::prefixLength, 1);
    const QString custNo = boxText(QStringLiteral("CUST_NO"));

    // The mechanic chosen by name; a name that is no mechanic's has no code and no share.
    QString makerNo;
    double makerPerc = 0;
    // Looked up by the name in the combo box; when several makers share a name, the first row's
    // code and share are used.
    const auto makers = conn().rows(QStringLiteral("select mak_no, mak_name, mak_com from maker where mak_name =:q_t_name "),
                                    {{QStringLiteral("q_t_name"), m_mechanic->currentText()}});
    if (!makers.isEmpty()) {
        makerNo = makers.first().value(0).toString();
        makerPerc = makers.first().value(2).toDouble();
    }
    // The box values come first and the window's own values overwrite any column of the same name,
    // so RECV_DATE, for example, is stored in its stored-date form.
    QVariantMap values = boxValues();
    const std::pair<const char *, QVariant> own[] = {
        {"PBILL", billingKey(returned, kind.toInt(), custNo)},
        {"OF_NO", m_officeNo},
        {"CUST_CRE", term},
        {"DISCOUNT", discountPercent()},
        {"TAX", m_taxRate},
        {"MAKER_NO", makerNo},
        {"MAKER_PERC", makerPerc},
        {"RECV_DATE", returned},
        {"DUE_DATE", due},
        {"PROCESS", status()},
        {"FG_OK", term == QStringLiteral("สด") ? 1 : 0},
        {"TYPE_BUSINESS", QString::number(m_goodsKind)},
    };
    for (const auto &[column, value] : own)
        values.insert(col(column), value);
    return values;
}


void TRecieve_Rent::afterSave(Mode)
{
    // The kind returns to Whole, so the next edit starts as a whole edit unless a partial command
    // sets it again.
    m_editKind = EditKind::Whole;
    box(QStringLiteral("SERV_DATE"))->setFocus();
}

void TRecieve_Rent::afterCancel(Mode)
{
    // Going back to the main page also closes any open picker overlay through showPage.
    m_editKind = EditKind::Whole;
    showPage(MainPage);
    box(QStringLiteral("SERV_DATE"))->setFocus();
}

void TRecieve_Rent::entryStateChanged()
{
    // The lifecycle reports states while the window is still being built, before the buttons and
    // boxes exist.
    if (!m_built)
        return;
    const bool entering = entry().isEntering();
    const bool overlay = entry().overlayOpen();
    // A finish, a return or a change of mechanic leaves the rest of the job as it is.
    if (entering && mode() == Mode::Edit && m_editKind != EditKind::Whole) {
        // Every partial edit may change the mechanic, term, discount and remark; a finish adds the
        // finish date, a return adds the returned date, and a mechanic change adds all three
        // dates.
        QStringList writable = {QStringLiteral("MAKER_NAME"), QStringLiteral("CUST_CRE"), QStringLiteral("DISCOUNT"),
                                QStringLiteral("REM2")};
        if (m_editKind == EditKind::Finish)
            writable << QStringLiteral("FINI_DATE");
        else if (m_editKind == EditKind::Return)
            writable << QStringLiteral("RECV_DATE");
        else
            writable << QStringLiteral("EVAL_DATE") << QStringLiteral("FINI_DATE") << QStringLiteral("RECV_DATE");
        // The OR only ever makes a box read-only, so a box already locked stays locked.
        for (auto it = m_boxes.constBegin(); it != m_boxes.constEnd(); ++it)
            if (auto *e = qobject_cast<QLineEdit *>(it.value()))
                e->setReadOnly(e->isReadOnly() || !writable.contains(it.key()));
            else if (auto *p = qobject_cast<QPlainTextEdit *>(it.value()))
                p->setReadOnly(p->isReadOnly() || !writable.contains(it.key()));
    }
    // The picker button picks a vehicle while a whole job is entered, and searches the
    // registrations while browsing.
    m_pick->setEnabled(!overlay && (!entering || m_editKind == EditKind::Whole));
    // Parts and printing need a saved job on screen; the level gate holds the edit off.
    const bool hasJob = !currentRecord().isEmpty();
    // The job buttons are set only while browsing with no overlay open; during an entry or an
    // overlay they are left as they are.
    if (!entering && !overlay) {
        for (const char *b : {"partsButton", "receiptButton", "returnNoteButton", "partsListButton", "finishButton",
                              "returnButton", "mechanicButton"})
            button(col(b))->setEnabled(hasJob);
        entry().button(EntryCommand::Edit)->setEnabled(hasJob && !m_gateEdit);
        entry().button(EntryCommand::Delete)->setEnabled(hasJob);
    }
    // The record moves are updated only while browsing.
    if (!entering)
        m_nav->setMoves(hasPrior(), hasNext());
}

// ---- parts window and printed documents -----------------------------------------------------

void TRecieve_Rent::openParts()
{
    const QString number = currentNumber();
    // Only a saved job that is shown may open its parts, never one being entered or one under an
    // overlay.
    if (entry().isEntering() || entry().overlayOpen() || number.isEmpty())
        return;
    // This window stays disabled until partsClosed; the number is captured by value, so
    // partsClosed comes back to the job that opened the parts.
    setEnabled(false);
    m_parts = new Tbetween(number);
    connect(m_parts, &Tbetween::closed, this, [this, number] { partsClosed(number); });
    WindowHost::open(m_parts);
    keepPartsOnTop();
}

void TRecieve_Rent::keepPartsOnTop()
{
    // This window waits for the parts window: a click on it (its title bar works while it is
    // off) would raise it over the parts window, which then looks like a hang. The parts window
    // is brought back over it at once.
    QMdiArea *area = WindowHost::area();
    if (!area || !m_parts)
        return;
    // The parts window is the connection's context, so the connection ends when it is destroyed;
    // the zero-delay timer lets the current activation finish before the parts frame is made
    // active again.
    connect(area, &QMdiArea::subWindowActivated, m_parts, [this, area](QMdiSubWindow *sub) {
        if (!sub || sub->widget() != this || !m_parts)
            return;
        QTimer::singleShot(0, m_parts, [this, area] {
            if (auto *partsFrame = qobject_cast<QMdiSubWindow *>(m_parts->parentWidget()))
                area->setActiveSubWindow(partsFrame);
        });
    });
}

void TRecieve_Rent::partsClosed(const QString &number)
{
    // The row of the job is looked up again: when it is another row the list moves there, and
    // otherwise, including a job no longer found, the current row is shown again.
    setEnabled(true);
    // The lines and the stored amounts were written together by the parts window: show them.
    guarded([&] {
        const int row = findNumber(number);
        if (row >= 0 && row != currentRow())
            setCurrentRow(row);
        else
            reshowCurrent();
    });
    // The buttons are refreshed once the window is enabled again.
    entryStateChanged();
}

void TRecieve_Rent::printReceipt() { print(PrintKind::Receipt); }
void TRecieve_Rent::printReturnNote() { print(PrintKind::ReturnNote); }
void TRecieve_Rent::printPartsList() { print(PrintKind::PartsList); }

void TRecieve_Rent::print(PrintKind kind)
{
    // Only a job that is saved and shown: never one half entered.
    if (entry().isEntering() || entry().overlayOpen() || currentNumber().isEmpty())
        return;
    guarded([&] {
        PrintState s;
        s.kind = kind;
        s.number = currentNumber();
        // The drawer opens as the return note is printed; a drawer that is not there does not
        // stop the note.
        if (kind == PrintKind::ReturnNote)
            s.printing = [] { CashDrawer::get().open(QStringLiteral("COM1")); };
        // The drawer is opened only from inside printing, which only the opener calls, so with no
        // opener installed nothing is previewed and no drawer opens.
        if (documentOpener())
            documentOpener()(s);
    });
}
