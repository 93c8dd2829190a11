#pragma once

// What one subsystem's window does with another's, connected at start-up: the subsystem folders
// never include each other, so each exposes a hook and only app/ knows both sides.
namespace SubsystemLinks {
// The parts register's barcode button opens the stock's EAN-13 label sheet of the part.
void install();
} // namespace SubsystemLinks
