#pragma once

#include "data/EntryRefusal.h"
#include "data/FieldDescription.h"
#include "ui/DbErrorMessages.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

class DataWindow;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

// The commands an entry window's bar may hold.
enum class EntryCommand { Add, Edit, Delete, Refresh, Cancel, Save, Close };

// One place in a bar: a command button, or a widget of the window's own (a navigator, one of its
// buttons) that works only while browsing.
struct BarItem
{
    BarItem(EntryCommand c, const QString &caption, const QString &tip = QString())
        : command(c), text(caption), hint(tip)
    {
    }
    BarItem(QWidget *browseOnly) : widget(browseOnly) {}

    EntryCommand command = EntryCommand::Add;
    QString text;
    QString hint;
    QWidget *widget = nullptr;
};

// The messages of one window's entry.
struct EntryTexts
{
    DbErrorTexts errors;   // a failed save or delete: failure, lock and duplicate-code messages
    QString cancelMessage; // shown by cancel; empty: nothing
    // Delete: the questions, each answered Yes before anything is removed; the message when one
    // is answered No and after the removal (empty: none); the messages of a failed delete when
    // they differ from a failed save's.
    QStringList deleteQuestions{AppTexts::askDelete};
    QString deleteDeclined;
    QString deleted;
    std::optional<DbErrorTexts> deleteErrors;
};

// The one entry lifecycle of every window that adds, changes or deletes rows: the mode
// ("normal", "add", "edit"), which widgets work in which state, an overlay (a picker, search or
// list page open over the window, when nothing but the overlay works), and the commands:
//
//   add / edit   the window may refuse (mayBegin), then fills or remembers (begin);
//   save         required boxes, number boxes and the window's own checks, all before any
//                transaction; then one Transaction around the window's write, which returns the
//                rows it changed (0: the row is gone, nothing saved); commit; then the window
//                reloads and lands on the saved record. A failure is told through
//                DbErrorMessages with the window's texts and the entry stays as typed; a reload
//                that fails after the commit is told as itself, never as "not saved";
//   cancel       the optional message, back to browsing, the window shows its record again;
//   delete       the window may refuse (mayDelete), "ต้องการลบข้อมูลนี้ ?", then the window's
//                delete in its own transaction.
//
// A write or delete step may throw EntryRefusal: its text is shown and nothing is written.
//
// A window registers its widgets and describes its differences in Steps; it keeps no state
// machine of its own. A document with lines keeps one lifecycle for its header and one for the
// line panel, joined by holdWhileEntering, and writes its lines inside the header's write when
// they are saved together.
class EntryLifecycle : public QObject
{
    Q_OBJECT
public:
    enum class Mode { Normal, Add, Edit };

    // What the window does at each step. Every step is optional except write. A step that
    // reads or writes the database may throw DbError.
    struct Steps
    {
        // Before add or edit begins; false leaves the window browsing (the step has spoken).
        std::function<bool(Mode)> mayBegin;
        // Add or edit has begun (boxes already writable): fill or remember, place the cursor.
        std::function<void(Mode)> begin;
        // The window's own checks after the required and number boxes, before any
        // transaction; false stops the save (the step has spoken and placed the cursor).
        std::function<bool(Mode)> check;
        // Writes the record inside the save's transaction; returns the rows changed.
        std::function<int(Mode)> write;
        // After the commit, the mode already back to normal: re-read and land on the record
        // just saved (the argument says whether it was added or changed).
        std::function<void(Mode)> reload;
        // After cancel, back to normal: show the record again.
        std::function<void(Mode)> cancelled;
        // Before the delete's questions; false stops the delete (the step has spoken).
        std::function<bool()> mayDelete;
        // Deletes the current record inside its transaction; returns the rows removed.
        std::function<int()> remove;
        // After a delete was committed: re-read the list.
        std::function<void()> removed;
        // "Refresh".
        std::function<void()> refresh;
        // After every change of state (mode, overlay, save allowed).
        std::function<void()> stateChanged;
    };

    explicit EntryLifecycle(DataWindow *window);

    void setSteps(Steps steps) { m_steps = std::move(steps); }
    void setTexts(EntryTexts texts) { m_texts = std::move(texts); }
    const EntryTexts &texts() const { return m_texts; }

    // ---- widgets -------------------------------------------------------------------------
    // A command button named after its command ("addButton", "saveButton", ...), connected
    // and registered for its state; placed by the caller.
    QPushButton *makeButton(EntryCommand command, const QString &text, const QString &hint = QString());
    // The window's bar: its items left to right, nothing after them.
    QHBoxLayout *buildBar(const QVector<BarItem> &items);
    // The button of a command, once made; nullptr otherwise.
    QPushButton *button(EntryCommand command) const;
    // Works only while browsing (navigator, search, the window's own browse buttons).
    void addBrowseWidget(QWidget *w);
    // Works only while entering (pickers, the picture page's button).
    void addEntryWidget(QWidget *w);
    // Writable while entering, read-only while browsing (line and text boxes; drop-downs and
    // choices are switched on and off).
    void addBox(QWidget *box);
    // A box that save refuses to leave empty (blanks count as empty): the message, then the
    // cursor in focus (the box itself when null).
    void addRequired(QWidget *box, const QString &message, QWidget *focus = nullptr);
    // A box that must hold a number when saved. It is named in the message by caption, or by
    // the text of the label whose buddy it is; a box without either (never shown) gets the
    // window's failure message.
    void addNumberBox(QLineEdit *box, const QString &caption = QString());
    // A box checked from its field's description before a save: a date typed must be a date
    // (an empty one passes; a required date is addRequired's); a number must be one, within
    // its range, and may be empty only when not required. A refusal names the field by its
    // caption (as addNumberBox does), then the cursor goes to the box. Dates are checked
    // before numbers; other kinds are not checked here.
    void addField(QWidget *box, const FieldDescription &field);

    // ---- state ---------------------------------------------------------------------------
    Mode mode() const { return m_mode; }
    QString modeText() const { return modeText(m_mode); }
    static QString modeText(Mode mode); // "normal", "add", "edit"
    bool isEntering() const { return m_mode != Mode::Normal; }
    // Something covers the window: every registered widget is off, save and cancel too, until
    // the overlay closes. Opening an open overlay does nothing.
    void openOverlay();
    void closeOverlay();
    bool overlayOpen() const { return m_overlay; }
    // A test of the window (a code found taken) may hold save off while entering.
    void setSaveAllowed(bool allowed);
    bool saveAllowed() const { return m_saveAllowed; }
    // Back to browsing without saving and without running any step (a window that starts over).
    void reset();
    // While this lifecycle is entering, outer is covered (its overlay is open): a document's
    // header cannot be saved or left while one of its lines is being entered.
    void holdWhileEntering(EntryLifecycle *outer);
    // Puts every registered widget into the state of the mode; windows call it after adding
    // widgets late. The lifecycle calls it itself on every change.
    void applyState();

    // ---- commands (the buttons call these; so may the window) ----------------------------
    bool beginAdd();
    bool beginEdit();
    // True when the record was written and committed.
    bool save();
    void cancel();
    // True when the question was answered Yes and the delete committed.
    bool deleteRecord();
    void refresh();
    void closeWindow();

    // ---- helpers -------------------------------------------------------------------------
    // The number in a box's text; nullopt when it is empty or not a number.
    static std::optional<double> numberIn(const QString &text);
    // "<caption> : ตัวเลข...ไม่ถูกต้อง ".
    static QString numberMessage(const QString &caption);
    // Whether a box's text passes the number check of its field (kind, required, range).
    static bool numberFits(const QString &text, const FieldDescription &field);
    // The text a box holds: line box, drop-down or several-line box.
    static QString boxText(const QWidget *box);

private:
    struct Required
    {
        QPointer<QWidget> box;
        QString message;
        QPointer<QWidget> focus;
    };
    struct FieldCheck
    {
        QPointer<QWidget> box;
        FieldDescription field;
    };

    bool begin(Mode mode);
    bool checksPass();
    QString captionOf(const FieldCheck &n) const;
    QString failureText() const;
    // Runs fn; a failure is shown in the general error box. Returns whether fn completed.
    bool tell(const std::function<void()> &fn);

    DataWindow *m_window;
    Steps m_steps;
    EntryTexts m_texts;
    Mode m_mode = Mode::Normal;
    bool m_overlay = false;
    bool m_saveAllowed = true;
    QPointer<EntryLifecycle> m_outer;
    bool m_holdingOuter = false;

    QVector<QPointer<QWidget>> m_browse;
    QVector<QPointer<QWidget>> m_entry;
    QVector<QPointer<QWidget>> m_boxes;
    QVector<Required> m_required;
    QVector<FieldCheck> m_fields;
    QPointer<QPushButton> m_buttons[7];
};
