// The exchange summaries on a menu and on a diary: lines grouped by meal and dish, values
// rounded per line before the sums, one day per table, and days that cannot be read.

#include "evaluation_fixture.h"

#include "evaluation/diabetes_exchange_summary.h"
#include "evaluation/kidney_exchange_summary.h"

namespace {

// A menu of two meals. By hand (one unit = 80 kcal):
//   朝食 ごはん:   めし 150 g            234 kcal  H1 2.925 → 2.9
//   朝食 野菜炒め: キャベツ 13 g × 3     2.99 kcal each, H6 0.037 → 0.0 (three of them: 0.0)
//                  なたね油 4 g          35.48 kcal H5 0.4435 → 0.4
//   昼食 親子煮:   鶏むね 60 g           63 kcal H3 0.7875 → 0.8, salt 0.06 → 0.1
//                  鶏卵 50 g             71 kcal H3 0.8875 → 0.9, salt 0.2
//                  こいくちしょうゆ 12.345 g  9.38 kcal F1 0.117 → 0.1, salt 1.79 → 1.8
std::vector<TCalcDataRow> SpringMenu()
{
    const QString rice = QStringLiteral("ごはん"), stirFry = QStringLiteral("野菜炒め"),
                  simmered = QStringLiteral("親子煮");
    return {MenuLine(kRice, 1, 1, rice, 0, 150),        MenuLine(kCabbage, 1, 2, stirFry, 0, 13),
            MenuLine(kCabbage, 1, 2, stirFry, 1, 13),   MenuLine(kCabbage, 1, 2, stirFry, 2, 13),
            MenuLine(kOil, 1, 2, stirFry, 3, 4),        MenuLine(kChicken, 2, 3, simmered, 0, 60),
            MenuLine(kEgg, 2, 3, simmered, 1, 50),      MenuLine(kSoySauce, 2, 3, simmered, 2, 12.345)};
}

// The value columns of the diabetes summary.
enum Tou { H1, H2, H3, H4, H5, H6, F1, F2, F4, Ene, Esa, TouNet };

std::vector<TCalcDataRow> ThreeDiaryDays()
{
    return {DiaryLine(kRice, 1, 1, 1, 0, 100), DiaryLine(kEgg, 1, 1, 1, 1, 50), DiaryLine(kRice, 2, 1, 1, 0, 150),
            DiaryLine(kRice, 3, 1, 1, 0, 200)};
}

} // namespace

TEST_F(EvaluationTest, DiabetesExchangesOfAMenu)
{
    Fill(SpringMenu());
    const TTouPrint tou(MenuFlags());
    ASSERT_EQ(tou.DaysCnt, 1);
    const TouDays& day = tou.TouData()[0];
    EXPECT_TRUE(day.Day.isNull());
    ASSERT_EQ(day.RecCount, 8);

    QStringList order;
    for (const TouDataRec& line : day.Data)
        order << line.MealName + QLatin1Char('/') + line.RName + QLatin1Char('/') + line.Z_Code;
    EXPECT_EQ(order, (QStringList{"朝食/ごはん/01088", "朝食/野菜炒め/06061", "朝食/野菜炒め/06061", "朝食/野菜炒め/06061",
                                  "朝食/野菜炒め/14008", "昼食/親子煮/11220", "昼食/親子煮/12004", "昼食/親子煮/17007"}));
    EXPECT_TRUE(day.Data[0].Name.startsWith(QStringLiteral("01088 こめ")));
    EXPECT_DOUBLE_EQ(day.Data[0].Nutrition[H1], 2.9);
    EXPECT_DOUBLE_EQ(day.Data[1].Nutrition[H6], 0.0);
    EXPECT_DOUBLE_EQ(day.Data[1].Nutrition[Ene], 3);
    EXPECT_DOUBLE_EQ(day.Data[5].Nutrition[Esa], 0.1);
    EXPECT_DOUBLE_EQ(day.Data[7].Nutrition[F1], 0.1);
    EXPECT_DOUBLE_EQ(day.Data[7].Syoumi, 12.345);

    // The day's sums are sums of the rounded line values; the net grams as delivered.
    const std::vector<double> sums{2.9, 0, 1.7, 0, 0.4, 0.0, 0.1, 0, 0, 421, 2.1, 315.345};
    ASSERT_EQ(day.SumRec.size(), sums.size());
    for (size_t i = 0; i < sums.size(); ++i)
        EXPECT_NEAR(day.SumRec[i], sums[i], 1e-9) << "entry " << i;
    // A group without units is blank on its line and shows 0.0 in a total.
    EXPECT_EQ(tou.LineText(H6, day.Data[1].Nutrition[H6]), QString());
    EXPECT_EQ(tou.TotalText(H6, day.SumRec[H6]), QStringLiteral("0.0"));
    EXPECT_EQ(tou.LineText(H1, day.Data[0].Nutrition[H1]), QStringLiteral("2.9"));
}

TEST_F(EvaluationTest, KidneyExchangesSwitchTheirUnitDefinition)
{
    Fill(SpringMenu());
    TZinPrint zin(MenuFlags());
    ASSERT_EQ(zin.DaysCnt, 1);
    // Groups H1, H3, H4 and H6 of the kidney-diet lists, then animal and plant protein.
    const auto figures = [&zin] {
        const std::vector<double>& s = zin.ZinData()[0].SumRec;
        return std::vector<double>{s[0], s[2], s[3], s[5], s[12], s[13]};
    };
    const std::vector<double> energy = figures();
    const std::vector<double> byEnergy{2.9, 0.0, 1.7, 0.4, 20.1, 5.4};
    for (size_t i = 0; i < byEnergy.size(); ++i)
        EXPECT_NEAR(energy[i], byEnergy[i], 1e-9) << "entry " << i;
    ASSERT_EQ(zin.ZinData()[0].SumRec.size(), 20u);
    EXPECT_NEAR(zin.ZinData()[0].SumRec[19], 315.345, 1e-9);

    // One unit = 3 g of protein: めし 3.75 g → 1.3, キャベツ 0.156 g → 0.1 each, 鶏むね 13.98 g →
    // 4.7, 鶏卵 6.1 g → 2.0.
    zin.DataTypeChg(1);
    EXPECT_EQ(zin.DaysCnt, 1);
    const std::vector<double> byProtein{1.3, 0.3, 6.7, 0.0, 20.1, 5.4};
    const std::vector<double> protein = figures();
    for (size_t i = 0; i < byProtein.size(); ++i)
        EXPECT_NEAR(protein[i], byProtein[i], 1e-9) << "entry " << i;

    zin.DataTypeChg(0);
    EXPECT_EQ(figures(), energy);
}

TEST_F(EvaluationTest, ADiaryHasOneTablePerDay)
{
    Fill(ThreeDiaryDays());
    const TTouPrint tou(DiaryFlags());
    ASSERT_EQ(tou.DaysCnt, 3);
    const std::vector<QDate> days{QDate(2024, 4, 1), QDate(2024, 4, 2), QDate(2024, 4, 3)};
    const std::vector<double> energy{156 + 71, 234, 312};
    for (size_t i = 0; i < days.size(); ++i) {
        EXPECT_EQ(tou.TouData()[i].Day, days[i]);
        EXPECT_DOUBLE_EQ(tou.TouData()[i].SumRec[Ene], energy[i]);
    }
    EXPECT_EQ(tou.TouData()[0].RecCount, 2);
}

TEST_F(EvaluationTest, EveryDayOfALongPeriodGetsItsOwnLines)
{
    // Day i holds i % 3 + 1 lines of めし 100 g (156 kcal); they are written last day first, so a
    // table only comes out right when each line goes to its own day.
    for (const int days : {1, 10, 75}) {
        SCOPED_TRACE(days);
        std::vector<TCalcDataRow> rows;
        for (int i = days - 1; i >= 0; --i) {
            for (int line = 0; line < i % 3 + 1; ++line) {
                TCalcDataRow row = DiaryLine(kRice, 1, 1 + line % 2, 1, line, 100);
                row.Day = QDate(2024, 4, 1).addDays(i);
                rows.push_back(row);
            }
        }
        Fill(rows);
        const TTouPrint tou(DiaryFlags());
        ASSERT_EQ(tou.DaysCnt, days);
        ASSERT_EQ(tou.TouData().size(), size_t(days));
        for (int i = 0; i < days; ++i) {
            const TouDays& day = tou.TouData()[size_t(i)];
            EXPECT_EQ(day.Day, QDate(2024, 4, 1).addDays(i));
            EXPECT_EQ(day.RecCount, i % 3 + 1);
            EXPECT_DOUBLE_EQ(day.SumRec[Ene], 156.0 * (i % 3 + 1));
            EXPECT_DOUBLE_EQ(day.SumRec[TouNet], 100.0 * (i % 3 + 1));
            for (const TouDataRec& line : day.Data)
                EXPECT_EQ(line.KDay.date(), day.Day);
        }
    }
}

TEST_F(EvaluationTest, ADayThatCannotBeReadIsSkipped)
{
    Fill(ThreeDiaryDays());
    QString body = QString::fromUtf8(ReadFileBytes(SourcePath(QStringLiteral("data/views/P_Tounyou.sql"))));
    ASSERT_TRUE(body.contains(QStringLiteral("Ene AS ene")));
    body.replace(QStringLiteral("Ene AS ene"), QStringLiteral("CASE WHEN KDay = '2024-04-02' THEN NULL ELSE Ene END AS ene"));
    ReplaceQuery(QStringLiteral("P_Tounyou"), body);

    const TTouPrint tou(DiaryFlags());
    ASSERT_EQ(tou.DaysCnt, 2);
    EXPECT_EQ(tou.TouData()[0].Day, QDate(2024, 4, 1));
    EXPECT_EQ(tou.TouData()[1].Day, QDate(2024, 4, 3));
    EXPECT_EQ(LogLines(), QStringList{QStringLiteral("TTouPrint.GetData-DBReadErr!!")});
}

TEST_F(EvaluationTest, NoDaysMeansNoTables)
{
    Fill({});
    const TTouPrint tou(DiaryFlags());
    EXPECT_EQ(tou.DaysCnt, 0);
    EXPECT_TRUE(tou.TouData().empty());

    // Without a read-only connection nothing is read either (the shared connection, opened again
    // with the broken query, says so first).
    Fill(SpringMenu());
    ReplaceQuery(QStringLiteral("Broken"), QStringLiteral("SELEKT"));
    const TZinPrint zin(MenuFlags());
    EXPECT_EQ(zin.DaysCnt, 0);
    EXPECT_EQ(LogLines(), QStringList({QStringLiteral("TSorvane.Linkedchk-ReadWriteADOConnection ERR!"),
                                       QStringLiteral("TZinPrint.GetData-DBConnectionErr!!")}));
}
