/*
 * Drives the pages of the provided-meal editor on a freshly saved meal: the monthly count grid,
 * the composition grid and the work tables (w_...) the reports calculate from. The tests act
 * through the grids, buttons and page methods and then check cells, clipboard text or table rows.
 * Where day menus are stored with SQL for the calendar to use, the editor is closed and opened
 * again first; other tests write the work tables directly.
 */
#include "provision/meals/composition.h"
#include "provision/meals/composition_page.h"
#include "provision/meals/meal_count_page.h"
#include "provision/meals/provided_meal_editor.h"

#include "controls/dec_edit.h"
#include "controls/grid_calendar.h"
#include "controls/inplace_edit_ex.h"
#include "core/app_context.h"
#include "controls/string_grid_ex.h"
#include "provision/meals/meal_diary_window.h"
#include "core/nutrient_properties.h"
#include "provision/meals/meal_count_dialog.h"
#include "provision/meals/meal_messages.h"
#include "provision/meals/provided_meal.h"

#include "meal_fixture.h"
#include "report_reader.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

class EditorPagesTest : public MealTest {
protected:
    void SetUp() override
    {
        MealTest::SetUp();
        InstallProvideMealEditor();
        // The two groups add up to 15 persons, the head count the bulk input is expected to
        // propose.
        meal = StoredMeal(QStringLiteral("みどり園"), {Group(10, 30, 0), Group(5, 30, 1)});
        meal->Open(nullptr);
        editor = qobject_cast<TfrmEditProvideMeal*>(meal->Form());
        ASSERT_TRUE(editor);
        editor->show();
        counts = editor->PCountPanel;
        kousei = editor->KouseiPanel;
    }
    void TearDown() override
    {
        if (editor) {
            // Queued before the close, so that a question about unsaved changes is answered with
            // No and does not wait for a user.
            Answer(mrNo);
            editor->close();
            delete editor;
        }
        MealTest::TearDown();
    }
    // The row of the grid of a meal code and category.
    int CountRow(int meal, int type) const
    {
        // Row 0 is the header; column 2 holds the category and column 3 the meal code. Cells takes
        // the column first, unlike setCurrentCell, which takes the row first. A pair that is not
        // in the grid gives -1.
        for (int r = 1; r < counts->PCGrid->RowCount(); ++r)
            if (counts->PCGrid->Cells(3, r).toInt() == meal && counts->PCGrid->Cells(2, r).toInt() == type)
                return r;
        return -1;
    }

    TProvideMealFile* meal = nullptr;
    QPointer<TfrmEditProvideMeal> editor;
    TPCountPage* counts = nullptr;
    TKouseiPage* kousei = nullptr;
};

} // namespace

TEST_F(EditorPagesTest, CountsOfAMonthLeftStayInTheWorkTableUntilTheSave)
{
    const int lunch = CountRow(2, 0);
    ASSERT_GT(lunch, 0);
    counts->ShowMonth(QDate(2024, 4, 1));
    // Four leading columns come before the days, so day d stands in column 3 + d and 4 + 4 below
    // is the 5th.
    EXPECT_EQ(counts->PCGrid->ColCount(), 4 + 30);
    // As the cell's editor reports the typed text.
    counts->PCGrid->SetCells(4 + 4, lunch, QStringLiteral("123456"));
    // The handler cuts the text to four digits, which is why 123456 reads back as 1234.
    counts->PCGrid->OnSetEditText(4 + 4, lunch, QStringLiteral("123456"));
    EXPECT_EQ(counts->PCGrid->Cells(4 + 4, lunch), QStringLiteral("1234"));
    EXPECT_TRUE(editor->Edited);
    // Changing the month rebuilds the same columns for other days. May shows 0 in the cell, and
    // April's 1234 can come back only if it was kept when the month was left.
    counts->ShowMonth(QDate(2024, 5, 1));
    EXPECT_EQ(counts->PCGrid->Cells(4 + 4, lunch), QStringLiteral("0"));
    counts->ShowMonth(QDate(2024, 4, 1));
    EXPECT_EQ(counts->PCGrid->Cells(4 + 4, lunch), QStringLiteral("1234"));
    // 2024 is a leap year, so February has 29 day columns.
    counts->ShowMonth(QDate(2024, 2, 1));
    EXPECT_EQ(counts->PCGrid->ColCount(), 4 + 29);

    // Closing without saving leaves the stored counts alone.
    Answer(mrNo);
    // The fixture stores no counts of its own, so a single row found here would have come from
    // this edit.
    editor->close();
    EXPECT_EQ(Count("SELECT count(*) FROM ParsonCount WHERE ProvideMeal = ?", {meal->DiaryCD()}), 0);
}

TEST_F(EditorPagesTest, BulkInputFillsTheRowFromItsDayAndProposesTheHeadCount)
{
    counts->ShowMonth(QDate(2024, 4, 1));
    const int staffLunch = CountRow(2, 1);
    int proposed = -1;
    const auto answer = [&proposed](int count) {
        // The dialog is modal and the click returns only after it closes, so its answer is queued
        // beforehand and runs in the dialog's own event loop. `count` is captured by value because
        // the outer call has ended by then.
        QTimer::singleShot(0, [&proposed, count] {
            auto* d = qobject_cast<TfrmEditPCount*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            // Read before the typing replaces it; this is the number the dialog proposed.
            proposed = d->EditPC->text().toInt();
            TypeInto(d->EditPC, QString::number(count));
            d->BitBtn1->click();
        });
    };
    // Column 4 + 9 is the 10th: the 9th must stay 0, and the 10th to the 30th take the 12.
    counts->PCGrid->setCurrentCell(staffLunch, 4 + 9);
    answer(12);
    counts->bntEditPCClick();
    EXPECT_EQ(counts->PCGrid->Cells(4 + 8, staffLunch), QStringLiteral("0"));
    for (int day = 10; day <= 30; ++day)
        EXPECT_EQ(counts->PCGrid->Cells(4 + day - 1, staffLunch), QStringLiteral("12")) << day;

    // On an empty recipients' cell the total head count of the groups is proposed.
    counts->PCGrid->setCurrentCell(CountRow(1, 0), 4);
    // The typed number equals the expected proposal, so the filled cells would prove nothing;
    // `proposed` is what is checked.
    answer(15);
    counts->bntEditPCClick();
    EXPECT_EQ(proposed, 15);
}

TEST_F(EditorPagesTest, AReportNeedsCountedLinesInItsPeriod)
{
    const int diary = meal->DiaryCD();
    Exec("INSERT INTO D_Ko (Diary, Code, Day, Name, Mk_date, Type, Parent) VALUES (?, 31, '2024-03-25', ' ', "
         "'2024-03-01 12:00:00', 3, 0)",
         {diary});
    Exec("INSERT INTO D_Ry (Diary, Ko, Code, sort_no, Meal, Name, Ninzu, Mk_Date, Rymemo) VALUES (?, 31, 15, 1, 2, "
         "'ごはん', 1, '2024-03-01 12:00:00', '')",
         {diary});
    Exec("INSERT INTO D_Ry_s (Diary, Ko, Meal, Ry, sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni) SELECT ?, 31, 2, 15, 0, "
         "Code, PecNo, 150, 150, 1 FROM zmst WHERE PecNo = 82",
         {diary});
    // Counts only on 5 March, outside the period.
    Exec("INSERT INTO ParsonCount (ProvideMeal, Date, Meal, type, Count) VALUES (?, '2024-03-05', 2, 0, 30)", {diary});
    // The rows above went in behind the open editor's back, so it is opened again to have the
    // calendar read them.
    editor->close();
    delete editor;
    meal->Open(nullptr);
    editor = qobject_cast<TfrmEditProvideMeal*>(meal->Form());
    ASSERT_TRUE(editor);
    editor->show();
    counts = editor->PCountPanel;
    Boxes.clear();
    // The menus of the period are in w_CalcData; only the count gate speaks.
    ASSERT_TRUE(counts->Calendar->FillCalcPeriod(QDate(2024, 3, 20), QDate(2024, 4, 10)));
    // Whole months are loaded, not just the days of the period, which brings in the count of 5
    // March as well.
    for (int month : {3, 4})
        counts->Work().LoadPCountTable(2024, month);
    // March passes the month check because of the count on the 5th, yet the dish line on the 25th
    // has no count for its day, so no line is counted.
    EXPECT_TRUE(counts->Work().CheckPCount(2024, 3, 0));
    EXPECT_FALSE(counts->Work().HasCountedLines());
    // A count for the same day and meal as the dish line is all that was lacking.
    Exec("INSERT INTO w_ParsonCount (ProvideMeal, Date, Meal, type, Count) VALUES (?, '2024-03-25', 2, 0, 30)", {diary});
    EXPECT_TRUE(counts->Work().HasCountedLines());
}

TEST_F(EditorPagesTest, CompositionGramsGiveNutrientsByTheBase)
{
    ASSERT_GE(kousei->KoseiBase.size(), 1u);
    const int energy = 0; // the first nutrient
    kousei->KoseiBase[0].Nutrition[energy] = 350;
    TStringGridEx* grid = kousei->KoseiGrid;
    // The last row holds the totals.
    const int last = grid->RowCount() - 1;
    grid->setCurrentCell(2, 2);
    grid->SetCells(2, 2, QStringLiteral("12.5x"));
    // Moving to another cell is what checks and formats the text left behind: "12.5x" is not a
    // number and becomes 0.00, while "12.5" becomes 12.50.
    grid->setCurrentCell(3, 2);
    EXPECT_EQ(grid->Cells(2, 2), QStringLiteral("0.00"));
    grid->setCurrentCell(2, 2);
    grid->SetCells(2, 2, QStringLiteral("12.5"));
    grid->setCurrentCell(3, 2);
    EXPECT_EQ(grid->Cells(2, 2), QStringLiteral("12.50"));
    // 350 per 100 g times 12.5 g is 43.75; the tolerance leaves room for the rounding of the
    // displayed cell.
    EXPECT_NEAR(grid->Cells(4 + energy, 2).toDouble(), 43.75, 0.5);
    EXPECT_EQ(grid->Cells(2, last), QStringLiteral("12.50"));

    // Every line of the clipboard text ends with a tab before CR LF, and has no code column.
    const QStringList lines = kousei->ClipText().split(QStringLiteral("\r\n"));
    // The text after the final CR LF is an empty piece, hence one more than the rows.
    ASSERT_EQ(lines.size(), grid->RowCount() + 1);
    for (int r = 0; r < grid->RowCount(); ++r)
        EXPECT_TRUE(lines[r].endsWith(QLatin1Char('\t'))) << r;
    // Column 3 is the code, between the grams and the first nutrient; the two values side by side
    // would mean it had been copied.
    EXPECT_FALSE(lines[2].contains(QStringLiteral("\t") + grid->Cells(3, 2) + QStringLiteral("\t") + grid->Cells(4, 2)));
    // One tab follows each copied column, and the code column is the one left out.
    EXPECT_EQ(lines[0].count(QLatin1Char('\t')), grid->ColCount() - 1);
}

TEST_F(EditorPagesTest, EnterMovesTheCursorThroughTheGridsAndLeavingTheCompositionTotalsIt)
{
    editor->PDchgTabChange(3);
    // Key clicks and focus changes need a shown, active window, so the page is selected and the
    // window activated before the grid gets the focus.
    ShowActive(*editor);
    counts->ShowMonth(QDate(2024, 4, 1));
    TStringGridEx* grid = counts->PCGrid;
    grid->setFocus();
    const int lastRow = grid->RowCount() - 1;
    const int lastCol = grid->ColCount() - 1;
    const struct {
        int Col, Row, ToCol, ToRow;
    } moves[] = {
        {4, 1, 4, 2},             // down the day
        {4, lastRow, 5, 1},       // from the last row to the top of the next day
        {lastCol, lastRow, 4, 1}, // from the last day back to the first
    };
    for (const auto& m : moves) {
        // The table lists the column first, but setCurrentCell takes the row first.
        grid->setCurrentCell(m.Row, m.Col);
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_EQ(grid->Col(), m.ToCol) << m.Col << "/" << m.Row;
        EXPECT_EQ(grid->Row(), m.ToRow) << m.Col << "/" << m.Row;
    }
    // Enter in an open cell editor keeps the typed count and moves on; the key goes no further.
    grid->setCurrentCell(2, 6);
    // The key press itself opens the cell editor with the 7 in it.
    QTest::keyClick(grid, Qt::Key_7);
    ASSERT_TRUE(grid->InplaceEditor());
    QTest::keyClick(grid->InplaceEditor(), Qt::Key_Return);
    EXPECT_EQ(grid->Cells(6, 2), QStringLiteral("7"));
    // Row 3 is one step from row 2; had the grid handled the same Enter again, the cursor would be
    // further down.
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->Col(), 6);

    // In the composition Enter goes right past the hidden code column; the total follows the
    // grams once the focus leaves the grid.
    editor->PDchgTabChange(1);
    TStringGridEx* kgrid = kousei->KoseiGrid;
    kgrid->setFocus();
    kgrid->setCurrentCell(2, 2);
    QTest::keyClick(kgrid, Qt::Key_Return);
    EXPECT_EQ(kgrid->Col(), 4);
    kgrid->setCurrentCell(2, 2);
    kgrid->SetCells(2, 2, QStringLiteral("20"));
    // The button merely takes the focus away from the grid. The current cell does not change, so
    // the formatting and the total must come from the leaving itself.
    kousei->btnKoseiPrint->setFocus();
    EXPECT_EQ(kgrid->Cells(2, 2), QStringLiteral("20.00"));
    EXPECT_EQ(kgrid->Cells(2, kgrid->RowCount() - 1), QStringLiteral("20.00"));
}

TEST_F(EditorPagesTest, AHiddenNutrientOfTheBaseIsStoredAndCopied)
{
    ASSERT_GE(kousei->KoseiBase.size(), 1u);
    // The last nutrient is taken so that its value is also the last one in a clipboard line.
    const int hidden = NutritionPropertys->Count() - 1;
    NutritionPropertys->Get(hidden)->Visible = false;
    // The grid is built again after the property changed. A hidden nutrient keeps its column, so
    // nutrient i stays at 4 + i.
    kousei->CreateKoseiGrid();
    TStringGridEx* grid = kousei->KoseiGrid;
    ASSERT_TRUE(grid->isColumnHidden(4 + hidden));
    kousei->KoseiBase[0].Nutrition[size_t(hidden)] = 7;
    // At 100 g the cell equals the base value, 7.
    grid->SetCells(2, 2, QStringLiteral("100"));
    kousei->CalcKosei();
    ASSERT_TRUE(kousei->SaveKoseiBase());
    ASSERT_TRUE(kousei->LoadKoseiBase());
    EXPECT_DOUBLE_EQ(kousei->KoseiBase[0].Nutrition[size_t(hidden)], 7);
    const QString cell = grid->Cells(4 + hidden, 2);
    EXPECT_DOUBLE_EQ(cell.toDouble(), 7);
    EXPECT_TRUE(kousei->ClipText().split(QStringLiteral("\r\n"))[2].endsWith(cell + QLatin1Char('\t')));
}

TEST_F(EditorPagesTest, TheBaseIsTheGramWeightedCompositionOfTheGroupsLines)
{
    // Two foods of one group: 100 g at 350 kcal and 50 g at 50 kcal per 100 g give 250 per 100 g.
    const QString energy = NutritionPropertys->Get(0)->FieldName;
    // The condition on PecNo keeps a food from being paired with itself. The third part of the row
    // is the group code both foods share.
    const QStringList foods = Rows("SELECT a.PecNo || '|' || b.PecNo || '|' || a.syou_cd FROM zmst AS a JOIN zmst AS b "
                                   "ON b.syou_cd = a.syou_cd AND b.PecNo > a.PecNo WHERE a.syou_cd IS NOT NULL LIMIT 1");
    ASSERT_EQ(foods.size(), 1);
    const QStringList f = foods[0].split(QLatin1Char('|'));
    Exec(QStringLiteral("UPDATE zmst SET %1 = 350 WHERE PecNo = ?").arg(energy), {f[0].toInt()});
    Exec(QStringLiteral("UPDATE zmst SET %1 = 50 WHERE PecNo = ?").arg(energy), {f[1].toInt()});
    // Lines left in the table would enter the weighting or add further groups to the result.
    Exec("DELETE FROM w_CalcData");
    Exec("INSERT INTO w_CalcData (DCode, PecNo, Syoumi) VALUES (1, ?, 100), (1, ?, 50)", {f[0].toInt(), f[1].toInt()});
    std::vector<TComputedBase> base;
    ASSERT_TRUE(ComputeKoseiBase(*SharedConnection(), base));
    ASSERT_EQ(base.size(), 1u);
    EXPECT_EQ(base[0].Syou_cd, f[2].toInt());
    // (100 × 350 + 50 × 50) / 150 = 250; a plain mean of the two foods would give 200.
    EXPECT_NEAR(base[0].Nutrition[0], 250, 1e-9);
}

TEST_F(EditorPagesTest, TheDishMemoOfADayBeingEditedWinsOverTheStoredOne)
{
    const int diary = meal->DiaryCD();
    Exec("DELETE FROM w_CalcData");
    // Two dishes of one menu: 15 will have both a stored memo and one being edited, 16 just a
    // stored one.
    Exec("INSERT INTO w_CalcData (DCode, KCode, KDay, Meal, RCode, RName, PecNo, Syoumi) VALUES "
         "(?, 31, '2024-04-01', 2, 15, 'ごはん', 1, 150), (?, 31, '2024-04-01', 2, 16, 'みそ汁', 1, 10)",
         {diary, diary});
    Exec("INSERT INTO D_Ry (Diary, Ko, Code, sort_no, Meal, Name, Ninzu, Rymemo) VALUES "
         "(?, 31, 15, 1, 2, 'ごはん', 1, '保存'), (?, 31, 16, 2, 2, 'みそ汁', 1, '薄味')",
         {diary, diary});
    Exec("INSERT INTO w_D_Ry (Diary, Ko, Code, sort_no, Meal, Name, Ninzu, Rymemo) VALUES (?, 31, 15, 1, 2, 'ごはん', 1, '編集中')",
         {diary});
    ASSERT_TRUE(counts->Work().SetWCalcDataRymemo());
    // Dish 15 takes its memo from w_D_Ry, and dish 16, which has no row there, falls back to D_Ry.
    EXPECT_EQ(Rows("SELECT RCode, Rymemo FROM w_CalcDataRymemo ORDER BY RCode"),
              (QStringList{"15|編集中", "16|薄味"}));
}

TEST_F(EditorPagesTest, TheMenuTableByMealTakesTheWholeMonthIntoTheCalculationTable)
{
    FillCalendarAndComposition(meal);
    editor->close();
    delete editor;
    meal->Open(nullptr);
    editor = qobject_cast<TfrmEditProvideMeal*>(meal->Form());
    ASSERT_TRUE(editor);
    editor->show();
    TMPDiary* calendar = editor->DiaryWindow();
    ASSERT_TRUE(calendar);
    // The menus lie on the 1st and 2nd, before the selected 20th, so they are found only if the
    // month is taken from its start.
    calendar->Calendar->SetCalendarDate(QDate(2024, 4, 20));
    // Emptied so that the days found afterwards come from the click.
    Exec("DELETE FROM w_CalcData");
    Boxes.clear();
    // The fake viewer has to exist before the click, since it is what receives the opened file.
    FakeShell viewer;
    calendar->Kondate3Click();
    EXPECT_EQ(Rows("SELECT DISTINCT KDay FROM w_CalcData ORDER BY KDay"), (QStringList{"2024-04-01", "2024-04-02"}));
    EXPECT_TRUE(Boxes.isEmpty());
    EXPECT_EQ(viewer.Opened.size(), 1);
}
