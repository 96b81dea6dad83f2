// The painted tab row, read back from a DIB: tab and active colours for the four positions, the page frame,
// rounded corners, gradients, skins, rotated captions, images, the close glyph, the hover outline and the
// separators of the flat style. Every probe point comes from the control's own tab rectangles.
#include "controls/DocTabPainter.h"
#include "controls/DocPageControl.h"
#include "tests/platform/win/NativeControlTesting.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using namespace testhost;
using namespace nativetest;

namespace {

// TColor keeps red in the low byte and blue in the third, so this grey reads the same either way,
// while Olive is red and green at 0x80 with no blue.
constexpr TColor Frame = 0x808080;
constexpr TColor Olive = 0x008080;

// The enumerator itself is the index, so the names must stay in the order of TTabPosition; an
// added position needs a name here, or the read runs past the array.
const char* PositionName(TTabPosition Position) {
    static const char* const Names[] = {"tpTop", "tpBottom", "tpLeft", "tpRight"};
    return Names[Position];
}

// Moves every side inward so that a count misses the tab's outline. A tab of 60 by 20 shrunk by 3
// leaves 54 by 14. A rectangle narrower than twice By comes out inverted, which Area turns into 0.
TRect Shrunk(const TRect& R, int By) {
    return {R.Left + By, R.Top + By, R.Right - By, R.Bottom - By};
}

// Each side is clamped on its own: an inverted rectangle of -4 by -2 would otherwise multiply to a
// positive 8.
int Area(const TRect& R) {
    return std::max(0, R.Width()) * std::max(0, R.Height());
}

// The box around the pixels of Color inside R (empty when there are none).
TRect BoxOf(const TDibSurface& Surface, const TRect& R, TColor Color) {
    // The box starts inside out, so the first hit sets all four sides. With R at {0, 0, 10, 10}
    // and a hit at (4, 5) it becomes {4, 5, 5, 6}, since right and bottom are exclusive.
    TRect Box{R.Right, R.Bottom, R.Left, R.Top};
    // The scan is clipped to the surface because a tab rectangle may reach past the painted area,
    // and Pixel must be asked only for points inside it.
    for (int Y = std::max(R.Top, 0); Y < std::min(R.Bottom, Surface.Height()); ++Y)
        for (int X = std::max(R.Left, 0); X < std::min(R.Right, Surface.Width()); ++X)
            if (Surface.Pixel(X, Y) == Color)
                Box = {std::min(Box.Left, X), std::min(Box.Top, Y), std::max(Box.Right, X + 1),
                       std::max(Box.Bottom, Y + 1)};
    // Without a hit the box is still inside out; callers get a plain empty rectangle instead,
    // whose width and height are 0.
    return Box.IsEmpty() ? TRect{} : Box;
}

// The top right pixel alone takes Corner. The skin test passes a colour there that must not show
// up in the painted row; the image test passes the fill colour again, which leaves the bitmap
// uniform.
std::unique_ptr<TBitmap> SolidBitmap(int Width, int Height, TColor Color, TColor Corner) {
    auto Bitmap = std::make_unique<TBitmap>();
    // With 24 bits a pixel both colours are held exactly, whatever the depth of the screen, so the
    // tests can compare pixels for equality.
    Bitmap->SetPixelFormat(pf24bit);
    Bitmap->SetSize(Width, Height);
    Bitmap->Canvas()->Brush()->SetColor(Color);
    Bitmap->Canvas()->FillRect({0, 0, Width, Height});
    Bitmap->Canvas()->SetPixels(Width - 1, 0, Corner);
    return Bitmap;
}

// Builds a page control on the host's form and paints its tab row into memory. A test changes
// properties after MakePages and calls Paint again for each state it wants to probe, since a
// surface is a snapshot.
class DocTabPainterTest : public ::testing::Test {
protected:
    THost Host;

    // Pages A (red), B (olive) and C (green) at Position; B is active, in blue.
    TDocPageControl* MakePages(TTabPosition Position) {
        auto* Pages = PlaceWith<TDocPageControl>(Host.Form(), [&](TDocPageControl& P) { P.SetTabPosition(Position); });
        Pages->SetBounds(0, 0, 320, 240);
        Pages->SetActiveColor(clBlue);
        const TColor Colors[] = {clRed, Olive, clLime};
        const char* Captions[] = {"Alpha", "Beta", "Gamma"};
        for (int I = 0; I < 3; ++I) {
            auto* Page = new TDocTabSheet(Host.Form());
            Page->SetCaption(Captions[I]);
            Page->SetPageControl(Pages);
            Page->SetTabColor(Colors[I]);
        }
        // Page 1 is the active one, so its olive gives way to the blue set above, while pages 0
        // and 2 show their own colours. The tests count on these indexes.
        Pages->SetActivePage(Pages->Pages(1));
        return Pages;
    }

    // Calls the painter directly, without a paint message, on a white ground as large as the
    // client area. A pixel still white afterwards was left alone or painted white.
    std::unique_ptr<TDibSurface> Paint(TDocPageControl* Pages) {
        auto Surface = std::make_unique<TDibSurface>(Pages->ClientWidth(), Pages->ClientHeight(), clWhite);
        TCanvas Canvas;
        Canvas.SetHandle(Surface->DC());
        PaintDocTabs(*Pages, Canvas);
        // The surface goes back to the caller together with its DC, so the canvas must let go of
        // the handle before it is destroyed here.
        Canvas.SetHandle(nullptr);
        return Surface;
    }
};

TEST_F(DocTabPainterTest, TabsTakeTheirColoursAndTheFrameItsLineAtEveryPosition) {
    for (TTabPosition Position : {tpTop, tpBottom, tpLeft, tpRight}) {
        TDocPageControl* Pages = MakePages(Position);
        const auto Surface = Paint(Pages);
        const TRect A = Shrunk(Pages->PageTabRect(0), 3);
        const TRect B = Shrunk(Pages->PageTabRect(1), 3);
        // A third of the shrunk tab is enough, because the caption and its smoothed edges take up
        // pixels too. An area of 54 by 14, or 756 pixels, needs 252 of the tab's colour.
        EXPECT_GE(Surface->CountColor(A, clRed) * 3, Area(A)) << PositionName(Position);
        EXPECT_GE(Surface->CountColor(B, clBlue) * 3, Area(B)) << PositionName(Position);
        EXPECT_GT(Surface->CountColor(A, clBlack), 0) << PositionName(Position) << ": no caption";
        const int W = Pages->ClientWidth();
        const int H = Pages->ClientHeight();
        // Indexed by Position, in the order of the enumerators. Each probe lies halfway along an
        // edge that carries no tabs; for a client area of 320 by 240 they are (160, 239), (160,
        // 0), (160, 0) and (0, 120).
        const TPoint FrameProbe[] = {{W / 2, H - 1}, {W / 2, 0}, {W / 2, 0}, {0, H / 2}};
        EXPECT_EQ(Surface->Pixel(FrameProbe[Position].X, FrameProbe[Position].Y), Frame) << PositionName(Position);
        // The same pixel is probed again in a fresh painting, where it has to keep the white of
        // the surface.
        Pages->SetTabSheet3D(true);
        EXPECT_EQ(Paint(Pages)->Pixel(FrameProbe[Position].X, FrameProbe[Position].Y), clWhite)
            << PositionName(Position) << ": a 3-D page has no painted frame";
        // The next position starts with a control of its own, so this one is taken off the form
        // first.
        delete Pages;
    }
}

TEST_F(DocTabPainterTest, HiddenPagesDrawNothingAndTheOthersKeepTheirOwnTabs) {
    for (TTabPosition Position : {tpTop, tpRight}) {
        TDocPageControl* Pages = MakePages(Position);
        Pages->Pages(0)->SetTabVisible(false);
        const auto Surface = Paint(Pages);
        // Page A is the only source of red, so a single red pixel anywhere means that the hidden
        // page was painted.
        EXPECT_EQ(Surface->CountColor({0, 0, Surface->Width(), Surface->Height()}, clRed), 0) << PositionName(Position);
        const TRect C = Shrunk(Pages->PageTabRect(2), 3);
        // PageTabRect counts pages and TabRect counts shown tabs. With page 0 hidden, page 2 is
        // the second tab, so indexes 2 and 1 must give the same rectangle.
        EXPECT_EQ(Pages->PageTabRect(2), Pages->TabRect(1));
        EXPECT_GE(Surface->CountColor(C, clLime) * 3, Area(C)) << PositionName(Position);
        delete Pages;
    }
}

TEST_F(DocTabPainterTest, CaptionsAreDrawnAsTheyStand) {
    // A file name may hold '&': it is no accelerator prefix on a tab.
    TDocPageControl* Pages = MakePages(tpTop);
    // Read as prefixes, each pair of ampersands would draw one character and the eight would come
    // out as four. The text must therefore be wider than four of them, with 2 pixels to spare.
    Pages->Pages(0)->SetCaption("&&&&&&&&");
    const TRect Text = BoxOf(*Paint(Pages), Pages->PageTabRect(0), clBlack);
    EXPECT_GT(Text.Width(), TextExtentOf(Pages->Font(), "&&&&").cx + 2);
}

TEST_F(DocTabPainterTest, CaptionsRunAlongSideTabs) {
    for (TTabPosition Position : {tpTop, tpLeft, tpRight}) {
        TDocPageControl* Pages = MakePages(Position);
        // A long caption makes its inked box clearly longer one way than the other, so comparing
        // height with width tells whether the text was turned.
        Pages->Pages(0)->SetCaption("Wwwwwwww");
        const auto Surface = Paint(Pages);
        const TRect Text = BoxOf(*Surface, Pages->PageTabRect(0), clBlack);
        ASSERT_FALSE(Text.IsEmpty()) << PositionName(Position);
        const bool Upright = Text.Height() > Text.Width();
        EXPECT_EQ(Upright, Position != tpTop) << PositionName(Position);
        delete Pages;
    }
}

TEST_F(DocTabPainterTest, GradientsRunTheWayThePageAsks) {
    TDocPageControl* Pages = MakePages(tpTop);
    TDocTabSheet* A = Pages->Pages(0);
    // Page A is not active, so its own gradient shows: from its tab colour, red, to this blue.
    A->SetTabColorTo(clBlue);
    const TRect R = Pages->PageTabRect(0);
    struct TCase {
        TGradientDirection Direction;
        TPoint Start;
        TPoint End;
    };
    // The probes sit near the two ends of the run and close to the tab's edge, away from the
    // caption in the middle. The vertical pair shares its column and the horizontal pair its row,
    // so only the asked direction can change the colour between them.
    const TCase Cases[] = {{gdVertical, {R.Left + 2, R.Top}, {R.Left + 2, R.Bottom - 3}},
                           {gdHorizontal, {R.Left + 2, R.Bottom - 3}, {R.Right - 3, R.Bottom - 3}}};
    for (const TCase& Case : Cases) {
        A->SetTabGradientDirection(Case.Direction);
        const auto Surface = Paint(Pages);
        const TColor Start = Surface->Pixel(Case.Start.X, Case.Start.Y);
        const TColor End = Surface->Pixel(Case.End.X, Case.End.Y);
        // Only the stronger channel is compared, so the exact steps of the gradient stay open:
        // 0x2000DF has red 0xDF over blue 0x20 and passes as a start.
        EXPECT_GT(Start & 0xFF, (Start >> 16) & 0xFF) << Case.Direction << ": the start is red";
        EXPECT_GT((End >> 16) & 0xFF, End & 0xFF) << Case.Direction << ": the end is blue";
    }
}

// With the tabs on top, the far corner probed is the bottom left one. Square edges put the frame
// line there; rounded ones leave the pixel outside the curve.
TEST_F(DocTabPainterTest, RoundEdgesCutTheFarCorners) {
    TDocPageControl* Pages = MakePages(tpTop);
    const int H = Pages->ClientHeight();
    EXPECT_EQ(Paint(Pages)->Pixel(0, H - 1), Frame);
    Pages->SetRoundEdges(true);
    // Color may hold a system colour index rather than an RGB value, so it is resolved before it
    // is compared with a pixel.
    EXPECT_EQ(Paint(Pages)->Pixel(0, H - 1), SysColorToRGB(Pages->Color()));
}

TEST_F(DocTabPainterTest, TheCloseGlyphSitsAtTheActiveTabsCorner) {
    // The lambdas capture nothing and so convert to plain function pointers. In both cases the box
    // point lies one pixel right of and below the frame corner. For tpTop the offsets count from
    // the tab's top, for tpLeft from its bottom: with R.Bottom at 100 the frame corner is at row
    // 87.
    struct TCase {
        TTabPosition Position;
        // From the active tab rectangle R: the frame corner, a point of the box and a point of the cross.
        TPoint (*Frame)(const TRect&);
        TPoint (*Box)(const TRect&);
        TPoint (*Cross)(const TRect&);
    };
    const TCase Cases[] = {
        {tpTop,
         [](const TRect& R) {
             return TPoint{R.Left + 2, R.Top + 4};
         },
         [](const TRect& R) {
             return TPoint{R.Left + 3, R.Top + 5};
         },
         [](const TRect& R) {
             return TPoint{R.Left + 5, R.Top + 11};
         }},
        {tpLeft,
         [](const TRect& R) {
             return TPoint{R.Left + 4, R.Bottom - 13};
         },
         [](const TRect& R) {
             return TPoint{R.Left + 5, R.Bottom - 12};
         },
         [](const TRect& R) {
             return TPoint{R.Left + 7, R.Bottom - 10};
         }},
    };
    for (const TCase& Case : Cases) {
        TDocPageControl* Pages = MakePages(Case.Position);
        // Page 1 is the active page, and the rectangle is read only after the close glyph is
        // switched on, in case that changes the tab's size.
        Pages->Pages(1)->SetShowClose(true);
        const TRect R = Pages->PageTabRect(1);
        const auto Surface = Paint(Pages);
        const TPoint F = Case.Frame(R);
        const TPoint Box = Case.Box(R);
        const TPoint Cross = Case.Cross(R);
        EXPECT_EQ(Surface->Pixel(F.X, F.Y), Frame) << PositionName(Case.Position);
        EXPECT_EQ(Surface->Pixel(Box.X, Box.Y), clWhite) << PositionName(Case.Position);
        EXPECT_EQ(Surface->Pixel(Cross.X, Cross.Y), clBlack) << PositionName(Case.Position);
        // The pressed look fills the box grey.
        TCanvas Canvas;
        Canvas.SetHandle(Surface->DC());
        // Drawn over the finished painting with the look passed in, so no mouse press is needed.
        // The box goes from white to grey and its frame from grey to black.
        DrawCloseGlyph(*Pages, Canvas, R, true, TCloseGlyphLook::Pressed);
        Canvas.SetHandle(nullptr);
        EXPECT_EQ(Surface->Pixel(Box.X, Box.Y), 0xC0C0C0) << PositionName(Case.Position);
        EXPECT_EQ(Surface->Pixel(F.X, F.Y), clBlack) << PositionName(Case.Position);
        delete Pages;
    }
}

TEST_F(DocTabPainterTest, TheHoveredTabTakesTheHoverColoursButTheActiveOneNoOutline) {
    TDocPageControl* Pages = MakePages(tpTop);
    Pages->SetTabHoverColor(clYellow);
    Pages->SetTabHoverBorder(clFuchsia);
    // Page 2 is an ordinary tab and page 1 the active one, so the same two checks run once with
    // each outcome.
    for (int Page : {2, 1}) {
        const TRect R = Pages->PageTabRect(Page);
        MouseMove(Pages, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
        // The probes mean something only if the control took the move as a hover, so the test
        // stops here otherwise.
        ASSERT_EQ(Pages->HoverPage(), Page);
        const auto Surface = Paint(Pages);
        const bool Active = Pages->Pages(Page) == Pages->ActivePage();
        // Comparing two truth values covers both sides: the ordinary tab must show the outline at
        // this pixel, and the active one must not.
        EXPECT_EQ(Surface->Pixel(R.Left, R.Top + 2) == clFuchsia, !Active) << Page;
        EXPECT_EQ(Surface->CountColor(Shrunk(R, 3), clYellow) * 3 >= Area(Shrunk(R, 3)), !Active) << Page;
    }
    // Without hover colours the hovered tab keeps its own.
    const TRect C = Pages->PageTabRect(2);
    // The loop ended on page 1, so the pointer goes back to page 2 before the hover fill is turned
    // off.
    MouseMove(Pages, (C.Left + C.Right) / 2, (C.Top + C.Bottom) / 2);
    Pages->SetTabHoverColor(clNone);
    const auto Surface = Paint(Pages);
    EXPECT_GE(Surface->CountColor(Shrunk(C, 3), clLime) * 3, Area(Shrunk(C, 3)));
    EXPECT_EQ(Surface->Pixel(C.Left, C.Top + 2), clFuchsia) << "the outline needs only its own colour";
}

TEST_F(DocTabPainterTest, SkinsStretchOverTabsAndTheActiveOneOverlapsItsNeighbour) {
    TDocPageControl* Pages = MakePages(tpTop);
    // A caption long enough that the tab is wider than the system's smallest tab.
    Pages->Pages(0)->SetCaption("Alphabetical");
    // Measured before any skin is set: the width with a skin is checked against it, and the width
    // after the skin is removed must return to it.
    const int PlainWidth = Pages->TabRect(0).Width();
    const auto Skin = SolidBitmap(10, 20, clYellow, clFuchsia);
    const auto ActiveSkin = SolidBitmap(10, 20, clAqua, clFuchsia);
    Pages->SetTabBackGround(Skin.get());
    EXPECT_EQ(Pages->TabRect(0).Width(), PlainWidth + 15) << "a skin gives every tab room";
    // Read after the skin is set, because the wider tabs have moved the rectangles.
    const TRect A = Shrunk(Pages->PageTabRect(0), 3);
    // Without an active skin the active tab is painted from the common one.
    EXPECT_GE(Paint(Pages)->CountColor(Shrunk(Pages->PageTabRect(1), 3), clYellow) * 3,
              Area(Shrunk(Pages->PageTabRect(1), 3)));
    Pages->SetTabBackGroundActive(ActiveSkin.get());
    Pages->SetTabOverlap(4);
    const auto Surface = Paint(Pages);
    const TRect B = Pages->PageTabRect(1);
    EXPECT_GE(Surface->CountColor(A, clYellow) * 3, Area(A));
    EXPECT_GE(Surface->CountColor(Shrunk(B, 3), clAqua) * 3, Area(Shrunk(B, 3)));
    // Two pixels past the tab's right edge lie within the overlap of 4. Without it this point
    // would belong to page C, which is painted from the yellow skin.
    EXPECT_EQ(Surface->Pixel(B.Right + 2, (B.Top + B.Bottom) / 2), clAqua) << "no overlap into the next tab";
    // Both bitmaps carry fuchsia in their top right pixel; stretched over a tab it could grow to
    // several pixels, and none may appear.
    EXPECT_EQ(Surface->CountColor({0, 0, Surface->Width(), Surface->Height()}, clFuchsia), 0)
        << "the transparent colour showed";
    Pages->SetTabBackGround(nullptr);
    EXPECT_EQ(Pages->TabRect(0).Width(), PlainWidth);
}

TEST_F(DocTabPainterTest, ImagesAreDrawnBeforeTheCaption) {
    TDocPageControl* Pages = MakePages(tpTop);
    TImageList Images(nullptr, 16, 16);
    const auto Image = SolidBitmap(16, 16, clLime, clLime);
    Images.Add(Image.get(), nullptr);
    Pages->SetImages(&Images);
    Pages->Pages(0)->SetTabColor(clRed);
    const TRect A = Pages->PageTabRect(0);
    // Lime is also the colour of page C, so the search stays inside the rectangle of page A, where
    // only the image can bring it.
    const TRect Glyph = BoxOf(*Paint(Pages), A, clLime);
    ASSERT_FALSE(Glyph.IsEmpty());
    EXPECT_EQ(Glyph.Width(), 16);
    const TRect Text = BoxOf(*Paint(Pages), A, clBlack);
    // The right side of a box is exclusive, so equality means that the text starts in the column
    // right after the image.
    EXPECT_GE(Text.Left, Glyph.Right);
    // The list is a local and is destroyed when the test ends, while the control lives on with the
    // host, so the control has to drop it first.
    Pages->SetImages(nullptr);
}

TEST_F(DocTabPainterTest, FlatTabsSeparateExceptBeforeTheActiveTab) {
    TDocPageControl* Pages = MakePages(tpTop);
    Pages->SetTabStyle(TDocPageControl::tsDotNet);
    // The active colour also draws the separators in this style. Fuchsia is no page's own colour,
    // so a fuchsia pixel in an inactive tab can only be a separator.
    Pages->SetActiveColor(clFuchsia);
    // With page C active, the line between A and B stays and the one between B and C goes; at that
    // place B shows its own olive.
    Pages->SetActivePage(Pages->Pages(2));
    const auto Surface = Paint(Pages);
    const TRect A = Pages->PageTabRect(0);
    const TRect B = Pages->PageTabRect(1);
    const int Middle = (A.Top + A.Bottom) / 2;
    EXPECT_EQ(Surface->Pixel(A.Right - 2, Middle), clFuchsia);
    EXPECT_EQ(Surface->Pixel(B.Right - 2, Middle), Olive) << "a separator before the active tab";
}

TEST_F(DocTabPainterTest, TheWindowPaintsTheRowOverTheSystemTabs) {
    TDocPageControl* Pages = MakePages(tpBottom);
    // This goes through the control's own painting, where the other tests call the painter
    // directly.
    const auto Surface = PaintControl(Pages);
    const TRect B = Shrunk(Pages->PageTabRect(1), 3);
    EXPECT_GE(Surface->CountColor(B, clBlue) * 3, Area(B));
    EXPECT_TRUE(Pages->DoubleBuffered());
    Pages->SetTabBorder3D(true);
    // With the 3-D tab border the painted row is off, so none of the active blue may be left in
    // the same rectangle.
    EXPECT_EQ(PaintControl(Pages)->CountColor(B, clBlue), 0);
}

// A row too narrow for all its tabs scrolls; the tabs scrolled out of sight leave no caption over the ones shown,
// so the first shown tab looks as it does in a row that starts with it.
TEST_F(DocTabPainterTest, TabsScrolledOutOfTheRowDrawNothingOverTheShownOnes) {
    // Adds the pages from First to 7 with the same captions either way: MakeRow(0) gives eight
    // tabs, MakeRow(3) the last five.
    const auto MakeRow = [&](int First) {
        auto* Pages = PlaceWith<TDocPageControl>(Host.Form(), [](TDocPageControl&) {});
        Pages->SetBounds(0, 0, 300, 120);
        for (int I = First; I < 8; ++I) {
            auto* Page = new TDocTabSheet(Host.Form());
            Page->SetCaption(("Untitled" + std::to_string(I)).c_str());
            Page->SetPageControl(Pages);
        }
        // Activating the last page is what scrolls the long row to its end. Both rows have the
        // same last page active, so the compared tab is in the same state in each.
        Pages->SetActivePage(Pages->Pages(Pages->PageCount() - 1));
        Pump();
        return Pages;
    };
    TDocPageControl* Scrolled = MakeRow(0);
    ASSERT_TRUE(Scrolled->PageTabRect(0).IsEmpty()) << "the row did not scroll";
    int FirstShown = 0;
    // Tabs scrolled out on the left have empty rectangles. The loop has no bound of its own and
    // relies on some later tab being in sight.
    while (Scrolled->PageTabRect(FirstShown).IsEmpty())
        ++FirstShown;
    TDocPageControl* Reference = MakeRow(FirstShown);
    const TRect Tab = Scrolled->PageTabRect(FirstShown);
    // The pixels are compared at the same coordinates in both paintings, so the two tabs must
    // first have the same place and size.
    ASSERT_EQ(Tab, Reference->PageTabRect(0));
    const auto Painted = Paint(Scrolled);
    const auto Expected = Paint(Reference);
    int Different = 0;
    // The rows start at 0 rather than at the tab's top, so a stray caption in the strip above the
    // tab counts too.
    for (int Y = 0; Y < Tab.Bottom; ++Y)
        for (int X = Tab.Left; X < Tab.Right; ++X)
            Different += Painted->Pixel(X, Y) != Expected->Pixel(X, Y);
    EXPECT_EQ(Different, 0);
    delete Scrolled;
    delete Reference;
}

} // namespace
