// The classic themes' styles, life, colours and metrics.
#include "themes/UiClassicTheme.h"

#include "platform/win/Graphics.h"
#include "platform/win/ImgList.h"
#include "toolbars/UiUtils.h"
#include "toolbars/UiUtilsWin32.h"

namespace {

constexpr UINT CentredPanelText = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
constexpr UINT LeftPanelText = DT_SINGLELINE | DT_END_ELLIPSIS | DT_HIDEPREFIX;

struct TIntMetric {
    int Index;
    int Value;
};

constexpr TIntMetric IntMetrics[] = {
    {uimSplitArrowWidth, 12},
    {uimDropDownArrowWidth, 8},
    {uimDropDownArrowSpace, 3},
    {uimMenuItemPadding, 2},
    {uimMenuItemMargin, 0},
    {uimMenuImageTextSpace, 1},
    {uimMenuCaptionIndent, 2},
    {uimMenuCaptionSpace, 3},
    {uimPopupSeparatorSize, -1},
    {36, 1},
    {37, 2},
    {40, 6},
    {uimToolbarSeparatorSize, -1},
    {uimEditFrameInset, 1},
    {uimEditTextHPadding, 2},
    {uimEditTextVPadding, 2},
    {uimEditLabelSpace, 4},
    {uimEditButtonWidth, 14},
};

constexpr int DockedFrame = 2;
constexpr int ListPopupFrame = 2;
constexpr int PopupFrame = 3;
constexpr int ThinPopupFrameX = 1;
constexpr int ThinPopupFrameY = 2;
constexpr int PanelFaceWeight = 64;
constexpr int EdgeShadowWeight = 210;

} // namespace

// clang-format off
const TUiClassicStyle StripesStyle{
    "Stripes", false, TClassicTexture::Dots, 5, 16, false, false, true, true, false, false,
    TClassicDownFill::Dither, TClassicSeparator::EnabledOnly, false, TClassicHandle::Dots, true, true,
    TClassicPanelCaption::BothWays, false, CentredPanelText | DT_NOPREFIX, TClassicStatusTop::Line, false,
    TClassicGrip::Diagonals, true};
const TUiClassicStyle AcroStyle{
    "Acro", false, TClassicTexture::Relief, 0, 0, false, false, false, false, true, true,
    TClassicDownFill::Dither, TClassicSeparator::Always, true, TClassicHandle::ReliefSingle, true, true,
    TClassicPanelCaption::UprightOnly, false, CentredPanelText | DT_HIDEPREFIX, TClassicStatusTop::None, false,
    TClassicGrip::Relief, false};
const TUiClassicStyle MonaiStyle{
    "Monai", false, TClassicTexture::Squares, 0, 0, false, false, false, true, false, true,
    TClassicDownFill::Dither, TClassicSeparator::Always, false, TClassicHandle::Squares, true, true,
    TClassicPanelCaption::UprightOnly, true, CentredPanelText | DT_HIDEPREFIX, TClassicStatusTop::None, false,
    TClassicGrip::Squares, false};
const TUiClassicStyle RomaStyle{
    "Roma", false, TClassicTexture::None, 3, 8, true, false, false, false, false, true,
    TClassicDownFill::DitherWithoutInnerLine, TClassicSeparator::Etched, true, TClassicHandle::ReliefDouble, false,
    false, TClassicPanelCaption::Plain, false, LeftPanelText, TClassicStatusTop::Shade, true,
    TClassicGrip::Relief, false};
const TUiClassicStyle WosStyle{
    "Wos", true, TClassicTexture::None, 4, 8, true, true, false, false, false, true,
    TClassicDownFill::Gradient, TClassicSeparator::Etched, true, TClassicHandle::ReliefDouble, false,
    false, TClassicPanelCaption::Plain, false, LeftPanelText, TClassicStatusTop::Shade, true,
    TClassicGrip::Relief, false};
// clang-format on

TUiClassicModule::TUiClassicModule(bool Textured) : HasPattern(Textured) {}

TUiClassicModule::~TUiClassicModule() = default;

void TUiClassicModule::AddInstance() {
    if (Glyphs.InstanceCount() == 0 && HasPattern) {
        PatternBitmap = std::make_unique<TBitmap>();
        PatternBitmap->SetSize(8, 8);
    }
    Glyphs.AddInstance();
}

void TUiClassicModule::RemoveInstance() noexcept {
    Glyphs.RemoveInstance();
    if (Glyphs.InstanceCount() == 0)
        PatternBitmap.reset();
}

TUiClassicTheme::TUiClassicTheme(const AnsiString& Name, const TUiClassicStyle& Style, TUiClassicModule& Module)
    : TUiDefaultTheme(Name), fStyle(Style), fModule(Module) {
    // The base constructor's call reached only its own colours.
    UpdateColors();
    fModule.AddInstance();
}

TUiClassicTheme::~TUiClassicTheme() {
    fModule.RemoveInstance();
}

void TUiClassicTheme::UpdateColors() {
    fPanelColor = NearestBlendedColor(clBtnFace, clWindow, PanelFaceWeight);
    fEdgeColor = LowColorDisplay ? clBtnShadow : BlendColors(clBtnShadow, clBtnFace, EdgeShadowWeight);
    FaceColor = fStyle.WhiteFace ? TColor(0xFFFFFF) : clBtnFace;
}

TColor TUiClassicTheme::GetItemTextColor(const TUiItemInfo& ItemInfo) {
    if (fStyle.OwnCaptionColors)
        return TUiDefaultTheme::GetItemTextColor(ItemInfo);
    const bool ToolbarStyle = (ItemInfo.ItemOptions & uioToolbarStyle) != 0;
    const bool MenuBar = HasViewBits(ItemInfo.ViewType, uvtMenuBar);
    if (!ToolbarStyle && !ItemInfo.Enabled && ItemInfo.HoverKind == uhkDisabledSelected)
        return clBtnShadow;
    if (!ItemInfo.Enabled)
        return fEdgeColor;
    if (ToolbarStyle && !MenuBar)
        return clBtnText;
    if (ItemInfo.HoverKind != uhkNone)
        return clHighlightText;
    if (MenuBar && !(ItemInfo.ItemOptions & uioAppActive))
        return clGrayText;
    return clMenuText;
}

int TUiClassicTheme::GetPopupShadowKind() {
    return upsStrips;
}

TPoint TUiClassicTheme::GetViewFrameSize(TUiViewType ViewType) {
    const bool Toolbar = (ViewType & uvtToolbarKind) != 0;
    const bool Panel = (ViewType & uvtDockPanelKind) && !(ViewType & uvtPopupKind);
    if (Toolbar || Panel) {
        if (!(ViewType & uvtFloating))
            return {DockedFrame, DockedFrame};
        if (ViewType & uvtResizable)
            return {::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME)};
        return {::GetSystemMetrics(SM_CXDLGFRAME), ::GetSystemMetrics(SM_CYDLGFRAME)};
    }
    if (ViewType & uvtPopupKind) {
        const bool List = HasViewBits(ViewType, uvtListPopup);
        if (fStyle.ThinPopupFrame)
            return List ? TPoint{ThinPopupFrameX, ThinPopupFrameX} : TPoint{ThinPopupFrameY, ThinPopupFrameY};
        return List ? TPoint{ListPopupFrame, ListPopupFrame} : TPoint{PopupFrame, PopupFrame};
    }
    return {0, 0};
}

TColor TUiClassicTheme::GetViewBackColor(TUiViewType ViewType) {
    if (ViewType & uvtToolbarKind)
        return clBtnFace;
    if (ViewType & uvtPopupKind) {
        if (!fStyle.PopupBackByKind)
            return clWindow;
        if (HasViewBits(ViewType, uvtPopupMenu))
            return MenuBackColor;
        if (HasViewBits(ViewType, uvtListPopup))
            return clWindow;
        if (HasViewBits(ViewType, uvtToolBoxPopup))
            return FaceColor;
        if (HasViewBits(ViewType, uvtChevronPopup))
            return MenuBackColor;
        return FaceColor;
    }
    if (ViewType & uvtDockPanelKind)
        return fPanelColor;
    return FaceColor;
}

int TUiClassicTheme::GetIntMetric(int Index) {
    for (const TIntMetric& Metric : IntMetrics)
        if (Metric.Index == Index)
            return Metric.Value;
    return -1;
}

bool TUiClassicTheme::GetBoolMetric(int Index) {
    switch (Index) {
    case ubmEditInPopupKeepsImageColumn:
    case ubmFrameTakesOwnColor:
        return true;
    case ubmThemePaintsDocks:
        return !fStyle.NoDockArea && VisualStylesActive;
    default:
        return false;
    }
}

void TUiClassicTheme::PaintDockArea(TCanvas* Canvas, const TRect& ClientRect, const TRect& Rect, int DockPosition) {
    if (!fStyle.NoDockArea)
        TUiDefaultTheme::PaintDockArea(Canvas, ClientRect, Rect, DockPosition);
}

#define QUILL_CLASSIC_THEME_BODY(ClassName, ThemeStyle, Register)                                                      \
    ClassName::ClassName(const AnsiString& Name) : TUiClassicTheme(Name, ThemeStyle, SharedObjects()) {}               \
    TUiClassicModule& ClassName::SharedObjects() noexcept {                                                            \
        /* Never destroyed: the nexus may release the theme after later statics are gone. */                           \
        static TUiClassicModule* const Module = new TUiClassicModule(ThemeStyle.Texture != TClassicTexture::None);     \
        return *Module;                                                                                                \
    }                                                                                                                  \
    void Register() {                                                                                                  \
        RegisterTheme(ThemeStyle.Name, UiThemeClass<ClassName>());                                                     \
    }

QUILL_CLASSIC_THEME_BODY(TUiStripesTheme, StripesStyle, RegisterStripesTheme)
QUILL_CLASSIC_THEME_BODY(TUiAcroTheme, AcroStyle, RegisterAcroTheme)
QUILL_CLASSIC_THEME_BODY(TUiMonaiTheme, MonaiStyle, RegisterMonaiTheme)
QUILL_CLASSIC_THEME_BODY(TUiRomaTheme, RomaStyle, RegisterRomaTheme)
QUILL_CLASSIC_THEME_BODY(TUiWosTheme, WosStyle, RegisterWosTheme)
#undef QUILL_CLASSIC_THEME_BODY
