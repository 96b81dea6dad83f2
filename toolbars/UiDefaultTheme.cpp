// The default theme's life, colours, metrics and view queries, and its small-caption font.
#include "toolbars/UiDefaultTheme.h"

#include "platform/win/Graphics.h"
#include "toolbars/UiDefaultThemePaint.h"
#include "toolbars/UiUtilsWin32.h"
#include "toolbars/UiUxThemes.h"

#include <cstddef>
#include <memory>

using namespace uipaint;

namespace {

// GetIntMetric passes this table to FindIntMetric. The split-arrow entry is only a fallback while
// visual styles are active, used when the style cannot supply a size.
constexpr TUiIntMetric IntMetrics[] = {
    {uimSplitArrowWidth, 11},
    {uimDropDownArrowWidth, 8},
    {uimDropDownArrowSpace, 3},
    {uimMenuItemPadding, 2},
    {uimMenuItemMargin, 0},
    {uimMenuImageTextSpace, 1},
    {uimMenuCaptionIndent, 2},
    {uimMenuCaptionSpace, 3},
    {uimPopupSeparatorSize, -1},
    {36, 2},
    {37, 4},
    {40, 6},
    {uimToolbarSeparatorSize, -1},
    {uimEditFrameInset, 2},
    {uimEditTextHPadding, 2},
    {uimEditTextVPadding, 1},
    {uimEditLabelSpace, 4},
    {uimEditButtonWidth, 13},
};

// The box in which the style's status-pane content margins are measured.
constexpr TRect MarginProbe{0, 0, 100, 100};

constexpr TUiMargins ToolbarItemMargins{2, 2, 2, 2};
// The order is left, right, top, bottom, as in MarginsOf, so the 3 is the right margin.
constexpr TUiMargins StatusPaneMargins{1, 3, 1, 1};
constexpr TUiMargins FloatingToolbarPadding{4, 4, 2, 1};

constexpr int PopupFrame = 3;
constexpr int ListPopupFrame = 1;
constexpr int DockedFrame = 2;
constexpr int DockPanelFaceWeight = 64;

// SPI_GETNONCLIENTMETRICS of the size every system answers: without the padded border width.
constexpr UINT ClassicNonClientMetricsSize = offsetof(NONCLIENTMETRICSA, iPaddedBorderWidth);
// Windows judges this structure by its stated size, so a packing or header change that shifts the
// fields should stop the build here instead of making the font query fail at run time.
static_assert(ClassicNonClientMetricsSize == 340);

TUiMargins MarginsOf(const MARGINS& M) noexcept {
    return {M.cxLeftWidth, M.cxRightWidth, M.cyTopHeight, M.cyBottomHeight};
}

} // namespace

TUiDefaultTheme::TUiDefaultTheme(const AnsiString& Name) : TUiTheme(Name) {
    // The registration holds a bare pointer to this object, which is why the destructor must
    // withdraw it.
    AddSysChangeNotification(this);
    // During construction the virtual call reaches this class's version, even for a derived theme.
    // A derived theme with colours of its own has to compute them in its own constructor.
    UpdateColors();
}

TUiDefaultTheme::~TUiDefaultTheme() {
    RemoveSysChangeNotification(this);
}

void TUiDefaultTheme::UpdateColors() {
    // FaceColor is a copy, so a later change of ToolbarFaceColor shows only after the next
    // UpdateColors, which Dispatch triggers during a system change.
    FaceColor = ToolbarFaceColor;
}

void TUiDefaultTheme::Dispatch(TMessage& Message) {
    if (Message.Msg == UIM_SYSCHANGE && Message.WParam == uiPhaseDuring)
        UpdateColors();
    inherited::Dispatch(Message);
}

TPoint TUiDefaultTheme::GetImageShift(TCanvas*, const TUiItemInfo& ItemInfo, TCustomImageList*) {
    return ItemInfo.Pushed || ItemInfo.Checked ? TPoint{1, 1} : TPoint{0, 0};
}

int TUiDefaultTheme::GetPopupShadowKind() {
    // With this kind TUiPopupWindow relies on the window class's drop shadow and builds no shadow
    // strips.
    return upsSystem;
}

int TUiDefaultTheme::GetIntMetric(int Index) {
    // The arrow part's own width plus 2 is used when the style can measure it, so a 12-pixel part
    // gives 14. Otherwise the table's 11 applies.
    if (Index == uimSplitArrowWidth && VisualStylesActive) {
        SIZE Size{};
        if (GetStylePartSize(ToolbarTheme, nullptr, TP_SPLITBUTTONDROPDOWN, TS_NORMAL, TS_TRUE, Size))
            return Size.cx + 2;
    }
    return FindIntMetric(IntMetrics, Index);
}

bool TUiDefaultTheme::GetBoolMetric(int Index) {
    switch (Index) {
    case ubmEditInPopupKeepsImageColumn:
    case ubmFrameTakesOwnColor:
        return true;
    case ubmThemePaintsDocks:
        return VisualStylesActive;
    default:
        return false;
    }
}

void TUiDefaultTheme::GetPartMargins(int MarginID, TUiMargins& Margins) {
    // Clearing first gives an unknown MarginID zero margins. For the known ones the classic
    // constants go in next, and stay unless the style supplies its own values.
    Margins = {};
    if (MarginID == upmToolbarItem) {
        Margins = ToolbarItemMargins;
        MARGINS Style{};
        if (VisualStylesActive && GetStyleMargins(ToolbarTheme, nullptr, TP_BUTTON, TS_HOT, TMT_CAPTIONMARGINS, Style))
            Margins = MarginsOf(Style);
    } else if (MarginID == upmStatusPane) {
        Margins = StatusPaneMargins;
        TRect Content;
        // The style reports a content rectangle inside the 100 by 100 probe, and the distances to
        // the probe's edges are the margins. Content of (2, 1) to (95, 98) gives left 2, right 5,
        // top 1, bottom 2.
        if (VisualStylesActive && GetStyleContentRect(StatusTheme, nullptr, SP_PANE, 0, MarginProbe, Content))
            Margins = {Content.Left - MarginProbe.Left, MarginProbe.Right - Content.Right,
                       Content.Top - MarginProbe.Top, MarginProbe.Bottom - Content.Bottom};
    }
}

void TUiDefaultTheme::GetViewPadding(TUiViewType ViewType, TUiMargins& Margins) {
    Margins = HasViewBits(ViewType, uvtToolbarKind | uvtFloating) ? FloatingToolbarPadding : TUiMargins{};
}

TPoint TUiDefaultTheme::GetViewFrameSize(TUiViewType ViewType) {
    if (ViewType & uvtPopupKind) {
        // Popups are settled before the floating and docked cases, and their frame is a constant:
        // 1 pixel for lists, 3 for the rest. TUiPopupWindow both reserves and paints by this
        // value.
        const int Side = HasViewBits(ViewType, uvtListPopup) ? ListPopupFrame : PopupFrame;
        return {Side, Side};
    }
    if (!(ViewType & (uvtToolbarKind | uvtDockPanelKind)))
        return {0, 0};
    if (!(ViewType & uvtFloating))
        return {DockedFrame, DockedFrame};
    // Floating frames take the system's own border sizes, the sizing frame for resizable windows
    // and the dialog frame for fixed ones, so they follow the user's settings.
    if (ViewType & uvtResizable)
        return {::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME)};
    return {::GetSystemMetrics(SM_CXDLGFRAME), ::GetSystemMetrics(SM_CYDLGFRAME)};
}

TColor TUiDefaultTheme::GetViewBackColor(TUiViewType ViewType) {
    if (ViewType & uvtToolbarKind)
        return FaceColor;
    if (ViewType & uvtPopupKind) {
        if (HasViewBits(ViewType, uvtPopupMenu) || HasViewBits(ViewType, uvtChevronPopup))
            return MenuBackColor;
        if (HasViewBits(ViewType, uvtListPopup))
            return clWindow;
        // Popups that are neither menus, chevron popups nor lists, such as tool-box popups, share
        // the toolbar face colour.
        return FaceColor;
    }
    if (ViewType & uvtDockPanelKind)
        return NearestBlendedColor(FaceColor, clWindow, DockPanelFaceWeight);
    return FaceColor;
}

TColor TUiDefaultTheme::GetItemBackColor(const TUiItemInfo& ItemInfo) {
    // The highlight is reported only in the classic look; with visual styles active a hovered menu
    // item keeps its view's colour here.
    if (!VisualStylesActive && TItemTerms(ItemInfo).MenuItem && ItemInfo.HoverKind != uhkNone)
        return clHighlight;
    return GetViewBackColor(ItemInfo.ViewType);
}

TColor TUiDefaultTheme::GetImageBackColor(const TUiItemInfo& ItemInfo) {
    const bool Hovered = ItemInfo.HoverKind != uhkNone;
    // The special cases exist only for flat menus, and their order matters: a chevron popup gets
    // the face colour whether hovered or not, while other menu items get it only under the
    // pointer.
    if (FlatMenuStyleOn) {
        if (HasViewBits(ItemInfo.ViewType, uvtMenuBar) && Hovered)
            return clHighlight;
        if (HasViewBits(ItemInfo.ViewType, uvtChevronPopup))
            return FaceColor;
        if (TItemTerms(ItemInfo).MenuItem && Hovered)
            return FaceColor;
    }
    return GetViewBackColor(ItemInfo.ViewType);
}

TColor TUiDefaultTheme::GetItemTextColor(const TUiItemInfo& ItemInfo) {
    const TItemTerms Terms(ItemInfo);
    const bool Inactive = Terms.MenuBar && !(ItemInfo.ItemOptions & uioAppActive);
    if (!ItemInfo.Enabled)
        return clGrayText;
    // Disabled items are already out. Toolbar-style items end here, except those on a flat menu
    // bar, which go on to the menu colours below. There hover is tested before inactivity, so a
    // hovered item on an inactive flat menu bar gets the highlight text colour and an unhovered
    // one is grey.
    if (Terms.ToolbarStyle && (!Terms.MenuBar || !FlatMenuStyleOn))
        return Inactive ? clGrayText : clBtnText;
    if (ItemInfo.HoverKind != uhkNone)
        return clHighlightText;
    if (Inactive)
        return clGrayText;
    return MenuTextColor;
}

void TUiDefaultTheme::PaintBackground(TCanvas* Canvas, const TRect&, const TRect& Rect, const TRect& ClipRect,
                                      TColor Color, bool Transparent, TUiViewType) {
    if (Transparent)
        return;
    // Only the overlap of Rect and ClipRect is filled: columns 0 to 100 clipped to 80 to 150 leave
    // 80 to 100. Rectangles that don't meet give a right edge at or before the left, or the same
    // vertically, which the IsEmpty test is there to drop.
    const TRect Area{std::max(Rect.Left, ClipRect.Left), std::max(Rect.Top, ClipRect.Top),
                     std::min(Rect.Right, ClipRect.Right), std::min(Rect.Bottom, ClipRect.Bottom)};
    if (!Area.IsEmpty())
        FillRectColor(Canvas, Area, Color);
}

TFont* SmallCaptionFont() {
    // Built once, on the first call, and owned by this static. Callers borrow the pointer and must
    // not delete it or alter the font, since every user shares it. A later change of the system
    // font is not picked up.
    static const std::unique_ptr<TFont> Font = [] {
        auto Made = std::make_unique<TFont>();
        NONCLIENTMETRICSA Metrics{};
        Metrics.cbSize = ClassicNonClientMetricsSize;
        if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, ClassicNonClientMetricsSize, &Metrics, 0))
            Made->SetHandle(::CreateFontIndirectA(&Metrics.lfSmCaptionFont));
        return Made;
    }();
    return Font.get();
}
