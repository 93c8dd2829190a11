#pragma once

#include <QString>
#include <optional>

// Every message box and input box of the program goes through here, so that tests can script
// the answers and see every text shown. Windows never call QMessageBox themselves.
class Prompts
{
public:
    virtual ~Prompts() = default;

    virtual void info(const QString &text) = 0;          // information box, OK
    virtual void error(const QString &text) = 0;         // error box, OK
    virtual void message(const QString &text) = 0;       // plain message box, OK
    virtual bool askYesNo(const QString &text) = 0;      // Yes / No; true on Yes
    // Input box; std::nullopt when the user cancels.
    virtual std::optional<QString> askText(const QString &caption, const QString &label,
                                           const QString &initial) = 0;

    // The process-wide instance: the real boxes unless a test installed its own.
    static Prompts &get();
    // Installs p (not owned) and returns the one it replaces; nullptr restores the real boxes.
    static Prompts *install(Prompts *p);
};

// The real implementation: Qt boxes titled with the program title.
class DialogPrompts : public Prompts
{
public:
    void info(const QString &text) override;
    void error(const QString &text) override;
    void message(const QString &text) override;
    bool askYesNo(const QString &text) override;
    std::optional<QString> askText(const QString &caption, const QString &label,
                                   const QString &initial) override;
};
