#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

// A titled group of radio choices whose value is the number of the chosen item (0 first, -1
// when none is chosen).
class ChoiceGroup : public QGroupBox
{
    Q_OBJECT
public:
    ChoiceGroup(const QString &title, const QStringList &items, const QString &name,
                QWidget *parent = nullptr);
    int index() const;
    void setIndex(int i);

private:
    QButtonGroup *m_group;
};
