#pragma once

// TGunPrint: the intake per day of every food group of the food classification master bun_m,
// from whatever stands in the shared calculation table w_CalcData, with the grand totals; and
// the printed food-group summary table "群別集計表".
//
// Every figure is a daily average: each line's value is rounded to its display format, the
// rounded values are summed per minor group, the sum is divided by the number of days and
// rounded again. Diaries count the distinct days of w_CalcData, every other kind one day. The
// totals are sums of the rounded group values. The intake, goal and assessment reports read
// every intake figure from these records.
//
// All data is read in the constructor on the reports' read-only connection;
// nothing is written. Failures are logged and leave what was read until then.

#include "core/types.h"
#include "evaluation/calc_source.h"
#include "platform/db/status.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

class TQXGrid;
class TQXGridBase;

// One minor food group.
struct GunDataRec {
    int jun = 0;
    int Dai_CD = 0;
    QString Dai_Name;
    int Syou_CD = 0;
    QString Syou_Name;
    double Syoumi = 0;              // net grams per day, two decimals
    std::vector<double> Nutrition;  // one amount per nutrient definition, in their order
};

class TGunPrint {
public:
    // Counts the days and reads the records. MealProvider reads the lines that a provided meal
    // served (w_CalcData_Nutrition_MP) and takes the day count from them, whatever the kind.
    TGunPrint(const TCalcFlags& Flags, bool MealProvider);

    // Builds, prints and shows the food-group summary table on a page of `Size`.
    void PrintMain(TQXPageSize Size);
    // Appends the printed rows of the records to `grid`: per major group a heading and its
    // minor groups (net grams, then the visible nutrients when `nutrients`), a closing line and
    // the total row "合計".
    void AddGroupRows(TQXGridBase& grid, bool nutrients) const;

    // The records in bun_m order. After a complete read GunData holds RecCount records and one
    // empty closing record that RecCount does not count; when nothing could be read it is empty.
    int RecCount = 0;
    std::vector<GunDataRec> GunData;
    // One total per nutrient definition, then the total of the net grams.
    std::vector<double> SumRec;

private:
    void GetData(db::Connection* con, const QString& source, const QString& openStep);
    // The lines of `source` summed per minor group: each value rounded to its display format,
    // the nutrients in their order, then the net grams; in the order the lines are read, as an
    // SQL SUM over them would add them. A line or value without a group or value adds nothing.
    db::Status SumLines(db::Connection& con, const QString& source, QHash<qint64, std::vector<std::optional<double>>>& sums) const;
    // A summed value per day, rounded to `format`; 0 when there is no sum or nothing to divide by.
    double PerDay(const std::optional<double>& sum, const QString& format) const;

    void SetGridTitle(TQXGrid& grid) const;

    TCalcFlags CFlag;
    int DaysCnt = 1;
    std::vector<TCalcDay> Days;
};
