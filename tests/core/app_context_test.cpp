/*
 * Exercises TSorvane, the application context, against a temporary installation with real database
 * files. The constructor reads folders, version and food numbers and throws TStartError when it
 * can't; after that the usual order is ClearWorks, CreateConnection and then the settings or
 * report calls. Results are mostly verified through a separate connection or the file system, so
 * values cached in the object can't hide a failed write. SVErr is a global pointer to a log on the
 * test's stack, set for the calls that are expected to log.
 */
#include "core/app_context.h"
#include "core/error_log.h"
#include "core/start_error.h"
#include "platform/db/connection.h"
#include "platform/settings.h"

#include "support/installation.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QWidget>

#include <memory>

TEST(AppContext, ReadsFoldersVersionAndSettingsOfAnInstallation)
{
    TestInstallation inst;
    ASSERT_TRUE(inst.ok()) << inst.error().toStdString();
    TSorvane sv(inst.selfPath(), inst.userHive());
    EXPECT_EQ(sv.DBDirectry(), inst.dbDir());
    EXPECT_EQ(sv.DBName(), inst.dbDir() + QStringLiteral("Sorv.mdb"));
    EXPECT_EQ(sv.DBName2(), inst.dbDir() + QStringLiteral("Sorv2.mdb"));
    EXPECT_EQ(sv.AppPath(), inst.root() + QStringLiteral("/bin/"));
    EXPECT_EQ(sv.VersinString(), QStringLiteral("3.1.0.28"));
    EXPECT_EQ(sv.Maj(), 3);
    EXPECT_EQ(sv.Min(), 1);
    EXPECT_EQ(sv.Rev(), 0);
    EXPECT_EQ(sv.Build(), 28);
    EXPECT_EQ(sv.ProgramCode(), QStringLiteral("SVC"));
    EXPECT_EQ(DBFileList.size(), 12);
    EXPECT_EQ(DBFileList.first(), QStringLiteral("SVC.mdb"));
    EXPECT_EQ(DBFileList.last(), QStringLiteral("SVKS.mdb"));

    // PrintDate is false for a new user and the user hive exists after the first read.
    EXPECT_FALSE(QFile::exists(inst.userHive()));
    EXPECT_FALSE(sv.PrintDate());
    EXPECT_TRUE(platform::SettingsHive(inst.userHive()).contains(QStringLiteral("PrintDate")));
    sv.SetPrintDate(true);
    EXPECT_TRUE(sv.PrintDate());
}

TEST(AppContext, NewFoodNumbersFollowTheHighestStoredOne)
{
    TestInstallation inst;
    ASSERT_TRUE(inst.ok());
    ASSERT_TRUE(ExecuteIn(inst.dbFile(QStringLiteral("ZMSTF.mdb")), QStringLiteral("DELETE FROM zmst")));
    {
        TSorvane sv(inst.selfPath(), inst.userHive());
        EXPECT_EQ(sv.NewPecNo(), 1);
        // The table is still empty at this point, so the second number comes from a counter kept
        // in the object and not from a new look at zmst.
        EXPECT_EQ(sv.NewPecNo(), 2);
    }
    ASSERT_TRUE(ExecuteIn(inst.dbFile(QStringLiteral("ZMSTF.mdb")), QStringLiteral("INSERT INTO zmst (PecNo) VALUES (41)")));
    // A new object is needed to pick up the inserted row: it starts from the stored maximum, 41,
    // and hands out 42.
    TSorvane sv(inst.selfPath(), inst.userHive());
    EXPECT_EQ(sv.NewPecNo(), 42);
}

TEST(AppContext, StartFailsCleanlyWithoutDatabaseFolderOrFoodNumbers)
{
    TestInstallation inst;
    ASSERT_TRUE(inst.ok());
    inst.setMachineValue(QStringLiteral("DB"), QString());
    EXPECT_THROW(TSorvane(inst.selfPath(), inst.userHive()), TStartError);
    inst.setMachineValue(QStringLiteral("DB"), QStringLiteral("db/")); // relative: never
    EXPECT_THROW(TSorvane(inst.selfPath(), inst.userHive()), TStartError);

    // The valid folder is restored first, so that the renamed table is the one remaining reason
    // for the constructor to throw.
    inst.setMachineValue(QStringLiteral("DB"), inst.dbDir());
    ASSERT_TRUE(ExecuteIn(inst.dbFile(QStringLiteral("ZMSTF.mdb")), QStringLiteral("ALTER TABLE zmst RENAME TO zmst_gone")));
    EXPECT_THROW(TSorvane(inst.selfPath(), inst.userHive()), TStartError);
}

TEST(AppContext, CalcSyoumiWithoutARowStaysTrueAndWritesNothing)
{
    TestInstallation inst;
    ASSERT_TRUE(inst.ok());
    ASSERT_TRUE(ExecuteIn(inst.dbFile(QStringLiteral("SVConf.mdb")), QStringLiteral("DELETE FROM CalcBaseSeting")));
    TSorvane sv(inst.selfPath(), inst.userHive());
    sv.ClearWorks();
    sv.CreateConnection();
    sv.LoadCalcBaseSeting();
    EXPECT_TRUE(sv.CalcSyoumi());
    // The setter changes an existing row and does not insert one. With the table empty nothing is
    // stored, and the getter keeps its default of true.
    sv.SetCalcSyoumi(false);
    EXPECT_TRUE(sv.CalcSyoumi());
    db::Connection con;
    ASSERT_TRUE(con.Open(inst.dbFile(QStringLiteral("SVConf.mdb"))));
    QVariant rows;
    ASSERT_TRUE(con.Scalar(QStringLiteral("SELECT count(*) FROM CalcBaseSeting"), rows));
    EXPECT_EQ(rows.toInt(), 0);
}

TEST(AppContext, CalcSyoumiIsStoredThroughTheFrontDatabase)
{
    TestInstallation inst;
    ASSERT_TRUE(inst.ok());
    TSorvane sv(inst.selfPath(), inst.userHive());
    sv.ClearWorks();
    sv.CreateConnection();
    sv.LoadCalcBaseSeting();
    EXPECT_TRUE(sv.CalcSyoumi());
    sv.SetCalcSyoumi(false);
    EXPECT_FALSE(sv.CalcSyoumi());
    // Loading again replaces the value held in memory, so false here must have come from the
    // database.
    sv.LoadCalcBaseSeting();
    EXPECT_FALSE(sv.CalcSyoumi());
    // Committed: a connection of its own reads it.
    db::Connection con;
    ASSERT_TRUE(con.Open(inst.dbFile(QStringLiteral("SVConf.mdb"))));
    QVariant stored;
    ASSERT_TRUE(con.Scalar(QStringLiteral("SELECT SyoumiBase FROM CalcBaseSeting"), stored));
    EXPECT_EQ(stored.toInt(), 0);

    // Without the shared connection the setting keeps its default and the log says why.
    TSVErr log(inst.dbDir());
    // The log lives on this stack frame, so the global pointer is reset below before the frame
    // ends. The checks in between don't return early, which would skip that reset.
    SVErr = &log;
    sv.CloseConnection();
    // Although 0 is stored, a load without a connection falls back to true. The setter then
    // reports failure and leaves that value alone.
    sv.LoadCalcBaseSeting();
    EXPECT_TRUE(sv.CalcSyoumi());
    EXPECT_FALSE(sv.SetCalcSyoumi(false));
    EXPECT_TRUE(sv.CalcSyoumi());
    SVErr = nullptr;
    const QByteArray text = ReadFileBytes(inst.dbFile(QStringLiteral("SVErrLog.txt")));
    EXPECT_TRUE(text.contains("TSorvane.LoadCalcBaseSeting-ADOConnection ERR!"));
    EXPECT_TRUE(text.contains("TSorvane.SetCalcBaseSeting-ADOConnection ERR!"));
}

TEST(AppContext, ClearWorksResetsTheFrontFromItsTemplateAndKeepsSuperJournals)
{
    TestInstallation inst;
    ASSERT_TRUE(inst.ok());
    TSorvane sv(inst.selfPath(), inst.userHive());
    ASSERT_TRUE(ExecuteIn(inst.dbFile(QStringLiteral("Sorv.mdb")), QStringLiteral("CREATE TABLE scratch (v)")));
    // The first name is an ordinary rollback journal, the second a SQLite super-journal for a
    // commit across several files. SQLite treats a journal whose super-journal is gone as already
    // committed, so deleting it could leave another file's half-finished transaction in place.
    for (const char* name : {"Sorv.mdb-journal", "Sorv.mdb-mj0A1B2C3D"}) {
        QFile f(inst.dbFile(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    sv.ClearWorks();
    EXPECT_FALSE(QFile::exists(inst.dbFile(QStringLiteral("Sorv.mdb-journal"))));
    EXPECT_TRUE(QFile::exists(inst.dbFile(QStringLiteral("Sorv.mdb-mj0A1B2C3D"))));
    db::Connection con;
    ASSERT_TRUE(con.Open(inst.dbFile(QStringLiteral("Sorv.mdb"))));
    EXPECT_FALSE(con.HasTable(QStringLiteral("scratch")));
}

TEST(AppContext, KeepOpenConnectionsAndSharedConnection)
{
    TestInstallation inst;
    ASSERT_TRUE(inst.ok());
    TSorvane sv(inst.selfPath(), inst.userHive());
    sv.ClearWorks();
    sv.OpenDummy();
    sv.CreateConnection();
    ASSERT_TRUE(sv.RWCon() && sv.RWCon()->IsOpen());
    // Both accessors return the same connection object, so a transaction begun through one also
    // covers work done through the other.
    EXPECT_EQ(sv.ROCon(), sv.RWCon());
    // Tables from different database files are reached through this one connection without a
    // schema prefix.
    EXPECT_TRUE(sv.RWCon()->HasTable(QStringLiteral("DummySVC")));
    EXPECT_TRUE(sv.RWCon()->HasTable(QStringLiteral("zmst")));
    sv.CloseDummy();
    sv.CloseConnection();
    EXPECT_EQ(sv.RWCon(), nullptr);
}

TEST(AppContext, OnlyTheFilesEveryStartMakesAgainGoWithoutJournalOnDiskAndSyncs)
{
    TestInstallation inst;
    ASSERT_TRUE(inst.ok());
    TSorvane sv(inst.selfPath(), inst.userHive());
    sv.ClearWorks();
    sv.CreateConnection();
    ASSERT_TRUE(sv.RWCon() && sv.RWCon()->IsOpen());
    db::Connection& con = *sv.RWCon();
    const QStringList schemas = con.Schemas();
    ASSERT_TRUE(schemas.contains(QStringLiteral("SVWorks")) && schemas.contains(QStringLiteral("SVK"))) << schemas.join(u' ').toStdString();
    for (const QString& schema : schemas) {
        if (schema == QLatin1String("temp"))
            continue;
        SCOPED_TRACE(schema.toStdString());
        // These two databases are made anew at each start, so losing them in a crash costs
        // nothing. They may therefore keep the journal in memory and skip syncs, which would put
        // the lasting data files at risk.
        const bool rebuilt = schema == QLatin1String("main") || schema == QLatin1String("SVWorks");
        QVariant journal, sync;
        ASSERT_TRUE(con.Scalar(QStringLiteral("PRAGMA %1.journal_mode").arg(db::QuoteId(schema)), journal));
        ASSERT_TRUE(con.Scalar(QStringLiteral("PRAGMA %1.synchronous").arg(db::QuoteId(schema)), sync));
        EXPECT_EQ(journal.toString(), rebuilt ? QStringLiteral("memory") : QStringLiteral("delete"));
        // SQLite reports synchronous as a number: 0 is OFF and 2 is FULL.
        EXPECT_EQ(sync.toInt(), rebuilt ? 0 : 2);
    }
    // A data file opened on its own keeps its settings as well.
    db::Connection file;
    ASSERT_TRUE(file.Open(inst.dbFile(QStringLiteral("SVK.mdb"))));
    QVariant journal;
    ASSERT_TRUE(file.Scalar(QStringLiteral("PRAGMA journal_mode"), journal));
    EXPECT_EQ(journal.toString(), QStringLiteral("delete"));
    sv.CloseConnection();
}

namespace {

// Gives `file` a table of `bytes` and drops it again, leaving its pages free.
void LeaveFreePages(const QString& file, qint64 bytes)
{
    db::Connection con;
    ASSERT_TRUE(con.Open(file));
    ASSERT_TRUE(con.Execute(QStringLiteral("CREATE TABLE filler (v BLOB)")));
    // The blob's size decides how many pages the later DROP leaves on the free list. With pages of
    // 4096 bytes, for example, 2000000 bytes take about 489 of them.
    ASSERT_TRUE(con.Execute(QStringLiteral("INSERT INTO filler VALUES (zeroblob(?))"), {bytes}));
    ASSERT_TRUE(con.Execute(QStringLiteral("DROP TABLE filler")));
}

// Opens a connection just for this one value and closes it on return, so no lock is left on the
// file. A failure gives -1, which a check for a value above 0 also catches.
qint64 Pragma(const QString& file, const char* pragma)
{
    db::Connection con;
    QVariant v;
    if (!con.Open(file) || !con.Scalar(QStringLiteral("PRAGMA %1").arg(QLatin1String(pragma)), v))
        return -1;
    return v.toLongLong();
}

} // namespace

TEST(AppContext, CompactionRewritesTheFilesWithATenthFreeAndSkipsOneHeldByAnother)
{
    TestInstallation inst;
    ASSERT_TRUE(inst.ok());
    TSVErr log(inst.dbDir());
    SVErr = &log;
    TSorvane sv(inst.selfPath(), inst.userHive());
    // Far more than a tenth free: given back. Less than a tenth: left as it is, byte for byte.
    const QString loose = inst.dbFile(QStringLiteral("SVR.mdb")), tight = inst.dbFile(QStringLiteral("ZMSTF.mdb"));
    LeaveFreePages(loose, 2000000);
    const qint64 tightPages = Pragma(tight, "page_count"), pageSize = Pragma(tight, "page_size");
    // About a twentieth of the file is freed. With 200 pages that is 200 / 20 = 10 pages of data;
    // the division comes first and drops any remainder.
    LeaveFreePages(tight, tightPages / 20 * pageSize);
    ASSERT_GT(Pragma(tight, "freelist_count"), 0);
    // Multiplying the free pages by ten compares with a tenth of the file without an integer
    // division that would round.
    ASSERT_LT(Pragma(tight, "freelist_count") * 10, Pragma(tight, "page_count"));
    // SVK.mdb gets plenty of free pages as well, so that compaction really tries it and runs into
    // the lock taken below.
    LeaveFreePages(inst.dbFile(QStringLiteral("SVK.mdb")), 2000000);
    const qint64 before = QFileInfo(loose).size();
    const QByteArray tightBytes = ReadFileBytes(tight);

    db::Connection holder;
    ASSERT_TRUE(holder.Open(inst.dbFile(QStringLiteral("SVK.mdb"))));
    ASSERT_TRUE(holder.BeginTrans()); // holds a write lock on SVK.mdb
    ASSERT_TRUE(holder.Execute(QStringLiteral("INSERT INTO Dummy DEFAULT VALUES")));
    sv.CompactDB();
    holder.RollbackTrans();
    SVErr = nullptr;
    EXPECT_LT(QFileInfo(loose).size(), before);
    EXPECT_EQ(Pragma(loose, "freelist_count"), 0);
    // Equal bytes are a stricter test than equal size: a rewrite of the file could keep its size
    // and still change its contents.
    EXPECT_TRUE(ReadFileBytes(tight) == tightBytes);
    const QByteArray text = ReadFileBytes(inst.dbFile(QStringLiteral("SVErrLog.txt")));
    EXPECT_TRUE(text.contains("TSorvane.CompactDB-SVK.mdb ERR!"));
    EXPECT_FALSE(text.contains("SVR.mdb ERR!"));
    // Neither suffixed file may remain, for example SVK.mdb2 or SVK.mdb3, including for the
    // database whose compaction failed.
    for (const QString& name : DBFileList) {
        EXPECT_FALSE(QFile::exists(inst.dbFile(name + QStringLiteral("2"))));
        EXPECT_FALSE(QFile::exists(inst.dbFile(name + QStringLiteral("3"))));
    }
}

TEST(AppContext, WindowClosedCheck)
{
    QWidget alive;
    auto* gone = new QWidget;
    const QWidget* address = gone;
    delete gone;
    EXPECT_FALSE(TSorvane::ChkWindowClosed(&alive));
    // The widget is already deleted and its address serves purely as a value to look up.
    // ChkWindowClosed must not dereference it.
    EXPECT_TRUE(TSorvane::ChkWindowClosed(address));
}

TEST(AppContext, ReportsShareOneReadOnlyConnection)
{
    TestInstallation inst;
    ASSERT_TRUE(inst.ok());
    TSorvane sv(inst.selfPath(), inst.userHive());
    sv.ClearWorks();
    sv.CreateConnection();
    db::Connection* reports = sv.ReportCon();
    ASSERT_NE(reports, nullptr);
    EXPECT_EQ(sv.ReportCon(), reports);
    EXPECT_NE(reports, sv.RWCon());
    // It reads what the shared connection committed and writes nothing itself.
    ASSERT_TRUE(sv.RWCon()->Execute(QStringLiteral("UPDATE zmst SET Name = 'あ' WHERE PecNo = 1")));
    QVariant name;
    ASSERT_TRUE(reports->Scalar(QStringLiteral("SELECT Name FROM zmst WHERE PecNo = 1"), name));
    EXPECT_EQ(name.toString(), QStringLiteral("あ"));
    EXPECT_FALSE(reports->Execute(QStringLiteral("UPDATE zmst SET Name = 'い' WHERE PecNo = 1")));
    sv.CloseConnection();
    EXPECT_EQ(sv.RWCon(), nullptr);
    sv.CreateConnection();
    // The report connection is asked for again after the shared one has been closed and remade,
    // instead of using the earlier pointer.
    ASSERT_NE(sv.ReportCon(), nullptr);
}

namespace {

// How many descriptors of this process have `path` open.
int OpenDescriptorsOf(const QString& path)
{
    // The links under /proc/self/fd name the real file, so the path is resolved the same way
    // first. The file must exist, as canonicalFilePath() returns an empty string otherwise.
    const QString target = QFileInfo(path).canonicalFilePath();
    int count = 0;
    // QDir::System keeps entries in the list whose links don't lead to an ordinary file, such as
    // sockets and pipes.
    const QStringList fds = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System);
    for (const QString& fd : fds)
        count += QFile::symLinkTarget(QStringLiteral("/proc/self/fd/") + fd) == target ? 1 : 0;
    return count;
}

} // namespace

TEST(AppContext, EachThreadReadsOnAReportConnectionOfItsOwnUntilItEnds)
{
    TestInstallation inst;
    ASSERT_TRUE(inst.ok());
    TSorvane sv(inst.selfPath(), inst.userHive());
    sv.ClearWorks();
    sv.CreateConnection();
    db::Connection* mine = sv.ReportCon();
    ASSERT_NE(mine, nullptr);
    const QString front = sv.DBName();
    // The baseline is taken after the main thread has its report connection, so any increase
    // belongs to the new thread.
    const int before = OpenDescriptorsOf(front);

    db::Connection* theirs = nullptr;
    bool sameTwice = false;
    int rows = 0;
    int during = 0;
    // The thread writes its findings into locals captured by reference. They are read after wait()
    // has returned, so no lock is needed.
    std::unique_ptr<QThread> thread(QThread::create([&] {
        theirs = sv.ReportCon();
        sameTwice = theirs && sv.ReportCon() == theirs;
        QVariant count;
        if (theirs && theirs->Scalar(QStringLiteral("SELECT count(*) FROM zmst"), count))
            rows = count.toInt();
        // Counted inside the thread, while its connection is still open; after the thread has
        // ended the extra descriptor is gone.
        during = OpenDescriptorsOf(front);
    }));
    thread->start();
    ASSERT_TRUE(thread->wait(30000));
    EXPECT_NE(theirs, nullptr);
    EXPECT_NE(theirs, mine);
    EXPECT_TRUE(sameTwice);
    EXPECT_GT(rows, 0);
    EXPECT_EQ(during, before + 1);
    // The thread's connection ended with it; the main thread's is kept.
    EXPECT_EQ(OpenDescriptorsOf(front), before);
    EXPECT_EQ(sv.ReportCon(), mine);
    EXPECT_TRUE(mine->IsOpen());
}
