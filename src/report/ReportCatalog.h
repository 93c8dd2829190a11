#pragma once

#include "report/ReportCommand.h"

#include <QVector>

namespace ReportCatalog {
// The reports the command line knows from the start.
QVector<ReportCommand::Kind> builtInKinds();
}
