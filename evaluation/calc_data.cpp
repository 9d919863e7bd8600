/*
 * Fills the work table w_CalcData inside one transaction. Begin empties the table first,
 * BeginAppend keeps its rows; after either, AppendSelect and Append may be mixed freely until
 * Commit. The first failure is kept with its stage and message and drops the transaction, and from
 * then on every further call answers false.
 */
#include "evaluation/calc_data.h"

#include "platform/db/connection.h"
#include "platform/db/statement.h"

#include <sqlite3.h>

#include <cmath>

namespace {

const QString kClear = QStringLiteral("DELETE FROM w_CalcData");
// These 18 columns set the order for the question marks of kInsert, for the value list in Append
// and for the columns of any SELECT given to AppendSelect. kInsert is built from this text, so it
// has to stay below it.
const QString kInsertInto = QStringLiteral(
    "INSERT INTO w_CalcData (DCode, DName, KCode, KName, KDay, Meal, MealName, RSort_no, RCode, RName, "
    "ZSort_no, Z_Code, PecNo, Syoumi, Junbi, TanSyoumi, TanJunbi, Tanni) ");
const QString kInsert = kInsertInto + QStringLiteral("VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// A missing value becomes an invalid QVariant, which keeps it distinct from a zero or an empty
// text.
template <class T>
QVariant Optional(const std::optional<T>& value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

// An amount that is not given passes the check.
bool Finite(const std::optional<double>& value)
{
    return !value || std::isfinite(*value);
}

} // namespace

TCalcDataRow DishCalcRow(int RCode, const QString& Z_Code, int PecNo, int ZSort_no, double Syoumi)
{
    TCalcDataRow row;
    row.RCode = RCode;
    row.Z_Code = Z_Code;
    row.PecNo = PecNo;
    row.ZSort_no = ZSort_no;
    row.Syoumi = Syoumi;
    return row;
}

TCalcDataWriter::TCalcDataWriter(db::Connection& con) : FCon(con) {}

// The guard rolls back whatever was not committed.
TCalcDataWriter::~TCalcDataWriter() = default;

// Dropping the guard rolls back all rows since Begin or BeginAppend. The result is false in every
// case, so callers can return it directly.
bool TCalcDataWriter::Fail(TStage stage, const db::Status& status)
{
    FFailed = stage;
    FError = status.message;
    FTrans.reset();
    return false;
}

bool TCalcDataWriter::Begin()
{
    // Refuses a second start while a transaction is open, and any start after a failure; the
    // stored error stays as it was.
    if (FFailed != TStage::None || FTrans)
        return false;
    FTrans = std::make_unique<db::TransGuard>(FCon, QStringList{QStringLiteral("w_CalcData")});
    if (!FTrans->ok())
        return Fail(TStage::Clear, FTrans->status());
    // Runs inside the transaction, so a later failure brings the old rows back.
    if (db::Status s = FCon.Execute(kClear); !s)
        return Fail(TStage::Clear, s);
    // One time for the whole run: Append gives it to each row without a valid day.
    FStamp = QDateTime::currentDateTime();
    return true;
}

bool TCalcDataWriter::BeginAppend()
{
    if (FFailed != TStage::None || FTrans)
        return false;
    FTrans = std::make_unique<db::TransGuard>(FCon);
    if (!FTrans->ok())
        return Fail(TStage::Write, FTrans->status());
    FStamp = QDateTime::currentDateTime();
    return true;
}

bool TCalcDataWriter::AppendSelect(const QString& select, const QVariantList& params)
{
    if (!FTrans)
        return false;
    if (db::Status s = FCon.Execute(kInsertInto + select, params); !s)
        return Fail(TStage::Write, s);
    // Counts what the statement inserted: a SELECT that yields 12 rows adds 12.
    FRows += FCon.Changes();
    return true;
}

bool TCalcDataWriter::Append(const TCalcDataRow& row)
{
    if (!FTrans)
        return false;
    // Tested before anything is bound. A single infinite or NaN amount fails the whole run, not
    // just its row.
    if (!std::isfinite(row.Syoumi) || !Finite(row.Junbi) || !Finite(row.TanSyoumi) || !Finite(row.TanJunbi))
        return Fail(TStage::Write, db::Status::failure(QStringLiteral("an amount is not a finite number")));
    const QVariant day = row.Day.isValid() ? QVariant(row.Day) : QVariant(FStamp);
    const QVariantList values{row.DCode,     row.DName,          row.KCode,         row.KName,
                              day,           Optional(row.Meal), Optional(row.MealName),
                              row.RSort_no,  row.RCode,          Optional(row.RName),
                              row.ZSort_no,  row.Z_Code,         row.PecNo,         row.Syoumi,
                              Optional(row.Junbi), Optional(row.TanSyoumi), Optional(row.TanJunbi),
                              Optional(row.Tanni)};
    // Prepared at the first row and reused for the following ones. The member is set only after
    // Prepare succeeded, so it never holds a half-made statement.
    if (!FInsert) {
        auto insert = std::make_unique<db::Statement>();
        if (db::Status s = insert->Prepare(FCon.handle(), kInsert); !s)
            return Fail(TStage::Write, s);
        FInsert = std::move(insert);
    }
    if (db::Status s = FInsert->Bind(values); !s)
        return Fail(TStage::Write, s);
    const int rc = FInsert->Step();
    // The message is read before Reset, while it still belongs to this step. Reset comes before
    // the result is judged, so the statement is ready for new values either way.
    const QString error = rc == SQLITE_DONE ? QString() : FInsert->ErrorMessage();
    FInsert->Reset();
    if (rc != SQLITE_DONE)
        return Fail(TStage::Write, db::Status::failure(error, rc));
    ++FRows;
    return true;
}

bool TCalcDataWriter::Commit()
{
    if (!FTrans)
        return false;
    if (db::Status s = FTrans->Commit(); !s)
        return Fail(TStage::Commit, s);
    // With the guard gone, Append and AppendSelect answer false until a new Begin or BeginAppend.
    FTrans.reset();
    return true;
}
