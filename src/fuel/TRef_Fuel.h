#pragma once

#include "ui/LogWindow.h"

class QLabel;

// Fuel dispensing: what the chosen vehicle drew, from which dispenser (and so which tank), with
// the dispenser's meter readings and the litres. The litres are typed, or worked out from the
// readings when the working-system setting AUTO_USE is "1".
class TRef_Fuel : public LogWindow
{
    Q_OBJECT
public:
    explicit TRef_Fuel(QWidget *parent = nullptr);
    // What the window is made from: its statements among them.
    static LogDescription log();

    bool litresComputed() const { return m_computed; }
    // The tank the record being shown or entered draws from.
    QString tankCode() const { return m_tank; }
    QString quantityNote() const;
    QString tankLitresText() const;

    // The quantity rule as Enter runs it: computed, the quantity box gets the difference of
    // the two readings when both are numbers (0 when the end is not above the start); typed,
    // an empty quantity box becomes "0".
    void applyQuantityRule();

protected:
    void firstShow() override;
    void showRecord(const QSqlRecord &r) override;
    void beginRecord(Mode mode) override;
    bool checkRecord(Mode mode) override;
    void completeParams(SqlParams &params) override;
    void picked(const QSqlRecord &row) override;

private:
    void showTankLitres();
    // Enter in a meter box: a reading that is not a number is said at once.
    bool readingTyped(const QString &column);
    // More litres than the tank holds: asked, default No; false when the clerk says No.
    bool litresInTank(Mode mode);

    bool m_computed = false;
    QString m_tank;
    double m_quantity = 0;
    QLabel *m_note;
    QLineEdit *m_tankLitres;
};
