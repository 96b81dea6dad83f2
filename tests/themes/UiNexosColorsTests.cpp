// The Nexos3 and Nexos4 colours: every entry of each theme's table with its module's start options, the entries each
// option moves, the stops of the three-stop gradient it chooses, and the one entry that follows the system colours.
#include "themes/UiNexosColors.h"

#include "tests/themes/PinnedSystemColors.h"
#include "toolbars/UiUtils.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace pinned;

using NexosColorTables = PinnedColors;

using B = TUiButtonState;
using M = TUiMenuState;
using K = TUiColorKind;
using W = TUiWindowColorKind;

// The accents the themes work from: Nexos3 derives Blue, or Grey when AccentBlue is off, and
// Nexos4 takes Green from its AccentColor option. As 0x00BBGGRR, 0xE0A030 has blue 0xE0 and red
// 0x30.
constexpr TColor Blue = 0xE0A030;
constexpr TColor Green = 0x20D090;
constexpr TColor Grey = 0xA8A8A8;
// The accents 80 % over white: the light accents and the hot fills.
constexpr TColor LightBlue = 0xE6B359;
// Worked per channel and rounded to the nearest: blue 0.8 * 0x20 + 0.2 * 0xFF = 76.6 gives 0x4D,
// green 217.4 gives 0xD9 and red 166.2 gives 0xA6.
constexpr TColor LightGreen = 0x4DD9A6;
constexpr TColor LightGrey = 0xB9B9B9;

struct EntryCase {
    const char* Name;
    std::size_t Slot;
    TColor Nexos3;
    TColor Nexos4;
};

// The scheme the fixture pins matters for the disabled-hot text: 90 % of Shadow 0x808080 over
// Window 0xFFFFFF is 0.9 * 128 + 25.5 = 140.7, 0x8D. Entries checked by their distance from a
// background are in MovedEntriesKeepTheirDistanceFromWhatTheyAreRead.
TEST_F(NexosColorTables, TheStartOptionsGiveEachThemeItsTable) {
    const TUiNexosColors N3 = NexosColors(Nexos3Palette(), Nexos3StartOptions);
    const TUiNexosColors N4 = NexosColors(Nexos4Palette(), Nexos4StartOptions);
    constexpr TColor ActiveFrame4 = 0x999999; // 80 % of 0x808080 over white
    // The contrast step lowers the three channels by nearly the same share, 5 to 6 % (0xD9 to
    // 0xCD, 0xA6 to 0x9D), so the hue holds. Nexos3's hot frame stays at its light accent.
    constexpr TColor MovedGreen = 0x49CD9D;   // the light green a little darker, off the bar
    // Some of the mixes behind the columns: Nexos3's pushed fill is half accent and half white, so
    // its blue (0xE0 + 0xFF) / 2 = 239.5 gives 0xF0. The gripper is 75 % of 0x808080 over white,
    // 96 + 63.75 = 159.75 or 0xA0. The image shadow keeps 75 % of the hot fill, 0.75 * 0xE6 =
    // 172.5 or 0xAD. The solid accent goes to the menu hot fill and to the pushed and popup-open
    // frames, its 80 % mix to the button hot fill.
    const EntryCase Cases[] = {
        {"menu bar", uccMenuBarColor, 0xF7F7F7, 0xF4F4F4},
        {"toolbar", uccToolbarColor, 0xF7F7F7, 0xF4F4F4},
        {"popup: the menu bar's, or white", uccPopupColor, 0xF7F7F7, 0xFFFFFF},
        {"dock panel", uccDockPanelColor, 0xF7F7F7, 0xFFFFFF},
        {"popup border", uccPopupBorderColor, 0xC0C0C0, 0xC0C0C0},
        {"float active frame", FloatWindowSlot(0, W::Frame), 0xC0C0C0, ActiveFrame4},
        {"float active caption", FloatWindowSlot(0, W::CaptionFill), 0xC0C0C0, 0xC0C0C0},
        {"float active text: far enough from the grey", FloatWindowSlot(0, W::CaptionText), 0, 0xFFFFFF},
        {"float inactive frame", FloatWindowSlot(1, W::Frame), 0xC0C0C0, ActiveFrame4},
        {"float inactive caption: the accent", FloatWindowSlot(1, W::CaptionFill), Blue, Green},
        {"panel active frame", DockPanelFrameSlot(0, W::Frame), 0xC0C0C0, ActiveFrame4},
        {"panel active caption", DockPanelFrameSlot(0, W::CaptionFill), 0xC0C0C0, 0xC0C0C0},
        {"panel active text", DockPanelFrameSlot(0, W::CaptionText), 0, 0xFFFFFF},
        {"panel inactive frame", DockPanelFrameSlot(1, W::Frame), 0xC0C0C0, 0x808080},
        {"panel inactive caption", DockPanelFrameSlot(1, W::CaptionFill), 0xC0C0C0, 0xC0C0C0},
        {"button normal fill", ButtonItemSlot(B::Normal, K::Fill), clNone, clNone},
        {"button normal text", ButtonItemSlot(B::Normal, K::Text), 0, 0},
        {"button normal frame", ButtonItemSlot(B::Normal, K::Frame), clNone, clNone},
        {"button disabled fill", ButtonItemSlot(B::Disabled, K::Fill), 0xFFFFFF, 0xFFFFFF},
        {"button disabled frame: half silver", ButtonItemSlot(B::Disabled, K::Frame), 0xE0E0E0, 0xE0E0E0},
        {"button checked fill", ButtonItemSlot(B::Checked, K::Fill), 0xC0C0C0, 0xC0C0C0},
        {"button checked text", ButtonItemSlot(B::Checked, K::Text), 0, 0},
        {"button checked frame", ButtonItemSlot(B::Checked, K::Frame), 0xE0E0E0, 0xE0E0E0},
        {"button pushed fill: half or 80 % accent", ButtonItemSlot(B::Pushed, K::Fill), 0xF0D098, LightGreen},
        {"button pushed text", ButtonItemSlot(B::Pushed, K::Text), 0, 0},
        {"button pushed frame", ButtonItemSlot(B::Pushed, K::Frame), Blue, Green},
        {"button hot fill", ButtonItemSlot(B::Hot, K::Fill), LightBlue, LightGreen},
        {"button hot text: the caption text", ButtonItemSlot(B::Hot, K::Text), 0, 0xFFFFFF},
        {"button hot frame: Nexos4's moved off the bar", ButtonItemSlot(B::Hot, K::Frame), LightBlue, MovedGreen},
        {"button disabled-hot fill", ButtonItemSlot(B::DisabledHot, K::Fill), LightBlue, LightGreen},
        {"button disabled-hot text: 90 % shadow", ButtonItemSlot(B::DisabledHot, K::Text), 0x8D8D8D, 0x8D8D8D},
        {"button disabled-hot frame", ButtonItemSlot(B::DisabledHot, K::Frame), clNone, clNone},
        {"button popup-open fill", ButtonItemSlot(B::PopupOpen, K::Fill), LightBlue, LightGreen},
        {"button popup-open text", ButtonItemSlot(B::PopupOpen, K::Text), 0, 0},
        {"button popup-open frame", ButtonItemSlot(B::PopupOpen, K::Frame), Blue, Green},
        {"menu normal fill", MenuItemSlot(M::Normal, K::Fill), clNone, clNone},
        {"menu normal text", MenuItemSlot(M::Normal, K::Text), 0, 0},
        {"menu disabled fill", MenuItemSlot(M::Disabled, K::Fill), clNone, clNone},
        {"menu hot fill: solid accent", MenuItemSlot(M::Hot, K::Fill), Blue, Green},
        {"menu hot text", MenuItemSlot(M::Hot, K::Text), 0xFFFFFF, 0xFFFFFF},
        {"menu hot frame: the button hot frame", MenuItemSlot(M::Hot, K::Frame), LightBlue, MovedGreen},
        {"menu disabled-hot fill: the popup", MenuItemSlot(M::DisabledHot, K::Fill), 0xF7F7F7, 0xFFFFFF},
        {"menu disabled-hot text", MenuItemSlot(M::DisabledHot, K::Text), 0xC0C0C0, 0xC0C0C0},
        {"menu disabled-hot frame", MenuItemSlot(M::DisabledHot, K::Frame), clNone, clNone},
        {"gripper: 75 % grey", uccGripperColor, 0xA0A0A0, 0xA0A0A0},
        {"hot image shadow: 25 % black over the hot fill", uccHotImageShadowColor, 0xAD8643, 0x3AA37D},
        {"toolbar separator", uccToolbarSeparatorColor, 0, 0},
        {"menu separator", uccMenuSeparatorColor, 0, 0},
        {"status pane frame: never set", uccStatusPaneFrameColor, 0, 0},
    };
    for (const EntryCase& C : Cases) {
        EXPECT_EQ(N3.Cache.Common[C.Slot], C.Nexos3) << "Nexos3 " << C.Name;
        EXPECT_EQ(N4.Cache.Common[C.Slot], C.Nexos4) << "Nexos4 " << C.Name;
    }
    // Both themes share these edge, gradient and grip values; one that comes to depend on the
    // palette has to leave this loop.
    for (const TUiNexosColors* N : {&N3, &N4}) {
        EXPECT_EQ(N->Cache.Edges[uceToolbarEdgeColor], 0xA0A0A0);
        EXPECT_EQ(N->Cache.Edges[uceEditFrameColor], 0xCDCDCD);
        EXPECT_EQ(N->Cache.Edges[uceToolbarLightColor], 0xE0E0E0);
        EXPECT_EQ(N->GradientEnd, 0xFFFFFF);
        EXPECT_EQ(N->GripBase, 0xC0C0C0);
        EXPECT_EQ(N->GripDark, 0x808080);
        EXPECT_EQ(N->GripLight, 0xFFFFFF);
    }
    EXPECT_EQ(N3.Accent, Blue);
    EXPECT_EQ(N3.LightAccent, LightBlue);
    EXPECT_EQ(N3.CaptionText, 0);
    EXPECT_EQ(N4.Accent, Green);
    EXPECT_EQ(N4.LightAccent, LightGreen);
    EXPECT_EQ(N4.CaptionText, 0xFFFFFF);
}

TEST_F(NexosColorTables, MovedEntriesKeepTheirDistanceFromWhatTheyAreRead) {
    for (const TUiNexosColors& N :
         {NexosColors(Nexos3Palette(), Nexos3StartOptions), NexosColors(Nexos4Palette(), Nexos4StartOptions)}) {
        const TUiColorTable& T = N.Cache.Common;
        const TColor Toolbar = T[uccToolbarColor];
        // The checked-hot fill is itself moved off the toolbar, and its text and frame are then
        // judged against the moved fill. The fill therefore has to be final before those two are
        // computed.
        const TColor CheckedHotFill = T[ButtonItemSlot(B::CheckedHot, K::Fill)];
        struct DistanceCase {
            const char* Name;
            TColor Color, From;
            float AtLeast;
        };
        // Each bound is one below a round threshold (80, 30, 180, 100, 120), which leaves room for
        // a moved colour whose whole-number channels land just short of it. The two inactive
        // caption texts are measured from fixed greys, not from the fill behind them: the floating
        // caption is the accent, but its text is checked against 0xC0C0C0.
        const DistanceCase Cases[] = {
            {"disabled text", T[ButtonItemSlot(B::Disabled, K::Text)], Toolbar, 79},
            {"menu disabled text", T[MenuItemSlot(M::Disabled, K::Text)], T[uccPopupColor], 79},
            {"checked-hot fill", CheckedHotFill, Toolbar, 29},
            {"checked-hot text on its fill", T[ButtonItemSlot(B::CheckedHot, K::Text)], CheckedHotFill, 179},
            {"checked-hot frame on its fill", T[ButtonItemSlot(B::CheckedHot, K::Frame)], CheckedHotFill, 99},
            {"inactive floating caption text off its own grey", T[FloatWindowSlot(1, W::CaptionText)], 0xC0C0C0, 119},
            {"inactive panel caption text", T[DockPanelFrameSlot(1, W::CaptionText)], 0x808080, 119},
        };
        for (const DistanceCase& C : Cases)
            EXPECT_GE(GetColorDistance(C.Color, C.From), C.AtLeast) << C.Name;
    }
}

TEST_F(NexosColorTables, EachOptionMovesItsOwnEntries) {
    struct OptionCase {
        const char* Name;
        const TUiNexosPalette& (*Palette)();
        TUiNexosOptions Options;
        TColor Accent, LightAccent, HotText, ActiveCaptionText;
    };
    // Each set of options is a copy of a theme's start options with one field changed, so a
    // difference from the start table comes from that field. Three of the six change a field the
    // theme ignores, AccentColor in Nexos3 and CaptionTextColor and AccentBlue in Nexos4, and have
    // to give the start colours back.
    TUiNexosOptions Grey3 = Nexos3StartOptions;
    Grey3.AccentBlue = false;
    TUiNexosOptions Dark3 = Nexos3StartOptions;
    Dark3.CaptionTextColor = 0x400000;
    TUiNexosOptions AccentOf3 = Nexos3StartOptions;
    AccentOf3.AccentColor = Green;
    TUiNexosOptions Red4 = Nexos4StartOptions;
    Red4.AccentColor = 0x0000FF;
    TUiNexosOptions Text4 = Nexos4StartOptions;
    Text4.CaptionTextColor = 0x400000;
    TUiNexosOptions Blue4 = Nexos4StartOptions;
    Blue4.AccentBlue = true;
    // The light accent follows by the 80 % mix: red 0x0000FF becomes 0x3333FF, as a fifth of white
    // adds 0.2 * 255 = 51 = 0x33 to the two empty channels.
    const OptionCase Cases[] = {
        {"Nexos3, grey accent", &Nexos3Palette, Grey3, Grey, LightGrey, 0, 0},
        {"Nexos3, dark blue caption text", &Nexos3Palette, Dark3, Blue, LightBlue, 0x400000, 0x400000},
        {"Nexos3 derives its accent, whatever the colour option holds", &Nexos3Palette, AccentOf3, Blue, LightBlue, 0,
         0},
        {"Nexos4, red accent", &Nexos4Palette, Red4, 0x0000FF, 0x3333FF, 0xFFFFFF, 0xFFFFFF},
        {"Nexos4 has no caption-text option", &Nexos4Palette, Text4, Green, LightGreen, 0xFFFFFF, 0xFFFFFF},
        {"Nexos4 has no blue option", &Nexos4Palette, Blue4, Green, LightGreen, 0xFFFFFF, 0xFFFFFF},
    };
    for (const OptionCase& C : Cases) {
        const TUiNexosColors N = NexosColors(C.Palette(), C.Options);
        const TUiColorTable& T = N.Cache.Common;
        EXPECT_EQ(N.Accent, C.Accent) << C.Name;
        EXPECT_EQ(N.LightAccent, C.LightAccent) << C.Name;
        // Everything the accent reaches follows it.
        EXPECT_EQ(T[FloatWindowSlot(1, W::CaptionFill)], C.Accent) << C.Name;
        EXPECT_EQ(T[ButtonItemSlot(B::Pushed, K::Frame)], C.Accent) << C.Name;
        EXPECT_EQ(T[MenuItemSlot(M::Hot, K::Fill)], C.Accent) << C.Name;
        EXPECT_EQ(T[ButtonItemSlot(B::PopupOpen, K::Fill)], C.LightAccent) << C.Name;
        EXPECT_EQ(T[ButtonItemSlot(B::Hot, K::Fill)], C.LightAccent) << C.Name << ": far from the bar, unmoved";
        // The hot button text, both active caption texts and CaptionText move together: Nexos3's
        // 0x400000 has to show up in all four.
        EXPECT_EQ(T[ButtonItemSlot(B::Hot, K::Text)], C.HotText) << C.Name;
        EXPECT_EQ(T[FloatWindowSlot(0, W::CaptionText)], C.ActiveCaptionText) << C.Name;
        EXPECT_EQ(T[DockPanelFrameSlot(0, W::CaptionText)], C.ActiveCaptionText) << C.Name;
        EXPECT_EQ(N.CaptionText, C.HotText) << C.Name;
    }
}

// The accent is the Nexos4 bar colour itself. Its 80 % mix over white is 0.8 * 0xF4 + 51 = 246.2,
// so 0xF6F6F6, only two steps per channel from the bar, and an unmoved hot fill would hardly show.
// The contrast steps have to move both fill and frame, the frame about twice as far from the bar
// as the fill.
TEST_F(NexosColorTables, AnAccentAsLightAsTheBarsStillShowsHotItems) {
    TUiNexosOptions Options = Nexos4StartOptions;
    Options.AccentColor = 0xF4F4F4;
    const TUiNexosColors N = NexosColors(Nexos4Palette(), Options);
    const TUiColorTable& T = N.Cache.Common;
    EXPECT_GE(GetColorDistance(T[ButtonItemSlot(B::Hot, K::Fill)], T[uccToolbarColor]), 49.0f);
    EXPECT_GE(GetColorDistance(T[ButtonItemSlot(B::Hot, K::Frame)], T[uccToolbarColor]), 99.0f)
        << "Nexos4 moves its hot frame off the bars";
}

TEST_F(NexosColorTables, OnlyTheDisabledHotTextFollowsTheSystemColours) {
    // Has to be computed before Pin, while the fixture's classic scheme still answers ColorToRGB.
    const TUiNexosColors Before = NexosColors(Nexos3Palette(), Nexos3StartOptions);
    // Inside this test Green is a scheme and hides the accent constant of that name. Face, Shadow,
    // Window and Highlight all change, so an entry that starts to read one of them fails in the
    // loop below.
    TScheme Green = Classic;
    Green.Face = 0x00C000;
    Green.Shadow = 0x006000;
    Green.Window = 0xE0FFE0;
    Green.Highlight = 0x0000FF;
    Pin(Green);
    const TUiNexosColors After = NexosColors(Nexos3Palette(), Nexos3StartOptions);
    const std::size_t DisabledHotText = ButtonItemSlot(B::DisabledHot, K::Text);
    for (std::size_t I = 0; I < uccEntryCount; ++I)
        if (I != DisabledHotText) {
            EXPECT_EQ(After.Cache.Common[I], Before.Cache.Common[I]) << "entry " << I;
        }
    // Both inputs are system colours, Shadow at 90 % over Window. The green channel comes to 0.9 *
    // 96 + 25.5 = 111.9, 0x70, against 0x8D under the classic scheme.
    EXPECT_EQ(After.Cache.Common[DisabledHotText], MixColors(0x006000, 0xE0FFE0, 90));
    EXPECT_EQ(After.Cache.Edges, Before.Cache.Edges);
}

TEST(NexosThreeStops, TheOptionsChooseTheStops) {
    struct StopCase {
        const char* Name;
        bool AccentBlue, DeepBlue;
        std::vector<TColor> Stops; // 0x00BBGGRR of the stops' red, green, blue
    };
    // Each run has four colours, hence three segments between them. DeepBlueGradient counts only
    // while AccentBlue is on, so the two grey cases expect the same stops.
    const StopCase Cases[] = {
        {"blue", true, false, {0xFFE8D8, 0xE08040, 0xF0D040, 0xFFFF80}},
        {"deep blue", true, true, {0xFFD8D8, 0xD04020, 0xE0A000, 0xFFFF00}},
        {"grey", false, false, {0xF0F0F0, 0xC0C0C0, 0xD8D8D8, 0xF0F0F0}},
        {"grey: deep blue needs the blue accent", false, true, {0xF0F0F0, 0xC0C0C0, 0xD8D8D8, 0xF0F0F0}},
    };
    for (const StopCase& C : Cases) {
        TUiNexosOptions Options = Nexos3StartOptions;
        Options.AccentBlue = C.AccentBlue;
        Options.DeepBlueGradient = C.DeepBlue;
        const std::span<const TColor> Stops = NexosThreeStops(Options);
        // Copied into a vector because std::span has no operator== to compare with.
        EXPECT_EQ(std::vector<TColor>(Stops.begin(), Stops.end()), C.Stops) << C.Name;
    }
}

} // namespace
