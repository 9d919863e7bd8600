/*
 * Exercises the connection and the dataset on real SQLite files in a temporary folder: attaching
 * files through links, nested and named transactions, read-only access, saved queries and moving
 * through rows. Most tests create data files first, then a front database whose links point at
 * them, and open that front, which attaches the files. Results are read back with small queries
 * whose numbers show which rows and which file were reached.
 */
#include "db_folder.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <sqlite3.h>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

} // namespace

// SQLite's default limit is ten attached files, so this passes only with a library built for more.
TEST(Connection, AttachesFourteenFilesAndRefusesDoubleQuotedStrings)
{
    DbFolder f;
    QList<db::Link> links;
    for (int i = 1; i <= 14; ++i) {
        const QString file = QStringLiteral("D%1.mdb").arg(i);
        // arg() replaces every %1, so table i of file i holds the single value i.
        f.create(file, QStringLiteral("CREATE TABLE t%1 (v INTEGER); INSERT INTO t%1 VALUES (%1);").arg(i));
        links.append({QStringLiteral("t%1").arg(i), file, QStringLiteral("t%1").arg(i)});
    }
    f.front(QStringLiteral("Front.mdb"), links);
    db::Connection con;
    ASSERT_TRUE(con.OpenFront(f.path(QStringLiteral("Front.mdb")), db::OpenMode::ReadWrite, {}));
    // The pattern leaves out main and temp, which are schemas as well.
    EXPECT_EQ(con.Schemas().filter(QRegularExpression(QStringLiteral("^D\\d+$"))).size(), 14);
    // The first and the last file answer in one statement: 1 + 14.
    EXPECT_EQ(Count(con, QStringLiteral("SELECT t1.v + t14.v FROM t1, t14")), 15);

    // A double-quoted string is an identifier, never a literal.
    db::Status s = con.Execute(QStringLiteral("SELECT \"no such column\" FROM t1"));
    // By default SQLite reads an unknown double-quoted name as a string, and the statement would
    // succeed; a misspelt column would then go unnoticed.
    EXPECT_FALSE(s);
}

TEST(Connection, LinksAttachEachFileOnceAndReachRenamedTables)
{
    DbFolder f;
    f.create(QStringLiteral("SVC.mdb"), QStringLiteral("CREATE TABLE Diary (Code INTEGER PRIMARY KEY, Name TEXT);"
                                                       "CREATE TABLE Dummy (ID INTEGER);"));
    f.create(QStringLiteral("SVR.mdb"), QStringLiteral("CREATE TABLE Dummy (ID INTEGER);"));
    // SVC.mdb is named by three links, once as "svc.MDB", and Dummy exists in both files, so the
    // links tell the two apart.
    f.front(QStringLiteral("Front.mdb"), {{QStringLiteral("Diary"), QStringLiteral("SVC.mdb"), QStringLiteral("Diary")},
                                          {QStringLiteral("DummySVC"), QStringLiteral("svc.MDB"), QStringLiteral("Dummy")},
                                          {QStringLiteral("DummySVR"), QStringLiteral("SVR.mdb"), QStringLiteral("Dummy")},
                                          {QStringLiteral("Tagebuch"), QStringLiteral("SVC.mdb"), QStringLiteral("Diary")}});
    db::Connection con;
    ASSERT_TRUE(con.OpenFront(f.path(QStringLiteral("Front.mdb")), db::OpenMode::ReadWrite, {}));
    QStringList schemas = con.Schemas();
    // temp is left out because only the attached files matter here.
    schemas.removeAll(QStringLiteral("temp"));
    EXPECT_EQ(schemas, (QStringList{QStringLiteral("main"), QStringLiteral("SVC"), QStringLiteral("SVR")}));

    // A link whose name differs from its table is readable and writable.
    ASSERT_TRUE(con.Execute(QStringLiteral("INSERT INTO Tagebuch (Code, Name) VALUES (1, ?)"), {QStringLiteral("春")}));
    // Each kind of write goes through the link name Tagebuch, and the result is read under Diary,
    // the table's own name.
    ASSERT_TRUE(con.Execute(QStringLiteral("UPDATE Tagebuch SET Name = ? WHERE Code = 1"), {QStringLiteral("夏")}));
    db::DataSet set;
    ASSERT_TRUE(set.Open(con, QStringLiteral("SELECT Name FROM Diary")));
    EXPECT_EQ(set.FieldByName(QStringLiteral("name")).AsString(), QStringLiteral("夏"));
    ASSERT_TRUE(con.Execute(QStringLiteral("DELETE FROM Tagebuch WHERE Code = 1")));
    EXPECT_EQ(Count(con, QStringLiteral("SELECT count(*) FROM Diary")), 0);

    // A table-mode dataset on a link edits the linked table.
    ASSERT_TRUE(con.Execute(QStringLiteral("INSERT INTO Diary VALUES (2, 'a')")));
    ASSERT_TRUE(set.OpenTable(con, QStringLiteral("Tagebuch")));
    // Edit() comes before SetValue(), and Post() writes the row; the new value is then read by a
    // separate query to show that it reached the table.
    ASSERT_TRUE(set.Edit());
    set.SetValue(QStringLiteral("NAME"), QStringLiteral("b"));
    ASSERT_TRUE(set.Post());
    ASSERT_TRUE(set.Open(con, QStringLiteral("SELECT Name FROM Diary WHERE Code = 2")));
    EXPECT_EQ(set.FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("b"));

    // Creating a link that exists changes nothing.
    EXPECT_TRUE(con.CreateLink({QStringLiteral("Diary"), QStringLiteral("SVC.mdb"), QStringLiteral("Diary")}));
    // The four links the front database was made with, and no duplicate.
    EXPECT_EQ(Count(con, QStringLiteral("SELECT count(*) FROM SVLinks")), 4);
}

TEST(Connection, RefusesLinkSourcesOutsideTheFolderAndUnsafeNames)
{
    DbFolder f;
    QTemporaryDir elsewhere;
    {
        // The file and its table exist, so the refusal below is owed to where the file lies and
        // not to its absence.
        db::Connection other;
        ASSERT_TRUE(other.Open(elsewhere.filePath(QStringLiteral("X.mdb")), db::OpenMode::Create));
        ASSERT_TRUE(other.Execute(QStringLiteral("CREATE TABLE t (v)")));
    }
    f.create(QStringLiteral("A.mdb"), QStringLiteral("CREATE TABLE t (v);"));
    f.front(QStringLiteral("Front.mdb"), {});
    db::Connection con;
    ASSERT_TRUE(con.OpenFront(f.path(QStringLiteral("Front.mdb")), db::OpenMode::ReadWrite, {}));
    EXPECT_FALSE(con.CreateLink({QStringLiteral("t"), elsewhere.filePath(QStringLiteral("X.mdb")), QStringLiteral("t")}));
    // A relative path that climbs out of the folder is refused like an absolute one.
    EXPECT_FALSE(con.CreateLink({QStringLiteral("t"), QStringLiteral("../X.mdb"), QStringLiteral("t")}));
    // The quote would end a quoted identifier, and the rest would be run as SQL.
    EXPECT_FALSE(con.CreateLink({QStringLiteral("t\"; DROP TABLE t; --"), QStringLiteral("A.mdb"), QStringLiteral("t")}));
    EXPECT_FALSE(con.CreateLink({QStringLiteral("u"), QStringLiteral("Missing.mdb"), QStringLiteral("t")}));
    // SQLite creates a missing database when it is opened with the create flag, so a refused link
    // could still leave an empty file behind.
    EXPECT_FALSE(QFile::exists(f.path(QStringLiteral("Missing.mdb"))));
    // An absolute path is accepted when it leads to a file inside the folder.
    EXPECT_TRUE(con.CreateLink({QStringLiteral("u"), f.path(QStringLiteral("A.mdb")), QStringLiteral("t")}));
    EXPECT_TRUE(con.Execute(QStringLiteral("INSERT INTO u VALUES (1)")));
}

TEST(Connection, NestedTransactionRollsBackTheInnerPartOnly)
{
    DbFolder f;
    f.create(QStringLiteral("A.mdb"), QStringLiteral("CREATE TABLE t (v INTEGER);"));
    db::Connection con;
    ASSERT_TRUE(con.Open(f.path(QStringLiteral("A.mdb"))));
    ASSERT_TRUE(con.BeginTrans());
    ASSERT_TRUE(con.Execute(QStringLiteral("INSERT INTO t VALUES (1)")));
    {
        // Begun while a transaction is open, the guard adds a level to the depth.
        db::TransGuard inner(con);
        ASSERT_TRUE(inner.ok());
        ASSERT_TRUE(con.Execute(QStringLiteral("INSERT INTO t VALUES (2)")));
        // Not committed: the guard rolls the inner part back.
    }
    // The guard took back its own level only, and the outer transaction is still open to be
    // committed.
    EXPECT_EQ(con.TransactionDepth(), 1);
    ASSERT_TRUE(con.CommitTrans());
    // group_concat gives "1" when only the outer row is kept and "1,2" when both are.
    EXPECT_EQ(Count(con, QStringLiteral("SELECT group_concat(v) FROM t")), 1);
    EXPECT_EQ(con.TransactionDepth(), 0);
}

TEST(Connection, AWriteTransactionLocksOnlyTheFilesOfTheTablesItNames)
{
    DbFolder f;
    QList<db::Link> links;
    for (const char* name : {"A", "B", "C"}) {
        f.create(QStringLiteral("%1.mdb").arg(QLatin1String(name)), QStringLiteral("CREATE TABLE t%1 (v INTEGER);").arg(QLatin1String(name)));
        links.append({QStringLiteral("t%1").arg(QLatin1String(name)), QStringLiteral("%1.mdb").arg(QLatin1String(name)),
                      QStringLiteral("t%1").arg(QLatin1String(name))});
    }
    // A second name for a table already linked, to show that a transaction follows the link to its
    // file and does not go by the name.
    links.append({QStringLiteral("renamedC"), QStringLiteral("C.mdb"), QStringLiteral("tC")});
    f.front(QStringLiteral("Front.mdb"), links);
    db::Connection con;
    ASSERT_TRUE(con.OpenFront(f.path(QStringLiteral("Front.mdb")), db::OpenMode::ReadWrite, {}));
    // Asks SQLite itself which files hold a write transaction, in the fixed order of the list, so
    // the results can be compared as lists.
    const auto writing = [&con] {
        QStringList schemas;
        for (const char* schema : {"main", "A", "B", "C"}) {
            if (sqlite3_txn_state(con.handle(), schema) == SQLITE_TXN_WRITE)
                schemas << QLatin1String(schema);
        }
        return schemas;
    };

    // Without names every file takes part, so any commit goes through a super-journal.
    {
        // This guard is not committed, so its locks are gone before the next block begins.
        db::TransGuard tx(con);
        EXPECT_EQ(writing(), (QStringList{QStringLiteral("main"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    }
    // With names only their files (a link under another name too; a name that leads nowhere is
    // passed over).
    {
        db::TransGuard tx(con, {QStringLiteral("tA"), QStringLiteral("renamedC"), QStringLiteral("nothing")});
        ASSERT_TRUE(tx.ok());
        // Neither main nor B is locked, so other connections may still write them at this point.
        EXPECT_EQ(writing(), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
        ASSERT_TRUE(con.Execute(QStringLiteral("INSERT INTO tA VALUES (1)")));
        ASSERT_TRUE(con.Execute(QStringLiteral("INSERT INTO renamedC VALUES (3)")));
        // A file written beyond the names still takes part, with the others.
        ASSERT_TRUE(con.Execute(QStringLiteral("INSERT INTO tB VALUES (2)")));
        ASSERT_TRUE(tx.Commit());
    }
    // 1 + 2 + 3: the write to tB, which was not named at the start, was committed with the rest.
    EXPECT_EQ(Count(con, QStringLiteral("SELECT (SELECT v FROM tA) + (SELECT v FROM tB) + (SELECT v FROM tC)")), 6);
    {
        db::TransGuard tx(con, {QStringLiteral("tB")});
        ASSERT_TRUE(con.Execute(QStringLiteral("DELETE FROM tB")));
        // tA was not named, so its file joins the transaction with this statement and has to be
        // rolled back along with B.
        ASSERT_TRUE(con.Execute(QStringLiteral("DELETE FROM tA")));
    } // rolled back, in both files
    // One row in each table: both deletes were undone.
    EXPECT_EQ(Count(con, QStringLiteral("SELECT (SELECT count(*) FROM tA) + (SELECT count(*) FROM tB)")), 2);
    // No super-journal was left behind by any of it.
    EXPECT_TRUE(QDir(f.dir.path()).entryList({QStringLiteral("*-mj*")}, QDir::Files).isEmpty());
}

TEST(Connection, ANamedWriteTransactionWaitsForAFileThatAnotherConnectionWrites)
{
    DbFolder f;
    f.create(QStringLiteral("A.mdb"), QStringLiteral("CREATE TABLE tA (v INTEGER);"));
    f.front(QStringLiteral("Front.mdb"), {{QStringLiteral("tA"), QStringLiteral("A.mdb"), QStringLiteral("tA")}});
    db::Connection holder;
    db::Connection waiter;
    for (db::Connection* con : {&holder, &waiter})
        ASSERT_TRUE(con->OpenFront(f.path(QStringLiteral("Front.mdb")), db::OpenMode::ReadWrite, {}));
    // The write lock on A.mdb is held from here on, before the thread starts, so the waiter is
    // sure to meet it.
    ASSERT_TRUE(holder.BeginTrans({QStringLiteral("tA")}));
    ASSERT_TRUE(holder.Execute(QStringLiteral("INSERT INTO tA VALUES (1)")));
    // The holder commits a moment later; the waiter's begin waits for it on the busy time-out
    // instead of failing at once.
    std::thread commit([&holder] {
        // Long enough for the waiter to reach its begin while the lock is still held. Until join()
        // only this thread uses the holder.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        holder.CommitTrans();
    });
    {
        db::TransGuard tx(waiter, {QStringLiteral("tA")});
        // EXPECT and not ASSERT in this block: an early return would destroy the thread before it
        // is joined, and that ends the whole program.
        EXPECT_TRUE(tx.ok()) << tx.status().message.toStdString();
        EXPECT_TRUE(waiter.Execute(QStringLiteral("INSERT INTO tA VALUES (2)")));
        EXPECT_TRUE(tx.Commit());
    }
    commit.join();
    // 1 from the holder and 2 from the waiter; neither write was lost.
    EXPECT_EQ(Count(waiter, QStringLiteral("SELECT sum(v) FROM tA")), 3);
}

TEST(Connection, WalFilesAreSwitchedToDeleteOnAttach)
{
    DbFolder f;
    // The WAL mode is stored in the file itself, so it is still set when the front database
    // attaches it.
    f.create(QStringLiteral("W.mdb"), QStringLiteral("PRAGMA journal_mode=WAL; CREATE TABLE w (v);"));
    f.front(QStringLiteral("Front.mdb"), {{QStringLiteral("w"), QStringLiteral("W.mdb"), QStringLiteral("w")}});
    db::Connection con;
    ASSERT_TRUE(con.OpenFront(f.path(QStringLiteral("Front.mdb")), db::OpenMode::ReadWrite, {}));
    QVariant mode;
    ASSERT_TRUE(con.Scalar(QStringLiteral("PRAGMA W.journal_mode"), mode));
    // In WAL mode SQLite keeps a transaction atomic only within each file; with a rollback journal
    // a commit over several attached files is atomic as a whole.
    EXPECT_EQ(mode.toString(), QStringLiteral("delete"));
}

TEST(Connection, ReadOnlyConnectionsCannotWriteAttachedFiles)
{
    DbFolder f;
    f.create(QStringLiteral("A.mdb"), QStringLiteral("CREATE TABLE a (v); INSERT INTO a VALUES (1);"));
    f.front(QStringLiteral("Front.mdb"), {{QStringLiteral("alias"), QStringLiteral("A.mdb"), QStringLiteral("a")}});
    QDir().mkpath(f.path(QStringLiteral("views")));
    QFile view(f.path(QStringLiteral("views/Doubled.sql")));
    ASSERT_TRUE(view.open(QIODevice::WriteOnly));
    // A saved query is a bare SELECT, which may begin with a comment, and the name of its file
    // becomes the name of the view. This one reads a link, so the link has to be usable too.
    view.write("-- every value twice\nSELECT v * 2 AS v2 FROM alias;\n");
    view.close();

    db::Connection con;
    ASSERT_TRUE(con.OpenFront(f.path(QStringLiteral("Front.mdb")), db::OpenMode::ReadOnly, f.path(QStringLiteral("views"))));
    // The link and the saved query work although the connection may not write: 1 * 2.
    EXPECT_EQ(Count(con, QStringLiteral("SELECT v2 FROM Doubled")), 2);
    EXPECT_FALSE(con.Execute(QStringLiteral("INSERT INTO a VALUES (2)")));
    // Writing through the link is refused just like writing the table directly.
    EXPECT_FALSE(con.Execute(QStringLiteral("INSERT INTO alias VALUES (2)")));
}

TEST(Connection, SavedQueriesMayReadEachOtherAndReportBrokenOnes)
{
    DbFolder f;
    f.create(QStringLiteral("Front.mdb"), QStringLiteral("CREATE TABLE t (v); INSERT INTO t VALUES (3);"));
    QDir().mkpath(f.path(QStringLiteral("views")));
    auto write = [&](const char* name, const char* body) {
        QFile file(f.path(QStringLiteral("views/%1.sql").arg(QLatin1String(name))));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(body);
    };
    // This query comes first by name but reads the one after it, so neither the order of the files
    // nor that of the names may decide whether it works.
    write("A_uses_B", "SELECT w + 1 AS x FROM B_base;");
    write("B_base", "SELECT v AS w FROM t;");
    db::Connection con;
    ASSERT_TRUE(con.OpenFront(f.path(QStringLiteral("Front.mdb")), db::OpenMode::ReadWrite, f.path(QStringLiteral("views"))));
    // 3 from t, passed on as w, plus 1.
    EXPECT_EQ(Count(con, QStringLiteral("SELECT x FROM A_uses_B")), 4);

    // SQLite accepts a view on a table that does not exist and complains only when it is used, so
    // opening the front database has to find this out and name the query.
    write("C_broken", "SELECT nothing FROM nowhere;");
    db::Connection broken;
    const db::Status s = broken.OpenFront(f.path(QStringLiteral("Front.mdb")), db::OpenMode::ReadWrite,
                                          f.path(QStringLiteral("views")));
    EXPECT_FALSE(s);
    EXPECT_TRUE(s.message.contains(QStringLiteral("C_broken")));
}

TEST(Connection, SavedQueriesExpandListPlaceholders)
{
    DbFolder f;
    // The names are inserted in the reverse of their No, so the order of the expanded columns
    // shows that the list's ORDER BY is kept.
    f.create(QStringLiteral("Front.mdb"),
             QStringLiteral("CREATE TABLE names (Col TEXT, No INTEGER); INSERT INTO names VALUES ('b', 2), ('a', 1);"
                            "CREATE TABLE t (k, a, b); INSERT INTO t VALUES (1, 10, 20), (1, 1, 2);"));
    QDir().mkpath(f.path(QStringLiteral("views/lists")));
    auto write = [&](const QString& relative, const char* text) {
        QFile file(f.path(QStringLiteral("views/") + relative));
        // Truncating matters because the same files are rewritten for each refused case, and a
        // shorter text would keep the tail of the longer one.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    };
    write(QStringLiteral("lists/cols.sql"), "SELECT Col FROM names ORDER BY No");
    write(QStringLiteral("lists/none.sql"), "SELECT Col FROM names WHERE 0");
    // A placeholder names a list and a text that is repeated for each item, with {} standing for
    // the item. This becomes "SELECT k, sum(a) AS a, sum(b) AS b FROM t GROUP BY k"; the list
    // without rows adds nothing, not even its comma.
    write(QStringLiteral("Sums.sql"), "SELECT k{{cols:, sum({}) AS {}}}{{none:, {} AS never}} FROM t GROUP BY k");
    db::Connection con;
    const db::Status opened = con.OpenFront(f.path(QStringLiteral("Front.mdb")), db::OpenMode::ReadWrite,
                                            f.path(QStringLiteral("views")));
    ASSERT_TRUE(opened) << opened.message.toStdString();
    EXPECT_EQ(con.Columns(con.Resolve(QStringLiteral("Sums"))),
              (QStringList{QStringLiteral("k"), QStringLiteral("a"), QStringLiteral("b")}));
    // a sums to 10 + 1 = 11 and b to 20 + 2 = 22, so 11 * 100 + 22 = 1122.
    EXPECT_EQ(Count(con, QStringLiteral("SELECT a * 100 + b FROM Sums")), 1122);

    // An item that is not a plain identifier, an unknown list and an unclosed placeholder are refused.
    struct Case {
        const char* list;
        const char* view;
        const char* message;
    };
    // The first list yields the text "x) FROM t; --", which would change the statement if it were
    // pasted in. The second view asks for a list that has no file, and the third lacks the closing
    // braces.
    const Case cases[] = {
        {"SELECT 'x) FROM t; --'", "SELECT 1{{cols:, {}}}", "unusable item"},
        {"SELECT Col FROM names", "SELECT 1{{missing:, {}}}", "list missing"},
        {"SELECT Col FROM names", "SELECT 1{{cols:, {}", "unclosed"},
    };
    for (const Case& c : cases) {
        write(QStringLiteral("lists/cols.sql"), c.list);
        write(QStringLiteral("Sums.sql"), c.view);
        // A new connection for each case, since the lists and queries are read when the front
        // database is opened.
        db::Connection broken;
        const db::Status s = broken.OpenFront(f.path(QStringLiteral("Front.mdb")), db::OpenMode::ReadWrite,
                                              f.path(QStringLiteral("views")));
        EXPECT_FALSE(s) << c.view;
        EXPECT_TRUE(s.message.contains(QLatin1String(c.message))) << s.message.toStdString();
    }
}

TEST(DataSet, WalksBothWaysAndReadsFieldsWithoutRegardToCase)
{
    DbFolder f;
    f.create(QStringLiteral("A.mdb"), QStringLiteral("CREATE TABLE t (Code INTEGER, Amount REAL, Name TEXT, Day TEXT);"
                                                     "INSERT INTO t VALUES (1, 0.1, 'a', '2024-02-29'), (2, NULL, NULL, NULL);"));
    db::Connection con;
    ASSERT_TRUE(con.Open(f.path(QStringLiteral("A.mdb"))));
    db::DataSet set;
    // The 1 is bound to the placeholder, so both rows qualify, in the order of Code.
    ASSERT_TRUE(set.Open(con, QStringLiteral("SELECT * FROM t WHERE Code >= ? ORDER BY Code"), {1}));
    EXPECT_EQ(set.RecordCount(), 2);
    EXPECT_FALSE(set.Eof());
    // The double 0.1 is given in its short form, without the digits of its binary value.
    EXPECT_EQ(set.FieldByName(QStringLiteral("AMOUNT")).AsString(), QStringLiteral("0.1"));
    EXPECT_EQ(set.FieldByName(QStringLiteral("day")).AsDate(), QDate(2024, 2, 29));
    set.Next();
    EXPECT_TRUE(set.FieldByName(QStringLiteral("Amount")).IsNull());
    // NULL reads as 0.0, so only IsNull() tells it from a stored zero.
    EXPECT_EQ(set.FieldByName(QStringLiteral("Amount")).AsFloat(), 0.0);
    set.Next();
    // Eof is reached by stepping past the last row, not by standing on it.
    EXPECT_TRUE(set.Eof());
    set.Last();
    // Last() returns from beyond the end to the second row, and Prior() from there to the first.
    set.Prior();
    EXPECT_EQ(set.FieldByName(QStringLiteral("code")).AsInteger(), 1);
    set.Prior();
    // As at the end, Bof takes a step back from the first row.
    EXPECT_TRUE(set.Bof());
    // An unknown name gives a field that says it does not exist, and the row stays usable.
    EXPECT_FALSE(set.FieldByName(QStringLiteral("Nope")).Exists());
    // Values are bound, never pasted: a quote in a value is just a character.
    ASSERT_TRUE(con.Execute(QStringLiteral("INSERT INTO t (Code, Name) VALUES (3, ?)"), {QStringLiteral("x'); DROP TABLE t; --")}));
    // The two rows from the script and the new one: the table is still there.
    EXPECT_EQ(Count(con, QStringLiteral("SELECT count(*) FROM t")), 3);
}
