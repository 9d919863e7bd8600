#pragma once

#include <QString>

namespace db {
class Connection;
}

// The repairs of the data fixer.

// Sets the decimals (Digit) of every nutrient column definition in the table ColName of the
// ingredient database `zmstPath` from its display format: "0.00" 2, "0.0" 1, "0" 0; other
// formats and rows without one stay as they are. One transaction on a connection of its own;
// false, with a log line that names the file and the cause, when the file cannot be opened or
// the table not written.
bool FixDigitColumn(const QString& zmstPath);

// Merges the maker's reference master (Zmst2, tan_m2, ColName2) into the installation's on
// `con` (the shared connection), in one transaction: the ingredients the installation lacks are
// added; every ingredient is numbered anew, 1, 2, 3 … (the added ones first, in food-number
// order, then the others in their order); ingredients without units take the reference units;
// nutrient names and group codes are refreshed; the units, the dish, menu and diary lines, the
// order names and the saved order lines take the new numbers of their ingredients. The
// ingredient count is checked before the commit. A failure writes one log line and changes
// nothing.
bool MergeMasterUpdates(db::Connection& con);
