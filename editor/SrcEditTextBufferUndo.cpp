// The undo and redo lists of the text model: change records, blocks, locks and the limit.
#include "editor/SrcEditTextBuffer.h"

#include <deque>
#include <memory>
#include <vector>

namespace {

// Slots of the size of one undo item, on a free list; a class derived from the item gets heap blocks of its own.
class TUndoItemPool {
public:
    void* Take(std::size_t Size) {
        if (Size != sizeof(TSlot))
            return ::operator new(Size);
        if (!fFree)
            AddChunk();
        TSlot* Slot = fFree;
        fFree = Slot->Next;
        return Slot;
    }

    void Give(void* Block, std::size_t Size) noexcept {
        if (Size != sizeof(TSlot)) {
            ::operator delete(Block);
            return;
        }
        auto* Slot = static_cast<TSlot*>(Block);
        Slot->Next = fFree;
        fFree = Slot;
    }

private:
    union TSlot {
        TSlot* Next;
        alignas(TSrcEditUndoItem) unsigned char Bytes[sizeof(TSrcEditUndoItem)];
    };
    static constexpr std::size_t SlotsPerChunk = 4096;

    void AddChunk() {
        TSlot* Chunk = fChunks.emplace_back(std::make_unique<TSlot[]>(SlotsPerChunk)).get();
        for (std::size_t I = SlotsPerChunk; I-- > 0;) {
            Chunk[I].Next = fFree;
            fFree = &Chunk[I];
        }
    }

    std::vector<std::unique_ptr<TSlot[]>> fChunks;
    TSlot* fFree = nullptr;
};

// Never destroyed, so an undo list that outlives static destruction still hands its items back safely.
TUndoItemPool& UndoItemPool() {
    static TUndoItemPool* const Pool = new TUndoItemPool;
    return *Pool;
}

} // namespace

void* TSrcEditUndoItem::operator new(std::size_t Size) {
    return UndoItemPool().Take(Size);
}

void TSrcEditUndoItem::operator delete(void* Block, std::size_t Size) noexcept {
    UndoItemPool().Give(Block, Size);
}

void TSrcEditUndoItem::Assign(TPersistent* Source) {
    if (const auto* Item = As<TSrcEditUndoItem>(Source)) {
        ChangeReason = Item->ChangeReason;
        SelMode = Item->SelMode;
        StartPos = Item->StartPos;
        EndPos = Item->EndPos;
        ChangeText = Item->ChangeText;
        ChangeNumber = Item->ChangeNumber;
        return;
    }
    inherited::Assign(Source);
}

void TSrcEditUndoList::AddChange(TSrcChangeReason AReason, TPoint AStart, TPoint AEnd, std::string_view ChangeText,
                                 TSrcSelectionMode SelMode) {
    if (fLockCount > 0)
        return;
    AddItem(std::make_unique<TSrcEditUndoItem>(AReason, AStart, AEnd, ChangeText, SelMode));
}

void TSrcEditUndoList::AddItem(std::unique_ptr<TSrcEditUndoItem> Item) {
    if (fLockCount > 0 || !Item)
        return;
    if (fBlockChangeNumber != 0) {
        Item->ChangeNumber = fBlockChangeNumber;
    } else {
        Item->ChangeNumber = fNextChangeNumber;
        if (fBlockCount == 0)
            AdvanceNextChangeNumber();
    }
    PushItem(std::move(Item));
}

void TSrcEditUndoList::AddGroupBreak() {
    if (CanUndo() && PeekReason() != crGroupBreak)
        AddChange(crGroupBreak, TPoint{}, TPoint{}, AnsiString(), smNormal);
}

void TSrcEditUndoList::BeginBlock() {
    ++fBlockCount;
    fBlockChangeNumber = fNextChangeNumber;
}

void TSrcEditUndoList::EndBlock() {
    if (fBlockCount == 0)
        return;
    if (--fBlockCount == 0) {
        fBlockChangeNumber = 0;
        AdvanceNextChangeNumber();
        // Records the open block kept beyond the limit may go now that their step is complete.
        ApplyLimit();
    }
}

void TSrcEditUndoList::Clear() {
    // Every new change clears the redo list, which is mostly empty already.
    if (!fItems.empty())
        fItems.clear();
    fFullUndoImpossible = false;
    fPosition = 0;
    fSavePoint = 0;
}

void TSrcEditUndoList::NewChangeRecorded() noexcept {
    if (fSavePoint >= fPosition)
        fSavePoint = NoSavePoint;
}

void TSrcEditUndoList::Unlock() noexcept {
    if (fLockCount > 0)
        --fLockCount;
}

TSrcEditUndoItem* TSrcEditUndoList::PeekItem() const noexcept {
    return fItems.empty() ? nullptr : fItems.back().get();
}

std::unique_ptr<TSrcEditUndoItem> TSrcEditUndoList::PopItem() {
    if (fItems.empty())
        return nullptr;
    std::unique_ptr<TSrcEditUndoItem> Item = std::move(fItems.back());
    fItems.pop_back();
    if (Item->ChangeReason != crGroupBreak)
        --fPosition;
    return Item;
}

void TSrcEditUndoList::PushItem(std::unique_ptr<TSrcEditUndoItem> Item) {
    if (!Item)
        return;
    const TSrcChangeReason Reason = Item->ChangeReason;
    fItems.push_back(std::move(Item));
    if (Reason != crGroupBreak)
        ++fPosition;
    if (OverLimit())
        ApplyLimit();
    if (Reason != crGroupBreak && OnAddedUndo)
        OnAddedUndo(this);
}

TSrcChangeReason TSrcEditUndoList::PeekReason() const noexcept {
    return fItems.empty() ? crNothing : fItems.back()->ChangeReason;
}

void TSrcEditUndoList::SetMaxUndoActions(int Value) {
    if (Value < 0)
        Value = 0;
    if (Value == fMaxUndoActions)
        return;
    fMaxUndoActions = Value;
    ApplyLimit();
}

void TSrcEditUndoList::Assign(TPersistent* Source) {
    const auto* Other = As<TSrcEditUndoList>(Source);
    if (!Other) {
        inherited::Assign(Source);
        return;
    }
    std::deque<std::unique_ptr<TSrcEditUndoItem>> Copies;
    for (const auto& Item : Other->fItems) {
        Copies.push_back(std::make_unique<TSrcEditUndoItem>());
        Copies.back()->Assign(Item.get());
    }
    fItems = std::move(Copies);
    fBlockChangeNumber = Other->fBlockChangeNumber;
    fBlockCount = Other->fBlockCount;
    fFullUndoImpossible = Other->fFullUndoImpossible;
    fLockCount = Other->fLockCount;
    fMaxUndoActions = Other->fMaxUndoActions;
    fNextChangeNumber = Other->fNextChangeNumber;
    fPosition = Other->fPosition;
    fSavePoint = Other->fSavePoint;
}

namespace {

// The end marker that closes a begin marker's run; crNothing for kinds that open no run.
TSrcChangeReason EndMarkerOf(TSrcChangeReason Reason) noexcept {
    switch (Reason) {
    case crAutoCompleteBegin:
        return crAutoCompleteEnd;
    case crSpareABegin:
        return crSpareAEnd;
    case crSpareBBegin:
        return crSpareBEnd;
    default:
        return crNothing;
    }
}

} // namespace

// Where the run opened by the begin marker at First closes: the index of its end marker, or First itself
// when none follows before the next marker of the same kind or the list's end. A run still unclosed is not
// held back, so a marker left open (its recording failed) cannot keep the limit from ever trimming.
std::size_t TSrcEditUndoList::RunCloseOf(std::size_t First) const noexcept {
    const TSrcChangeReason Begin = fItems[First]->ChangeReason;
    const TSrcChangeReason End = EndMarkerOf(Begin);
    if (End == crNothing)
        return First;
    for (std::size_t I = First + 1; I < fItems.size() && fItems[I]->ChangeReason != Begin; ++I) {
        if (fItems[I]->ChangeReason == End)
            return I;
    }
    return First;
}

// One past the last record of the step that starts at First: the records sharing a change number, where a
// closed begin / end run (which undo takes at once) counts through its end marker. 0 while that step's block
// is still being recorded.
std::size_t TSrcEditUndoList::StepEnd(std::size_t First) const noexcept {
    const std::size_t Close = RunCloseOf(First);
    const int Step = fItems[Close]->ChangeNumber;
    if (IsOpenBlock(Step))
        return 0;
    std::size_t End = Close + 1;
    while (End < fItems.size() && fItems[End]->ChangeNumber == Step)
        ++End;
    return End;
}

// Drops the oldest steps while the list holds more records than the limit. A step goes whole or not at
// all; the step of an open block stays, and with a limit above 0 the newest step stays even when it alone
// is longer than the limit, so the last replace-all can still be undone.
void TSrcEditUndoList::ApplyLimit() {
    // Once the oldest record is the open block's, nothing can go until the block ends, and the step walk below
    // costs more than this look.
    if (!OverLimit())
        return;
    std::size_t Dropped = 0;
    while (fItems.size() - Dropped > static_cast<std::size_t>(fMaxUndoActions)) {
        const std::size_t End = StepEnd(Dropped);
        if (End == 0 || (End == fItems.size() && fMaxUndoActions > 0))
            break;
        Dropped = End;
    }
    if (Dropped == 0)
        return;
    fItems.erase(fItems.begin(), fItems.begin() + static_cast<std::ptrdiff_t>(Dropped));
    fFullUndoImpossible = true;
}
