/*
 * Checks links that live only as long as a connection: they join tables of another file to the
 * front database's names, are not written to its link table, and are refused when the name is
 * already taken. One test builds three files, adds links, tries a list of refusals and opens the
 * front database again to see that nothing stayed.
 */
#include "db_folder.h"
#include "platform/db/connection.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// The connection closes on return, so each file is complete before another connection attaches it.
void Create(const QString& path, const QString& script)
{
    db::Connection con;
    ASSERT_TRUE(con.Open(path, db::OpenMode::Create));
    ASSERT_TRUE(con.ExecuteScript(script));
}

} // namespace

TEST(Connection, ConnectionOnlyLinksAreNeitherStoredNorAllowedToHideAName)
{
    QTemporaryDir dir;
    Create(dir.filePath(QStringLiteral("Data.mdb")), QStringLiteral("CREATE TABLE t1 (v INTEGER); INSERT INTO t1 VALUES (1); CREATE TABLE t2 (v INTEGER);"));
    // t1 and t2 are also tables of Data.mdb, which gives the refusals below something to collide
    // with.
    Create(dir.filePath(QStringLiteral("Stage.mdb")),
           QStringLiteral("CREATE TABLE x (v INTEGER); INSERT INTO x VALUES (7); CREATE TABLE t1 (v INTEGER); "
                          "CREATE TABLE t2 (v INTEGER); CREATE TABLE y (v INTEGER); INSERT INTO y VALUES (8), (9);"));
    Create(dir.filePath(QStringLiteral("Front.mdb")),
           db::Connection::LinkTableDdl() + QStringLiteral("; INSERT INTO SVLinks VALUES ('t1', 'Data.mdb', 't1'); "
                                                           "CREATE TABLE own (v INTEGER);"));
    db::Connection con;
    ASSERT_TRUE(con.OpenFront(dir.filePath(QStringLiteral("Front.mdb")), db::OpenMode::ReadWrite, {}));

    ASSERT_TRUE(con.AddConnectionLink({QStringLiteral("x"), QStringLiteral("Stage.mdb"), QStringLiteral("x")}));
    ASSERT_TRUE(con.AddConnectionLink({QStringLiteral("Other"), QStringLiteral("Stage.mdb"), QStringLiteral("y")}));
    // 7 from x plus 8 + 9 from y, read under the name Other, gives 24.
    EXPECT_EQ(Count(con, QStringLiteral("SELECT x.v + (SELECT sum(v) FROM Other) FROM x")), 24);
    // Stage.mdb, attached by now, has an empty t1; the 1 can only come from Data.mdb.
    EXPECT_EQ(Count(con, QStringLiteral("SELECT v FROM t1")), 1); // still the front's link
    EXPECT_EQ(Count(con, QStringLiteral("SELECT count(*) FROM main.SVLinks")), 1);
    // The stored link t1 and the two just added; Links() lists both sorts.
    EXPECT_EQ(con.Links().size(), 3);

    // "X" differs from the link x only in case and still counts as taken. t2 has no link at all,
    // but is already found in the attached Data.mdb.
    const struct {
        const char* what;
        db::Link link;
    } refused[] = {
        {"a link of the front database", {QStringLiteral("t1"), QStringLiteral("Stage.mdb"), QStringLiteral("t1")}},
        {"a table another file holds", {QStringLiteral("t2"), QStringLiteral("Stage.mdb"), QStringLiteral("t2")}},
        {"a table of the front database", {QStringLiteral("own"), QStringLiteral("Stage.mdb"), QStringLiteral("x")}},
        {"a link made before", {QStringLiteral("X"), QStringLiteral("Stage.mdb"), QStringLiteral("x")}},
        {"a file outside the folder", {QStringLiteral("z"), QStringLiteral("../Stage.mdb"), QStringLiteral("x")}},
        {"a name that is no identifier", {QStringLiteral("a b"), QStringLiteral("Stage.mdb"), QStringLiteral("x")}},
    };
    for (const auto& r : refused)
        EXPECT_FALSE(con.AddConnectionLink(r.link)) << r.what;
    // A refused link must not linger in the list.
    EXPECT_EQ(con.Links().size(), 3);

    // Opened again, the front database knows nothing of them.
    db::Connection again;
    ASSERT_TRUE(again.OpenFront(dir.filePath(QStringLiteral("Front.mdb")), db::OpenMode::ReadWrite, {}));
    // Stage.mdb does have a table x, so this also shows that the file is not attached again.
    EXPECT_FALSE(again.Resolve(QStringLiteral("x")).valid());
    EXPECT_FALSE(again.Resolve(QStringLiteral("Other")).valid());
}
