#include "app/Tdata_serv_tools.h"

#include "ui/FramePlacement.h"
#include "data/AppSettings.h"
#include "data/DatabaseFiles.h"
#include "data/DatabaseServer.h"
#include "data/ServerMaintenance.h"
#include "core/AppTexts.h"
#include "data/DatabaseMaintenance.h"
#include "platform/Prompts.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {
const QString doneText = QStringLiteral("เสร็จแล้ว ...");
}

Tdata_serv_tools::Tdata_serv_tools(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Tdata_serv_tools"));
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
    g->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_compactButton, &QPushButton::clicked, this, [this] { run(Tool::Compact); });
    connect(m_repairButton, &QPushButton::clicked, this, [this] { run(Tool::Repair); });
    connect(m_quitButton, &QPushButton::clicked, this, [this] { FramePlacement::closeWindow(this); });
}

void Tdata_serv_tools::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_firstShowPending && !e->spontaneous()) {
        m_firstShowPending = false;
        FramePlacement::centreFixed(this);
        m_compactButton->setFocus();
    }
}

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
    const QString pathBefore = AppSettings::databasePath();
    if (!pointAtFile())
        return;
    setButtonsEnabled(false);
    // The tools need the file to themselves, this window's connection included.
    m_conn.close();
    const QString path = AppSettings::databasePath();
    if (DatabaseServer::isConnectionFile(path)) {
        runOnServer(tool, path);
        return;
    }
    if (tool == Tool::Repair) {
        try {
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
    showOfficeName();
}

void Tdata_serv_tools::runOnServer(Tool tool, const QString &connectionFile)
{
    // The server's own equivalents; it serves the other users meanwhile, and the folder's file
    // (if any) is not touched.
    try {
        const QString done = tool == Tool::Repair ? ServerMaintenance::reindex(connectionFile)
                                                  : ServerMaintenance::vacuum(connectionFile);
        Prompts::get().info(done + QLatin1Char('\n') + doneText);
    } catch (const DbError &e) {
        Prompts::get().error(e.isLock() ? AppTexts::lockMessage : e.text());
    }
    setButtonsEnabled(true);
    showOfficeName();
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

void Tdata_serv_tools::closeEvent(QCloseEvent *e)
{
    m_conn.close();
    e->accept();
}
