// Docks and dockable windows: the strip along a form's edge that holds windows in rows (TBarDock), the base of
// every window that docks or floats (TBarCustomDockableWindow) with its drag and sizing loops, and the small
// tool-window frame a floating window lives in (TBarFloatingWindowParent). A window moving between them keeps
// its window handle.
#pragma once

#include "platform/win/Forms.h"
#include "toolbars/BarDockLayout.h"
#include "toolbars/BarHook.h"

#include <memory>
#include <vector>

class TBarDock;
class TBarCustomDockableWindow;
class TBarFloatingWindowParent;

enum TBarDockMode : std::uint8_t { dmCanFloat, dmCannotFloat, dmCannotFloatOrChangeDocks };
enum TBarFloatingMode : std::uint8_t { fmOnTopOfParentForm, fmOnTopOfAllForms };
enum TBarDockBoundLine : std::uint8_t { blTop, blBottom, blLeft, blRight };
using TBarDockBoundLines = TSet<TBarDockBoundLine>;
using TBarDockableTo = TSet<TBarDockPosition>;

QUILL_ENUM(TBarDockPosition, "dpTop", "dpBottom", "dpLeft", "dpRight");
QUILL_ENUM(TBarDockMode, "dmCanFloat", "dmCannotFloat", "dmCannotFloatOrChangeDocks");
QUILL_ENUM(TBarFloatingMode, "fmOnTopOfParentForm", "fmOnTopOfAllForms");
QUILL_ENUM(TBarDragHandleStyle, "dhDouble", "dhNone", "dhSingle");

using TBarInsertRemoveEvent = TEvent<void(TObject* Sender, bool Inserting, TBarCustomDockableWindow* Bar)>;
using TBarRequestDockEvent = TEvent<void(TObject* Sender, TBarCustomDockableWindow* Bar, bool& Accept)>;
using TBarDockChangingEvent = TEvent<void(TObject* Sender, bool Floating, TBarDock* DockingTo)>;

// The dock type of a placement: floating, nowhere, or along the rows of a horizontal or vertical dock.
TBarDockType GetDockTypeOf(const TBarDock* Dock, bool Floating) noexcept;

// --- Background source ---------------------------------------------------------------------------------------------

using TBarBackgroundChange = void (*)(void* Data);

// A picture a dock may paint behind its rows; the dock only calls it.
class TBarBasicBackground : public TComponent {
    QUILL_CLASS(TBarBasicBackground, TComponent)

public:
    explicit TBarBasicBackground(TComponent* AOwner) : TComponent(AOwner) {}

    virtual void Draw(HDC DC, const TRect& DrawRect) = 0;
    virtual HPALETTE GetPalette() = 0;
    virtual void RegisterChanges(TBarBackgroundChange Proc, void* Data) = 0;
    virtual void SysColorChanged() = 0;
    virtual void UnregisterChanges(TBarBackgroundChange Proc, void* Data) = 0;
    virtual bool UsingBackground() = 0;
};

// --- Dock ----------------------------------------------------------------------------------------------------------

class TBarDock : public TCustomControl {
    QUILL_CLASS(TBarDock, TCustomControl)

public:
    explicit TBarDock(TComponent* AOwner);
    ~TBarDock() override;

    TBarDockPosition Position() const noexcept { return fPosition; }
    void SetPosition(TBarDockPosition Value);
    bool AllowDrag() const noexcept { return fAllowDrag; }
    void SetAllowDrag(bool Value);
    TBarBasicBackground* Background() const noexcept { return fBackground; }
    void SetBackground(TBarBasicBackground* Value);
    bool BackgroundOnToolbars() const noexcept { return fBackgroundOnToolbars; }
    void SetBackgroundOnToolbars(bool Value);
    TBarDockBoundLines BoundLines() const noexcept { return fBoundLines; }
    void SetBoundLines(TBarDockBoundLines Value);
    bool FixAlign() const noexcept { return fFixAlign; }
    void SetFixAlign(bool Value);
    bool LimitToOneRow() const noexcept { return fLimitToOneRow; }
    void SetLimitToOneRow(bool Value) noexcept { fLimitToOneRow = Value; }

    TBarInsertRemoveEvent OnInsertRemoveBar;
    TBarRequestDockEvent OnRequestDock;

    virtual bool AllowsDrag() { return fAllowDrag; }
    virtual void DrawBackground(HDC DC, const TRect& DrawRect);
    virtual bool UsingBackground();
    virtual void ArrangeToolbars();

    // One arrangement in which a row wraps before any window in it gives up length behind its chevron, kept as the
    // windows' rows and places: each shows whole, in as many rows as the dock's length needs.
    void WrapRowsAtFullLength();
    void BeginArrange() noexcept { ++fArrangeSuspended; }
    void EndArrange();

    int VisibleWindowCount() const noexcept { return static_cast<int>(fVisibleList.size()); }
    TBarCustomDockableWindow* VisibleWindows(int Index) const {
        return fVisibleList.at(static_cast<std::size_t>(Index));
    }
    const std::vector<TBarCustomDockableWindow*>& DockList() const noexcept { return fDockList; }

    bool IsVertical() const noexcept { return IsVerticalDock(fPosition); }
    // The largest thickness of the row's visible windows and whether the last of them is full-size.
    int GetRowSize(int Row, bool* FullSizeRow = nullptr) const;
    int GetHighestRow() const;
    // The row whose running sum of row sizes first exceeds Offset (the row after the last when none does).
    int GetRowOf(int Offset) const;
    // The dock's client length along its rows.
    int ClientLength();

    void SetParent(TWinControl* AParent) override;
    void WndProc(TMessage& Message) override;
    // An empty dock has no area and shows nothing: its window is made with the first bar it shows (or when a drag
    // asks where it is), not with its form's (under Wine every window made costs tens of requests to its server).
    bool WindowWaitsForShowing() const noexcept override;

protected:
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void AlignControls(TControl* AControl, TRect& Rect) override;
    void CreateParams(TCreateParams& Params) override;
    void CreateChildHandles() override;
    void Paint() override;

private:
    friend class TBarCustomDockableWindow;
    friend struct TDockableMoveLoop;

    void MakeWindowOnceItShows();
    void ChangeDockList(bool Insert, TBarCustomDockableWindow* Bar);
    void ChangeVisibleList(TBarCustomDockableWindow* Bar, bool ForceRemove = false);
    void RefreshWindowFrames();
    void DrawNCArea(HDC DC, HRGN UpdateRegion);
    static void NCPaintProc(HWND Window, HDC DC, void* Data);
    static void BackgroundChanged(void* Data);
    // Keeps the far edge in place (the bottom of a bottom dock, the right of a right dock).
    void ResizeKeepingFarEdge(int AWidth, int AHeight);

    TBarDockPosition fPosition = dpTop;
    bool fAllowDrag = true;
    TBarBasicBackground* fBackground = nullptr;
    bool fBackgroundOnToolbars = true;
    TBarDockBoundLines fBoundLines;
    bool fFixAlign = false;
    bool fLimitToOneRow = false;

    // Drag state kept by the moving loop.
    bool fDraggingInOverflowingRow = false;
    bool fKeepDraggedIndex = false;
    TBarCustomDockableWindow* fDragging = nullptr;
    bool fCommitNewPositions = false;
    bool fWrapAtFullLength = false;
    int fArrangeSuspended = 0;
    bool fArrangeWanted = false;
    int fNonClientWidth = 0;
    int fNonClientHeight = 0;
    std::vector<TBarCustomDockableWindow*> fDockList;
    std::vector<TBarCustomDockableWindow*> fVisibleList;
};

// --- Dockable window -------------------------------------------------------------------------------------------------

class TBarCustomDockableWindow : public TCustomControl {
    QUILL_CLASS(TBarCustomDockableWindow, TCustomControl)

public:
    explicit TBarCustomDockableWindow(TComponent* AOwner);
    ~TBarCustomDockableWindow() override;

    TBarDock* CurrentDock() const noexcept { return fCurrentDock; }
    void SetCurrentDock(TBarDock* Value);
    TBarDock* DefaultDock() const noexcept { return fDefaultDock; }
    void SetDefaultDock(TBarDock* Value);
    TBarDock* LastDock() const noexcept { return fLastDock; }
    void SetLastDock(TBarDock* Value);
    bool UseLastDock() const noexcept { return fUseLastDock; }
    void SetUseLastDock(bool Value);
    int DockRow() const noexcept { return fDockRow; }
    void SetDockRow(int Value);
    int DockPos() const noexcept { return fDockPos; }
    void SetDockPos(int Value);
    TBarDockMode DockMode() const noexcept { return fDockMode; }
    void SetDockMode(TBarDockMode Value) noexcept { fDockMode = Value; }
    TBarDockableTo DockableTo() const noexcept { return fDockableTo; }
    void SetDockableTo(TBarDockableTo Value) noexcept { fDockableTo = Value; }
    TBarFloatingMode FloatingMode() const noexcept { return fFloatingMode; }
    void SetFloatingMode(TBarFloatingMode Value);
    TBarDragHandleStyle DragHandleStyle() const noexcept { return fDragHandleStyle; }
    void SetDragHandleStyle(TBarDragHandleStyle Value);
    TBorderStyle BorderStyle() const noexcept { return fBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    bool CloseButton() const noexcept { return fCloseButton; }
    void SetCloseButton(bool Value);
    bool CloseButtonWhenDocked() const noexcept { return fCloseButtonWhenDocked; }
    void SetCloseButtonWhenDocked(bool Value);
    bool ShowCaption() const noexcept { return fShowCaption; }
    void SetShowCaption(bool Value);
    bool Resizable() const noexcept { return fResizable; }
    void SetResizable(bool Value);
    bool FullSize() const noexcept { return fFullSize; }
    void SetFullSize(bool Value);
    bool Stretch() const noexcept { return fStretch; }
    void SetStretch(bool Value);
    bool AutoResize() const noexcept { return fAutoResize; }
    void SetAutoResize(bool Value);
    bool DblClickUndock() const noexcept { return fDblClickUndock; }
    void SetDblClickUndock(bool Value) noexcept { fDblClickUndock = Value; }
    bool HideWhenInactive() const noexcept { return fHideWhenInactive; }
    void SetHideWhenInactive(bool Value);
    bool ActivateParent() const noexcept { return fActivateParent; }
    void SetActivateParent(bool Value) noexcept { fActivateParent = Value; }
    bool SmoothDrag() const noexcept { return fSmoothDrag; }
    void SetSmoothDrag(bool Value) noexcept { fSmoothDrag = Value; }

    bool Docked() const noexcept { return fDocked; }
    bool Floating() const noexcept { return fFloating; }
    void SetFloating(bool Value);
    TPoint FloatingPosition() const noexcept { return fFloatingPosition; }
    void SetFloatingPosition(TPoint Value);
    int EffectiveRow() const noexcept { return fEffectiveRow; }
    // The thickness of the dock row the last arrangement gave the window.
    int RowThickness() const noexcept { return fRowThickness; }
    int EffectivePos() const noexcept { return fEffectivePos; }
    // The length along the row the dock assigned when the row was too short (0: none). It holds until the dock
    // assigns another, the contents change or the window leaves the dock: a layout the window makes on its own (its
    // window made, a realign) keeps it, where starting from the full length would have the dock place the window
    // again at once.
    int ShrinkLength() const noexcept { return fShrinkLength; }
    void ClearShrinkLength() noexcept { fShrinkLength = 0; }
    TBarFloatingWindowParent* FloatingParent() const noexcept;
    // The form that owns the window (for a floating window, the form its frame belongs to); raises when none.
    TCustomForm* ParentForm() const;
    TBarDockType DockType() const noexcept { return GetDockTypeOf(fCurrentDock, fFloating); }
    // The docked close button's states, and whether the floating frame shows its caption inactive.
    bool CloseButtonPushed() const noexcept { return fCloseButtonDown; }
    bool CloseButtonHot() const noexcept { return fCloseButtonHover; }
    bool InactiveCaption() const noexcept { return fInactiveCaption; }
    // Resize option bit 0: the floating frame resizes at its corners too; bit 1: the cursor stays on screen.
    unsigned ResizeOptions() const noexcept { return fResizeOptions; }
    void SetResizeOptions(unsigned Value) noexcept { fResizeOptions = Value; }

    TNotifyEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    TNotifyEvent OnDockChanged;
    TBarDockChangingEvent OnDockChanging;
    TBarDockChangingEvent OnDockChangingHidden;
    TNotifyEvent OnMove;
    TNotifyEvent OnRecreated;
    TNotifyEvent OnRecreating;
    TNotifyEvent OnVisibleChanged;

    void Arrange();
    void BeginUpdate() noexcept { ++fArrangeSuspended; }
    void EndUpdate();
    void Close();
    void DoubleClick();
    void MoveOnScreen(bool OnlyIfFullyOffscreen);
    // The modal loops: a drag from a client point, a resize of a floating window by a size handle (0 to 7).
    void BeginMoving(int InitX, int InitY);
    void BeginSizing(int SizeHandle);

    // The operations a kind of window overrides, in their fixed order.
    virtual void GetDockedNCSize(TSize& Size);
    virtual bool IsDockableTo(TBarDock* Dock);
    virtual bool HitsChildControl(TPoint P);
    virtual TSize ArrangeContents(bool CanMoveControls, TBarDockType DockType, bool Floating, TBarDock* Dock) = 0;
    virtual void DrawNCArea(bool DrawToDC, HDC DC, HRGN Clip);
    virtual TSize GetDockedBaseSize() = 0;
    virtual TRect GetDockedCloseButtonRect(bool LeftRight);
    virtual void GetMinimumLength(int& /*Length*/) {}
    virtual void GetClientSizeLimits(int& /*MinWidth*/, int& /*MinHeight*/, int& /*MaxWidth*/, int& /*MaxHeight*/) {}
    virtual int GetShrinkKind() { return ShrinkKindNone; }
    virtual void BeforeSizeChange(int /*NewWidth*/, int /*NewHeight*/) {}
    virtual TPoint GetFloatingBorderSize();

    // The floating non-client size: the border on both sides and, with the caption, its height on top.
    TSize FloatingNCSize();
    // The docked non-client size for a dock of the given orientation.
    TSize DockedNCSizeFor(TBarDock* Dock);

    void SetParent(TWinControl* AParent) override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void WndProc(TMessage& Message) override;
    // A docked window's frame is never client area, whether or not the window exists yet: the bars of a row are
    // laid out as thick as the others' client areas, and bars laid out before their windows must not take a
    // frame for client area and grow the row.
    TRect ClientRect() override;

    // Re-evaluates the floating frame's visibility (application activation, owner form shown or hidden).
    void UpdateVisibility();

protected:
    // The frame a floating window lives in; themed windows make their own kind.
    virtual TBarFloatingWindowParent* NewFloatingParent();
    virtual bool ChildIgnoresMouse(TControl*) { return false; }
    virtual void DoDockChangingHidden(bool NewFloating, TBarDock* DockingTo);
    virtual void SizingBegin(int /*SizeHandle*/) {}
    virtual void SizingEnd() {}
    virtual void SizingTrack(TRect& /*NewRect*/, const TRect& /*StartRect*/) {}
    virtual void SizingApply() {}

    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void CreateParams(TCreateParams& Params) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    friend class TBarDock;
    friend class TBarFloatingWindowParent;
    friend struct TDockableMoveLoop;
    friend struct TDockableSizeLoop;

    void ChangeParent(TWinControl* AParent);
    void RefreshDockState();
    void UpdateFloatingList();
    void Reframe();
    void RepaintFloatingCaption(unsigned Parts);
    bool DockAllowsDrag() const;
    bool IsHiddenByForm() const;
    // The square close button of the docked drag handle, tracked until the button is released.
    void TrackDockedCloseButton();
    int HitTestDocked(TPoint ScreenPoint);
    TRect DockedClientArea(const TRect& Window) const;
    void WMNCCalcSize(TMessage& Message);
    void WMNCPaint(TMessage& Message);
    void WMNCLButton(TMessage& Message, bool Double);
    void WMSetCursor(TMessage& Message);

    TBarDock* fCurrentDock = nullptr;
    TBarDock* fDefaultDock = nullptr;
    TBarDock* fLastDock = nullptr;
    bool fUseLastDock = true;
    int fDockRow = 0;
    int fDockPos = -1;
    TBarDockMode fDockMode = dmCanFloat;
    TBarDockableTo fDockableTo{dpTop, dpBottom, dpLeft, dpRight};
    TBarFloatingMode fFloatingMode = fmOnTopOfParentForm;
    TBarDragHandleStyle fDragHandleStyle = dhSingle;
    TBorderStyle fBorderStyle = bsSingle;
    bool fCloseButton = true;
    bool fCloseButtonWhenDocked = false;
    bool fShowCaption = true;
    bool fResizable = true;
    bool fFullSize = false;
    bool fStretch = false;
    bool fAutoResize = true;
    bool fDblClickUndock = true;
    bool fHideWhenInactive = true;
    bool fActivateParent = true;
    bool fSmoothDrag = true;

    int fEffectivePos = 0;
    int fEffectiveRow = -1;
    bool fDocked = false;
    int fShrinkLength = 0;
    bool fFloating = false;
    unsigned fResizeOptions = 3;
    int fRowThickness = 0;
    bool fNewRow = false;
    int fUpdatingBounds = 0;
    int fArrangeSuspended = 0;
    int fDisableUpdateVisibility = 0;
    bool fArrangeWanted = false;
    bool fInactiveCaption = false;
    TPoint fFloatingPosition;
    bool fSmoothDragging = false;
    bool fCloseButtonDown = false;
    bool fCloseButtonHover = false;
    TBarFloatingWindowParent* fFloatParent = nullptr; // kept for reuse
};

// --- Floating frame
// ----------------------------------------------------------------------------------------------------

class TBarFloatingWindowParent : public TCustomForm {
    QUILL_CLASS(TBarFloatingWindowParent, TCustomForm)

public:
    explicit TBarFloatingWindowParent(TComponent* AOwner);
    ~TBarFloatingWindowParent() override;

    TBarCustomDockableWindow* DockableWindow() const noexcept { return fDockableWindow; }
    TCustomForm* ParentForm() const noexcept { return fParentForm; }
    // The parts of the bit set 1 frame, 2 caption, 4 close button.
    virtual void DrawNCArea(bool DrawToDC, HDC DC, HRGN Clip, unsigned Parts);
    // The frame's geometry as the hit test sees it.
    TFloatingFrameGeometry FrameGeometry();
    bool CloseButtonPushed() const noexcept { return fCloseButtonDown; }
    // The caption band's height: SM_CYSMCAPTION - 1.
    static int CaptionHeight();

    void WndProc(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void AlignControls(TControl*, TRect&) override {}
    void UpdateShowing() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TBarCustomDockableWindow;

    void SetParentForm(TCustomForm* Value);
    void FitDockableWindow();
    void WMNCHitTest(TMessage& Message);
    void WMNCLButtonDown(TMessage& Message, bool Double);
    void WMActivate(TMessage& Message);
    void WMMouseActivate(TMessage& Message);
    void TrackCloseButton();

    TBarCustomDockableWindow* fDockableWindow = nullptr;
    TCustomForm* fParentForm = nullptr;
    bool fCloseButtonDown = false;
    // Whether the frame should show: set by the visibility rules, applied without activation.
    bool fShouldShow = false;
};

// Tests and the activation watcher re-evaluate every floating window, as an activation change does.
void UpdateAllFloatingVisibility();
// How many floating windows exist.
int FloatingWindowCount() noexcept;
