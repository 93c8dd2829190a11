/*
 * Login window with a user-maintenance panel. A login sets the process-wide user level in
 * AppSettings, records the program user for the operations log, and sets the main window's menus
 * for that level. Level 1 also reveals a panel for adding and editing the users in the market
 * table. The panel keeps the rows in m_rows with m_current as the shown index: loadUsers refills
 * them and showRow copies one into the boxes. Add, edit, save and cancel go through
 * EntryLifecycle, which calls the steps set in describeEntry: startEntry, checkUser, writeUser,
 * then loadUsers with the saved name.
 */
#include "app/Tpasswd.h"

#include "ui/FramePlacement.h"
#include "app/TPservice.h"
#include "core/AppTexts.h"
#include "ui/FormHelpers.h"
#include "ui/EnterOrder.h"
#include "ui/WindowHost.h"
#include "data/AppSettings.h"
#include "data/OperationsLog.h"
#include "data/Users.h"
#include "platform/Prompts.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

const QString Tpasswd::levelLegend =
    QStringLiteral("1  Admin    2 หัวหน้างาน ..3...4.... 5 พนักงานหน้า Counter ");

namespace {
// Reaches the main window through the MDI area's top-level window. It returns null when there is
// no area or that window is not a TPservice, and applyToMainMenu then does nothing.
TPservice *mainWindow()
{
    QMdiArea *area = WindowHost::area();
    return area ? qobject_cast<TPservice *>(area->window()) : nullptr;
}



QPushButton *button(const QString &text, const QString &name)
{
    auto *b = new QPushButton(text);
    b->setObjectName(name);
    return b;
}
} // namespace

Tpasswd::Tpasswd(QWidget *parent) : DataWindow(QStringLiteral("d_pass"), QStringLiteral(" รหัสผ่าน"), parent)
{
    setObjectName(QStringLiteral("Tpasswd"));
    // The window opens at a fixed position, 150 across and 100 down.
    setFixedPosition(150, 100);

    // Login panel.
    auto *loginPanel = new QFrame;
    loginPanel->setObjectName(QStringLiteral("loginPanel"));
    loginPanel->setFrameShape(QFrame::StyledPanel);
    m_nameEdit = FormHelpers::lineBox(QStringLiteral("nameEdit"), 16);
    m_passwordEdit = FormHelpers::lineBox(QStringLiteral("passwordEdit"), 64);
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_passwordEdit->setStyleSheet(QStringLiteral("lineedit-password-character: 120;")); // 'x'
    m_loginButton = button(QStringLiteral("Login"), QStringLiteral("loginButton"));
    m_greeting = new QLabel;
    m_greeting->setObjectName(QStringLiteral("greetingLabel"));
    m_enterButton = button(QStringLiteral("เข้าที่ทำงาน"), QStringLiteral("enterButton"));
    m_logoutButton = button(QStringLiteral("Logout"), QStringLiteral("logoutButton"));
    // Enabled only by a successful login.
    m_logoutButton->setEnabled(false);
    auto *lg = new QGridLayout(loginPanel);
    lg->addWidget(FormHelpers::captionFor(QStringLiteral("User Name"), m_nameEdit), 0, 0);
    lg->addWidget(m_nameEdit, 0, 1);
    lg->addWidget(FormHelpers::captionFor(QStringLiteral("Password"), m_passwordEdit), 1, 0);
    lg->addWidget(m_passwordEdit, 1, 1);
    lg->addWidget(m_loginButton, 2, 1);
    lg->addWidget(m_greeting, 3, 0, 1, 2);
    lg->addWidget(m_enterButton, 4, 1);
    lg->addWidget(m_logoutButton, 5, 1);
    lg->setRowStretch(6, 1);

    // User maintenance panel.
    m_userPanel = new QFrame;
    m_userPanel->setObjectName(QStringLiteral("userPanel"));
    m_userPanel->setFrameShape(QFrame::StyledPanel);
    auto *title = new QLabel(QStringLiteral(" เพิ่ม - แก้ไข ข้อมูลผู้ใช้งาน "));
    m_entry = new EntryLifecycle(this);
    m_priorButton = new QToolButton;
    m_priorButton->setObjectName(QStringLiteral("priorButton"));
    m_priorButton->setArrowType(Qt::LeftArrow);
    m_nextButton = new QToolButton;
    m_nextButton->setObjectName(QStringLiteral("nextButton"));
    m_nextButton->setArrowType(Qt::RightArrow);
    m_titleEdit = FormHelpers::lineBox(QStringLiteral("titleEdit"), 40);
    m_userEdit = FormHelpers::lineBox(QStringLiteral("userEdit"), 16);
    m_newPasswordEdit = FormHelpers::lineBox(QStringLiteral("newPasswordEdit"), 64);
    m_confirmEdit = FormHelpers::lineBox(QStringLiteral("confirmEdit"), 64);
    auto *levelRow = new QHBoxLayout;
    auto *levelLabel = new QLabel(QStringLiteral("ระดับ"));
    levelRow->addWidget(levelLabel);
    m_levels = new QButtonGroup(this);
    // Button ids equal the levels 1 to 5. checkedId therefore gives the level to store, and
    // showRow compares the stored ac1 with each id.
    for (int i = 1; i <= 5; ++i) {
        auto *r = new QRadioButton(QString::number(i));
        r->setObjectName(QStringLiteral("level%1").arg(i));
        m_levels->addButton(r, i);
        levelRow->addWidget(r);
        // Only the first radio button is the label's buddy.
        if (i == 1)
            levelLabel->setBuddy(r);
    }
    levelRow->addStretch();

    // The bar holds the entry commands with the prior and next arrows between Edit and Save.
    QHBoxLayout *buttons = m_entry->buildBar({{EntryCommand::Add, QStringLiteral("เพิ่ม")},
                                              {EntryCommand::Edit, QStringLiteral("แก้ไข")},
                                              m_priorButton, m_nextButton,
                                              {EntryCommand::Save, QStringLiteral("บันทึก")},
                                              {EntryCommand::Cancel, QStringLiteral("ยกเลิก")}});
    auto *ug = new QGridLayout;
    ug->addWidget(FormHelpers::captionFor(QStringLiteral("ชื่อตำแหน่ง"), m_titleEdit), 0, 0);
    ug->addWidget(m_titleEdit, 0, 1);
    ug->addWidget(FormHelpers::captionFor(QStringLiteral("User Name"), m_userEdit), 1, 0);
    ug->addWidget(m_userEdit, 1, 1);
    ug->addWidget(FormHelpers::captionFor(QStringLiteral("Password"), m_newPasswordEdit), 2, 0);
    ug->addWidget(m_newPasswordEdit, 2, 1);
    ug->addWidget(FormHelpers::captionFor(QStringLiteral("Password (อีกครั้ง)"), m_confirmEdit), 3, 0);
    ug->addWidget(m_confirmEdit, 3, 1);
    auto *uv = new QVBoxLayout(m_userPanel);
    uv->addWidget(title);
    uv->addLayout(buttons);
    uv->addLayout(ug);
    uv->addLayout(levelRow);
    auto *legend = new QLabel(levelLegend);
    legend->setObjectName(QStringLiteral("legendLabel"));
    uv->addWidget(legend);
    uv->addStretch();

    auto *top = new QHBoxLayout(this);
    top->addWidget(loginPanel);
    top->addWidget(m_userPanel);
    top->setSizeConstraint(QLayout::SetFixedSize); // fixed border

    // Enter moves along each chain. On the login button it calls login instead. The second chain
    // ends at the level-1 radio button.
    auto *enter = new EnterOrder(this);
    enter->addChain({m_nameEdit, m_passwordEdit, m_loginButton});
    enter->setHandler(m_loginButton, [this] { login(); });
    enter->addChain({m_titleEdit, m_userEdit, m_newPasswordEdit, m_confirmEdit, m_levels->button(1)});

    connect(m_loginButton, &QPushButton::clicked, this, [this] { login(); });
    connect(m_enterButton, &QPushButton::clicked, this, [this] { closeWindow(); });
    connect(m_logoutButton, &QPushButton::clicked, this, [this] { logout(); });
    connect(m_priorButton, &QToolButton::clicked, this, [this] { move(-1); });
    connect(m_nextButton, &QToolButton::clicked, this, [this] { move(1); });

    // The panel stays hidden until a level-1 login. describeEntry registers its boxes with the
    // lifecycle now, so they are ready when it appears.
    m_userPanel->setVisible(false);
    m_enterButton->setVisible(false);
    describeEntry();
}

void Tpasswd::firstShow()
{
    // The list is loaded and the level reset to 0. The main menu is not changed here, only by
    // login and logout.
    loadUsers();
    AppSettings::setUserLevel(0);
    m_loginButton->setEnabled(true);
    m_userPanel->setVisible(false);
    m_greeting->clear();
    m_enterButton->setVisible(false);
    m_nameEdit->setFocus();
}

void Tpasswd::login()
{
    guarded([this] {
        const auto found = Users::login(conn(), m_nameEdit->text(), m_passwordEdit->text());
        // The name matched but the password did not: the greeting is cleared, the name box is
        // refocused and the level drops to 0. The typed name and password are left as they were.
        if (found && !found->passwordOk) {
            m_greeting->clear();
            m_nameEdit->setFocus();
            AppSettings::setUserLevel(0);
        } else if (found) {
            AppSettings::setUserLevel(found->level);
            OperationsLog::setProgramUser(m_nameEdit->text().trimmed());
            m_logoutButton->setEnabled(true);
            m_enterButton->setVisible(true);
            m_greeting->setText(QStringLiteral("Hello ") + found->name);
            m_enterButton->setFocus();
            m_passwordEdit->clear();
            m_nameEdit->clear();
        }
        // An unknown name is answered as a wrong password above: the level is 0 either way.
        int level = AppSettings::userLevel();
        // Any level outside 1 to 5 is forced to 0. For example, a stored ac1 of 7 gives level 7,
        // which becomes 0: the menus switch to their logged-out state and the panel stays hidden.
        if (level < 1 || level > 5) {
            level = 0;
            AppSettings::setUserLevel(0);
        }
        applyToMainMenu(level);
        if (level == 1) {
            // The name of the row shown before is passed on, so the same user stays selected after
            // the reload when it still exists.
            loadUsers(m_current >= 0 && m_current < m_rows.size() ? m_rows.at(m_current).usrname
                                                                   : QString());
            m_userPanel->setVisible(true);
            m_entry->reset();
        } else {
            m_userPanel->setVisible(false);
        }
        // Showing or hiding the panel changes the window's size, so it is fitted again.
        FramePlacement::fitToContents(this);
    });
}

void Tpasswd::applyToMainMenu(int level)
{
    TPservice *main = mainWindow();
    if (!main)
        return;
    // Levels 1 to 5 get their own menus. Anything else, including 0, gets the logged-out menus.
    if (level >= 1 && level <= 5)
        main->applyLevel(level);
    else
        main->applyLoggedOut();
}

void Tpasswd::logout()
{
    // Logging out drops the level, resets the menus and closes the window in that order.
    AppSettings::setUserLevel(0);
    applyToMainMenu(0);
    closeWindow();
}

void Tpasswd::closeWindow()
{
    FramePlacement::closeWindow(this);
}

void Tpasswd::loadUsers(const QString &current)
{
    // ac1 is kept as a QVariant. An empty level reaches showRow as toInt 0, which matches no
    // button.
    m_rows.clear();
    // Table order: the first row found is the one a login uses.
    for (const auto &r : conn().rows(QStringLiteral(" select usrname, name, ac1 from market ")))
        m_rows.push_back({r.value(0).toString(), r.value(1).toString(), r.value(2)});
    // The first row is the default, and -1 is used when there are no rows. A case-insensitive
    // match on current replaces it: "ADMIN" selects the row "admin". The loop does not stop at a
    // match, so the last match wins.
    int index = m_rows.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_rows.size(); ++i) {
        if (!current.isEmpty() && m_rows.at(i).usrname.compare(current, Qt::CaseInsensitive) == 0)
            index = i;
    }
    showRow(index);
}

void Tpasswd::showRow(int index)
{
    // Index -1, or any index out of range, blanks the boxes and unchecks all levels.
    m_current = index;
    const bool has = index >= 0 && index < m_rows.size();
    m_titleEdit->setText(has ? m_rows.at(index).name : QString());
    m_userEdit->setText(has ? m_rows.at(index).usrname : QString());
    // The stored hash is never shown; the box is for a new password only.
    m_newPasswordEdit->clear();
    m_confirmEdit->clear();
    // An exclusive group will not let its checked button be unchecked. Exclusivity is turned off
    // so that every button can be set, including all off, and then turned back on.
    m_levels->setExclusive(false);
    for (QAbstractButton *b : m_levels->buttons())
        b->setChecked(has && m_rows.at(index).ac1.toInt() == m_levels->id(b));
    m_levels->setExclusive(true);
}

// ---- user maintenance ----------------------------------------------------------------------

void Tpasswd::describeEntry()
{
    for (QLineEdit *e : {m_titleEdit, m_userEdit, m_newPasswordEdit, m_confirmEdit})
        m_entry->addBox(e);
    for (QAbstractButton *b : m_levels->buttons())
        m_entry->addBox(b);

    // No texts of its own: a name taken meanwhile (the unique name index) and a user removed
    // meanwhile both say "ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ ".
    EntryLifecycle::Steps steps;
    // Add may always begin. Edit may begin only while a real row is shown.
    steps.mayBegin = [this](Mode m) { return m == Mode::Add || (m_current >= 0 && m_current < m_rows.size()); };
    steps.begin = [this](Mode m) { startEntry(m); };
    steps.check = [this](Mode m) { return checkUser(m); };
    steps.write = [this](Mode m) { return writeUser(m); };
    // Reloading with the saved name reselects the user just written, even when the save renamed
    // it.
    steps.reload = [this](Mode) { loadUsers(m_savedName); };
    // Cancel puts the shown row's stored values back into the boxes.
    steps.cancelled = [this](Mode) { showRow(m_current); };
    m_entry->setSteps(std::move(steps));
}

void Tpasswd::startEntry(Mode mode)
{
    if (mode == Mode::Add) {
        m_titleEdit->clear();
        m_userEdit->clear();
        m_newPasswordEdit->clear();
        m_confirmEdit->clear();
        m_levels->setExclusive(false);
        for (QAbstractButton *b : m_levels->buttons())
            b->setChecked(false);
        m_levels->setExclusive(true);
    } else {
        // The name as stored before editing is kept, because the update finds the row by it. That
        // lets a rename work. The level buttons keep what showRow set.
        m_editName = m_rows.at(m_current).usrname;
        m_titleEdit->setText(m_rows.at(m_current).name);
        m_userEdit->setText(m_rows.at(m_current).usrname);
        m_newPasswordEdit->clear(); // the confirmation box stays as it was
    }
    m_titleEdit->setFocus();
}

bool Tpasswd::checkUser(Mode mode)
{
    // A mismatch refuses the save without a message. Two empty boxes match and pass this test.
    if (m_newPasswordEdit->text() != m_confirmEdit->text()) {
        m_newPasswordEdit->setFocus();
        return false;
    }
    // A user needs a login name, and a new user a password.
    if (m_userEdit->text().isEmpty() || (mode == Mode::Add && m_newPasswordEdit->text().isEmpty())) {
        Prompts::get().info(AppTexts::incomplete);
        (m_userEdit->text().isEmpty() ? m_userEdit : m_newPasswordEdit)->setFocus();
        return false;
    }
    return true;
}

int Tpasswd::writeUser(Mode mode)
{
    // Taken before the write so that reload can find the row by its new name.
    m_savedName = m_userEdit->text();
    // No level chosen leaves AC1 empty: such a user logs in at level 0.
    const QVariant level = m_levels->checkedId() > 0 ? QVariant(m_levels->checkedId())
                                                     : QVariant(QMetaType(QMetaType::Int));
    const QString password = m_newPasswordEdit->text();
    // Only the hash of the password is stored.
    if (mode == Mode::Add) {
        // A name taken without regard to case is refused by the database's unique name index.
        return conn().execWrite(Connection::lines({QStringLiteral(" insert into market "),
                                                   QStringLiteral(" (name, usrname, passwd, ac1) "),
                                                   QStringLiteral(" values (:pname, :pusrname, :ppasswd, :pac1) ")}),
                                {{QStringLiteral("pname"), m_titleEdit->text()},
                                 {QStringLiteral("pusrname"), m_userEdit->text()},
                                 {QStringLiteral("ppasswd"), Users::hashPassword(password)},
                                 {QStringLiteral("pac1"), level}});
    }
    // ppasswd is added only when a password was typed, to match the optional set clause below.
    SqlParams params{{QStringLiteral("pname"), m_titleEdit->text()},
                     {QStringLiteral("pusrname"), m_userEdit->text()},
                     {QStringLiteral("pac1"), level},
                     {QStringLiteral("pold_usrname"), m_editName}};
    // An empty password box keeps the stored password.
    if (!password.isEmpty())
        params.push_back({QStringLiteral("ppasswd"), Users::hashPassword(password)});
    // No row when another copy of the program renamed or removed the user meanwhile.
    return conn().execWrite(Connection::lines({QStringLiteral(" update market "),
                                               QStringLiteral(" set name=:pname, usrname=:pusrname, ac1=:pac1 "),
                                               password.isEmpty() ? QString() : QStringLiteral(" , passwd=:ppasswd "),
                                               QStringLiteral(" where lower(usrname) = lower(:pold_usrname) ")}),
                            params);
}

// Steps outside the list are ignored. From the first row, prior gives -1 and returns. With no rows
// (m_current -1), next gives 0, which is not below the size 0, so it returns too.
void Tpasswd::move(int step)
{
    const int next = m_current + step;
    if (next < 0 || next >= m_rows.size())
        return;
    showRow(next);
}
