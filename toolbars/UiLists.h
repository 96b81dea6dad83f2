// Lists in popups: TUiCustomList, an item that shows a scrolling list of entries inside a popup or toolbar,
// TUiStringList whose entries are a string list, the list's viewer TUiCustomListViewer (drawing, mouse, keys),
// and TUiScrollBar, the light vertical scroll bar (no window of its own) that the viewer draws and drives.
#pragma once

#include "platform/core/StringLists.h"
#include "toolbars/BarItemView.h"
#include "toolbars/UiItems.h"

#include <memory>
#include <vector>

class TUiCustomList;
class TUiCustomListViewer;

using TUiLPaintEvent =
    TEvent<void(TUiCustomList* Sender, TCanvas* ACanvas, TRect ARect, int AIndex, int AHoverIndex, bool& DrawDefault)>;
using TUiLMeasureHeight = TEvent<void(TUiCustomList* Sender, TCanvas* ACanvas, int& AHeight)>;
using TUiLMeasureWidth = TEvent<void(TUiCustomList* Sender, TCanvas* ACanvas, int AIndex, int& AWidth)>;
using TUiLAdjustImageIndex = TEvent<void(TUiCustomList* Sender, int AItemIndex, int& ImageIndex)>;

// --- Scroll bar -------------------------------------------------------------------------------------------------

enum TUiScrollBarKind : std::uint8_t { usbkHorizontal, usbkVertical };

// The zones along the bar.
enum TUiScrollZone : std::uint8_t { uszTrack, uszFirstArrow, uszPageBefore, uszThumb, uszPageAfter, uszSecondArrow };

inline constexpr UINT_PTR UiScrollRepeatTimer = 1;
inline constexpr UINT_PTR UiScrollAutoTimer = 2;

using TUiScrollAutoScrollEvent = TEvent<void(TObject* Sender, int& Delta, int& Interval)>;

class TUiScrollBar : public TObject {
    QUILL_CLASS(TUiScrollBar, TObject)

public:
    TUiScrollBar();
    ~TUiScrollBar() override;

    const TRect& Bounds() const noexcept { return fBounds; }
    void SetBounds(const TRect& Value);
    TUiScrollBarKind Kind() const noexcept { return fKind; }
    void SetKind(TUiScrollBarKind Value);
    int Position() const noexcept { return fPosition; }
    // A program's change: kept in range, neither redrawn nor reported.
    void SetPosition(int Value) { ChangePosition(Value, false); }
    int Range() const noexcept { return fRange; }
    void SetRange(int Value);
    int Window() const noexcept { return fWindow; }
    void SetWindow(int Value);
    std::uint16_t SmallChange() const noexcept { return fSmallChange; }
    void SetSmallChange(std::uint16_t Value) noexcept { fSmallChange = Value; }
    // Window when above 0, else the bar's length.
    int EffectiveWindow() const noexcept;
    // The zone rectangles in bar coordinates (from the bar's top-left corner).
    const TRect& Zone(TUiScrollZone Index) const noexcept { return fZones[Index]; }
    TUiScrollZone PressedZone() const noexcept { return fPressedZone; }
    bool Pressed() const noexcept { return fPressed; }
    // The window that receives the bar's WM_TIMER messages; made on first use.
    HWND TimerWindow();
    bool AutoScrolling() const noexcept { return fAutoScrolling; }

    // A change made by the user: kept in range, redrawn and reported.
    void UserChange(int Value) { ChangePosition(Value, true); }
    void StartAutoScroll(int Delta, int Interval);
    void StopAutoScroll();
    void Paint(TCanvas* Canvas);

    TNotifyEvent OnChange;
    TUiScrollAutoScrollEvent OnAutoScroll;
    TNotifyEvent OnRedraw;

    // --- Virtual operations, in the order derived classes rely on -------------------------------------------
    virtual bool IsScrollable();
    // Points in bar coordinates; the list viewer passes Flag false.
    virtual void MouseDown(bool Flag, int X, int Y);
    virtual void MouseMove(int X, int Y);
    virtual void MouseUp(bool Flag, int X, int Y);
    // Interval comes back below 1 to stop the timer.
    virtual void Timer(UINT_PTR TimerID, int& Interval);
    virtual void Redraw();

private:
    static LRESULT CALLBACK TimerWindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam);
    void ChangePosition(int Value, bool ByUser);
    void CalcZones();
    // Acts once for the pressed arrow or page zone.
    void StepPressedZone();
    int Along(TPoint P) const noexcept { return fKind == usbkVertical ? P.Y : P.X; }
    int Length() const noexcept;
    int Thickness() const noexcept;
    void PaintStyled(TCanvas* Canvas);
    void PaintClassic(TCanvas* Canvas);

    TRect fBounds;
    HWND fTimerWindow = nullptr;
    std::uint16_t fSmallChange = 1;
    TUiScrollBarKind fKind = usbkVertical;
    int fPosition = 0;
    int fRange = 0;
    int fWindow = 0;
    int fAutoScrollDelta = 0;
    bool fAutoScrolling = false;
    int fAutoScrollInterval = 0;
    TRect fZones[6];
    TUiScrollZone fPressedZone = uszTrack;
    bool fPressed = false;
    TPoint fPressPoint;
    int fPressPosition = 0;
    TPoint fLastPoint;
};

// --- List items -----------------------------------------------------------------------------------------------

// A themed item: its minimum width (32 unless set) bounds the list's width from below.
class TUiCustomList : public TUiCustomItem {
    QUILL_CLASS(TUiCustomList, TUiCustomItem)

public:
    explicit TUiCustomList(TComponent* AOwner);
    ~TUiCustomList() override;

    int ItemIndex() const noexcept { return fItemIndex; }
    // A negative value is stored as -1; every write reaches the viewers and OnChange, even of the same value.
    void SetItemIndex(int Value);
    int MaxWidth() const noexcept { return fMaxWidth; }
    void SetMaxWidth(int Value) noexcept { fMaxWidth = Value; }
    int MaxVisibleItems() const noexcept { return fMaxVisibleItems; }
    void SetMaxVisibleItems(int Value) noexcept { fMaxVisibleItems = Value; }
    bool ShowImages() const noexcept { return fShowImages; }
    void SetShowImages(bool Value) noexcept { fShowImages = Value; }
    // Scrolls each viewer so that the entry shows, changing nothing else.
    void MakeVisible(int Index);
    int ViewerCount() const noexcept { return static_cast<int>(fViewers.size()); }

    TNotifyEvent OnChange;
    TUiLPaintEvent OnClearItem;
    TUiLPaintEvent OnDrawItem;
    TUiLMeasureHeight OnMeasureHeight;
    TUiLMeasureWidth OnMeasureWidth;
    TUiLAdjustImageIndex OnAdjustImageIndex;

    TBarItemViewerClass GetItemViewerClass(TBarView* View) override;

    // --- Virtual operations added, in the order derived classes rely on ---------------------------------------
    virtual bool DoClearItem(TCanvas* ACanvas, const TRect& ARect, int AIndex, int AHoverIndex);
    virtual bool DoDrawItem(TCanvas* ACanvas, const TRect& ARect, int AIndex, int AHoverIndex);
    virtual void DoMeasureHeight(TCanvas* ACanvas, int& AHeight);
    virtual void DoMeasureWidth(TCanvas* ACanvas, int AIndex, int& AWidth);
    virtual void DrawItem(TCanvas* ACanvas, TUiCustomListViewer* AViewer, const TRect& ARect, int AIndex,
                          int AHoverIndex);
    virtual int GetImageIndex(int AIndex);
    virtual AnsiString GetItemText(int AIndex) = 0;
    virtual int GetCount() = 0;
    virtual void DoChange();
    // A viewer's highlighted entry changed.
    virtual void HandleHover(int AIndex);

private:
    friend class TUiCustomListViewer;

    int fItemIndex = -1;
    int fMaxWidth = 0;
    int fMaxVisibleItems = 8;
    bool fShowImages = false;
    bool fSettingIndex = false;
    std::vector<TUiCustomListViewer*> fViewers;
};

class TUiStringList : public TUiCustomList {
    QUILL_CLASS(TUiStringList, TUiCustomList)

public:
    explicit TUiStringList(TComponent* AOwner);

    TStrings* Strings() const noexcept { return fStrings.get(); }
    void SetStrings(TStrings* Value) { fStrings->Assign(Value); }

    AnsiString GetItemText(int AIndex) override { return fStrings->Get(AIndex); }
    int GetCount() override { return fStrings->Count(); }

private:
    std::unique_ptr<TStringList> fStrings;
};

class TUiCustomListViewer : public TUiItemViewer {
    QUILL_CLASS(TUiCustomListViewer, TUiItemViewer)

public:
    TUiCustomListViewer(TBarView* View, TBarCustomItem* Item, int GroupLevel);
    ~TUiCustomListViewer() override;

    int HoverIndex() const noexcept { return fHoverIndex; }
    int TopIndex() const noexcept { return fTopIndex; }
    int VisibleCount() const noexcept { return fVisibleCount; }
    int ItemHeight() const noexcept { return fItemHeight; }
    int ScrollBarWidth() const noexcept { return fScrollBarWidth; }
    TUiScrollBar* ScrollBar() const noexcept { return fScrollBar.get(); }
    // The entry under a point in viewer coordinates; -1 for none.
    int IndexAt(int X, int Y) const noexcept;

    void CalcSize(TCanvas* Canvas, int& Width, int& Height) override;
    void Paint(TCanvas* Canvas, const TRect& ClientRect, bool IsSelected, bool IsPushed, bool Embossed) override;
    void KeyDown(unsigned short& Key, TShiftState Shift) override;
    void MouseDown(TShiftState Shift, int X, int Y, bool& MouseDownOnMenu) override;
    void MouseMove(int X, int Y) override;
    void MouseUp(int X, int Y, bool MouseWasDownOnMenu) override;
    void MouseWheel(int WheelDelta, int X, int Y) override;

    // --- Virtual operations added, in the order derived classes rely on ---------------------------------------
    // While auto-scrolling the highlight is none.
    virtual void AdjustHoverIndex(int& Index, int Direction);
    virtual int GetItemHeight(TCanvas* Canvas);
    virtual int GetItemWidth(TCanvas* Canvas, int Index);
    virtual void HandleAutoScroll();

private:
    friend class TUiCustomList;

    TUiCustomList* List() const noexcept { return static_cast<TUiCustomList*>(Item()); }
    // Takes the list's ItemIndex as the highlight and scrolls to it.
    void ListIndexChanged();
    void ScrollToShow(int Index);
    void SetHover(int Index);
    void DrawEntries(TCanvas* Canvas, int First, int Last);
    // Draws entries First..Last at once on the view window's DC.
    void RedrawEntries(int First, int Last);
    void ScrollBarChanged(TObject* Sender);
    void ScrollBarRedraw(TObject* Sender);
    void StopAutoScroll();
    TRect EntryRect(int Index) const noexcept;

    int fCount = 0;
    int fItemHeight = 1;
    int fHoverIndex = -1;
    TRect fClientRect;
    int fClientWidth = 0;
    int fClientHeight = 0;
    int fTopIndex = 0;
    int fScrollBarWidth = 0;
    std::unique_ptr<TUiScrollBar> fScrollBar;
    int fVisibleCount = 1;
    int fWheelAccumulator = 0;
    bool fPressedInList = false;
    bool fPressedInScrollBar = false;
};
