#pragma once

#include <QString>

class EntryLifecycle;
class QWidget;

// Typing not saved, and the question before it is dropped. A window closed by its frame (the
// title bar's button, the system menu, the window manager) in the middle of an entry whose boxes
// changed asks first; so does the main window, once for all its windows. No keeps the window and
// what is typed in it.
namespace UnsavedEntry {
inline const QString question = QStringLiteral("ยกเลิกข้อมูลที่ยังไม่ได้บันทึก ?");

// What the window's boxes hold as an entry begins, after the window filled in its own values
// (the entry lifecycle calls it).
void remember(EntryLifecycle *entry, const QWidget *window);
// An entry of the window is under way and its boxes no longer hold what they held at its begin.
bool inWindow(const QWidget *window);
// The next close of the window drops its typing without asking: the question was answered.
void agreeToDrop(QWidget *window);
bool dropAgreed(const QWidget *window);
} // namespace UnsavedEntry
