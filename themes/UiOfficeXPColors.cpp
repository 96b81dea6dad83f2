// The OfficeXP colour table: the plain low-colour table and the blended one, each step reading what the earlier
// steps left.
#include "themes/UiOfficeXPColors.h"

#include "themes/UiColorTableWriter.h"

namespace {

using enum TUiButtonState;

// Builds the colour table the theme paints from. One builder only copies system colours; the other
// mixes them and passes many results through Contrasted together with the colour they will stand
// on. Order matters in both, since later steps read entries or locals set by earlier ones. Item
// rows list fill, text and frame; window rows list frame, caption fill and caption text, with
// clNone where a part has no colour of its own.
TUiColorTable LowColorTable() {
    TUiColorTable Table{};
    Table[uccMenuBarColor] = Table[uccToolbarColor] = clBtnFace;
    Table[uccPopupColor] = Table[uccDockPanelColor] = clWindow;
    Table[uccPopupBorderColor] = clBtnText;
    TUiColorTableWriter Write(Table);
    // Row 0 is the active window and row 1 the inactive one; both get the same colours here, so
    // activity does not show.
    for (int Row : {0, 1}) {
        Write.FloatWindow(Row, {clBtnShadow, clBtnShadow, clBtnHighlight});
        Write.DockPanelFrame(Row, {clBtnShadow, clBtnFace, clBtnText});
    }
    Write.Menu(TUiMenuState::Normal, {clNone, clWindowText, clNone});
    Write.Menu(TUiMenuState::Disabled, {clNone, clGrayText, clNone});
    Write.Menu(TUiMenuState::Hot, {clWindow, clWindowText, clHighlight});
    Write.Menu(TUiMenuState::DisabledHot, {clWindow, clGrayText, clHighlight});
    Write.Button(Normal, {clNone, clBtnText, clNone});
    Write.Button(Disabled, {clNone, clBtnShadow, clNone});
    Write.Button(Checked, {clWindow, clWindowText, clHighlight});
    Write.Button(Pushed, {clHighlight, clHighlightText, clHighlight});
    Write.Button(Hot, {clWindow, clWindowText, clHighlight});
    Write.Button(DisabledHot, {clWindow, clBtnShadow, clHighlight});
    Write.Button(CheckedHot, {clHighlight, clHighlightText, clHighlight});
    // Reads an entry set at the top of the function, so that assignment has to stay above this
    // line.
    Write.Button(PopupOpen, {clBtnFace, clBtnText, Table[uccPopupBorderColor]});
    Table[uccGripperColor] = clBtnText;
    Table[uccMenuSeparatorColor] = Table[uccToolbarSeparatorColor] = clBtnShadow;
    Table[uccHotImageShadowColor] = clBtnFace;
    Table[uccStatusPaneFrameColor] = clBtnShadow;
    return Table;
}

TUiColorTable BlendedTable() {
    TUiColorTable Table{};
    TUiColorTableWriter Write(Table);
    Table[uccMenuBarColor] = clBtnFace;
    // Toolbar and Popup are settled first because the contrast steps below are measured against
    // them.
    const TColor Toolbar = Table[uccToolbarColor] = MixColors(clWindow, clBtnFace, 165);
    const TColor Popup = Table[uccPopupColor] = Table[uccDockPanelColor] = MixColors(clBtnFace, clWindow, 143);
    const TColor PopupBorder = Table[uccPopupBorderColor] =
        Contrasted(MixColors(clBtnText, clBtnShadow, 20), Popup, 100);
    const TColor Selection = Contrasted(MixColors(clHighlight, clWindow, 30), Toolbar, 50);
    const TColor Shadow = MixColors(clBtnShadow, clWindow, 90);

    const TColor FloatFrame = Contrasted(MixColors(clBtnText, clBtnShadow, 15), Toolbar, 120);
    // Caption text is contrasted with the caption fill of its own row: clBtnShadow when active,
    // clBtnFace when inactive.
    Write.FloatWindow(0, {FloatFrame, clBtnShadow, Contrasted(clBtnHighlight, clBtnShadow, 180)});
    Write.FloatWindow(1, {FloatFrame, clBtnFace, Contrasted(Shadow, clBtnFace, 120)});
    Write.DockPanelFrame(0, {clBtnShadow, clBtnFace, clBtnText});
    Write.DockPanelFrame(1, {clBtnShadow, clBtnFace, Contrasted(Shadow, clBtnFace, 120)});

    const TColor ButtonText = Contrasted(clBtnText, Toolbar, 180);
    Write.Button(Normal, {clNone, ButtonText, clNone});
    Write.Button(Disabled, {clNone, Contrasted(Shadow, Toolbar, 80), clNone});
    const TColor CheckedFill = Contrasted(MixColors(clHighlight, MixColors(clBtnFace, clWindow, 50), 10), Toolbar, 5);
    Write.Button(Checked, {CheckedFill, ButtonText, clHighlight});
    Write.Button(Pushed, {MixColors(clHighlight, clWindow, 50), clHighlightText, clHighlight});
    // One row serves hot buttons and hot menu items, so a change here alters both. Its text is
    // held against Selection, the fill beneath it, and its frame against Toolbar.
    const TUiItemRow HotRow{Selection, Contrasted(clMenuText, Selection, 180), Contrasted(clHighlight, Toolbar, 100)};
    Write.Button(Hot, HotRow);
    Write.Button(DisabledHot, {Selection, Shadow, clHighlight});
    // Starts from the same mix as the Pushed fill but is then contrasted with Toolbar. Text and
    // frame come after it because they are measured against the final fill.
    const TColor CheckedHotFill = Contrasted(MixColors(clHighlight, clWindow, 50), Toolbar, 30);
    Write.Button(CheckedHot, {CheckedHotFill, Contrasted(clHighlightText, CheckedHotFill, 180),
                              Contrasted(clHighlight, CheckedHotFill, 100)});
    Write.Button(PopupOpen, {Toolbar, ButtonText, PopupBorder});

    const TColor MenuGrayText = MixColors(clGrayText, clWindow, 70);
    Write.Menu(TUiMenuState::Normal, {clNone, Contrasted(clWindowText, Popup, 180), clNone});
    Write.Menu(TUiMenuState::Disabled, {clNone, Contrasted(MenuGrayText, Popup, 80), clNone});
    Write.Menu(TUiMenuState::Hot, HotRow);
    // Keeps the popup's own colour as fill, so a disabled item under the mouse is marked by its
    // frame, not by a selection fill.
    Write.Menu(TUiMenuState::DisabledHot, {Popup, MenuGrayText, clHighlight});

    Table[uccGripperColor] = Contrasted(MixColors(clBtnShadow, clWindow, 75), Toolbar, 85);
    Table[uccHotImageShadowColor] = MixColors(clBlack, Selection, 25);
    Table[uccToolbarSeparatorColor] = Table[uccMenuSeparatorColor] =
        Contrasted(MixColors(clBtnShadow, clWindow, 70), Toolbar, 50);
    Table[uccStatusPaneFrameColor] = Contrasted(MixColors(clWindow, clBtnFace, 30), clBtnFace, 30);
    return Table;
}

} // namespace

TUiColorTable OfficeXPColorTable(bool LowColorDisplay) {
    return LowColorDisplay ? LowColorTable() : BlendedTable();
}
