#include "app/TRef_Office_Sql.h"

#include "ui/FramePlacement.h"
#include "core/AppTexts.h"
#include "ui/FormHelpers.h"
#include "ui/EnterOrder.h"
#include "data/AppSettings.h"
#include "platform/Prompts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSqlRecord>
#include <QVBoxLayout>

const QString TRef_Office_Sql::logoFileName = QStringLiteral("logo.bmp");

TRef_Office_Sql::TRef_Office_Sql(QWidget *parent)
    : DataWindow(QStringLiteral("d_ref_office"), QStringLiteral(" ข้อมูลอ้างอิง สถานประกอบการ"), parent)
{
    setObjectName(QStringLiteral("TRef_Office_Sql"));
    setFixedPosition(40, 2);

    m_name = FormHelpers::lineBox(QStringLiteral("nameEdit"), 80);
    m_taxId = FormHelpers::lineBox(QStringLiteral("taxIdEdit"), 13);
    m_add1 = FormHelpers::lineBox(QStringLiteral("address1Edit"), 80);
    m_add2 = FormHelpers::lineBox(QStringLiteral("address2Edit"), 80);
    m_add4 = FormHelpers::lineBox(QStringLiteral("provinceEdit"), 40);
    m_zip = FormHelpers::lineBox(QStringLiteral("zipEdit"), 5);
    m_tel = FormHelpers::lineBox(QStringLiteral("telEdit"), 25);
    m_fax = FormHelpers::lineBox(QStringLiteral("faxEdit"), 25);
    m_email = FormHelpers::lineBox(QStringLiteral("emailEdit"), 50);
    m_ofNo = FormHelpers::lineBox(QStringLiteral("ofNoEdit"), 2);
    m_ofNo->setVisible(false);

    auto *form = new QFormLayout;
    FormHelpers::addCaptionedRow(form, QStringLiteral("ชื่อสถานประกอบการ"), m_name);
    FormHelpers::addCaptionedRow(form, QStringLiteral("เลขประจำตัวผู้เสียภาษี"), m_taxId);
    FormHelpers::addCaptionedRow(form, QStringLiteral("ที่อยู่"), m_add1);
    form->addRow(QString(), m_add2);
    FormHelpers::addCaptionedRow(form, QStringLiteral("จังหวัด"), m_add4);
    FormHelpers::addCaptionedRow(form, QStringLiteral("รหัสไปรษณีย์"), m_zip);
    FormHelpers::addCaptionedRow(form, QStringLiteral("โทร."), m_tel);
    FormHelpers::addCaptionedRow(form, QStringLiteral("แฟกซ์"), m_fax);
    FormHelpers::addCaptionedRow(form, QStringLiteral("E-Mail"), m_email);
    for (QLineEdit *e : {m_name, m_add1, m_add2, m_email})
        e->setMinimumWidth(360);

    m_logo = new QLabel;
    m_logo->setObjectName(QStringLiteral("logoPicture"));
    m_logo->setFixedSize(120, 120);
    m_logo->setFrameShape(QFrame::Box);
    m_logo->setAlignment(Qt::AlignCenter);
    m_logo->setToolTip(QStringLiteral("นำแฟ้มรูปภาพที่ต้องการ เก็บไว้ที่ c:\\Rodanza30\\logo.bmp"));

    m_editButton = new QPushButton(QStringLiteral("แ&ก้ไข"));
    m_refreshButton = new QPushButton(QStringLiteral("Refresh"));
    m_cancelButton = new QPushButton(QStringLiteral("&ยกเลิก"));
    m_saveButton = new QPushButton(QStringLiteral("&บันทึก"));
    m_quitButton = new QPushButton(QStringLiteral("เลิก"));
    auto *buttons = FormHelpers::buttonRow(
        {m_editButton, m_refreshButton, m_cancelButton, m_saveButton, m_quitButton});

    auto *body = new QHBoxLayout;
    body->addLayout(form);
    body->addWidget(m_logo, 0, Qt::AlignTop);
    auto *v = new QVBoxLayout(this);
    v->addLayout(buttons);
    v->addLayout(body);
    v->addWidget(m_ofNo);
    v->setSizeConstraint(QLayout::SetFixedSize);

    // Enter in the last box returns to the first.
    (new EnterOrder(this))
        ->addChain({m_name, m_taxId, m_add1, m_add2, m_add4, m_zip, m_tel, m_fax, m_email, m_name});

    connect(m_editButton, &QPushButton::clicked, this, [this] { edit(); });
    connect(m_refreshButton, &QPushButton::clicked, this, [this] { guarded([this] { readRow(); }); });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    connect(m_saveButton, &QPushButton::clicked, this, [this] { save(); });
    connect(m_quitButton, &QPushButton::clicked, this, [this] { FramePlacement::closeWindow(this); });
    setEntryState(false);
}

void TRef_Office_Sql::firstShow()
{
    setEntryState(false);
    // A missing logo leaves the picture empty: the establishment may simply have none.
    const QPixmap logo(AppSettings::databaseFolder() + logoFileName);
    if (!logo.isNull())
        m_logo->setPixmap(logo.scaled(m_logo->size() - QSize(4, 4), Qt::KeepAspectRatio,
                                      Qt::SmoothTransformation));
    readRow();
}

void TRef_Office_Sql::readRow()
{
    const auto rows = conn().rows(QStringLiteral("select * from norimsys"));
    const QSqlRecord r = rows.isEmpty() ? QSqlRecord() : rows.first();
    auto text = [&](const char *col) { return r.value(QString::fromLatin1(col)).toString(); };
    m_ofNo->setText(text("OF_NO"));
    m_name->setText(text("OF_NAME"));
    m_taxId->setText(text("OF_TAXID"));
    m_add1->setText(text("OF_ADD1"));
    m_add2->setText(text("OF_ADD2"));
    m_add4->setText(text("OF_ADD4"));
    m_zip->setText(text("OF_ZIP"));
    m_tel->setText(text("OF_TEL"));
    m_fax->setText(text("OF_FAX"));
    m_email->setText(text("OF_EMAIL"));
}

void TRef_Office_Sql::setEntryState(bool entry)
{
    m_editButton->setEnabled(!entry);
    m_quitButton->setEnabled(!entry);
    m_cancelButton->setEnabled(entry);
    m_saveButton->setEnabled(entry);
    for (QLineEdit *e : {m_name, m_taxId, m_add1, m_add2, m_add4, m_zip, m_tel, m_fax, m_email})
        e->setReadOnly(!entry);
}

void TRef_Office_Sql::edit()
{
    m_mode = QStringLiteral("edit");
    m_oldOfNo = m_ofNo->text();
    setEntryState(true);
    m_name->setFocus();
}

void TRef_Office_Sql::cancel()
{
    setEntryState(false);
    m_mode = QStringLiteral("normal");
}

void TRef_Office_Sql::save()
{
    if (m_name->text().isEmpty()) {
        Prompts::get().info(AppTexts::noCode);
        m_name->setFocus();
        return;
    }
    if (m_mode != QLatin1String("edit"))
        return;
    int changed = 0;
    const bool saved = guarded([this, &changed] {
        changed = conn().execWrite(Connection::lines({
                             QStringLiteral(" update norimsys "),
                             QStringLiteral(" set "),
                             QStringLiteral(" of_name=:pof_name, of_no=:pof_no, of_taxid=:pof_taxid, "),
                             QStringLiteral(" of_add1=:pof_add1, of_add2=:pof_add2, "),
                             QStringLiteral(" of_add4=:pof_add4,of_zip=:pof_zip,of_tel=:pof_tel, "),
                             QStringLiteral(" of_fax=:pof_fax,of_email=:pof_email "),
                             QStringLiteral(" where of_no =:pmOld_Of_No "),
                         }),
                         {{QStringLiteral("pof_name"), m_name->text()},
                          {QStringLiteral("pof_no"), m_ofNo->text()},
                          {QStringLiteral("pof_taxid"), m_taxId->text()},
                          {QStringLiteral("pof_add1"), m_add1->text()},
                          {QStringLiteral("pof_add2"), m_add2->text()},
                          {QStringLiteral("pof_add4"), m_add4->text()},
                          {QStringLiteral("pof_zip"), m_zip->text()},
                          {QStringLiteral("pof_tel"), m_tel->text()},
                          {QStringLiteral("pof_fax"), m_fax->text()},
                          {QStringLiteral("pof_email"), m_email->text()},
                          {QStringLiteral("pmOld_Of_No"), m_oldOfNo}});
        if (changed > 0)
            readRow();
    });
    if (!saved)
        return;
    // The row was not found by its branch code (removed, or its code changed meanwhile):
    // nothing was written, so the window must not look saved.
    if (changed == 0) {
        Prompts::get().info(AppTexts::cannotSave);
        return;
    }
    setEntryState(false);
    m_mode = QStringLiteral("normal");
}
