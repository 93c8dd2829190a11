#include "ui/DateBox.h"

#include "core/AppTexts.h"
#include "ui/BoxText.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {
constexpr int kLength = 10;

bool isSlashPlace(int i)
{
    return i == 2 || i == 5;
}

bool hasDigit(const QString &text)
{
    for (const QChar c : text)
        if (c.isDigit())
            return true;
    return false;
}

int firstBlank(const QString &text)
{
    for (int i = 0; i < kLength; ++i)
        if (!isSlashPlace(i) && text.at(i) == QLatin1Char(' '))
            return i;
    return -1;
}
} // namespace

DateBox::DateBox(QWidget *parent) : QLineEdit(parent)
{
    setTypingLimit(this, kLength);
    setToolTip(AppTexts::dateHint);
}

bool DateBox::hasDateShape(const QString &text)
{
    if (text.size() != kLength)
        return false;
    for (int i = 0; i < kLength; ++i) {
        const QChar c = text.at(i);
        if (isSlashPlace(i) ? c != QLatin1Char('/') : !(c.isDigit() || c == QLatin1Char(' ')))
            return false;
    }
    return true;
}

void DateBox::edit(const QString &text, int pos)
{
    if (text != this->text()) {
        // As one typed replacement, so that undo and textEdited behave as for any typing.
        setSelection(0, this->text().size());
        insert(text);
    }
    setCursorPosition(pos);
}

QString DateBox::withoutSelection() const
{
    QString t = text();
    if (!hasSelectedText())
        return t;
    const int from = selectionStart();
    const int to = qMin(kLength, from + int(selectedText().size()));
    for (int i = from; i < to; ++i)
        if (!isSlashPlace(i))
            t[i] = QLatin1Char(' ');
    return t;
}

void DateBox::cursorToFirstBlank()
{
    const int at = firstBlank(text());
    if (at >= 0)
        setCursorPosition(at);
}

void DateBox::keyPressEvent(QKeyEvent *e)
{
    const Qt::KeyboardModifiers mods = e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (isReadOnly() || !hasDateShape(text()) || mods != Qt::NoModifier) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    const QString typed = e->text();
    const bool selection = hasSelectedText();
    const int at = selection ? selectionStart() : cursorPosition();

    if (typed.size() == 1 && typed.at(0).isDigit()) {
        QString t = withoutSelection();
        // The blank date, or a cursor past the end: the digit goes to the first blank place.
        int pos = at;
        if ((!selection && !hasDigit(text())) || pos >= kLength)
            pos = firstBlank(t);
        if (pos >= 0 && isSlashPlace(pos))
            ++pos;
        if (pos < 0 || pos >= kLength) {
            e->accept();
            return;
        }
        t[pos] = typed.at(0);
        int next = pos + 1;
        if (next < kLength && isSlashPlace(next))
            ++next;
        edit(t, next);
        e->accept();
        return;
    }
    if (typed == QLatin1String("/") || typed == QLatin1String(".") || typed == QLatin1String("-")) {
        // On to the month or the year; a slash the cursor has just passed (a digit typed
        // before it moved on by itself) is already behind it.
        const bool justPassed = at > 0 && isSlashPlace(at - 1);
        if (!justPassed && at <= 2)
            setCursorPosition(3);
        else if (!justPassed && at <= 5)
            setCursorPosition(6);
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_Backspace) {
        if (selection) {
            edit(withoutSelection(), at);
        } else {
            int pos = at - 1;
            if (pos >= 0 && isSlashPlace(pos))
                --pos;
            if (pos >= 0) {
                QString t = text();
                t[pos] = QLatin1Char(' ');
                edit(t, pos);
            }
        }
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_Delete) {
        if (selection) {
            edit(withoutSelection(), at);
        } else {
            int pos = at;
            if (pos < kLength && isSlashPlace(pos))
                ++pos;
            if (pos < kLength) {
                QString t = text();
                t[pos] = QLatin1Char(' ');
                edit(t, at);
            }
        }
        e->accept();
        return;
    }
    if (typed.size() == 1 && typed.at(0).isPrint()) {
        // Nothing but digits goes into a date.
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void DateBox::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    // The cursor waits at the first digit still to be typed, not behind the blanks.
    if (!isReadOnly() && hasDateShape(text()) && !hasSelectedText() && e->reason() != Qt::MouseFocusReason
        && firstBlank(text()) >= 0)
        cursorToFirstBlank();
}

void DateBox::mouseReleaseEvent(QMouseEvent *e)
{
    QLineEdit::mouseReleaseEvent(e);
    // A click anywhere in the blank date starts it at its first digit.
    if (!isReadOnly() && !hasSelectedText() && hasDateShape(text()) && !hasDigit(text()))
        setCursorPosition(0);
}
