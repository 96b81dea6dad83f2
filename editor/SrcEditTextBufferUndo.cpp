// The undo and redo lists of the text model: change records, blocks, locks and the limit.
#include "editor/SrcEditTextBuffer.h"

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

void TSrcEditUndoList::AddChange(TSrcChangeReason AReason, TPoint AStart, TPoint AEnd, const AnsiString& ChangeText,
                                 TSrcSelectionMode SelMode) {
    if (fLockCount > 0)
        return;
    auto Item = std::make_unique<TSrcEditUndoItem>();
    Item->ChangeReason = AReason;
    Item->SelMode = SelMode;
    Item->StartPos = AStart;
    Item->EndPos = AEnd;
    Item->ChangeText = ChangeText;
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
    fItems.clear();
    fFullUndoImpossible = false;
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
    return Item;
}

void TSrcEditUndoList::PushItem(std::unique_ptr<TSrcEditUndoItem> Item) {
    if (!Item)
        return;
    const TSrcChangeReason Reason = Item->ChangeReason;
    fItems.push_back(std::move(Item));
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
    std::vector<std::unique_ptr<TSrcEditUndoItem>> Copies;
    Copies.reserve(Other->fItems.size());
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
}

bool TSrcEditUndoList::IsOpenBlock(int ChangeNumber) const noexcept {
    return fBlockCount > 0 && ChangeNumber == fBlockChangeNumber;
}

// Drops the oldest steps while the list holds more records than the limit. A step goes whole or not at
// all; the step of an open block stays until its block ends, and with a limit above 0 the newest step stays
// even when it alone is longer than the limit, so the last replace-all can still be undone.
void TSrcEditUndoList::ApplyLimit() {
    std::size_t Dropped = 0;
    while (fItems.size() - Dropped > static_cast<std::size_t>(fMaxUndoActions)) {
        const int Step = fItems[Dropped]->ChangeNumber;
        if (IsOpenBlock(Step))
            break;
        std::size_t StepEnd = Dropped;
        while (StepEnd < fItems.size() && fItems[StepEnd]->ChangeNumber == Step)
            ++StepEnd;
        if (StepEnd == fItems.size() && fMaxUndoActions > 0)
            break;
        Dropped = StepEnd;
    }
    if (Dropped == 0)
        return;
    fItems.erase(fItems.begin(), fItems.begin() + static_cast<std::ptrdiff_t>(Dropped));
    fFullUndoImpossible = true;
}
