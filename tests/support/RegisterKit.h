/*
 * Finds a register window's boxes through the buddy of the label whose text matches a caption,
 * finds its buttons by their exact text, and types into boxes key by key. Session owns the
 * temporary database, the scripted prompts and a named connection. It seeds the tables through
 * that connection, then creates, shows and activates the window. Its destructor closes the window
 * and flushes deferred deletions before it closes the connection.
 */
#pragma once

#include "TempDatabase.h"
#include "ScriptedPrompts.h"

#include "ui/RegisterWindow.h"
#include "data/Connection.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <functional>
#include <memory>

// Drives a register window as a person would: boxes found by their captions, buttons by their
// texts, answers scripted.
namespace RegisterKit {

inline QWidget *boxByLabel(QWidget *w, const QString &caption)
{
    // The first label with this exact caption and a buddy decides; a matching caption without a
    // buddy is passed over.
    for (QLabel *l : w->findChildren<QLabel *>())
        if (l->text() == caption && l->buddy())
            return l->buddy();
    return nullptr;
}

inline QAbstractButton *button(QWidget *w, const QString &text)
{
    // Texts are compared exactly, so a mnemonic ampersand must be part of the text asked for.
    for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}

inline QLineEdit *editOf(QWidget *box)
{
    if (auto *combo = qobject_cast<QComboBox *>(box))
        return combo->lineEdit();
    return qobject_cast<QLineEdit *>(box);
}

inline QString textOf(QWidget *box)
{
    if (auto *combo = qobject_cast<QComboBox *>(box))
        return combo->currentText();
    // A box that is neither a combo box nor a line edit gives an empty string.
    return editOf(box) ? editOf(box)->text() : QString();
}

// Replaces the box's text by typing.
inline void type(QWidget *box, const QString &text)
{
    QLineEdit *e = editOf(box);
    // Select-all followed by delete clears the old text through the edit itself, as a user would.
    e->selectAll();
    e->del();
    // Key by key, as typed (Thai letters have no key code of their own).
    for (const QChar ch : text) {
        // Key code 0, with the character as the event text, lets characters that have no key code
        // arrive as typed input.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(e, &press);
    }
}

inline void enter(QWidget *box)
{
    QTest::keyClick(box, Qt::Key_Return);
}

// The window, shown and active, on a database that holds the tables; closed at the end.
class Session
{
public:
    explicit Session(std::function<RegisterWindow *()> make, std::function<void(Connection &)> seed = {})
        : conn(QStringLiteral("t_check"))
    {
        conn.open(db.path());
        if (seed)
            seed(conn);
        window = make();
        window->show();
        window->activateWindow();
        // ok records whether the window became active, which tests can check before they drive
        // keys.
        ok = QTest::qWaitForWindowActive(window);
    }
    ~Session()
    {
        // The QPointer is null if the window has already been deleted, so only a live window is
        // closed.
        if (window) {
            window->close();
            // The window's deferred deletion runs while the connection is still open.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        conn.close();
    }

    QWidget *box(const QString &caption) const { return boxByLabel(window, caption); }
    QAbstractButton *btn(const QString &text) const { return button(window, text); }
    void click(const QString &text) const
    {
        QAbstractButton *b = btn(text);
        QVERIFY2(b, qPrintable(text));
        QVERIFY2(b->isEnabled(), qPrintable(text + QStringLiteral(" is disabled")));
        b->click();
    }
    int count(const QString &table, const QString &where = QString(), const SqlParams &p = {})
    {
        // where is pasted into the statement after the keyword where, and values go through p.
        return conn.scalar(QStringLiteral("select count(*) from ") + table
                               + (where.isEmpty() ? QString() : QStringLiteral(" where ") + where), p)
            .toInt();
    }
    QVariant value(const QString &sql, const SqlParams &p = {}) { return conn.scalar(sql, p); }

    TempDatabase db;
    ScriptedPrompts prompts;
    Connection conn;
    QPointer<RegisterWindow> window;
    bool ok = false;
};

} // namespace RegisterKit
