#pragma once

#include "ui/DataWindow.h"
#include "ui/RegisterDescription.h"

#include <QHash>
#include <QSqlRecord>
#include <QVariant>
#include <optional>

class EnterOrder;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSqlQueryModel;
class QTableView;
class QToolButton;
class RegisterListModel;
class RegisterSearchPanel;

// The register window pattern in its two forms (RegisterForm). A register describes itself in a
// RegisterDescription; the pattern builds the button bar, navigator, boxes, grid or search panel, the
// Enter order, and runs add, edit, save, cancel, delete, refresh and search. A register class
// overrides the hooks below for what it does beyond the pattern.
class RegisterWindow : public DataWindow
{
    Q_OBJECT
public:
    enum class Mode { Normal, Add, Edit };

    explicit RegisterWindow(RegisterDescription desc, QWidget *parent = nullptr);
    ~RegisterWindow() override;

    const RegisterDescription &description() const { return m_desc; }
    Mode mode() const { return m_mode; }
    QString modeText() const; // "normal", "add", "edit"

    QWidget *box(const QString &column) const; // QLineEdit or QComboBox
    QString boxText(const QString &column) const;
    void setBoxText(const QString &column, const QString &text);

    int rowCount() const;
    int currentRow() const { return m_row; }
    QSqlRecord currentRecord() const;
    void setCurrentRow(int row);
    // Index of the row whose code (or name) matches; -1 when none does.
    int findCode(const QString &code, Qt::CaseSensitivity cs) const;
    int findNamePrefix(const QString &prefix) const;

    // The commands of the button bar.
    void addRecord();
    void editRecord();
    void deleteRecord();
    void refreshList();
    void cancelEntry();
    void saveRecord();
    void openSearch();

    // Room between a button's caption and its frame on either side, in pixels.
    static constexpr int kButtonPadding = 12;

    // A number as the boxes show it: plain decimals, no exponent, no trailing zeros.
    static QString plainNumber(double v);
    // The text of a number box as a number; nullopt when it is empty or not a number.
    static std::optional<double> parseNumber(const QString &text);

protected:
    void firstShow() override;
    void closeData() override;
    void showEvent(QShowEvent *e) override;

    // Fills the boxes from a row (an empty record clears them). Registers add their own displays.
    virtual void fillBoxes(const QSqlRecord &r);
    // After add (or add as copy) has set the boxes, before the cursor is placed.
    virtual void prepareAdd() {}
    // Checks of the register before anything is written; false stops the save (it has spoken).
    virtual bool checkBeforeWrite() { return true; }
    // Parameters the register works out itself (by lower-case name, without the colon).
    virtual void completeParams(QHash<QString, QVariant> &values) { Q_UNUSED(values); }
    // Called when the window enters (true) or leaves (false) the entry state.
    virtual void entryStateChanged(bool entry) { Q_UNUSED(entry); }

    // Starts an addition; prefill (add as copy) runs after the boxes were cleared.
    void beginAdd(const std::function<void()> &prefill = {});
    // For registers: more buttons in the bar (enabled while browsing), a widget beside a box.
    void insertBarButton(int index, QPushButton *b);
    void addBrowseOnly(QWidget *w);
    void addBeside(const QString &column, QWidget *w);
    // A labelled row under the boxes, for a display the register adds.
    void addRow(const QString &label, QWidget *w);
    EnterOrder *enterOrder() const { return m_enter; }
    void focusBox(const QString &column);
    void reloadList();

    static QString sqlText(const QStringList &lines);
    // Binds values to the parameters that sql names, spelled as sql spells them.
    static SqlParams bindFor(const QString &sql, const QHash<QString, QVariant> &values);

private:
    void buildButtonBar();
    void buildBoxes();
    void buildGrid();
    void buildEnterOrder();
    void setEntryState(bool entry);
    // While the search panel is open nothing of the bar is in use; ending the search restores
    // the browse state.
    void setSearchState();
    void setBoxesWritable(bool writable);
    void applyGridLook();
    void land(Landing landing, const QString &typedCode);
    void reportFailure(const QString &detail);
    void onCodeEnter();
    void onFocusChanged(QWidget *old, QWidget *now);
    void exactDuplicateTest();
    void centreInFrame();
    void giveButtonsRoom();
    void closeWindow();

    RegisterDescription m_desc;
    Mode m_mode = Mode::Normal;
    RegisterListModel *m_list = nullptr;
    int m_row = -1;
    bool m_listLoaded = false;
    bool m_entry = false;
    bool m_saveAllowed = true;
    bool m_shownOnce = false;
    bool m_syncingGrid = false;

    QString m_oldCode;
    QVariant m_rememberedAuto;
    int m_rememberedRow = -1;

    QHBoxLayout *m_bar = nullptr;
    QPushButton *m_add = nullptr, *m_edit = nullptr, *m_delete = nullptr, *m_refresh = nullptr;
    QPushButton *m_cancel = nullptr, *m_save = nullptr, *m_close = nullptr, *m_search = nullptr;
    QToolButton *m_nav[4] = {};
    QVector<QWidget *> m_browseOnly;

    QWidget *m_details = nullptr;
    QGridLayout *m_grid = nullptr;
    QHash<QString, QWidget *> m_boxes;          // lower-case column -> box
    QHash<QString, QHBoxLayout *> m_beside;     // lower-case column -> widgets beside it
    QTableView *m_view = nullptr;               // compact grid
    RegisterSearchPanel *m_searchPanel = nullptr;
    EnterOrder *m_enter = nullptr;

    friend class RegisterSearchPanel;
};
