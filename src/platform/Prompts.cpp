#include "platform/Prompts.h"

#include "core/AppTexts.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace {
Prompts *installed = nullptr;

QWidget *dialogParent()
{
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

void DialogPrompts::info(const QString &text)
{
    QMessageBox::information(dialogParent(), AppTexts::programTitle, text);
}

void DialogPrompts::error(const QString &text)
{
    QMessageBox::critical(dialogParent(), AppTexts::programTitle, text);
}

void DialogPrompts::message(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, AppTexts::programTitle, text, QMessageBox::Ok,
                    dialogParent());
    box.exec();
}

bool DialogPrompts::askYesNo(const QString &text)
{
    return QMessageBox::question(dialogParent(), AppTexts::programTitle, text,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

std::optional<QString> DialogPrompts::askText(const QString &caption, const QString &label,
                                              const QString &initial)
{
    bool ok = false;
    const QString text = QInputDialog::getText(dialogParent(), caption, label, QLineEdit::Normal,
                                               initial, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}
