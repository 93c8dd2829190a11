#pragma once

#include "ui/LogDescription.h"

// What the vehicle logs share: the vehicle as their subject and the driver picker.
namespace VehicleLogs {
LogSubject vehicleSubject();
PickerDescription driverPicker(int left, int top);
} // namespace VehicleLogs
