#pragma once

#include "platform/db/schema_names.h"
#include "platform/db/status.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

struct sqlite3;

namespace db {

// Create makes the file when it does not exist (builders only); the program opens what exists.
enum class OpenMode { ReadWrite, ReadOnly, Create };

// Where a name that the program uses (a table or a link) really lives.
struct TableRef {
    QString schema; // "main", "temp" or an attached file's schema
    QString table;
    bool valid() const { return !table.isEmpty(); }
};

// One row of a front database's link table.
struct Link {
    QString linkName;
    QString sourcePath; // a file of the database folder, by name or full path
    QString remoteName;
};

// One SQLite connection.
//
// Open() opens a plain database file. OpenFront() opens a front database: it applies the links
// of its link table (each source file attached once), creates the saved queries of a folder of
// .sql files as TEMP views, and registers our SQL functions. Every attached schema is switched
// to journal_mode=DELETE and synchronous=FULL, so a commit across files stays atomic; the files
// that every start makes again (platform/db/rebuilt_files.h) keep their journal in memory and
// are not synced instead.
// A read-only connection uses the read-only open flag, which every attached file inherits.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Status Open(const QString& path, OpenMode mode = OpenMode::ReadWrite);
    Status OpenFront(const QString& path, OpenMode mode, const QString& viewsDir);
    void Close();

    bool IsOpen() const { return db_ != nullptr; }
    bool IsReadOnly() const { return mode_ == OpenMode::ReadOnly; }
    QString Path() const { return path_; }
    QString Folder() const;
    sqlite3* handle() const { return db_; }

    // One statement with bound values.
    Status Execute(const QString& sql, const QVariantList& params = {});
    // Several statements without values (schema scripts).
    Status ExecuteScript(const QString& sql);
    // The first column of the first row; a null QVariant when there is no row.
    Status Scalar(const QString& sql, QVariant& value, const QVariantList& params = {});
    int Changes() const;
    qint64 LastInsertRowId() const;

    // Nested transactions: the outermost begin takes the write lock (a writer waits on the busy
    // time-out instead of failing half-way), inner ones are savepoints. Without `writes` the
    // outermost begin is BEGIN IMMEDIATE, which locks every attached file, so every commit of
    // a front connection goes through a super-journal. With the tables (or link names) the
    // transaction writes, only their files are locked at the begin: a commit that wrote one
    // file is a plain one-file commit. A file written beyond them is still written atomically
    // with the rest; it is only locked when first written.
    Status BeginTrans(const QStringList& writes = {});
    Status CommitTrans();
    Status RollbackTrans();
    int TransactionDepth() const { return depth_; }

    // Attaching and links.
    Status Attach(const QString& filePath, const QString& schema);
    QStringList Schemas() const;
    Status ApplyLinks();
    // Applies a link to this connection and adds its row to the link table; nothing when the name
    // is a link, a table of this database or a TEMP view already. A link that cannot be applied
    // (no source file in the database folder, no such table, unusable name) is not stored.
    Status CreateLink(const Link& link);
    // Makes a link reachable on this connection only, its source attached once as CreateLink
    // does, without a row in the link table: for files that are read once, such as an
    // import's staging file. Fails when the name is a link already or is taken by a table or
    // view of another file of the connection (the front database, its TEMP views, the other
    // attached files), so that a linked table never hides one of the program's.
    Status AddConnectionLink(const Link& link);
    QList<Link> Links() const { return links_; }
    // The rows of the link table, in their order; none when the database has no link table.
    Status StoredLinks(QList<Link>& rows) const;
    // Adds to the link table, in one transaction, the rows of `rows` whose names it lacks,
    // without applying them: they take effect when the database is opened next, as the links
    // of a template do.
    Status StoreLinks(const QList<Link>& rows);
    bool HasTable(const QString& name) const;
    // Where a table or link name resolves to; an invalid reference when nowhere.
    TableRef Resolve(const QString& name) const;
    QStringList Columns(const TableRef& ref) const;

    // Creates every <name>.sql of the folder as the TEMP view <name>. A query may read other
    // saved queries, and may hold list placeholders {{list:template}} that expand to one piece per
    // item of the list that lists/<list>.sql selects (see platform/db/query_lists.h).
    Status CreateSavedQueries(const QString& viewsDir);

    // The name of the front database's link table, and the statement that creates it.
    static QString LinkTableName();
    static QString LinkTableDdl();

private:
    Status Configure();
    // Returns the failure of a statement, after forgetting the names read.
    Status Failure(const Status& status) const;
    Status ApplySchemaPragmas(const QString& schema);
    // The tables of the files that hold `tables`, one for each file (none for TEMP tables).
    QList<TableRef> WriteTargets(const QStringList& tables) const;
    // Takes the write lock of the files of `targets`.
    Status LockForWriting(const QList<TableRef>& targets);
    // Applies one link, making its view when it needs one.
    Status ApplyLink(const Link& link);
    // Checks a link whose source `file` is attached and records where it leads; `viewScript`
    // receives the statements of its TEMP view when its name does not find its table by itself.
    Status PrepareLink(const Link& link, const QString& file, QString& viewScript);
    // The TEMP view of a link (with triggers that write through it, where it can be written).
    Status LinkViewScript(const Link& link, const TableRef& target, QString& sql);
    QStringList SchemasHolding(const QString& table) const { return names_.Holding(table); }
    // The stored spelling of a table (or view) in one schema; empty when it has none.
    QString NameIn(const QString& schema, const QString& name, bool tablesOnly = false) const
    {
        return names_.NameIn(schema, name, tablesOnly);
    }
    // Attaches a file of the database folder once, under its name without extension.
    Status AttachSource(const QString& file);
    QString SourceFile(const QString& sourcePath, Status& status) const;
    // The first column of the rows of the query in `file`, as texts.
    Status ReadList(const QString& file, QStringList& items) const;

    sqlite3* db_ = nullptr;
    OpenMode mode_ = OpenMode::ReadWrite;
    QString path_;
    int depth_ = 0;
    QHash<QString, QString> attached_; // canonical file path -> schema
    QList<Link> links_;
    QHash<QString, TableRef> linkTargets_; // link name folded as SQLite folds it -> table
    mutable SchemaNames names_;
};

// SQL text of a quoted identifier.
QString QuoteId(const QString& name);
// True when a name read from data may be used as an identifier (letters, digits, "_",
// Japanese characters; no quotes, blanks or punctuation).
bool IsSafeIdentifier(const QString& name);
// True when a file name read from data names a file of one folder: no folder part, not "." or "..".
bool IsPlainFileName(const QString& name);
// The file of `folder` whose name equals `name` without regard to case, or folder/name.
QString ResolveDbFile(const QString& folder, const QString& name);

// RAII transaction: rolls back unless committed. `writes` as for Connection::BeginTrans.
class TransGuard {
public:
    explicit TransGuard(Connection& con, const QStringList& writes = {});
    ~TransGuard();
    TransGuard(const TransGuard&) = delete;
    TransGuard& operator=(const TransGuard&) = delete;

    const Status& status() const { return status_; }
    bool ok() const { return status_.ok(); }
    Status Commit();

private:
    Connection& con_;
    Status status_;
    bool open_ = false;
};

} // namespace db
