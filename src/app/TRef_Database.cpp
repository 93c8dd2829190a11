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
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QShowEvent>
#include <QVBoxLayout>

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

    auto *v = new QVBoxLayout(this);
    v->addWidget(m_folderBox);
    v->addWidget(m_defaultButton);
    v->addWidget(m_testButton);
    v->addWidget(m_saveButton);
    v->addWidget(m_result);
    v->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(360);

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
    setPathFromBox();
}

void TRef_Database::setPathFromBox()
{
    // The folder is read as the start-up reads app_path.txt; a folder with a connection file
    // stands for its server.
    AppSettings::setDatabasePath(DatabaseServer::databasePathIn(AppSettings::normaliseFolder(m_folderBox->toPlainText())));
}

void TRef_Database::useDefault()
{
    m_folderBox->setPlainText(defaultFolder());
    setPathFromBox();
}

void TRef_Database::testConnection()
{
    const QString pathBefore = AppSettings::databasePath();
    setPathFromBox();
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
        showResult(rows.isEmpty() ? QStringLiteral("ติดต่อไม่ได้ ...") : QStringLiteral("ติดต่อได้ ..."));
    } catch (const DbError &e) {
        m_conn.close();
        Prompts::get().error(e.text());
    }
}

void TRef_Database::showResult(const QString &text)
{
    m_result->setText(text);
    m_result->setVisible(true);
    FramePlacement::fitToContents(this); // the child window grows to show the result
}

void TRef_Database::saveToSystem()
{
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
