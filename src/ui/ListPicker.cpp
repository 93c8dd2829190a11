#include "ui/ListPicker.h"

#include "data/Connection.h"
#include "data/Locate.h"
#include "ui/EnterOrder.h"
#include "ui/GridSorting.h"
#include "ui/Guard.h"
#include "ui/ListGrid.h"
#include "ui/PagedListModel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTableView>

ListPicker::ListPicker(PickerDescription desc, QWidget *parent)
    : QFrame(parent), m_desc(std::move(desc)), m_list(new PagedListModel(this))
{
    setObjectName(QStringLiteral("picker"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto *lay = new QGridLayout(this);
    m_label = new QLabel(this);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("pickerSearchEdit"));
    m_label->setBuddy(m_search);
    lay->addWidget(m_label, 0, 0);
    lay->addWidget(m_search, 1, 0);
    auto *choice = new QHBoxLayout;
    auto *choiceTitle = new QLabel(m_desc.choiceTitle, this);
    choice->addWidget(choiceTitle);
    m_byCode = new QRadioButton(m_desc.codeTitle, this);
    m_byCode->setObjectName(QStringLiteral("pickerByCode"));
    m_byName = new QRadioButton(m_desc.nameTitle, this);
    m_byName->setObjectName(QStringLiteral("pickerByName"));
    (m_desc.startByName ? m_byName : m_byCode)->setChecked(true);
    choice->addWidget(m_byCode);
    choice->addWidget(m_byName);
    lay->addLayout(choice, 0, 1, 2, 1);
    if (!m_desc.search)
        for (QWidget *w : {static_cast<QWidget *>(m_label), static_cast<QWidget *>(m_search),
                           static_cast<QWidget *>(choiceTitle), static_cast<QWidget *>(m_byCode),
                           static_cast<QWidget *>(m_byName)})
            w->hide();
    m_grid = ListGrid::make(this, QStringLiteral("pickerGrid"));
    m_grid->setModel(m_list);
    GridSorting::enableInStatement(m_grid, [this](int column, Qt::SortOrder o) { sortList(column, o); });
    lay->addWidget(m_grid, 2, 0, 1, 2);
    m_back = new QPushButton(QStringLiteral("กลับ"), this);
    m_back->setObjectName(QStringLiteral("pickerBackButton"));
    lay->addWidget(m_back, 3, 0, 1, 2, Qt::AlignLeft);
    // Wide enough for the grid's own column widths.
    resize(qMax(420, m_desc.codeWidth + m_desc.nameWidth + 40), 300);
    updateLabel();
    hide();

    auto *enter = new EnterOrder(this);
    enter->setHandler(m_search, [this] { search(); });
    for (QRadioButton *r : {m_byCode, m_byName})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (!on)
                return;
            updateLabel();
            m_search->setFocus();
        });
    connect(m_grid, &QTableView::clicked, this, [this](const QModelIndex &i) {
        m_search->setText(ListGrid::text(m_list, i.row(), m_byName->isChecked() ? m_desc.nameColumn : m_desc.codeColumn));
    });
    connect(m_back, &QPushButton::clicked, this, [this] { back(); });
}

void ListPicker::updateLabel()
{
    m_label->setText(m_byName->isChecked() ? m_desc.nameLabel : m_desc.codeLabel);
}

void ListPicker::setSearchByName(bool byName)
{
    (byName ? m_byName : m_byCode)->setChecked(true);
    updateLabel();
}

void ListPicker::open(Connection &c)
{
    move(m_desc.position);
    m_conn = &c;
    m_list->setQuery(c, m_desc.listSql, m_desc.codeColumn);
    m_grid->horizontalHeader()->setSortIndicatorShown(false);
    ListGrid::showStyled(m_grid, m_list,
                          QVector<ListGrid::Column>{{m_desc.codeColumn, m_desc.codeTitle, m_desc.codeWidth, m_desc.codeCentred, QString()},
                                                    {m_desc.nameColumn, m_desc.nameTitle, m_desc.nameWidth, false, QString()}});
    if (m_list->rowCount() > 0)
        m_grid->selectRow(0);
    show();
    raise();
    setEnabled(true);
    m_search->clear();
    if (m_desc.search)
        m_search->setFocus();
    else
        m_grid->setFocus();
}

void ListPicker::sortList(int column, Qt::SortOrder order)
{
    if (!m_conn)
        return;
    Guard::run([&] {
        const QString code = currentCode();
        m_list->setQuery(*m_conn,
                         GridSorting::ordered(m_desc.listSql,
                                              GridSorting::orderBy(m_list, column, order,
                                                                   m_list->record().indexOf(m_desc.codeColumn))),
                         m_desc.codeColumn);
        // The row chosen stays chosen.
        const int row = code.isEmpty() ? 0 : qMax(0, m_list->find(m_desc.codeColumn, code, Qt::CaseSensitive));
        if (m_list->rowCount() > 0)
            m_grid->selectRow(row);
    });
}

void ListPicker::search()
{
    int row = -1;
    Guard::run([&] {
        row = m_list->locate(m_byName->isChecked() ? m_desc.nameColumn : m_desc.codeColumn, m_search->text(),
                             LocateRule::StartsWith);
    });
    if (row >= 0)
        m_grid->selectRow(row);
    m_back->setFocus();
}

QSqlRecord ListPicker::currentRecord() const
{
    const QModelIndex i = m_grid->currentIndex();
    return i.isValid() && i.row() < m_list->rowCount() ? m_list->record(i.row()) : QSqlRecord();
}

QString ListPicker::currentCode() const
{
    const QModelIndex i = m_grid->currentIndex();
    return ListGrid::text(m_list, i.isValid() ? i.row() : -1, m_desc.codeColumn);
}

QString ListPicker::currentName() const
{
    const QModelIndex i = m_grid->currentIndex();
    return ListGrid::text(m_list, i.isValid() ? i.row() : -1, m_desc.nameColumn);
}

void ListPicker::back()
{
    const QSqlRecord row = currentRecord();
    hide();
    m_list->clear();
    m_conn = nullptr;
    emit chosen(row);
}
