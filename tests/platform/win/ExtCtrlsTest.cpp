// Drawn controls: labels (auto-size, alignment, painting), pictures, shapes and bevels probed in DIBs, panels
// with their bevels and client area, splitters dragged with the mouse, notebooks and their pages, and scroll
// boxes scrolled by position, by their own scroll bars and into view.
#include "platform/win/ExtCtrls.h"

#include "platform/core/StringLists.h"
#include "platform/win/StdCtrls.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testhost;

namespace {

// Fixture for the drawn-control tests. Controls are built on the form that Host holds, checked
// through their own getters, then painted into a surface whose pixels are compared with the
// expected colours.
class ExtCtrlsTest : public ::testing::Test {
protected:
    THost Host;

    // The shape and bevel tests expect clWhite wherever the control draws nothing, so changing
    // this colour breaks their outside and blank checks.
    ExtCtrlsTest() { Host->SetColor(clWhite); }

    // The form owns the new control even when Parent is another control, which is why
    // Host->FindComponent can find a label that sits on a notebook page. Bounds are set before the
    // parent, so the control already has its place when the parent first aligns it. A null Parent
    // means the form itself.
    template <class T> T* Place(int Left, int Top, int Width, int Height, TWinControl* Parent = nullptr) {
        auto* Control = new T(Host.Form());
        Control->SetBounds(Left, Top, Width, Height);
        Control->SetParent(Parent ? Parent : Host.Form());
        return Control;
    }
};

// The leftmost and rightmost columns and the top and bottom rows that hold Color; empty when none.
TRect ExtentOf(const TDibSurface& Surface, TColor Color) {
    // The box starts inside out, so the first match sets all four edges. Right and bottom are
    // exclusive: a single match at (3, 5) gives Rect(3, 5, 4, 6).
    TRect R{Surface.Width(), Surface.Height(), -1, -1};
    for (int Y = 0; Y < Surface.Height(); ++Y)
        for (int X = 0; X < Surface.Width(); ++X)
            if (Surface.Pixel(X, Y) == Color)
                R = Rect(std::min(R.Left, X), std::min(R.Top, Y), std::max(R.Right, X + 1), std::max(R.Bottom, Y + 1));
    // With no match the box is still inside out and counts as empty. Returning TRect{} lets
    // callers compare against a plain empty rectangle.
    return R.IsEmpty() ? TRect{} : R;
}

// --- Labels -------------------------------------------------------------------------------------------------

TEST_F(ExtCtrlsTest, AnAutoSizedLabelTakesItsTextsSizeAnchoredByItsAlignment) {
    const AnsiString Text = "Hello, world";
    for (TAlignment Alignment : {taLeftJustify, taRightJustify, taCenter}) {
        auto* Label = Place<TLabel>(0, 0, 10, 10);
        Label->SetAlignment(Alignment);
        // The bounds are set again just before the caption, so sizing starts from a known box with
        // left edge 100, right edge 165 and width 65.
        Label->SetBounds(100, 10, 65, 17);
        Label->SetCaption(Text);
        const TSize Extent = TextExtentOf(Label->Font(), Text);
        // Indexed by the alignment's numeric value, so the order must stay left, right, centre.
        // For a text 61 wide the expected left edges are 100, 165 - 61 = 104 and 100 + (65 - 61) /
        // 2 = 102.
        const int Expected[] = {100, 165 - Extent.cx, 100 + (65 - Extent.cx) / 2};
        EXPECT_EQ(Label->Width(), Extent.cx);
        EXPECT_EQ(Label->Height(), Extent.cy);
        EXPECT_EQ(Label->Left(), Expected[Alignment]) << "alignment " << int(Alignment);
    }
}

TEST_F(ExtCtrlsTest, AnEmptyLabelKeepsTheHeightOfALineAndAccelCharsAreMeasuredAsShown) {
    auto* Label = Place<TLabel>(10, 10, 65, 17);
    Label->SetCaption("x");
    // Going from "x" back to empty forces a real change of caption. An empty label is then
    // measured as if it held one space, so it collapses neither in height nor in width.
    Label->SetCaption("");
    EXPECT_EQ(Label->Height(), TextExtentOf(Label->Font(), " ").cy);
    EXPECT_EQ(Label->Width(), TextExtentOf(Label->Font(), " ").cx);

    // With accelerator characters on, a doubled ampersand shows as one, so the width is that of
    // "A&B". Switching them off shows both, and the label must measure itself again without a new
    // caption.
    Label->SetCaption("A&&B");
    EXPECT_EQ(Label->Width(), TextExtentOf(Label->Font(), "A&B").cx);
    Label->SetShowAccelChar(false);
    EXPECT_EQ(Label->Width(), TextExtentOf(Label->Font(), "A&&B").cx);
}

TEST_F(ExtCtrlsTest, AWrappingLabelKeepsItsWidthAndGrowsByLines) {
    auto* Label = Place<TLabel>(10, 10, 60, 17);
    Label->SetWordWrap(true);
    // The width is set again after word wrap goes on, so the text wraps at 60 whatever the
    // automatic sizing did to the label before.
    Label->SetWidth(60);
    Label->SetCaption("one two three four five six");
    EXPECT_EQ(Label->Width(), 60);
    // This is a lower bound, since the exact number of lines depends on where the font's widths
    // make the text break.
    EXPECT_GE(Label->Height(), 3 * TextExtentOf(Label->Font(), "o").cy);
}

TEST_F(ExtCtrlsTest, ALabelSizesItselfOnlyOnceLoadingEnds) {
    // Built by hand rather than with Place, because the loading scope has to be open before the
    // bounds, parent and caption are set.
    auto* Label = new TLabel(Host.Form());
    {
        // While the scope lives the label keeps the width of 200 it was given. Leaving the block
        // ends loading, and the label then takes its text's width with no further call.
        TLoadingScope Loading(Label);
        Label->SetBounds(10, 10, 200, 17);
        Label->SetParent(Host.Form());
        Label->SetCaption("Status:");
        EXPECT_EQ(Label->Width(), 200);
    }
    EXPECT_EQ(Label->Width(), TextExtentOf(Label->Font(), "Status:").cx);
}

TEST_F(ExtCtrlsTest, ALabelPaintsItsBackgroundUnlessTransparentAndItsTextByAlignmentAndLayout) {
    auto* Label = Place<TLabel>(10, 10, 120, 40);
    // Automatic sizing is turned off and the bounds are given again, so the label stays 120 by 40
    // and pixel (119, 39) is its bottom right corner, away from the text.
    Label->SetAutoSize(false);
    Label->SetBounds(10, 10, 120, 40);
    Label->SetColor(clYellow);
    Label->Font()->SetColor(clBlue);
    Label->SetCaption("Wide");
    const int TextWidth = TextExtentOf(Label->Font(), "Wide").cx;

    auto Opaque = PaintControl(Label);
    EXPECT_EQ(Opaque->Pixel(119, 39), clYellow);
    const TRect Left = ExtentOf(*Opaque, clBlue);
    // The text's extent is checked with some slack, since a glyph's ink need not begin exactly at
    // the edge of its cell.
    EXPECT_LT(Left.Left, 3);
    EXPECT_LT(Left.Top, 8);

    Label->SetAlignment(taRightJustify);
    Label->SetLayout(tlBottom);
    const TRect Right = ExtentOf(*PaintControl(Label), clBlue);
    // Right-aligned ink may not start before the text's cell: for a text 28 wide it must begin at
    // column 92 or later.
    EXPECT_GT(Right.Left, 120 - TextWidth - 1);
    EXPECT_GT(Right.Bottom, 30);

    // The text now sits at the bottom right, so pixel (1, 1) holds only background. Transparent,
    // the label must let the lime passed to PaintControl show there instead of its own yellow.
    Label->SetTransparent(true);
    EXPECT_EQ(PaintControl(Label, clLime)->Pixel(1, 1), clLime);

    Label->SetEnabled(false);
    auto Disabled = PaintControl(Label);
    EXPECT_EQ(Disabled->CountColor(Rect(0, 0, 120, 40), clBlue), 0);
    EXPECT_GT(Disabled->CountColor(Rect(0, 0, 120, 40), SysColorToRGB(clGrayText)), 0);
}

// --- Pictures -------------------------------------------------------------------------------------------

TEST_F(ExtCtrlsTest, ThePictureIsPlacedByStretchProportionalAndCenter) {
    auto* Image = Place<TImage>(0, 0, 100, 100);
    struct TCase {
        int PictureW, PictureH;
        bool Stretch, Proportional, Center;
        TRect Expected;
    };
    // Centring 40x20 in 100x100 leaves (100 - 40) / 2 = 30 and (100 - 20) / 2 = 40. Proportional
    // alone only shrinks: 200x50 becomes 100x25, while 40x20 keeps its size. With stretch it also
    // enlarges, to 100x50. The 50x200 picture becomes 25x100, and its left edge is 75 / 2 = 37 by
    // integer division.
    const TCase Cases[] = {
        {40, 20, false, false, false, Rect(0, 0, 40, 20)},  {40, 20, false, false, true, Rect(30, 40, 70, 60)},
        {40, 20, true, false, false, Rect(0, 0, 100, 100)}, {40, 20, true, true, false, Rect(0, 0, 100, 50)},
        {40, 20, false, true, false, Rect(0, 0, 40, 20)},   {200, 50, false, true, false, Rect(0, 0, 100, 25)},
        {50, 200, false, true, true, Rect(37, 0, 62, 100)}, {300, 300, true, true, true, Rect(0, 0, 100, 100)},
    };
    for (const TCase& Case : Cases) {
        Image->Picture()->Bitmap()->SetSize(Case.PictureW, Case.PictureH);
        Image->SetStretch(Case.Stretch);
        Image->SetProportional(Case.Proportional);
        Image->SetCenter(Case.Center);
        EXPECT_EQ(Image->DestRect(), Case.Expected)
            << Case.PictureW << "x" << Case.PictureH << " stretch " << Case.Stretch << " proportional "
            << Case.Proportional << " center " << Case.Center;
    }
}

TEST_F(ExtCtrlsTest, AnImagePaintsItsPictureAutoSizesToItAndLeavesTransparentPixelsAlone) {
    auto* Image = Place<TImage>(0, 0, 50, 50);
    // Set before the picture arrives, so assigning the bitmap is what must shrink the control from
    // 50x50 to 20x10.
    Image->SetAutoSize(true);
    TBitmap Picture;
    Picture.SetSize(20, 10);
    Picture.Canvas()->Brush()->SetColor(clRed);
    Picture.Canvas()->FillRect(Rect(0, 0, 20, 10));
    Picture.Canvas()->Brush()->SetColor(clFuchsia);
    Picture.Canvas()->FillRect(Rect(0, 5, 20, 10));
    Image->Picture()->SetBitmap(&Picture);
    EXPECT_EQ(Image->BoundsRect(), Rect(0, 0, 20, 10));

    auto Opaque = PaintControl(Image);
    EXPECT_EQ(Opaque->Pixel(10, 2), clRed);
    EXPECT_EQ(Opaque->Pixel(10, 7), clFuchsia);
    // No transparent colour is set here. The fuchsia of the lower half, which includes the bottom
    // left pixel, is the colour left out, and the red half must still be painted.
    Image->SetTransparent(true);
    auto Clear = PaintControl(Image, clLime);
    EXPECT_EQ(Clear->Pixel(10, 2), clRed);
    EXPECT_EQ(Clear->Pixel(10, 7), clLime);
}

// --- Shapes and bevels ----------------------------------------------------------------------------------------

TEST_F(ExtCtrlsTest, ShapesAreDrawnWithPenAndBrushAndSquareKindsCentred) {
    auto* Shape = Place<TShape>(0, 0, 40, 20);
    Shape->Pen()->SetColor(clBlack);
    Shape->Brush()->SetColor(clRed);
    struct TCase {
        TShapeType Type;
        TPoint Outline;
        TPoint Inside;
        TPoint Outside;
    };
    // The control is 40x20, so the square kinds have a side of 20 and span columns 10 to 29. Their
    // left outline is therefore at x 10, and x 5 or 9 is outside. A plain rectangle fills the
    // whole control, so its outside point is (-1, -1), which skips that check.
    const TCase Cases[] = {
        {stRectangle, {0, 0}, {20, 10}, {-1, -1}}, {stSquare, {10, 0}, {20, 10}, {5, 10}},
        {stEllipse, {0, 10}, {20, 10}, {0, 0}},    {stCircle, {10, 10}, {20, 10}, {5, 2}},
        {stRoundRect, {20, 0}, {20, 10}, {0, 0}},  {stRoundSquare, {20, 0}, {20, 10}, {9, 10}},
    };
    for (const TCase& Case : Cases) {
        Shape->SetShape(Case.Type);
        auto Surface = PaintControl(Shape);
        EXPECT_EQ(Surface->Pixel(Case.Outline.X, Case.Outline.Y), clBlack) << int(Case.Type);
        EXPECT_EQ(Surface->Pixel(Case.Inside.X, Case.Inside.Y), clRed) << int(Case.Type);
        if (Case.Outside.X >= 0) {
            EXPECT_EQ(Surface->Pixel(Case.Outside.X, Case.Outside.Y), clWhite) << int(Case.Type);
        }
    }
    Shape->SetShape(stRectangle);
    // A pen of width 3 must lie wholly inside the bounds: columns 0 to 2 are outline and the fill
    // begins at column 3. A pen centred on the edge would lose part of its width.
    Shape->Pen()->SetWidth(3);
    auto Thick = PaintControl(Shape);
    EXPECT_EQ(Thick->Pixel(2, 10), clBlack);
    EXPECT_EQ(Thick->Pixel(3, 10), clRed);
    EXPECT_EQ(ExtentOf(*Thick, clBlack), Rect(0, 0, 40, 20)) << "the whole pen shows inside the control";
    Shape->Pen()->SetStyle(psClear);
    EXPECT_EQ(ExtentOf(*PaintControl(Shape), clBlack), TRect{});
}

TEST_F(ExtCtrlsTest, BevelsShowShadowAndHighlightByShapeAndStyle) {
    auto* Bevel = Place<TBevel>(0, 0, 20, 10);
    const TColor Shadow = SysColorToRGB(clBtnShadow), Light = SysColorToRGB(clBtnHighlight);
    struct TCase {
        TBevelShape Shape;
        TBevelStyle Style;
        TPoint First;  // in the first colour of the style
        TPoint Second; // in the second
        TPoint Blank;
    };
    // In the 20x10 control each line is two pixels thick, one in each colour: the bottom line
    // takes rows 8 and 9, the right line columns 18 and 19. The frame is two rectangles one pixel
    // apart, hence (0, 0) and (1, 1).
    const TCase Cases[] = {
        {bsBox, bsLowered, {0, 0}, {19, 9}, {10, 5}},        {bsBox, bsRaised, {0, 0}, {19, 9}, {10, 5}},
        {bsFrame, bsLowered, {0, 0}, {1, 1}, {10, 5}},       {bsTopLine, bsLowered, {5, 0}, {5, 1}, {5, 2}},
        {bsBottomLine, bsLowered, {5, 8}, {5, 9}, {5, 7}},   {bsLeftLine, bsRaised, {0, 5}, {1, 5}, {2, 5}},
        {bsRightLine, bsLowered, {18, 5}, {19, 5}, {17, 5}},
    };
    for (const TCase& Case : Cases) {
        Bevel->SetShape(Case.Shape);
        Bevel->SetStyle(Case.Style);
        auto Surface = PaintControl(Bevel);
        // Lowered puts the shadow first and the highlight second; raised swaps the two, so one
        // table of points serves both styles.
        const TColor First = Case.Style == bsLowered ? Shadow : Light;
        const TColor Second = Case.Style == bsLowered ? Light : Shadow;
        SCOPED_TRACE(int(Case.Shape));
        EXPECT_EQ(Surface->Pixel(Case.First.X, Case.First.Y), First);
        EXPECT_EQ(Surface->Pixel(Case.Second.X, Case.Second.Y), Second);
        EXPECT_EQ(Surface->Pixel(Case.Blank.X, Case.Blank.Y), clWhite);
    }
    Bevel->SetShape(bsSpacer);
    EXPECT_TRUE(PaintControl(Bevel)->AllColor(Rect(0, 0, 20, 10), clWhite));
}

// --- Panels ---------------------------------------------------------------------------------------------

TEST_F(ExtCtrlsTest, APanelsChildrenAlignInsideItsBevelsAndBorder) {
    auto* Panel = Place<TPanel>(10, 10, 100, 60);
    auto* Child = Place<TPanel>(0, 0, 10, 10, Panel);
    // A child aligned to the client area fills exactly what the panel leaves free, so its bounds
    // reveal the inset. It has to follow each setter below without being aligned again by the
    // test.
    Child->SetAlign(alClient);
    struct TCase {
        TPanelBevel Outer, Inner;
        int BevelWidth, BorderWidth;
        int Inset;
    };
    // The inset is one bevel width for each bevel that is not bvNone, plus the border width. The
    // second case gives 2 + 2 + 3 = 7, so the child spans (7, 7) to (93, 53).
    const TCase Cases[] = {{bvRaised, bvNone, 1, 0, 1}, {bvRaised, bvLowered, 2, 3, 7}, {bvNone, bvNone, 1, 0, 0}};
    for (const TCase& Case : Cases) {
        Panel->SetBevelOuter(Case.Outer);
        Panel->SetBevelInner(Case.Inner);
        Panel->SetBevelWidth(Case.BevelWidth);
        Panel->SetBorderWidth(Case.BorderWidth);
        EXPECT_EQ(Child->BoundsRect(), Rect(Case.Inset, Case.Inset, 100 - Case.Inset, 60 - Case.Inset))
            << "inset " << Case.Inset;
    }
}

TEST_F(ExtCtrlsTest, APanelPaintsItsBevelsColourAndCaption) {
    auto* Panel = Place<TPanel>(10, 10, 100, 40);
    Panel->SetBevelInner(bvLowered);
    // From the edge inwards come one pixel of outer bevel, one of border in the panel's colour and
    // one of inner bevel, which is why pixels 0, 1 and 2 on the diagonal differ.
    Panel->SetBorderWidth(1);
    Panel->SetColor(clYellow);
    Panel->Font()->SetColor(clBlue);
    Panel->SetCaption("Run");
    auto Surface = PaintControl(Panel);
    EXPECT_EQ(Surface->Pixel(0, 0), SysColorToRGB(clBtnHighlight));
    EXPECT_EQ(Surface->Pixel(99, 39), SysColorToRGB(clBtnShadow));
    EXPECT_EQ(Surface->Pixel(1, 1), clYellow) << "border";
    EXPECT_EQ(Surface->Pixel(2, 2), SysColorToRGB(clBtnShadow)) << "inner bevel, lowered";
    const TRect Text = ExtentOf(*Surface, clBlue);
    ASSERT_FALSE(Text.IsEmpty());
    EXPECT_NEAR((Text.Left + Text.Right) / 2.0, 50, 2) << "centred";

    Panel->SetAlignment(taLeftJustify);
    // Bevels and border take the first three pixels, so left-aligned text can begin at column 3;
    // the limit of 5 leaves room for the glyph's own margin.
    EXPECT_LE(ExtentOf(*PaintControl(Panel), clBlue).Left, 5);
}

TEST_F(ExtCtrlsTest, ASingleBorderPanelHasAClientEdgeAndKeepsItsStateWhenItsWindowIsMadeAgain) {
    auto* Panel = Place<TPanel>(10, 10, 100, 40);
    auto* Child = Place<TLabel>(5, 5, 20, 10, Panel);
    Panel->SetCaption("Kept");
    // Set after the caption and the child, so both have to come through the change of window
    // style.
    Panel->SetBorderStyle(bsSingle);
    EXPECT_TRUE(::GetWindowLongA(Panel->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    EXPECT_EQ(Panel->Caption(), "Kept");
    EXPECT_EQ(Child->Parent(), Panel);
    EXPECT_EQ(GetPropText(Panel, "BorderStyle"), "bsSingle");
}

// --- Splitter -------------------------------------------------------------------------------------------

struct TSplitLog : TObject {
    std::vector<std::string> Events;
    // A negative limit accepts every size.
    int Limit = -1;
    void CanResize(TObject*, int& NewSize, bool& Accept) {
        // The proposed size is logged before the answer is decided, so a refused drag still leaves
        // a "can" entry, only without "moved" after it.
        Events.push_back("can " + std::to_string(NewSize));
        Accept = Limit < 0 || NewSize <= Limit;
    }
    void Moved(TObject*) { Events.push_back("moved"); }
};

class SplitterTest : public ExtCtrlsTest {
protected:
    TPanel* Side = nullptr;
    TSplitter* Splitter = nullptr;
    TSplitLog Log;

    // Puts a 100x100 panel on one edge of the form, a splitter against it and a client panel in
    // the remaining room, then binds both splitter events to Log. It may be called again once Side
    // and Splitter have been deleted.
    void Build(TAlign Align) {
        Side = Place<TPanel>(0, 0, 100, 100);
        Side->SetAlign(Align);
        // Placed after the side control on its edge, and as thick as a splitter across it.
        Splitter = new TSplitter(Host.Form());
        Splitter->SetAlign(Align);
        const bool Across = Align == alLeft || Align == alRight;
        // Controls sharing an edge are ordered by position, so the splitter must start farther
        // from that edge than the panel: at 200 for left and top, at 0 for right and bottom. The
        // bounds precede the parent so that the first alignment already sees this order.
        Splitter->SetBounds(Align == alRight ? 0 : 200, Align == alBottom ? 0 : 200, Across ? 3 : 100,
                            Across ? 100 : 3);
        Splitter->SetParent(Host.Form());
        Place<TPanel>(0, 0, 10, 10)->SetAlign(alClient);
        Splitter->OnCanResize = {&Log, &TSplitLog::CanResize};
        Splitter->OnMoved = {&Log, &TSplitLog::Moved};
    }
    // Drags the splitter by Delta along its axis.
    void Drag(int Delta) {
        const bool Across = Splitter->Align() == alLeft || Splitter->Align() == alRight;
        // Mouse positions are relative to the splitter. Press and move differ by Delta along the
        // moving axis only, and the release at (1, 1) must not undo the size reached by the move.
        MouseDown(Splitter, mbLeft, 1, 1);
        MouseMove(Splitter, Across ? 1 + Delta : 1, Across ? 1 : 1 + Delta, {ssLeft});
        MouseUp(Splitter, mbLeft, 1, 1);
    }
};

TEST_F(SplitterTest, DraggingResizesTheControlBeforeItAndTheSplitterFollows) {
    struct TCase {
        TAlign Align;
        int Delta;
        int Expected;
        TCursor Cursor;
    };
    // Right and bottom panels grow when the splitter moves towards smaller coordinates, hence the
    // negative deltas: 100 - (-30) = 130.
    const TCase Cases[] = {{alLeft, 30, 130, crHSplit},
                           {alRight, -30, 130, crHSplit},
                           {alTop, 20, 120, crVSplit},
                           {alBottom, -20, 120, crVSplit}};
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(int(Case.Align));
        Build(Case.Align);
        // One Log serves all four cases, so events of the previous drag must go before the exact
        // comparison below.
        Log.Events.clear();
        Drag(Case.Delta);
        const bool Across = Case.Align == alLeft || Case.Align == alRight;
        EXPECT_EQ(Across ? Side->Width() : Side->Height(), Case.Expected);
        EXPECT_EQ(Splitter->Cursor(), Case.Cursor);
        const TRect S = Splitter->BoundsRect(), P = Side->BoundsRect();
        EXPECT_TRUE(S.Left == P.Right || S.Right == P.Left || S.Top == P.Bottom || S.Bottom == P.Top)
            << "the splitter touches the resized control";
        EXPECT_EQ(Log.Events, (std::vector<std::string>{"can " + std::to_string(Case.Expected), "moved"}));
        // Both must go before the next Build, or the old panel and splitter would still take room
        // on the form. The client panel stays behind with the form.
        delete Side;
        delete Splitter;
    }
}

TEST_F(SplitterTest, TheSizeStaysBetweenMinSizeAndTheRoomLeft) {
    Build(alLeft);
    Splitter->SetAutoSnap(false);
    // Asks for 100 - 90 = 10, which is held at MinSize because snapping is off. The same kind of
    // drag with AutoSnap on, further down, closes the panel to 0 instead.
    Drag(-90);
    EXPECT_EQ(Side->Width(), Splitter->MinSize());
    Drag(1000);
    EXPECT_EQ(Side->Width(), Host->ClientWidth() - Splitter->Width());
    Splitter->SetAutoSnap(true);
    Drag(-1000);
    EXPECT_EQ(Side->Width(), 0) << "snapped";
}

TEST_F(SplitterTest, OnCanResizeCanRefuseAndThenNothingMoves) {
    Build(alLeft);
    // The drag proposes 130, above the limit, so the handler refuses and the width stays 100.
    Log.Limit = 110;
    Drag(30);
    EXPECT_EQ(Side->Width(), 100);
    EXPECT_EQ(Log.Events, (std::vector<std::string>{"can 130"}));
}

// --- Notebook -------------------------------------------------------------------------------------------

struct TPageLog : TObject {
    int Changes = 0;
    void Changed(TObject*) { ++Changes; }
};

TEST_F(ExtCtrlsTest, ANotebookShowsOnePageChosenByIndexOrName) {
    auto* Notebook = Place<TNotebook>(10, 10, 200, 100);
    TPageLog Log;
    Notebook->OnPageChanged = {&Log, &TPageLog::Changed};
    EXPECT_EQ(Notebook->ActivePage(), "Default");
    Notebook->Pages()->SetText("fm\nsm\nbm");
    EXPECT_EQ(Notebook->PageCount(), 3);
    EXPECT_EQ(Notebook->PageIndex(), 0);

    // Page names match regardless of case, so "SM" finds "sm". An unknown name is ignored and
    // leaves the current page, whereas an index out of range throws.
    Notebook->SetActivePage("SM");
    EXPECT_EQ(Notebook->PageIndex(), 1);
    Notebook->SetActivePage("none");
    EXPECT_EQ(Notebook->PageIndex(), 1);
    for (int I = 0; I < Notebook->PageCount(); ++I)
        EXPECT_EQ(Notebook->Page(I)->Visible(), I == 1) << I;
    EXPECT_EQ(Notebook->Page(1)->BoundsRect(), Notebook->ClientRect());
    EXPECT_THROW(Notebook->SetPageIndex(3), EListError);
    // Only the switch to "SM" counts. Replacing the page names, the unknown name and the rejected
    // index raise no event.
    EXPECT_EQ(Log.Changes, 1);

    // Setting the property by name as text must take the same path as the setter, so the index
    // follows and the event is raised once more.
    SetPropText(Notebook, "ActivePage", "bm");
    EXPECT_EQ(GetPropText(Notebook, "PageIndex"), "2");
    EXPECT_EQ(Log.Changes, 2);
}

TEST_F(ExtCtrlsTest, EditingThePageNamesMakesMovesAndFreesPagesWithTheirControls) {
    auto* Notebook = Place<TNotebook>(10, 10, 200, 100);
    Notebook->Pages()->SetText("a\nb\nc");
    TPage* B = Notebook->Page(1);
    auto* OnB = Place<TLabel>(0, 0, 10, 10, B);
    OnB->SetName("OnB");
    Notebook->SetPageIndex(1);

    // The active page is followed as an object, not as an index: "b" was active at 1 and is still
    // active at 0, with the list now b, a, c.
    Notebook->Pages()->Move(1, 0);
    EXPECT_EQ(Notebook->Page(0), B) << "moved, not made again";
    EXPECT_EQ(Notebook->ActivePage(), "b");
    Notebook->Pages()->SetStrings(0, "B2");
    EXPECT_EQ(B->Caption(), "B2");

    // Deletes the active page. Its label goes too, although the form owns it, and "a", which
    // slides into index 0, becomes the active and visible page.
    Notebook->Pages()->Delete(0);
    EXPECT_EQ(Host->FindComponent("OnB"), nullptr) << "the page's controls go with it";
    EXPECT_EQ(Notebook->PageIndex(), 0);
    EXPECT_EQ(Notebook->ActivePage(), "a");
    EXPECT_TRUE(Notebook->Page(0)->Visible());
    Notebook->Pages()->Clear();
    EXPECT_EQ(Notebook->PageIndex(), -1);
    EXPECT_EQ(Notebook->ActivePage(), "");
}

// A page not shown has no window until it is first chosen; then it and its controls show what was put into them
// meanwhile, at their places, in front of the page before. Asking for a handle on a hidden page still gets one.
TEST_F(ExtCtrlsTest, AHiddenPageGetsItsWindowWhenFirstChosenWithWhatWasPutOnIt) {
    // The form's window must exist first, so that the notebook and its shown page get theirs on
    // being placed. Otherwise the missing window of page 1 would prove nothing.
    Host->HandleNeeded();
    auto* Notebook = Place<TNotebook>(10, 10, 200, 100);
    Notebook->Pages()->SetText("a\nb\nc");
    auto* OnB = Place<TListBox>(0, 0, 10, 10, Notebook->Page(1));
    OnB->SetAlign(alClient);
    OnB->Items()->Add("kept while hidden");
    ASSERT_TRUE(Notebook->HandleAllocated());
    EXPECT_TRUE(Notebook->Page(0)->HandleAllocated());
    EXPECT_FALSE(Notebook->Page(1)->HandleAllocated());
    EXPECT_FALSE(OnB->HandleAllocated());

    Notebook->SetPageIndex(1);
    ASSERT_TRUE(OnB->HandleAllocated());
    EXPECT_TRUE(::IsWindowVisible(OnB->Handle()));
    EXPECT_EQ(::GetParent(Notebook->Page(1)->Handle()), Notebook->Handle());
    EXPECT_EQ(OnB->BoundsRect(), Notebook->ClientRect());
    // Asks the native list itself, so this shows that the item added before the window existed was
    // handed over when it was made.
    EXPECT_EQ(::SendMessageA(OnB->Handle(), LB_GETCOUNT, 0, 0), 1);
    // The topmost visible child at the notebook's middle must be the new page, not the one it
    // replaced.
    POINT Middle{Notebook->Width() / 2, Notebook->Height() / 2};
    EXPECT_EQ(::ChildWindowFromPointEx(Notebook->Handle(), Middle, CWP_SKIPINVISIBLE), Notebook->Page(1)->Handle());
    Notebook->SetPageIndex(0);
    EXPECT_FALSE(::IsWindowVisible(OnB->Handle()));

    auto* OnC = Place<TListBox>(0, 0, 10, 10, Notebook->Page(2));
    EXPECT_NE(OnC->Handle(), nullptr);
    EXPECT_EQ(::GetParent(OnC->Handle()), Notebook->Page(2)->Handle());
    EXPECT_FALSE(::IsWindowVisible(OnC->Handle())) << "made on asking, still on a hidden page";
}

// --- Scroll box -----------------------------------------------------------------------------------------

class ScrollBoxTest : public ExtCtrlsTest {
protected:
    TScrollBox* Box = nullptr;
    TPanel* Far = nullptr;

    void SetUp() override {
        Box = Place<TScrollBox>(10, 10, 185, 100);
        // Without a border the client area loses nothing to one, so the numbers below follow
        // directly from the bounds.
        Box->SetBorderStyle(bsNone);
        // Its bottom edge at 200 + 50 = 250 sets the vertical range, and its right edge at 60 fits
        // the width of 185, so only the vertical bar is needed.
        Far = Place<TPanel>(10, 200, 50, 50, Box);
    }
    // Reads the native bar, to check that what Windows shows agrees with the box's own scroll bar
    // object.
    SCROLLINFO BarInfo(int Bar) {
        SCROLLINFO Info{};
        Info.cbSize = sizeof Info;
        Info.fMask = SIF_ALL;
        ::GetScrollInfo(Box->Handle(), Bar, &Info);
        return Info;
    }
};

TEST_F(ScrollBoxTest, TheRangeFollowsTheChildrenAndThePositionMovesThem) {
    TControlScrollBar* Vert = Box->VertScrollBar();
    EXPECT_EQ(Vert->Range(), 250);
    EXPECT_TRUE(Vert->IsScrollBarVisible());
    EXPECT_FALSE(Box->HorzScrollBar()->IsScrollBarVisible());
    // The native maximum is inclusive, so a range of 250 runs from 0 to 249.
    EXPECT_EQ(BarInfo(SB_VERT).nMax, 249);
    EXPECT_EQ(static_cast<int>(BarInfo(SB_VERT).nPage), Box->ClientHeight());

    Vert->SetPosition(100);
    EXPECT_EQ(Far->Top(), 100);
    EXPECT_EQ(BarInfo(SB_VERT).nPos, 100);
    // The position is clamped to the range less the client height, so the last page stays full.
    Vert->SetPosition(1000);
    EXPECT_EQ(Vert->Position(), 250 - Box->ClientHeight());
    EXPECT_EQ(Vert->Range(), 250) << "scrolling keeps the range";
    Vert->SetPosition(0);
    EXPECT_EQ(Far->Top(), 200);

    Vert->SetPosition(100);
    // Top is relative to the scrolled view: 100 - 150 = -50 on screen is 50 in the content, so the
    // panel now ends at 100. That fits the box, so nothing is left to scroll.
    Far->SetTop(Far->Top() - 150);
    EXPECT_EQ(Vert->Position(), 0) << "content that shrank scrolls back";
    EXPECT_FALSE(Vert->IsScrollBarVisible());
}

TEST_F(ScrollBoxTest, ItsOwnScrollBarsScrollByLinePageAndThumb) {
    TControlScrollBar* Vert = Box->VertScrollBar();
    const int Page = Box->ClientHeight();
    struct TCase {
        WORD Code;
        bool Tracking;
        int From;
        int Expected;
    };
    // A line is 8 pixels and a page is the client height. Thumb tracking moves the box only when
    // Tracking is on, while the final thumb position is taken either way.
    const TCase Cases[] = {{SB_LINEDOWN, false, 0, 8},    {SB_LINEUP, false, 8, 0},
                           {SB_PAGEDOWN, false, 0, Page}, {SB_BOTTOM, false, 0, 250 - Page},
                           {SB_TOP, false, 30, 0},        {SB_THUMBTRACK, false, 0, 0},
                           {SB_THUMBTRACK, true, 0, 40},  {SB_THUMBPOSITION, false, 0, 40}};
    for (const TCase& Case : Cases) {
        // Must come before the native bar is put at 40, since setting the position also writes the
        // native one.
        Vert->SetPosition(Case.From);
        Vert->SetTracking(Case.Tracking);
        // Outside a drag the system reports the bar's own position as the thumb's: the bar is put at 40.
        SCROLLINFO Info{sizeof Info, SIF_POS, 0, 0, 0, 40, 0};
        ::SetScrollInfo(Box->Handle(), SB_VERT, &Info, FALSE);
        ::SendMessageA(Box->Handle(), WM_VSCROLL, Case.Code, 0);
        EXPECT_EQ(Vert->Position(), Case.Expected) << "code " << Case.Code;
    }
}

TEST_F(ScrollBoxTest, ScrollInViewBringsAChildInWithoutLosingItsNearEdge) {
    TControlScrollBar* Vert = Box->VertScrollBar();
    Box->ScrollInView(Far);
    // The panel lies below the view, so the box scrolls just far enough for its bottom edge to
    // meet the client's bottom.
    EXPECT_EQ(Far->Top() + Far->Height(), Box->ClientHeight());
    auto* Tall = Place<TPanel>(100, 300, 20, 500, Box);
    Box->ScrollInView(Tall);
    EXPECT_EQ(Tall->Top(), 0) << "taller than the box: its top edge shows";
    // The range itself is past the last valid position, so this scrolls to the very end and leaves
    // Far above the view. It must then come back with its top edge at 0.
    Vert->SetPosition(Vert->Range());
    Box->ScrollInView(Far);
    EXPECT_EQ(Far->Top(), 0);
}

TEST_F(ScrollBoxTest, WithoutAutoScrollTheRangeIsWhatCodeSets) {
    // Setting the range by hand switches AutoScroll off, so moving the child afterwards no longer
    // recalculates it.
    Box->VertScrollBar()->SetRange(1000);
    EXPECT_FALSE(Box->AutoScroll());
    Far->SetTop(5);
    EXPECT_EQ(Box->VertScrollBar()->Range(), 1000);
    EXPECT_EQ(GetPropText(Box, "AutoScroll"), "False");
}

} // namespace
