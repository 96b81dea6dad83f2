// The Tab and Shift+Tab edits, block indent and unindent and the case commands, run as commands through the
// editor: the text, the caret and the selection they leave, the undo records they make, and one undo that
// takes each of them back.
#include "tests/editor/win/SrcEditFixture.h"

#include <vector>

namespace {

// A copy of the undo item fields the tests compare, held by value so that a record can still be
// read after its item is gone.
struct TRecord {
    TSrcChangeReason Reason;
    TPoint Start;
    TPoint End;
    AnsiString Text;
    TSrcSelectionMode Mode;
    int Number;
};

// The undo records, oldest first.
std::vector<TRecord> RecordsOf(TSrcEditUndoList* List) {
    // Reading the records pops them, so it is done on a copy: the editor's own list must stay
    // whole for the undo that tests run afterwards.
    TSrcEditUndoList Copy;
    Copy.Assign(List);
    std::vector<TRecord> Records;
    // The newest item comes off first and goes in at the front, so a delete followed by an insert
    // pops as insert, delete and ends up as delete, insert. Group breaks are left out so that
    // tests compare edits alone.
    while (std::unique_ptr<TSrcEditUndoItem> Item = Copy.PopItem())
        if (Item->ChangeReason != crGroupBreak)
            Records.insert(Records.begin(), {Item->ChangeReason, Item->StartPos, Item->EndPos, Item->ChangeText,
                                             Item->SelMode, Item->ChangeNumber});
    return Records;
}

std::vector<TSrcChangeReason> ReasonsOf(const std::vector<TRecord>& Records) {
    std::vector<TSrcChangeReason> Reasons;
    for (const TRecord& Record : Records)
        Reasons.push_back(Record.Reason);
    return Reasons;
}

// True when the records share one change number. An empty list gives false, so a command that
// recorded nothing does not pass as one step.
bool OneStep(const std::vector<TRecord>& Records) {
    for (const TRecord& Record : Records)
        if (Record.Number != Records.front().Number)
            return false;
    return !Records.empty();
}

class EditorBlockCommandsTest : public SrcEditFixture {
protected:
    EditorBlockCommandsTest() {
        // The expected values count on this start: no options beyond those a test sets, and tab
        // stops every four columns, at 1, 5, 9 and so on.
        Edit->SetOptions({});
        Edit->SetTabWidth(4);
    }

    void Run(TSrcEditorCommand Command) { Edit->CommandProcessor(Command, '\0', nullptr); }

    void Select(TPoint Begin, TPoint End) {
        Edit->SetCaretXY(End);
        Edit->SetBlockBegin(Begin);
        Edit->SetBlockEnd(End);
    }

    // Undoes everything and checks that the text is Original again.
    void ExpectOneUndoRestores(const std::vector<AnsiString>& Original) {
        Edit->Undo();
        EXPECT_EQ(Lines(), Original);
        // Nothing may be left after a single Undo, so a command that split its work into two steps
        // fails here. The list must hold only the command's own records when it runs.
        EXPECT_FALSE(Edit->UndoList()->CanUndo());
    }
};

TEST_F(EditorBlockCommandsTest, TabInsertsWhatTheOptionsAsk) {
    struct Case {
        const char* Name;
        TSrcEditorOptions Options;
        int TabWidth;
        std::initializer_list<const char*> Text;
        TPoint Caret;
        AnsiString Expected; // the caret line afterwards
        int CaretX;
    };
    // Width 8 and caret 3 give the next stop at 9, so six spaces. Smart cases aim at the word
    // above: the "(" in column 5 takes four spaces, while "k" in column 12 leaves eleven columns,
    // filled by two tabs of four and three spaces. CaretX counts characters, so a tab moves it by
    // one.
    const Case Cases[] = {
        {"spaces to the next stop", {eoTabsToSpaces}, 8, {"abXY"}, {3, 1}, "ab      XY", 9},
        {"a plain tab", {}, 4, {"abXY"}, {3, 1}, "ab\tXY", 4},
        {"smart spaces to the word above", {eoSmartTabs, eoTabsToSpaces}, 4, {"if  (x)", "ab"}, {1, 2}, "    ab", 5},
        {"smart tabs then spaces", {eoSmartTabs}, 4, {"abcdefghij k", "x"}, {1, 2}, "\t\t   x", 6},
        {"smart with no line reaching the caret", {eoSmartTabs}, 4, {"ab", "cdefgh"}, {5, 2}, "cdef\tgh", 6},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        SetLines(C.Text);
        const std::vector<AnsiString> Original = Lines();
        Edit->SetOptions(C.Options);
        Edit->SetTabWidth(C.TabWidth);
        Edit->ClearUndo();
        Edit->SetCaretXY(C.Caret);
        Run(ecTab);
        EXPECT_EQ(Edit->LineText(), C.Expected);
        EXPECT_EQ(Edit->CaretXY(), (TPoint{C.CaretX, C.Caret.Y}));
        const std::vector<TRecord> Records = RecordsOf(Edit->UndoList());
        ASSERT_EQ(ReasonsOf(Records), std::vector<TSrcChangeReason>{crInsert});
        EXPECT_EQ(Records[0].Start, C.Caret);
        EXPECT_EQ(Records[0].End, Edit->CaretXY());
        ExpectOneUndoRestores(Original);
    }
}

TEST_F(EditorBlockCommandsTest, TabOverASelectionReplacesItInOneStep) {
    SetLines({"one two three"});
    Select({5, 1}, {8, 1});
    Run(ecTab);
    EXPECT_EQ(Lines(), (std::vector<AnsiString>{"one \t three"}));
    const std::vector<TRecord> Records = RecordsOf(Edit->UndoList());
    // Two records are made, the deletion first, but with one change number, so one undo brings the
    // word back and takes the tab out.
    EXPECT_EQ(ReasonsOf(Records), (std::vector<TSrcChangeReason>{crDeleteSelection, crInsert}));
    EXPECT_EQ(Records[0].Text, "two");
    EXPECT_TRUE(OneStep(Records));
    ExpectOneUndoRestores({"one two three"});
}

TEST_F(EditorBlockCommandsTest, TabIndentsSelectedLinesAsOneStepAndMovesTheSelection) {
    struct Case {
        const char* Name;
        TSrcEditorOptions Options;
        TPoint Begin, End;
        std::vector<AnsiString> Expected;
        TPoint NewBegin, NewEnd;
    };
    const Case Cases[] = {
        {"three lines with tabs",
         {eoTabIndent},
         {2, 1},
         {3, 3},
         {"\talpha", "\tbeta", "\tgamma", "delta"},
         {3, 1},
         {4, 3}},
        {"three lines with spaces",
         {eoTabIndent, eoTabsToSpaces},
         {2, 1},
         {3, 3},
         {"    alpha", "    beta", "    gamma", "delta"},
         {6, 1},
         {7, 3}},
        {"a selection ending at column 1 leaves that line",
         {eoTabIndent},
         {1, 2},
         {1, 4},
         {"alpha", "\tbeta", "\tgamma", "delta"},
         {2, 2},
         {1, 4}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        SetLines({"alpha", "beta", "gamma", "delta"});
        Edit->SetOptions(C.Options);
        Edit->ClearUndo();
        Select(C.Begin, C.End);
        Run(ecTab);
        EXPECT_EQ(Lines(), C.Expected);
        EXPECT_EQ(Edit->GetBlockBegin(), C.NewBegin);
        EXPECT_EQ(Edit->GetBlockEnd(), C.NewEnd);
        EXPECT_EQ(Edit->SelectionMode(), smNormal);
        const std::vector<TRecord> Records = RecordsOf(Edit->UndoList());
        ASSERT_GE(Records.size(), 3u);
        EXPECT_EQ(Records.front().Reason, crIndent);
        // The first record carries the selection as it was before the indent, the same ends that
        // the undo below has to bring back.
        EXPECT_EQ(Records.front().Start, C.Begin);
        EXPECT_EQ(Records.front().End, C.End);
        EXPECT_EQ(Records.back().Reason, crIndent);
        EXPECT_EQ(Records.back().Mode, smColumn);
        EXPECT_TRUE(OneStep(Records));
        Edit->Undo();
        EXPECT_EQ(Lines(), (std::vector<AnsiString>{"alpha", "beta", "gamma", "delta"}));
        EXPECT_EQ(Edit->GetBlockBegin(), C.Begin) << "undo selects the lines as they were";
        EXPECT_EQ(Edit->GetBlockEnd(), C.End);
        Edit->Redo();
        EXPECT_EQ(Lines(), C.Expected);
    }
}

TEST_F(EditorBlockCommandsTest, BlockCommandsNeedASelection) {
    // The line starts with two blanks, so an unindent that fell back on the caret's line would
    // show in the text.
    SetLines({"  alpha"});
    Edit->SetCaretXY({3, 1});
    for (const TSrcEditorCommand Command : {ecBlockIndent, ecBlockUnindent}) {
        Run(Command);
        EXPECT_EQ(Lines(), (std::vector<AnsiString>{"  alpha"}));
        EXPECT_FALSE(Edit->UndoList()->CanUndo());
    }
}

TEST_F(EditorBlockCommandsTest, ShiftTabRemovesBlanksBackToAStop) {
    struct Case {
        const char* Name;
        TSrcEditorOptions Options;
        std::initializer_list<const char*> Text;
        TPoint Caret;
        AnsiString Expected;
        int CaretX;
    };
    // With stops at 1, 5 and 9, caret 7 goes back to 5 and two spaces go. In "abcde  x" the blanks
    // reach back only to column 6, short of the stop at 5. The smart case aims at "bar" in column
    // 5, so from 6 one space goes.
    const Case Cases[] = {
        {"two spaces to the stop", {}, {"      x"}, {7, 1}, "    x", 5},
        {"a character before the caret", {}, {"abcdefx"}, {7, 1}, "abcdefx", 7},
        {"only the spaces after a character", {}, {"abcde  x"}, {8, 1}, "abcdex", 6},
        {"smart: back to the word start above", {eoSmartTabs}, {"foo bar", "        z"}, {6, 2}, "       z", 5},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        SetLines(C.Text);
        const std::vector<AnsiString> Original = Lines();
        Edit->SetOptions(C.Options);
        Edit->ClearUndo();
        // Line mode is set on purpose: the removal has to be recorded in smNormal and the mode put
        // back after it.
        Edit->SetSelectionMode(smLine);
        Edit->SetCaretXY(C.Caret);
        Edit->SetBlockBegin(C.Caret);
        Run(ecShiftTab);
        EXPECT_EQ(Edit->LineText(), C.Expected);
        EXPECT_EQ(Edit->CaretX(), C.CaretX);
        EXPECT_EQ(Edit->SelectionMode(), smLine) << "the mode comes back";
        const std::vector<TRecord> Records = RecordsOf(Edit->UndoList());
        // A caret that stays means nothing was removed. Then there must be no record at all, and
        // the checks that read the first record are passed over.
        if (C.CaretX == C.Caret.X) {
            EXPECT_TRUE(Records.empty());
            continue;
        }
        ASSERT_EQ(ReasonsOf(Records), std::vector<TSrcChangeReason>{crDeleteKeepCaret});
        EXPECT_EQ(Records[0].Start, (TPoint{C.CaretX, C.Caret.Y}));
        EXPECT_EQ(Records[0].End, C.Caret);
        EXPECT_EQ(Records[0].Mode, smNormal);
        ExpectOneUndoRestores(Original);
    }
}

TEST_F(EditorBlockCommandsTest, UnindentTakesATabOrATabWidthOfSpacesFromEachLine) {
    struct Case {
        const char* Name;
        std::initializer_list<const char*> Text;
        std::vector<AnsiString> Expected;
        TPoint NewBegin, NewEnd;
    };
    // Column 3 becomes 2 after a tab is taken, but 1 after four spaces, since it lay inside them.
    // In "  \tone" the two spaces and the tab go together, as the tab ends at the first stop. "
    // three" loses its one space, so the end moves from 3 to 2.
    const Case Cases[] = {
        {"tabs", {"\t\tone", "\ttwo", "three"}, {"\tone", "two", "three"}, {2, 1}, {3, 3}},
        {"six spaces", {"      one", "      two", "three"}, {"  one", "  two", "three"}, {1, 1}, {3, 3}},
        {"mixed, and a line without blanks", {"  \tone", "two", " three"}, {"one", "two", "three"}, {1, 1}, {2, 3}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        SetLines(C.Text);
        const std::vector<AnsiString> Original = Lines();
        Edit->ClearUndo();
        Select({3, 1}, {3, 3});
        Run(ecBlockUnindent);
        EXPECT_EQ(Lines(), C.Expected);
        EXPECT_EQ(Edit->GetBlockBegin(), C.NewBegin);
        EXPECT_EQ(Edit->GetBlockEnd(), C.NewEnd);
        const std::vector<TRecord> Records = RecordsOf(Edit->UndoList());
        ASSERT_EQ(ReasonsOf(Records), std::vector<TSrcChangeReason>{crUnindent});
        EXPECT_EQ(Records[0].Mode, smColumn);
        Edit->Undo();
        EXPECT_EQ(Lines(), Original);
        Edit->Redo();
        EXPECT_EQ(Lines(), C.Expected);
    }
}

TEST_F(EditorBlockCommandsTest, ShiftTabWithTabIndentUnindentsTheSelectedLines) {
    SetLines({"\tone", "\ttwo", "\tthree"});
    Edit->SetOptions({eoTabIndent});
    Select({1, 1}, {1, 3});
    Run(ecShiftTab);
    EXPECT_EQ(Lines(), (std::vector<AnsiString>{"one", "two", "\tthree"}));
}

TEST_F(EditorBlockCommandsTest, CaseCommands) {
    struct Case {
        const char* Name;
        TSrcEditorCommand Command;
        const char* Text;
        TPoint Caret;
        TPoint SelBegin, SelEnd; // equal: no selection
        TSrcSelectionMode Mode;
        const char* Expected;
        int CaretX;
    };
    // Without a selection ecToggleCase changes one character and steps over it, from column 2 to
    // 3. With one, columns 2 to 6 change and the "F" in column 7 stays. The word commands leave
    // the caret where it was.
    const Case Cases[] = {
        {"toggle the character after the caret",
         ecToggleCase,
         "abc def",
         {2, 1},
         {2, 1},
         {2, 1},
         smNormal,
         "aBc def",
         3},
        {"toggle a selection", ecToggleCase, "abC deF", {7, 1}, {2, 1}, {7, 1}, smNormal, "aBc DEF", 7},
        {"upper case takes the word at the caret, not the selection",
         ecUpperCase,
         "hello world",
         {3, 1},
         {7, 1},
         {12, 1},
         smNormal,
         "HELLO world",
         3},
        {"lower case", ecLowerCase, "say HeLLo", {6, 1}, {6, 1}, {6, 1}, smNormal, "say hello", 6},
        {"title case", ecTitleCase, "say hELLO", {5, 1}, {5, 1}, {5, 1}, smNormal, "say Hello", 5},
        // In line mode a replacement of the word would take the whole line.
        {"upper case in line mode", ecUpperCase, "one two", {6, 1}, {6, 1}, {6, 1}, smLine, "one TWO", 6},
        {"toggle in line mode without a selection",
         ecToggleCase,
         "one two",
         {1, 1},
         {1, 1},
         {1, 1},
         smLine,
         "One two",
         2},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        // The second line is there to show a change that reaches beyond the first.
        SetLines({C.Text, "next"});
        Edit->ClearUndo();
        Edit->SetSelectionMode(C.Mode);
        Edit->SetCaretXY(C.Caret);
        Edit->SetBlockBegin(C.SelBegin);
        Edit->SetBlockEnd(C.SelEnd);
        Run(C.Command);
        EXPECT_EQ(Lines(), (std::vector<AnsiString>{C.Expected, "next"}));
        EXPECT_EQ(Edit->CaretXY(), (TPoint{C.CaretX, 1}));
        EXPECT_EQ(Edit->SelectionMode(), C.Mode);
        // Only a toggled selection survives its command. After the others nothing may be selected,
        // not even text that was selected away from the caret.
        if (C.Command == ecToggleCase && C.SelBegin != C.SelEnd) {
            EXPECT_EQ(Edit->BlockBegin(), C.SelBegin) << "the selection stays";
            EXPECT_EQ(Edit->BlockEnd(), C.SelEnd);
        } else {
            EXPECT_FALSE(Edit->SelAvail());
        }
        ExpectOneUndoRestores({C.Text, "next"});
    }
}

TEST_F(EditorBlockCommandsTest, ReadOnlyEditorChangesNothing) {
    SetLines({"  abc", "  def"});
    Select({1, 1}, {3, 2});
    Edit->SetReadOnly(true);
    // Nothing is reset between the commands. Lower case could hide what upper case did to the
    // text, but the undo list would still show it.
    for (const TSrcEditorCommand Command :
         {ecTab, ecShiftTab, ecBlockIndent, ecBlockUnindent, ecUpperCase, ecLowerCase, ecToggleCase, ecTitleCase})
        Run(Command);
    EXPECT_EQ(Lines(), (std::vector<AnsiString>{"  abc", "  def"}));
    EXPECT_FALSE(Edit->UndoList()->CanUndo());
}

} // namespace
