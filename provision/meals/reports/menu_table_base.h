#pragma once

// TPrintKondateBase: what the three menu tables of a month share. Each table lays the days out
// in weeks from Sunday to Saturday: a date row, then a block of rows for the dishes of each meal
// printed. A table decides how many rows each meal gets; the base reads the meal list, appends
// the week blocks and writes a day (its shaded date cell and its dish names) into its column.

#include "provision/meals/reports/report_parts.h"

class TDiKoFile;
class TDiKoFiles;
class TQXGridEx;

class TPrintKondateBase {
public:
    // `KoFiles`: the day menus of the provided meal's calendar; not owned.
    TPrintKondateBase(TDiKoFiles* KoFiles, const QString& className);
    virtual ~TPrintKondateBase() = default;

    // Adds the stamp box on every page.
    bool StampBox = false;

    // Builds and shows the table of the month of `PrintDate`, `Name` in its subtitle.
    virtual void Print(const QString& Name, const QDate& PrintDate, TQXPageSize PageSize) = 0;

protected:
    // The first four meals of the meal list; without meals the tables print their dates only.
    void LoadMeal();
    // The rows meal position `pos` gets in a week block; 0 leaves it out.
    virtual int MealRows(int pos) const = 0;
    // The first row of the meal at `pos` in the block below `dateRow`.
    int MealRow(int dateRow, int pos) const;
    // Appends the meal rows of a week block under its date row, `dateRow`, the last row of
    // `grid`: no lines between the dishes of a meal, a line under each meal. With `nameColumn`
    // the meal's name stands in column 0, merged over its rows.
    void AppendWeekBlock(TQXGridEx& grid, bool nameColumn) const;
    // Writes `date` as `dateText` into the shaded date cell at (`col`, `dateRow`) and the dishes of
    // its day menu, if there is one, under it. False when the dishes could not be read (logged).
    bool KondatePut(db::Connection* con, TQXGridEx& grid, const QDate& date, const QString& dateText, int col,
                    int dateRow) const;
    // Walks the month of `month` through one grid whose day columns start at `firstCol`: a date
    // row and a week block per week; `put` writes a day into its column below its date row.
    void WalkMonth(TQXGridEx& grid, const QDate& month, int firstCol, bool nameColumn,
                   const std::function<void(const QDate&, int col, int dateRow)>& put) const;

    // "d日(aaa)".
    static QString DayText(const QDate& date);

    TMeals Meal;
    TDiKoFiles* PrintKo;
    QString FClassName;
};

// The rows per meal of the monthly and weekly tables, by position, with and without the snack.
class TPrintKondateWeekBase : public TPrintKondateBase {
public:
    using TPrintKondateBase::TPrintKondateBase;

    // Prints the snack (meal code 3).
    bool KansyokuOutPut = false;

protected:
    using TRowCounts = std::array<int, 4>;
    virtual TRowCounts RowsWithSnack() const = 0;
    virtual TRowCounts RowsWithoutSnack() const = 0;
    int MealRows(int pos) const override;
};
