// The editor's selection and position operations: the selection as character offsets, replacing the
// selection as one undo step, word positions with and without a highlighter and across double-byte
// characters, column conversions, the inside-the-selection test, clearing everything and one-line
// invalidation.
#include "tests/editor/win/SrcEditFixture.h"

#include "highlighters/SrcHighlighterHtml.h"
#include "platform/core/Charset.h"

#include <climits>
#include <memory>

namespace {

using EditorSelectionTest = SrcEditFixture;

// --- Character offsets --------------------------------------------------------------------------------------

TEST_F(EditorSelectionTest, SelStartAndSelEndCountTwoCharactersPerLineBreakWhateverTheFileUsed) {
    struct TCase {
        const char* Name;
        const char* Text;
        TPoint Begin; // the selection as made: Begin is the anchor, the caret goes to End
        TPoint End;
        // Offsets count from 1, and SelStart belongs to whichever end comes first in the text, so
        // it does not depend on the direction of the selection.
        int SelStart;
        int SelEnd;
    };
    // In "ab" and "cd" on two lines, a and b are 1 and 2, the line break takes 3 and 4, and c is
    // 5; a selection from {2, 1} to {2, 2} therefore gives 2 and 6. An empty line adds only its
    // break: in the last case the second break takes 5 and 6, so the third line starts at 7 and
    // ends at 9.
    const TCase Cases[] = {
        {"caret on the second line", "ab\r\ncd\r\n", {1, 2}, {1, 2}, 5, 5},
        {"selection over the line break", "ab\r\ncd\r\n", {2, 1}, {2, 2}, 2, 6},
        {"the same selection made right to left", "ab\r\ncd\r\n", {2, 2}, {2, 1}, 2, 6},
        {"lines ended by LF", "ab\ncd\n", {2, 1}, {2, 2}, 2, 6},
        {"lines ended by CR", "ab\rcd\r", {2, 1}, {2, 2}, 2, 6},
        {"an empty line between", "ab\r\n\r\ncd", {1, 3}, {3, 3}, 7, 9},
    };
    for (const TCase& Case : Cases) {
        Edit->SetText(Case.Text);
        Edit->SetCaretXY(Case.End);
        Edit->SetBlockBegin(Case.Begin);
        Edit->SetBlockEnd(Case.End);
        EXPECT_EQ(Edit->SelStart(), Case.SelStart) << Case.Name;
        EXPECT_EQ(Edit->SelEnd(), Case.SelEnd) << Case.Name;
    }
}

TEST_F(EditorSelectionTest, BeyondTheLineEndSelStartStopsAtTheEndAndSelEndKeepsTheCaretColumn) {
    SetLines({"ab", "cd"});
    Edit->SetCaretXY({6, 1});
    ASSERT_EQ(Edit->CaretX(), 6) << "eoScrollPastEol lets the caret past the end";
    // Nothing is selected, yet the two values differ. SelStart is cut to the position after "ab",
    // which is 3, while SelEnd counts the caret's column 6 as it stands.
    EXPECT_EQ(Edit->SelStart(), 3);
    EXPECT_EQ(Edit->SelEnd(), 6);
}

TEST_F(EditorSelectionTest, EveryPositionOfTheTextRoundTripsThroughItsOffset) {
    SetLines({"ab", "", "cde"});
    // Runs along with the positions. "ab" has 1 to 3, the empty line has only 5, and "cde" has 7
    // to 10; 4 and 6 are the second halves of the line breaks and belong to no caret position.
    int Expected = 1;
    for (int Line = 1; Line <= 3; ++Line) {
        const int Length = static_cast<int>(Edit->Lines()->Get(Line - 1).size());
        // The position after the last character counts too, so an empty line still has one
        // position. Its offset is that of the first character of the line break.
        for (int Column = 1; Column <= Length + 1; ++Column, ++Expected) {
            const TPoint P{Column, Line};
            Edit->SetCaretXY(P);
            EXPECT_EQ(Edit->SelStart(), Expected) << P.X << "," << P.Y;
            // The caret is moved away first. Otherwise it would already stand at the expected
            // position and a SetSelStart that did nothing would pass.
            Edit->SetCaretXY({1, 1});
            Edit->SetSelStart(Expected);
            EXPECT_EQ(Edit->CaretXY(), P) << Expected;
        }
        ++Expected; // the second character of the line break
    }
}

TEST_F(EditorSelectionTest, WritingTheOffsetsMovesTheCaretAndTheSelectionEndsClampedToTheText) {
    struct TCase {
        const char* Name;
        int SelStart;
        int SelEnd;
        TPoint Caret;
        AnsiString SelText;
    };
    // The text has offsets 1 to 7, with 7 the position after "cd". Larger values end there and
    // values below 1 go to the first position. With 6 and then 2 the caret stays at {2, 2}, where
    // SelStart put it, and the selected text is still read from top to bottom.
    const TCase Cases[] = {
        {"a selection over the line break", 2, 6, {2, 1}, "b\r\nc"},
        {"SelStart on the second line collapses the selection", 5, 5, {1, 2}, ""},
        {"offsets before the text", -7, 0, {1, 1}, ""},
        {"offsets far beyond the text go to its end", INT_MAX - 1, INT_MAX, {3, 2}, ""},
        {"just past the last line break is the end too", 9, 9, {3, 2}, ""},
        {"the end before the start", 6, 2, {2, 2}, "b\r\nc"},
    };
    for (const TCase& Case : Cases) {
        SetLines({"ab", "cd"});
        Edit->SetOptionFlag(eoScrollPastEol, false);
        // The whole text is selected beforehand so that writing SelStart has a selection to
        // collapse.
        Edit->SetBlockBegin({1, 1});
        Edit->SetBlockEnd({3, 2});
        Edit->SetSelStart(Case.SelStart);
        EXPECT_FALSE(Edit->SelAvail()) << Case.Name << ": writing SelStart collapses the selection";
        Edit->SetSelEnd(Case.SelEnd);
        EXPECT_EQ(Edit->CaretXY(), Case.Caret) << Case.Name << ": writing SelEnd leaves the caret";
        EXPECT_EQ(Edit->SelText(), Case.SelText) << Case.Name;
    }
}

// --- Replacing the selection as one undo step ---------------------------------------------------------------

// The undo list's records, oldest first, taken off the list.
std::vector<std::unique_ptr<TSrcEditUndoItem>> TakeRecords(TSrcEditUndoList& List) {
    // The vector gets its full size first and is filled from the back, because PopItem hands out
    // the newest record first. The list is empty afterwards, so a second call returns only what
    // was recorded in between.
    std::vector<std::unique_ptr<TSrcEditUndoItem>> Records(static_cast<std::size_t>(List.ItemCount()));
    for (auto Record = Records.rbegin(); Record != Records.rend(); ++Record)
        *Record = List.PopItem();
    return Records;
}

TEST_F(EditorSelectionTest, WritingSelTextRecordsTheDeletionAndTheInsertionAsOneStep) {
    // The start and end of a deletion keep the direction of the selection, anchor first. An
    // insertion records only the range it covers and no text, since the text can be read from that
    // range.
    struct TRecord {
        TSrcChangeReason Reason;
        TPoint Start;
        TPoint End;
        AnsiString Text;
    };
    struct TCase {
        const char* Name;
        TPoint Begin;
        TPoint End;
        const char* Value;
        std::initializer_list<const char*> After;
        std::vector<TRecord> Records;
    };
    // Removing a selection by writing nothing still adds an insertion record with an empty range
    // after the deletion. Writing "1\r\n2" at {1, 1} ends at {2, 2}, behind the single character
    // on the second line. With neither a selection nor a text there is no record at all.
    const TCase Cases[] = {
        {"one character at the caret", {2, 1}, {2, 1}, "x", {"axbc", "def"}, {{crInsert, {2, 1}, {3, 1}, ""}}},
        {"a selection made right to left removed",
         {2, 2},
         {2, 1},
         "",
         {"aef"},
         {{crDeleteSelection, {2, 2}, {2, 1}, "bc\r\nd"}, {crInsert, {2, 1}, {2, 1}, ""}}},
        {"a selection replaced by two lines",
         {1, 1},
         {3, 1},
         "1\r\n2",
         {"1", "2c", "def"},
         {{crDeleteSelection, {1, 1}, {3, 1}, "ab"}, {crInsert, {1, 1}, {2, 2}, ""}}},
        {"nothing written over no selection", {2, 1}, {2, 1}, "", {"abc", "def"}, {}},
    };
    for (const TCase& Case : Cases) {
        SetLines({"abc", "def"});
        // The flag is cleared after the set-up, so what is read below comes from SetSelText alone.
        // It must be set exactly when the case expects records.
        Edit->SetModified(false);
        Edit->SetCaretXY(Case.End);
        Edit->SetBlockBegin(Case.Begin);
        Edit->SetBlockEnd(Case.End);
        Edit->SetSelText(Case.Value);
        EXPECT_EQ(Lines(), Strings(Case.After)) << Case.Name;
        EXPECT_EQ(Edit->BlockBegin(), Edit->CaretXY()) << Case.Name << ": the selection collapses at the caret";
        EXPECT_EQ(Edit->BlockEnd(), Edit->CaretXY()) << Case.Name;
        EXPECT_EQ(Edit->Modified(), !Case.Records.empty()) << Case.Name;
        const auto Records = TakeRecords(*Edit->UndoList());
        // This has to stop the test when the counts differ, because the loop below indexes both
        // lists with the same number.
        ASSERT_EQ(Records.size(), Case.Records.size()) << Case.Name;
        for (std::size_t I = 0; I < Records.size(); ++I) {
            EXPECT_EQ(Records[I]->ChangeReason, Case.Records[I].Reason) << Case.Name << " #" << I;
            EXPECT_EQ(Records[I]->StartPos, Case.Records[I].Start) << Case.Name << " #" << I;
            EXPECT_EQ(Records[I]->EndPos, Case.Records[I].End) << Case.Name << " #" << I;
            EXPECT_EQ(Records[I]->ChangeText, Case.Records[I].Text) << Case.Name << " #" << I;
            // Undo treats records with the same change number as one step, so the deletion and the
            // insertion must share it.
            EXPECT_EQ(Records[I]->ChangeNumber, Records[0]->ChangeNumber) << Case.Name << ": one undo step";
        }
    }
}

TEST_F(EditorSelectionTest, TwoWritesOfSelTextAreTwoUndoStepsAndClearSelectionNeedsASelection) {
    SetLines({"abc"});
    Edit->SetCaretXY({4, 1});
    Edit->SetSelText("d");
    Edit->SetSelText("e");
    // No selection exists at this point, so the call must neither change the text nor add a
    // record.
    Edit->ClearSelection();
    EXPECT_EQ(Lines(), Strings({"abcde"}));
    // Taking the records empties the list, so the second take further down sees only what
    // ClearSelection with a selection adds.
    auto Records = TakeRecords(*Edit->UndoList());
    ASSERT_EQ(Records.size(), 2u) << "ClearSelection without a selection records nothing";
    EXPECT_NE(Records[0]->ChangeNumber, Records[1]->ChangeNumber);

    Edit->SetBlockBegin({2, 1});
    Edit->SetBlockEnd({4, 1});
    Edit->ClearSelection();
    EXPECT_EQ(Lines(), Strings({"ade"}));
    Records = TakeRecords(*Edit->UndoList());
    // Two records, as when an empty text is written over a selection: the deletion of "bc" and an
    // empty insertion.
    ASSERT_EQ(Records.size(), 2u);
    EXPECT_EQ(Records[0]->ChangeReason, crDeleteSelection);
    EXPECT_EQ(Records[0]->ChangeText, "bc");
}

TEST_F(EditorSelectionTest, LockedUndoListsRecordNothingAndClearUndoEmptiesBoth) {
    SetLines({"abc"});
    // The lock covers both lists. One change comes through the editor and one is added directly to
    // the redo list, and both must be dropped, while the text itself still changes.
    Edit->LockUndo();
    Edit->SetSelText("x");
    Edit->RedoList()->AddChange(crInsert, {1, 1}, {2, 1}, "", smNormal);
    Edit->UnlockUndo();
    EXPECT_EQ(Lines(), Strings({"xabc"}));
    EXPECT_EQ(Edit->UndoList()->ItemCount(), 0);
    EXPECT_EQ(Edit->RedoList()->ItemCount(), 0);

    Edit->SetSelText("y");
    // The redo list is filled by hand, after the edit, so that both lists hold something when
    // ClearUndo is called.
    Edit->RedoList()->AddChange(crInsert, {1, 1}, {2, 1}, "", smNormal);
    ASSERT_GT(Edit->UndoList()->ItemCount(), 0);
    Edit->ClearUndo();
    EXPECT_EQ(Edit->UndoList()->ItemCount(), 0);
    EXPECT_EQ(Edit->RedoList()->ItemCount(), 0);
}

// --- Words ----------------------------------------------------------------------------------------------------

enum TWordOp { NextWord, PrevWord, StartOfWord, EndOfWord };

// Takes the editor as const: the four operations only compute a position from the caret and do not
// move it.
TPoint RunWordOp(const TCustomSrcEdit& Edit, TWordOp Op) {
    switch (Op) {
    case NextWord:
        return Edit.NextWordPos();
    case PrevWord:
        return Edit.PrevWordPos();
    case StartOfWord:
        return Edit.WordStart();
    case EndOfWord:
        return Edit.WordEnd();
    }
    // Reached only with a value outside the four operations.
    return {};
}

struct TWordCase {
    const char* Name;
    std::initializer_list<const char*> Lines;
    TPoint Caret;
    TWordOp Op;
    TPoint Expected;
};

class EditorWordTest : public SrcEditFixture {
protected:
    // Sets the text and caret anew for each case, while the highlighter and options stay as the
    // calling test left them.
    void Check(std::initializer_list<TWordCase> Cases) {
        for (const TWordCase& Case : Cases) {
            SetLines(Case.Lines);
            Edit->SetCaretXY(Case.Caret);
            // If the editor put the caret somewhere else, the case would test another position
            // than it names. A failure here leaves Check, so the remaining cases of the list are
            // not run.
            ASSERT_EQ(Edit->CaretXY(), Case.Caret) << Case.Name;
            EXPECT_EQ(RunWordOp(*Edit, Case.Op), Case.Expected) << Case.Name;
        }
    }
};

TEST_F(EditorWordTest, WordMovesWithoutAHighlighter) {
    // Standing on the last character counts as being at the line's end: from the "f" of "abc def"
    // the search goes on to the next line and its first word, at {3, 2}. If that line holds only
    // blanks the result is its column 1, and without a next line the caret stays. In "ab;;" no
    // other word follows, so the result is the line's end, column 5. Going back from column 1
    // gives the end of the line above.
    Check({
        {"next from inside a word", {"abc def", "  ghi"}, {2, 1}, NextWord, {5, 1}},
        {"next from a blank", {"abc def", "  ghi"}, {4, 1}, NextWord, {5, 1}},
        {"next from the last character goes to the next line's word", {"abc def", "  ghi"}, {7, 1}, NextWord, {3, 2}},
        {"next from beyond the end", {"abc def", "  ghi"}, {12, 1}, NextWord, {3, 2}},
        {"next on a line of blanks only", {"abc def", "   "}, {7, 1}, NextWord, {1, 2}},
        {"next from the last character of the text stays", {"abc def"}, {7, 1}, NextWord, {7, 1}},
        {"next without a further word ends the line", {"ab;;"}, {1, 1}, NextWord, {5, 1}},
        {"previous from inside a word", {"abc def"}, {6, 1}, PrevWord, {5, 1}},
        {"previous from a word start", {"abc def"}, {5, 1}, PrevWord, {1, 1}},
        {"previous from column 1 ends the line above", {"abc def", "ghi"}, {1, 2}, PrevWord, {8, 1}},
        {"previous over blanks only ends the line above", {"abc", "   x"}, {4, 2}, PrevWord, {4, 1}},
        {"previous from the start of the text", {"abc"}, {1, 1}, PrevWord, {1, 1}},
        {"previous from beyond the end", {"abc def"}, {15, 1}, PrevWord, {5, 1}},
        {"a dot separates words", {"a.b_c"}, {4, 1}, StartOfWord, {3, 1}},
        {"an underscore does not", {"a.b_c"}, {4, 1}, EndOfWord, {6, 1}},
        {"word end on a break character is the caret", {"ab cd"}, {3, 1}, EndOfWord, {3, 1}},
        {"word start after a break character is the caret", {"ab cd"}, {4, 1}, StartOfWord, {4, 1}},
        {"word start beyond the end is the last word's start", {"ab"}, {6, 1}, StartOfWord, {1, 1}},
        {"word end beyond the end is the line end", {"ab"}, {6, 1}, EndOfWord, {3, 1}},
        {"'#' is a word character", {"a#b c"}, {1, 1}, EndOfWord, {4, 1}},
    });
}

TEST_F(EditorWordTest, OnNoLineOfTheTextEveryWordPositionIsTheCaret) {
    // The empty text has no line at all, so no operation has a string to look into and each must
    // return the caret.
    for (TWordOp Op : {NextWord, PrevWord, StartOfWord, EndOfWord})
        Check({{"empty text", {}, {1, 1}, Op, {1, 1}}});
}

TEST_F(EditorWordTest, TheHighlightersIdentifierCharactersMakeTheWords) {
    // The highlighter has no owner and lives on the stack, while the editor outlives the test
    // body. It must therefore be taken off the editor before the test ends.
    TSrcHTMLHighlighter Html(nullptr);
    Edit->SetHighlighter(&Html);
    Check({
        {"'#' breaks an HTML word", {"a#b c"}, {1, 1}, EndOfWord, {2, 1}},
        {"the next word starts after it", {"a#b c"}, {1, 1}, NextWord, {3, 1}},
        {"an underscore joins", {"x a_b"}, {4, 1}, StartOfWord, {3, 1}},
    });
    // An underscore is both an identifier character and a break character now, and the break set
    // wins: in "x a_b" the word at column 5 starts at 5, where the earlier case, without the
    // underscore in the set, went back to 3.
    Html.SetWordBreakChars(TSrcCustomHighlighter::DefaultWordBreakChars + TCharSet{'_'});
    Check({{"the word-break set takes characters out", {"x a_b"}, {5, 1}, StartOfWord, {5, 1}}});
    Edit->SetHighlighter(nullptr);
}

TEST_F(EditorWordTest, ADoubleByteCharacterIsOneCharacterThatEndsAWord) {
    // Makes the bytes 0x81 to 0x9F the first half of a double-byte character, so that 0x82 and the
    // byte after it are read as one.
    const TSysLocaleOverride Locale({true, TCharSet::Range(0x81, 0x9F), 932});
    // Columns 3 and 4 hold one double-byte character.
    std::initializer_list<const char*> Line{"ab\x82\xA0"
                                            "cd ef"};
    // The literal above is split because a hex escape takes in every hex digit that follows, and
    // the c of "cd" is one. The two bytes fill columns 3 and 4, so a move from 3 must land on 5
    // and a move back from 5 on 3, never on 4 in the middle.
    Check({
        {"next stops at the double-byte character", Line, {1, 1}, NextWord, {3, 1}},
        {"next from it goes past both its bytes", Line, {3, 1}, NextWord, {5, 1}},
        {"previous stops at it", Line, {5, 1}, PrevWord, {3, 1}},
    });
}

TEST_F(EditorSelectionTest, WordAtCaretReadsTheWordInEverySelectionModeAndCollapsesTheSelection) {
    for (TSrcSelectionMode Mode : {smNormal, smLine, smColumn}) {
        SetLines({"one two;", "three"});
        Edit->SetSelectionMode(Mode);
        // The caret stands on the "w" of "two", and the selection set next covers other text. The
        // word must come from the caret, not from what is selected, and not widen to whole lines
        // or columns in the other modes.
        Edit->SetCaretXY({6, 1});
        Edit->SetBlockBegin({1, 1});
        Edit->SetBlockEnd({3, 2});
        EXPECT_EQ(Edit->WordAtCaret(), "two") << Mode;
        EXPECT_FALSE(Edit->SelAvail()) << Mode;
        // Reading the word has a side effect: the selection is gone and both its ends are at the
        // caret.
        EXPECT_EQ(Edit->BlockBegin(), Edit->CaretXY()) << Mode;
    }
}

// --- Columns and the selection test -----------------------------------------------------------------------------

TEST_F(EditorSelectionTest, CharacterAndDisplayColumnsConvertAcrossTabs) {
    SetLines({"\tab", "a\tb"});
    // Tab stops are at display columns 1, 5 and 9. In "a\tb" the tab starts at column 2 and fills
    // 2 to 4, so the "b", character 3, is shown at 5.
    Edit->SetTabWidth(4);
    struct TCase {
        TPoint Logical;
        TPoint Display;
    };
    // Character to display: each tab before the column advances to the next stop; past the line end one each.
    const TCase ToDisplay[] = {{{1, 1}, {1, 1}}, {{2, 1}, {5, 1}}, {{3, 1}, {6, 1}},
                               {{6, 1}, {9, 1}}, {{3, 2}, {5, 2}}, {{4, 9}, {4, 9}}};
    for (const TCase& Case : ToDisplay)
        EXPECT_EQ(Edit->LogicalToDisplayPos(Case.Logical), Case.Display) << Case.Logical.X << "," << Case.Logical.Y;
    // Display to character: a display column inside a tab gives the tab's column.
    const TCase ToLogical[] = {{{1, 1}, {1, 1}}, {{1, 1}, {4, 1}}, {{2, 1}, {5, 1}}, {{3, 1}, {6, 1}},
                               {{2, 2}, {2, 2}}, {{2, 2}, {4, 2}}, {{3, 2}, {5, 2}}, {{4, 9}, {4, 9}}};
    // Several display columns lead to the same tab character, so this direction does not always
    // undo the other: display columns 2 and 4 of the second line both give character 2. A line
    // below the text has no tabs, and its columns stay as they are.
    for (const TCase& Case : ToLogical)
        EXPECT_EQ(Edit->DisplayToLogicalPos(Case.Display), Case.Logical) << Case.Display.X << "," << Case.Display.Y;
}

TEST_F(EditorSelectionTest, APointIsInsideTheSelectionByItsMode) {
    SetLines({"line one", "line two", "line three", "line four"});
    struct TCase {
        const char* Name;
        TSrcSelectionMode Mode;
        TPoint Begin;
        TPoint End;
        TPoint P;
        bool Inside;
    };
    const TCase Cases[] = {
        {"column: inside", smColumn, {5, 2}, {3, 4}, {3, 3}, true},
        {"column: the right edge is outside", smColumn, {5, 2}, {3, 4}, {5, 3}, false},
        {"column: a line outside", smColumn, {5, 2}, {3, 4}, {4, 1}, false},
        {"column: zero width", smColumn, {3, 2}, {3, 4}, {3, 3}, false},
        {"normal: left of the start", smNormal, {3, 1}, {2, 3}, {2, 1}, false},
        {"normal: at the start", smNormal, {3, 1}, {2, 3}, {3, 1}, true},
        {"normal: a line between, any column", smNormal, {3, 1}, {2, 3}, {40, 2}, true},
        {"normal: before the end", smNormal, {3, 1}, {2, 3}, {1, 3}, true},
        {"normal: the end column is outside", smNormal, {3, 1}, {2, 3}, {2, 3}, false},
        {"normal: made right to left", smNormal, {2, 3}, {3, 1}, {1, 3}, true},
        {"line: any column of a selected line", smLine, {3, 1}, {2, 3}, {40, 3}, true},
        {"line: a line below", smLine, {3, 1}, {2, 3}, {1, 4}, false},
        {"no selection", smNormal, {3, 2}, {3, 2}, {3, 2}, false},
    };
    for (const TCase& Case : Cases) {
        Edit->SetSelectionMode(Case.Mode);
        Edit->SetBlockBegin(Case.Begin);
        Edit->SetBlockEnd(Case.End);
        EXPECT_EQ(Edit->IsPointInSelection(Case.P), Case.Inside) << Case.Name;
    }
}

// Keeps each report as an entry of its own, so that a test can count the notifications as well as
// look at what they contain.
struct TStatusRecorder {
    void Changed(TObject*, TSrcStatusChanges Changes) { Reports.push_back(Changes); }
    std::vector<TSrcStatusChanges> Reports;
};

TEST_F(EditorSelectionTest, ChangingTheSelectionModeRepaintsOnlyWithASelectionAndReportsOnce) {
    SetLines({"abc", "def"});
    // Messages still waiting are handled first, so that a paint left over from setting the text is
    // not taken for a result of the calls below.
    testhost::Pump();
    HWND Window = Edit->Handle();
    TStatusRecorder Recorder;
    Edit->OnStatusChange = {&Recorder, &TStatusRecorder::Changed};
    RECT R{};

    ::ValidateRect(Window, nullptr);
    // The update region was emptied just before, so anything GetUpdateRect finds now was
    // invalidated by this call.
    Edit->SetSelectionMode(smColumn);
    EXPECT_FALSE(::GetUpdateRect(Window, &R, FALSE)) << "no selection to repaint";
    Edit->SetSelectionMode(smColumn);
    // Two calls have been made, but the second sets the mode already in use and must not report.
    // The check also makes the access to the first entry below valid.
    ASSERT_EQ(Recorder.Reports.size(), 1u) << "the same mode again changes nothing";
    EXPECT_TRUE(Recorder.Reports[0].Contains(scSelection));

    // Selecting invalidates the window on its own account. The update region is therefore emptied
    // again before the mode is changed.
    Edit->SetBlockEnd({3, 2});
    ::ValidateRect(Window, nullptr);
    Edit->SetSelectionMode(smNormal);
    EXPECT_TRUE(::GetUpdateRect(Window, &R, FALSE));
    Edit->OnStatusChange = {};
}

// --- Clearing and invalidation ---------------------------------------------------------------------------------

TEST_F(EditorSelectionTest, ClearAllEmptiesTheTextMarksAndUndoAndFreesTheBookmarks) {
    SetLines({"one", "two", "three"});
    Edit->SetSelText("x");
    ASSERT_TRUE(Edit->Modified());
    // Two kinds of marks are set up: a bookmark the editor creates itself and, below, a mark
    // created by the test and only added to the list.
    Edit->SetBookMark(1, 1, 3);
    auto* OwnerMark = new TSrcEditMark(Edit);
    OwnerMark->SetLine(2);
    Edit->Marks()->Add(OwnerMark);

    Edit->ClearAll();
    EXPECT_EQ(Edit->Lines()->GetCount(), 0);
    EXPECT_EQ(Edit->Marks()->Count(), 0);
    EXPECT_EQ(Edit->UndoList()->ItemCount(), 0);
    EXPECT_FALSE(Edit->Modified());
    // The editor's table of bookmarks must be emptied together with the list, or it would still
    // point to a mark that has been freed.
    EXPECT_EQ(Edit->Bookmarks(1), nullptr);
    EXPECT_EQ(OwnerMark->GetEdit(), nullptr) << "the owner's mark is left to the owner";
    // Clearing only detached this mark from the editor and did not free it, so deleting it remains
    // the test's task.
    delete OwnerMark;

    SetLines({"a", "b", "c"});
    Edit->GotoBookMark(1);
    EXPECT_EQ(Edit->CaretXY(), (TPoint{1, 1})) << "no bookmark survives into the next text";
}

TEST_F(EditorSelectionTest, InvalidateLineCoversOneVisibleLineOfTheTextGutterIncluded) {
    SetLines({"1", "2", "3", "4"});
    // Paints pending from the set-up are carried out first, so the rectangles measured below come
    // from InvalidateLine alone.
    testhost::Pump();
    HWND Window = Edit->Handle();
    const int H = Edit->LineHeight();
    RECT R{};

    ::ValidateRect(Window, nullptr);
    Edit->InvalidateLine(3);
    ASSERT_TRUE(::GetUpdateRect(Window, &R, FALSE));
    EXPECT_EQ(R.left, 0);
    EXPECT_EQ(R.right, Edit->ClientRect().Right);
    EXPECT_EQ(R.top, 2 * H);
    EXPECT_EQ(R.bottom, 3 * H);

    ::ValidateRect(Window, nullptr);
    // Lines count from 1 and the text has four, so 5 and 0 are the nearest numbers outside on
    // either side.
    Edit->InvalidateLine(5);
    Edit->InvalidateLine(0);
    EXPECT_FALSE(::GetUpdateRect(Window, &R, FALSE)) << "lines outside the text";

    Edit->Lines()->BeginUpdate();
    Edit->InvalidateLine(2);
    EXPECT_FALSE(::GetUpdateRect(Window, &R, FALSE)) << "collected while the line list is in an update";
    Edit->Lines()->EndUpdate();
    ASSERT_TRUE(::GetUpdateRect(Window, &R, FALSE));
    EXPECT_EQ(R.top, H);
}

} // namespace
