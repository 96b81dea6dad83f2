// The theme "OfficeXP": a flat look whose toolbars are a little lighter than the button face, whose popups are
// near the window colour inside a thin dark border, and whose hot and checked items are the selection colour
// mixed with the window colour inside a one-pixel frame of the selection colour. Every colour is blended from
// the system colours, so the theme follows the user's colour scheme.
#pragma once

#include "themes/UiColorCacheTheme.h"

constexpr const char* OfficeXPThemeName = "OfficeXP";

class TUiOfficeXPTheme : public TUiColorCacheTheme {
    QUILL_CLASS(TUiOfficeXPTheme, TUiColorCacheTheme)

public:
    explicit TUiOfficeXPTheme(const AnsiString& Name);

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

    void UpdateColors() override;

    // The module's shared objects, for tests.
    static TUiThemeModule& SharedObjects() noexcept;

protected:
    // For a theme that paints as this one wherever it does not say otherwise: the module is its own, and its own
    // constructor computes the colours.
    TUiOfficeXPTheme(const AnsiString& Name, TUiThemeModule& Module);

    // A square close button in the colours of a button row, with the small cross in the row's text colour.
    void PaintSmallCloseButton(TCanvas* Canvas, TRect Button, TUiButtonState State);
    // The border ring of a floating window or panel in its frame colour, rounded off by a one-pixel line in the
    // canvas brush's colour.
    void PaintFloatingBorder(TCanvas* Canvas, const TRect& Rect, const TUiWindowInfo& WindowInfo);
    // A dock panel's border with its corner pixels: plain (its outer ring in PlainOuterFrame), or dithered on a
    // low-colour display or an extreme face.
    void PaintDockPanelBorder(TCanvas* Canvas, const TRect& Rect, const TUiDockPanelInfo& DockPanelInfo,
                              TColor PlainOuterFrame = clBtnFace);
    // A dock panel's caption strip, across the top (Horz) or down the left side, without the line that follows it;
    // and the close button's square at its far end.
    TRect DockPanelCaptionRect(const TRect& Rect, bool Horz);
    static TRect DockPanelCloseRect(const TRect& Caption, bool Horz);
    // The drag handle and the close button of a docked toolbar whose frame has been taken off R.
    void PaintDragHandle(TCanvas* Canvas, const TRect& R, const TUiToolbarInfo& ToolbarInfo);
    // One step of a drag handle's grip: the line from (X1, Y1) to (X2, Y2) across the handle.
    virtual void PaintGripLine(TCanvas* Canvas, int X1, int Y1, int X2, int Y2, bool Vertical);
    // A menu item's split line (HotSplitLine while the item is hovered) and submenu arrow.
    void PaintMenuItemMarks(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo, TColor HotSplitLine);
    // The tick of a checked item, two pixels thick, centred in Rect in Color.
    static void DrawTick(TCanvas* Canvas, const TRect& Rect, TColor Color);
};

void RegisterOfficeXPTheme();
