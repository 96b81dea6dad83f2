// Keys, characters, input-method messages and the mouse sent to the editor as the system sends them: the
// commands they become, the selections they make (also by dragging, with the scroll timer fired by the test),
// gutter clicks, the wheel and the keyboard focus.
#include "platform/win/Clipbrd.h"
#include "tests/editor/win/SrcEditFixture.h"

#include <imm.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using testhost::TKeyboardState;

// What reached OnProcessCommand, and what the other events reported.
class TInputLog : public TObject {
public:
    std::vector<std::pair<TSrcEditorCommand, char>> Commands;
    int KeyDowns = 0;
    // Mark is null when no mark lies under the pointer; otherwise it is the editor's own object,
    // and the tests only compare its address.
    struct TGutterClick {
        int Line;
        TSrcEditMark* Mark;
    };
    std::vector<TGutterClick> GutterClicks;

    void Process(TObject*, TSrcEditorCommand& Command, char& AChar, void*) { Commands.emplace_back(Command, AChar); }
    void KeyDown(TObject*, unsigned short&, TShiftState) { ++KeyDowns; }
    // Writes 0 through the reference for the right arrow, which tells the editor that the key is
    // used up; other keys pass unchanged, so one handler gives both outcomes.
    void ClearRight(TObject*, unsigned short& Key, TShiftState) {
        if (Key == VK_RIGHT)
            Key = 0;
    }
    void Gutter(TObject*, int, int, int Line, TSrcEditMark* Mark) { GutterClicks.push_back({Line, Mark}); }
};

// Keeps the log wired to the editor for a whole test. A test of commands sets its text, calls
// TakeCommands to throw away what the set-up logged, sends its input and compares a second
// TakeCommands with the list it expects.
class EditorInputTest : public SrcEditFixture {
protected:
    // No options are on, so each test turns on just those it is about. The log is attached before
    // the focus is set, so a notice the focus raises lands in it and has to be filtered out later.
    EditorInputTest() {
        Edit->SetOptions({});
        Edit->OnProcessCommand = {&Log, &TInputLog::Process};
        Edit->SetFocus();
    }
    // The log goes before the host form and its editors, whose focus notices would still reach it.
    ~EditorInputTest() override {
        // Only the first of these is set for every test. The other two are cleared here as well,
        // because a failed ASSERT leaves a test body early and would skip a clean-up written
        // there.
        Edit->OnProcessCommand = nullptr;
        Edit->OnKeyDown = nullptr;
        Edit->OnGutterClick = nullptr;
    }

    // The commands logged since the last call, the focus notices left out.
    std::vector<std::pair<TSrcEditorCommand, char>> TakeCommands() {
        std::vector<std::pair<TSrcEditorCommand, char>> Result;
        for (const auto& Entry : Log.Commands)
            if (Entry.first != 700 && Entry.first != 701)
                Result.push_back(Entry);
        Log.Commands.clear();
        return Result;
    }

    // From and To are client pixels, so callers pass cells through CellPoint first. The left
    // button is added to the shift state of the move alone, since a move says which buttons are
    // held while a press or release names its button.
    void Drag(TPoint From, TPoint To, TShiftState Shift = {}) {
        testhost::MouseDown(Edit, mbLeft, From.X, From.Y, Shift);
        testhost::MouseMove(Edit, To.X, To.Y, Shift + TShiftState{ssLeft});
        testhost::MouseUp(Edit, mbLeft, To.X, To.Y, Shift);
    }

    void FillLines(int Count, const AnsiString& Text) {
        Edit->Lines()->Clear();
        for (int I = 0; I < Count; ++I)
            Edit->Lines()->Add(Text);
    }

    TInputLog Log;
};

using TCommands = std::vector<std::pair<TSrcEditorCommand, char>>;

// A wheel message's WParam: the distance in the high word, no keys.
WPARAM WheelParam(int Delta) {
    // Going through short and WORD keeps just the low 16 bits of a negative distance: -240 becomes
    // 0xFF10 and the result 0xFF100000. Widened directly, its sign would also fill the bits above
    // the high word where WPARAM has 64 bits.
    return static_cast<WPARAM>(static_cast<WORD>(static_cast<short>(Delta))) << 16;
}

// A key press and its character arrive as two messages, so a key that ran a command must also stop
// the character that follows, or Ctrl+A would select all and then hand on '\x01'.
TEST_F(EditorInputTest, BoundKeysRunCommandsAndSwallowTheirCharacter) {
    SetLines({"abc"});
    TakeCommands();
    testhost::KeyDown(Edit, 'A', {ssCtrl}); // select all
    testhost::Char(Edit, '\x01', {ssCtrl});
    testhost::KeyDown(Edit, 'B'); // no binding: its character goes through
    testhost::Char(Edit, 'b');
    testhost::KeyDown(Edit, VK_RIGHT);
    EXPECT_EQ(TakeCommands(), (TCommands{{ecSelectAll, '\0'}, {ecChar, 'b'}, {ecRight, '\0'}}));
}

TEST_F(EditorInputTest, AKeyHandlerThatClearsTheKeySuppressesOnKeyDownAndTheCommand) {
    SetLines({"abc"});
    TKeyDownProc Clearing({&Log, &TInputLog::ClearRight});
    Edit->AddKeyDownHandler(&Clearing);
    Edit->OnKeyDown = {&Log, &TInputLog::KeyDown};
    TakeCommands();
    testhost::KeyDown(Edit, VK_RIGHT);
    // The added handler runs first and clears the key, so neither the event nor the command sees
    // it.
    EXPECT_EQ(Log.KeyDowns, 0);
    EXPECT_EQ(Edit->CaretX(), 1);
    testhost::KeyDown(Edit, VK_LEFT);
    EXPECT_EQ(Log.KeyDowns, 1);
    // A cleared key is no command, so the next character is not swallowed.
    testhost::KeyDown(Edit, VK_RIGHT);
    testhost::Char(Edit, 'x');
    EXPECT_EQ(TakeCommands(), (TCommands{{ecLeft, '\0'}, {ecChar, 'x'}}));
    Edit->RemoveKeyDownHandler(&Clearing);
}

TEST_F(EditorInputTest, TwoStrokeBindingsWaitForTheirSecondKey) {
    SetLines({"word"});
    // The second stroke gets no shift state of its own, so Ctrl+Q followed by a plain U completes
    // the pair.
    TSrcEditKeyStroke* Binding = Edit->Keystrokes()->Add();
    Binding->SetKey('Q');
    Binding->SetShift({ssCtrl});
    Binding->SetKey2('U');
    Binding->SetCommand(ecUpperCase);
    TakeCommands();
    testhost::KeyDown(Edit, 'Q', {ssCtrl});
    testhost::Char(Edit, '\x11', {ssCtrl});
    testhost::KeyDown(Edit, 'U');
    testhost::Char(Edit, 'u');
    // The first stroke runs nothing yet, so its character '\x11' still arrives as ecChar; the
    // second runs the command and swallows its 'u'.
    EXPECT_EQ(TakeCommands(), (TCommands{{ecChar, '\x11'}, {ecUpperCase, '\0'}}));
    EXPECT_EQ(Edit->LineText(), "WORD");
    // Another key between the strokes breaks the pair.
    testhost::KeyDown(Edit, 'Q', {ssCtrl});
    testhost::KeyDown(Edit, VK_SHIFT);
    testhost::KeyDown(Edit, 'U');
    EXPECT_EQ(TakeCommands(), TCommands{});
}

TEST_F(EditorInputTest, CompositionWithoutAResultInsertsNothingAndSwallowsNothing) {
    SetLines({"abc"});
    TakeCommands();
    ::SendMessageA(Edit->Handle(), WM_IME_COMPOSITION, 0, GCS_RESULTSTR);
    // The message's flag announces a result, yet no composition took place to supply one. A count
    // above 0 would make the editor drop characters that follow, here the 'z'.
    EXPECT_EQ(Edit->ImeSkipCount(), 0);
    testhost::Char(Edit, 'z');
    EXPECT_EQ(TakeCommands(), (TCommands{{ecChar, 'z'}}));
    // The notice that opens the input method hands it the editor's font and changes nothing else.
    const std::vector<AnsiString> Before = Lines();
    ::SendMessageA(Edit->Handle(), WM_IME_NOTIFY, IMN_SETOPENSTATUS, 0);
    EXPECT_EQ(Lines(), Before);
}

TEST_F(EditorInputTest, AClickPlacesTheCaretAsAPositioningCommandAndADragSelects) {
    SetLines({"first line", "second line", "third line"});
    TakeCommands();
    testhost::Click(Edit, CellPoint({4, 2}).X, CellPoint({4, 2}).Y);
    EXPECT_EQ(Edit->CaretXY(), (TPoint{4, 2}));
    EXPECT_EQ(TakeCommands(), (TCommands{{ecGotoXY, '\0'}}));
    EXPECT_FALSE(Edit->SelAvail());

    Drag(CellPoint({3, 1}), CellPoint({5, 3}));
    EXPECT_EQ(Edit->GetBlockBegin(), (TPoint{3, 1}));
    EXPECT_EQ(Edit->GetBlockEnd(), (TPoint{5, 3}));
    EXPECT_EQ(Edit->CaretXY(), (TPoint{5, 3}));
    EXPECT_EQ(Edit->SelText(), "rst line\r\nsecond line\r\nthir");
    EXPECT_FALSE(Edit->MouseCapture());
}

TEST_F(EditorInputTest, ShiftAndAltClicks) {
    // Each round starts with a block from Before to After and the caret at After, then clicks at
    // Click. Begin and End are in text order: an anchor at {5, 2} and a click at {2, 1} give {2,
    // 1} to {5, 2}.
    struct Case {
        const char* Name;
        TSrcEditorOptions Options;
        TSrcSelectionMode Mode;
        TPoint Before, After; // a selection Before..Before is none
        TPoint Click;
        TShiftState Shift;
        TPoint Begin, End;
        TSrcSelectionMode NewMode;
    };
    const Case Cases[] = {
        {"shift extends from the old anchor",
         {},
         smNormal,
         {2, 1},
         {4, 1},
         {3, 3},
         {ssShift},
         {2, 1},
         {3, 3},
         smNormal},
        {"shift without a selection anchors at the caret",
         {},
         smNormal,
         {5, 2},
         {5, 2},
         {2, 1},
         {ssShift},
         {2, 1},
         {5, 2},
         smNormal},
        {"alt switches to column mode",
         {eoAltSetsColumnMode},
         smNormal,
         {1, 1},
         {1, 1},
         {2, 2},
         {ssAlt},
         {2, 2},
         {2, 2},
         smColumn},
        {"a plain click switches back",
         {eoAltSetsColumnMode},
         smColumn,
         {1, 1},
         {1, 1},
         {2, 2},
         {},
         {2, 2},
         {2, 2},
         smNormal},
        {"line mode is left alone",
         {eoAltSetsColumnMode},
         smLine,
         {1, 1},
         {1, 1},
         {2, 2},
         {ssAlt},
         {2, 2},
         {2, 2},
         smLine},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        SetLines({"first line", "second line", "third line"});
        Edit->SetOptions(C.Options);
        Edit->SetSelectionMode(C.Mode);
        Edit->SetCaretXY(C.After);
        Edit->SetBlockBegin(C.Before);
        Edit->SetBlockEnd(C.After);
        const TPoint At = CellPoint(C.Click);
        {
            // Holds the modifiers in the keyboard state as well as in the events, for the press
            // and release only; the block ends before the checks.
            TKeyboardState Keys(C.Shift);
            testhost::MouseDown(Edit, mbLeft, At.X, At.Y, C.Shift);
            testhost::MouseUp(Edit, mbLeft, At.X, At.Y, C.Shift);
        }
        EXPECT_EQ(Edit->GetBlockBegin(), C.Begin);
        EXPECT_EQ(Edit->GetBlockEnd(), C.End);
        EXPECT_EQ(Edit->SelectionMode(), C.NewMode);
        // The next round loads its text before it sets its own mode, so without this the text
        // would load in column or line mode.
        Edit->SetSelectionMode(smNormal);
    }
}

// An extending move keeps the anchor in every mode, also while a column block is no column wide and so selects
// nothing yet: what is copied after the keys and the mouse is the block from where they started to the caret.
TEST_F(EditorInputTest, ExtendingMovesKeepTheAnchorInEveryModeAndTheCopyHoldsTheWholeBlock) {
    struct TInput {
        enum { Key, Press, Move, Release } Kind;
        unsigned short VirtualKey;
        TShiftState Shift;
        TPoint Cell;
    };
    const TShiftState Shift{ssShift};
    const auto ShiftKey = [&](unsigned short Key) { return TInput{TInput::Key, Key, Shift, {}}; };
    struct TCase {
        const char* Name;
        TPoint Start;
        std::vector<TInput> Inputs;
        TPoint Caret;
        // What is copied in normal, line and column mode.
        const char* Copied[3];
    };
    const TCase Cases[] = {
        {"down, down, right",
         {3, 1},
         {ShiftKey(VK_DOWN), ShiftKey(VK_DOWN), ShiftKey(VK_RIGHT)},
         {4, 3},
         {"cdef\r\nghijkl\r\nmno", "abcdef\r\nghijkl\r\nmnopqr\r\n", "c\r\ni\r\no"}},
        {"up, up, left",
         {3, 4},
         {ShiftKey(VK_UP), ShiftKey(VK_UP), ShiftKey(VK_LEFT)},
         {2, 2},
         {"hijkl\r\nmnopqr\r\nst", "ghijkl\r\nmnopqr\r\nstuvwx", "h\r\nn\r\nt"}},
        {"page down, right",
         {3, 1},
         {ShiftKey(VK_NEXT), ShiftKey(VK_RIGHT)},
         {4, 4},
         {"cdef\r\nghijkl\r\nmnopqr\r\nstu", "abcdef\r\nghijkl\r\nmnopqr\r\nstuvwx", "c\r\ni\r\no\r\nu"}},
        {"down, then ctrl+end",
         {3, 1},
         {ShiftKey(VK_DOWN), {TInput::Key, VK_END, {ssShift, ssCtrl}, {}}},
         {7, 4},
         {"cdef\r\nghijkl\r\nmnopqr\r\nstuvwx", "abcdef\r\nghijkl\r\nmnopqr\r\nstuvwx",
          "cdef\r\nijkl\r\nopqr\r\nuvwx"}},
        {"down, down, then a shift click",
         {3, 1},
         {ShiftKey(VK_DOWN), ShiftKey(VK_DOWN), {TInput::Press, 0, Shift, {5, 3}}, {TInput::Release, 0, Shift, {5, 3}}},
         {5, 3},
         {"cdef\r\nghijkl\r\nmnop", "abcdef\r\nghijkl\r\nmnopqr\r\n", "cd\r\nij\r\nop"}},
        {"a drag down, then sideways",
         {1, 1},
         {{TInput::Press, 0, {}, {3, 1}},
          {TInput::Move, 0, {ssLeft}, {3, 3}},
          {TInput::Move, 0, {ssLeft}, {4, 3}},
          {TInput::Release, 0, {}, {4, 3}}},
         {4, 3},
         {"cdef\r\nghijkl\r\nmno", "abcdef\r\nghijkl\r\nmnopqr\r\n", "c\r\ni\r\no"}},
    };
    // Pressed with Ctrl and Shift, in the order of Copied: normal, line, column.
    const unsigned short ModeKeys[] = {'N', 'L', 'C'};
    for (const TCase& Case : Cases) {
        for (int Mode = 0; Mode < 3; ++Mode) {
            SCOPED_TRACE(std::string(Case.Name) + " in mode " + static_cast<char>(ModeKeys[Mode]));
            SetLines({"abcdef", "ghijkl", "mnopqr", "stuvwx"});
            testhost::KeyDown(Edit, ModeKeys[Mode], {ssShift, ssCtrl});
            // Puts the caret at the start and drops any block. In the drag case that is {1, 1},
            // while the press at {3, 1} sets the anchor, so in normal mode the copy must begin at
            // 'c' and not at 'a'.
            testhost::Click(Edit, CellPoint(Case.Start).X, CellPoint(Case.Start).Y);
            for (const TInput& Input : Case.Inputs) {
                const TPoint At = CellPoint(Input.Cell);
                TKeyboardState Keys(Input.Shift);
                switch (Input.Kind) {
                case TInput::Key:
                    testhost::KeyDown(Edit, Input.VirtualKey, Input.Shift);
                    break;
                case TInput::Press:
                    testhost::MouseDown(Edit, mbLeft, At.X, At.Y, Input.Shift);
                    break;
                case TInput::Move:
                    testhost::MouseMove(Edit, At.X, At.Y, Input.Shift);
                    break;
                case TInput::Release:
                    testhost::MouseUp(Edit, mbLeft, At.X, At.Y, Input.Shift);
                    break;
                }
            }
            EXPECT_EQ(Edit->CaretXY(), Case.Caret);
            // Without this, text copied in an earlier round could pass for this one's when the
            // copy does nothing.
            Clipboard().Clear();
            testhost::KeyDown(Edit, 'C', {ssCtrl});
            EXPECT_EQ(Clipboard().AsText(), Case.Copied[Mode]);
        }
    }
}

TEST_F(EditorInputTest, APressOnTheSelectionCollapsesItOnReleaseOrStartsADrag) {
    SetLines({"first line", "second line"});
    Edit->SetOptions({eoDragDropEditing});
    // The end column is not included, so the block holds "lin", and {9, 2} used below lies inside
    // it.
    const auto SelectSecondWord = [&] {
        Edit->SetCaretXY({11, 2});
        Edit->SetBlockBegin({8, 2});
        Edit->SetBlockEnd({11, 2});
    };
    SelectSecondWord();
    const TPoint Inside = CellPoint({9, 2});
    testhost::MouseDown(Edit, mbLeft, Inside.X, Inside.Y);
    // A press inside the block may begin a click or a drag, so the editor only notes it and waits
    // for the release or for movement.
    EXPECT_TRUE(Edit->StateFlags().Contains(sfDragPending));
    EXPECT_TRUE(Edit->SelAvail()) << "the press alone keeps the selection";
    testhost::MouseUp(Edit, mbLeft, Inside.X, Inside.Y);
    EXPECT_FALSE(Edit->SelAvail());
    EXPECT_EQ(Edit->CaretXY(), (TPoint{9, 2}));
    EXPECT_FALSE(Edit->StateFlags().Contains(sfDragPending));

    SelectSecondWord();
    testhost::MouseDown(Edit, mbLeft, Inside.X, Inside.Y);
    // One pixel more than the larger of the two drag distances, so the move counts as a drag
    // whichever of them the editor compares.
    const int Far = Max(::GetSystemMetrics(SM_CXDRAG), ::GetSystemMetrics(SM_CYDRAG)) + 1;
    testhost::MouseMove(Edit, Inside.X, Inside.Y + Far, {ssLeft});
    EXPECT_FALSE(Edit->StateFlags().Contains(sfDragPending)) << "dragging began";
    EXPECT_EQ(Edit->GetBlockBegin(), (TPoint{8, 2})) << "a drag does not select";
    EXPECT_EQ(Edit->GetBlockEnd(), (TPoint{11, 2}));
    // False cancels, so nothing is dropped and the text stays; the drag ends before the button is
    // released.
    Edit->EndDrag(false);
    testhost::MouseUp(Edit, mbLeft, Inside.X, Inside.Y + Far);
}

TEST_F(EditorInputTest, RightClickMovesTheCaretOnlyOutsideTheSelection) {
    SetLines({"first line", "second line"});
    Edit->SetOptions({eoRightMouseMovesCursor});
    const auto Select = [&] {
        Edit->SetCaretXY({6, 1});
        Edit->SetBlockBegin({1, 1});
        Edit->SetBlockEnd({6, 1});
    };
    Select();
    const TPoint Inside = CellPoint({3, 1});
    testhost::MouseDown(Edit, mbRight, Inside.X, Inside.Y);
    testhost::MouseUp(Edit, mbRight, Inside.X, Inside.Y);
    EXPECT_TRUE(Edit->SelAvail());
    EXPECT_EQ(Edit->CaretXY(), (TPoint{6, 1}));

    const TPoint Outside = CellPoint({4, 2});
    testhost::MouseDown(Edit, mbRight, Outside.X, Outside.Y);
    testhost::MouseUp(Edit, mbRight, Outside.X, Outside.Y);
    EXPECT_FALSE(Edit->SelAvail());
    EXPECT_EQ(Edit->CaretXY(), (TPoint{4, 2}));
}

TEST_F(EditorInputTest, DraggingOutsideTheTextScrollsOnEachTimerTick) {
    FillLines(200, AnsiString(300, 'x'));
    const TPoint Start = CellPoint({2, 2});
    testhost::MouseDown(Edit, mbLeft, Start.X, Start.Y);
    const int Below = Edit->ClientHeight() + 1;
    testhost::MouseMove(Edit, Start.X, Below, {ssLeft});
    EXPECT_EQ(Edit->CaretY(), 2) << "outside the window the caret keeps its line";
    // The delta is the number of lines per tick, positive downwards and negative upwards, and
    // grows with the distance from the window's edge.
    const int Near = Edit->ScrollDeltaY();
    EXPECT_GE(Near, 1);
    EXPECT_TRUE(Edit->ScrollTimer()->Enabled());

    const int Top = Edit->TopLine();
    // Runs the tick at once instead of waiting for it; the result is false when the timer is off,
    // which the last check of this test uses.
    ASSERT_TRUE(Edit->ScrollTimer()->FireForTest());
    EXPECT_EQ(Edit->TopLine(), Top + Near);
    EXPECT_EQ(Edit->CaretY(), Edit->TopLine() + Edit->LinesInWindow() - 1);
    EXPECT_EQ(Edit->GetBlockBegin(), (TPoint{2, 2}));
    EXPECT_EQ(Edit->GetBlockEnd(), Edit->CaretXY());

    // Further away, more lines per tick; with Shift a page per line of distance.
    testhost::MouseMove(Edit, Start.X, Below + 3 * Edit->LineHeight(), {ssLeft});
    const int Farther = Edit->ScrollDeltaY();
    EXPECT_GT(Farther, Near);
    {
        // A tick comes without a shift state, so Shift has to be held in the keyboard state.
        TKeyboardState Keys({ssShift});
        const int Before = Edit->TopLine();
        Edit->ScrollTimer()->FireForTest();
        EXPECT_EQ(Edit->TopLine(), Before + Farther * Edit->LinesInWindow());
    }

    // Above the window it goes back up, the caret on the top line.
    testhost::MouseMove(Edit, Start.X, -1, {ssLeft});
    EXPECT_EQ(Edit->ScrollDeltaY(), -1);
    const int High = Edit->TopLine();
    Edit->ScrollTimer()->FireForTest();
    EXPECT_EQ(Edit->TopLine(), High - 1);
    EXPECT_EQ(Edit->CaretY(), Edit->TopLine());

    // Right of the window the columns scroll; the caret goes to the right edge.
    testhost::MouseMove(Edit, Edit->ClientWidth() + 1, Start.Y, {ssLeft});
    EXPECT_GE(Edit->ScrollDeltaX(), 1);
    const int Left = Edit->LeftChar();
    Edit->ScrollTimer()->FireForTest();
    EXPECT_EQ(Edit->LeftChar(), Left + Edit->ScrollDeltaX());
    // One column past those in view: from LeftChar 3 with 80 columns showing, 3 to 82, the caret
    // goes to 83.
    EXPECT_EQ(Edit->CaretX(), Edit->LeftChar() + Edit->CharsInWindow());

    // Back inside the timer stops, and the release stops it for good.
    const TPoint Inside = CellPoint({Edit->LeftChar() + 1, Edit->TopLine() + 1});
    testhost::MouseMove(Edit, Inside.X, Inside.Y, {ssLeft});
    EXPECT_EQ(Edit->ScrollDeltaX(), 0);
    EXPECT_EQ(Edit->ScrollDeltaY(), 0);
    EXPECT_FALSE(Edit->ScrollTimer()->Enabled());
    // Starts the timer again, so that it is the release outside the window that has to stop it.
    testhost::MouseMove(Edit, Start.X, Below, {ssLeft});
    testhost::MouseUp(Edit, mbLeft, Start.X, Below);
    EXPECT_FALSE(Edit->ScrollTimer()->Enabled());
    EXPECT_FALSE(Edit->ScrollTimer()->FireForTest());
}

TEST_F(EditorInputTest, GutterClicksReportTheLineAndTheMarkUnderThePointer) {
    SetLines({"one", "two", "three"});
    Edit->Gutter()->SetWidth(60);
    ASSERT_GT(Edit->GutterWidth(), 3 * Edit->BookMarkOptions()->Xoffset());
    Edit->SetBookMark(1, 1, 2);
    Edit->SetBookMark(2, 1, 2);
    Edit->OnGutterClick = {&Log, &TInputLog::Gutter};
    const int Offset = Edit->BookMarkOptions()->Xoffset();
    const int Y = CellPoint({1, 2}).Y;
    struct Case {
        int X;
        TSrcEditMark* Expected;
    };
    // Marks of one line stand side by side, each Xoffset pixels wide. With an offset of 12, pixels
    // 1 and 11 hit the first, 12 and 23 the second, and 24 none, though the line is still
    // reported.
    const Case Cases[] = {
        {1, Edit->Bookmarks(1)},      {Offset - 1, Edit->Bookmarks(1)},
        {Offset, Edit->Bookmarks(2)}, {2 * Offset - 1, Edit->Bookmarks(2)},
        {2 * Offset, nullptr},
    };
    for (const Case& C : Cases) {
        Log.GutterClicks.clear();
        testhost::Click(Edit, C.X, Y);
        ASSERT_EQ(Log.GutterClicks.size(), 1u) << C.X;
        EXPECT_EQ(Log.GutterClicks[0].Line, 2);
        EXPECT_EQ(Log.GutterClicks[0].Mark, C.Expected) << C.X;
    }
    Log.GutterClicks.clear();
    const int BelowText = CellPoint({1, 3}).Y + 2 * Edit->LineHeight();
    testhost::Click(Edit, 5, BelowText);
    // A press in the text released over the gutter is no gutter click.
    testhost::MouseDown(Edit, mbLeft, CellPoint({2, 1}).X, Y);
    testhost::MouseUp(Edit, mbLeft, 5, Y);
    EXPECT_TRUE(Log.GutterClicks.empty());
}

TEST_F(EditorInputTest, TheWheelScrollsBySystemLines) {
    FillLines(200, "line");
    UINT Lines = 3;
    ::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &Lines, 0);
    const int Step = Min(static_cast<int>(Lines), Edit->LinesInWindow());
    // Wheel messages carry screen coordinates, unlike the button messages, which use client ones.
    const TPoint Screen = Edit->ClientToScreen({10, 10});
    const LPARAM At = MAKELPARAM(Screen.X, Screen.Y);
    ::SendMessageA(Edit->Handle(), WM_MOUSEWHEEL, WheelParam(-2 * WHEEL_DELTA), At);
    // A negative distance scrolls down, and both notches of one message count: with a step of 3
    // the top line goes from 1 to 7, and the single notch back then makes it 4.
    EXPECT_EQ(Edit->TopLine(), 1 + 2 * Step);
    ::SendMessageA(Edit->Handle(), WM_MOUSEWHEEL, WheelParam(WHEEL_DELTA), At);
    EXPECT_EQ(Edit->TopLine(), 1 + Step);
    // Half notches add up.
    ::SendMessageA(Edit->Handle(), WM_MOUSEWHEEL, WheelParam(-WHEEL_DELTA / 2), At);
    // Half a notch, 60 of 120, moves nothing but is kept; the second half completes a whole step.
    EXPECT_EQ(Edit->TopLine(), 1 + Step);
    ::SendMessageA(Edit->Handle(), WM_MOUSEWHEEL, WheelParam(-WHEEL_DELTA / 2), At);
    EXPECT_EQ(Edit->TopLine(), 1 + 2 * Step);
}

TEST_F(EditorInputTest, AClickGivesTheEditorTheKeyboardFocus) {
    auto* Other = new TTestSrcEdit(Host.Form());
    Other->SetParent(Host.Form());
    Other->SetBounds(0, 310, 200, 60);
    // Takes the focus from the editor under test, which got it in the constructor; without this
    // the last check would hold before the click.
    Other->SetFocus();
    ASSERT_FALSE(Edit->Focused());
    SetLines({"abc"});
    testhost::Click(Edit, CellPoint({2, 1}).X, CellPoint({2, 1}).Y);
    EXPECT_TRUE(Edit->Focused());
}

} // namespace
