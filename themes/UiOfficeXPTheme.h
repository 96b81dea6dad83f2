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

    // The module's shared objects, for the theme's painting and for tests.
    static TUiThemeModule& SharedObjects() noexcept;

private:
    // A square close button in the colours of a button row, with the small cross in the row's text colour.
    void PaintSmallCloseButton(TCanvas* Canvas, TRect Button, TUiButtonState State);
};

void RegisterOfficeXPTheme();
