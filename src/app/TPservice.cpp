/*
 * Main window: an MDI area for every subsystem window, a menu bar whose actions and top menus are
 * kept by object name in m_commands, and the start-up and shut-down sequence. The constructor
 * reads the app-path file, checks the database and starts logged out. After the first show, a
 * timer starts a low-priority damage-check thread and the start-up backup. Levels 1-5 enable items
 * from the rights table, while logout or an invalid level falls back to the logged-out set.
 * Closing asks once about unsaved entries, stops background work, closes windows and the
 * connection, then runs the close backup.
 */
#include "app/TPservice.h"

#include "app/AutoBackup.h"
#include "data/DatabaseBackup.h"
#include "app/TAboutMe.h"
#include "app/WindowCatalog.h"
#include "core/AppTexts.h"
#include "ui/UnsavedEntry.h"
#include "ui/WindowHost.h"
#include "data/AppSettings.h"
#include "data/DatabaseFiles.h"
#include "platform/FileOpener.h"
#include "platform/Prompts.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPixmap>
#include <QThread>
#include <QTimer>

const QString TPservice::caption = QStringLiteral(
    " Velquin Rodanza 3.0  < โปรแกรมบริหารงานพาหนะ >  Tessavo  บริการหลังการขาย www.tessavo.example");

namespace {
const QString makerWebAddress = QStringLiteral("http://www.tessavo.example/");
// Milliseconds between the first show and startBackgroundWork.
constexpr int backgroundStartDelayMs = 500;

// Top menus by name.
const QString menuPassword = QStringLiteral("mmPassword");
const QString menuVehicle = QStringLiteral("mmVehicle");
const QString menuFuel = QStringLiteral("mmFuel");
const QString menuService = QStringLiteral("mmService");
const QString menuReference = QStringLiteral("mmReference");
const QString menuReport = QStringLiteral("mmReport");
const QString menuHelp = QStringLiteral("mmHelp");

// Which items each level may open (1-5); items not listed follow their top menu.
struct Right
{
    const char *name;
    // Indexed by level minus one: level 4 reads level[3].
    bool level[5];
};
// Disabling a top menu's action makes its whole submenu unreachable, so items not listed here,
// such as N24 or mCustomer, follow their menu. For example, level 3 gets mmVehicle and
// mref_vihicle but not muse_vehicle, and level 5 gets no mmReference.
const Right rights[] = {
    {"mmVehicle", {true, true, true, true, true}},
    {"mref_vihicle", {true, true, true, false, false}},
    {"muse_vehicle", {true, true, false, false, true}},
    {"muse_accident", {true, true, false, false, true}},
    {"mmFuel", {true, true, true, true, true}},
    {"mref_headfuel", {true, true, true, false, false}},
    {"minstock_fuel", {true, true, false, true, false}},
    {"muse_fuel", {true, true, false, false, true}},
    {"mmService", {true, true, true, true, true}},
    {"mRecieve", {true, true, false, false, true}},
    {"mInstock", {true, true, false, true, false}},
    {"mmchose_data", {true, false, false, false, false}},
    {"mExit", {true, true, true, true, true}},
    {"mmReference", {true, true, true, false, false}},
    {"mmReport", {true, true, false, false, false}},
    {"mmHelp", {true, true, true, true, true}},
};

// Drawn at run time as a 20×20 picture: a rounded body, a smaller rounded top and two black
// wheels.
QIcon productIcon()
{
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x1f, 0x5f, 0xa8));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(1, 6, 18, 8), 3, 3);
    p.drawRoundedRect(QRectF(5, 3, 10, 6), 2, 2);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(5.5, 15), 2.5, 2.5);
    p.drawEllipse(QPointF(14.5, 15), 2.5, 2.5);
    return QIcon(pm);
}
} // namespace

TPservice::TPservice(const QString &workingFolder, QWidget *parent)
    : QMainWindow(parent), m_workingFolder(workingFolder.isEmpty() ? QDir::currentPath() : workingFolder)
{
    setObjectName(QStringLiteral("TPservice"));
    setWindowTitle(caption);
    m_area = new QMdiArea(this);
    m_area->setObjectName(QStringLiteral("frameArea"));
    m_area->setBackground(QColor(0xc0, 0xc0, 0xc0)); // silver grey
    setCentralWidget(m_area);
    // Windows opened through WindowHost land in this area; the destructor unregisters it only if
    // it is still this one.
    WindowHost::setArea(m_area);

    // Hidden and disabled; it only holds the raw text read from the app-path file.
    m_pathBox = new QPlainTextEdit(this);
    m_pathBox->setObjectName(QStringLiteral("pathBox"));
    m_pathBox->setVisible(false);
    m_pathBox->setEnabled(false);

    buildMenu();
    m_startupBackup = new AutoBackup::AtStartup(this);
    // Both slots run on finished in connection order; the second refreshes the status-bar backup
    // note without a box.
    connect(m_startupBackup, &AutoBackup::AtStartup::finished, this, &TPservice::startupBackupFinished);
    connect(m_startupBackup, &AutoBackup::AtStartup::finished, this, [this] { showBackupWarning(false); });

    // Start-up steps, in order. The damage check and the daily backup read the whole file:
    // they wait for the window to show (startBackgroundWork).
    loadAppPath();
    // With no database path there is nothing to check, and m_check keeps its default.
    if (!AppSettings::databasePath().isEmpty())
        checkDatabase();
    AppSettings::setUserLevel(0);
    applyLoggedOut();
    // Status-bar note only; the box is kept for a login at level 1 or 2.
    showBackupWarning(false);
    command(menuPassword)->setVisible(true);
    // Kept visible, though applyLoggedOut has just disabled it until login.
    command(QStringLiteral("mmchose_data"))->setVisible(true);
}

TPservice::~TPservice()
{
    // The damage thread holds a pointer to this window's check object, so it is stopped and joined
    // before members go.
    stopBackgroundWork();
    if (WindowHost::area() == m_area)
        WindowHost::setArea(nullptr);
    // Cleared only if it is still this window's file, so a newer registration is left intact.
    if (DatabaseFiles::appPathFile() == m_appPathFile)
        DatabaseFiles::setStartupAppPathFile(QString());
}

void TPservice::checkDatabase()
{
    // Keeps no connection open: the repair and compaction of the file need it to themselves.
    try {
        m_check = DatabaseCheck::atStartup(AppSettings::databasePath());
    } catch (const DbError &e) {
        m_check.verdict = DatabaseCheck::Verdict::NotDatabase;
        m_check.message = e.text();
    }
    // A Ready verdict is silent.
    if (m_check.verdict == DatabaseCheck::Verdict::Ready)
        return;
    // A file that is neither Ready nor usable loses its path; in every case that is not Ready, the
    // outcome is told.
    if (!m_check.usable()) {
        // No window may work on a file the check refused; the repair window still reads
        // app_path.txt for itself.
        AppSettings::setDatabasePath(QString());
    }
    tellStartupCheck();
}

void TPservice::tellStartupCheck()
{
    // Upgraded and ReadOnly count as warnings: a plain note and an info box. Every other verdict
    // gets a bold red note and an error box.
    const bool warning = m_check.verdict == DatabaseCheck::Verdict::Upgraded
                         || m_check.verdict == DatabaseCheck::Verdict::ReadOnly;
    // Stays in view after the box is gone; damage found later takes the place of a warning.
    auto *note = findChild<QLabel *>(QStringLiteral("startupNote"));
    // Created once and reused, so damage found later overwrites the same note.
    if (!note) {
        note = new QLabel;
        note->setObjectName(QStringLiteral("startupNote"));
        statusBar()->addWidget(note, 1);
    }
    // The bar shows the first line and the tooltip shows all of it; for a message "A\nB" the bar
    // shows "A".
    note->setText(m_check.message.section(QLatin1Char('\n'), 0, 0));
    note->setToolTip(m_check.message);
    note->setStyleSheet(warning ? QString() : QStringLiteral("color: #a00000; font-weight: bold"));
    if (warning)
        Prompts::get().info(m_check.message);
    else
        Prompts::get().error(m_check.message);
}

void TPservice::loadAppPath()
{
    const QString file = QDir(m_workingFolder).filePath(AppSettings::appPathFileName);
    // The database-choice and repair windows use this same file.
    m_appPathFile = QFileInfo(file).absoluteFilePath();
    DatabaseFiles::setStartupAppPathFile(m_appPathFile);
    QFile f(file);
    // A failed read clears the folder and leaves pathBox empty.
    if (!f.open(QIODevice::ReadOnly)) {
        AppSettings::setDatabaseFolder(QString());
        Prompts::get().error(QStringLiteral("อ่านแฟ้ม %1 ไม่ได้ จึงไม่ทราบที่เก็บฐานข้อมูล\n"
                                            "เลือกฐานข้อมูลได้ที่เมนู Password → เลือกฐานข้อมูล หลัง Login")
                                 .arg(QDir::toNativeSeparators(file)));
        return;
    }
    const QString raw = QString::fromUtf8(f.readAll());
    m_pathBox->setPlainText(raw);
    AppSettings::setDatabaseFolder(AppSettings::normaliseFolder(raw));
    // An emptied file would otherwise leave every window failing without a word on why.
    if (AppSettings::databaseFolder().isEmpty())
        Prompts::get().error(QStringLiteral("แฟ้ม %1 ไม่มีชื่อโฟลเดอร์ จึงไม่ทราบที่เก็บฐานข้อมูล\n"
                                            "เลือกฐานข้อมูลได้ที่เมนู Password → เลือกฐานข้อมูล หลัง Login")
                                 .arg(QDir::toNativeSeparators(file)));
}

// A second action with the same name would replace the first in m_commands; the lambda captures
// the name by value.
QAction *TPservice::addCommand(QMenu *menu, const QString &text, const QString &name)
{
    QAction *a = menu->addAction(text);
    a->setObjectName(name);
    m_commands.insert(name, a);
    connect(a, &QAction::triggered, this, [this, name] { runCommand(name); });
    return a;
}

void TPservice::buildMenu()
{
    QMenuBar *bar = menuBar();

    // An icon-only action sits directly on the bar with no menu; it opens the product page through
    // runCommand.
    QAction *product = bar->addAction(productIcon(), QString());
    product->setObjectName(QStringLiteral("mProduct"));
    m_commands.insert(product->objectName(), product);
    connect(product, &QAction::triggered, this, [this] { runCommand(QStringLiteral("mProduct")); });

    auto topMenu = [&](const QString &title, const QString &name) {
        QMenu *m = bar->addMenu(title);
        m->setObjectName(name);
        // The menu's own action takes the menu's name and is stored, so enabling or disabling that
        // name switches the whole menu.
        m->menuAction()->setObjectName(name);
        m_commands.insert(name, m->menuAction());
        return m;
    };

    QMenu *m = topMenu(QStringLiteral("Password"), menuPassword);
    addCommand(m, QStringLiteral("Login"), QStringLiteral("Login1"));
    m->addSeparator();
    addCommand(m, QStringLiteral("เลือกฐานข้อมูล"), QStringLiteral("mmchose_data"));
    addCommand(m, QStringLiteral("ตรวจซ่อมฐานข้อมูล"), QStringLiteral("mmdata_tools"));
    m->addSeparator();
    addCommand(m, QStringLiteral("Logout"), QStringLiteral("Logout1"));
    m->addSeparator();
    addCommand(m, QStringLiteral("เ&ลิก  (Exit)"), QStringLiteral("mExit"));

    m = topMenu(QStringLiteral("งานพาหนะ"), menuVehicle);
    addCommand(m, QStringLiteral("ทะเบียนพาหนะ"), QStringLiteral("mref_vihicle"));
    m->addSeparator();
    addCommand(m, QStringLiteral("การใช้งานพาหนะ"), QStringLiteral("muse_vehicle"));
    m->addSeparator();
    addCommand(m, QStringLiteral("การเกิดอุบัติเหตุ"), QStringLiteral("muse_accident"));

    m = topMenu(QStringLiteral("งานเชื้อเพลิง"), menuFuel);
    addCommand(m, QStringLiteral("หัวจ่ายเชื้อเพลิง"), QStringLiteral("mref_headfuel"));
    m->addSeparator();
    addCommand(m, QStringLiteral("นำเข้าเชื้อเพลิง"), QStringLiteral("minstock_fuel"));
    addCommand(m, QStringLiteral("การใช้งานเชื้อเพลิง"), QStringLiteral("muse_fuel"));

    m = topMenu(QStringLiteral("งานซ่อมบำรุง"), menuService);
    addCommand(m, QStringLiteral("รับงาน / ส่งงาน"), QStringLiteral("mRecieve"));
    addCommand(m, QStringLiteral("นำอะไหล่เข้า Stock"), QStringLiteral("mInstock"));
    m->addSeparator();
    addCommand(m, QStringLiteral("ประวัติการใช้อะไหล่ .."), QStringLiteral("N24"));
    addCommand(m, QStringLiteral("ประวัติการซ่อม ( หมายเลขทะเบียน)"), QStringLiteral("SN1"));
    addCommand(m, QStringLiteral("ประวัติการซ่อม (ชื่อผู้ครอบครอง)"), QStringLiteral("N27"));

    m = topMenu(QStringLiteral("ข้อมูลอ้างอิง"), menuReference);
    addCommand(m, QStringLiteral("ผู้ครอบครอง / หน่วยงาน"), QStringLiteral("mCustomer"));
    addCommand(m, QStringLiteral("ประเภทพาหนะ"), QStringLiteral("N44"));
    m->addSeparator();
    addCommand(m, QStringLiteral("ประเภทเชื้อเพลิง"), QStringLiteral("N19"));
    addCommand(m, QStringLiteral("ถังเก็บเชื้อเพลิง"), QStringLiteral("N4"));
    m->addSeparator();
    addCommand(m, QStringLiteral("พนักงานขับพาหนะ"), QStringLiteral("N43"));
    m->addSeparator();
    addCommand(m, QStringLiteral("อะไหล่ / ค่าบริการ"), QStringLiteral("mPart"));
    addCommand(m, QStringLiteral("ผู้ขาย"), QStringLiteral("N22"));
    addCommand(m, QStringLiteral("ช่าง"), QStringLiteral("mm_maker"));
    addCommand(m, QStringLiteral("พนักงาน Office"), QStringLiteral("N14"));
    m->addSeparator();
    addCommand(m, QStringLiteral("สถานประกอบการ"), QStringLiteral("N551"));
    addCommand(m, QStringLiteral("ระบบการทำงาน"), QStringLiteral("N18"));

    m = topMenu(QStringLiteral("รายงาน"), menuReport);
    addCommand(m, QStringLiteral("ทะเบียนพาหนะ"), QStringLiteral("N35"));
    addCommand(m, QStringLiteral("การใช้พาหนะ"), QStringLiteral("N7"));
    addCommand(m, QStringLiteral("อุบัติเหตุ"), QStringLiteral("N13"));
    addCommand(m, QStringLiteral("สรุปค่าใช้จ่าย ผู้ครอบครอง / หน่วยงาน"), QStringLiteral("mRepOwners"));
    m->addSeparator();
    addCommand(m, QStringLiteral("STOCK เชื้อเพลิง"), QStringLiteral("N5"));
    addCommand(m, QStringLiteral("การใช้งานเชื้อเพลิง"), QStringLiteral("N34"));
    addCommand(m, QStringLiteral("ประสิทธิภาพการใช้เชื้อเพลิง (กม./ลิตร)"), QStringLiteral("mRepEconomy"));
    m->addSeparator();
    addCommand(m, QStringLiteral("การดำเนินการซ่อม"), QStringLiteral("mRep1"));
    addCommand(m, QStringLiteral("ชื่อผู้ที่นำสินค้ามาซ่อม "), QStringLiteral("mRep2"));
    addCommand(m, QStringLiteral("สินค้าที่ยังไม่ได้ส่งคืน / ส่งงาน"), QStringLiteral("mRep5"));
    addCommand(m, QStringLiteral("ผลงานช่าง"), QStringLiteral("mRep6"));
    m->addSeparator();
    addCommand(m, QStringLiteral("ทะเบียนอะไหล่"), QStringLiteral("N1"));
    addCommand(m, QStringLiteral("อะไหล่ถึงจุดสั่งซื้อ"), QStringLiteral("mRep7"));

    m = topMenu(QStringLiteral("HELP"), menuHelp);
    addCommand(m, QStringLiteral("คู่มืองานทะเบียน-เชื้อเพลิง"), QStringLiteral("mHowto"));
    addCommand(m, QStringLiteral("คู่มืองานซ่อมบำรุง"), QStringLiteral("N28"));
    addCommand(m, QStringLiteral("คำถามที่ถามบ่อย (FAQ)"), QStringLiteral("LAN1"));
    addCommand(m, QStringLiteral("อื่น ๆ ") + QStringLiteral("www.tessavo.example"), QStringLiteral("N3"));
    m->addSeparator();
    addCommand(m, QStringLiteral("เกี่ยวกับเรา"), QStringLiteral("mAbout"));
}

// Returns null for an unknown name; callers here use the result directly, so each name they pass
// must have been added in buildMenu.
QAction *TPservice::command(const QString &name) const
{
    return m_commands.value(name, nullptr);
}

// Items in neither list keep their state; Login1, Logout1 and mmdata_tools are never touched here,
// so they stay enabled.
void TPservice::applyLoggedOut()
{
    const QStringList off = {menuVehicle, menuFuel, menuService, QStringLiteral("mRecieve"),
                             QStringLiteral("mInstock"), menuReference, menuReport,
                             QStringLiteral("mmchose_data")};
    const QStringList on = {menuPassword, menuHelp, QStringLiteral("mExit")};
    for (const QString &n : off)
        command(n)->setEnabled(false);
    for (const QString &n : on)
        command(n)->setEnabled(true);
}

void TPservice::applyLevel(int level)
{
    // For example, 0 or 6 resets the level to 0 and uses the logged-out set.
    if (level < 1 || level > 5) {
        AppSettings::setUserLevel(0);
        applyLoggedOut();
        return;
    }
    for (const Right &r : rights)
        command(QString::fromLatin1(r.name))->setEnabled(r.level[level - 1]);
    // Only levels 1 and 2 may get the box, and only once per window.
    if (level <= 2)
        showBackupWarning(true);
}

void TPservice::showBackupWarning(bool box)
{
    const QString folder = AppSettings::databaseFolder();
    // The note is empty when no folder is known or when DatabaseBackup reports nothing; either way
    // the line is hidden.
    const QString note = folder.isEmpty() ? QString() : DatabaseBackup::failedNote(folder);
    auto *line = findChild<QLabel *>(QStringLiteral("backupNote"));
    if (note.isEmpty()) {
        if (line)
            line->hide();
        return;
    }
    if (!line) {
        line = new QLabel;
        line->setObjectName(QStringLiteral("backupNote"));
        line->setStyleSheet(QStringLiteral("color: #a00000; font-weight: bold"));
        // A permanent widget sits on the right and is not covered by temporary messages, unlike
        // the startup note.
        statusBar()->addPermanentWidget(line);
    }
    line->setText(note.section(QLatin1Char('\n'), 0, 0));
    line->setToolTip(note);
    line->show();
    if (box && !m_backupWarningShown) {
        m_backupWarningShown = true;
        Prompts::get().error(note);
    }
}

void TPservice::runCommand(const QString &name)
{
    // Built once on first use; these names open a page or a web address instead of a window.
    static const QHash<QString, QString> helpFiles = {
        {QStringLiteral("mProduct"), QStringLiteral("Product/product.html")},
        {QStringLiteral("mHowto"), QStringLiteral("HB_Rodanza50.html")},
        {QStringLiteral("N28"), QStringLiteral("HB_Rdz_Service50.html")},
        {QStringLiteral("LAN1"), QStringLiteral("FAQ_Rodanza50.html")},
        {QStringLiteral("N3"), makerWebAddress},
    };
    if (helpFiles.contains(name)) {
        FileOpener::get().open(helpFiles.value(name));
        return;
    }
    if (name == QLatin1String("mExit")) {
        close();
        return;
    }
    if (name == QLatin1String("Logout1")) {
        AppSettings::setUserLevel(0);
        applyLoggedOut();
        return;
    }
    if (name == QLatin1String("mAbout")) {
        auto *about = new TAboutMe(this, m_workingFolder);
        about->show();
        return;
    }
    // The receive window is opened with job kind 1 set beforehand.
    if (name == QLatin1String("mRecieve"))
        AppSettings::setJobKind(1);
    openWindow(name);
}

void TPservice::openWindow(const QString &name)
{
    // Names that WindowCatalog does not create open nothing.
    QWidget *w = WindowCatalog::create(name);
    if (w)
        WindowHost::open(w);
}

bool TPservice::startupBackupRunning() const
{
    return m_startupBackup->running();
}

void TPservice::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    // Only the first show starts background work; later shows, such as after a restore, do nothing
    // more.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // A moment after the window is on the screen, so that its first painting and the user's
    // first clicks do not share the machine with reading the whole file.
    QTimer::singleShot(backgroundStartDelayMs, this, &TPservice::startBackgroundWork);
}

void TPservice::startBackgroundWork()
{
    // The timer can fire after closing began, and nothing is started then.
    if (m_closing)
        return;
    const QString path = AppSettings::databasePath();
    // The thread starts only when a path is set, the check asks for it, and no thread is running.
    if (!path.isEmpty() && DatabaseCheck::needsDamageCheck(m_check) && !m_damageThread) {
        // The check is owned here and the thread holds only a raw pointer. It stays valid because
        // each reset happens after a wait on the thread.
        m_damageCheck = std::make_unique<DatabaseCheck::DamageCheck>(path);
        DatabaseCheck::DamageCheck *check = m_damageCheck.get();
        m_damageThread = QThread::create([this, check] {
            const DatabaseCheck::Result r = check->run();
            // The result is carried back to the GUI thread by a queued call with this as context.
            QMetaObject::invokeMethod(this, [this, r] { damageCheckDone(r); }, Qt::QueuedConnection);
        });
        m_damageThread->start(QThread::LowPriority);
    }
    // The start-up backup starts whether or not a damage check runs.
    m_startupBackup->start();
}

void TPservice::stopDamageCheck()
{
    if (!m_damageThread)
        return;
    // Order matters: ask it to stop, wait for the thread to end, then free the thread and the
    // check. Freeing the check first would leave the thread using freed memory.
    m_damageCheck->stop();
    m_damageThread->wait();
    delete m_damageThread;
    m_damageThread = nullptr;
    m_damageCheck.reset();
}

void TPservice::stopBackgroundWork()
{
    stopDamageCheck();
    if (m_startupBackup)
        m_startupBackup->stop();
}

void TPservice::damageCheckDone(const DatabaseCheck::Result &r)
{
    // A null thread means stopDamageCheck already ran, so a queued result that arrives later is
    // dropped.
    if (!m_damageThread)
        return; // stopped: what it found, if anything, is not complete
    // The result is posted just before the thread returns, so this wait is brief and ensures the
    // thread has finished before it is deleted.
    m_damageThread->wait();
    delete m_damageThread;
    m_damageThread = nullptr;
    // Repair stops it (it checks the pages itself): nothing is known then.
    m_check.pagesChecked = !m_damageCheck->stopped();
    m_damageCheck.reset();
    const bool damaged = r.verdict == DatabaseCheck::Verdict::Damaged;
    // Only damage is reported, and not while closing; it replaces the startup note and its box.
    if (damaged && !m_closing) {
        m_check.verdict = r.verdict;
        m_check.message = r.message;
        tellStartupCheck();
    }
    // Emitted for every result that was not dropped above, damaged or not.
    emit damageCheckFinished(damaged);
}

void TPservice::closeEvent(QCloseEvent *e)
{
    // m_closing makes any later close event skip straight to accept.
    if (!m_closing) {
        // One question for every open window whose entry holds typing not saved; No keeps the
        // program and the typing.
        QVector<QWidget *> unsaved;
        for (QMdiSubWindow *sub : m_area->subWindowList())
            if (QWidget *w = sub->widget(); w && UnsavedEntry::inWindow(w))
                unsaved << w;
        if (!unsaved.isEmpty()) {
            if (!Prompts::get().askYesNo(UnsavedEntry::question)) {
                // No ignores the close and leaves m_closing false, so the user can try again.
                e->ignore();
                return;
            }
            for (QWidget *w : unsaved)
                UnsavedEntry::agreeToDrop(w);
        }
        m_closing = true;
        // Neither may tell anything once the user is closing; the close backup follows.
        stopBackgroundWork();
        Prompts::get().info(QStringLiteral(
            "                ...หลังจากปิดโปรแกรมนี้แล้ว  ควรสำรองข้อมูล ด้วย...   \n"
            "   อ่านวิธีสำรองข้อมูลได้ที่ HELP\n"
            "\n"
            "                พบการใช้งานไม่ถูกลิขสิทธิ์ กรุณาแจ้ง Tessavo... "));
        m_area->closeAllSubWindows();
        m_conn.close();
        // With every window's connection closed; a failure is told and the program still ends.
        AutoBackup::atClose();
    }
    e->accept();
}
