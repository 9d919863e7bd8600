/*
 * Moves order lines between the database and a TOrderData list, and converts typed quantities and
 * units. One TOrderLineTable serves lines by day and another lines by day and meal; FByMeal
 * decides whether the Meal column takes part. Load reads a range of days from a view, Write
 * replaces that range in the work table in its own transaction, and Store carries the work rows
 * into the saved table inside the caller's transaction.
 */
#include "provision/orders/order_lines.h"

#include "core/app_context.h"
#include "core/error_log.h"
#include "core/wait_cursor.h"
#include "food/ingredients/unit_list.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/numbers.h"

OrderDataRecord* TOrderData::Add(const OrderDataRecord& line)
{
    // Each record has its own allocation, so the returned pointer stays valid when the list grows.
    FItems.push_back(std::make_unique<OrderDataRecord>(line));
    return FItems.back().get();
}

double OrderQuantity(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // Text that is not a number, such as an empty box or "1,5" with a comma, counts as 0.0.
    return ok ? RoundHalfUp(value, 1) : 0.0;
}

bool ChangeUnit(OrderDataRecord& line, const TanniRecord& unit)
{
    // Refuses before the line is touched. The negated comparison also catches NaN, and a zero
    // would otherwise be divided by below.
    if (unit.Code == 0 || !(unit.Juuryou > 0))
        return false;
    // Keeps each total amount the same across the change. Going from a unit of 500 to one of 1000
    // gives the factor 0.5, so a quantity of 4 becomes 2 and both make 2000. It must be computed
    // before Jyuuryou is overwritten.
    const double factor = line.Jyuuryou / unit.Juuryou;
    line.UserS *= factor;
    line.StaffS *= factor;
    line.UserO *= factor;
    line.StaffO *= factor;
    line.Tanni = unit.Code;
    line.TanniName = unit.Name;
    line.Jyuuryou = unit.Juuryou;
    return true;
}

TOrderLineTable::TOrderLineTable(bool byMeal, const QString& work, const QString& saved, const QString& view,
                                 const QString& loadMethod, const QString& writeMethod)
    : FByMeal(byMeal), FWork(work), FSaved(saved), FView(view), FLoadMethod(loadMethod), FWriteMethod(writeMethod)
{
}

const TOrderLineTable& TOrderLineTable::ByDay()
{
    static const TOrderLineTable table(false, QStringLiteral("w_OrderData"), QStringLiteral("OrderData"),
                                       QStringLiteral("Q_Load_w_OrderData"), QStringLiteral("LoadOrderData"),
                                       QStringLiteral("SaveOrderDataW"));
    return table;
}

const TOrderLineTable& TOrderLineTable::ByMeal()
{
    static const TOrderLineTable table(true, QStringLiteral("w_OrderDataM"), QStringLiteral("OrderDataM"),
                                       QStringLiteral("Q_Load_w_OrderDataM"), QStringLiteral("LoadOrderDataM"),
                                       QStringLiteral("SaveOrderDataMW"));
    return table;
}

bool TOrderLineTable::Load(int code, const QDate& start, const QDate& end, TOrderData& lines) const
{
    TWaitCursor wait;
    // Emptied first, so a failed load leaves no lines from an earlier range.
    lines.Clear();
    db::Connection* con = SharedConnection();
    db::DataSet ds;
    // Both ends are included, so an equal start and end load one day. The view name is put into
    // the text because SQL cannot bind an identifier.
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE OrderFile = ? AND KDay >= ? AND KDay <= ?").arg(FView);
    const db::Status s = con ? ds.Open(*con, sql, {code, start, end}) : db::Status::failure(QStringLiteral("no connection"));
    if (!s) {
        SVLog(QStringLiteral("TfrmEditOrder.%1--ADODataSet[%2]Open ERR!").arg(FLoadMethod, FView));
        return false;
    }
    for (; !ds.Eof(); ds.Next()) {
        OrderDataRecord line;
        line.Kday = ds.FieldByName(QStringLiteral("KDay")).AsDate();
        if (FByMeal)
            line.Meal = ds.FieldByName(QStringLiteral("Meal")).AsInteger();
        line.ZaiCode = ds.FieldByName(QStringLiteral("Z_Code")).AsString();
        line.PecNo = ds.FieldByName(QStringLiteral("PecNo")).AsInteger();
        line.Name = ds.FieldByName(QStringLiteral("OrderName")).AsString();
        line.UserS = ds.FieldByName(QStringLiteral("UserJyunbi")).AsFloat();
        line.StaffS = ds.FieldByName(QStringLiteral("StaffJyunbi")).AsFloat();
        line.Dealer = ds.FieldByName(QStringLiteral("Dealer")).AsInteger();
        line.DealerName = ds.FieldByName(QStringLiteral("DealerName")).AsString();
        // Dealer 0 means none was chosen, so the default dealer steps in. The line then carries
        // that code as its own: with Dealer 0 and DefaultD 7, the next WriteBack stores 7.
        if (line.Dealer == 0) {
            line.Dealer = ds.FieldByName(QStringLiteral("DefaultD")).AsInteger();
            line.DealerName = ds.FieldByName(QStringLiteral("DefaultDName")).AsString();
        }
        line.UserO = ds.FieldByName(QStringLiteral("UserOrder")).AsFloat();
        line.StaffO = ds.FieldByName(QStringLiteral("StaffOrder")).AsFloat();
        // The view gives the unit's code as tan_cd and its name as tan, whereas the work table's
        // tan column takes the code, as WriteBack shows.
        line.Tanni = ds.FieldByName(QStringLiteral("tan_cd")).AsInteger();
        line.TanniName = ds.FieldByName(QStringLiteral("tan")).AsString();
        line.Jyuuryou = ds.FieldByName(QStringLiteral("jyuuryou")).AsFloat();
        lines.Add(line);
    }
    return true;
}

db::Status TOrderLineTable::WriteBack(db::Connection& con, int code, const QDate& start, const QDate& end,
                                      const TOrderData& lines) const
{
    // Clearing the range first makes lines dropped from the list vanish, and an empty list simply
    // empties the range. Rows outside it stay, so each line's day must lie within start and end,
    // or a repeated write would add that line again.
    db::Status s = con.Execute(QStringLiteral("DELETE FROM %1 WHERE OrderFile = ? AND KDay >= ? AND KDay <= ?").arg(FWork),
                               {code, start, end});
    const QString insert =
        FByMeal ? QStringLiteral("INSERT INTO w_OrderDataM (OrderFile, KDay, Meal, Z_Code, PecNo, OrderName, UserJyunbi, "
                                 "StaffJyunbi, Dealer, UserOrder, StaffOrder, tan) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                : QStringLiteral("INSERT INTO w_OrderData (OrderFile, KDay, Z_Code, PecNo, OrderName, UserJyunbi, "
                                 "StaffJyunbi, Dealer, UserOrder, StaffOrder, tan) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // The status in the condition stops the loop at the first failed insert.
    for (int i = 0; s && i < lines.Count(); ++i) {
        const OrderDataRecord& l = *lines.Get(i);
        // The values are bound by position, so their order must match the column list of the
        // chosen INSERT, with Meal third when present.
        QVariantList values{code, l.Kday};
        if (FByMeal)
            values << l.Meal;
        values << l.ZaiCode << l.PecNo << l.Name << l.UserS << l.StaffS << l.Dealer << l.UserO << l.StaffO << l.Tanni;
        s = con.Execute(insert, values);
    }
    return s;
}

bool TOrderLineTable::Write(int code, const QDate& start, const QDate& end, const TOrderData& lines) const
{
    TWaitCursor wait;
    db::Connection* con = SharedConnection();
    if (!con) {
        SVLog(QStringLiteral("TfrmEditOrder.%1-DBConnection-Error").arg(FWriteMethod));
        return false;
    }
    // Covers the delete and the inserts together, so a failure halfway keeps the previous work
    // rows.
    db::TransGuard tx(*con, {FWork});
    db::Status s = tx.status();
    if (s)
        s = WriteBack(*con, code, start, end, lines);
    if (s)
        s = tx.Commit();
    if (!s) {
        SVLog(QStringLiteral("TfrmEditOrder.%1--ADODataSet[%2]Write ERR!").arg(FWriteMethod, FWork));
        return false;
    }
    return true;
}

db::Status TOrderLineTable::Store(db::Connection& con, int code) const
{
    // Without the meal in the match, a work row for meal 1 would also delete the saved row of meal
    // 2 with the same day and PecNo.
    const QString meal = FByMeal ? QStringLiteral(" AND w.Meal = s.Meal") : QString();
    // Only saved rows that have a work row with the same key are deleted; days never loaded into
    // the work table keep theirs. This must precede the insert, which would otherwise put a second
    // row beside the old one.
    db::Status s = con.Execute(QStringLiteral("DELETE FROM %1 AS s WHERE s.OrderFile = ? AND EXISTS (SELECT 1 FROM %2 AS w "
                                              "WHERE w.OrderFile = s.OrderFile AND w.KDay = s.KDay AND w.PecNo = s.PecNo%3)")
                                   .arg(FSaved, FWork, meal),
                               {code});
    // One list serves both the INSERT and the SELECT, which keeps their columns aligned.
    // UserJyunbi and StaffJyunbi are not carried over.
    const QString columns = FByMeal ? QStringLiteral("OrderFile, KDay, Meal, Z_Code, PecNo, OrderName, Dealer, UserOrder, "
                                                     "StaffOrder, tan, DeliveryDate")
                                    : QStringLiteral("OrderFile, KDay, Z_Code, PecNo, OrderName, Dealer, UserOrder, StaffOrder, "
                                                     "tan, DeliveryDate");
    // Lines with nothing ordered are not saved. Orders of 0 and 3 are inserted, while 0 and 0 only
    // remove the earlier saved row.
    if (s)
        s = con.Execute(QStringLiteral("INSERT INTO %1 (%3) SELECT %3 FROM %2 WHERE OrderFile = ? AND (UserOrder > 0 OR "
                                       "StaffOrder > 0)")
                            .arg(FSaved, FWork, columns),
                        {code});
    return s;
}
