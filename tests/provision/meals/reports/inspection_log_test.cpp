/*
 * Prints the inspection log for a range of days and checks that each day has its page with the
 * form, that a meal lists ten dishes at most, and which rows a day under edit is printed from.
 * AddDay stores the menus, and the log reads them through the day files that Days() gives. The
 * print call runs inside Printed(), which returns the finished report.
 */
#include "provision/meals/reports/inspection_log.h"

#include "menu_calendar_fixture.h"

using InspectionLogTest = MenuCalendarReportTest;

TEST_F(InspectionLogTest, EveryDayOfThePeriodGetsItsPageWithTheFormAndAtMostTenDishesAMeal)
{
    QStringList eleven;
    for (int i = 1; i <= 11; ++i)
        eleven << QStringLiteral("昼%1").arg(i);
    // The numbers are the meals: 1 is breakfast, 2 lunch, 3 the snack. April 2 gets no menu on
    // purpose, so the middle page has to come from the range and not from stored days.
    AddDay(QDate(2024, 4, 1), {{2, eleven}, {3, {QStringLiteral("おやつ")}}});
    AddDay(QDate(2024, 4, 3), {{1, {QStringLiteral("みそ汁")}}});
    TPrintKensyoku log(&Days());
    const TReportReader report =
        Printed([&] { log.Print(QStringLiteral("みどり園"), QDate(2024, 4, 1), QDate(2024, 4, 3), TQXPageSize::psA4yoko); });
    ASSERT_EQ(report.PageCount(), 3);
    EXPECT_EQ(report.PageSize(), QSizeF(842, 596));
    const QString days[] = {" 2024年4月1日(月)", " 2024年4月2日(火)", " 2024年4月3日(水)"};
    for (int p = 0; p < 3; ++p) {
        const TReportPage& page = report.Pages[size_t(p)];
        EXPECT_EQ(page.SizeOf(QStringLiteral("検食簿")), 22);
        EXPECT_EQ(page.SizeOf(days[p]), 14) << p;
        EXPECT_EQ(page.SizeOf(QStringLiteral(" みどり園")), 14);
        // The form, the meal names, the stamp titles' box and the remarks box on every page, the
        // day without a menu included.
        for (const char* text : {"朝食", "間食", "夕食", "喫食時間", "検食者", "柔らかい", "残食", "所感"})
            EXPECT_TRUE(page.Layout.contains(QString::fromUtf8(text))) << p << " " << text;
        EXPECT_EQ(page.SizeOf(QStringLiteral("喫食時間")), 11);
    }
    const QString first = report.Pages[0].Layout;
    // The bars make the match exact; without them 昼1 would also be found at the start of 昼10.
    EXPECT_TRUE(first.contains(QStringLiteral("|昼1|")));
    EXPECT_TRUE(first.contains(QStringLiteral("|昼10|")));
    EXPECT_FALSE(first.contains(QStringLiteral("昼11")));
    EXPECT_TRUE(first.contains(QStringLiteral("おやつ")));
    EXPECT_FALSE(report.Pages[1].Layout.contains(QStringLiteral("昼1")));
    EXPECT_TRUE(report.Pages[2].Layout.contains(QStringLiteral("みそ汁")));
}

TEST_F(InspectionLogTest, ADayOpenAndChangedInItsEditorPrintsItsWorkRows)
{
    AddDay(QDate(2024, 4, 1), {{1, {QStringLiteral("保存済み")}}});
    TDiKoFiles& days = Days();
    TDiKoFile* day = days.SerchDateItem(QDate(2024, 4, 1));
    ASSERT_TRUE(day);
    ASSERT_TRUE(day->LoadForWorks());
    // Only the work copy made by LoadForWorks is changed, so the stored row and the work row have
    // different names and the page shows which one was read.
    Exec(QStringLiteral("UPDATE w_D_Ry SET Name = '編集中' WHERE Diary = ? AND Ko = ?"), {diary->FileCode(), day->FileCode()});
    // The day counts as changed only with this flag; the update above went past the day object.
    day->SetEdited(true);
    TPrintKensyoku log(&days);
    const TReportReader report =
        Printed([&] { log.Print(QStringLiteral("園"), QDate(2024, 4, 1), QDate(2024, 4, 1), TQXPageSize::psA4yoko); });
    ASSERT_EQ(report.PageCount(), 1);
    EXPECT_TRUE(report.Pages[0].Layout.contains(QStringLiteral("編集中")));
    EXPECT_FALSE(report.Pages[0].Layout.contains(QStringLiteral("保存済み")));
}

TEST_F(InspectionLogTest, AnEndBeforeTheStartGivesOneEmptyPage)
{
    TPrintKensyoku log(&Days());
    const TReportReader report =
        Printed([&] { log.Print(QStringLiteral("園"), QDate(2024, 4, 2), QDate(2024, 4, 1), TQXPageSize::psA4yoko); });
    ASSERT_EQ(report.PageCount(), 1);
    // The one page has no form, so a range without days does not count as a day without a menu.
    EXPECT_FALSE(report.Pages[0].Layout.contains(QStringLiteral("喫食時間")));
}
