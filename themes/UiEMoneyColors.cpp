// The dark-bar family's palettes and the table both themes fill from them, each step reading what the earlier steps
// left.
#include "themes/UiEMoneyColors.h"

#include "toolbars/UiUtils.h"

namespace {

using enum TUiButtonState;
using enum TUiColorKind;
using W = TUiWindowColorKind;

struct TRow {
    TColor Fill;
    TColor Text;
    TColor Frame;
};

struct TWindowRow {
    TColor Frame;
    TColor CaptionFill;
    TColor CaptionText;
};

constexpr TColor Silver = 0xC0C0C0;
constexpr int ActiveRow = 0;
constexpr int InactiveRow = 1;

TColor Contrasted(TColor C, TColor Background, int Threshold) {
    EnsureContrast(C, Background, Threshold);
    return C;
}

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

void PutRow(TUiColorTable& T, TUiButtonState State, const TRow& Row) {
    T[ButtonItemSlot(State, Fill)] = Row.Fill;
    T[ButtonItemSlot(State, Text)] = Row.Text;
    T[ButtonItemSlot(State, Frame)] = Row.Frame;
}

void PutRow(TUiColorTable& T, TUiMenuState State, const TRow& Row) {
    T[MenuItemSlot(State, Fill)] = Row.Fill;
    T[MenuItemSlot(State, Text)] = Row.Text;
    T[MenuItemSlot(State, Frame)] = Row.Frame;
}

template <class SlotOf> void PutWindowRow(TUiColorTable& T, SlotOf Slot, int Row, const TWindowRow& Colors) {
    T[Slot(Row, W::Frame)] = Colors.Frame;
    T[Slot(Row, W::CaptionFill)] = Colors.CaptionFill;
    T[Slot(Row, W::CaptionText)] = Colors.CaptionText;
}

} // namespace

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

TUiEMoneyColors EMoneyColorTable(const TUiEMoneyPalette& P) {
    TUiEMoneyColors Colors{};
    TUiColorTable& T = Colors.Cache.Common;
    const TColor Base = P.Base;
    const TColor Accent = P.Accent;
    Colors.LightBase = MixColors(Base, clWhite, 75);
    Colors.DarkBase = MixColors(Base, clBlack, P.DarkBaseWeight);

    const TColor Bar = MixColors(Base, clBlack, P.BarWeight);
    T[uccMenuBarColor] = T[uccToolbarColor] = T[uccPopupColor] = T[uccDockPanelColor] = Bar;
    const TColor PopupBorder = T[uccPopupBorderColor] = Resolve(P.PopupBorder, Base, Bar);
    TUiEdgeColorTable& Edges = Colors.Cache.Edges;
    Edges[uceToolbarEdgeColor] = MixColors(Bar, clBlack, 80);
    Edges[uceEditFrameColor] = MixColors(Bar, clWhite, 90);
    Edges[uceToolbarLightColor] = MixColors(Bar, clWhite, P.ToolbarLightWeight);
    const TColor Shade = Contrasted(Base, Bar, 50);

    const TWindowRow ActiveWindow{MixColors(Base, clBlack, 40), MixColors(Base, clBlack, P.ActiveCaptionWeight),
                                  P.ActiveCaptionText};
    PutWindowRow(T, FloatWindowSlot, ActiveRow, ActiveWindow);
    // The inactive text is moved away from its own starting grey, not from the caption behind it.
    PutWindowRow(T, FloatWindowSlot, InactiveRow, {ActiveWindow.Frame, Base, Contrasted(Silver, Silver, 120)});
    PutWindowRow(T, DockPanelFrameSlot, ActiveRow, ActiveWindow);
    PutWindowRow(T, DockPanelFrameSlot, InactiveRow, {Silver, Silver, Contrasted(Silver, Base, 120)});

    const TColor ButtonText = Contrasted(clWhite, Bar, 180);
    TColor DisabledText = Resolve(P.DisabledText, Base, Bar);
    if (P.DisabledTextContrast > 0)
        EnsureContrast(DisabledText, Bar, P.DisabledTextContrast);
    const TColor PaleBar = MixColors(clWhite, Bar, 25);
    const TRow HotRow{Resolve(P.HotFill, Base, Bar), Accent, PaleBar};
    PutRow(T, Normal, {clNone, ButtonText, clNone});
    PutRow(T, Disabled, {clWhite, DisabledText, MixColors(Base, clWhite, 75)});
    PutRow(T, Checked, {Contrasted(PaleBar, Bar, 5), ButtonText, PopupBorder});
    PutRow(T, Pushed, {MixColors(Base, Accent, 15), clBlack, Base});
    PutRow(T, Hot, HotRow);
    PutRow(T, DisabledHot, {clRed, clGreen, clNone});
    const TColor CheckedHotFill = Contrasted(MixColors(Accent, clWhite, 75), Bar, 30);
    PutRow(T, CheckedHot, {CheckedHotFill, Contrasted(clWhite, CheckedHotFill, 180), Base});
    PutRow(T, PopupOpen, {HotRow.Fill, clBlack, HotRow.Frame});

    PutRow(T, TUiMenuState::Normal, {clNone, Contrasted(clWhite, Bar, 180), clNone});
    PutRow(T, TUiMenuState::Disabled, {clNone, Contrasted(DisabledText, Bar, 80), clNone});
    PutRow(T, TUiMenuState::Hot, HotRow);
    PutRow(T, TUiMenuState::DisabledHot, {Bar, MixColors(Base, clWhite, 50), clNone});

    T[uccGripperColor] = Contrasted(MixColors(Base, clWhite, 60), Bar, 85);
    T[uccHotImageShadowColor] = MixColors(clBlack, Shade, 25);
    T[uccToolbarSeparatorColor] = T[uccMenuSeparatorColor] = Resolve(P.Separator, Base, Bar);
    // The status-pane frame colour keeps its zero: no pane of these themes is framed.

    Colors.LightEdge = MixColors(Edges[uceToolbarEdgeColor], clWhite, 75);
    Colors.GripDark = MixColors(Base, clBlack, 85);
    const TColor Light = Colors.LightBase;
    Colors.DotShades = {BlendColors(Light, Colors.DarkBase, 16), BlendColors(Light, Colors.DarkBase, 32),
                        BlendColors(Light, Colors.DarkBase, 48), BlendColors(Light, Colors.DarkBase, 64),
                        BlendColors(Light, clWhite, 72),         BlendColors(Light, clWhite, 96),
                        BlendColors(Light, clWhite, 128)};
    return Colors;
}
