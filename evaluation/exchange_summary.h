#pragma once

// The exchange summaries: every ingredient line of the shared calculation table w_CalcData with
// its amounts in the units of an exchange list, one table per day (diaries; every other kind
// has one day, taken by its menu code), grouped by meal and dish, with dish, meal and day
// totals. A saved query delivers the units; nothing is converted here and nothing divided by
// days. Each line value is rounded to its format before it is summed.
//
// TTouPrint (diabetes exchange lists) and TZinPrint (kidney-diet exchange lists) differ only in
// their query, their columns and the look of their printed tables; this base reads and prints.
// A day whose lines cannot be read is skipped with a log line: DaysCnt counts the days held.

#include "core/types.h"
#include "evaluation/calc_source.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

class TMVTPdf;
namespace db {
class Statement;
}
class TQXGrid;

// One ingredient line.
struct TExchangeLine {
    int DCode = 0;
    QString DName;
    int KCode = 0;
    QString KName;
    QDateTime KDay;
    int Sort_no = 0;
    int Meal = 0;
    QString MealName;
    int RSort_no = 0;
    int RCode = 0;
    QString RName;
    int ZSort_no = 0;
    QString Z_Code;
    QString Name;                   // ingredient code, a blank and the ingredient's name
    double Syoumi = 0;              // net grams as delivered
    std::vector<double> Nutrition;  // one value per value column, rounded to its format
};

// One day.
struct TExchangeDay {
    QDate Day; // the day for diary kinds; null otherwise
    int RecCount = 0;
    std::vector<TExchangeLine> Data;
    std::vector<double> SumRec; // the sums of the value columns, then of the net grams
};

// A value column of the saved query.
struct TExchangeValue {
    QString Field;
    QString Format;
    bool Group = false; // units of an exchange group: a line without units prints no value
};

class TExchangePrint {
public:
    virtual ~TExchangePrint();
    TExchangePrint(const TExchangePrint&) = delete;
    TExchangePrint& operator=(const TExchangePrint&) = delete;

    // Prints every day as a table of its own (each from a new page) and shows the report;
    // nothing when no day is held.
    void PrintMain(TQXPageSize Size);

    int DaysCnt = 0;
    // The days read, in day order.
    const std::vector<TExchangeDay>& DayData() const { return FData; }
    const std::vector<TExchangeValue>& Values() const { return FValues; }
    // The number of exchange groups; they stand first among the values.
    int GroupCount() const;
    // The text of a line value: its format, and nothing for a group without units.
    QString LineText(int value, double amount) const;
    QString TotalText(int value, double amount) const;

protected:
    // `className` names the log lines, `title` is the report's own title, `subTitleRows` 2 or 3
    // (the third holds Flags.HeaderRight, right-aligned); the first printed column takes
    // `firstRatio` percent of the width, every other `otherRatio`.
    TExchangePrint(const QString& className, const TCalcFlags& Flags, std::vector<TExchangeValue> values,
                   const QString& title, int subTitleRows, float firstRatio, float otherRatio);

    // Discards what was read, counts the days and reads them from the saved query `query` in one
    // pass, each line to its day.
    void ReadDays(const QString& query);

    // The title rows and columns of a day's table (the grid is cut back first).
    virtual void SetGridTitle(TQXGrid& grid) const = 0;
    virtual float FontSize(TQXPageSize size) const = 0;
    // Sets the grid to `cols` columns with four title rows, dropping the rows of a previous day:
    // column 0 the labels, the rest centred, the last with its right line; the first column's
    // three label rows ("食事", "料理名", "材料名") and "正味量" over "(g)".
    void SetTitleFrame(TQXGrid& grid, int cols) const;
    // The four title rows of the nutrient `field` in column `col`: its three print captions and
    // its unit.
    static void SetNutrientTitle(TQXGrid& grid, int col, const QString& field);

    TCalcFlags CFlag;
    std::vector<TCalcDay> Days;
    std::vector<TExchangeDay> FData;

private:
    // Where the query has the columns of a line (-1: not at all), found once per read, and the
    // decimals each value is rounded to.
    struct TLineColumns {
        int DCode, DName, KCode, KName, KDay, Sort_no, Meal, MealName, RSort_no, RCode, RName, ZSort_no, Z_Code,
            Name, Syoumi;
        struct Value {
            int Column;
            int Decimals;
        };
        std::vector<Value> Values; // as FValues
    };
    TLineColumns FindColumns(const db::Statement& row) const;
    // Adds the line of `row`, of the day `kday`, to `rec`; false when one of its amounts is
    // missing.
    bool ReadLine(const db::Statement& row, const TLineColumns& columns, const QDateTime& kday, TExchangeDay& rec) const;
    void PrintDay(TQXGrid& grid, const TExchangeDay& day) const;

    QString FClassName;
    std::vector<TExchangeValue> FValues;
    QString FTitle;
    int FSubTitleRows;
    float FFirstRatio;
    float FOtherRatio;
};
