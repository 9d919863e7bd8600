// The nutrient property rows and the intake-standard nutrient rows as shipped.

#include "refdata_fixture.h"

#include "platform/numbers.h"

#include <QSet>

#include <cmath>

namespace {

using Properties = ReferenceData;

// The nutrient columns that the ingredient master, the data fixer and the editors copy.
const QStringList kNutrients = QStringLiteral(
    "Enj Ene Wat Ami Pro Tri Cho Lip Fac Sat Mon Pol Pn3 Pn6 Ara Epa Dha Vlm Vld Tot Ply Car Ora Ash Nat Kal Cal "
    "Mag Pho Iro Zin Cop Man Iod Sel Chr Mol Ret Caa Cab Cry Bca Ere ViD ToA ToB ToG ToD ViK VB1 VB2 Nia Eni VB6 "
    "B12 Fol Pan Bio ViC Alc Esa").split(QLatin1Char(' '));

// Counts the characters after the decimal point: "0.00" has size 4 with the point at index 1, so 4
// - 1 - 1 = 2. A format without a point gives 0.
int DigitsOf(const QString& format)
{
    const qsizetype point = format.indexOf(QLatin1Char('.'));
    return point < 0 ? 0 : int(format.size() - point - 1);
}

// The table starts with Ene while kNutrients starts with Enj, so the names are compared as sets
// and the order is checked only at its first row. The sets drop duplicates; the separate count of
// 61 rows against 61 distinct names is what rules out a repeated column.
TEST_F(Properties, SixtyOneNutrientsWithEnergyFirst)
{
    const QStringList cols = Column(QStringLiteral("SELECT Col FROM ColName ORDER BY No"));
    ASSERT_EQ(cols.size(), 61);
    EXPECT_EQ(cols.first(), QStringLiteral("Ene"));
    EXPECT_EQ(QSet<QString>(cols.begin(), cols.end()), QSet<QString>(kNutrients.begin(), kNutrients.end()));
    EXPECT_EQ(Text(QStringLiteral("SELECT min(No) || '-' || max(No) FROM ColName")), QStringLiteral("1-61"));
    // Every column exists in both masters, under the same spelling.
    const QStringList master = Columns(QStringLiteral("zmst"));
    for (const QString& col : cols)
        EXPECT_TRUE(master.contains(col)) << col.toStdString();
    // List equality covers the order of the columns as well as their spelling.
    EXPECT_EQ(Columns(QStringLiteral("zmst")), Columns(QStringLiteral("Zmst2")));
    for (const char* other : {"FindNo", "Text", "Cvl", "ManCD", "Sol", "Ins", "Ref", "Wca", "D_S"})
        EXPECT_TRUE(master.contains(QLatin1String(other))) << other;
}

// Digit repeats what Format already says, so a row edited in one place only would show and round a
// nutrient differently. A format of "0.0" must come with Digit 1.
TEST_F(Properties, FormatsAndDigitsAgree)
{
    for (const char* table : {"ColName", "IBColName"}) {
        db::DataSet ds;
        // A failed open ends the whole test here, so a fault in ColName leaves IBColName
        // unchecked.
        ASSERT_TRUE(ds.Open(con(), QStringLiteral("SELECT Col, Format, Digit, Visible, Name, PTanni FROM %1").arg(QLatin1String(table))));
        for (ds.First(); !ds.Eof(); ds.Next()) {
            const QString col = ds.FieldByName(QStringLiteral("Col")).AsString();
            const QString format = ds.FieldByName(QStringLiteral("Format")).AsString();
            EXPECT_TRUE(format == QLatin1String("0") || format == QLatin1String("0.0") || format == QLatin1String("0.00"))
                << table << " " << col.toStdString();
            EXPECT_EQ(ds.FieldByName(QStringLiteral("Digit")).AsInteger(), DigitsOf(format)) << table << " " << col.toStdString();
            const int visible = ds.FieldByName(QStringLiteral("Visible")).AsInteger();
            EXPECT_TRUE(visible == 0 || visible == 1);
            EXPECT_FALSE(ds.FieldByName(QStringLiteral("Name")).AsString().isEmpty());
            EXPECT_FALSE(ds.FieldByName(QStringLiteral("PTanni")).AsString().isEmpty());
        }
    }
}

TEST_F(Properties, IntakeStandardNutrientsMatchNutrientsAndTables)
{
    const QStringList cols = Column(QStringLiteral("SELECT Col FROM IBColName ORDER BY No"));
    ASSERT_FALSE(cols.isEmpty());
    EXPECT_EQ(cols.first(), QStringLiteral("Ene"));
    // The intake report recognises energy by this name.
    EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM IBColName WHERE Col = 'Ene'")), QStringLiteral("ｴﾈﾙｷﾞｰ"));
    // Counts the offending rows, so 0 means that each eqNpCol with a value names a row of ColName.
    EXPECT_EQ(Number(QStringLiteral("SELECT count(*) FROM IBColName WHERE eqNpCol NOT IN (SELECT Col FROM ColName)")), 0);
    EXPECT_EQ(Number(QStringLiteral("SELECT count(*) FROM IBColName WHERE PregCalc NOT IN (0, 1)")), 0);
    // The PFC balance reads the energy shares of protein, fat and carbohydrate.
    EXPECT_EQ(Text(QStringLiteral("SELECT group_concat(Col || '=' || ForEnergy, ' ') FROM "
                                  "(SELECT Col, ForEnergy FROM IBColName WHERE Col IN ('ProEne', 'Lip', 'Car') ORDER BY No)")),
              QStringLiteral("ProEne=4.0 Lip=9.0 Car=4.0"));

    // Each nutrient has its reference table with the columns the derivations read.
    const QStringList needed = {QStringLiteral("older_min"), QStringLiteral("older_max"), QStringLiteral("Sex"),
                                QStringLiteral("mens"), QStringLiteral("preg"), QStringLiteral("EAR"), QStringLiteral("RDA"),
                                QStringLiteral("AI"), QStringLiteral("UL"), QStringLiteral("DG"), QStringLiteral("GoalUL")};
    for (const QString& col : cols) {
        // The nutrient's column name is also the name of its reference table, which must resolve
        // to the SVIntakeBase schema.
        const db::TableRef ref = con().Resolve(col);
        ASSERT_TRUE(ref.valid()) << col.toStdString();
        EXPECT_EQ(ref.schema, QStringLiteral("SVIntakeBase")) << col.toStdString();
        QStringList have;
        // Both sides are lowered before the comparison, so these tables may spell the needed
        // columns in another case.
        for (const QString& c : con().Columns(ref))
            have << c.toLower();
        for (const QString& c : needed)
            EXPECT_TRUE(have.contains(c.toLower())) << col.toStdString() << "." << c.toStdString();
    }
    // Energy alone is checked for an activity level and a value column of its own; here the case
    // must match.
    EXPECT_TRUE(Columns(QStringLiteral("Ene")).contains(QStringLiteral("activityLevel")));
    EXPECT_TRUE(Columns(QStringLiteral("Ene")).contains(QStringLiteral("ene")));
}

// Each nutrient's values are shown and summed at its places: none of the published values may
// lose a digit there (an adequate intake of 0.01 mg shown as 0.0, of 0.8 µg as 1).
TEST_F(Properties, EveryReferenceValueSurvivesItsNutrientsPlaces)
{
    db::DataSet props;
    ASSERT_TRUE(props.Open(con(), QStringLiteral("SELECT Col, Digit FROM IBColName ORDER BY No")));
    // Counts the values compared, since empty tables would otherwise pass without a single check.
    int walked = 0;
    for (props.First(); !props.Eof(); props.Next()) {
        const QString col = props.FieldByName(QStringLiteral("Col")).AsString();
        const int digit = props.FieldByName(QStringLiteral("Digit")).AsInteger();
        // The energy table is read through its own ene column and EAR; the other tables supply all
        // six reference values.
        const QString values = col == QLatin1String("Ene") ? QStringLiteral("ene, EAR") : QStringLiteral("EAR, RDA, AI, UL, DG, GoalUL");
        db::DataSet rows;
        ASSERT_TRUE(rows.Open(con(), QStringLiteral("SELECT older_min, Sex, %1 FROM %2").arg(values, db::QuoteId(col))))
            << col.toStdString();
        for (rows.First(); !rows.Eof(); rows.Next()) {
            // Fields 0 and 1 are the age and the sex, selected just for the failure message; the
            // reference values start at 2.
            for (int f = 2; f < rows.FieldCount(); ++f) {
                const double v = rows.FieldAt(f).AsFloat();
                ++walked;
                // The value must equal itself after rounding. The tolerance is 1e-9 up to a size
                // of 1 and grows with larger values, so 2000 may differ by 0.000002, which absorbs
                // binary rounding but no lost digit: 0.25 at one place becomes 0.3 and fails.
                EXPECT_NEAR(RoundHalfUp(v, digit), v, 1e-9 * std::max(1.0, std::abs(v)))
                    << col.toStdString() << "." << rows.FieldName(f).toStdString() << " at age "
                    << rows.FieldAt(0).AsString().toStdString() << ", sex " << rows.FieldAt(1).AsInteger() << ": " << v
                    << " shown with " << digit << " places";
            }
        }
    }
    // A floor rather than an exact count, so rows can be added without touching the test.
    EXPECT_GT(walked, 1000);
}

} // namespace
