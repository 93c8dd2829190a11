#pragma once

class QCoreApplication;

// Enter (the main key or the keypad's) on a focused push or tool button clicks it, as Space does.
// Qt gives Enter only to buttons of dialogs, where it means the default button; a clerk who sees
// "เข้าที่ทำงาน" or "กลับ" in focus presses Enter and expects it to act.
namespace ButtonKeys {
void install(QCoreApplication *app);
} // namespace ButtonKeys
