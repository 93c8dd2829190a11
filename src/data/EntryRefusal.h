#pragma once

#include <QString>
#include <stdexcept>

// A write step that finds, inside its transaction, that the record must not be written (the
// stock ran out meanwhile, a document got lines, no number can be given): the transaction is
// rolled back, the text is shown as it is and the entry stays as typed.
class EntryRefusal : public std::runtime_error
{
public:
    explicit EntryRefusal(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString &text() const { return m_text; }

private:
    QString m_text;
};
