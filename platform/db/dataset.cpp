/*
 * Runs SQL through prepared statements and hands back the rows, either one at a time to a callback
 * or copied into memory behind a cursor. Reading and editing both work on the row at pos_, which
 * may also stand one place before the first row or one past the last. Changed values wait in
 * edits_, keyed by lower-case column name, and reach the cached rows only after the database has
 * accepted the UPDATE.
 */
#include "platform/db/dataset.h"

#include "platform/db/statement.h"

#include <sqlite3.h>

namespace db {

QString Field::AsString() const
{
    return ValueAsText(value_);
}

int Field::AsInteger() const
{
    return ValueAsInteger(value_);
}

qint64 Field::AsLargeInt() const
{
    return ValueAsLargeInt(value_);
}

double Field::AsFloat() const
{
    return ValueAsFloat(value_);
}

bool Field::AsBoolean() const
{
    // Text counts as true when it says "true" in any case or starts out as a nonzero whole number;
    // "false" and empty text convert to 0 and give false.
    if (value_.typeId() == QMetaType::QString) {
        const QString t = value_.toString().trimmed();
        return t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t.toLongLong() != 0;
    }
    // The second test catches small reals: 0.25 becomes 0 as an integer but is still nonzero as a
    // double.
    return value_.toLongLong() != 0 || value_.toDouble() != 0.0;
}

QDate Field::AsDate() const
{
    const QString t = value_.toString();
    // The first ten characters are the date part, so "2024-03-05 14:30:00" reads as 2024-03-05.
    // Text that is no ISO date gives an invalid QDate.
    return QDate::fromString(t.left(10), Qt::ISODate);
}

QDateTime Field::AsDateTime() const
{
    const QString t = value_.toString();
    QDateTime dt = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Text with a date alone, such as "2024-03-05", fails the full format and becomes midnight of
    // that day.
    if (!dt.isValid())
        dt = QDateTime(QDate::fromString(t.left(10), Qt::ISODate), QTime(0, 0));
    return dt;
}

namespace {

// The one statement of a query, prepared on the connection with its values bound.
Status PrepareQuery(Connection& con, const QString& sql, const QVariantList& params, Statement& st)
{
    if (Status s = st.Prepare(con.handle(), sql); !s)
        return s;
    return st.Bind(params);
}

} // namespace

Status ReadRows(Connection& con, const QString& sql, const QVariantList& params,
                const std::function<void(const Statement&)>& readRow)
{
    Statement st;
    if (Status s = PrepareQuery(con, sql, params, st); !s)
        return s;
    int rc;
    while ((rc = st.Step()) == SQLITE_ROW)
        readRow(st);
    if (rc != SQLITE_DONE)
        return Status::failure(st.ErrorMessage(), rc);
    return Status::success();
}

Status DataSet::Open(Connection& con, const QString& sql, const QVariantList& params)
{
    Close();
    Statement st;
    if (Status s = PrepareQuery(con, sql, params, st); !s)
        return s;
    // Names and rows take their width from the same count, so a column index valid for names_ is
    // valid in every row.
    const int columns = st.ColumnCount();
    for (int c = 0; c < columns; ++c)
        names_ << st.ColumnName(c);
    int rc;
    while ((rc = st.Step()) == SQLITE_ROW) {
        QVector<QVariant> row(columns);
        for (int c = 0; c < columns; ++c)
            row[c] = st.Column(c);
        rows_.append(std::move(row));
    }
    // The loop ends on any code but SQLITE_ROW. Rows fetched before an error are dropped, so a
    // failed open leaves the dataset closed and empty.
    if (rc != SQLITE_DONE) {
        Status s = Status::failure(st.ErrorMessage(), rc);
        Close();
        return s;
    }
    // The connection is borrowed, not owned: it must outlive the dataset for as long as Post may
    // be called.
    con_ = &con;
    active_ = true;
    pos_ = 0;
    return Status::success();
}

Status DataSet::OpenTable(Connection& con, const QString& table)
{
    Close();
    const TableRef ref = con.Resolve(table);
    if (!ref.valid())
        return Status::failure(QStringLiteral("no such table: %1").arg(table), SQLITE_ERROR);
    const QString qualified = QuoteId(ref.schema) + QLatin1Char('.') + QuoteId(ref.table);
    // The rowid goes first under its own alias, so it can be taken off by position whatever
    // columns the table has.
    Status s = Open(con, QStringLiteral("SELECT rowid AS sv_rowid_, * FROM %1 ORDER BY rowid").arg(qualified));
    if (!s) {
        // A view has no rowid: it can be read but not edited.
        s = Open(con, QStringLiteral("SELECT * FROM %1").arg(qualified));
        return s;
    }
    // The helper column leaves both the names and the rows, which keeps their indexes aligned:
    // sv_rowid_, id, name becomes id, name. rowIds_[i] then belongs to rows_[i].
    names_.removeFirst();
    for (auto& row : rows_) {
        rowIds_.append(row.first().toLongLong());
        row.removeFirst();
    }
    // Set last because Open calls Close, which clears table_. In the fallback above it stays
    // unset, and that is what makes Edit refuse.
    table_ = ref;
    return Status::success();
}

void DataSet::Close()
{
    con_ = nullptr;
    table_ = {};
    names_.clear();
    rows_.clear();
    rowIds_.clear();
    edits_.clear();
    pos_ = 0;
    active_ = false;
    editing_ = false;
}

void DataSet::First()
{
    pos_ = 0;
}

void DataSet::Last()
{
    // With no rows this gives -1, a position FieldAt and Edit both reject.
    pos_ = int(rows_.size()) - 1;
}

void DataSet::Next()
{
    // The cursor stops one past the last row: with 3 rows it goes from 2 to 3, where Eof is true,
    // and stays there.
    if (pos_ < rows_.size())
        ++pos_;
}

void DataSet::Prior()
{
    if (pos_ >= 0)
        --pos_;
}

bool DataSet::MoveTo(int row)
{
    if (row < 0 || row >= rows_.size())
        return false;
    pos_ = row;
    return true;
}

int DataSet::FieldIndex(const QString& name) const
{
    // When two columns share a name, the leftmost wins; the other can be read only by index
    // through FieldAt.
    for (int i = 0; i < names_.size(); ++i) {
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

Field DataSet::FieldAt(int column) const
{
    // Also takes the -1 that FieldIndex returns for an unknown name, so FieldByName yields a Field
    // whose Exists is false instead of failing.
    if (column < 0 || column >= names_.size() || pos_ < 0 || pos_ >= rows_.size())
        return Field({}, false);
    // While editing, a pending value hides the stored one, so callers read back what they have
    // just set.
    if (editing_) {
        const auto it = edits_.constFind(names_[column].toLower());
        if (it != edits_.constEnd())
            return Field(*it);
    }
    return Field(rows_[pos_][column]);
}

Field DataSet::FieldByName(const QString& name) const
{
    return FieldAt(FieldIndex(name));
}

Status DataSet::Edit()
{
    if (!table_.valid() || rowIds_.isEmpty())
        return Status::failure(QStringLiteral("dataset cannot be edited"));
    if (pos_ < 0 || pos_ >= rows_.size())
        return Status::failure(QStringLiteral("no current row"));
    editing_ = true;
    edits_.clear();
    return Status::success();
}

void DataSet::SetValue(const QString& name, const QVariant& value)
{
    // A value for an unknown column, or one set outside edit mode, is dropped silently. Post
    // relies on this check: every key in edits_ has a column index.
    if (editing_ && FieldIndex(name) >= 0)
        edits_.insert(name.toLower(), value);
}

Status DataSet::Post()
{
    if (!editing_)
        return Status::failure(QStringLiteral("dataset is not in edit mode"));
    if (edits_.isEmpty()) {
        editing_ = false;
        return Status::success();
    }
    QStringList sets;
    QVariantList values;
    QList<int> columns;
    // The hash has no fixed order, so the SET terms, values and column indexes are collected in
    // one pass to keep them matched.
    for (auto it = edits_.constBegin(); it != edits_.constEnd(); ++it) {
        const int c = FieldIndex(it.key());
        sets << QStringLiteral("%1 = ?").arg(QuoteId(names_[c]));
        values << it.value();
        columns << c;
    }
    // Bound last, for the final "?" in the WHERE clause; it has no entry in columns.
    values << rowIds_[pos_];
    const QString sql = QStringLiteral("UPDATE %1.%2 SET %3 WHERE rowid = ?")
                            .arg(QuoteId(table_.schema), QuoteId(table_.table), sets.join(QLatin1String(", ")));
    // On failure the edits and edit mode stay, so the caller can correct a value and post again,
    // or cancel.
    if (Status s = con_->Execute(sql, values); !s)
        return s;
    // Counting by columns leaves out the trailing rowid: with two edits, values holds three
    // entries and only the first two are copied.
    for (int i = 0; i < columns.size(); ++i)
        rows_[pos_][columns[i]] = ToStorable(values[i]);
    edits_.clear();
    editing_ = false;
    return Status::success();
}

void DataSet::Cancel()
{
    edits_.clear();
    editing_ = false;
}

Status Command::Execute(const QVariantList& params)
{
    // Reset first so that a failed run reports 0 rows, not the count of the run before.
    rows_ = 0;
    Status s = con_.Execute(sql_, params);
    if (s)
        rows_ = con_.Changes();
    return s;
}

} // namespace db
