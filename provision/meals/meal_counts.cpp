/*
 * Moves meal counts between the stored table ParsonCount, the work table w_ParsonCount and the
 * caller's vectors, and prepares the dish memos for a report. A month is loaded into the work
 * table, read from there, written back as a whole, and at last copied to ParsonCount by SavePC.
 * The count statements are limited to the diary given at construction, so the work rows of other
 * diaries stay untouched. The writers that need several statements run them in one transaction and
 * leave before Commit on the first failure.
 */
#include "provision/meals/meal_counts.h"

#include "core/common.h"
#include "core/error_log.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

namespace {

const QString kWork = QStringLiteral("w_ParsonCount");

// ISO text is padded with zeros, so it sorts like the dates themselves: "2024-04-09" comes before
// "2024-04-10". The month ranges in the queries rely on this form.
QString Day(const QDate& date)
{
    return date.toString(Qt::ISODate);
}

// Both ends belong to the range, as the queries compare with >= and <=.
struct TMonthRange {
    QString First, Last;
};

// Needs a real month. February 2024 gives 2024-02-01 and 2024-02-29, the first day plus 28.
TMonthRange MonthOf(int year, int month)
{
    const QDate first(year, month, 1);
    return {Day(first), Day(first.addDays(first.daysInMonth() - 1))};
}

} // namespace

// SavePCWorks passes its month straight on, so a 0 there would clear every month of the diary;
// TPCountPage::SavePCWorks returns early to prevent this.
bool TMealCountWork::DeletePCWork(int year, int month)
{
    db::Status s;
    if (year <= 0 || month <= 0)
        s = FCon.Execute(QStringLiteral("DELETE FROM w_ParsonCount WHERE ProvideMeal = ?"), {FDiary});
    else {
        const TMonthRange m = MonthOf(year, month);
        s = FCon.Execute(QStringLiteral("DELETE FROM w_ParsonCount WHERE ProvideMeal = ? AND Date >= ? AND Date <= ?"),
                         {FDiary, m.First, m.Last});
    }
    if (!s)
        SVLog(QStringLiteral("TfrmEditProvideMeal.DeletePCWork [w_ParsonCount] Delete ERR!"));
    return s.ok();
}

bool TMealCountWork::LoadPCountTable(int year, int month)
{
    const TMonthRange m = MonthOf(year, month);
    // A row counts as present when diary, day, meal and category agree, whatever its count. If 30
    // is stored and the work row says 25, or 0, the work row stays. For the same reason a second
    // load of the month adds nothing.
    const db::Status s = FCon.Execute(
        QStringLiteral("INSERT INTO w_ParsonCount (ProvideMeal, Date, Meal, type, Count) "
                       "SELECT p.ProvideMeal, p.Date, p.Meal, p.type, p.Count FROM ParsonCount AS p "
                       "WHERE p.ProvideMeal = ? AND p.Date >= ? AND p.Date <= ? AND NOT EXISTS ("
                       "SELECT 1 FROM w_ParsonCount AS w WHERE w.ProvideMeal = p.ProvideMeal AND w.Date = p.Date "
                       "AND w.Meal = p.Meal AND w.type = p.type)"),
        {FDiary, m.First, m.Last});
    if (!s)
        SVLog(QStringLiteral("TfrmEditProvideMeal.LoadPCountTable Insert ERR!"));
    return s.ok();
}

// Appends to `counts` without clearing it, so the caller passes an empty vector. A month without
// rows is a success.
bool TMealCountWork::ReadMonth(int year, int month, std::vector<TMealCount>& counts)
{
    const TMonthRange m = MonthOf(year, month);
    db::DataSet set;
    if (!set.Open(FCon,
                  QStringLiteral("SELECT Date, Meal, type, Count FROM w_ParsonCount WHERE ProvideMeal = ? AND Date >= ? "
                                 "AND Date <= ? ORDER BY Date, Meal, type"),
                  {FDiary, m.First, m.Last})) {
        SVLog(QStringLiteral("TfrmEditProvideMeal.SetPCData [wParsonCount] Open ERR!"));
        return false;
    }
    // Only the first ten characters of the date are parsed, so a time after the day does no harm:
    // "2024-04-01 00:00:00" is read as 2024-04-01.
    for (set.First(); !set.Eof(); set.Next())
        counts.push_back({QDate::fromString(set.FieldByName(QStringLiteral("Date")).AsString().left(10), Qt::ISODate),
                          set.FieldByName(QStringLiteral("Meal")).AsInteger(),
                          set.FieldByName(QStringLiteral("type")).AsInteger(),
                          set.FieldByName(QStringLiteral("Count")).AsInteger()});
    return true;
}

// The delete and the inserts share the transaction, so a failed insert cannot leave the month half
// written. An empty `counts` just clears the month.
bool TMealCountWork::SavePCWorks(int year, int month, const std::vector<TMealCount>& counts)
{
    const QString log = QStringLiteral("TfrmEditProvideMeal.SavePCWorks [w_ParsonCount] Write ERR!");
    db::TransGuard tx(FCon, {kWork});
    if (!tx.ok()) {
        SVLog(QStringLiteral("TfrmEditProvideMeal.SavePCWorks-DBConnection ERR!"));
        return false;
    }
    // The old rows have to go first, or the month would hold both the old and the new counts.
    if (!DeletePCWork(year, month))
        return false;
    for (const TMealCount& c : counts) {
        if (!FCon.Execute(QStringLiteral("INSERT INTO w_ParsonCount (ProvideMeal, Date, Meal, type, Count) VALUES (?, ?, ?, ?, ?)"),
                          {FDiary, Day(c.Date), c.Meal, c.Type, c.Count})) {
            SVLog(log);
            return false;
        }
    }
    if (!tx.Commit()) {
        SVLog(log);
        return false;
    }
    return true;
}

// Deletes the stored rows that have a work row with the same day, meal and category, then copies
// all the work rows of the diary. With only April in the work table, the stored rows of May match
// nothing and stay. The work rows are kept, so a later save replaces the same stored rows again.
bool TMealCountWork::SavePC()
{
    db::TransGuard tx(FCon, {QStringLiteral("ParsonCount")});
    if (!tx.ok()) {
        SVLog(QStringLiteral("TfrmEditProvideMeal.SavePC-DBConnection ERR!"));
        return false;
    }
    if (!FCon.Execute(QStringLiteral("DELETE FROM ParsonCount WHERE ProvideMeal = ? AND EXISTS (SELECT 1 FROM w_ParsonCount AS w "
                                     "WHERE w.ProvideMeal = ParsonCount.ProvideMeal AND w.Date = ParsonCount.Date "
                                     "AND w.Meal = ParsonCount.Meal AND w.type = ParsonCount.type)"),
                      {FDiary})) {
        SVLog(QStringLiteral("TfrmEditProvideMeal.SavePC [ParsonCount] Delete ERR!"));
        return false;
    }
    // Must come after the delete, which makes room for these rows. Counts of 0 are copied too, and
    // so replace a higher stored count.
    if (!FCon.Execute(QStringLiteral("INSERT INTO ParsonCount (ProvideMeal, Date, Meal, type, Count) "
                                     "SELECT ProvideMeal, Date, Meal, type, Count FROM w_ParsonCount WHERE ProvideMeal = ?"),
                      {FDiary})) {
        SVLog(QStringLiteral("TfrmEditProvideMeal.SavePC [ParsonCount] Insert ERR!"));
        return false;
    }
    if (!tx.Commit()) {
        SVLog(QStringLiteral("TfrmEditProvideMeal.SavePC-DBConnection ERR!"));
        return false;
    }
    return true;
}

bool TMealCountWork::CheckPCount(int year, int month, int day)
{
    const TMonthRange m = MonthOf(year, month);
    // With a day given both ends are that day, so one query serves the day and the month.
    const QString first = day > 0 ? Day(QDate(year, month, day)) : m.First;
    const QString last = day > 0 ? first : m.Last;
    QVariant found;
    if (!FCon.Scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM w_ParsonCount WHERE ProvideMeal = ? AND Date >= ? "
                                    "AND Date <= ? AND Count > 0)"),
                     found, {FDiary, first, last})) {
        SVLog(QStringLiteral("TfrmEditProvideMeal.CheckPCount w_ParsonCount Open ERR!"));
        return false;
    }
    // EXISTS yields 1 or 0. A failed query has already given false above, so false does not prove
    // that there are no counts.
    return found.toInt() != 0;
}

// Asks only whether w_CalcData_Nutrition_MP has a row; the condition on the counts is not repeated
// here. The calculation data and the counts must be in place before the call.
bool TMealCountWork::HasCountedLines()
{
    QVariant found;
    if (!FCon.Scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM w_CalcData_Nutrition_MP)"), found)) {
        SVLog(QStringLiteral("TfrmEditProvideMeal.CheckPCount w_ParsonCount Open ERR!"));
        return false;
    }
    return found.toInt() != 0;
}

bool TMealCountWork::SetWCalcDataRymemo()
{
    db::TransGuard tx(FCon, {QStringLiteral("w_CalcDataRymemo")});
    if (!tx.ok()) {
        SVLog(QStringLiteral("TfrmEditProvideMeal.SetWCalcDataRymemo-DBConnection ERR!"));
        return false;
    }
    // The steps depend on their order. The table is emptied, then filled with one row per dish,
    // GROUP BY folding the several lines a dish may have. The stored memos follow, and the work
    // memos overwrite them. WHERE EXISTS limits each update to dishes that have a memo row;
    // without it the last step would set the memos of dishes missing from w_D_Ry to null.
    const struct {
        const char* Sql;
        const char* Log;
    } steps[] = {
        {"DELETE FROM w_CalcDataRymemo", "Delete"},
        {"INSERT INTO w_CalcDataRymemo (DCode, DName, KCode, KName, KDay, RSort_no, Meal, MealName, RCode, RName) "
         "SELECT DCode, DName, KCode, KName, KDay, RSort_no, Meal, MealName, RCode, RName FROM w_CalcData "
         "GROUP BY DCode, DName, KCode, KName, KDay, RSort_no, Meal, MealName, RCode, RName",
         "Insert"},
        {"UPDATE w_CalcDataRymemo SET Rymemo = (SELECT r.Rymemo FROM D_Ry AS r WHERE r.Code = w_CalcDataRymemo.RCode "
         "AND r.Ko = w_CalcDataRymemo.KCode AND r.Diary = w_CalcDataRymemo.DCode) WHERE EXISTS (SELECT 1 FROM D_Ry AS r "
         "WHERE r.Code = w_CalcDataRymemo.RCode AND r.Ko = w_CalcDataRymemo.KCode AND r.Diary = w_CalcDataRymemo.DCode)",
         "Update1"},
        // The memos of day menus being edited win.
        {"UPDATE w_CalcDataRymemo SET Rymemo = (SELECT r.Rymemo FROM w_D_Ry AS r WHERE r.Code = w_CalcDataRymemo.RCode "
         "AND r.Ko = w_CalcDataRymemo.KCode AND r.Diary = w_CalcDataRymemo.DCode) WHERE EXISTS (SELECT 1 FROM w_D_Ry AS r "
         "WHERE r.Code = w_CalcDataRymemo.RCode AND r.Ko = w_CalcDataRymemo.KCode AND r.Diary = w_CalcDataRymemo.DCode)",
         "Update2"},
    };
    // The first failing step ends the run before Commit, and its name goes into the log line.
    for (const auto& step : steps) {
        if (!FCon.Execute(QString::fromUtf8(step.Sql))) {
            SVLog(QStringLiteral("TfrmEditProvideMeal.SetWCalcDataRymemo %1 ERR!").arg(QString::fromUtf8(step.Log)));
            return false;
        }
    }
    if (!tx.Commit()) {
        SVLog(QStringLiteral("TfrmEditProvideMeal.SetWCalcDataRymemo-DBConnection ERR!"));
        return false;
    }
    return true;
}
