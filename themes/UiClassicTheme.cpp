// The classic themes' styles, life, colours and metrics.
#include "themes/UiClassicTheme.h"

#include "platform/win/Graphics.h"
#include "platform/win/ImgList.h"
#include "toolbars/UiUtils.h"
#include "toolbars/UiUtilsWin32.h"

namespace {

// Supplies the fixed data and the simple answers of five related themes: a style record for each,
// a shared module object, and one class that turns the record into colours, frame sizes and
// metrics. Registering a theme ties its style's name to its class; constructing one fetches the
// module, computes the colours and then counts itself in. The module creates its pattern bitmap
// for the first theme and drops it after the last. Later queries read the style, the stored
// colours and the bits of the view type.
constexpr UINT CentredPanelText = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
// Without DT_VCENTER the text stays at the top of its rectangle. DT_HIDEPREFIX still consumes the
// & of a caption but draws no underline, while DT_NOPREFIX, which Stripes adds to the centred
// format, shows the & as text.
constexpr UINT LeftPanelText = DT_SINGLELINE | DT_END_ELLIPSIS | DT_HIDEPREFIX;

// One table serves all five themes, so a metric that should differ by style cannot simply be
// changed here. FindIntMetric decides the result for an index without an entry.
constexpr TUiIntMetric IntMetrics[] = {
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
// Despite the suffixes these are not a width and a height: GetViewFrameSize uses the first in both
// directions for list popups and the second in both directions for other popups.
constexpr int ThinPopupFrameX = 1;
constexpr int ThinPopupFrameY = 2;
// This and the next weight are the third arguments of the blends in UpdateColors, with the face
// and the shadow as the respective first colours.
constexpr int PanelFaceWeight = 64;
constexpr int EdgeShadowWeight = 210;

} // namespace

// The initialisers must keep the order of the struct's fields, and a field left out silently
// becomes zero, that is false or the first enumerator. Of the five records this is the one that
// takes its item text colours from the ladder in GetItemTextColor and that leaves dock areas
// unpainted.
const TUiClassicStyle StripesStyle{
    .Name = "Stripes",
    .WhiteFace = false,
    .Texture = TClassicTexture::Dots,
    .StripePeriod = 5,
    .StripeLighten = 16,
    .StripesWhenTransparent = false,
    .StripedMenuBar = false,
    .StripesTestVisibility = true,
    .PopupBackByKind = true,
    .ThinPopupFrame = false,
    .OwnCaptionColors = false,
    .DownFill = TClassicDownFill::Dither,
    .Separator = TClassicSeparator::EnabledOnly,
    .PanelPopup = false,
    .Handle = TClassicHandle::Dots,
    .CloseButtonNudged = true,
    .TexturedCaption = true,
    .PanelCaption = TClassicPanelCaption::BothWays,
    .DoublePanelRing = false,
    .PanelTextFormat = CentredPanelText | DT_NOPREFIX,
    .StatusTop = TClassicStatusTop::Line,
    .PaneHighlight = false,
    .Grip = TClassicGrip::Diagonals,
    .NoDockArea = true,
};

// The one record with thin popup frames: 1 pixel for lists and 2 for other popups, where the rest
// have 2 and 3.
const TUiClassicStyle AcroStyle{
    .Name = "Acro",
    .WhiteFace = false,
    .Texture = TClassicTexture::Relief,
    .StripePeriod = 0,
    .StripeLighten = 0,
    .StripesWhenTransparent = false,
    .StripedMenuBar = false,
    .StripesTestVisibility = false,
    .PopupBackByKind = false,
    .ThinPopupFrame = true,
    .OwnCaptionColors = true,
    .DownFill = TClassicDownFill::Dither,
    .Separator = TClassicSeparator::Always,
    .PanelPopup = true,
    .Handle = TClassicHandle::ReliefSingle,
    .CloseButtonNudged = true,
    .TexturedCaption = true,
    .PanelCaption = TClassicPanelCaption::UprightOnly,
    .DoublePanelRing = false,
    .PanelTextFormat = CentredPanelText | DT_HIDEPREFIX,
    .StatusTop = TClassicStatusTop::None,
    .PaneHighlight = false,
    .Grip = TClassicGrip::Relief,
    .NoDockArea = false,
};

// Like Stripes it picks popup backgrounds by kind, so a popup menu gets MenuBackColor and a list
// gets clWindow.
const TUiClassicStyle MonaiStyle{
    .Name = "Monai",
    .WhiteFace = false,
    .Texture = TClassicTexture::Squares,
    .StripePeriod = 0,
    .StripeLighten = 0,
    .StripesWhenTransparent = false,
    .StripedMenuBar = false,
    .StripesTestVisibility = false,
    .PopupBackByKind = true,
    .ThinPopupFrame = false,
    .OwnCaptionColors = true,
    .DownFill = TClassicDownFill::Dither,
    .Separator = TClassicSeparator::Always,
    .PanelPopup = false,
    .Handle = TClassicHandle::Squares,
    .CloseButtonNudged = true,
    .TexturedCaption = true,
    .PanelCaption = TClassicPanelCaption::UprightOnly,
    .DoublePanelRing = true,
    .PanelTextFormat = CentredPanelText | DT_HIDEPREFIX,
    .StatusTop = TClassicStatusTop::None,
    .PaneHighlight = false,
    .Grip = TClassicGrip::Squares,
    .NoDockArea = false,
};

// With no texture the module's HasPattern is false, and no pattern bitmap is created.
const TUiClassicStyle RomaStyle{
    .Name = "Roma",
    .WhiteFace = false,
    .Texture = TClassicTexture::None,
    .StripePeriod = 3,
    .StripeLighten = 8,
    .StripesWhenTransparent = true,
    .StripedMenuBar = false,
    .StripesTestVisibility = false,
    .PopupBackByKind = false,
    .ThinPopupFrame = false,
    .OwnCaptionColors = true,
    .DownFill = TClassicDownFill::DitherWithoutInnerLine,
    .Separator = TClassicSeparator::Etched,
    .PanelPopup = true,
    .Handle = TClassicHandle::ReliefDouble,
    .CloseButtonNudged = false,
    .TexturedCaption = false,
    .PanelCaption = TClassicPanelCaption::Plain,
    .DoublePanelRing = false,
    .PanelTextFormat = LeftPanelText,
    .StatusTop = TClassicStatusTop::Shade,
    .PaneHighlight = true,
    .Grip = TClassicGrip::Relief,
    .NoDockArea = false,
};

// Differs from Roma in its name, the white face, a stripe period of 4 instead of 3, the striped
// menu bar and the gradient for pushed buttons. A change meant for both has to be made twice.
const TUiClassicStyle WosStyle{
    .Name = "Wos",
    .WhiteFace = true,
    .Texture = TClassicTexture::None,
    .StripePeriod = 4,
    .StripeLighten = 8,
    .StripesWhenTransparent = true,
    .StripedMenuBar = true,
    .StripesTestVisibility = false,
    .PopupBackByKind = false,
    .ThinPopupFrame = false,
    .OwnCaptionColors = true,
    .DownFill = TClassicDownFill::Gradient,
    .Separator = TClassicSeparator::Etched,
    .PanelPopup = true,
    .Handle = TClassicHandle::ReliefDouble,
    .CloseButtonNudged = false,
    .TexturedCaption = false,
    .PanelCaption = TClassicPanelCaption::Plain,
    .DoublePanelRing = false,
    .PanelTextFormat = LeftPanelText,
    .StatusTop = TClassicStatusTop::Shade,
    .PaneHighlight = true,
    .Grip = TClassicGrip::Relief,
    .NoDockArea = false,
};

// Only records whether a bitmap will be needed; AddInstance creates it, so a registered but unused
// theme holds none.
TUiClassicModule::TUiClassicModule(bool Textured) : HasPattern(Textured) {}

// Defined here because the header only forward-declares TBitmap, and destroying the unique_ptr
// needs the complete type.
TUiClassicModule::~TUiClassicModule() = default;

void TUiClassicModule::AddInstance() {
    // The count has to be read before Glyphs.AddInstance raises it; afterwards the first theme
    // could no longer be told by a count of zero.
    if (Glyphs.InstanceCount() == 0 && HasPattern) {
        PatternBitmap = std::make_unique<TBitmap>();
        PatternBitmap->SetSize(8, 8);
    }
    Glyphs.AddInstance();
}

void TUiClassicModule::RemoveInstance() noexcept {
    Glyphs.RemoveInstance();
    // Here the count is read after the release. With two themes alive the first removal leaves 1
    // and keeps the bitmap, the second leaves 0 and frees it. For a style without a texture the
    // reset finds an empty pointer and does nothing.
    if (Glyphs.InstanceCount() == 0)
        PatternBitmap.reset();
}

// Keeps references to Style and Module, so both must outlive the theme. The theme classes below
// pass a global record and a module that is never destroyed.
TUiClassicTheme::TUiClassicTheme(const AnsiString& Name, const TUiClassicStyle& Style, TUiClassicModule& Module)
    : TUiDefaultTheme(Name), fStyle(Style), fModule(Module) {
    // The base constructor's call reached only its own colours.
    UpdateColors();
    // Stays the last step: if something before it throws, the destructor does not run, and no
    // count is left without its RemoveInstance.
    fModule.AddInstance();
}

TUiClassicTheme::~TUiClassicTheme() {
    fModule.RemoveInstance();
}

// The blends are fixed values taken from the system colours of the moment, so this must run again
// when those change. A low-colour display gets the plain shadow colour instead of a blend.
// FaceColor is inherited, and the white face ignores the system colours altogether.
void TUiClassicTheme::UpdateColors() {
    fPanelColor = NearestBlendedColor(clBtnFace, clWindow, PanelFaceWeight);
    fEdgeColor = LowColorDisplay ? clBtnShadow : BlendColors(clBtnShadow, clBtnFace, EdgeShadowWeight);
    FaceColor = fStyle.WhiteFace ? TColor(0xFFFFFF) : clBtnFace;
}

TColor TUiClassicTheme::GetItemTextColor(const TUiItemInfo& ItemInfo) {
    // Styles with this flag take the default theme's answer; the ladder below serves the others,
    // and its first match wins.
    if (fStyle.OwnCaptionColors)
        return TUiDefaultTheme::GetItemTextColor(ItemInfo);
    const bool ToolbarStyle = (ItemInfo.ItemOptions & uioToolbarStyle) != 0;
    const bool MenuBar = HasViewBits(ItemInfo.ViewType, uvtMenuBar);
    if (!ToolbarStyle && !ItemInfo.Enabled && ItemInfo.HoverKind == uhkDisabledSelected)
        return clBtnShadow;
    // Comes before the hover test, so that a disabled item under the mouse never gets the
    // highlight text colour. Disabled toolbar items always end here, while a selected disabled
    // menu item has already left with clBtnShadow.
    if (!ItemInfo.Enabled)
        return fEdgeColor;
    // Toolbar buttons outside a menu bar keep the button text colour even when hot.
    if (ToolbarStyle && !MenuBar)
        return clBtnText;
    if (ItemInfo.HoverKind != uhkNone)
        return clHighlightText;
    // Tested after the hover, so a hot menu bar item keeps the highlight text even while the
    // application is inactive.
    if (MenuBar && !(ItemInfo.ItemOptions & uioAppActive))
        return clGrayText;
    return clMenuText;
}

int TUiClassicTheme::GetPopupShadowKind() {
    return upsStrips;
}

TPoint TUiClassicTheme::GetViewFrameSize(TUiViewType ViewType) {
    const bool Toolbar = (ViewType & uvtToolbarKind) != 0;
    // A panel that also carries popup bits is sized as a popup further down. A toolbar with popup
    // bits is still sized as a toolbar.
    const bool Panel = (ViewType & uvtDockPanelKind) && !(ViewType & uvtPopupKind);
    if (Toolbar || Panel) {
        if (!(ViewType & uvtFloating))
            return {DockedFrame, DockedFrame};
        // Floating windows follow the system's frame metrics, read at each call: the sizing frame
        // if resizable, the dialog frame if not.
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
    // A view that is neither toolbar, dock panel nor popup has no frame.
    return {0, 0};
}

TColor TUiClassicTheme::GetViewBackColor(TUiViewType ViewType) {
    if (ViewType & uvtToolbarKind)
        return clBtnFace;
    // Stands before the dock panel test so that a panel shown as a popup gets a popup background,
    // in line with GetViewFrameSize.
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
        // A popup of no kind named above falls back to the face colour, the same as a tool box.
        return FaceColor;
    }
    if (ViewType & uvtDockPanelKind)
        return fPanelColor;
    return FaceColor;
}

int TUiClassicTheme::GetIntMetric(int Index) {
    return FindIntMetric(IntMetrics, Index);
}

bool TUiClassicTheme::GetBoolMetric(int Index) {
    switch (Index) {
    case ubmEditInPopupKeepsImageColumn:
    case ubmFrameTakesOwnColor:
        return true;
    case ubmThemePaintsDocks:
        // Stripes answers false in every case; the other four follow VisualStylesActive. This has
        // to agree with PaintDockArea, which paints nothing for the same flag.
        return !fStyle.NoDockArea && VisualStylesActive;
    default:
        return false;
    }
}

void TUiClassicTheme::PaintDockArea(TCanvas* Canvas, const TRect& ClientRect, const TRect& Rect, int DockPosition) {
    if (!fStyle.NoDockArea)
        TUiDefaultTheme::PaintDockArea(Canvas, ClientRect, Rect, DockPosition);
}

// Writes the constructor, the shared module and the registration of one theme class. The
// function's static gives each class its own module, created on first use, so themes of different
// classes share neither glyphs nor pattern. Since SharedObjects is noexcept, a failed allocation
// there ends the program. Comments inside the macro must be block comments, because a line comment
// would swallow the joined lines after it.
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

// Each line pairs a class with its record and its registration function. A further theme needs a
// line here, a style record, and in the header the class, the extern record and the function's
// declaration.
QUILL_CLASSIC_THEME_BODY(TUiStripesTheme, StripesStyle, RegisterStripesTheme)
QUILL_CLASSIC_THEME_BODY(TUiAcroTheme, AcroStyle, RegisterAcroTheme)
QUILL_CLASSIC_THEME_BODY(TUiMonaiTheme, MonaiStyle, RegisterMonaiTheme)
QUILL_CLASSIC_THEME_BODY(TUiRomaTheme, RomaStyle, RegisterRomaTheme)
QUILL_CLASSIC_THEME_BODY(TUiWosTheme, WosStyle, RegisterWosTheme)
#undef QUILL_CLASSIC_THEME_BODY
