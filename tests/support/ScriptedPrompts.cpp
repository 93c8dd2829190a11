/*
 * Records each prompt into m_shown with its kind as a prefix, and answers questions from two
 * queues in the order the answer methods filled them. The constructor installs this object and
 * keeps whatever Prompts::install returned. The destructor installs that previous object again, so
 * nested instances have to be destroyed in the reverse order of their creation.
 */
#include "ScriptedPrompts.h"

#include <QTest>

ScriptedPrompts::ScriptedPrompts()
{
    m_previous = Prompts::install(this);
}

ScriptedPrompts::~ScriptedPrompts()
{
    Prompts::install(m_previous);
}

void ScriptedPrompts::info(const QString &text) { m_shown << QStringLiteral("info: ") + text; }
void ScriptedPrompts::error(const QString &text) { m_shown << QStringLiteral("error: ") + text; }
void ScriptedPrompts::message(const QString &text) { m_shown << QStringLiteral("message: ") + text; }

bool ScriptedPrompts::askYesNo(const QString &text)
{
    m_shown << QStringLiteral("ask: ") + text;
    // An empty queue means the test scripted no answer for this question. The flag makes
    // allAnswered() false even if the test carries on after the qFail, and the answer given is No.
    if (m_yesNo.isEmpty()) {
        m_unexpected = true;
        QTest::qFail(qPrintable(QStringLiteral("unexpected question: ") + text), __FILE__, __LINE__);
        return false;
    }
    return m_yesNo.takeFirst();
}

std::optional<QString> ScriptedPrompts::askText(const QString &caption, const QString &label,
                                                const QString &initial)
{
    Q_UNUSED(initial);
    m_shown << QStringLiteral("input: ") + caption + QStringLiteral(" / ") + label;
    if (m_texts.isEmpty()) {
        m_unexpected = true;
        QTest::qFail(qPrintable(QStringLiteral("unexpected input box: ") + label), __FILE__, __LINE__);
        return std::nullopt;
    }
    return m_texts.takeFirst();
}

QStringList ScriptedPrompts::texts() const
{
    // Cuts everything up to the first ": ", which is the kind prefix. For "ask: ลบ ?" indexOf
    // gives 3 and mid(5) gives "ลบ ?". A text that itself contains ": " keeps it, because only the
    // first occurrence is cut.
    QStringList out;
    for (const QString &s : m_shown)
        out << s.mid(s.indexOf(QLatin1String(": ")) + 2);
    return out;
}

bool ScriptedPrompts::sawText(const QString &text) const
{
    return texts().contains(text);
}
