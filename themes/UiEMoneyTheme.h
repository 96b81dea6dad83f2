// The dark-bar family: "EMoney" (neutral grey, a light yellow accent) and "Eos" (olive grey, a gold accent) share one
// design of dark bars, light item text, an accent colour for hot items, flat items with one-pixel outlines and fixed
// patterns drawn pixel by pixel. What sets the two apart is their style record (the palette and three painting
// choices), so one class paints both and each theme is a thin class of its own name.
#pragma once

#include "themes/UiColorCacheTheme.h"
#include "themes/UiEMoneyColors.h"

struct TUiEMoneyStyle {
    const char* Name;
    const TUiEMoneyPalette& Palette;
    // A light left and top edge beside the dark bottom and right one of toolbars and dock panels, and a light top line
    // on the status bar.
    bool RaisedEdges;
    // Drag handles and the size grip of shaded dots; otherwise short dashes and diagonal lines.
    bool DottedGrips;
    // A pushed close button of a floating window or dock panel is framed in the active caption colour.
    bool CaptionFramedPushedClose;
};

extern const TUiEMoneyStyle EMoneyStyle;
extern const TUiEMoneyStyle EosStyle;

class TUiEMoneyFamilyTheme : public TUiColorCacheTheme {
    QUILL_CLASS(TUiEMoneyFamilyTheme, TUiColorCacheTheme)

public:
    TUiEMoneyFamilyTheme(const AnsiString& Name, const TUiEMoneyStyle& Style, TUiThemeModule& Module);

    TPoint GetImageShift(TCanvas* Canvas, const TUiItemInfo& ItemInfo, TCustomImageList* ImageList) override;
    void GetPartMargins(int MarginID, TUiMargins& Margins) override;
    int GetPopupShadowKind() override;
    TPoint GetViewFrameSize(TUiViewType ViewType) override;
    void GetViewPadding(TUiViewType ViewType, TUiMargins& Margins) override;
    void PaintBackground(TCanvas* Canvas, const TRect& DockRect, const TRect& Rect, const TRect& ClipRect, TColor Color,
                         bool Transparent, TUiViewType ViewType) override;
    void PaintItemButton(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) override;
    void PaintItemCaption(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo, const AnsiString& Caption,
                          UINT Format, bool Rotated) override;
    void PaintCheck(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) override;
    void PaintChevronGlyph(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) override;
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

    // The palette's colours, the cache snapped to the screen, the edge colours and the grip shades as they are.
    void UpdateColors() override;

    const TUiEMoneyStyle& Style() const noexcept { return fStyle; }
    TColor EdgeColor(TUiEdgeColorEntry Entry) const noexcept { return fExtra.Cache.Edges[Entry]; }
    // What UpdateColors computed beside the cache.
    const TUiEMoneyColors& ExtraColors() const noexcept { return fExtra; }

private:
    enum class TCloseOwner { Toolbar, Window };
    // The small close button in square C: the row of its state framed and filled, and the cross.
    void PaintCloseButton(TCanvas* Canvas, TRect C, TUiButtonState State, TCloseOwner Owner);
    // The edge lines of a docked toolbar or menu bar on R, and of a dock panel inside its outer ring R.
    void PaintEdges(TCanvas* Canvas, const TRect& R, bool MenuBar);
    void PaintPanelEdges(TCanvas* Canvas, const TRect& R);
    void PaintDragHandle(TCanvas* Canvas, const TRect& Strip, const TUiToolbarInfo& ToolbarInfo, int Size);
    void PaintSizeGrip(TCanvas* Canvas, const TRect& R);
    void PaintEditButtonFace(TCanvas* Canvas, const TRect& Part, bool Opaque);

    const TUiEMoneyStyle& fStyle;
    TUiEMoneyColors fExtra{};
};

class TUiEmoneyTheme : public TUiEMoneyFamilyTheme {
    QUILL_CLASS(TUiEmoneyTheme, TUiEMoneyFamilyTheme)

public:
    explicit TUiEmoneyTheme(const AnsiString& Name);
    static TUiThemeModule& SharedObjects() noexcept;
};

class TUiEosTheme : public TUiEMoneyFamilyTheme {
    QUILL_CLASS(TUiEosTheme, TUiEMoneyFamilyTheme)

public:
    explicit TUiEosTheme(const AnsiString& Name);
    static TUiThemeModule& SharedObjects() noexcept;
};

// Each theme registers in its module's place among the others.
void RegisterEMoneyTheme();
void RegisterEosTheme();
