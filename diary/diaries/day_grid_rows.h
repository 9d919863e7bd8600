#pragma once

// The rows of the day grid (TDayGrid): the dishes of one day of a diary in the day's order
// (meal order, meal, sort number, code) with their meal, name and nutrients per serving, read
// from the saved query D_Ry_Grid (a stored day) or w_D_Ry_Grid (a day whose work rows are the
// truth).

#include <QString>
#include <QStringList>

#include <vector>

namespace db {
class Connection;
}

// One dish of the day.
struct TDayGridRow {
    int Meal = 0;
    QString MealName;
    QString Name;
    std::vector<double> Values; // one per nutrient asked for, in that order
};

enum class TDayGridRead {
    Ok,
    OpenFailed,    // no connection, or the query cannot be opened
    ColumnMissing, // a nutrient asked for is no column of the query
};

// Replaces `rows` with the dishes of the day `Ko` of the diary `Diary`, with the values of the
// nutrient columns `nutrients`.
TDayGridRead ReadDayGridRows(db::Connection* con, int Diary, int Ko, bool Edited, const QStringList& nutrients,
                             std::vector<TDayGridRow>& rows);
