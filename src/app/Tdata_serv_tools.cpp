/*
 * Runs repair and compact on the database that the start-up file names, lists the backups kept for
 * that folder, makes a backup on request, and shows the maintenance log. A tool run goes through
 * run, which calls pointAtFile to read the start-up file, store the database path in AppSettings
 * and open m_conn, then closes m_conn and hands the path either to runOnServer (for a connection
 * file) or to the local DatabaseMaintenance call. Afterwards showOfficeName opens m_conn briefly,
 * and refreshOperations reloads the log on its own connection. The buttons are disabled while a
 * tool runs.
 */
#include "app/Tdata_serv_tools.h"

#include "ui/FramePlacement.h"
#include "data/AppSettings.h"
#include "data/DatabaseBackup.h"
#include "data/DatabaseFiles.h"
#include "data/DatabaseServer.h"
#include "data/ServerMaintenance.h"
#include "core/AppTexts.h"
#include "data/DatabaseMaintenance.h"
#include "data/OperationsLog.h"
#include "platform/Prompts.h"

#include "core/ThaiDate.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QTreeWidget>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {
// Shown after a tool finishes, alone or under the server's report.
const QString doneText = QStringLiteral("เสร็จแล้ว ...");
}

Tdata_serv_tools::Tdata_serv_tools(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Tdata_serv_tools"));
    // The widget is destroyed once closed, so closeEvent is the last place m_conn is closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(" Velquin Data Tools"));

    m_compactButton = new QPushButton(QStringLiteral("Compact"));
    m_compactButton->setObjectName(QStringLiteral("compactButton"));
    m_repairButton = new QPushButton(QStringLiteral("Repair"));
    m_repairButton->setObjectName(QStringLiteral("repairButton"));
    m_quitButton = new QPushButton(QStringLiteral("เลิก"));
    m_quitButton->setObjectName(QStringLiteral("quitButton"));
    m_officeEdit = new QLineEdit;
    m_officeEdit->setObjectName(QStringLiteral("officeEdit"));
    m_officeEdit->setReadOnly(true);
    // Parented to the window but never added to the layout; it only carries the start-up file's
    // text for pointAtFile.
    m_pathBox = new QPlainTextEdit(this);
    m_pathBox->setObjectName(QStringLiteral("pathBox"));
    m_pathBox->setVisible(false);

    auto *officeLabel = new QLabel(QStringLiteral("สถานประกอบการ"));
    officeLabel->setBuddy(m_officeEdit);
    auto *g = new QGridLayout(this);
    g->addWidget(officeLabel, 0, 0);
    g->addWidget(m_officeEdit, 0, 1);
    g->addWidget(m_compactButton, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("สำหรับแก้ไขฐานข้อมูลที่มีขนาดโตผิดปกติ")), 1, 1);
    g->addWidget(m_repairButton, 2, 0);
    g->addWidget(new QLabel(QStringLiteral("สำหรับแก้ไขฐานข้อมูลที่มีปัญหา Index ไม่สามารถค้นหาข้อมูลได้")), 2, 1);
    g->addWidget(m_quitButton, 3, 0);

    m_backupList = new QTreeWidget;
    m_backupList->setObjectName(QStringLiteral("backupList"));
    m_backupList->setRootIsDecorated(false);
    m_backupList->setHeaderLabels({QStringLiteral("วันที่สำรอง"), QStringLiteral("ขนาด"), QStringLiteral("แฟ้ม")});
    m_backupList->setMinimumSize(560, 170);
    // The three retention counts fill the label's placeholders in order: daily, weekly, monthly.
    const DatabaseBackup::Retention kept = DatabaseBackup::retention();
    auto *backupLabel = new QLabel(QStringLiteral("ข้อมูลสำรอง (โฟลเดอร์ backup ข้างฐานข้อมูล เก็บชุดที่ผ่านการตรวจ "
                                                  "ล่าสุดของ %1 วัน %2 สัปดาห์ %3 เดือน)")
                                       .arg(kept.daily)
                                       .arg(kept.weekly)
                                       .arg(kept.monthly));
    backupLabel->setBuddy(m_backupList);
    m_backupButton = new QPushButton(QStringLiteral("สำรองข้อมูลเดี๋ยวนี้"));
    m_backupButton->setObjectName(QStringLiteral("backupButton"));
    g->addWidget(backupLabel, 4, 0, 1, 2);
    g->addWidget(m_backupList, 5, 0, 1, 2);
    g->addWidget(m_backupButton, 6, 0);
    // Who restored, moved, repaired or compacted the database, and when.
    m_operationsList = new QTreeWidget;
    m_operationsList->setObjectName(QStringLiteral("operationsList"));
    m_operationsList->setRootIsDecorated(false);
    m_operationsList->setHeaderLabels({QStringLiteral("วันเวลา"), QStringLiteral("งาน"), QStringLiteral("ผู้ใช้เครื่อง"),
                                       QStringLiteral("ผู้ใช้โปรแกรม"), QStringLiteral("แฟ้ม")});
    m_operationsList->setMinimumSize(560, 120);
    auto *operationsLabel = new QLabel(QStringLiteral("บันทึกการดูแลฐานข้อมูล (นำข้อมูลสำรองกลับมา คัดลอกไปเซิร์ฟเวอร์ ตรวจซ่อม บีบอัด)"));
    operationsLabel->setBuddy(m_operationsList);
    g->addWidget(operationsLabel, 7, 0, 1, 2);
    g->addWidget(m_operationsList, 8, 0, 1, 2);
    // The window takes the layout's size and cannot be resized by the user.
    g->setSizeConstraint(QLayout::SetFixedSize);
    connect(m_backupButton, &QPushButton::clicked, this, &Tdata_serv_tools::backupNow);

    // Both tool buttons go through run, which differs only in which DatabaseMaintenance or
    // ServerMaintenance call it makes.
    connect(m_compactButton, &QPushButton::clicked, this, [this] { run(Tool::Compact); });
    connect(m_repairButton, &QPushButton::clicked, this, [this] { run(Tool::Repair); });
    connect(m_quitButton, &QPushButton::clicked, this, [this] { FramePlacement::closeWindow(this); });
}

void Tdata_serv_tools::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Spontaneous shows come from the window system, such as a restore from minimised. The flag
    // makes the list load, centring and focus happen once, on the first show the program asks for.
    if (m_firstShowPending && !e->spontaneous()) {
        m_firstShowPending = false;
        refreshBackups();
        FramePlacement::centreFixed(this);
        m_compactButton->setFocus();
    }
}

// Returns false, after showing the error, when the start-up file cannot be read or the database
// does not open. The path is stored in AppSettings before the open, so a failed open still leaves
// the new path in place.
bool Tdata_serv_tools::pointAtFile()
{
    // The file the start-up read, so that the tools work on the database that is open.
    const QString file = DatabaseFiles::appPathFile();
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        Prompts::get().error(QStringLiteral("เปิดแฟ้ม %1 ไม่ได้\n%2")
                                 .arg(QDir::toNativeSeparators(file), f.errorString()));
        return false;
    }
    m_pathBox->setPlainText(QString::fromUtf8(f.readAll()));
    AppSettings::setDatabasePath(DatabaseServer::databasePathIn(AppSettings::normaliseFolder(m_pathBox->toPlainText())));
    try {
        m_conn.openProcessDatabase();
    } catch (const DbError &e) {
        Prompts::get().error(e.text());
        return false;
    }
    return true;
}

void Tdata_serv_tools::run(Tool tool)
{
    // Taken before pointAtFile changes the setting, so that refused can put it back.
    const QString pathBefore = AppSettings::databasePath();
    if (!pointAtFile())
        return;
    setButtonsEnabled(false);
    // The tools need the file to themselves, this window's connection included.
    m_conn.close();
    const QString path = AppSettings::databasePath();
    // A connection file means a server database. runOnServer re-enables the buttons and refreshes
    // the window itself, so the local branches below are skipped.
    if (DatabaseServer::isConnectionFile(path)) {
        runOnServer(tool, path);
        return;
    }
    if (tool == Tool::Repair) {
        try {
            // An empty log means the repair found nothing to report. A non-empty log is shown as
            // an error and again as a message.
            const QString log = DatabaseMaintenance::repair(path);
            if (log.isEmpty()) {
                Prompts::get().info(doneText);
            } else {
                Prompts::get().error(log);
                Prompts::get().message(log);
            }
        } catch (const DatabaseMaintenance::FileInUse &e) {
            Prompts::get().error(e.text());
        } catch (const DatabaseMaintenance::Refused &e) {
            refused(e, pathBefore);
            return;
        } catch (const DbError &e) {
            Prompts::get().error(e.text());
            Prompts::get().message(e.text());
        }
        setButtonsEnabled(true);
    } else {
        try {
            DatabaseMaintenance::compact(path);
            Prompts::get().info(doneText);
            setButtonsEnabled(true);
        } catch (const DatabaseMaintenance::FileInUse &e) {
            // Refused before anything was done: the buttons may be used again.
            Prompts::get().error(e.text());
            setButtonsEnabled(true);
        } catch (const DatabaseMaintenance::Refused &e) {
            refused(e, pathBefore);
            return;
        } catch (const DbError &e) {
            Prompts::get().message(e.text());
            Prompts::get().error(e.text());
        }
    }
    // Reopens the database to show the office name, then reloads the log list.
    showOfficeName();
    refreshOperations();
}

void Tdata_serv_tools::runOnServer(Tool tool, const QString &connectionFile)
{
    // The server's own equivalents; it serves the other users meanwhile, and the folder's file
    // (if any) is not touched.
    try {
        // reindex serves Repair and vacuum serves Compact. The text they return is stored as the
        // log note and shown to the user.
        const QString done = tool == Tool::Repair ? ServerMaintenance::reindex(connectionFile)
                                                  : ServerMaintenance::vacuum(connectionFile);
        // m_conn is closed at this point, so the log entry is written through this separate, named
        // connection to the same connection file. The connection ends with the try block.
        Connection c(QStringLiteral("d_h_tools_record"));
        c.open(connectionFile);
        OperationsLog::record(c, tool == Tool::Repair ? OperationsLog::Kind::Repair : OperationsLog::Kind::Compact,
                              connectionFile, done);
        Prompts::get().info(done + QLatin1Char('\n') + doneText);
    } catch (const DbError &e) {
        // A lock failure gets the shared lock text instead of the database's own text.
        Prompts::get().error(e.isLock() ? AppTexts::lockMessage : e.text());
    }
    setButtonsEnabled(true);
    showOfficeName();
    refreshOperations();
}

void Tdata_serv_tools::refused(const DbError &e, const QString &pathBefore)
{
    // Not a file of ours (or of a newer version): untouched, and no window is pointed at it.
    Prompts::get().error(e.text());
    AppSettings::setDatabasePath(pathBefore);
    setButtonsEnabled(true);
}

void Tdata_serv_tools::showOfficeName()
{
    try {
        m_conn.openProcessDatabase();
        // The office name is read as a single value from norimsys.
        m_officeEdit->setText(m_conn.scalar(QStringLiteral("Select of_name from norimsys")).toString());
    } catch (const DbError &e) {
        Prompts::get().error(e.text());
    }
    // Not kept open: an idle connection would stop the next repair of any window.
    m_conn.close();
}

void Tdata_serv_tools::setButtonsEnabled(bool on)
{
    m_compactButton->setEnabled(on);
    m_repairButton->setEnabled(on);
}

namespace {
// The folder the start-up's app_path.txt names, as the tools read it.
QString toolsFolder()
{
    QFile f(DatabaseFiles::appPathFile());
    if (f.open(QIODevice::ReadOnly))
        return AppSettings::normaliseFolder(QString::fromUtf8(f.readAll()));
    return AppSettings::databaseFolder();
}

// At 1 MiB and above the size shows one decimal in MB, so 1572864 bytes gives "1.5 MB". Below
// that, KB is rounded up: 1536 bytes gives (1536+1023)/1024 = 2 KB, and 0 bytes gives 0 KB.
QString sizeText(qint64 bytes)
{
    if (bytes >= 1024 * 1024)
        return QStringLiteral("%1 MB").arg(QString::number(bytes / (1024.0 * 1024.0), 'f', 1));
    return QStringLiteral("%1 KB").arg(QString::number((bytes + 1023) / 1024));
}
} // namespace

void Tdata_serv_tools::refreshBackups()
{
    // The list is cleared first. An empty folder leaves it empty and returns before the log is
    // refreshed.
    m_backupList->clear();
    const QString folder = toolsFolder();
    if (folder.isEmpty())
        return;
    for (const DatabaseBackup::Entry &e : DatabaseBackup::list(folder)) {
        auto *item = new QTreeWidgetItem(m_backupList);
        item->setText(0, DateToThaiText(e.made.date()) + QLatin1Char(' ') + e.made.toString(QStringLiteral("HH:mm:ss")));
        // A backup that failed its check shows a dark-red marker in the size column instead of a
        // size.
        item->setText(1, e.damaged ? QStringLiteral("ไม่ผ่านการตรวจ") : sizeText(e.size));
        if (e.damaged)
            item->setForeground(1, QColor(0xa0, 0, 0));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(2, QFileInfo(e.path).fileName());
        item->setToolTip(2, QDir::toNativeSeparators(e.path));
    }
    // Widths are set after all rows are in, so each column fits its longest entry.
    for (int c = 0; c < m_backupList->columnCount(); ++c)
        m_backupList->resizeColumnToContents(c);
    refreshOperations();
}

void Tdata_serv_tools::refreshOperations()
{
    m_operationsList->clear();
    // Declared outside the try, so the log connection ends before the rows are built.
    QVector<OperationsLog::Entry> done;
    try {
        Connection c(QStringLiteral("d_h_tools_log"));
        c.openProcessDatabase();
        done = OperationsLog::list(c);
    } catch (const DbError &) {
        return; // the database could not be read: the tools say so when used
    }
    for (const OperationsLog::Entry &e : std::as_const(done)) {
        auto *item = new QTreeWidgetItem(m_operationsList);
        // A time that does not parse in this format is shown as stored.
        const QDateTime when = QDateTime::fromString(e.time, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        item->setText(0, when.isValid() ? DateToThaiText(when.date()) + QLatin1Char(' ') + when.toString(QStringLiteral("HH:mm:ss"))
                                        : e.time);
        item->setText(1, OperationsLog::kindText(e.kind));
        item->setText(2, e.systemUser);
        item->setText(3, e.programUser);
        item->setText(4, QFileInfo(e.file).fileName());
        // The tooltip gives the full file and, when there is a note, adds it on a second line.
        item->setToolTip(4, e.file + (e.note.isEmpty() ? QString() : QLatin1Char('\n') + e.note));
    }
    for (int c = 0; c < m_operationsList->columnCount(); ++c)
        m_operationsList->resizeColumnToContents(c);
}

void Tdata_serv_tools::backupNow()
{
    const QString folder = toolsFolder();
    // The failure is caught and kept, so the wait cursor is restored before any prompt appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString made;
    QString failure;
    try {
        made = DatabaseBackup::make(folder);
    } catch (const DbError &e) {
        failure = e.text();
    }
    QApplication::restoreOverrideCursor();
    // The list is reloaded whether or not the backup succeeded.
    refreshBackups();
    if (failure.isEmpty())
        Prompts::get().info(QStringLiteral("สำรองข้อมูลไว้ที่ %1 แล้ว").arg(QDir::toNativeSeparators(made)));
    else
        Prompts::get().error(failure);
}

void Tdata_serv_tools::closeEvent(QCloseEvent *e)
{
    // The connection is closed before the close is accepted, and the widget is then deleted.
    m_conn.close();
    e->accept();
}
