#include "stock/TPoint.h"

#include "report/ReportPreview.h"
#include "stock/StockReports.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TPoint::TPoint(QWidget *parent)
    : DataWindow(QStringLiteral("d_point"), QStringLiteral(" รายงานสินค้าถึงจุดสั่งซื้อ"), parent)
{
    setObjectName(QStringLiteral("TPoint"));
    setFixedPosition(5, 5);

    auto *order = new QGroupBox(QStringLiteral("  จัดเรียงลำดับโดย  "), this);
    order->setObjectName(QStringLiteral("orderGroup"));
    m_byCode = new QRadioButton(QStringLiteral("รหัสสินค้า / อะไหล่"), order);
    m_byCode->setObjectName(QStringLiteral("byCodeRadio"));
    m_byName = new QRadioButton(QStringLiteral("ชื่อสินค้า / อะไหล่"), order);
    m_byName->setObjectName(QStringLiteral("byNameRadio"));
    m_byCode->setChecked(true);
    auto *orderLayout = new QVBoxLayout(order);
    orderLayout->addWidget(m_byCode);
    orderLayout->addWidget(m_byName);

    m_reportButton = new QPushButton(QStringLiteral("&รายงาน"), this);
    m_reportButton->setObjectName(QStringLiteral("reportButton"));
    m_closeButton = new QPushButton(QStringLiteral("เ&ลิก"), this);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    connect(m_reportButton, &QPushButton::clicked, this, &TPoint::runReport);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_reportButton);
    buttons->addWidget(m_closeButton);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(order);
    lay->addLayout(buttons);
    setFixedSize(sizeHint().expandedTo(QSize(360, 0)));
}

void TPoint::firstShow()
{
    m_reportButton->setFocus();
}

void TPoint::runReport()
{
    Report::ReportDocument doc;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = guarded([&] {
        doc = StockReports::reorderReport(conn(), m_byName->isChecked() ? StockReports::ReorderOrder::Name
                                                                         : StockReports::ReorderOrder::Code);
    });
    QApplication::restoreOverrideCursor();
    if (ok)
        ReportPreview::showModal(doc, this);
}
