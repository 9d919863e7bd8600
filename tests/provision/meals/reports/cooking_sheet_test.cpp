/*
 * Prints the cooking sheet for a stored calendar and checks its pages: one for each day, the
 * amounts for the persons served, the memos, the repeated headings and the wrapping of long names.
 * A test stores dishes with AddLine and persons with AddCount, names the days with FillPeriod and
 * then prints; the sheet finds the calendar by the code in the flags. Beyond the texts, the last
 * test looks at where lines and captions are drawn.
 */
#include "provision/meals/reports/cooking_sheet.h"

#include "meal_report_fixture.h"

#include <algorithm>

namespace {

// Adds the flags and the print-and-read step that the tests share; the menu data and the shell
// come from the base fixture.
class CookingSheetTest : public MealReportTest {
protected:
    TCalcFlags Flags(bool memo) const
    {
        TCalcFlags flags;
        flags.FileType = TSVFileType::ftPMCallender;
        // The sheet is told which calendar to print by its code, not by the code of the meal
        // document.
        flags.DCode = meal->DiaryCD();
        flags.Title1 = QStringLiteral("みどり園");
        flags.PageSize = int(TQXPageSize::psA3tate);
        flags.Flag1 = memo;
        return flags;
    }
    // Prints the sheet and reads it back.
    TReportReader Print(bool memo)
    {
        TCKOndatePrint sheet;
        sheet.PrintMain(Flags(memo));
        return Printed();
    }
};

} // namespace

TEST_F(CookingSheetTest, ADayAPageWithItsDateAndTheAmountsForThePersonsServed)
{
    for (int d = 1; d <= 3; ++d) {
        const QDate day(2024, 4, d);
        AddLine(day, 2, 30, 1, QStringLiteral("ごはん"), 82, 12.5, QStringLiteral("大盛り"));
        AddCount(day, 2, 30, 5);
    }
    FillPeriod(QDate(2024, 4, 1), QDate(2024, 4, 3));
    const TReportReader report = Print(true);
    EXPECT_EQ(report.Problem(), QString());
    ASSERT_EQ(report.PageCount(), 3);
    const char* dates[] = {"2024年4月1日(月)", "2024年4月2日(火)", "2024年4月3日(水)"};
    for (int p = 0; p < 3; ++p) {
        const TReportPage& page = report.Pages[size_t(p)];
        EXPECT_EQ(page.SizeOf(QString::fromUtf8(dates[p])), 14) << p;
        EXPECT_EQ(page.SizeOf(QStringLiteral("献立指示書")), 20);
        EXPECT_EQ(page.SizeOf(QStringLiteral("みどり園")), 14);
        // 30 recipients and 5 staff; 12.5 g each.
        EXPECT_EQ(page.SizeOf(QStringLiteral("昼食(35人)")), 14) << page.Layout.toStdString();
        // The first two amounts are for one person, the last two for all: 12.5 × 35 = 437.5.
        // Leaving out the staff would give 12.5 × 30 = 375.
        EXPECT_TRUE(page.Layout.contains(QStringLiteral("|12.50|12.50|437.50|437.50|"))) << page.Layout.toStdString();
        EXPECT_EQ(page.SizeOf(QStringLiteral("料理名 : メモ")), 14);
        EXPECT_EQ(page.SizeOf(QStringLiteral("ごはん : 大盛り")), 13);
    }
}

TEST_F(CookingSheetTest, MemosOnlyWhenAskedAndTwoDishesOfOnePositionStayApart)
{
    const QDate day(2024, 4, 1);
    // Dish 30 and, below, dish 31 share the meal and position 1. A sheet that told dishes apart by
    // position would merge them and lose one of the names.
    AddLine(day, 2, 30, 1, QStringLiteral("ごはん"), 82, 100, QStringLiteral("大盛り"));
    // A second dish at the same position, without a memo.
    AddLine(day, 2, 31, 1, QStringLiteral("みそ汁"), 82, 50);
    AddCount(day, 2, 10, 0);
    FillPeriod(day, day);
    {
        const TReportReader report = Print(false);
        ASSERT_EQ(report.PageCount(), 1);
        const QString layout = report.Pages[0].Layout;
        EXPECT_TRUE(layout.contains(QStringLiteral("|料理名|"))) << layout.toStdString();
        EXPECT_TRUE(layout.contains(QStringLiteral("|ごはん|"))) << layout.toStdString();
        EXPECT_FALSE(layout.contains(QStringLiteral("大盛り")));
        EXPECT_TRUE(layout.contains(QStringLiteral("|みそ汁|"))) << layout.toStdString();
    }
    // The first report is out of scope by now, and the old shell is destroyed before its successor
    // is built.
    shell.reset();
    shell = std::make_unique<FakeShell>();
    const TReportReader report = Print(true);
    const QString layout = report.Pages[0].Layout;
    EXPECT_TRUE(layout.contains(QStringLiteral("|ごはん : 大盛り|"))) << layout.toStdString();
    EXPECT_TRUE(layout.contains(QStringLiteral("|みそ汁|"))) << layout.toStdString();
}

TEST_F(CookingSheetTest, ALongDayRepeatsItsThreeHeadingRows)
{
    const QDate day(2024, 4, 1);
    // Each dish gets its own code, 40 to 79, and its own position, 1 to 40, so none can merge and
    // the day has to run over a page.
    for (int dish = 0; dish < 40; ++dish)
        AddLine(day, 2, 40 + dish, dish + 1, QStringLiteral("料理%1").arg(dish + 1), 82, 10);
    AddCount(day, 2, 10, 0);
    FillPeriod(day, day);
    const TReportReader report = Print(true);
    ASSERT_GE(report.PageCount(), 2);
    for (const TReportPage& page : report.Pages) {
        // One caption at least from each heading row, so a page that repeats just a part of the
        // heading fails.
        for (const char* heading : {"食事（人数）", "料理名 : メモ", "材料名", "備　考"})
            EXPECT_EQ(page.SizeOf(QString::fromUtf8(heading)), 14) << heading;
    }
    // The last dish on the last page shows that the text goes on to its end and is not cut off at
    // a page break.
    EXPECT_TRUE(report.Pages.back().Layout.contains(QStringLiteral("料理40")));
}

TEST_F(CookingSheetTest, EachPairOfAmountsHasItsCaptionAndALongNameWrapsWhole)
{
    const QDate day(2024, 4, 1);
    AddLine(day, 2, 30, 1, QStringLiteral("冷奴"), 2342, 5);
    AddCount(day, 2, 10, 0);
    FillPeriod(day, day);
    const TReportReader report = Print(false);
    ASSERT_EQ(report.PageCount(), 1);
    const TReportPage& page = report.Pages[0];
    EXPECT_TRUE(page.Layout.contains(QStringLiteral("|一人当り|総量|"))) << page.Layout.toStdString();
    // The name goes on in a second line after its last blank that fits, in its own type.
    EXPECT_TRUE(page.Layout.contains(QStringLiteral("|17007 ＜調味料類＞　（しょうゆ類）|こいくちしょうゆ|")))
        << page.Layout.toStdString();
    EXPECT_EQ(page.SizeOf(QStringLiteral("こいくちしょうゆ")), 12);
    // No rule runs into a caption from above: each upright line within a caption's width stands
    // below its baseline.
    const auto caption = [&page](const QString& text) {
        const auto it = std::find_if(page.Texts.begin(), page.Texts.end(), [&](const DrawnText& t) { return t.Text == text; });
        // A missing caption gives an empty DrawnText, which the check of its text below turns into
        // a failure before its position is used.
        return it == page.Texts.end() ? DrawnText() : *it;
    };
    for (const QString& text : {QStringLiteral("一人当り"), QStringLiteral("総量")}) {
        const DrawnText found = caption(text);
        ASSERT_EQ(found.Text, text);
        // These characters are full-width, each as wide as the type size, so a caption of four
        // characters at size 14 would take 56.
        const double width = found.Size * double(text.size());
        for (const DrawnLine& line : page.Lines) {
            if (line.X1 == line.X2 && line.X1 > found.X && line.X1 < found.X + width) {
                // Y grows upwards on the page, so the larger Y is the upper end of the line, and
                // it has to stay below the baseline of the caption.
                EXPECT_LT(std::max(line.Y1, line.Y2), found.Y) << text.toStdString() << " at " << line.X1;
            }
        }
    }
}
