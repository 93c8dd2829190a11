#include "ui/FormHelpers.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace FormHelpers {

QLineEdit *lineBox(const QString &objectName, int maxLength)
{
    auto *e = new QLineEdit;
    e->setObjectName(objectName);
    e->setMaxLength(maxLength);
    return e;
}

QLabel *captionFor(const QString &text, QWidget *buddy)
{
    auto *l = new QLabel(text);
    l->setBuddy(buddy);
    return l;
}

void addCaptionedRow(QFormLayout *form, const QString &caption, QWidget *box, QWidget *extra)
{
    QLabel *l = captionFor(caption, box);
    if (!extra) {
        form->addRow(l, box);
        return;
    }
    auto *h = new QHBoxLayout;
    h->addWidget(box);
    h->addWidget(extra);
    form->addRow(l, h);
}

QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> buttons)
{
    auto *row = new QHBoxLayout;
    for (QPushButton *b : buttons)
        row->addWidget(b);
    row->addStretch();
    return row;
}

} // namespace FormHelpers
