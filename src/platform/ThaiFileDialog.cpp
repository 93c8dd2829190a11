/*
 * Builds Qt's own file box in Thai and runs it modally. make first installs, once per application,
 * a translator that answers in Thai only for the file box's classes, from a fixed table keyed by
 * Qt's English source text. It then builds a non-native box, sets its labels, and gives its detail
 * list a shared kind provider and delegates for size and date. saveFileName and openFileName pass
 * the built box to run, which shows it, takes the first chosen name and deletes the box. thaiText
 * is the one lookup behind the translator.
 */
#include "platform/ThaiFileDialog.h"

#include "core/ThaiDate.h"

#include <QCoreApplication>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QHash>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTranslator>
#include <QTreeView>

namespace ThaiFileDialog {

namespace {

// Qt's own texts of the file box, by the source text Qt writes; the contexts are the classes
// that draw the box (its window, the file list's model, the file kinds).
const QHash<QString, QString> &texts()
{
    // Built on the first call and kept for the program's life. Lookup goes by source text alone,
    // so a text gets the same Thai in any of the four contexts fileBoxContext accepts.
    static const QHash<QString, QString> t = {
        {QStringLiteral("Look in:"), QStringLiteral("มองหาใน:")},
        {QStringLiteral("File &name:"), QStringLiteral("ชื่อแ&ฟ้ม:")},
        {QStringLiteral("Files of type:"), QStringLiteral("ชนิดแฟ้ม:")},
        {QStringLiteral("Directory:"), QStringLiteral("โฟลเดอร์:")},
        {QStringLiteral("&Save"), QStringLiteral("&บันทึก")},
        {QStringLiteral("&Open"), QStringLiteral("&เปิด")},
        {QStringLiteral("&Choose"), QStringLiteral("เ&ลือก")},
        {QStringLiteral("Save As"), QStringLiteral("บันทึกเป็น")},
        {QStringLiteral("Open"), QStringLiteral("เปิดแฟ้ม")},
        {QStringLiteral("Find Directory"), QStringLiteral("เลือกโฟลเดอร์")},
        {QStringLiteral("Back"), QStringLiteral("ย้อนกลับ")},
        {QStringLiteral("Go back"), QStringLiteral("ย้อนกลับ")},
        {QStringLiteral("Forward"), QStringLiteral("ไปข้างหน้า")},
        {QStringLiteral("Go forward"), QStringLiteral("ไปข้างหน้า")},
        {QStringLiteral("Parent Directory"), QStringLiteral("โฟลเดอร์ที่อยู่เหนือขึ้นไป")},
        {QStringLiteral("Go to the parent directory"), QStringLiteral("ไปยังโฟลเดอร์ที่อยู่เหนือขึ้นไป")},
        {QStringLiteral("Create New Folder"), QStringLiteral("สร้างโฟลเดอร์ใหม่")},
        {QStringLiteral("Create a New Folder"), QStringLiteral("สร้างโฟลเดอร์ใหม่")},
        {QStringLiteral("List View"), QStringLiteral("แสดงเป็นรายการ")},
        {QStringLiteral("Change to list view mode"), QStringLiteral("แสดงแฟ้มเป็นรายการ")},
        {QStringLiteral("Detail View"), QStringLiteral("แสดงรายละเอียด")},
        {QStringLiteral("Change to detail view mode"), QStringLiteral("แสดงแฟ้มพร้อมรายละเอียด")},
        {QStringLiteral("Sidebar"), QStringLiteral("แถบที่เก็บแฟ้ม")},
        {QStringLiteral("List of places and bookmarks"), QStringLiteral("ที่เก็บแฟ้มที่ใช้บ่อย")},
        {QStringLiteral("Files"), QStringLiteral("แฟ้ม")},
        {QStringLiteral("Directories"), QStringLiteral("โฟลเดอร์")},
        {QStringLiteral("All files (*)"), QStringLiteral("ทุกแฟ้ม (*)")},
        {QStringLiteral("Recent Places"), QStringLiteral("ที่ใช้ล่าสุด")},
        {QStringLiteral("New Folder"), QStringLiteral("โฟลเดอร์ใหม่")},
        {QStringLiteral("&Rename"), QStringLiteral("เปลี่ยน&ชื่อ")},
        {QStringLiteral("&Delete"), QStringLiteral("&ลบ")},
        {QStringLiteral("Show &hidden files"), QStringLiteral("แสดงแฟ้มที่&ซ่อนไว้")},
        {QStringLiteral("&New Folder"), QStringLiteral("สร้างโฟลเดอร์&ใหม่")},
        {QStringLiteral("%1 already exists.\nDo you want to replace it?"),
         QStringLiteral("มีแฟ้ม %1 อยู่แล้ว\nต้องการบันทึกทับแฟ้มเดิมหรือไม่ ?")},
        {QStringLiteral("%1\nDirectory not found.\nPlease verify the correct directory name was given."),
         QStringLiteral("%1\nไม่พบโฟลเดอร์นี้ กรุณาตรวจชื่อโฟลเดอร์อีกครั้ง")},
        {QStringLiteral("%1\nFile not found.\nPlease verify the correct file name was given."),
         QStringLiteral("%1\nไม่พบแฟ้มนี้ กรุณาตรวจชื่อแฟ้มอีกครั้ง")},
        {QStringLiteral("'%1' is write protected.\nDo you want to delete it anyway?"),
         QStringLiteral("'%1' ถูกป้องกันการเขียน\nยังต้องการลบหรือไม่ ?")},
        {QStringLiteral("Are you sure you want to delete '%1'?"), QStringLiteral("ต้องการลบ '%1' หรือไม่ ?")},
        {QStringLiteral("Could not delete directory."), QStringLiteral("ลบโฟลเดอร์ไม่ได้")},
        // The file list's columns and kinds.
        {QStringLiteral("Name"), QStringLiteral("ชื่อ")},
        {QStringLiteral("Size"), QStringLiteral("ขนาด")},
        {QStringLiteral("Type"), QStringLiteral("ชนิด")},
        {QStringLiteral("Kind"), QStringLiteral("ชนิด")},
        {QStringLiteral("Date Modified"), QStringLiteral("วันที่แก้ไข")},
        {QStringLiteral("Computer"), QStringLiteral("คอมพิวเตอร์")},
        {QStringLiteral("My Computer"), QStringLiteral("คอมพิวเตอร์")},
        {QStringLiteral("Folder"), QStringLiteral("โฟลเดอร์")},
        {QStringLiteral("File Folder"), QStringLiteral("โฟลเดอร์")},
        {QStringLiteral("Drive"), QStringLiteral("ไดรฟ์")},
        {QStringLiteral("File"), QStringLiteral("แฟ้ม")},
        {QStringLiteral("%1 File"), QStringLiteral("แฟ้ม %1")},

    };
    return t;
}

// True only for the four class names, compared exactly and case-sensitively. A null context is
// read as empty and so matches none of them.
bool fileBoxContext(const char *context)
{
    const QLatin1String c(context ? context : "");
    return c == QLatin1String("QFileDialog") || c == QLatin1String("QFileSystemModel")
           || c == QLatin1String("QAbstractFileIconProvider") || c == QLatin1String("QFileIconProvider");
}

// Answers only for the file box's own classes; every other text of Qt stays as it was.
class FileBoxTexts : public QTranslator
{
public:
    using QTranslator::QTranslator;
    // Ignores the disambiguation and the plural count. An empty result, which thaiText gives for
    // anything it does not know, lets Qt fall back to other translators or to the English source
    // text.
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        return thaiText(context, source);
    }
    // A QTranslator that has loaded no file reports itself empty. This one loads none yet still
    // answers, so it says it is not empty.
    bool isEmpty() const override { return false; }
};

void installTexts()
{
    // The flag is set only once an application exists, so a call made before the application is
    // built does nothing and a later call still installs. The translator is a child of the
    // application and is destroyed with it.
    static bool installed = false;
    if (installed || !QCoreApplication::instance())
        return;
    installed = true;
    QCoreApplication::installTranslator(new FileBoxTexts(QCoreApplication::instance()));
}

// The kind of a file as the list shows it: the desktop's description of a kind is in its own
// language ("PDF document"), so the kind is said in Thai from the file's ending.
class ThaiKinds : public QFileIconProvider
{
public:
    // For example, report.pdf shows as แฟ้ม PDF, and a file with no ending shows as แฟ้ม.
    // QFileInfo::suffix takes only the last ending, so archive.tar.gz gives GZ.
    QString type(const QFileInfo &info) const override
    {
        if (info.isDir())
            return QStringLiteral("โฟลเดอร์");
        const QString ending = info.suffix().toUpper();
        return ending.isEmpty() ? QStringLiteral("แฟ้ม") : QStringLiteral("แฟ้ม ") + ending;
    }
};

// A file's size with the unit in Thai (the locale's data names bytes in English only).
class ThaiSizes : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // Directories keep the base text. Below 1000 bytes the count is written with the Thai
        // unit, so 512 gives 512 ไบต์. From 1000 up, the C locale's formattedDataSize with its
        // defaults writes it, so 1536 gives 1.50 KiB.
        QStyledItemDelegate::initStyleOption(option, index);
        const auto *files = qobject_cast<const QFileSystemModel *>(index.model());
        if (files && !files->isDir(index)) {
            const qint64 bytes = files->size(index);
            option->text = bytes < 1000 ? QStringLiteral("%1 ไบต์").arg(bytes) : QLocale::c().formattedDataSize(bytes);
        }
    }
};

// The date a file was changed, as every date of the program: Buddhist era, day first.
class ThaiDates : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Only an index of a QFileSystemModel is changed, and an invalid date keeps the base text.
        // The result is the Thai date, two spaces, then the 24-hour time, such as 14:05.
        if (const auto *files = qobject_cast<const QFileSystemModel *>(index.model())) {
            const QDateTime changed = files->lastModified(index);
            if (changed.isValid())
                option->text = DateToThaiText(changed.date()) + QStringLiteral("  ")
                               + changed.time().toString(QStringLiteral("HH:mm"));
        }
    }
};

// Blocks until the box closes. The answer is the first selected name only when the box was
// accepted and that name is not empty. The box is deleted in every case, so the pointer from make
// must not be used after this call.
std::optional<QString> run(QFileDialog *box)
{
    std::optional<QString> out;
    if (box->exec() == QDialog::Accepted && !box->selectedFiles().isEmpty()
        && !box->selectedFiles().first().isEmpty())
        out = box->selectedFiles().first();
    delete box;
    return out;
}

} // namespace

// Empty when the context is not one of the file box's classes, when source is null, or when the
// text is not in the table. The bytes of source are read as UTF-8.
QString thaiText(const char *context, const char *source)
{
    if (!fileBoxContext(context) || !source)
        return QString();
    return texts().value(QString::fromUtf8(source));
}

QFileDialog *make(QWidget *parent, const QString &caption, const QString &path, const QString &filters,
                  QFileDialog::AcceptMode mode)
{
    // Installed before the box is constructed, so the texts the box takes while it is built
    // already go through the translator.
    installTexts();
    auto *box = new QFileDialog(parent, caption, path, filters);
    box->setObjectName(QStringLiteral("thaiFileDialog"));
    // The desktop's box would speak the desktop's language.
    box->setOption(QFileDialog::DontUseNativeDialog, true);
    box->setAcceptMode(mode);
    // Saving accepts a name that does not exist yet; opening accepts only an existing file.
    box->setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // These explicit labels replace whatever the translator would give. The cancel button's label
    // is set here because it is not in the table.
    box->setLabelText(QFileDialog::LookIn, QStringLiteral("มองหาใน:"));
    box->setLabelText(QFileDialog::FileName, QStringLiteral("ชื่อแ&ฟ้ม:"));
    box->setLabelText(QFileDialog::FileType, QStringLiteral("ชนิดแฟ้ม:"));
    box->setLabelText(QFileDialog::Accept, mode == QFileDialog::AcceptSave ? QStringLiteral("&บันทึก")
                                                                           : QStringLiteral("&เปิด"));
    box->setLabelText(QFileDialog::Reject, QStringLiteral("ยกเลิก"));
    // One for every box, kept for the program's life: a box does not own its provider.
    static ThaiKinds kinds;
    box->setIconProvider(&kinds);
    // The detail list is looked up by the object name treeView. When no such child exists, the box
    // keeps its default delegates and widths.
    if (auto *list = box->findChild<QTreeView *>(QStringLiteral("treeView"))) {
        // QFileSystemModel's columns are name 0, size 1, type 2 and date modified 3, so the
        // delegates go on size and date. Both delegates are children of the list and are destroyed
        // with it.
        list->setItemDelegateForColumn(1, new ThaiSizes(list));
        list->setItemDelegateForColumn(3, new ThaiDates(list));
        // Thai names and dates whole: the box's own widths are for short English ones.
        const int widths[] = {320, 90, 90, 140};
        // The widths go to the columns in order: name 320, size 90, type 90, date 140.
        for (int i = 0; i < 4; ++i)
            list->header()->resizeSection(i, widths[i]);
    }
    box->resize(860, 480);
    return box;
}

std::optional<QString> saveFileName(QWidget *parent, const QString &caption, const QString &suggested,
                                    const QString &filters)
{
    // suggested becomes the box's starting path and may include a file name. The box is built and
    // run in one step, so the caller never holds it.
    return run(make(parent, caption, suggested, filters, QFileDialog::AcceptSave));
}

std::optional<QString> openFileName(QWidget *parent, const QString &caption, const QString &folder,
                                    const QString &filters)
{
    // folder is the path the box opens at; the box is built and run in one step.
    return run(make(parent, caption, folder, filters, QFileDialog::AcceptOpen));
}

} // namespace ThaiFileDialog
