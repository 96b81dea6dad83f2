// The Xito family: "Xito" and "Athen", one design of white bars under light grey gradients, chamfered one-pixel
// frames and fixed grey tones, painted by one class from each theme's style record; wherever the style says
// nothing, the family paints as OfficeXP with its own colour table.
#pragma once

#include "themes/UiOfficeXPTheme.h"
#include "themes/UiXitoStyles.h"

constexpr const char* XitoThemeName = "Xito";
constexpr const char* AthenThemeName = "Athen";

class TUiXitoFamilyTheme : public TUiOfficeXPTheme {
    QUILL_CLASS(TUiXitoFamilyTheme, TUiOfficeXPTheme)

public:
    TUiXitoFamilyTheme(const AnsiString& Name, const TUiXitoStyle& Style, TUiGradientThemeModule& Module);
    ~TUiXitoFamilyTheme() override;

    int GetPopupShadowKind() override;
    void PaintBackground(TCanvas* Canvas, const TRect& DockRect, const TRect& Rect, const TRect& ClipRect, TColor Color,
                         bool Transparent, TUiViewType ViewType) override;
    void PaintItemButton(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) override;
    void PaintItemCaption(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo, const AnsiString& Caption,
                          UINT Format, bool Rotated) override;
    void PaintEditBox(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo,
                      const TUiEditInfo& EditInfo) override;
    void PaintEditBoxButton(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo,
                            const TUiEditButtonInfo& ButtonInfo) override;
    void PaintDockPanelFrame(TCanvas* Canvas, const TRect& Rect, const TUiDockPanelInfo& DockPanelInfo) override;
    void PaintFloatingFrame(TCanvas* Canvas, const TRect& Rect, const TUiWindowInfo& WindowInfo) override;
    void PaintItemFrame(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) override;
    void PaintItemImage(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo, TCustomImageList* ImageList,
                        int ImageIndex) override;
    void PaintMenuItem(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) override;
    void PaintScrollArrow(TCanvas* Canvas, const TRect& Rect, int ButtonType, bool Hot) override;
    void PaintSeparator(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo, bool Horizontal,
                        bool LineSeparator) override;
    void PaintToolbarFrame(TCanvas* Canvas, const TRect& Rect, const TUiToolbarInfo& ToolbarInfo) override;
    void PaintCheckRadioBox(TCanvas* Canvas, const TRect& Rect, int Kind, int State) override;
    void PaintStatusBar(TCanvas* Canvas, const TRect& Rect, int Part) override;
    int GetIntMetric(int Index) override;
    bool GetBoolMetric(int Index) override;

    void UpdateColors() override;

    const TUiXitoStyle& Style() const noexcept { return fStyle; }
    // The colours computed beside the table: the dark line of etched separators and the shaded edges of toolbar
    // frames.
    TColor SeparatorShade() const noexcept { return fSeparatorShade; }
    TColor FrameShadow() const noexcept { return fFrameShadow; }

protected:
    void PaintGripLine(TCanvas* Canvas, int X1, int Y1, int X2, int Y2, bool Vertical) override;

private:
    // What a look's steps read besides the table: the item painted (null for none) and its outline's cuts.
    struct TLookContext {
        const TUiItemInfo* Item = nullptr;
        int LeftCut = 1;
        int RightCut = 1;
    };
    TColor ToneColor(const TXitoTone& Tone, const TUiItemInfo* Item) const;
    void PaintLook(TCanvas* Canvas, const TRect& Rect, TXitoLook Look, const TLookContext& Context);
    void PaintLook(TCanvas* Canvas, const TRect& Rect, TXitoLook Look) {
        PaintLook(Canvas, Rect, Look, TLookContext{});
    }
    void PaintFill(TCanvas* Canvas, const TRect& Rect, const TXitoFill& Fill, bool Vertical,
                   const TUiItemInfo* Item = nullptr);
    void PaintBar(TCanvas* Canvas, const TRect& Rect, bool Vertical) {
        PaintFill(Canvas, Rect, fStyle.BarFill, Vertical);
    }
    // A close button's square, already filled with its caption: the look of its state and the small cross.
    void PaintCloseButton(TCanvas* Canvas, const TRect& Button, const TXitoCloseButton& Close);
    // The resting frame of an edit button part, unless the part is pushed or the item hovered.
    void PaintEditPartFrame(TCanvas* Canvas, const TRect& Part, const TUiItemInfo& ItemInfo, bool Pushed);
    void PaintRadioDisc(TCanvas* Canvas, const TRect& Cell, const TXitoFill& Fill);

    const TUiXitoStyle& fStyle;
    TUiGradientThemeModule& fFamilyModule;
    TColor fSeparatorShade = clBtnShadow;
    TColor fFrameShadow = clBtnShadow;
    // The outline of items at rest in an opaque toolbar, enabled and disabled.
    TColor fOpaqueFrame = clBtnShadow;
    TColor fOpaqueDisabledFrame = clBtnShadow;
    // The two tones of the size grip.
    TColor fGripLight = clBtnHighlight;
    TColor fGripDark = clBtnShadow;
};

class TUiXitoTheme : public TUiXitoFamilyTheme {
    QUILL_CLASS(TUiXitoTheme, TUiXitoFamilyTheme)

public:
    explicit TUiXitoTheme(const AnsiString& Name);
    static TUiGradientThemeModule& SharedObjects() noexcept;
};

class TUiAthenTheme : public TUiXitoFamilyTheme {
    QUILL_CLASS(TUiAthenTheme, TUiXitoFamilyTheme)

public:
    explicit TUiAthenTheme(const AnsiString& Name);
    static TUiGradientThemeModule& SharedObjects() noexcept;
};

void RegisterXitoTheme();
void RegisterAthenTheme();
