/*
 * Assembles a data folder in a temporary directory from shipped and fixture files, builds a
 * database folder from it and opens the front database there for reading and writing. The
 * constructor does the whole chain, and the order matters: schemas, links and fixture rows first,
 * then shipped rows to fill in, then the build, then the open. A step that reports failure leaves
 * its message in error_ and ends the chain, so ok() has to be checked before a query is run. The
 * query helpers share the one connection and write to the same error_, which they never clear.
 */
#include "query_fixture.h"

#include "data/builder/db_builder.h"
#include "platform/db/dataset.h"
#include "support/installation.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

const QStringList kReferenceSchemas = {QStringLiteral("ZMSTF.sql"), QStringLiteral("ZMSTFM.sql"),
                                       QStringLiteral("SVIntakeBase.sql")};

// Copies the plain files of one folder, without subfolders. QFile::copy refuses to overwrite, so a
// name that a shipped and a fixture folder have in common must be in `skip`, or the second copy
// fails.
bool CopyFiles(const QString& from, const QString& to, const QStringList& skip, QString& error)
{
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList(QDir::Files)) {
        if (skip.contains(name))
            continue;
        if (!QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name))) {
            error = QStringLiteral("cannot copy %1").arg(name);
            return false;
        }
    }
    return true;
}

// The tables that the schema files of a folder create, but for the files of `skip`.
QStringList TablesOf(const QString& schemaDir, const QStringList& skip)
{
    // Case-sensitive, with single spaces and a bare name: "CREATE TABLE Dummy (ID INTEGER);"
    // yields "dummy" once lower-cased below.
    static const QRegularExpression create(QStringLiteral("CREATE TABLE (\\w+)"));
    QStringList tables;
    for (const QString& name : QDir(schemaDir).entryList({QStringLiteral("*.sql")}, QDir::Files)) {
        if (skip.contains(name))
            continue;
        QFile f(QDir(schemaDir).filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const auto& m : create.globalMatch(QString::fromUtf8(f.readAll())))
            tables << m.captured(1).toLower();
    }
    return tables;
}

} // namespace

QueryFixture::QueryFixture()
{
    const QString data = dir_.filePath(QStringLiteral("data"));
    const QString fixture = SourcePath(QStringLiteral("tests/data/fixture"));
    if (!CopyFiles(SourcePath(QStringLiteral("data/schema")), data + QStringLiteral("/schema"), kReferenceSchemas, error_)
        || !CopyFiles(fixture + QStringLiteral("/schema"), data + QStringLiteral("/schema"), {}, error_)
        || !CopyFiles(SourcePath(QStringLiteral("data/links")), data + QStringLiteral("/links"), {QStringLiteral("reference.csv")}, error_)
        || !CopyFiles(fixture + QStringLiteral("/links"), data + QStringLiteral("/links"), {}, error_)
        || !CopyFiles(fixture + QStringLiteral("/csv"), data + QStringLiteral("/csv"), {}, error_))
        return;
    // The shipped rows of the tables that the copied shipped schemas define (meals, settings).
    const QStringList tables = TablesOf(SourcePath(QStringLiteral("data/schema")), kReferenceSchemas);
    const QDir csv(SourcePath(QStringLiteral("data/csv")));
    for (const QString& name : csv.entryList({QStringLiteral("*.csv")}, QDir::Files)) {
        const QString target = data + QStringLiteral("/csv/") + name;
        // Fixture rows win: their CSV files were copied above, so a shipped file of the same name
        // is passed over. Both sides are lower-cased, because the file name and the CREATE TABLE
        // statement may differ in case.
        if (tables.contains(QFileInfo(name).completeBaseName().toLower()) && !QFile::exists(target))
            QFile::copy(csv.filePath(name), target);
    }
    const QString views = SourcePath(QStringLiteral("data/views"));
    if (!BuildDatabaseFolder(data, dbDir(), error_))
        return;
    if (db::Status s = con_.OpenFront(dbDir() + QStringLiteral("/Sorv.mdb"), db::OpenMode::ReadWrite, views); !s)
        error_ = s.message;
}

QString QueryFixture::dbDir() const
{
    // Lies beside the data folder inside dir_, so both vanish with the fixture. con_ is declared
    // after dir_ and is therefore destroyed before the directory is removed.
    return dir_.filePath(QStringLiteral("db"));
}

bool QueryFixture::Run(const QString& script)
{
    if (db::Status s = con_.ExecuteScript(script); !s) {
        error_ = s.message;
        return false;
    }
    return true;
}

QVariant QueryFixture::Value(const QString& sql)
{
    QVariant v;
    // The result is returned even on failure, so only error_ tells a failed query from one without
    // a value.
    if (db::Status s = con_.Scalar(sql, v); !s)
        error_ = s.message;
    return v;
}

QStringList QueryFixture::Column(const QString& sql)
{
    QStringList values;
    db::DataSet set;
    // A failed query and a query without rows both give an empty list; error_ tells them apart.
    if (db::Status s = set.Open(con_, sql); !s) {
        error_ = s.message;
        return values;
    }
    for (; !set.Eof(); set.Next())
        values << set.FieldAt(0).AsString();
    return values;
}

QStringList QueryFixture::SavedQueries()
{
    QStringList names;
    for (const QString& file : QDir(SourcePath(QStringLiteral("data/views"))).entryList({QStringLiteral("*.sql")}, QDir::Files))
        names << QFileInfo(file).completeBaseName();
    return names;
}

QStringList QueryFixture::Nutrients()
{
    return {QStringLiteral("Ene"), QStringLiteral("Pro"), QStringLiteral("Lip"), QStringLiteral("Car"),
            QStringLiteral("Sat"), QStringLiteral("Mon"), QStringLiteral("Pol"), QStringLiteral("Pn6"),
            QStringLiteral("Pn3"), QStringLiteral("Kal"), QStringLiteral("Pho"), QStringLiteral("ViC"),
            QStringLiteral("Fol"), QStringLiteral("Esa")};
}
