/*
 * Opens a provided meal with its editor and calendar, then checks the summary window and the
 * printed intake report built from them. The data takes one path: FillCalcPeriod collects the days
 * of a period in the calendar, and the summary or the report combines them with the editor's
 * standard, FIBN. FillCalcPeriod therefore comes before either of them, and its result says
 * whether there is anything to show. SetStandard replaces the computed standard with plain
 * numbers, which makes gauges and rows predictable.
 */
#include "provision/meals/group_summary_window.h"

#include "core/nutrient_properties.h"
#include "diary/diaries/day_menu_store.h"
#include "evaluation/food_group_summary.h"
#include "provision/meals/group_intake_report.h"
#include "provision/meals/meal_diary_window.h"
#include "provision/meals/provided_meal.h"
#include "provision/meals/provided_meal_editor.h"

#include "meal_fixture.h"
#include "report_reader.h"

#include <QCoreApplication>
#include <QPushButton>

namespace {

// A provided meal with one day menu (1 April 2024) opened in its editor.
class GroupSummaryTest : public MealTest {
protected:
    // The order is fixed: the editor has to be installed before the meal opens, and Form and
    // DiaryWindow deliver something only after that.
    void SetUp() override
    {
        MealTest::SetUp();
        InstallProvideMealEditor();
        meal = StoredMeal(QStringLiteral("みどり園"), {Group(10, 30, 0)});
        FillCalendarAndComposition(meal);
        meal->Open(nullptr);
        editor = qobject_cast<TfrmEditProvideMeal*>(meal->Form());
        // A failed assertion leaves SetUp early, with editor null; TearDown allows for that.
        ASSERT_TRUE(editor);
        editor->show();
        calendar = editor->DiaryWindow();
        ASSERT_TRUE(calendar);
    }
    void TearDown() override
    {
        if (editor) {
            // The answer is set before closing, in case the editor asks about unsaved changes. The
            // editor is deleted before the base fixture ends, because it still uses what that
            // fixture set up.
            Answer(mrNo);
            editor->close();
            delete editor;
        }
        MealTest::TearDown();
    }
    // The standard of the editor with `value` as every reference of the visible nutrients.
    void SetStandard(double value)
    {
        for (int i = 0; i < editor->FIBN.Count(); ++i) {
            IBNutritions* entry = editor->FIBN.Get(i);
            entry->EARValue = entry->RDAValue = entry->ULValue = value;
        }
    }
    TCalcFlags Flags() const
    {
        TCalcFlags flags;
        flags.FileType = TSVFileType::ftPMCallender;
        // The code of the meal's calendar, not of the meal itself.
        flags.DCode = meal->DiaryCD();
        flags.Title1 = QStringLiteral("みどり園");
        flags.Title2 = QStringLiteral("2024年4月1日 ～ 2024年4月2日");
        return flags;
    }

    TProvideMealFile* meal = nullptr;
    // Becomes null by itself when the window is destroyed, so TearDown does not delete it twice.
    QPointer<TfrmEditProvideMeal> editor;
    TMPDiary* calendar = nullptr;
};

} // namespace

TEST_F(GroupSummaryTest, ASecondSummaryReplacesTheFirstAndAnEmptyPeriodOpensNone)
{
    SetStandard(100);
    ASSERT_TRUE(calendar->FillCalcPeriod(QDate(2024, 4, 1), QDate(2024, 4, 2)));
    QPointer<TSVCalc> form;
    // A guarded pointer to the first window, the only way to see later that it was really deleted.
    QPointer<TSVCalc> first = TRVKCalc::Execute(calendar, Flags(), &editor->FIBN, form);
    ASSERT_TRUE(first);
    TRVKCalc::Execute(calendar, Flags(), &editor->FIBN, form);
    // Objects given to deleteLater live until their event is delivered. No event loop runs here,
    // so the deletion is forced before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    EXPECT_TRUE(form);

    Boxes.clear();
    // No day menu exists on 5 April, so the call returns false and tells the user itself; no
    // summary is started after that.
    EXPECT_FALSE(calendar->FillCalcPeriod(QDate(2024, 4, 5), QDate(2024, 4, 5)));
    EXPECT_EQ(Boxes, QStringList{QStringLiteral("指定された期間にデータは存在しませんでした。")});
}

TEST_F(GroupSummaryTest, AStandardOfZerosHidesTheGaugesAndThePrint)
{
    // Zero means that no reference exists, and with none for any nutrient there is nothing to
    // compare or print.
    SetStandard(0);
    ASSERT_TRUE(calendar->FillCalcPeriod(QDate(2024, 4, 1), QDate(2024, 4, 2)));
    QPointer<TSVCalc> form;
    auto* summary = qobject_cast<TRVKCalc*>(TRVKCalc::Execute(calendar, Flags(), &editor->FIBN, form));
    ASSERT_TRUE(summary);
    EXPECT_FALSE(summary->BtnPrint->isEnabled());
    summary->CloseForm();
}

TEST_F(GroupSummaryTest, TheIntakePrintReadsBackOnA3PortraitWithTheGroupStandard)
{
    SetStandard(0);
    // Entry 0 is the only one with a reference, so the report is expected to have a single
    // nutrient row.
    editor->FIBN.Get(0)->EARValue = 2200; // the energy
    ASSERT_TRUE(calendar->FillCalcPeriod(QDate(2024, 4, 1), QDate(2024, 4, 2)));
    TCalcFlags flags = Flags();
    flags.Title3 = QStringLiteral("第三");
    TGunPrint gun(flags, false);
    TIBIntakePrintMP print(&gun, flags, &editor->FIBN);
    // Has to exist before PrintMain, since it catches the finished report instead of letting a
    // viewer open it.
    FakeShell shell;
    print.PrintMain(TQXPageSize::psA3tate);
    ASSERT_EQ(shell.Opened.size(), 1);
    const TReportReader report(shell.Contents);
    EXPECT_EQ(report.Problem(), QString());
    ASSERT_EQ(report.PageCount(), 1);
    // A3 portrait in points, 72 to the inch.
    EXPECT_EQ(report.PageSize(), QSizeF(842, 1192));
    const TReportPage& page = report.Pages[0];
    EXPECT_EQ(page.SizeOf(QStringLiteral("栄養摂取状況")), 20);
    // The three titles from the flags share one size, smaller than the 20 of the heading.
    for (const QString& sub : {QStringLiteral("みどり園"), QStringLiteral("2024年4月1日 ～ 2024年4月2日"), QStringLiteral("第三")})
        EXPECT_EQ(page.SizeOf(sub), 12) << sub.toStdString();
    // One row: the energy with its requirement; no person block.
    const QString energy = IBNutritionPropertys->Get(0)->Name;
    EXPECT_TRUE(page.Layout.contains(energy)) << page.Layout.toStdString();
    EXPECT_TRUE(page.Layout.contains(QStringLiteral("2200"))) << page.Layout.toStdString();
    EXPECT_FALSE(page.Layout.contains(QStringLiteral("氏名")));
    EXPECT_EQ(page.SizeOf(energy), 11);
    EXPECT_FALSE(page.Lines.empty());
}
