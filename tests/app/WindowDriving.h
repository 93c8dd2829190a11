#pragma once

#include "app/TPservice.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

// Finding and working a window's controls as a user would: boxes by their captions, buttons
// by their texts.
namespace Drive {

// The box whose label reads caption (the first one under root).
template <typename T = QLineEdit>
T *box(QWidget *root, const QString &caption)
{
    for (QLabel *l : root->findChildren<QLabel *>()) {
        if (l->text() == caption && l->buddy())
            if (auto *b = qobject_cast<T *>(l->buddy()))
                return b;
    }
    return nullptr;
}

inline QAbstractButton *button(QWidget *root, const QString &text)
{
    for (QAbstractButton *b : root->findChildren<QAbstractButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}

inline void type(QLineEdit *e, const QString &text)
{
    e->setFocus();
    e->clear();
    // QTest types ASCII keys only; Thai letters go in as an input method would put them.
    for (const QChar ch : text) {
        if (ch.unicode() < 128)
            QTest::keyClick(e, ch.toLatin1());
        else
            e->insert(QString(ch));
    }
}

inline void click(QWidget *root, const QString &text)
{
    QAbstractButton *b = button(root, text);
    QVERIFY2(b, qPrintable(QStringLiteral("no button ") + text));
    QVERIFY2(b->isEnabled(), qPrintable(QStringLiteral("button disabled: ") + text));
    b->click();
}

inline void writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The open child window of class T in the main window.
template <typename T>
T *childWindow(TPservice &w)
{
    for (QMdiSubWindow *s : w.area()->subWindowList())
        if (auto *t = qobject_cast<T *>(s->widget()))
            return t;
    return nullptr;
}

} // namespace Drive
