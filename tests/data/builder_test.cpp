/*
 * Checks the CSV parser by itself, and then the builder that turns a folder of schema, link, view
 * and csv text files into a folder of databases. The builder tests start from the smallest data
 * that builds. One opens the finished front database and reads through its links; the other adds
 * one contradicting file at a time and expects a fitting message and no output.
 */
#include "data/builder/csv_reader.h"
#include "data/builder/db_builder.h"
#include "platform/db/connection.h"

#include "support/installation.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A data folder of a few text files.
class DataFolder {
public:
    void write(const QString& relative, const QByteArray& text)
    {
        const QString path = dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        // ASSERT_TRUE leaves the function with a plain return, so write() has to return void.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QString path() const { return dir.path(); }

    // The least a folder needs: front, work, catalogue and one data file.
    void minimal()
    {
        write(QStringLiteral("schema/Sorv2.sql"), "");
        write(QStringLiteral("schema/SVWorks2.sql"), "CREATE TABLE Dummy (ID INTEGER); CREATE TABLE w_x (v);");
        write(QStringLiteral("schema/SVTables.sql"), "CREATE TABLE Tables (DBName TEXT, TableName TEXT, LinkName TEXT);");
        // The defaults matter to the csv below: an empty Amount must become 1.5, and an empty Name
        // stored as NULL would break the NOT NULL.
        write(QStringLiteral("schema/SVC.sql"),
              "CREATE TABLE Dummy (ID INTEGER); CREATE TABLE Diary (Code INTEGER, Name TEXT NOT NULL DEFAULT '', "
              "Amount REAL DEFAULT 1.5);");
        // The second link names SVWorks.mdb although the schema file is SVWorks2.sql, since the
        // work database has the tables of its template.
        write(QStringLiteral("links/a.csv"), "DBName,TableName,LinkName\nSVC.mdb,Diary,Diary\nSVWorks.mdb,w_x,w_x\n");
        write(QStringLiteral("csv/Diary.csv"), "Code,Name,Amount\n1,\"春, \"\"夏\"\"\",\n2,,2.25\n");
    }

    // Deletes the folder when the DataFolder goes, so path() is good only as long as the object
    // lives.
    QTemporaryDir dir;
};

} // namespace

TEST(Csv, ParsesQuotesCommasAndLineBreaks)
{
    CsvTable t;
    QString error;
    // The literal is split after the byte order mark because the "a" would otherwise be read as
    // one more hex digit of \xBF. The header ends in CRLF and the rows in LF, and both must do.
    ASSERT_TRUE(ParseCsv("\xEF\xBB\xBF" "a,b\r\n\"x,1\",\"line\nbreak\"\n\"q\"\"\",\n", t, error)) << error.toStdString();
    EXPECT_EQ(t.header, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    ASSERT_EQ(t.rows.size(), 2);
    EXPECT_EQ(t.rows[0], (QStringList{QStringLiteral("x,1"), QStringLiteral("line\nbreak")}));
    // Inside quotes a doubled quote stands for one, and the comma at the end of the line opens a
    // second, empty field.
    EXPECT_EQ(t.rows[1], (QStringList{QStringLiteral("q\""), QString()}));
    // One field under a header of two is refused rather than filled up; the next text never closes
    // its quote.
    EXPECT_FALSE(ParseCsv("a,b\n1\n", t, error));
    EXPECT_FALSE(ParseCsv("a\n\"open\n", t, error));
}

TEST(Builder, BuildsAFolderFromSmallData)
{
    DataFolder data;
    data.minimal();
    QTemporaryDir out;
    const QString target = out.filePath(QStringLiteral("db"));
    QString error;
    ASSERT_TRUE(BuildDatabaseFolder(data.path(), target, error)) << error.toStdString();
    for (const char* name : {"Sorv.mdb", "Sorv2.mdb", "SVWorks.mdb", "SVWorks2.mdb", "SVTables.mdb", "SVC.mdb", "SVErrLog.txt"})
        EXPECT_TRUE(QFile::exists(target + QLatin1Char('/') + QLatin1String(name))) << name;
    // QFileInfo gives 0 for a missing file too, so this counts only together with the check for
    // existence above.
    EXPECT_EQ(QFileInfo(target + QStringLiteral("/SVErrLog.txt")).size(), 0);

    db::Connection con;
    ASSERT_TRUE(con.OpenFront(target + QStringLiteral("/Sorv.mdb"), db::OpenMode::ReadWrite, {}));
    QVariant v;
    ASSERT_TRUE(con.Scalar(QStringLiteral("SELECT Name || '|' || Amount FROM Diary WHERE Code = 1"), v));
    EXPECT_EQ(v.toString(), QStringLiteral("春, \"夏\"|1.5")); // an empty field takes the default
    // No line of links/a.csv names the Dummy tables: the builder links them itself, with the
    // database name appended because more than one database has a Dummy.
    EXPECT_TRUE(con.HasTable(QStringLiteral("DummySVC")));
    EXPECT_TRUE(con.HasTable(QStringLiteral("DummySVWorks")));
    EXPECT_TRUE(con.HasTable(QStringLiteral("w_x")));

    // A second build over the same folder is refused and leaves it alone.
    EXPECT_FALSE(BuildDatabaseFolder(data.path(), target, error));
    EXPECT_TRUE(QFile::exists(target + QStringLiteral("/SVC.mdb")));
}

TEST(Builder, RefusesInconsistentData)
{
    struct Case {
        const char* file;
        const char* text;
        const char* message;
    };
    // Diary is already defined in SVC.sql, so SVR.sql defines it twice; Nowhere.csv has no table
    // to fill; links/b.csv points to a table that SVC.mdb lacks; the view reads from a table that
    // does not exist.
    const Case cases[] = {
        {"schema/SVR.sql", "CREATE TABLE Diary (Code INTEGER);", "is defined in"},
        {"csv/Nowhere.csv", "a\n1\n", "no schema defines"},
        {"links/b.csv", "DBName,TableName,LinkName\nSVC.mdb,Missing,Missing\n", "no table Missing"},
        {"views/Broken.sql", "SELECT nothing FROM nowhere", "does not open"},
    };
    for (const Case& c : cases) {
        // New data for each case, so that the message can come only from the one file added.
        DataFolder data;
        data.minimal();
        data.write(QString::fromLatin1(c.file), c.text);
        QTemporaryDir out;
        QString error;
        EXPECT_FALSE(BuildDatabaseFolder(data.path(), out.filePath(QStringLiteral("db")), error)) << c.file;
        EXPECT_TRUE(error.contains(QLatin1String(c.message))) << error.toStdString();
        EXPECT_FALSE(QFile::exists(out.filePath(QStringLiteral("db")))); // nothing half-built stays
        EXPECT_FALSE(QFile::exists(out.filePath(QStringLiteral("db.building"))));
    }
}
