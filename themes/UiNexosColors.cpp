// The Nexos colour tables: the two palettes, the modules' start options, and one routine that fills the cache of
// either theme, each entry reading what the entries before it left.
#include "themes/UiNexosColors.h"

#include "themes/UiColorTableWriter.h"
#include "themes/UiGreys.h"
#include "toolbars/UiUtils.h"

namespace {

using enum TUiButtonState;

// Blue is the high byte: 0xE0A030 is E0 blue, A0 green and 30 red.
constexpr TColor BlueAccent = 0xE0A030;
constexpr TColor GreyAccent = 0xA8A8A8;
constexpr TColor GreenAccent = 0x20D090;

// The three-stop gradients (0x00BBGGRR).
constexpr TColor BlueStops[] = {0xFFE8D8, 0xE08040, 0xF0D040, 0xFFFF80};
constexpr TColor DeepBlueStops[] = {0xFFD8D8, 0xD04020, 0xE0A000, 0xFFFF00};
constexpr TColor GreyStops[] = {0xF0F0F0, 0xC0C0C0, 0xD8D8D8, 0xF0F0F0};

} // namespace

// The Nexos3 palette takes its accent from AccentBlue, so NexosColors does not read AccentColor
// for it, and no fill of Nexos3Style names MixedAccentColor.
const TUiNexosOptions Nexos3StartOptions{
    .MenuBarItemsAsButtons = false,
    .SolidToolbarEdges = true,
    .GradientCaptions = true,
    .AccentBlue = true,
    .DeepBlueGradient = false,
    .CaptionGlow = false,
    .DottedSizeGrip = false,
    .GradientEditButtons = 1,
    .CaptionTextColor = clBlack,
    .GradientCheckedBoxes = false,
    // Until the first colours are computed from AccentBlue.
    .AccentColor = GreyAccent,
    .SilverColor = GreyC0,
    .MixedAccentColor = clNone,
};

// MixedAccentColor is worked out once, from the starting accent and silver. Assigning another
// AccentColor later leaves it as it is, so the two have to be set together to stay matched.
const TUiNexosOptions Nexos4StartOptions{
    .MenuBarItemsAsButtons = false,
    .SolidToolbarEdges = true,
    .GradientCaptions = false,
    .AccentBlue = false,
    .DeepBlueGradient = false,
    .CaptionGlow = false,
    .DottedSizeGrip = false,
    .GradientEditButtons = 1,
    .CaptionTextColor = clWhite,
    .GradientCheckedBoxes = true,
    .AccentColor = GreenAccent,
    .SilverColor = GreyC0,
    .MixedAccentColor = MixColors(GreenAccent, GreyC0, 90),
};

const TUiNexosPalette& Nexos3Palette() {
    static const TUiNexosPalette Palette{
        .Bar = 0xF7F7F7,
        .WhitePopups = false,
        .ActiveWindowFrame = GreyC0,
        .InactivePanelFrame = GreyC0,
        .PushedAccentWeight = 50,
        .HotFrameContrast = false,
        .AccentFromBlueOption = true,
        .CaptionText = clNone,
    };
    return Palette;
}

// The static is built at the first call, and the style record stores only this function's address,
// so the palette's mixed colour is not computed before a theme asks for it.
const TUiNexosPalette& Nexos4Palette() {
    static const TUiNexosPalette Palette{
        .Bar = 0xF4F4F4,
        .WhitePopups = true,
        .ActiveWindowFrame = MixColors(Grey80, clWhite, 80),
        .InactivePanelFrame = Grey80,
        .PushedAccentWeight = 80,
        .HotFrameContrast = true,
        .AccentFromBlueOption = false,
        .CaptionText = clWhite,
    };
    return Palette;
}

// DeepBlueGradient counts only while AccentBlue is on. The span points into constant arrays that
// last as long as the program, so it stays valid after the call.
std::span<const TColor> NexosThreeStops(const TUiNexosOptions& Options) noexcept {
    if (!Options.AccentBlue)
        return GreyStops;
    return Options.DeepBlueGradient ? std::span<const TColor>(DeepBlueStops) : std::span<const TColor>(BlueStops);
}

// The order of the steps matters: the accent comes first, then the bar and popup colours, then the
// rows that are set against them. T refers to the cache inside C, so what is written through it is
// part of the result.
TUiNexosColors NexosColors(const TUiNexosPalette& Palette, const TUiNexosOptions& Options) {
    TUiNexosColors C{};
    C.Accent = Palette.AccentFromBlueOption ? (Options.AccentBlue ? BlueAccent : GreyAccent) : Options.AccentColor;
    C.LightAccent = MixColors(C.Accent, clWhite, 80);
    C.GradientEnd = clWhite;
    C.GripBase = GreyC0;
    C.GripDark = Grey80;
    C.GripLight = clWhite;
    // clNone means the palette leaves the choice open: Nexos3 takes the option, while Nexos4 stays
    // white whatever the option says.
    C.CaptionText = Palette.CaptionText != clNone ? Palette.CaptionText : Options.CaptionTextColor;

    TUiColorTable& T = C.Cache.Common;
    TUiColorTableWriter Write(T);
    const TColor Toolbar = T[uccMenuBarColor] = T[uccToolbarColor] = Palette.Bar;
    // Reads the bar entry written by the line above, so the two cannot change places. Popups come
    // out as F7F7F7 in Nexos3 and white in Nexos4.
    const TColor Popup = T[uccPopupColor] = T[uccDockPanelColor] = Palette.WhitePopups ? clWhite : T[uccMenuBarColor];
    T[uccPopupBorderColor] = GreyC0;
    C.Cache.Edges[uceToolbarEdgeColor] = GreyA0;
    C.Cache.Edges[uceEditFrameColor] = MixColors(GreyC0, clWhite, 80);
    C.Cache.Edges[uceToolbarLightColor] = MixColors(GreyC0, clWhite, 50);
    const TColor HotFill = Contrasted(C.LightAccent, Toolbar, 50);
    const TColor DisabledHotText = MixColors(clBtnShadow, clWindow, 90);

    const TColor ActiveCaptionText = Contrasted(C.CaptionText, Grey80, 180);
    Write.FloatWindow(ActiveRow, {Palette.ActiveWindowFrame, GreyC0, ActiveCaptionText});
    // The inactive floating window keeps the active frame colour, so InactivePanelFrame reaches
    // dock panels only. Its second colour is the accent, where the other three of these rows take
    // GreyC0.
    Write.FloatWindow(InactiveRow, {Palette.ActiveWindowFrame, C.Accent, Contrasted(GreyC0, GreyC0, 120)});
    Write.DockPanelFrame(ActiveRow, {Palette.ActiveWindowFrame, GreyC0, ActiveCaptionText});
    Write.DockPanelFrame(InactiveRow, {Palette.InactivePanelFrame, GreyC0, Contrasted(GreyC0, Grey80, 120)});

    const TColor PaleGrey = MixColors(Grey80, clWhite, 70);
    const TColor LightSilver = MixColors(GreyC0, clWhite, 50);
    const TColor ButtonText = Contrasted(clBlack, Toolbar, 180);
    Write.Button(Normal, {clNone, ButtonText, clNone});
    Write.Button(Disabled, {clWhite, Contrasted(PaleGrey, Toolbar, 80), LightSilver});
    Write.Button(Checked, {Contrasted(GreyC0, Toolbar, 5), ButtonText, LightSilver});
    // The accent's share over white is 50 per cent in Nexos3 and 80 in Nexos4, so the pushed fill
    // is closer to the pure accent there.
    Write.Button(Pushed, {MixColors(C.Accent, clWhite, Palette.PushedAccentWeight), clBlack, C.Accent});
    // Used by both the hot button and the hot menu item, so a change here shows in toolbars and
    // popups alike.
    const TColor HotFrame = Palette.HotFrameContrast ? Contrasted(C.LightAccent, Toolbar, 100) : C.LightAccent;
    Write.Button(Hot, {HotFill, C.CaptionText, HotFrame});
    Write.Button(DisabledHot, {HotFill, DisabledHotText, clNone});
    const TColor QuarterAccent = MixColors(C.Accent, clWhite, 25);
    // The fill is set against the toolbar first, then the text and the frame against the finished
    // fill, so a change to the fill carries over to both.
    const TColor CheckedHotFill = Contrasted(QuarterAccent, Toolbar, 30);
    Write.Button(CheckedHot, {CheckedHotFill, Contrasted(clWhite, CheckedHotFill, 180),
                              Contrasted(QuarterAccent, CheckedHotFill, 100)});
    Write.Button(PopupOpen, {C.LightAccent, clBlack, C.Accent});

    // Menu texts are measured against Popup, not Toolbar; in Nexos4 the two differ, FFFFFF against
    // F4F4F4.
    Write.Menu(TUiMenuState::Normal, {clNone, Contrasted(clBlack, Popup, 180), clNone});
    Write.Menu(TUiMenuState::Disabled, {clNone, Contrasted(PaleGrey, Popup, 80), clNone});
    Write.Menu(TUiMenuState::Hot, {C.Accent, clWhite, HotFrame});
    // The fill is the popup's own colour, so a disabled item shows no highlight when hovered.
    Write.Menu(TUiMenuState::DisabledHot, {Popup, MixColors(Grey80, clWhite, 50), clNone});

    T[uccGripperColor] = Contrasted(MixColors(Grey80, clWhite, 75), Toolbar, 85);
    // Mixed from the hot button's fill, so the shadow follows the accent.
    T[uccHotImageShadowColor] = MixColors(clBlack, HotFill, 25);
    T[uccToolbarSeparatorColor] = T[uccMenuSeparatorColor] = clBlack;
    // The status-pane frame is read by no painting: it keeps the zero of a new table.
    return C;
}
