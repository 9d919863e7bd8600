// Names on a connection are answered from what it read of each file once: these tests hold the
// answers to what SQLite itself finds, across links, attachments and the connection's own changes.
#include "db_folder.h"
#include "platform/db/connection.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// True when SQLite itself finds a table or view of that name on the connection.
bool SqliteFinds(db::Connection& con, const QString& name)
{
    return bool(con.Execute(QStringLiteral("SELECT 1 FROM %1 LIMIT 0").arg(db::QuoteId(name))));
}

} // namespace

TEST(ConnectionNames, FoldAsciiLettersOnlyAsSqliteDoes)
{
    DbFolder f;
    // Full-width "Ａｂｃ" and "ａｂｃ" are two names to SQLite: only ASCII letters fold.
    f.create(QStringLiteral("A.mdb"), QStringLiteral("CREATE TABLE Kondate (v); INSERT INTO Kondate VALUES (1);"
                                                     "CREATE TABLE 献立 (v); CREATE TABLE Ａｂｃ (v);"
                                                     "CREATE TABLE ａｂｃ (v); CREATE VIEW Ansicht AS SELECT v FROM Kondate;"));
    f.front(QStringLiteral("Front.mdb"), {{QStringLiteral("Kondate"), QStringLiteral("A.mdb"), QStringLiteral("kondate")}});
    for (const db::OpenMode mode : {db::OpenMode::ReadWrite, db::OpenMode::ReadOnly}) {
        db::Connection con;
        ASSERT_TRUE(con.OpenFront(f.path(QStringLiteral("Front.mdb")), mode, {}));
        const struct {
            const char* name;
            const char* stored; // empty: found nowhere
        } cases[] = {
            {"Kondate", "Kondate"}, {"KONDATE", "Kondate"}, {"kondate", "Kondate"}, {"献立", "献立"},
            {"Ａｂｃ", "Ａｂｃ"},     {"ａｂｃ", "ａｂｃ"},     {"ＡＢＣ", ""},           {"ansicht", "Ansicht"},
            {"Kondatе", ""}, // a Cyrillic "е": no ASCII fold makes it match
        };
        for (const auto& c : cases) {
            const QString name = QString::fromUtf8(c.name);
            const db::TableRef ref = con.Resolve(name);
            EXPECT_EQ(ref.table, QString::fromUtf8(c.stored)) << c.name;
            EXPECT_EQ(ref.valid(), SqliteFinds(con, name)) << c.name;
        }
    }
}

TEST(ConnectionNames, FailingAndAmbiguousLinksResolveAsBefore)
{
    DbFolder f;
    f.create(QStringLiteral("SVC.mdb"), QStringLiteral("CREATE TABLE Dummy (ID INTEGER); INSERT INTO Dummy VALUES (1);"
                                                       "CREATE TABLE Diary (Code INTEGER PRIMARY KEY);"));
    f.create(QStringLiteral("SVR.mdb"), QStringLiteral("CREATE TABLE Dummy (ID INTEGER); INSERT INTO Dummy VALUES (1), (2);"));
    f.front(QStringLiteral("Front.mdb"), {{QStringLiteral("Dummy"), QStringLiteral("SVC.mdb"), QStringLiteral("Dummy")},
             {QStringLiteral("DummySVR"), QStringLiteral("SVR.mdb"), QStringLiteral("DUMMY")},
             {QStringLiteral("Lost"), QStringLiteral("SVC.mdb"), QStringLiteral("NoSuchTable")},
             {QStringLiteral("Gone"), QStringLiteral("Gone.mdb"), QStringLiteral("Diary")},
             {QStringLiteral("Tagebuch"), QStringLiteral("SVC.mdb"), QStringLiteral("Diary")}});
    db::Connection con;
    const db::Status s = con.OpenFront(f.path(QStringLiteral("Front.mdb")), db::OpenMode::ReadWrite, {});
    // The first failure is reported (a missing file before a missing table); the connection and
    // the other links stay usable.
    EXPECT_FALSE(s);
    EXPECT_TRUE(s.message.startsWith(QStringLiteral("link Gone:"))) << s.message.toStdString();
    ASSERT_TRUE(con.IsOpen());
    EXPECT_FALSE(con.HasTable(QStringLiteral("Lost")));
    EXPECT_FALSE(con.HasTable(QStringLiteral("Gone")));

    // "Dummy" is in both files: the link decides, and reads the file it names.
    EXPECT_EQ(con.Resolve(QStringLiteral("dummy")).schema, QStringLiteral("SVC"));
    EXPECT_EQ(Count(con, QStringLiteral("SELECT count(*) FROM Dummy")), 1);
    EXPECT_EQ(con.Resolve(QStringLiteral("DummySVR")).schema, QStringLiteral("SVR"));
    EXPECT_EQ(Count(con, QStringLiteral("SELECT count(*) FROM DummySVR")), 2);
    // An ambiguous table cannot be written through a view (its trigger would find either file);
    // an unambiguous one can.
    EXPECT_FALSE(con.Execute(QStringLiteral("INSERT INTO DummySVR VALUES (3)")));
    EXPECT_TRUE(con.Execute(QStringLiteral("INSERT INTO Tagebuch VALUES (7)")));
    EXPECT_EQ(Count(con, QStringLiteral("SELECT count(*) FROM SVC.Diary")), 1);
}

TEST(ConnectionNames, FollowLinksAndTablesThatTheConnectionMakes)
{
    DbFolder f;
    f.create(QStringLiteral("A.mdb"), QStringLiteral("CREATE TABLE Base (v);"));
    f.create(QStringLiteral("B.mdb"), QStringLiteral("CREATE TABLE Remote (v); INSERT INTO Remote VALUES (5);"));
    f.front(QStringLiteral("Front.mdb"), {{QStringLiteral("Base"), QStringLiteral("A.mdb"), QStringLiteral("Base")}});
    db::Connection con;
    ASSERT_TRUE(con.OpenFront(f.path(QStringLiteral("Front.mdb")), db::OpenMode::ReadWrite, {}));
    ASSERT_TRUE(con.HasTable(QStringLiteral("base")));
    EXPECT_FALSE(con.HasTable(QStringLiteral("Remote")));

    // A link to a file not attached yet: the link, its view and the file's own tables are found.
    ASSERT_TRUE(con.CreateLink({QStringLiteral("Fern"), QStringLiteral("B.mdb"), QStringLiteral("remote")}));
    EXPECT_EQ(con.Resolve(QStringLiteral("FERN")).table, QStringLiteral("Remote"));
    EXPECT_TRUE(con.Resolve(QStringLiteral("Remote")).valid());
    EXPECT_EQ(Count(con, QStringLiteral("SELECT v FROM Fern")), 5);
    // Made again, it changes nothing; a name taken by the new view is not linked again.
    EXPECT_TRUE(con.CreateLink({QStringLiteral("fern"), QStringLiteral("A.mdb"), QStringLiteral("Base")}));
    EXPECT_EQ(Count(con, QStringLiteral("SELECT count(*) FROM SVLinks")), 2);

    // Tables the connection creates, renames and drops, and what a rollback takes back.
    ASSERT_TRUE(con.Execute(QStringLiteral("CREATE TABLE main.Neu (v)")));
    EXPECT_EQ(con.Resolve(QStringLiteral("neu")).schema, QStringLiteral("main"));
    ASSERT_TRUE(con.Execute(QStringLiteral("ALTER TABLE Neu RENAME TO Umbenannt")));
    EXPECT_FALSE(con.HasTable(QStringLiteral("Neu")));
    EXPECT_TRUE(con.HasTable(QStringLiteral("umbenannt")));
    ASSERT_TRUE(con.Execute(QStringLiteral("DROP TABLE Umbenannt")));
    EXPECT_FALSE(con.HasTable(QStringLiteral("Umbenannt")));
    ASSERT_TRUE(con.Execute(QStringLiteral("CREATE TEMP TABLE Kurz (v)")));
    EXPECT_EQ(con.Resolve(QStringLiteral("Kurz")).schema, QStringLiteral("temp"));
    ASSERT_TRUE(con.BeginTrans());
    ASSERT_TRUE(con.Execute(QStringLiteral("CREATE TABLE A.Vorläufig (v)")));
    EXPECT_TRUE(con.HasTable(QStringLiteral("Vorläufig")));
    ASSERT_TRUE(con.RollbackTrans());
    EXPECT_FALSE(con.HasTable(QStringLiteral("Vorläufig")));
    EXPECT_FALSE(SqliteFinds(con, QStringLiteral("Vorläufig")));
}

TEST(ConnectionNames, NoticeTablesThatAnotherConnectionCreatesOrDrops)
{
    DbFolder f;
    f.create(QStringLiteral("A.mdb"), QStringLiteral("CREATE TABLE Lines (v); CREATE TABLE Other (v);"));
    f.front(QStringLiteral("Front.mdb"), {{QStringLiteral("Lines"), QStringLiteral("A.mdb"), QStringLiteral("Lines")},
             {QStringLiteral("Other"), QStringLiteral("A.mdb"), QStringLiteral("Other")}});
    db::Connection con;
    ASSERT_TRUE(con.OpenFront(f.path(QStringLiteral("Front.mdb")), db::OpenMode::ReadWrite, {}));
    ASSERT_TRUE(con.HasTable(QStringLiteral("Lines")));
    {
        db::Connection other;
        ASSERT_TRUE(other.Open(f.path(QStringLiteral("A.mdb"))));
        ASSERT_TRUE(other.ExecuteScript(QStringLiteral("DROP TABLE Lines; CREATE TABLE Later (v);")));
    }
    EXPECT_TRUE(con.HasTable(QStringLiteral("later")));
    // A transaction naming the dropped table begins; the statement that writes it fails itself.
    db::TransGuard tx(con, {QStringLiteral("Lines"), QStringLiteral("Other")});
    ASSERT_TRUE(tx.ok()) << tx.status().message.toStdString();
    EXPECT_FALSE(con.Execute(QStringLiteral("INSERT INTO A.Lines VALUES (1)")));
    EXPECT_TRUE(con.Execute(QStringLiteral("INSERT INTO Other VALUES (1)")));
    EXPECT_TRUE(tx.Commit());
}
