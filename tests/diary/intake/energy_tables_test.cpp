/*
 * Reads the energy tables of a test installation through their loaders and checks both the values
 * and what reaches the error log. The single-value loaders return 0 when no row matches as well as
 * when the table cannot be opened, so the log is what tells the two apart. The list loaders report
 * failure by their result and log a message the caller hands in. Tests that drop or replace tables
 * do so through Exec and then load again over ReadConnection.
 */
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
    // Six months that went through a 4-byte float come back as 0.0599999987, just below 0.06, and
    // must still find their row.
    EXPECT_DOUBLE_EQ(LoadStoreUp(con, double(0.06f), 0), 15);
    EXPECT_DOUBLE_EQ(LoadStoreUpDe(con, 10, 0), 3);
    EXPECT_DOUBLE_EQ(LoadPregEne(con, 2), 250);
    EXPECT_DOUBLE_EQ(LoadPregEne(con, 0), 0);
    EXPECT_DOUBLE_EQ(LoadEnergy(con, Person(25, 0, 2), 0), 2650);
    // No row is no failure: 0 and nothing logged.
    EXPECT_DOUBLE_EQ(LoadIncWeight(con, 35, 0), 0);
    // Nothing may be logged up to here, neither for the rows found nor for the one not found.
    EXPECT_TRUE(LogLines().isEmpty());
}

TEST_F(EnergyTables, AFailingLoaderLogsAndGivesZero)
{
    // Each dropped table belongs to one of the two loaders called below, so each call has its own
    // failure to log.
    Exec(QStringLiteral("DROP TABLE SVIntakeBase.BMStandardVal"));
    Exec(QStringLiteral("DROP TABLE SVIntakeBase.Ene"));
    EXPECT_DOUBLE_EQ(LoadBMS(ReadConnection(), 35, 0), 0);
    EXPECT_DOUBLE_EQ(LoadEnergy(ReadConnection(), Person(35, 0, 2), 0), 0);
    // The whole log is compared: one line per failed call, in the order of the calls.
    EXPECT_EQ(LogLines(), (QStringList{QStringLiteral("TEneCalcDlg.LoadBMS-ADODataSet[BMStandardVal]Open ERR!"),
                                       QStringLiteral("TEneCalcDlg.LoadEnergy-ADODataSet[Ene]Open ERR!")}));
}

TEST_F(EnergyTables, ActivityItemsByLevel)
{
    const TLoadLogLines log{QStringLiteral("TfrmEditGroup.LoadActComboItem-ADODataSet[ActLevel]Open ERR!"),
                            QStringLiteral("TfrmEditGroup.LoadActComboItem-ADODataLoad[ActLevel]Reading ERR!")};
    // Starts with a blank entry, so the size of 3 below also shows that loading replaces the old
    // contents instead of appending to them.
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
    // The three levels loaded before are gone: after a failed open the list is empty, not stale.
    EXPECT_TRUE(items.empty());
    // This table can be opened, so the failure comes while reading its row and gives the second
    // message, not the first. The row that failed is not kept.
    Exec(QStringLiteral("CREATE TABLE SVIntakeBase.ActLevel (ActivityLevel INTEGER, Combo TEXT)"));
    Exec(QStringLiteral("INSERT INTO SVIntakeBase.ActLevel VALUES (1, '低い')"));
    EXPECT_FALSE(LoadActItems(ReadConnection(), log, items));
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(LogLines(), (QStringList{log.Open, log.Reading}));
}

TEST_F(EnergyTables, AgeClassesAndPregnancyCodesInTheirOrder)
{
    // Builds the pair of messages for a table. The loaders log the caller's text, so the
    // expectations at the end can be made from the same lambda.
    const auto log = [](const char* table) {
        return TLoadLogLines{QStringLiteral("T.Load-ADODataSet[%1]Open ERR!").arg(QLatin1String(table)),
                             QStringLiteral("T.Load-ADODataLoad[%1]Reading ERR!").arg(QLatin1String(table))};
    };
    TAgeItems ages{TAgeItem{}};
    ASSERT_TRUE(LoadAgeItems(ReadConnection(), log("GenerationsItem"), ages));
    ASSERT_EQ(ages.size(), 15u);
    EXPECT_EQ(ages[0].ID, 1);
    EXPECT_EQ(ages[0].GName, QStringLiteral("0～5（月）"));
    // Months are written as hundredths: the class of 0 to 5 months ends at 0.05.
    EXPECT_DOUBLE_EQ(ages[0].OlderMax, 0.05);
    EXPECT_EQ(ages[14].GName, QStringLiteral("75以上（歳）"));
    EXPECT_DOUBLE_EQ(ages[14].OlderMin, 75);

    TPregItems pregs;
    ASSERT_TRUE(LoadPregItems(ReadConnection(), log("PregItem"), pregs));
    ASSERT_EQ(pregs.size(), 5u);
    EXPECT_EQ(pregs[0].Preg, 0);
    EXPECT_EQ(pregs[0].Caption, QStringLiteral("なし"));
    EXPECT_EQ(pregs[3].Caption, QStringLiteral("妊娠後期（28週以降）"));
    EXPECT_EQ(pregs[4].Preg, 4);

    TActItems levels;
    ASSERT_TRUE(LoadActItems(ReadConnection(), log("ActLevel"), levels));
    EXPECT_EQ(levels[1].PrtCaption, QStringLiteral("ふつう（Ⅱ）"));
    EXPECT_TRUE(LogLines().isEmpty());

    // A row without its caption (a table of another installation) ends the reading; the rows
    // before it stay. No table, no rows.
    Exec(QStringLiteral("DROP TABLE SVIntakeBase.PregItem"));
    Exec(QStringLiteral("CREATE TABLE SVIntakeBase.PregItem (Preg INTEGER, Caption TEXT)"));
    Exec(QStringLiteral("INSERT INTO SVIntakeBase.PregItem VALUES (0, 'なし'), (1, '初期'), (2, NULL), (3, '後期')"));
    EXPECT_FALSE(LoadPregItems(ReadConnection(), log("PregItem"), pregs));
    // Codes 0 and 1 were read before the NULL at 2, and 3 was never reached. The five entries of
    // the earlier load are gone too.
    EXPECT_EQ(pregs.size(), 2u);
    Exec(QStringLiteral("DROP TABLE SVIntakeBase.GenerationsItem"));
    EXPECT_FALSE(LoadAgeItems(ReadConnection(), log("GenerationsItem"), ages));
    EXPECT_TRUE(ages.empty());
    // One line for each failed load: the first table opened but could not be read through, the
    // second could not be opened.
    EXPECT_EQ(LogLines(), (QStringList{log("PregItem").Reading, log("GenerationsItem").Open}));
}
