#pragma once

#include "platform/db/connection.h"
#include "platform/db/statement.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

namespace db {

// One value of the current row, read in the type the caller asks for. A NULL reads as 0,
// false or the empty text unless the caller asks IsNull first.
class Field {
public:
    Field() = default;
    explicit Field(QVariant value, bool exists = true) : value_(std::move(value)), exists_(exists) {}

    bool Exists() const { return exists_; }
    bool IsNull() const { return value_.isNull(); }
    QVariant Value() const { return value_; }
    QString AsString() const;
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    bool AsBoolean() const;
    QDate AsDate() const;
    QDateTime AsDateTime() const;

private:
    QVariant value_;
    bool exists_ = false;
};

// The rows of one query, fetched whole (the statement is finished at once), walked forward and
// backward, fields by name without regard to case. A dataset opened on a base table with
// OpenTable can change its current row: Edit, SetValue, Post become an UPDATE by rowid.
class DataSet {
public:
    Status Open(Connection& con, const QString& sql, const QVariantList& params = {});
    Status OpenTable(Connection& con, const QString& table);
    void Close();

    bool Active() const { return active_; }
    int RecordCount() const { return int(rows_.size()); }
    int RecNo() const { return pos_; }
    bool IsEmpty() const { return rows_.isEmpty(); }
    bool Eof() const { return rows_.isEmpty() || pos_ >= rows_.size(); }
    bool Bof() const { return rows_.isEmpty() || pos_ < 0; }
    void First();
    void Last();
    void Next();
    void Prior();
    bool MoveTo(int row);

    int FieldCount() const { return int(names_.size()); }
    QString FieldName(int column) const { return names_.value(column); }
    int FieldIndex(const QString& name) const;
    Field FieldByName(const QString& name) const;
    Field FieldAt(int column) const;

    // Editing the current row of a table-mode dataset.
    Status Edit();
    void SetValue(const QString& name, const QVariant& value);
    Status Post();
    void Cancel();

private:
    Connection* con_ = nullptr;
    TableRef table_;
    QStringList names_;
    QVector<QVector<QVariant>> rows_;
    QVector<qint64> rowIds_;
    QHash<QString, QVariant> edits_;
    int pos_ = 0;
    bool active_ = false;
    bool editing_ = false;
};

// The rows of one query read straight from its statement, for loaders that copy each row into
// their own records: `readRow` is called once per row, in order, and reads the columns by index
// (Statement::ColumnInt, ColumnDouble, ColumnText…); no row is held between calls. A failure
// part-way leaves the rows already handed over with the caller.
Status ReadRows(Connection& con, const QString& sql, const QVariantList& params,
                const std::function<void(const Statement&)>& readRow);

// A statement with bound values; Execute runs it and counts the rows it changed.
class Command {
public:
    explicit Command(Connection& con) : con_(con) {}
    Command(Connection& con, const QString& sql) : con_(con), sql_(sql) {}

    void SetText(const QString& sql) { sql_ = sql; }
    Status Execute(const QVariantList& params = {});
    int RowsAffected() const { return rows_; }

private:
    Connection& con_;
    QString sql_;
    int rows_ = 0;
};

} // namespace db
