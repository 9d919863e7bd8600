/*
 * Prints the sheet of intake standards and checks that each visible nutrient has one row and that
 * its goal is worded by the nutrient's DGType. The test changes the shared nutrient definitions to
 * get a plain number format and a nutrient of the kinds it needs. It then hands TPrintIB a list of
 * values in the order of those definitions and compares the cells of the printed rows.
 */
#include "provision/meals/reports/intake_standard_report.h"

#include "core/nutrient_properties.h"
#include "core/nutrition_values.h"

#include "menu_calendar_fixture.h"

#include <deque>

using IntakeStandardReportTest = MenuCalendarReportTest;

TEST_F(IntakeStandardReportTest, ARowPerVisibleNutrientWithItsGoalAsItsKindReads)
{
    // Every nutrient without values, then a goal of 13 to 20 of each kind on the first visible
    // nutrients whose kind is asked for.
    std::deque<IBNutritions> values;
    TIBNutrition standard;
    int visible = 0;
    for (int i = 0; i < IBNutritionPropertys->Count(); ++i) {
        values.push_back({IBNutritionPropertys->Get(i)->FieldName});
        // The list takes pointers to the values. A deque keeps its elements in place when more are
        // added at the end, whereas a vector could move them and leave the pointers dangling.
        standard.Add(&values.back());
        visible += IBNutritionPropertys->Get(i)->Visible ? 1 : 0;
    }
    EXPECT_EQ(visible, 35);
    // Kind 3 alone prints both ends of the range; the others show 13 with or without a word,
    // although most of the nutrients also carry 20 as GULValue.
    std::map<int, QString> expected{{0, "13"}, {1, "13 未満"}, {2, "13 以上"}, {3, "13 ～ 20"}, {4, "13 以下"}};
    std::map<int, QString> nameOfKind;
    // The energy (the first) keeps its requirement alone.
    for (int i = 1; i < IBNutritionPropertys->Count(); ++i) {
        IBNutritionProperty* prop = IBNutritionPropertys->Get(i);
        // Takes the first visible nutrient of each kind and passes over kinds without an expected
        // text, so no kind gets two rows with goals.
        if (!prop->Visible || nameOfKind.count(prop->DGType) || !expected.count(prop->DGType))
            continue;
        prop->Format = QStringLiteral("0");
        nameOfKind[prop->DGType] = prop->Name;
        values[size_t(i)].DGValue = 13;
        values[size_t(i)].GULValue = 20;
    }
    // The shipped definitions give the kinds 0 to 3 at least; the kind 4 is given to one more.
    ASSERT_GE(nameOfKind.size(), 3u);
    if (!nameOfKind.count(4)) {
        for (int i = 1; i < IBNutritionPropertys->Count(); ++i) {
            IBNutritionProperty* prop = IBNutritionPropertys->Get(i);
            // A goal of 0 marks a nutrient the loop above has not used, so changing its kind does
            // not spoil another expectation.
            if (prop->Visible && values[size_t(i)].DGValue == 0) {
                prop->DGType = 4;
                prop->Format = QStringLiteral("0");
                nameOfKind[4] = prop->Name;
                values[size_t(i)].DGValue = 13;
                break;
            }
        }
    }
    // The energy has its requirement.
    values[0].EARValue = 2200;
    TPrintIB print;
    const TReportReader report = Printed([&] { print.Print(QStringLiteral("みどり園"), standard, TQXPageSize::psA3tate); });
    ASSERT_EQ(report.PageCount(), 1);
    EXPECT_EQ(report.PageSize(), QSizeF(842, 1192));
    const TReportPage& page = report.Pages[0];
    EXPECT_EQ(page.SizeOf(QStringLiteral("栄養給与基準")), 22);
    EXPECT_EQ(page.SizeOf(QStringLiteral(" みどり園")), 14);
    EXPECT_EQ(page.SizeOf(QStringLiteral("一人一日当たり")), 14);
    EXPECT_TRUE(page.Layout.startsWith(QStringLiteral("栄養給与基準"))) << page.Layout.toStdString();
    EXPECT_TRUE(page.Layout.contains(QStringLiteral("栄養素||推定平均|推奨量|目安量|目標量|耐容|")) ||
                page.Layout.contains(QStringLiteral("栄養素|推定平均|推奨量|目安量|目標量|耐容|")))
        << page.Layout.toStdString();
    for (const auto& [kind, name] : nameOfKind) {
        const qsizetype at = page.Layout.indexOf(QLatin1Char('|') + name + QLatin1Char('|'));
        ASSERT_GE(at, 0) << name.toStdString();
        // The name and the six value cells after it; for kind 1 the row should read name, -, -, -,
        // "13 未満", -. The dashes stand for the values left at 0.
        const QString row = page.Layout.mid(at + 1).section(QLatin1Char('|'), 0, 6);
        EXPECT_TRUE(row.endsWith(QStringLiteral("|-|-|-|") + expected[kind] + QStringLiteral("|-")) ||
                    row.contains(QStringLiteral("|-|-|-|") + expected[kind] + QStringLiteral("|-")))
            << kind << " " << row.toStdString();
    }
    // One row per visible nutrient: its name once, under the two heading rows.
    int rows = 0;
    for (int i = 0; i < IBNutritionPropertys->Count(); ++i)
        if (IBNutritionPropertys->Get(i)->Visible && page.Layout.contains(QLatin1Char('|') + IBNutritionPropertys->Get(i)->Name + QLatin1Char('|')))
            ++rows;
    EXPECT_EQ(rows, 35);
    EXPECT_TRUE(page.Layout.contains(QStringLiteral("2200")));
}
