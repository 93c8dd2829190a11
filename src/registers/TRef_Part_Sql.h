#pragma once

#include "ui/RegisterWindow.h"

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

    // LABEL SHEET HOOK. Opens the EAN-13 label sheet (Tpbarcode13) for a part and returns when
    // its preview is closed. The program installs it at start-up once the label sheet exists;
    // until then the button checks the code and opens nothing.
    using LabelSheetOpener = std::function<void(const QString &code, const QString &name)>;
    static void setLabelSheetOpener(LabelSheetOpener opener);
    // What the register is made from: its statements among them.
    static RegisterDescription description();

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
