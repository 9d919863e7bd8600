/*
 * Builds a set of SQLite files from schema scripts and CSV data in a staging folder, then renames
 * that folder to the target. The steps run in a fixed order and stop at the first failure: create
 * the files, load the rows, write the links, then copy the templates and check the result. The
 * steps share the open connections and the map from table to file that the first one fills. The
 * last step closes those connections, so nothing that needs them can follow it.
 */
#include "data/builder/db_builder.h"

#include "data/builder/csv_reader.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>

#include <memory>

namespace {

// State of one build. A step that returns false has left its reason in the error field, which
// BuildDatabaseFolder passes on to its caller.
struct Builder {
    QString dataDir;
    QString folder;
    QString error;
    QMap<QString, std::shared_ptr<db::Connection>> files; // file name -> connection
    QHash<QString, QString> tableFile;                    // table (lower case) -> file name

    bool Fail(const QString& message)
    {
        error = message;
        return false;
    }

    // Runs each schema script into a new file of the same base name, so schema/SVTables.sql gives
    // SVTables.mdb. The connections stay open in the files map for the loading and linking steps.
    bool CreateFiles()
    {
        const QDir schemas(dataDir + QStringLiteral("/schema"));
        const QStringList names = schemas.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
        if (names.isEmpty())
            return Fail(QStringLiteral("no schema files in %1").arg(schemas.path()));
        for (const QString& name : names) {
            QFile f(schemas.filePath(name));
            if (!f.open(QIODevice::ReadOnly))
                return Fail(QStringLiteral("cannot read %1").arg(f.fileName()));
            const QString fileName = QFileInfo(name).completeBaseName() + QStringLiteral(".mdb");
            auto con = std::make_shared<db::Connection>();
            if (db::Status s = con->Open(QDir(folder).filePath(fileName), db::OpenMode::Create); !s)
                return Fail(QStringLiteral("%1: %2").arg(fileName, s.message));
            if (db::Status s = con->ExecuteScript(QString::fromUtf8(f.readAll())); !s)
                return Fail(QStringLiteral("%1: %2").arg(name, s.message));
            // The tables are read back from the finished database rather than from the script
            // text, so the map holds what SQLite really created; its internal sqlite_ tables are
            // left out.
            db::Statement st;
            st.Prepare(con->handle(), QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' "
                                                     "AND name NOT LIKE 'sqlite_%'"));
            while (st.Step() == SQLITE_ROW) {
                const QString table = st.Column(0).toString();
                // Dummy may occur in several files, because WriteLinks links one from each linked
                // file. It therefore stays out of the map, where a second one would count as a
                // duplicate, and a csv file cannot load it.
                if (table.compare(QLatin1String("Dummy"), Qt::CaseInsensitive) == 0)
                    continue;
                const QString key = table.toLower();
                // A csv file names only its table, so a table must belong to exactly one file.
                // Keys are in lower case, which makes Orders and orders collide here.
                if (tableFile.contains(key))
                    return Fail(QStringLiteral("table %1 is defined in %2 and in %3").arg(table, tableFile.value(key), fileName));
                tableFile.insert(key, fileName);
            }
            files.insert(fileName, con);
        }
        return true;
    }

    // The built file of a name; the work database is built as its template SVWorks2.mdb.
    db::Connection* File(const QString& name)
    {
        for (auto it = files.begin(); it != files.end(); ++it) {
            if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                return it->get();
        }
        // Before Finish makes the copy, a link to SVWorks.mdb has to be checked against the
        // template. The recursion ends after one step, since the template's name does not match
        // this test again.
        if (name.compare(QLatin1String("SVWorks.mdb"), Qt::CaseInsensitive) == 0)
            return File(QStringLiteral("SVWorks2.mdb"));
        return nullptr;
    }

    // The files that the front database links: every built file but the front template and the
    // catalogue, with the work database under the name of its copy.
    QStringList LinkedFiles() const
    {
        QStringList names;
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            if (it.key() == QLatin1String("Sorv2.mdb") || it.key() == QLatin1String("SVTables.mdb"))
                continue;
            names << (it.key() == QLatin1String("SVWorks2.mdb") ? QStringLiteral("SVWorks.mdb") : it.key());
        }
        return names;
    }

    // Inserts the rows of one csv file in a single transaction. Any failure returns before Commit,
    // and the caller then gives up the whole build.
    bool LoadTable(const QString& table, const CsvTable& csv)
    {
        const QString fileName = tableFile.value(table.toLower());
        if (fileName.isEmpty())
            return Fail(QStringLiteral("csv/%1.csv: no schema defines the table").arg(table));
        db::Connection* con = File(fileName);
        // Column names become part of the SQL text and cannot be bound as parameters, so each one
        // is checked before a statement is made.
        for (const QString& column : csv.header) {
            if (!db::IsSafeIdentifier(column))
                return Fail(QStringLiteral("csv/%1.csv: unusable column name %2").arg(table, column));
        }
        db::TransGuard tx(*con);
        if (!tx.ok())
            return Fail(tx.status().message);
        // One prepared statement per set of filled columns; empty fields take their defaults.
        QHash<QString, std::shared_ptr<db::Statement>> statements;
        for (qsizetype r = 0; r < csv.rows.size(); ++r) {
            const QStringList& row = csv.rows[r];
            QStringList columns;
            QVariantList values;
            for (qsizetype c = 0; c < row.size(); ++c) {
                // The column is left out of the INSERT, so its default applies. With the header
                // A,B,C the row 1,,3 fills only A and C. A quoted empty field looks the same here,
                // so a csv file cannot ask for an empty string.
                if (row[c].isEmpty())
                    continue;
                columns << db::QuoteId(csv.header[c]);
                values << row[c];
            }
            const QString key = columns.join(QLatin1Char(','));
            // operator[] adds a null pointer for a new set of columns, which the test below turns
            // into a prepared statement; later rows with the same set reuse it.
            auto& st = statements[key];
            if (!st) {
                st = std::make_shared<db::Statement>();
                // A row whose fields are all empty has no column list to write, so it needs the
                // DEFAULT VALUES form.
                const QString sql = columns.isEmpty()
                    ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(db::QuoteId(table))
                    : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(db::QuoteId(table), key, QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(',')));
                if (db::Status s = st->Prepare(con->handle(), sql); !s)
                    return Fail(QStringLiteral("csv/%1.csv: %2").arg(table, s.message));
            }
            // SQLite refuses new bindings on a statement that has been stepped and not reset,
            // which is the state a reused one is in.
            st->Reset();
            if (db::Status s = st->Bind(values); !s)
                return Fail(QStringLiteral("csv/%1.csv row %2: %3").arg(table).arg(r + 2).arg(s.message));
            if (st->Step() != SQLITE_DONE)
                return Fail(QStringLiteral("csv/%1.csv row %2: %3").arg(table).arg(r + 2).arg(st->ErrorMessage()));
        }
        // Releases the prepared inserts before the commit, so none of them outlives the
        // transaction.
        statements.clear();
        if (db::Status s = tx.Commit(); !s)
            return Fail(s.message);
        return true;
    }

    // Loads the csv files in name order, each in its own transaction. The file name without .csv
    // is the table name, matched without regard to case.
    bool LoadReferenceData()
    {
        const QDir dir(dataDir + QStringLiteral("/csv"));
        const QStringList names = dir.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
        for (const QString& name : names) {
            CsvTable csv;
            if (!ReadCsvFile(dir.filePath(name), csv, error))
                return false;
            if (!LoadTable(QFileInfo(name).completeBaseName(), csv))
                return false;
        }
        return true;
    }

    // Records every link twice: in the Tables table of the catalogue and in the link table of the
    // front template. Finish copies that template to Sorv.mdb, so the links must be written before
    // it runs.
    bool WriteLinks()
    {
        // Every csv file of links/ adds rows to the catalogue.
        QList<QStringList> links;
        const QDir dir(dataDir + QStringLiteral("/links"));
        for (const QString& name : dir.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name)) {
            CsvTable csv;
            if (!ReadCsvFile(dir.filePath(name), csv, error))
                return false;
            // The columns are found by name, with exact case, so their order in the file is free
            // and extra columns are ignored. ParseCsv has made every row as long as the header,
            // which keeps these indexes in range.
            const int dbCol = int(csv.header.indexOf(QStringLiteral("DBName")));
            const int tableCol = int(csv.header.indexOf(QStringLiteral("TableName")));
            const int linkCol = int(csv.header.indexOf(QStringLiteral("LinkName")));
            if (dbCol < 0 || tableCol < 0 || linkCol < 0)
                return Fail(QStringLiteral("links/%1 needs the columns DBName, TableName, LinkName").arg(name));
            for (const QStringList& row : csv.rows)
                links << QStringList{row[dbCol], row[tableCol], row[linkCol]};
        }
        // Adds one Dummy link per linked file. Cutting the four characters of .mdb turns
        // SVWorks.mdb into the link DummySVWorks.
        for (const QString& file : LinkedFiles())
            links << QStringList{file, QStringLiteral("Dummy"), QStringLiteral("Dummy") + file.chopped(4)};

        db::Connection* catalog = File(QStringLiteral("SVTables.mdb"));
        db::Connection* front = File(QStringLiteral("Sorv2.mdb"));
        if (!catalog || !front)
            return Fail(QStringLiteral("schema/SVTables.sql and schema/Sorv2.sql are needed"));
        if (db::Status s = front->Execute(db::Connection::LinkTableDdl()); !s)
            return Fail(s.message);
        db::TransGuard catalogTx(*catalog);
        db::TransGuard frontTx(*front);
        for (const QStringList& link : links) {
            const QString& file = link[0];
            db::Connection* source = File(file);
            if (!source)
                return Fail(QStringLiteral("links: no schema for %1").arg(file));
            // Checks the source table before the link is stored. For the added links this means
            // that every linked file's schema must define a Dummy table.
            if (!source->Resolve(link[1]).valid())
                return Fail(QStringLiteral("links: no table %1 in %2").arg(link[1], file));
            if (db::Status s = catalog->Execute(QStringLiteral("INSERT INTO Tables (DBName, TableName, LinkName) VALUES (?, ?, ?)"),
                                                {file, link[1], link[2]}); !s)
                return Fail(QStringLiteral("links: %1").arg(s.message));
            // The source is stored as a bare file name without the staging folder, so the later
            // rename does not make it stale.
            if (db::Status s = front->Execute(QStringLiteral("INSERT INTO %1 (LinkName, SourcePath, RemoteName) VALUES (?, ?, ?)")
                                                  .arg(db::QuoteId(db::Connection::LinkTableName())),
                                              {link[2], file, link[1]}); !s)
                return Fail(QStringLiteral("links: link %1: %2").arg(link[2], s.message));
        }
        if (db::Status s = catalogTx.Commit(); !s)
            return Fail(s.message);
        if (db::Status s = frontTx.Commit(); !s)
            return Fail(s.message);
        return true;
    }

    // Completes the folder and tests it as a user would open it. It must come last, because
    // closing the files ends every pointer that File has returned.
    bool Finish()
    {
        files.clear(); // close every file before copying
        const QDir dir(folder);
        for (const auto& [from, to] : {std::pair{"Sorv2.mdb", "Sorv.mdb"}, std::pair{"SVWorks2.mdb", "SVWorks.mdb"}}) {
            if (!QFile::copy(dir.filePath(QLatin1String(from)), dir.filePath(QLatin1String(to))))
                return Fail(QStringLiteral("cannot copy %1 to %2").arg(QLatin1String(from), QLatin1String(to)));
        }
        QFile log(dir.filePath(QStringLiteral("SVErrLog.txt")));
        if (!log.open(QIODevice::WriteOnly))
            return Fail(QStringLiteral("cannot create SVErrLog.txt"));
        log.close();
        // Every link and saved query must open on the new folder.
        const QString views = dataDir + QStringLiteral("/views");
        db::Connection check;
        if (db::Status s = check.OpenFront(dir.filePath(QStringLiteral("Sorv.mdb")), db::OpenMode::ReadWrite,
                                           QDir(views).exists() ? views : QString()); !s)
            return Fail(QStringLiteral("the new front database does not open: %1").arg(s.message));
        // SQLite accepts a view over a missing table or column and fails only when it is read.
        for (const QString& file : QDir(views).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
            const QString view = QFileInfo(file).completeBaseName();
            db::Statement st;
            // Preparing the SELECT makes SQLite resolve the view's tables and columns; the
            // statement is never stepped, so no row is read.
            if (db::Status s = st.Prepare(check.handle(), QStringLiteral("SELECT * FROM %1").arg(db::QuoteId(view))); !s)
                return Fail(QStringLiteral("saved query %1 does not open: %2").arg(view, s.message));
        }
        return true;
    }
};

} // namespace

// An existing target is accepted only when it is an empty folder. All work happens in the staging
// folder, which is removed again on failure.
bool BuildDatabaseFolder(const QString& dataDir, const QString& target, QString& error)
{
    // cleanPath drops a trailing slash, so out/db/ gives the staging folder out/db.building beside
    // the target and not a folder inside it.
    const QString targetPath = QDir::cleanPath(QDir::current().absoluteFilePath(target));
    if (QFileInfo::exists(targetPath) && !QDir(targetPath).isEmpty()) {
        error = QStringLiteral("%1 exists already").arg(targetPath);
        return false;
    }
    const QString staging = targetPath + QStringLiteral(".building");
    // Clears what an interrupted run may have left; CreateFiles and the copies in Finish expect a
    // fresh folder.
    QDir(staging).removeRecursively();
    if (!QDir().mkpath(staging)) {
        error = QStringLiteral("cannot create %1").arg(staging);
        return false;
    }
    Builder b;
    b.dataDir = QDir(dataDir).absolutePath();
    b.folder = staging;
    const bool ok = b.CreateFiles() && b.LoadReferenceData() && b.WriteLinks() && b.Finish();
    // After a failure the connections may still be open, and Windows does not delete open files.
    // After a success Finish has already emptied the map.
    b.files.clear();
    if (!ok) {
        error = b.error;
        QDir(staging).removeRecursively();
        return false;
    }
    // The rename needs the name to be free. rmdir removes only an empty folder, and its result is
    // ignored because the target usually does not exist.
    QDir().rmdir(targetPath);
    if (!QDir().rename(staging, targetPath)) {
        error = QStringLiteral("cannot rename %1 to %2").arg(staging, targetPath);
        QDir(staging).removeRecursively();
        return false;
    }
    return true;
}
