#pragma once

#include "ui/DataWindow.h"
#include "ui/EntryLifecycle.h"
#include "ui/RegisterDescription.h"

#include <QHash>
#include <QSqlRecord>
#include <QVariant>

class EnterOrder;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSqlQueryModel;
class QTableView;
class PagedListModel;
class QToolButton;
class RegisterSearchPanel;

// The register window pattern in its two forms (RegisterForm). A register describes itself in a
// RegisterDescription; the pattern builds the button bar, navigator, boxes, grid or search panel and
// the Enter order, and describes to the entry lifecycle how a register adds, saves, cancels and
// deletes. A register class overrides the hooks below for what it does beyond the pattern.
class RegisterWindow : public DataWindow
{
    Q_OBJECT
public:
    using Mode = EntryLifecycle::Mode;

    explicit RegisterWindow(RegisterDescription desc, QWidget *parent = nullptr);
    ~RegisterWindow() override;

    const RegisterDescription &description() const { return m_desc; }
    EntryLifecycle &entry() const { return *m_entry; }
    Mode mode() const { return m_entry->mode(); }
    QString modeText() const { return m_entry->modeText(); } // "normal", "add", "edit"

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

    void refreshList();
    void openSearch();

    // The statements a save runs, made from the table's schema and the written boxes.
    QString insertStatement() const;
    QString updateStatement() const;

    // Room between a button's caption and its frame on either side, in pixels.
    static constexpr int kButtonPadding = 12;

    // A number as the boxes show it: plain decimals, no exponent, no trailing zeros.
    static QString plainNumber(double v);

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
    // Parameters the register works out itself (by lower-case name, without the colon), inside
    // the save's transaction.
    virtual void completeParams(QHash<QString, QVariant> &values) { Q_UNUSED(values); }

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
    void describeEntry();
    void buildButtonBar();
    void buildBoxes();
    void buildGrid();
    void buildEnterOrder();
    void applyGridLook();
    // Lands on the row just saved: its auto number, else its code as typed.
    void landOnSaved(Mode was, const QString &typedCode);
    void startEntry(Mode mode);
    int writeRecord(Mode mode);
    QStringList writtenColumns() const;
    void onCodeEnter();
    void onFocusChanged(QWidget *old, QWidget *now);
    void exactDuplicateTest();
    void centreInFrame();
    void giveButtonsRoom();
    // A header click: the list again in that column's order, on the same record.
    void sortList(int column, Qt::SortOrder order);
    // The column that tells the rows apart: the auto number, else the code.
    QString identityColumn() const;

    RegisterDescription m_desc;
    EntryLifecycle *m_entry = nullptr;
    PagedListModel *m_list = nullptr;
    int m_row = -1;
    bool m_listLoaded = false;
    QString m_orderBy; // the order a header click chose; empty: the list's own
    bool m_shownOnce = false;
    bool m_syncingGrid = false;
    std::function<void()> m_prefill; // add as copy

    QString m_oldCode;
    QVariant m_rememberedAuto;
    int m_rememberedRow = -1;
    QString m_savedCode;

    QHBoxLayout *m_bar = nullptr;
    QPushButton *m_search = nullptr;
    QToolButton *m_nav[4] = {};

    QWidget *m_details = nullptr;
    QGridLayout *m_grid = nullptr;
    QHash<QString, QWidget *> m_boxes;          // lower-case column -> box
    QHash<QString, QHBoxLayout *> m_beside;     // lower-case column -> widgets beside it
    QTableView *m_view = nullptr;               // compact grid
    RegisterSearchPanel *m_searchPanel = nullptr;
    EnterOrder *m_enter = nullptr;

    friend class RegisterSearchPanel;
};
