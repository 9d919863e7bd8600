#pragma once

// TDayGrid: the dishes of one day of a diary with their nutrients per serving, as the diary
// window shows them beside its calendar. Two header rows (the nutrient's name over its unit;
// "食事" and "料理名" stand over both), then one row per dish in the day's order: the meal, the
// dish's name and one column per visible nutrient. The dishes of one meal stand under one meal
// cell that spans their rows. Read-only.
//
// The rows come from the saved queries D_Ry_Grid (a stored day) and w_D_Ry_Grid (a day whose
// work rows are the truth), which read the grams per serving that the grid worker has prepared in
// w_Grid_Ry_s (diary/diaries/day_grid_worker.h).

#include "evaluation/summary_grid.h"

class TDayGrid : public TSummaryGrid {
    Q_OBJECT
public:
    explicit TDayGrid(QWidget* parent = nullptr);

    // The header alone: "食事" and "料理名", then (unless `mealAndName` only) one column per
    // visible nutrient with its name and unit. No data rows.
    void InitKoGrid(bool mealAndName = false);
    // Appends the dishes of the day `Ko` of the diary `Diary` from the read connection, and
    // spans each meal's cell over its dishes. False (logged) when the query cannot be opened or
    // a nutrient column cannot be read; the rows read so far stay.
    bool GridDataSet(int Diary, int Ko, bool Edited);

    // The first data row, after the two header rows.
    static constexpr int FirstDataRow = 2;
};
