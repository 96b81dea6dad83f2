// The default theme, registered as "Default" and current from start-up: the platform's classic three-dimensional
// look in the system colours or, while visual styles are active, the visual-style parts of the window classes the
// manager opened. Further themes derive from it and inherit parts of it.
#pragma once

#include "toolbars/UiThemes.h"

class TFont;

class TUiDefaultTheme : public TUiTheme {
    QUILL_CLASS(TUiDefaultTheme, TUiTheme)

public:
    // Registers for system changes and takes its colours.
    explicit TUiDefaultTheme(const AnsiString& Name);
    ~TUiDefaultTheme() override;

    TPoint GetImageShift(TCanvas* Canvas, const TUiItemInfo& ItemInfo, TCustomImageList* ImageList) override;
    TColor GetItemBackColor(const TUiItemInfo& ItemInfo) override;
    TColor GetItemTextColor(const TUiItemInfo& ItemInfo) override;
    TColor GetImageBackColor(const TUiItemInfo& ItemInfo) override;
    void GetPartMargins(int MarginID, TUiMargins& Margins) override;
    int GetPopupShadowKind() override;
    TPoint GetViewFrameSize(TUiViewType ViewType) override;
    TColor GetViewBackColor(TUiViewType ViewType) override;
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

    // 34: takes the colours from the system again.
    virtual void UpdateColors();

    // UIM_SYSCHANGE phase 2 recomputes the colours; the other phases are ignored.
    void Dispatch(TMessage& Message) override;

protected:
    // The colour of toolbars and buttons.
    TColor FaceColor = clBtnFace;
};

// The system's small-caption font, read at first use (the class library's default font when it cannot be read)
// and kept for the run; dock-panel and floating captions are drawn in it.
TFont* SmallCaptionFont();
