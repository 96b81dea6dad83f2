// The Nexos family: "Nexos3" and "Nexos4", one design of near-white striped bars, gradient buttons and captions,
// chamfered one-pixel frames and a single accent colour, painted by one class from each theme's style record and its
// module's options; wherever the family paints as OfficeXP (popup borders, chevrons, caption buttons), it does so
// with its own colours.
#pragma once

#include "themes/UiNexosStyles.h"
#include "themes/UiOfficeXPTheme.h"

constexpr const char* Nexos3ThemeName = "Nexos3";
constexpr const char* Nexos4ThemeName = "Nexos4";

// The modules' switches: set to their start values when the module registers its theme, read while painting. A
// change reaches the colours with the next UpdateColors (a new instance computes them at once).
TUiNexosOptions& Nexos3Options() noexcept;
TUiNexosOptions& Nexos4Options() noexcept;

// What a tone of a style reads besides the theme's colours: the item painted (null for none) and the row a close
// button names.
struct TNexosToneContext {
    const TUiItemInfo* Item = nullptr;
    TUiButtonState Row = TUiButtonState::Normal;
};

class TUiNexosFamilyTheme : public TUiOfficeXPTheme {
    QUILL_CLASS(TUiNexosFamilyTheme, TUiOfficeXPTheme)

public:
    TUiNexosFamilyTheme(const AnsiString& Name, const TUiNexosStyle& Style, TUiNexosOptions& Options,
                        TUiGradientThemeModule& Module);
    ~TUiNexosFamilyTheme() override;

    void GetPartMargins(int MarginID, TUiMargins& Margins) override;
    int GetPopupShadowKind() override;
    TPoint GetViewFrameSize(TUiViewType ViewType) override;
    void PaintBackground(TCanvas* Canvas, const TRect& DockRect, const TRect& Rect, const TRect& ClipRect, TColor Color,
                         bool Transparent, TUiViewType ViewType) override;
    void PaintItemButton(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) override;
    void PaintItemCaption(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo, const AnsiString& Caption,
                          UINT Format, bool Rotated) override;
    void PaintCheck(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) override;
    void PaintEditBox(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo,
                      const TUiEditInfo& EditInfo) override;
    void PaintEditBoxButton(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo,
                            const TUiEditButtonInfo& ButtonInfo) override;
    void PaintDockPanelFrame(TCanvas* Canvas, const TRect& Rect, const TUiDockPanelInfo& DockPanelInfo) override;
    void PaintArrowGlyph(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) override;
    void PaintFloatingFrame(TCanvas* Canvas, const TRect& Rect, const TUiWindowInfo& WindowInfo) override;
    void PaintItemFrame(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) override;
    void PaintItemImage(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo, TCustomImageList* ImageList,
                        int ImageIndex) override;
    void PaintMenuItem(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) override;
    void PaintMenuItemFrame(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) override;
    void PaintScrollArrow(TCanvas* Canvas, const TRect& Rect, int ButtonType, bool Hot) override;
    void PaintSeparator(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo, bool Horizontal,
                        bool LineSeparator) override;
    void PaintToolbarFrame(TCanvas* Canvas, const TRect& Rect, const TUiToolbarInfo& ToolbarInfo) override;
    void PaintCheckRadioBox(TCanvas* Canvas, const TRect& Rect, int Kind, int State) override;
    void PaintStatusBar(TCanvas* Canvas, const TRect& Rect, int Part) override;
    int GetIntMetric(int Index) override;
    bool GetBoolMetric(int Index) override;

    // The palette's colours from the options; the cache snapped to the screen, the edge colours as they are.
    void UpdateColors() override;

    const TUiNexosStyle& Style() const noexcept { return fStyle; }
    const TUiNexosOptions& Options() const noexcept { return fOptions; }
    // What UpdateColors computed beside the common cache: the unit colours and the three edge entries.
    const TUiNexosColors& NexosColors() const noexcept { return fNexos; }
    TColor EdgeColor(TUiEdgeColorEntry Entry) const noexcept { return fNexos.Cache.Edges[Entry]; }

private:
    using TToneContext = TNexosToneContext;
    TColor ToneColor(const TNexosTone& Tone, const TToneContext& Context = {}) const;
    // Rect filled as Fill says, from the top down unless not Vertical; nothing for an empty rectangle.
    void PaintFill(TCanvas* Canvas, const TRect& Rect, const TNexosFill& Fill, const TToneContext& Context = {},
                   bool Vertical = true);
    // Face's fill one pixel inside Rect, then its outline on Rect's edge with corners cut as given.
    void PaintFace(TCanvas* Canvas, const TRect& Rect, const TNexosFace& Face, const TToneContext& Context,
                   int LeftCut = 1, int RightCut = 1);
    // The theme's own stripes of Color over Rect.
    void PaintStripes(TCanvas* Canvas, const TRect& Rect, TColor Color);
    // The edge lines of a docked toolbar, menu bar or tool window on R.
    void PaintToolbarEdges(TCanvas* Canvas, const TRect& R, bool MenuBar);
    void PaintGripDots(TCanvas* Canvas, const TRect& Grip, const TUiToolbarInfo& ToolbarInfo, int Size);
    void PaintSizeGrip(TCanvas* Canvas, const TRect& R);
    // A floating caption's background (of its strip or its close button): the gradient with a white pixel at
    // CornerX of its bottom row, or stripes over an edge line, as the captions' option says.
    void PaintCaptionBackground(TCanvas* Canvas, const TRect& C, int CornerX);
    // A caption's text, over a halo of the light accent when the option asks for one.
    void DrawCaption(TCanvas* Canvas, const char* Caption, const TRect& R, UINT Format, TColor Color, bool Rotated,
                     int GlowTopFrom);
    // A close button in square B over its caption background, in the look of its state.
    void PaintCloseButton(TCanvas* Canvas, TRect B, const TNexosCloseButton& Look, TUiButtonState Row, bool Vertical);
    const TNexosCloseButtons& CloseButtons() const noexcept;
    // A resting part of an edit item's button: framed, and filled first in an opaque toolbar; nothing while pressed
    // or hot.
    void PaintIdleEditButtonPart(TCanvas* Canvas, const TRect& R, const TUiItemInfo& ItemInfo, std::uint32_t State,
                                 bool Pressed);
    void PaintPressedEditButtonPart(TCanvas* Canvas, const TRect& R, bool FollowsOption);
    void PaintSpinButton(TCanvas* Canvas, const TRect& R, const TUiItemInfo& ItemInfo, std::uint32_t State);
    void PaintRadioButton(TCanvas* Canvas, const TRect& Rect, const TNexosFace& Face, int State);

    const TUiNexosStyle& fStyle;
    TUiNexosOptions& fOptions;
    TUiGradientThemeModule& fFamilyModule;
    TUiNexosColors fNexos{};
};

class TUiNexos3Theme : public TUiNexosFamilyTheme {
    QUILL_CLASS(TUiNexos3Theme, TUiNexosFamilyTheme)

public:
    explicit TUiNexos3Theme(const AnsiString& Name);
    static TUiGradientThemeModule& SharedObjects() noexcept;
};

class TUiNexos4Theme : public TUiNexosFamilyTheme {
    QUILL_CLASS(TUiNexos4Theme, TUiNexosFamilyTheme)

public:
    explicit TUiNexos4Theme(const AnsiString& Name);
    static TUiGradientThemeModule& SharedObjects() noexcept;
};

// Each sets its module's options to their start values, then registers the theme in its module's place.
void RegisterNexos3Theme();
void RegisterNexos4Theme();
