#pragma once

#include <vector>

// The program's own list of untyped pointers: a circular doubly linked ring of nodes with a
// last-access cursor (a loop over consecutive indexes costs one step per item) and an index of
// every hundredth node. The list never owns its items; whoever fills it frees them.
class TMVTList {
public:
    struct MVTItem {
        void* Value = nullptr;
        MVTItem* Prev = nullptr;
        MVTItem* Next = nullptr;
    };
    using PMVTItem = MVTItem*;

    TMVTList() = default;
    virtual ~TMVTList();
    TMVTList(const TMVTList&) = delete;
    TMVTList& operator=(const TMVTList&) = delete;

    int Count() const { return ItemCount; }
    // The item at Index, or nullptr when Index >= Count.
    virtual void* Get(int Index);
    // Replaces the item at Index; appends when Index >= Count.
    virtual void Put(int Index, void* Value);
    virtual int Add(void* Value);
    // Afterwards the item that was at FromIndex is at ToIndex; the items between shift by one.
    virtual void MoveItem(int FromIndex, int ToIndex);
    // Unlinks the node at Index (the item itself is not freed); nothing when Index >= Count.
    virtual void Remove(int Index);

protected:
    virtual PMVTItem NewItem();
    virtual PMVTItem ItemAt(int Index);
    virtual PMVTItem WalkTo(int Index);
    virtual void RebuildIndex(bool Force);

private:
    int ItemCount = 0;
    int IndexCnt = 0;
    std::vector<PMVTItem> IndexLst;
    int LastTimeIndex = 0;
    PMVTItem LastTimeItem = nullptr;
    PMVTItem First = nullptr;
    PMVTItem Last = nullptr;
};

// A typed view of the pointer list. It does not own its items either.
template <class T>
class TMVTTypedList : public TMVTList {
public:
    T* Items(int Index) { return static_cast<T*>(Get(Index)); }
    void PutItem(int Index, T* Value) { Put(Index, Value); }
    int AddItem(T* Value) { return Add(Value); }
};
