#pragma once

// The units of use of the ingredient being edited, as the unit page lists them: the rules for
// new codes and orders, deleting, moving, and reading tan_m. The editor's save writes them.

#include "platform/db/status.h"

#include <QString>

#include <vector>

namespace db {
class Connection;
}

struct TUnitRow {
    int Code = 0;        // tan_cd
    QString Name;        // tan
    double Weight = 0;   // grams per unit (jyuuryou)
    int Jun = 0;         // display order
};

class TUnitRows {
public:
    const std::vector<TUnitRow>& Rows() const { return FRows; }
    int Count() const { return int(FRows.size()); }
    const TUnitRow& At(int index) const { return FRows.at(size_t(index)); }

    // "g" (1 g, code 1, order 1) and "kg" (1000 g, code 2, order 2), the units of every new
    // ingredient, in place of the rows.
    void SetDefaults();
    // The rows of tan_m of the ingredient in display order; the defaults when it has none. Every
    // row is kept, also rows that share an order number: those are numbered 1, 2, … in the order
    // read, so moving them works.
    db::Status Load(db::Connection& con, int PecNo);

    // The code and order a new unit receives: the largest code of the list plus 1 (at least 3,
    // past "g" and "kg"), and the number of rows with the new one plus 1.
    int NewCode() const;
    int NewJun() const;
    void Append(const TUnitRow& row) { FRows.push_back(row); }
    void Replace(int index, const TUnitRow& row) { FRows.at(size_t(index)) = row; }

    // "g" and "kg" (codes 1 and 2) stay.
    bool CanDelete(int index) const;
    // Removes a row and numbers every order by its position, from 0.
    void Delete(int index);
    // Swap the order numbers of a row and its neighbour and sort by order; false at the end.
    bool MoveUp(int index);
    bool MoveDown(int index);

private:
    bool Swap(int index, int other);

    std::vector<TUnitRow> FRows;
};
