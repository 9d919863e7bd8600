#include "core/common.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "support/test_dialogs.h"

#include "lists_fixture.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// Answers every message box with OK and remembers the texts.
using Boxes = TestDialogs;

// The link names of a front database file, in the order they were made.
QStringList LinkNames(const ListsInstallation& f, const QString& front)
{
    db::Connection con;
    db::DataSet set;
    if (!con.Open(f.inst.dbFile(front)) || !set.Open(con, QStringLiteral("SELECT LinkName FROM SVLinks ORDER BY rowid")))
        return {};
    QStringList names;
    for (set.First(); !set.Eof(); set.Next())
        names << set.FieldByName(QStringLiteral("LinkName")).AsString();
    return names;
}

// A front database and its template without any link, and the shared connection closed, as the
// link operations expect it.
void Unlink(ListsInstallation& f)
{
    f.sv->CloseConnection();
    f.Exec(QStringLiteral("Sorv.mdb"), QStringLiteral("DELETE FROM SVLinks"));
    f.Exec(QStringLiteral("Sorv2.mdb"), QStringLiteral("DELETE FROM SVLinks"));
}

} // namespace

TEST(LinkedTables, LinkDummyMakesOneLinkPerDataFile)
{
    ListsInstallation f;
    ASSERT_TRUE(f.ok()) << f.error().toStdString();
    Unlink(f);
    Boxes boxes;
    f.sv->LinkDummy(); // the catalogue names ZMSTF.mdb in eight rows
    EXPECT_EQ(f.sv->RWCon(), nullptr);
    QStringList links = LinkNames(f, QStringLiteral("Sorv.mdb"));
    links.sort();
    EXPECT_EQ(links, (QStringList{QStringLiteral("DummySVC"), QStringLiteral("DummySVIntakeBase"), QStringLiteral("DummySVK"),
                                   QStringLiteral("DummySVR"), QStringLiteral("DummySVWorks"), QStringLiteral("DummyZMSTF")}));
    EXPECT_TRUE(LinkNames(f, QStringLiteral("Sorv2.mdb")).isEmpty());
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_TRUE(f.LogLines().isEmpty());

    // Twice changes nothing.
    f.sv->LinkDummy();
    EXPECT_EQ(LinkNames(f, QStringLiteral("Sorv.mdb")).size(), 6);
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST(LinkedTables, LinkedchkMakesEveryLinkAndReportsTheOnesThatCannotBe)
{
    ListsInstallation f;
    ASSERT_TRUE(f.ok());
    Unlink(f);
    f.Exec(QStringLiteral("SVTables.mdb"), QStringLiteral(
        "INSERT INTO Tables (DBName, TableName, LinkName) VALUES "
        "('SVC.mdb', 'D_Ry_s', 'DiaryLines'), "        // a link whose name differs from its table
        "('SVC.mdb', 'Nowhere', 'Nowhere'), "          // no such table
        "('../SVC.mdb', 'D_Ry_s', 'Outside'), "       // not a file of the database folder
        "('SVC.mdb', 'D_Ry_s', 'Bad\"Name'), "         // not an identifier
        "('svc.MDB', 'D_Ry_s', 'AnySpelling');"));     // file names in any spelling
    Boxes boxes;
    f.sv->Linkedchk();
    EXPECT_EQ(f.sv->RWCon(), nullptr);
    EXPECT_EQ(boxes.texts.size(), 3) << boxes.texts.join(QLatin1Char('|')).toStdString();
    const QStringList links = LinkNames(f, QStringLiteral("Sorv.mdb"));
    for (const char* name : {"w_chg_zai", "zmst", "ColName", "D_Ry_s", "Ry_lib_s", "DummySVC", "DiaryLines", "AnySpelling"})
        EXPECT_TRUE(links.contains(QLatin1String(name))) << name;
    for (const char* name : {"Nowhere", "Outside", "Bad\"Name"})
        EXPECT_FALSE(links.contains(QLatin1String(name))) << name;
    EXPECT_TRUE(f.LogLines().isEmpty());

    // The shared connection reaches the data through the new links, also under another name.
    f.sv->CreateConnection();
    ASSERT_TRUE(f.sv->RWCon()->Execute(QStringLiteral("INSERT INTO DiaryLines (Diary, Ko, PecNo, Syoumi, Junbi) "
                                                      "VALUES (15, 15, 7, 10, 10)")));
    EXPECT_EQ(f.Value(QStringLiteral("SELECT count(*) FROM D_Ry_s WHERE PecNo = 7")).toInt(), 1);
    EXPECT_TRUE(f.LogLines().isEmpty()) << f.LogLines().join(QLatin1Char('|')).toStdString();

    // Links that exist stay as they are and show nothing; the failing rows are reported again.
    f.sv->CloseConnection();
    boxes.texts.clear();
    f.sv->Linkedchk();
    EXPECT_EQ(LinkNames(f, QStringLiteral("Sorv.mdb")), links);
    EXPECT_EQ(boxes.texts.size(), 3);
}

TEST(LinkedTables, LinkTemplateLinksTheTemplateOnly)
{
    ListsInstallation f;
    ASSERT_TRUE(f.ok());
    Unlink(f);
    Boxes boxes;
    EXPECT_TRUE(f.sv->LinkTemplate());
    EXPECT_TRUE(LinkNames(f, QStringLiteral("Sorv.mdb")).isEmpty());
    const QStringList links = LinkNames(f, QStringLiteral("Sorv2.mdb"));
    EXPECT_EQ(links.size(), 6 + 11) << links.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(links.first(), QStringLiteral("DummySVC")); // catalogue order: the dummies ran first
    EXPECT_TRUE(boxes.texts.isEmpty());

    // The template, copied to the front, opens with every link.
    f.sv->ClearWorks();
    f.sv->CreateConnection();
    EXPECT_TRUE(f.sv->RWCon()->IsOpen());
    EXPECT_TRUE(f.sv->RWCon()->HasTable(QStringLiteral("DummyZMSTF")));
    EXPECT_EQ(f.Value(QStringLiteral("SELECT count(*) FROM bun_m")).toInt(), 3);
}

TEST(LinkedTables, CatalogueFailuresAreLoggedAndEndTheOperation)
{
    struct Case {
        const char* sql; // applied to SVTables.mdb; empty: the file is removed
        const char* dummyLog;
        const char* linkLog;
    };
    const Case cases[] = {
        {"", "TSorvane.LinkDummy-ADOConnection ERR!", "TSorvane.Linkedchk-ADOConnection ERR!"},
        {"ALTER TABLE Tables RENAME TO Gone", "TSorvane.LinkDummy-ADODataSet[Tables]Open ERR!",
         "TSorvane.Linkedchk-ADODataSet[Tables]Open ERR!"},
        {"CREATE TABLE t2 AS SELECT * FROM Tables; DROP TABLE Tables; "
         "CREATE TABLE Tables (DBName TEXT, TableName TEXT, LinkName TEXT); "
         "INSERT INTO Tables VALUES (NULL, 'zmst', 'zmst');",
         "TSorvane.LinkDummy-ADODataSet[Tables]Reading ERR!", "TSorvane.LinkedChk-ADODataSet[Tables]Reading ERR!"},
    };
    for (const Case& c : cases) {
        ListsInstallation f;
        ASSERT_TRUE(f.ok());
        Unlink(f);
        if (*c.sql)
            f.Exec(QStringLiteral("SVTables.mdb"), QLatin1String(c.sql));
        else
            ASSERT_TRUE(QFile::remove(f.inst.dbFile(QStringLiteral("SVTables.mdb"))));
        Boxes boxes;
        f.sv->LinkDummy();
        f.sv->Linkedchk();
        EXPECT_EQ(f.sv->RWCon(), nullptr);
        EXPECT_EQ(f.LogLines(), (QStringList{QLatin1String(c.dummyLog), QLatin1String(c.linkLog)}));
        EXPECT_TRUE(LinkNames(f, QStringLiteral("Sorv.mdb")).isEmpty());
        EXPECT_TRUE(boxes.texts.isEmpty());
    }
}

TEST(LinkedTables, CreateLinkedTableKeepsAnExistingNameAndNeedsAConnection)
{
    ListsInstallation f;
    ASSERT_TRUE(f.ok());
    Boxes boxes;
    // zmst exists: linking another table under its name changes nothing and shows nothing.
    f.sv->CreateLinkedTable(f.inst.dbFile(QStringLiteral("SVC.mdb")), QStringLiteral("zmst"), QStringLiteral("D_Ry_s"));
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_EQ(f.Value(QStringLiteral("SELECT count(*) FROM pragma_table_info('zmst') WHERE name = 'Name'")).toInt(), 1);
    f.sv->CloseConnection();
    f.sv->CreateLinkedTable(f.inst.dbFile(QStringLiteral("SVC.mdb")), QStringLiteral("Lines"), QStringLiteral("D_Ry_s"));
    EXPECT_EQ(boxes.texts.size(), 1);
}
