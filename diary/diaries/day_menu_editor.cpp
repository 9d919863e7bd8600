/*
 * Connects the menu editor to the days of a diary. Opening a day goes through the factories that
 * InstallDayMenuEditor registers: they have the day give its dishes, build the editor over them
 * and call FormCreate last. Evaluation and detail print both start in DayFlags, which fills
 * w_CalcData from the day before anything reads it, and then add their own title or page size.
 */
#include "diary/diaries/day_menu_editor.h"

#include "core/common.h"
#include "diary/diaries/day_dish_store.h"
#include "diary/diaries/day_menu.h"
#include "diary/diaries/diary.h"
#include "diary/diaries/diary_messages.h"
#include "diary/diaries/diary_window_factory.h"
#include "diary/diaries/personal_diary_window.h"
#include "evaluation/menu_detail_report.h"
#include "evaluation/summary_window.h"
#include "food/dishes/dish_messages.h"

#include <QLocale>
#include <QToolButton>

TEdit_DiKo::TEdit_DiKo(QWidget* AOwner, TDiKoFile* ParentKo, std::unique_ptr<TDi_RyouriFiles> dishes)
    : TEdit_Ko(AOwner, ParentKo, std::move(dishes))
{
    setObjectName(QStringLiteral("Edit_DiKo"));
    // A second, typed pointer to the dishes the base was given, not a second owner. The cast is
    // unchecked and holds because the constructor accepts TDi_RyouriFiles alone.
    DiKoRyFs = static_cast<TDi_RyouriFiles*>(KoRyFiles());
    BitBtn11->setText(QStringLiteral("献立登録"));
    BitBtn6->setVisible(false);
}

TDiKoFile* TEdit_DiKo::Day() const
{
    return static_cast<TDiKoFile*>(Ko);
}

bool TEdit_DiKo::DayFlags(TCalcFlags& flags)
{
    // Filling the table comes first, since flags describe rows that must already be there. On
    // failure `flags` stays untouched and both callers stop.
    if (!Day()->InsertCalcTable()) {
        ShowError(msg::DishCalcNotWritten);
        return false;
    }
    flags.FileType = Day()->FileType();
    flags.DCode = Day()->ParentDiary() ? Day()->ParentDiary()->FileCode() : 0;
    flags.KCode = Day()->FileCode();
    flags.RCode = 0;
    flags.Title1 = Day()->ParentDiary() ? Day()->ParentDiary()->FileName() : QString();
    return true;
}

void TEdit_DiKo::CalcExecute()
{
    TCalcFlags flags;
    if (!DayFlags(flags))
        return;
    // The Japanese locale is named outright, so the title's date doesn't follow the system's
    // regional settings.
    flags.Title2 = QLocale(QLocale::Japanese).toString(Day()->Date(), QLocale::ShortFormat);
    TSVCalc::Execute(this, flags, CalcForm);
}

void TEdit_DiKo::BitBtn12Click()
{
    TCalcFlags flags;
    if (!DayFlags(flags))
        return;
    flags.PageSize = int(TQXPageSize::psA3yoko);
    TMeisaiPrint().PrintMain(flags);
}

void TEdit_PDiKo::CalcExecute()
{
    TCalcFlags flags;
    if (!DayFlags(flags))
        return;
    flags.Title2 = QLocale(QLocale::Japanese).toString(Day()->Date(), QLocale::ShortFormat);
    flags.ParsonalData = FPData;
    TSVCalc::Execute(this, flags, FPData, FIBN, FISN, CalcForm);
}

namespace {

// The dishes of `day` for its editor; null (the user told) when they cannot be read.
std::unique_ptr<TDi_RyouriFiles> DayDishes(TDiKoFile* day)
{
    std::unique_ptr<TKo_RyouriFiles> dishes = day->GetRyourifiles();
    if (!dishes)
        ShowError(msg::DayDishesUnreadable.arg(day->DayText()));
    // Ownership passes through release() because unique_ptr has no downcast of its own. A null
    // stays null, so the factories need just one test.
    return std::unique_ptr<TDi_RyouriFiles>(static_cast<TDi_RyouriFiles*>(dishes.release()));
}

} // namespace

void InstallDayMenuEditor()
{
    SetDayMenuEditorFactory(TSVFileType::ftCallender, [](QWidget* owner, TDiKoFile* day) -> QWidget* {
        std::unique_ptr<TDi_RyouriFiles> dishes = DayDishes(day);
        if (!dishes)
            return nullptr;
        auto* editor = new TEdit_DiKo(owner, day, std::move(dishes));
        editor->FormCreate();
        return editor;
    });
    SetDayMenuEditorFactory(TSVFileType::ftPsnlCallender, [](QWidget* owner, TDiKoFile* day) -> QWidget* {
        std::unique_ptr<TDi_RyouriFiles> dishes = DayDishes(day);
        if (!dishes)
            return nullptr;
        auto* editor = new TEdit_PDiKo(owner, day, std::move(dishes));
        // The subject of the personal diary window that opened the day.
        if (auto* diary = qobject_cast<TPDiary*>(owner)) {
            // Handed over before FormCreate. With another kind of owner the three pointers stay
            // null.
            editor->FPData = diary->FPData;
            editor->FIBN = diary->FIBN;
            editor->FISN = diary->FISN;
        }
        editor->FormCreate();
        return editor;
    });
}
