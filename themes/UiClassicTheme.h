// The classic family: five themes over the default theme that keep its three-dimensional look in the system
// colours and add dithered hot and pushed buttons inside one-pixel chamfered frames, textured drag handles,
// captions and size grips. "Stripes", "Acro", "Monai", "Roma" and "Wos" differ only in the choices of their
// style record, so one class paints them all and each theme is a thin class of its own name.
#pragma once

#include "themes/UiThemeModules.h"
#include "toolbars/UiDefaultTheme.h"

#include <memory>

class TBitmap;

// The small texture of drag handles, captions and size grips.
enum class TClassicTexture { None, Dots, Relief, Squares };
enum class TClassicDownFill { Dither, DitherWithoutInnerLine, Gradient };
enum class TClassicSeparator { EnabledOnly, Always, Etched };
enum class TClassicHandle { Dots, ReliefSingle, Squares, ReliefDouble };
enum class TClassicPanelCaption { BothWays, UprightOnly, Plain };
enum class TClassicStatusTop { None, Line, Shade };
enum class TClassicGrip { Diagonals, Relief, Squares };

// What sets one classic theme apart from the others.
struct TUiClassicStyle {
    const char* Name;
    bool WhiteFace;
    // The pattern texture (None: the module has no pattern bitmap).
    TClassicTexture Texture;
    // Background stripes: a dark and a light row every StripePeriod rows (0: plain backgrounds).
    int StripePeriod;
    int StripeLighten;
    // Stripes drawn over a transparent background; menu bars striped too; a visibility test before striping.
    bool StripesWhenTransparent;
    bool StripedMenuBar;
    bool StripesTestVisibility;
    // Popup backgrounds by kind (menu colour for popup menus and chevrons, window for lists) or always the window.
    bool PopupBackByKind;
    // Popup frames of 1 and 2 pixels instead of 2 and 3.
    bool ThinPopupFrame;
    // Item text colours of its own; otherwise the caller's font colour is kept.
    bool OwnCaptionColors;
    TClassicDownFill DownFill;
    TClassicSeparator Separator;
    // Popups filled with the panel colour, without the raised edge.
    bool PanelPopup;
    TClassicHandle Handle;
    // The toolbar close button sits one pixel back toward the handle.
    bool CloseButtonNudged;
    // Active floating captions textured beside a centred title; otherwise plain with the title at the left.
    bool TexturedCaption;
    TClassicPanelCaption PanelCaption;
    bool DoublePanelRing;
    UINT PanelTextFormat;
    TClassicStatusTop StatusTop;
    bool PaneHighlight;
    TClassicGrip Grip;
    // The theme never paints dock areas (and says so through the boolean metric).
    bool NoDockArea;
};

extern const TUiClassicStyle StripesStyle;
extern const TUiClassicStyle AcroStyle;
extern const TUiClassicStyle MonaiStyle;
extern const TUiClassicStyle RomaStyle;
extern const TUiClassicStyle WosStyle;

// A theme module's shared objects: the caption glyphs, and the 8 x 8 texture bitmap for a textured style.
struct TUiClassicModule {
    explicit TUiClassicModule(bool Textured);
    ~TUiClassicModule();
    void AddInstance();
    void RemoveInstance() noexcept;

    bool HasPattern;
    TUiThemeModule Glyphs;
    std::unique_ptr<TBitmap> PatternBitmap;
};

class TUiClassicTheme : public TUiDefaultTheme {
    QUILL_CLASS(TUiClassicTheme, TUiDefaultTheme)

public:
    TUiClassicTheme(const AnsiString& Name, const TUiClassicStyle& Style, TUiClassicModule& Module);
    ~TUiClassicTheme() override;

    TColor GetItemTextColor(const TUiItemInfo& ItemInfo) override;
    int GetPopupShadowKind() override;
    TPoint GetViewFrameSize(TUiViewType ViewType) override;
    TColor GetViewBackColor(TUiViewType ViewType) override;
    void PaintBackground(TCanvas* Canvas, const TRect& DockRect, const TRect& Rect, const TRect& ClipRect, TColor Color,
                         bool Transparent, TUiViewType ViewType) override;
    void PaintItemButton(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) override;
    void PaintItemCaption(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo, const AnsiString& Caption,
                          UINT Format, bool Rotated) override;
    void PaintEditBox(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo,
                      const TUiEditInfo& EditInfo) override;
    void PaintEditBoxButton(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo,
                            const TUiEditButtonInfo& ButtonInfo) override;
    void PaintDockArea(TCanvas* Canvas, const TRect& ClientRect, const TRect& Rect, int DockPosition) override;
    void PaintDockPanelFrame(TCanvas* Canvas, const TRect& Rect, const TUiDockPanelInfo& DockPanelInfo) override;
    void PaintArrowGlyph(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) override;
    void PaintFloatingFrame(TCanvas* Canvas, const TRect& Rect, const TUiWindowInfo& WindowInfo) override;
    void PaintItemFrame(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) override;
    void PaintItemImage(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo, TCustomImageList* ImageList,
                        int ImageIndex) override;
    void PaintMdiCaptionButton(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo,
                               int ButtonKind) override;
    void PaintMenuItem(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) override;
    void PaintMenuItemFrame(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) override;
    void PaintScrollArrow(TCanvas* Canvas, const TRect& Rect, int ButtonType, bool Hot) override;
    void PaintPopupFrame(TCanvas* Canvas, const TRect& Rect, const TUiPopupInfo& PopupInfo) override;
    void PaintSeparator(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo, bool Horizontal,
                        bool LineSeparator) override;
    void PaintToolbarFrame(TCanvas* Canvas, const TRect& Rect, const TUiToolbarInfo& ToolbarInfo) override;
    void PaintCheckRadioBox(TCanvas* Canvas, const TRect& Rect, int Kind, int State) override;
    void PaintStatusBar(TCanvas* Canvas, const TRect& Rect, int Part) override;
    int GetIntMetric(int Index) override;
    bool GetBoolMetric(int Index) override;

    void UpdateColors() override;

    const TUiClassicStyle& Style() const noexcept { return fStyle; }
    TColor Face() const noexcept { return FaceColor; }
    TColor PanelColor() const noexcept { return fPanelColor; }
    TColor EdgeColor() const noexcept { return fEdgeColor; }

private:
    // Base fill plus the style's texture, centred (or from the top-left corner when not Centred).
    void FillTextured(TCanvas* Canvas, TRect R, TColor Base, int Inset, bool Centred = true);
    void UpdatePatternBitmap(TColor Base);
    // The fill of a pressed edit button half (the caller's Hot and Opaque state).
    void PaintEditButtonPart(TCanvas* Canvas, const TRect& R, bool Pushed, bool Hot, bool Opaque);
    void PaintHandleTexture(TCanvas* Canvas, const TRect& Handle, const TUiToolbarInfo& ToolbarInfo, int Size,
                            TColor Remembered, bool RememberedClear);
    void PaintFloatingCaption(TCanvas* Canvas, const TUiWindowInfo& WindowInfo);
    void PaintPanelCaptionTexture(TCanvas* Canvas, const TRect& K, bool IsVertical, int W);

    const TUiClassicStyle& fStyle;
    TUiClassicModule& fModule;
    TColor fPanelColor = clBtnFace;
    TColor fEdgeColor = clBtnShadow;
};

// One class per theme so the registry can tell them apart; each holds its module's shared objects.
#define QUILL_CLASSIC_THEME(ClassName)                                                                                 \
    class ClassName : public TUiClassicTheme {                                                                         \
        QUILL_CLASS(ClassName, TUiClassicTheme)                                                                        \
                                                                                                                       \
    public:                                                                                                            \
        explicit ClassName(const AnsiString& Name);                                                                    \
        static TUiClassicModule& SharedObjects() noexcept;                                                             \
    };

QUILL_CLASSIC_THEME(TUiStripesTheme)
QUILL_CLASSIC_THEME(TUiAcroTheme)
QUILL_CLASSIC_THEME(TUiMonaiTheme)
QUILL_CLASSIC_THEME(TUiRomaTheme)
QUILL_CLASSIC_THEME(TUiWosTheme)
#undef QUILL_CLASSIC_THEME

// Each theme registers in its module's place among the others.
void RegisterStripesTheme();
void RegisterAcroTheme();
void RegisterMonaiTheme();
void RegisterRomaTheme();
void RegisterWosTheme();
