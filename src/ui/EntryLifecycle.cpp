/*
 * Drives an entry window between browsing and entering. It records which widgets belong to each
 * state and uses applyState() to enable them or make them read-only. It runs the window's Steps
 * callbacks around add, edit, save, cancel, delete and refresh. Each command checks mode and
 * overlay, changes m_mode, m_overlay or m_saveAllowed, then calls applyState(), which also holds
 * an outer lifecycle's overlay and reports through stateChanged. Save runs required, date, number
 * and window checks before opening a Transaction. Step calls outside transactions go through
 * tell(), which turns a throw into a false return.
 */
#include "ui/EntryLifecycle.h"

#include "ui/Guard.h"

#include "core/NumberFormat.h"
#include "core/ThaiDate.h"
#include "platform/Prompts.h"
#include "ui/DataWindow.h"
#include "ui/FramePlacement.h"
#include "ui/InputChecks.h"
#include "ui/UnsavedEntry.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <cmath>

namespace {
// Object names indexed by EntryCommand through index(); the order must match the enum's, and the
// seven entries match the size of m_buttons.
const char *const kButtonNames[] = {"addButton",    "editButton", "deleteButton", "refreshButton",
                                    "cancelButton", "saveButton", "closeButton"};

int index(EntryCommand c)
{
    return static_cast<int>(c);
}

// Text boxes become read-only rather than disabled while browsing; any other widget, such as a
// drop-down or a choice, is disabled instead.
void setWritable(QWidget *w, bool writable)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setReadOnly(!writable);
    else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        p->setReadOnly(!writable);
    else if (auto *t = qobject_cast<QTextEdit *>(w))
        t->setReadOnly(!writable);
    else
        w->setEnabled(writable);
}
} // namespace

EntryLifecycle::EntryLifecycle(DataWindow *window) : QObject(window), m_window(window) {}

// ---- widgets ------------------------------------------------------------------------------

QPushButton *EntryLifecycle::makeButton(EntryCommand command, const QString &text, const QString &hint)
{
    auto *b = new QPushButton(text, m_window);
    b->setObjectName(QString::fromLatin1(kButtonNames[index(command)]));
    if (!hint.isEmpty())
        b->setToolTip(hint);
    // Stored by command so button() and applyState() can reach it; a second button for the same
    // command replaces the first in m_buttons.
    m_buttons[index(command)] = b;
    switch (command) {
    case EntryCommand::Add:
        connect(b, &QPushButton::clicked, this, [this] { beginAdd(); });
        break;
    case EntryCommand::Edit:
        connect(b, &QPushButton::clicked, this, [this] { beginEdit(); });
        break;
    case EntryCommand::Delete:
        connect(b, &QPushButton::clicked, this, [this] { deleteRecord(); });
        break;
    case EntryCommand::Refresh:
        connect(b, &QPushButton::clicked, this, [this] { refresh(); });
        break;
    case EntryCommand::Cancel:
        connect(b, &QPushButton::clicked, this, [this] { cancel(); });
        break;
    case EntryCommand::Save:
        connect(b, &QPushButton::clicked, this, [this] { save(); });
        break;
    case EntryCommand::Close:
        connect(b, &QPushButton::clicked, this, [this] { closeWindow(); });
        break;
    }
    // Save and cancel work while entering; the others while browsing.
    if (command == EntryCommand::Save || command == EntryCommand::Cancel)
        m_entry << b;
    else
        m_browse << b;
    // Applied at once so the new button starts in the state of the current mode.
    applyState();
    return b;
}

QHBoxLayout *EntryLifecycle::buildBar(const QVector<BarItem> &items)
{
    auto *bar = new QHBoxLayout;
    for (const BarItem &item : items) {
        // A BarItem built from a widget has no command to run; it is only registered as
        // browse-only and placed in the bar.
        if (item.widget) {
            addBrowseWidget(item.widget);
            bar->addWidget(item.widget);
        } else {
            bar->addWidget(makeButton(item.command, item.text, item.hint));
        }
    }
    return bar;
}

QPushButton *EntryLifecycle::button(EntryCommand command) const
{
    return m_buttons[index(command)];
}

void EntryLifecycle::addBrowseWidget(QWidget *w)
{
    m_browse << w;
    applyState();
}

void EntryLifecycle::addEntryWidget(QWidget *w)
{
    m_entry << w;
    applyState();
}

void EntryLifecycle::addBox(QWidget *box)
{
    m_boxes << box;
    // Set at once to match the current mode; later switches come from applyState().
    setWritable(box, isEntering());
}

void EntryLifecycle::addRequired(QWidget *box, const QString &message, QWidget *focus)
{
    // When no focus widget is given, the box itself gets the cursor when it is found empty.
    m_required.push_back({box, message, focus ? focus : box});
}

void EntryLifecycle::addNumberBox(QLineEdit *box, const QString &caption)
{
    // A number box of a hand-laid window: a number, empty refused, any value.
    FieldDescription f;
    f.kind = FieldKind::Number;
    f.caption = caption;
    f.required = true;
    addField(box, f);
}

void EntryLifecycle::addField(QWidget *box, const FieldDescription &field)
{
    if (field.kind == FieldKind::Number || field.kind == FieldKind::Date)
        m_fields.push_back({box, field});
}

// ---- state --------------------------------------------------------------------------------

QString EntryLifecycle::modeText(Mode mode)
{
    switch (mode) {
    case Mode::Add:
        return QStringLiteral("add");
    case Mode::Edit:
        return QStringLiteral("edit");
    case Mode::Normal:
        break;
    }
    // Normal, and any value outside the listed cases, gives "normal".
    return QStringLiteral("normal");
}

void EntryLifecycle::applyState()
{
    const bool entry = isEntering();
    for (QWidget *w : std::as_const(m_browse))
        if (w)
            w->setEnabled(!entry && !m_overlay);
    for (QWidget *w : std::as_const(m_entry))
        if (w)
            w->setEnabled(entry && !m_overlay);
    // This runs after the m_entry loop, which already enabled save along with the other entry
    // widgets, so m_saveAllowed has the last word for this one button.
    if (QPushButton *save = m_buttons[index(EntryCommand::Save)])
        save->setEnabled(entry && !m_overlay && m_saveAllowed);
    for (QWidget *w : std::as_const(m_boxes))
        if (w)
            setWritable(w, entry);

    if (m_outer) {
        // m_holdingOuter makes this lifecycle open the outer overlay once when entering starts and
        // close it once when it ends, however often applyState() runs; an outer that was destroyed
        // (null QPointer) is skipped.
        if (entry && !m_holdingOuter) {
            m_holdingOuter = true;
            m_outer->openOverlay();
        } else if (!entry && m_holdingOuter) {
            m_holdingOuter = false;
            m_outer->closeOverlay();
        }
    }
    if (m_steps.stateChanged)
        m_steps.stateChanged();
}

void EntryLifecycle::openOverlay()
{
    if (m_overlay)
        return;
    m_overlay = true;
    applyState();
}

void EntryLifecycle::closeOverlay()
{
    if (!m_overlay)
        return;
    m_overlay = false;
    applyState();
}

void EntryLifecycle::setSaveAllowed(bool allowed)
{
    m_saveAllowed = allowed;
    applyState();
}

void EntryLifecycle::reset()
{
    m_mode = Mode::Normal;
    // Clearing mode and overlay together lets the following applyState() also release a held outer
    // lifecycle.
    m_overlay = false;
    m_saveAllowed = true;
    applyState();
}

void EntryLifecycle::holdWhileEntering(EntryLifecycle *outer)
{
    m_outer = outer;
    applyState();
}

// ---- commands -----------------------------------------------------------------------------

bool EntryLifecycle::tell(const std::function<void()> &fn)
{
    return Guard::run(fn);
}

bool EntryLifecycle::beginAdd()
{
    return begin(Mode::Add);
}

bool EntryLifecycle::beginEdit()
{
    return begin(Mode::Edit);
}

bool EntryLifecycle::begin(Mode mode)
{
    // Beginning while already entering, or under an overlay, is refused without calling any step.
    if (isEntering() || m_overlay)
        return false;
    bool may = true;
    // A mayBegin that throws is shown by tell() and counts as a refusal, just as returning false
    // does.
    if (m_steps.mayBegin && !tell([&] { may = m_steps.mayBegin(mode); }))
        return false;
    if (!may)
        return false;
    // Mode and state change before the begin step, so the boxes are already writable when the step
    // fills them.
    m_mode = mode;
    m_saveAllowed = true;
    applyState();
    if (m_steps.begin && !tell([&] { m_steps.begin(mode); })) {
        // The record could not be prepared: nothing to enter.
        reset();
        return false;
    }
    // What the window filled in is no typing of the user.
    UnsavedEntry::remember(this, m_window);
    return true;
}

QString EntryLifecycle::failureText() const
{
    // An empty failure text from the window falls back to the application's cannotSave text.
    return m_texts.errors.failure.isEmpty() ? AppTexts::cannotSave : m_texts.errors.failure;
}

QString EntryLifecycle::captionOf(const FieldCheck &n) const
{
    if (!n.field.caption.isEmpty())
        return n.field.caption;
    // Without a caption, the text of the window's label whose buddy is this box names it; an empty
    // string comes back when no such label exists.
    for (const QLabel *l : m_window->findChildren<QLabel *>())
        if (l->buddy() == n.box)
            return l->text().trimmed();
    return QString();
}

QString EntryLifecycle::numberMessage(const QString &caption)
{
    return caption.trimmed() + QStringLiteral(" : ") + ThaiDateTexts::badNumber;
}

bool EntryLifecycle::numberFits(const QString &text, const FieldDescription &field)
{
    if (!field.required && text.trimmed().isEmpty())
        return true;
    const auto v = numberIn(text);
    if (!v)
        return false;
    // Example: with minimum 0 and minimumExcluded, the text "0" gives v = 0, and 0 <= 0 refuses
    // it; with maximum 5, the text "5" passes because the maximum is inclusive.
    if (field.minimum && (field.minimumExcluded ? *v <= *field.minimum : *v < *field.minimum))
        return false;
    return !field.maximum || *v <= *field.maximum;
}

std::optional<double> EntryLifecycle::numberIn(const QString &text)
{
    bool ok = false;
    const double v = parseNumber(text, &ok);
    // A parse that reports success but yields infinity or NaN is still rejected.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QString EntryLifecycle::boxText(const QWidget *box)
{
    if (auto *e = qobject_cast<const QLineEdit *>(box))
        return e->text();
    if (auto *c = qobject_cast<const QComboBox *>(box))
        return c->currentText();
    if (auto *p = qobject_cast<const QPlainTextEdit *>(box))
        return p->toPlainText();
    if (auto *t = qobject_cast<const QTextEdit *>(box))
        return t->toPlainText();
    return QString();
}

bool EntryLifecycle::checksPass()
{
    for (const Required &r : std::as_const(m_required)) {
        // A destroyed box (null QPointer) or one with non-blank text passes; the first empty box
        // stops the save with its message.
        if (!r.box || !boxText(r.box).trimmed().isEmpty())
            continue;
        Prompts::get().message(r.message);
        if (r.focus)
            r.focus->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Dates first: a date the twin cannot be made from is the first thing to mend.
    for (const FieldCheck &n : std::as_const(m_fields)) {
        // A date box that fails the Thai-date check only gets the cursor; this loop shows no
        // message of its own.
        if (!n.box || n.field.kind != FieldKind::Date || InputChecks::thaiDateOrEmpty(boxText(n.box)))
            continue;
        n.box->setFocus(Qt::OtherFocusReason);
        return false;
    }
    for (const FieldCheck &n : std::as_const(m_fields)) {
        if (!n.box || n.field.kind != FieldKind::Number || numberFits(boxText(n.box), n.field))
            continue;
        const QString caption = captionOf(n);
        // A box the user never sees cannot be named; the save simply cannot be made.
        Prompts::get().error(caption.isEmpty() ? failureText() : numberMessage(caption));
        // Focus goes only to a visible box; a hidden one leaves the cursor where it is.
        if (n.box->isVisible())
            n.box->setFocus(Qt::OtherFocusReason);
        return false;
    }
    bool ok = true;
    // A window check that throws is shown by tell() and stops the save, just as returning false
    // does.
    if (m_steps.check && !tell([&] { ok = m_steps.check(m_mode); }))
        return false;
    return ok;
}

bool EntryLifecycle::save()
{
    // Nothing to save while browsing; nothing while a picker or search is still open over the
    // entry (its choice is not in the boxes yet).
    if (!isEntering() || m_overlay || !m_saveAllowed)
        return false;
    if (!checksPass())
        return false;

    // Kept because m_mode is back to Normal before reload runs, and reload must know whether the
    // record was added or edited.
    const Mode was = m_mode;
    try {
        Transaction tx(m_window->conn());
        // write receives the mode the save started in; a write that throws anything skips
        // commit().
        const int changed = m_steps.write(was);
        // Nothing changed: the row was deleted or re-keyed by another user meanwhile.
        if (changed == 0)
            throw DbError(DbError::Kind::RowGone, QString());
        tx.commit();
    } catch (const EntryRefusal &r) {
        Prompts::get().message(r.text());
        return false;
    } catch (const DbError &e) {
        // Rolled back by the guard; the entry stays as typed for the next attempt.
        DbErrorMessages::show(e, m_texts.errors);
        return false;
    } catch (const std::exception &e) {
        Prompts::get().error(failureText() + QStringLiteral("\n\n") + QString::fromUtf8(e.what()));
        return false;
    }

    // Reached only after the commit; the mode returns to browsing before reload, so the reload
    // step sees a window that is browsing.
    m_mode = Mode::Normal;
    m_saveAllowed = true;
    applyState();
    // Saved whatever happens now: a failed re-read is told as what it is.
    if (m_steps.reload)
        tell([&] { m_steps.reload(was); });
    // The buttons follow the record the window landed on, which may be its first.
    applyState();
    return true;
}

void EntryLifecycle::cancel()
{
    if (!isEntering())
        return;
    const Mode was = m_mode;
    // The cancel message is shown before the mode changes, while the boxes still hold what was
    // typed.
    if (!m_texts.cancelMessage.isEmpty())
        Prompts::get().message(m_texts.cancelMessage);
    m_mode = Mode::Normal;
    // Cancel also drops any open overlay and any save hold, so the window returns fully to
    // browsing.
    m_overlay = false;
    m_saveAllowed = true;
    applyState();
    // cancelled receives the mode that entry was in; if it throws, the error is shown and the
    // window still stays browsing.
    if (m_steps.cancelled)
        tell([&] { m_steps.cancelled(was); });
    applyState();
}

bool EntryLifecycle::deleteRecord()
{
    // Delete works only while browsing with no overlay, and only when the window supplied a remove
    // step.
    if (isEntering() || m_overlay || !m_steps.remove)
        return false;
    bool may = true;
    if (m_steps.mayDelete && !tell([&] { may = m_steps.mayDelete(); }))
        return false;
    if (!may)
        return false;
    // Each question must be answered Yes; the first No shows deleteDeclined when it is set and
    // stops before any transaction.
    for (const QString &question : std::as_const(m_texts.deleteQuestions)) {
        if (Prompts::get().askYesNo(question))
            continue;
        if (!m_texts.deleteDeclined.isEmpty())
            Prompts::get().message(m_texts.deleteDeclined);
        return false;
    }
    try {
        Transaction tx(m_window->conn());
        m_steps.remove();
        tx.commit();
    } catch (const EntryRefusal &r) {
        Prompts::get().message(r.text());
        return false;
    } catch (const DbError &e) {
        // deleteErrors, when set, replaces the save's error texts for a failed delete.
        DbErrorMessages::show(e, m_texts.deleteErrors ? *m_texts.deleteErrors : m_texts.errors);
        return false;
    } catch (const std::exception &e) {
        Prompts::get().error(failureText() + QStringLiteral("\n\n") + QString::fromUtf8(e.what()));
        return false;
    }
    if (!m_texts.deleted.isEmpty())
        Prompts::get().message(m_texts.deleted);
    // removed runs only after the commit; if it throws, the error is shown but the delete still
    // returns true.
    if (m_steps.removed)
        tell([&] { m_steps.removed(); });
    applyState();
    return true;
}

void EntryLifecycle::refresh()
{
    if (m_steps.refresh)
        tell([&] { m_steps.refresh(); });
    // applyState() runs after the refresh step even when the step threw, so stateChanged is sent
    // again.
    applyState();
}

void EntryLifecycle::closeWindow()
{
    FramePlacement::closeWindow(m_window);
}
