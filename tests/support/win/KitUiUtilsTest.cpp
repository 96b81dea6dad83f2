// The drawing and window routines, probed in DIBs: colour-keyed bitmaps, embossed disabled images of
// bitmaps and image-list entries, the parent background behind a windowless control, text fitted to a
// width, pending messages and global memory.
#include "platform/win/DialogHook.h"
#include "platform/win/ImgList.h"
#include "support/KitUiUtilsWin32.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace testhost;

namespace {

// No source bitmap drawn onto the test surface contains this grey, so a pixel that still reads
// Background after a draw was left alone by the routine.
constexpr TColor Background = clGray;

// A 32-bit bitmap whose pixels are given row by row.
std::unique_ptr<TBitmap> MakeBitmap(std::initializer_list<std::initializer_list<TColor>> Rows) {
    auto Bitmap = std::make_unique<TBitmap>();
    // At 32 bits a pixel each colour is stored exactly, which lets the tests compare pixels for
    // equality.
    Bitmap->SetPixelFormat(pf32bit);
    // The width comes from the first row alone, so Rows must hold at least one row and the others
    // should be as long. Two rows of three colours give a bitmap 3 wide and 2 high.
    Bitmap->SetSize(static_cast<int>(Rows.begin()->size()), static_cast<int>(Rows.size()));
    int Y = 0;
    for (const auto& Row : Rows) {
        int X = 0;
        for (TColor Color : Row)
            Bitmap->Canvas()->SetPixels(X++, Y, Color);
        ++Y;
    }
    return Bitmap;
}

// The colours of a W by H block of pixels, row by row.
std::vector<TColor> Block(TDibSurface& Surface, int X, int Y, int W, int H) {
    std::vector<TColor> Pixels;
    // Rows form the outer loop to match the order of the expected lists: a 3 by 2 block at (2, 3)
    // yields (2,3), (3,3), (4,3), then (2,4), (3,4), (4,4).
    for (int Row = Y; Row < Y + H; ++Row)
        for (int Col = X; Col < X + W; ++Col)
            Pixels.push_back(Surface.Pixel(Col, Row));
    return Pixels;
}

// Reads a whole bitmap in the same row order, so entry Row * Width + Col of a failed comparison
// names the pixel.
std::vector<TColor> Block(TBitmap& Bitmap) {
    std::vector<TColor> Pixels;
    for (int Row = 0; Row < Bitmap.Height(); ++Row)
        for (int Col = 0; Col < Bitmap.Width(); ++Col)
            Pixels.push_back(Bitmap.Canvas()->Pixels(Col, Row));
    return Pixels;
}

class KitUiUtilsPaintTest : public ::testing::Test {
protected:
    KitUiUtilsPaintTest() { Canvas.SetHandle(Surface.DC()); }
    // Canvas only borrows the DC, which belongs to Surface. It lets go of it here, before the
    // members are destroyed.
    ~KitUiUtilsPaintTest() override { Canvas.SetHandle(nullptr); }

    TDibSurface Surface{40, 20, Background};
    TCanvas Canvas;
};

TEST_F(KitUiUtilsPaintTest, TransparentColoursKeepTheBackgroundWhereTheKeyIs) {
    constexpr TColor B = Background;
    const auto Source = MakeBitmap({{clRed, clFuchsia, clBlue}, {clLime, clRed, clFuchsia}});
    struct TCase {
        const char* Name;
        TColor Transparent;
        std::vector<TColor> Expected;
    };
    // The bottom-left pixel of the source is lime, so clDefault makes lime the key: entry 3 (row
    // 1, column 0) turns into Background and both fuchsia pixels are copied. clNone has no key and
    // copies all six.
    const TCase Cases[] = {
        {"fixed key", clFuchsia, {clRed, B, clBlue, clLime, clRed, B}},
        {"opaque", clNone, {clRed, clFuchsia, clBlue, clLime, clRed, clFuchsia}},
        {"bottom-left pixel", clDefault, {clRed, clFuchsia, clBlue, B, clRed, clFuchsia}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Keyed pixels show what was there before, so without this fill the image of the previous
        // case would shine through.
        Surface.Fill(Background);
        DrawBitmapTransparent(&Canvas, 2, 3, Source.get(), Case.Transparent);
        EXPECT_EQ(Block(Surface, 2, 3, 3, 2), Case.Expected);
        // The image covers x 2 to 4 and y 3 to 4. Right and bottom edges are exclusive, so these
        // two rectangles take in the rows above it and the columns to its right.
        EXPECT_TRUE(Surface.AllColor(Rect(0, 0, 40, 3), Background));
        EXPECT_TRUE(Surface.AllColor(Rect(5, 3, 40, 20), Background));
    }
}

TEST_F(KitUiUtilsPaintTest, APartOfABitmapStretchesTransparentlyIntoARectangle) {
    const auto Source = MakeBitmap({{clRed, clFuchsia, clBlue}, {clLime, clRed, clFuchsia}});
    // Source columns 1 and 2 of row 0, doubled in both directions.
    DrawBitmapRectTransparentAt(&Canvas, 4, 4, 4, 2, Rect(1, 0, 3, 1), Source.get(), clFuchsia);
    // Rect(1, 0, 3, 1) is 2 by 1 pixels, drawn at 4 by 2. Column 1 holds the key, so its doubled
    // block stays Background, and column 2 fills the other block with blue.
    EXPECT_EQ(Block(Surface, 4, 4, 4, 2),
              (std::vector<TColor>{Background, Background, clBlue, clBlue, Background, Background, clBlue, clBlue}));

    // Sizes below 1 take the bitmap's own.
    Surface.Fill(Background);
    DrawBitmapRectTransparent(&Canvas, Source.get(), clFuchsia, 0, 0, 0, 0, 0, 0, 0, 0);
    // The block is one column wider than the 3 by 2 bitmap: the fourth pixel of each row must
    // still be Background, which shows that nothing was stretched.
    EXPECT_EQ(Block(Surface, 0, 0, 4, 2),
              (std::vector<TColor>{clRed, Background, clBlue, Background, clLime, clRed, Background, Background}));
}

TEST_F(KitUiUtilsPaintTest, AMonochromeBitmapIsTransparentWhereItIsWhite) {
    auto Mono = MakeBitmap({{clWhite, clBlack, clWhite}});
    Mono->SetMonochrome(true);
    // The key passed is red, which the image lacks. The white pixels drop out all the same, so for
    // a monochrome source the key does not decide.
    DrawBitmapTransparent(&Canvas, 0, 0, Mono.get(), clRed);
    EXPECT_EQ(Block(Surface, 0, 0, 3, 1), (std::vector<TColor>{Background, clBlack, Background}));
}

TEST(KitUiUtils, DisabledBitmapsEmbossTheOutlinePixels) {
    // The highlight is yellow rather than white, so that an embossed edge cannot be confused with
    // a white pixel copied from the source.
    constexpr TColor W = clWhite, K = clBlack, S = clSilver, G = clGray, H = clYellow;
    const auto Source = MakeBitmap({{W, W, W, W}, {W, K, K, W}, {W, W, W, W}});
    struct TCase {
        bool Highlight;
        std::vector<TColor> Expected;
    };
    // The black pixels at (1, 1) and (2, 1) turn into shadow in place. Their highlight lies one
    // pixel right and one down, at (2, 2) and (3, 2), and is left out when Highlight is false. The
    // rest takes the background colour, silver.
    const TCase Cases[] = {
        {true, {S, S, S, S, S, G, G, S, S, S, H, H}},
        {false, {S, S, S, S, S, G, G, S, S, S, S, S}},
    };
    for (const TCase& Case : Cases) {
        auto Disabled = CreateDisabledBitmapEx(Source.get(), clBlack, S, H, G, Case.Highlight);
        EXPECT_EQ(Block(*Disabled), Case.Expected) << Case.Highlight;
    }

    // A monochrome source outlines its white pixels.
    auto Mono = MakeBitmap({{K, W}, {K, K}});
    Mono->SetMonochrome(true);
    auto FromMono = CreateDisabledBitmap(Mono.get(), clRed);
    // System colours are symbolic constants, while a pixel reads back as plain RGB, so they have
    // to be resolved before the comparison.
    const TColor Face = ColorToRGB(clBtnFace);
    // The white pixel at (1, 0) becomes shadow. An edge one right and one down from it would fall
    // on (2, 1), outside the 2 by 2 image, so no highlight is expected.
    EXPECT_EQ(Block(*FromMono), (std::vector<TColor>{Face, ColorToRGB(clBtnShadow), Face, Face}));
}

TEST(KitUiUtils, TransparentDisabledBitmapsEmbossWhatIsNeitherTransparentNorWhite) {
    constexpr TColor F = clFuchsia, K = clBlack, W = clWhite;
    const auto Source = MakeBitmap({{F, F, F, F}, {F, K, W, F}, {F, F, F, F}});
    auto Disabled = CreateTransparentDisabledBitmap(Source.get(), clFuchsia);
    const TColor Sh = ColorToRGB(clBtnShadow), Hi = ColorToRGB(clBtnHighlight);
    // The black pixel at (1, 1) gives shadow there and highlight at (2, 2). The white one at (2,
    // 1) gives neither and comes out in the key colour, so the result can be drawn transparently
    // again.
    EXPECT_EQ(Block(*Disabled), (std::vector<TColor>{F, F, F, F, F, Sh, F, F, F, F, Hi, F}));
}

TEST_F(KitUiUtilsPaintTest, ImageListEntriesDrawEmbossed) {
    constexpr TColor F = clFuchsia, K = clBlack;
    TCustomImageList Images(nullptr, 4, 3);
    const auto Image = MakeBitmap({{F, F, F, F}, {F, K, K, F}, {F, F, F, F}});
    ASSERT_EQ(Images.AddMasked(Image.get(), clFuchsia), 0);
    const TColor BrushColorBefore = Canvas.Brush()->Color();

    ImageListDrawDisabled(&Images, &Canvas, 3, 3, 0, clWhite, clNavy, true);
    constexpr TColor B = Background, N = clNavy, Wh = clWhite;
    // Drawn at (3, 3), the black pixels become navy at (4, 4) and (5, 4) and white at (5, 5) and
    // (6, 5). The block is one column and one row larger than the 4 by 3 entry to catch painting
    // beyond it.
    EXPECT_EQ(Block(Surface, 3, 3, 5, 4),
              (std::vector<TColor>{B, B, B, B, B, B, N, N, B, B, B, B, Wh, Wh, B, B, B, B, B, B}));
    // The canvas belongs to the caller, so the brush used for embossing must not stay selected in
    // it.
    EXPECT_EQ(Canvas.Brush()->Color(), BrushColorBefore);
}

// A windowless control of one colour.
class TBlock : public TGraphicControl {
    QUILL_CLASS(TBlock, TGraphicControl)

public:
    TBlock(TComponent* AOwner, TColor Fill, const TRect& Bounds) : TGraphicControl(AOwner), fFill(Fill) {
        SetBoundsRect(Bounds);
    }

protected:
    // Paints in the control's own coordinates, from (0, 0), wherever Bounds placed it on the form.
    void Paint() override {
        Canvas()->Brush()->SetColor(fFill);
        Canvas()->FillRect(Rect(0, 0, Width(), Height()));
    }

private:
    TColor fFill;
};

// A windowless control that shows what lies behind it.
class TSeeThrough : public TGraphicControl {
    QUILL_CLASS(TSeeThrough, TGraphicControl)

public:
    using TGraphicControl::TGraphicControl;

protected:
    // Nothing else is painted here, so what the probes find inside this control comes from the
    // copy.
    void Paint() override { CopyParentImage(this, Canvas()); }
};

// Paints only x 0 to 49 red, so that the form's own colour stays visible to the right and the test
// can tell OnPaint from the background fill. The event holds a pointer to this object, which must
// therefore outlive the painting.
struct TFormPainter {
    void Paint(TObject* Sender) {
        TCanvas* Canvas = static_cast<TCustomForm*>(Sender)->Canvas();
        Canvas->Brush()->SetColor(clRed);
        Canvas->FillRect(Rect(0, 0, 50, 100));
    }
};

TEST(KitUiUtils, CopyParentImageShowsTheParentAndTheSiblingsBeneathOnly) {
    THost Host;
    TFormPainter Painter;
    Host->SetColor(clGray);
    Host->OnPaint = {&Painter, &TFormPainter::Paint};
    // The order of the SetParent calls sets the stacking: a control given its parent later lies
    // above the earlier ones. The form owns all three controls and frees them.
    auto* Beneath = new TBlock(Host.Form(), clBlue, Rect(40, 10, 60, 30));
    Beneath->SetParent(Host.Form());
    auto* Clear = new TSeeThrough(Host.Form());
    Clear->SetBoundsRect(Rect(30, 0, 70, 40));
    Clear->SetParent(Host.Form());
    auto* Above = new TBlock(Host.Form(), clYellow, Rect(60, 0, 70, 10));
    Above->SetParent(Host.Form());

    const auto Surface = PaintControl(Clear, clWhite);
    struct TProbe {
        int X, Y;
        TColor Expected;
        const char* What;
    };
    // Probe points count from the corner of Clear, which sits at x 30, y 0 on the form. So (5, 5)
    // is form point (35, 5), in the red part, (15, 15) is (45, 15), inside Beneath, and (35, 5) is
    // (65, 5), under Above.
    const TProbe Probes[] = {
        {5, 5, clRed, "the form's own painting"},
        {25, 5, clGray, "the form's background"},
        {15, 15, clBlue, "a sibling beneath"},
        {35, 5, clGray, "not the sibling above"},
        {35, 35, clGray, "the background at the far corner"},
    };
    for (const TProbe& Probe : Probes)
        EXPECT_EQ(Surface->Pixel(Probe.X, Probe.Y), Probe.Expected) << Probe.What;
    // csPaintCopy marks a control as painting for a copy. Left set, it would make later ordinary
    // painting look like one.
    EXPECT_FALSE(Host->ControlState().Contains(csPaintCopy));
    EXPECT_FALSE(Beneath->ControlState().Contains(csPaintCopy));
}

TEST_F(KitUiUtilsPaintTest, TextIsShortenedWithThreeDotsToFitAWidth) {
    const AnsiString Text = "Hello world";
    struct TCase {
        AnsiString FitsExactly; // the width is this text's
        AnsiString Expected;
    };
    // Widths are measured with the canvas's own font, so the cases hold for whichever font is
    // selected. A text exactly as wide as the limit counts as fitting.
    const TCase Cases[] = {
        {Text, Text},
        {"Hello w...", "Hello w..."},
        {"H...", "H..."},
        {"...", "..."},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(ShortenTextToWidth(Text, &Canvas, Canvas.TextWidth(Case.FitsExactly)), Case.Expected);
    EXPECT_EQ(ShortenTextToWidth(Text, &Canvas, 1), "..."); // narrower than the dots: every character goes
    // Empty text already fits into width 0, so no dots are added.
    EXPECT_EQ(ShortenTextToWidth("", &Canvas, 0), "");
}

TEST(KitUiUtils, RemovePendingMessageTakesOneAndLeavesAQuitInTheQueue) {
    THost Host;
    const HWND Window = Host->Handle();
    constexpr unsigned Msg = WM_APP + 11;
    ::PostMessageA(Window, Msg, 1, 0);
    ::PostMessageA(Window, Msg, 2, 0);
    RemovePendingMessage(Window, Msg);
    MSG Left;
    // The message posted first, with wParam 1, is gone, so the one found has wParam 2. After it is
    // removed the queue holds no more of them.
    ASSERT_TRUE(::PeekMessageA(&Left, Window, Msg, Msg, PM_REMOVE));
    EXPECT_EQ(Left.wParam, 2u);
    EXPECT_FALSE(::PeekMessageA(&Left, Window, Msg, Msg, PM_NOREMOVE));

    ::PostQuitMessage(7);
    RemovePendingMessage(nullptr, WM_QUIT);
    MSG Quit;
    ASSERT_TRUE(::PeekMessageA(&Quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    // The exit code travels in wParam, so a quit that is put back must carry the same 7.
    EXPECT_EQ(Quit.wParam, 7u);
    TApplicationTestAccess::DrainQuit();
}

TEST(KitUiUtils, TheApplicationIsActiveWhileOneOfItsWindowsIs) {
    THost Host;
    ::SetActiveWindow(Host->Handle());
    EXPECT_TRUE(IsApplicationActive());
}

TEST(KitUiUtils, NotImplementedTellsTheUserAndEndsTheCommandSilently) {
    std::vector<TDialogCall> Asked;
    TDialogTestHook Answering;
    // Answers in place of the real message box, which would wait for a user, and keeps a copy of
    // the call for the checks below.
    Answering.Answer = [&Asked](TDialogCall& Call) -> std::optional<int> {
        Asked.push_back(Call);
        return IDOK;
    };
    TDialogHookScope Hook(Answering);
    Screen->SetCursor(crHourGlass);
    // EAbort is the exception that the application's default handler swallows without a message,
    // so the user sees just the one box.
    EXPECT_THROW(ShowNotImplemented(), EAbort);
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_EQ(Asked[0].Kind, dkMessageBox);
    EXPECT_EQ(Asked[0].Text, "Function not yet implemented");
    EXPECT_EQ(Asked[0].Flags & MB_ICONMASK, static_cast<unsigned>(MB_ICONINFORMATION));
    // The hourglass set above must be gone.
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST(KitUiUtils, GlobalMemoryIsZeroedAndFreedWithItsPointer) {
    void* Block = AllocZeroedGlobal(64);
    ASSERT_NE(Block, nullptr);
    const auto* Bytes = static_cast<const unsigned char*>(Block);
    EXPECT_EQ(std::count(Bytes, Bytes + 64, 0), 64);
    // The pointer is passed by reference and cleared, so the caller keeps no dangling address.
    FreeGlobal(Block);
    EXPECT_EQ(Block, nullptr);
    // Size 0 yields null instead of an empty block.
    EXPECT_EQ(AllocZeroedGlobal(0), nullptr);
}

} // namespace
