/*
 * Derives a person's dietary standards from the tables of a test installation and compares them
 * with expected figures. CalcIBEnergy fills the "Ene" entry and CalcIBNutrition the entries of the
 * nutrients, both into the IB list. SetISFromIB then turns the finished IB list into goals and
 * limits in IS, so it has to run last. Entries are filled with recognisable values beforehand
 * where a test must tell a value that was overwritten from one that was left alone.
 */
#include "diary/intake/intake_derivation.h"

#include "core/app_context.h"

#include "intake_fixture.h"

#include <QtGlobal>

namespace {

// The order here, with UL before DG and GUL, is not that of IBNutritions, whose initialisers below
// run EAR, RDA, AI, DG, GUL, UL. Figures copied from one to the other must be rearranged.
struct Values {
    double EAR, RDA, AI, UL, DG, GUL;
};

// Compares the six values one by one with EXPECT, so a single run shows each one that differs,
// labelled with the case and the value's name.
void ExpectValues(const IBNutritions& e, const Values& v, const std::string& what)
{
    EXPECT_DOUBLE_EQ(e.EARValue, v.EAR) << what << " EAR";
    EXPECT_DOUBLE_EQ(e.RDAValue, v.RDA) << what << " RDA";
    EXPECT_DOUBLE_EQ(e.AIValue, v.AI) << what << " AI";
    EXPECT_DOUBLE_EQ(e.ULValue, v.UL) << what << " UL";
    EXPECT_DOUBLE_EQ(e.DGValue, v.DG) << what << " DG";
    EXPECT_DOUBLE_EQ(e.GULValue, v.GUL) << what << " GUL";
}

// An infant's age as a 4-byte float gives it back: 0.0599999987.
const double kSixMonthsAsFloat = double(0.06f);

} // namespace

using IntakeDerivation = IntakeTest;

TEST_F(IntakeDerivation, EnergyFromTheShippedTable)
{
    struct Case {
        const char* who;
        PData person;
        double energy;
    };
    const Case cases[] = {
        {"man 35, level II", Person(35, 0, 2), 2700},
        {"woman 70, level I", Person(70, 1, 1), 1550},
        {"woman 30, mid-pregnancy, level II", Person(30, 1, 2, 2), 2050 + 250},
        {"woman 30, lactating, level I", Person(30, 1, 1, 4), 1750 + 350},
        {"boy 10, level II", Person(10, 0, 2), 2250},
        {"man 35 with a pregnancy code: the addition is for women", Person(35, 0, 2, 2), 2700},
        {"boy of 6 months", Person(0.06, 0, 1), 650},
        {"boy of 6 months, age read back from a float", Person(kSixMonthsAsFloat, 0, 1), 650},
        {"man 35, level II, at 90 %", Person(35, 0, 2, 0, false, 90), 2430},
    };
    for (const Case& c : cases) {
        TestPersonLists lists;
        // A leftover recommended amount; the zero expected below shows that the derivation clears
        // the values energy does not use.
        lists.Standard("Ene").RDAValue = 99;
        ASSERT_TRUE(CalcIBEnergy(ReadConnection(), c.person, lists.IB)) << c.who;
        // The requirement is stored as EARValue. For the man at 90 % it is 2700 × 0.9 = 2430; for
        // the woman in mid-pregnancy the base of 2050 and the addition of 250 make 2300.
        ExpectValues(lists.Standard("Ene"), {c.energy, 0, 0, 0, 0, 0}, c.who);
    }
    EXPECT_TRUE(LogLines().isEmpty());
}

TEST_F(IntakeDerivation, EnergyWithoutABaseRowIsLoggedAndKept)
{
    // 29.5 lies between the bands 18–29 and 30–49; the pregnancy addition alone is no requirement.
    for (const PData& person : {Person(29.5, 1, 2, 2), Person(35, 0, 4)}) {
        TestPersonLists lists;
        lists.Standard("Ene").EARValue = 1234;
        EXPECT_FALSE(CalcIBEnergy(ReadConnection(), person, lists.IB));
        // The old requirement stays when there is nothing to replace it with, and the result false
        // tells the caller so.
        EXPECT_DOUBLE_EQ(lists.Standard("Ene").EARValue, 1234);
    }
    // One line per person. Here a missing row is logged as a reading error, unlike in the
    // single-value loaders, which give 0 in silence.
    EXPECT_EQ(LogLines(), QStringList(2, QStringLiteral("TEditParsonal.CalcIBEnergy-ADODataLoad[Ene]Reading ERR!")));
}

TEST_F(IntakeDerivation, NutrientsFromTheShippedTables)
{
    struct Case {
        const char* who;
        PData person;
        const char* field;
        Values values;
    };
    const PData man35 = Person(35, 0, 2);
    const PData woman70 = Person(70, 1, 1);
    // Activity level 2 and pregnancy code 2, the same woman whose energy is derived above.
    const PData pregnant = Person(30, 1, 2, 2);
    const PData boy10 = Person(10, 0, 2);
    // Cases with the same person and different fields are derived anew each time. The two women of
    // 25 differ only in the mens flag, which raises iron from 5.5 and 6.5 to 8.5 and 10.5.
    const Case cases[] = {
        {"man 35", man35, "Pro", {50, 65, 0, 0, 0, 0}},
        {"man 35", man35, "Iro", {6.5, 7.5, 0, 50, 0, 0}},
        {"man 35", man35, "Cal", {600, 750, 0, 2500, 0, 0}},
        {"man 35", man35, "Esa", {1.5, 0, 0, 0, 7.5, 0}},
        {"woman 70", woman70, "Pro", {40, 50, 0, 0, 0, 0}},
        {"woman 70", woman70, "Mag", {230, 280, 0, 0, 0, 0}},
        {"woman 70", woman70, "Tot", {0, 0, 0, 0, 17, 0}},
        {"woman 70", woman70, "ProEne", {0, 0, 0, 0, 15, 20}},
        // PregCalc 0: base row plus the pregnancy row (iodine's addition lowers the upper limit).
        {"pregnant", pregnant, "Iro", {13.5, 16, 0, 40, 0, 0}},
        {"pregnant", pregnant, "Fol", {400, 480, 0, 1000, 0, 0}},
        {"pregnant", pregnant, "Iod", {170, 240, 0, 2000, 0, 0}},
        // PregCalc 1: the pregnancy row replaces the base row; the upper limit of every row.
        {"pregnant", pregnant, "ViD", {0, 0, 8.5, 100, 0, 0}},
        {"pregnant", pregnant, "Pn6", {0, 0, 9, 0, 0, 0}},
        {"boy 10", boy10, "Iro", {7, 8.5, 0, 35, 0, 0}},
        {"boy 10", boy10, "Cal", {600, 700, 0, 0, 0, 0}},
        {"boy 10", boy10, "Sat", {0, 0, 0, 0, 10, 0}},
        {"boy 10", boy10, "Nat", {0, 0, 0, 0, 0, 0}},
        {"menstruating woman 25", Person(25, 1, 2, 0, true), "Iro", {8.5, 10.5, 0, 40, 0, 0}},
        {"woman 25", Person(25, 1, 2), "Iro", {5.5, 6.5, 0, 40, 0, 0}},
        {"boy of 6 months", Person(0.06, 0, 1), "Pro", {0, 0, 15, 0, 0, 0}},
        {"boy of 6 months", Person(0.06, 0, 1), "Iro", {3.5, 5, 0, 0, 0, 0}},
        {"boy of 6 months, from a float", Person(kSixMonthsAsFloat, 0, 1), "Iod", {0, 0, 130, 250, 0, 0}},
    };
    for (const Case& c : cases) {
        TestPersonLists lists;
        // CalcIBNutrition changes the person it is given, so it gets a copy of the constant case.
        PData person = c.person;
        ASSERT_TRUE(CalcIBNutrition(ReadConnection(), person, lists.IB)) << c.who;
        // Person sets the flag to true, so false here is the work of a successful derivation.
        EXPECT_FALSE(person.UserOriginal);
        ExpectValues(lists.Standard(c.field), c.values, std::string(c.who) + " " + c.field);
    }
    EXPECT_TRUE(LogLines().isEmpty());
}

TEST_F(IntakeDerivation, APercentageScalesEveryValueBeforeRounding)
{
    TestPersonLists lists;
    PData person = Person(35, 0, 2, 0, false, 90);
    ASSERT_TRUE(CalcIBEnergy(ReadConnection(), person, lists.IB));
    ASSERT_TRUE(CalcIBNutrition(ReadConnection(), person, lists.IB));
    EXPECT_DOUBLE_EQ(lists.Standard("Ene").EARValue, 2430);
    // 65 × 0.9 = 58.5 is kept because protein has one decimal; the values without decimals below
    // are rounded half up instead.
    EXPECT_DOUBLE_EQ(lists.Standard("Pro").RDAValue, 58.5);
    EXPECT_DOUBLE_EQ(lists.Standard("Pan").AIValue, 5);   // 4.5, no decimals
    EXPECT_DOUBLE_EQ(lists.Standard("Mol").EARValue, 23); // 22.5
    EXPECT_DOUBLE_EQ(lists.Standard("ViC").EARValue, 77); // 76.5
    EXPECT_DOUBLE_EQ(lists.Standard("Esa").DGValue, 6.8); // 6.75, one decimal
    // Upper limits are scaled as well: 2500 × 0.9 = 2250.
    EXPECT_DOUBLE_EQ(lists.Standard("Cal").ULValue, 2250);

    // An unset percentage counts as 100.
    TestPersonLists whole;
    PData unset = Person(35, 0, 2, 0, false, 0);
    ASSERT_TRUE(CalcIBEnergy(ReadConnection(), unset, whole.IB));
    EXPECT_DOUBLE_EQ(whole.Standard("Ene").EARValue, 2700);
}

TEST_F(IntakeDerivation, GoalsFollowTheStandard)
{
    // Both derivations run first because they would overwrite the made-up standards; SetISFromIB
    // follows once those are in place.
    TestPersonLists lists;
    PData person = Person(35, 0, 2);
    ASSERT_TRUE(CalcIBEnergy(ReadConnection(), person, lists.IB));
    ASSERT_TRUE(CalcIBNutrition(ReadConnection(), person, lists.IB));
    // Made-up standards for the rules the shipped rows do not reach.
    lists.Standard("Sat") = {QStringLiteral("Sat"), 0, 0, 0, 20, 30, 0};
    // An average requirement with no recommended amount becomes the goal itself. The Sat entry
    // above has a goal range of 20 to 30 and gives its middle, 25.
    lists.Standard("Nat") = {QStringLiteral("Nat"), 600, 0, 0, 0, 0, 0};
    // An upper goal of 24 without a lower one is taken whole, not halved to 12.
    lists.Standard("Tot") = {QStringLiteral("Tot"), 0, 0, 0, 0, 24, 0};
    SetISFromIB(lists.IB, lists.IS);

    struct Case {
        const char* field;
        double goal, limit;
    };
    // The derived rows show which value wins: iron takes the recommended 7.5 over the average 6.5,
    // and Esa takes its goal of 7.5 over its average requirement of 1.5. The limit is the
    // standard's upper limit, 50 for iron, or 0 where there is none.
    const Case cases[] = {
        {"Ene", 2700, 0},   {"ProEne", 16.5, 0}, {"Car", 57.5, 0}, {"Iro", 7.5, 50}, {"Pro", 65, 0},
        {"Pn6", 10, 0},     {"Esa", 7.5, 0},     {"Sat", 25, 0},   {"Nat", 600, 0},  {"Tot", 24, 0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(lists.Goal(c.field).ISValue, c.goal) << c.field;
        EXPECT_DOUBLE_EQ(lists.Goal(c.field).ULValue, c.limit) << c.field;
    }
}

TEST_F(IntakeDerivation, ATableWithoutARowForTheAgeKeepsItsValues)
{
    // Takes away the row for a man of 35 and leaves the table itself readable, which is what
    // separates this case from the failures in the next test.
    Exec(QStringLiteral("DELETE FROM Mag WHERE older_min = 30 AND Sex = 0"));
    TestPersonLists lists;
    lists.Standard("Mag") = {QStringLiteral("Mag"), 1, 2, 3, 4, 5, 6};
    PData person = Person(35, 0, 2);
    EXPECT_TRUE(CalcIBNutrition(ReadConnection(), person, lists.IB));
    // The initialiser's 4, 5 and 6 are DG, GUL and UL, so they appear here as 6, 4, 5.
    ExpectValues(lists.Standard("Mag"), {1, 2, 3, 6, 4, 5}, "Mag");
    // A table without a matching row does not stop the run: iron, which is read after magnesium,
    // still gets its values.
    ExpectValues(lists.Standard("Iro"), {6.5, 7.5, 0, 50, 0, 0}, "Iro after Mag");
    // The derivation counts as done even though one entry kept its old values.
    EXPECT_FALSE(person.UserOriginal);

    // A pregnancy row without the base row it adds to is no standard either.
    TestPersonLists between;
    between.Standard("Iro").EARValue = 9;
    PData pregnant = Person(29.5, 1, 2, 2);
    EXPECT_TRUE(CalcIBNutrition(ReadConnection(), pregnant, between.IB));
    EXPECT_DOUBLE_EQ(between.Standard("Iro").EARValue, 9);
    EXPECT_TRUE(LogLines().isEmpty());
}

TEST_F(IntakeDerivation, ATableThatCannotBeReadEndsTheDerivation)
{
    struct Case {
        const char* what;
        const char* replacement; // for the magnesium table; empty: none
        const char* log;
    };
    const Case cases[] = {
        {"missing", "", "TEditParsonal.CalcIBNutrition-ADODataSet[Mag]Open ERR!"},
        {"without recommended amounts",
         "CREATE TABLE SVIntakeBase.Mag (older_min REAL, older_max REAL, Sex INTEGER, mens INTEGER, preg INTEGER, "
         "EAR REAL, RDA REAL, AI REAL, UL REAL, DG REAL, GoalUL REAL); "
         "INSERT INTO SVIntakeBase.Mag VALUES (30, 49, 0, 0, 0, 310, NULL, 0, 0, 0, 0)",
         "TEditParsonal.CalcIBNutrition-ADODataLoad[Mag]Reading ERR!"},
    };
    for (const Case& c : cases) {
        // The first case drops the shipped table and puts nothing in its place; IF EXISTS lets the
        // second case pass here although the table is already gone.
        Exec(QStringLiteral("DROP TABLE IF EXISTS SVIntakeBase.Mag"));
        // The statements are executed one at a time. An empty replacement splits into no parts, so
        // the table stays missing.
        for (const QString& sql : QString::fromUtf8(c.replacement).split(QStringLiteral("; "), Qt::SkipEmptyParts))
            Exec(sql);
        TestPersonLists lists;
        // Calcium is read before magnesium and iron after it. The presets on the latter two show
        // where the run ended.
        lists.Standard("Mag").EARValue = 8;
        lists.Standard("Iro").EARValue = 9;
        PData person = Person(35, 0, 2);
        EXPECT_FALSE(CalcIBNutrition(ReadConnection(), person, lists.IB)) << c.what;
        // The log grows across the cases, so the newest line is compared. value() yields an empty
        // string for an empty log, which fails the comparison without reading out of range.
        EXPECT_EQ(LogLines().value(LogLines().size() - 1), QString::fromUtf8(c.log)) << c.what;
        // What was derived before the failure is not taken back: the list is left partly new and
        // partly old.
        EXPECT_DOUBLE_EQ(lists.Standard("Cal").EARValue, 600) << c.what; // before Mag
        EXPECT_DOUBLE_EQ(lists.Standard("Mag").EARValue, 8) << c.what;
        EXPECT_DOUBLE_EQ(lists.Standard("Iro").EARValue, 9) << c.what; // after it
        // The flag falls only when the run gets to its end, so after a failure it still has the
        // value Person gave it.
        EXPECT_TRUE(person.UserOriginal) << c.what;
    }
    EXPECT_EQ(LogLines().size(), 2);
}
