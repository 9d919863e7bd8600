/*
 * Reads and extends the list of names an ingredient can be ordered under, on the shared
 * connection. Load puts the master name before the stored ones. Add numbers a new name after the
 * highest stored one, so a later Load returns it last.
 */
#include "provision/orders/order_names.h"

#include "core/app_context.h"
#include "core/error_log.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

namespace ordernames {

bool Load(int PecNo, QStringList& names)
{
    // Cleared first, so a failed read leaves an empty list and not the names of the ingredient
    // before.
    names.clear();
    db::Connection* con = SharedConnection();
    db::DataSet ds;
    // The master name gets jun 0 and Add numbers from 1, so sorting by jun puts it first.
    const QString sql = QStringLiteral("SELECT OrderName FROM (SELECT 0 AS jun, Name AS OrderName FROM Zmst WHERE PecNo = ? "
                                       "UNION ALL SELECT jun, OrderName FROM OrderNameList WHERE PecNo = ?) ORDER BY jun");
    if (!con || !ds.Open(*con, sql, {PecNo, PecNo})) {
        SVLog(QStringLiteral("TfrmEditOrder.LoadOrderNameCombo--ADODataSet[OrderNameList]Open ERR!"));
        return false;
    }
    for (; !ds.Eof(); ds.Next())
        names << ds.FieldAt(0).AsString();
    return true;
}

bool Add(int PecNo, const QString& zaiCode, const QString& name)
{
    db::Connection* con = SharedConnection();
    if (!con) {
        SVLog(QStringLiteral("TfrmEditOrder.AddOrderName-DBConnection-Error"));
        return false;
    }
    // Opened before the maximum is read, so that number and insert share one transaction; each
    // step runs only while `s` is good.
    db::TransGuard tx(*con, {QStringLiteral("OrderNameList")});
    db::Status s = tx.status();
    QVariant highest;
    if (s)
        s = con->Scalar(QStringLiteral("SELECT coalesce(max(jun), 0) FROM OrderNameList WHERE PecNo = ?"), highest, {PecNo});
    // With stored numbers 1 and 2 the row gets 3; with none, coalesce gives 0 and it gets 1.
    if (s)
        s = con->Execute(QStringLiteral("INSERT INTO OrderNameList (jun, Z_Code, PecNo, OrderName) VALUES (?, ?, ?, ?)"),
                         {highest.toInt() + 1, zaiCode, PecNo, name.left(kOrderNameLength)});
    if (s)
        s = tx.Commit();
    if (!s) {
        SVLog(QStringLiteral("TfrmEditOrder.AddOrderName--ADODataSet[OrderNameList]AddRecord ERR!"));
        return false;
    }
    return true;
}

} // namespace ordernames
