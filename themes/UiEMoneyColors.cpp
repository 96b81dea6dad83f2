// The dark-bar family's palettes and the table both themes fill from them, each step reading what the earlier steps
// left.
#include "themes/UiEMoneyColors.h"

#include "themes/UiColorTableWriter.h"

namespace {

using enum TUiButtonState;
using W = TUiWindowColorKind;

constexpr TColor Silver = 0xC0C0C0;

// Every case but Fixed returns from the switch, so a Fixed shade gives back Other unchanged and
// its Weight is ignored. Eos's popup border, 40 per cent of its base over black, turns the base's
// 255 red into about 102.
TColor Resolve(const TUiShade& Shade, TColor Base, TColor Toolbar) {
    switch (Shade.Source) {
    case TUiShadeSource::Base:
        return MixColors(Base, Shade.Other, Shade.Weight);
    case TUiShadeSource::Toolbar:
        return MixColors(Toolbar, Shade.Other, Shade.Weight);
    case TUiShadeSource::Fixed:
        break;
    }
    return Shade.Other;
}

} // namespace

// Designated initialisers must follow the order in which the record declares its fields. The
// disabled text here is a finished grey, so its contrast threshold of 0 keeps the button rows from
// moving it.
const TUiEMoneyPalette EMoneyPalette{
    .Base = 0xC1C1C1,
    .Accent = 0x7FDEFE,
    .DarkBaseWeight = 25,
    .BarWeight = 47,
    .PopupBorder = {TUiShadeSource::Fixed, 0x444444},
    .ToolbarLightWeight = 10,
    .ActiveCaptionWeight = 85,
    .ActiveCaptionText = clBlack,
    .DisabledText = {TUiShadeSource::Fixed, 0x919191},
    .DisabledTextContrast = 0,
    .HotFill = {TUiShadeSource::Fixed, 0x505050},
    .Separator = {TUiShadeSource::Fixed, 0x707070},
};

const TUiEMoneyPalette EosPalette{
    .Base = 0xE0FFFF,
    .Accent = 0x68CAE6,
    .DarkBaseWeight = 35,
    .BarWeight = 50,
    .PopupBorder = {TUiShadeSource::Base, clBlack, 40},
    .ToolbarLightWeight = 75,
    .ActiveCaptionWeight = 40,
    .ActiveCaptionText = clWhite,
    .DisabledText = {TUiShadeSource::Toolbar, clWhite, 75},
    .DisabledTextContrast = 80,
    .HotFill = {TUiShadeSource::Toolbar, clBlack, 85},
    .Separator = {TUiShadeSource::Base, clBlack, 60},
};

// The table starts zeroed, so an entry that is not written here stays 0, which is black. The
// toolbar colour has to be ready first, because most later mixes and contrast steps are measured
// against it.
TUiEMoneyColors EMoneyColorTable(const TUiEMoneyPalette& P) {
    TUiEMoneyColors Colors{};
    TUiColorTable& T = Colors.Cache.Common;
    const TColor Base = P.Base;
    const TColor Accent = P.Accent;
    Colors.LightBase = MixColors(Base, clWhite, 75);
    Colors.DarkBase = MixColors(Base, clBlack, P.DarkBaseWeight);

    // EMoney's 193 grey at 47 per cent gives about 91, and Eos's 255 at 50 per cent about 128.
    // Menu bars, toolbars, popups and dock panels all get this one colour.
    const TColor Bar = MixColors(Base, clBlack, P.BarWeight);
    T[uccMenuBarColor] = T[uccToolbarColor] = T[uccPopupColor] = T[uccDockPanelColor] = Bar;
    const TColor PopupBorder = T[uccPopupBorderColor] = Resolve(P.PopupBorder, Base, Bar);
    TUiEdgeColorTable& Edges = Colors.Cache.Edges;
    Edges[uceToolbarEdgeColor] = MixColors(Bar, clBlack, 80);
    Edges[uceEditFrameColor] = MixColors(Bar, clWhite, 90);
    Edges[uceToolbarLightColor] = MixColors(Bar, clWhite, P.ToolbarLightWeight);
    const TColor Shade = Contrasted(Base, Bar, 50);

    TUiColorTableWriter Write(T);
    // EMoney's caption is 85 per cent of its base, about 164, and so takes black text. Eos uses 40
    // per cent, the same weight as the frame, so there frame and caption fill are one colour and
    // the text is white.
    const TUiWindowRow ActiveWindow{MixColors(Base, clBlack, 40), MixColors(Base, clBlack, P.ActiveCaptionWeight),
                                    P.ActiveCaptionText};
    Write.FloatWindow(ActiveRow, ActiveWindow);
    // The inactive text is moved away from its own starting grey, not from the caption behind it.
    Write.FloatWindow(InactiveRow, {ActiveWindow.Frame, Base, Contrasted(Silver, Silver, 120)});
    Write.DockPanelFrame(ActiveRow, ActiveWindow);
    Write.DockPanelFrame(InactiveRow, {Silver, Silver, Contrasted(Silver, Base, 120)});

    const TColor ButtonText = Contrasted(clWhite, Bar, 180);
    TColor DisabledText = Resolve(P.DisabledText, Base, Bar);
    if (P.DisabledTextContrast > 0)
        EnsureContrast(DisabledText, Bar, P.DisabledTextContrast);
    const TColor PaleBar = MixColors(clWhite, Bar, 25);
    // This one row serves hot buttons and hot menu items, and lends its fill and frame to a button
    // whose popup is open. Changing it changes all three.
    const TUiItemRow HotRow{Resolve(P.HotFill, Base, Bar), Accent, PaleBar};
    // clNone means the state has no fill or frame of its own. It must stay clNone rather than
    // become a real colour, because the lookups replace it by a fallback and the snapping to the
    // screen skips it.
    Write.Button(Normal, {clNone, ButtonText, clNone});
    Write.Button(Disabled, {clWhite, DisabledText, MixColors(Base, clWhite, 75)});
    Write.Button(Checked, {Contrasted(PaleBar, Bar, 5), ButtonText, PopupBorder});
    Write.Button(Pushed, {MixColors(Base, Accent, 15), clBlack, Base});
    Write.Button(Hot, HotRow);
    Write.Button(DisabledHot, {clRed, clGreen, clNone});
    // This fill is a light tint of the accent, unlike the dark bar, so the row's text is measured
    // against the fill itself.
    const TColor CheckedHotFill = Contrasted(MixColors(Accent, clWhite, 75), Bar, 30);
    Write.Button(CheckedHot, {CheckedHotFill, Contrasted(clWhite, CheckedHotFill, 180), Base});
    Write.Button(PopupOpen, {HotRow.Fill, clBlack, HotRow.Frame});

    Write.Menu(TUiMenuState::Normal, {clNone, Contrasted(clWhite, Bar, 180), clNone});
    // The threshold of 80 applies to both themes here, even to EMoney, whose button rows take the
    // disabled grey as it is.
    Write.Menu(TUiMenuState::Disabled, {clNone, Contrasted(DisabledText, Bar, 80), clNone});
    Write.Menu(TUiMenuState::Hot, HotRow);
    // The fill equals the popup's own background, so a disabled item under the mouse shows no
    // highlight bar, only its changed text.
    Write.Menu(TUiMenuState::DisabledHot, {Bar, MixColors(Base, clWhite, 50), clNone});

    T[uccGripperColor] = Contrasted(MixColors(Base, clWhite, 60), Bar, 85);
    T[uccHotImageShadowColor] = MixColors(clBlack, Shade, 25);
    T[uccToolbarSeparatorColor] = T[uccMenuSeparatorColor] = Resolve(P.Separator, Base, Bar);
    // The status-pane frame colour keeps its zero: no pane of these themes is framed.

    Colors.LightEdge = MixColors(Edges[uceToolbarEdgeColor], clWhite, 75);
    Colors.GripDark = MixColors(Base, clBlack, 85);
    const TColor Light = Colors.LightBase;
    // The order must match TUiDotShade, whose values index this array: four blends with the dark
    // base, then three with white.
    Colors.DotShades = {BlendColors(Light, Colors.DarkBase, 16), BlendColors(Light, Colors.DarkBase, 32),
                        BlendColors(Light, Colors.DarkBase, 48), BlendColors(Light, Colors.DarkBase, 64),
                        BlendColors(Light, clWhite, 72),         BlendColors(Light, clWhite, 96),
                        BlendColors(Light, clWhite, 128)};
    return Colors;
}
