#pragma once

// The group of an order document while its editor is open: the provided meals it totals, kept in
// w_OrderGroup under the document's code (every open editor's group in the same table, so that no
// two documents group one provided meal), and written to OrderGroup when the document is saved.

#include <QList>

namespace db {
class Connection;
struct Status;
}

class TSVFile;

// The provided meal of the provided-meal store with that code; none when it is gone.
TSVFile* GroupedMeal(int code);

class TOrderGroup {
public:
    explicit TOrderGroup(int orderFile) : FOrderFile(orderFile) {}

    // Empties the document's work rows: its group and its lines by day and by meal. False at the
    // first statement that fails (logged).
    bool DeleteWorkData() const;
    // Copies the saved group into the work rows and gives its provided-meal codes. A code whose
    // provided meal is no longer in the provided-meal store is left out and dropped from the work
    // rows (one log line), so that the next save forgets it. False when a step fails (logged).
    bool Load(QList<int>& members) const;
    // Whether the provided meal `code` may join the group: another document does not group it,
    // saved or in an open editor. A failed query refuses (logged).
    bool CanAdd(int code) const;
    // Adds or removes a provided meal in the work rows; false when that fails (logged).
    bool Add(int code) const;
    bool Remove(int code) const;
    // Replaces the saved group by the work rows, on `con`, inside the caller's transaction.
    db::Status Save(db::Connection& con) const;

private:
    int FOrderFile;
};
