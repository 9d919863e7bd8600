#include "core/messages.h"
#include "core/start_error.h"
#include "maintenance/maintenance_program.h"
#include "platform/single_instance.h"

#include "maintenance_fixture.h"

namespace {

using MaintenanceProgramTest = MaintenanceTest;

TEST_F(MaintenanceProgramTest, TheWorkRunsWhileTheProgramHoldsTheDatabaseFolder)
{
    bool ran = false;
    EXPECT_EQ(RunMaintenanceProgram(SelfPath(), [&] {
                  ran = true;
                  EXPECT_FALSE(platform::FolderLock(inst->dbDir()).tryLock());
              }),
              0);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(platform::FolderLock(inst->dbDir()).tryLock()) << "the lock goes with the run";
    EXPECT_TRUE(Boxes.isEmpty());
}

TEST_F(MaintenanceProgramTest, ARunningProgramOnTheFolderEndsTheRun)
{
    platform::FolderLock running(inst->dbDir());
    ASSERT_TRUE(running.tryLock());
    bool ran = false;
    EXPECT_EQ(RunMaintenanceProgram(SelfPath(), [&] { ran = true; }), 0);
    EXPECT_FALSE(ran);
    EXPECT_EQ(Boxes, QStringList{msg::AlreadyRunning});
}

TEST_F(MaintenanceProgramTest, AFailedStartEndsWithoutAMessage)
{
    EXPECT_EQ(RunMaintenanceProgram(SelfPath(), [] { throw TStartError(QStringLiteral("データベースフォルダが設定されていません。")); }), 0);
    EXPECT_TRUE(Boxes.isEmpty());
}

} // namespace
