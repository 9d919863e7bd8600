#pragma once

#include <QString>

namespace db {
class Connection;
}

// The repairs of the data fixer.

// Sets the decimals (Digit) of every nutrient column definition in the table ColName of the
// ingredient database, on `con` (the shared connection), from its display format: "0.00" 2,
// "0.0" 1, "0" 0; other formats and rows without one stay as they are. One transaction (a
// savepoint inside the caller's); false, with a log line that names the cause, when the table
// cannot be written.
bool FixDigitColumn(db::Connection& con);

// Merges the maker's reference master (Zmst2, tan_m2, ColName2) into the installation's on
// `con` (the shared connection), in one transaction: the ingredients the installation lacks are
// added; every ingredient is numbered anew, 1, 2, 3 … (the added ones first, in food-number
// order, then the others in their order); ingredients without units take the reference units;
// nutrient names and group codes are refreshed; the units, the dish, menu and diary lines, the
// order names and the saved order lines take the new numbers of their ingredients. The
// ingredient count is checked before the commit. A failure writes one log line and changes
// nothing.
bool MergeMasterUpdates(db::Connection& con);

// What the repair achieved.
struct TFixResult {
    bool Digits = false; // FixDigitColumn
    bool Merged = false; // MergeMasterUpdates
};

// The whole repair of the data fixer on `con` (the shared connection) in one transaction: the
// decimals, then the merge, each in a savepoint of its own, so that one failing keeps what the
// other did; the files take both in one commit at the end, so a kill leaves every file as it
// was or repaired. A commit that fails changes nothing, and both count as failed.
TFixResult FixIngredientData(db::Connection& con);
