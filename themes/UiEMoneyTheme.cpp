// The dark-bar family's styles, life, colours and metrics.
#include "themes/UiEMoneyTheme.h"

#include "platform/win/ImgList.h"
#include "toolbars/BarItem.h"

namespace {

struct TIntMetric {
    int Index;
    int Value;
};

// Searched from the top by GetIntMetric, so the order of the entries does not matter as long as no
// index occurs twice; the first match would win.
constexpr TIntMetric IntMetrics[] = {
    {uimSplitArrowWidth, 12},
    {uimDropDownArrowWidth, 8},
    {uimDropDownArrowSpace, 3},
    {uimMenuItemPadding, 3},
    {uimMenuItemMargin, 1},
    {uimMenuImageTextSpace, 0},
    {uimMenuCaptionIndent, 8},
    {uimMenuCaptionSpace, 3},
    {uimPopupSeparatorSize, 7},
    {36, 2},
    {37, 2},
    {40, 6},
    {uimToolbarSeparatorSize, 5},
    {uimEditFrameInset, 1},
    {uimEditTextHPadding, 2},
    {uimEditTextVPadding, 2},
    {uimEditLabelSpace, 0},
    {uimEditButtonWidth, 14},
};

constexpr TUiMargins ToolbarItemMargins{2, 2, 2, 2};
constexpr TUiMargins StatusPaneMargins{3, 3, 1, 1};
// The docked frame painting relies on this width: the toolbar frame insets its contents by a
// literal 2, and the dock panel reads the value back through GetViewFrameSize. Change them
// together.
constexpr int DockedFrame = 2;
constexpr int PopupFrame = 2;

} // namespace

const TUiEMoneyStyle EMoneyStyle{
    .Name = "EMoney",
    .Palette = EMoneyPalette,
    .RaisedEdges = false,
    .DottedGrips = false,
    .CaptionFramedPushedClose = false,
};

const TUiEMoneyStyle EosStyle{
    .Name = "Eos",
    .Palette = EosPalette,
    .RaisedEdges = true,
    .DottedGrips = true,
    .CaptionFramedPushedClose = true,
};

// The style is kept by reference and must outlive the theme. The colours are computed in the body,
// when fStyle is already bound; the base constructor could not do it, since a virtual call there
// does not reach this class.
TUiEMoneyFamilyTheme::TUiEMoneyFamilyTheme(const AnsiString& Name, const TUiEMoneyStyle& Style, TUiThemeModule& Module)
    : TUiColorCacheTheme(Name, Module), fStyle(Style) {
    UpdateColors();
}

// The shared part is copied out before it is snapped, so fExtra keeps the exact mixes and fColors
// holds what the screen can show. Lookups through Color and the item rows read the snapped copy.
void TUiEMoneyFamilyTheme::UpdateColors() {
    fExtra = EMoneyColorTable(fStyle.Palette);
    fColors = fExtra.Cache.Common;
    SnapToScreen(fColors);
}

// An index missing from the table gives -1, which sets it apart from metrics whose value really is
// 0, such as uimEditLabelSpace.
int TUiEMoneyFamilyTheme::GetIntMetric(int Index) {
    for (const TIntMetric& Metric : IntMetrics)
        if (Metric.Index == Index)
            return Metric.Value;
    return -1;
}

bool TUiEMoneyFamilyTheme::GetBoolMetric(int Index) {
    return Index == ubmEditInPopupKeepsImageColumn;
}

int TUiEMoneyFamilyTheme::GetPopupShadowKind() {
    return upsStrips;
}

void TUiEMoneyFamilyTheme::GetPartMargins(int MarginID, TUiMargins& Margins) {
    if (MarginID == upmToolbarItem)
        Margins = ToolbarItemMargins;
    else if (MarginID == upmStatusPane)
        Margins = StatusPaneMargins;
    else
        Margins = {};
}

void TUiEMoneyFamilyTheme::GetViewPadding(TUiViewType, TUiMargins& Margins) {
    Margins = {};
}

// The kinds are tested in turn and the first match decides. Floating windows take the system's
// frame less one pixel, so a resizing frame of 4 gives 3; a view of no listed kind has no frame.
TPoint TUiEMoneyFamilyTheme::GetViewFrameSize(TUiViewType ViewType) {
    auto WindowFrame = [ViewType]() -> TPoint {
        if (!(ViewType & uvtFloating))
            return {DockedFrame, DockedFrame};
        if (ViewType & uvtResizable)
            return {::GetSystemMetrics(SM_CXFRAME) - 1, ::GetSystemMetrics(SM_CYFRAME) - 1};
        return {::GetSystemMetrics(SM_CXDLGFRAME) - 1, ::GetSystemMetrics(SM_CYDLGFRAME) - 1};
    };
    if (ViewType & uvtToolbarKind)
        return WindowFrame();
    if (ViewType & uvtPopupKind)
        return {PopupFrame, PopupFrame};
    if (ViewType & uvtDockPanelKind)
        return WindowFrame();
    return {0, 0};
}

// The image moves one pixel up and left while an enabled, unchecked item is hovered. A pushed item
// stays put unless it is the parent of an open popup, and images from a TBarCustomImageList never
// move.
TPoint TUiEMoneyFamilyTheme::GetImageShift(TCanvas*, const TUiItemInfo& ItemInfo, TCustomImageList* ImageList) {
    const bool Raised = !dynamic_cast<TBarCustomImageList*>(ImageList) && ItemInfo.Enabled &&
                        ItemInfo.HoverKind != uhkNone && !ItemInfo.Checked &&
                        (!ItemInfo.Pushed || ItemInfo.IsPopupParent);
    return Raised ? TPoint{-1, -1} : TPoint{0, 0};
}

TUiThemeModule& TUiEmoneyTheme::SharedObjects() noexcept {
    // Never destroyed: the nexus may release the current theme after the statics made later than it are gone.
    static TUiThemeModule* const Module = new TUiThemeModule;
    return *Module;
}

TUiEmoneyTheme::TUiEmoneyTheme(const AnsiString& Name) : TUiEMoneyFamilyTheme(Name, EMoneyStyle, SharedObjects()) {}

// Each theme has a module of its own, so the shared objects of one do not depend on whether
// instances of the other exist.
TUiThemeModule& TUiEosTheme::SharedObjects() noexcept {
    static TUiThemeModule* const Module = new TUiThemeModule;
    return *Module;
}

TUiEosTheme::TUiEosTheme(const AnsiString& Name) : TUiEMoneyFamilyTheme(Name, EosStyle, SharedObjects()) {}

void RegisterEMoneyTheme() {
    RegisterTheme(EMoneyStyle.Name, UiThemeClass<TUiEmoneyTheme>());
}

void RegisterEosTheme() {
    RegisterTheme(EosStyle.Name, UiThemeClass<TUiEosTheme>());
}
