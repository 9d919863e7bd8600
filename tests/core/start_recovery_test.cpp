#include "core/app_context.h"
#include "core/common.h"
#include "core/messages.h"
#include "core/program_objects.h"
#include "core/start_error.h"
#include "core/start_recovery.h"
#include "platform/db/connection.h"

#include "support/installation.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs `work` in a child process, which dies in it as a crash would (see DieInTransaction).
void InChildProcess(const std::function<void()>& work)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        work();
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
}

// Writes in a transaction with so little page cache that the changes reach the file before the
// commit, as a large save does, and dies there without cleaning up: the pages stay in the
// files, the journals stay hot.
[[noreturn]] void DieInTransaction(db::Connection& con, const QStringList& statements)
{
    con.Execute(QStringLiteral("PRAGMA cache_size = 2"));
    con.BeginTrans();
    for (const QString& sql : statements)
        con.Execute(sql);
    ::_exit(0);
}

// A rollback journal whose end names the super-journal `superJournal`, as SQLite writes it
// during a commit across files: with its head written once its records are on disk (it can roll
// back), or before that (it rolls nothing back).
QByteArray JournalNaming(const QByteArray& superJournal, bool canRollBack)
{
    static const char magic[8] = {'\xd9', '\xd5', '\x05', '\xf9', '\x20', '\xa1', '\x63', '\xd7'};
    QByteArray tail(8, '\0');
    quint32 checksum = 0;
    for (const char c : superJournal)
        checksum += quint32(static_cast<signed char>(c));
    qToBigEndian<quint32>(quint32(superJournal.size()), tail.data());
    qToBigEndian<quint32>(checksum, tail.data() + 4);
    const QByteArray head = canRollBack ? QByteArray(magic, 8) : QByteArray(8, '\0');
    return head + QByteArray(504, '\x01') + superJournal + tail + QByteArray(magic, 8);
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QString StartMessage(const TestInstallation& inst)
{
    try {
        TSorvane sv(inst.selfPath(), inst.userHive());
    } catch (const TStartError& e) {
        return e.message();
    }
    return {};
}

} // namespace

TEST(StartRecovery, AFailedStartNamesTheFolderOrFileAndItsCause)
{
    struct Case {
        const char* what;
        std::function<QString(TestInstallation&)> setUp; // gives the expected message
    };
    const Case cases[] = {
        {"no folder set",
         [](TestInstallation& i) {
             i.setMachineValue(QStringLiteral("DB"), QString());
             return msg::NoDatabaseFolderSetting.arg(i.machineHive());
         }},
        {"a folder that is not there",
         [](TestInstallation& i) {
             i.setMachineValue(QStringLiteral("DB"), i.root() + QStringLiteral("/nowhere/"));
             return msg::DatabaseFolderMissing.arg(i.root() + QStringLiteral("/nowhere/"));
         }},
        {"a folder without the databases",
         [](TestInstallation& i) {
             i.setMachineValue(QStringLiteral("DB"), i.root() + QStringLiteral("/home/"));
             return msg::NotADatabaseFolder.arg(i.root() + QStringLiteral("/home/"));
         }},
        {"a data file missing",
         [](TestInstallation& i) {
             QFile::remove(i.dbFile(QStringLiteral("SVK.mdb")));
             return msg::DatabaseFileMissing.arg(i.dbFile(QStringLiteral("SVK.mdb")));
         }},
        {"a data file that is no database",
         [](TestInstallation& i) {
             WriteFile(i.dbFile(QStringLiteral("SVR.mdb")), QByteArray("not a database file, but text").repeated(200));
             return msg::DatabaseFileDamaged.arg(i.dbFile(QStringLiteral("SVR.mdb")));
         }},
        {"a damaged page of the ingredient database",
         [](TestInstallation& i) {
             QFile f(i.dbFile(QStringLiteral("ZMSTF.mdb")));
             f.open(QIODevice::ReadWrite);
             f.seek(f.size() / 2 / 4096 * 4096);
             f.write(QByteArray(4096, '\x5a'));
             return msg::DatabaseFileDamaged.arg(i.dbFile(QStringLiteral("ZMSTF.mdb")));
         }},
        {"a damaged link catalogue",
         [](TestInstallation& i) {
             QFile f(i.dbFile(QStringLiteral("SVTables.mdb")));
             f.open(QIODevice::ReadWrite);
             f.seek(4096);
             f.write(QByteArray(8192, '\x5a'));
             return msg::DatabaseFileDamaged.arg(i.dbFile(QStringLiteral("SVTables.mdb")));
         }},
    };
    for (const Case& c : cases) {
        TestInstallation inst;
        ASSERT_TRUE(inst.ok());
        const QString expected = c.setUp(inst);
        EXPECT_EQ(StartMessage(inst), expected) << c.what;
    }
}

TEST(StartRecovery, AHotJournalBesideTheIngredientDatabaseRollsBackAtStart)
{
    TestInstallation inst;
    ASSERT_TRUE(inst.ok());
    const QString zmstf = inst.dbFile(QStringLiteral("ZMSTF.mdb"));
    const QString before = MD5OfFile(zmstf);
    InChildProcess([&] {
        db::Connection con;
        con.Open(zmstf);
        DieInTransaction(con, {QStringLiteral("UPDATE zmst SET Name = 'half written'"),
                               QStringLiteral("INSERT INTO zmst (PecNo, Code) VALUES (999999, '99999')")});
    });
    ASSERT_TRUE(QFile::exists(zmstf + QStringLiteral("-journal")));
    ASSERT_NE(MD5OfFile(zmstf), before); // the half-written pages are in the file

    // The highest food number is read only after the rollback.
    TSorvane sv(inst.selfPath(), inst.userHive());
    EXPECT_EQ(sv.NewPecNo(), 2539);
    EXPECT_FALSE(QFile::exists(zmstf + QStringLiteral("-journal")));
    EXPECT_EQ(MD5OfFile(zmstf), before);
}

TEST(StartRecovery, FilesAreReadWholeOnlyAfterAnEndThatWasNotClean)
{
    // A page deep in the ingredient database is damaged; only a start that reads the files
    // whole finds it.
    const auto damage = [](const TestInstallation& i) {
        QFile f(i.dbFile(QStringLiteral("ZMSTF.mdb")));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(f.size() / 2 / 4096 * 4096);
        f.write(QByteArray(4096, '\x5a'));
    };
    const auto endCleanly = [](const TestInstallation& i) {
        TProgramObjects objects(i.selfPath(), i.userHive());
        objects.CompactAtEnd();
        objects.Start(TProgramObjects::poContext);
    };
    // What a crash of another writer left beside SVC.mdb.
    enum TJournal {
        None,
        Hot,         // its head written: SQLite rolls it back
        ZeroedHead,  // cut off before its head was written: SQLite ignores it
        CommitEnded, // it names a super-journal that is gone: its commit across files ended
    };
    struct Case {
        const char* what;
        bool cleanEnd;
        TJournal journal;
        bool checked;
    };
    const Case cases[] = {
        {"a clean end", true, None, false},
        {"a clean end, then a crash of another writer", true, Hot, true},
        {"a clean end, then a journal with a zeroed head", true, ZeroedHead, false},
        {"a clean end, then a journal of a commit that ended", true, CommitEnded, false},
        {"an end without its mark", false, None, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestInstallation inst;
        ASSERT_TRUE(inst.ok());
        if (c.cleanEnd)
            endCleanly(inst);
        const QString svc = inst.dbFile(QStringLiteral("SVC.mdb"));
        const QString journal = svc + QStringLiteral("-journal");
        const QString before = MD5OfFile(svc);
        if (c.journal == Hot) {
            InChildProcess([&] {
                db::Connection con;
                con.Open(svc);
                DieInTransaction(con, {QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                                                      "INSERT INTO D_Ry_s (Diary, Ko, PecNo, Syoumi, Junbi) "
                                                      "SELECT 15, i, 1, 90, 100 FROM n")});
            });
            ASSERT_TRUE(QFile::exists(journal));
        }
        if (c.journal == ZeroedHead || c.journal == CommitEnded)
            WriteFile(journal, JournalNaming(inst.dbFile(QStringLiteral("Sorv.mdb-mj0A1B2C93D")).toUtf8(), c.journal == CommitEnded));
        damage(inst);
        EXPECT_EQ(StartMessage(inst),
                  c.checked ? msg::DatabaseFileDamaged.arg(inst.dbFile(QStringLiteral("ZMSTF.mdb"))) : QString());
        // What the crash left half-done is rolled back either way; a journal with a zeroed head
        // stays until SVC.mdb is written again.
        EXPECT_EQ(QFile::exists(journal), c.journal == ZeroedHead);
        EXPECT_EQ(MD5OfFile(svc), before);
        // The start took the mark away: the start after it reads the files whole again.
        EXPECT_EQ(StartMessage(inst), msg::DatabaseFileDamaged.arg(inst.dbFile(QStringLiteral("ZMSTF.mdb"))));
    }
}

TEST(StartRecovery, HotJournalsOfATransactionAcrossFilesRollBackTogether)
{
    TestInstallation inst;
    ASSERT_TRUE(inst.ok());
    const QString zmstf = inst.dbFile(QStringLiteral("ZMSTF.mdb"));
    const QString svc = inst.dbFile(QStringLiteral("SVC.mdb"));
    InChildProcess([&] {
        db::Connection con;
        con.Open(zmstf);
        con.Attach(svc, QStringLiteral("SVC"));
        DieInTransaction(con, {QStringLiteral("UPDATE zmst SET Ref = 77.25"),
                                 QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                                                "INSERT INTO SVC.D_Ry_s (Diary, Ko, PecNo, Syoumi, Junbi) "
                                                "SELECT 15, i, 1, 90, 100 FROM n")});
    });
    ASSERT_TRUE(QFile::exists(zmstf + QStringLiteral("-journal")));
    ASSERT_TRUE(QFile::exists(svc + QStringLiteral("-journal")));

    TProgramObjects objects(inst.selfPath(), inst.userHive());
    objects.Start(TProgramObjects::poContext | TProgramObjects::poWorks | TProgramObjects::poConnection);
    QVariant lines, changed;
    ASSERT_TRUE(SharedConnection()->Scalar(QStringLiteral("SELECT count(*) FROM D_Ry_s"), lines));
    ASSERT_TRUE(SharedConnection()->Scalar(QStringLiteral("SELECT count(*) FROM zmst WHERE Ref = 77.25"), changed));
    EXPECT_EQ(lines.toInt(), 0);
    EXPECT_EQ(changed.toInt(), 0);
}

TEST(StartRecovery, LeftoversOfCrashesGoButASuperJournalAJournalStillNamesStays)
{
    TestInstallation inst;
    ASSERT_TRUE(inst.ok());
    const QString orphan = QStringLiteral("Sorv.mdb-mj0A1B2C93D");
    const QString named = QStringLiteral("Sorv.mdb-mj4E5F6A97B");
    const QString namedByADeadJournal = QStringLiteral("Sorv.mdb-mj7C8D9E91F");
    WriteFile(inst.dbFile(orphan), inst.dbDir().toUtf8() + "SVR.mdb-journal");
    WriteFile(inst.dbFile(named), inst.dbDir().toUtf8() + "SVInport.mdb-journal");
    WriteFile(inst.dbFile(namedByADeadJournal), inst.dbDir().toUtf8() + "SVC.mdb-journal");
    // The journal of a file that the start does not open: it still needs its super-journal.
    WriteFile(inst.dbFile(QStringLiteral("SVInport.mdb-journal")), JournalNaming(inst.dbFile(named).toUtf8(), true));
    // A commit cut off before it wrote SVC.mdb: its journal rolls nothing back.
    WriteFile(inst.dbFile(QStringLiteral("SVC.mdb-journal")), JournalNaming(inst.dbFile(namedByADeadJournal).toUtf8(), false));
    WriteFile(inst.dbFile(QStringLiteral("Sorv.mdb.Xy12Zq")), "a copy cut off");
    WriteFile(inst.dbFile(QStringLiteral("SVWorks.mdb.a1B2c3")), "a copy cut off");
    // Work files of a program killed while it wrote them, one with its journal.
    const QStringList workFiles = {QStringLiteral(".SVOld.mdb.sorvane-work-Ab3dE9"), QStringLiteral(".Sorv2.mdb.sorvane-work-0x1Y2z"),
                                   QStringLiteral(".Sorv2.mdb.sorvane-work-0x1Y2z-journal")};
    for (const QString& name : workFiles)
        WriteFile(inst.dbFile(name), "cut off");
    // Files that only look like them.
    const QStringList alike = {QStringLiteral("SVOld.mdb.Ab3dE9"), QStringLiteral("Sorv2.mdb.sorvane-work-0x1Y2z"),
                               QStringLiteral(".Sorv2.mdb.sorvane-work-0x1Y2")};
    for (const QString& name : alike)
        WriteFile(inst.dbFile(name), "mine");

    TSorvane sv(inst.selfPath(), inst.userHive());
    EXPECT_FALSE(QFile::exists(inst.dbFile(orphan)));
    EXPECT_FALSE(QFile::exists(inst.dbFile(namedByADeadJournal)));
    EXPECT_TRUE(QFile::exists(inst.dbFile(named)));
    EXPECT_FALSE(QFile::exists(inst.dbFile(QStringLiteral("Sorv.mdb.Xy12Zq"))));
    EXPECT_FALSE(QFile::exists(inst.dbFile(QStringLiteral("SVWorks.mdb.a1B2c3"))));
    for (const QString& name : workFiles)
        EXPECT_FALSE(QFile::exists(inst.dbFile(name))) << name.toStdString();
    // Nothing else of the folder goes.
    for (const QString& name : alike)
        EXPECT_TRUE(QFile::exists(inst.dbFile(name))) << name.toStdString();
    EXPECT_TRUE(QFile::exists(inst.dbFile(QStringLiteral("SVInport.mdb-journal"))));
    EXPECT_TRUE(QFile::exists(inst.dbFile(QStringLiteral("Sorv.mdb"))));
}
