// An engine's own words never reach the clerk alone: always under a Thai sentence of the
// failure's kind, and left out where they do not help.
#include "TestMain.h"

#include "data/DbError.h"
#include "ui/Guard.h"

#include <QTest>

// Each data row gives a DbError kind, the engine's text, and the exact string Guard::textFor must
// return for them.
class EngineTextTest : public QObject
{
    Q_OBJECT
private slots:
    void thaiFirst_data();
    void thaiFirst();
};

void EngineTextTest::thaiFirst_data()
{
    // The kind is carried as an int and cast back to DbError::Kind in thaiFirst.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    using K = DbError::Kind;
    // Thai text of kind Other passes through unchanged, while the last row, also of kind Other,
    // gets the Thai heading over English text. So the result depends on the text as well as the
    // kind.
    QTest::newRow("our own Thai, as it is") << int(K::Other) << "ไม่พบแฟ้มสำรอง /tmp/x.abs" << "ไม่พบแฟ้มสำรอง /tmp/x.abs";
    QTest::newRow("not a database: Thai only")
        << int(K::NotDatabase) << "file is not a database" << "แฟ้มนี้ไม่ใช่ฐานข้อมูลของโปรแกรม";
    QTest::newRow("damaged: Thai only") << int(K::Damaged) << "database disk image is malformed"
                                        << "แฟ้มฐานข้อมูลเสียหาย ให้ใช้เมนู Password → ตรวจซ่อมฐานข้อมูล";
    QTest::newRow("lock: the lock message")
        << int(K::Lock) << "database is locked"
        << "ยังไม่สามารถบันทึกได้ตอนนี้ USER อื่น กำลัง  LOCK  ข้อมูลอยู่ รอสักครู่.  แล้วลองใหม่อีกครั้ง ... ";
    // A refused connection keeps the engine's text after a blank line, under the Thai heading.
    QTest::newRow("server refused: under Thai")
        << int(K::CannotOpen) << "connection to server at \"db\" failed"
        << "เปิดฐานข้อมูลไม่ได้\n\nconnection to server at \"db\" failed";
    // Kind Other with the engine's own English words: the heading, a blank line, then those words.
    QTest::newRow("other: under Thai") << int(K::Other) << "disk I/O error"
                                       << "ฐานข้อมูลแจ้งข้อผิดพลาด\n\ndisk I/O error";
}

void EngineTextTest::thaiFirst()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(Guard::textFor(DbError(DbError::Kind(kind), text)), shown);
}

RODANZA_TEST(EngineTextTest)
#include "EngineTextTest.moc"
