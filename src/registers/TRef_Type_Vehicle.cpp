/*
 * Describes the vehicle-type register, whose code the user types. The constructor passes the
 * description to RegisterWindow, which does all the work.
 */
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
    // The duplicate check runs the list query itself and tests the typed code as a prefix when
    // Enter is pressed.
    s.duplicateSql = s.listSql;
    s.duplicateTest = DuplicateTest::PrefixOnEnter;
    s.deleteSql = {QStringLiteral(" delete from Type "), QStringLiteral(" where Type_No =:pType_No ")};
    s.codeColumn = QStringLiteral("TYPE_NO");
    s.nameColumn = QStringLiteral("TYPE_NAME");
    // On an edit, the code the row had is bound here, so a changed code still finds its row; a
    // delete goes by the code.
    s.oldCodeParam = QStringLiteral("pold_Type_no");
    s.deleteParam = QStringLiteral("pType_No");
    s.boxes = {inGrid(textBox(s.codeColumn, QStringLiteral("รหัสประเภท"), 3, QStringLiteral("pType_no")),
                      QStringLiteral("รหัส"), 103, true),
               inGrid(textBox(s.nameColumn, QStringLiteral("ชื่อประเภทพาหนะ"), 50, QStringLiteral("pType_name")),
                      QStringLiteral("ชื่อ"), 264)};
    // Enter moves from the name back to the code, so entry cycles between the two boxes.
    s.enterOrder = {{s.nameColumn, s.codeColumn}};
    s.requiredColumn = s.codeColumn;
    s.requiredMessage = AppTexts::noCode;
    s.focusOnAdd = s.codeColumn;
    s.focusOnEdit = s.codeColumn;
    // The grid shows both boxes in the order s.boxes has them; boxes[0] is the code.
    s.grid = {ListGrid::Column(s.boxes[0]), ListGrid::Column(s.boxes[1])};
    return s;
}
} // namespace

TRef_Type_Vehicle::TRef_Type_Vehicle(QWidget *parent) : RegisterWindow(describe(), parent) {}
