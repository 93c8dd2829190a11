// The file boxes speak Thai: their labels, buttons, tool tips and the file list's column titles.
// A picture of the save box goes to $RODANZA_SCREENSHOT_DIR when set (docs/screenshots/), else
// to the build folder.
#include "TestMain.h"

#include "platform/ThaiFileDialog.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <memory>

class ThaiFileDialogTest : public QObject
{
    Q_OBJECT
private slots:
    void speaksThai_data();
    void speaksThai();
};

void ThaiFileDialogTest::speaksThai_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("accept");
    QTest::newRow("save") << true << "&บันทึก";
    QTest::newRow("open") << false << "&เปิด";
}

void ThaiFileDialogTest::speaksThai()
{
    QFETCH(bool, save);
    QFETCH(QString, accept);
    QTemporaryDir dir;
    for (const QString &name : {QStringLiteral("รายงานการใช้เชื้อเพลิง.pdf"), QStringLiteral("ทะเบียนพาหนะ.pdf")}) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
    }
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("สำรอง")));

    std::unique_ptr<QFileDialog> box(ThaiFileDialog::make(
        nullptr, QStringLiteral("บันทึกเป็น PDF"), dir.filePath(QStringLiteral("รายงานการใช้เชื้อเพลิง.pdf")),
        QStringLiteral("PDF (*.pdf)"), save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen));
    box->setViewMode(QFileDialog::Detail);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    QVERIFY(box->testOption(QFileDialog::DontUseNativeDialog));

    auto label = [&](const char *name) {
        auto *l = box->findChild<QLabel *>(QString::fromLatin1(name));
        return l ? l->text() : QStringLiteral("(none)");
    };
    QCOMPARE(label("lookInLabel"), QStringLiteral("มองหาใน:"));
    QCOMPARE(label("fileNameLabel"), QStringLiteral("ชื่อแ&ฟ้ม:"));
    QCOMPARE(label("fileTypeLabel"), QStringLiteral("ชนิดแฟ้ม:"));
    QStringList buttons;
    for (QAbstractButton *b : box->findChild<QDialogButtonBox *>()->buttons())
        buttons << b->text();
    buttons.sort();
    QStringList expected{accept, QStringLiteral("ยกเลิก")};
    expected.sort();
    QCOMPARE(buttons, expected);
    auto tip = [&](const char *name) {
        auto *w = box->findChild<QWidget *>(QString::fromLatin1(name));
        return w ? w->toolTip() : QStringLiteral("(none)");
    };
    QCOMPARE(tip("backButton"), QStringLiteral("ย้อนกลับ"));
    QCOMPARE(tip("forwardButton"), QStringLiteral("ไปข้างหน้า"));
    QCOMPARE(tip("toParentButton"), QStringLiteral("โฟลเดอร์ที่อยู่เหนือขึ้นไป"));
    QCOMPARE(tip("newFolderButton"), QStringLiteral("สร้างโฟลเดอร์ใหม่"));
    QCOMPARE(tip("listModeButton"), QStringLiteral("แสดงเป็นรายการ"));
    QCOMPARE(tip("detailModeButton"), QStringLiteral("แสดงรายละเอียด"));
    auto *tree = box->findChild<QTreeView *>(QStringLiteral("treeView"));
    QStringList titles;
    for (int c = 0; c < tree->model()->columnCount(); ++c)
        titles << tree->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(titles, (QStringList{QStringLiteral("ชื่อ"), QStringLiteral("ขนาด"), QStringLiteral("ชนิด"),
                                  QStringLiteral("วันที่แก้ไข")}));

    // The kind of each file in the list, in Thai (the desktop's words for kinds are English).
    QTRY_COMPARE(tree->model()->rowCount(tree->rootIndex()), 3);
    QStringList kinds;
    for (int r = 0; r < 3; ++r)
        kinds << tree->model()->index(r, 2, tree->rootIndex()).data().toString();
    kinds.sort();
    QCOMPARE(kinds, (QStringList{QStringLiteral("แฟ้ม PDF"), QStringLiteral("แฟ้ม PDF"), QStringLiteral("โฟลเดอร์")}));

    // No English word anywhere the clerk reads, but the file kind "PDF" the program names.
    static const QRegularExpression english(QStringLiteral("[A-Za-z]{2,}"));
    for (QWidget *w : box->findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        QString text = w->toolTip();
        if (auto *l = qobject_cast<QLabel *>(w))
            text += l->text();
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            text += b->text();
        text.remove(QStringLiteral("PDF (*.pdf)"));
        QVERIFY2(!text.contains(english), qPrintable(w->objectName() + QStringLiteral(": ") + text));
    }

    if (save) {
        const QString out = qEnvironmentVariableIsSet("RODANZA_SCREENSHOT_DIR")
                                ? qEnvironmentVariable("RODANZA_SCREENSHOT_DIR")
                                : QDir::currentPath();
        QTest::qWait(200); // the file list is read in the background
        QVERIFY(box->grab().save(out + QStringLiteral("/file-dialog-thai.png")));
    }
}

RODANZA_TEST(ThaiFileDialogTest)
#include "ThaiFileDialogTest.moc"
