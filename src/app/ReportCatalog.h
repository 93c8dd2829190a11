#pragma once

#include "report/ReportCommand.h"

#include <QVector>

namespace ReportCatalog {
// The reports the command line knows from the start.
QVector<ReportCommand::Kind> builtInKinds();
// Registers them with the report command; called once at start (and by the test main).
void registerBuiltIns();
}
