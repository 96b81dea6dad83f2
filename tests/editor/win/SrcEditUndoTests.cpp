// Undo and redo in the editor: every change kind reversed and redone, the records taken together in one
// step (blocks, begin / end runs, group-undo runs), the caret and selection afterwards, the redo history,
// Modified against the save point, and what is restored when an error passes.
#include "tests/editor/win/SrcEditFixture.h"

#include <functional>
#include <random>

namespace {

// Drives the editor through its own calls and, where a command's recording is imitated, by adding
// records to UndoList() directly, then compares the text before and after Undo and Redo. The
// tables pair a lambda with the lines expected around it, and one loop runs them all on the same
// Edit, so each round first resets the text, the undo list and the settings that its cases change.
// The number of steps is checked through CanUndo() on the two lists: after the expected number of
// undos or redos the list must be empty. RecordDeletion and Select do the shared positioning, and
// the caret of a selection stands at its second point.
class EditorUndoTest : public SrcEditFixture {
protected:
    EditorUndoTest() {
        // Trimming would hide blanks an undo wrongly leaves behind.
        Edit->SetOptionFlag(eoTrimTrailingSpaces, false);
    }

    // A range removed the way the interpreter's delete commands record it: Kind from From to To (From first).
    void RecordDeletion(TSrcChangeReason Kind, TPoint From, TPoint To) {
        // The order matters: the range is selected first so that SelText() and SelectionMode()
        // describe it, and the record is added before ReplaceSelection takes that text away. The
        // false argument goes with a record the test adds itself.
        Edit->PlaceCaretAndSelection(To, From, To);
        Edit->UndoList()->AddChange(Kind, From, To, Edit->SelText(), Edit->SelectionMode());
        Edit->ReplaceSelection(Edit->SelectionMode(), "", false);
        Edit->SetCaretXY(From);
    }

    void Select(TPoint Begin, TPoint End) { Edit->PlaceCaretAndSelection(End, Begin, End); }

    // Name goes into each failure message, since the reported line is the same for every caller.
    void ExpectSelection(TPoint Caret, TPoint Begin, TPoint End, const char* Name) {
        EXPECT_EQ(Edit->CaretXY(), Caret) << Name;
        EXPECT_EQ(Edit->BlockBegin(), Begin) << Name;
        EXPECT_EQ(Edit->BlockEnd(), End) << Name;
    }
};

// --- Every change kind --------------------------------------------------------------------------------------

TEST_F(EditorUndoTest, EveryChangeKindIsUndoneToTheOldTextAndRedoneToTheNewInOneStep) {
    // Change must turn Before into After and leave records that a single Undo reverses; the loop
    // below relies on both.
    struct TCase {
        const char* Name;
        std::initializer_list<const char*> Before;
        std::function<void()> Change;
        std::initializer_list<const char*> After;
    };
    const TCase Cases[] = {
        {"typing over a selection (SelText)",
         {"abc", "def"},
         [this] {
             // Takes "bc", the line end and "d", so "X" joins the remaining "a" and "Y" the
             // remaining "ef".
             Select({2, 1}, {2, 2});
             Edit->SetSelText("X\r\nY");
         },
         {"aX", "Yef"}},
        {"SelText over a line selection",
         {"abc", "def", "ghi"},
         [this] {
             Edit->SetSelectionMode(smLine);
             Select({2, 1}, {1, 2});
             Edit->SetSelText("new\r\n");
         },
         {"new", "ghi"}},
        {"SelText over a column selection",
         {"abcd", "efgh", "ijkl"},
         [this] {
             // The mode is set before the selection. Columns 2 and 3 of the three lines are
             // replaced, one line of the text for each.
             Edit->SetSelectionMode(smColumn);
             Select({2, 1}, {4, 3});
             Edit->SetSelText("1\r\n2\r\n3");
         },
         {"a1d", "e2h", "i3l"}},
        {"a column paste, one record per line",
         {"ab", "cd", "ef"},
         [this] {
             // Ties the records of all the lines into one step. The block ends with the lambda,
             // before the loop calls Undo.
             TSrcUndoBlock Block(*Edit->UndoList());
             Edit->SetSelectionMode(smColumn);
             Edit->SetCaretXY({2, 1});
             Edit->ReplaceSelection(smColumn, "12\r\n34\r\n56");
         },
         {"a12b", "c34d", "e56f"}},
        {"a backspace",
         {"abc"},
         [this] {
             RecordDeletion(crDeleteBeforeCaret, {2, 1}, {3, 1});
         },
         {"ac"}},
        {"a delete over a line end",
         {"ab", "cd"},
         [this] {
             RecordDeletion(crDeleteAfterCaret, {3, 1}, {1, 2});
         },
         {"abcd"}},
        {"a whole line deleted",
         {"ab", "cd", "ef"},
         [this] {
             RecordDeletion(crDeleteKeepCaret, {1, 2}, {1, 3});
         },
         {"ab", "ef"}},
        {"a line break inside a line",
         {"abcd"},
         [this] {
             // From here the break goes through CommandProcessor, so the editor writes the records
             // itself and the case checks those too.
             Edit->SetCaretXY({3, 1});
             Edit->CommandProcessor(ecLineBreak, '\r', nullptr);
         },
         {"ab", "cd"}},
        {"a line break at column 1",
         {"ab", "cd"},
         [this] {
             Edit->SetCaretXY({1, 2});
             Edit->CommandProcessor(ecLineBreak, '\r', nullptr);
         },
         {"ab", "", "cd"}},
        {"a line break on an indented line keeps the indent",
         {"  ab"},
         [this] {
             // The caret stands between "a" and "b". The new line gets two blanks that were not in
             // the text, and the undo has to take them away along with the break.
             Edit->SetCaretXY({4, 1});
             Edit->CommandProcessor(ecLineBreak, '\r', nullptr);
         },
         {"  a", "  b"}},
        {"a line break beyond the line end",
         {"ab", "cd"},
         [this] {
             Edit->SetCaretXY({6, 1});
             Edit->CommandProcessor(ecLineBreak, '\r', nullptr);
         },
         {"ab", "", "cd"}},
        {"blanks before a character typed beyond the line end",
         {"ab"},
         [this] {
             // Two records of different kinds, made one step by the block. Each holds the range
             // its new text fills and no old text: the blanks cover columns 3 to 5, recorded as 3
             // to 6, and "x" column 6, recorded as 6 to 7.
             TSrcUndoBlock Block(*Edit->UndoList());
             Edit->PlaceCaretAndSelection({3, 1}, {3, 1}, {3, 1});
             Edit->ReplaceSelection(smNormal, "   ", false);
             Edit->UndoList()->AddChange(crBlanksAdded, {3, 1}, {6, 1}, "", smNormal);
             Edit->ReplaceSelection(smNormal, "x", false);
             Edit->UndoList()->AddChange(crInsert, {6, 1}, {7, 1}, "", smNormal);
         },
         {"ab   x"}},
        {"a block indent between its two markers",
         {"ab", "cd"},
         [this] {
             TSrcUndoBlock Block(*Edit->UndoList());
             // The first marker holds the range before the indent, the second the same range two
             // columns further right, where the text stands afterwards.
             Edit->UndoList()->AddChange(crIndent, {1, 1}, {3, 2}, "", smColumn);
             Edit->InsertBlock({1, 1}, {1, 2}, "  \r\n  ");
             Edit->UndoList()->AddChange(crIndent, {3, 1}, {5, 2}, "", smColumn);
         },
         {"  ab", "  cd"}},
        {"a block unindent",
         {"  ab", " cd"},
         [this] {
             Edit->Lines()->Put(0, "ab");
             Edit->Lines()->Put(1, "cd");
             Edit->UndoList()->AddChange(crUnindent, {3, 1}, {4, 2}, "  \r\n ", smColumn);
         },
         {"ab", "cd"}},
    };
    for (const TCase& Case : Cases) {
        SetLines(Case.Before);
        // Earlier cases leave line or column mode behind. The undo list is cleared last, so that
        // it holds nothing but the records of Change.
        Edit->SetSelectionMode(smNormal);
        Edit->SetCaretXY({1, 1});
        Edit->ClearUndo();
        Case.Change();
        // Ends the test here if the change itself went wrong, as the undo checks would then say
        // nothing useful.
        ASSERT_EQ(Lines(), Strings(Case.After)) << Case.Name;
        Edit->Undo();
        EXPECT_EQ(Lines(), Strings(Case.Before)) << Case.Name << ": undone";
        EXPECT_FALSE(Edit->UndoList()->CanUndo()) << Case.Name << ": one step";
        Edit->Redo();
        EXPECT_EQ(Lines(), Strings(Case.After)) << Case.Name << ": redone";
        EXPECT_FALSE(Edit->RedoList()->CanUndo()) << Case.Name << ": one step";
        // A second undo shows that the redo wrote back records as complete as the first ones.
        Edit->Undo();
        EXPECT_EQ(Lines(), Strings(Case.Before)) << Case.Name << ": undone again";
    }
}

TEST_F(EditorUndoTest, TheCaretAndSelectionStandWhereTheKindSays) {
    SetLines({"abc def"});
    RecordDeletion(crDeleteBeforeCaret, {3, 1}, {4, 1});
    Edit->Undo();
    EXPECT_EQ(Lines(), Strings({"abc def"}));
    ExpectSelection({4, 1}, {4, 1}, {4, 1}, "a backspace: after the restored character, nothing selected");
    EXPECT_FALSE(Edit->SelAvail());

    // Selects "def"; unlike the backspace above, its undo must bring the selection back.
    Select({5, 1}, {8, 1});
    Edit->SetSelText("");
    Edit->Undo();
    EXPECT_EQ(Lines(), Strings({"abc def"}));
    ExpectSelection({8, 1}, {5, 1}, {8, 1}, "a selection removed: selected again, the caret at its end");

    // Redoing the removal leaves the caret where the text was, column 5, with nothing selected.
    Edit->Redo();
    EXPECT_EQ(Lines(), Strings({"abc "}));
    EXPECT_EQ(Edit->CaretXY(), (TPoint{5, 1}));
    EXPECT_FALSE(Edit->SelAvail());

    SetLines({"ab", "cd"});
    Edit->SetCaretXY({3, 1});
    Edit->CommandProcessor(ecLineBreak, '\r', nullptr);
    EXPECT_EQ(Edit->CaretXY(), (TPoint{1, 2}));
    Edit->Undo();
    EXPECT_EQ(Edit->CaretXY(), (TPoint{3, 1})) << "a line break: the caret where the break was";
}

TEST_F(EditorUndoTest, UndoingALineBreakJoinsTheLinesAndMovesMarksBelowUp) {
    SetLines({"abcd", "x", "y"});
    Edit->SetBookMark(1, 1, 3);
    Edit->SetCaretXY({3, 1});
    Edit->CommandProcessor(ecLineBreak, '\r', nullptr);
    ASSERT_EQ(Edit->Bookmarks(1)->Line(), 4);
    Edit->Undo();
    EXPECT_EQ(Lines(), Strings({"abcd", "x", "y"}));
    EXPECT_EQ(Edit->Bookmarks(1)->Line(), 3);
}

// --- Which records make one step ------------------------------------------------------------------------

TEST_F(EditorUndoTest, OneStepTakesABlockABeginEndRunOrAGroupUndoRun) {
    const auto TypeAt = [this](int Column, const char* Text) {
        Edit->SetCaretXY({Column, 1});
        Edit->SetSelText(Text);
    };
    // AfterEachUndo has one entry for each expected step, latest change undone first, so its
    // length states how many steps the records must form.
    struct TCase {
        const char* Name;
        bool GroupUndo;
        std::function<void()> Changes;
        std::vector<std::initializer_list<const char*>> AfterEachUndo;
    };
    const TCase Cases[] = {
        {"typing under group undo goes at once",
         true,
         [&] {
             TypeAt(1, "a");
             TypeAt(2, "b");
             TypeAt(3, "c");
         },
         {{""}}},
        {"without group undo one record a step",
         false,
         [&] {
             TypeAt(1, "a");
             TypeAt(2, "b");
             TypeAt(3, "c");
         },
         {{"ab"}, {"a"}, {""}}},
        {"a group break keeps two runs apart",
         true,
         [&] {
             TypeAt(1, "a");
             TypeAt(2, "b");
             // Without the break the three letters would go at once, as in the first case. With it
             // the first undo takes only "c".
             Edit->UndoList()->AddGroupBreak();
             TypeAt(3, "c");
         },
         {{"ab"}, {""}}},
        {"a run stops at another kind",
         true,
         [&] {
             // One insert, then two backspaces. The first undo puts back "b" and "a" together and
             // stops at the insert, which the second undo removes.
             TypeAt(1, "ab");
             RecordDeletion(crDeleteBeforeCaret, {2, 1}, {3, 1});
             RecordDeletion(crDeleteBeforeCaret, {1, 1}, {2, 1});
         },
         {{"ab"}, {""}}},
        {"a begin / end run takes everything between",
         false,
         [&] {
             // Group undo is off, so only the two markers hold "a" and "b" together. "c" comes
             // after the end marker and is a step of its own.
             Edit->UndoList()->AddChange(crAutoCompleteBegin, {}, {}, "", smNormal);
             TypeAt(1, "a");
             TypeAt(2, "b");
             Edit->UndoList()->AddChange(crAutoCompleteEnd, {}, {}, "", smNormal);
             TypeAt(3, "c");
         },
         {{"ab"}, {""}}},
    };
    for (const TCase& Case : Cases) {
        SetLines({""});
        Edit->ClearUndo();
        Edit->SetOptionFlag(eoGroupUndo, Case.GroupUndo);
        Case.Changes();
        // Taken from the editor because the final text is not in the table; the redo must arrive
        // at it again.
        const std::vector<AnsiString> Edited = Lines();
        for (std::size_t I = 0; I < Case.AfterEachUndo.size(); ++I) {
            Edit->Undo();
            EXPECT_EQ(Lines(), Strings(Case.AfterEachUndo[I])) << Case.Name << ", undo " << I + 1;
        }
        EXPECT_FALSE(Edit->UndoList()->CanUndo()) << Case.Name;
        // As many redos as there were undos: the redo side must split the records into the same
        // steps.
        for (std::size_t I = 0; I < Case.AfterEachUndo.size(); ++I)
            Edit->Redo();
        EXPECT_EQ(Lines(), Edited) << Case.Name << ": redone step by step";
        EXPECT_FALSE(Edit->RedoList()->CanUndo()) << Case.Name;
    }
}

// --- Redo history, Modified, read-only ---------------------------------------------------------------------

// Trimming trailing blanks applies to what is typed: an undo gives replaced lines back with the blanks they
// held, and a redo repeats the edit as it was made, trimming included.
TEST_F(EditorUndoTest, UndoGivesLinesBackWithTheirTrailingBlanksWhileTrimming) {
    Edit->SetOptionFlag(eoTrimTrailingSpaces, true);
    SetLines({"a  ", " \t ", "b"});
    Edit->SelectAll();
    Edit->SetSelText("x  \r\ny");
    EXPECT_EQ(Lines(), Strings({"x", "y"}));
    Edit->Undo();
    EXPECT_EQ(Lines(), Strings({"a  ", " \t ", "b"}));
    Edit->Redo();
    EXPECT_EQ(Lines(), Strings({"x", "y"}));
}

TEST_F(EditorUndoTest, ANewChangeClearsTheRedoHistoryButARedoDoesNot) {
    // With grouping off "a" and "b" are two steps, which leaves one to redo after the first Redo.
    Edit->SetOptionFlag(eoGroupUndo, false);
    SetLines({""});
    Edit->SetSelText("a");
    Edit->SetSelText("b");
    Edit->Undo();
    Edit->Undo();
    Edit->Redo();
    EXPECT_TRUE(Edit->RedoList()->CanUndo()) << "the second step can still be redone";
    Edit->Redo();
    EXPECT_EQ(Lines(), Strings({"ab"}));

    // Goes back to "a" with "b" waiting to be redone, then types "c". The Redo afterwards has
    // nothing to do, so the text stays "ac".
    Edit->Undo();
    Edit->SetCaretXY({2, 1});
    Edit->SetSelText("c");
    EXPECT_FALSE(Edit->RedoList()->CanUndo());
    Edit->Redo();
    EXPECT_EQ(Lines(), Strings({"ac"}));
}

TEST_F(EditorUndoTest, ModifiedIsTrueExactlyWhenTheTextDiffersFromTheSavedOne) {
    Edit->SetOptionFlag(eoGroupUndo, false);
    const auto Type = [this](const char* Text) {
        Edit->SetCaretXY({static_cast<int>(Edit->LineText().size()) + 1, 1});
        Edit->SetSelText(Text);
    };
    struct TStep {
        std::function<void()> Action;
        bool Modified;
        const char* Name;
    };
    SetLines({""});
    Edit->ClearUndo();
    // Makes the empty text the first save point; the step named "saved" later moves it to "ab".
    Edit->SetModified(false);
    // The steps build on each other and cannot be reordered. The last three go from "ab" to "a",
    // then "ac", then "a": "ac" lies as many changes deep as the saved "ab" did, so depth alone
    // must not make it count as saved.
    const std::vector<TStep> Steps = {
        {[&] { Type("a"); }, true, "typed"},
        {[&] { Edit->Undo(); }, false, "undone to the loaded text"},
        {[&] { Edit->Redo(); }, true, "redone"},
        {[&] { Type("b"); }, true, "typed again"},
        {[&] { Edit->SetModified(false); }, false, "saved"},
        {[&] { Edit->Undo(); }, true, "undone past the save"},
        {[&] { Edit->Undo(); }, true, "undone to the loaded text, which is not the saved one"},
        {[&] { Edit->Redo(); }, true, "redone one step"},
        {[&] { Edit->Redo(); }, false, "redone to the saved text"},
        {[&] { Edit->UndoList()->AddGroupBreak(); }, false, "a group break changes no text"},
        {[&] { Edit->Undo(); }, true, "undone below the save"},
        {[&] { Type("c"); }, true, "a new change where the saved one was"},
        {[&] { Edit->Undo(); }, true, "the saved text cannot come back"},
    };
    for (const TStep& Step : Steps) {
        Step.Action();
        EXPECT_EQ(Edit->Modified(), Step.Modified) << Step.Name << ", text \"" << Edit->LineText() << '"';
    }
}

TEST_F(EditorUndoTest, ModifiedStaysWhenTheRecordsLeadingToTheSavedTextWereDropped) {
    Edit->SetOptionFlag(eoGroupUndo, false);
    // Three letters against a limit of two: the record of "a" is dropped, and two undos end at "a"
    // with an empty list. An empty list therefore does not mean that the text is the saved one.
    Edit->SetMaxUndo(2);
    SetLines({""});
    Edit->SetModified(false);
    for (const char* Text : {"a", "b", "c"})
        Edit->SetSelText(Text);
    Edit->Undo();
    Edit->Undo();
    EXPECT_FALSE(Edit->UndoList()->CanUndo());
    EXPECT_EQ(Lines(), Strings({"a"}));
    EXPECT_TRUE(Edit->Modified()) << "the empty saved text is out of reach";

    // Saves at "ab", with the record of "b" below the save point. "d" and "e" fill the limit and
    // push that record out, so two undos land exactly on the save point.
    Edit->Redo();
    Edit->SetModified(false);
    Edit->SetSelText("d");
    Edit->SetSelText("e");
    Edit->Undo();
    Edit->Undo();
    EXPECT_FALSE(Edit->Modified()) << "a save point within reach of the limit";
}

TEST_F(EditorUndoTest, AReadOnlyEditorNeitherUndoesNorRedoes) {
    SetLines({"ab"});
    Edit->SetSelText("x");
    Edit->SetReadOnly(true);
    // Read-only hides the step without dropping it: once the flag is cleared, the same undo works.
    EXPECT_FALSE(Edit->CanUndo());
    Edit->Undo();
    // The command is tried as well as the direct call, since keys and menus come in by that way.
    Edit->CommandProcessor(ecUndo, '\0', nullptr);
    EXPECT_EQ(Lines(), Strings({"xab"}));
    Edit->SetReadOnly(false);
    EXPECT_TRUE(Edit->CanUndo());
    Edit->CommandProcessor(ecUndo, '\0', nullptr);
    EXPECT_EQ(Lines(), Strings({"ab"}));
    // There is now a step to redo. Read-only must ignore the Redo yet keep the step, which the
    // ecRedo below then carries out.
    Edit->SetReadOnly(true);
    Edit->Redo();
    EXPECT_EQ(Lines(), Strings({"ab"}));
    Edit->SetReadOnly(false);
    Edit->CommandProcessor(ecRedo, '\0', nullptr);
    EXPECT_EQ(Lines(), Strings({"xab"}));
}

// --- Failures ---------------------------------------------------------------------------------------------

TEST_F(EditorUndoTest, AnErrorWhileARecordIsAppliedRestoresTheModeTheOptionsTheLockAndTheNumbers) {
    TFailingHighlighter Failing(nullptr);
    for (const bool Redoing : {false, true}) {
        SetLines({"x", "ail", "end"});
        // The option and the mode are set to values other than those the fixture is put back to
        // below, so that restoring them can be told from resetting them.
        Edit->SetOptionFlag(eoScrollPastEol, false);
        Edit->SetSelectionMode(smLine);
        Edit->SetHighlighter(&Failing);
        Edit->ClearUndo();
        // Putting the "f" back makes a line the scanner fails on.
        TSrcEditUndoList& List = Redoing ? *Edit->RedoList() : *Edit->UndoList();
        List.AddChange(Redoing ? crInsert : crDeleteSelection, {1, 2}, {2, 2}, "f", smNormal);
        EXPECT_THROW(Redoing ? Edit->Redo() : Edit->Undo(), Exception) << Redoing;
        EXPECT_EQ(Edit->SelectionMode(), smLine) << Redoing;
        EXPECT_FALSE(Edit->Options().Contains(eoScrollPastEol)) << Redoing;
        EXPECT_FALSE(Edit->StateFlags().Contains(sfInsideRedo)) << Redoing;
        // The lock and the block numbers are counted up and down in pairs; a rest left by the
        // error would outlast the failed call.
        EXPECT_EQ(Edit->PaintLock(), 0) << Redoing;
        EXPECT_EQ(Edit->UndoList()->BlockChangeNumber(), 0) << Redoing;
        EXPECT_EQ(Edit->RedoList()->BlockChangeNumber(), 0) << Redoing;
        // Detached before the next round loads its text, and before Failing, a local of this test,
        // is destroyed while the editor lives on.
        Edit->SetHighlighter(nullptr);
        Edit->SetSelectionMode(smNormal);
        Edit->SetOptionFlag(eoScrollPastEol, true);
    }
}

// --- Random edits ------------------------------------------------------------------------------------------

TEST_F(EditorUndoTest, RandomEditSequencesUndoToTheOriginalAndRedoToTheEditedText) {
    // The order matters: the first four pieces have no line break, and column mode below picks
    // from those only.
    const char* Pieces[] = {"", "x", "yz", "\t", "1\r\n2", "\r\n", "long piece of text", "a\r\nb\r\nc"};
    for (unsigned Seed = 1; Seed <= 40; ++Seed) {
        // A fixed seed repeats the same edits with the same standard library, and the failure
        // message names it. Adding or moving a Pick call changes every sequence after it.
        std::mt19937 Random(Seed);
        // Gives 0 to Count - 1, so Count must be at least 1.
        const auto Pick = [&Random](int Count) { return std::uniform_int_distribution<int>(0, Count - 1)(Random); };
        SetLines({"first line", "\tsecond", "", "  fourth line here", "fifth"});
        Edit->ClearUndo();
        Edit->SetOptionFlag(eoGroupUndo, Seed % 2 == 0);
        const std::vector<AnsiString> Original = Lines();
        for (int Step = 0; Step < 12; ++Step) {
            const auto RandomPos = [&] {
                const int Line = Pick(Max(Edit->Lines()->GetCount(), 1)) + 1;
                // Columns run from 1 to two past the line's end position: "fifth" ends at column
                // 6, so 1 to 8 can come up, and edits beyond the line end are covered.
                return TPoint{Pick(static_cast<int>(Edit->Lines()->Get(Line - 1).size()) + 3) + 1, Line};
            };
            // 3 is a line break, 0 an insert at one point, and 1 and 2 replace a range whose end
            // may lie before its beginning.
            const int Kind = Pick(4);
            Edit->SetSelectionMode(static_cast<TSrcSelectionMode>(Pick(3)));
            if (Kind == 3) {
                Edit->SetSelectionMode(smNormal);
                Edit->PlaceCaretAndSelection(RandomPos(), {}, {});
                // Uses the caret read back from the editor; another RandomPos() would draw a
                // different place.
                Edit->SetBlockBegin(Edit->CaretXY());
                Edit->CommandProcessor(ecLineBreak, '\r', nullptr);
            } else {
                const TPoint Begin = RandomPos();
                const TPoint End = Kind == 0 ? Begin : RandomPos();
                Select(Begin, End);
                AnsiString Value = Pieces[Pick(static_cast<int>(std::size(Pieces)))];
                if (Edit->SelectionMode() == smColumn)
                    Value = Pieces[Pick(4)];
                // An empty Value makes this a plain deletion, or no change at all when nothing is
                // selected.
                Edit->SetSelText(Value);
            }
        }
        const std::vector<AnsiString> Edited = Lines();
        while (Edit->UndoList()->CanUndo())
            Edit->Undo();
        EXPECT_EQ(Lines(), Original) << "seed " << Seed;
        // This test never calls SetModified, so the text as loaded counts as the saved one and
        // undoing everything must return to it.
        EXPECT_FALSE(Edit->Modified()) << "seed " << Seed;
        while (Edit->RedoList()->CanUndo())
            Edit->Redo();
        EXPECT_EQ(Lines(), Edited) << "seed " << Seed;
    }
}

} // namespace
