/*
 * Adapts the general diary calendar and its day editor to provided meals: titles carry the
 * document's name, and saving is left to the provided-meal editor. The menu table slots set up a
 * table and pass it through PrintMonthTable, which applies the stamp choice and prints. Nutrition
 * results need the period calculated first, so FillPeriod comes before them.
 * InstallMealDiaryWindows registers both windows for their file type and has to run before such a
 * calendar or day is opened.
 */
#include "provision/meals/meal_diary_window.h"

#include "controls/grid_calendar.h"
#include "controls/period.h"
#include "core/common.h"
#include "core/wait_cursor.h"
#include "diary/diaries/day_dish_store.h"
#include "diary/diaries/day_menu.h"
#include "diary/diaries/day_menu_store.h"
#include "diary/diaries/diary.h"
#include "diary/diaries/diary_messages.h"
#include "diary/diaries/diary_window_factory.h"
#include "provision/meals/group_summary_window.h"
#include "provision/meals/meal_messages.h"
#include "provision/meals/provided_meal.h"
#include "provision/meals/reports/meal_menu_table.h"
#include "provision/meals/reports/monthly_menu_table.h"
#include "provision/meals/reports/weekly_menu_table.h"

#include <QCloseEvent>
#include <QLabel>
#include <QToolButton>

namespace {

// The form of a day in the titles: "2024年4月1日", whatever the machine's locale.
QString DayText(const QDate& date)
{
    return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

} // namespace

TMPDiary::TMPDiary(QWidget* AOwner, TDiFile* ParentDiary) : TPDiary(AOwner, ParentDiary)
{
    setObjectName(QStringLiteral("MPDiary"));
    // No person here: the editor shows the document's name in its caption.
    for (QLabel* label : findChildren<QLabel*>()) {
        // The caption in front of the name is found by its text, so a label with another text
        // stays visible.
        if (label == lblPName || label->text() == msg::SubjectCaption)
            label->setVisible(false);
    }
    // The editor offers the detail list among its reports.
    BitBtn6->setVisible(false);
    // Only the button is out of use: TPCountPage calls BitBtn6Click directly from its own button.
    BitBtn6->setEnabled(false);
}

// Falls back to the diary's own name as long as no provided-meal document is attached.
QString TMPDiary::DocumentName() const
{
    return FPData ? FPData->FileName() : Diary->FileName();
}

void TMPDiary::showEvent(QShowEvent* event)
{
    TPDiary::showEvent(event);
    // Set after the base class has run, so that the document's name has the last word.
    lblPName->setText(DocumentName());
}

bool TMPDiary::Save()
{
    // Without a document there is no name to save under. On failure Edit stays as it was, so the
    // changes still count as unsaved.
    if (!FPData || !Diary->SaveNamed(FPData->FileName(), *KoFiles))
        return false;
    Edit = false;
    return true;
}

void TMPDiary::closeEvent(QCloseEvent* event)
{
    // Saving belongs to the provided-meal editor, which has asked already.
    Edit = false;
    TPDiary::closeEvent(event);
}

// The title is taken from the period after the box has closed, and the calculation starts only
// when FillPeriod has succeeded for that period.
void TMPDiary::CalcExecute()
{
    TCalcFlags flags = PeriodFlags();
    flags.Title1 = DocumentName();
    if (TPeriod(this, flags, false).exec() != mrOk)
        return;
    const QDate start = flags.CStart.date();
    const QDate end = flags.CEnd.date();
    flags.Title2 = DayText(start) + QStringLiteral(" ～ ") + DayText(end);
    if (!FillPeriod(start, end))
        return;
    TWaitCursor wait;
    TRVKCalc::Execute(this, flags, FIBN, CalcForm);
}

void TMPDiary::BitBtn6Click()
{
    TCalcFlags flags = PeriodFlags();
    flags.MainTitle = QStringLiteral("予定・実施献立表");
    flags.Title1 = DocumentName();
    flags.PageSize = int(TQXPageSize::psA3yoko);
    PrintDetailList(flags);
}

void TMPDiary::PrintKondate(TPrintKondateWeekBase& table, bool snack)
{
    // The snack choice has to be set before PrintMonthTable, which prints at once.
    table.KansyokuOutPut = snack;
    PrintMonthTable(table);
}

void TMPDiary::PrintMonthTable(TPrintKondateBase& table)
{
    TWaitCursor wait;
    table.StampBox = KondateStamp;
    table.Print(DocumentName(), Calendar->CalendarDate(), TQXPageSize::psA3yoko);
}

// The numbers of slots and table classes differ: slots 1 and 2 share TPrintKondate1, with and
// without snacks, slots 4 and 5 share TPrintKondate2 in the same way, and slot 3 has
// TPrintKondate3.
void TMPDiary::Kondate1Click()
{
    TPrintKondate1 table(KoFiles);
    PrintKondate(table, true);
}

void TMPDiary::Kondate2Click()
{
    TPrintKondate1 table(KoFiles);
    PrintKondate(table, false);
}

void TMPDiary::Kondate3Click()
{
    // The energy and salt of the meals come from the shared calculation table.
    const QDate day = Calendar->CalendarDate();
    // The whole month is calculated whichever day is selected: 17 April gives 1 to 30 April.
    const QDate first(day.year(), day.month(), 1);
    if (!FillPeriod(first, first.addDays(first.daysInMonth() - 1)))
        return;
    TPrintKondate3 table(KoFiles);
    // This table goes past PrintKondate, as no snack choice is made for it.
    PrintMonthTable(table);
}

void TMPDiary::Kondate4Click()
{
    TPrintKondate2 table(KoFiles);
    PrintKondate(table, true);
}

void TMPDiary::Kondate5Click()
{
    TPrintKondate2 table(KoFiles);
    PrintKondate(table, false);
}

TEdit_MPDiKo::TEdit_MPDiKo(QWidget* AOwner, TDiKoFile* ParentKo, std::unique_ptr<TDi_RyouriFiles> dishes)
    : TEdit_DiKo(AOwner, ParentKo, std::move(dishes))
{
    setObjectName(QStringLiteral("Edit_MPDiKo"));
}

// Covers the edited day alone, so the title holds one date and no period is asked for.
void TEdit_MPDiKo::CalcExecute()
{
    TCalcFlags flags;
    if (!DayFlags(flags))
        return;
    flags.Title2 = DayText(Day()->Date());
    TRVKCalc::Execute(this, flags, FIBN, CalcForm);
}

void InstallMealDiaryWindows()
{
    SetDiaryWindowFactory(TSVFileType::ftPMCallender, [](QWidget* owner, TDiFile* diary) -> QWidget* {
        auto* window = new TMPDiary(owner, diary);
        if (!window->FormCreate()) {
            // The window already belongs to `owner`, so without the delete a failed one would live
            // on as its child.
            delete window;
            return nullptr;
        }
        return window;
    });
    SetDayMenuEditorFactory(TSVFileType::ftPMCallender, [](QWidget* owner, TDiKoFile* day) -> QWidget* {
        std::unique_ptr<TKo_RyouriFiles> dishes = day->GetRyourifiles();
        if (!dishes) {
            ShowError(msg::DayDishesUnreadable.arg(day->DayText()));
            return nullptr;
        }
        // The dishes change owner here, from one unique_ptr type to another, which needs release()
        // and a cast. The cast is not checked at run time: it relies on a day of this file type
        // handing out TDi_RyouriFiles.
        auto* editor = new TEdit_MPDiKo(owner, day, std::unique_ptr<TDi_RyouriFiles>(static_cast<TDi_RyouriFiles*>(dishes.release())));
        // A day opened from the calendar evaluates against the calendar's standard.
        if (auto* calendar = qobject_cast<TMPDiary*>(owner)) {
            editor->FPData = calendar->FPData;
            editor->FIBN = calendar->FIBN;
        }
        // Comes after FPData and FIBN are set, so that both are in place while the form is built.
        // With another owner than TMPDiary the two keep their initial values.
        editor->FormCreate();
        return editor;
    });
}
