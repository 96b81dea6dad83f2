// Bookmarks and marks: placing, replacing, refusing, clearing and jumping to the ten bookmarks with their
// events, marks following inserted and deleted lines, and the mark list's per-line lookup.
#include "tests/editor/win/SrcEditFixture.h"

#include <string>

namespace {

// Sets, clears and jumps to bookmarks on the fixture's editor and compares three views of the
// result: the recorded events, the mark list and the lookup by number. The constructor hooks both
// handlers, which write each call to Events. After logging, PlaceBookmark takes at most one
// branch, chosen by the fields below, so a test sets those fields before it calls SetBookMark.
// Columns and lines count from one, while the text list and the mark list count from zero.
class EditorBookmarkTest : public SrcEditFixture {
protected:
    EditorBookmarkTest() {
        Edit->OnPlaceBookmark = {this, &EditorBookmarkTest::PlaceBookmark};
        Edit->OnClearBookmark = {this, &EditorBookmarkTest::ClearBookmark};
    }

    static std::string Describe(const char* What, const TSrcEditMark* Mark) {
        return std::string(What) + " " + std::to_string(Mark->BookmarkNumber()) + "@" + std::to_string(Mark->Line());
    }
    // Mark is a reference to the pointer, so the handler can swap or null what the editor goes on
    // with. The event is logged first and shows the line that was asked for even when the mark is
    // then refused.
    void PlaceBookmark(TObject*, TSrcEditMark*& Mark) {
        Events.push_back(Describe("place", Mark));
        // A refused mark stays the editor's to free.
        if (Mark->BookmarkNumber() == RefusedNumber)
            Mark = nullptr;
        else if (KeepExisting && Edit->Bookmarks(Mark->BookmarkNumber()))
            Mark = Edit->Bookmarks(Mark->BookmarkNumber());
        else if (ListsTheMark)
            Edit->Marks()->Add(Mark);
        else if (PlacedColumn > 0)
            Mark->SetColumn(PlacedColumn);
    }
    // Reads the number and line from the mark, so the editor has to raise this event while the
    // mark still exists.
    void ClearBookmark(TObject*, TSrcEditMark*& Mark) { Events.push_back(Describe("clear", Mark)); }

    // Line N holds the text "line N", which lets a test tell by the text which original line a
    // bookmark ended up on.
    void NumberedLines(int Count) {
        Edit->Lines()->Clear();
        for (int I = 1; I <= Count; ++I)
            Edit->Lines()->Add("line " + std::to_string(I));
    }

    // The bookmark numbers in the mark list, in list order.
    std::vector<int> MarkedNumbers() const {
        std::vector<int> Result;
        for (int I = 0; I < Edit->Marks()->Count(); ++I)
            Result.push_back(Edit->Marks()->Items(I)->BookmarkNumber());
        return Result;
    }

    std::vector<std::string> Events;
    // Bookmark numbers run from 0 to 9, so -1 refuses none.
    int RefusedNumber = -1;
    // Zero leaves the column as the editor set it, because the handler applies positive values
    // only.
    int PlacedColumn = 0;
    bool KeepExisting = false; // the handler hands back the bookmark already there
    bool ListsTheMark = false; // the handler puts the new mark in the list itself
};

TEST_F(EditorBookmarkTest, AllTenBookmarksAreSetWithTheirPlaceAndGlyph) {
    NumberedLines(12);
    // Number, column and line differ in every round (0, 2, 1 up to 9, 11, 10), so mixed-up
    // arguments would show.
    for (int N = 0; N <= 9; ++N)
        Edit->SetBookMark(N, N + 2, N + 1);
    ASSERT_EQ(MarkedNumbers(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    for (int N = 0; N <= 9; ++N) {
        SCOPED_TRACE(N);
        const TSrcEditMark* Mark = Edit->Bookmarks(N);
        ASSERT_NE(Mark, nullptr);
        EXPECT_EQ(Mark->Line(), N + 1);
        EXPECT_EQ(Mark->Column(), N + 2);
        EXPECT_EQ(Mark->ImageIndex(), N);
        EXPECT_TRUE(Mark->Visible());
        EXPECT_TRUE(Mark->InternalImage()) << "no image list: the built-in glyphs";
        EXPECT_TRUE(Mark->IsBookmark());
    }
    EXPECT_EQ(Events.front(), "place 0@1");
    EXPECT_EQ(Events.back(), "place 9@10");
}

TEST_F(EditorBookmarkTest, SettingAnExistingNumberAgainReplacesTheOldBookmark) {
    NumberedLines(12);
    Edit->SetBookMark(3, 5, 10);
    Edit->SetBookMark(3, 1, 4);
    EXPECT_EQ(Events, (std::vector<std::string>{"place 3@10", "place 3@4", "clear 3@10"}));
    EXPECT_EQ(MarkedNumbers(), std::vector<int>{3});
    EXPECT_EQ(Edit->Bookmarks(3)->Line(), 4);
}

TEST_F(EditorBookmarkTest, NumbersAndLinesOutsideTheirRangesAreIgnored) {
    NumberedLines(3);
    const struct { int Number, Line; } Cases[] = {{-1, 1}, {10, 1}, {0, 0}, {0, 4}, {0, -2}};
    for (const auto& C : Cases)
        Edit->SetBookMark(C.Number, 1, C.Line);
    EXPECT_TRUE(Events.empty());
    EXPECT_EQ(Edit->Marks()->Count(), 0);
    // Clearing and jumping with numbers out of range do nothing either.
    Edit->ClearBookMark(-1);
    Edit->ClearBookMark(10);
    Edit->GotoBookMark(12);
}

TEST_F(EditorBookmarkTest, AnEmptyTextTakesABookmarkOnLineOne) {
    Edit->Lines()->Clear();
    Edit->SetBookMark(0, 1, 1);
    ASSERT_NE(Edit->Bookmarks(0), nullptr);
    Edit->SetBookMark(1, 1, 2);
    EXPECT_EQ(Edit->Bookmarks(1), nullptr);
}

TEST_F(EditorBookmarkTest, PlaceHandlerCanRefuseOrChangeTheBookmark) {
    NumberedLines(5);
    RefusedNumber = 1;
    // Both settings are active together: number 1 hits the refusal branch first, and number 2
    // falls through to the column change, from 1 to 7.
    PlacedColumn = 7;
    Edit->SetBookMark(1, 1, 2);
    EXPECT_EQ(Edit->Bookmarks(1), nullptr);
    EXPECT_EQ(Edit->Marks()->Count(), 0);
    Edit->SetBookMark(2, 1, 2);
    ASSERT_NE(Edit->Bookmarks(2), nullptr);
    EXPECT_EQ(Edit->Bookmarks(2)->Column(), 7);
}

TEST_F(EditorBookmarkTest, APlaceHandlerThatKeepsTheExistingBookmarkLeavesItInPlace) {
    NumberedLines(12);
    Edit->SetBookMark(3, 5, 10);
    TSrcEditMark* Existing = Edit->Bookmarks(3);
    KeepExisting = true;
    Edit->SetBookMark(3, 1, 4);
    EXPECT_EQ(Events, (std::vector<std::string>{"place 3@10", "place 3@4"})) << "nothing is cleared";
    EXPECT_EQ(Edit->Bookmarks(3), Existing);
    EXPECT_EQ(MarkedNumbers(), std::vector<int>{3});
    EXPECT_EQ(Existing->Line(), 10);
    Edit->GotoBookMark(3);
    EXPECT_EQ(Edit->CaretY(), 10);
}

TEST_F(EditorBookmarkTest, AMarkTheHandlerListedItselfIsListedOnce) {
    NumberedLines(5);
    ListsTheMark = true;
    Edit->SetBookMark(2, 1, 3);
    EXPECT_EQ(MarkedNumbers(), std::vector<int>{2});
    Edit->ClearBookMark(2);
    // A second entry for the same mark would survive the clearing and leave a count of 1.
    EXPECT_EQ(Edit->Marks()->Count(), 0);
}

TEST_F(EditorBookmarkTest, ClearingRemovesAndReportsTheBookmark) {
    NumberedLines(5);
    Edit->SetBookMark(4, 1, 3);
    Edit->SetBookMark(5, 1, 5);
    // Taken before the clearing, since the lookup by number answers null afterwards and IndexOf
    // needs the pointer.
    TSrcEditMark* Mark = Edit->Bookmarks(4);
    Edit->ClearBookMark(4);
    EXPECT_EQ(Events.back(), "clear 4@3");
    EXPECT_EQ(Edit->Bookmarks(4), nullptr);
    EXPECT_EQ(MarkedNumbers(), std::vector<int>{5});
    EXPECT_EQ(Edit->Marks()->IndexOf(Mark), -1);
    Events.clear();
    Edit->ClearBookMark(4);
    EXPECT_TRUE(Events.empty()) << "a cleared bookmark is not cleared twice";
}

TEST_F(EditorBookmarkTest, BookmarksMoveWithInsertedAndDeletedLines) {
    NumberedLines(12);
    Edit->SetBookMark(0, 1, 4);
    Edit->SetBookMark(1, 1, 9);
    Edit->SetBookMark(2, 1, 2);
    // Delete lines 3..5 whole.
    Edit->SetBlockBegin({1, 3});
    Edit->SetBlockEnd({1, 6});
    Edit->SetSelText("");
    EXPECT_EQ(Edit->Bookmarks(0)->Line(), 3) << "a bookmark on a deleted line goes to the first one";
    EXPECT_EQ(Edit->Bookmarks(1)->Line(), 6);
    EXPECT_EQ(Edit->Bookmarks(2)->Line(), 2);
    // Insert two lines before line 3.
    Edit->SetCaretXY({1, 3});
    Edit->SetSelText("new a\r\nnew b\r\n");
    // Text inserted at column 1 of the bookmark's own line pushes that bookmark down too: 3
    // becomes 5, and 6 becomes 8.
    EXPECT_EQ(Edit->Bookmarks(0)->Line(), 5);
    EXPECT_EQ(Edit->Bookmarks(1)->Line(), 8);
    EXPECT_EQ(Edit->Bookmarks(2)->Line(), 2);
    EXPECT_EQ(Edit->Lines()->Get(Edit->Bookmarks(1)->Line() - 1), "line 9") << "the bookmark stays on its text";
}

TEST_F(EditorBookmarkTest, GotoPutsTheCaretOnTheBookmarkAndCentresItsLine) {
    NumberedLines(200);
    Edit->SetOptionFlag(eoScrollPastEol, false);
    Edit->SetBookMark(6, 4, 150);
    Edit->SetBookMark(7, 40, 20);
    Edit->SetBlockBegin({1, 1});
    Edit->SetBlockEnd({3, 2});
    Edit->GotoBookMark(6);
    EXPECT_EQ(Edit->CaretXY(), (TPoint{4, 150}));
    EXPECT_FALSE(Edit->SelAvail()) << "the selection collapses at the caret";
    // Halving the window height rounds down, hence the tolerance of one line.
    const int Middle = Edit->TopLine() + Edit->LinesInWindow() / 2;
    EXPECT_LE(std::abs(Middle - 150), 1) << "TopLine " << Edit->TopLine();
    Edit->GotoBookMark(7);
    EXPECT_EQ(Edit->CaretXY(), (TPoint{8, 20})) << "a column beyond the line end stops at its end";
}

TEST_F(EditorBookmarkTest, GotoIgnoresMissingBookmarksAndVanishedLines) {
    NumberedLines(10);
    Edit->SetCaretXY({2, 2});
    Edit->GotoBookMark(3);
    EXPECT_EQ(Edit->CaretXY(), (TPoint{2, 2}));
    Edit->SetBookMark(3, 1, 10);
    // Moves the mark directly to a line past the ten-line text, which SetBookMark would have
    // refused.
    Edit->Bookmarks(3)->SetLine(11);
    Edit->GotoBookMark(3);
    EXPECT_EQ(Edit->CaretXY(), (TPoint{2, 2}));
}

TEST_F(EditorBookmarkTest, MarksForALineComeInListOrderUpToSixteen) {
    NumberedLines(3);
    std::vector<TSrcEditMark*> Added;
    for (int I = 0; I < 20; ++I) {
        auto* Mark = new TSrcEditMark(Edit);
        Mark->SetLine(I == 5 ? 3 : 2);
        Edit->Marks()->Add(Mark);
        Added.push_back(Mark);
    }
    TSrcEditMarks Marks;
    Edit->Marks()->GetMarksForLine(2, Marks);
    std::vector<TSrcEditMark*> Expected(Added.begin(), Added.begin() + 17);
    Expected.erase(Expected.begin() + 5);
    EXPECT_EQ(std::vector<TSrcEditMark*>(Marks.begin(), Marks.end()), Expected);
    // The same array is used again: the null in its second slot shows that the marks of the
    // earlier call do not linger there.
    Edit->Marks()->GetMarksForLine(3, Marks);
    EXPECT_EQ(Marks[0], Added[5]);
    EXPECT_EQ(Marks[1], nullptr);
}

TEST_F(EditorBookmarkTest, AMarkTakenOutOfTheListNoLongerKnowsItsEditor) {
    // The test keeps ownership and reads the mark after Remove, so Remove has to unlink the mark
    // without freeing it.
    auto Mark = std::make_unique<TSrcEditMark>(Edit);
    Edit->Marks()->Add(Mark.get());
    EXPECT_EQ(Mark->GetEdit(), Edit);
    Edit->Marks()->Remove(Mark.get());
    EXPECT_EQ(Mark->GetEdit(), nullptr);
}

} // namespace
