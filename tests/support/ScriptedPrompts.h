#pragma once

#include "platform/Prompts.h"

#include <QStringList>
#include <QVector>

// A Prompts double for tests: records every text shown and gives canned answers in order.
// A question the test did not script fails the test (and answers No / cancel).
class ScriptedPrompts : public Prompts
{
public:
    ScriptedPrompts();  // installs itself
    ~ScriptedPrompts() override; // restores the real boxes

    void info(const QString &text) override;
    void error(const QString &text) override;
    void message(const QString &text) override;
    bool askYesNo(const QString &text) override;
    std::optional<QString> askText(const QString &caption, const QString &label,
                                   const QString &initial) override;

    // Queue answers for the next questions.
    void answerYes() { m_yesNo.push_back(true); }
    void answerNo() { m_yesNo.push_back(false); }
    void answerText(const QString &t) { m_texts.push_back(t); }
    void answerCancel() { m_texts.push_back(std::nullopt); }

    // Every text shown, in order, with its kind: "info: ...", "error: ...", "message: ...",
    // "ask: ...", "input: ...".
    const QStringList &shown() const { return m_shown; }
    QStringList texts() const; // the texts without their kind
    bool sawText(const QString &text) const;
    void clear() { m_shown.clear(); }
    // True when every scripted answer was used and no unscripted question was asked.
    bool allAnswered() const { return m_yesNo.isEmpty() && m_texts.isEmpty() && !m_unexpected; }

private:
    QStringList m_shown;
    QVector<bool> m_yesNo;
    QVector<std::optional<QString>> m_texts;
    bool m_unexpected = false;
    Prompts *m_previous = nullptr;
};
