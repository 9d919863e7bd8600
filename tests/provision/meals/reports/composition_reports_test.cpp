/*
 * Prints the two composition sheets and the monthly balance sheet, then reads the pages back with
 * Printed() and checks texts, type sizes and sums. The composition sheets get columns of ready
 * texts, while the balance sheet works from the menu lines stored by AddLine for the period given
 * to FillPeriod. The layout of a page is its texts with bars between them. A second print within
 * one test needs a new FakeShell first.
 */
#include "provision/meals/reports/composition_reports.h"
#include "provision/meals/reports/balance_sheet.h"

#include "core/nutrient_properties.h"

#include "meal_report_fixture.h"

namespace {

// The position of the first hidden and of the first visible nutrient.
std::pair<int, int> HiddenAndVisible()
{
    // -1 stands for a position not found; a caller has to check both before using them as an
    // index.
    int hidden = -1;
    int visible = -1;
    for (int i = 0; i < NutritionPropertys->Count(); ++i) {
        // The reference picks the variable to fill, and the test for a negative value keeps the
        // first position when later nutrients of the same kind follow.
        int& slot = NutritionPropertys->Get(i)->Visible ? visible : hidden;
        if (slot < 0)
            slot = i;
    }
    return {hidden, visible};
}

TCalcFlags SheetFlags()
{
    TCalcFlags flags;
    flags.Title1 = QStringLiteral("みどり園");
    return flags;
}

} // namespace

TEST_F(MealReportTest, CompositionSheetsPrintTheHandedOverTextsOfVisibleNutrientsOnly)
{
    const auto [hidden, visible] = HiddenAndVisible();
    ASSERT_GE(hidden, 0);
    ASSERT_GE(visible, 0);
    // Two groups of one major group, one of another; texts as the editor's grid shows them.
    TKoseiData kosei(size_t(4 + NutritionPropertys->Count()));
    // The data are held by column: 0 is the major group, 1 the group, 2 the grams, and the
    // nutrients start at 4 in the order of NutritionPropertys. Column 3 stays empty here.
    kosei[0] = QStringList{"穀類", "穀類", "いも類"};
    kosei[1] = QStringList{"米", "パン", "いも"};
    kosei[2] = QStringList{"250.00", "80.50", "0.00"};
    // "x7" is no number and "5.6" has one decimal; both must come out unchanged, which shows that
    // the sheet does not convert or round.
    kosei[size_t(4 + visible)] = QStringList{"12.34", "5.6", "x7"};
    kosei[size_t(4 + hidden)] = QStringList{"999.99", "999.99", "999.99"};
    TPrintKosei(SheetFlags(), &kosei).PrintMain(TQXPageSize::psA4tate);
    {
        const TReportReader report = Printed();
        ASSERT_GE(report.PageCount(), 1);
        EXPECT_EQ(report.PageSize(), QSizeF(1192, 842));
        const TReportPage& page = report.Pages[0];
        EXPECT_EQ(page.SizeOf(QStringLiteral("食品構成表")), 20);
        EXPECT_EQ(page.SizeOf(QStringLiteral("構成量")), 11);
        const QString layout = page.Layout;
        EXPECT_TRUE(layout.contains(QStringLiteral("|穀類|米|250.00|12.34|"))) << layout.toStdString();
        EXPECT_TRUE(layout.contains(QStringLiteral("|パン|80.50|5.6|"))) << layout.toStdString();
        EXPECT_TRUE(layout.contains(QStringLiteral("|いも類|いも|0.00|x7|"))) << layout.toStdString();
        EXPECT_FALSE(layout.contains(QStringLiteral("999.99")));
    }

    TKoseiBaseData base(size_t(3 + NutritionPropertys->Count()));
    base[0] = QStringList{"穀類"};
    base[1] = QStringList{"米"};
    // In the base sheet the nutrients start at 3, and column 2 holds a text that must not be
    // printed.
    base[2] = QStringList{"101"};
    base[size_t(3 + visible)] = QStringList{"356"};
    base[size_t(3 + hidden)] = QStringList{"999.99"};
    // The old shell goes first; a plain assignment would build the new one while the old one still
    // exists.
    shell.reset();
    shell = std::make_unique<FakeShell>();
    TPrintKoseiBase(SheetFlags(), &base).PrintMain(TQXPageSize::psA4tate);
    const TReportReader report = Printed();
    const QString layout = report.Pages.at(0).Layout;
    EXPECT_TRUE(layout.contains(QStringLiteral("|穀類|米|356|"))) << layout.toStdString();
    EXPECT_FALSE(layout.contains(QStringLiteral("999.99")));
    EXPECT_FALSE(layout.contains(QStringLiteral("|101|")));
}

TEST_F(MealReportTest, ACompositionSheetWithoutRowsPrintsItsHeadings)
{
    // Each column exists but has no entries, so the sheet can look up its columns and finds zero
    // rows.
    TKoseiData empty(size_t(4 + NutritionPropertys->Count()));
    TPrintKosei(SheetFlags(), &empty).PrintMain(TQXPageSize::psA3yoko);
    const TReportReader report = Printed();
    ASSERT_GE(report.PageCount(), 1);
    EXPECT_GT(report.Pages[0].SizeOf(QStringLiteral("食品群")), 0);
    EXPECT_GT(report.Pages[0].SizeOf(QStringLiteral("(g)")), 0);
    for (const TReportPage& page : report.Pages)
        EXPECT_FALSE(page.Layout.contains(QStringLiteral("穀類"))) << page.Layout.toStdString();
}

TEST_F(MealReportTest, TheBalanceSheetAveragesOverTheDaysWithMenus)
{
    // Menus on 20 of the 30 days of June; only some days have counts, which does not matter.
    const int rice = IngredientOfGroup(1);
    // Nineteen days of 100 and day 3 with 160 give 2060; over the 20 days with menus that is 103,
    // whereas over all 30 days it would be about 68.7.
    for (int d = 1; d <= 20; ++d)
        AddLine(QDate(2024, 6, d), 2, 30, 1, QStringLiteral("ごはん"), rice, d == 3 ? 160 : 100);
    AddCount(QDate(2024, 6, 1), 2, 10, 0);
    FillPeriod(QDate(2024, 6, 1), QDate(2024, 6, 30));
    TCalcFlags flags = SheetFlags();
    flags.Title2 = QStringLiteral("2024年6月");
    TPrintGunNikkei sheet(2024, 6, flags);
    EXPECT_EQ(sheet.DayCnt, 20);
    // The first group with grams is the one under test, since a single ingredient was entered.
    const auto group = std::find_if(sheet.Nikkei.begin(), sheet.Nikkei.end(),
                                    [](const TNikkeiData& g) { return g.Sokei > 0; });
    ASSERT_NE(group, sheet.Nikkei.end());
    ASSERT_EQ(group->Nikkei.size(), 30u);
    EXPECT_DOUBLE_EQ(group->Sokei, 2060);
    EXPECT_DOUBLE_EQ(sheet.Average(*group), 103);
    sheet.PrintMain(TQXPageSize::psA4tate);
    const TReportReader report = Printed();
    ASSERT_GE(report.PageCount(), 1);
    const TReportPage& page = report.Pages[0];
    EXPECT_EQ(page.SizeOf(QStringLiteral("栄養出納表")), 20);
    EXPECT_EQ(page.SizeOf(QStringLiteral("2024年6月")), 12);
    // Day 20 has grams, day 21 none (an empty cell), then the total and the average.
    const QString row = QStringLiteral("|") + group->Syou_Name + QStringLiteral("|100|100|160|");
    EXPECT_TRUE(page.Layout.contains(row)) << page.Layout.toStdString();
    // The ten days without menus print no text, so the layout goes from the 100 of day 20 straight
    // to the total.
    EXPECT_TRUE(page.Layout.contains(QStringLiteral("|100|2060|103.00|"))) << page.Layout.toStdString();
    // A group without grams: no day values, 0 in its total.
    EXPECT_TRUE(page.Layout.contains(QStringLiteral("|0|0.00|"))) << page.Layout.toStdString();
}
