/*
 * Shows the dishes of one day under a two-row header. InitKoGrid lays out the columns and
 * GridDataSet appends the rows, both from the nutrients visible at that moment, so the visible set
 * must not change between the two calls. The reading itself is left to ReadDayGridRows; here its
 * values are formatted and the meal cells are joined.
 */
#include "diary/diaries/day_grid.h"

#include "core/app_context.h"
#include "core/error_log.h"
#include "core/nutrient_properties.h"
#include "diary/diaries/day_grid_rows.h"
#include "platform/numbers.h"

#include <vector>

namespace {

constexpr int kFixedCols = 2;

// The visible nutrient columns, in their order.
std::vector<const NutritionProperty*> VisibleNutrients()
{
    std::vector<const NutritionProperty*> shown;
    // Without a loaded nutrient list the loop ends at once and the grid has no nutrient columns.
    for (int i = 0; NutritionPropertys && i < NutritionPropertys->Count(); ++i) {
        const NutritionProperty* p = NutritionPropertys->Get(i);
        if (p->Visible)
            shown.push_back(p);
    }
    return shown;
}

} // namespace

TDayGrid::TDayGrid(QWidget* parent) : TSummaryGrid(parent)
{
    // The meal cells are spans of their own.
    MergeCols = 0;
    UnitsRightFrom = kFixedCols;
    SetDefaultRowHeight(18);
    InitKoGrid(true);
}

void TDayGrid::InitKoGrid(bool mealAndName)
{
    // Spans of an earlier day would otherwise cover cells of the new rows.
    clearSpans();
    const std::vector<const NutritionProperty*> nutrients = mealAndName ? std::vector<const NutritionProperty*>() : VisibleNutrients();
    Reset(kFixedCols + int(nutrients.size()));
    SetCells(0, 0, QStringLiteral("食事"));
    SetCells(1, 0, QStringLiteral("料理名"));
    setColumnWidth(0, 64);
    setColumnWidth(1, 160);
    for (int i = 0; i < int(nutrients.size()); ++i) {
        SetCells(kFixedCols + i, 0, nutrients[size_t(i)]->Name);
        SetCells(kFixedCols + i, 1, nutrients[size_t(i)]->PTanni);
        setColumnWidth(kFixedCols + i, 64);
    }
    FitColumnsToHeader();
}

bool TDayGrid::GridDataSet(int Diary, int Ko, bool Edited)
{
    const std::vector<const NutritionProperty*> nutrients = VisibleNutrients();
    QStringList columns;
    for (const NutritionProperty* p : nutrients)
        columns << p->FieldName;
    // Values stand in the order of the nutrients, so one index serves the column, its format and
    // its value.
    std::vector<TDayGridRow> rows;
    const TDayGridRead read = ReadDayGridRows(ReadConnection(), Diary, Ko, Edited, columns, rows);
    if (read == TDayGridRead::OpenFailed) {
        SVLog(QStringLiteral("TEditDiary.GridDataSet-DBOpenErr!!"));
        return false;
    }
    // The run of dishes of one meal that the rows read last belong to.
    int runStart = -1;
    int runMeal = 0;
    // The end is exclusive. Dishes of meals 1, 1, 2 in rows 2 to 4 close the first run at 4, a
    // span of two rows; the last run, 4 to 5, holds one row and needs none.
    const auto closeRun = [&](int end) {
        if (runStart >= 0 && end - runStart > 1)
            setSpan(runStart, 0, end - runStart, 1);
    };
    for (const TDayGridRow& dish : rows) {
        QStringList texts{dish.MealName, dish.Name};
        for (size_t i = 0; i < nutrients.size(); ++i)
            texts << FormatFloat(nutrients[i]->Format, dish.Values[i]);
        const int row = AddRow(texts);
        if (runStart < 0 || dish.Meal != runMeal) {
            closeRun(row);
            runStart = row;
            runMeal = dish.Meal;
        }
    }
    // The last meal has no following dish to close its run. This comes before the check for a
    // missing column, so rows already added keep their spans.
    closeRun(RowCount());
    if (read == TDayGridRead::ColumnMissing) {
        SVLog(QStringLiteral("TEditDiary.GridDataSet-DBReadErr!!"));
        return false;
    }
    return true;
}
