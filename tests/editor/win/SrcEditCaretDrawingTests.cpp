// The caret the editor draws itself, read back from the window's pixels: after typing, scrolling, selecting and
// focus changes the window shows exactly what painting it whole shows (no caret left behind, none missing), the
// caret is the inverted cell of its shape where the text puts it, and its blink turns it off and on by the timer.
#include "tests/editor/win/SrcEditFixture.h"

#include "platform/win/StdCtrls.h"

#include <functional>
#include <memory>
#include <string>

namespace {

using testhost::TDibSurface;

// The blink time of the process set for a test, and the one before put back at its end. The editor reads it as it
// gains the focus; Wine sets it back to its profile's value whenever a caret is made, so a test sets it again
// before each focus.
class TCaretBlinkTime {
public:
    explicit TCaretBlinkTime(UINT Milliseconds) : fSaved(::GetCaretBlinkTime()) { ::SetCaretBlinkTime(Milliseconds); }
    ~TCaretBlinkTime() { ::SetCaretBlinkTime(fSaved); }
    TCaretBlinkTime(const TCaretBlinkTime&) = delete;
    TCaretBlinkTime& operator=(const TCaretBlinkTime&) = delete;

private:
    UINT fSaved;
};

// What the window shows of the control's client area now.
std::unique_ptr<TDibSurface> WindowPixels(TWinControl* Control) {
    const TRect Client = Control->ClientRect();
    auto Surface = std::make_unique<TDibSurface>(Client.Width(), Client.Height());
    const HDC Screen = ::GetDC(Control->Handle());
    ::BitBlt(Surface->DC(), 0, 0, Client.Width(), Client.Height(), Screen, 0, 0, SRCCOPY);
    ::ReleaseDC(Control->Handle(), Screen);
    ::GdiFlush();
    return Surface;
}

// What the window shows once all of it is painted again.
std::unique_ptr<TDibSurface> RepaintedPixels(TWinControl* Control) {
    ::RedrawWindow(Control->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return WindowPixels(Control);
}

// The smallest rectangle holding every pixel where A and B differ; empty (all zero) where they agree.
TRect DifferingPixels(const TDibSurface& A, const TDibSurface& B) {
    TRect Found{};
    bool Any = false;
    for (int Y = 0; Y < A.Height(); ++Y)
        for (int X = 0; X < A.Width(); ++X) {
            if (A.Pixel(X, Y) == B.Pixel(X, Y))
                continue;
            Found =
                Any ? TRect{Min(Found.Left, X), Min(Found.Top, Y), Max(Found.Right, X + 1), Max(Found.Bottom, Y + 1)}
                    : TRect{X, Y, X + 1, Y + 1};
            Any = true;
        }
    return Found;
}

// Whether every pixel of R in Shown is Plain's pixel inverted.
bool InvertedWithin(const TDibSurface& Shown, const TDibSurface& Plain, const TRect& R) {
    for (int Y = R.Top; Y < R.Bottom; ++Y)
        for (int X = R.Left; X < R.Right; ++X)
            if (Shown.Pixel(X, Y) != (Plain.Pixel(X, Y) ^ 0xFFFFFF))
                return false;
    return true;
}

AnsiString NumberedLines(int Count) {
    AnsiString Text;
    for (int I = 1; I <= Count; ++I)
        Text += "line " + std::to_string(I) + " of the text\r\n";
    return Text;
}

class EditorCaretDrawingTest : public SrcEditFixture {
protected:
    EditorCaretDrawingTest() : Steady(INFINITE) {
        Edit->SetText(NumberedLines(100));
        FocusEditor(INFINITE);
    }

    // Focused with a caret that blinks every Blink milliseconds, or not at all (INFINITE), so that what the window
    // shows stays put between two readings; the caret shows, as after a move.
    void FocusEditor(UINT Blink) {
        ::SetFocus(nullptr);
        testhost::Pump();
        ::SetCaretBlinkTime(Blink);
        Edit->SetFocus();
        testhost::Pump();
        ASSERT_EQ(::GetFocus(), Edit->Handle());
        Edit->UpdateCaret();
    }

    // The cell of the caret's shape where the text puts the caret.
    TRect ExpectedCaretCell(bool Overwrite) const {
        const int X = Edit->CaretPixelX() + Edit->CaretOffset().X;
        const int Y = Edit->CaretPixelY() + Edit->CaretOffset().Y + 1;
        const int Width = Overwrite ? Edit->CharWidth() : 2;
        return {X, Y, X + Width, Y + Edit->LineHeight() - 2};
    }

    // The window shows what painting it whole shows, and the caret, where shown, is the only difference from the
    // same window without a caret.
    void ExpectTheWindowAsPainted(bool CaretShows, bool Overwrite) {
        const auto Shown = WindowPixels(Edit);
        const auto Repainted = RepaintedPixels(Edit);
        EXPECT_EQ(DifferingPixels(*Shown, *Repainted), TRect{}) << "pixels the paints left behind";
        const TRect Caret = Edit->CaretRect();
        if (CaretShows)
            EXPECT_EQ(Caret, ExpectedCaretCell(Overwrite));
        else
            EXPECT_EQ(Caret, TRect{});
        Edit->SetOptionFlag(eoNoCaret, true);
        Edit->Update();
        const auto Plain = WindowPixels(Edit);
        Edit->SetOptionFlag(eoNoCaret, false);
        EXPECT_EQ(DifferingPixels(*Repainted, *Plain), Caret) << "the caret and nothing else";
        EXPECT_TRUE(InvertedWithin(*Repainted, *Plain, Caret));
    }

    TCaretBlinkTime Steady;
};

TEST_F(EditorCaretDrawingTest, TheWindowShowsTheCaretWhereTheTextPutsItAndNothingLeftBehind) {
    struct TCase {
        const char* Name;
        TPoint Caret;
        std::function<void(TTestSrcEdit*)> Act;
        bool CaretShows = true;
        bool Overwrite = false;
    };
    const auto Type = [](const char* Text) {
        return [Text](TTestSrcEdit* E) {
            for (const char* C = Text; *C; ++C)
                testhost::Char(E, *C);
        };
    };
    const auto Run = [](TSrcEditorCommand Command) {
        return [Command](TTestSrcEdit* E) { E->CommandProcessor(Command, '\0', nullptr); };
    };
    const TCase Cases[] = {
        {"a character typed", {4, 3}, Type("x")},
        {"a line broken", {4, 3}, Type("\r")},
        {"typed at the end of a line", {19, 5}, Type("ab")},
        {"a character deleted before the caret", {6, 5}, Type("\b")},
        {"typed past the window's right edge, which scrolls sideways", {4, 3}, Type(std::string(60, 'w').c_str())},
        {"the caret moved along its line", {4, 3}, Run(ecRight)},
        {"the caret moved to the next line", {4, 3}, Run(ecDown)},
        {"scrolled a line, the caret carried with the text", {2, 10}, Run(ecScrollDown)},
        {"a page down: view and caret move", {2, 10}, Run(ecPageDown)},
        {"scrolled until the caret's line leaves the window", {2, 3}, [](TTestSrcEdit* E) { E->SetTopLine(8); }, false},
        {"scrolled back to the caret's line",
         {2, 3},
         [](TTestSrcEdit* E) {
             E->SetTopLine(8);
             testhost::Pump();
             E->SetTopLine(1);
         }},
        {"scrolled sideways without moving the caret", {12, 3}, [](TTestSrcEdit* E) { E->SetLeftChar(5); }},
        {"typed and scrolled before the window painted",
         {4, 6},
         [](TTestSrcEdit* E) {
             testhost::Char(E, 'x');
             E->SetTopLine(3);
         }},
        {"scrolled a line and the caret moved down with it before the window painted",
         {4, 6},
         [](TTestSrcEdit* E) {
             E->SetTopLine(E->TopLine() + 1);
             E->SetCaretY(E->CaretY() + 1);
         }},
        {"a selection made to the line end", {3, 4}, Run(ecSelLineEnd)},
        {"a selection over lines, the caret inside it at the end",
         {3, 4},
         [](TTestSrcEdit* E) {
             E->CommandProcessor(ecSelDown, '\0', nullptr);
             E->CommandProcessor(ecSelDown, '\0', nullptr);
         }},
        {"overwrite mode typing",
         {4, 3},
         [](TTestSrcEdit* E) {
             E->CommandProcessor(ecOverwriteMode, '\0', nullptr);
             testhost::Char(E, 'Z');
         },
         true,
         true},
        {"read-only: a typed character changes nothing",
         {4, 3},
         [](TTestSrcEdit* E) {
             E->SetReadOnly(true);
             testhost::Char(E, 'x');
         }},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Edit->SetText(NumberedLines(100));
        Edit->SetReadOnly(false);
        Edit->SetInsertMode(true);
        Edit->SetTopLine(1);
        Edit->SetLeftChar(1);
        Edit->SetCaretXY(Case.Caret);
        testhost::Pump();
        Case.Act(Edit);
        testhost::Pump();
        ExpectTheWindowAsPainted(Case.CaretShows, Case.Overwrite);
    }
}

TEST_F(EditorCaretDrawingTest, TheCaretGoesWithTheFocusUnlessKept) {
    auto* Other = new TEdit(Host.Form());
    Other->SetParent(Host.Form());
    Other->SetBounds(0, 310, 100, 20);
    for (const bool Keep : {false, true}) {
        SCOPED_TRACE(Keep ? "kept" : "not kept");
        Edit->SetKeepCaretOnFocusLoss(Keep);
        FocusEditor(INFINITE);
        Edit->SetCaretXY({5, 2});
        testhost::Pump();
        Other->SetFocus();
        testhost::Pump();
        ASSERT_EQ(::GetFocus(), Other->Handle());
        ExpectTheWindowAsPainted(Keep, false);
        Edit->SetKeepCaretOnFocusLoss(false);
    }
    FocusEditor(INFINITE);
    ExpectTheWindowAsPainted(true, false);
}

TEST_F(EditorCaretDrawingTest, AWindowThatCoveredTheEditorWhileItChangedLeavesNoTrace) {
    Edit->SetCaretXY({4, 5});
    testhost::Pump();
    const TPoint Corner = Edit->ClientToScreen({Edit->CaretPixelX() - 20, Edit->CaretPixelY() - 20});
    const HWND Cover = ::CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, "STATIC", "", WS_POPUP | WS_VISIBLE,
                                         Corner.X, Corner.Y, 120, 60, Host->Handle(), nullptr, nullptr, nullptr);
    ASSERT_NE(Cover, nullptr);
    testhost::Pump();
    for (const char C : {'a', 'b', '\r', 'c'})
        testhost::Char(Edit, C);
    Edit->SetTopLine(3);
    testhost::Pump();
    ::DestroyWindow(Cover);
    testhost::Pump();
    ExpectTheWindowAsPainted(true, false);
}

// A tick of the blink timer turns the caret off and the next on again, unless the caret moved less than half a
// blink ago: typing keeps it solid.
TEST_F(EditorCaretDrawingTest, TheBlinkTimerTurnsTheCaretOffAndOnButNotRightAfterAMove) {
    const auto Tick = [this] { ::SendMessageA(Edit->Handle(), WM_TIMER, TCustomSrcEdit::CaretBlinkTimerId, 0); };
    {
        // Ticks far apart: a tick right after a typed character is well within half of one.
        FocusEditor(60000);
        testhost::Char(Edit, 'x');
        Edit->Update();
        const TRect Shown = Edit->CaretRect();
        ASSERT_FALSE(Shown.IsEmpty());
        Tick();
        EXPECT_EQ(Edit->CaretRect(), Shown);
    }
    // Ticks a millisecond apart: every tick changes the caret (the pump is not run, so the real ticks wait).
    FocusEditor(1);
    Edit->Update();
    const auto On = WindowPixels(Edit);
    const TRect Shown = Edit->CaretRect();
    ASSERT_FALSE(Shown.IsEmpty());
    Tick();
    EXPECT_EQ(Edit->CaretRect(), TRect{});
    Edit->Update();
    const auto Off = WindowPixels(Edit);
    EXPECT_EQ(DifferingPixels(*On, *Off), Shown);
    Tick();
    Edit->Update();
    EXPECT_EQ(DifferingPixels(*On, *WindowPixels(Edit)), TRect{});
}

} // namespace
