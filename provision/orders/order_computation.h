#pragma once

// The work lines of an order document for a period (by day and ingredient, w_OrderData) or for
// one day (by day, meal and ingredient, w_OrderDataM): the lines already saved, and for every
// ingredient that the day menus of the grouped provided meals need and that has no line yet a new
// line ordering that requirement. Every line of the period then shows its usage: the requirement
// for the recipients and for the staff in the line's unit.
//
// The requirement comes from the meal counts of the provided meals that w_OrderGroup groups under
// the document, gathered into w_ParsonCountHT, and the saved query CalcOrderJyunbi(M) over them;
// it is written to w_CalcOrderJyunbi(M) (the document's rows replaced) and read from there by key.
// Each computation runs in one transaction: a failed step is logged and leaves the work tables as
// they were.

#include <QDate>
#include <QString>

class TOrderComputation {
public:
    // The computation for the order document `orderFile`, on the shared connection.
    explicit TOrderComputation(int orderFile) : FOrderFile(orderFile) {}

    // The lines by day of `start` to `end` (a start after the end is the one day of the start).
    // True when every step ran.
    bool LoadOrderForWorks(const QDate& start, QDate end);
    // The lines by meal of `day`. A failure to add the new lines is logged and the usages are
    // still refreshed; true when every step ran.
    bool LoadOrderForWorksM(const QDate& day);

private:
    struct TVariant;
    bool Run(const TVariant& v, const QDate& start, const QDate& end);

    int FOrderFile = 0;
};
