/*
 * Checks rounding and number formatting in three ways: against tables of known results, against
 * each other over a large generated set, and against the SQL functions of the same names on an
 * open connection. The functions meant to agree are RoundHalfUp, FormatFixed and FormatFloat;
 * Round follows a different rule for halves. Most tests stand alone, but the one for values that
 * are not finite swaps in a reporter shared by the whole process and has to take it out again.
 */
#include "platform/db/connection.h"
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

TEST(Numbers, RoundHalfUpWorksOnTheDecimalValue)
{
    // Values whose binary form lies just below the half: plain x*10^n+0.5 gets them wrong.
    struct Case {
        double x;
        int n;
        double expected;
    };
    // Halves move away from zero, so -1.005 gives -1.01, not -1.00. A negative count of places
    // acts as 0 here: 7.4 with n = -1 gives 7, where rounding to tens would give 10.
    const Case cases[] = {
        {1.005, 2, 1.01}, {0.285, 2, 0.29}, {1.255, 2, 1.26}, {10.075, 2, 10.08}, {0.145, 2, 0.15},
        {2.5, 0, 3},      {2.344, 2, 2.34}, {2.346, 2, 2.35}, {7.4, -1, 7},       {9.995, 2, 10.0},
        {-1.005, 2, -1.01}, {0.0, 1, 0.0},  {123456.45, 1, 123456.5},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RoundHalfUp(c.x, c.n), c.expected) << c.x << " to " << c.n;
}

TEST(Numbers, RoundHalfUpAgreesWithTheDecimalTextForManyValues)
{
    // RoundHalfUp and FormatFloat compute most values arithmetically; FormatFixed always goes
    // through the decimal digits. All must give the same number, bit for bit (a zero always
    // positive), and FormatFloat the same text. The values
    // mix plain random ones, computed products as a summary makes them, exact halves with their
    // binary neighbours, and magnitudes at the edges of the arithmetic road.
    std::mt19937_64 random(16);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> places(0, 4);
    std::uniform_int_distribution<int> tenths(0, 10000);
    std::vector<std::pair<double, int>> values;
    for (int i = 0; i < 60000; ++i) {
        const int n = places(random);
        const double sign = (i % 2) ? -1.0 : 1.0;
        // This second draw from places is independent of n and sets the magnitude: the factor runs
        // from 10^-2 to 10^6 in steps of 100.
        values.emplace_back(sign * unit(random) * std::pow(10.0, places(random) * 2 - 2), n);
        values.emplace_back(sign * (tenths(random) / 10.0) * (tenths(random) / 10.0) / 100.0, n);
        // Builds a number whose last digit is a 5 just past place n: with n = 2 and a floor of 100
        // it is 100.5 / 100 = 1.005.
        const double half = (std::floor(unit(random) * 1e5) + 0.5) / std::pow(10.0, n);
        values.emplace_back(sign * half, n);
        values.emplace_back(sign * std::nextafter(half, 0.0), n);
        values.emplace_back(sign * std::nextafter(half, 1e300), n);
    }
    for (double edge : {0.0, -0.0, 1e-300, 5e-5, 999999999999.5, 1e12 - 0.25, 1e12 + 0.5, 123456789.0449999})
        for (int n = 0; n <= 16; ++n)
            values.emplace_back(edge, n);
    for (const auto& [x, n] : values) {
        const double fast = RoundHalfUp(x, n);
        const QString decimal = FormatFixed(x, n);
        const double text = decimal.toDouble();
        // Comparing bytes also tells -0.0 from 0.0, which == would accept as equal. If -0.04 to
        // one place came back as -0.0 while its text reads "0.0", this would fail.
        ASSERT_EQ(std::memcmp(&fast, &text, sizeof fast), 0)
            << qPrintable(QString::number(x, 'g', 17)) << " to " << n << ": " << fast << " vs " << text;
        const QString picture = n == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(n, QLatin1Char('0'));
        ASSERT_EQ(FormatFloat(picture, x), decimal) << qPrintable(QString::number(x, 'g', 17)) << " to " << n;
    }
}

// An exact half goes to the even neighbour, so 1.5 and 2.5 both give 2, whereas RoundHalfUp(2.5,
// 0) gives 3. Anything past the half, such as 2.51, goes to the nearest integer.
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
    // A # after the point shows a digit only when there is one: "0.0#" turns 2.5 into "2.5" but
    // 2.567 into "2.57". A lone # still prints 0, and -0.04 loses its sign once it has rounded to
    // zero.
    const Case cases[] = {
        {"0", 12.5, "13"},          {"0.0", 1.25, "1.3"},       {"0.00", 1.005, "1.01"},
        {"0.00", 0, "0.00"},        {"#,##0", 1234567.5, "1,234,568"}, {"0.0#", 2.5, "2.5"},
        {"0.0#", 2.567, "2.57"},    {"0.0", -0.04, "0.0"},      {"0.0", -3.25, "-3.3"},
        {"0.0g", 3.14, "3.1g"},     {"#", 0, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFloat(QString::fromLatin1(c.pattern), c.x), QString::fromLatin1(c.expected)) << c.pattern;
    // Text around the picture stays as it is, whatever its characters; a pattern used before
    // formats the same again.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(FormatFloat(QStringLiteral("約#,##0.0ｇ"), -12345.67), QStringLiteral("約-12,345.7ｇ"));
    EXPECT_EQ(FormatFixed(10.075, 2), QStringLiteral("10.08"));
    EXPECT_EQ(FormatDecimals(QStringLiteral("0.00")), 2);
    EXPECT_EQ(FormatDecimals(QStringLiteral("0")), 0);
}

TEST(Numbers, ComputedValuesRoundTheSameInCodeInPicturesAndInSql)
{
    // Figures the program computes land one binary step below their half: 87.5 g × 20.4 g/100 g
    // is 17.849999999999998. The decimal value they stand for is what rounds.
    struct Case {
        double x;
        int n;
        const char* expected;
    };
    const Case cases[] = {
        {87.5 * 20.4 / 100, 1, "17.9"}, {90 * 0.35 / 100.0, 2, "0.32"}, {1.15 * 3, 1, "3.5"},
        {350 * 0.7 / 100, 1, "2.5"},    {1.005, 2, "1.01"},              {0.145, 2, "0.15"},
        {10.075, 2, "10.08"},           {2.675, 2, "2.68"},              {-1.005, 2, "-1.01"},
        {0.02 / 0.8, 2, "0.03"},        {1e-7, 2, "0.00"},               {123456789012.345, 2, "123456789012.35"},
        {0.1 + 0.2, 1, "0.3"},          {4.35, 1, "4.4"},                {1e20, 0, "100000000000000000000"},
    };
    QTemporaryDir dir;
    db::Connection con;
    // No table is created, since opening the connection is enough to make both SQL functions
    // callable. The folder is declared before the connection, so the connection is destroyed
    // first.
    ASSERT_TRUE(con.Open(dir.filePath(QStringLiteral("n.db")), db::OpenMode::Create));
    for (const Case& c : cases) {
        const QString expected = QString::fromLatin1(c.expected);
        const QString picture = c.n == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(c.n, QLatin1Char('0'));
        EXPECT_DOUBLE_EQ(RoundHalfUp(c.x, c.n), expected.toDouble()) << c.expected;
        EXPECT_EQ(FormatFixed(c.x, c.n), expected);
        EXPECT_EQ(FormatFloat(picture, c.x), expected);
        QVariant rounded;
        QVariant formatted;
        ASSERT_TRUE(con.Scalar(QStringLiteral("SELECT RoundHalfUp(?, ?)"), rounded, {c.x, c.n}));
        ASSERT_TRUE(con.Scalar(QStringLiteral("SELECT FormatFloat(?, ?)"), formatted, {picture, c.x}));
        EXPECT_DOUBLE_EQ(rounded.toDouble(), expected.toDouble()) << c.expected;
        EXPECT_EQ(formatted.toString(), expected);
    }
}

namespace {
QStringList gReported;
void Collect(const QString& line)
{
    gReported << line;
}
} // namespace

TEST(Numbers, ValuesThatAreNoNumberShowEmptyAndAreReported)
{
    gReported.clear();
    SetNonFiniteReporter(Collect);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(FormatFloat(QStringLiteral("0.0"), nan), QString());
    EXPECT_EQ(FormatFloat(QStringLiteral("#,##0"), -inf), QString());
    EXPECT_EQ(FormatFixed(inf, 2), QString());
    EXPECT_EQ(Round(nan), 0);
    EXPECT_TRUE(std::isnan(RoundHalfUp(nan, 1)));
    // Reset before the ASSERT below, which leaves the test on failure and would otherwise keep
    // Collect installed for later tests.
    SetNonFiniteReporter(nullptr);
    // Five calls above receive a value that is not finite, yet four lines are expected, so one of
    // them stays silent. The first line carries the function, its picture and the value.
    ASSERT_EQ(gReported.size(), 4);
    EXPECT_EQ(gReported[0], QStringLiteral("FormatFloat[0.0]-[nan] ERR!"));
}
