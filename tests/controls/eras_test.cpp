/*
 * Checks the conversion between dates and era years in both directions, on the days where one era
 * gives way to the next, and the era codes in date patterns.
 */
#include "controls/eras.h"
#include "qt_print.h"

#include <gtest/gtest.h>

TEST(Eras, BothWaysAtEveryBoundary)
{
    struct Case {
        QDate date;
        const char* era;
        int eraYear;
    };
    const Case cases[] = {
        {QDate(1867, 12, 31), "", 0},    {QDate(1868, 1, 1), "明治", 1},  {QDate(1873, 1, 1), "明治", 6},
        {QDate(1912, 7, 29), "明治", 45}, {QDate(1912, 7, 30), "大正", 1}, {QDate(1926, 12, 24), "大正", 15},
        {QDate(1926, 12, 25), "昭和", 1}, {QDate(1989, 1, 7), "昭和", 64}, {QDate(1989, 1, 8), "平成", 1},
        {QDate(2019, 4, 30), "平成", 31}, {QDate(2019, 5, 1), "令和", 1},  {QDate(2024, 6, 16), "令和", 6},
    };
    for (const Case& c : cases) {
        // Negative for a date before the first era, which then has an empty name and year 0.
        const int index = EraIndexOf(c.date);
        EXPECT_EQ(index < 0 ? QString() : Eras()[index].Name, QString::fromUtf8(c.era)) << c.date.toString().toStdString();
        EXPECT_EQ(EraYearOf(c.date), c.eraYear);
        if (index >= 0) {
            // The way back: 明治 6 is 1868 + 6 - 1 = 1873.
            EXPECT_EQ(GregorianYearOf(index, c.eraYear), c.date.year());
        }
    }
}

TEST(Eras, FormatsWithEraPatterns)
{
    // A doubled e pads the era year to two digits, a single e does not.
    EXPECT_EQ(FormatEraDate(QDate(2024, 6, 16), QStringLiteral("ggg ee 年 mm 月 dd 日")),
              QStringLiteral("令和 06 年 06 月 16 日"));
    EXPECT_EQ(FormatEraDate(QDate(1989, 1, 8), QStringLiteral("ggge年")), QStringLiteral("平成1年"));
    EXPECT_EQ(FormatEraDate(QDate(2024, 6, 16), QStringLiteral("yyyy 年 mm 月 dd 日")),
              QStringLiteral("2024 年 06 月 16 日"));
}
