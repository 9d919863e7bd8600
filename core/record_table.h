#pragma once

// Two list shapes that the nutrient and master tables share: a table that owns the records it
// loaded, and a lookup of a record by its FieldName.

#include <QString>

#include <memory>
#include <vector>

// Records loaded once and kept in load order; the table frees them. Records are handed out as
// plain pointers that stay valid for the table's lifetime.
template <class T>
class TRecordTable {
public:
    TRecordTable() = default;
    TRecordTable(const TRecordTable&) = delete;
    TRecordTable& operator=(const TRecordTable&) = delete;

    int Count() const { return int(FRecords.size()); }
    // The record at Index; nullptr outside 0 .. Count() - 1.
    T* Get(int Index) const
    {
        return Index >= 0 && Index < Count() ? FRecords[std::size_t(Index)].get() : nullptr;
    }

protected:
    // Appends and returns the new record's position.
    int Append(std::unique_ptr<T> record)
    {
        FRecords.push_back(std::move(record));
        return Count() - 1;
    }

private:
    std::vector<std::unique_ptr<T>> FRecords;
};

// The first record of `list` (anything with Count() and Get(int)) whose FieldName equals `name`
// exactly: case-sensitive, whole text, searched in list order. nullptr when there is none.
template <class List>
auto FindByFieldName(List& list, const QString& name) -> decltype(list.Get(0))
{
    for (int i = 0; i < list.Count(); ++i) {
        auto* item = list.Get(i);
        if (item && item->FieldName == name)
            return item;
    }
    return nullptr;
}
