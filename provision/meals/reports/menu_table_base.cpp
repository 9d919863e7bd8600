/*
 * Lays a month out as week blocks in one growing grid and fills in the days. WalkMonth drives it:
 * it appends a block through AppendWeekBlock whenever a week starts and passes each date's
 * position to the caller's `put`, which can call KondatePut to write the date and dishes.
 * Appending and writing both take their row counts from the virtual MealRows, so its answers must
 * stay the same for the whole walk. LoadMeal has to run first, since the meal codes decide which
 * dishes are fetched and, in the weekly variant, which meals get rows.
 */
#include "provision/meals/reports/menu_table_base.h"

#include "diary/diaries/day_menu.h"
#include "diary/diaries/day_menu_store.h"
#include "pdf/report/report_document.h"

namespace {

constexpr int kSnackCode = 3;

} // namespace

TPrintKondateBase::TPrintKondateBase(TDiKoFiles* KoFiles, const QString& className)
    : PrintKo(KoFiles), FClassName(className)
{
}

void TPrintKondateBase::LoadMeal()
{
    LoadMeals(Meal);
}

// Adds up the rows of the meals before `pos`, in the order AppendWeekBlock appends them. With row
// counts 5, 6, 0, 6 and date row 0, the meal at position 3 starts at row 1 + 5 + 6 + 0 = 12.
int TPrintKondateBase::MealRow(int dateRow, int pos) const
{
    int row = dateRow + 1;
    for (int p = 0; p < pos; ++p)
        row += MealRows(p);
    return row;
}

void TPrintKondateBase::AppendWeekBlock(TQXGridEx& grid, bool nameColumn) const
{
    for (int pos = 0; pos < int(Meal.size()); ++pos) {
        const int rows = MealRows(pos);
        if (rows <= 0)
            continue;
        const int first = grid.RowCount();
        grid.SetRowCount(first + rows);
        const int last = first + rows - 1;
        for (int r = first; r <= last; ++r)
            grid.Row(r)->SetTLineWrite(false);
        grid.Row(last)->SetBLineWrite(true);
        if (nameColumn) {
            TQXCell* name = grid.Cells(0, first);
            // The merge ends at a row index of the grid, not after a number of rows.
            name->SetMarge(0, last);
            name->Value = Meal[size_t(pos)].Name;
            name->BottomLineWrite = true;
            // The narrow column sets the name down its rows, a character a line.
            name->WrapText = true;
        }
    }
}

QString TPrintKondateBase::DayText(const QDate& date)
{
    return QStringLiteral("%1日(%2)").arg(date.day()).arg(ShortWeekday(date));
}

bool TPrintKondateBase::KondatePut(db::Connection* con, TQXGridEx& grid, const QDate& date, const QString& dateText,
                                   int col, int dateRow) const
{
    // The date cell is written before anything can fail, so a day without a menu or with
    // unreadable dishes still shows its date.
    TQXCell* cell = grid.Cells(col, dateRow);
    cell->Value = dateText;
    cell->Align = TQXAlign::alCenter;
    cell->Fill = true;
    TDiKoFile* day = PrintKo ? PrintKo->SerchDateItem(date) : nullptr;
    if (!day)
        return true;
    TDayDishes dishes;
    if (!dishes.Read(con, FClassName, *day))
        return false;
    for (int pos = 0; pos < int(Meal.size()); ++pos) {
        const int rows = MealRows(pos);
        if (rows <= 0)
            continue;
        const int first = MealRow(dateRow, pos);
        // The limit keeps a long dish list from running into the next meal's rows; surplus dishes
        // are dropped.
        const QStringList names = dishes.Names(Meal[size_t(pos)].Code, rows);
        for (int i = 0; i < names.size(); ++i)
            grid.Cells(col, first + i)->Value = names[i];
    }
    return true;
}

void TPrintKondateBase::WalkMonth(TQXGridEx& grid, const QDate& month, int firstCol, bool nameColumn,
                                  const std::function<void(const QDate&, int, int)>& put) const
{
    const QDate first(month.year(), month.month(), 1);
    const QDate last = first.addDays(first.daysInMonth() - 1);
    // The caller must supply a grid whose last row is free to be the first date row. The print
    // methods start with a single row, so this is row 0.
    int dateRow = grid.RowCount() - 1;
    AppendWeekBlock(grid, nameColumn);
    for (QDate date = first; date <= last; date = date.addDays(1)) {
        const int weekday = date.dayOfWeek() % 7; // Sunday 0 … Saturday 6
        // The first week's block is already appended above; without the second test a month
        // starting on a Sunday would get two.
        if (weekday == 0 && date != first) {
            dateRow = grid.RowCount() - 1;
            AppendWeekBlock(grid, nameColumn);
        }
        put(date, firstCol + weekday, dateRow);
        // The next week's date row is added on Saturday, and Sunday picks it up as the last row. A
        // month ending on a Saturday adds none, so no empty date row trails the table.
        if (weekday == 6 && date != last)
            grid.SetRowCount(grid.RowCount() + 1);
    }
}

// A result of 0 makes the base class skip the meal when appending and writing, and adds nothing to
// the start row of later meals. The snack is recognised by its code, so it is left out at whatever
// position it stands.
int TPrintKondateWeekBase::MealRows(int pos) const
{
    if (!KansyokuOutPut && Meal[size_t(pos)].Code == kSnackCode)
        return 0;
    // Without a meal list there are no meals to lay out.
    if (Meal[size_t(pos)].Code == 0)
        return 0;
    return (KansyokuOutPut ? RowsWithSnack() : RowsWithoutSnack())[size_t(pos)];
}
