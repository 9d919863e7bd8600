// The assessment: its page, the PFC goals from the intake standards, the food-group block and
// the ratio texts.

#include "evaluation_fixture.h"

#include "evaluation/assessment_report.h"
#include "evaluation/food_group_summary.h"
#include "evaluation/intake_report.h"
#include "pdf/chart_check.h"
#include "pdf/memory_doc.h"
#include "pdf/report/grid_item.h"
#include "printed_report.h"

// Both portrait sizes asked for must give the same single A3 landscape page, so the size handed to
// PrintMain does not decide the paper. One print object serves both rounds, which also shows that
// a second PrintMain works on the same data as the first.
TEST_F(EvaluationTest, TheAssessmentIsOneA3LandscapePage)
{
    Fill({DiaryLine(kRice, 1, 1, 1, 0, 150), DiaryLine(kEgg, 1, 1, 1, 1, 50)});
    const TCalcFlags flags = PersonalDiaryFlags();
    TGunPrint gun(flags, false);
    TestStandards standards(WomanStandards());
    const PData person = TestPerson();
    TAssessmentPrint print(&gun, flags, &standards.List, &person);
    // The page counts one entry per nutrient property, so the expected number follows the property
    // list instead of being fixed here.
    EXPECT_EQ(print.Count(), IBNutritionPropertys->Count());
    for (const TQXPageSize size : {TQXPageSize::psA4tate, TQXPageSize::psA3tate}) {
        const Printed printed = Print([&print, size] { print.PrintMain(size); }, QStringLiteral("assessment_report"));
        ExpectValid(printed);
        EXPECT_EQ(printed.Pages, 1);
        EXPECT_TRUE(printed.IsA3() && printed.Landscape()) << printed.PageSize.toStdString();
        const QString& text = printed.Text;
        EXPECT_TRUE(text.contains(QStringLiteral("栄養摂取状況")));
        EXPECT_TRUE(text.contains(QStringLiteral("氏名：山田花子")));
        EXPECT_TRUE(text.contains(QStringLiteral("食品群別摂取量")));
        EXPECT_TRUE(text.contains(QStringLiteral("間食が多い")));
        EXPECT_TRUE(text.contains(QStringLiteral("20.0 ～ 30.0")));
        // Unset ratio texts print as the window's panels start.
        EXPECT_TRUE(LineWith(text, QStringLiteral("動物性タンパク質比(50%)")).contains(QStringLiteral("0.0%")));
        // The first ratio is a single percentage and this one has three parts, so each has its own
        // starting text.
        EXPECT_TRUE(LineWith(text, QStringLiteral("飽和:一価不飽和:多価不飽和(3:4:3)")).contains(QStringLiteral("0 : 0 : 0")));
        // The food groups: 150 g of rice and 50 g of egg, 200 g in all.
        EXPECT_TRUE(text.contains(QStringLiteral("150.00")));
        EXPECT_TRUE(text.contains(QStringLiteral("200.00")));
    }
}

// A ratio with three-digit parts must still come out in one piece on the line of its label. A text
// cut short or broken over two lines would not match.
TEST_F(EvaluationTest, TheAssessmentPrintsARatioTooWideForItsCellWholeInSmallerType)
{
    Fill({DiaryLine(kRice, 1, 1, 1, 0, 150)});
    const TCalcFlags flags = PersonalDiaryFlags();
    TGunPrint gun(flags, false);
    TestStandards standards(WomanStandards());
    const PData person = TestPerson();
    TAssessmentPrint print(&gun, flags, &standards.List, &person);
    // The ratio text is set from outside on the finished object and has to be there before
    // PrintMain runs; left alone it would print as 0 : 0 : 0.
    print.SMP = QStringLiteral("245:312:159");
    const Printed printed = Print([&print] { print.PrintMain(TQXPageSize::psA3yoko); });
    ExpectValid(printed);
    EXPECT_TRUE(LineWith(printed.Text, QStringLiteral("飽和:一価不飽和:多価不飽和(3:4:3)")).contains(QStringLiteral("245:312:159")))
        << printed.Text.toStdString();
}

// Each goal starts as the middle of its range, (DG + GUL) / 2, and what the three lack to 100 is
// shared out equally. Where that cannot serve, 15, 25 and 60 are expected instead. In the third
// case the middles are 0, 25 and 57.5 and the protein range is empty; in the fourth they are 16.5,
// 25 and 100, which is 141.5 and already past 100.
TEST_F(EvaluationTest, PFCGoalsComeFromTheMiddleOfTheGoalRanges)
{
    const struct {
        double Pro[2], Lip[2], Car[2];
        double Goals[3];
    } cases[] = {
        // 16.5 + 25 + 57.5 = 99: a third of the missing 1 each.
        {{13, 20}, {20, 30}, {50, 65}, {16.5 + 1.0 / 3, 25 + 1.0 / 3, 57.5 + 1.0 / 3}},
        {{15, 15}, {25, 25}, {60, 60}, {15, 25, 60}},
        {{0, 0}, {20, 30}, {50, 65}, {15, 25, 60}},
        {{13, 20}, {20, 30}, {100, 100}, {15, 25, 60}},
        // 10 + 10 + 10: the goals are raised by 70 ÷ 3 each.
        {{10, 10}, {10, 10}, {10, 10}, {10 + 70.0 / 3, 10 + 70.0 / 3, 10 + 70.0 / 3}},
    };
    for (const auto& c : cases) {
        std::vector<TIBIntakeRec> recs;
        // The pairs decay to plain pointers, which lets names of different lengths and the three
        // ranges share one list type. The ranges still point into cases, which outlives the loop.
        for (const auto& [field, range] : {std::pair{"ProEne", c.Pro}, std::pair{"Lip", c.Lip}, std::pair{"Car", c.Car}}) {
            TIBIntakeRec rec;
            rec.IBP = IBNutritionPropertys->NameGet(QLatin1String(field));
            // The same intake for all three shows that the rates are passed through as they are: 7
            // + 7 + 7 is not scaled to 100, while the goals are.
            rec.Intake = 7;
            rec.DG = range[0];
            rec.GUL = range[1];
            recs.push_back(rec);
        }
        const TPFCRate pfc = PFCFromIntakes(recs);
        EXPECT_NEAR(pfc.ProRecom, c.Goals[0], 1e-9);
        EXPECT_NEAR(pfc.LipRecom, c.Goals[1], 1e-9);
        EXPECT_NEAR(pfc.CarRecom, c.Goals[2], 1e-9);
        // The goals must fill 100 in every case, whether they were raised, already exact or
        // replaced by the fixed set.
        EXPECT_DOUBLE_EQ(pfc.ProRecom + pfc.LipRecom + pfc.CarRecom, 100);
        EXPECT_EQ(pfc.ProRate, 7);
        EXPECT_EQ(pfc.LipRate, 7);
        EXPECT_EQ(pfc.CarRate, 7);
    }
}

// The block is built straight into a grid without printing a page, so rows, indents and amounts
// can be checked cell by cell.
TEST_F(EvaluationTest, TheFoodGroupBlockPrintsEachMajorGroupOnce)
{
    Fill({DiaryLine(kRice, 1, 1, 1, 0, 150), DiaryLine(kEgg, 1, 1, 1, 1, 50)});
    TGunPrint gun(PersonalDiaryFlags(), false);
    // The document lends its Maker to the grid and is declared first, so it is destroyed after the
    // grid.
    MemoryDoc doc;
    TQXGridEx grid(doc.Maker);
    grid.SetColCount(2);
    // Starting from no rows makes the final row count exactly what AddGroupRows added.
    grid.SetRowCount(0);
    gun.AddGroupRows(grid, false);
    // Counted from the group master itself, so the expected row count follows the data and not a
    // number written here.
    const int majors = Value(QStringLiteral("SELECT count(DISTINCT dai_cd) FROM bun_m")).toInt();
    // A heading per major group, a row per minor group, the total; never the closing record.
    ASSERT_EQ(grid.RowCount(), majors + gun.RecCount + 1);
    int egg = -1;
    // The indent tells the heading from the minor group of the same name. Without that test the
    // last match would win and egg would point at the minor row, one too low.
    for (int r = 0; r < grid.RowCount(); ++r) {
        if (grid.Cells(0, r)->Value == QStringLiteral("卵類") && grid.Cells(0, r)->Indent == 0)
            egg = r;
    }
    // 卵類 has one minor group of the same name.
    ASSERT_GE(egg, 0);
    EXPECT_TRUE(grid.Cells(1, egg)->Value.isEmpty());
    EXPECT_EQ(grid.Cells(0, egg + 1)->Value, QStringLiteral("卵類"));
    EXPECT_EQ(grid.Cells(0, egg + 1)->Indent, 1);
    EXPECT_EQ(grid.Cells(1, egg + 1)->Value, QStringLiteral("50.00"));
    // The row after the single minor group is back at the outer level, so nothing else was filed
    // under this heading.
    EXPECT_EQ(grid.Cells(0, egg + 2)->Indent, 0);
    EXPECT_EQ(grid.Cells(0, grid.RowCount() - 1)->Value, QStringLiteral("合計"));
    EXPECT_EQ(grid.Cells(1, grid.RowCount() - 1)->Value, QStringLiteral("200.00"));
}

// With no groups in the master the summary has no records, and the page must still print as a
// valid file.
TEST_F(EvaluationTest, AnEmptySummaryPrintsOnlyTheTotal)
{
    // The groups go before the summary is constructed, because RecCount is already settled right
    // after construction.
    Exec(QStringLiteral("DELETE FROM bun_m"));
    Fill({DiaryLine(kRice, 1, 1, 1, 0, 150)});
    const TCalcFlags flags = PersonalDiaryFlags();
    TGunPrint gun(flags, false);
    ASSERT_EQ(gun.RecCount, 0);
    TestStandards standards(WomanStandards());
    // No person is given here, so the page must also print without one.
    TAssessmentPrint print(&gun, flags, &standards.List, nullptr);
    const Printed printed = Print([&print] { print.PrintMain(TQXPageSize::psA3yoko); });
    ExpectValid(printed);
    EXPECT_TRUE(LineWith(printed.Text, QStringLiteral("合計")).contains(QStringLiteral("0.00")));
}

// The chart is checked from the page's drawing instructions, since extracted text alone cannot
// show whether a label sits on a line or on another label.
TEST_F(EvaluationTest, TheAssessmentsPFCChartShowsItsTargetsClearOfThePolygon)
{
    Fill({DiaryLine(kRice, 1, 1, 1, 0, 150), DiaryLine(kEgg, 1, 1, 1, 1, 50)});
    const TCalcFlags flags = PersonalDiaryFlags();
    TGunPrint gun(flags, false);
    TestStandards standards(WomanStandards());
    const PData person = TestPerson();
    TAssessmentPrint print(&gun, flags, &standards.List, &person);
    const Printed printed = Print([&print] { print.PrintMain(TQXPageSize::psA3yoko); }, QStringLiteral("assessment_pfc"));
    ExpectValid(printed);
    const QByteArray page = PdfInspect(printed.Contents).PageContents().at(0);
    // Nothing is printed into this second document; it only supplies the Maker that ShownTexts
    // needs to read the page.
    MemoryDoc fonts;
    const QStringList names{QStringLiteral("タンパク質（P）"), QStringLiteral("脂質（F）"), QStringLiteral("炭水化物（C）")};
    const std::vector<ShownText> chart = TextsAround(ShownTexts(page, fonts.Maker), names, 2);
    // The names and the three targets, the goals' middles raised to 100 in all.
    QStringList texts;
    for (const ShownText& text : chart)
        texts << text.Text;
    // Sorting makes the comparison independent of the order in which the chart draws its labels.
    texts.sort();
    // Middles of 16.5, 25 and 57.5 make 99, so each gains a third: 16.83, 25.33 and 57.83. Rounded
    // to one decimal the printed targets add up to 99.9.
    EXPECT_EQ(texts.join(QLatin1Char(' ')), QStringLiteral("16.8 25.3 57.8 タンパク質（P） 炭水化物（C） 脂質（F）"));
    EXPECT_EQ(CoveringTexts(chart), QStringList());
    EXPECT_EQ(CrossedTexts(chart, LinesOf(page), 3), QStringList());
}
