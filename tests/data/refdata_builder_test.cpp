// svbuild-db on the full shipped data: every reference table is reachable through the front
// database by its link.

#include "data/builder/csv_reader.h"
#include "data/builder/db_builder.h"
#include "platform/db/connection.h"

#include "support/installation.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

TEST(RefdataBuilder, BuildsTheFullFolderWithEveryReferenceLink)
{
    QTemporaryDir out;
    const QString target = out.filePath(QStringLiteral("db"));
    QString error;
    ASSERT_TRUE(BuildDatabaseFolder(SourcePath(QStringLiteral("data")), target, error)) << error.toStdString();

    CsvTable links;
    ASSERT_TRUE(ReadCsvFile(SourcePath(QStringLiteral("data/links/reference.csv")), links, error)) << error.toStdString();
    ASSERT_FALSE(links.rows.isEmpty());

    db::Connection front;
    ASSERT_TRUE(front.OpenFront(target + QStringLiteral("/Sorv.mdb"), db::OpenMode::ReadWrite, {}));
    for (const QStringList& link : links.rows) {
        const db::TableRef ref = front.Resolve(link[2]);
        ASSERT_TRUE(ref.valid()) << link[2].toStdString();
        EXPECT_EQ(ref.schema + QStringLiteral(".mdb"), link[0]) << link[2].toStdString();
    }
    QVariant foods, units;
    ASSERT_TRUE(front.Scalar(QStringLiteral("SELECT count(*) FROM zmst"), foods));
    ASSERT_TRUE(front.Scalar(QStringLiteral("SELECT count(*) FROM tan_m2"), units));
    EXPECT_EQ(foods.toInt(), 2538);
    EXPECT_EQ(units.toInt(), 2 * 2538);

    // The link catalogue lists them too.
    db::Connection catalog;
    ASSERT_TRUE(catalog.Open(target + QStringLiteral("/SVTables.mdb"), db::OpenMode::ReadOnly));
    QVariant listed;
    ASSERT_TRUE(catalog.Scalar(QStringLiteral("SELECT count(*) FROM Tables WHERE DBName IN ('ZMSTF.mdb', 'ZMSTFM.mdb', "
                                              "'SVIntakeBase.mdb') AND TableName <> 'Dummy'"),
                               listed));
    EXPECT_EQ(listed.toInt(), links.rows.size());
}
