/*
 * Runs RunMaintenanceProgram with small lambdas and then with the three real windows, and checks
 * the exit code, the message boxes and the error log. The lambda cases cover the folder lock and
 * the ways in which work can fail. The table of programs lets the damaged file and the missing
 * setting be tried on each window in turn over one installation, so what one run leaves in the
 * boxes is cleared before the next.
 */
#include "core/messages.h"
#include "core/start_error.h"
#include "maintenance/fixer/fixer_window.h"
#include "maintenance/initialiser/initialiser_window.h"
#include "maintenance/maintenance_program.h"
#include "maintenance/updater/updater_window.h"
#include "platform/single_instance.h"

#include "maintenance_fixture.h"

#include <QDir>
#include <QFile>

#include <functional>

namespace {

using MaintenanceProgramTest = MaintenanceTest;

TEST_F(MaintenanceProgramTest, TheWorkRunsWhileTheProgramHoldsTheDatabaseFolder)
{
    bool ran = false;
    EXPECT_EQ(RunMaintenanceProgram(SelfPath(), [&] {
                  ran = true;
                  // A second lock object on the same folder must be refused even within this
                  // process, which shows that the lock is held during the work.
                  EXPECT_FALSE(platform::FolderLock(inst->dbDir()).tryLock());
                  return true;
              }),
              kMaintenanceDone);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(platform::FolderLock(inst->dbDir()).tryLock()) << "the lock goes with the run";
    EXPECT_TRUE(Boxes.isEmpty());
}

TEST_F(MaintenanceProgramTest, ARunningProgramOnTheFolderEndsTheRunAndALeftLockDoesNot)
{
    {
        platform::FolderLock running(inst->dbDir());
        ASSERT_TRUE(running.tryLock());
        bool ran = false;
        // The assignment is also the return value, so the work would report success if it were
        // called; the expected code can therefore come from the lock alone.
        EXPECT_EQ(RunMaintenanceProgram(SelfPath(), [&] { return ran = true; }), kMaintenanceAlreadyRunning);
        EXPECT_FALSE(ran);
        EXPECT_EQ(Boxes, QStringList{msg::AlreadyRunning});
    }
    // A kill between making the lock file and writing it leaves it empty; no program holds it.
    Boxes.clear();
    // Opening for writing creates the file with no content, and closing it at once leaves it at
    // zero bytes.
    QFile left(QDir(inst->dbDir()).filePath(QStringLiteral("Sorvane.lock")));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.close();
    bool ran = false;
    EXPECT_EQ(RunMaintenanceProgram(SelfPath(), [&] { return ran = true; }), kMaintenanceDone);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MaintenanceProgramTest, FailedWorkAndAFailedStartEndWithTheirCode)
{
    // Work that returns false shows no box of its own: the list checked below holds just the text
    // of the exception thrown in the second run.
    EXPECT_EQ(RunMaintenanceProgram(SelfPath(), [] { return false; }), kMaintenanceFailed);
    const QString cause = QStringLiteral("データベースフォルダが設定されていません。");
    EXPECT_EQ(RunMaintenanceProgram(SelfPath(), [&] () -> bool { throw TStartError(cause); }), kMaintenanceFailed);
    EXPECT_EQ(Boxes, QStringList{cause});
    EXPECT_TRUE(LogLines().join(QLatin1Char('\n')).contains(QStringLiteral("Exception : ") + cause))
        << LogLines().join(QLatin1Char('\n')).toStdString();
}

// The three programs, each by its program file and its whole run.
struct Program {
    const char* name;
    std::function<bool(const QString&)> run;
};

// Each window is a temporary that lives until its run has returned, so it is made and freed inside
// the work that RunMaintenanceProgram calls.
const Program kPrograms[] = {
    {"RVKUpdate", [](const QString& self) { return updater::TForm1(self).StartUpdateProcess(); }},
    {"Kurvex", [](const QString& self) { return fixer::TForm1(self).StartUpdateProcess(); }},
    {"SVInit", [](const QString& self) { return initialiser::TForm1(self).StartInitProcess(); }},
};

// Each program over a folder whose data file is damaged: it says which file, logs it, and ends
// with the failure code.
TEST_F(MaintenanceProgramTest, EveryProgramSaysAndLogsADamagedDataFile)
{
    const QString damaged = inst->dbFile(QStringLiteral("SVK.mdb"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // ReadWrite does not truncate, so these 4096 bytes replace the start of the file and anything
    // after them stays.
    const QByteArray garbage(4096, '\x5a');
    ASSERT_EQ(file.write(garbage), garbage.size());
    file.close();
    const QString expected = msg::DatabaseFileDamaged.arg(QDir::toNativeSeparators(damaged));
    for (const Program& c : kPrograms) {
        SCOPED_TRACE(c.name);
        Boxes.clear();
        // Without this, the log line of the program before could satisfy the check for the next
        // one. The folder path ends with a separator, as the name is simply appended.
        QFile::remove(inst->dbDir() + QStringLiteral("SVErrLog.txt"));
        const QString self = SelfPath(QString::fromLatin1(c.name));
        EXPECT_EQ(RunMaintenanceProgram(self, [&] { return c.run(self); }), kMaintenanceFailed);
        EXPECT_EQ(Boxes, QStringList{expected});
        EXPECT_TRUE(LogLines().join(QLatin1Char('\n')).contains(QStringLiteral("SVK.mdb")))
            << LogLines().join(QLatin1Char('\n')).toStdString();
    }
}

// Each program without a database folder in the machine settings says so and ends with the
// failure code.
TEST_F(MaintenanceProgramTest, EveryProgramSaysThatTheDatabaseFolderIsNotSet)
{
    // A null text takes the place of the folder for all three programs; the expected message names
    // the settings file in native path form.
    inst->setMachineValue(QStringLiteral("DB"), QString());
    const QString expected = msg::NoDatabaseFolderSetting.arg(QDir::toNativeSeparators(inst->machineHive()));
    for (const Program& c : kPrograms) {
        SCOPED_TRACE(c.name);
        Boxes.clear();
        const QString self = SelfPath(QString::fromLatin1(c.name));
        EXPECT_EQ(RunMaintenanceProgram(self, [&] { return c.run(self); }), kMaintenanceFailed);
        EXPECT_EQ(Boxes, QStringList{expected});
    }
}

} // namespace
