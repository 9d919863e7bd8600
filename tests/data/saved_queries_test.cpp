/*
 * Checks the saved queries in three states: over empty tables, over tables filled by a SQL script,
 * and over the shipped database. A table of reader columns drives the structural check, which
 * prepares each query and compares its column names. The filled tests then compare results with
 * figures worked out by hand from a few lines of rice, pork and a missing ingredient. Those
 * figures depend on each other and on the script, so changing a row there moves expectations in
 * several tests. Query plans are checked as well, to keep per-line lookups on their indexes.
 */
#include "query_fixture.h"

#include "platform/db/dataset.h"
#include "platform/db/statement.h"
#include "support/installation.h"

#include <gtest/gtest.h>

#include <QFile>

#include <ostream>

// Texts in the failure messages as text.
void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// A marker, not a column: ExpectReaderColumns replaces it with the nutrient list it is given. No
// column name listed below starts with a plus sign, so the two cannot be confused.
const QString kN = QStringLiteral("+nutrients");

// The columns that the windows and reports read from each saved query; kN stands for one column
// per nutrient of the property table.
const QList<QPair<QString, QStringList>>& ReaderColumns()
{
    // Built once, on the first call, and returned by reference afterwards. A column that a reader
    // starts to use belongs here, otherwise its loss from the query goes unnoticed.
    static const QList<QPair<QString, QStringList>> columns = {
        {"NutritionPropertys", {"Col", "Name", "Format", "Digit", "Visible", "PName1", "PName2", "PName3", "PTanni"}},
        {"IBNutritionPropertys", {"Col", "eqNpCol", "Name"}},
        {"Ry_LibTree", {"Code", "Name", "Mk_Date", "Type", "Parent", "Rymemo", "Ninzu", kN}},
        {"Load_Ry_Lib_s", {"Code", "Z_Code", "PecNo", "Name", "Syoumi", "Junbi", "Tanni", "tan", "Jyuuryou", "Ref", "Wca"}},
        {"w_Ko_Lib_RyTree", {"Ko", "Code", "Name", "Mk_Date", "Meal", "sort_no", "Rymemo", "Ninzu", kN}},
        {"Load_w_Ko_Lib_Ry_s", {"Code", "KoRyCode", "Meal", "Z_Code", "PecNo", "Name", "Syoumi", "Junbi", "Tanni",
                                "tan", "Jyuuryou", "Ref", "Wca"}},
        {"w_D_RyTree", {"Diary", "Ko", "Code", "Name", "Mk_Date", "Meal", "sort_no", "Rymemo", "Ninzu", kN}},
        {"Load_w_D_Ry_s", {"Diary", "Ko", "meal", "Ry", "PecNo", "Z_Code", "Name", "Syoumi", "Junbi", "Tanni", "tan",
                           "Jyuuryou", "Ref", "Wca"}},
        {"D_Ry_Grid", {"Diary", "Ko", "MealName", "Name", kN}},
        {"w_D_Ry_Grid", {"Diary", "Ko", "MealName", "Name", kN}},
        {"ComboZmst", {"PecNo", "Code", "name", "ComboTxt", "ref", "Wca"}},
        {"QZmst", {"PecNo", "Name", "Ref", "Wca"}},
        {"Q_Meal", {"Code", "Name"}},
        {"Pre_Gunbetu", {"dai_name", "syou_name", "syou_cd"}},
        {"W_CalcPFC", {"Ene", "ProEne", "LipEne", "CarEne"}},
        {"W_EasyCalc", {"P", "F", "C", "ProRate"}},
        {"ProRate", {"ProRate"}},
        {"ProRateMP", {"ProRate"}},
        {"SMPP63", {"Sat", "Mon", "Pol", "Pn6", "Pn3"}},
        {"SMPP63MP", {"Sat", "Mon", "Pol", "Pn6", "Pn3"}},
        {"w_CalcData_Nutrition", {"syou_cd", "Syoumi", kN}},
        {"w_CalcData_Nutrition_MP", {"KDay", "syou_cd", "Syoumi", kN}},
        {"P_Tounyou", {"DCode", "DName", "KCode", "KName", "KDay", "Sort_no", "Meal", "MealName", "RSort_No", "RCode",
                       "RName", "ZSort_no", "Z_Code", "Name", "Syoumi", "H1", "H2", "H3", "H4", "H5", "H6", "F1", "F2",
                       "F4", "ene", "Esa"}},
        {"P_zinzou", {"DCode", "KDay", "Sort_no", "Meal", "MealName", "RSort_No", "RCode", "RName", "ZSort_no", "Z_Code",
                      "Name", "Syoumi", "H1", "H12", "ap", "pp", "Kal", "Pho", "ViC", "Fol", "ESa"}},
        {"P_zinzou_pro", {"DCode", "KDay", "Sort_no", "Meal", "MealName", "RSort_No", "RCode", "RName", "ZSort_no",
                          "Z_Code", "Name", "Syoumi", "H1", "H12", "ap", "pp", "Kal", "Pho", "ViC", "Fol", "ESa"}},
        {"P_ko_meisai", {"Date", "Date_Txt", "meal_no", "meal_Name", "ry_sortNo", "Ry_Name", "Z_sortNo", "Z_Code",
                         "Z_Name", "syoumi", kN}},
        {"P_ry_meisai", {"Z_sortNo", "Z_Code", "Z_Name", "syoumi", kN}},
        {"Q_KoseiBase", {"syou_cd", kN}},
        {"Q_Day_Of_Gunbetsu", {"KDay", "syou_cd", "Syoumi"}},
        {"w_CalcData_Meal_Nutrition", {"KDay", "Meal", "Ene", "Esa"}},
        {"P_ChouriKondate", {"KDay", "meal", "mealName", "rsort_No", "RName", "Rymemo", "Zsort_No", "Z_Code", "Z_Name",
                             "TanSyoumi", "TanJunbi", "Tan", "0", "1"}},
        {"prtParsonalData", {"Parson", "UserOriginal", "age", "sex", "mens", "preg", "tall", "weight", "ActivityLevel",
                             "memo", "SetConst", "NutritionType", "GoalWeight", "SetBMS", "CalcType", "BMS",
                             "IncWeight", "SetStoreUp", "StoreUp", "Activity", "IBPercent", "prtAge", "prtSex",
                             "prtTall", "prtWeight", "prtMens", "prtPreg", "prtCaption"}},
        {"Load_NutritionIB", {"Parson", "Nutrition", "EAR", "RDA", "AI", "UL", "DG", "GoalUL"}},
        {"Load_NutritionIS", {"Parson", "Nutrition", "IBase", "ILimit"}},
        {"Q_Load_w_OrderData", {"OrderFile", "KDay", "Z_Code", "PecNo", "OrderName", "Dealer", "DealerName",
                                "DefaultD", "DefaultDName", "UserJyunbi", "StaffJyunbi", "UserOrder", "StaffOrder",
                                "tan_cd", "tan", "jyuuryou"}},
        {"Q_Load_w_OrderDataM", {"OrderFile", "KDay", "Meal", "MealName", "Z_Code", "PecNo", "OrderName", "Dealer",
                                 "DealerName", "DefaultD", "DefaultDName", "UserJyunbi", "StaffJyunbi", "UserOrder",
                                 "StaffOrder", "tan_cd", "tan", "jyuuryou"}},
        {"CalcOrderJyunbi", {"OrderFile", "Day", "Z_code", "PecNo", "UserJunbi", "Staffjunbi", "tan_cd"}},
        {"CalcOrderJyunbiM", {"OrderFile", "Day", "meal", "Z_code", "PecNo", "UserJunbi", "Staffjunbi", "tan_cd"}},
        {"ConvSyokusu", {"NewDiaryCD", "meal_no", "count", "day", "Type"}},
    };
    return columns;
}

// The result columns of a query over a saved query, in lower case.
QStringList ResultColumns(db::Connection& con, const QString& view, QString& error)
{
    db::Statement st;
    QStringList names;
    // Preparing is enough to learn the column names, so no row is read and a query without rows
    // still reports them. On failure the message goes to error and the list is empty. On success
    // error is left untouched, so the caller has to pass an empty string.
    if (db::Status s = st.Prepare(con.handle(), QStringLiteral("SELECT * FROM %1").arg(db::QuoteId(view))); !s) {
        error = s.message;
        return names;
    }
    for (int c = 0; c < st.ColumnCount(); ++c)
        names << st.ColumnName(c).toLower();
    return names;
}

// Every saved query opens and carries the columns its readers use.
void ExpectReaderColumns(db::Connection& con, const QStringList& nutrients)
{
    // This first pass covers each saved query, including those without an entry in ReaderColumns,
    // and asks only that it can be prepared.
    for (const QString& view : QueryFixture::SavedQueries()) {
        QString error;
        ResultColumns(con, view, error);
        EXPECT_TRUE(error.isEmpty()) << view.toStdString() << ": " << error.toStdString();
    }
    for (const auto& [view, wanted] : ReaderColumns()) {
        QString error;
        const QStringList have = ResultColumns(con, view, error);
        // Leaves this helper at the first query that fails to open, so the entries after it are
        // not compared. The calling test itself goes on.
        ASSERT_TRUE(error.isEmpty()) << view.toStdString() << ": " << error.toStdString();
        QStringList expected;
        // Expands the marker in place: with the nutrients Ene and Pro, the entry for D_Ry_Grid
        // grows from four names and kN to six names.
        for (const QString& c : wanted)
            expected << (c == kN ? nutrients : QStringList{c});
        // Checks presence only, without regard to case; a query may carry further columns and may
        // order them freely.
        for (const QString& c : expected)
            EXPECT_TRUE(have.contains(c.toLower())) << view.toStdString() << " lacks " << c.toStdString();
    }
}

// Runs the script with the rows that the FilledQueries tests count on. It returns false if the
// file cannot be opened, in which case nothing is run, or if a statement fails.
bool Fill(QueryFixture& f)
{
    QFile script(SourcePath(QStringLiteral("tests/data/filled_fixture.sql")));
    return script.open(QIODevice::ReadOnly) && f.Run(QString::fromUtf8(script.readAll()));
}

// Googletest builds a new object, and with it a new QueryFixture, for each test. The tests rely on
// this, since several delete or add rows and one replaces a view.
class FilledQueries : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test compares figures on a
    // fixture that is half filled.
    void SetUp() override
    {
        ASSERT_TRUE(f.ok()) << f.error().toStdString();
        ASSERT_TRUE(Fill(f)) << f.error().toStdString();
    }
    // A NULL result turns into 0 here. Where 0 and NULL must be told apart, a test has to ask
    // f.Value for isNull itself.
    double Number(const QString& sql)
    {
        const QVariant v = f.Value(sql);
        EXPECT_TRUE(f.ok()) << sql.toStdString() << ": " << f.error().toStdString();
        return v.toDouble();
    }
    // Returns the values as text in the order the query delivers them. Most callers add no ORDER
    // BY, so the expected lists also fix the order that the saved query itself yields, and number
    // formats such as 0 and 0.0 differ.
    QStringList Column(const QString& sql)
    {
        const QStringList values = f.Column(sql);
        EXPECT_TRUE(f.ok()) << sql.toStdString() << ": " << f.error().toStdString();
        return values;
    }
    QueryFixture f;
};

} // namespace

TEST(SavedQueries, OpenEmptyWithTheColumnsOfTheirReadersAndOneRowWhereReadersNeedIt)
{
    QueryFixture f;
    ASSERT_TRUE(f.ok()) << f.error().toStdString();
    ExpectReaderColumns(f.con(), QueryFixture::Nutrients());
    // These are read as a single row of totals, so they must return one row even when there is
    // nothing to total.
    for (const char* view : {"W_CalcPFC", "W_EasyCalc", "ProRate", "ProRateMP", "SMPP63", "SMPP63MP"})
        EXPECT_EQ(f.Value(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(view))).toInt(), 1) << view;
    // A SQL sum with a NULL term is NULL, so this one comparison also proves that none of the four
    // columns is NULL on empty tables.
    EXPECT_EQ(f.Value(QStringLiteral("SELECT Ene + ProEne + LipEne + CarEne FROM W_CalcPFC")), QVariant(0.0));
    EXPECT_EQ(f.Value(QStringLiteral("SELECT P + F + C + ProRate FROM W_EasyCalc")), QVariant(0.0));
    EXPECT_TRUE(f.Value(QStringLiteral("SELECT ProRate FROM ProRate")).isNull()); // no protein, no share
    // The menu and day-menu trees always hold the meal folders, in code order.
    EXPECT_EQ(f.Column(QStringLiteral("SELECT Code FROM w_Ko_Lib_RyTree WHERE Ko = 0 OR Ko = 30")),
              (QStringList{"1", "2", "3", "4"}));
    // Breakfast, lunch, snack and supper: the query has to deliver them in this order by itself,
    // as the caller does not sort.
    EXPECT_EQ(f.Column(QStringLiteral("SELECT Name FROM Q_Meal")), (QStringList{"朝食", "昼食", "間食", "夕食"}));
    EXPECT_EQ(f.Column(QStringLiteral("SELECT Col FROM NutritionPropertys")), QueryFixture::Nutrients());
}

// The same check as on the empty tables, repeated once the script has run.
TEST_F(FilledQueries, KeepTheColumnsOfTheirReaders)
{
    ExpectReaderColumns(f.con(), QueryFixture::Nutrients());
}

// Rice has 340 kcal and pork 200 kcal in 100 g, so dish 20 holds 3 * 340 + 200 = 1220 kcal, or 610
// for each of its two servings.
TEST_F(FilledQueries, DishTreesTotalPerServingAndLoadViewsKeepLinesWhoseUnitIsGone)
{
    // 300 g of rice and 100 g of pork for two servings; the line whose unit is gone adds nothing.
    EXPECT_DOUBLE_EQ(Number("SELECT Ene FROM Ry_LibTree WHERE Code = 20"), 610);
    // Rice has 6 g of protein in 100 g and pork 20 g: (18 + 20) / 2 = 19.
    EXPECT_DOUBLE_EQ(Number("SELECT Pro FROM Ry_LibTree WHERE Code = 20"), 19);
    EXPECT_DOUBLE_EQ(Number("SELECT Ene FROM Ry_LibTree WHERE Code = 21"), 0); // 0 servings, no lines
    // Number reads NULL as 0, so the check before this one would pass on NULL too. Dividing by 0
    // servings gives NULL in SQLite, and the query has to turn that into a real 0.
    EXPECT_FALSE(f.Value(QStringLiteral("SELECT Ene FROM Ry_LibTree WHERE Code = 21")).isNull());
    // The four meal folders stay in front, and the menu's own dish 16 follows them.
    EXPECT_EQ(Column("SELECT Code FROM w_Ko_Lib_RyTree WHERE Ko = 0 OR Ko = 30"), (QStringList{"1", "2", "3", "4", "16"}));
    EXPECT_DOUBLE_EQ(Number("SELECT Ene FROM w_Ko_Lib_RyTree WHERE Ko = 30 AND Code = 16"), 100);
    EXPECT_EQ(Column("SELECT Code FROM w_D_RyTree WHERE (Diary = 0 AND Ko = 0) OR (Diary = 40 AND Ko = 50)"),
              (QStringList{"1", "2", "3", "4", "16"}));
    EXPECT_DOUBLE_EQ(Number("SELECT Ene FROM w_D_RyTree WHERE Diary = 40 AND Ko = 50 AND Code = 16"), 100);

    // A unit deleted from the master leaves its lines in the editors, in line order.
    ASSERT_TRUE(f.Run(QStringLiteral("DELETE FROM tan_m WHERE PecNo = 2 AND tan_cd = 3")));
    // The same rule for the three load queries: a line stays in the result with an empty unit name
    // when its unit is no longer in tan_m. In dish 20 the rice keeps "g", one pork line had lost
    // its unit before, and the other loses it through the delete above.
    const struct {
        const char* sql;
        QStringList units;
    } loads[] = {
        {"SELECT tan FROM Load_Ry_Lib_s WHERE Code = 20", {"g", "", ""}},
        {"SELECT tan FROM Load_w_Ko_Lib_Ry_s WHERE Code = 30 AND KoRyCode = 16 AND Meal = 2", {"", ""}},
        {"SELECT tan FROM Load_w_D_Ry_s WHERE Diary = 40 AND Ko = 50 AND meal = 2 AND Ry = 16", {"", ""}},
    };
    for (const auto& load : loads)
        EXPECT_EQ(Column(QLatin1String(load.sql)), load.units) << load.sql;
    EXPECT_EQ(Column("SELECT Name FROM Load_Ry_Lib_s WHERE Code = 20"), (QStringList{"こめ", "ぶた", "ぶた"}));
    // A lost unit gives a weight of 0 instead of NULL, while the gram line keeps its weight of 1.
    EXPECT_EQ(Column("SELECT Jyuuryou FROM Load_Ry_Lib_s WHERE Code = 20"), (QStringList{"1", "0", "0"}));
    EXPECT_EQ(Column("SELECT Ref FROM Load_w_Ko_Lib_Ry_s WHERE Code = 30"), (QStringList{"0", "10"}));
}

TEST_F(FilledQueries, DiaryGridsListTheDishesOfTheDayWithTheirNutrients)
{
    // The soup has no energy but is still listed, with 0 in the next check, so a dish must not
    // drop out for lack of nutrients.
    EXPECT_EQ(Column("SELECT Name FROM D_Ry_Grid WHERE Diary = 40 AND Ko = 50"), (QStringList{"みそ汁", "焼き豚"}));
    EXPECT_EQ(Column("SELECT Ene FROM D_Ry_Grid WHERE Diary = 40 AND Ko = 50"), (QStringList{"0", "200"}));
    EXPECT_EQ(Column("SELECT MealName FROM w_D_Ry_Grid WHERE Diary = 40 AND Ko = 50"), (QStringList{"昼食"}));
    // The lines kept for another diary's day and for another day of the diary count for neither.
    ASSERT_TRUE(f.Run(QStringLiteral("INSERT INTO w_Grid_Ry_s (Diary, Ko, meal, meal_sort, Ry, ry_sort, Z_code, PecNo, z_sort, Syoumi, Tanni) "
                                     "SELECT Diary + 1, Ko, meal, meal_sort, Ry, ry_sort, Z_code, PecNo, z_sort, Syoumi * 3, Tanni FROM w_Grid_Ry_s;"
                                     "INSERT INTO w_Grid_Ry_s (Diary, Ko, meal, meal_sort, Ry, ry_sort, Z_code, PecNo, z_sort, Syoumi, Tanni) "
                                     "SELECT Diary, Ko + 1, meal, meal_sort, Ry, ry_sort, Z_code, PecNo, z_sort, Syoumi * 5, Tanni "
                                     "FROM w_Grid_Ry_s WHERE Diary = 40")))
        << f.error().toStdString();
    // The copies carry three and five times the amounts to make a wrong join visible. If the query
    // ignored the diary, the pork would show 200 + 600 = 800; if it ignored the day, 200 + 1000 =
    // 1200.
    EXPECT_EQ(Column("SELECT Ene FROM D_Ry_Grid WHERE Diary = 40 AND Ko = 50"), (QStringList{"0", "200"}));
}

// The energy is 1.6 * 340 + 200 = 744. Protein is 9.6 g from rice and 20 g from pork, 29.6 g
// together, and at 4 kcal a gram that makes the 118.4 of ProEne.
TEST_F(FilledQueries, RatiosOfTheCalculationTable)
{
    // 160 g of rice and 100 g of pork; the line of a missing ingredient counts nothing.
    EXPECT_DOUBLE_EQ(Number("SELECT Ene FROM W_CalcPFC"), 744);
    EXPECT_NEAR(Number("SELECT ProEne FROM W_CalcPFC"), 118.4, 1e-9);
    EXPECT_NEAR(Number("SELECT LipEne FROM W_CalcPFC"), 140.4, 1e-9);
    EXPECT_NEAR(Number("SELECT CarEne FROM W_CalcPFC"), 492.8, 1e-9);
    EXPECT_NEAR(Number("SELECT P + F + C FROM W_EasyCalc"), 100, 1e-9);
    // The shares are taken from the sum of the three parts, 118.4 + 140.4 + 492.8 = 751.6, and not
    // from the 744 of Ene. That is why P, F and C add up to 100.
    EXPECT_NEAR(Number("SELECT P FROM W_EasyCalc"), 118.4 * 100 / 751.6, 1e-9);
    // Only the 20 g from pork count above the line, against all 29.6 g of protein, which gives
    // about 67.6 percent.
    EXPECT_NEAR(Number("SELECT ProRate FROM W_EasyCalc"), 20 / 29.6 * 100, 1e-9);
    EXPECT_NEAR(Number("SELECT ProRate FROM ProRate"), 20 / 29.6 * 100, 1e-9);
    // Rice supplies 0.48 and pork the other 5. With just the rice served, the MP query further
    // down returns the 0.48 alone.
    EXPECT_NEAR(Number("SELECT Sat FROM SMPP63"), 5.48, 1e-9);
    EXPECT_NEAR(Number("SELECT Pn3 FROM SMPP63"), 0.2, 1e-9);

    // A provided meal served only the breakfast of 2024-04-01 (the rice).
    EXPECT_EQ(Column("SELECT Z_Code FROM w_CalcData_Nutrition_MP"), (QStringList{"01001"}));
    // The served rice has protein, but none of it is of the kind that ProRate counts, so the share
    // is 0.
    EXPECT_DOUBLE_EQ(Number("SELECT ProRate FROM ProRateMP"), 0);
    EXPECT_NEAR(Number("SELECT Sat FROM SMPP63MP"), 0.48, 1e-9);
}

// Replaces the served-lines view with one whose D_S raises an error as soon as it is evaluated, so
// a query over all lines that touches it fails instead of just running slower. Adding 0 * Meal
// ties the expression to the row, so that it is not a constant that could be worked out without
// reading a line.
TEST_F(FilledQueries, RatiosOfAllLinesDoNotReadTheServedLines)
{
    // Served lines that fail as soon as one of them is read (an integer overflow per line).
    ASSERT_TRUE(f.Run(QStringLiteral("DROP VIEW temp.w_CalcData_Nutrition_MP; CREATE TEMP VIEW w_CalcData_Nutrition_MP AS "
                                     "SELECT Ene, Pro, Lip, Car, Sat, Mon, Pol, Pn6, Pn3, "
                                     "abs(-9223372036854775807 - 1 + 0 * coalesce(Meal, 0)) AS D_S FROM w_CalcData_Nutrition")))
        << f.error().toStdString();
    QVariant served;
    // Proves that the trap works: a query that does need the served lines must fail. It asks the
    // connection directly because Number would report the expected error as a test failure.
    ASSERT_FALSE(f.con().Scalar(QStringLiteral("SELECT ProRate FROM ProRateMP"), served));

    // The same figures as in RatiosOfTheCalculationTable, now reached with the trap in place.
    EXPECT_DOUBLE_EQ(Number("SELECT Ene FROM W_CalcPFC"), 744);
    EXPECT_NEAR(Number("SELECT ProRate FROM ProRate"), 20 / 29.6 * 100, 1e-9);
    EXPECT_NEAR(Number("SELECT Sat FROM SMPP63"), 5.48, 1e-9);
    EXPECT_NEAR(Number("SELECT P + F + C FROM W_EasyCalc"), 100, 1e-9);
}

TEST_F(FilledQueries, ServedLinesFollowTheirCountsDayWhateverTheWrittenTime)
{
    // The rice line is breakfast of 2024-04-01 of provided meal 40; one count at a time.
    struct Case {
        const char* kday; // how the line's day is written
        const char* date; // how the count's day is written
        int provideMeal, meal, count;
        bool served;
    };
    // The first four cases show that a time written on either side does not matter. Each later
    // case breaks one condition: the day before, the day after, a count of 0, another meal,
    // another provided meal, and a date written with slashes, which does not match. The day before
    // is written as 23:59:59, one second short of the line's day, so comparing by nearness instead
    // of by calendar day would fail.
    const Case cases[] = {
        {"2024-04-01", "2024-04-01", 40, 1, 30, true},
        {"2024-04-01 00:00:00", "2024-04-01", 40, 1, 30, true},
        {"2024-04-01", "2024-04-01 00:00:00", 40, 1, 30, true},
        {"2024-04-01 00:00:00", "2024-04-01 23:59:59", 40, 1, 30, true},
        {"2024-04-01", "2024-03-31 23:59:59", 40, 1, 30, false},
        {"2024-04-01", "2024-04-02", 40, 1, 30, false},
        {"2024-04-01", "2024-04-01", 40, 1, 0, false},
        {"2024-04-01", "2024-04-01", 40, 2, 30, false},
        {"2024-04-01", "2024-04-01", 41, 1, 30, false},
        {"2024-04-01", "2024/04/01", 40, 1, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kday) + " / " + c.date);
        // Clearing the counts first leaves exactly one count row for each case, so a match cannot
        // come from the script's rows or from the case before.
        ASSERT_TRUE(f.Run(QStringLiteral("DELETE FROM w_ParsonCount; UPDATE w_CalcData SET KDay = '%1' WHERE RCode = 16;"
                                         "INSERT INTO w_ParsonCount (ProvideMeal, Date, Meal, type, Count) "
                                         "VALUES (%2, '%3', %4, 0, %5)")
                              .arg(QLatin1String(c.kday), QString::number(c.provideMeal), QLatin1String(c.date),
                                   QString::number(c.meal), QString::number(c.count))))
            << f.error().toStdString();
        EXPECT_EQ(Column("SELECT Z_Code FROM w_CalcData_Nutrition_MP"),
                  c.served ? QStringList{"01001"} : QStringList{});
    }
}

TEST_F(FilledQueries, LookupsThatRunOnceALineUseAnIndex)
{
    // Each pair holds a statement and a piece of text that its query plan must contain. The
    // columns in brackets matter as much as the index name: they show how many of them narrow the
    // search, and an index used for Diary alone would still read every day of that diary.
    const QPair<QString, QString> lookups[] = {
        // each line served looks up the counts of its day
        {"SELECT * FROM w_CalcData_Nutrition_MP", "w_ParsonCount_Day"},
        // a day selected in a diary's grid reads the dishes and lines of that day only
        {"SELECT * FROM D_Ry_Grid WHERE Diary = 40 AND Ko = 50", "w_Grid_Ry_s_Diary (Diary=? AND Ko=? AND meal=? AND Ry=?)"},
        {"SELECT * FROM D_Ry_Grid WHERE Diary = 40 AND Ko = 50", "INDEX D_Ry_Ko (Diary=? AND Ko=?)"},
        {"SELECT * FROM w_D_Ry_Grid WHERE Diary = 40 AND Ko = 50", "INDEX w_D_Ry_Ko (Diary=? AND Ko=?)"},
        // a menu or day menu opened reads the lines of its own dishes only
        {"SELECT * FROM w_D_RyTree WHERE (Diary = 0 AND Ko = 0) OR (Diary = 40 AND Ko = 50)",
         "INDEX w_D_Ry_s_Ko (Diary=? AND Ko=? AND Ry=?)"},
        {"SELECT * FROM w_Ko_Lib_RyTree WHERE Ko = 0 OR Ko = 30", "INDEX w_Ko_Lib_Ry_s_Ko (Ko=? AND Ry=?)"},
        // an import maps each of its lines to the food number its ingredient got
        {"UPDATE w_CalcData SET PecNo = (SELECT NewPecNo FROM inportZmst WHERE inportZmst.PecNo = w_CalcData.PecNo)",
         "inportZmst_PecNo"},
    };
    // The statements are only explained, so the UPDATE changes nothing. SQLite describes each step
    // in the detail column, and one step containing the text is enough. The texts follow SQLite's
    // wording, so they have to be kept in line with it.
    for (const auto& [sql, index] : lookups) {
        db::DataSet plan;
        ASSERT_TRUE(plan.Open(f.con(), QStringLiteral("EXPLAIN QUERY PLAN ") + sql)) << sql.toStdString();
        QStringList steps;
        for (plan.First(); !plan.Eof(); plan.Next())
            steps << plan.FieldByName(QStringLiteral("detail")).AsString();
        EXPECT_FALSE(steps.filter(index).isEmpty()) << sql.toStdString() << "\n" << steps.join(u'\n').toStdString();
    }
}

// A unit is 80 kcal, so the rice gives 544 / 80 = 6.8 in H1 and the pork 200 / 80 = 2.5 in H3. The
// last digit of the group code picks the column: 11 goes to H1 and 13 to H3.
TEST_F(FilledQueries, ExchangeTablesCountUnitsInTheColumnOfTheGroupsPosition)
{
    // Rice is in the first diabetes group (code 11), pork in the third (code 13): 80 kcal a unit.
    EXPECT_EQ(Column("SELECT H1 || '/' || H3 || '/' || ene FROM P_Tounyou WHERE KCode = 50"), (QStringList{"6.8/0/544.0"}));
    // The second row is the line of the missing ingredient: it stays in the list with zeros in
    // place of NULL.
    EXPECT_EQ(Column("SELECT H1 || '/' || H3 || '/' || Esa FROM P_Tounyou WHERE KCode = 51"),
              (QStringList{"0/2.5/0.1", "0/0/0"}));
    EXPECT_EQ(f.Value(QStringLiteral("SELECT count(*) FROM P_Tounyou WHERE Name IS NULL OR MealName IS NULL "
                                     "OR H1 IS NULL OR F4 IS NULL OR ene IS NULL OR Esa IS NULL")).toInt(), 0);
    // Kidney groups: rice first, pork fourth; 80 kcal or 3 g of protein a unit.
    EXPECT_EQ(Column("SELECT H1 || '/' || H4 || '/' || ap || '/' || pp FROM P_zinzou"),
              (QStringList{"6.8/0/0/9.6", "0/2.5/20.0/0", "0/0/0/0"}));
    // Here a unit is 3 g of protein: 9.6 / 3 = 3.2 for rice and 20 / 3 = 6.667 for pork. The text
    // 0.0 comes from round, which returns a real number even for 0.
    EXPECT_EQ(Column("SELECT H1 || '/' || round(H4, 3) FROM P_zinzou_pro"),
              (QStringList{"3.2/0.0", "0/6.667", "0/0.0"}));
}

TEST_F(FilledQueries, DetailListsAndFoodGroupsOfTheCalculationTable)
{
    // The last line has no ingredient to name. Joining a NULL would make the whole text NULL, so
    // the trailing blank shows that the name arrives as empty text.
    EXPECT_EQ(Column("SELECT Date_Txt || ' ' || Z_Name FROM P_ko_meisai"),
              (QStringList{"2024年4月1日 こめ", "2024年4月2日 ぶた", "2024年4月2日 "}));
    EXPECT_EQ(Column("SELECT Z_sortNo FROM P_ry_meisai WHERE Z_Code <> '01001'"), (QStringList{"0", "1"}));
    // The energy is per 100 g of the group, not the total eaten: rice gives 544 / 160 * 100 = 340.
    // The line of the missing ingredient has no group and is filtered out.
    EXPECT_EQ(Column("SELECT syou_cd || ':' || Ene FROM Q_KoseiBase WHERE syou_cd IS NOT NULL"),
              (QStringList{"11:340.0", "21:200.0"}));
    EXPECT_EQ(Column("SELECT KDay || ':' || syou_cd || ':' || Syoumi FROM Q_Day_Of_Gunbetsu WHERE syou_cd IS NOT NULL"),
              (QStringList{"2024-04-01:11:160.0", "2024-04-02:21:100.0"}));
    EXPECT_EQ(Column("SELECT Meal || ':' || Ene FROM w_CalcData_Meal_Nutrition"), (QStringList{"1:544.0", "2:200.0"}));
    // The columns "0" and "1" hold the head counts by type, here 30 and 5. They need double
    // quotes, since a bare 0 or 1 would be read as a number and the check would never look at the
    // counts.
    EXPECT_EQ(Column("SELECT Tan || ':' || Rymemo || ':' || \"0\" || ':' || \"1\" FROM P_ChouriKondate"),
              (QStringList{"g:大盛り:30:5", "枚::0:0", "::0:0"}));
}

// The amounts are 100 g times the head count, 30 * 100 = 3000 and 5 * 100 = 500, kept apart for
// recipients and staff.
TEST_F(FilledQueries, OrderRequirementsAndOrderLines)
{
    // Pork of 100 g prepared per serving for 30 recipients and 5 staff.
    EXPECT_EQ(Column("SELECT Day || ':' || PecNo || ':' || UserJunbi || ':' || Staffjunbi FROM CalcOrderJyunbi "
                     "WHERE OrderFile = 60"),
              (QStringList{"2024-04-01:2:3000.0:500.0"}));
    EXPECT_EQ(Column("SELECT meal FROM CalcOrderJyunbiM WHERE OrderFile = 60"), (QStringList{"1"}));
    // A line without dealer is proposed the latest dealer of the ingredient who still trades.
    EXPECT_EQ(Column("SELECT Dealer || ':' || DefaultD || ':' || DefaultDName || ':' || UserJyunbi || ':' || tan || ':' "
                     "|| jyuuryou FROM Q_Load_w_OrderData WHERE OrderFile = 60"),
              (QStringList{"0:5:肉の山田:0:枚:50.0"}));
    // An order line with an empty unit name has a weight of 1 here, unlike the load queries of the
    // editors, which give 0.
    EXPECT_EQ(Column("SELECT DealerName || ':' || MealName || ':' || UserJyunbi || ':' || tan || ':' || jyuuryou "
                     "FROM Q_Load_w_OrderDataM WHERE OrderFile = 60"),
              (QStringList{"閉店:朝食:60.0::1"}));
}

TEST_F(FilledQueries, ImportAndPersonQueries)
{
    // One row for each type of the same day and meal; the test sorts by Type because the order is
    // not part of what it checks.
    EXPECT_EQ(Column("SELECT day || ':' || meal_no || ':' || Type || ':' || count FROM ConvSyokusu ORDER BY Type"),
              (QStringList{"2024-04-01:1:0:12", "2024-04-01:1:1:3"}));
    // A single NULL part would empty the whole text, so this also proves that each part has a
    // value. The infant's age is given in months, and the parts that do not apply to him are empty
    // text.
    EXPECT_EQ(Column("SELECT prtAge || prtSex || prtTall || prtWeight || prtMens || prtPreg || prtCaption "
                     "FROM prtParsonalData ORDER BY Parson"),
              (QStringList{"年齢：25歳性別：女性身長：158.5cm体重：52kg(月経あり)授乳婦身体活動区分：ふつう",
                           "年齢：6ヶ月性別：男性身長：67cm体重：7.5kg身体活動区分：乳児の"}));
    EXPECT_EQ(Column("SELECT ComboTxt FROM ComboZmst"), (QStringList{"01001 こめ", "11001 ぶた"}));
    EXPECT_EQ(Column("SELECT syou_name FROM Pre_Gunbetu"), (QStringList{"米", "生鮮肉"}));
}

TEST(ShippedQueries, OpenOnTheShippedFolderWithAColumnPerNutrient)
{
    // Declared before the connection, so it is destroyed after it and the database files outlive
    // their reader.
    TestInstallation inst;
    ASSERT_TRUE(inst.ok()) << inst.error().toStdString();
    db::Connection con;
    const db::Status s = con.OpenFront(inst.dbFile(QStringLiteral("Sorv.mdb")), db::OpenMode::ReadOnly, inst.viewsDir());
    ASSERT_TRUE(s) << s.message.toStdString();
    QStringList nutrients;
    db::DataSet set;
    // The nutrient list comes from the shipped data itself, not from QueryFixture, so the check
    // follows the property table that is delivered.
    ASSERT_TRUE(set.Open(con, QStringLiteral("SELECT Col FROM NutritionPropertys")));
    // Starts at the row where Open leaves the set, without a call to First.
    for (; !set.Eof(); set.Next())
        nutrients << set.FieldAt(0).AsString();
    // With an empty list kN would expand to nothing, and the check below would pass without
    // looking at one nutrient column.
    EXPECT_FALSE(nutrients.isEmpty());
    ExpectReaderColumns(con, nutrients);
}
