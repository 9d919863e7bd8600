/*
 * Checks that the global property tables and master lists exist exactly as long as the main window
 * does. While it lives, each must hold as many entries as its database table has rows; once it is
 * destroyed, the pointers must be null again.
 */
#include "app/main_window.h"
#include "core/app_context.h"
#include "core/master_lists.h"
#include "core/nutrient_properties.h"

#include "support/installation.h"

#include <gtest/gtest.h>

namespace {

// Needs a living main window, because the query runs over the connection held by Sorvane. A failed
// query is reported as a test failure.
int Rows(const QString& table)
{
    QVariant n;
    EXPECT_TRUE(Sorvane->ROCon()->Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table), n));
    return n.toInt();
}

} // namespace

TEST(GlobalObjects, PropertyTablesAndMasterListsLiveWithTheMainWindow)
{
    TestInstallation inst;
    ASSERT_TRUE(inst.ok()) << inst.error().toStdString();
    {
        TRKVMainFrm frame(inst.selfPath(), inst.userHive());
        ASSERT_FALSE(frame.StartingErrorOccurred);
        ASSERT_NE(NutritionPropertys, nullptr);
        ASSERT_NE(IBNutritionPropertys, nullptr);
        ASSERT_NE(GunList, nullptr);
        ASSERT_NE(TouList, nullptr);
        ASSERT_NE(ZinList, nullptr);
        EXPECT_EQ(NutritionPropertys->Count(), Rows(QStringLiteral("NutritionPropertys")));
        EXPECT_EQ(IBNutritionPropertys->Count(), Rows(QStringLiteral("IBNutritionPropertys")));
        EXPECT_EQ(GunList->Count(), Rows(QStringLiteral("bun_m")));
        EXPECT_EQ(TouList->Count(), Rows(QStringLiteral("tounyou_m")));
        EXPECT_EQ(ZinList->Count(), Rows(QStringLiteral("zin_m")));
    }
    // The inner block has destroyed the window, so its destructor must have reset every pointer.
    EXPECT_EQ(NutritionPropertys, nullptr);
    EXPECT_EQ(IBNutritionPropertys, nullptr);
    EXPECT_EQ(GunList, nullptr);
    EXPECT_EQ(TouList, nullptr);
    EXPECT_EQ(ZinList, nullptr);
}
