/*
 * Reads and writes the dealer rows directly on the shared connection, with no cache between. The
 * two loads share one column list and one row reader; the writes bind their values as parameters.
 * Each function reports failure by returning false, and Add alone opens a transaction, because its
 * new code depends on a value it has just read.
 */
#include "provision/orders/dealer_master.h"

#include "core/app_context.h"
#include "core/error_log.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

namespace {

// ReadRow takes the fields by position, so a change in this order must be made there too.
const QString kColumns = QStringLiteral("Code, name, t_name, yuubin, add1, add2, tel, fax, stop");

TDealerRow ReadRow(const db::DataSet& ds)
{
    TDealerRow row;
    row.Code = ds.FieldAt(0).AsInteger();
    row.name = ds.FieldAt(1).AsString();
    row.t_name = ds.FieldAt(2).AsString();
    row.yuubin = ds.FieldAt(3).AsString();
    row.add1 = ds.FieldAt(4).AsString();
    row.add2 = ds.FieldAt(5).AsString();
    row.tel = ds.FieldAt(6).AsString();
    row.fax = ds.FieldAt(7).AsString();
    row.stop = ds.FieldAt(8).AsBoolean();
    return row;
}

void LogFailure(const QString& operation, const QString& step)
{
    // LoadDealers with ADODataSet[Dealers]Open gives
    // "TfrmEditOrder.LoadDealers--ADODataSet[Dealers]Open ERR!".
    SVLog(QStringLiteral("TfrmEditOrder.%1--%2 ERR!").arg(operation, step));
}

} // namespace

QString DealerCaption(const TDealerRow& dealer)
{
    // A stopped dealer without a name thus shows as a blank followed by the mark.
    const QString name = dealer.name.isEmpty() ? QStringLiteral(" ") : dealer.name;
    return dealer.stop ? name + kDealerStopped : name;
}

namespace dealers {

bool LoadAll(QList<TDealerRow>& rows)
{
    // Cleared before the connection is checked, so a failed load leaves an empty list and not the
    // earlier rows.
    rows.clear();
    db::Connection* con = SharedConnection();
    db::DataSet ds;
    // The code settles the order of dealers with equal names.
    if (!con || !ds.Open(*con, QStringLiteral("SELECT %1 FROM Dealers ORDER BY name, Code").arg(kColumns))) {
        LogFailure(QStringLiteral("LoadDealers"), QStringLiteral("ADODataSet[Dealers]Open"));
        return false;
    }
    for (; !ds.Eof(); ds.Next())
        rows << ReadRow(ds);
    return true;
}

bool LoadOne(int code, TDealerRow& row)
{
    db::Connection* con = SharedConnection();
    db::DataSet ds;
    if (!con || !ds.Open(*con, QStringLiteral("SELECT %1 FROM Dealers WHERE Code = ?").arg(kColumns), {code})) {
        LogFailure(QStringLiteral("EditDealerClick"), QStringLiteral("ADODataSet[Dealers]Open"));
        return false;
    }
    // With no such dealer, `row` keeps what the caller had in it.
    if (ds.Eof())
        return false;
    row = ReadRow(ds);
    return true;
}

bool Add(TDealerRow& row)
{
    db::Connection* con = SharedConnection();
    if (!con) {
        SVLog(QStringLiteral("TfrmEditOrder.AddDealerClick-DBConnection-Error"));
        return false;
    }
    // The guard spans the read of the highest code and the insert; apart, two adds could read the
    // same maximum and take the same code.
    db::TransGuard tx(*con, {QStringLiteral("Dealers")});
    QVariant highest;
    db::Status s = tx.status();
    // On an empty table max() is null and coalesce turns it into 0, so the first dealer gets 1;
    // with 7 as the highest, the next gets 8.
    if (s)
        s = con->Scalar(QStringLiteral("SELECT coalesce(max(Code), 0) FROM Dealers"), highest);
    const int code = highest.toInt() + 1;
    if (s)
        s = con->Execute(QStringLiteral("INSERT INTO Dealers (Code, name, t_name, yuubin, add1, add2, tel, fax, stop) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                         {code, row.name, row.t_name, row.yuubin, row.add1, row.add2, row.tel, row.fax});
    // Each step runs only if the one before succeeded, so the single check below covers begin,
    // read, insert and commit.
    if (s)
        s = tx.Commit();
    if (!s) {
        LogFailure(QStringLiteral("AddDealerClick"), QStringLiteral("ADODataSet[Dealers]AddRecord"));
        return false;
    }
    // Set only after the commit, so a failed add leaves the caller's row as it was.
    row.Code = code;
    row.stop = false;
    return true;
}

bool Update(const TDealerRow& row)
{
    db::Connection* con = SharedConnection();
    if (!con || !con->Execute(QStringLiteral("UPDATE Dealers SET name = ?, t_name = ?, yuubin = ?, add1 = ?, add2 = ?, "
                                             "tel = ?, fax = ? WHERE Code = ?"),
                              {row.name, row.t_name, row.yuubin, row.add1, row.add2, row.tel, row.fax, row.Code})) {
        LogFailure(QStringLiteral("EditDealerClick"), QStringLiteral("ADODataSet[Dealers]Edit"));
        return false;
    }
    return true;
}

bool SetStopped(int code, bool stopped)
{
    db::Connection* con = SharedConnection();
    // Only the mark changes and the row stays, so a stopped dealer can still be loaded by its code
    // and resumed later.
    if (!con || !con->Execute(QStringLiteral("UPDATE Dealers SET stop = ? WHERE Code = ?"), {stopped, code})) {
        LogFailure(QStringLiteral("DeleteDealerClick"), QStringLiteral("ADODataSet[Dealers]Edit"));
        return false;
    }
    return true;
}

} // namespace dealers
