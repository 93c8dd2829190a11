/*
 * Fills the two descriptions the vehicle logs share: the vehicle subject, listed from project in
 * name order with pro_no as code and pro_name as name, and the driver picker over person, placed
 * at the given point within the form.
 */
#include "vehicles/VehicleLogs.h"

namespace VehicleLogs {

LogSubject vehicleSubject()
{
    LogSubject s;
    s.listSql = Connection::lines({QStringLiteral(" select pro_no, pro_name from project "),
                                   QStringLiteral(" order by pro_name ")});
    s.codeColumn = QStringLiteral("pro_no");
    s.nameColumn = QStringLiteral("pro_name");
    s.codeChoice = QStringLiteral("รหัสพาหนะ");
    s.nameChoice = QStringLiteral("ชื่อพาหนะ");
    return s;
}

PickerDescription driverPicker(int left, int top)
{
    PickerDescription p;
    p.listSql = QStringLiteral(" select per_no, per_name from person ");
    p.codeColumn = QStringLiteral("per_no");
    p.nameColumn = QStringLiteral("per_name");
    p.position = QPoint(left, top);
    return p;
}

} // namespace VehicleLogs
