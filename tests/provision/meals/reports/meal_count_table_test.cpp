/*
 * Prints the monthly table of meal counts and checks the texts read back from the page. Counts go
 * straight into w_ParsonCount under the diary code of a stored meal, and Print hands the same code
 * to TPrintPCount. RowAfter then cuts cells out of the page's layout string, in which the drawn
 * texts are separated by bars. Counts have to be stored before Print runs, since the report is
 * made and read back within that call.
 */
#include "provision/meals/reports/meal_count_table.h"

#include "core/app_context.h"
#include "provision/meals/provided_meal.h"

#include "menu_calendar_fixture.h"

namespace {

class MealCountTableTest : public MenuCalendarReportTest {
protected:
    void SetUp() override
    {
        MenuCalendarReportTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so without this check
        // StoredMeal would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        meal = StoredMeal(QStringLiteral("みどり園"));
    }
    void Count(const QDate& date, int mealCode, int type, int count)
    {
        Exec(QStringLiteral("INSERT INTO w_ParsonCount (ProvideMeal, Date, Meal, type, Count) VALUES (?, ?, ?, ?, ?)"),
             {meal->DiaryCD(), date, mealCode, type, count});
    }
    TReportReader Print(const QDate& month)
    {
        return Printed([&] { TPrintPCount().Print(*meal, meal->DiaryCD(), month, TQXPageSize::psA3yoko); });
    }
    // The texts of the row whose first cell is `caption`, up to the next caption.
    static QStringList RowAfter(const TReportPage& page, const QString& caption, int cells)
    {
        const QStringList all = page.Layout.split(QLatin1Char('|'));
        const qsizetype at = all.indexOf(caption);
        // A missing caption gives an empty list, and mid() stops at the end of the page, so the
        // result can be shorter than `cells`.
        return at < 0 ? QStringList() : all.mid(at + 1, cells);
    }

    TProvideMealFile* meal = nullptr;
};

} // namespace

TEST_F(MealCountTableTest, FebruaryHasAColumnPerDayOfItsYear)
{
    const struct {
        QDate Month;
        int Days;
    } cases[] = {{QDate(2024, 2, 10), 29}, {QDate(2023, 2, 10), 28}};
    for (const auto& c : cases) {
        const TReportReader report = Print(c.Month);
        ASSERT_EQ(report.PageCount(), 1);
        EXPECT_EQ(report.PageSize(), QSizeF(1192, 842));
        const TReportPage& page = report.Pages[0];
        EXPECT_EQ(page.SizeOf(QStringLiteral("食数表")), 22);
        EXPECT_EQ(page.SizeOf(QStringLiteral(" みどり園")), 16);
        EXPECT_EQ(page.SizeOf(QStringLiteral(" %1年2月").arg(c.Month.year())), 16);
        // The heading: 区分, 食事, the days, 合計 — the day count plus three columns.
        const QStringList heading = RowAfter(page, QStringLiteral("食事"), c.Days + 1);
        EXPECT_EQ(heading.first(), QStringLiteral("1"));
        // The list starts behind 食事, so day n stands at index n - 1: for February 2024 index 28
        // holds "29" and index 29 the 合計 heading.
        EXPECT_EQ(heading[c.Days - 1], QString::number(c.Days));
        EXPECT_EQ(heading[c.Days], QStringLiteral("合計"));
        // Without counts every total is 0.
        EXPECT_EQ(RowAfter(page, QStringLiteral("合計"), 1 + c.Days + 1).mid(c.Days + 1), QStringList{"0"});
    }
    // 1 February 2024 is a Thursday.
    const TReportPage page = Print(QDate(2024, 2, 1)).Pages[0];
    // The cells run on from the heading into the weekday row, so the two weekdays behind 合計 belong
    // to the 1st and the 2nd.
    EXPECT_EQ(RowAfter(page, QStringLiteral("29"), 3), (QStringList{"合計", "木", "金"}));
}

TEST_F(MealCountTableTest, DayCategoryAndMonthTotalsAddUpAndStrayRowsAreSkipped)
{
    // Type 0 adds up to 30 + 20 = 50 on day 1, type 1 to 5 on day 1 and 7 on day 30; the grand row
    // is then 55 and 7, with 62 for the month.
    Count(QDate(2024, 4, 1), 2, 0, 30);
    Count(QDate(2024, 4, 1), 2, 1, 5);
    Count(QDate(2024, 4, 1), 1, 0, 20);
    Count(QDate(2024, 4, 30), 4, 1, 7);
    // Neither a meal 1 to 4 nor a category 0 or 1: skipped.
    Count(QDate(2024, 4, 2), 5, 0, 900);
    Count(QDate(2024, 4, 2), 1, 2, 800);
    // Another month.
    Count(QDate(2024, 5, 1), 1, 0, 700);
    // The caption of the type 0 row is built from this name, so it has to be set before the print.
    Sorvane->CallingUser = QStringLiteral("利用者");
    const TReportReader report = Print(QDate(2024, 4, 1));
    ASSERT_EQ(report.PageCount(), 1);
    const TReportPage& page = report.Pages[0];
    const QString user = Sorvane->CallingUser;
    auto totals = [&](const QString& caption) {
        // April needs 31 cells: indexes 0 to 29 are its days and index 30 is the month total.
        const QStringList row = RowAfter(page, caption, 31);
        return QStringList{row.value(0), row.value(1), row.value(29), row.value(30)};
    };
    // Day 1, day 2, day 30 and the month.
    EXPECT_EQ(totals(user + QStringLiteral("合計")), (QStringList{"50", "0", "0", "50"}));
    EXPECT_EQ(totals(QStringLiteral("職員合計")), (QStringList{"5", "0", "7", "12"}));
    const QStringList all = page.Layout.split(QLatin1Char('|'));
    // 合計 is also a column heading higher up, so the last cell with exactly this text is the
    // caption of the grand total row.
    const QStringList grand = all.mid(all.lastIndexOf(QStringLiteral("合計")) + 1, 31);
    EXPECT_EQ((QStringList{grand.value(0), grand.value(1), grand.value(29), grand.value(30)}),
              (QStringList{"55", "0", "7", "62"}));
    for (const char* stray : {"900", "800", "700"})
        EXPECT_FALSE(all.contains(QString::fromUtf8(stray))) << stray;
    // Two stored rows have a meal or type outside the table, but a single log line is expected for
    // the whole print.
    EXPECT_EQ(LogLines().filter(QStringLiteral("TPrintPCount.SetData")).size(), 1);
}
