/*
 * Checks how the reference values of several groups of people are combined into one standard per
 * nutrient. Standard runs one calculation: it fills the list of groups, adds an empty entry for
 * each known nutrient and calls CalcIBNutrition, which writes its results into those entries. The
 * same call leaves the values of the groups, multiplied by head count, in the table w_GroupIB,
 * which some tests read directly. Further tests alter the reference tables first to reach the goal
 * swap and the failure path.
 */
#include "provision/meals/group_standard.h"

#include "core/nutrient_properties.h"

#include "meal_fixture.h"

#include <vector>

namespace {

// Key under which the calculation stores its rows in w_GroupIB.
constexpr int kMeal = 20;

// One value of the combined standard.
struct Expected {
    const char* field;
    // A pointer to member lets one row of the table name any column of the standard, such as EAR
    // or UL.
    double IBNutritions::*value;
    double expected;
};

// The group standard of `groups` into a fresh list (every value 0 before).
struct Standard {
    Standard(const std::vector<TRecipients>& groups, int percent, int method, bool* ok = nullptr)
    {
        // The order of adding matters: the groups appear in w_GroupIB with Jun 0, 1, 2 in this
        // order.
        for (const TRecipients& g : groups)
            list.Add(g);
        // The entries must exist before the call, because the calculation fills the ones it finds
        // by field name.
        for (int i = 0; i < IBNutritionPropertys->Count(); ++i)
            values.Append({IBNutritionPropertys->Get(i)->FieldName});
        const bool done = CalcIBNutrition(Sorvane->RWCon(), kMeal, list, percent, method, values);
        if (ok)
            *ok = done;
    }
    // The entry is dereferenced at once, so field must be one of the names in
    // IBNutritionPropertys.
    double Get(const char* field, double IBNutritions::*value) { return values.NameGet(QLatin1String(field))->*value; }

    TRecipient list;
    TGroupIBNutrition values;
};

constexpr auto EAR = &IBNutritions::EARValue;
constexpr auto RDA = &IBNutritions::RDAValue;
constexpr auto AI = &IBNutritions::AIValue;
constexpr auto UL = &IBNutritions::ULValue;
constexpr auto DG = &IBNutritions::DGValue;
constexpr auto GUL = &IBNutritions::GULValue;

} // namespace

using GroupStandard = MealTest;

// Expected values worked out by hand from the shipped reference tables.
TEST_F(GroupStandard, CombinesTheGroupsOfTheShippedTables)
{
    // Several rows have groups whose references differ, so that mean, maximum and minimum give
    // different results. For protein, the groups of 10 and 20 persons have 50 and 40: the mean is
    // 43.33 and 90 % of it is 39.0.
    const struct {
        const char* name;
        std::vector<TRecipients> groups;
        int percent;
        int method;
        std::vector<Expected> expected;
    } cases[] = {
        // 20 × (8.5, 100) and 5 pregnant women × (8.5, the age band's 100): not 80 nor 0.
        {"vitamin D, pregnancy", {Group(20, 30, 1), Group(5, 30, 1, 2)}, 100, cmWeightedMean,
         {{"ViD", AI, 8.5}, {"ViD", UL, 100}, {"ToA", AI, 5.7}, {"ToA", UL, 700}}},
        {"vitamin D, pregnancy, minimum", {Group(20, 30, 1), Group(5, 30, 1, 2)}, 100, cmMinimum, {{"ViD", UL, 100}, {"ViD", AI, 8.5}}},
        // (10 × 50 + 20 × 40) ÷ 30 × 0.9 = 39.0; (10 × 65 + 20 × 50) ÷ 30 × 0.9 = 49.5.
        {"protein at 90 %", {Group(10, 30, 0), Group(20, 30, 1)}, 90, cmWeightedMean, {{"Pro", EAR, 39.0}, {"Pro", RDA, 49.5}}},
        // (10 × (5.5 + 3.5) + 10 × 5.5) ÷ 20 = 7.25, rounded half up.
        {"iron, menstruation", {Group(10, 30, 1, 0, true), Group(10, 30, 1)}, 100, cmWeightedMean,
         {{"Iro", EAR, 7.3}, {"Iro", RDA, 8.5}, {"Iro", UL, 40}}},
        {"iron, maximum", {Group(10, 30, 1, 0, true), Group(10, 30, 1)}, 100, cmMaximum, {{"Iro", EAR, 9.0}, {"Iro", RDA, 10.5}}},
        // (10 × 2050 + 5 × (2050 + 350 under level 3)) ÷ 15 = 2166.7.
        {"energy, lactation", {Group(10, 30, 1, 0, false, 2), Group(5, 30, 1, 4, false, 2)}, 100, cmWeightedMean,
         {{"Ene", EAR, 2167}}},
        {"energy, level 1 base row only", {Group(10, 30, 0, 0, false, 1)}, 100, cmMaximum, {{"Ene", EAR, 2300}}},
        // A share of energy is neither scaled nor rounded: (10 × 13 + 20 × 14) ÷ 30.
        {"protein energy ratio at 80 %", {Group(10, 30, 0), Group(20, 50, 1)}, 80, cmWeightedMean,
         {{"ProEne", DG, 41.0 / 3}, {"ProEne", GUL, 20}}},
        // A group of no age band counts 0 with its persons.
        {"an age without rows", {Group(10, 30, 0), Group(10, 200, 0)}, 100, cmWeightedMean, {{"Pro", EAR, 25}}},
        {"an age without rows, minimum", {Group(10, 30, 0), Group(10, 200, 0)}, 100, cmMinimum, {{"Pro", EAR, 0}}},
        // A head count below 1 counts as none.
        {"no persons in one group", {Group(10, 30, 0), Group(0, 30, 1), Group(-4, 50, 1)}, 100, cmMinimum,
         {{"Pro", EAR, 50}, {"Pro", RDA, 65}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as false, so the check below passes only if the calculation itself reports
        // success.
        bool ok = false;
        Standard standard(c.groups, c.percent, c.method, &ok);
        EXPECT_TRUE(ok);
        for (const Expected& e : c.expected) {
            // The goal is not rounded, and 41 ÷ 3 has no exact binary form, so it is compared with
            // a small tolerance. The other columns are compared exactly.
            if (e.value == DG)
                EXPECT_DOUBLE_EQ(standard.Get(e.field, e.value), e.expected) << e.field;
            else
                EXPECT_EQ(standard.Get(e.field, e.value), e.expected) << e.field;
        }
    }
}

// The work table keeps the groups apart and unscaled by method; dividing by the total head count
// comes later.
TEST_F(GroupStandard, TheWorkTableHoldsEveryGroupTimesItsHeadCount)
{
    Standard standard({Group(20, 30, 1), Group(5, 30, 1, 2), Group(5, 30, 1, 4, false, 2)}, 100, cmWeightedMean);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM w_GroupIB WHERE ProvideMeal = ?"), {kMeal}),
              3 * IBNutritionPropertys->Count());
    // For vitamin D the 20 women give 20 × 8.5 = 170 and 20 × 100 = 2000, and each group of 5
    // gives 42.5 and 500.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Jun, AI, UL, ParsonCount FROM w_GroupIB WHERE Nutrition = 'ViD' ORDER BY Jun")),
              (QStringList{"0|170|2000|20", "1|42.5|500|5", "2|42.5|500|5"}));
    // Energy per person is 2050, 2300 and 2400: 20 × 2050 = 41000, 5 × 2300 = 11500 and 5 × 2400 =
    // 12000. The additions for pregnancy and lactation are already included in the rows.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Jun, EAR FROM w_GroupIB WHERE Nutrition = 'Ene' ORDER BY Jun")),
              (QStringList{"0|41000", "1|11500", "2|12000"}));
}

// The mean weighs by persons: (20 × 600 + 10 × 900) ÷ 30 = 700, where a plain average of the two
// groups would give 750.
TEST_F(GroupStandard, MethodsAndTheGoalSwapOnAFixtureTable)
{
    // Men 30 to 49 need 600, women 900; a goal above its upper bound.
    Exec(QStringLiteral("UPDATE Pro SET EAR = 600 WHERE older_min = 30 AND Sex = 0 AND preg = 0"));
    Exec(QStringLiteral("UPDATE Pro SET EAR = 900 WHERE older_min = 30 AND Sex = 1 AND preg = 0"));
    // The upper bound in the table is 20, so a goal of 25 lies above it and the two must change
    // places: 20 becomes the goal and 25 the bound.
    Exec(QStringLiteral("UPDATE ProEne SET DG = 25 WHERE older_min = 30"));
    const std::vector<TRecipients> groups{Group(20, 30, 0), Group(10, 30, 1)};
    // Indexed by the method constant: weighted mean, maximum, minimum. Reordering the constants
    // would break this array.
    const double expected[] = {700, 900, 600};
    for (int method : {cmWeightedMean, cmMaximum, cmMinimum}) {
        Standard standard(groups, 100, method);
        EXPECT_EQ(standard.Get("Pro", EAR), expected[method]) << method;
        EXPECT_EQ(standard.Get("ProEne", DG), 20) << method;
        EXPECT_EQ(standard.Get("ProEne", GUL), 25) << method;
    }
    // The swap is already done in the rows of the groups: 20 × 20 = 400 and 20 × 25 = 500 for the
    // first, 200 and 250 for the second.
    EXPECT_EQ(Rows(QStringLiteral("SELECT DG, GoalUL FROM w_GroupIB WHERE Nutrition = 'ProEne' ORDER BY Jun")),
              (QStringList{"400|500", "200|250"}));
}

// Covers an empty list and a list whose head counts are all below 1. Neither gives a divisor for
// the mean, so the caller's values have to survive.
TEST_F(GroupStandard, WithoutGroupsOrPersonsTheEntriesKeepTheirValues)
{
    // A leftover row of another meal. The unfiltered count below shows that a run empties the
    // whole table, not just the rows of its own meal.
    Exec(QStringLiteral("INSERT INTO w_GroupIB (ProvideMeal, Jun, Nutrition) VALUES (3, 0, 'Pro')"));
    for (const std::vector<TRecipients>& groups : {std::vector<TRecipients>{}, {Group(0, 30, 0), Group(-1, 50, 1)}}) {
        TRecipient list;
        for (const TRecipients& g : groups)
            list.Add(g);
        TGroupIBNutrition values;
        // Six different numbers, so that a value that is zeroed or lands in the wrong column is
        // noticed.
        for (int i = 0; i < IBNutritionPropertys->Count(); ++i)
            values.Append({IBNutritionPropertys->Get(i)->FieldName, 1, 2, 3, 4, 5, 6});
        CalcIBNutrition(Sorvane->RWCon(), kMeal, list, 100, cmWeightedMean, values);
        for (int i = 0; i < values.Count(); ++i) {
            const IBNutritions& v = *values.Get(i);
            EXPECT_EQ(QList<double>({v.EARValue, v.RDAValue, v.AIValue, v.DGValue, v.GULValue, v.ULValue}),
                      QList<double>({1, 2, 3, 4, 5, 6}));
        }
        // The rows are written even when nobody is counted: none for the empty list, but two per
        // nutrient for the two groups without persons.
        EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM w_GroupIB")), groups.size() * IBNutritionPropertys->Count());
    }
    // The two runs together log a single line, so only one of the two cases counts as an error.
    EXPECT_EQ(LogLines().filter(QStringLiteral("TfrmEditProvideMeal.")),
              QStringList{QStringLiteral("TfrmEditProvideMeal.CalcIBNutrition-ParsonCount ERR!")});
}

TEST_F(GroupStandard, AMissingReferenceTableEndsTheCalculationWithoutAChange)
{
    // A complete run first, so the work table has contents that the failing run could damage.
    Standard before({Group(10, 30, 0)}, 100, cmWeightedMean);
    const QStringList rows = Rows(QStringLiteral("SELECT * FROM w_GroupIB ORDER BY Jun, Nutrition"));
    Exec(QStringLiteral("ALTER TABLE Chr RENAME TO Chr_gone"));

    bool ok = true;
    // Another group than before, since the same group would leave identical rows even if the table
    // were rewritten.
    Standard after({Group(20, 50, 1)}, 100, cmWeightedMean, &ok);

    EXPECT_FALSE(ok);
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM w_GroupIB ORDER BY Jun, Nutrition")), rows);
    // The table for protein is still there, yet its value stays 0: one unreadable table stops the
    // results for the other nutrients as well.
    EXPECT_EQ(after.Get("Pro", EAR), 0);
    EXPECT_TRUE(LogLines().contains(QStringLiteral("TfrmEditProvideMeal.CalcGroupIB-ADODataSet[Chr]Open ERR!")));
}
