#pragma once

#include "common/RegisterWindow.h"

#include <functional>

class QLabel;
class QLineEdit;

// Parts and service charges. Beyond the pattern: add as a copy of the current part, the
// selling price copied into the price levels, the quantity on hand, and barcode labels.
class TRef_Part_Sql : public RegisterWindow
{
    Q_OBJECT
public:
    explicit TRef_Part_Sql(QWidget *parent = nullptr);

    // Opens the EAN-13 label sheet for a part and returns when its preview is closed. The
    // label sheet window installs itself here; without it the button only checks the code.
    using LabelSheetOpener = std::function<void(const QString &code, const QString &name)>;
    static void setLabelSheetOpener(LabelSheetOpener opener);

    void addCopy();
    void printBarcodes();

protected:
    void fillBoxes(const QSqlRecord &r) override;
    void prepareAdd() override;

private:
    void sellingPriceEnter();

    QLineEdit *m_onHand = nullptr;
    QLabel *m_unitCaption = nullptr;
    bool m_copying = false;
};
