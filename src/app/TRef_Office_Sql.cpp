/*
 * Shows and edits the establishment's single row in norimsys, beside a logo picture read from the
 * database folder. The constructor builds the boxes and hands them to an EntryLifecycle through
 * describeEntry, whose steps drive everything after that. firstShow resets the lifecycle and fills
 * the boxes through readRow. The begin step records the branch code before anything is typed, and
 * writeRow sends every box back in one update keyed on that recorded code. Refresh, Cancel and
 * reload all go back to readRow, so after each of them the boxes show what the table holds.
 */
#include "app/TRef_Office_Sql.h"

#include "ui/FramePlacement.h"
#include "core/AppTexts.h"
#include "ui/FormHelpers.h"
#include "ui/EnterOrder.h"
#include "data/AppSettings.h"
#include "platform/Prompts.h"
#include "ui/EntryLifecycle.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSqlRecord>
#include <QVBoxLayout>

// Only the file name: firstShow joins it to AppSettings::databaseFolder(), so each database folder
// carries its own logo.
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
    // The branch code stays hidden and is not registered with the entry lifecycle. Even so,
    // writeRow writes it back, and the begin step records it as the key of the update.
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

    // EntryLifecycle builds the Edit/Refresh/Cancel/Save/Close bar; what each command does to this
    // window comes from the steps set in describeEntry.
    m_entry = new EntryLifecycle(this);
    QHBoxLayout *buttons = m_entry->buildBar({{EntryCommand::Edit, QStringLiteral("แ&ก้ไข")},
                                              {EntryCommand::Refresh, QStringLiteral("Refresh")},
                                              {EntryCommand::Cancel, QStringLiteral("&ยกเลิก")},
                                              {EntryCommand::Save, QStringLiteral("&บันทึก")},
                                              {EntryCommand::Close, QStringLiteral("เลิก")}});
    buttons->addStretch();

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

    // Called last, because it registers boxes that must already exist.
    describeEntry();
}

void TRef_Office_Sql::firstShow()
{
    m_entry->reset();
    // A missing logo leaves the picture empty: the establishment may simply have none.
    const QPixmap logo(AppSettings::databaseFolder() + logoFileName);
    // For the 120 x 120 label the picture is fitted into 116 x 116, inside the box frame, keeping
    // its shape: a 400 x 200 picture becomes 116 x 58.
    if (!logo.isNull())
        m_logo->setPixmap(logo.scaled(m_logo->size() - QSize(4, 4), Qt::KeepAspectRatio,
                                      Qt::SmoothTransformation));
    readRow();
}

void TRef_Office_Sql::readRow()
{
    const auto rows = conn().rows(QStringLiteral("select * from norimsys"));
    // Only the first row of norimsys is shown; with no row the record is empty, and every box gets
    // empty text.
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

void TRef_Office_Sql::describeEntry()
{
    // The nine visible boxes go to the lifecycle; m_ofNo is not among them.
    for (QLineEdit *e : {m_name, m_taxId, m_add1, m_add2, m_add4, m_zip, m_tel, m_fax, m_email})
        m_entry->addBox(e);
    // Only the name is required.
    m_entry->addRequired(m_name, AppTexts::noCode);

    EntryLifecycle::Steps steps;
    steps.begin = [this](EntryLifecycle::Mode) {
        // Recorded at the start of each edit, before anything is typed: writeRow finds the row by
        // this value while it writes m_ofNo as the code.
        m_oldOfNo = m_ofNo->text();
        m_name->setFocus();
    };
    // The update's result is handed to the lifecycle as the write step's answer.
    steps.write = [this](EntryLifecycle::Mode) { return writeRow(); };
    // Cancel, too, shows the row as stored, so that nothing typed looks saved.
    steps.reload = steps.cancelled = [this](EntryLifecycle::Mode) { readRow(); };
    steps.refresh = [this] { readRow(); };
    m_entry->setSteps(std::move(steps));
}

// Each column gets its box's text as it stands, untrimmed; an empty box writes an empty string.
int TRef_Office_Sql::writeRow()
{
    // The row is found by its branch code as it was: a code changed or removed meanwhile
    // changes nothing.
    return conn().execWrite(Connection::lines({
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
}
