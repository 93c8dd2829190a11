#pragma once

#include <QLineEdit>

// A box's length limit is for typing: a longer stored text is shown whole and saved back whole,
// never cut to the box.
inline void setTypingLimit(QLineEdit *e, int limit)
{
    e->setProperty("typingLimit", limit);
    e->setMaxLength(limit);
}

inline void setStoredText(QLineEdit *e, const QString &text)
{
    const int limit = e->property("typingLimit").isValid() ? e->property("typingLimit").toInt() : 32767;
    e->setMaxLength(qMax(limit, int(text.size())));
    e->setText(text);
}
