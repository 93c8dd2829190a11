#pragma once

#include "report/ReportDocument.h"

#include <QDialog>
#include <functional>

class QPrinter;
class QPrintPreviewWidget;
class QLabel;

// The on-screen preview of a laid-out report, with print and save as PDF.
class ReportPreview : public QDialog
{
    Q_OBJECT
public:
    explicit ReportPreview(Report::ReportDocument doc, QWidget *parent = nullptr);
    ~ReportPreview() override;

    const Report::ReportDocument &document() const { return m_doc; }

    // Shows the preview of doc and returns when the user closes it. Tests install a hook
    // that receives the document instead of a window.
    static void showModal(const Report::ReportDocument &doc, QWidget *parent = nullptr);
    using Hook = std::function<void(const Report::ReportDocument &)>;
    static void setHook(Hook hook);

    // Prints on a printer as the print dialog left it. Printing to a PDF file writes the same
    // file as saving as PDF, so that its text can be copied and searched too.
    void printTo(QPrinter *printer);

public slots:
    void printDocument();
    void saveAsPdf();

private:
    void updatePageLabel();
    void writePdfFile(const QString &name);

    Report::ReportDocument m_doc;
    QPrinter *m_printer;
    QPrintPreviewWidget *m_view;
    QLabel *m_pageLabel;
};
