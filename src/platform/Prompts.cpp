/*
 * Routes every message and input box through Prompts::get(), which returns either the installed
 * test instance or DialogPrompts. Each DialogPrompts method builds a QMessageBox with
 * MessageBoxes::setUp and runs it modally under the active window. askText wraps QInputDialog.
 */
#include "platform/Prompts.h"

#include "core/AppTexts.h"
#include "platform/MessageBoxes.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace {
Prompts *installed = nullptr;

QWidget *dialogParent()
{
    // When no window is active this is null, and the box opens without a parent.
    return QApplication::activeWindow();
}
} // namespace

Prompts &Prompts::get()
{
    static DialogPrompts real;
    return installed ? *installed : real;
}

Prompts *Prompts::install(Prompts *p)
{
    Prompts *old = installed;
    installed = p;
    return old;
}

namespace {
int show(QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons buttons,
         QMessageBox::StandardButton byDefault = QMessageBox::NoButton)
{
    QMessageBox box(dialogParent());
    MessageBoxes::setUp(box, icon, text, buttons);
    // With NoButton, Qt chooses the default button itself.
    if (byDefault != QMessageBox::NoButton)
        box.setDefaultButton(byDefault);
    return box.exec();
}
} // namespace

void DialogPrompts::info(const QString &text)
{
    show(QMessageBox::Information, text, QMessageBox::Ok);
}

void DialogPrompts::error(const QString &text)
{
    show(QMessageBox::Critical, text, QMessageBox::Ok);
}

void DialogPrompts::message(const QString &text)
{
    show(QMessageBox::NoIcon, text, QMessageBox::Ok);
}

bool DialogPrompts::askYesNo(const QString &text)
{
    // No is the default, so pressing Enter answers false.
    return show(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

std::optional<QString> DialogPrompts::askText(const QString &caption, const QString &label,
                                              const QString &initial)
{
    bool ok = false;
    const QString text = QInputDialog::getText(dialogParent(), caption, label, QLineEdit::Normal,
                                               initial, &ok);
    // Cancel gives nullopt, while OK with an empty field gives an empty string, so callers can
    // tell the two apart.
    if (!ok)
        return std::nullopt;
    return text;
}
