// Fonts, pens, brushes and the canvas: shared handles, lazy selection and restoring of a foreign context,
// drawing checked by pixels in a 32-bit bitmap, text measured rather than matched.
#include "platform/win/Graphics.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// Checks graphics objects at three levels. Objects on their own are judged by comparing handles
// and a count snapshot taken before and after. A canvas on a memory context it does not own is
// judged by what that context has selected. A canvas on a 64 x 64 bitmap is judged by single
// pixels, on a surface made white before each test, so whatever is not white counts as ink.
// Objects whose release matters sit in an inner block, so that their destructors have run before
// the last checks.
constexpr int kSize = 64;

// A white 32-bit device-independent bitmap to draw on, read back through its canvas.
class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Pixels are compared for exact equality, which needs 8 bits per channel; a 16-bit surface
        // would round the colours.
        Surface.SetPixelFormat(pf32bit);
        Surface.SetSize(kSize, kSize);
        Canvas()->Brush()->SetColor(clWhite);
        Canvas()->FillRect(Rect(0, 0, kSize, kSize));
    }

    TCanvas* Canvas() { return Surface.Canvas(); }
    TColor Pixel(int X, int Y) { return Canvas()->Pixels(X, Y); }

    // How many pixels of Rect have exactly Color.
    int CountColor(const TRect& Area, TColor Color) {
        int Count = 0;
        // Right and bottom are exclusive, as in GDI: an area from 10 to 20 visits columns 10 to
        // 19, and an empty one counts 0.
        for (int Y = Area.Top; Y < Area.Bottom; ++Y)
            for (int X = Area.Left; X < Area.Right; ++X)
                Count += Pixel(X, Y) == Color;
        return Count;
    }
    // How many pixels of Rect are not white.
    int CountInk(const TRect& Area) { return Area.Width() * Area.Height() - CountColor(Area, clWhite); }

    TBitmap Surface;
};

TEST(GraphicsObjects, EqualDescriptionsShareOneHandleThatGoesWithItsLastUser) {
    // Later counts are compared relative to this snapshot, so handles held elsewhere in the
    // process do not upset them.
    const TGraphicsHandleCounts Before = GraphicsHandleCounts();
    // Declared outside the block because the value is probed again after both fonts are gone.
    HFONT Shared;
    {
        TFont A, B;
        A.SetName("Courier New");
        B.SetName("Courier New");
        A.SetColor(clRed); // the colour is not part of the handle
        Shared = A.Handle();
        EXPECT_EQ(B.Handle(), Shared);
        EXPECT_EQ(GraphicsHandleCounts().Fonts, Before.Fonts + 1);

        // B moves to a handle of its own while A stays on the old one, so two font handles are now
        // alive.
        B.SetStyle({fsBold});
        EXPECT_NE(B.Handle(), Shared);
        EXPECT_EQ(GraphicsHandleCounts().Fonts, Before.Fonts + 2);
        // GetObjectType returns 0 for a handle that no longer exists, which makes it a probe for
        // whether the font was deleted.
        EXPECT_EQ(::GetObjectType(Shared), static_cast<DWORD>(OBJ_FONT)) << "A still uses it";
    }
    EXPECT_EQ(::GetObjectType(Shared), 0u) << "deleted with its last user";
    EXPECT_EQ(GraphicsHandleCounts(), Before);
}

TEST(GraphicsObjects, PensAndBrushesShareByDescriptionAndClearStylesUseStockObjects) {
    const TGraphicsHandleCounts Before = GraphicsHandleCounts();
    {
        TPen P1, P2;
        P1.SetColor(clBlue);
        P2.SetColor(clBlue);
        P2.SetMode(pmXor); // a canvas setting, not part of the handle
        EXPECT_EQ(P1.Handle(), P2.Handle());
        TBrush B1, B2;
        B1.SetColor(clGreen);
        B2.SetColor(clGreen);
        EXPECT_EQ(B1.Handle(), B2.Handle());
        // Two pens and two brushes have asked for handles, yet each kind adds only one, even
        // though the pens differ in mode.
        EXPECT_EQ(GraphicsHandleCounts().Pens, Before.Pens + 1);
        EXPECT_EQ(GraphicsHandleCounts().Brushes, Before.Brushes + 1);

        TBrush Clear;
        Clear.SetStyle(bsClear);
        EXPECT_EQ(Clear.Handle(), static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH)));
        TPen Invisible;
        Invisible.SetStyle(psClear);
        EXPECT_EQ(Invisible.Handle(), static_cast<HPEN>(::GetStockObject(NULL_PEN)));
        EXPECT_EQ(GraphicsHandleCounts().Brushes, Before.Brushes + 1) << "stock objects are not counted";
    }
    EXPECT_EQ(::GetObjectType(::GetStockObject(NULL_BRUSH)), static_cast<DWORD>(OBJ_BRUSH)) << "never deleted";
    EXPECT_EQ(GraphicsHandleCounts(), Before);
}

TEST(GraphicsObjects, SettingABrushColourMakesAClearBrushSolid) {
    TBrush Brush;
    // The order matters: a colour set after bsClear makes the brush solid, while bsClear set after
    // a colour leaves it clear, as the shapes test below relies on.
    Brush.SetStyle(bsClear);
    Brush.SetColor(clRed);
    EXPECT_EQ(Brush.Style(), bsSolid);
}

TEST(GraphicsObjects, FontSizeFollowsHeightAndResolution) {
    struct Case {
        int PixelsPerInch;
        int Size;
        int Height;
    };
    // Height is the negated size * ppi / 72, rounded to nearest: 10 * 120 / 72 = 16.67 gives -17.
    // Reading the size back must round too: 13 * 72 / 96 = 9.75 gives 10, where cutting off would
    // give 9.
    const Case Cases[] = {{96, 10, -13}, {120, 10, -17}, {72, 12, -12}, {300, 8, -33}};
    for (const Case& C : Cases) {
        TFont Font;
        Font.SetPixelsPerInch(C.PixelsPerInch);
        Font.SetSize(C.Size);
        EXPECT_EQ(Font.Height(), C.Height) << C.PixelsPerInch << " ppi";
        EXPECT_EQ(Font.Size(), C.Size) << C.PixelsPerInch << " ppi";
    }

    TFont Font;
    Font.SetPixelsPerInch(96);
    Font.SetSize(10);
    Font.SetPixelsPerInch(192);
    EXPECT_EQ(Font.Size(), 10) << "a new resolution keeps the point size";
    // 10 * 192 / 72 = 26.67 rounds to 27. Doubling the already rounded 13 would give 26, so the
    // height has to come from the point size.
    EXPECT_EQ(Font.Height(), -27);

    // Windows reads a positive font height as the whole cell and a negative one as the character
    // height without internal leading. Size carries the opposite sign of Height, so a cell height
    // shows as a negative size.
    Font.SetHeight(20); // a cell height
    EXPECT_LT(Font.Size(), 0);
}

TEST(GraphicsObjects, AssignCopiesEverythingAndReportsOneChange) {
    struct Counter {
        int Count = 0;
        void Changed(TObject*) { ++Count; }
    } Changes;
    TFont Source, Target;
    Source.SetName("Times New Roman");
    Source.SetSize(14);
    Source.SetColor(clMaroon);
    Source.SetStyle({fsItalic, fsUnderline});
    Source.SetCharset(RUSSIAN_CHARSET);
    Source.SetPitch(fpVariable);
    // Hooked up only now, so the count covers Assign alone: six properties are copied, but one
    // notification is expected, not one per property.
    Target.OnChange = {&Changes, &Counter::Changed};
    Target.Assign(&Source);
    EXPECT_EQ(Changes.Count, 1);
    EXPECT_EQ(Target.Name(), "Times New Roman");
    EXPECT_EQ(Target.Size(), 14);
    EXPECT_EQ(Target.Color(), clMaroon);
    EXPECT_EQ(Target.Style(), (TFontStyles{fsItalic, fsUnderline}));
    EXPECT_EQ(Target.Charset(), RUSSIAN_CHARSET);
    EXPECT_EQ(Target.Pitch(), fpVariable);
    // Handles are shared by description, so equal handles also show that the two descriptions
    // match as a whole.
    EXPECT_EQ(Target.Handle(), Source.Handle());

    TPen Pen;
    // A font is accepted as an argument by the compiler, so the mismatch of classes surfaces only
    // at run time, as an exception.
    EXPECT_THROW(Pen.Assign(&Source), EConvertError);
}

TEST(GraphicsObjects, SettersReportOnlyRealChanges) {
    struct Counter {
        int Count = 0;
        void Changed(TObject*) { ++Count; }
    } Changes;
    TPen Pen;
    Pen.OnChange = {&Changes, &Counter::Changed};
    // Writing back the current value must not notify.
    Pen.SetColor(Pen.Color());
    Pen.SetWidth(Pen.Width());
    EXPECT_EQ(Changes.Count, 0);
    Pen.SetWidth(3);
    Pen.SetMode(pmNot);
    // One for the width and one for the mode: a mode change is reported although it leaves the
    // handle as it is.
    EXPECT_EQ(Changes.Count, 2);
}

TEST(GraphicsObjects, PublishedPropertiesGoThroughTheSetters) {
    TFont Font;
    HFONT Before = Font.Handle();
    SetPropText(&Font, "Style", "[fsBold,fsUnderline]");
    SetPropText(&Font, "Name", "Courier New");
    // Colours are stored as 0x00BBGGRR, so 255 is full red with no green or blue.
    SetPropText(&Font, "Color", "255");
    EXPECT_EQ(Font.Style(), (TFontStyles{fsBold, fsUnderline}));
    EXPECT_EQ(Font.Color(), clRed);
    EXPECT_NE(Font.Handle(), Before) << "the handle follows the new description";
    EXPECT_EQ(GetPropText(&Font, "Size"), std::to_string(Font.Size()));
    EXPECT_EQ(GetPropText(&Font, "pitch"), "fpDefault");

    TPen Pen;
    SetPropText(&Pen, "Mode", "pmXor");
    SetPropText(&Pen, "Width", "4");
    EXPECT_EQ(Pen.Mode(), pmXor);
    EXPECT_EQ(Pen.Width(), 4);
    TBrush Brush;
    SetPropText(&Brush, "Style", "bsCross");
    EXPECT_EQ(Brush.Style(), bsCross);
    // An untouched brush is white, and a colour turns into its decimal number, not a name.
    EXPECT_EQ(GetPropText(&Brush, "Color"), std::to_string(clWhite));
    EXPECT_THROW(SetPropText(&Brush, "Style", "bsPolkaDots"), EPropertyError);
}

TEST(GraphicsObjects, SetHandleTakesOverTheDescriptionAndTheHandle) {
    LOGFONTA Log{};
    // Negative, so it is a character height and must come back from Height() unchanged. The weight
    // and the italic flag return as style members, the pitch bits as fpFixed.
    Log.lfHeight = -21;
    Log.lfWeight = FW_BOLD;
    Log.lfItalic = TRUE;
    Log.lfCharSet = ANSI_CHARSET;
    Log.lfPitchAndFamily = FIXED_PITCH;
    std::strcpy(Log.lfFaceName, "Courier New");
    HFONT Handle = ::CreateFontIndirectA(&Log);
    ASSERT_NE(Handle, nullptr);
    {
        TFont Font;
        // Ownership passes to the font here; the test must not delete the handle itself.
        Font.SetHandle(Handle);
        EXPECT_EQ(Font.Handle(), Handle);
        EXPECT_EQ(Font.Name(), "Courier New");
        EXPECT_EQ(Font.Height(), -21);
        EXPECT_EQ(Font.Style(), (TFontStyles{fsBold, fsItalic}));
        EXPECT_EQ(Font.Pitch(), fpFixed);

        TFont Equal;
        // Assign copies the description but not the handle. Were the handle shared, the owner's
        // destructor would delete it while the other font still referred to it.
        Equal.Assign(&Font);
        EXPECT_NE(Equal.Handle(), Handle) << "a taken-over handle is not shared";
    }
    EXPECT_EQ(::GetObjectType(Handle), 0u) << "the font deletes the handle it took over";
}

// A memory device context with a DIB, not owned by any canvas.
class ForeignDC {
public:
    ForeignDC() {
        BITMAPINFO Info{};
        // The negative height makes the bitmap top-down, with row 0 at the top.
        Info.bmiHeader = {sizeof(BITMAPINFOHEADER), kSize, -kSize, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* Bits = nullptr;
        DC = ::CreateCompatibleDC(nullptr);
        Bitmap = ::CreateDIBSection(DC, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
        // A new memory context holds only a 1 x 1 monochrome bitmap, so the DIB must be selected
        // for drawing to land in it. The previous bitmap is kept for the destructor.
        OldBitmap = ::SelectObject(DC, Bitmap);
    }
    // The order is fixed: GDI does not delete a bitmap that is still selected into a context, so
    // the old one goes back in first.
    ~ForeignDC() {
        ::SelectObject(DC, OldBitmap);
        ::DeleteObject(Bitmap);
        ::DeleteDC(DC);
    }
    // Reads the selection without changing it, which SelectObject could not do.
    HGDIOBJ Current(UINT Kind) const { return ::GetCurrentObject(DC, Kind); }

    HDC DC;
    HBITMAP Bitmap;
    HGDIOBJ OldBitmap;
};

TEST(CanvasOnForeignDC, SelectsLazilyAndPutsTheOriginalObjectsBack) {
    // Declared before the canvas, so it is destroyed after it and the context is still valid when
    // the canvas lets go.
    ForeignDC Foreign;
    // Recorded before the canvas is attached; these are the objects that must be back in place at
    // the end.
    const HGDIOBJ Font = Foreign.Current(OBJ_FONT), Pen = Foreign.Current(OBJ_PEN), Brush = Foreign.Current(OBJ_BRUSH);
    TCanvas Canvas;
    Canvas.SetHandle(Foreign.DC);
    EXPECT_EQ(Foreign.Current(OBJ_FONT), Font) << "nothing selected before it is needed";

    Canvas.Brush()->SetColor(clRed);
    Canvas.FillRect(Rect(0, 0, 4, 4));
    EXPECT_EQ(Foreign.Current(OBJ_BRUSH), Canvas.Brush()->Handle());
    // Filling needs only the brush, so the pen must still be the original one.
    EXPECT_EQ(Foreign.Current(OBJ_PEN), Pen);
    Canvas.Pen()->SetColor(clBlue);
    // An outlined shape needs the pen and text needs the font, so these two calls bring in the
    // remaining objects.
    Canvas.Rectangle(0, 0, 8, 8);
    Canvas.TextOut(0, 10, "x");
    EXPECT_EQ(Foreign.Current(OBJ_PEN), Canvas.Pen()->Handle());
    EXPECT_EQ(Foreign.Current(OBJ_FONT), Canvas.Font()->Handle());

    // Detaching is what restores the context; the canvas itself is still alive at this point.
    Canvas.SetHandle(nullptr);
    EXPECT_EQ(Foreign.Current(OBJ_FONT), Font);
    EXPECT_EQ(Foreign.Current(OBJ_PEN), Pen);
    EXPECT_EQ(Foreign.Current(OBJ_BRUSH), Brush);
}

TEST(CanvasOnForeignDC, AChangedObjectIsDeselectedBeforeItsOldHandleIsFreed) {
    ForeignDC Foreign;
    const TGraphicsHandleCounts Before = GraphicsHandleCounts();
    {
        TCanvas Canvas;
        Canvas.SetHandle(Foreign.DC);
        Canvas.Font()->SetSize(9);
        Canvas.TextOut(0, 0, "a");
        HGDIOBJ Old = Foreign.Current(OBJ_FONT);
        // The change alone, with no drawing after it, has to take the old font out of the context,
        // because this canvas was its last user and the handle is deleted at once.
        Canvas.Font()->SetSize(15);
        EXPECT_EQ(::GetObjectType(Old), 0u) << "the old font is deleted, not left selected";
        EXPECT_NE(Foreign.Current(OBJ_FONT), Old);
        // The next text output selects the new font, again only when it is needed.
        Canvas.TextOut(0, 0, "a");
        EXPECT_EQ(Foreign.Current(OBJ_FONT), Canvas.Font()->Handle());
    }
    EXPECT_EQ(GraphicsHandleCounts(), Before);
}

TEST(CanvasOnForeignDC, WithoutAContextDrawingRaises) {
    TCanvas Canvas;
    EXPECT_THROW(Canvas.FillRect(Rect(0, 0, 1, 1)), EInvalidOperation);
    EXPECT_THROW(Canvas.Handle(), EInvalidOperation);
}

TEST_F(CanvasTest, ShapesPaintTheirOutlineWithThePenAndTheirInsideWithTheBrush) {
    Canvas()->Pen()->SetColor(clBlue);
    Canvas()->Brush()->SetColor(clYellow);
    // Covers pixels 2 to 11 each way: the outline lies on 2 and 11, the brush fills 3 to 10.
    Canvas()->Rectangle(2, 2, 12, 12);
    EXPECT_EQ(Pixel(2, 2), clBlue);
    EXPECT_EQ(Pixel(11, 11), clBlue);
    EXPECT_EQ(Pixel(6, 6), clYellow);
    EXPECT_EQ(Pixel(12, 12), clWhite) << "right and bottom are exclusive";

    Canvas()->Ellipse(20, 20, 40, 40);
    EXPECT_EQ(Pixel(30, 30), clYellow);
    EXPECT_EQ(Pixel(20, 20), clWhite) << "the corner lies outside the ellipse";

    // The slanted side runs along X + Y = 62. The point (47, 5) sums to 52 and lies inside; (58,
    // 16) sums to 74 and lies outside. Polygon closes the figure from the last point to the first.
    const TPoint Triangle[] = {{44, 2}, {60, 2}, {44, 18}};
    Canvas()->Polygon(Triangle);
    EXPECT_EQ(Pixel(47, 5), clYellow);
    EXPECT_EQ(Pixel(58, 16), clWhite);

    Canvas()->Brush()->SetStyle(bsClear);
    Canvas()->Rectangle(2, 44, 12, 54);
    EXPECT_EQ(Pixel(6, 48), clWhite) << "a clear brush leaves the inside";
    EXPECT_EQ(Pixel(2, 44), clBlue);
}

TEST_F(CanvasTest, LinesLeaveOutTheirLastPixelAndMoveThePen) {
    Canvas()->Pen()->SetColor(clRed);
    Canvas()->MoveTo(5, 5);
    Canvas()->LineTo(15, 5);
    EXPECT_EQ(Pixel(5, 5), clRed);
    EXPECT_EQ(Pixel(14, 5), clRed);
    EXPECT_EQ(Pixel(15, 5), clWhite);
    // The position is the full end point, although that pixel was not drawn, so a following LineTo
    // would start there and fill it.
    EXPECT_EQ(Canvas()->PenPos(), Point(15, 5));

    // Only the very last point is left out; the corner at (5, 20) is drawn as the start of the
    // second segment.
    const TPoint Path[] = {{5, 10}, {5, 20}, {15, 20}};
    Canvas()->Polyline(Path);
    EXPECT_EQ(Pixel(5, 15), clRed);
    EXPECT_EQ(Pixel(10, 20), clRed);
    EXPECT_EQ(Pixel(15, 20), clWhite);

    // A width of 3 is centred on the path, so a line at Y = 30 covers rows 29 to 31.
    Canvas()->Pen()->SetWidth(3);
    Canvas()->MoveTo(30, 30);
    Canvas()->LineTo(50, 30);
    EXPECT_EQ(Pixel(40, 29), clRed);
    EXPECT_EQ(Pixel(40, 31), clRed);

    Canvas()->Pen()->SetWidth(1);
    // This mode inverts what is on the surface and ignores the pen colour, so the pen still being
    // red makes no difference: white 0xFFFFFF becomes 0.
    Canvas()->Pen()->SetMode(pmNot);
    Canvas()->MoveTo(0, 40);
    Canvas()->LineTo(10, 40);
    EXPECT_EQ(Pixel(3, 40), clBlack) << "pmNot inverts white";
}

TEST_F(CanvasTest, FillsAndFramesUseTheBrushAndResolveSystemColours) {
    Canvas()->Brush()->SetColor(clBtnFace);
    Canvas()->FillRect(Rect(0, 0, 10, 10));
    // The button colour depends on the user's settings, so the expected value is asked from the
    // system rather than written down.
    EXPECT_EQ(Pixel(5, 5), static_cast<TColor>(::GetSysColor(COLOR_BTNFACE)));

    Canvas()->Brush()->SetColor(clGreen);
    // The frame is one pixel wide and drawn with the brush, not the pen: it lies on 20 and 29, and
    // the inside stays as it was.
    Canvas()->FrameRect(Rect(20, 20, 30, 30));
    EXPECT_EQ(Pixel(20, 25), clGreen);
    EXPECT_EQ(Pixel(29, 25), clGreen);
    EXPECT_EQ(Pixel(25, 25), clWhite);

    Canvas()->SetPixels(40, 40, clNavy);
    EXPECT_EQ(Pixel(40, 40), clNavy);
    EXPECT_EQ(ColorToRGB(clWindowText), static_cast<TColor>(::GetSysColor(COLOR_WINDOWTEXT)));
    // An ordinary RGB colour passes through unchanged; only system colours are looked up.
    EXPECT_EQ(ColorToRGB(clTeal), clTeal);
}

TEST_F(CanvasTest, TextIsDrawnInTheFontColourWithinItsExtentOverTheBrush) {
    Canvas()->Font()->SetColor(clBlack);
    Canvas()->Font()->SetSize(12);
    Canvas()->Brush()->SetColor(clLime);
    // Measured with the font that draws below; changing the font in between would make the cell
    // wrong.
    const TSize Extent = Canvas()->TextExtent("WM");
    ASSERT_GT(Extent.cx, 0);
    ASSERT_GT(Extent.cy, 0);
    Canvas()->TextOut(4, 4, "WM");
    // Bounds takes a width and a height, where Rect takes the right and bottom edges.
    const TRect Cell = Bounds(4, 4, Extent.cx, Extent.cy);
    // Font smoothing may mix the edge pixels with the background, so the checks ask for some exact
    // black and lime rather than for a number.
    EXPECT_GT(CountColor(Cell, clBlack), 0) << "glyph pixels";
    EXPECT_GT(CountColor(Cell, clLime), 0) << "an opaque background";
    EXPECT_EQ(CountInk(Rect(4 + Extent.cx, 0, kSize, kSize)), 0) << "nothing right of the extent";
    EXPECT_EQ(Canvas()->PenPos(), Point(4 + Extent.cx, 4)) << "the pen moves past the text";

    Canvas()->Brush()->SetStyle(bsClear);
    Canvas()->TextOut(4, 40, "WM");
    EXPECT_EQ(CountColor(Bounds(4, 40, Extent.cx, Extent.cy), clLime), 0) << "a clear brush keeps the background";
}

TEST_F(CanvasTest, TextRectClipsToItsRectangle) {
    Canvas()->Font()->SetColor(clBlack);
    Canvas()->Font()->SetSize(14);
    Canvas()->Brush()->SetColor(clAqua);
    // Ten pixels wide, far too narrow for six wide letters at 14 points, so unclipped text would
    // run past the right edge.
    const TRect Clip = Rect(10, 10, 20, 30);
    Canvas()->TextRect(Clip, 10, 10, "WWWWWW");
    EXPECT_EQ(CountInk(Rect(20, 0, kSize, kSize)), 0);
    EXPECT_EQ(CountInk(Rect(0, 30, kSize, kSize)), 0);
    EXPECT_GT(CountColor(Clip, clBlack), 0);
    EXPECT_GT(CountColor(Clip, clAqua), 0);
}

TEST_F(CanvasTest, TextMeasuresGrowWithTextAndStyle) {
    EXPECT_EQ(Canvas()->TextWidth(""), 0);
    EXPECT_GT(Canvas()->TextHeight("Ag"), 0);
    EXPECT_GT(Canvas()->TextWidth("WWWW"), Canvas()->TextWidth("WW"));
    Canvas()->Font()->SetSize(20);
    const int Plain = Canvas()->TextWidth("Bold text");
    const int Height = Canvas()->TextHeight("Ag");
    Canvas()->Font()->SetStyle({fsBold});
    // Not strictly greater, since a bold face may have the same widths as the plain one.
    EXPECT_GE(Canvas()->TextWidth("Bold text"), Plain);
    Canvas()->Font()->SetSize(10);
    EXPECT_LT(Canvas()->TextHeight("Ag"), Height);
}

TEST_F(CanvasTest, ClipRectIsTheVisiblePartOfTheContext) {
    EXPECT_EQ(Canvas()->ClipRect(), Rect(0, 0, kSize, kSize));
    ::IntersectClipRect(Canvas()->Handle(), 5, 6, 20, 30);
    // The clip was set directly on the device context, so ClipRect has to ask the context instead
    // of reporting the bitmap's size.
    EXPECT_EQ(Canvas()->ClipRect(), Rect(5, 6, 20, 30));
    Canvas()->Brush()->SetColor(clRed);
    Canvas()->FillRect(Rect(0, 0, kSize, kSize));
    EXPECT_EQ(Pixel(4, 6), clWhite);
    EXPECT_EQ(Pixel(5, 6), clRed);
}

TEST_F(CanvasTest, ChangeEventsBracketEveryDrawing) {
    struct Recorder {
        // Both handlers write to one list, so the test sees the order of events as well as their
        // number.
        std::vector<char> Events;
        void Changing(TObject*) { Events.push_back('<'); }
        void Changed(TObject*) { Events.push_back('>'); }
    } Log;
    TCanvas* C = Canvas();
    C->OnChanging = {&Log, &Recorder::Changing};
    C->OnChange = {&Log, &Recorder::Changed};
    C->FillRect(Rect(0, 0, 2, 2));
    C->TextOut(0, 0, "a");
    C->TextExtent("measuring draws nothing");
    EXPECT_EQ(Log.Events, (std::vector<char>{'<', '>', '<', '>'}));
    // Log is a local and dies before the fixture's bitmap; a handler left in place would point to
    // a dead object.
    C->OnChanging = nullptr;
    C->OnChange = nullptr;
}

TEST_F(CanvasTest, LockNestsOnOneThreadAndExcludesOthers) {
    TCanvas* C = Canvas();
    {
        TCanvasLock Outer(*C);
        TCanvasLock Inner(*C);
        EXPECT_EQ(C->LockCount(), 2);
        // Starts as true, so a false afterwards can only come from the other thread's attempt.
        std::atomic<bool> Locked{true};
        std::thread Other([&] {
            // Must be the attempt that does not wait: a blocking lock would wait for Outer while
            // this thread waits in join, and neither would go on.
            Locked = C->TryLock();
            if (Locked)
                C->Unlock();
        });
        Other.join();
        EXPECT_FALSE(Locked);
    }
    EXPECT_EQ(C->LockCount(), 0);
    // Both guards have released their level, so the lock can be taken again.
    EXPECT_TRUE(C->TryLock());
    C->Unlock();
}

// A 4 x 4 bitmap: red with a blue top-left pixel and a green bottom-left pixel.
void MakeMarkedBitmap(TBitmap& Bitmap) {
    Bitmap.SetPixelFormat(pf32bit);
    Bitmap.SetSize(4, 4);
    Bitmap.Canvas()->Brush()->SetColor(clRed);
    Bitmap.Canvas()->FillRect(Rect(0, 0, 4, 4));
    Bitmap.Canvas()->SetPixels(0, 0, clBlue);
    // Pure green in the bottom-left pixel, the one that automatic transparency takes as its key
    // colour.
    Bitmap.Canvas()->SetPixels(0, 3, clLime);
}

TEST_F(CanvasTest, DrawStretchDrawAndCopyRectPlacePictures) {
    TBitmap Picture;
    MakeMarkedBitmap(Picture);
    Canvas()->Draw(10, 10, &Picture);
    EXPECT_EQ(Pixel(10, 10), clBlue);
    EXPECT_EQ(Pixel(13, 13), clRed);
    EXPECT_EQ(Pixel(14, 14), clWhite);

    // Each source pixel becomes 2 x 2: (0, 0) lands on 20 to 21 and (1, 1) on 22 to 23.
    Canvas()->StretchDraw(Rect(20, 20, 28, 28), &Picture);
    EXPECT_EQ(Pixel(21, 21), clBlue) << "the 1-pixel corner becomes 2 x 2";
    EXPECT_EQ(Pixel(22, 22), clRed);
    EXPECT_EQ(Pixel(27, 27), clRed);

    Canvas()->CopyRect(Rect(40, 40, 42, 42), Picture.Canvas(), Rect(0, 0, 2, 2));
    EXPECT_EQ(Pixel(40, 40), clBlue);
    EXPECT_EQ(Pixel(41, 41), clRed);

    // The copy mode applies to Draw as well: red 0x0000FF inverted is 0xFFFF00, which is aqua in
    // this byte order.
    Canvas()->SetCopyMode(NOTSRCCOPY);
    Canvas()->Draw(50, 50, &Picture);
    EXPECT_EQ(Pixel(51, 51), clAqua) << "red inverted";
}

TEST_F(CanvasTest, TransparentBitmapsLeaveTheBackgroundWhereTheyHaveTheKeyColour) {
    TBitmap Picture;
    MakeMarkedBitmap(Picture);
    Picture.SetTransparent(true);
    EXPECT_EQ(Picture.TransparentMode(), tmAuto);
    EXPECT_EQ(Picture.TransparentColor(), clLime) << "auto: the bottom-left pixel";
    // Grey occurs nowhere in the picture, so a grey pixel proves that the background shows
    // through.
    Canvas()->Brush()->SetColor(clGray);
    Canvas()->FillRect(Rect(0, 0, kSize, kSize));
    Canvas()->Draw(10, 10, &Picture);
    EXPECT_EQ(Pixel(10, 13), clGray);
    EXPECT_EQ(Pixel(10, 10), clBlue);
    EXPECT_EQ(Pixel(12, 12), clRed);

    // Choosing a colour also switches the mode to fixed. Now the red pixels are left out and the
    // green corner is painted.
    Picture.SetTransparentColor(clRed);
    EXPECT_EQ(Picture.TransparentMode(), tmFixed);
    Canvas()->Draw(30, 30, &Picture);
    EXPECT_EQ(Pixel(32, 32), clGray);
    EXPECT_EQ(Pixel(30, 33), clLime);

    // Returning to automatic mode drops the chosen red and takes the key from the bottom-left
    // pixel again.
    Picture.SetTransparentMode(tmAuto);
    EXPECT_EQ(Picture.TransparentColor(), clLime);
}

} // namespace
