// TList: a list of untyped pointers with the class library's growth steps and index errors.
#pragma once

#include "platform/core/Objects.h"

#include <vector>

enum TListNotification : std::uint8_t { lnAdded, lnExtracted, lnDeleted };

// Orders two items for TList::Sort: negative, zero or positive.
using TListSortCompare = int (*)(void* Item1, void* Item2);

class TList : public TObject {
    QUILL_CLASS(TList, TObject)

public:
    static constexpr int MaxListSize = 0x7FFFFFFF / 16;

    TList() = default;

    int Count() const noexcept { return static_cast<int>(fItems.size()); }
    // Raises EListError "List count out of bounds"; growing fills with nulls.
    void SetCount(int NewCount);
    int Capacity() const noexcept { return fCapacity; }
    // Raises EListError "List capacity out of bounds" below Count or above MaxListSize.
    void SetCapacity(int NewCapacity);

    // Every access by index raises EListError "List index out of bounds" outside 0..Count-1.
    void* Items(int Index) const;
    void SetItems(int Index, void* Item);
    void* operator[](int Index) const { return Items(Index); }
    void* First() const { return Items(0); }
    void* Last() const { return Items(Count() - 1); }

    int Add(void* Item);
    // Index may be Count (appends).
    void Insert(int Index, void* Item);
    void Delete(int Index);
    // Removes the first occurrence; returns its former index or -1.
    int Remove(void* Item);
    // Removes the first occurrence and returns it; null when absent.
    void* Extract(void* Item);
    int IndexOf(const void* Item) const noexcept;
    void Move(int CurIndex, int NewIndex);
    void Exchange(int Index1, int Index2);
    // Removes every null item; moves and sorts are not notified.
    void Pack();
    void Sort(TListSortCompare Compare);
    // Deletes every item, the last one first, and releases the capacity.
    virtual void Clear();
    // Grows the capacity by one step when the list is full.
    TList* Expand();

protected:
    // Called for every non-null item that enters the list (lnAdded), is taken out by Extract
    // (lnExtracted) or is deleted, removed, overwritten or cleared (lnDeleted). A list that owns
    // its items frees them here, and calls Clear in its own destructor (by the time the base
    // destructor runs, the override is gone).
    virtual void Notify(void* Item, TListNotification Action);

private:
    void Grow();
    void CheckIndex(int Index) const;
    std::size_t At(int Index) const noexcept { return static_cast<std::size_t>(Index); }

    std::vector<void*> fItems;
    int fCapacity = 0;
};
