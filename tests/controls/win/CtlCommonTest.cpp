// The framed controls' common parts: the frame painters (colours per style, the rectangle each leaves, the sides
// they keep to), the text routines, and the frame controller pushing its settings by property name.
#include "controls/CtlCommon.h"
#include "controls/CtlCmboBx.h"

#include "platform/win/ExtCtrls.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

using namespace testhost;

namespace {

// Differs from the red, blue and white the tests paint with, so a pixel still of this colour was
// not touched by a painter given those.
constexpr TColor Background = 0x00FF00;

struct TPainted {
    std::unique_ptr<TDibSurface> Surface;
    TRect Inside;
};

// Runs a painter on a 20 by 20 surface and keeps the pixels with the rectangle it returned. The
// canvas lets go of the DC while the surface is still there; the surface then moves out to the
// caller.
template <class Paint> TPainted PaintOnSurface(Paint Painter) {
    auto Surface = std::make_unique<TDibSurface>(20, 20, Background);
    TCanvas Canvas;
    Canvas.SetHandle(Surface->DC());
    const TRect Inside = Painter(&Canvas, Rect(0, 0, 20, 20));
    Canvas.SetHandle(nullptr);
    return {std::move(Surface), Inside};
}

} // namespace

TEST(CtlFramePainting, EachStyleTakesItsColoursAndLeavesItsInnerRectangle) {
    // Shrink is the number of pixels a full frame takes on each side. The colours are read in row
    // 10, clear of the top and bottom edges, at x 0, 19 and 1.
    struct TCase {
        TFrameStyle Style;
        int Shrink;
        TColor OuterLeft, OuterRight, InnerLeft;
    };
    // A one-pixel style leaves x 1 unpainted, hence Background there. fsGroove and fsBump are one
    // pattern with its two colours swapped: shadow then highlight from the left edge, or highlight
    // then shadow.
    const TCase Cases[] = {
        {fsNone, 0, Background, Background, Background},
        {fsFlat, 1, clWindowFrame, clWindowFrame, Background},
        {fsGroove, 2, clBtnShadow, clBtnHighlight, clBtnHighlight},
        {fsBump, 2, clBtnHighlight, clBtnShadow, clBtnShadow},
        {fsLowered, 2, clBtnShadow, clBtnHighlight, clBtnText},
        {fsButtonDown, 2, clBtnText, clBtnText, clBtnShadow},
        {fsRaised, 2, cl3DLight, clBtnText, clBtnHighlight},
        {fsButtonUp, 2, clBtnHighlight, cl3DDkShadow, cl3DLight},
        {fsStatus, 1, clBtnShadow, clBtnHighlight, Background},
        {fsPopup, 1, clBtnHighlight, clBtnShadow, Background},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(GetEnumName(TypeInfo<TFrameStyle>(), Case.Style).c_str());
        TPainted All = PaintOnSurface([&](TCanvas* C, TRect R) { return PaintFrameStyle(C, R, Case.Style, AllSides); });
        EXPECT_EQ(All.Inside, Rect(Case.Shrink, Case.Shrink, 20 - Case.Shrink, 20 - Case.Shrink));
        EXPECT_EQ(All.Surface->Pixel(0, 10), SysColorToRGB(Case.OuterLeft));
        EXPECT_EQ(All.Surface->Pixel(19, 10), SysColorToRGB(Case.OuterRight));
        EXPECT_EQ(All.Surface->Pixel(1, 10), SysColorToRGB(Case.InnerLeft));
        EXPECT_EQ(All.Surface->Pixel(10, 10), Background) << "the inside is left alone";

        TPainted None = PaintOnSurface([&](TCanvas* C, TRect R) { return PaintFrameStyle(C, R, Case.Style, {}); });
        EXPECT_EQ(None.Inside, Rect(0, 0, 20, 20));
        EXPECT_TRUE(None.Surface->AllColor(Rect(0, 0, 20, 20), Background)) << "no sides, nothing painted";

        // Only Top moves in: with Shrink 2 the rectangle is 0, 2, 20, 20. Row 10 lies below the
        // painted edge, so both of its ends stay untouched.
        TPainted Top = PaintOnSurface([&](TCanvas* C, TRect R) { return PaintFrameStyle(C, R, Case.Style, {sdTop}); });
        EXPECT_EQ(Top.Inside, Rect(0, Case.Shrink, 20, 20));
        EXPECT_EQ(Top.Surface->Pixel(0, 10), Background) << "only the top side";
        EXPECT_EQ(Top.Surface->Pixel(19, 10), Background);
    }
}

TEST(CtlFramePainting, TheBevelRepeatsInwardsAndTheControlFrameErasesTheOldBorder) {
    // Three rings take columns 0 to 2 on the left and 17 to 19 on the right, so column 3 is the
    // first one left alone.
    TPainted Bevel =
        PaintOnSurface([](TCanvas* C, TRect R) { return PaintSideBevel(C, R, 0x0000FF, 0xFF0000, AllSides, 3); });
    EXPECT_EQ(Bevel.Inside, Rect(3, 3, 17, 17));
    EXPECT_EQ(Bevel.Surface->Pixel(2, 10), 0x0000FF);
    EXPECT_EQ(Bevel.Surface->Pixel(17, 10), 0xFF0000);
    EXPECT_EQ(Bevel.Surface->Pixel(3, 10), Background);
    TPainted Nothing =
        PaintOnSurface([](TCanvas* C, TRect R) { return PaintSideBevel(C, R, 0x0000FF, 0xFF0000, AllSides, 0); });
    EXPECT_EQ(Nothing.Inside, Rect(0, 0, 20, 20));

    // PaintOnSurface wants a rectangle, so the lambda returns the one it got; Inside says nothing
    // here and only the pixels are checked.
    TPainted Frame = PaintOnSurface([](TCanvas* C, TRect R) {
        PaintControlFrame(C, 20, 20, {}, 0x0000FF, 0xFFFFFF, fsFlat);
        return R;
    });
    EXPECT_EQ(Frame.Surface->Pixel(0, 10), 0xFFFFFF) << "the two-pixel border erased even without sides";
    EXPECT_EQ(Frame.Surface->Pixel(1, 10), 0xFFFFFF);
    EXPECT_EQ(Frame.Surface->Pixel(2, 10), Background);
    // The border is wiped to white two pixels deep and the one-pixel frame lies on top: red at x
    // 0, white at x 1. Wiping after framing would cover the frame.
    TPainted Flat = PaintOnSurface([](TCanvas* C, TRect R) {
        PaintControlFrame(C, 20, 20, AllSides, 0x0000FF, 0xFFFFFF, fsFlat);
        return R;
    });
    EXPECT_EQ(Flat.Surface->Pixel(0, 10), 0x0000FF) << "the flat frame in the frame colour";
    EXPECT_EQ(Flat.Surface->Pixel(1, 10), 0xFFFFFF);
}

TEST(CtlTextRoutines, CountAndCopyThroughTheNthCharacter) {
    EXPECT_EQ(CountChar('\\', "C:\\A\\B\\"), 3);
    EXPECT_EQ(CountChar('\\', ""), 0);
    EXPECT_EQ(LastChar("C:\\"), '\\');
    EXPECT_EQ(LargerOf(-3, 2), 2);
    struct TCase {
        const char* Text;
        int N;
        const char* Expected;
    };
    // The Nth occurrence itself is copied: N 2 ends after the backslash behind DIR.
    const TCase Cases[] = {
        {"C:\\DIR\\SUB\\", 1, "C:\\"},
        {"C:\\DIR\\SUB\\", 2, "C:\\DIR\\"},
        {"C:\\DIR\\SUB\\", 3, "C:\\DIR\\SUB\\"},
        {"C:\\DIR\\SUB\\", 4, "C:\\DIR\\SUB\\"}, // fewer occurrences: the whole text
        {"", 1, ""},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(CopyThroughNthChar(Case.Text, 1, '\\', Case.N), Case.Expected) << Case.Text << " " << Case.N;
    EXPECT_EQ(CopyThroughNthChar("ab", 5, 'b', 1), "ab") << "a start past the end gives the text whole";
}

TEST(CtlFrameController, PushesItsSettingsToTheControlsThatUseIt) {
    THost Host;
    auto* Controller = new TCtlFrameController(Host.Form());
    auto* Follower = new TCtlComboBox(Host.Form());
    auto* Independent = new TCtlComboBox(Host.Form());
    // Switched off before attaching, so this combo is counted among the controls but takes no
    // setting.
    Independent->SetUseFrameController(false);
    auto* Plain = new TPanel(Host.Form()); // has none of the properties

    // Set before the follower attaches, so the colour can only reach it through the push on
    // attaching.
    Controller->SetFrameColor(0x0000FF);
    Follower->SetFrameController(Controller);
    EXPECT_EQ(Follower->FrameColor(), 0x0000FF) << "everything pushed on attaching";
    EXPECT_EQ(Follower->Color(), clWindow);
    Independent->SetFrameController(Controller);
    Controller->AddControl(Plain);
    EXPECT_EQ(Controller->ControlCount(), 3);

    // The follower's own colour shows whether attaching again pushes: a second push would bring
    // the controller's 0x0000FF back.
    Follower->SetFrameColor(0x00FF00);
    Controller->AddControl(Follower);
    EXPECT_EQ(Controller->ControlCount(), 3) << "attached once";
    EXPECT_EQ(Follower->FrameColor(), 0x00FF00) << "no second push";

    Controller->SetFrameStyle(fsGroove);
    Controller->SetFrameSides({sdLeft, sdRight});
    Controller->SetFlatButtons(false);
    EXPECT_EQ(Follower->FrameStyle(), fsGroove);
    EXPECT_EQ(Follower->FrameSides(), (TSides{sdLeft, sdRight}));
    EXPECT_FALSE(Follower->FlatButtons());
    EXPECT_EQ(Independent->FrameStyle(), fsFlat) << "UseFrameController False";
    EXPECT_TRUE(Independent->FlatButtons());

    // Turning flat on replaces the sides and the style set above, makes the frame visible, and
    // reaches the follower too.
    Controller->SetFrameFlat(true);
    EXPECT_TRUE(Follower->FrameVisible());
    EXPECT_TRUE(Follower->FrameFlat());
    EXPECT_EQ(Controller->FrameSides(), AllSides);
    EXPECT_EQ(Controller->FrameStyle(), fsStatus) << "the flat style taken";

    // The link is undone from both ends: a freed control leaves the controller's list, here 3 down
    // to 2, and a freed controller clears the pointer a remaining control holds.
    delete Follower;
    EXPECT_EQ(Controller->ControlCount(), 2) << "a freed control detaches itself";
    delete Controller;
    EXPECT_EQ(Independent->FrameController(), nullptr) << "the reference cleared when the controller goes";
}

// In the test above flat overwrites both. While loading, sides and style may already have been
// read from the form, so flat must not replace them; it still makes the frame visible.
TEST(CtlFrameController, SwitchingFlatOnWhileLoadingKeepsSidesAndStyle) {
    TCtlFrameController Controller(nullptr);
    Controller.SetFrameSides({sdTop});
    Controller.SetFrameStyle(fsBump);
    Controller.BeginLoading();
    Controller.SetFrameFlat(true);
    EXPECT_EQ(Controller.FrameSides(), TSides{sdTop});
    EXPECT_EQ(Controller.FrameStyle(), fsBump);
    EXPECT_TRUE(Controller.FrameVisible());
}
