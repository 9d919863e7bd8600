#include "provision/orders/order_computation.h"

#include "order_fixture.h"

namespace {

const QDate kDay1(2024, 4, 1);
const QDate kDay2(2024, 4, 2);
const QDate kDay3(2024, 4, 3);
constexpr int kLunch = 2;
constexpr int kRice = 82;  // g (1) and kg (2)
constexpr int kRice2 = 83; // g (1) and kg (2)

} // namespace

// Two provided meals grouped under one order document. The first serves 30 recipients and 5 staff
// at lunch of day 1, 10 recipients and no staff at lunch of day 2; its day 1 lunch has a dish of
// 0 servings with 55 g of rice and a dish of 2 servings with 0.1 kg of rice, its day 2 lunch a dish
// of 3 servings with 10 g of rice. The second serves 20 recipients at lunch of day 3, a dish of one
// serving with 40 g of the other rice. Day menus lie outside the period too.
class OrderComputation : public OrderTest {
protected:
    void SetUp() override
    {
        OrderTest::SetUp();
        if (HasFatalFailure())
            return;
        first = StoredMeal(QStringLiteral("本館"));
        second = StoredMeal(QStringLiteral("別館"));
        order = StoredOrder(QStringLiteral("四月分"));
        for (TProvideMealFile* meal : {first, second})
            Exec("INSERT INTO w_OrderGroup (OrderFile, Diary) VALUES (?, ?)", {order->FileCode(), meal->FileCode()});
        const int d1 = first->DiaryCD();
        DayMenu(d1, 20, kDay1);
        Line(d1, 20, kLunch, Dish(d1, 20, kLunch, 0), kRice, 55, 55, 1);
        Line(d1, 20, kLunch, Dish(d1, 20, kLunch, 2), kRice, 0.1, 0.1, 2);
        Counts(d1, kDay1, kLunch, 30, 5);
        DayMenu(d1, 21, kDay2);
        Line(d1, 21, kLunch, Dish(d1, 21, kLunch, 3), kRice, 10, 10, 1);
        Counts(d1, kDay2, kLunch, 10, 0);
        DayMenu(d1, 22, kDay1.addDays(-1));
        Line(d1, 22, kLunch, Dish(d1, 22, kLunch, 1), kRice, 99, 99, 1);
        Counts(d1, kDay1.addDays(-1), kLunch, 99, 99);
        const int d2 = second->DiaryCD();
        DayMenu(d2, 20, kDay3);
        Line(d2, 20, kLunch, Dish(d2, 20, kLunch, 1), kRice2, 40, 40, 1);
        Counts(d2, kDay3, kLunch, 20, 0);
    }

    void DayMenu(int diary, int ko, const QDate& day)
    {
        Exec("INSERT INTO D_Ko (Diary, Code, Day, Name, Type, Parent) VALUES (?, ?, ?, ' ', 3, 0)", {diary, ko, day});
    }
    // A new dish of `servings` in the meal; its code.
    int Dish(int diary, int ko, int meal, int servings)
    {
        const int code = ++dishes;
        Exec("INSERT INTO D_Ry (Diary, Ko, Code, Meal, Name, Ninzu) VALUES (?, ?, ?, ?, '料理', ?)", {diary, ko, code, meal, servings});
        return code;
    }
    void Line(int diary, int ko, int meal, int dish, int pecNo, double net, double prepared, int unit,
              const QString& code = QString())
    {
        Exec("INSERT INTO D_Ry_s (Diary, Ko, Meal, Ry, Z_code, PecNo, Syoumi, Junbi, Tanni) "
             "SELECT ?, ?, ?, ?, coalesce(?, Code), PecNo, ?, ?, ? FROM zmst WHERE PecNo = ?",
             {diary, ko, meal, dish, code.isEmpty() ? QVariant() : code, net, prepared, unit, pecNo});
    }
    void Counts(int diary, const QDate& day, int meal, int users, int staff)
    {
        Exec("INSERT INTO ParsonCount (ProvideMeal, Date, Meal, type, Count) VALUES (?, ?, ?, 0, ?), (?, ?, ?, 1, ?)",
             {diary, day, meal, users, diary, day, meal, staff});
    }
    void SavedLine(const QDate& day, int pecNo, const QString& name, int dealer, double user, double staff, int unit)
    {
        Exec("INSERT INTO OrderData (OrderFile, KDay, Z_Code, PecNo, OrderName, Dealer, UserOrder, StaffOrder, tan) "
             "SELECT ?, ?, Code, PecNo, ?, ?, ?, ?, ? FROM zmst WHERE PecNo = ?",
             {order->FileCode(), day, name, dealer, user, staff, unit, pecNo});
    }
    // The work lines by day: day, ingredient, name, dealer, usages, quantities and unit.
    QStringList Lines()
    {
        return Rows("SELECT KDay, PecNo, Z_Code, OrderName, ifnull(Dealer, ''), UserJyunbi, StaffJyunbi, UserOrder, StaffOrder, tan "
                    "FROM w_OrderData WHERE OrderFile = ? ORDER BY KDay, PecNo",
                    {order->FileCode()});
    }
    bool Compute(const QDate& start, const QDate& end) { return TOrderComputation(order->FileCode()).LoadOrderForWorks(start, end); }

    TProvideMealFile* first = nullptr;
    TProvideMealFile* second = nullptr;
    TOrderFile* order = nullptr;
    int dishes = 0;
};

TEST_F(OrderComputation, NewLinesOrderTheRequirementOfTheGroupedMealsInGrams)
{
    ASSERT_TRUE(Compute(kDay1, kDay3));
    // Day 1: (55 g ÷ 1 + 100 g ÷ 2) × 30 and × 5; day 2: 10 g ÷ 3 × 10, ordered exactly.
    EXPECT_EQ(Lines(), (QStringList{"2024-04-01|82|01088|こめ　［水稲めし］　精白米　うるち米||3150|525|3150|525|1",
                                    "2024-04-02|82|01088|こめ　［水稲めし］　精白米　うるち米||33.333333333333336|0|33.333333333333336|0|1",
                                    "2024-04-03|83|01089|こめ　［水稲めし］　はいが精米||800|0|800|0|1"}));

    // Computing again adds nothing and refreshes the usages from the counts now stored.
    Exec("UPDATE ParsonCount SET Count = 40 WHERE ProvideMeal = ? AND Date = '2024-04-03' AND type = 0", {second->DiaryCD()});
    Exec("UPDATE w_OrderData SET UserOrder = 900 WHERE KDay = '2024-04-03'");
    ASSERT_TRUE(Compute(kDay1, kDay3));
    EXPECT_EQ(Lines().last(), QStringLiteral("2024-04-03|83|01089|こめ　［水稲めし］　はいが精米||1600|0|900|0|1"));
    EXPECT_EQ(Lines().size(), 3);
}

TEST_F(OrderComputation, SavedLinesKeepTheirFieldsAndShowTheirUsageInTheirUnit)
{
    SavedLine(kDay1, kRice, QStringLiteral("特選米"), 5, 4, 1, 2); // kilograms
    SavedLine(kDay2, kRice2, QStringLiteral("はいが"), 6, 2, 0, 1); // no longer in the menus
    // A usage shown before for the line that is no longer needed.
    Exec("INSERT INTO w_OrderData (OrderFile, KDay, Z_Code, PecNo, OrderName, UserJyunbi, UserOrder, tan) "
         "VALUES (?, '2024-04-02', '01089', 83, 'はいが', 77, 2, 1)",
         {order->FileCode()});
    ASSERT_TRUE(Compute(kDay1, kDay2));
    EXPECT_EQ(Lines(), (QStringList{"2024-04-01|82|01088|特選米|5|3.15|0.525|4|1|2",
                                    "2024-04-02|82|01088|こめ　［水稲めし］　精白米　うるち米||33.333333333333336|0|33.333333333333336|0|1",
                                    "2024-04-02|83|01089|はいが||0|0|2|0|1"}));
}

TEST_F(OrderComputation, PeriodsAndCountsThatNeedNothing)
{
    // A start after its end is the one day of the start.
    ASSERT_TRUE(Compute(kDay2, kDay1));
    EXPECT_EQ(Lines().size(), 1);
    EXPECT_TRUE(Lines().first().startsWith(QStringLiteral("2024-04-02|82|")));
    // Every day and meal of the period has its two zero rows beside the counts.
    EXPECT_EQ(Count("SELECT count(*) FROM w_ParsonCountHT WHERE OrderFile = ? AND ProvideMeal = 0", {order->FileCode()}), 8);

    // No counts (or counts of 0), no requirement.
    Exec("UPDATE ParsonCount SET Count = 0 WHERE Date = '2024-04-03'");
    ASSERT_TRUE(Compute(kDay3, kDay3));
    EXPECT_EQ(Lines().size(), 1);
    // A provided meal that is not grouped counts nothing.
    Exec("DELETE FROM w_OrderGroup WHERE Diary = ?", {first->FileCode()});
    ASSERT_TRUE(Compute(kDay1, kDay1));
    EXPECT_EQ(Lines().size(), 1);
}

TEST_F(OrderComputation, LinesWithoutPreparedAmountUnitOrMasterCodeStillCount)
{
    const int d2 = second->DiaryCD();
    const int dish = Dish(d2, 20, kLunch, 1);
    Line(d2, 20, kLunch, dish, kRice, 20, 0, 1);                           // net amount only
    Line(d2, 20, kLunch, dish, kRice, 7, 7, 99);                           // a unit that is gone: grams
    Line(d2, 20, kLunch, dish, kRice2, 5, 5, 1, QStringLiteral("99999")); // the same number under another code
    ASSERT_TRUE(Compute(kDay3, kDay3));
    EXPECT_EQ(Lines(), (QStringList{"2024-04-03|82|01088|こめ　［水稲めし］　精白米　うるち米||540|0|540|0|1",
                                    "2024-04-03|83|01089|こめ　［水稲めし］　はいが精米||900|0|900|0|1"}));
}

TEST_F(OrderComputation, UnitsOfNewLinesAndOfSavedLines)
{
    // Rice's unit 1 is a bowl of 150 g and its grams are unit 3; the other rice has only a bag
    // of 500 g and a unit without weight.
    Exec("UPDATE tan_m SET tan = '杯', jyuuryou = 150 WHERE PecNo = ? AND tan_cd = 1", {kRice});
    Exec("INSERT INTO tan_m (Z_Code, PecNo, tan_cd, tan, jun, jyuuryou) VALUES ('01088', ?, 3, 'グラム', 3, 1)", {kRice});
    Exec("DELETE FROM tan_m WHERE PecNo = ?", {kRice2});
    Exec("INSERT INTO tan_m (Z_Code, PecNo, tan_cd, tan, jun, jyuuryou) VALUES ('01089', ?, 4, '袋', 1, 500), "
         "('01089', ?, 3, '適量', 2, 0)",
         {kRice2, kRice2});
    Exec("UPDATE D_Ry_s SET Tanni = 3 WHERE PecNo = ? AND Tanni = 1", {kRice});
    SavedLine(kDay1, kRice, QStringLiteral("特選米"), 5, 20, 3, 1); // in bowls
    ASSERT_TRUE(Compute(kDay1, kDay3));
    EXPECT_EQ(Lines(), (QStringList{"2024-04-01|82|01088|特選米|5|21|3.5|20|3|1",
                                    "2024-04-02|82|01088|こめ　［水稲めし］　精白米　うるち米||33.333333333333336|0|33.333333333333336|0|3",
                                    "2024-04-03|83|01089|こめ　［水稲めし］　はいが精米||1.6|0|1.6|0|4"}));

    // Without any unit of weight: grams under code 1, and a log line.
    Exec("DELETE FROM tan_m WHERE PecNo = ?", {kRice2});
    Exec("DELETE FROM w_OrderData");
    ASSERT_TRUE(Compute(kDay3, kDay3));
    EXPECT_EQ(Lines(), QStringList{"2024-04-03|83|01089|こめ　［水稲めし］　はいが精米||800|0|800|0|1"});
    EXPECT_TRUE(LogLines().join('\n').contains(QStringLiteral("TfrmEditOrder.LoadOrderForWorks--tan_m[PecNo=83]NoWeightUnit")));
}

TEST_F(OrderComputation, LinesByMealOfOneDay)
{
    const int d1 = first->DiaryCD();
    Line(d1, 20, 3, Dish(d1, 20, 3, 1), kRice, 10, 10, 1);
    Counts(d1, kDay1, 3, 4, 1);
    Exec("INSERT INTO OrderDataM (OrderFile, KDay, Meal, Z_Code, PecNo, OrderName, Dealer, UserOrder, StaffOrder, tan) "
         "VALUES (?, '2024-04-01', 2, '01088', 82, '特選米', 5, 3, 1, 2)",
         {order->FileCode()});
    ASSERT_TRUE(TOrderComputation(order->FileCode()).LoadOrderForWorksM(kDay1));
    // The saved lunch line and a new line for the snack: merged on day, meal and ingredient.
    EXPECT_EQ(Rows("SELECT Meal, OrderName, ifnull(Dealer, ''), UserJyunbi, StaffJyunbi, UserOrder, StaffOrder, tan FROM w_OrderDataM "
                   "WHERE OrderFile = ? ORDER BY Meal",
                   {order->FileCode()}),
              (QStringList{"2|特選米|5|3.15|0.525|3|1|2", "3|こめ　［水稲めし］　精白米　うるち米||40|10|40|10|1"}));
    ASSERT_TRUE(TOrderComputation(order->FileCode()).LoadOrderForWorksM(kDay1));
    EXPECT_EQ(Count("SELECT count(*) FROM w_OrderDataM"), 2);
}

TEST_F(OrderComputation, AFailedStepLeavesTheWorkLinesAsTheyWere)
{
    ASSERT_TRUE(Compute(kDay1, kDay1));
    const QStringList before = Lines();
    Exec("DELETE FROM OrderData");
    Exec("DROP TABLE w_CalcOrderJyunbi");
    EXPECT_FALSE(Compute(kDay1, kDay3));
    EXPECT_EQ(Lines(), before);
    EXPECT_EQ(Count("SELECT count(*) FROM w_ParsonCountHT WHERE Date = '2024-04-03'"), 0);
    EXPECT_TRUE(LogLines().join('\n').contains(QStringLiteral("TfrmEditOrder.LoadOrderForWorks--")));
}

TEST_F(OrderComputation, ByMealAFailureToAddNewLinesStillRefreshesTheUsages)
{
    Exec("INSERT INTO OrderDataM (OrderFile, KDay, Meal, Z_Code, PecNo, OrderName, UserOrder, tan) "
         "VALUES (?, '2024-04-01', 2, '01088', 82, '特選米', 3, 2)",
         {order->FileCode()});
    Exec("INSERT INTO OrderDataM (OrderFile, KDay, Meal, Z_Code, PecNo, OrderName, UserOrder, tan) "
         "VALUES (?, '2024-04-01', 2, '01089', 83, 'はいが', 3, 1)",
         {order->FileCode()});
    Exec("DROP VIEW QZmst");
    EXPECT_FALSE(TOrderComputation(order->FileCode()).LoadOrderForWorksM(kDay1));
    EXPECT_EQ(Rows("SELECT PecNo, UserJyunbi FROM w_OrderDataM ORDER BY PecNo"), (QStringList{"82|3.15", "83|0"}));
    EXPECT_TRUE(LogLines().join('\n').contains(QStringLiteral("TfrmEditOrder.LoadOrderForWorksM--CommandExecute[w_CalcOrderJyunbiM To w_OrderDataM]Insert ERR!")));
    // By day the same failure changes nothing.
    EXPECT_FALSE(Compute(kDay1, kDay1));
    EXPECT_EQ(Count("SELECT count(*) FROM w_OrderData"), 0);
}
