/*
 * Keeps the group being edited in w_OrderGroup and copies it from and to OrderGroup. Load adds to
 * the work rows already there, so DeleteWorkData comes first when an editor starts afresh. Add and
 * Remove change work rows only, and Add does not ask CanAdd itself, so its caller must. Save alone
 * writes the saved table, on a connection whose transaction the caller owns.
 */
#include "provision/orders/order_group.h"

#include "core/app_context.h"
#include "core/error_log.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "provision/meals/provided_meal_store.h"

namespace {

void LogFailure(const QString& operation, const QString& step)
{
    SVLog(QStringLiteral("TfrmEditOrder.%1--%2 ERR!").arg(operation, step));
}

} // namespace

TSVFile* GroupedMeal(int code)
{
    TSVFile* file = PMFiles ? PMFiles->GetItem(code) : nullptr;
    // The store can return an entry of another type for a code; that counts as not found.
    return file && file->FileType() == TSVFileType::ftProvideMeal ? file : nullptr;
}

bool TOrderGroup::DeleteWorkData() const
{
    db::Connection* con = SharedConnection();
    if (!con) {
        SVLog(QStringLiteral("TfrmEditOrder.DeleteWorkData-DBConnection-Error"));
        return false;
    }
    // The tables are emptied one statement at a time, so a failure at w_OrderData comes after
    // w_OrderGroup was already emptied.
    for (const char* table : {"w_OrderGroup", "w_OrderData", "w_OrderDataM"}) {
        if (!con->Execute(QStringLiteral("DELETE FROM %1 WHERE OrderFile = ?").arg(QLatin1String(table)), {FOrderFile})) {
            LogFailure(QStringLiteral("DeleteWorkData"), QStringLiteral("CommandExecute[%1]Delete").arg(QLatin1String(table)));
            return false;
        }
    }
    return true;
}

bool TOrderGroup::Load(QList<int>& members) const
{
    members.clear();
    const QString op = QStringLiteral("LoadOrderGroup");
    db::Connection* con = SharedConnection();
    if (!con) {
        SVLog(QStringLiteral("TfrmEditOrder.LoadOrderGroup-DBConnection-Error"));
        return false;
    }
    if (!con->Execute(QStringLiteral("INSERT INTO w_OrderGroup (OrderFile, Diary) SELECT OrderFile, Diary FROM OrderGroup "
                                     "WHERE OrderFile = ?"),
                      {FOrderFile})) {
        LogFailure(op, QStringLiteral("CommandExecute[OrderGroup To w_OrderGroup]Insert"));
        return false;
    }
    db::DataSet ds;
    // DISTINCT gives each meal once even if the work table holds its row twice.
    if (!ds.Open(*con, QStringLiteral("SELECT DISTINCT Diary FROM w_OrderGroup WHERE OrderFile = ? ORDER BY Diary"), {FOrderFile})) {
        LogFailure(op, QStringLiteral("ADODataSet[w_OrderGroup]Open"));
        return false;
    }
    // Missing codes are collected and removed after the loop, so w_OrderGroup is not changed while
    // the dataset is reading from it.
    QList<int> gone;
    for (; !ds.Eof(); ds.Next()) {
        const int code = ds.FieldAt(0).AsInteger();
        if (GroupedMeal(code))
            members << code;
        else
            gone << code;
    }
    for (const int code : gone) {
        SVLog(QStringLiteral("TfrmEditOrder.LoadOrderGroup--ProvideMeal[%1]NotFound").arg(code));
        if (!Remove(code))
            return false;
    }
    return true;
}

bool TOrderGroup::CanAdd(int code) const
{
    db::Connection* con = SharedConnection();
    QVariant found;
    // Both tables count: w_OrderGroup shows what other editors have added but not saved,
    // OrderGroup what is saved. The document's own rows are excluded. For document 5 and meal 12,
    // a row (7, 12) in either table refuses the meal, while a row (5, 12) does not.
    const db::Status s =
        con ? con->Scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM w_OrderGroup WHERE OrderFile <> ? AND Diary = ?) "
                                         "OR EXISTS (SELECT 1 FROM OrderGroup WHERE OrderFile <> ? AND Diary = ?)"),
                          found, {FOrderFile, code, FOrderFile, code})
            : db::Status::failure(QStringLiteral("no connection"));
    if (!s) {
        LogFailure(QStringLiteral("CheckAddingPMFile"), QStringLiteral("ADODataSet[OrderGroup]Open"));
        return false;
    }
    return found.toInt() == 0;
}

bool TOrderGroup::Add(int code) const
{
    db::Connection* con = SharedConnection();
    if (!con || !con->Execute(QStringLiteral("INSERT INTO w_OrderGroup (OrderFile, Diary) VALUES (?, ?)"), {FOrderFile, code})) {
        LogFailure(QStringLiteral("SaveOrderGroupW"), QStringLiteral("ADODataSet[w_OrderGroup]AddRecord"));
        return false;
    }
    return true;
}

bool TOrderGroup::Remove(int code) const
{
    db::Connection* con = SharedConnection();
    if (!con || !con->Execute(QStringLiteral("DELETE FROM w_OrderGroup WHERE OrderFile = ? AND Diary = ?"), {FOrderFile, code})) {
        LogFailure(QStringLiteral("BitBtn1Click"), QStringLiteral("CommandExecute[w_OrderGroup]Delete"));
        return false;
    }
    return true;
}

db::Status TOrderGroup::Save(db::Connection& con) const
{
    // The old group goes first, so meals removed in the editor disappear and an empty work group
    // leaves an empty saved one. Nothing is logged here; the status tells the caller whether to
    // commit.
    db::Status s = con.Execute(QStringLiteral("DELETE FROM OrderGroup WHERE OrderFile = ?"), {FOrderFile});
    if (s)
        s = con.Execute(QStringLiteral("INSERT INTO OrderGroup (OrderFile, Diary) SELECT DISTINCT OrderFile, Diary FROM "
                                       "w_OrderGroup WHERE OrderFile = ?"),
                        {FOrderFile});
    return s;
}
