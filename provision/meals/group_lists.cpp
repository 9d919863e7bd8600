/*
 * Holds each record behind its own unique pointer, so its address survives growth of the vector
 * and removal of its neighbours.
 */
#include "provision/meals/group_lists.h"

PRecipient TRecipient::Get(int Index) const
{
    return Index >= 0 && Index < Count() ? FItems[std::size_t(Index)].get() : nullptr;
}

void TRecipient::Put(int Index, const TRecipients& Value)
{
    if (Index < 0)
        return;
    // An index past the end isn't kept: with 2 groups, Put(7, v) stores v at position 2.
    if (Index >= Count())
        Add(Value);
    else
        *FItems[std::size_t(Index)] = Value;
}

int TRecipient::Add(const TRecipients& Value)
{
    FItems.push_back(std::make_unique<TRecipients>(Value));
    return Count() - 1;
}

void TRecipient::Remove(int Index)
{
    if (Index >= 0 && Index < Count())
        FItems.erase(FItems.begin() + Index);
}

IBNutritions* TGroupIBNutrition::Append(const IBNutritions& entry)
{
    FOwned.push_back(std::make_unique<IBNutritions>(entry));
    Add(FOwned.back().get());
    return FOwned.back().get();
}
