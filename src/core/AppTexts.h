#pragma once

#include <QString>

// Texts shared by many windows. A text used by one window stays in that window.
namespace AppTexts {
inline const QString programTitle = QStringLiteral("Rodanza 3.0");

inline const QString askDelete = QStringLiteral("ต้องการลบข้อมูลนี้ ?");
inline const QString noCode = QStringLiteral("ไม่มีข้อมูลรหัส ... ");
inline const QString incomplete = QStringLiteral("ข้อมูลไม่ครบ ....");
inline const QString duplicateCode = QStringLiteral("รหัสข้อมูลซ้ำ ...");
inline const QString entryCancelled = QStringLiteral("ข้อมูล ถูกยกเลิก... ");
inline const QString cannotSave = QStringLiteral("ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ ");
inline const QString lockMessage = QStringLiteral(
    "ยังไม่สามารถบันทึกได้ตอนนี้ USER อื่น กำลัง  LOCK  ข้อมูลอยู่ รอสักครู่.  แล้วลองใหม่อีกครั้ง ... ");
inline const QString nothingToAdd = QStringLiteral("ยังไม่มีรายการให้เพิ่ม...");
inline const QString nothingToEdit = QStringLiteral("ยังไม่มีรายการให้แก้ไข...");
inline const QString dateHint = QStringLiteral("ปี พ.ศ. ตัวอย่าง 01/02/2550");
inline const QString emptyDate = QStringLiteral("  /  /    ");
inline const QString missingName = QStringLiteral("-----");
// The first entry of a report's criterion lists: every row, whatever the column holds.
inline const QString allRows = QStringLiteral("ทั้งหมด");
} // namespace AppTexts
