#include "platform/numbers.h"

#include <gtest/gtest.h>

TEST(Numbers, RoundHalfUpWorksOnTheDecimalValue)
{
    // Values whose binary form lies just below the half: plain x*10^n+0.5 gets them wrong.
    struct Case {
        double x;
        int n;
        double expected;
    };
    const Case cases[] = {
        {1.005, 2, 1.01}, {0.285, 2, 0.29}, {1.255, 2, 1.26}, {10.075, 2, 10.08}, {0.145, 2, 0.15},
        {2.5, 0, 3},      {2.344, 2, 2.34}, {2.346, 2, 2.35}, {7.4, -1, 7},       {9.995, 2, 10.0},
        {-1.005, 2, -1.01}, {0.0, 1, 0.0},  {123456.45, 1, 123456.5},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RoundHalfUp(c.x, c.n), c.expected) << c.x << " to " << c.n;
}

TEST(Numbers, RoundIsHalfToEven)
{
    EXPECT_EQ(Round(0.5), 0);
    EXPECT_EQ(Round(1.5), 2);
    EXPECT_EQ(Round(2.5), 2);
    EXPECT_EQ(Round(-2.5), -2);
    EXPECT_EQ(Round(2.51), 3);
}

TEST(Numbers, FormatPictures)
{
    struct Case {
        const char* pattern;
        double x;
        const char* expected;
    };
    const Case cases[] = {
        {"0", 12.5, "13"},          {"0.0", 1.25, "1.3"},       {"0.00", 1.005, "1.01"},
        {"0.00", 0, "0.00"},        {"#,##0", 1234567.5, "1,234,568"}, {"0.0#", 2.5, "2.5"},
        {"0.0#", 2.567, "2.57"},    {"0.0", -0.04, "0.0"},      {"0.0", -3.25, "-3.3"},
        {"0.0g", 3.14, "3.1g"},     {"#", 0, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFloat(QString::fromLatin1(c.pattern), c.x), QString::fromLatin1(c.expected)) << c.pattern;
    EXPECT_EQ(FormatFixed(10.075, 2), QStringLiteral("10.08"));
    EXPECT_EQ(FormatDecimals(QStringLiteral("0.00")), 2);
    EXPECT_EQ(FormatDecimals(QStringLiteral("0")), 0);
}
