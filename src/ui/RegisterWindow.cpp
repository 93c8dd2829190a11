#include "ui/RegisterWindow.h"

#include "data/Locate.h"

#include "core/AppTexts.h"
#include "ui/EnterOrder.h"
#include "core/NumberFormat.h"
#include "ui/RegisterListModel.h"
#include "ui/RegisterSearchPanel.h"
#include "data/Locate.h"
#include "platform/Prompts.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {
QString key(const QString &column)
{
    return column.toLower();
}
} // namespace

RegisterWindow::RegisterWindow(RegisterDescription desc, QWidget *parent)
    : DataWindow(desc.logicalName, desc.caption, parent), m_desc(std::move(desc))
{
    setObjectName(m_desc.className);
    if (m_desc.position)
        setFixedPosition(m_desc.position->x(), m_desc.position->y());
    setRepeatFirstShow(m_desc.repeatActivation);

    m_list = new RegisterListModel(this);
    m_enter = new EnterOrder(this);

    auto *layout = new QVBoxLayout(this);
    buildButtonBar();
    layout->addLayout(m_bar);
    m_details = new QWidget(this);
    m_details->setObjectName(QStringLiteral("detailPage"));
    m_grid = new QGridLayout(m_details);
    layout->addWidget(m_details);
    buildBoxes();
    if (m_desc.form == RegisterForm::Compact)
        buildGrid();
    else
        m_searchPanel = new RegisterSearchPanel(this);
    layout->addStretch(1);
    buildEnterOrder();

    connect(qApp, &QApplication::focusChanged, this, &RegisterWindow::onFocusChanged);
    setBoxesWritable(false);
    setEntryState(false);
}

RegisterWindow::~RegisterWindow() = default;

QString RegisterWindow::modeText() const
{
    switch (m_mode) {
    case Mode::Add: return QStringLiteral("add");
    case Mode::Edit: return QStringLiteral("edit");
    case Mode::Normal: break;
    }
    return QStringLiteral("normal");
}

// ---- boxes ----------------------------------------------------------------------------------

QWidget *RegisterWindow::box(const QString &column) const
{
    return m_boxes.value(key(column));
}

QString RegisterWindow::boxText(const QString &column) const
{
    QWidget *w = box(column);
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->currentText();
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    return QString();
}

void RegisterWindow::setBoxText(const QString &column, const QString &text)
{
    QWidget *w = box(column);
    if (auto *combo = qobject_cast<QComboBox *>(w))
        combo->setEditText(text);
    else if (auto *edit = qobject_cast<QLineEdit *>(w))
        edit->setText(text);
}

void RegisterWindow::focusBox(const QString &column)
{
    if (QWidget *w = box(column))
        w->setFocus(Qt::OtherFocusReason);
}

void RegisterWindow::setBoxesWritable(bool writable)
{
    for (QWidget *w : std::as_const(m_boxes)) {
        if (auto *combo = qobject_cast<QComboBox *>(w))
            combo->setEnabled(writable);
        else if (auto *edit = qobject_cast<QLineEdit *>(w))
            edit->setReadOnly(!writable);
    }
}

void RegisterWindow::fillBoxes(const QSqlRecord &r)
{
    for (const RegisterBox &b : m_desc.boxes) {
        const QVariant v = r.value(b.column);
        if (b.kind == BoxKind::Number)
            setBoxText(b.column, v.isNull() || !v.isValid() ? QString() : plainNumber(v.toDouble()));
        else
            setBoxText(b.column, v.toString());
    }
}

QString RegisterWindow::plainNumber(double v)
{
    QString s = QString::number(v, 'f', 10);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

std::optional<double> RegisterWindow::parseNumber(const QString &text)
{
    bool ok = false;
    const double v = ::parseNumber(text, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// ---- list and current row --------------------------------------------------------------------

QString RegisterWindow::sqlText(const QStringList &lines)
{
    return lines.join(QLatin1Char('\n'));
}

SqlParams RegisterWindow::bindFor(const QString &sql, const QHash<QString, QVariant> &values)
{
    static const QRegularExpression re(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
    SqlParams out;
    QSet<QString> seen;
    auto it = re.globalMatch(sql);
    while (it.hasNext()) {
        const QString name = it.next().captured(1);
        if (seen.contains(name))
            continue;
        seen.insert(name);
        const auto v = values.constFind(name.toLower());
        if (v == values.constEnd())
            throw std::logic_error(QStringLiteral("no value for parameter %1").arg(name).toStdString());
        out.push_back({name, *v});
    }
    return out;
}

int RegisterWindow::rowCount() const
{
    return m_list->rowCount();
}

QSqlRecord RegisterWindow::currentRecord() const
{
    return m_row >= 0 ? m_list->record(m_row) : QSqlRecord();
}

void RegisterWindow::setCurrentRow(int row)
{
    const int n = rowCount();
    m_row = n == 0 ? -1 : qBound(0, row, n - 1);
    if (m_view) {
        m_syncingGrid = true;
        if (m_row >= 0)
            m_view->selectRow(m_row);
        else
            m_view->clearSelection();
        m_syncingGrid = false;
    }
    // Compact windows leave the boxes alone while an entry is in progress.
    if (m_desc.form == RegisterForm::Full || m_mode == Mode::Normal)
        fillBoxes(currentRecord());
}

void RegisterWindow::reloadList()
{
    conn().fillModel(m_list, sqlText(m_desc.listSql));
    m_listLoaded = true;
    m_row = -1;
    applyGridLook();
    if (m_searchPanel)
        m_searchPanel->listReloaded();
}

int RegisterWindow::findCode(const QString &code, Qt::CaseSensitivity cs) const
{
    for (int i = 0; i < rowCount(); ++i)
        if (m_list->record(i).value(m_desc.codeColumn).toString().compare(code, cs) == 0)
            return i;
    return -1;
}

int RegisterWindow::findNamePrefix(const QString &prefix) const
{
    return locateRow(m_list, m_desc.nameColumn, prefix, LocateRule::StartsWith);
}

void RegisterWindow::land(Landing landing, const QString &typedCode)
{
    int row = rowCount() - 1;
    switch (landing) {
    case Landing::LastRow:
        break;
    case Landing::RememberedPosition:
        row = m_rememberedRow;
        break;
    case Landing::RememberedCode: {
        const QString code = m_mode == Mode::Add ? typedCode : m_oldCode;
        // A code no longer there leaves the list where the re-read put it, on its first row.
        row = qMax(0, findCode(code, Qt::CaseInsensitive));
        break;
    }
    case Landing::SavedRow:
        if (!m_desc.autoColumn.isEmpty()) {
            // The newest auto number is the row just added.
            QVariant wanted = m_rememberedAuto;
            if (m_mode == Mode::Add) {
                qlonglong best = -1;
                for (int i = 0; i < rowCount(); ++i)
                    best = qMax(best, m_list->record(i).value(m_desc.autoColumn).toLongLong());
                wanted = best;
            }
            for (int i = 0; i < rowCount(); ++i)
                if (m_list->record(i).value(m_desc.autoColumn).toLongLong() == wanted.toLongLong())
                    row = i;
        } else {
            const int i = findCode(typedCode, Qt::CaseSensitive);
            if (i >= 0)
                row = i;
        }
        break;
    }
    m_mode = Mode::Normal;
    setCurrentRow(row);
}

// ---- states ---------------------------------------------------------------------------------

void RegisterWindow::setEntryState(bool entry)
{
    m_entry = entry;
    for (QPushButton *b : {m_add, m_edit, m_delete, m_refresh, m_close})
        b->setEnabled(!entry);
    for (QWidget *w : std::as_const(m_browseOnly))
        w->setEnabled(!entry);
    for (QToolButton *n : m_nav)
        n->setEnabled(!entry);
    m_cancel->setEnabled(entry);
    m_save->setEnabled(entry && m_saveAllowed);
    entryStateChanged(entry);
}

void RegisterWindow::setSearchState()
{
    for (QPushButton *b : {m_add, m_edit, m_delete, m_refresh, m_close, m_cancel, m_save})
        b->setEnabled(false);
    for (QWidget *w : std::as_const(m_browseOnly))
        w->setEnabled(false);
    for (QToolButton *n : m_nav)
        n->setEnabled(false);
}

void RegisterWindow::firstShow()
{
    m_mode = Mode::Normal;
    m_saveAllowed = true;
    setBoxesWritable(false);
    setEntryState(false);
    if (m_searchPanel)
        m_searchPanel->hide();
    if (!m_listLoaded)
        reloadList();
    // Compact windows show their newest row, full windows their first.
    setCurrentRow(m_desc.form == RegisterForm::Compact ? rowCount() - 1 : 0);
}

void RegisterWindow::closeData()
{
    m_list->clear();
}

void RegisterWindow::showEvent(QShowEvent *e)
{
    if (!m_shownOnce) {
        m_shownOnce = true;
        giveButtonsRoom();
        setFixedSize(sizeHint());
        if (!m_desc.position)
            QTimer::singleShot(0, this, &RegisterWindow::centreInFrame);
    }
    DataWindow::showEvent(e);
}

void RegisterWindow::giveButtonsRoom()
{
    // The style's own margin leaves longer Thai captions touching the frame ("เพิ่ม Copy ข้อมูล").
    static const QRegularExpression mnemonic(QStringLiteral("&(?!&)"));
    for (QPushButton *b : findChildren<QPushButton *>()) {
        if (b->maximumWidth() < QWIDGETSIZE_MAX)
            continue; // a button of fixed width ("?")
        const QString text = QString(b->text()).remove(mnemonic);
        b->setMinimumWidth(qMax(b->minimumWidth(), b->fontMetrics().horizontalAdvance(text) + 2 * kButtonPadding));
    }
}

void RegisterWindow::centreInFrame()
{
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (!sub || !sub->mdiArea())
        return;
    const QRect area = sub->mdiArea()->viewport()->rect();
    sub->move(qMax(0, (area.width() - sub->width()) / 2), qMax(0, (area.height() - sub->height()) / 2));
}

void RegisterWindow::closeWindow()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

// ---- commands -------------------------------------------------------------------------------

void RegisterWindow::addRecord()
{
    beginAdd();
}

void RegisterWindow::beginAdd(const std::function<void()> &prefill)
{
    m_rememberedRow = m_row;
    m_mode = Mode::Add;
    m_saveAllowed = true;
    for (const RegisterBox &b : m_desc.boxes)
        if (!b.keepOnAdd)
            setBoxText(b.column, b.addValue);
    if (prefill)
        prefill();
    setBoxesWritable(true);
    setEntryState(true);
    prepareAdd();
    if (!m_desc.focusOnAdd.isEmpty())
        focusBox(m_desc.focusOnAdd);
}

void RegisterWindow::editRecord()
{
    if (m_row < 0)
        return; // nothing to change
    const QSqlRecord r = currentRecord();
    m_oldCode = m_desc.codeColumn.isEmpty() ? QString() : r.value(m_desc.codeColumn).toString();
    m_rememberedAuto = m_desc.autoColumn.isEmpty() ? QVariant() : r.value(m_desc.autoColumn);
    m_rememberedRow = m_row;
    m_mode = Mode::Edit;
    m_saveAllowed = true;
    setBoxesWritable(true);
    setEntryState(true);
    if (!m_desc.focusOnEdit.isEmpty())
        focusBox(m_desc.focusOnEdit);
}

void RegisterWindow::reportFailure(const QString &detail)
{
    if (m_desc.failureMessage.isEmpty())
        Prompts::get().error(detail);
    else
        Prompts::get().error(m_desc.failureMessage);
}

void RegisterWindow::saveRecord()
{
    if (m_mode == Mode::Normal)
        return;
    if (!m_desc.requiredColumn.isEmpty() && boxText(m_desc.requiredColumn).trimmed().isEmpty()) {
        Prompts::get().message(m_desc.requiredMessage);
        focusBox(m_desc.requiredFocus.isEmpty() ? m_desc.requiredColumn : m_desc.requiredFocus);
        return;
    }
    if (!checkBeforeWrite())
        return;

    QHash<QString, QVariant> values;
    for (const RegisterBox &b : m_desc.boxes) {
        if (b.param.isEmpty())
            continue;
        const QString text = boxText(b.column);
        if (b.kind == BoxKind::Number) {
            const auto n = parseNumber(text);
            if (!n) {
                // A number box that does not convert stops the save before anything is written.
                reportFailure(QStringLiteral("'%1' is not a valid floating point value").arg(text));
                return;
            }
            values.insert(b.param.toLower(), *n);
        } else {
            values.insert(b.param.toLower(), text);
        }
    }
    for (const auto &p : m_desc.fixedParams)
        values.insert(p.first.toLower(), p.second);
    if (m_mode == Mode::Edit) {
        if (!m_desc.autoParam.isEmpty())
            values.insert(m_desc.autoParam.toLower(), m_rememberedAuto.toLongLong());
        if (!m_desc.oldCodeParam.isEmpty())
            values.insert(m_desc.oldCodeParam.toLower(), m_oldCode);
    }
    const QString typedCode = m_desc.codeColumn.isEmpty() ? QString() : boxText(m_desc.codeColumn);
    try {
        completeParams(values);
        const QString sql = sqlText(m_mode == Mode::Add ? m_desc.insertSql : m_desc.updateSql);
        const int changed = conn().execWrite(sql, bindFor(sql, values));
        if (changed == 0) {
            // The row being changed is gone (another user deleted it): nothing was saved.
            Prompts::get().error(m_desc.failureMessage.isEmpty() ? AppTexts::cannotSave : m_desc.failureMessage);
            return;
        }
    } catch (const DbError &e) {
        reportFailure(e.text());
        return;
    }

    setBoxesWritable(false);
    const Mode was = m_mode;
    m_saveAllowed = true;
    setEntryState(false);
    guarded([&] {
        reloadList();
        m_mode = was; // land() reads which save it was
        land(was == Mode::Add ? m_desc.afterAdd : m_desc.afterEdit, typedCode);
    });
    m_mode = Mode::Normal;
}

void RegisterWindow::cancelEntry()
{
    if (m_mode == Mode::Normal)
        return;
    if (!m_desc.cancelMessage.isEmpty())
        Prompts::get().message(m_desc.cancelMessage);
    m_mode = Mode::Normal;
    m_saveAllowed = true;
    setBoxesWritable(false);
    setEntryState(false);
    // The full form shows the last row afterwards; the compact one the row it was on.
    setCurrentRow(m_desc.form == RegisterForm::Full ? rowCount() - 1 : m_row);
}

void RegisterWindow::deleteRecord()
{
    if (!Prompts::get().askYesNo(AppTexts::askDelete))
        return;
    guarded([this] {
        QHash<QString, QVariant> values;
        if (!m_desc.autoParam.isEmpty()) {
            if (m_row < 0)
                return;
            values.insert(m_desc.autoParam.toLower(), currentRecord().value(m_desc.autoColumn).toLongLong());
        } else {
            values.insert(m_desc.deleteParam.toLower(), boxText(m_desc.codeColumn));
        }
        const QString sql = sqlText(m_desc.deleteSql);
        conn().execWrite(sql, bindFor(sql, values));
        reloadList();
        setCurrentRow(rowCount() - 1);
    });
}

void RegisterWindow::refreshList()
{
    guarded([this] {
        const int row = m_row;
        reloadList();
        setCurrentRow(row);
    });
}

void RegisterWindow::openSearch()
{
    if (m_searchPanel)
        m_searchPanel->open();
}

// ---- duplicate tests ------------------------------------------------------------------------

void RegisterWindow::onCodeEnter()
{
    QWidget *code = box(m_desc.codeColumn);
    const bool testing = m_mode == Mode::Add || (m_mode == Mode::Edit && m_desc.duplicateWarnsWhileEditing);
    if (testing) {
        const QString typed = boxText(m_desc.codeColumn);
        bool found = false;
        // A typed text that begins an existing code counts as taken.
        guarded([&] {
            if (typed.isEmpty())
                return;
            for (const QSqlRecord &r : conn().rows(sqlText(m_desc.duplicateSql)))
                if (locateMatches(r.value(m_desc.codeColumn).toString(), typed, LocateRule::StartsWith)) {
                    found = true;
                    break;
                }
        });
        if (found) {
            Prompts::get().message(AppTexts::duplicateCode);
            if (m_mode == Mode::Add) {
                code->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
    }
    focusBox(m_desc.nameColumn);
}

void RegisterWindow::onFocusChanged(QWidget *old, QWidget *now)
{
    if (m_desc.duplicateTest != DuplicateTest::ExactOnLeave || m_mode != Mode::Add)
        return;
    QWidget *code = box(m_desc.codeColumn);
    // Only a move to another control of this window leaves the box; a message box does not.
    if (old != code || !now || now == code || !isAncestorOf(now))
        return;
    exactDuplicateTest();
}

void RegisterWindow::exactDuplicateTest()
{
    bool found = false;
    const bool ran = guarded([&] {
        const QString sql = sqlText(m_desc.duplicateSql);
        found = !conn().rows(sql, bindFor(sql, {{m_desc.duplicateParam.toLower(),
                                                 boxText(m_desc.codeColumn)}})).isEmpty();
    });
    if (!ran)
        return;
    m_saveAllowed = !found;
    m_save->setEnabled(m_entry && m_saveAllowed);
    if (found) {
        Prompts::get().message(AppTexts::duplicateCode);
        focusBox(m_desc.codeColumn);
    } else if (m_desc.focusNameWhenFree) {
        focusBox(m_desc.nameColumn);
    }
}
