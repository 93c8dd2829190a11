#pragma once

#include <QFileDialog>
#include <QString>
#include <optional>

class QWidget;

// The file boxes of the program, in Thai. The desktop's own box speaks the desktop's language,
// and Debian ships no Thai translation of Qt, so the program uses Qt's own box with its labels
// and buttons set ("มองหาใน", "ชื่อแฟ้ม", "ชนิดแฟ้ม", "บันทึก", "ยกเลิก") and Qt's remaining texts in
// it (tool tips, column titles, its menu and questions) given in Thai by a translator of the
// program's own, installed with the first box.
namespace ThaiFileDialog {

// A box to save (AcceptSave) or open (AcceptOpen) a file, not yet shown; the caller owns it.
QFileDialog *make(QWidget *parent, const QString &caption, const QString &path, const QString &filters,
                  QFileDialog::AcceptMode mode);

// Shown modal: the chosen file, or nothing when the user cancels.
std::optional<QString> saveFileName(QWidget *parent, const QString &caption, const QString &suggested,
                                    const QString &filters);
std::optional<QString> openFileName(QWidget *parent, const QString &caption, const QString &folder,
                                    const QString &filters);

// The Thai of one of Qt's file-box texts; empty for a text it does not know.
QString thaiText(const char *context, const char *source);

} // namespace ThaiFileDialog
