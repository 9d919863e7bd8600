/*
 * Supplies the steps the meal reports have in common: the meal list, weekday names, values per
 * page size, the stamp box, a day's dishes and the call that starts a report. The dishes take two
 * steps: TDayDishes::Read loads a whole day with one query, grouped by meal code, and Names then
 * serves each meal from memory.
 */
#include "provision/meals/reports/report_parts.h"

#include "core/app_context.h"
#include "core/error_log.h"
#include "core/master_lists.h"
#include "diary/diaries/day_menu.h"
#include "diary/diaries/diary.h"
#include "evaluation/summary_report.h"
#include "pdf/report/report_document.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

void LoadMeals(TMeals& meals)
{
    // Clearing first leaves default entries where the list has fewer meals than the array, so
    // nothing from an earlier load remains.
    meals = TMeals{};
    const TMealList& list = MealList();
    for (int i = 0; i < list.Count() && i < int(meals.size()); ++i)
        meals[size_t(i)] = *list.Get(i);
}

QString ShortWeekday(const QDate& date)
{
    static const QString names[] = {QStringLiteral("月"), QStringLiteral("火"), QStringLiteral("水"), QStringLiteral("木"),
                                    QStringLiteral("金"), QStringLiteral("土"), QStringLiteral("日")};
    // Qt counts weekdays from Monday = 1 to Sunday = 7, hence the shift by one. An invalid date
    // gives 0, which would index before the array.
    return date.isValid() ? names[date.dayOfWeek() - 1] : QString();
}

// The page size's enum value is the index, so a table must list its values in enum order.
float BySize(const TBySize& values, TQXPageSize size)
{
    return values[size_t(size)];
}

void AddStampBox(TMVTPdfEx& pdf, int left)
{
    auto* box = pdf.PrintItemAs<TQXGridEx>(pdf.AddGrid());
    box->PrintType = TPrintItemType::gtDocMain;
    box->SetColCount(3);
    box->SetRowCount(2);
    box->SetDefaultFontSize(8);
    for (int c = 0; c < 3; ++c)
        box->Col(c)->SetWidthOfStrLen(6);
    box->Col(2)->SetRLineWrite(true);
    box->Row(0)->SetHeight(12);
    box->Row(0)->SetAlign(TQXAlign::alCenter);
    box->Row(1)->SetHeight(40);
    box->Row(1)->SetBLineWrite(true);
    const QString titles[] = {Sorvane->Stamp1, Sorvane->Stamp2, Sorvane->Stamp3};
    for (int c = 0; c < 3; ++c)
        box->Cells(c, 0)->Value = titles[c];
    box->SetPrintItemRect(-10, left, 99, 100);
}

bool TDayDishes::Read(db::Connection* con, const QString& className, TDiKoFile& day)
{
    // Emptied before anything can fail, so after a false result Names returns empty lists and not
    // the previous day's dishes.
    FNames.clear();
    if (!con) {
        SVLog(className + QStringLiteral(".KondatePut-DBConnection-Error"));
        return false;
    }
    // An edited day, or one open in its editor, is what the user sees there: its work rows.
    const QString table = day.Edited() || day.Editing() ? QStringLiteral("w_D_Ry") : QStringLiteral("D_Ry");
    db::DataSet set;
    // The table name is inserted into the text because SQL cannot bind it as a parameter; the keys
    // are bound. The inner join drops rows whose meal is not in the Meal table, and sort_no sets
    // the order of dishes within a meal.
    if (!set.Open(*con,
                  QStringLiteral("SELECT m.Code, r.Name FROM %1 AS r JOIN Meal AS m ON r.Meal = m.Code "
                                 "WHERE r.Diary = ? AND r.Ko = ? ORDER BY m.Code, r.sort_no")
                      .arg(table),
                  {day.ParentDiary()->FileCode(), day.FileCode()})) {
        SVLog(className + QStringLiteral(".KondatePut--ADODataSet[") + table + QStringLiteral("]Open ERR!"));
        return false;
    }
    for (set.First(); !set.Eof(); set.Next())
        FNames[set.FieldAt(0).AsInteger()] << set.FieldAt(1).AsString();
    return true;
}

// Returns at most `limit` names from the front; a meal without dishes gives an empty list.
QStringList TDayDishes::Names(int mealCode, int limit) const
{
    const auto it = FNames.find(mealCode);
    return it == FNames.end() ? QStringList() : it->second.mid(0, limit);
}

// Passes default flags and an empty title, so `fill` has to set the title itself.
void PrintMealReport(const QString& className, TQXPageSize size, const std::function<void(TMVTPdfEx&)>& fill)
{
    PrintReportEx(className, size, TCalcFlags(), QString(), 1, fill);
}
