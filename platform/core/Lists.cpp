// TList.
#include "platform/core/Lists.h"

#include "platform/core/Exceptions.h"

#include <algorithm>
#include <utility>

namespace {

// Keeps the pointers in a vector but tracks the capacity apart from it in fCapacity, so that Count
// never exceeds it and growth follows the steps of Grow. Add and Insert make room through Expand
// before they store; SetCount, Remove and Clear take items out through Delete. Notify is called
// once the vector has changed, so an override sees the new state, and null items are not reported.
[[noreturn]] void ListError(const char* Message, int Data) {
    throw EListError(Format(Message, {Data}));
}

constexpr const char* ListIndexError = "List index out of bounds (%d)";

} // namespace

void TList::Notify(void*, TListNotification) {}

void TList::CheckIndex(int Index) const {
    if (Index < 0 || Index >= Count())
        ListError(ListIndexError, Index);
}

void TList::Grow() {
    // From empty the steps run 4, 8, 12, 28, 44, 60, 76, 95: by 4 up to 8, by 16 up to 64, then by
    // a quarter.
    const int Delta = fCapacity > 64 ? fCapacity / 4 : fCapacity > 8 ? 16 : 4;
    SetCapacity(fCapacity + Delta);
}

TList* TList::Expand() {
    if (Count() == fCapacity)
        Grow();
    return this;
}

void TList::SetCapacity(int NewCapacity) {
    if (NewCapacity < Count() || NewCapacity > MaxListSize)
        ListError("List capacity out of bounds (%d)", NewCapacity);
    if (NewCapacity < fCapacity) {
        // reserve never shrinks a vector, so the items are copied into a smaller one and the old
        // buffer goes with Shrunk.
        std::vector<void*> Shrunk;
        Shrunk.reserve(static_cast<std::size_t>(NewCapacity));
        Shrunk.assign(fItems.begin(), fItems.end());
        fItems.swap(Shrunk);
    } else {
        fItems.reserve(static_cast<std::size_t>(NewCapacity));
    }
    fCapacity = NewCapacity;
}

void TList::SetCount(int NewCount) {
    if (NewCount < 0 || NewCount > MaxListSize)
        ListError("List count out of bounds (%d)", NewCount);
    if (NewCount > fCapacity)
        SetCapacity(NewCount);
    // Going through Delete from the end notifies each non-null item and shifts none of the others.
    for (int I = Count() - 1; I >= NewCount; --I)
        Delete(I);
    fItems.resize(static_cast<std::size_t>(NewCount), nullptr);
}

void* TList::Items(int Index) const {
    CheckIndex(Index);
    return fItems[At(Index)];
}

void TList::SetItems(int Index, void* Item) {
    CheckIndex(Index);
    void* Old = std::exchange(fItems[At(Index)], Item);
    // Storing the pointer already there must not report it as deleted, or an owning list would
    // free an item it still holds.
    if (Item == Old)
        return;
    if (Old)
        Notify(Old, lnDeleted);
    if (Item)
        Notify(Item, lnAdded);
}

int TList::Add(void* Item) {
    Expand();
    fItems.push_back(Item);
    if (Item)
        Notify(Item, lnAdded);
    return Count() - 1;
}

void TList::Insert(int Index, void* Item) {
    if (Index < 0 || Index > Count())
        ListError(ListIndexError, Index);
    Expand();
    fItems.insert(fItems.begin() + Index, Item);
    if (Item)
        Notify(Item, lnAdded);
}

void TList::Delete(int Index) {
    CheckIndex(Index);
    void* Item = fItems[At(Index)];
    fItems.erase(fItems.begin() + Index);
    if (Item)
        Notify(Item, lnDeleted);
}

int TList::IndexOf(const void* Item) const noexcept {
    auto It = std::find(fItems.begin(), fItems.end(), Item);
    return It == fItems.end() ? -1 : static_cast<int>(It - fItems.begin());
}

int TList::Remove(void* Item) {
    const int Index = IndexOf(Item);
    if (Index >= 0)
        Delete(Index);
    return Index;
}

void* TList::Extract(void* Item) {
    const int Index = IndexOf(Item);
    if (Index < 0)
        return nullptr;
    fItems.erase(fItems.begin() + Index);
    if (Item)
        Notify(Item, lnExtracted);
    return Item;
}

void TList::Move(int CurIndex, int NewIndex) {
    if (CurIndex == NewIndex)
        return;
    CheckIndex(NewIndex);
    // Items also checks CurIndex. NewIndex is the final position: moving 0 to 2 in a, b, c, d
    // gives b, c, a, d.
    void* Item = Items(CurIndex);
    fItems.erase(fItems.begin() + CurIndex);
    fItems.insert(fItems.begin() + NewIndex, Item);
}

void TList::Exchange(int Index1, int Index2) {
    CheckIndex(Index1);
    CheckIndex(Index2);
    std::swap(fItems[At(Index1)], fItems[At(Index2)]);
}

void TList::Pack() {
    fItems.erase(std::remove(fItems.begin(), fItems.end(), nullptr), fItems.end());
}

void TList::Sort(TListSortCompare Compare) {
    // A merge sort stays in bounds even when Compare is not a consistent order.
    std::stable_sort(fItems.begin(), fItems.end(), [Compare](void* A, void* B) { return Compare(A, B) < 0; });
}

void TList::Clear() {
    // The count goes first, since SetCapacity refuses a capacity below Count.
    SetCount(0);
    SetCapacity(0);
}
