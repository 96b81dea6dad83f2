// The Xito and Athen colour table, each step reading what the earlier steps left.
#include "themes/UiXitoColors.h"

#include "themes/UiColorTableWriter.h"

namespace {

using enum TUiButtonState;

constexpr TColor White = 0xFFFFFF;
constexpr TColor Black = 0x000000;
constexpr TColor PopupBorder = 0xC0C0C0;
constexpr TColor WindowFrame = 0x909090;
constexpr TColor DisabledFrame = 0xD0D0D0;
constexpr TColor MenuHotFrame = 0xC0C0C0;
// Pure red: the pushed row's frame, which the painting never draws (pressed items have greys of their own).
constexpr TColor PushedFrame = 0x0000FF;

} // namespace

const TUiXitoPalette XitoPalette{
    .CheckedFrame = 0xC0C0C0,
    .HotFrameBase = 0xA0A0A0,
    .HotFrameAccent = clNone,
    .HotFrameAccentWeight = 0,
    .MenuSeparator = 0x909090,
};

// Bytes run blue, green, red, so the accent is blue E0, green A0, red 30. At 60 per cent over
// D0D0D0 the hot frame comes to roughly red 112, green 179, blue 217.
const TUiXitoPalette AthenPalette{
    .CheckedFrame = 0xD0D0D0,
    .HotFrameBase = 0xD0D0D0,
    .HotFrameAccent = 0xE0A030, // a medium blue
    .HotFrameAccentWeight = 60,
    .MenuSeparator = clNone,
};

TColor XitoHotFrame(const TUiXitoPalette& Palette) {
    // With weight 0 the accent may be clNone, as in XitoPalette, which is no colour to mix, so the
    // base is returned before MixColors is reached.
    if (Palette.HotFrameAccentWeight == 0)
        return Palette.HotFrameBase;
    return MixColors(Palette.HotFrameAccent, Palette.HotFrameBase, Palette.HotFrameAccentWeight);
}

// Builds the table from fixed greys, system colours and the palette. Selection, Shadow and
// InactiveText come first because several later rows reuse them.
TUiColorTable XitoColorTable(const TUiXitoPalette& Palette) {
    TUiColorTable Table{};
    TUiColorTableWriter Write(Table);
    const TColor Toolbar = White;
    const TColor Popup = White;
    Table[uccMenuBarColor] = Table[uccToolbarColor] = Table[uccPopupColor] = Table[uccDockPanelColor] = White;
    Table[uccPopupBorderColor] = PopupBorder;
    // A fifth highlight colour and the rest window colour, then contrasted with the white toolbar.
    const TColor Selection = Contrasted(MixColors(clHighlight, clWindow, 20), Toolbar, 50);
    const TColor Shadow = MixColors(clBtnShadow, clWindow, 90);
    const TColor InactiveText = Contrasted(Shadow, clBtnFace, 120);

    Write.FloatWindow(0, {WindowFrame, White, Contrasted(Black, clBtnShadow, 180)});
    Write.FloatWindow(1, {WindowFrame, clBtnFace, InactiveText});
    Write.DockPanelFrame(0, {WindowFrame, White, Black});
    Write.DockPanelFrame(1, {clBtnShadow, clBtnFace, InactiveText});

    const TColor HotFrame = XitoHotFrame(Palette);
    const TColor ButtonText = Contrasted(clBtnText, Toolbar, 180);
    Write.Button(Normal, {clNone, ButtonText, clNone});
    Write.Button(Disabled, {clNone, Contrasted(Shadow, Toolbar, 80), DisabledFrame});
    // Two mixes: button face and window half and half, then a tenth of the highlight colour over
    // that.
    const TColor CheckedFill = Contrasted(MixColors(clHighlight, MixColors(clBtnFace, clWindow, 50), 10), Toolbar, 5);
    Write.Button(Checked, {CheckedFill, ButtonText, Palette.CheckedFrame});
    Write.Button(Pushed, {MixColors(clHighlight, clWindow, 30), Black, PushedFrame});
    // Contrasted with Selection, not the toolbar, because that is the fill behind the text of hot
    // buttons and hot menu rows.
    const TColor HotText = Contrasted(clMenuText, Selection, 180);
    Write.Button(Hot, {Selection, HotText, HotFrame});
    Write.Button(DisabledHot, {Selection, Shadow, clHighlight});
    // Kept in a variable because the row's text and frame are both contrasted with this fill.
    const TColor CheckedHotFill = Contrasted(MixColors(clHighlight, clWindow, 50), Toolbar, 30);
    Write.Button(CheckedHot, {CheckedHotFill, Contrasted(Black, CheckedHotFill, 180),
                              Contrasted(clHighlight, CheckedHotFill, 100)});
    // An open item keeps the toolbar's white as its fill and is marked by the hot frame alone.
    Write.Button(PopupOpen, {Toolbar, ButtonText, HotFrame});

    const TColor MenuGrayText = MixColors(clGrayText, clWindow, 70);
    Write.Menu(TUiMenuState::Normal, {clNone, Contrasted(clWindowText, Popup, 180), clNone});
    Write.Menu(TUiMenuState::Disabled, {clNone, Contrasted(MenuGrayText, Popup, 80), clNone});
    Write.Menu(TUiMenuState::Hot, {Selection, HotText, MenuHotFrame});
    // Unlike a disabled hot button, a disabled hot menu row stays in the popup colour and takes no
    // selection fill.
    Write.Menu(TUiMenuState::DisabledHot, {Popup, MenuGrayText, clHighlight});

    Table[uccGripperColor] = Contrasted(MixColors(clBtnShadow, clWindow, 75), Toolbar, 85);
    // A quarter black leaves three quarters of each channel of Selection, so the shadow is darker
    // than the hot fill.
    Table[uccHotImageShadowColor] = MixColors(Black, Selection, 25);
    Table[uccToolbarSeparatorColor] = Contrasted(MixColors(clBtnShadow, clWindow, 70), Toolbar, 50);
    // Reads the toolbar separator entry, so it must follow the line that writes it. Athen's clNone
    // takes that entry; Xito keeps its own 0x909090.
    Table[uccMenuSeparatorColor] =
        Palette.MenuSeparator == clNone ? Table[uccToolbarSeparatorColor] : Palette.MenuSeparator;
    Table[uccStatusPaneFrameColor] = Contrasted(MixColors(clWindow, clBtnFace, 30), clBtnFace, 30);
    return Table;
}
