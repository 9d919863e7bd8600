#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

struct sqlite3;

namespace db {

// The table and view names of one connection's schemas (main, temp and the attached files), each
// schema's read once from its sqlite_master and answered from memory afterwards: resolving the
// links of a front database asks for hundreds of names across a dozen files.
//
// Names compare as SQLite compares identifiers: ASCII letters without regard to case, every
// other character exactly. What the connection's own statements change is followed: creating,
// dropping or renaming a table or view makes its schema be read again at its next use; attaching
// or detaching a file, or rolling back, makes every schema be. A file whose tables another
// connection changes is read again when this connection attaches it again.
class SchemaNames {
public:
    SchemaNames() = default;
    ~SchemaNames();
    SchemaNames(const SchemaNames&) = delete;
    SchemaNames& operator=(const SchemaNames&) = delete;

    // Follows the statements of `handle`; nullptr stops following and forgets every name.
    void Watch(sqlite3* handle);

    // The schemas in SQLite's order: main, temp once it exists, the attached files.
    QStringList Schemas();
    // The stored spelling of a table (or a view, unless `tablesOnly`) of one schema; empty when
    // it has none.
    QString NameIn(const QString& schema, const QString& name, bool tablesOnly = false);
    // The schemas that hold a table or view of that name, in SQLite's order.
    QStringList Holding(const QString& name);

    // While one lives, the connection's creation of TEMP views is not followed: the caller makes
    // views itself and records each one that it made with Created (or calls Forget on failure).
    class OwnViews {
    public:
        explicit OwnViews(SchemaNames& names) : names_(names) { ++names_.ownViews_; }
        ~OwnViews() { --names_.ownViews_; }
        OwnViews(const OwnViews&) = delete;
        OwnViews& operator=(const OwnViews&) = delete;

    private:
        SchemaNames& names_;
    };
    void Created(const QString& schema, const QString& name, bool table);
    // The names of `schema` are read again at their next use.
    void Forget(const QString& schema);
    // Every schema and its names are read again at their next use.
    void ForgetAll();

    // A name as SQLite compares it: ASCII upper-case letters folded to lower case.
    static QString Fold(const QString& name);

private:
    struct Entry {
        QString stored;
        bool table = false;
    };
    using Names = QHash<QString, Entry>; // folded name -> entry

    const Names& NamesOf(const QString& schema);
    QString Find(const QString& schema, const QString& folded, bool tablesOnly);
    static int Authorize(void* self, int action, const char* a3, const char* a4, const char* schema,
                         const char* trigger);

    sqlite3* db_ = nullptr;
    QStringList schemas_;
    bool schemasKnown_ = false;
    QHash<QString, Names> names_; // folded schema -> its names
    int ownViews_ = 0;
};

} // namespace db
