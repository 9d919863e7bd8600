#include "diary/intake/activity_items.h"
#include "diary/intake/energy_tables.h"

#include "core/app_context.h"

#include "intake_fixture.h"

using EnergyTables = IntakeTest;

TEST_F(EnergyTables, LoadersReadTheRowOfTheAgeBand)
{
    db::Connection* con = ReadConnection();
    EXPECT_DOUBLE_EQ(LoadActivityLevel(con, 35, 2), 1.75);
    EXPECT_DOUBLE_EQ(LoadActivityLevel(con, 10, 2), 1.65);
    EXPECT_DOUBLE_EQ(LoadBMBase(con, 35, 0), 22.5);
    EXPECT_DOUBLE_EQ(LoadBMS(con, 35, 1), 1160);
    EXPECT_DOUBLE_EQ(LoadIncWeight(con, 10, 0), 4.6);
    EXPECT_DOUBLE_EQ(LoadStoreUp(con, 10, 0), 40);
    EXPECT_DOUBLE_EQ(LoadStoreUp(con, double(0.06f), 0), 15);
    EXPECT_DOUBLE_EQ(LoadStoreUpDe(con, 10, 0), 3);
    EXPECT_DOUBLE_EQ(LoadPregEne(con, 2), 250);
    EXPECT_DOUBLE_EQ(LoadPregEne(con, 0), 0);
    EXPECT_DOUBLE_EQ(LoadEnergy(con, Person(25, 0, 2), 0), 2650);
    // No row is no failure: 0 and nothing logged.
    EXPECT_DOUBLE_EQ(LoadIncWeight(con, 35, 0), 0);
    EXPECT_TRUE(LogLines().isEmpty());
}

TEST_F(EnergyTables, AFailingLoaderLogsAndGivesZero)
{
    Exec(QStringLiteral("DROP TABLE SVIntakeBase.BMStandardVal"));
    Exec(QStringLiteral("DROP TABLE SVIntakeBase.Ene"));
    EXPECT_DOUBLE_EQ(LoadBMS(ReadConnection(), 35, 0), 0);
    EXPECT_DOUBLE_EQ(LoadEnergy(ReadConnection(), Person(35, 0, 2), 0), 0);
    EXPECT_EQ(LogLines(), (QStringList{QStringLiteral("TEneCalcDlg.LoadBMS-ADODataSet[BMStandardVal]Open ERR!"),
                                       QStringLiteral("TEneCalcDlg.LoadEnergy-ADODataSet[Ene]Open ERR!")}));
}

TEST_F(EnergyTables, ActivityItemsByLevel)
{
    const TLoadLogLines log{QStringLiteral("TfrmEditGroup.LoadActComboItem-ADODataSet[ActLevel]Open ERR!"),
                            QStringLiteral("TfrmEditGroup.LoadActComboItem-ADODataLoad[ActLevel]Reading ERR!")};
    TActItems items{TActItem{}};
    ASSERT_TRUE(LoadActItems(ReadConnection(), log, items));
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].ActivityLevel, 1);
    EXPECT_EQ(items[0].Combo, QStringLiteral("低い"));
    EXPECT_EQ(items[0].Caption, QStringLiteral("生活の大部分が座位で、静的な活動が中心の場合"));
    EXPECT_DOUBLE_EQ(items[0].OlderMin, 6);
    EXPECT_DOUBLE_EQ(items[0].AVmax, 1.6);
    EXPECT_EQ(items[1].Combo, QStringLiteral("ふつう"));
    EXPECT_DOUBLE_EQ(items[1].OlderMin, 0);
    EXPECT_EQ(items[2].ActivityLevel, 3);
    EXPECT_DOUBLE_EQ(items[2].OlderMax, 74);
    EXPECT_DOUBLE_EQ(items[2].ActiVal, 0);

    // A foreign table without the columns, then none at all.
    Exec(QStringLiteral("DROP TABLE SVIntakeBase.ActLevel"));
    EXPECT_FALSE(LoadActItems(ReadConnection(), log, items));
    EXPECT_TRUE(items.empty());
    Exec(QStringLiteral("CREATE TABLE SVIntakeBase.ActLevel (ActivityLevel INTEGER, Combo TEXT)"));
    Exec(QStringLiteral("INSERT INTO SVIntakeBase.ActLevel VALUES (1, '低い')"));
    EXPECT_FALSE(LoadActItems(ReadConnection(), log, items));
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(LogLines(), (QStringList{log.Open, log.Reading}));
}
