#pragma once

#include "ui/DataWindow.h"

class EntryLifecycle;
class QLabel;
class QLineEdit;

// The establishment's name, tax number and address, printed in document headings, and its
// logo picture from the database folder. The one row is changed on the entry lifecycle.
class TRef_Office_Sql : public DataWindow
{
    Q_OBJECT
public:
    explicit TRef_Office_Sql(QWidget *parent = nullptr);

    static const QString logoFileName;

protected:
    void firstShow() override;

private:
    void readRow();
    void describeEntry();
    int writeRow();

    QLineEdit *m_name = nullptr, *m_taxId = nullptr, *m_add1 = nullptr, *m_add2 = nullptr,
              *m_add4 = nullptr, *m_zip = nullptr, *m_tel = nullptr, *m_fax = nullptr,
              *m_email = nullptr, *m_ofNo = nullptr;
    QLabel *m_logo = nullptr;
    EntryLifecycle *m_entry = nullptr;
    QString m_oldOfNo;
};
