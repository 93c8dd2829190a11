#include "app/TRef_Database.h"

#include "ui/FramePlacement.h"
#include "data/AppSettings.h"
#include "data/DatabaseCheck.h"
#include "data/DatabaseFiles.h"
#include "data/DatabaseServer.h"
#include "platform/Prompts.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QShowEvent>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <memory>

TRef_Database::TRef_Database(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TRef_Database"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Velquin_Database"));

    m_folderBox = new QPlainTextEdit;
    m_folderBox->setObjectName(QStringLiteral("folderBox"));
    m_folderBox->setFixedHeight(60);
    m_defaultButton = new QPushButton(QStringLiteral("ใช้ค่า Default"));
    m_defaultButton->setObjectName(QStringLiteral("defaultButton"));
    m_testButton = new QPushButton(QStringLiteral("ทดสอบการติดต่อ"));
    m_testButton->setObjectName(QStringLiteral("testButton"));
    m_saveButton = new QPushButton(QStringLiteral("บันทึกเข้าระบบ"));
    m_saveButton->setObjectName(QStringLiteral("saveButton"));
    m_result = new QLabel;
    m_result->setObjectName(QStringLiteral("resultLabel"));
    m_result->setAlignment(Qt::AlignCenter);
    m_result->setVisible(false);
    m_serverBox = new QLineEdit;
    m_serverBox->setObjectName(QStringLiteral("serverBox"));
    auto *serverLabel = new QLabel(QStringLiteral("เซิร์ฟเวอร์ฐานข้อมูล PostgreSQL"));
    serverLabel->setBuddy(m_serverBox);
    auto *serverHint = new QLabel(QStringLiteral("เช่น host=server1 dbname=rodanza user=clerk (ไม่ใส่รหัสผ่าน)\n"
                                                 "ว่างไว้เมื่อใช้แฟ้มฐานข้อมูลในโฟลเดอร์"));
    serverHint->setObjectName(QStringLiteral("serverHint"));
    QFont small = serverHint->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    serverHint->setFont(small);

    auto *v = new QVBoxLayout(this);
    v->addWidget(m_folderBox);
    v->addWidget(serverLabel);
    v->addWidget(m_serverBox);
    v->addWidget(serverHint);
    v->addWidget(m_defaultButton);
    v->addWidget(m_testButton);
    v->addWidget(m_saveButton);
    v->addWidget(m_result);
    v->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(360);

    // Another folder shows its own server, unless the user has typed one.
    connect(m_folderBox, &QPlainTextEdit::textChanged, this, [this] {
        if (m_serverBox->text().trimmed() == m_loadedServer)
            loadServerBox();
    });
    connect(m_defaultButton, &QPushButton::clicked, this, [this] { useDefault(); });
    connect(m_testButton, &QPushButton::clicked, this, [this] { testConnection(); });
    connect(m_saveButton, &QPushButton::clicked, this, [this] { saveToSystem(); });
}

QString TRef_Database::defaultFolder()
{
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\Rodanza30\\");
#else
    return QDir::homePath() + QStringLiteral("/Rodanza30/");
#endif
}

void TRef_Database::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_firstShowPending && !e->spontaneous()) {
        m_firstShowPending = false;
        FramePlacement::centreFixed(this);
        firstShow();
    }
}

void TRef_Database::firstShow()
{
    // The file the start-up reads: a choice written anywhere else would not be used next time.
    m_appPathFile = DatabaseFiles::appPathFile();
    QFile f(m_appPathFile);
    if (!f.open(QIODevice::ReadOnly)) {
        Prompts::get().error(QStringLiteral("เปิดแฟ้ม %1 ไม่ได้\n%2")
                                 .arg(QDir::toNativeSeparators(m_appPathFile), f.errorString()));
        return;
    }
    m_folderBox->setPlainText(QString::fromUtf8(f.readAll()));
    loadServerBox();
    setPathFromBox();
}

void TRef_Database::loadServerBox()
{
    // What the folder's connection file holds, as written (a faulty one is for the user to see
    // and mend).
    m_loadedServer.clear();
    const QString file = AppSettings::normaliseFolder(m_folderBox->toPlainText()) + DatabaseServer::connectionFileName;
    QFile f(file);
    if (f.open(QIODevice::ReadOnly)) {
        QStringList lines;
        for (const QString &line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty() && !line.trimmed().startsWith(QLatin1Char('#')))
                lines << line.trimmed();
        m_loadedServer = lines.join(QLatin1Char(' '));
    }
    m_serverBox->setText(m_loadedServer);
}

void TRef_Database::setPathFromBox()
{
    // The folder is read as the start-up reads app_path.txt. Its connection file, when the box
    // still shows it, stands for its server; an emptied box means the folder's file.
    const QString folder = AppSettings::normaliseFolder(m_folderBox->toPlainText());
    const bool server = !m_serverBox->text().trimmed().isEmpty();
    AppSettings::setDatabasePath(server ? DatabaseServer::databasePathIn(folder)
                                        : folder + AppSettings::databaseFileName);
}

void TRef_Database::useDefault()
{
    m_folderBox->setPlainText(defaultFolder());
    m_serverBox->clear();
    setPathFromBox();
}

void TRef_Database::testConnection()
{
    const QString pathBefore = AppSettings::databasePath();
    const QString server = m_serverBox->text().trimmed();
    // A server typed but not yet saved is tried through a connection file of its own; the
    // windows are pointed at it only once it is saved into the folder.
    std::unique_ptr<QTemporaryDir> probe;
    if (!server.isEmpty() && server != m_loadedServer) {
        try {
            probe = std::make_unique<QTemporaryDir>();
            DatabaseServer::writeConnectionFile(probe->path(), server);
        } catch (const DbError &e) {
            Prompts::get().error(e.text());
            return;
        }
        AppSettings::setDatabasePath(QDir(probe->path()).filePath(DatabaseServer::connectionFileName));
    } else {
        setPathFromBox();
    }
    const auto restoreProbe = [&] {
        if (probe)
            AppSettings::setDatabasePath(pathBefore);
    };
    try {
        // Opening never creates a file, so testing a folder leaves it as it was.
        m_conn.openProcessDatabase();
        // A file of a newer version (or another program's) would answer, but is not ours to
        // work on: the windows stay with the database they had.
        if (const QString why = DatabaseCheck::refusal(m_conn); !why.isEmpty()) {
            m_conn.close();
            AppSettings::setDatabasePath(pathBefore);
            showResult(QStringLiteral("ติดต่อไม่ได้ ..."));
            Prompts::get().error(why);
            return;
        }
        const auto rows = m_conn.rows(QStringLiteral("select of_name from norimsys "));
        m_conn.close();
        restoreProbe();
        showResult(rows.isEmpty() ? QStringLiteral("ติดต่อไม่ได้ ...") : QStringLiteral("ติดต่อได้ ..."));
    } catch (const DbError &e) {
        m_conn.close();
        restoreProbe();
        Prompts::get().error(e.text());
    }
}

bool TRef_Database::saveServerChoice(const QString &folder)
{
    const QString server = m_serverBox->text().trimmed();
    const QString file = folder + DatabaseServer::connectionFileName;
    try {
        if (!server.isEmpty()) {
            if (server != m_loadedServer)
                DatabaseServer::writeConnectionFile(folder, server);
        } else if (QFileInfo::exists(file) && !QFile::remove(file)) {
            throw DbError(DbError::Kind::Other, QStringLiteral("ลบแฟ้ม %1 ไม่ได้").arg(QDir::toNativeSeparators(file)));
        }
    } catch (const DbError &e) {
        Prompts::get().error(e.text());
        return false;
    }
    if (server != m_loadedServer) // windows opened from now on use the saved choice
        AppSettings::setDatabasePath(DatabaseServer::databasePathIn(folder));
    return true;
}

void TRef_Database::showResult(const QString &text)
{
    m_result->setText(text);
    m_result->setVisible(true);
    FramePlacement::fitToContents(this); // the child window grows to show the result
}

void TRef_Database::saveToSystem()
{
    if (!saveServerChoice(AppSettings::normaliseFolder(m_folderBox->toPlainText())))
        return;
    QSaveFile f(m_appPathFile);
    const QByteArray text = AppSettings::normaliseFolder(m_folderBox->toPlainText()).toUtf8();
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size() || !f.commit()) {
        Prompts::get().error(QStringLiteral("บันทึกแฟ้ม %1 ไม่ได้\n%2")
                                 .arg(QDir::toNativeSeparators(m_appPathFile), f.errorString()));
        return;
    }
    FramePlacement::closeWindow(this);
}

void TRef_Database::closeEvent(QCloseEvent *e)
{
    m_conn.close();
    e->accept();
}
