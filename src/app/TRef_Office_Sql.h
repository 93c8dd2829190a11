#pragma once

#include "ui/DataWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The establishment's name, tax number and address, printed in document headings, and its
// logo picture from the database folder.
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
    void setEntryState(bool entry);
    void edit();
    void cancel();
    void save();

    QLineEdit *m_name = nullptr, *m_taxId = nullptr, *m_add1 = nullptr, *m_add2 = nullptr,
              *m_add4 = nullptr, *m_zip = nullptr, *m_tel = nullptr, *m_fax = nullptr,
              *m_email = nullptr, *m_ofNo = nullptr;
    QLabel *m_logo = nullptr;
    QPushButton *m_editButton = nullptr, *m_refreshButton = nullptr, *m_cancelButton = nullptr,
                *m_saveButton = nullptr, *m_quitButton = nullptr;
    QString m_mode = QStringLiteral("normal");
    QString m_oldOfNo;
};
