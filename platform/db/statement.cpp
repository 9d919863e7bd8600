/*
 * Wraps the life of one prepared statement: Prepare compiles it, Bind or BindAt fills its
 * parameters, Step moves through the rows, the Column readers take values from the current row,
 * and Reset readies it for another run. Values pass through ToStorable on the way in; on the way
 * out, readers take the stored type directly when it matches and otherwise convert through the
 * ValueAs functions. Failures come back as a Status or a SQLite code.
 */
#include "platform/db/statement.h"

#include <sqlite3.h>

#include <QDate>
#include <QDateTime>
#include <QLocale>

namespace db {

Statement::~Statement()
{
    sqlite3_finalize(stmt_);
}

Statement::Statement(Statement&& other) noexcept : db_(other.db_), stmt_(other.stmt_)
{
    // The source must let go of the pointer, or both destructors would finalize the same
    // statement.
    other.stmt_ = nullptr;
}

Statement& Statement::operator=(Statement&& other) noexcept
{
    // Without this check, assigning an object to itself would finalize the statement it is about
    // to keep.
    if (this != &other) {
        sqlite3_finalize(stmt_);
        db_ = other.db_;
        stmt_ = other.stmt_;
        other.stmt_ = nullptr;
    }
    return *this;
}

Status Statement::Prepare(sqlite3* handle, const QString& sql)
{
    // Finalizing nullptr does nothing, so this serves both a first use and a reuse. Clearing the
    // pointer at once means a failure below leaves the object unprepared, not holding a dead
    // statement.
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    db_ = handle;
    if (!handle)
        return Status::failure(QStringLiteral("connection is not open"));
    const QByteArray text = sql.toUtf8();
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &stmt_, &tail);
    if (rc != SQLITE_OK)
        return Status::failure(QString::fromUtf8(sqlite3_errmsg(handle)), rc);
    // SQLite reports success but yields no statement when the text holds only blanks or comments.
    if (!stmt_)
        return Status::failure(QStringLiteral("empty statement"));
    // Anything after the first statement would be silently ignored: refuse it instead.
    for (; tail && *tail; ++tail) {
        // Semicolons and blanks may follow, so "SELECT 1; " passes while "SELECT 1; SELECT 2"
        // stops at the second S and is refused.
        if (*tail == ';' || *tail == ' ' || *tail == '\n' || *tail == '\r' || *tail == '\t')
            continue;
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        return Status::failure(QStringLiteral("more than one statement"));
    }
    return Status::success();
}

QVariant ToStorable(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        // Matches the layout of the SQL function now(), so stored times and now() compare
        // correctly as plain text. Fractions of a second are dropped.
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default:
        return value;
    }
}

QString ValueAsText(const QVariant& value)
{
    if (value.typeId() == QMetaType::Double) {
        // Stored REAL values print without a binary tail ("0.1", not "0.10000000000000001").
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    }
    return value.toString();
}

int ValueAsInteger(const QVariant& value)
{
    // Text goes through double so that decimals are accepted: " 12.7 " gives 12, the fraction
    // being cut off. Text that spells no number gives 0.
    if (value.typeId() == QMetaType::QString)
        return int(value.toString().trimmed().toDouble());
    return int(value.toLongLong());
}

qint64 ValueAsLargeInt(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString)
        return qint64(value.toString().trimmed().toDouble());
    return value.toLongLong();
}

double ValueAsFloat(const QVariant& value)
{
    return value.toDouble();
}

Status Statement::BindAt(int index, const QVariant& raw)
{
    // Converting first means Booleans arrive below as integers and dates as text, so the switch
    // needs no cases for them.
    const QVariant value = ToStorable(raw);
    int rc = SQLITE_OK;
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(stmt_, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::UChar:
            rc = sqlite3_bind_int64(stmt_, index, value.toLongLong());
            break;
        case QMetaType::ULongLong:
        case QMetaType::ULong:
            rc = sqlite3_bind_int64(stmt_, index, qint64(value.toULongLong()));
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt_, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // The blob and text buffers are locals, so SQLite has to take its own copy: the
            // statement is stepped after they are gone.
            rc = sqlite3_bind_blob64(stmt_, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                     SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text64(stmt_, index, text.constData(), sqlite3_uint64(text.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        return Status::failure(QString::fromUtf8(sqlite3_errmsg(db_)), rc);
    return Status::success();
}

Status Statement::Bind(const QVariantList& params)
{
    if (!stmt_)
        return Status::failure(QStringLiteral("statement is not prepared"));
    const int expected = sqlite3_bind_parameter_count(stmt_);
    // SQLite treats an unbound parameter as NULL without complaint, so a wrong count is refused
    // before anything is bound.
    if (params.size() != expected)
        return Status::failure(QStringLiteral("%1 values for %2 parameters").arg(params.size()).arg(expected));
    for (int i = 0; i < params.size(); ++i) {
        // SQLite counts parameters from 1, so params[0] goes to index 1. The first failure ends
        // the loop, leaving earlier values bound.
        if (Status s = BindAt(i + 1, params[i]); !s)
            return s;
    }
    return Status::success();
}

int Statement::ParameterIndex(const QString& name) const
{
    // SQLite expects the name with its prefix, such as ":id", and answers 0 when there is none; 0
    // is never a valid index.
    return stmt_ ? sqlite3_bind_parameter_index(stmt_, name.toUtf8().constData()) : 0;
}

int Statement::Step()
{
    return stmt_ ? sqlite3_step(stmt_) : SQLITE_MISUSE;
}

void Statement::Reset()
{
    if (stmt_) {
        // Resetting alone keeps the old bindings, so they are cleared too; a parameter not bound
        // again is then NULL instead of the last run's value.
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
}

int Statement::ColumnCount() const
{
    return stmt_ ? sqlite3_column_count(stmt_) : 0;
}

QString Statement::ColumnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(stmt_, column));
}

int Statement::ColumnIndex(const QString& name) const
{
    // When several columns share a name, the leftmost wins.
    for (int c = 0; c < ColumnCount(); ++c) {
        if (ColumnName(c).compare(name, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

QVariant Statement::Column(int column) const
{
    // The type is that of this row's value, not the column's declaration, so one column may give
    // different types from row to row.
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt_, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt_, column));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column)),
                                          sqlite3_column_bytes(stmt_, column)));
    case SQLITE_BLOB:
        // QByteArray copies the bytes, which matters because SQLite's pointer lasts only until the
        // next step, reset or finalize.
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, column)),
                                   sqlite3_column_bytes(stmt_, column)));
    default:
        return {};
    }
}

bool Statement::ColumnIsNull(int column) const
{
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

int Statement::ColumnInt(int column) const
{
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER:
        return int(sqlite3_column_int64(stmt_, column));
    case SQLITE_NULL:
        return 0;
    default:
        return ValueAsInteger(Column(column));
    }
}

qint64 Statement::ColumnInt64(int column) const
{
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER:
        return sqlite3_column_int64(stmt_, column);
    case SQLITE_NULL:
        return 0;
    default:
        return ValueAsLargeInt(Column(column));
    }
}

double Statement::ColumnDouble(int column) const
{
    // Merges NULL with a real 0; callers that must tell them apart use ColumnNumber.
    return ColumnNumber(column).value_or(0);
}

std::optional<double> Statement::ColumnNumber(int column) const
{
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt_, column);
    case SQLITE_INTEGER:
        return double(sqlite3_column_int64(stmt_, column));
    case SQLITE_NULL:
        return std::nullopt;
    default:
        // Text that spells no number gives 0 here, not an empty optional, which is kept for NULL.
        return ValueAsFloat(Column(column));
    }
}

QString Statement::ColumnText(int column) const
{
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column)),
                                 sqlite3_column_bytes(stmt_, column));
    case SQLITE_NULL:
        return {};
    default:
        return ValueAsText(Column(column));
    }
}

QString Statement::ErrorMessage() const
{
    // SQLite keeps the message of the connection's latest call, so read it before running anything
    // else on the same connection.
    return db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString();
}

bool Statement::IsReadOnly() const
{
    return stmt_ && sqlite3_stmt_readonly(stmt_);
}

} // namespace db
