/*
 * Previews an EAN-13 label sheet for one code and name. printLabels rejects a code that fails
 * Ean13::isValid with notEan13Message and returns false. Otherwise it creates a hidden
 * Tpbarcode13, previews the sheet from StockReports::labelSheet modally, and lets unique_ptr
 * delete the window once the preview returns.
 */
#include "stock/Tpbarcode13.h"

#include "platform/Ean13.h"
#include "platform/Prompts.h"
#include "report/ReportPreview.h"
#include "stock/StockReports.h"

#include <memory>

const QString Tpbarcode13::notEan13Message = QStringLiteral("รหัส 13 หลัก ( EAN13 ) เท่านั้น");

Tpbarcode13::Tpbarcode13(const QString &code, const QString &name, QWidget *parent)
    : QWidget(parent), m_code(code), m_name(name)
{
    setObjectName(QStringLiteral("Tpbarcode13"));
    setWindowTitle(QStringLiteral(" พิมพ์ Barcode EAN 13"));
}

Report::ReportDocument Tpbarcode13::sheet() const
{
    return StockReports::labelSheet(m_code, m_name);
}

void Tpbarcode13::preview()
{
    ReportPreview::showModal(sheet(), parentWidget());
}

bool Tpbarcode13::printLabels(const QString &code, const QString &name, QWidget *parent)
{
    if (!Ean13::isValid(code)) {
        Prompts::get().message(notEan13Message);
        return false;
    }
    std::unique_ptr<Tpbarcode13> w(new Tpbarcode13(code, name, parent));
    w->preview();
    return true;
}
