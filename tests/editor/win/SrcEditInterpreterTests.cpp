// The built-in commands run through CommandProcessor on small texts: the text, caret, selection and undo
// records each leaves, and undo taking each edit back; and a read-only editor that ignores every editing
// command but still moves, selects, copies, scrolls and keeps bookmarks.
#include "platform/win/Clipbrd.h"
#include "tests/editor/win/SrcEditFixture.h"

#include <functional>

namespace {

using TLines = std::vector<AnsiString>;

// One row of the command table. Prepare brings the editor to the row's Before state, Run sends the
// command, and the test compares what follows with the After fields. Plain rows fill the first
// fields by position; rows that need later ones name them, and what they leave out keeps the
// defaults here.
struct TCommandCase {
    const char* Name;
    TSrcEditorCommand Command;
    TLines Before;
    // Column first, then line, both counted from 1; that is why an X of 0 can mean no selection.
    TPoint Caret;
    TLines After;
    TPoint CaretAfter;
    // How many undo records the command adds (group breaks aside).
    int Records = 0;
    char Char = '\0';
    // Handed to the command as a bare pointer, so its type must fit the command: a TPoint for the
    // go-to commands, a C string for ecImeStr. Rows with null check that such a command then does
    // nothing.
    const void* Data = nullptr;
    // The selection before and after; none when the begin is (0, 0).
    TPoint SelBegin{};
    // May lie before SelBegin: one backspace row sets {3, 1} to {1, 1} and still removes columns 1
    // and 2.
    TPoint SelEnd{};
    TPoint SelBeginAfter{};
    TPoint SelEndAfter{};
    // Added to eoAutoIndent, which Prepare turns on for every row.
    TSrcEditorOptions Extra{};
    bool Overwrite = false;
    int TabWidth = 8;
    // Runs last in Prepare, so its effects belong to the state before the command: an undo record
    // it leaves is already in the count the test starts from.
    std::function<void(TCustomSrcEdit&)> Setup{};
};

class EditorInterpreterTest : public SrcEditFixture {
protected:
    // One editor serves all rows, so the modes and options a row can set are set here again even
    // when the row keeps the default; one left from the row before would change the result.
    void Prepare(const TCommandCase& Case) {
        Edit->SetReadOnly(false);
        Edit->SetOptions(TSrcEditorOptions{eoAutoIndent} + Case.Extra);
        Edit->SetTabWidth(Case.TabWidth);
        Edit->SetInsertMode(!Case.Overwrite);
        Edit->SetSelectionMode(smNormal);
        Edit->Lines()->Clear();
        for (const AnsiString& Line : Case.Before)
            Edit->Lines()->Add(Line);
        // Loading the lines must not be undoable, and the count of records starts from an empty
        // list.
        Edit->ClearUndo();
        // Without a selection, begin and end are both the caret, which makes an empty block.
        if (Case.SelBegin.X != 0)
            Edit->PlaceCaretAndSelection(Case.Caret, Case.SelBegin, Case.SelEnd);
        else
            Edit->PlaceCaretAndSelection(Case.Caret, Case.Caret, Case.Caret);
        if (Case.Setup)
            Case.Setup(*Edit);
    }

    void Run(const TCommandCase& Case) {
        // The command takes a pointer to non-const, while the rows point at constants.
        Edit->CommandProcessor(Case.Command, Case.Char, const_cast<void*>(Case.Data));
    }
};

TEST_F(EditorInterpreterTest, EveryCommandLeavesItsTextCaretSelectionAndUndoRecords) {
    // The target for the go-to rows, passed by address; "go to nowhere" passes null and the caret
    // stays.
    static const TPoint GotoTarget{2, 2};
    // Lines of 4, 2 and 4 characters, so their ends are columns 5, 3 and 5. Left from {1, 2}
    // therefore goes to {5, 1}, and right from {3, 2} to {1, 3}.
    const TLines Three{"abcd", "ef", "ghij"};
    // With a tab width of 4 the stops are columns 1, 5 and 9, so backspace at column 7 after six
    // blanks removes two and stops at 5. With eoSmartTabDelete the line above decides: its
    // indentation of four takes the caret from 9 to 5. Two records mean two changes, such as the
    // blanks that fill up a short line and then the character, or the selection removed and then
    // the character. Deleting the only line leaves one empty line, while clear all leaves no line
    // and no record.
    const TCommandCase Cases[] = {
        // Moves.
        {"left", ecLeft, Three, {1, 2}, Three, {5, 1}},
        {"right", ecRight, Three, {3, 2}, Three, {1, 3}},
        {"page left", ecPageLeft, Three, {3, 1}, Three, {1, 1}},
        {"page right stops at the line end", ecPageRight, Three, {1, 1}, Three, {5, 1}},
        {"line start", ecLineStart, Three, {3, 1}, Three, {1, 1}},
        {"line end", ecLineEnd, Three, {1, 1}, Three, {5, 1}},
        {"page top", ecPageTop, Three, {2, 3}, Three, {2, 1}},
        {"page bottom stops at the last line", ecPageBottom, Three, {2, 1}, Three, {2, 3}},
        {"editor top", ecEditorTop, Three, {2, 3}, Three, {1, 1}},
        {"editor bottom", ecEditorBottom, Three, {1, 1}, Three, {5, 3}},
        {.Name = "go to a position",
         .Command = ecGotoXY,
         .Before = Three,
         .Caret = {1, 1},
         .After = Three,
         .CaretAfter = {2, 2},
         .Data = &GotoTarget},
        {"go to nowhere", ecGotoXY, Three, {3, 1}, Three, {3, 1}},
        {.Name = "select to a position",
         .Command = ecSelGotoXY,
         .Before = Three,
         .Caret = {1, 1},
         .After = Three,
         .CaretAfter = {2, 2},
         .Data = &GotoTarget,
         .SelBeginAfter = {1, 1},
         .SelEndAfter = {2, 2}},
        {.Name = "select to the line end",
         .Command = ecSelLineEnd,
         .Before = Three,
         .Caret = {2, 1},
         .After = Three,
         .CaretAfter = {5, 1},
         .SelBeginAfter = {2, 1},
         .SelEndAfter = {5, 1}},
        {"scroll left at the first column", ecScrollLeft, Three, {2, 1}, Three, {2, 1}},
        {"scroll right", ecScrollRight, Three, {2, 1}, Three, {2, 1}},
        {"insert mode", ecInsertMode, Three, {2, 1}, Three, {2, 1}},
        {"overwrite mode", ecOverwriteMode, Three, {2, 1}, Three, {2, 1}},
        {"toggle mode", ecToggleMode, Three, {2, 1}, Three, {2, 1}},
        {"normal selection", ecNormalSelect, Three, {2, 1}, Three, {2, 1}},
        {"column selection", ecColumnSelect, Three, {2, 1}, Three, {2, 1}},
        {"line selection", ecLineSelect, Three, {2, 1}, Three, {2, 1}},
        {"set bookmark 4", ecSetMarker4, Three, {2, 2}, Three, {2, 2}},
        {"up", ecUp, {"abcd", "ef"}, {3, 2}, {"abcd", "ef"}, {3, 1}},
        {"down to a shorter line", ecDown, {"abcd", "ef"}, {4, 1}, {"abcd", "ef"}, {3, 2}},
        {.Name = "select down",
         .Command = ecSelDown,
         .Before = {"abcd", "ef"},
         .Caret = {2, 1},
         .After = {"abcd", "ef"},
         .CaretAfter = {2, 2},
         .SelBeginAfter = {2, 1},
         .SelEndAfter = {2, 2}},
        {"page down stops at the last line", ecPageDown, {"a", "b", "c"}, {1, 1}, {"a", "b", "c"}, {1, 3}},
        {"page up stops at the first line", ecPageUp, {"a", "b", "c"}, {1, 3}, {"a", "b", "c"}, {1, 1}},
        {"word right", ecWordRight, {"one two"}, {1, 1}, {"one two"}, {5, 1}},
        {"word left", ecWordLeft, {"one two"}, {7, 1}, {"one two"}, {5, 1}},
        {.Name = "select word right",
         .Command = ecSelWordRight,
         .Before = {"one two"},
         .Caret = {1, 1},
         .After = {"one two"},
         .CaretAfter = {5, 1},
         .SelBeginAfter = {1, 1},
         .SelEndAfter = {5, 1}},
        {.Name = "select all",
         .Command = ecSelectAll,
         .Before = {"ab", "c"},
         .Caret = {1, 1},
         .After = {"ab", "c"},
         .CaretAfter = {2, 2},
         .SelBeginAfter = {1, 1},
         .SelEndAfter = {2, 2}},
        {"scroll down keeps a visible caret", ecScrollDown, {"a", "b"}, {1, 2}, {"a", "b"}, {1, 2}},
        {"scroll up keeps a visible caret", ecScrollUp, {"a", "b"}, {1, 2}, {"a", "b"}, {1, 2}},
        {"match bracket forward", ecMatchBracket, {"(a(b)c)"}, {1, 1}, {"(a(b)c)"}, {7, 1}},
        {"match bracket backward over lines", ecMatchBracket, {"{", "{x}", "}"}, {1, 3}, {"{", "{x}", "}"}, {1, 1}},
        {"match bracket without a partner stays", ecMatchBracket, {"(a"}, {1, 1}, {"(a"}, {1, 1}},
        {.Name = "go to bookmark 2",
         .Command = ecGotoMarker2,
         .Before = {"ab", "cd"},
         .Caret = {1, 1},
         .After = {"ab", "cd"},
         .CaretAfter = {2, 2},
         .Setup = [](TCustomSrcEdit& E) { E.SetBookMark(2, 2, 2); }},
        {"context help without a handler does nothing", ecContextHelp, {"word"}, {2, 1}, {"word"}, {2, 1}},
        {.Name = "copy",
         .Command = ecCopy,
         .Before = {"abc"},
         .Caret = {3, 1},
         .After = {"abc"},
         .CaretAfter = {3, 1},
         .SelBegin = {1, 1},
         .SelEnd = {3, 1},
         .SelBeginAfter = {1, 1},
         .SelEndAfter = {3, 1}},
        // Backspace.
        {"backspace", ecDeleteLastChar, {"abc"}, {3, 1}, {"ac"}, {2, 1}, 1},
        {"backspace at column 1 joins the lines", ecDeleteLastChar, {"ab", "cd"}, {1, 2}, {"abcd"}, {3, 1}, 1},
        {"backspace at the start of the text does nothing", ecDeleteLastChar, {"ab"}, {1, 1}, {"ab"}, {1, 1}, 0},
        {.Name = "backspace removes the selection",
         .Command = ecDeleteLastChar,
         .Before = {"abcd"},
         .Caret = {3, 1},
         .After = {"cd"},
         .CaretAfter = {1, 1},
         .Records = 1,
         .SelBegin = {3, 1},
         .SelEnd = {1, 1}},
        {.Name = "backspace after four blanks goes back a tab stop",
         .Command = ecDeleteLastChar,
         .Before = {"    x"},
         .Caret = {5, 1},
         .After = {"x"},
         .CaretAfter = {1, 1},
         .Records = 1,
         .TabWidth = 4},
        {.Name = "backspace after six blanks goes back to the tab stop",
         .Command = ecDeleteLastChar,
         .Before = {"      x"},
         .Caret = {7, 1},
         .After = {"    x"},
         .CaretAfter = {5, 1},
         .Records = 1,
         .TabWidth = 4},
        {.Name = "smart backspace goes back to the indentation above",
         .Command = ecDeleteLastChar,
         .Before = {"    a", "        b"},
         .Caret = {9, 2},
         .After = {"    a", "    b"},
         .CaretAfter = {5, 2},
         .Records = 1,
         .Extra = {eoSmartTabDelete}},
        // Delete.
        {"delete", ecDeleteChar, {"abc"}, {2, 1}, {"ac"}, {2, 1}, 1},
        {"delete at the line end joins the lines", ecDeleteChar, {"ab", "cd"}, {3, 1}, {"abcd"}, {3, 1}, 1},
        {.Name = "delete beyond the line end pulls the next line to the caret",
         .Command = ecDeleteChar,
         .Before = {"ab", "cd"},
         .Caret = {5, 1},
         .After = {"ab  cd"},
         .CaretAfter = {5, 1},
         .Records = 2,
         .Extra = {eoScrollPastEol}},
        {"delete at the end of the text does nothing", ecDeleteChar, {"ab"}, {3, 1}, {"ab"}, {3, 1}, 0},
        {"delete word", ecDeleteWord, {"one two"}, {1, 1}, {"two"}, {1, 1}, 1},
        {"delete to the line end", ecDeleteEOL, {"one two"}, {4, 1}, {"one"}, {4, 1}, 1},
        {"delete the last word", ecDeleteLastWord, {"one two"}, {8, 1}, {"one "}, {5, 1}, 1},
        {"delete to the line start", ecDeleteBOL, {"one two"}, {5, 1}, {"two"}, {1, 1}, 1},
        {"delete the last line", ecDeleteLine, {"a", "b", "c"}, {1, 3}, {"a", "b"}, {1, 2}, 1},
        {"delete a middle line", ecDeleteLine, {"a", "b", "c"}, {1, 2}, {"a", "c"}, {1, 2}, 1},
        {"delete the only line empties it", ecDeleteLine, {"abc"}, {2, 1}, {""}, {1, 1}, 1},
        {"delete line on an empty text does nothing", ecDeleteLine, {""}, {1, 1}, {""}, {1, 1}, 0},
        // Line breaks.
        {"line break", ecLineBreak, {"ab"}, {2, 1}, {"a", "b"}, {1, 2}, 1},
        {.Name = "line break keeps the indentation",
         .Command = ecLineBreak,
         .Before = {"  ab"},
         .Caret = {4, 1},
         .After = {"  a", "  b"},
         .CaretAfter = {3, 2},
         .Records = 1,
         .Extra = {eoTabsToSpaces}},
        {"insert line leaves the caret", ecInsertLine, {"ab"}, {2, 1}, {"a", "b"}, {2, 1}, 1},
        // Typing.
        {"a character", ecChar, {"ab"}, {2, 1}, {"axb"}, {3, 1}, 1, 'x'},
        {"a control character is ignored", ecChar, {"ab"}, {2, 1}, {"ab"}, {2, 1}, 0, '\x01'},
        {.Name = "a character beyond the line end fills with blanks",
         .Command = ecChar,
         .Before = {"ab"},
         .Caret = {5, 1},
         .After = {"ab  x"},
         .CaretAfter = {6, 1},
         .Records = 2,
         .Char = 'x',
         .Extra = {eoScrollPastEol}},
        {.Name = "a character over a selection",
         .Command = ecChar,
         .Before = {"abcd"},
         .Caret = {4, 1},
         .After = {"axd"},
         .CaretAfter = {3, 1},
         .Records = 2,
         .Char = 'x',
         .SelBegin = {2, 1},
         .SelEnd = {4, 1}},
        {.Name = "overwriting",
         .Command = ecChar,
         .Before = {"abc"},
         .Caret = {2, 1},
         .After = {"axc"},
         .CaretAfter = {3, 1},
         .Records = 1,
         .Char = 'x',
         .Overwrite = true},
        {.Name = "overwriting beyond the line end fills with blanks",
         .Command = ecChar,
         .Before = {"ab"},
         .Caret = {5, 1},
         .After = {"ab  x"},
         .CaretAfter = {6, 1},
         .Records = 2,
         .Char = 'x',
         .Extra = {eoScrollPastEol},
         .Overwrite = true},
        {.Name = "input-method text",
         .Command = ecImeStr,
         .Before = {"ab"},
         .Caret = {2, 1},
         .After = {"axyb"},
         .CaretAfter = {4, 1},
         .Records = 1,
         .Data = "xy"},
        {.Name = "input-method text overwriting",
         .Command = ecImeStr,
         .Before = {"abcd"},
         .Caret = {2, 1},
         .After = {"axyd"},
         .CaretAfter = {4, 1},
         .Records = 1,
         .Data = "xy",
         .Overwrite = true},
        {"input-method text without data does nothing", ecImeStr, {"ab"}, {2, 1}, {"ab"}, {2, 1}, 0},
        // Whole text, undo and the clipboard.
        {"clear all", ecClearAll, {"ab", "cd"}, {2, 2}, {}, {1, 1}, 0},
        {.Name = "undo",
         .Command = ecUndo,
         .Before = {"ab"},
         .Caret = {1, 1},
         .After = {"ab"},
         .CaretAfter = {1, 1},
         .Records = -1,
         .Setup = [](TCustomSrcEdit& E) { E.CommandProcessor(ecChar, 'x', nullptr); }},
        {.Name = "redo",
         .Command = ecRedo,
         .Before = {"ab"},
         .Caret = {1, 1},
         .After = {"xab"},
         .CaretAfter = {2, 1},
         .Records = 1,
         .Setup =
             [](TCustomSrcEdit& E) {
                 // Types and undoes, so that one change waits to be redone; the redo puts its
                 // record back, hence one more than before.
                 E.CommandProcessor(ecChar, 'x', nullptr);
                 E.CommandProcessor(ecUndo, '\0', nullptr);
             }},
        {.Name = "cut",
         .Command = ecCut,
         .Before = {"abcd"},
         .Caret = {3, 1},
         .After = {"acd"},
         .CaretAfter = {2, 1},
         .Records = 1,
         .SelBegin = {2, 1},
         .SelEnd = {3, 1}},
        {"cut without a selection does nothing", ecCut, {"abcd"}, {3, 1}, {"abcd"}, {3, 1}, 0},
        {.Name = "paste",
         .Command = ecPaste,
         .Before = {"abcd"},
         .Caret = {2, 1},
         .After = {"aZbcd"},
         .CaretAfter = {3, 1},
         .Records = 1,
         .Setup =
             [](TCustomSrcEdit&) {
                 // Keeps the clipboard open over both calls and closes it when the lambda returns,
                 // before the paste needs it.
                 const TClipboardOpen Open(Clipboard());
                 Clipboard().Clear();
                 Clipboard().SetAsText("Z");
             }},
    };
    for (const TCommandCase& Case : Cases) {
        Prepare(Case);
        // Taken after Prepare, so a record left by Setup counts as already there. The undo row
        // goes from one record to none, which gives its -1.
        const int RecordsBefore = Edit->UndoList()->ItemCount();
        Run(Case);
        EXPECT_EQ(Lines(), Case.After) << Case.Name;
        EXPECT_EQ(Edit->CaretXY(), Case.CaretAfter) << Case.Name;
        if (Case.SelBeginAfter.X != 0) {
            EXPECT_EQ(Edit->GetBlockBegin(), Case.SelBeginAfter) << Case.Name;
            EXPECT_EQ(Edit->GetBlockEnd(), Case.SelEndAfter) << Case.Name;
        } else {
            // Rows without an expected block check that there is none, so a plain move that
            // selected by mistake is caught.
            EXPECT_FALSE(Edit->SelAvail()) << Case.Name;
        }
        // Caret moves add group breaks, which are not records of a change.
        while (Edit->UndoList()->PeekReason() == crGroupBreak)
            Edit->UndoList()->PopItem();
        // With the breaks at the end of the list gone, the difference counts changes alone.
        const int Records = Edit->UndoList()->ItemCount() - RecordsBefore;
        EXPECT_EQ(Records, Case.Records) << Case.Name;
        // Rows that add no record have nothing to take back. One Undo call must restore the text
        // even for rows with two records, so both have to come back in a single step.
        if (Case.Records > 0 && Case.Command != ecRedo) {
            Edit->Undo();
            EXPECT_EQ(Lines(), Case.Before) << Case.Name << ": undo";
        }
    }
}

TEST_F(EditorInterpreterTest, DeletingLineOneKeepsItsMarksOnLineOne) {
    for (const int Count : {1, 3}) {
        Edit->Lines()->Clear();
        for (int I = 0; I < Count; ++I)
            Edit->Lines()->Add("line");
        Edit->SetBookMark(1, 1, 1);
        Edit->SetBookMark(2, 1, Count);
        Edit->SetCaretXY({1, 1});
        Edit->CommandProcessor(ecDeleteLine, '\0', nullptr);
        EXPECT_EQ(Edit->Bookmarks(1)->Line(), 1) << Count;
        EXPECT_EQ(Edit->Bookmarks(2)->Line(), Count == 1 ? 1 : Count - 1) << Count;
        // The editor is used again for the next count, so both marks are taken away.
        Edit->ClearBookMark(1);
        Edit->ClearBookMark(2);
    }
}

TEST_F(EditorInterpreterTest, ASetBookmarkKeyOnItsOwnLineTakesTheBookmarkAwayAndElsewhereMovesIt) {
    SetLines({"ab", "cd", "ef"});
    Edit->SetCaretXY({1, 2});
    Edit->CommandProcessor(ecSetMarker3, '\0', nullptr);
    ASSERT_NE(Edit->Bookmarks(3), nullptr);
    Edit->SetCaretXY({2, 3});
    Edit->CommandProcessor(ecSetMarker3, '\0', nullptr);
    // ASSERT rather than EXPECT, as the next line dereferences the mark.
    ASSERT_NE(Edit->Bookmarks(3), nullptr);
    EXPECT_EQ(Edit->Bookmarks(3)->Line(), 3);
    Edit->CommandProcessor(ecSetMarker3, '\0', nullptr);
    EXPECT_EQ(Edit->Bookmarks(3), nullptr);
}

TEST_F(EditorInterpreterTest, AReadOnlyEditorIgnoresEditingButMovesSelectsCopiesScrollsAndMarks) {
    SetLines({"abc def", "ghi"});
    Edit->SetOptions({eoScrollPastEol});
    Edit->SetCaretXY({2, 1});
    // The text goes in while the editor can still be written to; from here on the commands must
    // leave it alone.
    Edit->SetReadOnly(true);
    // ecImeStr is not in the list because it needs data; it runs on its own after the loop.
    const std::pair<TSrcEditorCommand, char> Edits[] = {
        {ecDeleteLastChar, '\0'}, {ecDeleteChar, '\0'}, {ecDeleteWord, '\0'}, {ecDeleteLastWord, '\0'},
        {ecDeleteBOL, '\0'},      {ecDeleteEOL, '\0'},  {ecDeleteLine, '\0'}, {ecClearAll, '\0'},
        {ecLineBreak, '\0'},      {ecInsertLine, '\0'}, {ecChar, 'x'},        {ecCut, '\0'},
        {ecPaste, '\0'},          {ecUndo, '\0'},       {ecRedo, '\0'},       {ecTab, '\0'},
        {ecBlockIndent, '\0'},    {ecUpperCase, '\0'},
    };
    {
        // An empty clipboard would make the paste prove nothing, so it holds text; the block
        // closes it again before the commands run.
        const TClipboardOpen Open(Clipboard());
        Clipboard().Clear();
        Clipboard().SetAsText("pasted");
    }
    // A selection gives cut, block indent and upper case something to act on, so leaving the text
    // alone is a real result.
    Edit->PlaceCaretAndSelection({3, 1}, {1, 1}, {3, 1});
    for (const auto& [Command, Char] : Edits) {
        Edit->CommandProcessor(Command, Char, nullptr);
        // Checked after each command, with its number in the message, so the first one to change
        // the text is known.
        EXPECT_EQ(Lines(), (std::vector<AnsiString>{"abc def", "ghi"})) << Command;
    }
    const char* Ime = "xy";
    Edit->CommandProcessor(ecImeStr, '\0', const_cast<char*>(Ime));
    EXPECT_EQ(Lines(), (std::vector<AnsiString>{"abc def", "ghi"}));
    // None of the ignored commands may leave an undo record behind.
    EXPECT_FALSE(Edit->UndoList()->CanUndo());

    Edit->CommandProcessor(ecCopy, '\0', nullptr);
    // The block survived all the ignored edits, and the copy replaced the text put there for the
    // paste.
    EXPECT_EQ(Clipboard().AsText(), "ab");
    Edit->CommandProcessor(ecDown, '\0', nullptr);
    EXPECT_EQ(Edit->CaretXY(), (TPoint{3, 2}));
    Edit->CommandProcessor(ecSelWordLeft, '\0', nullptr);
    EXPECT_TRUE(Edit->SelAvail());
    Edit->CommandProcessor(ecScrollRight, '\0', nullptr);
    EXPECT_EQ(Edit->LeftChar(), 2);
    Edit->CommandProcessor(ecSetMarker5, '\0', nullptr);
    EXPECT_NE(Edit->Bookmarks(5), nullptr);
}

TEST_F(EditorInterpreterTest, OptionsChangeWhatTheCommandsDo) {
    using TKeys = std::vector<std::pair<TSrcEditorCommand, char>>;
    // The keys run one after the other on one text, so a row can show an effect that takes several
    // commands, such as a caret column remembered over two moves.
    struct TCase {
        const char* Name;
        TSrcEditorOptions Options;
        TLines Before;
        TPoint Caret;
        TKeys Keys;
        TLines After;
        TPoint CaretAfter;
    };
    // Grouped, the three characters go at once and the line is empty; ungrouped, only 'c' goes and
    // "ab" stays with the caret at 3.
    const TKeys TypeThenUndo{{ecChar, 'a'}, {ecChar, 'b'}, {ecChar, 'c'}, {ecUndo, '\0'}};
    // Moving down from column 6 over "ab" stops at column 3; with eoKeepCaretX the next move
    // returns to 6, without it the caret stays at 3. With eoTrimTrailingSpaces a typed blank moves
    // the caret to 4 but is not stored. With eoNoSelection, ecSelRight only moves, so 'x' goes
    // between a and b instead of replacing a. In the home row the caret goes from 4 to 3, typing x
    // brings it back to 4, and the next two presses take it to 3 and then 1.
    const TCase Cases[] = {
        {"vertical moves keep their column",
         {eoKeepCaretX},
         {"abcdef", "ab", "abcdef"},
         {6, 1},
         {{ecDown, '\0'}, {ecDown, '\0'}},
         {"abcdef", "ab", "abcdef"},
         {6, 3}},
        {"vertical moves without it take the column they reached",
         {},
         {"abcdef", "ab", "abcdef"},
         {6, 1},
         {{ecDown, '\0'}, {ecDown, '\0'}},
         {"abcdef", "ab", "abcdef"},
         {3, 3}},
        {"group undo takes a run of typing at once", {eoGroupUndo}, {""}, {1, 1}, TypeThenUndo, {""}, {1, 1}},
        {"without it one character", {}, {""}, {1, 1}, TypeThenUndo, {"ab"}, {3, 1}},
        {"group undo takes words typed with trimmed blanks between them at once",
         {eoGroupUndo, eoTrimTrailingSpaces},
         {""},
         {1, 1},
         {{ecChar, 'a'}, {ecChar, ' '}, {ecChar, 'b'}, {ecUndo, '\0'}},
         {""},
         {1, 1}},
        {"auto indent",
         {eoAutoIndent, eoTabsToSpaces},
         {"  ab"},
         {4, 1},
         {{ecLineBreak, '\0'}},
         {"  a", "  b"},
         {3, 2}},
        {"no auto indent", {}, {"  ab"}, {4, 1}, {{ecLineBreak, '\0'}}, {"  a", "b"}, {1, 2}},
        {"trailing spaces are dropped", {eoTrimTrailingSpaces}, {"ab"}, {3, 1}, {{ecChar, ' '}}, {"ab"}, {4, 1}},
        {"no selection can be made",
         {eoNoSelection},
         {"ab"},
         {1, 1},
         {{ecSelRight, '\0'}, {ecChar, 'x'}},
         {"axb"},
         {3, 1}},
        {"home goes to the first non-blank, then column 1",
         {eoEnhanceHomeKey},
         {"  ab"},
         {4, 1},
         {{ecLineStart, '\0'}, {ecChar, 'x'}, {ecLineStart, '\0'}, {ecLineStart, '\0'}},
         {"  xab"},
         {1, 1}},
    };
    for (const TCase& Case : Cases) {
        Edit->SetOptions(Case.Options + TSrcEditorOptions{eoScrollPastEof});
        Edit->Lines()->Clear();
        for (const AnsiString& Line : Case.Before)
            Edit->Lines()->Add(Line);
        // The rows that undo must find only what their keys typed, not the loading of the text.
        Edit->ClearUndo();
        // Caret and both block ends at one place, so no row begins with a selection.
        Edit->PlaceCaretAndSelection(Case.Caret, Case.Caret, Case.Caret);
        for (const auto& [Command, Char] : Case.Keys)
            Edit->CommandProcessor(Command, Char, nullptr);
        EXPECT_EQ(Lines(), Case.After) << Case.Name;
        EXPECT_EQ(Edit->CaretXY(), Case.CaretAfter) << Case.Name;
    }
}

TEST_F(EditorInterpreterTest, PageMovesGoAWindowHalfAWindowOrOneLineLess) {
    // Set whole: added one by one, every line past the window's height redraws the scroll bar.
    AnsiString Many;
    // Enough lines that the end of the text does not cut a page move short.
    for (int I = 0; I < 200; ++I)
        Many += "line\r\n";
    const int Window = Edit->LinesInWindow();
    // Keeps the four distances apart and above zero: a window of 5 lines gives 5, 2, 1 and 4.
    ASSERT_GT(Window, 4);
    const std::pair<TSrcEditorOptions, int> Cases[] = {
        {{}, Window},
        {{eoHalfPageScroll}, Window / 2},
        {{eoHalfPageScroll, eoScrollByOneLess}, Window / 2 - 1},
        {{eoScrollByOneLess}, Window - 1},
    };
    // Lines is here the expected distance and hides the fixture's method of that name.
    for (const auto& [Options, Lines] : Cases) {
        Edit->SetOptions(Options);
        Edit->SetText(Many);
        Edit->SetTopLine(1);
        Edit->SetCaretXY({1, 1});
        Edit->CommandProcessor(ecPageDown, '\0', nullptr);
        EXPECT_EQ(Edit->CaretY(), 1 + Lines) << Options.Bits();
        // The view moves as far as the caret, so the caret keeps its place in the window: with 20
        // lines and eoHalfPageScroll alone, both go from 1 to 11.
        EXPECT_EQ(Edit->TopLine(), 1 + Lines) << Options.Bits();
        Edit->CommandProcessor(ecPageUp, '\0', nullptr);
        // The way back is as long and ends where the page down began.
        EXPECT_EQ(Edit->CaretY(), 1) << Options.Bits();
    }
}

} // namespace
