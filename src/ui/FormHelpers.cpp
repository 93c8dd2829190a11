/*
 * Builds the pieces of hand-laid forms: a named text box with a length cap, a caption that is the
 * buddy of its box, and a captioned form row.
 */
#include "ui/FormHelpers.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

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
    // The box and the extra widget share one horizontal layout, so the row still has a single
    // field cell.
    auto *h = new QHBoxLayout;
    h->addWidget(box);
    h->addWidget(extra);
    form->addRow(l, h);
}

} // namespace FormHelpers
