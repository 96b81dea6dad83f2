// A theme that paints nothing and logs every operation the framework asks of it, with the operation's number in the
// theme interface and its main arguments, and every message it receives. Contract tests of the framework and of
// further themes read the log to check what is asked, in which order and with which records.
#pragma once

#include "toolbars/UiThemes.h"

#include <string>
#include <vector>

namespace uitest {

struct TThemeCall {
    int Operation; // number in the theme interface, 1..33; 0 for a message
    std::string Text;
};

class TRecordingTheme : public TUiTheme {
    QUILL_CLASS(TRecordingTheme, TUiTheme)

public:
    explicit TRecordingTheme(const AnsiString& Name);
    ~TRecordingTheme() override;

    // The recording theme made last and still alive, so a test can find the one the registry made.
    static TRecordingTheme* Last() noexcept;
    // Constructors fail while this is set, as a theme whose resources cannot be had.
    static inline bool FailCreation = false;
    static inline int LiveCount = 0;

    std::vector<TThemeCall> Log;
    // Texts of the log in order.
    std::vector<std::string> Texts() const;
    void Clear() { Log.clear(); }

    // Answers of the metric queries.
    int IntMetricAnswer = -1;
    bool BoolMetricAnswer = false;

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

    void Dispatch(TMessage& Message) override;

private:
    void Add(int Operation, std::string Text);
};

// "(l,t,r,b)" and the state fields of an item record that painting depends on.
std::string Describe(const TRect& R);
std::string Describe(const TUiItemInfo& Info);

} // namespace uitest
