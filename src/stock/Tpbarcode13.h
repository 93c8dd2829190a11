#pragma once

#include "report/ReportDocument.h"

#include <QWidget>

// The EAN-13 label sheet of one part: 30 symbols of its code under its name. The window
// itself is never shown; it only serves the preview of its sheet.
class Tpbarcode13 : public QWidget
{
    Q_OBJECT
public:
    Tpbarcode13(const QString &code, const QString &name, QWidget *parent = nullptr);

    Report::ReportDocument sheet() const;
    // Previews the sheet and returns when the preview is closed.
    void preview();

    // What the parts register's barcode button does: refuses a code that is not thirteen
    // digits with the right check digit (no scanner could read it back), otherwise previews
    // the sheet of the code and name and frees the window again. True when it previewed.
    static bool printLabels(const QString &code, const QString &name, QWidget *parent = nullptr);
    static const QString notEan13Message;

private:
    QString m_code;
    QString m_name;
};
