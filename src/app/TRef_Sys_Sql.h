#pragma once

#include "ui/DataWindow.h"

class ChoiceGroup;
class EntryLifecycle;
class QLineEdit;

// The working-system settings: document number prefixes, printed headings and remarks, the
// layouts of the printed documents, the tax system, print offsets and fuel metering. The one row
// is changed on the entry lifecycle (edit only: no add, no delete).
class TRef_Sys_Sql : public DataWindow
{
    Q_OBJECT
public:
    explicit TRef_Sys_Sql(QWidget *parent = nullptr);

    static const QString prefixMessage;
    static const QString offsetMessage;
    static const QString closeMessage;

protected:
    void firstShow() override;
    void closeData() override;

private:
    void readRow();
    void describeEntry();
    bool checkPrefixes();
    bool checkOffsets();
    int writeRow();

    QLineEdit *m_prefix1 = nullptr, *m_prefix3 = nullptr, *m_prefix4 = nullptr;
    ChoiceGroup *m_paper = nullptr, *m_paper1 = nullptr, *m_blank = nullptr, *m_logo = nullptr,
                *m_fPer1 = nullptr, *m_catagory = nullptr;
    QLineEdit *m_line1 = nullptr, *m_line2 = nullptr, *m_line3 = nullptr;
    QLineEdit *m_remark1 = nullptr, *m_remark2 = nullptr;
    QLineEdit *m_prnTop = nullptr, *m_prnLeft = nullptr, *m_comPort = nullptr;
    QLineEdit *m_autoUse = nullptr, *m_autoFill = nullptr;
    EntryLifecycle *m_entry = nullptr;

    QString m_servNo;
    QString m_catagoryText; // written back exactly as read
};
