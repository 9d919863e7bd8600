// The shared calculation table's writer: it empties the table and fills it in one
// transaction, and a failure leaves the table as it was.

#include "evaluation_fixture.h"

#include "core/app_context.h"

#include <QDateTime>
#include <limits>

// A diary line is written first and has to be gone after the second fill, so the count is 3 and
// not 4.
TEST_F(EvaluationTest, TheWriterReplacesTheTableWithTheDishLines)
{
    Fill({DiaryLine(kRice, 1, 1, 1, 0, 100)});
    // One second of slack, because the stored time has no fractions of a second.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    Fill({DishLine(kRice, 0, 90), DishLine(kEgg, 1, 50), DishLine(kSoySauce, 2, 6)});

    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM w_CalcData")).toInt(), 3);
    // The inner query sorts before group_concat joins the rows, as the joining itself promises no
    // order. The amounts come back as reals, so 90 reads 90.0.
    EXPECT_EQ(Value(QStringLiteral("SELECT group_concat(ZSort_no || ':' || Z_Code || ':' || PecNo || ':' || Syoumi, ' ') "
                                   "FROM (SELECT * FROM w_CalcData ORDER BY ZSort_no)"))
                  .toString(),
              QStringLiteral("0:01088:82:90.0 1:12004:1972:50.0 2:17007:2342:6.0"));
    // The dish editor's row: no diary, no menu, names a blank, no meal, no dish name, no other amount.
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM w_CalcData WHERE DCode = 0 AND DName = ' ' AND KCode = 0 "
                                   "AND KName = ' ' AND RSort_no = 0 AND RCode = 7 AND Meal IS NULL AND MealName IS NULL "
                                   "AND RName IS NULL AND Junbi IS NULL AND TanSyoumi IS NULL AND TanJunbi IS NULL "
                                   "AND Tanni IS NULL"))
                  .toInt(),
              3);
    // One time of filling for every line.
    EXPECT_EQ(Value(QStringLiteral("SELECT count(DISTINCT KDay) FROM w_CalcData")).toInt(), 1);
    // Any row will do for the time, since the check above found a single distinct value.
    const QDateTime stamp = QDateTime::fromString(Value(QStringLiteral("SELECT KDay FROM w_CalcData")).toString(),
                                                  QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The milliseconds are taken off the lower bound to match the stored whole seconds:
    // 10:00:04.700 becomes 10:00:04.000.
    EXPECT_GE(stamp, before.addMSecs(-before.time().msec()));
    EXPECT_LE(stamp, QDateTime::currentDateTime());
}

// Day 3, meal 2 and dish 5 give KCode 103, the date 2024-04-03, 昼食 and 料理5. Joining with || yields
// NULL as soon as one part is NULL, so a single lost column fails the whole comparison.
TEST_F(EvaluationTest, ADiaryLineCarriesItsDayAndEveryColumn)
{
    TCalcDataRow row = DiaryLine(kRice, 3, 2, 5, 1, 80);
    row.Junbi = 80;
    row.TanSyoumi = 0.5;
    row.TanJunbi = 0.5;
    row.Tanni = 3;
    Fill({row});
    EXPECT_EQ(Value(QStringLiteral("SELECT DCode || '|' || DName || '|' || KCode || '|' || KDay || '|' || Meal || '|' || "
                                   "MealName || '|' || RSort_no || '|' || RName || '|' || Junbi || '|' || TanSyoumi || '|' "
                                   "|| TanJunbi || '|' || Tanni FROM w_CalcData"))
                  .toString(),
              QStringLiteral("9|四月|103|2024-04-03|2|昼食|5|料理5|80.0|0.5|0.5|3"));
}

// Every round first writes a good line, so there is something to undo when the fill fails or is
// dropped.
TEST_F(EvaluationTest, AFailedFillLeavesTheTableAsItWas)
{
    Fill({DishLine(kRice, 0, 90)});
    // Neither infinity nor NaN is an amount that can be stored, so Append has to refuse both.
    const double bad[] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    for (double amount : bad) {
        TCalcDataWriter writer(*Sorvane->RWCon());
        ASSERT_TRUE(writer.Begin());
        EXPECT_TRUE(writer.Append(DishLine(kEgg, 0, 50)));
        EXPECT_FALSE(writer.Append(DishLine(kEgg, 1, amount)));
        EXPECT_EQ(writer.FailedStage(), TCalcDataWriter::TStage::Write);
        // After a failed Append the writer refuses to commit, which keeps the good line before it
        // out of the table too.
        EXPECT_FALSE(writer.Commit());
    }
    {
        // Abandoned before its commit.
        TCalcDataWriter writer(*Sorvane->RWCon());
        // Leaving the block destroys the writer, and that alone must roll the transaction back.
        ASSERT_TRUE(writer.Begin());
        EXPECT_TRUE(writer.Append(DishLine(kEgg, 0, 50)));
    }
    EXPECT_EQ(Value(QStringLiteral("SELECT group_concat(Z_Code) FROM w_CalcData")).toString(), QStringLiteral("01088"));
    // The connection is shared, so a transaction left open here would swallow whatever is written
    // next.
    EXPECT_EQ(Sorvane->RWCon()->TransactionDepth(), 0);
}

// Emptying the table is the first thing Begin does, so a missing table shows up as the Clear
// stage. The writer then takes no lines and leaves no transaction open.
TEST_F(EvaluationTest, AWriterThatCannotEmptyTheTableSaysSo)
{
    Exec(QStringLiteral("DROP TABLE SVWorks.w_CalcData"));
    TCalcDataWriter writer(*Sorvane->RWCon());
    EXPECT_FALSE(writer.Begin());
    EXPECT_EQ(writer.FailedStage(), TCalcDataWriter::TStage::Clear);
    EXPECT_FALSE(writer.LastError().isEmpty());
    EXPECT_FALSE(writer.Append(DishLine(kEgg, 0, 50)));
    EXPECT_EQ(Sorvane->RWCon()->TransactionDepth(), 0);
}
