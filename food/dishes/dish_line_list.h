#pragma once

// TRyData: the ingredient lines of the dish editor in display order (line i is grid row i + 1),
// in the program's pointer list. Unlike the plain list it owns its records: Remove and Clear
// free them, and so does the destructor.

#include "core/pointer_list.h"
#include "food/dishes/dish_content.h"

#include <QVector>

class TRyData : public TMVTList {
public:
    TRyData() = default;
    ~TRyData() override;

    // The line at Index, or nullptr beyond the end.
    RyDataRecord* Items(int Index) { return static_cast<RyDataRecord*>(Get(Index)); }
    // Replaces (and frees) the line at Index; appends when Index >= Count().
    void Put(int Index, RyDataRecord* Value);
    // Appends a line; the list takes it over.
    int Add(RyDataRecord* Value) { return TMVTList::Add(Value); }
    // Removes and frees the line at Index.
    void Remove(int Index) override;
    void Clear();

    // Copies of the lines in their order.
    QVector<RyDataRecord> Lines();
};
