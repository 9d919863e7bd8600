#pragma once

// The order lines that the order editor shows and edits: the work lines of an order document by
// day (w_OrderData, read through Q_Load_w_OrderData) or by day and meal (w_OrderDataM, through
// Q_Load_w_OrderDataM), the write-back of an edited grid into them and the storing of the work
// lines as the document's saved lines (OrderData, OrderDataM).

#include <QDate>
#include <QString>

#include <memory>
#include <vector>

namespace db {
class Connection;
struct Status;
}
struct TanniRecord;

// One line of a grid.
struct OrderDataRecord {
    QDate Kday;          // day of use
    int Meal = 0;        // meal code (lines by meal)
    int Dealer = 0;      // dealer code, 0 for none
    QString DealerName;
    QString ZaiCode;     // ingredient code
    int PecNo = 0;       // ingredient number
    QString Name;        // order name
    double UserS = 0;    // usage for the recipients, in the line's unit
    double StaffS = 0;   // usage for the staff
    double UserO = 0;    // order quantity for the recipients
    double StaffO = 0;   // order quantity for the staff
    int Tanni = 0;       // unit code
    QString TanniName;
    double Jyuuryou = 1; // grams per unit
};
using POrderDataRecord = OrderDataRecord*;

// The lines of one grid; the list owns them.
class TOrderData {
public:
    int Count() const { return int(FItems.size()); }
    // The line at `index`, or none beyond the list.
    OrderDataRecord* Get(int index) const
    {
        return index >= 0 && index < Count() ? FItems[size_t(index)].get() : nullptr;
    }
    OrderDataRecord* Add(const OrderDataRecord& line);
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<OrderDataRecord>> FItems;
};

// The number a quantity cell holds, rounded to one decimal as "0.0" shows it; 0 for a text that is
// no number.
double OrderQuantity(const QString& text);

// Gives the line the unit `unit`, keeping its grams: usages and quantities are multiplied by the
// old grams per unit over the new ones, unrounded. False, with the line unchanged, for the closing
// "新規追加" entry (code 0) and for a unit that weighs nothing.
bool ChangeUnit(OrderDataRecord& line, const TanniRecord& unit);

// The work lines of one kind: by day or by day and meal.
class TOrderLineTable {
public:
    static const TOrderLineTable& ByDay();
    static const TOrderLineTable& ByMeal();

    bool IsByMeal() const { return FByMeal; }

    // Reads the work lines of the order document `code` from `start` to `end` into `lines`, in the
    // view's order; a line without a dealer takes the dealer proposed for its ingredient. False,
    // with the lines read before the failure, when the view cannot be read (logged).
    bool Load(int code, const QDate& start, const QDate& end, TOrderData& lines) const;
    // Replaces the work lines of `start` to `end` by `lines`, on `con`, inside the caller's
    // transaction. The delivery date is left empty.
    db::Status WriteBack(db::Connection& con, int code, const QDate& start, const QDate& end,
                         const TOrderData& lines) const;
    // WriteBack in one transaction of its own on the shared connection. False, with the work lines
    // as they were, when it fails (logged).
    bool Write(int code, const QDate& start, const QDate& end, const TOrderData& lines) const;
    // Makes the work lines of the document its saved lines, on `con` inside the caller's
    // transaction: every saved line of a day and ingredient (and meal) that the work table holds
    // is replaced by the work line when one of its quantities is above 0, and removed otherwise.
    // Lines of days never shown stay.
    db::Status Store(db::Connection& con, int code) const;

    // The tables the write-back and the store write.
    QString WorkTable() const { return FWork; }
    QString SavedTable() const { return FSaved; }

private:
    TOrderLineTable(bool byMeal, const QString& work, const QString& saved, const QString& view, const QString& loadMethod,
                    const QString& writeMethod);

    bool FByMeal;
    QString FWork;
    QString FSaved;
    QString FView;
    QString FLoadMethod;
    QString FWriteMethod;
};
