// The editor's text model: the line list that holds a document's lines with their highlighter states and
// display lengths, its buffered file writer, and the bounded undo and redo lists of change records.
#pragma once

#include "editor/SrcEditTypes.h"
#include "platform/core/Components.h"
#include "platform/core/Events.h"

#include <cstdint>
#include <memory>
#include <vector>

// The kind of a change record. The editor records 0 to 9, 10/11, 17 and 21; the other values keep their
// place for the begin / end pairs and the deletion kind that undo and redo know but nothing records.
enum TSrcChangeReason : std::uint8_t {
    crInsert = 0,
    crPaste = 1,
    crDragDropInsert = 2,
    crDeleteKeepCaret = 3,
    crDeleteSelection = 4,
    crLineBreak = 5,
    crIndent = 6,
    crUnindent = 7,
    crDeleteBeforeCaret = 8,
    crDeleteAfterCaret = 9,
    crAutoCompleteBegin = 10,
    crAutoCompleteEnd = 11,
    crSpareABegin = 12,
    crSpareAEnd = 13,
    crSpareBBegin = 14,
    crSpareBEnd = 15,
    crNothing = 16,
    crGroupBreak = 17,
    crDeleteToOrigin = 18,
    crReserved19 = 19,
    crReserved20 = 20,
    crBlanksAdded = 21,
};

// One change record: what changed, where, the text it removed or replaced, and the number shared by the
// records that undo together.
class TSrcEditUndoItem : public TPersistent {
    QUILL_CLASS(TSrcEditUndoItem, TPersistent)

public:
    TSrcChangeReason ChangeReason = crInsert;
    TSrcSelectionMode SelMode = smNormal;
    TPoint StartPos;
    TPoint EndPos;
    AnsiString ChangeText;
    int ChangeNumber = 0;

    void Assign(TPersistent* Source) override;
};

// A bounded stack of change records, newest last. Records added inside a block share one change number;
// records outside blocks get their own. The limit drops the oldest whole steps (runs of one change number),
// never a record of the block being recorded nor (unless the limit is 0) the newest step, so an undo always
// restores every record of a step it reaches.
class TSrcEditUndoList : public TPersistent {
    QUILL_CLASS(TSrcEditUndoList, TPersistent)

public:
    static constexpr int DefaultMaxUndoActions = 1024;

    TSrcEditUndoList() = default;

    // Records a change unless the list is locked.
    void AddChange(TSrcChangeReason AReason, TPoint AStart, TPoint AEnd, const AnsiString& ChangeText,
                   TSrcSelectionMode SelMode);
    // Separates two runs of changes of one kind; nothing on an empty list or after another break.
    void AddGroupBreak();
    void BeginBlock();
    void EndBlock();
    void Clear();
    bool CanUndo() const noexcept { return !fItems.empty(); }
    int ItemCount() const noexcept { return static_cast<int>(fItems.size()); }
    void Lock() noexcept { ++fLockCount; }
    void Unlock() noexcept;

    // The newest record (still owned by the list), or null.
    TSrcEditUndoItem* PeekItem() const noexcept;
    // Removes the newest record and hands it over; null when empty.
    std::unique_ptr<TSrcEditUndoItem> PopItem();
    // Appends Item, applies the limit and reports the addition (except for group breaks).
    void PushItem(std::unique_ptr<TSrcEditUndoItem> Item);
    // The newest record's kind; crNothing when empty.
    TSrcChangeReason PeekReason() const noexcept;

    int BlockChangeNumber() const noexcept { return fBlockChangeNumber; }
    // The editor sets it on its redo list while it moves the records of one undo step there.
    void SetBlockChangeNumber(int Value) noexcept { fBlockChangeNumber = Value; }
    int BlockCount() const noexcept { return fBlockCount; }
    // Set when the limit dropped records; cleared by Clear.
    bool FullUndoImpossible() const noexcept { return fFullUndoImpossible; }
    int LockCount() const noexcept { return fLockCount; }
    int NextChangeNumber() const noexcept { return fNextChangeNumber; }
    int MaxUndoActions() const noexcept { return fMaxUndoActions; }
    // Negative values count as 0 (no records kept once their step is complete).
    void SetMaxUndoActions(int Value);

    void Assign(TPersistent* Source) override;

    // Called after a record other than a group break was pushed.
    TNotifyEvent OnAddedUndo;

private:
    void AdvanceNextChangeNumber() noexcept;
    void ApplyLimit();
    bool IsOpenBlock(int ChangeNumber) const noexcept;

    int fBlockChangeNumber = 0;
    int fBlockCount = 0;
    bool fFullUndoImpossible = false;
    std::vector<std::unique_ptr<TSrcEditUndoItem>> fItems;
    int fLockCount = 0;
    int fMaxUndoActions = DefaultMaxUndoActions;
    int fNextChangeNumber = 1;
};
