#include "provision/meals/composition_page.h"
#include "provision/meals/meal_count_page.h"
#include "provision/meals/provided_meal_editor.h"

#include "controls/dec_edit.h"
#include "controls/string_grid_ex.h"
#include "provision/meals/meal_diary_window.h"
#include "core/nutrient_properties.h"
#include "provision/meals/meal_count_dialog.h"
#include "provision/meals/meal_messages.h"
#include "provision/meals/provided_meal.h"

#include "meal_fixture.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

class EditorPagesTest : public MealTest {
protected:
    void SetUp() override
    {
        MealTest::SetUp();
        InstallProvideMealEditor();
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
            Answer(mrNo);
            editor->close();
            delete editor;
        }
        MealTest::TearDown();
    }
    // The row of the grid of a meal code and category.
    int CountRow(int meal, int type) const
    {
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
    EXPECT_EQ(counts->PCGrid->ColCount(), 4 + 30);
    // As the cell's editor reports the typed text.
    counts->PCGrid->SetCells(4 + 4, lunch, QStringLiteral("123456"));
    counts->PCGrid->OnSetEditText(4 + 4, lunch, QStringLiteral("123456"));
    EXPECT_EQ(counts->PCGrid->Cells(4 + 4, lunch), QStringLiteral("1234"));
    EXPECT_TRUE(editor->Edited);
    counts->ShowMonth(QDate(2024, 5, 1));
    EXPECT_EQ(counts->PCGrid->Cells(4 + 4, lunch), QStringLiteral("0"));
    counts->ShowMonth(QDate(2024, 4, 1));
    EXPECT_EQ(counts->PCGrid->Cells(4 + 4, lunch), QStringLiteral("1234"));
    counts->ShowMonth(QDate(2024, 2, 1));
    EXPECT_EQ(counts->PCGrid->ColCount(), 4 + 29);

    // Closing without saving leaves the stored counts alone.
    Answer(mrNo);
    editor->close();
    EXPECT_EQ(Count("SELECT count(*) FROM ParsonCount WHERE ProvideMeal = ?", {meal->DiaryCD()}), 0);
}

TEST_F(EditorPagesTest, BulkInputFillsTheRowFromItsDayAndProposesTheHeadCount)
{
    counts->ShowMonth(QDate(2024, 4, 1));
    const int staffLunch = CountRow(2, 1);
    int proposed = -1;
    const auto answer = [&proposed](int count) {
        QTimer::singleShot(0, [&proposed, count] {
            auto* d = qobject_cast<TfrmEditPCount*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            proposed = d->EditPC->text().toInt();
            TypeInto(d->EditPC, QString::number(count));
            d->BitBtn1->click();
        });
    };
    counts->PCGrid->setCurrentCell(staffLunch, 4 + 9);
    answer(12);
    counts->bntEditPCClick();
    EXPECT_EQ(counts->PCGrid->Cells(4 + 8, staffLunch), QStringLiteral("0"));
    for (int day = 10; day <= 30; ++day)
        EXPECT_EQ(counts->PCGrid->Cells(4 + day - 1, staffLunch), QStringLiteral("12")) << day;

    // On an empty recipients' cell the total head count of the groups is proposed.
    counts->PCGrid->setCurrentCell(CountRow(1, 0), 4);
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
    for (int month : {3, 4})
        counts->Work().LoadPCountTable(2024, month);
    EXPECT_TRUE(counts->Work().CheckPCount(2024, 3, 0));
    EXPECT_FALSE(counts->Work().HasCountedLines());
    Exec("INSERT INTO w_ParsonCount (ProvideMeal, Date, Meal, type, Count) VALUES (?, '2024-03-25', 2, 0, 30)", {diary});
    EXPECT_TRUE(counts->Work().HasCountedLines());
}

TEST_F(EditorPagesTest, CompositionGramsGiveNutrientsByTheBase)
{
    ASSERT_GE(kousei->KoseiBase.size(), 1u);
    const int energy = 0; // the first nutrient
    kousei->KoseiBase[0].Nutrition[energy] = 350;
    TStringGridEx* grid = kousei->KoseiGrid;
    const int last = grid->RowCount() - 1;
    grid->setCurrentCell(2, 2);
    grid->SetCells(2, 2, QStringLiteral("12.5x"));
    grid->setCurrentCell(3, 2);
    EXPECT_EQ(grid->Cells(2, 2), QStringLiteral("0.00"));
    grid->setCurrentCell(2, 2);
    grid->SetCells(2, 2, QStringLiteral("12.5"));
    grid->setCurrentCell(3, 2);
    EXPECT_EQ(grid->Cells(2, 2), QStringLiteral("12.50"));
    EXPECT_NEAR(grid->Cells(4 + energy, 2).toDouble(), 43.75, 0.5);
    EXPECT_EQ(grid->Cells(2, last), QStringLiteral("12.50"));

    // Every line of the clipboard text ends with a tab before CR LF, and has no code column.
    const QStringList lines = kousei->ClipText().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), grid->RowCount() + 1);
    for (int r = 0; r < grid->RowCount(); ++r)
        EXPECT_TRUE(lines[r].endsWith(QLatin1Char('\t'))) << r;
    EXPECT_FALSE(lines[2].contains(QStringLiteral("\t") + grid->Cells(3, 2) + QStringLiteral("\t") + grid->Cells(4, 2)));
    EXPECT_EQ(lines[0].count(QLatin1Char('\t')), grid->ColCount() - 1);
}
