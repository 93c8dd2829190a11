/*
 * Builds a row of four tool buttons (first, prior, next, last) that only emit moveTo with their
 * index 0 to 3. The owner moves the row and calls update or setMoves to enable the buttons.
 * setEndsShown hides the two end buttons, and addRefresh appends a button that emits refresh.
 */
#include "ui/RecordNavigator.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

RecordNavigator::RecordNavigator(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("navigator"));
    auto *lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(1);
    const char *texts[4] = {"|<", "<", ">", ">|"};
    const char *names[4] = {"navFirst", "navPrior", "navNext", "navLast"};
    for (int i = 0; i < 4; ++i) {
        m_buttons[i] = new QToolButton(this);
        m_buttons[i]->setText(QString::fromLatin1(texts[i]));
        m_buttons[i]->setObjectName(QString::fromLatin1(names[i]));
        m_buttons[i]->setMinimumWidth(28);
        // i is captured by value, so each button emits its own index.
        connect(m_buttons[i], &QToolButton::clicked, this, [this, i] { emit moveTo(i); });
        lay->addWidget(m_buttons[i]);
    }
}

void RecordNavigator::update(int row, int count)
{
    // Row 0 of 5 enables next and last only, row 4 of 5 enables first and prior only, and a count
    // of 0 disables all four.
    setMoves(count > 0 && row > 0, count > 0 && row < count - 1);
}

void RecordNavigator::setMoves(bool prior, bool next)
{
    m_buttons[0]->setEnabled(prior);
    m_buttons[1]->setEnabled(prior);
    m_buttons[2]->setEnabled(next);
    m_buttons[3]->setEnabled(next);
}

void RecordNavigator::setEndsShown(bool shown)
{
    m_buttons[0]->setVisible(shown);
    m_buttons[3]->setVisible(shown);
}

void RecordNavigator::addRefresh()
{
    auto *b = new QToolButton(this);
    b->setObjectName(QStringLiteral("navRefresh"));
    b->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    b->setToolTip(QStringLiteral("Refresh"));
    b->setMinimumWidth(28);
    connect(b, &QToolButton::clicked, this, &RecordNavigator::refresh);
    layout()->addWidget(b);
}
