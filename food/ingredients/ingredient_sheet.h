#pragma once

// The ingredient sheet "材料一覧表" (TZaiPrint): one row per ingredient that the selection
// window lists, with its visible nutrient values per 100 g, its refuse rate and its weight-change
// rate, on the single-grid report document. The ingredients come from the window's filter, read
// with bound values on the reports' read-only connection; no SQL text is handed over.

#include "core/types.h"
#include "food/ingredients/ingredient_query.h"

#include <vector>

class TZaiPrint {
public:
    int RecCount() const { return int(RecData.size()); }
    const std::vector<TZaiRow>& Rows() const { return RecData; }

    // Reads the ingredients. Log lines: "TZaiPrint.GetData-ADOConnection ERR!" when the
    // connection fails; "TZaiPrint.GetData-ADODataSet[Zmst]Reading ERR!" and "Massage:" with the
    // error when the ingredients cannot be read. False on failure, with no rows.
    bool GetData(const TZaiFilter& filter);
    // Reads the ingredients and builds and shows the sheet: title MainTitle (or "材料一覧表"),
    // sub-title Title1, page size PageSize. False, with no sheet, when the ingredients cannot be
    // read; raises TPDFError when the file cannot be written.
    bool PrintMain(const TCalcFlags& Flags, const TZaiFilter& filter);

private:
    std::vector<TZaiRow> RecData;
};

// The window's print command: the sheet of the ingredients `filter` selects, titled
// `subTitle`, on A3 landscape, under the hourglass. A sheet that cannot be made is reported.
void PrintZaiSheet(const TZaiFilter& filter, const QString& subTitle);
