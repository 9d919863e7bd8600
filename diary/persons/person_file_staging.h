#pragma once

// The staging of a dropped personal-data file: a decoded person goes into the import tables
// (FileIn_Parson, FileIn_ParsonalData, FileIn_NutritionIB, FileIn_NutritionIS and the diary's
// FileIn_Diary, FileIn_D_Ko, FileIn_D_Ry, FileIn_D_Ry_s), the diary's lines take the food
// numbers their ingredients got here, and the stores receive the staged rows as a new diary
// and the person that owns it. The library window only calls these in order; see
// ImportWithIngredients for the transaction around the last steps.

#include "core/clipboard.h"
#include "platform/db/status.h"

struct TPersonExport;
namespace db {
class Connection;
}

// Replaces the rows of the import tables with `person` (made now), in one transaction: all or
// nothing. A file without a diary still stages an empty diary. A failure is logged and answers
// false.
bool StagePersonFile(db::Connection& con, const TPersonExport& person);
// The staged lines of the diary take the food numbers of the imported ingredients in their
// PecNo (RemapImportedLines).
db::Status RemapStagedPersonLines(db::Connection& con);
// The staged lines of the diary, for the check that their ingredients exist (ChkInportRys).
QString StagedPersonLineTable();
// The staged diary as the diary store receives it, as a personal calendar.
ClipRecord StagedPersonDiaryRecord();
// The staged person as the person store receives it.
ClipRecord StagedPersonRecord();
