// The diary window's work over periods of days: the evaluation and the detail list of a period,
// the deletion of the menus of a period and the two batch operations of the batch edit dialog.

#include "diary/diaries/diary_window.h"

#include "controls/grid_calendar.h"
#include "controls/period.h"
#include "core/app_context.h"
#include "core/common.h"
#include "core/error_log.h"
#include "core/messages.h"
#include "core/wait_cursor.h"
#include "diary/diaries/batch_edit_dialog.h"
#include "diary/diaries/day_menu_store.h"
#include "diary/diaries/diary.h"
#include "diary/diaries/diary_messages.h"
#include "evaluation/calc_data.h"
#include "evaluation/menu_detail_report.h"
#include "evaluation/summary_window.h"
#include "food/dishes/dish.h"
#include "food/dishes/dish_messages.h"
#include "platform/db/connection.h"
#include "windows/window_placement.h"

#include <vector>

namespace {

QString DateText(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy年M月d日"));
}

} // namespace

TCalcFlags TEditDiary::PeriodFlags() const
{
    TCalcFlags flags;
    flags.FileType = Diary->FileType();
    flags.DCode = Diary->FileCode();
    flags.Title1 = Diary->FileName();
    // Start and end are the same day, so a period dialog opens on a single day until the user
    // widens it.
    flags.CStart = flags.CEnd = Calendar->CalendarDate().startOfDay();
    return flags;
}

// Counts the day menus it writes, and shows its messages after the inner block, when the wait
// cursor and the writer are gone.
bool TEditDiary::FillPeriod(const QDate& start, const QDate& end)
{
    db::Connection* con = SharedConnection();
    if (!con) {
        SVLog(QStringLiteral("TEDitDiary-CalcExecute-ADOConnection ERR!"));
        ShowError(msg::DishCalcNotWritten);
        return false;
    }
    int days = 0;
    bool ok = true;
    {
        TWaitCursor wait;
        // The table is emptied and filled whole, or stays as it was.
        TCalcDataWriter writer(*con);
        if (!writer.Begin()) {
            SVLog(QStringLiteral("TEDitDiary-CalcExecute-DeleteQueryExeCute-ADOCommandExecute ERR!"));
            ok = false;
        }
        // Both ends are included, and the first failed write ends the loop. With menus on 1 and 3
        // May, the period 1 to 3 May gives a count of 2; an end before the start gives 0.
        for (QDate date = start; ok && date <= end; date = date.addDays(1)) {
            if (TDiKoFile* day = KoFiles->SerchDateItem(date)) {
                ++days;
                ok = day->InsertCalcTableofDiary();
            }
        }
        // After any failure the commit is skipped, so a partly filled table is never committed.
        ok = ok && writer.Commit();
    }
    if (!ok) {
        ShowError(msg::DishCalcNotWritten);
        return false;
    }
    // Tested after the commit, so a period without menus returns false but leaves the table
    // emptied.
    if (days == 0) {
        ShowInfo(msg::NoDataInPeriod);
        return false;
    }
    return true;
}

void TEditDiary::CalcExecute()
{
    TCalcFlags flags = PeriodFlags();
    if (TPeriod(this, flags, false).exec() != mrOk)
        return;
    // The dates are read only after the dialog has closed, because it puts the chosen period into
    // flags.
    const QDate start = flags.CStart.date();
    const QDate end = flags.CEnd.date();
    flags.Title2 = DateText(start) + QStringLiteral(" ～ ") + DateText(end);
    if (!FillPeriod(start, end))
        return;
    // Begins after FillPeriod, which has a wait cursor of its own and may stop to show a message.
    TWaitCursor wait;
    TSVCalc::Execute(this, flags, CalcForm);
}

void TEditDiary::BitBtn6Click()
{
    TCalcFlags flags = PeriodFlags();
    flags.MainTitle = msg::DetailListTitle;
    flags.PageSize = int(TQXPageSize::psA4tate);
    PrintDetailList(flags);
}

// Takes flags by value, so the dialog's choices and the cleared titles stay out of the caller's
// record. The dialog has two accepting results: mrOk prints and mrYes copies to the clipboard.
void TEditDiary::PrintDetailList(TCalcFlags flags)
{
    const int result = TPeriod(this, flags, true).exec();
    if (result != mrOk && result != mrYes)
        return;
    flags.Title2.clear();
    flags.Title3.clear();
    if (!FillPeriod(flags.CStart.date(), flags.CEnd.date()))
        return;
    TMeisaiPrint print;
    if (result == mrYes)
        print.ClipBordOut(flags);
    else
        print.PrintMain(flags);
}

void TEditDiary::BtnBatchDelClick()
{
    TCalcFlags flags = PeriodFlags();
    if (TPeriod(this, flags, false).exec() != mrOk)
        return;
    const QDate start = flags.CStart.date();
    const QDate end = flags.CEnd.date();
    // No is the default button, and any answer other than Yes leaves the days as they are.
    if (ShowConfirm(DateText(start) + QStringLiteral("～") + DateText(end) + msg::PeriodMenusSuffix + msg::ConfirmDeleteSuffix,
                    mbYes | mbNo, mbNo)
        != mrYes)
        return;
    {
        TWaitCursor wait;
        // A day open in its editor refuses with its own message and stays.
        for (QDate date = start; date <= end; date = date.addDays(1)) {
            if (TDiKoFile* day = DayOf(date))
                day->Delete();
        }
    }
    // Called once after the loop rather than per day, so the calendar and the grid are refreshed a
    // single time.
    DataChange(KoFiles->Items().File(0));
    Edit = true;
}

void TEditDiary::btnBatchClick()
{
    // frmBatch is a QPointer and turns null when the dialog is destroyed, so the next click builds
    // a new one; a dialog that still exists is brought up again with what it holds.
    if (!frmBatch) {
        TCalcFlags flags;
        flags.CStart = flags.CEnd = Calendar->CalendarDate().startOfDay();
        frmBatch = new TfrmBatch(this, flags);
        ShowNewWindow(frmBatch);
        return;
    }
    ShowInMainWindow(frmBatch);
}

void TEditDiary::BatchInjection(const QDate& StartDay, const QDate& EndDay, int AddMeal, TRyouriFile* AddRy)
{
    if (!AddRy)
        return;
    // Passing true lets days without a menu into the batch. The lambda may capture by reference
    // because RunBatch finishes before this method returns.
    RunBatch(StartDay, EndDay, true, [&](TDiKoFile& day) { return day.Injection(AddRy, AddMeal); });
}

void TEditDiary::BatchChangeTheQuantity(const QDate& StartDay, const QDate& EndDay, int Meal, int Parcent)
{
    // Passing false leaves out days without a menu, which have no quantities to scale. The day's
    // method takes the percentage first and the meal second, the reverse of this one.
    RunBatch(StartDay, EndDay, false, [&](TDiKoFile& day) { return day.ChangeTheQuantity(Parcent, Meal); });
}

void TEditDiary::RunBatch(const QDate& start, const QDate& end, bool createDays, const std::function<bool(TDiKoFile&)>& change)
{
    db::Connection* con = SharedConnection();
    // These checks come before the window is disabled, so an early return cannot leave it disabled
    // or the grid refresh blocked.
    if (!KoFiles || !con || !start.isValid() || !end.isValid() || start > end)
        return;
    GridChgAccept = false;
    // The messages below run an event loop; a disabled window keeps the user from changing its
    // days meanwhile.
    setEnabled(false);
    // The days the change reaches. A day open in its editor is told, day by day, before anything
    // is written, and left alone.
    std::vector<QDate> dates;
    // Example: for 1 to 4 May, with the 2nd open in its editor and the 3rd without a menu, an
    // injection collects the 1st, 3rd and 4th, a quantity change the 1st and 4th.
    for (QDate date = start; date <= end; date = date.addDays(1)) {
        TDiKoFile* day = DayOf(date);
        if (day && day->Editing()) {
            ShowInfo(DateText(date) + msg::BatchSkipsOpenDay);
            continue;
        }
        if (day || createDays)
            dates.push_back(date);
    }

    // Every day in one transaction; the days that were not changed are named afterwards.
    QStringList failed;
    {
        TWaitCursor wait;
        // ChangeDays returns the dates it could not change; they are gathered into one message,
        // shown once the wait cursor is gone.
        for (const QDate& date : KoFiles->ChangeDays(dates, change))
            failed << DateText(date);
    }
    if (!failed.isEmpty())
        ShowError(msg::BatchDaysNotChanged.arg(failed.join(QStringLiteral("、"))));
    setEnabled(true);
    // Must be set again before DataChange, or the selected day's grid would not be refreshed with
    // the new dishes.
    GridChgAccept = true;
    DataChange(KoFiles->Items().File(0));
    Edit = true;
}
