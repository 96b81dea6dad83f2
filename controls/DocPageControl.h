// The document tab control: a page control over the platform tab control that keeps its own list of pages
// (hidden ones included), shows one page at a time, closes the active page by a glyph on its tab, tracks the
// tab under the mouse and, unless TabBorder3D is set, paints the whole tab row itself (DocTabPainter).
#pragma once

#include "platform/win/ComCtrls.h"
#include "platform/win/ImgList.h"

#include <cstdint>
#include <memory>
#include <vector>

class TDocPageControl;
enum class TCloseGlyphLook : std::uint8_t;

enum TGradientDirection : std::uint8_t { gdVertical, gdHorizontal };
QUILL_ENUM(TGradientDirection, "gdVertical", "gdHorizontal");

using TMarginSize = std::int32_t;
// Pixels by which painted tabs reach past their platform rectangle, 0..15.
using TTabOverlapSize = std::uint8_t;
using TImageIndex = int;
using TCanCloseEvent = TEvent<void(TObject* Sender, bool& CanClose)>;
using TMarginChangeEvent = TEvent<void(TMarginSize NewValue, TMarginSize OldValue, int Index)>;

// The extra room in front of each tab's content (index 0, horizontal) and above it (index 1, vertical). A
// writer tells OnMarginChange before it stores the new value.
class TTabMargin : public TPersistent {
    QUILL_CLASS(TTabMargin, TPersistent)

public:
    TTabMargin() = default;

    TMarginSize LeftMargin() const noexcept { return fMargins[0]; }
    void SetLeftMargin(TMarginSize Value) { SetMargin(0, Value); }
    TMarginSize TopMargin() const noexcept { return fMargins[1]; }
    void SetTopMargin(TMarginSize Value) { SetMargin(1, Value); }
    // Copies both margins of another TTabMargin without telling OnMarginChange; other sources are refused.
    void Assign(TPersistent* Source) override;

    TMarginChangeEvent OnMarginChange;

private:
    void SetMargin(int Index, TMarginSize Value);
    TMarginSize fMargins[2] = {0, 0};
};

// A page of the document tab control. Created loose; it joins a control through SetPageControl.
class TDocTabSheet : public TWinControl {
    QUILL_CLASS(TDocTabSheet, TWinControl)

public:
    explicit TDocTabSheet(TComponent* AOwner);
    ~TDocTabSheet() override;

    TDocPageControl* PageControl() const noexcept { return fPageControl; }
    // Leaves the old control and joins the new one as its last page; colours left unset take the new
    // control's defaults.
    void SetPageControl(TDocPageControl* Value);
    // The place among the control's pages, hidden ones included; -1 without a control. Raises EListError for
    // a place outside the pages.
    int PageIndex() const;
    void SetPageIndex(int Value);
    // The place among the tabs shown; -1 while the page has no tab.
    int TabIndex() const;

    TColor TextColor() const noexcept { return fTextColor; }
    void SetTextColor(TColor Value);
    TColor TabColor() const noexcept { return fTabColor; }
    void SetTabColor(TColor Value);
    TColor TabColorTo() const noexcept { return fTabColorTo; }
    void SetTabColorTo(TColor Value);
    bool ShowClose() const noexcept { return fShowClose; }
    void SetShowClose(bool Value);
    TGradientDirection TabGradientDirection() const noexcept { return fTabGradientDirection; }
    void SetTabGradientDirection(TGradientDirection Value);
    TGradientDirection HoverGradientDirection() const noexcept { return fHoverGradientDirection; }
    void SetHoverGradientDirection(TGradientDirection Value) noexcept { fHoverGradientDirection = Value; }
    TImageIndex ImageIndex() const noexcept { return fImageIndex; }
    void SetImageIndex(TImageIndex Value);
    bool TabVisible() const noexcept { return fTabVisible; }
    void SetTabVisible(bool Value);
    // The page's tab is in the control's tab row (it has a control and TabVisible).
    bool TabShowing() const noexcept { return fTabShowing; }
    bool Highlighted() const noexcept { return fHighlighted; }
    void SetHighlighted(bool Value);

    // Asks OnCanClose whether the page may close.
    bool CanClose();

    TNotifyEvent OnHide;
    TNotifyEvent OnShow;
    TNotifyEvent OnClose;
    TCanCloseEvent OnCanClose;

    void SetParent(TWinControl* AParent) override;
    void Dispatch(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;

private:
    friend class TDocPageControl;
    friend class TPageList<TDocTabSheet>;
    void RefreshTab();
    void ApplyHighlight();
    void RepaintControl();

    TDocPageControl* fPageControl = nullptr;
    TColor fTextColor = 0;
    TColor fTabColor = clNone;
    TColor fTabColorTo = clNone;
    bool fShowClose = false;
    TGradientDirection fTabGradientDirection = gdVertical;
    TGradientDirection fHoverGradientDirection = gdVertical;
    TImageIndex fImageIndex = 0;
    bool fTabVisible = true;
    bool fTabShowing = false;
    bool fHighlighted = false;
};

// The document tab control.
class TDocPageControl : public TCustomTabControl {
    QUILL_CLASS(TDocPageControl, TCustomTabControl)

public:
    // The outline style of the painted tabs (not the platform's tab style).
    enum TTabStyle : std::uint8_t { tsClassic, tsDotNet };

    explicit TDocPageControl(TComponent* AOwner);
    ~TDocPageControl() override;

    int PageCount() const noexcept { return fPages.Count(); }
    // Raises EListError for an index outside the pages.
    TDocTabSheet* Pages(int Index) const { return fPages.At(Index); }
    TDocTabSheet* ActivePage() const noexcept { return fActivePage; }
    // A page of another control is ignored.
    void SetActivePage(TDocTabSheet* Value);
    // The next page after (or before) Current, wrapping; only pages with a visible tab when CheckTabVisible.
    // Null when no page qualifies.
    TDocTabSheet* FindNextPage(TDocTabSheet* Current, bool GoForward, bool CheckTabVisible) const {
        return fPages.FindNext(Current, GoForward, CheckTabVisible);
    }
    // Selects the next page with a tab as the user would: OnChanging may refuse, OnChange follows.
    void SelectNextPage(bool GoForward);

    // The page whose tab is at a client point, -1 for none.
    int PageIndexAt(int X, int Y);
    // The platform's rectangle of a page's tab (empty while the page has no tab).
    TRect PageTabRect(int PageIndex);
    // Where the close glyph of the active tab answers the mouse.
    TRect CloseGlyphHitRect();

    TTabMargin* TabMargin() const noexcept { return fTabMargin.get(); }
    void SetTabMargin(TTabMargin* Value);
    // Pages closed by their glyph, each under its component name, until the page is freed.
    const TStrings* ClosedPages() const noexcept { return fClosedPages.get(); }

    TCustomImageList* Images() const noexcept { return fImages; }
    void SetImages(TCustomImageList* Value);
    TColor DefaultTextColor() const noexcept { return fDefaultTextColor; }
    void SetDefaultTextColor(TColor Value);
    TColor DefaultTabColor() const noexcept { return fDefaultTabColor; }
    void SetDefaultTabColor(TColor Value);
    TColor DefaultTabColorTo() const noexcept { return fDefaultTabColorTo; }
    void SetDefaultTabColorTo(TColor Value);
    TColor ActiveColor() const noexcept { return fActiveColor; }
    void SetActiveColor(TColor Value);
    TColor ActiveColorTo() const noexcept { return fActiveColorTo; }
    void SetActiveColorTo(TColor Value);
    bool TabBorder3D() const noexcept { return fTabBorder3D; }
    void SetTabBorder3D(bool Value);
    TColor TabBorderColor() const noexcept { return fTabBorderColor; }
    void SetTabBorderColor(TColor Value);
    TColor TabHoverColor() const noexcept { return fTabHoverColor; }
    void SetTabHoverColor(TColor Value) noexcept { fTabHoverColor = Value; }
    TColor TabHoverColorTo() const noexcept { return fTabHoverColorTo; }
    void SetTabHoverColorTo(TColor Value) noexcept { fTabHoverColorTo = Value; }
    TColor TabHoverBorder() const noexcept { return fTabHoverBorder; }
    void SetTabHoverBorder(TColor Value) noexcept { fTabHoverBorder = Value; }
    bool ShowFocus() const noexcept { return fShowFocus; }
    void SetShowFocus(bool Value) noexcept { fShowFocus = Value; }
    TTabOverlapSize TabOverlap() const noexcept { return fTabOverlap; }
    void SetTabOverlap(TTabOverlapSize Value);
    bool TabSheet3D() const noexcept { return fTabSheet3D; }
    void SetTabSheet3D(bool Value);
    TColor TabSheetBorderColor() const noexcept { return fTabSheetBorderColor; }
    void SetTabSheetBorderColor(TColor Value);
    TColor TabBackGroundColor() const noexcept { return fTabBackGroundColor; }
    void SetTabBackGroundColor(TColor Value);
    bool TabSplitLine() const noexcept { return fTabSplitLine; }
    // Raises EInvalidOperation when set while TabStyle is tsDotNet.
    void SetTabSplitLine(bool Value);
    bool RoundEdges() const noexcept { return fRoundEdges; }
    void SetRoundEdges(bool Value);
    TBitmap* TabBackGround() const noexcept { return fTabBackGround.get(); }
    void SetTabBackGround(TBitmap* Value);
    TBitmap* TabBackGroundActive() const noexcept { return fTabBackGroundActive.get(); }
    void SetTabBackGroundActive(TBitmap* Value);
    TTabStyle TabStyle() const noexcept { return fTabStyle; }
    void SetTabStyle(TTabStyle Value);

    // The page under the mouse while hover tracking is on, -1 for none.
    int HoverPage() const noexcept { return fHoverPage; }
    // The mouse is over the active tab's close glyph.
    bool CloseGlyphHot() const noexcept { return fCloseGlyphHot; }
    // Hover tracking (and the glyph's hot look) runs while the tabs are painted here and a hover colour is set.
    bool HoverTracking() const noexcept;

    // The active page changed (this control's own event).
    TNotifyEvent OnChange;

    void Dispatch(TMessage& Message) override;

protected:
    void Change() override;
    bool CanShowTab(int TabIndex) override;
    int GetImageIndex(int TabIndex) override;
    void ShowControl(TControl* AControl) override;
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    // The platform's tabs, then the row as this control paints it, into the same context: painted over the window
    // afterwards, the row would cover the platform's scroll arrows, which are a window of their own.
    void PaintWindow(HDC DC) override;

private:
    friend class TDocTabSheet;
    void InsertPage(TDocTabSheet* Page);
    void RemovePage(TDocTabSheet* Page);
    void MovePage(TDocTabSheet* Page, int NewIndex);
    void UpdateTab(TDocTabSheet* Page);
    void ShowTab(TDocTabSheet* Page, bool Show);
    void ChangeActivePage(TDocTabSheet* Page);
    void UpdateActivePage();
    // After a change of the tabs or of the room for them: a row wider than the control is scrolled until the
    // active tab shows whole, and its arrows are drawn anew.
    void RowChanged();
    void TabChanged(TObject* Sender);
    void MarginChanged(TMarginSize NewValue, TMarginSize OldValue, int Index);
    void GrowSkinAllowance(int Delta);
    void CloseActivePage();
    void InvalidatePageTab(int PageIndex);
    void DrawActiveCloseGlyph(TCloseGlyphLook Look);
    std::vector<bool> TabShownList() const;
    bool Designing() const noexcept { return ComponentState().Contains(csDesigning); }
    template <class T> void ChangeAndRepaint(T& Field, T Value);

    TPageList<TDocTabSheet> fPages;
    TDocTabSheet* fActivePage = nullptr;
    std::unique_ptr<TTabMargin> fTabMargin;
    std::unique_ptr<TStringList> fClosedPages;
    std::unique_ptr<TImageList> fTabImages;
    std::unique_ptr<TBitmap> fTabBackGround;
    std::unique_ptr<TBitmap> fTabBackGroundActive;
    TCustomImageList* fImages = nullptr;
    TColor fDefaultTextColor = 0;
    TColor fDefaultTabColor = clBtnFace;
    TColor fDefaultTabColorTo = clNone;
    TColor fActiveColor = clBtnFace;
    TColor fActiveColorTo = clNone;
    bool fTabBorder3D = false;
    TColor fTabBorderColor = 0x808080;
    TColor fTabHoverColor = clNone;
    TColor fTabHoverColorTo = clNone;
    TColor fTabHoverBorder = clNone;
    bool fShowFocus = false;
    bool fCloseGlyphHot = false;
    TTabOverlapSize fTabOverlap = 0;
    bool fTabSheet3D = false;
    TColor fTabSheetBorderColor = 0x808080;
    TColor fTabBackGroundColor = clBtnFace;
    bool fTabSplitLine = false;
    bool fRoundEdges = false;
    int fHoverPage = -1;
    TTabStyle fTabStyle = tsClassic;
};
QUILL_ENUM(TDocPageControl::TTabStyle, "tsClassic", "tsDotNet");
