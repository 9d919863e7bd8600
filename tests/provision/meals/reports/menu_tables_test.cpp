/*
 * Prints the monthly, weekly and per-meal menu tables from stored day menus and checks titles,
 * dates, dishes, shading and page counts in the PDF read back. Each test first stores its days
 * with AddDay, then takes the store from Days(), gives it to a table and prints through Printed.
 * That order matters because Days() loads the rows present at the time of the call. DateCells
 * picks the date cells out of a page, which shows where each week begins and ends.
 */
#include "provision/meals/reports/meal_menu_table.h"
#include "provision/meals/reports/monthly_menu_table.h"
#include "provision/meals/reports/weekly_menu_table.h"

#include "menu_calendar_fixture.h"

namespace {

using MenuTableTest = MenuCalendarReportTest;

// The dates written into the cells of a page, in drawing order.
QStringList DateCells(const TReportPage& page)
{
    // The month part is optional, so both "1日(月)" and "1月1日(水)" match, while the anchors keep out
    // titles such as " 2024年12月".
    static const QRegularExpression date(QStringLiteral("^(\\d+月)?\\d+日\\(.\\)$"));
    QStringList dates;
    for (const DrawnText& t : page.Texts)
        if (date.match(t.Text).hasMatch())
            dates << t.Text;
    return dates;
}

} // namespace

TEST_F(MenuTableTest, TheMonthlyTableOfApril2024ReadsBackWithItsTitleDatesAndDishes)
{
    AddDay(QDate(2024, 4, 1), {{1, {QStringLiteral("トースト")}}, {2, {QStringLiteral("カレーライス")}}});
    TPrintKondate1 table(&Days());
    table.KansyokuOutPut = true;
    // The 15th is passed on purpose: the date only selects the month, and the first date cell must
    // still be the 1st.
    const TReportReader report = Printed([&] { table.Print(QStringLiteral("みどり園"), QDate(2024, 4, 15), TQXPageSize::psA3yoko); });
    ASSERT_GE(report.PageCount(), 1);
    EXPECT_EQ(report.PageSize(), QSizeF(1192, 842));
    const TReportPage& page = report.Pages[0];
    EXPECT_EQ(page.SizeOf(QStringLiteral("4月献立表")), 22);
    EXPECT_EQ(page.SizeOf(QStringLiteral(" 2024年")), 16);
    EXPECT_EQ(page.SizeOf(QStringLiteral(" みどり園")), 16);
    const QStringList dates = DateCells(page);
    ASSERT_FALSE(dates.isEmpty());
    EXPECT_EQ(dates.first(), QStringLiteral("1日(月)"));
    EXPECT_EQ(page.SizeOf(QStringLiteral("1日(月)")), 12);
    EXPECT_TRUE(dates.contains(QStringLiteral("6日(土)")));
    EXPECT_TRUE(page.Layout.contains(QStringLiteral("トースト"))) << page.Layout.toStdString();
    EXPECT_TRUE(page.Layout.contains(QStringLiteral("カレーライス")));
    EXPECT_FALSE(page.Layout.contains(QStringLiteral("作成日")));
}

TEST_F(MenuTableTest, TheFirstWeekIsShadedOnlyOnTheDaysOfTheMonth)
{
    // June 2024 begins on a Saturday, September 2024 on a Sunday.
    const struct {
        QDate Month;
        // Weeks run from Sunday to Saturday, so the first week holds one day of June 2024 and
        // seven of September 2024. The value only selects the weekday expected beside the 1st.
        int FirstWeekShaded;
    } cases[] = {{QDate(2024, 6, 1), 1}, {QDate(2024, 9, 1), 7}};
    for (const auto& c : cases) {
        TPrintKondate1 table(&Days());
        const TReportReader report = Printed([&] { table.Print(QStringLiteral("園"), c.Month, TQXPageSize::psA3yoko); });
        ASSERT_GE(report.PageCount(), 1);
        // Every day of the month is one shaded cell, whatever page it lands on.
        int shaded = 0;
        for (const TReportPage& page : report.Pages)
            shaded += page.Shaded;
        // Shaded cells are added up over all pages and must come to 30 for both months; shading a
        // neighbouring month's day in the first week would raise the sum.
        EXPECT_EQ(shaded, c.Month.daysInMonth()) << c.Month.toString().toStdString();
        const QStringList dates = DateCells(report.Pages[0]);
        ASSERT_FALSE(dates.isEmpty());
        EXPECT_EQ(dates.first(), QStringLiteral("1日(%1)").arg(c.FirstWeekShaded == 1 ? QStringLiteral("土") : QStringLiteral("日")));
    }
}

TEST_F(MenuTableTest, TheWeeklyTableHasAPagePerWeekOfTheMonth)
{
    const struct {
        QDate Month;
        // The page count is the number of Sunday-to-Saturday weeks the month touches. March 2024
        // has 5 days before its Friday start, and 5 + 31 = 36 days need 6 weeks; April 2024 has 1
        // + 30 = 31 and needs 5.
        int Pages;
    } cases[] = {
        {QDate(2024, 3, 1), 6},  // 31 days from a Friday
        {QDate(2024, 6, 1), 6},  // 30 days from a Saturday
        {QDate(2026, 2, 1), 4},  // 28 days from a Sunday
        {QDate(2024, 4, 1), 5},
    };
    for (const auto& c : cases) {
        TPrintKondate2 table(&Days());
        const TReportReader report = Printed([&] { table.Print(QStringLiteral("園"), c.Month, TQXPageSize::psA3yoko); });
        EXPECT_EQ(report.PageCount(), c.Pages) << c.Month.toString().toStdString();
    }
}

TEST_F(MenuTableTest, TheWeeklyTableShowsTheDaysOfTheNeighbouringMonthsWithTheirMonth)
{
    TPrintKondate2 december(&Days());
    const TReportReader dec = Printed([&] { december.Print(QStringLiteral("園"), QDate(2024, 12, 10), TQXPageSize::psA3yoko); });
    ASSERT_EQ(dec.PageCount(), 5);
    // The fifth week starts on 29 December and runs into January; only the days outside the
    // printed month carry a month in their text.
    EXPECT_EQ(DateCells(dec.Pages[4]).mid(0, 7),
              (QStringList{"29日(日)", "30日(月)", "31日(火)", "1月1日(水)", "1月2日(木)", "1月3日(金)", "1月4日(土)"}));
    EXPECT_EQ(dec.Pages[0].SizeOf(QStringLiteral("献立表")), 22);
    EXPECT_EQ(dec.Pages[0].SizeOf(QStringLiteral(" 2024年12月")), 16);

    // Days() replaces the store that `december` points to, so that table has to be printed before
    // this line.
    TPrintKondate2 january(&Days());
    const TReportReader jan = Printed([&] { january.Print(QStringLiteral("園"), QDate(2025, 1, 1), TQXPageSize::psA3yoko); });
    ASSERT_GE(jan.PageCount(), 1);
    // 1 January 2025 is a Wednesday, so three December days come first and the month's own days
    // follow without a month.
    EXPECT_EQ(DateCells(jan.Pages[0]).mid(0, 4), (QStringList{"12月29日(日)", "12月30日(月)", "12月31日(火)", "1日(水)"}));
}

TEST_F(MenuTableTest, WithoutTheSnackAWeekKeepsItsRowsAndLeavesTheSnackOut)
{
    // Meal positions 0 to 3 are 朝食, 昼食, 間食 (code 3), 夕食.
    QStringList many;
    // Fourteen dishes are more than the largest row count below, 12, so the lunch block overflows
    // in each case.
    for (int i = 1; i <= 14; ++i)
        many << QStringLiteral("品%1").arg(i);
    AddDay(QDate(2024, 4, 2), {{2, many}, {3, {QStringLiteral("おやつ")}}});
    const struct {
        bool Weekly;
        bool Snack;
        // The number of the last lunch dish that still fits. Leaving out the snack gives lunch one
        // more row in the monthly table and two more in the weekly one.
        int LunchRows;
    } cases[] = {{false, true, 5}, {false, false, 6}, {true, true, 10}, {true, false, 12}};
    // The height of a week block: the second week's date row (monthly), the grid's bottom line
    // (weekly); the same with and without the snack.
    double blockEnd[2][2] = {};
    // The first index of blockEnd is 1 for the weekly table, the second is 1 with the snack.
    for (const auto& c : cases) {
        std::unique_ptr<TPrintKondateWeekBase> table;
        if (c.Weekly)
            table = std::make_unique<TPrintKondate2>(&Days());
        else
            table = std::make_unique<TPrintKondate1>(&Days());
        table->KansyokuOutPut = c.Snack;
        const TReportReader report = Printed([&] { table->Print(QStringLiteral("園"), QDate(2024, 4, 1), TQXPageSize::psA3yoko); });
        ASSERT_GE(report.PageCount(), 1);
        const TReportPage& page = report.Pages[0];
        const std::string what = (c.Weekly ? "weekly" : "monthly") + std::string(c.Snack ? " with snack" : " without");
        EXPECT_TRUE(page.Layout.contains(QStringLiteral("|品%1|").arg(c.LunchRows))) << what;
        // The bars make the match cover a whole cell, so looking for 品1 would not find 品10. The
        // next dish must be cut off, not moved elsewhere on the page.
        EXPECT_FALSE(page.Layout.contains(QStringLiteral("|品%1|").arg(c.LunchRows + 1))) << what;
        EXPECT_EQ(page.Layout.contains(QStringLiteral("おやつ")), c.Snack) << what;
        if (c.Weekly) {
            // Y grows upwards on a PDF page, so the smallest Y of the drawn lines is the bottom of
            // the grid; the start value lies above any coordinate on the page.
            double lowest = 1e9;
            for (const DrawnLine& l : page.Lines)
                lowest = std::min({lowest, l.Y1, l.Y2});
            blockEnd[1][c.Snack] = lowest;
        } else {
            // 7 April 2024 is a Sunday and so opens the second week, right below the first block.
            blockEnd[0][c.Snack] = page.YOf(QStringLiteral("7日(日)"));
        }
    }
    // Two values left at their initial 0 would also compare equal, so this first makes sure a
    // position was found.
    EXPECT_NE(blockEnd[0][0], 0);
    EXPECT_EQ(blockEnd[0][0], blockEnd[0][1]);
    EXPECT_EQ(blockEnd[1][0], blockEnd[1][1]);
}

TEST_F(MenuTableTest, ThePerMealTableHasAPagePerMealWithTheEnergyLine)
{
    // Energy is rounded to whole kcal and salt to one decimal, padded to four characters: 2.46
    // becomes " 2.5".
    EXPECT_EQ(TPrintKondate3::EnergyText(523.4, 2.46), QStringLiteral("   エネルギー:523Kcal     食塩: 2.5g"));
    // Both values lie exactly on a half and go up, 1234.5 to 1235 and 12.25 to 12.3; rounding
    // halves to even would give 1234 and 12.2.
    EXPECT_EQ(TPrintKondate3::EnergyText(1234.5, 12.25), QStringLiteral("   エネルギー:1235Kcal     食塩:12.3g"));

    QStringList eight;
    for (int i = 1; i <= 8; ++i)
        eight << QStringLiteral("朝%1").arg(i);
    AddDay(QDate(2024, 4, 1), {{1, eight}}, true);
    AddDay(QDate(2024, 4, 2), {{1, eight}});
    // The reference is kept because a second call of Days() would destroy this store while the
    // table still uses it.
    TDiKoFiles& days = Days();
    // The energy line takes its figures from the calculated tables, so they have to be filled
    // before the print.
    FillCalcData(days, QDate(2024, 4, 1), QDate(2024, 4, 30));
    const QVariant ene = Value(QStringLiteral("SELECT Ene FROM w_CalcData_Meal_Nutrition WHERE KDay = '2024-04-01' AND Meal = 1"));
    const QVariant esa = Value(QStringLiteral("SELECT Esa FROM w_CalcData_Meal_Nutrition WHERE KDay = '2024-04-01' AND Meal = 1"));
    ASSERT_GT(ene.toDouble(), 0);

    TPrintKondate3 table(&days);
    const TReportReader report = Printed([&] { table.Print(QStringLiteral("みどり園"), QDate(2024, 4, 1), TQXPageSize::psA3yoko); });
    // One page per meal position, although dishes are stored for breakfast only.
    ASSERT_EQ(report.PageCount(), 4);
    EXPECT_EQ(report.PageSize(), QSizeF(1192, 842));
    const TReportPage& breakfast = report.Pages[0];
    EXPECT_EQ(breakfast.SizeOf(QStringLiteral("4月 朝食献立表")), 24);
    EXPECT_EQ(breakfast.SizeOf(QStringLiteral(" 2024年 みどり園")), 16);
    EXPECT_EQ(report.Pages[1].SizeOf(QStringLiteral("4月 昼食献立表")), 24);
    // The 1st has its ingredients: the energy line replaces its eighth dish; the 2nd keeps it.
    const QString energy = TPrintKondate3::EnergyText(ene.toDouble(), esa.toDouble());
    const QString layout = breakfast.Layout;
    const qsizetype first = layout.indexOf(QStringLiteral("1日(月)"));
    const qsizetype second = layout.indexOf(QStringLiteral("2日(火)"));
    ASSERT_TRUE(first >= 0 && second > first) << layout.toStdString();
    EXPECT_EQ(layout.count(energy), 1) << layout.toStdString();
    // Both days have eight dishes, so 朝7 appears twice, while 朝8 is left only in the column
    // without an energy line.
    EXPECT_EQ(layout.count(QStringLiteral("|朝8|")), 1);
    EXPECT_EQ(layout.count(QStringLiteral("|朝7|")), 2);
    // Energy lines are drawn in the column of the 1st, which comes before the 2nd in each row.
    EXPECT_LT(layout.indexOf(energy), layout.lastIndexOf(QStringLiteral("|朝8|")));
}
