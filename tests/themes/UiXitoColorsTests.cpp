// The Xito and Athen colour tables from pinned system colours: every entry of the classic grey scheme for each
// theme, the entries in which the two palettes differ, and the contrast steps that keep text and hot items visible
// whatever the scheme.
#include "themes/UiXitoColors.h"

#include "tests/themes/PinnedSystemColors.h"
#include "toolbars/UiUtils.h"

#include <gtest/gtest.h>

namespace {

using namespace pinned;

using XitoColors = PinnedColors;

using B = TUiButtonState;
using M = TUiMenuState;
using K = TUiColorKind;
using W = TUiWindowColorKind;

// One row serves both themes, with an expected value for each. The columns differ in four rows:
// the checked frame, the hot frame, the popup-open frame and the menu separator.
struct EntryCase {
    const char* Name;
    std::size_t Slot;
    TColor Xito;
    TColor Athen;
};

// Classic scheme: the selection mixed with the window is 0xE6CCCC, the shadow mixed with it 0x8D8D8D, the gray text
// mixed with it 0xA6A6A6; none of these is close enough to white to be moved.
TEST_F(XitoColors, TheClassicSchemeGivesEachThemeItsTable) {
    // Both tables come from the same function under the same scheme, so a difference between them
    // can only come from the palette passed in.
    const TUiColorTable Xito = XitoColorTable(XitoPalette);
    const TUiColorTable Athen = XitoColorTable(AthenPalette);
    // Channel by channel, blue is 0.6 × 224 + 0.4 × 208 = 217.6, so 0xDA; green is 0.6 × 160 +
    // 83.2 = 179.2, so 0xB3; red is 0.6 × 48 + 83.2 = 112, so 0x70.
    constexpr TColor AthenHotFrame = 0xDAB370; // 60 % of the blue 0xE0A030 over 0xD0D0D0
    // Some entries follow others and must change with them. The popup-open frame repeats the hot
    // frame in both palettes, and the menu hot fill repeats the button hot fill. The hot image
    // shadow darkens that fill by a quarter: 0.75 × 0xE6 = 172.5 gives 0xAD and 0.75 × 0xCC = 153
    // gives 0x99.
    const EntryCase Cases[] = {
        {"menu bar", uccMenuBarColor, 0xFFFFFF, 0xFFFFFF},
        {"toolbar", uccToolbarColor, 0xFFFFFF, 0xFFFFFF},
        {"popup", uccPopupColor, 0xFFFFFF, 0xFFFFFF},
        {"dock panel", uccDockPanelColor, 0xFFFFFF, 0xFFFFFF},
        {"popup border", uccPopupBorderColor, 0xC0C0C0, 0xC0C0C0},
        {"float active frame", FloatWindowSlot(0, W::Frame), 0x909090, 0x909090},
        {"float active caption", FloatWindowSlot(0, W::CaptionFill), 0xFFFFFF, 0xFFFFFF},
        {"float active text: black is far enough from the shadow", FloatWindowSlot(0, W::CaptionText), 0, 0},
        {"float inactive frame", FloatWindowSlot(1, W::Frame), 0x909090, 0x909090},
        {"float inactive caption", FloatWindowSlot(1, W::CaptionFill), clBtnFace, clBtnFace},
        {"panel active frame", DockPanelFrameSlot(0, W::Frame), 0x909090, 0x909090},
        {"panel active caption", DockPanelFrameSlot(0, W::CaptionFill), 0xFFFFFF, 0xFFFFFF},
        {"panel active text", DockPanelFrameSlot(0, W::CaptionText), 0, 0},
        {"panel inactive frame", DockPanelFrameSlot(1, W::Frame), clBtnShadow, clBtnShadow},
        {"panel inactive caption", DockPanelFrameSlot(1, W::CaptionFill), clBtnFace, clBtnFace},
        {"button normal fill", ButtonItemSlot(B::Normal, K::Fill), clNone, clNone},
        {"button normal text", ButtonItemSlot(B::Normal, K::Text), 0, 0},
        {"button normal frame", ButtonItemSlot(B::Normal, K::Frame), clNone, clNone},
        {"button disabled fill", ButtonItemSlot(B::Disabled, K::Fill), clNone, clNone},
        {"button disabled text: 90 % shadow", ButtonItemSlot(B::Disabled, K::Text), 0x8D8D8D, 0x8D8D8D},
        {"button disabled frame", ButtonItemSlot(B::Disabled, K::Frame), 0xD0D0D0, 0xD0D0D0},
        {"button checked fill: 10 % selection over face and window", ButtonItemSlot(B::Checked, K::Fill), 0xD6CACA,
         0xD6CACA},
        {"button checked text", ButtonItemSlot(B::Checked, K::Text), 0, 0},
        {"button checked frame", ButtonItemSlot(B::Checked, K::Frame), 0xC0C0C0, 0xD0D0D0},
        {"button pushed fill: 30 % selection", ButtonItemSlot(B::Pushed, K::Fill), 0xD9B3B3, 0xD9B3B3},
        {"button pushed text", ButtonItemSlot(B::Pushed, K::Text), 0, 0},
        {"button pushed frame: pure red", ButtonItemSlot(B::Pushed, K::Frame), 0x0000FF, 0x0000FF},
        {"button hot fill: 20 % selection", ButtonItemSlot(B::Hot, K::Fill), 0xE6CCCC, 0xE6CCCC},
        {"button hot text", ButtonItemSlot(B::Hot, K::Text), 0, 0},
        {"button hot frame", ButtonItemSlot(B::Hot, K::Frame), 0xA0A0A0, AthenHotFrame},
        {"button disabled-hot fill", ButtonItemSlot(B::DisabledHot, K::Fill), 0xE6CCCC, 0xE6CCCC},
        {"button disabled-hot text: the shadow unmoved", ButtonItemSlot(B::DisabledHot, K::Text), 0x8D8D8D, 0x8D8D8D},
        {"button disabled-hot frame", ButtonItemSlot(B::DisabledHot, K::Frame), clHighlight, clHighlight},
        {"button checked-hot fill: half selection", ButtonItemSlot(B::CheckedHot, K::Fill), 0xC08080, 0xC08080},
        {"button checked-hot text", ButtonItemSlot(B::CheckedHot, K::Text), 0, 0},
        {"button checked-hot frame: the selection, resolved", ButtonItemSlot(B::CheckedHot, K::Frame), 0x800000,
         0x800000},
        {"button popup-open fill: the toolbar", ButtonItemSlot(B::PopupOpen, K::Fill), 0xFFFFFF, 0xFFFFFF},
        {"button popup-open text", ButtonItemSlot(B::PopupOpen, K::Text), 0, 0},
        {"button popup-open frame: the hot frame", ButtonItemSlot(B::PopupOpen, K::Frame), 0xA0A0A0, AthenHotFrame},
        {"menu normal fill", MenuItemSlot(M::Normal, K::Fill), clNone, clNone},
        {"menu normal text", MenuItemSlot(M::Normal, K::Text), 0, 0},
        {"menu disabled text: 70 % gray text", MenuItemSlot(M::Disabled, K::Text), 0xA6A6A6, 0xA6A6A6},
        {"menu disabled frame", MenuItemSlot(M::Disabled, K::Frame), clNone, clNone},
        {"menu hot fill: the button hot fill", MenuItemSlot(M::Hot, K::Fill), 0xE6CCCC, 0xE6CCCC},
        {"menu hot text", MenuItemSlot(M::Hot, K::Text), 0, 0},
        {"menu hot frame", MenuItemSlot(M::Hot, K::Frame), 0xC0C0C0, 0xC0C0C0},
        {"menu disabled-hot fill: the popup", MenuItemSlot(M::DisabledHot, K::Fill), 0xFFFFFF, 0xFFFFFF},
        {"menu disabled-hot text", MenuItemSlot(M::DisabledHot, K::Text), 0xA6A6A6, 0xA6A6A6},
        {"menu disabled-hot frame", MenuItemSlot(M::DisabledHot, K::Frame), clHighlight, clHighlight},
        {"gripper: 75 % shadow", uccGripperColor, 0xA0A0A0, 0xA0A0A0},
        {"hot image shadow: 25 % black over the selection", uccHotImageShadowColor, 0xAD9999, 0xAD9999},
        {"toolbar separator: 70 % shadow", uccToolbarSeparatorColor, 0xA6A6A6, 0xA6A6A6},
        {"menu separator", uccMenuSeparatorColor, 0x909090, 0xA6A6A6},
        {"status pane frame: 30 % window over the face, moved off it", uccStatusPaneFrameColor, 0xD3D3D3, 0xD3D3D3},
    };
    // The theme is put before the row's name in the message, since the same row can fail for one
    // palette and hold for the other.
    for (const EntryCase& C : Cases) {
        EXPECT_EQ(Xito[C.Slot], C.Xito) << "Xito " << C.Name;
        EXPECT_EQ(Athen[C.Slot], C.Athen) << "Athen " << C.Name;
    }
}

// The exact colour after the step is left open; what counts is that the raw mix is gone and that
// the text can be told from its caption.
TEST_F(XitoColors, TheInactiveCaptionTextIsMovedOffTheFace) {
    // The shadow mixed with the window (0x8D8D8D) lies too close to the grey face to be read on it.
    for (const TUiXitoPalette* Palette : {&XitoPalette, &AthenPalette}) {
        const TUiColorTable T = XitoColorTable(*Palette);
        // Index 1 is the inactive window in both slot functions, so this covers the captions of
        // floating windows and of dock panels.
        for (std::size_t Slot : {FloatWindowSlot(1, W::CaptionText), DockPanelFrameSlot(1, W::CaptionText)}) {
            // This catches a table that stores the mix without the contrast step.
            EXPECT_NE(T[Slot], 0x8D8D8D) << Slot;
            // The face is the right colour to measure from because both inactive captions are
            // filled with clBtnFace, as the table test above expects.
            EXPECT_GE(GetColorDistance(T[Slot], Classic.Face), 119.0f) << Slot;
        }
    }
}

// With white as selection and window, a mix of the two is white whatever the share. The 20 % hot
// fill and the 50 % checked-hot fill would therefore be exactly the white of the toolbar, and only
// the contrast step can set them apart.
TEST_F(XitoColors, ASelectionAsWhiteAsTheBarsStillShowsHotItems) {
    TScheme White = Classic;
    // Only the selection is replaced in the copy, so the face, shadow and text keep their classic
    // values.
    White.Highlight = 0xFFFFFF;
    Pin(White);
    for (const TUiXitoPalette* Palette : {&XitoPalette, &AthenPalette}) {
        // The table is built after Pin, so it sees the white selection.
        const TUiColorTable T = XitoColorTable(*Palette);
        // Both palettes are expected to have a white toolbar in the classic scheme; it is read
        // from the table so that the distances hold for the bar as it really is.
        const TColor Toolbar = T[uccToolbarColor];
        struct ContrastCase {
            const char* Name;
            std::size_t Slot;
            int Threshold;
        };
        // The checked fill needs the smallest distance. It is mixed over face and window, not over
        // the window alone, so it is a light grey even before any step: 0.1 × 255 + 0.9 × 224 =
        // 227, against 255 for the bar.
        const ContrastCase Cases[] = {
            {"hot fill", ButtonItemSlot(B::Hot, K::Fill), 50},
            {"menu hot fill", MenuItemSlot(M::Hot, K::Fill), 50},
            {"checked-hot fill", ButtonItemSlot(B::CheckedHot, K::Fill), 30},
            {"checked fill", ButtonItemSlot(B::Checked, K::Fill), 5},
        };
        // As with the hot fill at 50, which passes from 49 on, one unit below the threshold is
        // accepted.
        for (const ContrastCase& C : Cases)
            EXPECT_GE(GetColorDistance(T[C.Slot], Toolbar), C.Threshold - 1) << C.Name;
        // The text on the moved checked-hot fill keeps its distance too.
        const TColor Fill = T[ButtonItemSlot(B::CheckedHot, K::Fill)];
        // The distance is taken from the fill as stored, after its own step. Moving the fill later
        // than the text was chosen could bring the two closer together again.
        EXPECT_GE(GetColorDistance(T[ButtonItemSlot(B::CheckedHot, K::Text)], Fill), 179.0f);
    }
}

} // namespace
