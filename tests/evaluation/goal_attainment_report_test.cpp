// The attainment of a person's intake goals and its printed report.

#include "evaluation_fixture.h"

#include "evaluation/food_group_summary.h"
#include "evaluation/goal_attainment_report.h"
#include "evaluation/intake_report.h"
#include "pdf/chart_check.h"
#include "pdf/memory_doc.h"
#include "printed_report.h"

// Runs diary lines through the food-group summary into TISIntakePrint, then checks its records and
// the text and drawing of the PDF it prints. The order is the same in each test: Fill the lines,
// build TGunPrint from them, then build the print from the summary, flags, goals and person. These
// are handed over by address, so they are declared before the print and outlive it. The tests
// cover percentages and row texts, the note for a reduced share, the person's texts, and the
// layout of the radar chart.
TEST_F(EvaluationTest, GoalAttainmentIsPrintedForEveryVisibleNutrient)
{
    // めし 150 g: energy 234 against a goal of 195 is 120 %.
    Fill({DiaryLine(kRice, 1, 1, 1, 0, 150)});
    const TCalcFlags flags = PersonalDiaryFlags();
    TGunPrint gun(flags, false);
    TestGoals goals({{"Ene", 195, 0}, {"Cal", 10, 2500}});
    const PData person = TestPerson();
    TISIntakePrint print(&gun, flags, &goals.List, &person);
    ASSERT_EQ(print.Count(), IBNutritionPropertys->Count());
    EXPECT_DOUBLE_EQ(print.ISIRec[0].Parcent, 120);
    // The goals name only Ene and Cal, so this record has no goal: it keeps 0, and its percentage
    // is 0 instead of a division by zero.
    EXPECT_EQ(print.ISIRec[1].ISVal, 0);
    EXPECT_EQ(print.ISIRec[1].Parcent, 0);

    const Printed printed = Print([&print] { print.PrintMain(TQXPageSize::psA3yoko); }, QStringLiteral("goal_attainment_report"));
    ExpectValid(printed);
    const QString& text = printed.Text;
    // Rows of 30 points: the goal grid goes on over a second page, under the same head items.
    EXPECT_EQ(printed.Pages, 2);
    EXPECT_EQ(text.count(QStringLiteral("氏名：山田花子")), 2);
    // With one page only, value(1) is an empty string, so the check fails without reading out of
    // range.
    EXPECT_TRUE(text.split(QLatin1Char('\f')).value(1).contains(QStringLiteral("モリブデン")));
    EXPECT_TRUE(text.contains(QStringLiteral("栄養摂取目標到達度")));
    EXPECT_TRUE(LineWith(text, QStringLiteral("氏名：山田花子")).contains(QStringLiteral("年齢：35歳")));
    EXPECT_TRUE(text.contains(QStringLiteral("BMI：20.8")));
    EXPECT_TRUE(text.contains(QStringLiteral("間食が多い")));
    // No note at 100 % of the standards.
    EXPECT_FALSE(text.contains(QStringLiteral("※")));
    // The last column is the third value of the goal: 0 prints as "-", while calcium's 2500 below
    // prints as a number.
    EXPECT_TRUE(LineWith(text, QStringLiteral("ｴﾈﾙｷﾞｰ 234")).startsWith(QStringLiteral("ｴﾈﾙｷﾞｰ 234(kcal) 195 120.00% -")))
        << LineWith(text, QStringLiteral("ｴﾈﾙｷﾞｰ 234")).toStdString();
    EXPECT_TRUE(LineWith(text, QStringLiteral("カルシウム 5")).startsWith(QStringLiteral("カルシウム 5(mg) 10 50.00% 2500")));
    // A goal of 0 still prints, with 0.00 %.
    EXPECT_TRUE(LineWith(text, QStringLiteral("たんぱく質 3.8")).startsWith(QStringLiteral("たんぱく質 3.8(g) 0.0 0.00% -")))
        << LineWith(text, QStringLiteral("たんぱく質 3.8")).toStdString();
    // Hidden nutrients still have a record, since Count() equals the whole property table, but the
    // print leaves them out.
    EXPECT_FALSE(text.contains(QStringLiteral("ナトリウム")));
}

TEST_F(EvaluationTest, GoalAttainmentNotesAShareOfTheStandards)
{
    Fill({DiaryLine(kRice, 1, 1, 1, 0, 150)});
    const TCalcFlags flags = PersonalDiaryFlags();
    TGunPrint gun(flags, false);
    TestGoals goals({{"Ene", 195, 0}});
    const PData person = TestPerson(80);
    TISIntakePrint print(&gun, flags, &goals.List, &person);
    const Printed printed = Print([&print] { print.PrintMain(TQXPageSize::psA3yoko); }, QStringLiteral("goal_attainment_report_80"));
    ExpectValid(printed);
    EXPECT_TRUE(printed.Text.contains(QStringLiteral("※１日あたりの80%の摂取目標")));
}

TEST_F(EvaluationTest, GoalAttainmentPrintsThePersonsTextsWhole)
{
    Fill({DiaryLine(kRice, 1, 1, 1, 0, 150)});
    const TCalcFlags flags = PersonalDiaryFlags();
    TGunPrint gun(flags, false);
    TestGoals goals({{"Ene", 195, 0}});
    // The longest texts of each column: a baby's age in months, the longest pregnancy stage.
    PData person = TestPerson();
    person.prtAge = QStringLiteral("年齢：11ヶ月");
    person.prtTall = QStringLiteral("身長：158.5cm");
    person.prtWeight = QStringLiteral("体重：52.5kg");
    person.prtPreg = QStringLiteral("妊娠後期（28週以降）");
    TISIntakePrint print(&gun, flags, &goals.List, &person);
    const Printed printed = Print([&print] { print.PrintMain(TQXPageSize::psA3yoko); }, QStringLiteral("goal_attainment_person"));
    ExpectValid(printed);
    // Each text must be found as one piece, so one that is cut or broken over two lines fails.
    for (const QString& whole : {person.prtAge, person.prtSex, person.prtActivity, person.prtTall, person.prtWeight, person.prtPreg})
        EXPECT_TRUE(printed.Text.contains(whole)) << whole.toStdString();
}

TEST_F(EvaluationTest, TheGoalAttainmentRadarShowsEveryLabelClearOfTheOthersAndOfThePolygon)
{
    Fill({DiaryLine(kRice, 1, 1, 1, 0, 150), DiaryLine(kEgg, 1, 1, 1, 1, 50), DiaryLine(kChicken, 1, 2, 2, 0, 80),
          DiaryLine(kCabbage, 1, 2, 2, 1, 60)});
    const TCalcFlags flags = PersonalDiaryFlags();
    TGunPrint gun(flags, false);
    // Goals that the intakes reach from 20 % to beyond the chart's 150 %, nutrient by nutrient.
    std::vector<QByteArray> fields;
    for (int i = 0; i < IBNutritionPropertys->Count(); ++i)
        fields.push_back(IBNutritionPropertys->Get(i)->FieldName.toLatin1());
    const std::vector<double> intakes = IntakePerDay(&gun, QStringLiteral("test"));
    std::vector<GoalValues> values;
    // The goal is derived backwards from the wanted percentage, 20 + (37 * i) % 170: 20, 57, 94,
    // 131, 168, then 35 for i = 5. Neighbouring points thus lie at very different distances from
    // the centre. A nutrient without intake gets goal 1, because a derived goal would be 0. The
    // names point into fields, which must stay unchanged while they are used.
    for (size_t i = 0; i < fields.size(); ++i)
        values.push_back({fields[i].constData(), intakes[i] > 0 ? intakes[i] * 100 / double(20 + 37 * i % 170) : 1, 0});
    TestGoals goals(values);
    const PData person = TestPerson();
    TISIntakePrint print(&gun, flags, &goals.List, &person);
    const Printed printed = Print([&print] { print.PrintMain(TQXPageSize::psA3yoko); }, QStringLiteral("goal_attainment_radar"));
    ExpectValid(printed);

    // The radar stands in the right part of the page, its labels around it.
    const QByteArray page = PdfInspect(printed.Contents).PageContents().at(0);
    MemoryDoc fonts;
    std::vector<ShownText> right;
    for (const ShownText& text : ShownTexts(page, fonts.Maker)) {
        // The goal grid prints the same nutrient names, so only texts starting right of about 548
        // points can count as chart labels.
        if (text.Box.Left > 1191 * 0.46)
            right.push_back(text);
    }
    QStringList names;
    for (const TISIntakeRec& rec : print.ISIRec) {
        if (rec.IBP->Visible)
            names << rec.IBP->Name;
    }
    const std::vector<ShownText> chart = TextsAround(right, names, 2);
    // The exact count also guards the two checks below, which would find nothing wrong if no
    // labels were found.
    EXPECT_EQ(chart.size(), size_t(names.size()) + 3); // and the scale: 50, 100, 150
    EXPECT_EQ(CoveringTexts(chart), QStringList());
    EXPECT_EQ(CrossedTexts(chart, LinesOf(page), 3), QStringList());
}
