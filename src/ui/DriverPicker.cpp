/*
 * Builds a raised panel that lists rows from the person table and lets the user find one by code
 * or by name, then reports that row's code and name through chosen(). open() fills the query model
 * and shows the panel. Enter in the search box runs search(), which selects the first match and
 * moves focus to the back button. Clicking a row copies its code or name into the search box.
 * back() reads the current row, hides the panel, empties the model and emits chosen(), so the
 * model holds rows only between open() and back().
 */
#include "ui/DriverPicker.h"

#include "ui/EnterOrder.h"
#include "data/Connection.h"
#include "data/Locate.h"
#include "ui/ListGrid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QTableView>

DriverPicker::DriverPicker(QWidget *parent) : QFrame(parent), m_drivers(new QSqlQueryModel(this))
{
    setObjectName(QStringLiteral("driverPicker"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto *lay = new QGridLayout(this);
    m_label = new QLabel(this);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("driverSearchEdit"));
    m_label->setBuddy(m_search);
    lay->addWidget(m_label, 0, 0);
    lay->addWidget(m_search, 1, 0);
    auto *choice = new QHBoxLayout;
    choice->addWidget(new QLabel(QStringLiteral("  ค้นหาโดย  "), this));
    m_byCode = new QRadioButton(QStringLiteral("รหัส"), this);
    m_byCode->setObjectName(QStringLiteral("driverByCode"));
    m_byName = new QRadioButton(QStringLiteral("ชื่อ"), this);
    m_byName->setObjectName(QStringLiteral("driverByName"));
    // Name search is the default; the updateLabel() call at the end of construction reads this
    // choice to set the label text.
    m_byName->setChecked(true);
    choice->addWidget(m_byCode);
    choice->addWidget(m_byName);
    lay->addLayout(choice, 0, 1, 2, 1);
    // The grid shows m_drivers directly, so the refill in open() and the clear in back() appear in
    // it without any other step.
    m_grid = ListGrid::make(this, QStringLiteral("driverGrid"));
    m_grid->setModel(m_drivers);
    lay->addWidget(m_grid, 2, 0, 1, 2);
    m_back = new QPushButton(QStringLiteral("กลับ"), this);
    m_back->setObjectName(QStringLiteral("driverBackButton"));
    lay->addWidget(m_back, 3, 0, 1, 2, Qt::AlignLeft);
    resize(420, 300);
    updateLabel();
    // The panel starts hidden; open() is what shows it.
    hide();

    auto *enter = new EnterOrder(this);
    enter->setHandler(m_search, [this] { search(); });
    for (QRadioButton *r : {m_byCode, m_byName})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            // toggled fires for the button turning off and for the one turning on; acting only on
            // the one turning on updates the label once per switch.
            if (!on)
                return;
            updateLabel();
            m_search->setFocus();
        });
    connect(m_grid, &QTableView::clicked, this, [this](const QModelIndex &i) {
        // Copies the clicked row's value from the column the current mode searches, so pressing
        // Enter then finds that same row.
        m_search->setText(ListGrid::text(m_drivers, i.row(),
                                         m_byName->isChecked() ? QStringLiteral("per_name")
                                                               : QStringLiteral("per_no")));
    });
    connect(m_back, &QPushButton::clicked, this, [this] { back(); });
}

void DriverPicker::updateLabel()
{
    m_label->setText(m_byName->isChecked() ? QStringLiteral("ชื่อที่ต้องการค้นหา")
                                           : QStringLiteral("รหัสที่ต้องการค้นหา"));
}

void DriverPicker::setSearchByName(bool byName)
{
    (byName ? m_byName : m_byCode)->setChecked(true);
    updateLabel();
}

void DriverPicker::open(Connection &c, int left, int top)
{
    move(left, top);
    c.fillModel(m_drivers, QStringLiteral(" select per_no, per_name from person "));
    ListGrid::showColumns(m_grid, m_drivers,
                          {{QStringLiteral("per_no"), QStringLiteral("รหัส")},
                           {QStringLiteral("per_name"), QStringLiteral("ชื่อ")}});
    // Selecting row 0 gives currentCode() and currentName() a row even when the user never
    // searches; an empty result leaves nothing selected.
    if (m_drivers->rowCount() > 0)
        m_grid->selectRow(0);
    show();
    raise();
    setEnabled(true);
    m_search->clear();
    m_search->setFocus();
}

void DriverPicker::search()
{
    const int row = locateRow(m_drivers,
                                     m_byName->isChecked() ? QStringLiteral("per_name")
                                                           : QStringLiteral("per_no"),
                                     m_search->text(), LocateRule::StartsWith);
    if (row >= 0)
        m_grid->selectRow(row);
    // Focus moves to the back button even when nothing matched; a miss (row -1) leaves the earlier
    // selection in place.
    m_back->setFocus();
}

QString DriverPicker::currentCode() const
{
    const QModelIndex i = m_grid->currentIndex();
    // Without a current index the row passed is -1, and the result is whatever ListGrid::text
    // gives for that row.
    return ListGrid::text(m_drivers, i.isValid() ? i.row() : -1, QStringLiteral("per_no"));
}

QString DriverPicker::currentName() const
{
    const QModelIndex i = m_grid->currentIndex();
    return ListGrid::text(m_drivers, i.isValid() ? i.row() : -1, QStringLiteral("per_name"));
}

void DriverPicker::back()
{
    // Code and name are read before clear(), which empties the model they are read from.
    const QString code = currentCode();
    const QString name = currentName();
    hide();
    m_drivers->clear();
    emit chosen(code, name);
}
