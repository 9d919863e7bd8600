#include "diary/diaries/day_grid.h"

#include "core/app_context.h"
#include "core/error_log.h"
#include "core/nutrient_properties.h"
#include "platform/db/dataset.h"
#include "platform/numbers.h"

#include <vector>

namespace {

constexpr int kFixedCols = 2;

// The visible nutrient columns, in their order.
std::vector<const NutritionProperty*> VisibleNutrients()
{
    std::vector<const NutritionProperty*> shown;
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
    db::Connection* con = ReadConnection();
    db::DataSet rows;
    const QString query = Edited ? QStringLiteral("w_D_Ry_Grid") : QStringLiteral("D_Ry_Grid");
    if (!con || !rows.Open(*con, QStringLiteral("SELECT * FROM %1 WHERE Diary = ? AND Ko = ? ORDER BY MealSort, Meal, sort_no, Code").arg(query),
                           {Diary, Ko})) {
        SVLog(QStringLiteral("TEditDiary.GridDataSet-DBOpenErr!!"));
        return false;
    }
    const std::vector<const NutritionProperty*> nutrients = VisibleNutrients();
    bool ok = true;
    // The run of dishes of one meal that the rows read last belong to.
    int runStart = -1;
    int runMeal = 0;
    const auto closeRun = [&](int end) {
        if (runStart >= 0 && end - runStart > 1)
            setSpan(runStart, 0, end - runStart, 1);
    };
    for (rows.First(); ok && !rows.Eof(); rows.Next()) {
        QStringList texts{rows.FieldByName(QStringLiteral("MealName")).AsString(), rows.FieldByName(QStringLiteral("Name")).AsString()};
        for (const NutritionProperty* p : nutrients) {
            const db::Field value = rows.FieldByName(p->FieldName);
            if (!value.Exists()) {
                ok = false;
                break;
            }
            texts << FormatFloat(p->Format, value.AsFloat());
        }
        if (!ok)
            break;
        const int meal = rows.FieldByName(QStringLiteral("Meal")).AsInteger();
        const int row = AddRow(texts);
        if (runStart < 0 || meal != runMeal) {
            closeRun(row);
            runStart = row;
            runMeal = meal;
        }
    }
    closeRun(RowCount());
    if (!ok)
        SVLog(QStringLiteral("TEditDiary.GridDataSet-DBReadErr!!"));
    return ok;
}
