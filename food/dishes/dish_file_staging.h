#pragma once

// The staging of a dropped dish file: a decoded dish goes into the import tables FileIn_Ry_Lib
// (the dish) and FileIn_Ry_Lib_s (its lines), its lines take the food numbers their ingredients
// got here, and the dish store receives the staged rows as a new dish. The library window only
// calls these in order; see ImportWithIngredients for the transaction around the last two.

#include "core/clipboard.h"
#include "platform/db/status.h"

struct TDishExport;
namespace db {
class Connection;
}

// Replaces the rows of the import tables with `dish` (made now, of file type `kind`), in one
// transaction: all or nothing. A failure is logged and answers false.
bool StageDishFile(db::Connection& con, const TDishExport& dish, int kind);
// The staged lines take NewPecNo from the imported ingredients (RemapImportedLines).
db::Status RemapStagedDishLines(db::Connection& con);
// The staged dish as the dish store receives it, as a document of `kind`.
ClipRecord StagedDishRecord(TSVFileType kind);
