// Tests of item viewers: how items of each kind measure in toolbars and menus (from the font in use),
// where a split button's parts lie, what hint an item gives, and the classic painting of toolbar buttons
// and menu rows, read back from a DIB.
#include "tests/toolbars/win/BarViewTestSupport.h"

#include "toolbars/BarCommon.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace bartest;
using testhost::TDibSurface;

namespace {

// Builds toolbar and menu views on a test host, adds items to them and asks the view for the
// viewer that stands for an item. The measuring and hint tests query that viewer directly. The
// painting tests draw the whole view to a surface and compare pixels at places computed from the
// viewer's bounds. Each test starts with a new fixture, so items, orientation and selection don't
// carry over, but within a test they pile up in the shared views. A surface holds the state at the
// moment of painting, so options and selection must be set before it is taken.
class ViewerTest : public ::testing::Test {
public:
    // The image is 16 wide and 20 high so that swapping width and height would change the expected
    // sizes, and solid red so that one pixel is enough to recognise it when painted.
    ViewerTest() {
        Images.SetWidth(16);
        Images.SetHeight(20);
        TBitmap Red;
        Red.SetSize(16, 20);
        Red.Canvas()->Brush()->SetColor(clRed);
        Red.Canvas()->FillRect({0, 0, 16, 20});
        Images.Add(&Red, nullptr);
    }

    // The size the item's viewer asks for in a toolbar or a menu view.
    TSize Measure(TBarCustomItem* Item, TViewHost* In) {
        // Nothing is drawn here. The 1 by 1 surface only supplies a device context in which the
        // viewer can measure text with the toolbar font.
        TDibSurface Surface(1, 1);
        TCanvas Canvas;
        Canvas.SetHandle(Surface.DC());
        Canvas.Font()->Assign(DefaultToolbarFont());
        int Width = 0;
        int Height = 0;
        In->View()->Find(Item)->CalcSize(&Canvas, Width, Height);
        // The canvas only borrows the surface's device context, so it lets go of it before the
        // surface is destroyed.
        Canvas.SetHandle(nullptr);
        return {Width, Height};
    }
    // The item, showing the first image of the test's list.
    TBarCustomItem* WithImage(TBarCustomItem* Item) {
        // The item refers to the fixture's own list. Returning the item lets a call wrap AddItem
        // in a single expression.
        Item->SetImages(&Images);
        Item->SetImageIndex(0);
        return Item;
    }

    TPinnedSystem System;
    // Members are constructed in the order they are declared, so the host must stay above the two
    // views that are built on its form.
    testhost::THost Host;
    TViewHost* Bar = new TViewHost(Host.Form());
    TViewHost* Menu = new TViewHost(Host.Form(), false);
    TImageList Images{nullptr};
};

// --- Measuring --------------------------------------------------------------------------------------------------

TEST_F(ViewerTest, ItemsMeasureFromTheFontInUse) {
    const TEXTMETRICA Metrics = ViewFontMetrics();
    const int Text = TextWidth("&Build");
    // A menu row is the text height plus leading and 4 pixels. With images it is at least 23, the
    // image height of 20 plus 3.
    const int Row = Metrics.tmHeight + Metrics.tmExternalLeading + 4;
    const int ImageRow = std::max(Row, 20 + 3);
    // The column's 19 pixels (16 + 3) grow in proportion when the text makes the row taller than
    // 23. A row of 23 gives 19, and a row of 26 gives 19 * 26 / 23, rounded to 21.
    const int ImageColumn = ::MulDiv(16 + 3, ImageRow, 20 + 3);
    struct TCase {
        const char* Name;
        bool InMenu;
        // Takes the host as an argument so that the item is created in the same view it is
        // measured in.
        std::function<TBarCustomItem*(TViewHost*)> Make;
        TSize Expected;
    };
    // A toolbar caption adds 12 to the text width and 6 to its height. A menu caption adds a row
    // height on either side plus 6. A shortcut, split from the caption by the tab, adds its own
    // width and Row - 6, so the sixes cancel and the total is both texts plus three rows. A menu
    // separator is two thirds of the text height rounded up: 13 gives 26 / 3, so 9.
    const TCase Cases[] = {
        {"toolbar caption",
         false,
         [](TViewHost* H) { return H->AddItem("&Build"); },
         {Text + 12, Metrics.tmHeight + 6}},
        {"toolbar image without caption",
         false,
         [this](TViewHost* H) { return WithImage(H->AddItem("")); },
         {6 + 16 + 1, 20 + 6}},
        {"toolbar split button",
         false,
         [](TViewHost* H) {
             // The split button's arrow part adds 11 pixels to the width of the plain caption and
             // leaves the height alone.
             return H->AddItem("&Build", {tbsfSubmenu, tbsfSplitButton});
         },
         {Text + 12 + 11, Metrics.tmHeight + 6}},
        {"toolbar drop-down arrow",
         false,
         [](TViewHost* H) {
             // Without the split style the arrow takes only 8 extra pixels, as it has no separate
             // part of its own.
             TBarCustomItem* Item = H->AddItem("&Build", {tbsfSubmenu});
             Item->SetOptions({tboDropdownArrow});
             return Item;
         },
         {Text + 12 + 8, Metrics.tmHeight + 6}},
        {"toolbar image above caption",
         false,
         [this](TViewHost* H) {
             // Stacked, the wider of caption and image decides the width, while the two heights
             // add up.
             TBarCustomItem* Item = WithImage(H->AddItem("&Build"));
             Item->SetOptions({tboImageAboveCaption});
             return Item;
         },
         {std::max(Text + 12, 16 + 7), 6 + static_cast<int>(Metrics.tmHeight) + 20}},
        {"toolbar separator", false, [](TViewHost* H) { return H->AddSeparator(); }, {6, 6}},
        {"menu caption", true, [](TViewHost* H) { return H->AddItem("&Build"); }, {Text + 2 * Row + 6, Row}},
        {"menu caption with shortcut",
         true,
         [](TViewHost* H) { return H->AddItem("&Build\tF9"); },
         {Text + 2 * Row + 6 + TextWidth("F9") + Row - 6, Row}},
        {"menu with images",
         true,
         [this](TViewHost* H) { return WithImage(H->AddItem("&Build")); },
         {Text + ImageColumn + 6 + ImageRow, ImageRow}},
        {"menu separator",
         true,
         [](TViewHost* H) { return H->AddSeparator(); },
         {0, DivideRoundingUp(2 * Metrics.tmHeight, 3)}},
    };
    for (const TCase& Case : Cases) {
        TViewHost* In = Case.InMenu ? Menu : Bar;
        // Each item is measured straight after it is added, before later cases put more items in
        // the same view.
        EXPECT_EQ(Measure(Case.Make(In), In), Case.Expected) << Case.Name;
    }
}

TEST_F(ViewerTest, AVerticalToolbarTurnsCaptionsAndArrows) {
    Bar->View()->SetOrientation(tbvoVertical);
    const TEXTMETRICA Metrics = ViewFontMetrics();
    // A rotated caption swaps the horizontal size: text height plus 6 becomes the width, and text
    // width plus 12 the height.
    TBarCustomItem* Turned = Bar->AddItem("&Build");
    TBarCustomItem* Upright = Bar->AddItem("&Build", {tbsfSubmenu});
    // With rotation off, the caption keeps its horizontal width, and the arrow's 8 pixels go to
    // the height instead.
    Upright->SetOptions({tboNoRotation, tboDropdownArrow});
    EXPECT_TRUE(Bar->View()->Find(Turned)->IsRotated());
    EXPECT_EQ(Measure(Turned, Bar), (TSize{6 + static_cast<int>(Metrics.tmHeight), 6 + TextWidth("&Build") + 6}));
    EXPECT_EQ(Measure(Upright, Bar), (TSize{TextWidth("&Build") + 12, static_cast<int>(Metrics.tmHeight) + 6 + 8}))
        << "the drop-down arrow goes below";
}

// --- Parts, hints -------------------------------------------------------------------------------------------------

TEST_F(ViewerTest, OnlyTheButtonPartOfASplitButtonClicks) {
    TBarCustomItem* Split = Bar->AddItem("Split", {tbsfSubmenu, tbsfSplitButton});
    TBarCustomItem* Submenu = Bar->AddItem("Sub", {tbsfSubmenu});
    TBarCustomItem* Plain = Bar->AddItem("Plain");
    // Lays the items out first, because the bounds read below depend on it.
    Bar->View()->ValidatePositions();
    TBarItemViewer* Viewer = Bar->View()->Find(Split);
    const int Width = Viewer->BoundsRect().Width();
    // Points count from the viewer's own left edge, and the arrow part is the last 11 pixels. In a
    // button 60 wide, x = 48 is the last pixel that clicks and x = 49 the first that doesn't.
    EXPECT_TRUE(Viewer->IsPtInButtonPart(Width - 12, 3));
    EXPECT_FALSE(Viewer->IsPtInButtonPart(Width - 11, 3));
    // A submenu item without the split style has no button part at all, even near its top left
    // corner.
    EXPECT_FALSE(Bar->View()->Find(Submenu)->IsPtInButtonPart(1, 1));
    EXPECT_TRUE(Bar->View()->Find(Plain)->IsPtInButtonPart(1, 1));
}

TEST_F(ViewerTest, HintsComeFromTheHintOrTheCaption) {
    struct TCase {
        const char* Caption;
        const char* Hint;
        TBarItemStyleFlags Flags;
        TBarItemOptions Options;
        const char* Expected;
    };
    // A hint taken from the caption loses the ampersand and a trailing "..." or colon. An explicit
    // hint wins, but only up to the bar character. An item that just opens a submenu gets no
    // automatic hint, whereas a split button does, and tboNoAutoHint turns it off.
    const TCase Cases[] = {
        {"&Open...", "", {}, {}, "Open"},
        {"Find &what:", "", {}, {}, "Find what"},
        {"&Open", "Open a file|Opens a file from disk", {}, {}, "Open a file"},
        {"&Recent", "", {tbsfSubmenu}, {}, ""},
        {"&Run", "", {tbsfSubmenu, tbsfSplitButton}, {}, "Run"},
        {"&Quiet", "", {}, {tboNoAutoHint}, ""},
    };
    for (const TCase& Case : Cases) {
        TBarCustomItem* Item = Bar->AddItem(Case.Caption, Case.Flags);
        Item->SetHint(Case.Hint);
        Item->SetOptions(Case.Options);
        EXPECT_EQ(Bar->View()->Find(Item)->GetHintText(), Case.Expected) << Case.Caption;
    }
}

// --- Painting -------------------------------------------------------------------------------------------------------

class ViewerPaintTest : public ViewerTest {
public:
    TRect R(TViewHost* In, TBarCustomItem* Item) { return In->View()->Find(Item)->BoundsRect(); }
    // Pixels read back are plain RGB values, so system colour constants must be resolved before
    // comparing.
    static TColor Sys(TColor Color) { return ColorToRGB(Color); }
};

TEST_F(ViewerPaintTest, ToolbarButtonsShowTheirStateInTheirEdges) {
    TBarCustomItem* Hot = Bar->AddItem("Hot");
    TBarCustomItem* Checked = Bar->AddItem("Checked");
    Checked->SetChecked(true);
    TBarCustomItem* Plain = Bar->AddItem("Plain");
    TBarCustomItem* Split = Bar->AddItem("Split", {tbsfSubmenu, tbsfSplitButton});
    Bar->View()->ValidatePositions();
    struct TCase {
        const char* Name;
        TBarCustomItem* Item;
        bool Select;
        TColor TopLeft;
        TColor BottomRight;
    };
    const TCase Cases[] = {
        {"hot", Hot, true, clBtnHighlight, clBtnShadow},
        {"checked", Checked, false, clBtnShadow, clBtnHighlight},
        {"plain", Plain, false, clBtnFace, clBtnFace},
        {"split button, hot", Split, true, clBtnHighlight, clBtnShadow},
    };
    for (const TCase& Case : Cases) {
        // Passing nullptr clears the selection left by the previous case, so the checked and plain
        // buttons are painted without a hot item.
        Bar->View()->Select(Case.Select ? Bar->View()->Find(Case.Item) : nullptr, false);
        auto Surface = Bar->PaintToSurface();
        const TRect B = R(Bar, Case.Item);
        // Samples the middle of the left and top edges, then the bottom edge 3 pixels in, away
        // from the corners where light and dark edges meet. A checked button has the hot button's
        // colours reversed, and a plain one shows bare face colour.
        EXPECT_EQ(Surface->Pixel(B.Left, B.Top + B.Height() / 2), Sys(Case.TopLeft)) << Case.Name;
        EXPECT_EQ(Surface->Pixel(B.Left + B.Width() / 2, B.Top), Sys(Case.TopLeft)) << Case.Name;
        EXPECT_EQ(Surface->Pixel(B.Left + 3, B.Bottom - 1), Sys(Case.BottomRight)) << Case.Name;
    }
    // The checked face is dithered inside its edge; the split button's arrow part has an edge of its own.
    Bar->View()->Select(Bar->View()->Find(Split), false);
    auto Surface = Bar->PaintToSurface();
    const TRect C = R(Bar, Checked);
    // True when exactly one of two neighbouring pixels has the highlight colour, so it holds
    // whichever colour the dither pattern starts with.
    EXPECT_EQ(Surface->Pixel(C.Left + 2, C.Top + 2) == Sys(clBtnHighlight),
              Surface->Pixel(C.Left + 3, C.Top + 2) != Sys(clBtnHighlight));
    const TRect S = R(Bar, Split);
    // The drawn border falls on the same 12 and 11 pixel boundary that IsPtInButtonPart uses for
    // clicks.
    EXPECT_EQ(Surface->Pixel(S.Right - 12, S.Top + 3), Sys(clBtnShadow)) << "the button part's right edge";
    EXPECT_EQ(Surface->Pixel(S.Right - 11, S.Top + 3), Sys(clBtnHighlight)) << "the arrow part's left edge";
}

TEST_F(ViewerPaintTest, ADropDownArrowIsAFilledTriangle) {
    TBarCustomItem* Item = Bar->AddItem("Go", {tbsfSubmenu});
    Item->SetOptions({tboDropdownArrow});
    auto Surface = Bar->PaintToSurface();
    const TRect B = R(Bar, Item);
    // The 8-pixel strip ending 3 pixels before the right edge.
    const int CX = ((B.Right - 11) + (B.Right - 3)) / 2;
    const int CY = (B.Top + B.Bottom) / 2;
    const TColor Text = ColorToRGB(clBtnText);
    // Points on the triangle: both ends of its 5-pixel top row, the centre, and the tip one row
    // below. With a right edge of 60, the centre column is (49 + 57) / 2 = 53.
    for (TPoint P : {TPoint{CX - 2, CY - 1}, TPoint{CX + 2, CY - 1}, TPoint{CX, CY}, TPoint{CX, CY + 1}})
        EXPECT_EQ(Surface->Pixel(P.X, P.Y), Text) << P.X - CX << "," << P.Y - CY;
    // Points just outside it. The one two pixels left of the tip rules out a filled rectangle, and
    // the others bound the shape at the left, below and above.
    for (TPoint P : {TPoint{CX - 3, CY - 1}, TPoint{CX - 2, CY + 1}, TPoint{CX, CY + 2}, TPoint{CX, CY - 2}})
        EXPECT_NE(Surface->Pixel(P.X, P.Y), Text) << P.X - CX << "," << P.Y - CY;
}

TEST_F(ViewerPaintTest, DisabledItemsOnAButtonFaceAreEmbossed) {
    // Both items have the same caption, so any difference in colours comes from the enabled state.
    TBarCustomItem* Enabled = Bar->AddItem("Wide caption");
    TBarCustomItem* Disabled = Bar->AddItem("Wide caption");
    Disabled->SetEnabled(false);
    auto Surface = Bar->PaintToSurface();
    // Counts only inside the item's own bounds, so that its neighbour's pixels don't mix in.
    auto Count = [&](TBarCustomItem* Item, TColor Color) {
        return Surface->CountColor(R(Bar, Item), ColorToRGB(Color));
    };
    EXPECT_GT(Count(Enabled, clBtnText), 0);
    EXPECT_EQ(Count(Enabled, clBtnHighlight), 0);
    EXPECT_EQ(Count(Disabled, clBtnText), 0);
    EXPECT_GT(Count(Disabled, clBtnHighlight), 0) << "a highlight copy one pixel down and right";
    EXPECT_GT(Count(Disabled, clBtnShadow), 0) << "under the shadow-coloured text";
}

TEST_F(ViewerPaintTest, MenuRowsShowHighlightChecksAndImageFrames) {
    Menu->SetColor(clMenu);
    TBarCustomItem* Checked = Menu->AddItem("Checked");
    Checked->SetChecked(true);
    TBarCustomItem* CheckedImage = Menu->AddItem("Image");
    CheckedImage->SetChecked(true);
    WithImage(CheckedImage);
    TBarCustomItem* Selected = Menu->AddItem("Selected");
    Menu->View()->ValidatePositions();
    // Selects the third row only, leaving the two checked rows in their normal colours.
    Menu->View()->Select(Menu->View()->Find(Selected), false);
    auto Surface = Menu->PaintToSurface();
    // The check mark sits in the middle of the sunken image column, moved one pixel down and right.
    const TRect C = R(Menu, Checked);
    // Without an image the column is as wide as the row is high. For a row 17 high at the origin,
    // the mark's point is x = (1 + 18) / 2 - 2 = 7 and y = 9 + 1 = 10.
    const int Column = C.Height();
    const int CX = (C.Left + 1 + C.Left + Column + 1) / 2 - 2;
    const int CY = (C.Top + 1 + C.Bottom + 1) / 2 + 1;
    EXPECT_EQ(Surface->Pixel(CX, CY), Sys(clBtnText)) << "the check mark";
    // Four pixels right and four up from the first point, on the mark's rising stroke.
    EXPECT_EQ(Surface->Pixel(CX + 4, CY - 4), Sys(clBtnText));
    EXPECT_EQ(Surface->Pixel(C.Left, C.Top), Sys(clBtnShadow)) << "the sunken column";
    // With an image the image shows in the frame, and no check mark.
    const TRect I = R(Menu, CheckedImage);
    EXPECT_EQ(Surface->Pixel(I.Left, I.Top), Sys(clBtnShadow));
    const int ImageColumn = ::MulDiv(16 + 3, I.Height(), 20 + 3);
    // The count stops at the column's edge because the caption beside it may use the same text
    // colour.
    EXPECT_EQ(Surface->CountColor({I.Left, I.Top, I.Left + ImageColumn, I.Bottom}, Sys(clBtnText)), 0)
        << "no check mark in the image column";
    // The middle of the column, with the same one-pixel shift as the check mark. For a row 23 high
    // at the origin that is (10, 12), well inside the red image.
    EXPECT_EQ(Surface->Pixel((I.Left + 1 + I.Left + 1 + ImageColumn) / 2, (I.Top + 1 + I.Bottom + 1) / 2),
              ColorToRGB(clRed));
    // A selected row is filled with the highlight colour right of its (empty) image column.
    const TRect S = R(Menu, Selected);
    // This row has neither check nor image, so the fill is expected even one pixel from its left
    // edge. Right and bottom are exclusive, so the second point also lies one pixel inside.
    EXPECT_EQ(Surface->Pixel(S.Left + 1, S.Top + 1), Sys(clHighlight));
    EXPECT_EQ(Surface->Pixel(S.Right - 2, S.Bottom - 2), Sys(clHighlight));
}

} // namespace
