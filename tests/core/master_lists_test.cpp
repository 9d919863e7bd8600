/*
 * Builds the three master lists from the fixture's database and checks their order, their fields
 * and what remains after a failed load. The lists load in their constructors, so the second test
 * changes the tables first and then creates them. A failure shows up twice, as a short or empty
 * list and as a line in the error log.
 */
#include "core/master_lists.h"

#include "lists_fixture.h"

#include <gtest/gtest.h>

TEST(MasterLists, LoadInTheMastersOrder)
{
    ListsInstallation f;
    ASSERT_TRUE(f.ok()) << f.error().toStdString();
    TGunList gun(f.sv->ROCon());
    ASSERT_EQ(gun.Count(), 3);
    const int syou[] = {101, 102, 201};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(gun.Get(i)->syou_cd, syou[i]);
    EXPECT_EQ(gun.Get(1)->dai_cd, 1);
    EXPECT_EQ(gun.Get(1)->dai_name, QStringLiteral("穀類"));
    EXPECT_EQ(gun.Get(1)->syou_name, QStringLiteral("パン類"));
    EXPECT_EQ(gun.Get(3), nullptr);

    TTouList tou(f.sv->ROCon());
    ASSERT_EQ(tou.Count(), 2);
    EXPECT_EQ(tou.Get(0)->tou_cd, 1);
    EXPECT_EQ(tou.Get(0)->name, QStringLiteral("表1"));
    EXPECT_EQ(tou.Get(0)->name2, QStringLiteral("穀物・いも"));

    TZinList zin(f.sv->ROCon());
    ASSERT_EQ(zin.Count(), 2);
    EXPECT_EQ(zin.Get(1)->Zin_cd, 2);
    EXPECT_EQ(zin.Get(1)->name3, QStringLiteral("種実"));
    EXPECT_TRUE(f.LogLines().isEmpty());
}

TEST(MasterLists, ANullNameEndsTheLoadAndAMissingMasterLeavesTheListEmpty)
{
    ListsInstallation f;
    ASSERT_TRUE(f.ok());
    // The null at jun 2 leaves one group loaded: the row before it stays and the third is not
    // added. The null at jun 1 leaves nothing.
    f.Exec(QStringLiteral("ZMSTF.mdb"), QStringLiteral("UPDATE bun_m SET syou_name = NULL WHERE jun = 2; "
                                                        "UPDATE tounyou_m SET name2 = NULL WHERE jun = 1; "
                                                        "DROP TABLE zin_m;"));
    TGunList gun(f.sv->ROCon());
    TTouList tou(f.sv->ROCon());
    TZinList zin(f.sv->ROCon());
    EXPECT_EQ(gun.Count(), 1);
    EXPECT_EQ(tou.Count(), 0);
    EXPECT_EQ(zin.Count(), 0);
    // The lines follow the order in which the lists were built. A bad row is logged as a reading
    // error, a missing table as an open error.
    EXPECT_EQ(f.LogLines(), (QStringList{QStringLiteral("TGunList.Create-ADODataSet[bun_m]Reading ERR!"),
                                          QStringLiteral("TTouList.Create-ADODataSet[tounyou_m]Reading ERR!"),
                                          QStringLiteral("TZinList.Create-ADODataSet[zin_m]Open ERR!")}));
}
