// The net and prepared amounts of a dish line: each step rounded half away from zero on the
// decimal value, also where the binary quotient lies on the other side of the half.

#include "food/dishes/dish_amounts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct Conversion {
    double amount;
    double Haiki;
    double Wca;
    double expected;
};

} // namespace

TEST(RyAmounts, NetToPrepared)
{
    const Conversion cases[] = {
        {50, 10, 0, 55.56},    // 50 ÷ 0.9 = 55.555…
        {50, 10, 200, 27.78},  // 55.56 × 0.5
        {0.46, 20, 0, 0.58},   // 0.575: the binary quotient lies below it
        {0.02, 20, 0, 0.03},   // 0.025: the binary quotient 0.024999… lies below it
        {0.82, 0, 80, 1.03},   // 1.025 after the weight change
        {1.18, 20, 0, 1.48},   // 1.475, binary 1.4749…
        {12.5, 0, 0, 12.5},    // no refuse, no weight change
        {12.5, 0, -5, 12.5},   // a weight change below 0 counts as none
        {0, 35, 250, 0},
    };
    for (const Conversion& c : cases) {
        const std::optional<double> prepared = JunbiFromSyoumi(c.amount, c.Haiki, c.Wca);
        ASSERT_TRUE(prepared) << c.amount;
        EXPECT_DOUBLE_EQ(*prepared, c.expected) << c.amount << " refuse " << c.Haiki << " weight change " << c.Wca;
    }
    // With everything refused nothing of the prepared amount remains to be computed.
    EXPECT_FALSE(JunbiFromSyoumi(50, 100, 0));
    EXPECT_FALSE(JunbiFromSyoumi(50, 120, 150));
}

TEST(RyAmounts, PreparedToNet)
{
    const Conversion cases[] = {
        {100, 15, 250, 212.5}, // 85 × 2.5
        {8.5, 5, 0, 8.08},     // 8.075, binary 8.0749…
        {0.3, 5, 0, 0.29},     // 0.285, binary 0.2849…
        {1.15, 10, 0, 1.04},   // 1.035
        {55.56, 10, 0, 50},
        {40, 0, 0, 40},
        {40, 100, 0, 0},       // everything refused
        {40, 130, 0, 0},       // never below nothing
    };
    for (const Conversion& c : cases)
        EXPECT_DOUBLE_EQ(SyoumiFromJunbi(c.amount, c.Haiki, c.Wca), c.expected) << c.amount << " refuse " << c.Haiki;
}

TEST(RyAmounts, AmountsRoundOnTheirDecimalValue)
{
    EXPECT_DOUBLE_EQ(RoundAmount(1.005), 1.01);
    EXPECT_DOUBLE_EQ(RoundAmount(0.145), 0.15);
    EXPECT_DOUBLE_EQ(RoundAmount(10.075), 10.08);
    EXPECT_DOUBLE_EQ(RoundAmount(999999.995), 1000000);
    EXPECT_DOUBLE_EQ(RoundAmount(2.004999), 2);
}

TEST(RyAmounts, GramsPerServing)
{
    EXPECT_DOUBLE_EQ(GramsPerServing(3, 120, 4), 90);
    EXPECT_DOUBLE_EQ(GramsPerServing(30, 1, 2), 15);
    // A dish without servings counts as one serving: never an infinite amount.
    EXPECT_DOUBLE_EQ(GramsPerServing(3, 120, 0), 360);
    EXPECT_TRUE(std::isfinite(GramsPerServing(3, 120, -1)));
}
