/*
 * Builds a fixed-size about dialog with three parts: a gradient banner with the name, subtitle and
 * version painted on it, a read-only text box, and a close button. The text box is reloaded from a
 * text file in the working folder each time the dialog shows, so changes to that file appear at
 * the next opening. Each opening makes a new dialog, which deletes itself when closed.
 */
#include "app/TAboutMe.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

const QString TAboutMe::textFileName = QStringLiteral("Rodanza30LC.txt");

namespace {
// The banner behind the program name, drawn rather than shipped.
QPixmap banner(const QSize &size)
{
    // A new QPixmap holds undefined pixels; the gradient fill below covers every one of them.
    QPixmap pm(size);
    QPainter p(&pm);
    // The gradient runs diagonally from the top-left corner to the bottom-right corner of the
    // given size.
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor(0x1f, 0x3f, 0x7a));
    g.setColorAt(1, QColor(0x4f, 0x8f, 0xd0));
    p.fillRect(pm.rect(), g);
    return pm;
}
} // namespace

TAboutMe::TAboutMe(QWidget *parent, const QString &workingFolder)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_workingFolder(workingFolder.isEmpty() ? QDir::currentPath() : workingFolder)
{
    setObjectName(QStringLiteral("TAboutMe"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(" Tessavo"));
    setFixedSize(460, 360);

    auto *layout = new QVBoxLayout(this);
    auto *head = new QLabel(this);
    head->setObjectName(QStringLiteral("bannerLabel"));
    head->setFixedHeight(110);
    QPixmap pm = banner(QSize(440, 110));
    {
        QPainter p(&pm);
        p.setPen(Qt::white);
        QFont f = font();
        f.setPointSize(18);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRect(16, 8, 420, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Velquin Rodanza"));
        f.setPointSize(13);
        f.setBold(false);
        p.setFont(f);
        p.drawText(QRect(16, 48, 420, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("โปรแกรมบริหารงานพาหนะ"));
        p.drawText(QRect(16, 76, 420, 26), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("VER 3.0"));
    }
    head->setPixmap(pm);
    layout->addWidget(head);

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("licenceText"));
    m_text->setReadOnly(true);
    layout->addWidget(m_text);

    auto *closeButton = new QToolButton(this);
    closeButton->setObjectName(QStringLiteral("closePicture"));
    closeButton->setToolTip(QStringLiteral("เลิก... ครับ"));
    closeButton->setText(QStringLiteral("✕"));
    closeButton->setAutoRaise(true);
    connect(closeButton, &QToolButton::clicked, this, &QDialog::close);
    layout->addWidget(closeButton, 0, Qt::AlignRight);
}

void TAboutMe::showEvent(QShowEvent *e)
{
    setWindowTitle(QStringLiteral("Tessavo"));
    QFile f(QDir(m_workingFolder).filePath(textFileName));
    // A missing or unreadable file leaves the box empty.
    m_text->setPlainText(f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString());
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    QDialog::showEvent(e);
}
