// The OfficeXP theme's life, colours and metrics.
#include "themes/UiOfficeXPTheme.h"

#include "platform/win/ImgList.h"
#include "themes/UiOfficeXPColors.h"
#include "toolbars/BarItem.h"

namespace {

// Answers questions about sizes, margins and switches from constants and system metrics, and fills
// the colour table. The public constructor goes through the protected one with the shared module
// and then computes fColors. Painting reads that table, so UpdateColors has to run before the
// first paint and again when the system colours or the display depth change. Unknown metric
// indexes get a neutral answer: -1, false or zero margins.
struct TIntMetric {
    int Index;
    int Value;
};

// Searched from the top, so the first entry for an index wins. The -1 for the toolbar separator
// equals what GetIntMetric returns for an index not listed.
constexpr TIntMetric IntMetrics[] = {
    {uimSplitArrowWidth, 12},
    {uimDropDownArrowWidth, 8},
    {uimDropDownArrowSpace, 3},
    {uimMenuItemPadding, 3},
    {uimMenuItemMargin, 1},
    {uimMenuImageTextSpace, 0},
    {uimMenuCaptionIndent, 8},
    {uimMenuCaptionSpace, 3},
    {uimPopupSeparatorSize, 3},
    {36, 2},
    {37, 2},
    {40, 6},
    {uimToolbarSeparatorSize, -1},
    {uimEditFrameInset, 1},
    {uimEditTextHPadding, 2},
    {uimEditTextVPadding, 2},
    {uimEditLabelSpace, 0},
    {uimEditButtonWidth, 14},
};

constexpr TUiMargins ToolbarItemMargins{2, 2, 2, 2};
constexpr TUiMargins StatusPaneMargins{1, 3, 1, 1};
constexpr int DockedFrame = 2;
constexpr int PopupMenuFrameX = 1;
constexpr int OtherPopupFrameX = 2;
constexpr int PopupFrameY = 2;

} // namespace

TUiThemeModule& TUiOfficeXPTheme::SharedObjects() noexcept {
    // Never destroyed: the nexus may release the current theme after the statics made later than it are gone,
    // and the last instance frees the shared objects then.
    static TUiThemeModule* const Module = new TUiThemeModule;
    return *Module;
}

TUiOfficeXPTheme::TUiOfficeXPTheme(const AnsiString& Name) : TUiOfficeXPTheme(Name, SharedObjects()) {
    // Virtual calls in a constructor do not reach a derived class, so this runs this class's
    // version.
    UpdateColors();
}

TUiOfficeXPTheme::TUiOfficeXPTheme(const AnsiString& Name, TUiThemeModule& Module) : TUiColorCacheTheme(Name, Module) {}

void TUiOfficeXPTheme::UpdateColors() {
    fColors = OfficeXPColorTable(LowColorDisplay);
    // The low-colour table holds only plain system colours and clNone, so it is left unsnapped.
    if (!LowColorDisplay)
        SnapToScreen(fColors);
}

int TUiOfficeXPTheme::GetIntMetric(int Index) {
    for (const TIntMetric& Metric : IntMetrics)
        if (Metric.Index == Index)
            return Metric.Value;
    return -1;
}

bool TUiOfficeXPTheme::GetBoolMetric(int Index) {
    return Index == ubmPopupOverlapsParent || Index == ubmEditInPopupKeepsImageColumn;
}

int TUiOfficeXPTheme::GetPopupShadowKind() {
    return upsStripsAroundParentToo;
}

void TUiOfficeXPTheme::GetPartMargins(int MarginID, TUiMargins& Margins) {
    if (MarginID == upmToolbarItem)
        Margins = ToolbarItemMargins;
    else if (MarginID == upmStatusPane)
        Margins = StatusPaneMargins;
    else
        Margins = {};
}

void TUiOfficeXPTheme::GetViewPadding(TUiViewType, TUiMargins& Margins) {
    Margins = {};
}

TPoint TUiOfficeXPTheme::GetViewFrameSize(TUiViewType ViewType) {
    if (ViewType & (uvtToolbarKind | uvtDockPanelKind)) {
        if (!(ViewType & uvtFloating))
            return {DockedFrame, DockedFrame};
        // Resizable counts only for floating views. A system frame 4 pixels wide gives 3 here.
        if (ViewType & uvtResizable)
            return {::GetSystemMetrics(SM_CXFRAME) - 1, ::GetSystemMetrics(SM_CYFRAME) - 1};
        return {::GetSystemMetrics(SM_CXDLGFRAME) - 1, ::GetSystemMetrics(SM_CYDLGFRAME) - 1};
    }
    if (ViewType & uvtPopupKind)
        return {HasViewBits(ViewType, uvtPopupMenu) ? PopupMenuFrameX : OtherPopupFrameX, PopupFrameY};
    return {0, 0};
}

TPoint TUiOfficeXPTheme::GetImageShift(TCanvas*, const TUiItemInfo& ItemInfo, TCustomImageList* ImageList) {
    // A null list fails the cast and so counts as an ordinary one. An enabled, hovered, unchecked
    // image moves one pixel up and left; Pushed puts it back at (0, 0) unless IsPopupParent is
    // set.
    const bool Raised = !dynamic_cast<TBarCustomImageList*>(ImageList) && ItemInfo.Enabled &&
                        ItemInfo.HoverKind != uhkNone && !ItemInfo.Checked &&
                        (!ItemInfo.Pushed || ItemInfo.IsPopupParent);
    return Raised ? TPoint{-1, -1} : TPoint{0, 0};
}

void RegisterOfficeXPTheme() {
    RegisterTheme(OfficeXPThemeName, UiThemeClass<TUiOfficeXPTheme>());
}
