/*
 * Fills a titled box with radio buttons whose group ids are their item positions, so the choice is
 * read and set by that number.
 */
#include "app/ChoiceGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

ChoiceGroup::ChoiceGroup(const QString &title, const QStringList &items, const QString &name,
                         QWidget *parent)
    : QGroupBox(title, parent), m_group(new QButtonGroup(this))
{
    setObjectName(name);
    auto *v = new QVBoxLayout(this);
    v->setSpacing(2);
    for (int i = 0; i < items.size(); ++i) {
        auto *r = new QRadioButton(items.at(i));
        m_group->addButton(r, i);
        v->addWidget(r);
    }
}

int ChoiceGroup::index() const
{
    return m_group->checkedId();
}

void ChoiceGroup::setIndex(int i)
{
    // An exclusive group keeps one button checked, so exclusivity is lifted while setting; an i
    // matching no id, such as -1, leaves none checked.
    m_group->setExclusive(false);
    for (QAbstractButton *b : m_group->buttons())
        b->setChecked(m_group->id(b) == i);
    m_group->setExclusive(true);
}
