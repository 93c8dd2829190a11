/*
 * Turns failures into error boxes. textFor chooses a DbError's message by its kind. run calls a
 * function, catches DbError and std::exception, and shows the message through Prompts.
 */
#include "ui/Guard.h"

#include "core/AppTexts.h"
#include "data/DbError.h"
#include "platform/Prompts.h"

#include <QRegularExpression>

namespace Guard {

namespace {
bool hasThai(const QString &text)
{
    static const QRegularExpression thai(QStringLiteral("[\\x{0E00}-\\x{0E7F}]"));
    return text.contains(thai);
}
} // namespace

QString textFor(const DbError &e)
{
    // Our own texts are Thai already; the engine's never reach the clerk alone.
    if (hasThai(e.text()))
        return e.text();
    // Any kind not listed here falls through to the generic database sentence below, with the
    // engine text appended.
    switch (e.kind()) {
    case DbError::Kind::Lock:
        return AppTexts::lockMessage;
    case DbError::Kind::Damaged:
        return QStringLiteral("แฟ้มฐานข้อมูลเสียหาย ให้ใช้เมนู Password → ตรวจซ่อมฐานข้อมูล");
    case DbError::Kind::NotDatabase:
        return QStringLiteral("แฟ้มนี้ไม่ใช่ฐานข้อมูลของโปรแกรม");
    case DbError::Kind::ReadOnly:
        return QStringLiteral("ฐานข้อมูลบันทึกไม่ได้ (เปิดได้เพื่ออ่านอย่างเดียว)");
    case DbError::Kind::CannotOpen:
        // Among the listed kinds, only CannotOpen appends the engine text, after a blank line.
        return QStringLiteral("เปิดฐานข้อมูลไม่ได้") + (e.text().isEmpty() ? QString() : QStringLiteral("\n\n") + e.text());
    default:
        break;
    }
    // What the engine says may help whoever looks after the database.
    return QStringLiteral("ฐานข้อมูลแจ้งข้อผิดพลาด") + (e.text().isEmpty() ? QString() : QStringLiteral("\n\n") + e.text());
}

bool run(const std::function<void()> &fn)
{
    try {
        fn();
        return true;
    } catch (const DbError &e) {
        Prompts::get().error(textFor(e));
    } catch (const std::exception &e) {
        const QString text = QString::fromUtf8(e.what());
        // A non-Thai exception text is shown under a generic Thai heading. Exceptions not derived
        // from std::exception are not caught and leave run.
        Prompts::get().error(hasThai(text) ? text : QStringLiteral("เกิดข้อผิดพลาดในโปรแกรม\n\n") + text);
    }
    return false;
}

} // namespace Guard
