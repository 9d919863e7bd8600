/*
 * Checks how TProgramObjects brings the program's global objects up and down: the parts chosen by
 * flags are made in a fixed order, added stores come last, and the destructor frees in reverse and
 * clears the globals. The tests let the object go out of scope to see the freeing. Others cover a
 * start that fails halfway, closing and reopening the data files, and a recalculation that was
 * still pending at start.
 */
#include "core/app_context.h"
#include "core/clipboard.h"
#include "core/error_log.h"
#include "core/master_lists.h"
#include "core/nutrient_properties.h"
#include "core/program_objects.h"
#include "core/messages.h"
#include "core/start_error.h"
#include "platform/db/connection.h"

#include "support/installation.h"
#include "support/test_dialogs.h"

#include <gtest/gtest.h>

namespace {

// Two stores that record when they are made and freed; the second can refuse to load.
void AddRecordingStores(TProgramObjects& objects, QStringList& events, bool secondFails = false)
{
    // Each store is a message, a function that makes it and a function that frees it. The
    // functions keep a reference to events, so that list must outlive the TProgramObjects; the
    // name is copied because it ends with the loop pass.
    for (const char* letter : {"A", "B"}) {
        const QString name = QString::fromLatin1(letter);
        objects.AddStore({QStringLiteral("Loading ") + name,
                          [&events, name, secondFails](const QString& db) {
                              // The stores come after every object of core.
                              EXPECT_TRUE(Sorvane && SVErr && SharedConnection() && NutritionPropertys && ZinList
                                          && SVClipBord);
                              EXPECT_EQ(db, Sorvane->DBName());
                              // The throw comes before the event is recorded, so a failed B leaves
                              // no "make B" behind.
                              if (secondFails && name == QLatin1String("B"))
                                  throw TStartError(QStringLiteral("B"));
                              events << QStringLiteral("make ") + name;
                          },
                          [&events, name] {
                              // The context must still exist here, so the stores have to be freed
                              // before it.
                              EXPECT_NE(Sorvane, nullptr);
                              events << QStringLiteral("free ") + name;
                          }});
    }
}

} // namespace

TEST(ProgramObjects, StartInOrderAndFreeInReverse)
{
    TestInstallation inst;
    ASSERT_TRUE(inst.ok()) << inst.error().toStdString();
    QStringList events;
    {
        TProgramObjects objects(inst.selfPath(), inst.userHive());
        AddRecordingStores(objects, events);
        // The two added stores count as steps of a full start: six steps of the program itself and
        // two stores make 8. A count for chosen parts leaves the stores out, so context and
        // connection give 2.
        EXPECT_EQ(objects.StepCount(), 8);
        EXPECT_EQ(objects.StepCount(TProgramObjects::poContext | TProgramObjects::poConnection), 2);
        QStringList shown;
        int steps = 0;
        // The first callback receives the message of a step that has one, the second is called
        // once per step. That is why 8 steps give only 5 messages.
        objects.Start(TProgramObjects::AllParts,
                      {[&shown](const QString& message) { shown << message; }, [&steps] { ++steps; }});
        EXPECT_EQ(shown, (QStringList{QStringLiteral("Initializing Program...."), QStringLiteral("Initializing Works...."),
                                      QStringLiteral("Loading Propertys...."), QStringLiteral("Loading A"),
                                      QStringLiteral("Loading B")}));
        EXPECT_EQ(steps, 8);
        EXPECT_GT(NutritionPropertys->Count(), 0);
        EXPECT_GT(GunList->Count(), 0);
        EXPECT_EQ(events, (QStringList{QStringLiteral("make A"), QStringLiteral("make B")}));
    }
    EXPECT_EQ(events, (QStringList{QStringLiteral("make A"), QStringLiteral("make B"), QStringLiteral("free B"),
                                   QStringLiteral("free A")}));
    // The pointers have different types, so they are cast to a common one to be checked in one
    // loop. A global left set would point to a freed object.
    for (const void* global : {static_cast<const void*>(Sorvane), static_cast<const void*>(SVErr),
                               static_cast<const void*>(NutritionPropertys), static_cast<const void*>(IBNutritionPropertys),
                               static_cast<const void*>(GunList), static_cast<const void*>(TouList),
                               static_cast<const void*>(ZinList), static_cast<const void*>(MealTable),
                               static_cast<const void*>(SVClipBord)})
        EXPECT_EQ(global, nullptr);
}

TEST(ProgramObjects, AFailedStartKeepsWhatWasMadeUntilTheEnd)
{
    TestInstallation inst;
    ASSERT_TRUE(inst.ok());
    QStringList events;
    {
        TProgramObjects objects(inst.selfPath(), inst.userHive());
        AddRecordingStores(objects, events, true);
        // Start passes the exception on without freeing what it has made; that waits for the
        // destructor at the end of the block.
        EXPECT_THROW(objects.Start(), TStartError);
        // The log is there to write the failure into.
        EXPECT_NE(SVErr, nullptr);
        EXPECT_NE(SharedConnection(), nullptr);
    }
    // B was not made, so its free function must not run. A was made before the failure and is
    // freed.
    EXPECT_EQ(events, (QStringList{QStringLiteral("make A"), QStringLiteral("free A")}));
    EXPECT_EQ(Sorvane, nullptr);
    EXPECT_EQ(SVErr, nullptr);
}

namespace {

// The meals in display order, as "code name" texts.
QStringList MealTexts()
{
    QStringList texts;
    for (int i = 0; i < MealList().Count(); ++i)
        texts << QStringLiteral("%1 %2").arg(MealList().Get(i)->Code).arg(MealList().Get(i)->Name);
    return texts;
}

} // namespace

TEST(ProgramObjects, TheMealListIsReadWithTheMasterListsAndAgainAfterTheDataFilesAreReplaced)
{
    TestInstallation inst;
    ASSERT_TRUE(inst.ok());
    TProgramObjects objects(inst.selfPath(), inst.userHive());
    objects.Start();
    // This first reading is the baseline: places follow the codes until the script below changes
    // them.
    EXPECT_EQ(MealTexts(), (QStringList{QStringLiteral("1 朝食"), QStringLiteral("2 昼食"), QStringLiteral("3 間食"),
                                        QStringLiteral("4 夕食")}));
    EXPECT_EQ(MealList().Codes(), (QSet<int>{1, 2, 3, 4}));

    // Another installation's meals, written while the program's connections are closed as a
    // restore closes them: a renamed meal, two meals on one place ordered by code.
    objects.CloseDataFiles();
    // Closing empties the meal list too, so old meals cannot be taken for those of the new files.
    EXPECT_EQ(MealList().Count(), 0);
    db::Connection con;
    ASSERT_TRUE(con.Open(db::ResolveDbFile(inst.dbDir(), QStringLiteral("SVConf.mdb"))));
    // Meal 3 moves to place 0 and comes first. Meals 1 and 4 share place 1, where the lower code
    // goes first, and meal 2 follows. The expected order is therefore 3, 1, 4, 2.
    ASSERT_TRUE(con.ExecuteScript(QStringLiteral("UPDATE Meal SET Name = '朝ごはん' WHERE Code = 1; "
                                                 "UPDATE Meal SET Sort_No = 1 WHERE Code = 4; "
                                                 "UPDATE Meal SET Sort_No = 0 WHERE Code = 3;")));
    // The test's own connection is closed before the program opens the same file again.
    con.Close();
    // An empty text means that reopening succeeded; the meals are then read again without a new
    // Start.
    EXPECT_EQ(objects.ReopenDataFiles(), QString());
    EXPECT_EQ(MealTexts(), (QStringList{QStringLiteral("3 間食"), QStringLiteral("1 朝ごはん"), QStringLiteral("4 夕食"),
                                        QStringLiteral("2 昼食")}));
}

TEST(ProgramObjects, APartialStartMakesOnlyItsParts)
{
    TestInstallation inst;
    ASSERT_TRUE(inst.ok());
    TProgramObjects objects(inst.selfPath(), inst.userHive());
    objects.Start(TProgramObjects::poContext | TProgramObjects::poConnection | TProgramObjects::poClipBord);
    EXPECT_NE(SharedConnection(), nullptr);
    // In this start, reading and writing go through the same connection.
    EXPECT_EQ(ReadConnection(), SharedConnection());
    EXPECT_NE(SVClipBord, nullptr);
    // Parts that were not asked for keep their null globals, so code run after a partial start
    // cannot count on them.
    EXPECT_EQ(NutritionPropertys, nullptr);
    EXPECT_EQ(GunList, nullptr);
}

TEST(ProgramObjects, ARecalculationLeftPendingByACrashIsFinishedAtStartOrTold)
{
    // The first pass lets the recalculation succeed; the second blocks it and expects the old
    // amounts, the pending entry and a message.
    for (const bool fails : {false, true}) {
        TestInstallation inst;
        ASSERT_TRUE(inst.ok());
        // Ingredient 1 was saved with a refuse rate of 20 %; the program died before the lines
        // were recalculated.
        ASSERT_TRUE(ExecuteIn(inst.dbFile(QStringLiteral("SVR.mdb")),
                              QStringLiteral("INSERT INTO Ry_Lib_s (Ry, sort_no, PecNo, Syoumi, Junbi) VALUES (15, 1, 1, 80, 80)")));
        // A refuse rate of 20 leaves 80 of 100 parts, so a net amount of 80 needs 80 ÷ 0.8 = 100
        // prepared.
        ASSERT_TRUE(ExecuteIn(inst.dbFile(QStringLiteral("ZMSTF.mdb")),
                              QStringLiteral("INSERT INTO w_chg_zai (Z_Code, PecNo, Ref, Wca) VALUES ('01001', 1, 20, 0)")));
        if (fails) {
            // The trigger aborts updates of the line table, which makes the recalculation fail
            // while the table can still be read.
            ASSERT_TRUE(ExecuteIn(inst.dbFile(QStringLiteral("SVR.mdb")),
                                  QStringLiteral("CREATE TRIGGER kept BEFORE UPDATE ON Ry_Lib_s BEGIN SELECT RAISE(ABORT, 'kept'); END")));
        }
        // This must exist before Start, because the failure message is shown during the start.
        TestDialogs dialogs;
        TProgramObjects objects(inst.selfPath(), inst.userHive());
        objects.Start(TProgramObjects::poContext | TProgramObjects::poWorks | TProgramObjects::poConnection
                      | TProgramObjects::poRecalc);
        QVariant prepared, pending;
        ASSERT_TRUE(SharedConnection()->Scalar(QStringLiteral("SELECT Junbi FROM Ry_Lib_s WHERE Ry = 15"), prepared));
        ASSERT_TRUE(SharedConnection()->Scalar(QStringLiteral("SELECT count(*) FROM w_chg_zai"), pending));
        EXPECT_EQ(prepared.toDouble(), fails ? 80.0 : 100.0);
        // The entry is removed after success and kept after failure, so the work is still on
        // record.
        EXPECT_EQ(pending.toInt(), fails ? 1 : 0);
        EXPECT_EQ(dialogs.texts, fails ? QStringList{msg::RecalcFailed} : QStringList{});
    }
}
