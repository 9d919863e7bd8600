// The dietary reference intakes as shipped: their layout, and what the intake-standard derivations
// of persons and of eating groups read from them with the statements they use.

#include "refdata_fixture.h"

#include <optional>

namespace {

using Intake = ReferenceData;

// Writes an age as an SQL literal with two decimals, so 30 becomes 30.00. Ages below one year
// carry the months in the hundredths: 0.06 is six months, not six hundredths of a year.
QString Age(double age) { return QString::number(age, 'f', 2); }

// The order of the fields is the order of the numbers in the expected values of the cases below.
// Equality is exact, with no tolerance for rounding.
struct Values {
    double ear = 0, rda = 0, ai = 0, ul = 0, dg = 0, goalUl = 0;
    bool operator==(const Values&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Values; without it a failed comparison would show raw bytes.
void PrintTo(const Values& v, std::ostream* os)
{
    *os << "EAR " << v.ear << " RDA " << v.rda << " AI " << v.ai << " UL " << v.ul << " DG " << v.dg << " GoalUL " << v.goalUl;
}

// In the cases below sex is 0 for a man and 1 for a woman. preg is 0 for none, 1 to 3 for early,
// mid and late pregnancy, and 4 for lactation.
struct Person {
    double age;
    int sex;
    int mens; // 0/1
    int preg;
};

std::optional<Values> Sums(db::Connection& con, const QString& sql)
{
    db::DataSet ds;
    const db::Status s = ds.Open(con, sql);
    EXPECT_TRUE(s) << sql.toStdString() << ": " << s.message.toStdString();
    // A sum without GROUP BY returns one row even when nothing matches, with NULL in it. The NULL
    // in EARsum is therefore what tells "no row for this person" from a sum that is really 0.
    if (ds.IsEmpty() || ds.FieldByName(QStringLiteral("EARsum")).IsNull())
        return std::nullopt;
    auto f = [&](const char* name) { return ds.FieldByName(QLatin1String(name)).AsFloat(); };
    return Values{f("EARsum"), f("RDAsum"), f("AIsum"), f("ULsum"), f("DGsum"), f("GoalULsum")};
}

// Ends after the FROM clause with a space, so the caller has to append its own WHERE. The aliases
// are the names that Sums reads.
QString SumList(const QString& n)
{
    return QStringLiteral("SELECT Sum(%1.EAR) AS EARsum, Sum(%1.RDA) AS RDAsum, Sum(%1.AI) AS AIsum, Sum(%1.UL) AS ULsum, "
                          "Sum(%1.DG) AS DGsum, Sum(%1.GoalUL) AS GoalULsum FROM %1 ")
        .arg(n);
}

// Both ends of a band count as inside. Between the bands 1-2 and 3-5 an age such as 2.5 would
// match nothing, so callers pass hundredths below one year and whole years above. The first arg
// call fills %1 and %2 together and leaves %3 for the sex.
QString AgeSex(const QString& n, const Person& p)
{
    return QStringLiteral("((%1.older_min)<=%2) AND ((%1.older_max)>=%2) AND ((%1.Sex)=%3)").arg(n, Age(p.age)).arg(p.sex);
}

// The person's derivation: base, pregnancy and menstruation rows for PregCalc 0, the pregnancy
// row alone otherwise, and for PregCalc 1 the upper limit summed over all rows without menstruation.
std::optional<Values> PersonValues(db::Connection& con, const QString& n, const Person& p)
{
    QVariant preg_calc;
    EXPECT_TRUE(con.Scalar(QStringLiteral("SELECT PregCalc FROM IBColName WHERE Col = ?"), preg_calc, {n}));
    const QString as = AgeSex(n, p);
    QString where;
    // The three terms pick rows that are added up. For Iro and a menstruating woman of 30 the base
    // row gives 5.5 and the row with preg 5 adds 3.5, making the EAR of 9.0. When preg is 0 the
    // second term repeats the first, but OR selects a row only once, so the base is not doubled.
    if (preg_calc.toInt() == 0) {
        where = QStringLiteral("(%1 AND %2.mens = 0 AND %2.preg = 0) OR (%1 AND %2.mens = 0 AND %2.preg = %3) OR "
                               "(%1 AND %2.mens = %4 AND %2.preg = 5)")
                    .arg(as, n).arg(p.preg).arg(p.mens);
    } else {
        where = QStringLiteral("%1 AND %2.mens = 0 AND %2.preg = %3").arg(as, n).arg(p.preg);
    }
    std::optional<Values> v = Sums(con, SumList(n) + QStringLiteral("WHERE ") + where + QLatin1Char(';'));
    // With PregCalc 1 the pregnancy rows hold an upper limit of 0, as
    // PregnancyAndMenstruationRowsFollowPregCalc checks, so the sum over all rows comes down to
    // the base limit. For ViD and lactation the AI of 8.5 comes from the row with preg 4, and the
    // limit of 100 from the base row.
    if (v && preg_calc.toInt() == 1) {
        std::optional<Values> ul = Sums(con, SumList(n) + QStringLiteral("WHERE %1 AND %2.mens = 0;").arg(as, n));
        v->ul = ul ? ul->ul : v->ul;
    }
    return v;
}

// The eating-group derivation of one group of one person.
std::optional<Values> GroupValues(db::Connection& con, const QString& n, const Person& p, int level)
{
    QVariant preg_calc;
    EXPECT_TRUE(con.Scalar(QStringLiteral("SELECT PregCalc FROM IBColName WHERE Col = ?"), preg_calc, {n}));
    const QString as = AgeSex(n, p);
    // Only the Ene table has an activity level. The base row is taken at the group's own level,
    // but the additions are stored once, under level 3, and have to be looked up there whatever
    // the group's level is.
    const bool energy = n == QLatin1String("Ene");
    const QString own = energy ? QStringLiteral(" AND ((Ene.ActivityLevel) = %1)").arg(level) : QString();
    const QString three = energy ? QStringLiteral(" AND ((Ene.ActivityLevel) = 3)") : QString();
    QStringList groups;
    // Here the pregnancy row stands in for the base row, so the base term is left out. The term
    // with preg 5 finds nothing in the shipped tables with PregCalc 1 and adds nothing.
    if (p.sex == 1 && p.preg > 0 && preg_calc.toInt() == 1) {
        groups << QStringLiteral("(%1 AND %2.mens = %3 AND %2.preg = %4)").arg(as, n).arg(p.mens).arg(p.preg)
               << QStringLiteral("(%1 AND %2.mens = %3 AND %2.preg = 5)").arg(as, n).arg(p.mens);
    } else {
        groups << QStringLiteral("(%1 AND %2.mens = 0 AND %2.preg = 0%3)").arg(as, n, own);
        // For energy, this term with preg 0 would select the base row of level 3 and add it to the
        // base row of the group's own level.
        if (p.preg > 0)
            groups << QStringLiteral("(%1 AND %2.mens = 0 AND %2.preg = %3%4)").arg(as, n).arg(p.preg).arg(three);
        groups << QStringLiteral("(%1 AND %2.mens = %3 AND %2.preg = 5%4)").arg(as, n).arg(p.mens).arg(three);
    }
    return Sums(con, SumList(n) + QStringLiteral("WHERE ") + groups.join(QStringLiteral(" OR ")) + QLatin1Char(';'));
}

// The addition is chosen by its pregnancy code alone, without age, sex or level, which works
// because Ene holds one row for each code. A woman of 25 at level 2 in early pregnancy gets 2000 +
// 50. With preg above 0 the addition alone already gives a value, so a missing base row shows up
// as nullopt only for preg 0.
std::optional<double> PersonEnergy(db::Connection& con, const Person& p, int level)
{
    QVariant v;
    EXPECT_TRUE(con.Scalar(QStringLiteral("SELECT SUM(Ene.ene) AS EneSum FROM Ene WHERE ((((Ene.older_min)<=%1) AND "
                                          "((Ene.older_max)>=%1) AND ((Ene.Sex)=%2) AND ((Ene.activityLevel)=%3)) AND "
                                          "(Ene.Preg=0))OR  ((Ene.Preg=%4) AND (Ene.Preg > 0));")
                               .arg(Age(p.age)).arg(p.sex).arg(level).arg(p.preg),
                           v));
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

// Has to match the text that BaseBands produces, with two decimals below one year and whole
// numbers above.
const QStringList kBands = {
    QStringLiteral("0.00-0.05"), QStringLiteral("0.06-0.08"), QStringLiteral("0.09-0.11"), QStringLiteral("1-2"),
    QStringLiteral("3-5"),       QStringLiteral("6-7"),       QStringLiteral("8-9"),       QStringLiteral("10-11"),
    QStringLiteral("12-14"),     QStringLiteral("15-17"),     QStringLiteral("18-29"),     QStringLiteral("30-49"),
    QStringLiteral("50-64"),     QStringLiteral("65-74"),     QStringLiteral("75-120")};

// The age bands of a table's base rows, in age order, written like "0.06-0.08" and "1-2".
QStringList BaseBands(const QString& table, const QString& preg)
{
    // The SQL printf picks the format by the upper end: 0.06 and 0.08 give "0.06-0.08", while 1
    // and 2 give "1-2". QString::arg replaces only a percent sign followed by a digit, so "%.2f"
    // and "%d" reach the database unchanged. DISTINCT merges the rows of both sexes and, for
    // energy, of the activity levels.
    return ReferenceData::Column(
        QStringLiteral("SELECT DISTINCT printf(CASE WHEN older_max < 1 THEN '%.2f-%.2f' ELSE '%d-%d' END, "
                       "older_min, older_max) FROM %1 WHERE %2 = 0 ORDER BY older_min")
            .arg(table, preg));
}

QStringList IntakeNutrients()
{
    // Energy is left out because its table has several base rows for a band and sex, one for each
    // activity level, and is checked on its own.
    return ReferenceData::Column(QStringLiteral("SELECT Col FROM IBColName WHERE Col <> 'Ene' ORDER BY No"));
}

TEST_F(Intake, EveryTableHasTheBandsWithoutGapsOrNulls)
{
    EXPECT_EQ(BaseBands(QStringLiteral("Ene"), QStringLiteral("Preg")), kBands);
    for (const QString& n : IntakeNutrients()) {
        EXPECT_EQ(BaseBands(n, QStringLiteral("preg")), kBands) << n.toStdString();
        // One base row per band and sex.
        EXPECT_EQ(Number(QStringLiteral("SELECT count(*) FROM %1 WHERE preg = 0 AND mens = 0").arg(n)), 2 * kBands.size())
            << n.toStdString();
        EXPECT_EQ(Number(QStringLiteral("SELECT count(*) FROM %1 WHERE preg NOT BETWEEN 0 AND 5").arg(n)), 0);
        for (const char* col : {"older_min", "older_max", "Sex", "mens", "preg", "EAR", "RDA", "AI", "UL", "DG", "GoalUL"}) {
            EXPECT_EQ(Number(QStringLiteral("SELECT count(*) FROM %1 WHERE typeof(%2) NOT IN ('real', 'integer')")
                                 .arg(n, QLatin1String(col))), 0)
                << n.toStdString() << "." << col;
        }
    }
    for (const char* table : {"Ene", "ActivityLevel", "BMStandardVal", "IncWeight", "StoreUpEnergy", "ReferenceBody", "BaseWeightC"}) {
        // The columns come from the table itself, so a column added to one of these schemas is
        // checked without a change here.
        for (const QString& col : Columns(QLatin1String(table))) {
            EXPECT_EQ(Number(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 IS NULL").arg(QLatin1String(table), col)), 0)
                << table << "." << col.toStdString();
        }
    }
}

TEST_F(Intake, EnergyHasOneAdditionPerPregnancyCode)
{
    // The conditions on sex, level and age bounds are part of the check: an addition stored under
    // other values would be missing from the text.
    EXPECT_EQ(Text(QStringLiteral("SELECT group_concat(Preg || ':' || ene, ' ') FROM (SELECT Preg, ene FROM Ene WHERE Preg > 0 "
                                  "AND Sex = 1 AND activityLevel = 3 AND mens = 0 AND older_min = 13 AND older_max = 65 "
                                  "AND ene = EAR ORDER BY Preg)")),
              QStringLiteral("1:50.0 2:250.0 3:450.0 4:350.0"));
    EXPECT_EQ(Number(QStringLiteral("SELECT count(*) FROM Ene WHERE Preg > 0")), 4);
    // PersonEnergy sums `ene` while GroupValues sums `EAR`, so persons and groups would get
    // different energy if the two columns differed.
    EXPECT_EQ(Number(QStringLiteral("SELECT count(*) FROM Ene WHERE ene <> EAR OR mens <> 0")), 0);
    EXPECT_EQ(Number(QStringLiteral("SELECT count(*) FROM Ene WHERE RDA <> 0 OR AI <> 0 OR UL <> 0 OR DG <> 0 OR GoalUL <> 0")), 0);
}

TEST_F(Intake, EveryOfferedActivityLevelHasAnEnergyRow)
{
    db::DataSet levels;
    ASSERT_TRUE(levels.Open(con(), QStringLiteral("SELECT ActLevel.* FROM ActLevel ORDER BY ActivityLevel;")));
    ASSERT_FALSE(levels.IsEmpty());
    // The ages tried are 0.00 to 0.11 for the months of the first year, then 1 to 120 in whole
    // years.
    QList<double> ages;
    for (int m = 0; m <= 11; ++m)
        ages << m / 100.0;
    for (int y = 1; y <= 120; ++y)
        ages << y;
    for (levels.First(); !levels.Eof(); levels.Next()) {
        const int level = levels.FieldByName(QStringLiteral("ActivityLevel")).AsInteger();
        for (double age : ages) {
            // A level is only required to have energy rows within the age range in which ActLevel
            // offers it.
            if (age < levels.FieldByName(QStringLiteral("Oldermin")).AsFloat() || age > levels.FieldByName(QStringLiteral("Oldermax")).AsFloat())
                continue;
            for (int sex : {0, 1})
                EXPECT_TRUE(PersonEnergy(con(), {age, sex, 0, 0}, level).has_value()) << "level " << level << " age " << age << " sex " << sex;
        }
    }
    // The reference gives no level III from 75 years.
    EXPECT_FALSE(PersonEnergy(con(), {80, 0, 0, 0}, 3).has_value());
}

TEST_F(Intake, PregnancyAndMenstruationRowsFollowPregCalc)
{
    for (const QString& n : IntakeNutrients()) {
        const int pregCalc = int(Number(QStringLiteral("SELECT PregCalc FROM IBColName WHERE Col = ?"), {n}));
        // A row with mens 1 is the menstruation row (preg 5) or, for PregCalc 1 only, a lactation
        // row. GroupValues needs the latter, since it looks up the pregnancy row under the group's
        // own menstruation flag.
        EXPECT_EQ(Number(QStringLiteral("SELECT count(*) FROM %1 WHERE mens = 1 AND NOT (preg = 5 OR (preg = 4 AND %2 = 1))").arg(n).arg(pregCalc)), 0)
            << n.toStdString();
        EXPECT_EQ(Number(QStringLiteral("SELECT count(DISTINCT preg) FROM %1 WHERE preg BETWEEN 1 AND 4 AND Sex = 1").arg(n)), 4) << n.toStdString();
        if (pregCalc == 1) {
            // PersonValues relies on this zero when it sums the upper limit over all rows. The
            // next check is what keeps the preg 5 term of GroupValues from adding to the
            // replacement row.
            EXPECT_EQ(Number(QStringLiteral("SELECT count(*) FROM %1 WHERE preg BETWEEN 1 AND 4 AND UL <> 0").arg(n)), 0) << n.toStdString();
            EXPECT_EQ(Number(QStringLiteral("SELECT count(*) FROM %1 WHERE preg = 5").arg(n)), 0) << n.toStdString();
        }
    }
}

TEST_F(Intake, PersonDerivationReadsTheReferenceValues)
{
    struct Case {
        const char* nutrient;
        Person person;
        Values expected;
        const char* what;
    };
    // A person is written as age, sex, mens, preg. The case {25, 1, 0, 3} for Pro adds two rows:
    // 40 and 50 from the base row, 20 and 25 from late pregnancy, so an EAR of 60 and an RDA of
    // 75.
    const Case cases[] = {
        {"Pro", {30, 0, 0, 0}, {50, 65, 0, 0, 0, 0}, "man 30-49"},
        {"Pro", {0.05, 0, 0, 0}, {0, 0, 10, 0, 0, 0}, "5 months"},
        {"Pro", {0.06, 0, 0, 0}, {0, 0, 15, 0, 0, 0}, "6 months"},
        {"Pro", {0.09, 1, 0, 0}, {0, 0, 25, 0, 0, 0}, "9 months"},
        {"Pro", {25, 1, 0, 3}, {40 + 20, 50 + 25, 0, 0, 0, 0}, "late pregnancy adds"},
        {"Iro", {30, 1, 1, 0}, {9.0, 10.5, 0, 40, 0, 0}, "menstruating woman"},
        {"Iro", {30, 1, 0, 0}, {5.5, 6.5, 0, 40, 0, 0}, "woman without menstruation"},
        {"Iro", {30, 1, 0, 3}, {13.5, 16.0, 0, 40, 0, 0}, "late pregnancy"},
        {"Iod", {30, 1, 0, 3}, {170, 240, 0, 2000, 0, 0}, "pregnancy upper limit 2000 from an absolute value"},
        {"Iod", {14, 1, 0, 3}, {170, 250, 0, 2000, 0, 0}, "pregnant girl: her own upper limit is 2000"},
        {"Fol", {30, 1, 0, 1}, {200, 240, 0, 1000, 0, 0}, "early pregnancy adds nothing"},
        {"Fol", {30, 1, 0, 2}, {400, 480, 0, 1000, 0, 0}, "mid pregnancy"},
        {"Lip", {25, 1, 0, 1}, {0, 0, 0, 0, 20, 30}, "PregCalc 1: the pregnancy row replaces the base row"},
        {"ViD", {25, 1, 0, 4}, {0, 0, 8.5, 100, 0, 0}, "PregCalc 1: the base upper limit stays"},
        {"Esa", {30, 0, 0, 0}, {1.5, 0, 0, 0, 7.5, 0}, "salt: goal below 7.5 g"},
        {"ProEne", {55, 0, 0, 0}, {0, 0, 0, 0, 14, 20}, "protein energy share 50-64"},
        {"Eni", {0.03, 1, 0, 0}, {0, 0, 2, 0, 0, 0}, "niacin 0-5 months"},
    };
    for (const Case& c : cases) {
        const std::optional<Values> got = PersonValues(con(), QLatin1String(c.nutrient), c.person);
        // Stops before the optional is dereferenced below, which would be undefined without a
        // value.
        ASSERT_TRUE(got.has_value()) << c.nutrient << ": " << c.what;
        EXPECT_EQ(*got, c.expected) << c.nutrient << ": " << c.what;
    }
}

TEST_F(Intake, EnergyOfPersonsAndGroups)
{
    // An optional is compared with a plain number here; an empty one equals no number, so a
    // missing energy row fails the check.
    EXPECT_EQ(PersonEnergy(con(), {30, 0, 0, 0}, 2), 2700);
    EXPECT_EQ(PersonEnergy(con(), {25, 0, 0, 0}, 2), 2650);
    EXPECT_EQ(PersonEnergy(con(), {25, 1, 0, 1}, 2), 2000 + 50);
    EXPECT_EQ(PersonEnergy(con(), {3, 1, 0, 0}, 1), 1250) << "one value for every level below 6 years";
    EXPECT_EQ(PersonEnergy(con(), {0.06, 0, 0, 0}, 1), 650);

    // -1 stands for "no rows" and cannot be mistaken for one of the expected energies.
    auto energy = [&](const Person& p, int level) {
        const std::optional<Values> v = GroupValues(con(), QStringLiteral("Ene"), p, level);
        return v ? v->ear : -1;
    };
    EXPECT_EQ(energy({30, 1, 0, 0}, 1), 1750);
    EXPECT_EQ(energy({30, 1, 1, 0}, 1), 1750) << "no menstruation row in energy";
    EXPECT_EQ(energy({30, 1, 0, 4}, 2), 2050 + 350) << "lactation is added under level 3";
    EXPECT_EQ(energy({70, 0, 0, 0}, 1), 2050);
}

TEST_F(Intake, GroupDerivationOfPregnantAndLactatingGroups)
{
    // PregCalc 1 reads the rows under the group's own menstruation flag.
    EXPECT_EQ(GroupValues(con(), QStringLiteral("Lip"), {30, 1, 0, 2}, 2), (Values{0, 0, 0, 0, 20, 30}));
    // Both flags are set, so this needs a row with mens 1 and preg 4; a table holding lactation
    // only under mens 0 would give no value.
    EXPECT_EQ(GroupValues(con(), QStringLiteral("Lip"), {30, 1, 1, 4}, 2), (Values{0, 0, 0, 0, 20, 30}));
    // PregCalc 0: base, pregnancy addition and menstruation difference.
    EXPECT_EQ(GroupValues(con(), QStringLiteral("Iro"), {30, 1, 1, 4}, 2), (Values{5.5 + 2.0 + 3.5, 6.5 + 2.5 + 4.0, 0, 40, 0, 0}));
    EXPECT_EQ(GroupValues(con(), QStringLiteral("Iro"), {30, 0, 0, 0}, 2), (Values{6.5, 7.5, 0, 50, 0, 0}));
}

TEST_F(Intake, TablesOfTheEnergyDialogAndBodyIndex)
{
    auto first = [&](const QString& sql) { return Number(sql); };
    EXPECT_EQ(first(QStringLiteral("SELECT BMStandardVal.BMBase FROM BMStandardVal WHERE ((((older_min)<=30.00) AND ((older_max)>=30.00)) AND ((Sex)=0));")), 22.5);
    EXPECT_EQ(first(QStringLiteral("SELECT BMStandardVal.Val FROM BMStandardVal WHERE ((((older_min)<=30.00) AND ((older_max)>=30.00)) AND ((Sex)=0));")), 1530);
    EXPECT_EQ(first(QStringLiteral("SELECT ActivityLevel.Val FROM ActivityLevel WHERE (((ActivityLevel.older_min)<=30.0) AND ((ActivityLevel.older_max)>=30.0) AND ((ActivityLevel.activityLevel)=2));")), 1.75);
    EXPECT_EQ(first(QStringLiteral("SELECT IncWeight.Val FROM IncWeight WHERE ((((older_min)<=0.06) AND ((older_max)>=0.06)) AND ((Sex)=1));")), 3.7);
    EXPECT_EQ(first(QStringLiteral("SELECT StoreUpEnergy.UpEnergy FROM StoreUpEnergy WHERE ((((older_min)<=12.00) AND ((older_max)>=12.00)) AND ((Sex)=1));")), 25);
    EXPECT_EQ(first(QStringLiteral("SELECT StoreUpEnergy.DeEnergy FROM StoreUpEnergy WHERE ((((older_min)<=12.00) AND ((older_max)>=12.00)) AND ((Sex)=1));")), 3.0);
    // There is a single row for each pregnancy code, so the first value found is the only one.
    EXPECT_EQ(first(QStringLiteral("SELECT Ene.ene FROM Ene WHERE ((Ene.Preg=2));")), 250);

    // `ab` holds the two coefficients of the row, or nullopt for an age at which no row may be
    // found.
    struct Case {
        int sex;
        double age;
        std::optional<std::pair<double, double>> ab;
    };
    // Unlike the nutrient bands, these have to cover fractions of a year: 10.5 still finds the row
    // for 10 and 17.99 finds one too, while 18 is past the end of the table and 4 is before its
    // start.
    const Case cases[] = {
        {0, 11, std::pair{0.782, 75.106}},
        {0, 10.5, std::pair{0.752, 70.461}}, // the age in completed years
        {1, 17.99, std::pair{0.598, 42.339}},
        {1, 6, std::pair{0.458, 32.079}},
        {0, 4, std::nullopt},
        {1, 18, std::nullopt},
    };
    for (const Case& c : cases) {
        db::DataSet ds;
        ASSERT_TRUE(ds.Open(con(), QStringLiteral("SELECT BaseWeightC.a, BaseWeightC.b FROM BaseWeightC WHERE (((BaseWeightC.older_min)<=%1) "
                                                  "AND ((BaseWeightC.older_max)>=%1) AND ((BaseWeightC.Sex)=%2));")
                                       .arg(Age(c.age)).arg(c.sex)));
        // Checks both directions, an expected row that is missing and a row where there should be
        // none, and stops before the fields of an empty set are read.
        ASSERT_EQ(ds.IsEmpty(), !c.ab.has_value()) << c.sex << " " << c.age;
        if (c.ab) {
            EXPECT_DOUBLE_EQ(ds.FieldByName(QStringLiteral("a")).AsFloat(), c.ab->first);
            EXPECT_DOUBLE_EQ(ds.FieldByName(QStringLiteral("b")).AsFloat(), c.ab->second);
        }
    }
}

TEST_F(Intake, AgeClassesAndPregnancyCodes)
{
    // Each age class is evaluated at its lower bound, which every table covers.
    for (const QString& age : Column(QStringLiteral("SELECT OlderMin FROM GenerationsItem ORDER BY ID"))) {
        EXPECT_TRUE(PersonEnergy(con(), {age.toDouble(), 1, 0, 0}, 2).has_value()) << age.toStdString();
        // The bound goes through Age, so this also shows that the two-decimal literal still equals
        // the stored OlderMin.
        EXPECT_EQ(Text(QStringLiteral("SELECT Generation FROM GenerationsItem WHERE OlderMin = %1 ORDER BY ID;").arg(Age(age.toDouble()))).isEmpty(), false);
    }
    // Code 5 is not among the items: in the intake tables it marks the menstruation rows and is
    // not a state a person can be given.
    EXPECT_EQ(Column(QStringLiteral("SELECT Preg FROM PregItem ORDER BY Preg")).join(QLatin1Char(',')), QStringLiteral("0,1,2,3,4"));
    EXPECT_EQ(Text(QStringLiteral("SELECT PrtCaption FROM ActLevel WHERE ActivityLevel = 2;")), QStringLiteral("ふつう（Ⅱ）"));
}

} // namespace
