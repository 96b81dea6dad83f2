// The flat buttons probed in a DIB: the push button's frame at rest, without border, under the mouse, pressed
// and as the focused default button; its margin rule; the speed buttons' frames and their groups.
#include "controls/FlatButtons.h"

#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

using namespace testhost;

namespace {

// Places buttons of one fixed size on the form, so that a single pair of pixels on the left edge
// tells which frame was drawn.
class FlatButtonsTest : public ::testing::Test {
protected:
    THost Host;

    template <class T> T* Place(int Left, int Top) {
        auto* Button = new T(Host.Form());
        Button->SetBounds(Left, Top, 75, 25);
        Button->SetParent(Host.Form());
        Button->SetBorderColor(clRed);
        Button->SetCaption("OK");
        return Button;
    }

    // The left edge at mid-height: the outer pixel and the one inside it.
    static std::pair<TColor, TColor> LeftEdge(TControl* Control) {
        // Waiting messages are handled first, so changes of focus and state have taken effect
        // before the control is painted. Row 12 is the middle of the 25 pixel height, and the lime
        // ground would show wherever the button paints nothing.
        Pump();
        auto Surface = PaintControl(Control, clLime);
        return {Surface->Pixel(0, 12), Surface->Pixel(1, 12)};
    }
};

} // namespace

TEST_F(FlatButtonsTest, APushButtonsFrameFollowsBorderMouseAndPress) {
    auto* Button = Place<TFlatButton>(10, 10);
    // A second button takes the focus, since a focused button would not show its frame at rest.
    Place<TFlatButton>(10, 50)->SetFocus();
    EXPECT_EQ(LeftEdge(Button), std::make_pair(clRed, SysColorToRGB(clBtnFace))) << "at rest";
    Button->SetShowBorder(false);
    EXPECT_EQ(LeftEdge(Button).first, SysColorToRGB(clBtnFace)) << "no frame at all";
    // The border stays switched off, so the raised edge comes from the mouse alone.
    Button->Perform(CM_MOUSEENTER);
    EXPECT_EQ(LeftEdge(Button), std::make_pair(SysColorToRGB(cl3DLight), SysColorToRGB(clBtnHighlight)))
        << "raised under the mouse";
    Button->Perform(CM_MOUSELEAVE);
    // BM_SETSTATE sets the pressed look without a click. The hover is ended first, so the two
    // looks are not mixed.
    Button->Perform(BM_SETSTATE, TRUE);
    EXPECT_EQ(LeftEdge(Button), std::make_pair(SysColorToRGB(clWindowFrame), SysColorToRGB(clBtnShadow))) << "pressed";
    Button->Perform(BM_SETSTATE, FALSE);
}

TEST_F(FlatButtonsTest, TheFocusedDefaultButtonShowsTheWindowFrameOutline) {
    auto* Button = Place<TFlatButton>(10, 10);
    Button->SetDefault(true);
    Button->SetFocus();
    EXPECT_TRUE(Button->IsDefaultLook());
    EXPECT_EQ(LeftEdge(Button), std::make_pair(SysColorToRGB(clWindowFrame), SysColorToRGB(clBtnHighlight)));
}

TEST_F(FlatButtonsTest, MarginBelowMinusOneIsIgnored) {
    auto* Button = Place<TFlatButton>(10, 10);
    Button->SetMargin(3);
    // The refused value must leave the earlier 3 in place, while -1, the lowest one allowed, is
    // taken.
    Button->SetMargin(-5);
    EXPECT_EQ(Button->Margin(), 3);
    Button->SetMargin(-1);
    EXPECT_EQ(Button->Margin(), -1);
    EXPECT_EQ(GetPropText(Button, "Version"), "1.26");
}

TEST_F(FlatButtonsTest, SpeedButtonsFrameAndGroup) {
    TFlatSpeedButton* Buttons[3];
    for (int i = 0; i < 3; ++i) {
        Buttons[i] = Place<TFlatSpeedButton>(10 + 80 * i, 10);
        Buttons[i]->SetTransparent(false);
    }
    EXPECT_EQ(LeftEdge(Buttons[0]).first, clRed);
    // The button has no group index yet, so the request is dropped.
    Buttons[0]->SetDown(true);
    EXPECT_FALSE(Buttons[0]->Down()) << "no group, never down";

    for (TFlatSpeedButton* Button : Buttons)
        Button->SetGroupIndex(1);
    // Within one group, pressing the third button must release the first.
    Buttons[0]->SetDown(true);
    Buttons[2]->SetDown(true);
    EXPECT_FALSE(Buttons[0]->Down());
    EXPECT_TRUE(Buttons[2]->Down());
    Buttons[2]->SetDown(false);
    EXPECT_TRUE(Buttons[2]->Down()) << "a down button stays down without AllowAllUp";
    EXPECT_EQ(LeftEdge(Buttons[2]), std::make_pair(SysColorToRGB(clBtnHighlight), SysColorToRGB(clBtnFace)))
        << "sunk, not hot";

    Buttons[1]->SetBorderStyle(bbStandard);
    EXPECT_EQ(LeftEdge(Buttons[1]).first, SysColorToRGB(clBtnHighlight)) << "the standard raised frame at rest";
}

TEST_F(FlatButtonsTest, AGlyphWithoutHeightLeavesTheImageCountAlone) {
    auto* Button = Place<TFlatButton>(10, 10);
    TBitmap Strip;
    Strip.SetSize(32, 16);
    Button->SetGlyph(&Strip);
    // The count follows from the strip's shape: 32 wide by 16 high makes two square images.
    EXPECT_EQ(Button->NumGlyphs(), 2);
    TBitmap Flat;
    // With a height of 0 there is nothing to divide the width by, so the count must stay at 2, and
    // it must stay there when the glyph is removed as well.
    Flat.SetSize(32, 0);
    Button->SetGlyph(&Flat);
    Button->SetGlyph(nullptr);
    EXPECT_EQ(Button->NumGlyphs(), 2);
    // Nothing is compared here; painting only has to get through without a glyph while the count
    // is still 2.
    PaintControl(Button);
}
