#include "platform/db/connection.h"

#include "platform/db/query_lists.h"
#include "platform/db/rebuilt_files.h"
#include "platform/db/sql_functions.h"
#include "platform/db/statement.h"

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <functional>

namespace db {

namespace {

constexpr int kBusyTimeoutMs = 10000;

Status Failed(sqlite3* handle, int rc)
{
    return Status::failure(QString::fromUtf8(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc)), rc);
}

// A saved query waiting to be created.
struct Pending {
    QString name;
    QString text; // as written, before its placeholders were expanded
    QString sql;
    Status last;
};

// Orders the queries so that each comes after the queries whose names its text holds as words,
// otherwise keeping their order. Words are compared as SQLite compares names; a word that only
// looks like a query's name (a column, say) orders needlessly but never wrongly. A cycle keeps the
// queries on it in their order, and their creation then reports what it finds.
void OrderByReads(QList<Pending>& pending)
{
    QHash<QString, qsizetype> index;
    for (qsizetype i = 0; i < pending.size(); ++i)
        index.insert(SchemaNames::Fold(pending[i].name), i);
    QList<QList<qsizetype>> reads(pending.size());
    QString word; // folded as SchemaNames::Fold folds
    for (qsizetype i = 0; i < pending.size(); ++i) {
        // The lists expand to column names, never to the names of queries.
        const QString& sql = pending[i].text;
        for (qsizetype at = 0; at < sql.size();) {
            if (!(sql[at].isLetterOrNumber() || sql[at] == QLatin1Char('_'))) {
                ++at;
                continue;
            }
            qsizetype end = at;
            word.clear();
            for (; end < sql.size() && (sql[end].isLetterOrNumber() || sql[end] == QLatin1Char('_')); ++end)
                word += sql[end] >= QLatin1Char('A') && sql[end] <= QLatin1Char('Z') ? QChar(sql[end].unicode() + 32) : sql[end];
            const auto it = index.constFind(word);
            if (it != index.constEnd() && *it != i && !reads[i].contains(*it))
                reads[i] << *it;
            at = end;
        }
    }
    QList<Pending> ordered;
    QList<int> state(pending.size(), 0); // 0 waiting, 1 being placed, 2 placed
    const std::function<void(qsizetype)> place = [&](qsizetype i) {
        if (state[i] != 0)
            return;
        state[i] = 1;
        for (qsizetype read : reads[i])
            place(read);
        state[i] = 2;
        ordered << pending[i];
    };
    for (qsizetype i = 0; i < pending.size(); ++i)
        place(i);
    pending = ordered;
}

} // namespace

QString QuoteId(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool IsSafeIdentifier(const QString& name)
{
    // ASCII letters, digits and "_", plus the Japanese blocks (kana, kanji, full- and
    // half-width forms) that the names of earlier data use.
    if (name.isEmpty() || name.size() > 128)
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        const bool allowed = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9')
            || u == u'_' || (u >= 0x3040 && u <= 0x30FF) || (u >= 0x3400 && u <= 0x9FFF) || (u >= 0xFF01 && u <= 0xFF9F);
        if (!allowed)
            return false;
    }
    return true;
}

bool IsPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

QString ResolveDbFile(const QString& folder, const QString& name)
{
    QDir dir(folder);
    const QString exact = dir.filePath(name);
    if (QFileInfo::exists(exact))
        return exact;
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return exact;
}

QString Connection::LinkTableName()
{
    return QStringLiteral("SVLinks");
}

QString Connection::LinkTableDdl()
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS main.%1 (LinkName TEXT NOT NULL PRIMARY KEY COLLATE NOCASE, "
                          "SourcePath TEXT NOT NULL, RemoteName TEXT NOT NULL)").arg(QuoteId(LinkTableName()));
}

Connection::Connection() = default;

Connection::~Connection()
{
    Close();
}

QString Connection::Folder() const
{
    return QFileInfo(path_).absolutePath();
}

Status Connection::Open(const QString& path, OpenMode mode)
{
    Close();
    // Opening a missing file would create an empty database in its place.
    if (mode != OpenMode::Create && !QFileInfo::exists(path))
        return Status::failure(QStringLiteral("no database file %1").arg(path), SQLITE_CANTOPEN);
    int flags = SQLITE_OPEN_FULLMUTEX;
    if (mode == OpenMode::ReadOnly)
        flags |= SQLITE_OPEN_READONLY;
    else if (mode == OpenMode::Create)
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    else
        flags |= SQLITE_OPEN_READWRITE;
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        Status s = Failed(handle, rc);
        sqlite3_close_v2(handle);
        return s;
    }
    db_ = handle;
    mode_ = mode == OpenMode::Create ? OpenMode::ReadWrite : mode;
    path_ = QFileInfo(path).absoluteFilePath();
    if (Status s = Configure(); !s) {
        Close();
        return s;
    }
    return Status::success();
}

Status Connection::OpenFront(const QString& path, OpenMode mode, const QString& viewsDir)
{
    if (Status s = Open(path, mode); !s)
        return s;
    // A link that cannot be applied is reported, but the rest of the connection stays usable:
    // the other links and the saved queries that do not need it are still made.
    const Status links = ApplyLinks();
    if (!viewsDir.isEmpty()) {
        if (Status s = CreateSavedQueries(viewsDir); !s && links)
            return s;
    }
    return links;
}

void Connection::Close()
{
    if (db_) {
        names_.Watch(nullptr);
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    depth_ = 0;
    attached_.clear();
    links_.clear();
    linkTargets_.clear();
    path_.clear();
}

Status Connection::Configure()
{
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    sqlite3_extended_result_codes(db_, 1);
    names_.Watch(db_);
    if (Status s = RegisterSqlFunctions(db_); !s)
        return s;
    return ApplySchemaPragmas(QStringLiteral("main"));
}

namespace {

QMutex rebuiltLock;

QStringList& RebuiltNames()
{
    static QStringList names;
    return names;
}

} // namespace

void SetRebuiltFiles(const QStringList& names)
{
    const QMutexLocker lock(&rebuiltLock);
    RebuiltNames() = names;
}

bool IsRebuiltFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QString name = QFileInfo(path).fileName();
    const QMutexLocker lock(&rebuiltLock);
    return RebuiltNames().contains(name, Qt::CaseInsensitive);
}

Status Connection::ApplySchemaPragmas(const QString& schema)
{
    if (mode_ == OpenMode::ReadOnly)
        return Status::success();
    const QString q = QuoteId(schema);
    // A file made again at every start loses nothing that a crash could cost: its journal stays
    // in memory and its writes are not synced. Every other file keeps a journal on disk and
    // syncs each commit, which also makes a commit across several of them atomic.
    const bool rebuilt = IsRebuiltFile(QString::fromUtf8(sqlite3_db_filename(db_, schema.toUtf8().constData())));
    const QString journal = rebuilt ? QStringLiteral("memory") : QStringLiteral("delete");
    QVariant mode;
    if (Status s = Scalar(QStringLiteral("PRAGMA %1.journal_mode=%2").arg(q, journal), mode); !s)
        return s;
    if (mode.toString().compare(journal, Qt::CaseInsensitive) != 0)
        return Status::failure(QStringLiteral("journal mode of %1 stays %2").arg(schema, mode.toString()));
    return Execute(QStringLiteral("PRAGMA %1.synchronous=%2").arg(q, rebuilt ? QStringLiteral("OFF") : QStringLiteral("FULL")));
}

Status Connection::Execute(const QString& sql, const QVariantList& params)
{
    Statement st;
    if (Status s = st.Prepare(db_, sql); !s)
        return Failure(s);
    if (Status s = st.Bind(params); !s)
        return s;
    int rc;
    while ((rc = st.Step()) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        return Failure(Failed(db_, rc));
    return Status::success();
}

Status Connection::ExecuteScript(const QString& sql)
{
    if (!db_)
        return Status::failure(QStringLiteral("connection is not open"));
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        Status s = Status::failure(QString::fromUtf8(error ? error : sqlite3_errstr(rc)), rc);
        sqlite3_free(error);
        return Failure(s);
    }
    return Status::success();
}

Status Connection::Scalar(const QString& sql, QVariant& value, const QVariantList& params)
{
    value = QVariant();
    Statement st;
    if (Status s = st.Prepare(db_, sql); !s)
        return Failure(s);
    if (Status s = st.Bind(params); !s)
        return s;
    const int rc = st.Step();
    if (rc == SQLITE_ROW) {
        value = st.Column(0);
        return Status::success();
    }
    if (rc != SQLITE_DONE)
        return Failure(Failed(db_, rc));
    return Status::success();
}

Status Connection::Failure(const Status& status) const
{
    // A name that SQLite did not find may have been dropped, or one found created, by another
    // connection since the names were read: they are read again at their next use.
    names_.ForgetAll();
    return status;
}

int Connection::Changes() const
{
    return db_ ? sqlite3_changes(db_) : 0;
}

qint64 Connection::LastInsertRowId() const
{
    return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}

Status Connection::BeginTrans(const QStringList& writes)
{
    const bool named = !writes.isEmpty() && mode_ != OpenMode::ReadOnly;
    // Found before the transaction begins: a file whose schema the transaction has read cannot
    // wait for its write lock any more (SQLite answers busy at once rather than risk a deadlock).
    const QList<TableRef> targets = named ? WriteTargets(writes) : QList<TableRef>();
    Status s;
    if (depth_ > 0)
        s = Execute(QStringLiteral("SAVEPOINT sv_%1").arg(depth_));
    else if (named)
        s = Execute(QStringLiteral("BEGIN DEFERRED"));
    else
        s = Execute(mode_ == OpenMode::ReadOnly ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
    if (!s)
        return s;
    ++depth_;
    if (named) {
        if (s = LockForWriting(targets); !s)
            RollbackTrans();
    }
    return s;
}

QList<TableRef> Connection::WriteTargets(const QStringList& tables) const
{
    QList<TableRef> targets;
    QStringList schemas;
    for (const QString& name : tables) {
        // A name that leads nowhere is not locked: the statement that writes it fails itself.
        const TableRef target = Resolve(name);
        if (!target.valid() || target.schema.compare(QLatin1String("temp"), Qt::CaseInsensitive) == 0
            || schemas.contains(target.schema, Qt::CaseInsensitive) || NameIn(target.schema, target.table, true).isEmpty())
            continue;
        targets << target;
        schemas << target.schema;
    }
    return targets;
}

Status Connection::LockForWriting(const QList<TableRef>& targets)
{
    for (const TableRef& target : targets) {
        // A delete that matches no row starts the file's write transaction, and so takes its
        // lock, before anything of the file was read: a busy file is waited for.
        const Status s = Execute(QStringLiteral("DELETE FROM %1.%2 WHERE 0").arg(QuoteId(target.schema), QuoteId(target.table)));
        // A table that another connection dropped is not locked: the statement that writes it
        // fails itself.
        if (!s && !NameIn(target.schema, target.table, true).isEmpty())
            return s;
    }
    return Status::success();
}

Status Connection::CommitTrans()
{
    if (depth_ == 0)
        return Status::failure(QStringLiteral("no transaction to commit"));
    Status s = depth_ == 1 ? Execute(QStringLiteral("COMMIT"))
                           : Execute(QStringLiteral("RELEASE sv_%1").arg(depth_ - 1));
    if (s)
        --depth_;
    return s;
}

Status Connection::RollbackTrans()
{
    if (depth_ == 0)
        return Status::failure(QStringLiteral("no transaction to roll back"));
    Status s;
    if (depth_ == 1) {
        s = Execute(QStringLiteral("ROLLBACK"));
        // A failed ROLLBACK still ends the transaction when SQLite has already rolled it back.
        if (!s && sqlite3_get_autocommit(db_))
            s = Status::success();
    } else {
        s = Execute(QStringLiteral("ROLLBACK TO sv_%1").arg(depth_ - 1));
        if (s)
            s = Execute(QStringLiteral("RELEASE sv_%1").arg(depth_ - 1));
    }
    --depth_;
    return s;
}

Status Connection::Attach(const QString& filePath, const QString& schema)
{
    if (!QFileInfo::exists(filePath))
        return Status::failure(QStringLiteral("no database file %1").arg(filePath), SQLITE_CANTOPEN);
    const QString canonical = QFileInfo(filePath).canonicalFilePath();
    if (attached_.contains(canonical))
        return Status::success();
    if (depth_ > 0)
        return Status::failure(QStringLiteral("cannot attach inside a transaction"));
    if (Status s = Execute(QStringLiteral("ATTACH DATABASE ? AS %1").arg(QuoteId(schema)), {canonical}); !s)
        return s;
    attached_.insert(canonical, schema);
    return ApplySchemaPragmas(schema);
}

QStringList Connection::Schemas() const
{
    return names_.Schemas();
}

Status Connection::AttachSource(const QString& file)
{
    if (attached_.contains(file))
        return Status::success();
    const QString schema = QFileInfo(file).completeBaseName();
    if (!IsSafeIdentifier(schema))
        return Status::failure(QStringLiteral("unusable file name %1").arg(file));
    QString unique = schema;
    for (int n = 2; Schemas().contains(unique, Qt::CaseInsensitive); ++n)
        unique = schema + QString::number(n);
    return Attach(file, unique);
}

bool Connection::HasTable(const QString& name) const
{
    return Resolve(name).valid();
}

TableRef Connection::Resolve(const QString& name) const
{
    const auto it = linkTargets_.constFind(SchemaNames::Fold(name));
    if (it != linkTargets_.constEnd())
        return *it;
    // SQLite looks in temp, then main, then the attached files in order. A name found nowhere
    // is looked for once more in names read again: another connection may have created it.
    for (const bool again : {false, true}) {
        if (again)
            names_.ForgetAll();
        for (const QString& schema : Schemas()) {
            const QString stored = NameIn(schema, name);
            if (!stored.isEmpty())
                return {schema, stored};
        }
    }
    return {};
}

QStringList Connection::Columns(const TableRef& ref) const
{
    QStringList columns;
    Statement st;
    if (!st.Prepare(db_, QStringLiteral("PRAGMA %1.table_info(%2)").arg(QuoteId(ref.schema), QuoteId(ref.table))))
        return columns;
    while (st.Step() == SQLITE_ROW)
        columns << st.Column(1).toString();
    return columns;
}

QString Connection::SourceFile(const QString& sourcePath, Status& status) const
{
    const QString folder = Folder();
    QString file;
    if (QDir::isAbsolutePath(sourcePath)) {
        const QFileInfo info(sourcePath);
        if (QFileInfo(info.absolutePath()).canonicalFilePath() != QFileInfo(folder).canonicalFilePath()) {
            status = Status::failure(QStringLiteral("link source %1 lies outside the database folder").arg(sourcePath));
            return {};
        }
        file = ResolveDbFile(folder, info.fileName());
    } else {
        if (sourcePath.contains(QLatin1Char('/')) || sourcePath.contains(QLatin1Char('\\'))
            || sourcePath == QLatin1String("..") || sourcePath == QLatin1String(".") || sourcePath.isEmpty()) {
            status = Status::failure(QStringLiteral("link source %1 is not a file of the database folder").arg(sourcePath));
            return {};
        }
        file = ResolveDbFile(folder, sourcePath);
    }
    if (!QFileInfo::exists(file)) {
        status = Status::failure(QStringLiteral("no database file %1").arg(file), SQLITE_CANTOPEN);
        return {};
    }
    status = Status::success();
    return QFileInfo(file).canonicalFilePath();
}

Status Connection::StoredLinks(QList<Link>& rows) const
{
    rows.clear();
    if (NameIn(QStringLiteral("main"), LinkTableName(), true).isEmpty())
        return Status::success();
    Statement st;
    if (Status s = st.Prepare(db_, QStringLiteral("SELECT LinkName, SourcePath, RemoteName FROM main.%1 ORDER BY rowid")
                                       .arg(QuoteId(LinkTableName())));
        !s)
        return s;
    int rc;
    while ((rc = st.Step()) == SQLITE_ROW)
        rows.append({st.Column(0).toString(), st.Column(1).toString(), st.Column(2).toString()});
    return rc == SQLITE_DONE ? Status::success() : Failed(db_, rc);
}

Status Connection::StoreLinks(const QList<Link>& rows)
{
    TransGuard tx(*this);
    Status s = tx.status();
    if (s)
        s = Execute(LinkTableDdl());
    for (const Link& link : rows) {
        if (s)
            s = Execute(QStringLiteral("INSERT OR IGNORE INTO main.%1 (LinkName, SourcePath, RemoteName) VALUES (?, ?, ?)")
                            .arg(QuoteId(LinkTableName())),
                        {link.linkName, link.sourcePath, link.remoteName});
    }
    if (s)
        s = tx.Commit();
    return s;
}

Status Connection::ApplyLinks()
{
    links_.clear();
    linkTargets_.clear();
    QList<Link> rows;
    if (Status s = StoredLinks(rows); !s)
        return s;
    // Many links share a source: each one is looked up in the folder once.
    struct Source {
        QString file;
        Status status;
    };
    QHash<QString, Source> sources;
    const auto sourceOf = [&](const Link& link) -> const Source& {
        auto it = sources.find(link.sourcePath);
        if (it == sources.end()) {
            Source source;
            source.file = SourceFile(link.sourcePath, source.status);
            it = sources.insert(link.sourcePath, source);
        }
        return *it;
    };
    // Attach every source first, so that a name held by several files is known to be ambiguous.
    Status result;
    for (const Link& link : rows) {
        const Source& source = sourceOf(link);
        const Status s = source.status ? AttachSource(source.file) : source.status;
        if (!s && result)
            result = Status::failure(QStringLiteral("link %1: %2").arg(link.linkName, s.message), s.code);
    }
    // The views of all links are made by one script in one transaction; the names they take are
    // known before, so each link sees the views of the links before it.
    QList<QString> scripts;
    for (const Link& link : rows) {
        const Source& source = sourceOf(link);
        QString script;
        Status s = source.status ? PrepareLink(link, source.file, script) : source.status;
        if (s && !script.isEmpty()) {
            names_.Created(QStringLiteral("temp"), link.linkName, false);
            scripts << script;
        }
        if (!s && result)
            result = s.message.startsWith(QLatin1String("link ")) ? s
                : Status::failure(QStringLiteral("link %1: %2").arg(link.linkName, s.message), s.code);
    }
    if (scripts.isEmpty())
        return result;
    const SchemaNames::OwnViews own(names_);
    if (depth_ == 0 && Execute(QStringLiteral("BEGIN"))) {
        if (ExecuteScript(scripts.join(QString())) && Execute(QStringLiteral("COMMIT")))
            return result;
        Execute(QStringLiteral("ROLLBACK"));
    }
    // One of them failed: they are made one by one, and the first failure is reported.
    names_.Forget(QStringLiteral("temp"));
    for (const QString& script : scripts) {
        if (Status s = ExecuteScript(script); !s && result)
            result = s;
    }
    names_.Forget(QStringLiteral("temp"));
    return result;
}

Status Connection::ApplyLink(const Link& link)
{
    Status s;
    const QString file = SourceFile(link.sourcePath, s);
    if (!s)
        return Status::failure(QStringLiteral("link %1: %2").arg(link.linkName, s.message), s.code);
    QString script;
    if (s = PrepareLink(link, file, script); !s || script.isEmpty())
        return s;
    const SchemaNames::OwnViews own(names_);
    s = ExecuteScript(script);
    if (s)
        names_.Created(QStringLiteral("temp"), link.linkName, false);
    else
        names_.Forget(QStringLiteral("temp")); // the view may have been made without its triggers
    return s;
}

Status Connection::PrepareLink(const Link& link, const QString& file, QString& viewScript)
{
    viewScript.clear();
    if (!IsSafeIdentifier(link.linkName) || !IsSafeIdentifier(link.remoteName))
        return Status::failure(QStringLiteral("link %1: unusable name").arg(link.linkName));
    if (!attached_.contains(file))
        return Status::failure(QStringLiteral("link %1: source not attached").arg(link.linkName));
    const QString schema = attached_.value(file);

    const TableRef target{schema, NameIn(schema, link.remoteName, true)};
    if (!target.valid())
        return Status::failure(QStringLiteral("link %1: no table %2 in %3").arg(link.linkName, link.remoteName, schema));
    links_.append(link);
    linkTargets_.insert(SchemaNames::Fold(link.linkName), target);

    const bool sameName = link.linkName.compare(link.remoteName, Qt::CaseInsensitive) == 0;
    const QStringList holders = SchemasHolding(link.linkName);
    if (sameName && holders.size() == 1 && holders.first() == schema)
        return Status::success();
    if (holders.contains(QStringLiteral("temp")))
        return Status::success(); // the view exists already
    return LinkViewScript(link, target, viewScript);
}

Status Connection::LinkViewScript(const Link& link, const TableRef& target, QString& sql)
{
    const QString view = QuoteId(link.linkName);
    const QString source = QuoteId(target.schema) + QLatin1Char('.') + QuoteId(target.table);
    sql = QStringLiteral("CREATE TEMP VIEW %1 AS SELECT * FROM %2;\n").arg(view, source);
    // Statements inside a trigger name their table without the schema; a TEMP trigger finds it
    // in any attached file. So the view can be written through only when the table's name is
    // found in its own file alone.
    const bool writable = mode_ == OpenMode::ReadWrite && SchemasHolding(target.table) == QStringList{target.schema};
    if (!writable)
        return Status::success();
    struct Column {
        QString name;
        QString defaultSql;
        bool key = false;
    };
    QList<Column> columns;
    {
        Statement st;
        if (Status s = st.Prepare(db_, QStringLiteral("PRAGMA %1.table_info(%2)")
                                           .arg(QuoteId(target.schema), QuoteId(target.table))); !s)
            return s;
        while (st.Step() == SQLITE_ROW)
            columns.append({st.Column(1).toString(), st.Column(4).toString(), st.Column(5).toInt() > 0});
    }
    const QString table = QuoteId(target.table);
    QStringList names, values, sets, keys, all;
    for (const Column& c : columns) {
        const QString q = QuoteId(c.name);
        names << q;
        values << (c.defaultSql.isEmpty() ? QStringLiteral("NEW.%1").arg(q)
                                          : QStringLiteral("coalesce(NEW.%1, %2)").arg(q, c.defaultSql));
        sets << QStringLiteral("%1 = NEW.%1").arg(q);
        all << QStringLiteral("%1 IS OLD.%1").arg(q);
        if (c.key)
            keys << QStringLiteral("%1 IS OLD.%1").arg(q);
    }
    // Rows are found by their key, or, in a table without one, by all their values.
    const QString where = keys.isEmpty()
        ? QStringLiteral("rowid = (SELECT rowid FROM %1 WHERE %2 LIMIT 1)").arg(table, all.join(QLatin1String(" AND ")))
        : keys.join(QLatin1String(" AND "));
    const QString base = QStringLiteral("sv_link_%1").arg(linkTargets_.size());
    sql += QStringLiteral("CREATE TEMP TRIGGER %1 INSTEAD OF INSERT ON %2 BEGIN INSERT INTO %3(%4) VALUES(%5); END;\n")
               .arg(QuoteId(base + QStringLiteral("_ins")), view, table, names.join(QLatin1String(", ")),
                    values.join(QLatin1String(", ")));
    sql += QStringLiteral("CREATE TEMP TRIGGER %1 INSTEAD OF UPDATE ON %2 BEGIN UPDATE %3 SET %4 WHERE %5; END;\n")
               .arg(QuoteId(base + QStringLiteral("_upd")), view, table, sets.join(QLatin1String(", ")), where);
    sql += QStringLiteral("CREATE TEMP TRIGGER %1 INSTEAD OF DELETE ON %2 BEGIN DELETE FROM %3 WHERE %4; END;\n")
               .arg(QuoteId(base + QStringLiteral("_del")), view, table, where);
    return Status::success();
}

Status Connection::CreateLink(const Link& link)
{
    if (!IsSafeIdentifier(link.linkName) || !IsSafeIdentifier(link.remoteName))
        return Status::failure(QStringLiteral("link %1: unusable name").arg(link.linkName));
    // A name exists when it is a link, a table of the front database itself or a TEMP view; a
    // table that an attached data file happens to hold is not a name of the front database.
    const QStringList holders = SchemasHolding(link.linkName);
    if (linkTargets_.contains(SchemaNames::Fold(link.linkName)) || holders.contains(QStringLiteral("main"))
        || holders.contains(QStringLiteral("temp")))
        return Status::success();
    Status s;
    const QString file = SourceFile(link.sourcePath, s);
    if (!s)
        return s;
    if (Status a = AttachSource(file); !a)
        return a;
    // Sources of the database folder are stored by name, so the folder can move. Only a link
    // that works is stored: a stored link that cannot be applied would fail every later open.
    const QString stored = QFileInfo(file).fileName();
    if (Status a = ApplyLink({link.linkName, stored, link.remoteName}); !a)
        return a;
    if (Status e = Execute(LinkTableDdl()); !e)
        return e;
    return Execute(QStringLiteral("INSERT OR IGNORE INTO main.%1 (LinkName, SourcePath, RemoteName) VALUES (?, ?, ?)")
                       .arg(QuoteId(LinkTableName())), {link.linkName, stored, link.remoteName});
}

Status Connection::AddConnectionLink(const Link& link)
{
    if (!IsSafeIdentifier(link.linkName) || !IsSafeIdentifier(link.remoteName))
        return Status::failure(QStringLiteral("link %1: unusable name").arg(link.linkName));
    if (linkTargets_.contains(SchemaNames::Fold(link.linkName)))
        return Status::failure(QStringLiteral("link %1 exists already").arg(link.linkName));
    Status s;
    const QString file = SourceFile(link.sourcePath, s);
    if (!s)
        return s;
    if (Status a = AttachSource(file); !a)
        return a;
    const QString schema = attached_.value(file);
    for (const QString& holder : SchemasHolding(link.linkName)) {
        if (holder != schema)
            return Status::failure(QStringLiteral("link %1: the name is taken in %2").arg(link.linkName, holder));
    }
    return ApplyLink({link.linkName, QFileInfo(file).fileName(), link.remoteName});
}

Status Connection::CreateSavedQueries(const QString& viewsDir)
{
    QDir dir(viewsDir);
    if (!dir.exists())
        return Status::failure(QStringLiteral("no folder of saved queries %1").arg(viewsDir));
    QList<Pending> pending;
    // The lists that placeholders name are read once for all queries of this call.
    QHash<QString, QStringList> lists;
    const ListSource source = [&](const QString& name, QStringList& items) {
        if (const auto it = lists.constFind(name); it != lists.constEnd()) {
            items = *it;
            return Status::success();
        }
        if (!IsSafeIdentifier(name))
            return Status::failure(QStringLiteral("unusable list name %1").arg(name));
        if (Status s = ReadList(dir.filePath(QStringLiteral("lists/%1.sql").arg(name)), items); !s)
            return Status::failure(QStringLiteral("list %1: %2").arg(name, s.message), s.code);
        lists.insert(name, items);
        return Status::success();
    };
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& fileName : files) {
        QFile f(dir.filePath(fileName));
        if (!f.open(QIODevice::ReadOnly))
            return Status::failure(QStringLiteral("cannot read %1").arg(f.fileName()));
        const QString name = QFileInfo(fileName).completeBaseName();
        if (!IsSafeIdentifier(name))
            return Status::failure(QStringLiteral("unusable view name %1").arg(name));
        QString body = QString::fromUtf8(f.readAll()).trimmed();
        while (body.endsWith(QLatin1Char(';')))
            body.chop(1);
        const QString text = body;
        if (Status s = ExpandListPlaceholders(body, source); !s)
            return Status::failure(QStringLiteral("saved query %1: %2").arg(name, s.message), s.code);
        pending.append({name, text, QStringLiteral("CREATE TEMP VIEW %1 AS\n%2").arg(QuoteId(name), body), {}});
    }
    // Inside an open transaction the views join it; otherwise they are made in one of their own,
    // which locks the files and checks their schemas once for all views.
    const bool own = depth_ == 0;
    if (own) {
        if (Status s = Execute(QStringLiteral("BEGIN")); !s)
            return s;
    }
    const SchemaNames::OwnViews ownViews(names_);
    // Ordered so that each view comes after the views it reads, they are made by one script. A
    // script that fails made nothing (a savepoint takes it back), and the views are made one by one.
    OrderByReads(pending);
    QString script;
    for (const Pending& p : pending)
        script += p.sql + QStringLiteral("\n;\n"); // a query may end in a line comment
    if (Execute(QStringLiteral("SAVEPOINT sv_views"))) {
        if (ExecuteScript(script)) {
            for (const Pending& p : pending)
                names_.Created(QStringLiteral("temp"), p.name, false);
            pending.clear();
        } else {
            Execute(QStringLiteral("ROLLBACK TO sv_views"));
        }
        Execute(QStringLiteral("RELEASE sv_views"));
    }
    // Create what can be created until nothing more succeeds.
    bool progress = true;
    while (!pending.isEmpty() && progress) {
        progress = false;
        for (qsizetype i = 0; i < pending.size();) {
            Status s = Execute(pending[i].sql);
            if (s) {
                names_.Created(QStringLiteral("temp"), pending[i].name, false);
                pending.removeAt(i);
                progress = true;
            } else {
                pending[i].last = s;
                ++i;
            }
        }
    }
    if (own) {
        if (Status s = Execute(QStringLiteral("COMMIT")); !s) {
            Execute(QStringLiteral("ROLLBACK"));
            names_.Forget(QStringLiteral("temp"));
            return s;
        }
    }
    if (!pending.isEmpty())
        return Status::failure(QStringLiteral("saved query %1: %2").arg(pending.first().name, pending.first().last.message),
                               pending.first().last.code);
    return Status::success();
}

Status Connection::ReadList(const QString& file, QStringList& items) const
{
    items.clear();
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return Status::failure(QStringLiteral("cannot read %1").arg(file));
    Statement st;
    if (Status s = st.Prepare(db_, QString::fromUtf8(f.readAll()).trimmed()); !s)
        return s;
    int rc;
    while ((rc = st.Step()) == SQLITE_ROW)
        items << st.Column(0).toString();
    if (rc != SQLITE_DONE)
        return Failed(db_, rc);
    return Status::success();
}

TransGuard::TransGuard(Connection& con, const QStringList& writes) : con_(con)
{
    status_ = con_.BeginTrans(writes);
    open_ = status_.ok();
}

TransGuard::~TransGuard()
{
    if (open_)
        con_.RollbackTrans();
}

Status TransGuard::Commit()
{
    if (!open_)
        return status_.ok() ? Status::failure(QStringLiteral("transaction already ended")) : status_;
    open_ = false;
    Status s = con_.CommitTrans();
    if (!s) {
        con_.RollbackTrans();
        status_ = s;
    }
    return s;
}

} // namespace db
