#pragma once

#include <QDialog>

class QPlainTextEdit;

// The about window: program name and version over a picture, and the licence text file.
class TAboutMe : public QDialog
{
    Q_OBJECT
public:
    explicit TAboutMe(QWidget *parent = nullptr, const QString &workingFolder = QString());

    static const QString textFileName;

protected:
    void showEvent(QShowEvent *e) override;

private:
    QString m_workingFolder;
    QPlainTextEdit *m_text = nullptr;
};
