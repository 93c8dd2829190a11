#pragma once

#include <QLineEdit>

// The box of every date text dd/mm/yyyy. While it holds a text of that shape (the blank date
// "  /  /    " included) it works like a masked box: a typed digit takes the place of the
// character under the cursor and the slashes stay where they are, so that typing over the blank
// date fills it instead of meeting a full box. A box holding the blank date takes its first digit
// at the first place, wherever the cursor stood; Backspace and Delete put blanks back; a typed
// "/" moves on to the next part. Any other text (an empty box, a date typed without its slashes
// yet) is edited as in a plain box.
class DateBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit DateBox(QWidget *parent = nullptr);

    // Ten characters with slashes at the third and sixth place, digits or blanks elsewhere.
    static bool hasDateShape(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    // Replaces the whole text as one edit (undo and textEdited as for typing), the cursor at pos.
    void edit(const QString &text, int pos);
    // The text with the selected places blanked, the slashes kept.
    QString withoutSelection() const;
    void cursorToFirstBlank();
};
