#pragma once

// The staging of a dropped menu file: a decoded menu goes into the import tables FileIn_Ko_Lib
// (the menu), FileIn_Ko_Lib_Ry (its dishes) and FileIn_Ko_Lib_Ry_s (their lines), the lines
// take the food numbers their ingredients got here, and the menu store receives the staged rows
// as a new menu. The library window only calls these in order; see ImportWithIngredients for
// the transaction around the last two.

#include "core/clipboard.h"
#include "platform/db/status.h"

struct TMenuExport;
namespace db {
class Connection;
}

// Replaces the rows of the import tables with `menu` (made now, of file type `kind`), in one
// transaction: all or nothing. A failure is logged and answers false.
bool StageMenuFile(db::Connection& con, const TMenuExport& menu, int kind);
// The staged lines take NewPecNo from the imported ingredients (RemapImportedLines).
db::Status RemapStagedMenuLines(db::Connection& con);
// The staged menu as the menu store receives it, as a document of `kind`.
ClipRecord StagedMenuRecord(TSVFileType kind);
