#pragma once

// Loading small master tables into records: a row reader that notices missing values, and two
// walkers that hand every row of a table or query to a reader callback and write the log lines
// of a failed load.

#include "platform/db/dataset.h"

#include <QString>
#include <QVariantList>

#include <functional>

// Reads the columns of a dataset's current row. A column that is missing, or NULL where a value
// is required, marks the row unreadable (Ok() turns false); the getters then return empty values.
class TRowReader {
public:
    explicit TRowReader(const db::DataSet& set) : FSet(set) {}

    QString Text(const QString& column);
    // NULL reads as the empty text.
    QString TextOrEmpty(const QString& column);
    // A text that later goes into SQL as a column or table name: it must pass the identifier
    // allow-list (db::IsSafeIdentifier).
    QString Identifier(const QString& column);
    int Integer(const QString& column);
    double Float(const QString& column);
    bool Boolean(const QString& column);

    bool Ok() const { return FOk; }

private:
    db::Field Required(const QString& column);

    const db::DataSet& FSet;
    bool FOk = true;
};

// Called once per row in the order the source delivers them; it appends its record only when the
// reader is still Ok().
using TRowRead = std::function<void(TRowReader&)>;

// Opens the table (or view) `table` on `con` and walks its rows. On failure writes
// `logPrefix` + "Open ERR!" (no connection, or the table does not open) or `logPrefix` +
// "Reading ERR!" (a row cannot be read; the rows before it stay read) and returns false.
bool LoadTableRows(db::Connection* con, const QString& table, const QString& logPrefix, const TRowRead& readRow);
// The same over the rows of a query with bound values.
bool LoadQueryRows(db::Connection* con, const QString& sql, const QVariantList& params, const QString& logPrefix,
                   const TRowRead& readRow);

// The two log lines of a load whose failures are worded apart, written whole
// ("…-ADODataSet[ActLevel]Open ERR!", "…-ADODataLoad[ActLevel]Reading ERR!").
struct TLoadLogLines {
    QString Open;
    QString Reading;
};
bool LoadQueryRows(db::Connection* con, const QString& sql, const QVariantList& params, const TLoadLogLines& log,
                   const TRowRead& readRow);
