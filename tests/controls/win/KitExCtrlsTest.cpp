// The library's speed button: slice counting of its glyph, groups, the drop-down menu opened on press, the
// repeat timer, the modal result, and its frame and greyed glyph probed in a DIB.
#include "controls/KitExCtrls.h"

#include "tests/platform/win/EventLog.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

using namespace testhost;

namespace {

// Records where it was asked to open instead of tracking a real menu.
std::unique_ptr<TBitmap> Strip(int Width, int Height, TColor Color) {
    auto Bitmap = std::make_unique<TBitmap>();
    Bitmap->SetSize(Width, Height);
    // Without this test a height of 0 would lead to a pixel being set at row -1.
    if (Width > 0 && Height > 0) {
        Bitmap->Canvas()->Brush()->SetColor(Color);
        Bitmap->Canvas()->FillRect(Rect(0, 0, Width, Height));
        // The bottom-left pixel names the transparent colour.
        Bitmap->Canvas()->SetPixels(0, Height - 1, clFuchsia);
    }
    return Bitmap;
}

class KitExSpeedButtonTest : public ::testing::Test {
protected:
    THost Host;
    TEventLog Log;

    // All buttons are 40 by 30; the menu positions and pixel probes below are worked out from that
    // size.
    TKitExSpeedButton* Place(int Left, int Top) {
        auto* Button = new TKitExSpeedButton(Host.Form());
        Button->SetBounds(Left, Top, 40, 30);
        Button->SetParent(Host.Form());
        Button->OnClick = {&Log, &TEventLog::Click};
        return Button;
    }
};

} // namespace

TEST_F(KitExSpeedButtonTest, TheGlyphsShapeSetsTheNumberOfSlices) {
    // Width over height gives the count: 48 / 16 is 3 and 80 / 16 is 5. 112 / 16 is 7, above the
    // limit of 5, so one slice is taken; 20 is no multiple of 16, so the 2 set before stays.
    struct Case {
        int Width, Height, Expected;
    } Cases[] = {{48, 16, 3}, {112, 16, 1}, {80, 16, 5}, {20, 16, 2}};
    auto* Button = Place(0, 0);
    for (const Case& C : Cases) {
        // Starts each case from the same count, so that a result of 2 means the glyph changed
        // nothing.
        Button->SetNumGlyphs(2);
        Button->SetGlyph(Strip(C.Width, C.Height, clRed).get());
        EXPECT_EQ(Button->NumGlyphs(), C.Expected) << C.Width << " x " << C.Height;
    }
    // A count above the limit is cut to 5, not refused.
    Button->SetNumGlyphs(9);
    EXPECT_EQ(Button->NumGlyphs(), 5);
    Button->SetNumGlyphs(2);
    Button->SetGlyph(Strip(32, 0, clRed).get());
    EXPECT_EQ(Button->NumGlyphs(), 2) << "a glyph without height has no slices to count";
    // Expects nothing of the pixels; it checks that a glyph without height can be painted at all.
    PaintControl(Button);
}

TEST_F(KitExSpeedButtonTest, GroupedButtonsRaiseEachOther) {
    auto* First = Place(0, 0);
    auto* Second = Place(50, 0);
    First->SetDown(true);
    EXPECT_FALSE(First->Down()) << "outside a group a button is never down";
    First->SetGroupIndex(1);
    Second->SetGroupIndex(1);
    Click(First, 5, 5);
    EXPECT_TRUE(First->Down());
    Click(Second, 5, 5);
    EXPECT_TRUE(Second->Down());
    EXPECT_FALSE(First->Down());
    Click(Second, 5, 5);
    EXPECT_TRUE(Second->Down()) << "without AllowAllUp the down button stays down";
    Second->SetAllowAllUp(true);
    // Set on the second button only and read from the first, so the value must have been passed
    // through the group.
    EXPECT_TRUE(First->AllowAllUp()) << "the group shares AllowAllUp";
    Click(Second, 5, 5);
    EXPECT_FALSE(Second->Down());
    // All four clicks are reported, including the one that left the second button down.
    EXPECT_EQ(Log.Entries.size(), 4u);
}

TEST_F(KitExSpeedButtonTest, APressOpensTheDropDownMenuAndRaisesNoClick) {
    // On the 40 by 30 button, dmpBottom uses y = 30 with x at -1, 41 or the middle, 20. dmpRight
    // opens at the top, y = -1, beside the right edge, or at the left edge for paRight; centred,
    // it falls back to the place below the button.
    struct Case {
        TKitDropDownMenuPos Position;
        TPopupAlignment Alignment;
        TPoint Expected;
    } Cases[] = {{dmpBottom, paLeft, {-1, 30}}, {dmpBottom, paRight, {41, 30}}, {dmpBottom, paCenter, {20, 30}},
                 {dmpRight, paLeft, {40, -1}},  {dmpRight, paRight, {-1, -1}},  {dmpRight, paCenter, {20, 30}}};
    auto* Button = Place(10, 10);
    auto* Menu = new TRecordingMenu(Host.Form());
    Button->SetDropDownMenu(Menu);
    for (const Case& C : Cases) {
        Menu->Points.clear();
        Button->SetMenuPosition(C.Position);
        Menu->SetAlignment(C.Alignment);
        MouseDown(Button, mbLeft, 5, 5);
        // The release must neither open the menu a second time nor count as a click.
        MouseUp(Button, mbLeft, 5, 5);
        ASSERT_EQ(Menu->Points.size(), 1u);
        EXPECT_EQ(Menu->Points[0], Button->ClientToScreen(C.Expected));
        EXPECT_EQ(Menu->PopupComponent(), Button);
        // A button left pressed after its menu closed would show here.
        EXPECT_EQ(Button->State(), bsUp);
    }
    EXPECT_TRUE(Log.Entries.empty()) << "a press that opens the menu is no click";
    delete Menu;
    EXPECT_EQ(Button->DropDownMenu(), nullptr) << "the freed menu leaves the property";
    // With no menu left, the same press and release is an ordinary click again.
    Click(Button, 5, 5);
    EXPECT_EQ(Log.Entries.size(), 1u);
}

TEST_F(KitExSpeedButtonTest, AHeldButtonRepeatsItsClickOnlyWhileThePointerIsOnIt) {
    auto* Button = Place(0, 0);
    Button->SetAllowTimer(true);
    MouseDown(Button, mbLeft, 5, 5);
    ASSERT_NE(Button->RepeatTimer(), nullptr);
    // The first wait is 500 and the later ones 100, so a short press does not repeat by accident.
    // The interval changes when the first tick fires.
    EXPECT_EQ(Button->RepeatTimer()->Interval(), 500u);
    EXPECT_TRUE(Button->RepeatTimer()->FireForTest());
    EXPECT_EQ(Button->RepeatTimer()->Interval(), 100u);
    EXPECT_TRUE(Button->RepeatTimer()->FireForTest());
    EXPECT_EQ(Log.Entries.size(), 2u);
    // (100, 100) lies outside the button. The timer itself goes on, which lets the repeats resume
    // once the pointer is back.
    MouseMove(Button, 100, 100);
    Button->RepeatTimer()->FireForTest();
    EXPECT_EQ(Log.Entries.size(), 2u) << "off the button nothing repeats";
    MouseMove(Button, 5, 5);
    Button->RepeatTimer()->FireForTest();
    EXPECT_EQ(Log.Entries.size(), 3u);
    MouseUp(Button, mbLeft, 5, 5);
    // Two repeats, one more after the pointer came back and the release itself make four.
    EXPECT_EQ(Log.Entries.size(), 4u) << "the release clicks on top";
    EXPECT_FALSE(Button->RepeatTimer()->FireForTest()) << "the release stops the timer";
    Button->SetAllowTimer(false);
    // Switching the option off also removes the timer object.
    EXPECT_EQ(Button->RepeatTimer(), nullptr);
}

TEST_F(KitExSpeedButtonTest, AClickSetsTheFormsModalResult) {
    auto* Button = Place(0, 0);
    Button->SetModalResult(mrOk);
    Click(Button, 5, 5);
    EXPECT_EQ(Host->ModalResult(), mrOk);
    // Clears the result again so the form does not carry it into the teardown.
    Host->SetModalResult(mrNone);
}

TEST_F(KitExSpeedButtonTest, FrameAndGlyphProbes) {
    auto* Button = Place(0, 0);
    Button->SetGlyph(Strip(16, 16, clRed).get());
    // 255 x 77 is 19635, and dividing by 256 gives 76, which is 0x4C. Only red contributes, since
    // the other two channels of clRed are 0.
    const TColor Grey = 0x4C4C4C; // (255 x 77) div 256 in every channel
    // Greying needs a flat button, FlatStandard off, GrayedInactive on and the mouse away; each of
    // the other rows breaks one of the first three and keeps the red. Only the raised button has a
    // light corner.
    struct Case {
        const char* Name;
        bool Flat, FlatStandard, GrayedInactive;
        TColor Corner, GlyphCentre;
    } Cases[] = {
        {"raised", false, false, true, clBtnHighlight, clRed},
        {"flat away from the mouse", true, false, true, clBtnFace, Grey},
        {"flat standard", true, true, true, clBtnFace, clRed},
        {"flat without greying", true, false, false, clBtnFace, clRed},
    };
    for (const Case& C : Cases) {
        Button->SetFlat(C.Flat);
        Button->SetFlatStandard(C.FlatStandard);
        Button->SetGrayedInactive(C.GrayedInactive);
        auto Surface = PaintControl(Button);
        EXPECT_EQ(Surface->Pixel(0, 0), ColorToRGB(C.Corner)) << C.Name;
        // (20, 15) is the middle of the button, where the 16 by 16 glyph is centred.
        EXPECT_EQ(Surface->Pixel(20, 15), ColorToRGB(C.GlyphCentre)) << C.Name;
    }
    // Works on the settings of the last row, flat and without greying, whose corner was clBtnFace
    // a moment before.
    Button->Perform(CM_MOUSEENTER);
    auto Hot = PaintControl(Button);
    EXPECT_EQ(Hot->Pixel(0, 0), ColorToRGB(clBtnHighlight)) << "a flat button lights up under the mouse";
}
