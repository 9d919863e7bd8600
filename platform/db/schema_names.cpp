#include "platform/db/schema_names.h"

#include "platform/db/connection.h"
#include "platform/db/statement.h"

#include <sqlite3.h>

namespace db {

SchemaNames::~SchemaNames()
{
    Watch(nullptr);
}

void SchemaNames::Watch(sqlite3* handle)
{
    if (db_)
        sqlite3_set_authorizer(db_, nullptr, nullptr);
    db_ = handle;
    if (db_)
        sqlite3_set_authorizer(db_, &SchemaNames::Authorize, this);
    ForgetAll();
}

QString SchemaNames::Fold(const QString& name)
{
    QString folded = name;
    for (QChar& c : folded) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return folded;
}

void SchemaNames::Forget(const QString& schema)
{
    names_.remove(Fold(schema));
}

void SchemaNames::ForgetAll()
{
    names_.clear();
    schemas_.clear();
    schemasKnown_ = false;
}

void SchemaNames::Created(const QString& schema, const QString& name, bool table)
{
    // Only a schema whose names were read is kept up to date; another one is read when needed.
    const auto it = names_.find(Fold(schema));
    if (it != names_.end())
        it->insert(Fold(name), {name, table});
    // TEMP comes into being with its first object.
    if (schemasKnown_ && !schemas_.contains(schema, Qt::CaseInsensitive))
        schemasKnown_ = false;
}

QStringList SchemaNames::Schemas()
{
    if (schemasKnown_ || !db_)
        return schemas_;
    Statement st;
    if (!st.Prepare(db_, QStringLiteral("PRAGMA database_list")))
        return {};
    QStringList schemas;
    int rc;
    while ((rc = st.Step()) == SQLITE_ROW)
        schemas << st.Column(1).toString();
    if (rc != SQLITE_DONE)
        return schemas;
    schemas_ = schemas;
    schemasKnown_ = true;
    return schemas_;
}

const SchemaNames::Names& SchemaNames::NamesOf(const QString& schema)
{
    static const Names none;
    const QString key = Fold(schema);
    if (const auto it = names_.constFind(key); it != names_.constEnd())
        return *it;
    if (!db_)
        return none;
    Statement st;
    const QString master = key == QLatin1String("temp") ? QStringLiteral("sqlite_temp_master")
                                                        : QuoteId(schema) + QStringLiteral(".sqlite_master");
    // A schema that does not exist (TEMP before its first object) has no names; it is asked
    // again once something creates or attaches it.
    if (!st.Prepare(db_, QStringLiteral("SELECT name, type FROM %1 WHERE type IN ('table', 'view')").arg(master)))
        return none;
    Names names;
    int rc;
    while ((rc = st.Step()) == SQLITE_ROW) {
        const QString name = st.Column(0).toString();
        names.insert(Fold(name), {name, st.Column(1).toString() == QLatin1String("table")});
    }
    if (rc != SQLITE_DONE)
        return none; // a file that could not be read is read again at the next question
    return *names_.insert(key, names);
}

QString SchemaNames::NameIn(const QString& schema, const QString& name, bool tablesOnly)
{
    return Find(schema, Fold(name), tablesOnly);
}

QString SchemaNames::Find(const QString& schema, const QString& folded, bool tablesOnly)
{
    const Names& names = NamesOf(schema);
    const auto it = names.constFind(folded);
    if (it == names.constEnd() || (tablesOnly && !it->table))
        return {};
    return it->stored;
}

QStringList SchemaNames::Holding(const QString& name)
{
    const QString folded = Fold(name);
    QStringList holders;
    for (const QString& schema : Schemas()) {
        if (!Find(schema, folded, false).isEmpty())
            holders << schema;
    }
    return holders;
}

int SchemaNames::Authorize(void* self, int action, const char* a3, const char* /*a4*/, const char* schema,
                           const char* /*trigger*/)
{
    auto* names = static_cast<SchemaNames*>(self);
    const auto forgetSchema = [&](const char* which) {
        if (which)
            names->Forget(QString::fromUtf8(which));
        else
            names->ForgetAll();
    };
    switch (action) {
    case SQLITE_CREATE_TEMP_VIEW:
        if (names->ownViews_ > 0)
            break;
        [[fallthrough]];
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_TEMP_VIEW:
        // TEMP may come into being with it.
        names->Forget(QStringLiteral("temp"));
        names->schemasKnown_ = false;
        break;
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_VIEW:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_VIEW:
    case SQLITE_CREATE_VTABLE:
    case SQLITE_DROP_VTABLE:
        forgetSchema(schema);
        break;
    case SQLITE_ALTER_TABLE:
        forgetSchema(a3); // the schema comes third here
        break;
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
        names->ForgetAll();
        break;
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
        // A rollback takes back whatever the transaction created or dropped.
        if (a3 && qstrcmp(a3, "ROLLBACK") == 0)
            names->ForgetAll();
        break;
    default:
        break;
    }
    return SQLITE_OK;
}

} // namespace db
