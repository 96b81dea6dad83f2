// Tests of the undo and redo lists: change numbers and blocks, group breaks, locking, the limit that trims
// whole steps only, and copying a list.
#include "editor/SrcEditTextBuffer.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// Counts the list's reports of added records.
class TAddedCounter : public TObject {
public:
    int Count = 0;
    void Added(TObject*) { ++Count; }
};

void Add(TSrcEditUndoList& List, const AnsiString& Text, TSrcChangeReason Reason = crInsert) {
    List.AddChange(Reason, TPoint{1, 1}, TPoint{2, 1}, Text, smNormal);
}

struct TRecord {
    AnsiString Text;
    int ChangeNumber;
    friend bool operator==(const TRecord&, const TRecord&) = default;
};

std::ostream& operator<<(std::ostream& Out, const TRecord& R) {
    return Out << '{' << R.Text << ", " << R.ChangeNumber << '}';
}

// The records oldest first, read without disturbing the list.
std::vector<TRecord> Records(const TSrcEditUndoList& List) {
    TSrcEditUndoList Copy;
    Copy.Assign(const_cast<TSrcEditUndoList*>(&List));
    std::vector<TRecord> Result;
    while (auto Item = Copy.PopItem())
        Result.insert(Result.begin(), TRecord{Item->ChangeText, Item->ChangeNumber});
    return Result;
}

TEST(SrcEditUndoList, RecordsOutsideBlocksEachGetTheirOwnNumber) {
    TSrcEditUndoList List;
    EXPECT_EQ(List.PeekReason(), crNothing);
    EXPECT_EQ(List.PeekItem(), nullptr);
    Add(List, "a");
    Add(List, "b", crLineBreak);
    EXPECT_EQ(Records(List), (std::vector<TRecord>{{"a", 1}, {"b", 2}}));
    EXPECT_EQ(List.PeekReason(), crLineBreak);
    EXPECT_EQ(List.NextChangeNumber(), 3);

    auto Newest = List.PopItem();
    ASSERT_NE(Newest, nullptr);
    EXPECT_EQ(Newest->ChangeText, "b");
    EXPECT_EQ(Newest->StartPos, (TPoint{1, 1}));
    EXPECT_EQ(Newest->EndPos, (TPoint{2, 1}));
    EXPECT_EQ(List.ItemCount(), 1);
}

TEST(SrcEditUndoList, BlocksShareOneNumberAndAdvanceItOnce) {
    TSrcEditUndoList List;
    Add(List, "before");
    List.BeginBlock();
    Add(List, "a");
    List.BeginBlock();
    Add(List, "b");
    List.EndBlock();
    Add(List, "c");
    List.EndBlock();
    Add(List, "after");
    List.EndBlock(); // without a block: nothing changes
    EXPECT_EQ(Records(List), (std::vector<TRecord>{{"before", 1}, {"a", 2}, {"b", 2}, {"c", 2}, {"after", 3}}));
    EXPECT_EQ(List.BlockCount(), 0);
    EXPECT_EQ(List.BlockChangeNumber(), 0);
    EXPECT_EQ(List.NextChangeNumber(), 4);
}

// After 2^32 steps the numbers wrap around; 0 never comes, as it would read as "no block".
TEST(SrcEditUndoList, ChangeNumbersWrapAroundAndSkipZero) {
    const struct {
        int Number, Next;
    } Cases[] = {
        {1, 2}, {INT_MAX - 1, INT_MAX}, {INT_MAX, INT_MIN}, {INT_MIN, INT_MIN + 1}, {-2, -1}, {-1, 1},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(TSrcEditUndoList::ChangeNumberAfter(C.Number), C.Next) << C.Number;
}

TEST(SrcEditUndoList, GroupBreaksSeparateRunsButAreNotReported) {
    TSrcEditUndoList List;
    TAddedCounter Added;
    List.OnAddedUndo = {&Added, &TAddedCounter::Added};

    List.AddGroupBreak();
    EXPECT_EQ(List.ItemCount(), 0);
    Add(List, "a");
    List.AddGroupBreak();
    List.AddGroupBreak();
    EXPECT_EQ(List.ItemCount(), 2);
    EXPECT_EQ(List.PeekReason(), crGroupBreak);
    EXPECT_EQ(Added.Count, 1);
}

TEST(SrcEditUndoList, LockedListRecordsNothing) {
    TSrcEditUndoList List;
    TAddedCounter Added;
    List.OnAddedUndo = {&Added, &TAddedCounter::Added};
    List.Lock();
    List.Lock();
    Add(List, "a");
    List.Unlock();
    Add(List, "b");
    EXPECT_EQ(List.ItemCount(), 0);
    EXPECT_EQ(Added.Count, 0);
    List.Unlock();
    List.Unlock();
    EXPECT_EQ(List.LockCount(), 0);
    Add(List, "c");
    EXPECT_EQ(Records(List), (std::vector<TRecord>{{"c", 1}}));
    EXPECT_EQ(Added.Count, 1);
}

TEST(SrcEditUndoList, LimitKeepsTheNewestRecords) {
    TSrcEditUndoList List;
    List.SetMaxUndoActions(3);
    for (const char* Text : {"1", "2", "3", "4", "5"})
        Add(List, Text);
    EXPECT_EQ(Records(List), (std::vector<TRecord>{{"3", 3}, {"4", 4}, {"5", 5}}));
    EXPECT_TRUE(List.FullUndoImpossible());
    List.SetMaxUndoActions(1);
    EXPECT_EQ(Records(List), (std::vector<TRecord>{{"5", 5}}));
    List.Clear();
    EXPECT_FALSE(List.FullUndoImpossible());
    EXPECT_EQ(List.ItemCount(), 0);
}

TEST(SrcEditUndoList, NegativeLimitKeepsNothingButStillReports) {
    TSrcEditUndoList List;
    TAddedCounter Added;
    List.OnAddedUndo = {&Added, &TAddedCounter::Added};
    List.SetMaxUndoActions(-5);
    EXPECT_EQ(List.MaxUndoActions(), 0);
    Add(List, "a");
    EXPECT_EQ(List.ItemCount(), 0);
    EXPECT_EQ(Added.Count, 1);
    EXPECT_TRUE(List.FullUndoImpossible());
}

TEST(SrcEditUndoList, LimitTrimsWholeStepsOnly) {
    TSrcEditUndoList List;
    List.SetMaxUndoActions(3);
    Add(List, "single");
    List.BeginBlock();
    Add(List, "x1");
    Add(List, "x2");
    List.EndBlock();
    Add(List, "y");
    // Four records over a limit of three: the oldest step goes.
    EXPECT_EQ(Records(List), (std::vector<TRecord>{{"x1", 2}, {"x2", 2}, {"y", 3}}));
    Add(List, "z");
    // The oldest step now has two records: both go, leaving fewer than the limit.
    EXPECT_EQ(Records(List), (std::vector<TRecord>{{"y", 3}, {"z", 4}}));
}

TEST(SrcEditUndoList, OpenBlockAndNewestStepOutlastTheLimit) {
    TSrcEditUndoList List;
    List.SetMaxUndoActions(2);
    Add(List, "old");
    List.BeginBlock();
    for (const char* Text : {"r1", "r2", "r3", "r4", "r5"})
        Add(List, Text);
    // While the block is recorded only older steps may go.
    EXPECT_EQ(List.ItemCount(), 5);
    List.EndBlock();
    // The finished step is the newest: an undo of it must find every record.
    EXPECT_EQ(Records(List), (std::vector<TRecord>{{"r1", 2}, {"r2", 2}, {"r3", 2}, {"r4", 2}, {"r5", 2}}));
    Add(List, "next");
    EXPECT_EQ(Records(List), (std::vector<TRecord>{{"next", 3}}));

    // With a limit of 0 even the newest step goes once its block has ended.
    List.SetMaxUndoActions(0);
    List.BeginBlock();
    Add(List, "a");
    Add(List, "b");
    EXPECT_EQ(List.ItemCount(), 2);
    List.EndBlock();
    EXPECT_EQ(List.ItemCount(), 0);
}

// Undo takes a begin marker, its end marker and everything between them at once, so the limit drops such a
// run whole; a begin marker that no end marker follows is an ordinary record and never stops the trimming.
TEST(SrcEditUndoList, LimitDropsBeginEndRunsWhole) {
    struct Case {
        const char* What;
        int Limit;
        const char* Records; // "<" and ">" are the begin and end markers of a template run
        std::vector<AnsiString> Kept;
    };
    const Case Cases[] = {
        {"a closed run stays whole while it is the newest step", 3, "x<ab>", {"<", "a", "b", ">"}},
        {"a closed run goes whole", 4, "<ab>c", {"c"}},
        {"the other pair of markers", 4, "[ab]c", {"c"}},
        {"an unclosed run is trimmed record by record", 2, "<abc", {"b", "c"}},
        {"a left-open marker ends at the next one of its kind", 5, "<a<b>c", {"a", "<", "b", ">", "c"}},
        {"an end marker of the other kind does not close the run", 3, "<a]b", {"a", "]", "b"}},
    };
    for (const Case& C : Cases) {
        TSrcEditUndoList List;
        List.SetMaxUndoActions(C.Limit);
        for (const char* P = C.Records; *P; ++P) {
            const TSrcChangeReason Reason = *P == '<'   ? crAutoCompleteBegin
                                            : *P == '>' ? crAutoCompleteEnd
                                            : *P == '[' ? crSpareABegin
                                            : *P == ']' ? crSpareAEnd
                                                        : crInsert;
            Add(List, AnsiString(1, *P), Reason);
        }
        std::vector<AnsiString> Kept;
        for (const TRecord& R : Records(List))
            Kept.push_back(R.Text);
        EXPECT_EQ(Kept, C.Kept) << C.What;
    }
}

TEST(SrcEditUndoList, BlockChangeNumberSetFromOutsideNumbersTheRecords) {
    TSrcEditUndoList Redo;
    Redo.SetBlockChangeNumber(7);
    Add(Redo, "a");
    Add(Redo, "b");
    Redo.SetBlockChangeNumber(0);
    Add(Redo, "c");
    EXPECT_EQ(Records(Redo), (std::vector<TRecord>{{"a", 7}, {"b", 7}, {"c", 1}}));
}

TEST(SrcEditUndoList, AssignCopiesRecordsAndCounters) {
    TSrcEditUndoList Source;
    Source.SetMaxUndoActions(10);
    Add(Source, "a");
    Source.BeginBlock();
    Add(Source, "b");
    Source.Lock();

    TSrcEditUndoList Copy;
    Add(Copy, "dropped");
    Copy.Assign(&Source);
    EXPECT_EQ(Records(Copy), Records(Source));
    EXPECT_EQ(Copy.MaxUndoActions(), 10);
    EXPECT_EQ(Copy.BlockCount(), 1);
    EXPECT_EQ(Copy.BlockChangeNumber(), 2);
    EXPECT_EQ(Copy.NextChangeNumber(), 2);
    EXPECT_EQ(Copy.LockCount(), 1);

    Copy.PeekItem()->ChangeText = "changed";
    EXPECT_EQ(Source.PeekItem()->ChangeText, "b");
}

TEST(SrcEditUndoList, PushingNothingChangesNothing) {
    TSrcEditUndoList List;
    TAddedCounter Added;
    List.OnAddedUndo = {&Added, &TAddedCounter::Added};
    List.PushItem(nullptr);
    EXPECT_EQ(List.ItemCount(), 0);
    EXPECT_EQ(Added.Count, 0);
    EXPECT_EQ(List.PopItem(), nullptr);
}

} // namespace
