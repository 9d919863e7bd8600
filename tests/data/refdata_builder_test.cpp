// svbuild-db with the reference schemas: on a handful of foods and on the full shipped data.

#include "data/builder/csv_reader.h"
#include "data/builder/db_builder.h"
#include "platform/db/connection.h"

#include "support/installation.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Creates the missing parent folders first, which is how the csv folder comes into being.
// Comparing the written count with the size turns a short write into a failure.
bool WriteFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

} // namespace

// The shipped schemas with a handful of foods: a field left empty takes its column's default,
// so a nutrient is never NULL.
TEST(RefdataBuilder, BuildsAHandfulOfFoods)
{
    QTemporaryDir data;
    // QFile::copy creates no folders, so both targets have to exist before the loop.
    ASSERT_TRUE(QDir().mkpath(data.filePath(QStringLiteral("schema"))) && QDir().mkpath(data.filePath(QStringLiteral("links"))));
    for (const char* file : {"schema/ZMSTF.sql", "schema/ZMSTFM.sql", "schema/SVIntakeBase.sql", "links/reference.csv"})
        ASSERT_TRUE(QFile::copy(SourcePath(QStringLiteral("data/") + QLatin1String(file)),
                                data.filePath(QLatin1String(file))))
            << file;
    // These three schemas are cut down to almost nothing, since the test reads only the food
    // table. Tables keeps the three columns that name a database, a table and its link.
    ASSERT_TRUE(WriteFile(data.filePath(QStringLiteral("schema/Sorv2.sql")), ""));
    ASSERT_TRUE(WriteFile(data.filePath(QStringLiteral("schema/SVWorks2.sql")), "CREATE TABLE Dummy (ID INTEGER);"));
    ASSERT_TRUE(WriteFile(data.filePath(QStringLiteral("schema/SVTables.sql")),
                          "CREATE TABLE Tables (DBName TEXT, TableName TEXT, LinkName TEXT);"));
    // The header leaves out Lip and D_S altogether, while rows 2 and 3 leave listed fields empty.
    // Both ways of giving no value are covered by one file.
    ASSERT_TRUE(WriteFile(data.filePath(QStringLiteral("csv/zmst.csv")),
                          "PecNo,Code,Name,Ene,Pro,Esa,Text\n"
                          "1,01001,玄穀,343,12.7,0,\n"
                          "2,01002,精白粒,,,,\n"
                          "3,99001,自家製,120,,0.5,備考\n"));

    QTemporaryDir out;
    const QString target = out.filePath(QStringLiteral("db"));
    QString error;
    ASSERT_TRUE(BuildDatabaseFolder(data.path(), target, error)) << error.toStdString();
    db::Connection front;
    ASSERT_TRUE(front.OpenFront(target + QStringLiteral("/Sorv.mdb"), db::OpenMode::ReadOnly, {}));
    QVariant v;
    // In SQL, `||` with a NULL operand gives NULL, and group_concat skips NULL, so one NULL column
    // would drop its whole food from the text. The sorted subquery puts the foods in PecNo order.
    ASSERT_TRUE(front.Scalar(QStringLiteral("SELECT group_concat(Code || ':' || Ene || ':' || Pro || ':' || Esa || ':' || Lip || ':' "
                                            "|| D_S || ':' || Text, ' ') FROM (SELECT * FROM zmst ORDER BY PecNo)"),
                             v));
    // Food 99001 shows the rule: 120 reads back as 120.0, the empty Pro as 0.0, Esa stays 0.5, and
    // the columns absent from the header give 0.0 for Lip and 2 for D_S. An empty Text leaves
    // nothing after the last colon.
    EXPECT_EQ(v.toString(), QStringLiteral("01001:343.0:12.7:0.0:0.0:2: 01002:0.0:0.0:0.0:0.0:2: 99001:120.0:0.0:0.5:0.0:2:備考"));
}

// Every reference table is reachable through the front database by its link.
TEST(RefdataBuilder, BuildsTheFullFolderWithEveryReferenceLink)
{
    QTemporaryDir out;
    const QString target = out.filePath(QStringLiteral("db"));
    QString error;
    ASSERT_TRUE(BuildDatabaseFolder(SourcePath(QStringLiteral("data")), target, error)) << error.toStdString();

    CsvTable links;
    ASSERT_TRUE(ReadCsvFile(SourcePath(QStringLiteral("data/links/reference.csv")), links, error)) << error.toStdString();
    // Without rows the loop below would pass without checking a single link.
    ASSERT_FALSE(links.rows.isEmpty());

    db::Connection front;
    ASSERT_TRUE(front.OpenFront(target + QStringLiteral("/Sorv.mdb"), db::OpenMode::ReadWrite, {}));
    for (const QStringList& link : links.rows) {
        // Column 2 of a row is the name to resolve and column 0 the database file it must lead to,
        // so a link resolved to schema "ZMSTF" has to be listed with "ZMSTF.mdb".
        const db::TableRef ref = front.Resolve(link[2]);
        ASSERT_TRUE(ref.valid()) << link[2].toStdString();
        EXPECT_EQ(ref.schema + QStringLiteral(".mdb"), link[0]) << link[2].toStdString();
    }
    QVariant foods, units;
    ASSERT_TRUE(front.Scalar(QStringLiteral("SELECT count(*) FROM zmst"), foods));
    ASSERT_TRUE(front.Scalar(QStringLiteral("SELECT count(*) FROM tan_m2"), units));
    EXPECT_EQ(foods.toInt(), 2538);
    // Two units for each food, a gram and a kilogram row, make 5076.
    EXPECT_EQ(units.toInt(), 2 * 2538);

    // The link catalogue lists them too.
    db::Connection catalog;
    ASSERT_TRUE(catalog.Open(target + QStringLiteral("/SVTables.mdb"), db::OpenMode::ReadOnly));
    QVariant listed;
    // Dummy tables are left out because the count is compared with the rows of reference.csv
    // alone.
    ASSERT_TRUE(catalog.Scalar(QStringLiteral("SELECT count(*) FROM Tables WHERE DBName IN ('ZMSTF.mdb', 'ZMSTFM.mdb', "
                                              "'SVIntakeBase.mdb') AND TableName <> 'Dummy'"),
                               listed));
    EXPECT_EQ(listed.toInt(), links.rows.size());
}
