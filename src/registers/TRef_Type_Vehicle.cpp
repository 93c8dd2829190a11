#include "registers/TRef_Type_Vehicle.h"

#include "core/AppTexts.h"

namespace {
RegisterDescription describe()
{
    RegisterDescription s;
    s.form = RegisterForm::Compact;
    s.className = QStringLiteral("TRef_Type_Vehicle");
    s.table = QStringLiteral("type");
    s.logicalName = QStringLiteral("d_typevehicle");
    s.caption = QStringLiteral(" ประเภท (พาหนะ)");
    s.position = QPoint(35, 15);
    s.repeatActivation = true;
    s.listSql = {QStringLiteral("select * from  type  order by type_no")};
    s.duplicateSql = s.listSql;
    s.duplicateTest = DuplicateTest::PrefixOnEnter;
    s.insertSql = {QStringLiteral(" insert into Type "), QStringLiteral(" (Type_no,Type_name ) "),
                   QStringLiteral(" values "), QStringLiteral(" (:pType_no,:pType_name) ")};
    s.updateSql = {QStringLiteral(" update Type "), QStringLiteral(" set "),
                   QStringLiteral(" Type_no=:pType_no, Type_name=:pType_name "),
                   QStringLiteral(" where Type_no =:pold_Type_no ")};
    s.deleteSql = {QStringLiteral(" delete from Type "), QStringLiteral(" where Type_No =:pType_No ")};
    s.codeColumn = QStringLiteral("TYPE_NO");
    s.nameColumn = QStringLiteral("TYPE_NAME");
    s.oldCodeParam = QStringLiteral("pold_Type_no");
    s.deleteParam = QStringLiteral("pType_No");
    s.boxes = {textBox(s.codeColumn, QStringLiteral("รหัสประเภท"), 3, QStringLiteral("pType_no")),
               textBox(s.nameColumn, QStringLiteral("ชื่อประเภทพาหนะ"), 50, QStringLiteral("pType_name"))};
    s.enterOrder = {{s.nameColumn, s.codeColumn}};
    s.requiredColumn = s.codeColumn;
    s.requiredMessage = AppTexts::noCode;
    s.focusOnAdd = s.codeColumn;
    s.focusOnEdit = s.codeColumn;
    s.grid = {{s.codeColumn, QStringLiteral("รหัส"), 103, true},
              {s.nameColumn, QStringLiteral("ชื่อ"), 264, false}};
    return s;
}
} // namespace

TRef_Type_Vehicle::TRef_Type_Vehicle(QWidget *parent) : RegisterWindow(describe(), parent) {}
