/*
 * Checks the arithmetic behind an energy requirement with hand-worked figures and no database.
 * Basal metabolism comes first, by a chosen method. EnergyRequirement then multiplies it by an
 * activity level and adds storage and a further addition, and EnergyAtPercent scales the sum and
 * rounds it to whole kcal. The calls share no state, so each expectation stands alone.
 */
#include "diary/intake/energy_equations.h"

#include "platform/numbers.h"

#include <gtest/gtest.h>

namespace {

TBodyData Body(int sex, double age, double height, double weight)
{
    return {.Sex = sex, .Preg = 0, .Age = age, .Height = height, .Weight = weight};
}

// The expected figures are literals with two decimals, so a result has to be rounded the same way
// before EXPECT_DOUBLE_EQ, which tolerates only a few units in the last place, can match it.
double Kcal2(double kcal)
{
    return RoundHalfUp(kcal, 2);
}

} // namespace

TEST(EnergyEquations, BasalMetabolismByMethod)
{
    struct Case {
        const char* who;
        int method;
        TBodyData body;
        // Multiplied by the weight for bmStandardTimesWeight: 22.5 × 68.1 = 1532.25. The equations
        // get 0 here, and the "no method" case shows that a base value alone yields nothing.
        double bmBase;
        double kcal; // to two decimals
    };
    const TBodyData man35 = Body(0, 35, 171, 68.1);
    const Case cases[] = {
        {"man 30, method 1", bmNationalInstitute, Body(0, 30, 170, 60), 0, 1439.68},
        {"woman 25, method 2", bmHarrisBenedict, Body(1, 25, 160, 50), 0, 1312.31},
        {"man 29, method 3", bmSchofield, Body(0, 29, 170, 60), 0, 1594.84},
        {"man 29.5, method 3: still the band from 18", bmSchofield, Body(0, 29.5, 170, 60), 0, 1594.84},
        {"man 30, method 3", bmSchofield, Body(0, 30, 170, 60), 0, 1560.68},
        {"woman 60, method 3", bmSchofield, Body(1, 60, 150, 50), 0, 1112.04},
        {"man 35, method 0", bmStandardTimesWeight, man35, 22.5, 1532.25},
        {"man 35, method 1", bmNationalInstitute, man35, 0, 1521.86},
        {"man 35, method 2", bmHarrisBenedict, man35, 0, 1622.10},
        {"man 35, method 3", bmSchofield, man35, 0, 1653.56},
        {"man 35, method 4", bmFaoWhoUnu, man35, 0, 1695.59},
        {"woman 40, method 4: the height term subtracts", bmFaoWhoUnu, Body(1, 40, 158, 53), 0, 1285.94},
        {"woman 59.5, method 4: still the band from 30", bmFaoWhoUnu, Body(1, 59.5, 158, 53), 0, 1285.94},
        {"no method", kBMMethodCount, man35, 22.5, 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Kcal2(BasalMetabolism(c.method, c.body, c.bmBase)), c.kcal) << c.who;
}

TEST(EnergyEquations, UnderEighteenTheAdultEquationsGiveTheNationalInstitutes)
{
    const TBodyData girl17 = Body(1, 17, 165, 45);
    const double institute = BasalMetabolism(bmNationalInstitute, girl17, 0);
    // Worked out: 2.1645 + 3.861 - 0.2346 - 0.9708 = 4.8201, times 1000 / 4.186 gives 1151.48
    // kcal.
    EXPECT_DOUBLE_EQ(Kcal2(institute), Kcal2((0.0481 * 45 + 0.0234 * 165 - 0.0138 * 17 - 0.9708) * 1000 / 4.186));
    for (int method : {bmHarrisBenedict, bmSchofield, bmFaoWhoUnu}) {
        EXPECT_EQ(EffectiveBMMethod(method, 17), bmNationalInstitute);
        EXPECT_DOUBLE_EQ(BasalMetabolism(method, girl17, 0), institute) << method;
    }
    // The base value times weight is kept below 18, and at exactly 18 the chosen equation applies
    // again.
    EXPECT_EQ(EffectiveBMMethod(bmStandardTimesWeight, 17), bmStandardTimesWeight);
    EXPECT_EQ(EffectiveBMMethod(bmFaoWhoUnu, 18), bmFaoWhoUnu);
}

TEST(EnergyEquations, Requirements)
{
    // Man 35 by method 0 with a physical activity level of 1.75.
    const double man35 = EnergyRequirement(1.75, 22.5 * 68.1, 0, 0);
    // 1.75 × 1532.25 = 2681.44, so 2681; 90 % of the unrounded figure is 2413.29, so 2413.
    EXPECT_DOUBLE_EQ(EnergyAtPercent(man35, 100), 2681);
    EXPECT_DOUBLE_EQ(EnergyAtPercent(man35, 90), 2413);
    // Boy 10, 142 cm, 35.6 kg: 37.4 kcal per kg, level 1.65, 40 kcal of storage.
    EXPECT_DOUBLE_EQ(EnergyAtPercent(EnergyRequirement(1.65, BasalMetabolism(bmStandardTimesWeight, Body(0, 10, 142, 35.6), 37.4), 40, 0), 100),
                     2237);
    EXPECT_DOUBLE_EQ(EnergyRequirement(1.75, 1300, 0, 0), 2275);
    EXPECT_DOUBLE_EQ(EnergyAtPercent(2275, 90), 2048); // 2047.5
    EXPECT_DOUBLE_EQ(EnergyAtPercent(2650, 90), 2385);
    // 1.5 × 1200 = 1800, plus the addition of 250, which the activity level does not multiply.
    EXPECT_DOUBLE_EQ(EnergyRequirement(1.5, 1200, 0, 250), 2050);
    EXPECT_DOUBLE_EQ(Kcal2(InfantEnergy(inBreastFed, 7, 15)), 512.6);
    EXPECT_DOUBLE_EQ(Kcal2(InfantEnergy(inFormulaFed, 7, 15)), 564.2);
    // Agrees with 3 × 4.6 × 1000 / 365 = 37.808.
    EXPECT_DOUBLE_EQ(Kcal2(StorageEnergy(3, 4.6)), 37.81);
}
