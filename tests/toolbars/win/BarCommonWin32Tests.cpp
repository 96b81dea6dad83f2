// Tests of the toolbar framework's shared Win32 routines, read back from 32-bit DIBs: the XOR drag frame,
// printing a window tree for WM_PRINT, clipping to a non-client update region, rotated text with its
// ellipsis and accelerator, and the system settings read from the registry.
#include "toolbars/BarCommonWin32.h"

#include "platform/win/Graphics.h"
#include "platform/win/Registry.h"
#include "tests/platform/win/TestHost.h"
#include "toolbars/Win32Helpers.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace barwin;
using testhost::TDibSurface;

namespace {

// Inverting a pixel XORs it with these bits: white against a white brush gives 0xFFFFFF ^ 0xFFFFFF
// = 0x000000, and a second pass gives white again.
constexpr TColor White = 0xFFFFFF;
constexpr TColor Black = 0x000000;

// Walks A's extent and reads B at the same coordinates, so B must be at least as large as A. A
// single differing pixel is enough to answer false.
bool SameSurfaces(const TDibSurface& A, const TDibSurface& B) {
    for (int Y = 0; Y < A.Height(); ++Y)
        for (int X = 0; X < A.Width(); ++X)
            if (A.Pixel(X, Y) != B.Pixel(X, Y))
                return false;
    return true;
}

// Whether (X, Y) lies in the frame of R that is Size thick.
bool InFrame(const TRect& R, TSize Size, int X, int Y) {
    // What remains when the border is taken off each side: for R {10, 10, 50, 40} and Size {3, 2}
    // it is {13, 12, 47, 38}.
    const TRect Inner{R.Left + Size.cx, R.Top + Size.cy, R.Right - Size.cx, R.Bottom - Size.cy};
    return R.Contains({X, Y}) && !Inner.Contains({X, Y});
}

// --- Drag frame -------------------------------------------------------------------------------------------

class DragFrameTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so every test starts from an all-white
    // surface.
    TDibSurface Surface{80, 60, White};
    // Inverting white with a white pattern gives black.
    TGdiObject<HBRUSH> Inverter{::CreateSolidBrush(RGB(255, 255, 255))};
    // This pattern flips only the blue bits: white becomes 0x00FFFF, and the same brush turns that
    // back to white. The result differs from Inverter's black, so a trace left by either brush can
    // be told apart.
    TGdiObject<HBRUSH> HalfInverter{::CreateSolidBrush(RGB(0, 0, 255))};
};

TEST_F(DragFrameTest, InvertsExactlyTheFrameAndTwiceRemovesIt) {
    const TRect R{10, 10, 50, 40};
    const TSize Thick{3, 2};
    // With no old rectangle there is nothing to erase, so the call draws just the new frame.
    XorDragFrame(Surface.DC(), &R, nullptr, Thick, {}, Inverter, nullptr);
    for (int Y = 0; Y < Surface.Height(); ++Y)
        for (int X = 0; X < Surface.Width(); ++X)
            ASSERT_EQ(Surface.Pixel(X, Y), InFrame(R, Thick, X, Y) ? Black : White) << X << "," << Y;
    XorDragFrame(Surface.DC(), &R, nullptr, Thick, {}, Inverter, nullptr);
    EXPECT_TRUE(Surface.AllColor({0, 0, 80, 60}, White));
}

// Both frames use the same brush, so a pixel in both must be inverted zero or two times in the
// move. (20, 12) lies in the top edge of each and stays black, while (10, 10) is only in the old
// frame and returns to white.
TEST_F(DragFrameTest, MovingWithOneBrushLeavesTheSharedPixelsAlone) {
    const TRect Old{10, 10, 50, 40};
    const TRect New{14, 12, 60, 50};
    const TSize Thick{4, 4};
    XorDragFrame(Surface.DC(), &Old, nullptr, Thick, {}, Inverter, nullptr);
    XorDragFrame(Surface.DC(), &New, &Old, Thick, Thick, Inverter, nullptr);
    TDibSurface Expected(80, 60, White);
    XorDragFrame(Expected.DC(), &New, nullptr, Thick, {}, Inverter, nullptr);
    EXPECT_TRUE(SameSurfaces(Surface, Expected));
}

// With two brushes a shared pixel cannot be skipped. (48, 20) lies in both frames: the old brush
// left it at 0x00FFFF, the old brush again makes it white, and only then does the new brush make
// it black. Skipping the erase would leave the old colour there.
TEST_F(DragFrameTest, AnOldBrushOfItsOwnErasesTheOldFrameFirst) {
    const TRect Old{10, 10, 50, 40};
    const TRect New{20, 20, 70, 55};
    XorDragFrame(Surface.DC(), &Old, nullptr, {2, 2}, {}, HalfInverter, nullptr);
    XorDragFrame(Surface.DC(), &New, &Old, {3, 3}, {2, 2}, Inverter, HalfInverter);
    TDibSurface Expected(80, 60, White);
    XorDragFrame(Expected.DC(), &New, nullptr, {3, 3}, {}, Inverter, nullptr);
    EXPECT_TRUE(SameSurfaces(Surface, Expected));
}

TEST_F(DragFrameTest, AFrameThickerThanHalfTheRectangleFillsIt) {
    // R is 10 by 6 and the border takes 12 from each dimension, so the inner rectangle would be
    // inside out, with left 16 and right 14. The count of 60 black pixels also shows that nothing
    // outside R was touched.
    const TRect R{10, 10, 20, 16};
    XorDragFrame(Surface.DC(), &R, nullptr, {6, 6}, {}, Inverter, nullptr);
    EXPECT_TRUE(Surface.AllColor(R, Black));
    EXPECT_EQ(Surface.CountColor({0, 0, 80, 60}, Black), R.Width() * R.Height());
}

TEST_F(DragFrameTest, HalftoneFrameIsACheckerboardThatTwiceRemovesItself) {
    const TRect R{8, 8, 40, 30};
    XorHalftoneDragFrame(Surface.DC(), &R, nullptr, {4, 4}, {});
    // The outer area is 32 * 22 = 704 and the inner one 24 * 14 = 336, which leaves 368 frame
    // pixels. Each run of frame pixels along a row is even in length, so exactly half of them,
    // 184, are inverted.
    const int Frame = R.Width() * R.Height() - (R.Width() - 8) * (R.Height() - 8);
    EXPECT_EQ(Surface.CountColor({0, 0, 80, 60}, Black), Frame / 2);
    // Neighbours across and down differ while the diagonal one agrees, which tells a checkerboard
    // from stripes that would give the same count.
    EXPECT_NE(Surface.Pixel(8, 8), Surface.Pixel(9, 8));
    EXPECT_NE(Surface.Pixel(8, 8), Surface.Pixel(8, 9));
    EXPECT_EQ(Surface.Pixel(8, 8), Surface.Pixel(9, 9));
    XorHalftoneDragFrame(Surface.DC(), &R, nullptr, {4, 4}, {});
    EXPECT_TRUE(Surface.AllColor({0, 0, 80, 60}, White));
}

// --- Printing --------------------------------------------------------------------------------------------

constexpr TColor NonClientColor = 0x00FFFF;
// Red is in the low byte and blue in the high one. Each painter has a colour of its own, so the
// final colour of a pixel tells which one drew there last.
constexpr TColor EraseColor = 0xFF0000;
constexpr TColor ParentClientColor = 0x0000FF;
constexpr TColor ChildClientColor = 0x00FF00;

// The client rectangle starts at (0, 0), so the fill lands at the DC's current origin. Whoever
// passes the DC must already have moved that origin to where the client area belongs.
void FillClient(HWND Window, HDC DC, TColor Color) {
    RECT Client{};
    ::GetClientRect(Window, &Client);
    TGdiObject<HBRUSH> Brush(::CreateSolidBrush(static_cast<COLORREF>(Color)));
    ::FillRect(DC, &Client, Brush);
}

// Fills the whole window rectangle, client area included, so it has to run before the client area
// is painted or it would cover it.
void PaintNonClient(HWND Window, HDC DC, void*) {
    RECT Bounds{};
    ::GetWindowRect(Window, &Bounds);
    const RECT Whole{0, 0, Bounds.right - Bounds.left, Bounds.bottom - Bounds.top};
    TGdiObject<HBRUSH> Brush(::CreateSolidBrush(static_cast<COLORREF>(NonClientColor)));
    ::FillRect(DC, &Whole, Brush);
}

// Erases in blue; a window whose user data is set prints its client area in that colour.
LRESULT CALLBACK PrintingWindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
    switch (Msg) {
    case WM_PRINT: {
        // The routine gets the message as a record and leaves its answer in Result, which is then
        // what SendMessage returns to the test.
        TMessage Message{Msg, WParam, LParam, 0};
        RenderPrintMessage(Window, Message, &PaintNonClient, nullptr);
        return Message.Result;
    }
    case WM_ERASEBKGND:
        FillClient(Window, reinterpret_cast<HDC>(WParam), EraseColor);
        // A nonzero answer says that the background has been erased.
        return 1;
    case WM_PRINTCLIENT:
        // Zero user data means that nothing is painted here, which leaves the erased background
        // visible. Black, being zero, therefore cannot serve as a client colour.
        if (const auto Color = static_cast<TColor>(::GetWindowLongPtrA(Window, GWLP_USERDATA)))
            FillClient(Window, reinterpret_cast<HDC>(WParam), Color);
        return 0;
    default:
        return ::DefWindowProcA(Window, Msg, WParam, LParam);
    }
}

class PrintTest : public ::testing::Test {
protected:
    // The class is registered for each test and never unregistered. In one process a later
    // registration fails because the name is taken, and the windows are then made from the class
    // already there, so the result is not checked.
    PrintTest() {
        WNDCLASSA Class{};
        Class.lpfnWndProc = &PrintingWindowProc;
        Class.hInstance = ::GetModuleHandleA(nullptr);
        Class.lpszClassName = "QuillPrintTest";
        ::RegisterClassA(&Class);
        // A 2-pixel border on each side: the client area starts at (2, 2).
        Parent = ::CreateWindowExA(0, "QuillPrintTest", "", WS_POPUP | WS_DLGFRAME, 100, 100, 60, 50, nullptr, nullptr,
                                   Class.hInstance, nullptr);
        // The child covers {10, 5, 30, 20} of the parent's client area. It carries WS_VISIBLE
        // although its parent does not.
        Child = ::CreateWindowExA(0, "QuillPrintTest", "", WS_CHILD | WS_VISIBLE, 10, 5, 20, 15, Parent, nullptr,
                                  Class.hInstance, nullptr);
        ::SetWindowLongPtrA(Parent, GWLP_USERDATA, ParentClientColor);
        ::SetWindowLongPtrA(Child, GWLP_USERDATA, ChildClientColor);
    }
    // Destroying the parent destroys the child with it.
    ~PrintTest() override { ::DestroyWindow(Parent); }

    // The offset of the client area inside the window, measured from the live window so that the
    // expected pixels follow the border the system really gives it.
    TPoint ClientOrigin() const {
        RECT Bounds{};
        ::GetWindowRect(Parent, &Bounds);
        POINT Client{0, 0};
        ::ClientToScreen(Parent, &Client);
        return {Client.x - Bounds.left, Client.y - Bounds.top};
    }

    LRESULT Print(TDibSurface& Surface, LPARAM Flags) {
        // Sending rather than posting means that the surface is complete when the call returns.
        return ::SendMessageA(Parent, WM_PRINT, reinterpret_cast<WPARAM>(Surface.DC()), Flags);
    }

    HWND Parent = nullptr;
    HWND Child = nullptr;
};

TEST_F(PrintTest, PrintsFrameClientAndChildrenAtTheirPlaces) {
    TDibSurface Surface(60, 50, White);
    EXPECT_EQ(Print(Surface, PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN), 1);
    const TPoint O = ClientOrigin();
    ASSERT_GT(O.X, 0);
    EXPECT_EQ(Surface.Pixel(0, 0), NonClientColor);
    EXPECT_EQ(Surface.Pixel(59, 49), NonClientColor);
    EXPECT_EQ(Surface.Pixel(O.X, O.Y), ParentClientColor);
    // The child's client rectangle moved by the parent's client origin. The two checks after it
    // look just left and just right of it, so a child printed one pixel off sideways would fail.
    EXPECT_TRUE(Surface.AllColor({O.X + 10, O.Y + 5, O.X + 30, O.Y + 20}, ChildClientColor));
    EXPECT_EQ(Surface.Pixel(O.X + 9, O.Y + 5), ParentClientColor);
    EXPECT_EQ(Surface.Pixel(O.X + 30, O.Y + 19), ParentClientColor);
}

TEST_F(PrintTest, FlagsChooseTheParts) {
    const TPoint O = ClientOrigin();
    TDibSurface ClientOnly(60, 50, White);
    Print(ClientOnly, PRF_CLIENT);
    // Without the non-client part the client area is painted from the DC's origin, children left out.
    EXPECT_EQ(ClientOnly.Pixel(0, 0), ParentClientColor);
    // This point would lie within the child whether or not the origin had been moved by the
    // border, so the parent's colour here proves that the child was not printed.
    EXPECT_EQ(ClientOnly.Pixel(10 + O.X, 5 + O.Y), ParentClientColor);

    TDibSurface EraseOnly(60, 50, White);
    ::SetWindowLongPtrA(Parent, GWLP_USERDATA, 0);
    // The user data was cleared just before, so the client message paints nothing and the erase
    // colour survives to be seen.
    Print(EraseOnly, PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
    EXPECT_EQ(EraseOnly.Pixel(O.X, O.Y), EraseColor);
}

TEST_F(PrintTest, CheckVisibleSkipsAHiddenWindowButStillAnswersOne) {
    TDibSurface Surface(60, 50, White);
    // The parent was created without WS_VISIBLE and is never shown. The other tests can still
    // print it because they do not pass PRF_CHECKVISIBLE.
    EXPECT_EQ(Print(Surface, PRF_CHECKVISIBLE | PRF_NONCLIENT | PRF_CLIENT), 1);
    EXPECT_TRUE(Surface.AllColor({0, 0, 60, 50}, White));
}

TEST(ClipToNCUpdateRegion, ClipsToTheScreenRegionInWindowCoordinates) {
    testhost::THost Host;
    RECT Bounds{};
    ::GetWindowRect(Host->Handle(), &Bounds);
    TDibSurface Surface(100, 100, White);
    // The region is given in screen coordinates, as WM_NCPAINT gives it. Taking off the window's
    // corner turns it into {10, 20, 30, 40}, which is 20 * 20 = 400 pixels.
    TGdiObject<HRGN> Update(::CreateRectRgn(Bounds.left + 10, Bounds.top + 20, Bounds.left + 30, Bounds.top + 40));
    ClipToNCUpdateRegion(Host->Handle(), Surface.DC(), Update);
    const RECT All{0, 0, 100, 100};
    ::FillRect(Surface.DC(), &All, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    EXPECT_TRUE(Surface.AllColor({10, 20, 30, 40}, Black));
    EXPECT_EQ(Surface.CountColor({0, 0, 100, 100}, Black), 400);

    TDibSurface Whole(100, 100, White);
    // In WM_NCPAINT the value 1 stands for the whole window instead of a region handle, so the DC
    // must be left unclipped and the fill must reach all of it.
    ClipToNCUpdateRegion(Host->Handle(), Whole.DC(), reinterpret_cast<HRGN>(1));
    ::FillRect(Whole.DC(), &All, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    EXPECT_TRUE(Whole.AllColor({0, 0, 100, 100}, Black));
}

class RedControl : public TCustomControl {
    QUILL_CLASS(RedControl, TCustomControl)
public:
    using TCustomControl::TCustomControl;

protected:
    // Draws through the control's own canvas and never sees the DC of the message. Red pixels on
    // the test's surface therefore show that the canvas was directed there.
    void Paint() override {
        Canvas()->Brush()->SetColor(0x0000FF);
        Canvas()->FillRect({0, 0, Width(), Height()});
    }
};

TEST(RenderPrintClientMessage, PaintsTheControlIntoTheGivenDC) {
    testhost::THost Host;
    auto* Control = new RedControl(Host.Form());
    Control->SetParent(Host.Form());
    Control->SetBounds(0, 0, 30, 20);
    TDibSurface Surface(40, 30, White);
    // RestoreDC with this level succeeds only while the saved state is still on the DC's stack, so
    // the check at the end fails if the routine restores more than it saved.
    const int Saved = ::SaveDC(Surface.DC());
    TMessage Message{WM_PRINTCLIENT, reinterpret_cast<std::uintptr_t>(Surface.DC()), PRF_CLIENT, 0};
    RenderPrintClientMessage(Control, Message);
    EXPECT_TRUE(Surface.AllColor({0, 0, 30, 20}, 0x0000FF));
    EXPECT_EQ(Surface.Pixel(35, 25), White);
    EXPECT_TRUE(::RestoreDC(Surface.DC(), Saved)) << "the DC's state is left as it was";
}

// --- Messages -------------------------------------------------------------------------------------------------

TEST(DiscardMessages, RemovesTheRangeOnly) {
    testhost::Pump();
    const DWORD Thread = ::GetCurrentThreadId();
    // Both ends of the range are posted as well as its middle, since the range includes its
    // limits. WM_USER + 10 lies outside and must survive.
    for (UINT Msg : {WM_USER + 1, WM_USER + 2, WM_USER + 3, WM_USER + 10})
        ::PostThreadMessageA(Thread, Msg, 0, 0);
    DiscardMessages(WM_USER + 1, WM_USER + 3);
    MSG Msg;
    EXPECT_FALSE(::PeekMessageA(&Msg, nullptr, WM_USER + 1, WM_USER + 3, PM_REMOVE));
    EXPECT_TRUE(::PeekMessageA(&Msg, nullptr, WM_USER + 10, WM_USER + 10, PM_REMOVE));
}

TEST(DiscardMessages, KeepsAQuitMessageWithItsExitCode) {
    testhost::Pump();
    ::PostThreadMessageA(::GetCurrentThreadId(), WM_CHAR, 'a', 0);
    ::PostQuitMessage(7);
    // PeekMessage can return WM_QUIT whatever range it is asked for, so a loop that removes one
    // range can swallow it. The exit code 7 shows that the message found afterwards is still the
    // one posted.
    DiscardMessages(WM_CHAR, WM_CHAR);
    PumpPaintMessages();
    MSG Msg;
    ASSERT_TRUE(::PeekMessageA(&Msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(Msg.wParam, 7u);
    TApplicationTestAccess::DrainQuit();
}

TEST(PumpPaintMessages, PaintsWhatIsWaiting) {
    testhost::THost Host;
    ::InvalidateRect(Host->Handle(), nullptr, TRUE);
    PumpPaintMessages();
    // GetUpdateRect answers FALSE when no invalid area is left, and its last argument keeps the
    // check itself from erasing anything.
    EXPECT_FALSE(::GetUpdateRect(Host->Handle(), nullptr, FALSE));
}

// --- Text -------------------------------------------------------------------------------------------------------

class RotatedTextTest : public ::testing::Test {
protected:
    RotatedTextTest() {
        Font.SetName("Arial");
        Font.SetHeight(-16);
    }

    // Each call draws on a new surface of the same size and colours, so two results can be
    // compared pixel by pixel. The caller owns the surface.
    std::unique_ptr<TDibSurface> Draw(const AnsiString& Text, const TRect& Rect, UINT Format) {
        auto Surface = std::make_unique<TDibSurface>(60, 160, White);
        TSelectedObject Selected(Surface->DC(), Font.Handle());
        ::SetTextColor(Surface->DC(), RGB(0, 0, 0));
        ::SetBkMode(Surface->DC(), TRANSPARENT);
        DrawRotatedText(Surface->DC(), Text, Rect, Format);
        return Surface;
    }

    // The box around every pixel that is not white.
    static TRect Ink(const TDibSurface& S) {
        // The box starts inside out so that the first ink pixel sets all four sides: a single one
        // at (5, 7) gives {5, 7, 6, 8}, with right and bottom excluded. Without any ink it stays
        // {60, 160, 0, 0}.
        TRect Box{S.Width(), S.Height(), 0, 0};
        for (int Y = 0; Y < S.Height(); ++Y)
            for (int X = 0; X < S.Width(); ++X)
                if (S.Pixel(X, Y) != White)
                    Box = {std::min(Box.Left, X), std::min(Box.Top, Y), std::max(Box.Right, X + 1),
                           std::max(Box.Bottom, Y + 1)};
        return Box;
    }

    TFont Font;
};

TEST_F(RotatedTextTest, RunsDownwardInAColumnCentredAcrossTheRectangle) {
    const auto S = Draw("Hello world", {0, 10, 60, 150}, 0);
    const TRect Box = Ink(*S);
    EXPECT_GT(Box.Height(), 2 * Box.Width());
    // The middle of a rectangle 60 wide is 30. The tolerance is there because the ink of the
    // letters need not be centred in the height of their line.
    EXPECT_NEAR((Box.Left + Box.Right) / 2.0, 30.0, 5.0);
    EXPECT_GE(Box.Top, 10);
    EXPECT_LT(Box.Top, 20);
}

TEST_F(RotatedTextTest, CentredAlongTheHeightWithDTCenter) {
    const TRect Box = Ink(*Draw("Hi", {0, 10, 60, 150}, DT_CENTER));
    // The rectangle runs from 10 to 150, so its middle is (10 + 150) / 2 = 80.
    EXPECT_NEAR((Box.Top + Box.Bottom) / 2.0, 80.0, 3.0);
}

TEST_F(RotatedTextTest, ClipsToTheRectangleUnlessTold) {
    const TRect Short{0, 10, 60, 30};
    EXPECT_LE(Ink(*Draw("Hello world", Short, 0)).Bottom, 30);
    EXPECT_GT(Ink(*Draw("Hello world", Short, DT_NOCLIP)).Bottom, 30);
}

TEST_F(RotatedTextTest, EllipsisInATinyRectangleKeepsTheFirstCharacter) {
    // Only 2 pixels high, too little even for the dots. The expected drawing keeps one letter
    // before them, and DT_NOCLIP on both sides lets the overflow show so that it can be compared.
    const TRect Tiny{0, 10, 60, 12};
    EXPECT_TRUE(SameSurfaces(*Draw("Hello", Tiny, DT_END_ELLIPSIS | DT_NOCLIP), *Draw("H...", Tiny, DT_NOCLIP)));
}

TEST_F(RotatedTextTest, EllipsisShortensTheTextToFitTheHeight) {
    const TRect R{0, 10, 60, 60};
    // DT_NOCLIP matters here: with clipping, ink ending by 60 would not prove that the text itself
    // had been shortened.
    const auto Shortened = Draw("Hello wonderful world", R, DT_END_ELLIPSIS | DT_NOCLIP);
    EXPECT_LE(Ink(*Shortened).Bottom, 60);
    EXPECT_FALSE(SameSurfaces(*Shortened, *Draw("Hello wonderful world", R, DT_NOCLIP)));
    EXPECT_TRUE(SameSurfaces(*Draw("Hi", R, DT_END_ELLIPSIS), *Draw("Hi", R, 0))) << "text that fits stays";
}

TEST_F(RotatedTextTest, AcceleratorIsUnderlinedBesideItsCharacter) {
    const TRect R{0, 10, 60, 150};
    const auto Plain = Draw("Hello", R, 0);
    const auto Marked = Draw("He&llo", R, 0);
    // DT_HIDEPREFIX takes the ampersand out but draws no underline, whereas DT_NOPREFIX below
    // draws it as an ordinary character.
    EXPECT_TRUE(SameSurfaces(*Draw("He&llo", R, DT_HIDEPREFIX), *Plain));
    EXPECT_FALSE(SameSurfaces(*Draw("He&llo", R, DT_NOPREFIX), *Plain));

    // The underline: one column of black pixels from the start of "l" to its end, nothing else changed.
    TSelectedObject Selected(Plain->DC(), Font.Handle());
    HFONT Rotated = CreateRotatedFont(Plain->DC());
    // The rotated font is selected so that the widths below are those of the font used for
    // drawing. The test owns the handle, and at the end it selects a stock font first because GDI
    // does not delete a font that is still selected.
    TSelectedObject RotatedSelected(Plain->DC(), Rotated);
    // The text runs downward, so widths along it become distances in Y. If "He" were 20 wide and
    // "l" 4, the underline would cover rows 30 to 33, counted from the rectangle's top at 10.
    const int Before = MeasureTextWidth(Plain->DC(), "He", false);
    const int Length = MeasureTextWidth(Plain->DC(), "l", false);
    int Changed = 0;
    for (int Y = 0; Y < 160; ++Y)
        for (int X = 0; X < 60; ++X)
            if (Plain->Pixel(X, Y) != Marked->Pixel(X, Y)) {
                ++Changed;
                EXPECT_EQ(Marked->Pixel(X, Y), Black);
                EXPECT_GE(Y, 10 + Before);
                EXPECT_LT(Y, 10 + Before + Length);
            }
    EXPECT_GT(Changed, 0);
    // A column of that length can change at most one pixel per row, and fewer where it crosses ink
    // that is already black.
    EXPECT_LE(Changed, Length);
    ::SelectObject(Plain->DC(), ::GetStockObject(SYSTEM_FONT));
    ::DeleteObject(Rotated);
}

TEST_F(RotatedTextTest, RotatedFontReplacesTheOldSansSerifFaces) {
    for (const char* Face : {"MS Sans Serif", "microsoft sans serif", "Arial"}) {
        TFont Source;
        Source.SetName(Face);
        TDibSurface Surface(4, 4);
        // CreateRotatedFont takes its source from the DC, so the font has to be selected there
        // first.
        TSelectedObject Selected(Surface.DC(), Source.Handle());
        TGdiObject<HFONT> Rotated(CreateRotatedFont(Surface.DC()));
        ASSERT_TRUE(Rotated);
        LOGFONTA Info{};
        ASSERT_TRUE(::GetObjectA(Rotated, sizeof Info, &Info));
        EXPECT_STREQ(Info.lfFaceName, "Arial") << Face;
        // Angles are in tenths of a degree counterclockwise, so 2700 is 270 degrees: the text runs
        // from top to bottom. TrueType only is asked for because raster fonts cannot be turned
        // like this.
        EXPECT_EQ(Info.lfEscapement, 2700);
        EXPECT_EQ(Info.lfOrientation, 2700);
        EXPECT_EQ(Info.lfOutPrecision, OUT_TT_ONLY_PRECIS);
    }
}

TEST_F(RotatedTextTest, MeasuringWithPrefixLeavesTheAmpersandsOut) {
    TDibSurface Surface(4, 4);
    TSelectedObject Selected(Surface.DC(), Font.Handle());
    // The single ampersand takes no width and the doubled one counts as one character, so both
    // calls measure the same text.
    EXPECT_EQ(MeasureTextWidth(Surface.DC(), "&Save && close", true),
              MeasureTextWidth(Surface.DC(), "Save & close", false));
    EXPECT_GT(MeasureTextWidth(Surface.DC(), "&Save", false), MeasureTextWidth(Surface.DC(), "Save", false));
    TEXTMETRICA Metrics{};
    ::GetTextMetricsA(Surface.DC(), &Metrics);
    EXPECT_EQ(TextHeightOfDC(Surface.DC()), Metrics.tmHeight);
}

// --- System settings ----------------------------------------------------------------------------------------

class RegistrySettingsTest : public ::testing::Test {
protected:
    static constexpr const char* TestKey = "Software\\QuillverseTests\\Toolbars";
    static constexpr const char* EventKey = "AppEvents\\Schemes\\Apps\\.Default\\QuillverseTestEvent";

    // Runs even when an assertion ends a test early, so that later tests and runs start from the
    // missing keys their first checks expect.
    ~RegistrySettingsTest() override {
        TRegistry Cleaner;
        Cleaner.DeleteKey("Software\\QuillverseTests");
        Cleaner.DeleteKey(EventKey);
    }

    void WriteDelay(const AnsiString& Text) {
        TRegistry Registry;
        // A failed assertion leaves only this helper: the failure is recorded and the calling test
        // goes on.
        ASSERT_TRUE(Registry.OpenKey(TestKey, true));
        Registry.WriteString("MenuShowDelay", Text);
    }
};

TEST_F(RegistrySettingsTest, MenuShowDelayFromTheRegistry) {
    // A missing key or value gives the default of 400, while a value that is present but cannot be
    // used gives 0, as the cases below show.
    EXPECT_EQ(detail::RegistryMenuShowDelay(TestKey), 400) << "no key";
    {
        TRegistry Registry;
        ASSERT_TRUE(Registry.OpenKey(TestKey, true));
    }
    EXPECT_EQ(detail::RegistryMenuShowDelay(TestKey), 400) << "no value";
    struct Case {
        AnsiString Text;
        int Expected;
    };
    // Text that is not a number answers 0 and a negative number is passed through. The 31 digits
    // are far too many for an int and also answer 0.
    const Case Cases[] = {{"250", 250}, {"0", 0}, {"abc", 0}, {"", 0}, {"-5", -5}, {AnsiString(31, '1'), 0}};
    for (const Case& C : Cases) {
        WriteDelay(C.Text);
        EXPECT_EQ(detail::RegistryMenuShowDelay(TestKey), C.Expected) << C.Text;
    }
    TRegistry Registry;
    ASSERT_TRUE(Registry.OpenKey(TestKey, false));
    // Replaces the text under the same name with a value of another registry type, which then
    // counts as unusable, not as missing.
    Registry.WriteInteger("MenuShowDelay", 300);
    EXPECT_EQ(detail::RegistryMenuShowDelay(TestKey), 0) << "a number that is not text";
}

TEST_F(RegistrySettingsTest, MenuShowDelayIsTheSystemsWhenItAnswers) {
    DWORD System = 0;
    ASSERT_TRUE(::SystemParametersInfoA(SPI_GETMENUSHOWDELAY, 0, &System, 0));
    EXPECT_EQ(GetMenuShowDelay(), static_cast<int>(System));
}

TEST_F(RegistrySettingsTest, SoundPlaysOnlyWhenTheSchemeNamesOne) {
    EXPECT_FALSE(PlaySystemSound("QuillverseTestEvent")) << "no key";
    TRegistry Registry;
    ASSERT_TRUE(Registry.OpenKey(AnsiString(EventKey) + "\\.Current", true));
    EXPECT_FALSE(PlaySystemSound("QuillverseTestEvent")) << "no value";
    Registry.WriteString("", "");
    EXPECT_FALSE(PlaySystemSound("QuillverseTestEvent")) << "empty value";
    Registry.WriteString("", "ding.wav");
    EXPECT_TRUE(PlaySystemSound("QuillverseTestEvent"));
    // The test makes no file at this path, so a true answer says that the scheme names a sound and
    // not that the file could be played. A name too long for the buffer still counts as one.
    Registry.WriteString("", "C:\\A path\\longer than the buffer\\chimes.wav");
    EXPECT_TRUE(PlaySystemSound("QuillverseTestEvent"));
}

// --- Monitors and tracking ------------------------------------------------------------------------------------

TEST(Monitors, OneMonitorAnswersThePrimaryRectangles) {
    TMonitorFunctions Functions;
    EXPECT_TRUE(BindMonitorFunctions(Functions));
    EXPECT_TRUE(Functions.MonitorFromWindow);
    // What follows holds only on a machine with one monitor, so with more the test stops here.
    ASSERT_FALSE(HasSeveralMonitors());
    const TRect Screen{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    EXPECT_EQ(PrimaryMonitorRect(false), Screen);
    RECT Work{};
    ASSERT_TRUE(::SystemParametersInfoA(SPI_GETWORKAREA, 0, &Work, 0));
    EXPECT_EQ(PrimaryMonitorRect(true), FromRECT(Work));
    // The point and the rectangle after it may lie wholly off the screen. With one monitor the
    // answer is still the primary one's: its work area for true, its full area for false.
    EXPECT_EQ(MonitorRectFromPoint({5000, 5000}, true), FromRECT(Work));
    EXPECT_EQ(MonitorRectFromRect({-100, -100, -50, -50}, false), Screen);
}

TEST(TrackMouse, TracksAWindowOnceBound) {
    testhost::THost Host;
    BindTrackMouseEvent();
    // Binding a second time must leave tracking working.
    BindTrackMouseEvent();
    EXPECT_TRUE(TrackMouse(Host->Handle(), TME_LEAVE));
    // Withdraws the request made on the line before, so that no leave notice stays pending for the
    // window.
    EXPECT_TRUE(TrackMouse(Host->Handle(), TME_LEAVE | TME_CANCEL));
}

} // namespace
