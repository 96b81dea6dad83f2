// The editor's caret and view: clamping of the caret and the selection ends, TopLine and LeftChar limits,
// scroll-bar ranges as the system reports them, word selection on double click, dropped files and text
// dragged within the editor.
#include "tests/editor/win/SrcEditFixture.h"

#include <imm.h>
#include <shellapi.h>

#include <functional>
#include <string>

namespace {

using EditorCaretTest = SrcEditFixture;

// The default options, with eoScrollPastEol taken out if PastEol is false. It never adds the
// option, so the true case relies on the defaults holding it. SetOptions gets a whole set from
// this, which also drops whatever an earlier step had switched on.
TSrcEditorOptions WithPastEol(bool PastEol) {
    TSrcEditorOptions Options = SrcDefaultOptions;
    if (!PastEol)
        Options.Exclude(eoScrollPastEol);
    return Options;
}

// Asks the system for the bar's range, page and position, so that the tests see what reached the
// window and not what the editor believes it set.
SCROLLINFO ReadScrollInfo(TWinControl* Control, int Bar) {
    SCROLLINFO Info{};
    // GetScrollInfo fails unless the structure's size is filled in first.
    Info.cbSize = sizeof(Info);
    Info.fMask = SIF_ALL;
    EXPECT_TRUE(::GetScrollInfo(Control->Handle(), Bar, &Info));
    return Info;
}

// Every line ends with a break, the last one too. The editor counts no further line after it: the
// tests expect 100 lines from a Count of 100.
AnsiString ManyLines(int Count, const char* Line) {
    AnsiString Text;
    for (int I = 0; I < Count; ++I) {
        Text += Line;
        Text += "\r\n";
    }
    return Text;
}

// Where the system caret stands for the tools that read it once the blink's next tick is through: a caret that
// keeps moving is followed at that tick rather than at every move.
TPoint SystemCaretAfterTheNextTick(TCustomSrcEdit* Edit) {
    ::SendMessageA(Edit->Handle(), WM_TIMER, TCustomSrcEdit::CaretBlinkTimerId, 0);
    // SendMessageA returns only once the tick has been handled, so the position read here is
    // already the new one.
    POINT At{};
    EXPECT_TRUE(::GetCaretPos(&At));
    return {At.x, At.y};
}

// The same reading without a tick, for checking that the caret was placed at once. The position is
// in client coordinates, as CaretPixelX and CaretPixelY are.
TPoint SystemCaretNow() {
    POINT At{};
    EXPECT_TRUE(::GetCaretPos(&At));
    return {At.x, At.y};
}

TEST_F(EditorCaretTest, CaretSetterClampsToTheText) {
    struct TCase {
        std::initializer_list<const char*> Text;
        bool PastEol;
        TPoint Wanted;
        TPoint Expected;
    };
    const TCase Cases[] = {
        {{"a", "b", "0123456789"}, false, {50, 3}, {11, 3}},
        {{"a", "b", "0123456789"}, true, {50, 3}, {50, 3}},
        {{"a", "b", "0123456789"}, true, {5000, 3}, {1024, 3}},
        {{"a", "b", "0123456789"}, false, {2, 9}, {2, 3}},
        {{"a", "b", "0123456789"}, false, {-4, 2}, {1, 2}},
        {{}, false, {5, 0}, {1, 1}},
        {{}, true, {5, 0}, {5, 1}},
    };
    for (const TCase& Case : Cases) {
        SetLines(Case.Text);
        Edit->SetOptions(WithPastEol(Case.PastEol));
        Edit->SetCaretXY(Case.Wanted);
        EXPECT_EQ(Edit->CaretXY(), Case.Expected) << Case.Wanted.X << "," << Case.Wanted.Y << " " << Case.PastEol;
    }
}

TEST_F(EditorCaretTest, TheSystemCaretTakesTheShapeOfTheModeAndFollowsTheCaret) {
    SetLines({"abc", "def"});
    Edit->SetFocus();
    testhost::Pump();
    ASSERT_EQ(::GetFocus(), Edit->Handle());
    // The caret leaves one pixel free at the top and one at the bottom of its line, which is also
    // why 1 is added to the expected Y below.
    const int Full = Edit->LineHeight() - 2;
    struct TCase {
        bool InsertMode;
        TSrcEditCaretType Type;
        TPoint Offset;
    };
    // The vertical line stands one pixel left of its cell, and the block starts at the cell's
    // corner. With a line height of 16, Full is 14: the horizontal line is moved down by 14 and
    // the half block by 7.
    const TCase Cases[] = {
        {true, ctVerticalLine, {-1, 0}},
        {true, ctHorizontalLine, {0, Full}},
        {false, ctHalfBlock, {0, Full / 2}},
        {false, ctBlock, {0, 0}},
    };
    for (const TCase& Case : Cases) {
        Edit->SetInsertMode(Case.InsertMode);
        // Each mode keeps a shape of its own, so the shape is set for the mode that is in force;
        // set for the other one it would not show in CaretOffset.
        if (Case.InsertMode)
            Edit->SetInsertCaret(Case.Type);
        else
            Edit->SetOverwriteCaret(Case.Type);
        Edit->SetCaretXY({3, 2});
        EXPECT_EQ(Edit->CaretOffset(), Case.Offset) << Case.Type;
        const TPoint At = SystemCaretAfterTheNextTick(Edit);
        EXPECT_EQ(At.X, Edit->CaretPixelX() + Case.Offset.X) << Case.Type;
        EXPECT_EQ(At.Y, Edit->CaretPixelY() + Case.Offset.Y + 1) << Case.Type;
        // The caret is moved away so that the next case's SetCaretXY is a real move and not a call
        // for the place it already has.
        Edit->SetCaretXY({1, 1});
    }
}

// The control knows it has the focus from its focus messages: once the focus has left and come back, moving
// the caret moves the system caret again.
TEST_F(EditorCaretTest, TheSystemCaretFollowsTheCaretAgainAfterTheFocusComesBack) {
    SetLines({"abc", "def"});
    Edit->SetFocus();
    testhost::Pump();
    ::SetFocus(nullptr);
    testhost::Pump();
    ASSERT_NE(::GetFocus(), Edit->Handle());
    Edit->SetFocus();
    testhost::Pump();
    ASSERT_EQ(::GetFocus(), Edit->Handle());
    // Two places are tried, so that a system caret which stays put cannot pass by standing right
    // for one of them.
    for (const TPoint Caret : {TPoint{3, 2}, TPoint{2, 1}}) {
        Edit->SetCaretXY(Caret);
        const TPoint At = SystemCaretAfterTheNextTick(Edit);
        EXPECT_EQ(At.X, Edit->CaretPixelX() + Edit->CaretOffset().X) << Caret.X << "," << Caret.Y;
        EXPECT_EQ(At.Y, Edit->CaretPixelY() + Edit->CaretOffset().Y + 1) << Caret.X << "," << Caret.Y;
    }
}

// A caret just made (the focus came) is put in place at once, later moves at the latest with the blink's next
// tick; the input method's composition window follows every move at once.
TEST_F(EditorCaretTest, TheSystemCaretFollowsAtOnceOrByTheNextTickTheCompositionWindowAtOnce) {
    SetLines({"abc", "def", "ghi"});
    // The caret is moved before the focus comes, so the system caret has to be made at {2, 2} and
    // not just at the start of the text.
    Edit->SetCaretXY({2, 2});
    Edit->SetFocus();
    testhost::Pump();
    ASSERT_EQ(::GetFocus(), Edit->Handle());
    // Worked out anew at each call, since the caret moves between the checks.
    const auto Expected = [this] {
        return TPoint{Edit->CaretPixelX() + Edit->CaretOffset().X, Edit->CaretPixelY() + Edit->CaretOffset().Y + 1};
    };
    EXPECT_EQ(SystemCaretNow(), Expected()) << "placed with the focus";
    HIMC Context = ::ImmGetContext(Edit->Handle());
    for (const TPoint Caret : {TPoint{3, 2}, TPoint{2, 3}, TPoint{4, 1}}) {
        Edit->SetCaretXY(Caret);
        // Without an input context there is no composition window to ask, and only the system
        // caret is checked. The window is read before the tick is sent, because it must have
        // followed the move without one.
        if (Context) {
            COMPOSITIONFORM Form{};
            ASSERT_TRUE(::ImmGetCompositionWindow(Context, &Form));
            EXPECT_EQ((TPoint{Form.ptCurrentPos.x, Form.ptCurrentPos.y}), Expected()) << Caret.X << "," << Caret.Y;
        }
        EXPECT_EQ(SystemCaretAfterTheNextTick(Edit), Expected()) << Caret.X << "," << Caret.Y;
    }
    if (Context)
        ::ImmReleaseContext(Edit->Handle(), Context);
}

// Typed text, scrolling and the paint that follows each: after the paint the system caret stands on the cell of
// the caret's text position, and shows exactly while that cell is in the text area. Scrolling the window carries
// the system caret along with the pixels, which the editor must not mistake for its own placing.
TEST_F(EditorCaretTest, AfterEachPaintTheSystemCaretStandsWhereTheTextPutsIt) {
    struct TCase {
        const char* Name;
        TSrcEditorOptions Options;
        TPoint Caret;
        std::function<void(TCustomSrcEdit*)> Act;
    };
    const auto Type = [](const char* Text) {
        return [Text](TCustomSrcEdit* E) {
            for (const char* C = Text; *C; ++C)
                testhost::Char(E, *C);
        };
    };
    const auto Run = [](TSrcEditorCommand Command) {
        return [Command](TCustomSrcEdit* E) { E->CommandProcessor(Command, '\0', nullptr); };
    };
    const TSrcEditorOptions Half = SrcDefaultOptions + TSrcEditorOptions{eoHalfPageScroll};
    const TCase Cases[] = {
        {"a character typed", SrcDefaultOptions, {4, 3}, Type("x")},
        {"a line break typed", SrcDefaultOptions, {2, 3}, Type("\r")},
        {"typed past the window's right edge", SrcDefaultOptions, {4, 3}, Type(std::string(80, 'w').c_str())},
        {"scrolled down a line, the caret keeps its text", SrcDefaultOptions, {2, 10}, Run(ecScrollDown)},
        {"half a page down: the caret keeps its place on the screen", Half, {2, 10}, Run(ecPageDown)},
        {"half a page up", Half, {2, 40}, Run(ecPageUp)},
        {"scrolled a line and the caret moved down a line with it",
         SrcDefaultOptions,
         {2, 10},
         [](TCustomSrcEdit* E) {
             // Both changes come before the next paint. The caret's line and the view move down
             // together, so the caret keeps its place on the screen while the text under it
             // scrolls.
             E->SetTopLine(E->TopLine() + 1);
             E->SetCaretY(E->CaretY() + 1);
         }},
        {"a line scrolled in above the caret's line, which leaves the window",
         SrcDefaultOptions,
         {2, 3},
         [](TCustomSrcEdit* E) { E->SetTopLine(E->TopLine() + 5); }},
    };
    Edit->SetFocus();
    testhost::Pump();
    ASSERT_EQ(::GetFocus(), Edit->Handle());
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Edit->SetOptions(Case.Options);
        Edit->SetText(ManyLines(100, "abcdef"));
        Edit->SetTopLine(Case.Caret.Y > 20 ? Case.Caret.Y - 10 : 1);
        Edit->SetCaretXY(Case.Caret);
        // The starting state is painted first, so that the scrolling and typing of the case work
        // on a window that already shows it.
        testhost::Pump();
        Case.Act(Edit);
        testhost::Pump();
        const TPoint At = SystemCaretAfterTheNextTick(Edit);
        const TPoint Expected{Edit->CaretPixelX() + Edit->CaretOffset().X,
                              Edit->CaretPixelY() + Edit->CaretOffset().Y + 1};
        EXPECT_EQ(At, Expected) << "caret " << Edit->CaretX() << "," << Edit->CaretY();
        const bool InView =
            Edit->CaretY() >= Edit->TopLine() && Edit->CaretY() < Edit->TopLine() + Edit->LinesInWindow();
        EXPECT_EQ(Edit->StateFlags().Contains(sfCaretShown), InView);
        // Thread 0 stands for the foreground thread, so this reads the caret the way another
        // program would. The rectangle is in client coordinates of hwndCaret and can be compared
        // with Expected as it is.
        GUITHREADINFO Info{};
        Info.cbSize = sizeof(Info);
        ASSERT_TRUE(::GetGUIThreadInfo(0, &Info));
        EXPECT_EQ(Info.hwndCaret, Edit->Handle());
        EXPECT_EQ(Info.rcCaret.left, Expected.X);
        EXPECT_EQ(Info.rcCaret.top, Expected.Y);
    }
}

TEST_F(EditorCaretTest, SelectionEndsClampByMode) {
    SetLines({"abc", "0123456789"});
    Edit->SetBlockBegin({40, 1});
    EXPECT_EQ(Edit->BlockBegin(), (TPoint{4, 1})) << "a normal selection ends at the line end";
    Edit->SetBlockEnd({40, 7});
    EXPECT_EQ(Edit->BlockEnd(), (TPoint{11, 2}));
    Edit->SetSelectionMode(smColumn);
    Edit->SetBlockEnd({40, 1});
    EXPECT_EQ(Edit->BlockEnd(), (TPoint{40, 1})) << "a column selection may lie beyond the line end";
    Edit->SetBlockBegin({5000, 0});
    EXPECT_EQ(Edit->BlockBegin(), (TPoint{1024, 1}));

    Edit->SetOptions(SrcDefaultOptions + TSrcEditorOptions{eoNoSelection});
    Edit->SetBlockEnd({2, 2});
    EXPECT_EQ(Edit->BlockEnd(), Edit->BlockBegin()) << "no selection is made with eoNoSelection";
}

TEST_F(EditorCaretTest, CaretToItsOwnPlaceReportsNothing) {
    SetLines({"abc"});
    Edit->SetCaretXY({2, 1});
    std::vector<TSrcStatusChanges> Calls;
    // Keeps the set of changes passed with each call, so the test can check both how often the
    // event came and what it reported.
    struct TRecorder {
        std::vector<TSrcStatusChanges>* Calls;
        void Changed(TObject*, TSrcStatusChanges C) { Calls->push_back(C); }
    } Recorder{&Calls};
    Edit->OnStatusChange = {&Recorder, &TRecorder::Changed};
    Edit->SetCaretXY({2, 1});
    EXPECT_TRUE(Calls.empty());
    Edit->SetCaretXY({3, 1});
    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_EQ(Calls[0], TSrcStatusChanges{scCaretColumn});
}

TEST_F(EditorCaretTest, TopLineAndLeftCharStayWithinTheText) {
    Edit->SetText(ManyLines(100, "short"));
    const int Window = Edit->LinesInWindow();
    ASSERT_GT(Window, 1);
    Edit->SetTopLine(1000);
    // The last line may come no higher than the bottom of the window: with 20 lines in the window
    // the top line stops at 81.
    EXPECT_EQ(Edit->TopLine(), 100 + 1 - Window);
    Edit->SetOptions(SrcDefaultOptions + TSrcEditorOptions{eoScrollPastEof});
    Edit->SetTopLine(1000);
    // With eoScrollPastEof the last line itself may stand on top.
    EXPECT_EQ(Edit->TopLine(), 100);
    Edit->SetTopLine(-3);
    EXPECT_EQ(Edit->TopLine(), 1);

    Edit->SetOptions(WithPastEol(false));
    Edit->SetLeftChar(50);
    EXPECT_EQ(Edit->LeftChar(), 1) << "the text fits";
    // One line of 300 characters gives the view room to move sideways. LeftChar then stops where
    // the line's last character is in the window's last column: 261 for 40 columns.
    Edit->Lines()->Put(0, AnsiString(300, 'w'));
    Edit->SetLeftChar(1000);
    EXPECT_EQ(Edit->LeftChar(), 300 - Edit->CharsInWindow() + 1);
    Edit->SetOptions(WithPastEol(true));
    Edit->SetLeftChar(5000);
    EXPECT_EQ(Edit->LeftChar(), Edit->MaxLeftChar() - Edit->CharsInWindow() + 1);
}

TEST_F(EditorCaretTest, ScrollBarRangesFollowTheText) {
    Edit->SetText(ManyLines(100, "line"));
    Edit->SetTopLine(20);
    SCROLLINFO V = ReadScrollInfo(Edit, SB_VERT);
    EXPECT_EQ(V.nMin, 1);
    EXPECT_EQ(V.nMax, 100);
    EXPECT_EQ(static_cast<int>(V.nPage), Edit->LinesInWindow());
    EXPECT_EQ(V.nPos, 20);
    SCROLLINFO H = ReadScrollInfo(Edit, SB_HORZ);
    EXPECT_EQ(H.nMin, 1);
    EXPECT_EQ(H.nMax, 1024) << "with eoScrollPastEol the range is MaxLeftChar";
    EXPECT_EQ(static_cast<int>(H.nPage), Edit->CharsInWindow());

    Edit->SetOptions(WithPastEol(false));
    Edit->UpdateScrollBars();
    // The four characters of "line" are the whole width.
    EXPECT_EQ(ReadScrollInfo(Edit, SB_HORZ).nMax, 4) << "else the longest line";

    // A line wider than MaxLeftChar widens the range in both cases, and the bar's far end shows its end.
    Edit->Lines()->Put(50, AnsiString(3000, 'w'));
    for (const bool PastEol : {false, true}) {
        Edit->SetOptions(WithPastEol(PastEol));
        Edit->UpdateScrollBars();
        EXPECT_EQ(ReadScrollInfo(Edit, SB_HORZ).nMax, 3000) << PastEol;
        ::SendMessageA(Edit->Handle(), WM_HSCROLL, SB_BOTTOM, 0);
        // The far end follows the wide line and not the limit of 1024, with or without
        // eoScrollPastEol.
        EXPECT_EQ(Edit->LeftChar(), 3000 - Edit->CharsInWindow() + 1) << PastEol;
        // Back to column 1, so that the second round has to scroll there again.
        Edit->SetLeftChar(1);
    }
}

// A bar is drawn again only when its thumb moves, and then by setting its position one step aside and back: the
// bar must end where the view stands, at either end of its range, whether the thumb moved or not.
TEST_F(EditorCaretTest, ScrollBarsEndWhereTheViewStandsWhetherOrNotTheirThumbMoves) {
    struct TCase {
        int AddedLines; // 1 seldom moves the thumb by a pixel; 400 shrinks it
        bool AtEnd;
    };
    for (const TCase Case : {TCase{1, false}, TCase{1, true}, TCase{400, false}, TCase{400, true}}) {
        Edit->SetOptions(WithPastEol(false));
        Edit->SetText(ManyLines(100, "line"));
        // At the end, 100 is more than the limit allows and is cut to the last full window.
        Edit->SetTopLine(Case.AtEnd ? 100 : 1);
        Edit->UpdateScrollBars();
        // The lines go in above the text, so the range grows while the view has to be set to the
        // new end by the call below.
        Edit->Lines()->InsertLines(0, Case.AddedLines);
        if (Case.AtEnd)
            Edit->SetTopLine(Edit->Lines()->Count());
        Edit->UpdateScrollBars();
        const SCROLLINFO V = ReadScrollInfo(Edit, SB_VERT);
        EXPECT_EQ(V.nMax, 100 + Case.AddedLines) << Case.AddedLines << ' ' << Case.AtEnd;
        EXPECT_EQ(V.nPos, Edit->TopLine()) << Case.AddedLines << ' ' << Case.AtEnd;

        Edit->Lines()->Put(0, AnsiString(300 + Case.AddedLines, 'w'));
        Edit->SetLeftChar(Case.AtEnd ? 1000 : 1);
        Edit->UpdateScrollBars();
        // The line grows by one more column and the view is left alone, so the position must still
        // be LeftChar while the range follows.
        Edit->Lines()->Put(0, AnsiString(301 + Case.AddedLines, 'w'));
        Edit->UpdateScrollBars();
        const SCROLLINFO H = ReadScrollInfo(Edit, SB_HORZ);
        EXPECT_EQ(H.nMax, 301 + Case.AddedLines) << Case.AddedLines << ' ' << Case.AtEnd;
        EXPECT_EQ(H.nPos, Edit->LeftChar()) << Case.AddedLines << ' ' << Case.AtEnd;
    }
}

TEST_F(EditorCaretTest, ScrollBarsAreSetAgainOnARecreatedWindow) {
    Edit->SetText(ManyLines(100, "line"));
    Edit->SetTopLine(20);
    // The new window has a new handle, and its scroll bar knows nothing of the range set on the
    // old one.
    Edit->RecreateWnd();
    Edit->UpdateScrollBars();
    SCROLLINFO V = ReadScrollInfo(Edit, SB_VERT);
    EXPECT_EQ(V.nMax, 100) << "an unchanged setting must still reach a new window";
    EXPECT_EQ(V.nPos, 20);
}

TEST_F(EditorCaretTest, MoreLinesThanTheBarCanHoldAreScaled) {
    // More than 32767, the largest position the editor gives to the bar.
    constexpr int Count = 50000;
    Edit->SetText(ManyLines(Count, "x"));
    const int Window = Edit->LinesInWindow();
    Edit->SetTopLine(40000);
    SCROLLINFO V = ReadScrollInfo(Edit, SB_VERT);
    EXPECT_EQ(V.nMin, 0);
    EXPECT_EQ(V.nMax, 32767);
    EXPECT_EQ(static_cast<int>(V.nPage), ::MulDiv(32767, Window, Count));
    EXPECT_EQ(V.nPos, ::MulDiv(32767, 40000, Count));
}

// Puts the vertical thumb at Position and tells the editor, as the end of a thumb drag would.
void DropThumbAt(TCustomSrcEdit* Edit, int Position) {
    SCROLLINFO Info{};
    Info.cbSize = sizeof(Info);
    // Only the position is set, so the range and page that the editor gave the bar stay. The
    // message that follows carries 0, so the line to scroll to has to come from the bar.
    Info.fMask = SIF_POS;
    Info.nPos = Position;
    ::SetScrollInfo(Edit->Handle(), SB_VERT, &Info, FALSE);
    ::SendMessageA(Edit->Handle(), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
}

TEST_F(EditorCaretTest, TheThumbWhereTheBarShowsALineScrollsBackToThatLine) {
    Edit->SetOptions(SrcDefaultOptions - TSrcEditorOptions{eoShowScrollHint});
    const int Window = Edit->LinesInWindow();
    struct TCase {
        const char* Name;
        int Count;
        bool PastEof;
        bool Scaled;
    };
    // In the second case the line count alone would fit. With eoScrollPastEof there are Window - 1
    // more positions, which makes 32767 - Window + 10 + Window - 1 = 32776, nine too many, so the
    // bar is scaled.
    const TCase Cases[] = {
        {"fits the bar", 30000, false, false},
        {"just under the bar's range, scaled by the window past the end", 32767 - Window + 10, true, true},
        {"more lines than the bar holds", 50000, false, true},
        {"more lines than the bar holds, past the end", 50000, true, true},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Edit->SetOptions(SrcDefaultOptions - TSrcEditorOptions{eoShowScrollHint} +
                         (Case.PastEof ? TSrcEditorOptions{eoScrollPastEof} : TSrcEditorOptions{}));
        Edit->SetText(ManyLines(Case.Count, "x"));
        // A line off the exact middle: 15123 for 30000 lines.
        const int Line = Case.Count / 2 + 123;
        Edit->SetTopLine(Line);
        const SCROLLINFO V = ReadScrollInfo(Edit, SB_VERT);
        EXPECT_EQ(V.nMax, Case.Scaled ? 32767 : Case.Count);
        // The view is moved away, so that only the dropped thumb can bring it back to the line.
        Edit->SetTopLine(1);
        DropThumbAt(Edit, V.nPos);
        // A scaled position stands for a few lines; it leads back into them.
        const int Positions = Case.Count + (Case.PastEof ? Window - 1 : 0);
        // An unscaled bar must lead back to the very line. For 50000 lines the division gives 1,
        // so two lines of difference are allowed.
        EXPECT_NEAR(Edit->TopLine(), Line, Case.Scaled ? Positions / 32767 + 1 : 0);
    }
    // This still works on the last case's text and options, 50000 lines with scrolling past the
    // end. 16384 is half of the bar's 32767, rounded up.
    DropThumbAt(Edit, 16384);
    EXPECT_NEAR(Edit->TopLine(), (50000 + Window - 1) / 2, 2)
        << "the middle of the thumb's way, the middle of the text";
}

// The visible hint window of the application that shows Text, or null.
THintWindow* ShownHint(const AnsiString& Text) {
    for (int I = 0; I < Application->ComponentCount(); ++I) {
        auto* Hint = As<THintWindow>(Application->Components(I));
        // The handle is asked for only when the window already has one, and a hint that is hidden
        // or shows another text does not count.
        if (Hint && Hint->HandleAllocated() && ::IsWindowVisible(Hint->Handle()) && Hint->Text() == Text)
            return Hint;
    }
    return nullptr;
}

TEST_F(EditorCaretTest, ThumbTrackingShowsTheVisibleLinesInTheScrollHint) {
    Edit->SetText(ManyLines(100, "line"));
    Edit->SetScrollHintFormat(shfTopToBottom);
    SCROLLINFO Position{};
    Position.cbSize = sizeof(Position);
    Position.fMask = SIF_POS;
    Position.nPos = 20;
    ::SetScrollInfo(Edit->Handle(), SB_VERT, &Position, FALSE);
    ::SendMessageA(Edit->Handle(), WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 20), 0);
    ASSERT_EQ(Edit->TopLine(), 20);
    // The second number is TopLine + LinesInWindow, one more than the last whole line in the
    // window.
    const AnsiString Text = std::to_string(20) + " - " + std::to_string(20 + Edit->LinesInWindow());
    THintWindow* Hint = ShownHint(Text);
    ASSERT_NE(Hint, nullptr) << Text;
    ::SendMessageA(Edit->Handle(), WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
    // The end of scrolling hides the hint but does not destroy it, so the pointer found above can
    // still be used.
    EXPECT_FALSE(::IsWindowVisible(Hint->Handle()));
}

TEST_F(EditorCaretTest, HiddenScrollBarsGetAnEmptyRangeWhenTheTextFits) {
    Edit->SetOptions(SrcDefaultOptions + TSrcEditorOptions{eoHideShowScrollbars});
    SetLines({"a", "b"});
    Edit->UpdateScrollBars();
    SCROLLINFO V = ReadScrollInfo(Edit, SB_VERT);
    // Two lines fit the window, so the bar gets a range of a single step with its thumb at the
    // start.
    EXPECT_EQ(V.nMax, V.nMin + 1);
    EXPECT_EQ(V.nPos, V.nMin);
}

TEST_F(EditorCaretTest, WheelNotchesAccumulate) {
    Edit->SetText(ManyLines(200, "x"));
    Edit->SetTopLine(100);
    // Lines per notch are a user setting, so the expected numbers come from the system. The 3
    // stands only if the call does not fill the value in.
    UINT PerNotch = 3;
    ::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &PerNotch, 0);
    // The delta travels as a signed 16-bit value in the upper half of wParam; the casts keep -240
    // from spilling into other bits.
    const auto Wheel = [this](int Delta) {
        ::SendMessageA(Edit->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(Delta))), 0);
    };
    // A notch is 120. Two steps of 40 make 80 and wait; the third completes the notch and scrolls
    // up once. Then -240 scrolls down two notches, which ends one notch below the start: with 3
    // lines each, 100, 97, 103.
    Wheel(40);
    Wheel(40);
    EXPECT_EQ(Edit->TopLine(), 100) << "less than a notch scrolls nothing";
    Wheel(40);
    EXPECT_EQ(Edit->TopLine(), 100 - static_cast<int>(PerNotch));
    Wheel(-240);
    EXPECT_EQ(Edit->TopLine(), 100 + static_cast<int>(PerNotch));
}

TEST_F(EditorCaretTest, DoubleClickSelectsTheWordAtTheCaret) {
    SetLines({"hello world_x foo"});
    Edit->SetCaretXY({9, 1});
    const TPoint At = CellPoint({9, 1});
    testhost::DoubleClick(Edit, At.X, At.Y);
    // The underscore ends the word here, so "_x" stays out and the caret stops behind the "d", in
    // column 12.
    EXPECT_EQ(Edit->SelText(), "world");
    EXPECT_EQ(Edit->CaretXY(), (TPoint{12, 1}));

    Edit->SetCaretXY({1, 1});
    const TPoint Start = CellPoint({1, 1});
    testhost::DoubleClick(Edit, Start.X, Start.Y);
    EXPECT_EQ(Edit->SelText(), "hello") << "the word from column 1";

    Edit->SetCaretXY({30, 1});
    Edit->SetBlockBegin(Edit->CaretXY()); // as the press before a double click does
    const TPoint Beyond = CellPoint({30, 1});
    testhost::DoubleClick(Edit, Beyond.X, Beyond.Y);
    EXPECT_FALSE(Edit->SelAvail()) << "beyond the line end nothing is selected";
    // The line has 17 characters, so the caret comes back from column 30 to 18, right behind the
    // last one.
    EXPECT_EQ(Edit->CaretXY(), (TPoint{18, 1}));
}

TEST_F(EditorCaretTest, TheTabKeyIsWantedOnlyWithWantTabsAndWithoutCtrl) {
    struct TCase {
        bool WantTabs;
        TShiftState Shift;
        LRESULT Expected;
    };
    // DLGC_WANTTAB keeps Tab from being used to move between controls. With Ctrl held the editor
    // does not ask for it, even with WantTabs.
    const TCase Cases[] = {
        {false, {}, DLGC_WANTARROWS | DLGC_WANTCHARS},
        {true, {}, DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB},
        {true, {ssCtrl}, DLGC_WANTARROWS | DLGC_WANTCHARS},
    };
    for (const TCase& Case : Cases) {
        Edit->SetWantTabs(Case.WantTabs);
        // The keys must be set before the message is sent, since WM_GETDLGCODE does not carry the
        // state of Ctrl.
        testhost::TKeyboardState Keys(Case.Shift);
        EXPECT_EQ(::SendMessageA(Edit->Handle(), WM_GETDLGCODE, 0, 0), Case.Expected) << Case.WantTabs;
    }
}

struct TDropRecorder {
    void Dropped(TObject*, int X, int Y, TStrings* Files) {
        At = {X, Y};
        for (int I = 0; I < Files->GetCount(); ++I)
            Names.push_back(Files->Get(I));
    }
    TPoint At;
    std::vector<AnsiString> Names;
};

TEST_F(EditorCaretTest, DroppedFilesReachOnDropFilesWholeAndInOrder) {
    // 313 characters, more than the 260 of MAX_PATH, so a name read into a buffer of that size
    // would arrive cut off.
    const AnsiString Long = "C:\\" + AnsiString(300, 'd') + "\\page.html";
    TDropRecorder Recorder;
    Edit->OnDropFiles = {&Recorder, &TDropRecorder::Dropped};
    Edit->SetOptions(SrcDefaultOptions + TSrcEditorOptions{eoDropFiles});
    ::SendMessageA(Edit->Handle(), WM_DROPFILES,
                   reinterpret_cast<WPARAM>(testhost::MakeDrop({"C:\\a.txt", Long}, {12, 34})), 0);
    EXPECT_EQ(Recorder.At, (TPoint{12, 34}));
    EXPECT_EQ(Recorder.Names, (std::vector<AnsiString>{"C:\\a.txt", Long}));
}

TEST_F(EditorCaretTest, AMovedSelectionDroppedAfterItselfLandsWhereTheMouseWas) {
    struct TCase {
        const char* Name;
        TSrcSelectionMode Mode;
        std::initializer_list<const char*> Before;
        TPoint Begin;
        TPoint End;
        TPoint Drop;
        std::initializer_list<const char*> After;
    };
    const TCase Cases[] = {
        {"one line", smNormal, {"0123456789"}, {2, 1}, {4, 1}, {8, 1}, {"0345612789"}},
        {"several lines, starting after column 1",
         smNormal,
         {"0123456789", "abcdefghij"},
         {3, 1},
         {4, 2},
         {8, 2},
         {"01defg23456789", "abchij"}},
        {"several lines, dropped on a later line",
         smNormal,
         {"0123", "abcd", "wxyz"},
         {2, 1},
         {3, 2},
         {3, 3},
         {"0cd", "wx123", "abyz"}},
        {"before itself", smNormal, {"0123456789"}, {6, 1}, {8, 1}, {2, 1}, {"0561234789"}},
        {"onto itself changes nothing", smNormal, {"0123456789"}, {2, 1}, {6, 1}, {4, 1}, {"0123456789"}},
        // Both lines go, so the line dropped on moves up by two.
        {"whole lines, dropped before a later line",
         smLine,
         {"one", "two", "three", "four", "five"},
         {1, 1},
         {2, 2},
         {2, 4},
         {"three", "one", "two", "four", "five"}},
        // A block leaves its lines in place: the line dropped on stays where it is.
        {"a column block, dropped on a later line",
         smColumn,
         {"abcdef", "ghijkl", "mnopqr"},
         {2, 1},
         {4, 2},
         {2, 3},
         {"adef", "gjkl", "mbcnopqr", " hi"}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Edit->SetOptions(WithPastEol(false)); // the drop allows a caret beyond the line end for a moment
        SetLines(Case.Before);
        Edit->SetSelectionMode(Case.Mode);
        Edit->SetBlockBegin(Case.Begin);
        Edit->SetBlockEnd(Case.End);
        // The point is taken from the layout before the move, as the mouse would give it; the
        // editor has to allow for the text that leaves.
        const TPoint At = CellPoint(Case.Drop);
        Edit->DragDrop(Edit, At.X, At.Y);
        EXPECT_EQ(Lines(), (std::vector<AnsiString>{Case.After.begin(), Case.After.end()}));
        EXPECT_EQ(Edit->PaintLock(), 0);
        // The whole set is compared, so the caret's leave to go past the line end must have been
        // taken back after the drop.
        EXPECT_EQ(Edit->Options(), WithPastEol(false));
    }
}

TEST_F(EditorCaretTest, ADropThatFailsLeavesNoOptionLockOrUndoBlockBehind) {
    Edit->SetOptions(WithPastEol(false));
    SetLines({"l text", "fai", "end"});
    Edit->SetHighlighter(new TFailingHighlighter(Host.Form()));
    Edit->SetBlockBegin({1, 1});
    Edit->SetBlockEnd({2, 1});
    // Moved to the end of line 2, the "l" makes a line the scanner refuses.
    const TPoint At = CellPoint({4, 2});
    // The exception has to reach the caller: the checks below are about what is tidied up on its
    // way out, not about hiding it.
    EXPECT_THROW(Edit->DragDrop(Edit, At.X, At.Y), Exception);
    EXPECT_EQ(Edit->Options(), WithPastEol(false)) << "the option set for the drop is taken away again";
    EXPECT_EQ(Edit->PaintLock(), 0);
    EXPECT_FALSE(Edit->StateFlags().Contains(sfLinesChanging));
    // Counts above zero would mean that a block or lock was opened for the drop and not closed
    // when the exception passed.
    EXPECT_EQ(Edit->UndoList()->BlockCount(), 0);
    EXPECT_EQ(Edit->UndoList()->LockCount(), 0);
    EXPECT_EQ(Edit->RedoList()->LockCount(), 0);
    Edit->SetHighlighter(nullptr);
}

TEST_F(EditorCaretTest, ADragThatLeavesTheWindowPutsTheCaretBackWhereThePressWas) {
    SetLines({"0123456789", "abcdefghij", "klmnopqrst"});
    Edit->SetBlockBegin({3, 2});
    Edit->SetBlockEnd({8, 2});
    const TPoint Press = CellPoint({5, 2});
    testhost::MouseDown(Edit, mbLeft, Press.X, Press.Y);
    testhost::MouseUp(Edit, mbLeft, Press.X, Press.Y);

    bool Accept = false;
    const TPoint Over = CellPoint({2, 3});
    Edit->DragOver(Edit, Over.X, Over.Y, dsDragMove, Accept);
    EXPECT_TRUE(Accept);
    EXPECT_EQ(Edit->CaretXY(), (TPoint{2, 3})) << "the caret follows the pointer";
    Edit->DragOver(Edit, -5, -5, dsDragLeave, Accept);
    EXPECT_EQ(Edit->CaretXY(), (TPoint{5, 2}));
}

} // namespace
