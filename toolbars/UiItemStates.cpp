// The item-state routines: a theme record made from state flags, handed to the current theme.
#include "toolbars/UiItemStates.h"

#include "toolbars/Ui.h"

namespace {

// Each flag is read on its own, so usfDisabled | usfHot gives a disabled record that still has
// uhkHot. Fields not set here keep the values TUiItemInfo starts with.
TUiItemInfo StateInfo(int StateFlags, TUiViewType ViewType) {
    TUiItemInfo Info;
    Info.ViewType = ViewType;
    Info.ItemOptions = uioToolbarStyle;
    Info.Enabled = (StateFlags & usfDisabled) == 0;
    Info.Pushed = (StateFlags & usfPushed) != 0;
    Info.HoverKind = (StateFlags & usfHot) ? uhkHot : uhkNone;
    Info.Checked = (StateFlags & usfChecked) != 0;
    return Info;
}

// Only usfDockPanel changes the view kind; with any other flags the item is taken for a toolbar
// one.
TUiViewType StateViewType(int StateFlags) {
    return (StateFlags & usfDockPanel) ? uvtDockPanelKind : uvtToolbarKind;
}

} // namespace

TColor GetItemStateTextColor(int StateFlags) {
    return CurrentTheme()->GetItemTextColor(StateInfo(StateFlags, StateViewType(StateFlags)));
}

void DrawItemStateCaption(TCanvas* Canvas, const TRect& Rect, const AnsiString& Caption, UINT Format, int StateFlags) {
    CurrentTheme()->PaintItemCaption(Canvas, Rect, StateInfo(StateFlags, StateViewType(StateFlags)), Caption, Format,
                                     false);
}

void DrawItemStateImage(TCanvas* Canvas, const TRect& Rect, TCustomImageList* ImageList, int ImageIndex,
                        int StateFlags) {
    // Unlike the colour and the caption, the image is described as a toolbar item even when
    // usfDockPanel is set.
    CurrentTheme()->PaintItemImage(Canvas, Rect, StateInfo(StateFlags, uvtToolbarKind), ImageList, ImageIndex);
}
