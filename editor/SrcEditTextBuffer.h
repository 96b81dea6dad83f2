// The editor's text model: the line list that holds a document's lines with their highlighter states and
// display lengths, its buffered file writer, and the bounded undo and redo lists of change records.
#pragma once

#include "editor/SrcEditMiscProcs.h"
#include "editor/SrcEditTypes.h"
#include "platform/core/Components.h"
#include "platform/core/Events.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/StringLists.h"

#include <climits>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

// The line end written after every line when saving.
enum TSrcLineEndStyle : std::uint8_t { lesCRLF = 0, lesLF = 1, lesCR = 2 };

// Facts about the last loaded data that its lines no longer show, so the application can warn before the
// document is saved over its file.
enum TSrcLoadNotice : std::uint8_t {
    lnZeroBytes,          // zero bytes were dropped (each one ended a line)
    lnUtf16ByteOrderMark, // the data began with a UTF-16 byte-order mark: it was not single-byte text
};
using TSrcLoadNotices = TSet<TSrcLoadNotice>;

// One line: where its text is kept (an offset in one of the list's text blocks, never a block of its own), its
// length, and the highlighter state in force where the line begins (-1: none stored). Packed to 14 bytes:
// a document of short lines has nearly as many bytes of records as of text.
#pragma pack(push, 2)
struct TSrcEditStringRec {
    std::uint32_t fOffset = 0;
    std::uint32_t fLength = 0;
    std::int32_t fRange = -1;
    std::uint16_t fBlock = 0;
};
#pragma pack(pop)

// The text of the lines of one list, kept in a few large blocks rather than one block per line. Text is
// appended, so a line's bytes stay where they are while it lives, except that a new text of a line no longer
// than its old one is written over the old one; text that is replaced or deleted is only counted as dead,
// until the list copies the live text into one fresh block.
class TSrcLineTextStore {
public:
    // Room for Bytes more in one block, so that the text of a whole load lands in a single allocation.
    void Reserve(std::size_t Bytes);
    // Copies Text into the store and says where it went; empty text takes no room.
    struct TPlace {
        std::uint16_t Block = 0;
        std::uint32_t Offset = 0;
    };
    TPlace Append(std::string_view Text);
    // Loads copy a line's pieces into the room at the end of the last block (FreeSpace, Room bytes; null and 0
    // without a block) and Keep them there, so that a line read in several pieces is not gathered elsewhere.
    std::size_t Room() const noexcept;
    char* FreeSpace() noexcept { return fBlocks.empty() ? nullptr : fBlocks.back().Bytes.get() + fBlocks.back().Used; }
    void Keep(std::size_t Bytes) noexcept;
    // Room for Bytes more right after the last Open bytes kept: when the last block lacks it, those bytes move
    // to a new block, so that a line still being read stays in one piece.
    void ReserveAfter(std::size_t Open, std::size_t Bytes);
    // Where the last Bytes kept begin.
    TPlace LastPlace(std::size_t Bytes) const noexcept;
    const char* At(std::uint16_t Block, std::uint32_t Offset) const noexcept {
        return fBlocks[Block].Bytes.get() + Offset;
    }
    char* At(std::uint16_t Block, std::uint32_t Offset) noexcept { return fBlocks[Block].Bytes.get() + Offset; }
    void Release(std::size_t Bytes) noexcept { fDead += Bytes; }
    // Whether enough of the stored text is dead that copying the live text out is worth its cost.
    bool WantsCompaction() const noexcept;
    std::size_t LiveBytes() const noexcept { return fStored - fDead; }
    // Whether any text stored, dead text included, holds Byte.
    bool Holds(char Byte) const noexcept;
    void Clear() noexcept;

private:
    void AddBlock(std::size_t Bytes);

    struct TBlock {
        std::unique_ptr<char[]> Bytes;
        std::size_t Size = 0;
        std::size_t Used = 0;
    };
    std::vector<TBlock> fBlocks;
    std::size_t fStored = 0;
    std::size_t fDead = 0;
};

// How many lines have each display length, so that the longest length stays known through edits: a line's
// change moves one count from its old length to its new one, and only the longest line's last count going
// gives cause to look further, among the lengths, not the lines. Empty lines are not counted.
class TSrcLineLengthCounts {
public:
    // Inline where the table has the length's slot already: every put on a counted list moves a count.
    void Add(int Length) {
        if (Length > 0 && static_cast<std::size_t>(Length) < fShort.size()) {
            ++fShort[static_cast<std::size_t>(Length)];
            fLongest = Length > fLongest ? Length : fLongest;
        } else if (Length > 0) {
            AddOutsideTable(Length);
        }
    }
    // Length must be counted.
    void Remove(int Length) noexcept {
        if (Length > 0 && static_cast<std::size_t>(Length) < fShort.size()) {
            if (--fShort[static_cast<std::size_t>(Length)] == 0 && Length == fLongest)
                FindLongestBelow(Length);
        } else if (Length >= TableLengths) {
            RemoveLong(Length);
        }
    }
    // 0 when no line of positive length is counted.
    int Longest() const noexcept { return fLongest; }

private:
    // Lengths below this are counted in a table, one slot per length up to the longest seen: counting the
    // lines of a big file takes one increment each. The few longer lengths a document has go to a map.
    static constexpr int TableLengths = 4096;
    void AddOutsideTable(int Length);
    void RemoveLong(int Length) noexcept;
    void FindLongestBelow(int Length) noexcept;

    std::vector<std::uint32_t> fShort;
    std::map<int, std::uint32_t> fLong;
    int fLongest = 0;
};

QUILL_EXCEPTION(ESrcEditStringList, Exception);

using TSrcLineEvent = TEvent<void(TObject* Sender, int Index, const AnsiString& S)>;
using TSrcLineIndexEvent = TEvent<void(TObject* Sender, int Index)>;

// Lines First..First + Count - 1.
struct TSrcLineRange {
    int First = 0;
    int Count = 0;
};
using TSrcLineRangeEvent = TEvent<void(TObject* Sender, const TSrcLineRange& Lines)>;

// The lines of one editor. Every mutating operation runs inside its own update, so a caller's batch inside
// BeginUpdate / EndUpdate sees one OnChanging and one OnChange, while the line events come at once, one per
// operation. Lines from files never hold a line end; lines set through Put, Insert or Add are stored as given.
class TSrcEditStringList : public TStrings {
    QUILL_CLASS(TSrcEditStringList, TStrings)

public:
    static constexpr int DefaultTabWidth = 8;

    TSrcEditStringList();
    ~TSrcEditStringList() override;

    // Outside 0..Count-1: the empty string, null, no error.
    AnsiString Get(int Index) const override;
    // The stored text of line Index itself, without a copy (empty outside 0..Count-1); the view holds until
    // the list changes a line's text or its number of lines.
    std::string_view StoredText(int Index) const noexcept {
        return ValidIndex(Index) ? TextOf(fList[static_cast<std::size_t>(Index)]) : std::string_view();
    }
    int GetCount() const override { return static_cast<int>(fList.size()); }
    TObject* GetObject(int Index) const override;
    // Index = Count appends through Add.
    void Put(int Index, const AnsiString& S) override;
    // As Put for a line of the list (Index in 0..Count-1) whose new text is held elsewhere: a string of it is
    // made only for an OnLinePut handler.
    void PutText(int Index, std::string_view S);
    void PutObject(int Index, TObject* AObject) override;
    int GetCapacity() const override { return fCapacity; }
    // Never below Count: a smaller value keeps Count records.
    void SetCapacity(int NewCapacity) override;

    int Add(const AnsiString& S) override;
    void AddStrings(TStrings* Strings) override;
    // The inherited text setter, whose lines a range listener hears of as one range.
    void SetText(std::string_view Value) override;
    void Clear() override;
    void Delete(int Index) override;
    void Exchange(int Index1, int Index2) override;
    void Insert(int Index, const AnsiString& S) override;

    void LoadFromFile(std::string_view FileName) override;
    // Lines split at CR LF, LF, CR or a zero byte; remembers the line-end style and the load notices. Data of
    // more lines than a line number can count raises ESrcEditStringList "Too many lines" and changes nothing.
    // The stream is read from its start, 64 KiB or what a read delivers at a time, and the lines are copied
    // into one block of their text's size, so the document is never held whole beside its lines; a list that
    // holds lines counts them in a first reading. Lines longer than a record can measure (4 GiB) raise
    // ESrcEditStringList "Line too long", also changing nothing. The records are made once the data has been
    // read, exactly as many as the lines (the capacity is their number, unless a larger one was set on the
    // empty list before), and the line events come then. A failure while the lines are read (a read error, a
    // stream cut short; for a list that holds lines, once they are counted) leaves the list empty.
    void LoadFromStream(TStream& Stream) override;
    // Through the replace-safe writer: on failure the old file stays as it was and the error passes on.
    void SaveToFile(std::string_view FileName) override;
    // Every line, the last included, followed by the line end of LineEndStyle.
    void SaveToStream(TStream& Stream) override;

    // The core of Add and Insert, without a line event. Index in 0..Count (Count appends).
    void InsertRecord(int Index, AnsiString S);
    // NumLines empty lines (highlighter state 0) at Index, in 0..Count.
    void InsertLines(int Index, int NumLines);
    // Up to NumLines lines from Index; one OnLineDeleted with Index.
    void DeleteLines(int Index, int NumLines);

    // 0 outside 0..Count-1.
    std::int32_t GetRange(int Index) const noexcept {
        return ValidIndex(Index) ? fList[static_cast<std::size_t>(Index)].fRange : 0;
    }
    void PutRange(int Index, std::int32_t Range);
    // The line with tabs expanded for display: a line without a tab is its stored text itself, a line with
    // tabs is expanded into a buffer of the list's. The view holds until the list changes or expands another
    // line; the stored line is never written through it. Empty outside 0..Count-1.
    std::string_view GetExpandedString(int Index);
    // As GetExpandedString, but an index outside 0..Count-1 raises.
    std::string_view ExpandString(int Index);
    // The display length of the longest line; 0 without lines or when all are empty.
    int GetLengthOfLongestLine();

    int TabWidth() const noexcept { return fTabWidth; }
    void SetTabWidth(int Value);
    TSrcLineEndStyle LineEndStyle() const noexcept { return fLineEndStyle; }
    void SetLineEndStyle(TSrcLineEndStyle Value) noexcept { fLineEndStyle = Value; }
    TSrcLoadNotices LoadNotices() const noexcept { return fLoadNotices; }

    TNotifyEvent OnChanging;          // an outermost update begins
    TNotifyEvent OnChange;            // an outermost update ends
    TSrcLineEvent OnLineAdded;        // after Add, AddStrings, InsertLines
    TNotifyEvent OnLinesCleared;      // after Clear removed lines
    TSrcLineIndexEvent OnLineDeleted; // after Delete, DeleteLines
    TSrcLineEvent OnLineInserted;     // after Insert
    TSrcLineEvent OnLinePut;          // after Put replaced a line
    // A listener that takes added lines as ranges. When it is assigned, an operation that adds many lines at
    // once (LoadFromStream, SetText, AddStrings, InsertLines) announces them here, once, instead of through
    // OnLineAdded, so that whoever keeps something per line updates a range once rather than line by line.
    // Add and Put at Count still announce their one line through OnLineAdded.
    TSrcLineRangeEvent OnLinesAdded;

protected:
    void SetUpdateState(bool Updating) override;

private:
    [[noreturn]] void RaiseIndexError(int Index) const;
    // The record count itself, not the virtual GetCount: the readers of every line's text ask this.
    bool ValidIndex(int Index) const noexcept { return Index >= 0 && static_cast<std::size_t>(Index) < fList.size(); }
    void CheckIndex(int Index) const;
    // For operations that may also append: Index in 0..Count.
    void CheckInsertIndex(int Index) const;
    void Grow();
    void ReserveRecords(int NewCapacity);
    // The display length of line Index; a line without a tab is its stored length, found without a copy. The
    // expansion handed out last is left alone: a caller's new text may be a view of it.
    int ExpandedLength(int Index);
    std::string_view TextOf(const TSrcEditStringRec& Rec) const noexcept {
        return Rec.fLength == 0 ? std::string_view()
                                : std::string_view(fStore.At(Rec.fBlock, Rec.fOffset), Rec.fLength);
    }
    // A record of S's text in the store; S must fit a record's length.
    TSrcEditStringRec NewRecord(std::string_view S);
    // Line Index's text becomes S; its old text is dead.
    void ReplaceText(int Index, std::string_view S);
    // A put's change of line Index: its text, the longest line's record and the store's compaction.
    void StoreText(int Index, std::string_view S);
    void ReleaseText(int First, int Last) noexcept;
    // Copies the live text into one block once enough of the store is dead, so edits do not pile up memory.
    void CompactTextIfWorthwhile();
    // The objects are kept aside, created with the first one set, since few lists hold any.
    void ReserveObjects(int NumLines);
    void InsertObjects(int Index, int NumLines) noexcept;
    void EraseObjects(int First, int Last) noexcept;
    // Keep the line lengths counted, once they are, through a new line at Index and through the removal of
    // NumLines lines from Index (before they go).
    void NoteLineLength(int Index);
    void NoteLinesDeleting(int Index, int NumLines) noexcept;
    // Moves line Index's count from OldLength (0: it was not counted) to its display length now. Failing to
    // count (out of memory) forgets the counts, which the next question then counts afresh.
    void RecountLine(int Index, int OldLength) noexcept;
    // Line Index's display length as the counts hold it: its stored length, unless a counted line may be wider.
    int CountedLength(int Index);
    void AppendLoadedLine(const TSrcEditStringRec& Rec);
    // Reads Size bytes of Stream from its start into the lines, 64 KiB at most at a time; with Estimate, sizes
    // the text block from the first piece read. The records are made at the end.
    void ReadLines(TStream& Stream, Int64 Size, bool Estimate);
    // While added lines are collected: notes Index as added and returns true.
    bool Collected(int Index) noexcept;
    // Announce lines added at Index, unless they are being collected: one line S through OnLineAdded; NumLines
    // lines of one operation through OnLinesAdded when assigned, else through one OnLineAdded with Index.
    void LineAdded(int Index, const AnsiString& S);
    void LinesAdded(int Index, int NumLines);
    // While the scope runs, the lines it appends are collected; a range listener hears of them once, when it
    // ends. A collection inside another joins it.
    [[nodiscard]] auto CollectAddedLines();

    std::vector<TSrcEditStringRec> fList;
    TSrcLineTextStore fStore;
    // Empty, or one per line.
    std::vector<TObject*> fObjects;
    int fCapacity = 0;
    TSrcLineEndStyle fLineEndStyle = lesCRLF;
    TExpandTabsExProc fExpandTabsProc = nullptr;
    // The lines' display lengths, counted from the first question for the longest line on a list that holds
    // lines until the lines or the tab width change wholesale; nothing before, so that a load counts nothing.
    std::optional<TSrcLineLengthCounts> fLineLengths;
    // Whether a line counted may be wider than its stored text (a tab stored when the count began, or a line
    // counted since that was wider): until then the old text of an edited line is not searched for a tab.
    bool fWiderThanStored = false;
    int fTabWidth = 0;
    TSrcLoadNotices fLoadNotices;
    // The expanded text of the last line expanded that held a tab, and its stored text (the expansion routine
    // reads a string).
    AnsiString fExpandedText;
    AnsiString fTabbedText;
    // While added lines are collected: the first of them (-1 before there is one).
    std::optional<int> fCollectedFirst;
};

// Buffered writing of a whole file through the replace-safe writer: nothing reaches the target until
// Commit, so a writer dropped without Commit (after an error) leaves the old file as it was.
class TSrcEditFileWriter {
public:
    // Large enough that a save costs few writes, each of many lines with their line ends in place.
    static constexpr std::size_t BufferSize = 1 << 20;

    explicit TSrcEditFileWriter(std::string_view FileName);

    TSrcLineEndStyle LineEndStyle() const noexcept { return fLineEndStyle; }
    void SetLineEndStyle(TSrcLineEndStyle Value) noexcept { fLineEndStyle = Value; }
    void Write(std::string_view S);
    // S followed by the line end of LineEndStyle.
    void WriteLine(std::string_view S);
    void Flush();
    // Flushes and puts the written file in the target's place; raises on failure.
    void Commit();

private:
    char* Reserve(std::size_t Count);

    TSafeFileWriter fFile;
    std::string fBuffer;
    std::size_t fFill = 0;
    TSrcLineEndStyle fLineEndStyle = lesLF;
};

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

// The kinds of records that put text in, and those that took text out.
constexpr bool IsInsertion(TSrcChangeReason Reason) noexcept {
    return Reason == crInsert || Reason == crPaste || Reason == crDragDropInsert;
}
constexpr bool IsDeletion(TSrcChangeReason Reason) noexcept {
    return Reason == crDeleteKeepCaret || Reason == crDeleteSelection || Reason == crDeleteBeforeCaret ||
           Reason == crDeleteAfterCaret || Reason == crDeleteToOrigin;
}
// The deletions whose caret stays at the start of the removed range.
constexpr bool KeepsCaretAtStart(TSrcChangeReason Reason) noexcept {
    return Reason == crDeleteKeepCaret || Reason == crDeleteAfterCaret;
}

// One change record: what changed, where, the text it removed or replaced, and the number shared by the
// records that undo together.
class TSrcEditUndoItem : public TPersistent {
    QUILL_CLASS(TSrcEditUndoItem, TPersistent)

public:
    TSrcEditUndoItem() = default;
    // A record of a change; its text is made in place, a copy fewer for each of a replace-all's many records.
    TSrcEditUndoItem(TSrcChangeReason Reason, TPoint Start, TPoint End, std::string_view Text, TSrcSelectionMode Mode)
        : ChangeReason(Reason), SelMode(Mode), StartPos(Start), EndPos(End), ChangeText(Text) {}

    TSrcChangeReason ChangeReason = crInsert;
    TSrcSelectionMode SelMode = smNormal;
    TPoint StartPos;
    TPoint EndPos;
    AnsiString ChangeText;
    int ChangeNumber = 0;

    void Assign(TPersistent* Source) override;

    // A replace-all records two items per hit, a hundred thousand and more at once: items come from a pool of
    // slots taken from the heap in large chunks and kept for the items that follow, not one heap block each.
    static void* operator new(std::size_t Size);
    static void operator delete(void* Block, std::size_t Size) noexcept;
};

// A bounded stack of change records, newest last. Records added inside a block share one change number;
// records outside blocks get their own. The limit drops the oldest whole steps (runs of one change number,
// or a begin marker through its end marker), never a record of the block being recorded nor (unless the
// limit is 0) the newest step, so an undo always restores every record of a step it reaches.
class TSrcEditUndoList : public TPersistent {
    QUILL_CLASS(TSrcEditUndoList, TPersistent)

public:
    static constexpr int DefaultMaxUndoActions = 1024;

    TSrcEditUndoList() = default;

    // Records a change unless the list is locked.
    void AddChange(TSrcChangeReason AReason, TPoint AStart, TPoint AEnd, std::string_view ChangeText,
                   TSrcSelectionMode SelMode);
    // Records Item as AddChange records a change: its kind, positions, text and mode as they are, the change
    // number the list's. Nothing while the list is locked.
    void AddItem(std::unique_ptr<TSrcEditUndoItem> Item);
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
    // The record Depth places below the newest (0: the newest), or null where the list holds none.
    const TSrcEditUndoItem* PeekItemAt(int Depth) const noexcept {
        if (Depth < 0 || static_cast<std::size_t>(Depth) >= fItems.size())
            return nullptr;
        return fItems[fItems.size() - 1 - static_cast<std::size_t>(Depth)].get();
    }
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

    // The save point: where the list stood when the text was last saved, counted in records pushed less
    // records popped (group breaks do not count, records the limit drops still do). The list is at it when
    // undo and redo have led back to exactly that text; a cleared list starts at it.
    void MarkSavePoint() noexcept { fSavePoint = fPosition; }
    bool AtSavePoint() const noexcept { return fSavePoint == fPosition; }
    // A change that is not a redo was recorded: a save point at or above the new position lay in the redo
    // history this change ends, and is never reached again.
    void NewChangeRecorded() noexcept;

    void Assign(TPersistent* Source) override;

    // The change number that follows Number: numbers run on through the whole integer range and skip 0,
    // which marks the absence of a block.
    static constexpr int ChangeNumberAfter(int Number) noexcept {
        const int Next = Number == INT_MAX ? INT_MIN : Number + 1;
        return Next == 0 ? 1 : Next;
    }

    // Called after a record other than a group break was pushed.
    TNotifyEvent OnAddedUndo;

private:
    void AdvanceNextChangeNumber() noexcept { fNextChangeNumber = ChangeNumberAfter(fNextChangeNumber); }
    // Whether the limit may drop records: more than it allows, and the oldest not the open block's (nothing
    // goes until that block ends). Asked inline, as each record of a replace-all asks it.
    bool OverLimit() const noexcept {
        return fItems.size() > static_cast<std::size_t>(fMaxUndoActions) && !IsOpenBlock(fItems.front()->ChangeNumber);
    }
    void ApplyLimit();
    bool IsOpenBlock(int ChangeNumber) const noexcept { return fBlockCount > 0 && ChangeNumber == fBlockChangeNumber; }
    std::size_t RunCloseOf(std::size_t First) const noexcept;
    std::size_t StepEnd(std::size_t First) const noexcept;

    int fBlockChangeNumber = 0;
    int fBlockCount = 0;
    bool fFullUndoImpossible = false;
    // Oldest first; the limit drops records at the front, which a deque does without moving the others.
    std::deque<std::unique_ptr<TSrcEditUndoItem>> fItems;
    int fLockCount = 0;
    int fMaxUndoActions = DefaultMaxUndoActions;
    int fNextChangeNumber = 1;
    static constexpr std::int64_t NoSavePoint = -1;
    std::int64_t fPosition = 0;
    std::int64_t fSavePoint = 0;
};
