/*
 * Reads the dishes of a day from a saved query into plain rows and returns the outcome as a value,
 * leaving log lines and display to the caller.
 */
#include "diary/diaries/day_grid_rows.h"

#include "platform/db/connection.h"
#include "platform/db/dataset.h"

TDayGridRead ReadDayGridRows(db::Connection* con, int Diary, int Ko, bool Edited, const QStringList& nutrients,
                             std::vector<TDayGridRow>& rows)
{
    // Cleared before anything can fail, so a failed opening leaves no rows of an earlier day.
    rows.clear();
    db::DataSet set;
    const QString query = Edited ? QStringLiteral("w_D_Ry_Grid") : QStringLiteral("D_Ry_Grid");
    if (!con
        || !set.Open(*con, QStringLiteral("SELECT * FROM %1 WHERE Diary = ? AND Ko = ? ORDER BY MealSort, Meal, sort_no, Code").arg(query),
                     {Diary, Ko}))
        return TDayGridRead::OpenFailed;
    for (set.First(); !set.Eof(); set.Next()) {
        TDayGridRow row;
        row.MealName = set.FieldByName(QStringLiteral("MealName")).AsString();
        row.Name = set.FieldByName(QStringLiteral("Name")).AsString();
        row.Meal = set.FieldByName(QStringLiteral("Meal")).AsInteger();
        for (const QString& nutrient : nutrients) {
            const db::Field value = set.FieldByName(nutrient);
            // Checked only while a dish is read: a day without dishes returns Ok even if a column
            // is missing.
            if (!value.Exists())
                return TDayGridRead::ColumnMissing;
            row.Values.push_back(value.AsFloat());
        }
        rows.push_back(std::move(row));
    }
    return TDayGridRead::Ok;
}
