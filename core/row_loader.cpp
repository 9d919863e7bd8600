/*
 * Walks the rows of a table or query and hands them one by one to a callback through a fresh
 * reader. Both loaders open a dataset and pass it to one shared loop, which runs the callback and
 * then asks the reader whether the row could be read. The getters report trouble through one flag
 * in the reader, so a callback can read all its columns first and check once.
 */
#include "core/row_loader.h"

#include "core/error_log.h"

namespace {

TLoadLogLines LogLines(const QString& logPrefix)
{
    return {logPrefix + QStringLiteral("Open ERR!"), logPrefix + QStringLiteral("Reading ERR!")};
}

bool WalkRows(db::DataSet& set, const QString& readingLog, const TRowRead& readRow)
{
    for (set.First(); !set.Eof(); set.Next()) {
        TRowReader reader(set);
        readRow(reader);
        // Asked only after the callback, since the getters it calls are what clear the flag.
        if (!reader.Ok()) {
            SVLog(readingLog);
            return false;
        }
    }
    return true;
}

} // namespace

db::Field TRowReader::Required(const QString& column)
{
    const db::Field f = FSet.FieldByName(column);
    if (!f.Exists() || f.IsNull()) {
        // Nothing sets the flag back, so one bad column spoils the row even when later ones read
        // well.
        FOk = false;
        return {};
    }
    return f;
}

QString TRowReader::Text(const QString& column)
{
    return Required(column).AsString();
}

QString TRowReader::TextOrEmpty(const QString& column)
{
    const db::Field f = FSet.FieldByName(column);
    if (!f.Exists())
        FOk = false;
    return f.IsNull() ? QString() : f.AsString();
}

QString TRowReader::Identifier(const QString& column)
{
    const QString name = Text(column);
    // The name is tested only while the row is still readable; an earlier bad column gives the
    // empty text here even for a good name.
    if (FOk && !db::IsSafeIdentifier(name))
        FOk = false;
    return FOk ? name : QString();
}

int TRowReader::Integer(const QString& column)
{
    return Required(column).AsInteger();
}

double TRowReader::Float(const QString& column)
{
    return Required(column).AsFloat();
}

bool TRowReader::Boolean(const QString& column)
{
    return Required(column).AsBoolean();
}

bool LoadTableRows(db::Connection* con, const QString& table, const QString& logPrefix, const TRowRead& readRow)
{
    db::DataSet set;
    if (!con || !con->IsOpen() || !set.OpenTable(*con, table)) {
        SVLog(logPrefix + QStringLiteral("Open ERR!"));
        return false;
    }
    return WalkRows(set, LogLines(logPrefix).Reading, readRow);
}

bool LoadQueryRows(db::Connection* con, const QString& sql, const QVariantList& params, const QString& logPrefix,
                   const TRowRead& readRow)
{
    return LoadQueryRows(con, sql, params, LogLines(logPrefix), readRow);
}

bool LoadQueryRows(db::Connection* con, const QString& sql, const QVariantList& params, const TLoadLogLines& log,
                   const TRowRead& readRow)
{
    db::DataSet set;
    if (!con || !con->IsOpen() || !set.Open(*con, sql, params)) {
        SVLog(log.Open);
        return false;
    }
    return WalkRows(set, log.Reading, readRow);
}
