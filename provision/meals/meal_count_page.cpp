/*
 * Shows one month of meal counts as an editable grid and starts the reports that use them. Counts
 * come from ParsonCount through the work table into the grid, and return to the work table when
 * another month is shown or a report that uses them starts. BeforeY and BeforeM name the month the
 * grid holds, and a save writes that month whatever the date box says by then. FFilling is up
 * while code fills cells, so that only typing reaches CommitCount. FPFile, Calendar, FRData and
 * FIBN are still null while the constructor runs, so nothing there may use them directly.
 */
#include "provision/meals/meal_count_page.h"

#include "controls/date_edit.h"
#include "controls/period.h"
#include "controls/string_grid_ex.h"
#include "core/app_context.h"
#include "core/common.h"
#include "core/master_lists.h"
#include "core/wait_cursor.h"
#include "diary/diaries/diary.h"
#include "evaluation/food_group_summary.h"
#include "provision/meals/group_lists.h"
#include "provision/meals/meal_count_dialog.h"
#include "provision/meals/meal_diary_window.h"
#include "provision/meals/meal_grids.h"
#include "provision/meals/meal_messages.h"
#include "provision/meals/provided_meal.h"
#include "provision/meals/reports/balance_sheet.h"
#include "provision/meals/reports/cooking_sheet.h"
#include "provision/meals/reports/inspection_log.h"
#include "provision/meals/reports/meal_count_table.h"
#include "provision/meals/reports/nutrition_report.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

// Columns 0 and 1 hold the captions of category and meal, columns 2 and 3 their codes. Day d
// stands in column kFirstDayCol + d - 1, so day 1 is column 4 and day 31 is column 34; loading,
// saving and bulk input all rest on this sum.
constexpr int kFirstDayCol = 4;
constexpr int kCategoryCol = 2;
constexpr int kMealCol = 3;
constexpr int kMaxCountLength = 4;

} // namespace

// The shared connection must exist by now, because FWork keeps a reference to it. `edited` must
// hold a function, since CommitCount and bntEditPCClick call it without a test.
TPCountPage::TPCountPage(QWidget* parent, int diaryCode, std::function<void()> edited)
    : QWidget(parent), FWork(*SharedConnection(), diaryCode), FEdited(std::move(edited))
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    PCDateEdit = new TplDateEdit(this);
    PCDateEdit->SetEditStyle(TplDateEditStyle::desYearMonth);
    bntEditPC = new QPushButton(QStringLiteral("一括入力"), this);
    top->addWidget(PCDateEdit);
    top->addWidget(bntEditPC);
    top->addStretch(1);
    layout->addLayout(top);

    PCGrid = new TStringGridEx(this);
    PCGrid->SetDefaultRowHeight(25);
    layout->addWidget(PCGrid, 1);

    // Two rows, so that every caption is shown whole at the editor's size: the reports of the
    // days, then the menu tables with their stamp boxes.
    auto* box = new QGroupBox(QStringLiteral("印刷"), this);
    auto* rows = new QVBoxLayout(box);
    auto* days = new QHBoxLayout;
    auto* tables = new QHBoxLayout;
    rows->addLayout(days);
    rows->addLayout(tables);
    const auto button = [box](QHBoxLayout* row, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), box);
        row->addWidget(b);
        return b;
    };
    BitBtn1 = button(days, "食数表");
    BtnTyouri = button(days, "献立指示書");
    chkMemoOut = new QCheckBox(QStringLiteral("料理メモ出力"), box);
    chkMemoOut->setChecked(true);
    days->addWidget(chkMemoOut);
    BtnKensyoku = button(days, "検食簿");
    BtnHoukoku = button(days, "栄養報告");
    BitBtn2 = button(days, "栄養出納表");
    days->addStretch(1);
    BitBtn5 = button(tables, "献立表");
    BitBtn6 = button(tables, "予定実施献立表");
    StampOutput = new QCheckBox(QStringLiteral("印鑑欄出力"), box);
    tables->addWidget(StampOutput);
    tables->addStretch(1);
    layout->addWidget(box);

    PCGrid->OnSetEditText = [this](int ACol, int ARow, const QString& Value) {
        if (FFilling)
            return;
        // The filter may leave another text in the cell than the one typed, so the count is
        // committed from the cell and not from Value.
        KeepFilteredEditText(*PCGrid, FilterIntKey, kMaxCountLength, ACol, ARow, Value);
        CommitCount(ACol, ARow, PCGrid->Cells(ACol, ARow));
    };
    ShowRunsOnce(*PCGrid, 0, 1);
    // Enter goes down the day's column, then to the top of the next day, from the last day back
    // to the first.
    FGridHooks.MoveCursorOnEnter(*PCGrid, [this](int ACol, int ARow) {
        if (ARow + 1 < PCGrid->RowCount())
            return QPoint(std::max(ACol, kFirstDayCol), ARow + 1);
        // From row 8 of column 10 this goes to row 1 of column 11. The max() brings a cursor that
        // stood in a caption column to the first day.
        return QPoint(ACol + 1 < PCGrid->ColCount() ? std::max(ACol + 1, kFirstDayCol) : kFirstDayCol, 1);
    });
    connect(PCDateEdit, &TplDateEdit::Exited, this, &TPCountPage::PCDateEditExit);
    connect(bntEditPC, &QPushButton::clicked, this, &TPCountPage::bntEditPCClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TPCountPage::BitBtn1Click);
    connect(BtnKensyoku, &QPushButton::clicked, this, &TPCountPage::BtnKensyokuClick);
    connect(BtnHoukoku, &QPushButton::clicked, this, &TPCountPage::BtnHoukokuClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TPCountPage::BitBtn2Click);
    connect(BtnTyouri, &QPushButton::clicked, this, &TPCountPage::BtnTyouriClick);
    connect(BitBtn5, &QPushButton::clicked, this, &TPCountPage::BitBtn5Click);
    // Calendar is looked up at the click, since the editor sets it after this lambda is made.
    connect(BitBtn6, &QPushButton::clicked, this, [this] {
        if (Calendar)
            Calendar->BitBtn6Click();
    });
    // The calendar keeps its own copy of this choice and applies it when a menu table is printed,
    // so each click has to be passed on.
    connect(StampOutput, &QCheckBox::clicked, this, [this](bool on) {
        if (Calendar)
            Calendar->KondateStamp = on;
    });
}

// Cuts the grid back to its header row and four leading columns before growing it, so that nothing
// of the previous month survives. SetPCData has to follow, or the month shows zeros only.
void TPCountPage::SetPC(int Year, int Month)
{
    const QScopedValueRollback<bool> filling(FFilling, true);
    PCGrid->SetRowCount(1);
    PCGrid->SetColCount(kFirstDayCol);
    const TMealList& meals = MealList();
    const QString users = Sorvane ? Sorvane->CallingUser : QString();
    for (int type = 0; type < 2; ++type) {
        for (int i = 0; i < meals.Count(); ++i) {
            const TMeal& meal = *meals.Get(i);
            const int row = PCGrid->RowCount();
            PCGrid->SetRowCount(row + 1);
            PCGrid->SetCells(0, row, type == 0 ? users : msg::StaffCategory);
            PCGrid->SetCells(1, row, meal.Name);
            PCGrid->SetCells(kCategoryCol, row, QString::number(type));
            PCGrid->SetCells(kMealCol, row, QString::number(meal.Code));
        }
    }
    const int days = GetMonthDays(Year, Month);
    PCGrid->SetColCount(kFirstDayCol + days);
    for (int d = 1; d <= days; ++d) {
        const int col = kFirstDayCol + d - 1;
        PCGrid->SetCells(col, 0, QString::number(d) + QStringLiteral("日"));
        PCGrid->GridColumns().Items(col)->SetAlignment(Qt::AlignRight);
        PCGrid->GridColumns().Items(col)->SetCanEdit(true);
        // Days without a stored count still get a 0, so saving the grid gives every day, meal and
        // category a work row.
        for (int r = 1; r < PCGrid->RowCount(); ++r)
            PCGrid->SetCells(col, r, QStringLiteral("0"));
    }
    // The codes in these columns identify the row when counts are read and saved, so they must not
    // be typed over.
    for (int c = 0; c < kFirstDayCol; ++c)
        PCGrid->GridColumns().Items(c)->SetCanEdit(false);
    PCGrid->SetFixedRows(1);
    PCGrid->SetFixedCols(2);
    PCGrid->setColumnHidden(kCategoryCol, true);
    PCGrid->setColumnHidden(kMealCol, true);
    PCGrid->SetEditing(true);
}

// Expects the grid that SetPC built for the same month, because only the day of the date picks the
// column. Cells without a work row keep their 0.
void TPCountPage::SetPCData(int Year, int Month)
{
    std::vector<TMealCount> counts;
    FWork.ReadMonth(Year, Month, counts);
    const QScopedValueRollback<bool> filling(FFilling, true);
    for (const TMealCount& c : counts) {
        // A row is found by its meal code and category, so no code can reach outside the grid.
        for (int r = 1; r < PCGrid->RowCount(); ++r) {
            if (PCGrid->Cells(kMealCol, r).toInt() == c.Meal && PCGrid->Cells(kCategoryCol, r).toInt() == c.Type)
                PCGrid->SetCells(kFirstDayCol + c.Date.day() - 1, r, QString::number(c.Count));
        }
    }
}

std::optional<QDate> TPCountPage::ShownMonth() const
{
    // The box tells the user about an incomplete entry itself.
    const std::optional<QDateTime> date = PCDateEdit->TryDateTime();
    if (!date || !date->date().isValid() || date->date() < TplDateEdit::BaseDate())
        return std::nullopt;
    // The day is cut to the first: 17 April 2024 gives 1 April 2024.
    return QDate(date->date().year(), date->date().month(), 1);
}

void TPCountPage::ShowMonth(const QDate& month, bool keepShown)
{
    // The old month must be saved while the grid still holds it, before SetPC clears the cells and
    // BeforeY and BeforeM move on. At the first call BeforeY is 0 and nothing is saved; with
    // keepShown false the counts in the grid are dropped.
    if (keepShown && BeforeY > 0)
        SavePCWorks();
    PCDateEdit->SetDate(month);
    // This adds stored counts only where the work table has no row, so counts edited earlier
    // survive when the user comes back to their month.
    FWork.LoadPCountTable(month.year(), month.month());
    SetPC(month.year(), month.month());
    SetPCData(month.year(), month.month());
    BeforeY = month.year();
    BeforeM = month.month();
}

void TPCountPage::PCDateEditExit()
{
    const std::optional<QDate> month = ShownMonth();
    // Leaving the box on the month already shown does nothing, which spares a rebuild of the grid.
    if (month && (month->year() != BeforeY || month->month() != BeforeM))
        ShowMonth(*month);
}

bool TPCountPage::SavePCWorks()
{
    // No month shown means nothing to write, which counts as success. The test also keeps a month
    // of 0 away from DeletePCWork, which would remove all the work rows of the diary.
    if (BeforeY <= 0 || BeforeM <= 0)
        return true;
    std::vector<TMealCount> counts;
    for (int r = 1; r < PCGrid->RowCount(); ++r) {
        // Column 18 is the 15th. Zeros are written as well: without a row for a count lowered to
        // 0, LoadPCountTable would bring the stored count back.
        for (int c = kFirstDayCol; c < PCGrid->ColCount(); ++c)
            counts.push_back({QDate(BeforeY, BeforeM, c - kFirstDayCol + 1), PCGrid->Cells(kMealCol, r).toInt(),
                              PCGrid->Cells(kCategoryCol, r).toInt(), PCGrid->Cells(c, r).toInt()});
    }
    return FWork.SavePCWorks(BeforeY, BeforeM, counts);
}

void TPCountPage::CommitCount(int ACol, int ARow, const QString& text)
{
    // Empty text is left alone, so a cell can be blank while a new count is typed; SavePCWorks
    // reads it as 0.
    if (ACol < kFirstDayCol || ARow < 1 || text.isEmpty())
        return;
    // "0012" becomes "12", and text that is no number becomes "0".
    const QString shown = QString::number(text.left(kMaxCountLength).toInt());
    if (shown != text) {
        const QScopedValueRollback<bool> filling(FFilling, true);
        PCGrid->SetCells(ACol, ARow, shown);
    }
    FEdited();
}

void TPCountPage::bntEditPCClick()
{
    const std::optional<QDate> month = ShownMonth();
    if (!month)
        return;
    TPCount rec;
    rec.Year = month->year();
    rec.Month = month->month();
    // The range offered starts at the selected day, so column 10 gives day 7. A caption column
    // gives 0 or less, which is raised to day 1.
    rec.StartDay = std::max(1, PCGrid->Col() - kFirstDayCol + 1);
    rec.EndDay = GetMonthDays(rec.Year, rec.Month);
    const int row = PCGrid->Row();
    if (PCGrid->Col() >= kFirstDayCol && row >= 1 && row < PCGrid->RowCount()) {
        const int category = PCGrid->Cells(kCategoryCol, row).toInt();
        // The dialog takes a position from 0, one less than the meal code: code 3 goes in as 2. A
        // code outside 1 to 4 falls back to the first meal.
        const int meal = PCGrid->Cells(kMealCol, row).toInt() - 1;
        rec.Category = category == 1 ? 1 : 0;
        rec.Meal = meal >= 0 && meal <= 3 ? meal : 0;
        rec.PCount = PCGrid->Cells(PCGrid->Col(), row).toInt();
    }
    // When the recipients have no count yet, the sum of Parsons over FRData is offered instead.
    // The staff keep 0.
    if (rec.Category == 0 && rec.PCount == 0 && FRData) {
        for (int i = 0; i < FRData->Count(); ++i)
            rec.PCount += FRData->Get(i)->Parsons;
    }
    TfrmEditPCount dialog(this, rec);
    if (dialog.exec() == mrCancel)
        return;
    const QScopedValueRollback<bool> filling(FFilling, true);
    for (int r = 1; r < PCGrid->RowCount(); ++r) {
        // After exec() rec.Meal is a meal code again, so it can be compared with the code column
        // as it is.
        if (PCGrid->Cells(kCategoryCol, r).toInt() != rec.Category || PCGrid->Cells(kMealCol, r).toInt() != rec.Meal)
            continue;
        for (int d = rec.StartDay; d <= rec.EndDay; ++d)
            PCGrid->SetCells(kFirstDayCol + d - 1, r, QString::number(rec.PCount));
    }
    // The cells were written under FFilling, which kept CommitCount out, so the document is marked
    // here, once for the whole range.
    FEdited();
}

// The period must be calculated before the check, because HasCountedLines looks at the lines that
// result from it together with the counts loaded here.
bool TPCountPage::PrepareReport(const QDate& start, const QDate& end)
{
    if (!Calendar || !Calendar->FillCalcPeriod(start, end))
        return false;
    // The walk starts at the first of the month. Stepping from 31 March would give 30 April and
    // miss April in a period that ends on 5 April.
    for (QDate month(start.year(), start.month(), 1); month <= end; month = month.addMonths(1))
        FWork.LoadPCountTable(month.year(), month.month());
    // Only lines of days and meals with counts make a report.
    if (!FWork.HasCountedLines()) {
        ShowInfo(msg::NoCountsInPeriod);
        return false;
    }
    return true;
}

namespace {

// The record of the provided-meal reports over the calendar.
TCalcFlags ReportFlags(const TMPDiary* calendar, const TProvideMealFile* meal)
{
    TCalcFlags flags;
    if (calendar) {
        flags.FileType = calendar->Diary->FileType();
        flags.DCode = calendar->Diary->FileCode();
    }
    flags.Title1 = meal ? meal->FileName() : QString();
    // Both ends start as today; a caller that wants another period offered sets them before
    // opening the box.
    flags.CStart = flags.CEnd = QDateTime::currentDateTime();
    return flags;
}

} // namespace

void TPCountPage::BitBtn1Click()
{
    // Typed counts exist only in the grid until this call, so a report reading the work table
    // would miss them without it.
    SavePCWorks();
    if (!FPFile || BeforeY <= 0 || BeforeM <= 0)
        return;
    TWaitCursor wait;
    TPrintPCount().Print(*FPFile, FPFile->DiaryCD(), QDate(BeforeY, BeforeM, 1), TQXPageSize::psA3yoko);
}

// Works from the calendar's day menus, so it neither saves the grid nor asks for counts.
void TPCountPage::BtnKensyokuClick()
{
    TCalcFlags flags = ReportFlags(Calendar, FPFile);
    if (!Calendar || TPeriod(this, flags, false).exec() != mrOk)
        return;
    TWaitCursor wait;
    TPrintKensyoku(Calendar->KoFiles)
        .Print(flags.Title1, flags.CStart.date(), flags.CEnd.date(), TQXPageSize::psA4yoko);
}

void TPCountPage::BtnHoukokuClick()
{
    SavePCWorks();
    TCalcFlags flags = ReportFlags(Calendar, FPFile);
    // The box is preset with the whole shown month: 1 April plus 29 days gives 30 April.
    const QDate first(BeforeY, BeforeM, 1);
    flags.CStart = first.startOfDay();
    flags.CEnd = first.addDays(first.daysInMonth() - 1).startOfDay();
    flags.PageSize = 2;
    if (TPeriod(this, flags, false).exec() != mrOk)
        return;
    if (!PrepareReport(flags.CStart.date(), flags.CEnd.date()))
        return;
    const QString dayFormat = QStringLiteral("yyyy年M月d日");
    // The title is built after the box has closed, so that it names the period chosen there.
    flags.Title2 = flags.CStart.date().toString(dayFormat) + QStringLiteral(" ～ ") + flags.CEnd.date().toString(dayFormat);
    const TWaitCursor wait;
    TGunPrint gun(flags, true);
    TMPAssessmentPrint(&gun, flags, FIBN).PrintMain(TQXPageSize::psA3yoko);
}

// Has no period box and covers the whole month held by the grid.
void TPCountPage::BitBtn2Click()
{
    SavePCWorks();
    const QDate first(BeforeY, BeforeM, 1);
    if (!PrepareReport(first, first.addDays(first.daysInMonth() - 1)))
        return;
    TCalcFlags flags = ReportFlags(Calendar, FPFile);
    flags.Title2 = first.toString(QStringLiteral("yyyy年M月"));
    flags.PageSize = 3;
    const TWaitCursor wait;
    TPrintGunNikkei(first.year(), first.month(), flags).PrintMain(TQXPageSize::psA3yoko);
}

void TPCountPage::BtnTyouriClick()
{
    SavePCWorks();
    TCalcFlags flags = ReportFlags(Calendar, FPFile);
    flags.PageSize = 2;
    flags.Flag1 = chkMemoOut->isChecked();
    if (TPeriod(this, flags, false).exec() != mrOk)
        return;
    // The memo table is built from w_CalcData, which PrepareReport fills, so the two calls must
    // keep this order.
    if (!PrepareReport(flags.CStart.date(), flags.CEnd.date()) || !FWork.SetWCalcDataRymemo())
        return;
    const TWaitCursor wait;
    TCKOndatePrint().PrintMain(flags);
}

void TPCountPage::BitBtn5Click()
{
    if (!Calendar)
        return;
    QMenu menu(this);
    menu.addAction(QStringLiteral("月間献立表"), Calendar, &TMPDiary::Kondate1Click);
    menu.addAction(QStringLiteral("月間献立表（間食無し）"), Calendar, &TMPDiary::Kondate2Click);
    menu.addAction(QStringLiteral("月間献立表（食事別)"), Calendar, &TMPDiary::Kondate3Click);
    menu.addAction(QStringLiteral("週間献立表"), Calendar, &TMPDiary::Kondate4Click);
    menu.addAction(QStringLiteral("週間献立表（間食無し）"), Calendar, &TMPDiary::Kondate5Click);
    // The menu opens under its button.
    menu.exec(BitBtn5->mapToGlobal(QPoint(0, BitBtn5->height())));
}
