#pragma once

#include "platform/db/status.h"

#include <QVariant>
#include <QVariantList>

#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// One prepared statement: the single owner of its sqlite3_stmt.
class Statement {
public:
    Statement() = default;
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;

    Status Prepare(sqlite3* handle, const QString& sql);
    // Binds values to the parameters in order (1-based in SQLite).
    Status Bind(const QVariantList& params);
    Status BindAt(int index, const QVariant& value);
    int ParameterIndex(const QString& name) const;

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    void Reset();

    int ColumnCount() const;
    QString ColumnName(int column) const;
    // The place of the column named `name` (in any case), or -1 when the statement has none.
    int ColumnIndex(const QString& name) const;
    QVariant Column(int column) const;
    // A column of the current row read in the type the caller asks for, as db::Field reads the
    // same value: NULL as 0 or the empty text, a text as the number it spells. Numbers and text
    // come straight from SQLite, without a QVariant between.
    bool ColumnIsNull(int column) const;
    int ColumnInt(int column) const;
    qint64 ColumnInt64(int column) const;
    double ColumnDouble(int column) const;
    // The number as ColumnDouble reads it; empty for NULL. One look at the type for both.
    std::optional<double> ColumnNumber(int column) const;
    QString ColumnText(int column) const;
    QString ErrorMessage() const;
    bool IsReadOnly() const;
    sqlite3_stmt* handle() const { return stmt_; }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
};

// A value as SQLite stores it: integers and Booleans as INTEGER (0/1), dates as ISO text.
QVariant ToStorable(const QVariant& value);

// A value as read in another type: NULL as 0 or the empty text, a text as the number it spells,
// a REAL as its shortest decimal text.
QString ValueAsText(const QVariant& value);
int ValueAsInteger(const QVariant& value);
qint64 ValueAsLargeInt(const QVariant& value);
double ValueAsFloat(const QVariant& value);

} // namespace db
