/*
 * Frees a record only after the base list has let go of it, so the list never holds a pointer to
 * freed memory.
 */
#include "food/dishes/dish_line_list.h"

TRyData::~TRyData()
{
    Clear();
}

void TRyData::Put(int Index, RyDataRecord* Value)
{
    RyDataRecord* old = Items(Index);
    TMVTList::Put(Index, Value);
    // Putting back the pointer already at this place must not free the record still listed.
    if (old != Value)
        delete old;
}

void TRyData::Remove(int Index)
{
    RyDataRecord* line = Items(Index);
    TMVTList::Remove(Index);
    delete line;
}

void TRyData::Clear()
{
    while (Count() > 0)
        Remove(Count() - 1);
}

QVector<RyDataRecord> TRyData::Lines()
{
    QVector<RyDataRecord> lines;
    lines.reserve(Count());
    for (int i = 0; i < Count(); ++i)
        lines << *Items(i);
    return lines;
}
