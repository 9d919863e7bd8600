/*
 * Reads which tables an earlier installation had and gathers them in one SQLite staging file.
 * ReadOldCatalog turns the rows of the catalogue into TOldTable entries, and StageOldTables takes
 * that list and sorts it by file kind: Access tables go through the Access reader, SQLite tables
 * through ATTACH and CREATE TABLE. Both functions may write to the same staging path, the first
 * for an Access catalogue, so the catalogue has to be read completely before the tables are
 * staged.
 */
#include "maintenance/old_tables.h"

#include "core/row_loader.h"
#include "platform/access_reader.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace jet = platform::access;

namespace {

const QString kCatalogFile = QStringLiteral("SVTables.mdb");
const QString kCatalogTable = QStringLiteral("Tables");

bool IsJet(jet::Kind kind)
{
    return kind == jet::Kind::Jet3 || kind == jet::Kind::Jet4;
}

bool IsReadable(jet::Kind kind)
{
    return IsJet(kind) || kind == jet::Kind::Sqlite;
}

// The SQLite file from which the catalogue of `oldDir` is read: the catalogue itself, or its
// table Tables staged from the Access file.
db::Status CatalogToRead(const QString& oldDir, const QString& stagingPath, QString& readable)
{
    const QString catalog = db::ResolveDbFile(oldDir, kCatalogFile);
    const jet::Kind kind = jet::FileKind(catalog);
    if (kind == jet::Kind::Sqlite) {
        readable = catalog;
        return db::Status::success();
    }
    if (!IsJet(kind))
        return db::Status::failure(QStringLiteral("「%1」が見つからないか、データベースファイルではありません。").arg(catalog));
    // The table is staged under its own name, so ReadOldCatalog can use the same SELECT for both
    // kinds of catalogue.
    readable = stagingPath;
    return jet::StageTables({{catalog, kCatalogTable, kCatalogTable, {}}}, stagingPath);
}

bool IsWorkTable(const db::DataSet& set, const QString& file)
{
    // The column decides when the catalogue has it, whatever the file is called; the file name
    // counts just for a catalogue without it, where "svworks.mdb" matches too.
    const db::Field work = set.FieldByName(QStringLiteral("WorkTable"));
    if (work.Exists())
        return work.AsBoolean();
    return file.startsWith(QLatin1String("SVWorks"), Qt::CaseInsensitive);
}

// SQLite keeps a text in a column declared as a number: the earlier table `table` of `schema`
// must hold numbers (or nothing, or an empty text) in every column declared INTEGER or REAL.
// The first other value is named by its row and column.
db::Status CheckNumberColumns(db::Connection& con, const QString& schema, const TOldTable& t)
{
    // The declared type is put into upper case so that "integer" and "INTEGER" are treated alike
    // below.
    db::DataSet columns;
    if (db::Status s = columns.Open(con, QStringLiteral("SELECT name, upper(type) AS type FROM pragma_table_info(?, ?)"),
                                    {t.table, schema});
        !s)
        return s;
    for (columns.First(); !columns.Eof(); columns.Next()) {
        const QString type = columns.FieldByName(QStringLiteral("type")).AsString();
        // The test looks for a part of the type, so SMALLINT and BIGINT are checked as well as
        // INTEGER, while TEXT or NUMERIC columns are passed over.
        if (!type.contains(QLatin1String("INT")) && !type.contains(QLatin1String("REAL")))
            continue;
        const QString name = columns.FieldByName(QStringLiteral("name")).AsString();
        db::DataSet bad;
        // typeof tells how the value is really stored, whatever the column declares; a null has
        // the type 'null' and passes. The number n is the position in rowid order, not the rowid:
        // in a table with the rowids 3, 7 and 9, a text in the last row is reported as row 3.
        if (db::Status s = bad.Open(con, QStringLiteral("SELECT n, v FROM (SELECT row_number() OVER (ORDER BY rowid) AS n, %1 AS v "
                                                        "FROM %2.%3) WHERE typeof(v) IN ('text', 'blob') AND v <> '' LIMIT 1")
                                             .arg(db::QuoteId(name), schema, db::QuoteId(t.table)));
            !s)
            return s;
        // The name and the value are filled in by one call, so a "%3" inside the column name is
        // not taken for a place marker. The value is cut to 40 characters to keep the message
        // short.
        if (!bad.Eof())
            return db::Status::failure(QStringLiteral("%1 行目の列「%2」の値「%3」が数値ではなく文字列として記録されています。")
                                           .arg(bad.FieldAt(0).AsLargeInt())
                                           .arg(name, bad.FieldAt(1).AsString().left(40)));
    }
    return db::Status::success();
}

// Copies the tables into the staging file that jet::StageTables has just written. The status `s`
// runs through all stages: once it holds a failure, the later ones are skipped and it is returned.
db::Status StageSqliteTables(const QList<TOldTable>& tables, const QString& stagingPath,
                             const std::function<void()>& keepAlive)
{
    db::Connection con;
    db::Status s = con.Open(stagingPath, db::OpenMode::ReadWrite);
    // Each file is attached once, read only by the statements below.
    QHash<QString, QString> schemas;
    for (const TOldTable& t : tables) {
        if (!s || schemas.contains(t.file))
            continue;
        // The schema names count the files, old1 for the first and old2 for the second, so tables
        // of one file share a schema and no file name gets into the SQL text.
        const QString schema = QStringLiteral("old%1").arg(schemas.size() + 1);
        s = con.Execute(QStringLiteral("ATTACH DATABASE ? AS %1").arg(schema), {t.file});
        schemas.insert(t.file, schema);
    }
    // One transaction covers all the copies, so the SQLite tables appear in the staging file
    // together or not at all.
    if (s)
        s = con.BeginTrans();
    for (const TOldTable& t : tables) {
        if (!s)
            break;
        // The table name comes from the earlier catalogue and becomes part of the SQL text, so it
        // is checked before a statement is built with it.
        s = db::IsSafeIdentifier(t.table) ? CheckNumberColumns(con, schemas.value(t.file), t)
                                          : db::Status::failure(QStringLiteral("表名「%1」は使用できません。").arg(t.table));
        // CREATE TABLE AS takes over the columns and rows but no keys, indexes or defaults, so
        // nothing that reads the staged table can count on them.
        if (s)
            s = con.Execute(QStringLiteral("CREATE TABLE main.%1 AS SELECT * FROM %2.%3")
                                .arg(db::QuoteId(t.stagingTable), schemas.value(t.file), db::QuoteId(t.table)));
        // The failure is wrapped with the file and table it belongs to; the original status code
        // is kept for the caller.
        if (!s)
            s = db::Status::failure(QStringLiteral("「%1」の表「%2」を読み込めませんでした。%3")
                                        .arg(QFileInfo(t.file).fileName(), t.table, s.message), s.code);
        keepAlive();
    }
    if (s)
        s = con.CommitTrans();
    return s;
}

} // namespace

db::Status ReadOldCatalog(const QString& oldDir, const QString& stagingPath, QList<TOldTable>& tables,
                          QStringList& unreadable)
{
    // Both lists start empty, but a failure at a later row leaves the entries collected so far, so
    // the caller has to look at the status before using them.
    tables.clear();
    unreadable.clear();
    QString readable;
    if (db::Status s = CatalogToRead(oldDir, stagingPath, readable); !s)
        return s;
    db::Connection con;
    db::DataSet set;
    db::Status s = con.Open(readable, db::OpenMode::ReadOnly);
    if (s)
        s = set.Open(con, QStringLiteral("SELECT * FROM %1").arg(db::QuoteId(kCatalogTable)));
    if (!s)
        return db::Status::failure(QStringLiteral("以前のバージョンのテーブル一覧を読み込めませんでした。%1").arg(s.message), s.code);

    QSet<QString> names;
    for (set.First(); !set.Eof(); set.Next()) {
        TRowReader row(set);
        const QString file = row.Text(QStringLiteral("DBName"));
        const QString table = row.Text(QStringLiteral("TableName"));
        const QString staging = row.Text(QStringLiteral("LinkName")) + QStringLiteral("_Old");
        if (!row.Ok())
            return db::Status::failure(QStringLiteral("以前のバージョンのテーブル一覧に読み込めない行があります。"));
        // Work tables are skipped before the names are checked, so an unusual name in one of their
        // rows does not fail the whole catalogue.
        if (IsWorkTable(set, file))
            continue;
        if (!db::IsPlainFileName(file))
            return db::Status::failure(QStringLiteral("テーブル一覧のファイル名「%1」は使用できません。").arg(file));
        if (!db::IsSafeIdentifier(staging))
            return db::Status::failure(QStringLiteral("テーブル一覧のリンク名「%1」は使用できません。").arg(staging));
        // SQLite table names ignore case, so "Zmst_Old" and "zmst_Old" would be the same staged
        // table; the first row wins. Its name is taken even when its file proves unreadable below,
        // so a later row of that name does not step in.
        if (names.contains(staging.toLower()))
            continue;
        names.insert(staging.toLower());
        const QString path = db::ResolveDbFile(oldDir, file);
        // An unreadable file costs its tables but does not fail the call; its name is listed once,
        // however many tables it holds.
        if (!IsReadable(jet::FileKind(path))) {
            if (!unreadable.contains(file, Qt::CaseInsensitive))
                unreadable << file;
            continue;
        }
        tables.append({path, table, staging});
    }
    return db::Status::success();
}

db::Status StageOldTables(const QList<TOldTable>& tables, const QString& stagingPath,
                          const std::function<void()>& keepAlive)
{
    QList<jet::StageRequest> fromAccess;
    QList<TOldTable> fromSqlite;
    for (const TOldTable& t : tables) {
        // Whatever is not an Access file is treated as SQLite, which relies on ReadOldCatalog
        // having left out files of other kinds.
        if (IsJet(jet::FileKind(t.file)))
            fromAccess.append({t.file, t.table, t.stagingTable, {}});
        else
            fromSqlite.append(t);
    }
    // The Access reader writes the file anew, with no table when nothing comes from Access files.
    db::Status s = jet::StageTables(fromAccess, stagingPath, [&keepAlive](int, qint64) { keepAlive(); });
    // The SQLite tables have to come second: staged before the Access reader ran, they would be
    // lost when it writes the file anew.
    if (s && !fromSqlite.isEmpty())
        s = StageSqliteTables(fromSqlite, stagingPath, keepAlive);
    if (!s)
        QFile::remove(stagingPath);
    return s;
}
