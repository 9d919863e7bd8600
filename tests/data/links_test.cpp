/*
 * Holds the links of the shipped front database against two other sources: the CREATE TABLE
 * statements in the schema files and the catalogue in SVTables.mdb. The first test resolves a link
 * for each table found in the schema files and then compares the full link lists. The second
 * writes through links whose names differ from their tables and looks for the effect in the table
 * behind.
 */
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "support/installation.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

// The tables that each shipped schema file creates, by the schema under which a front database
// attaches the file (the work template as the work database).
QMap<QString, QStringList> ShippedTables()
{
    // Matches only this exact form with a bare name; CREATE TABLE IF NOT EXISTS would be captured
    // as a table called IF.
    static const QRegularExpression create(QStringLiteral("CREATE TABLE (\\w+)"));
    QMap<QString, QStringList> tables;
    const QDir dir(SourcePath(QStringLiteral("data/schema")));
    for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files)) {
        QString schema = QFileInfo(name).completeBaseName();
        // The front and the catalogue are not looked up through links here, so their tables are
        // left out.
        if (schema == QLatin1String("Sorv2") || schema == QLatin1String("SVTables"))
            continue;
        if (schema == QLatin1String("SVWorks2"))
            schema = QStringLiteral("SVWorks");
        QFile f(dir.filePath(name));
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        for (const auto& m : create.globalMatch(QString::fromUtf8(f.readAll())))
            tables[schema] << m.captured(1);
    }
    return tables;
}

QSet<QString> Rows(db::Connection& con, const QString& sql)
{
    // A set, so the order of the rows does not count and the two queries need no ORDER BY.
    QSet<QString> rows;
    db::DataSet set;
    EXPECT_TRUE(set.Open(con, sql)) << sql.toStdString();
    for (; !set.Eof(); set.Next())
        rows << set.FieldAt(0).AsString();
    return rows;
}

} // namespace

TEST(ShippedLinks, ReachEveryTableUnderItsOwnNameAndMatchTheCatalogue)
{
    TestInstallation inst;
    ASSERT_TRUE(inst.ok()) << inst.error().toStdString();
    db::Connection front;
    ASSERT_TRUE(front.OpenFront(inst.dbFile(QStringLiteral("Sorv.mdb")), db::OpenMode::ReadOnly, {}));
    const QMap<QString, QStringList> tables = ShippedTables();
    for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
        for (const QString& table : *it) {
            // Each Dummy needs a link name of its own, as in DummySVC for the one in SVC; other
            // tables are linked under their own name.
            const QString link = table == QLatin1String("Dummy") ? QStringLiteral("Dummy") + it.key() : table;
            const db::TableRef ref = front.Resolve(link);
            EXPECT_EQ(ref.schema.toStdString(), it.key().toStdString()) << link.toStdString();
            EXPECT_EQ(ref.table.toStdString(), table.toStdString()) << link.toStdString();
        }
    }
    db::Connection catalog;
    ASSERT_TRUE(catalog.Open(inst.dbFile(QStringLiteral("SVTables.mdb")), db::OpenMode::ReadOnly));
    // A link becomes one text such as SVC.mdb/Diary/Diary. Comparing whole sets finds a link
    // missing on either side, which the loop above cannot do for links that no schema table asks
    // for.
    EXPECT_EQ(Rows(catalog, QStringLiteral("SELECT DBName || '/' || TableName || '/' || LinkName FROM Tables")),
              Rows(front, QStringLiteral("SELECT SourcePath || '/' || RemoteName || '/' || LinkName FROM SVLinks")));
}

TEST(ShippedLinks, ReadViewsUnderAnotherNameWriteThroughToTheirTable)
{
    TestInstallation inst;
    ASSERT_TRUE(inst.ok()) << inst.error().toStdString();
    db::Connection con;
    ASSERT_TRUE(con.OpenFront(inst.dbFile(QStringLiteral("Sorv.mdb")), db::OpenMode::ReadWrite, {}));
    struct Case {
        const char* link;
        const char* table;
    };
    for (const Case& c : {Case{"Ko_LibTree", "Ko_Lib"}, Case{"CallenderTree", "Calender"}}) {
        const QString link = QLatin1String(c.link);
        const QString table = QLatin1String(c.table);
        // The row goes in through the link and is read from the table below, so a link that kept
        // rows of its own would fail here.
        ASSERT_TRUE(con.Execute(QStringLiteral("INSERT INTO %1 (Code, Name, Type, Parent) VALUES (16, '献立', 3, 0)").arg(link)));
        ASSERT_TRUE(con.Execute(QStringLiteral("UPDATE %1 SET Name = '夕食献立' WHERE Code = 16").arg(link)));
        QVariant v;
        ASSERT_TRUE(con.Scalar(QStringLiteral("SELECT Name FROM %1 WHERE Code = 16").arg(table), v));
        EXPECT_EQ(v.toString(), QStringLiteral("夕食献立")) << c.link;
        // A code is refused twice, and a row without code is refused rather than numbered.
        EXPECT_FALSE(con.Execute(QStringLiteral("INSERT INTO %1 (Code, Name) VALUES (16, 'x')").arg(link)));
        // SQLite numbers a row by itself when an INTEGER PRIMARY KEY is left out, so the table
        // needs a rule of its own to refuse this.
        EXPECT_FALSE(con.Execute(QStringLiteral("INSERT INTO %1 (Name) VALUES ('x')").arg(table)));
        ASSERT_TRUE(con.Execute(QStringLiteral("DELETE FROM %1 WHERE Code = 16").arg(link)));
        // A count of 0 shows that the delete went through the link, and also that neither refused
        // insert left a row.
        ASSERT_TRUE(con.Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table), v));
        EXPECT_EQ(v.toInt(), 0) << c.link;
    }
}
