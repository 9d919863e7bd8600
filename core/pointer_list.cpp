/*
 * Keeps untyped pointers in a doubly linked ring, where Last->Next is First and First->Prev is
 * Last. Two aids shorten access by position: a cursor on the item used last, which makes stepping
 * forwards or backwards cheap, and an index of every hundredth node. Both depend on positions, so
 * whatever adds, removes or moves an item must bring them up to date before the next ItemAt.
 */
#include "core/pointer_list.h"

#include <cstddef>
#include <utility>

namespace {
constexpr int kIndexStep = 100;
}

TMVTList::~TMVTList()
{
    // Frees the nodes only; the objects that the values point to stay with their owner.
    if (ItemCount > 0 && First) {
        PMVTItem node = First;
        do {
            PMVTItem next = node->Next;
            delete node;
            node = next;
        } while (node && node != First);
    }
}

TMVTList::PMVTItem TMVTList::NewItem()
{
    auto* node = new MVTItem;
    if (!First) {
        First = node;
        Last = node;
    }
    node->Prev = Last;
    node->Next = First;
    Last->Next = node;
    Last = node;
    First->Prev = node;
    return node;
}

int TMVTList::Add(void* Value)
{
    ++ItemCount;
    PMVTItem node = NewItem();
    node->Value = Value;
    RebuildIndex(false);
    LastTimeItem = node;
    LastTimeIndex = ItemCount - 1;
    return ItemCount - 1;
}

void TMVTList::RebuildIndex(bool Force)
{
    // 250 items give n = 2: slot 0 holds the node at position 100, slot 1 the one at 200.
    // Appending leaves existing slots correct, so without Force the work is done only when n
    // changes.
    const int n = (ItemCount - 1) / kIndexStep;
    if (n == IndexCnt && !Force)
        return;
    if (n <= 0) {
        // IndexLst keeps its old pointers here; IndexCnt of 0 is what stops ItemAt from using
        // them.
        IndexCnt = 0;
        return;
    }
    IndexCnt = n;
    IndexLst.resize(std::size_t(n));
    PMVTItem node = First;
    for (int i = 0; i < ItemCount; ++i, node = node->Next) {
        if (i > 0 && i % kIndexStep == 0 && i / kIndexStep - 1 < n)
            IndexLst[std::size_t(i / kIndexStep - 1)] = node;
    }
}

TMVTList::PMVTItem TMVTList::ItemAt(int Index)
{
    PMVTItem node = nullptr;
    if (LastTimeItem && Index == LastTimeIndex) {
        node = LastTimeItem;
    } else if (LastTimeItem && Index == LastTimeIndex + 1) {
        node = LastTimeItem->Next;
    } else if (LastTimeItem && Index == LastTimeIndex - 1) {
        node = LastTimeItem->Prev;
    } else {
        node = First;
        int pos = 0;
        // For 250, k is 1: the walk starts at position 200 and takes 50 steps instead of 250.
        if (Index > kIndexStep) {
            const int k = Index / kIndexStep - 1;
            for (int e = 0; e < IndexCnt; ++e) {
                if (e == k) {
                    node = IndexLst[std::size_t(e)];
                    pos = kIndexStep * (e + 1);
                    break;
                }
            }
        }
        while (pos < Index) {
            node = node->Next;
            ++pos;
        }
    }
    LastTimeItem = node;
    LastTimeIndex = Index;
    return node;
}

TMVTList::PMVTItem TMVTList::WalkTo(int Index)
{
    PMVTItem node = First;
    for (int i = 0; i < Index; ++i)
        node = node->Next;
    return node;
}

void* TMVTList::Get(int Index)
{
    // Only the upper end is tested, so Index must be 0 or more.
    if (Index >= ItemCount)
        return nullptr;
    return ItemAt(Index)->Value;
}

void TMVTList::Put(int Index, void* Value)
{
    // Beyond the end the value is appended without a gap: with 3 items, Put(10, v) stores it at
    // position 3.
    if (Index < ItemCount)
        ItemAt(Index)->Value = Value;
    else
        Add(Value);
}

void TMVTList::Remove(int Index)
{
    if (Index >= ItemCount)
        return;
    PMVTItem node = ItemAt(Index);
    if (ItemCount == 1) {
        First = nullptr;
        Last = nullptr;
    } else {
        node->Prev->Next = node->Next;
        node->Next->Prev = node->Prev;
        if (node == First)
            First = node->Next;
        if (node == Last)
            Last = node->Prev;
    }
    // The successor moves into the freed position. After removing the last item the cursor stands
    // on First with an index equal to the new count, and stepping back one still reaches Last
    // through the ring.
    LastTimeIndex = Index;
    LastTimeItem = ItemCount == 1 ? nullptr : node->Next;
    --ItemCount;
    delete node;
    RebuildIndex(true);
}

void TMVTList::MoveItem(int FromIndex, int ToIndex)
{
    if (FromIndex == ToIndex || FromIndex < 0 || ToIndex < 0 || FromIndex >= ItemCount || ToIndex >= ItemCount)
        return;
    PMVTItem from = WalkTo(FromIndex);
    PMVTItem to = WalkTo(ToIndex);
    // Neighbours only exchange their values; the nodes and links stay as they are.
    if (FromIndex == ToIndex + 1 || FromIndex + 1 == ToIndex) {
        std::swap(from->Value, to->Value);
    } else if (from == First && to == Last) {
        // The ring only turns.
        First = from->Next;
        Last = from;
    } else if (from == Last && to == First) {
        First = from;
        Last = from->Prev;
    } else {
        // Unlink.
        const bool wasFirst = from == First;
        const bool wasLast = from == Last;
        from->Prev->Next = from->Next;
        from->Next->Prev = from->Prev;
        if (wasFirst)
            First = from->Next;
        if (wasLast)
            Last = from->Prev;
        // Moving 1 to 3 in A B C D E gives A C D B E: once B is unlinked, D stands at 2, so B goes
        // behind it.
        if (FromIndex < ToIndex) {
            // Right after the node that was at ToIndex.
            from->Prev = to;
            from->Next = to->Next;
            to->Next->Prev = from;
            to->Next = from;
            if (to == Last)
                Last = from;
        } else {
            // Right before the node that was at ToIndex.
            from->Next = to;
            from->Prev = to->Prev;
            to->Prev->Next = from;
            to->Prev = from;
            if (to == First)
                First = from;
        }
    }
    // The positions between the two places have shifted, so the cursor restarts at First and the
    // index is rebuilt even though the count is unchanged.
    LastTimeIndex = 0;
    LastTimeItem = First;
    RebuildIndex(true);
}
