// The food-group summary: a dish evaluated by hand, the daily averages of diaries, rounding per
// line, the provided-meal variant and what is left when reading fails.

#include "evaluation_fixture.h"

#include "core/nutrient_properties.h"
#include "evaluation/food_group_summary.h"
#include "platform/numbers.h"

#include <QHash>

namespace {

// 親子丼 for one person. By hand, with the master's values per 100 g:
//   めし 200 g:              Ene 312     Pro 5.0       Lip 0.6   Car 74.2      Esa 0
//   鶏むね 60 g:             Ene 63      Pro 13.98     Lip 1.14  Car 0.06      Esa 0.06
//   鶏卵 50 g:               Ene 71      Pro 6.1       Lip 5.1   Car 0.2       Esa 0.2
//   こいくちしょうゆ 12.345 g: Ene 9.3822  Pro 0.950565  Lip 0     Car 0.975255  Esa 1.790025
//   キャベツ 30 g:           Ene 6.9     Pro 0.36      Lip 0.03  Car 1.56      Esa 0
//   キャベツ 15 g:           Ene 3.45    Pro 0.18      Lip 0.015 Car 0.78      Esa 0
//   なたね油 4 g:            Ene 35.48   Pro 0         Lip 4     Car 0         Esa 0
std::vector<TCalcDataRow> Oyakodon()
{
    return {DishLine(kRice, 0, 200),     DishLine(kChicken, 1, 60), DishLine(kEgg, 2, 50),
            DishLine(kSoySauce, 3, 12.345), DishLine(kCabbage, 4, 30),
            DishLine(kCabbage, 5, 15),   DishLine(kOil, 6, 4)};
}

int Slot(const char* field)
{
    return NutritionPropertys->NameGet(QString::fromLatin1(field))->Index;
}

// The values of a group record by minor group code.
const GunDataRec* Group(const TGunPrint& gun, int syou)
{
    for (int i = 0; i < gun.RecCount; ++i) {
        if (gun.GunData[size_t(i)].Syou_CD == syou)
            return &gun.GunData[size_t(i)];
    }
    return nullptr;
}

struct Figures {
    double Net, Ene, Pro, Lip, Car, Esa;
};

void ExpectFigures(const std::vector<double>& values, double net, const Figures& f)
{
    EXPECT_DOUBLE_EQ(net, f.Net);
    EXPECT_DOUBLE_EQ(values[size_t(Slot("Ene"))], f.Ene);
    EXPECT_DOUBLE_EQ(values[size_t(Slot("Pro"))], f.Pro);
    EXPECT_DOUBLE_EQ(values[size_t(Slot("Lip"))], f.Lip);
    EXPECT_DOUBLE_EQ(values[size_t(Slot("Car"))], f.Car);
    EXPECT_DOUBLE_EQ(values[size_t(Slot("Esa"))], f.Esa);
}

} // namespace

TEST_F(EvaluationTest, ADishEvaluatedByHand)
{
    Fill(Oyakodon());
    const TGunPrint gun(DishFlags(), false);

    ASSERT_EQ(gun.RecCount, Value(QStringLiteral("SELECT count(*) FROM bun_m")).toInt());
    ASSERT_EQ(gun.GunData.size(), size_t(gun.RecCount) + 1);
    // Each line rounded to its format before the lines of a group are summed: 0.06 g of salt
    // shows 0.1, 12.345 g shows 12.35, the cabbage's carbohydrate 1.6 + 0.8 (not 2.34).
    const struct {
        int Syou;
        Figures F;
    } groups[] = {
        {101, {200.00, 312, 5.0, 0.6, 74.2, 0.0}},
        {1101, {60.00, 63, 14.0, 1.1, 0.1, 0.1}},
        {1201, {50.00, 71, 6.1, 5.1, 0.2, 0.2}},
        {1701, {12.35, 9, 1.0, 0.0, 1.0, 1.8}},
        {602, {45.00, 10, 0.6, 0.0, 2.4, 0.0}},
        {1402, {4.00, 35, 0.0, 4.0, 0.0, 0.0}},
    };
    for (const auto& g : groups) {
        SCOPED_TRACE(g.Syou);
        const GunDataRec* rec = Group(gun, g.Syou);
        ASSERT_NE(rec, nullptr);
        ExpectFigures(rec->Nutrition, rec->Syoumi, g.F);
    }
    // Every other group is there with zeros.
    EXPECT_DOUBLE_EQ(Group(gun, 201)->Syoumi, 0);
    EXPECT_EQ(Group(gun, 201)->Dai_Name, QStringLiteral("いも及びでん粉類"));
    // The totals are sums of the rounded group values (unrounded: Ene 501.21, Pro 26.57).
    ExpectFigures(gun.SumRec, gun.SumRec.back(), {371.35, 500, 26.7, 10.8, 77.9, 2.1});
    EXPECT_EQ(gun.GunData.back().Syou_CD, 0);
    EXPECT_TRUE(gun.GunData.back().Nutrition.empty());

    // The energy balance that the summary window reads is taken from the unrounded lines.
    EXPECT_NEAR(Value(QStringLiteral("SELECT Ene FROM W_CalcPFC")).toDouble(), 501.2122, 1e-9);
    EXPECT_NEAR(Value(QStringLiteral("SELECT ProEne FROM W_CalcPFC")).toDouble(), 26.570565 * 4, 1e-9);
    EXPECT_NEAR(Value(QStringLiteral("SELECT LipEne FROM W_CalcPFC")).toDouble(), 10.885 * 9, 1e-9);
    EXPECT_NEAR(Value(QStringLiteral("SELECT CarEne FROM W_CalcPFC")).toDouble(), 77.775255 * 4, 1e-9);
    // Animal protein: chicken and egg.
    EXPECT_NEAR(Value(QStringLiteral("SELECT ProRate FROM ProRate")).toDouble(), (13.98 + 6.1) * 100 / 26.570565, 1e-9);
}

TEST_F(EvaluationTest, FiguresAreDailyAveragesRoundedPerLineAndAgain)
{
    const struct {
        const char* Name;
        TCalcFlags Flags;
        std::vector<TCalcDataRow> Rows;
        double Net;
        double Ene;
        int Syou = 101;
    } cases[] = {
        {"a diary over three days",
         DiaryFlags(),
         {DiaryLine(kRice, 1, 1, 1, 0, 100), DiaryLine(kRice, 2, 1, 1, 0, 100), DiaryLine(kRice, 3, 1, 1, 0, 100)},
         100.00,
         156},
        {"the same lines as a menu",
         MenuFlags(),
         {DiaryLine(kRice, 1, 1, 1, 0, 100), DiaryLine(kRice, 2, 1, 1, 0, 100), DiaryLine(kRice, 3, 1, 1, 0, 100)},
         300.00,
         468},
        // 301 / 3 = 100.333; 469.56 kcal rounded per line to 156 + 156 + 158 = 470, / 3 = 156.67 → 157.
        {"a diary average rounded again",
         DiaryFlags(),
         {DiaryLine(kRice, 1, 1, 1, 0, 100), DiaryLine(kRice, 2, 1, 1, 0, 100), DiaryLine(kRice, 3, 1, 1, 0, 101)},
         100.33,
         157},
        {"two lines of 0.004 g", DishFlags(), {DishLine(kRice, 0, 0.004), DishLine(kRice, 1, 0.004)}, 0.00, 0},
        // 0.21 kcal a line shows 0 each, so the group shows 0 (not 0.63 → 1).
        {"three lines of 0.2 g of chicken",
         DishFlags(),
         {DishLine(kChicken, 0, 0.2), DishLine(kChicken, 1, 0.2), DishLine(kChicken, 2, 0.2)},
         0.60,
         0,
         1101},
        {"a diary kind with an empty table", DiaryFlags(), {}, 0.00, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Fill(c.Rows);
        const TGunPrint gun(c.Flags, false);
        const GunDataRec* group = Group(gun, c.Syou);
        ASSERT_NE(group, nullptr);
        EXPECT_DOUBLE_EQ(group->Syoumi, c.Net);
        EXPECT_DOUBLE_EQ(group->Nutrition[size_t(Slot("Ene"))], c.Ene);
        EXPECT_DOUBLE_EQ(gun.SumRec.back(), c.Net);
    }
    EXPECT_TRUE(LogLines().isEmpty()) << LogLines().join(QLatin1Char('\n')).toStdString();
}

TEST_F(EvaluationTest, GroupFiguresAreTheSqlSumsOfTheRoundedLineValues)
{
    // Many lines of uneven amounts in each group, whose rounded values add up to other last bits
    // in another order, and a line of an ingredient the master does not have (no group).
    const TestFood foods[] = {kRice, kChicken, kEgg, kSoySauce, kCabbage, kOil, TestFood{999999, "99999"}};
    std::vector<TCalcDataRow> rows;
    for (int i = 0; i < 280; ++i)
        rows.push_back(DishLine(foods[i % 7], i, 0.37 + (i * 7919 % 1000) / 13.0));
    Fill(rows);
    const TGunPrint gun(DishFlags(), false);
    for (const char* field : {"Syoumi", "Ene", "Pro", "Lip", "Car", "Esa"}) {
        SCOPED_TRACE(field);
        const bool net = QByteArray(field) == "Syoumi";
        const QString format = net ? QStringLiteral("0.00") : NutritionPropertys->NameGet(QString::fromLatin1(field))->Format;
        const QString sql = QStringLiteral("SELECT group_concat(syou_cd || '=' || total) FROM (SELECT syou_cd, "
                                           "SUM(RoundHalfUp(%1, %2)) AS total FROM w_CalcData_Nutrition "
                                           "WHERE syou_cd IS NOT NULL GROUP BY syou_cd)")
                                .arg(QString::fromLatin1(field))
                                .arg(FormatDecimals(format));
        const QStringList totals = Value(sql).toString().split(QLatin1Char(','));
        ASSERT_EQ(totals.size(), 6);
        for (const QString& total : totals) {
            const int syou = total.section(QLatin1Char('='), 0, 0).toInt();
            const GunDataRec* group = Group(gun, syou);
            ASSERT_NE(group, nullptr) << syou;
            const double shown = net ? group->Syoumi : group->Nutrition[size_t(Slot(field))];
            EXPECT_EQ(shown, RoundHalfUp(total.section(QLatin1Char('='), 1).toDouble(), FormatDecimals(format))) << syou;
        }
    }
}

TEST_F(EvaluationTest, AComputedFigureOneBinaryStepBelowItsHalfRoundsUp)
{
    // 87.5 g of beef shoulder (11032, Pro 20.4 per 100 g) computes 17.849999999999998 g of
    // protein, which stands for 17.85 and shows 17.9.
    constexpr TestFood kBeefShoulder{1683, "11032"};
    Fill({DishLine(kBeefShoulder, 0, 87.5)});
    const TGunPrint gun(DishFlags(), false);
    const GunDataRec* group = Group(gun, 1101);
    ASSERT_NE(group, nullptr);
    EXPECT_DOUBLE_EQ(group->Nutrition[size_t(Slot("Pro"))], 17.9);
    EXPECT_DOUBLE_EQ(gun.SumRec[size_t(Slot("Pro"))], 17.9);
}

TEST_F(EvaluationTest, TheProvidedMealVariantCountsTheServedDays)
{
    Fill({DiaryLine(kRice, 1, 1, 1, 0, 100), DiaryLine(kRice, 2, 1, 1, 0, 100), DiaryLine(kRice, 3, 1, 1, 0, 100)});
    // Breakfast was served on the first two days only.
    Exec(QStringLiteral("INSERT INTO w_ParsonCount (ProvideMeal, Date, Meal, Count) VALUES "
                        "(9, '2024-04-01', 1, 20), (9, '2024-04-02', 1, 18), (9, '2024-04-03', 1, 0)"));
    const TGunPrint gun(MenuFlags(), true);
    EXPECT_DOUBLE_EQ(Group(gun, 101)->Syoumi, 100.00);
    EXPECT_DOUBLE_EQ(Group(gun, 101)->Nutrition[size_t(Slot("Ene"))], 156);
}

TEST_F(EvaluationTest, HiddenNutrientsAreReadAndTotalled)
{
    ASSERT_FALSE(NutritionPropertys->NameGet(QStringLiteral("Wat"))->Visible);
    Fill({DishLine(kRice, 0, 200)});
    const TGunPrint gun(DishFlags(), false);
    // めし holds 60.0 g of water per 100 g.
    EXPECT_DOUBLE_EQ(Group(gun, 101)->Nutrition[size_t(Slot("Wat"))], 120.0);
    EXPECT_DOUBLE_EQ(gun.SumRec[size_t(Slot("Wat"))], 120.0);
}

TEST_F(EvaluationTest, ReadingFailuresAreLoggedAndLeaveEmptyRecords)
{
    Fill(Oyakodon());
    {
        ReplaceQuery(QStringLiteral("w_CalcData_Nutrition"), QStringLiteral("SELECT 1 AS x"));
        const TGunPrint gun(DishFlags(), false);
        EXPECT_EQ(gun.RecCount, 0);
        EXPECT_TRUE(gun.GunData.empty());
        EXPECT_EQ(gun.SumRec, std::vector<double>(size_t(NutritionPropertys->Count()) + 1, 0.0));
        EXPECT_EQ(LogLines(), QStringList{QStringLiteral("TGunPrint.GetData-DBOpenErr!!")});
    }
    {
        // No read-only connection at all: every step says so.
        ReplaceQuery(QStringLiteral("Broken"), QStringLiteral("SELEKT"));
        const TGunPrint gun(DiaryFlags(), false);
        EXPECT_TRUE(gun.GunData.empty());
        EXPECT_EQ(LogLines().mid(1), (QStringList{QStringLiteral("TSorvane.Linkedchk-ReadWriteADOConnection ERR!"),
                                                  QStringLiteral("TCalc.CheckDays-DBConnectionErr!!"),
                                                  QStringLiteral("TGunPrint.GetData-DBConnectionErr!!")}));
    }
}
