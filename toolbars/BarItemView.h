// Showing item trees: TBarItemViewer (one item as one view shows it: measuring, classic painting, mouse
// and hint), TBarSeparatorItemViewer, and TBarView (the children of one item in one window: the viewer list
// kept current from the item tree, layout, painting, selection, keyboard, submenu timers and the menu
// result), with the modal menu loop that runs an open menu and carries its result out afterwards.
#pragma once

#include "toolbars/BarItem.h"

#include <memory>
#include <vector>

class TBarView;
class TBarModalHandler;
class TBarViewAccObject;
class TBarItemViewerAccObject;
struct IDispatch;

enum TBarViewOrientation : std::uint8_t { tbvoHorizontal, tbvoVertical, tbvoFloating };

enum TBarViewStateItem : std::uint8_t {
    vsInMenuLoop,         // takes part in a running menu loop (popup views always)
    vsMouseInWindow,      // the mouse was over the view's window at the last update
    vsPaintInOrder,       // the next DrawSubitems paints the selected viewer in its place, not last
    vsOpenedLeftward,     // the popup had to open left of its parent item
    vsIgnoreFirstRelease, // the loop ignores one release outside any item
    vsAccelsVisible,      // accelerator underlines are shown
    vsDropDownMode,       // a toolbar view opens the submenu of each item it selects
    vsChildDestroyed      // a child popup of this view has gone
};
using TBarViewState = TSet<TBarViewStateItem>;

enum TBarViewStyleItem : std::uint8_t { tbvsMenuBar, tbvsHideAccelsUntilKeyboard, tbvsShowHints };
using TBarViewStyle = TSet<TBarViewStyleItem>;

enum TBarToolbarLoopOption : std::uint8_t {
    tbloMouseDown,       // the loop starts by passing the current press to the selected viewer
    tbloExecuteSelected, // the loop starts by executing or opening the selected viewer
    tbloNoPromote        // an item executed at the start keeps its place in the chevron priority list
};
using TBarToolbarLoopOptions = TSet<TBarToolbarLoopOption>;

// The timers of a popup view; each runs as Windows timer BarViewTimerBase + kind on the popup window.
enum TBarViewTimer : std::uint8_t {
    vtOpenSubmenu,  // menu show delay: opens the selected viewer's submenu
    vtCloseSubmenu, // menu show delay: closes the child popup
    vtScrollUp,     // repeats: scrolls a too-tall popup up one item
    vtScrollDown    // repeats: scrolls it down one item
};
inline constexpr unsigned BarViewTimerBase = 9000;
inline constexpr unsigned BarViewScrollInterval = 100;
// Height of the scroll-arrow zones of a too-tall popup.
inline constexpr int BarScrollArrowZone = 19;
// The arrow part of a toolbar split button, and a drop-down arrow beside a toolbar button.
inline constexpr int BarSplitArrowWidth = 11;
inline constexpr int BarDropdownArrowWidth = 8;

// How a menu loop ended; written into the loop's root view and carried out after the loop.
enum TBarMenuResultKind : std::uint8_t { mrkNone, mrkCancel, mrkClick, mrkSysKey, mrkHelp };
struct TBarMenuResult {
    TBarMenuResultKind Kind = mrkNone;
    TBarCustomItem* Item = nullptr; // click
    bool PlaySound = false;         // click: chosen in a popup menu
    HWND Window = nullptr;          // system-menu key
    char Key = '\0';                // system-menu key
    int HelpContext = 0;            // help
};

using TBarViewClass =
    const TBarClassRef<TBarView, TComponent*, TBarView*, TBarCustomItem*, TWinControl*, bool, bool, bool>*;

// --- Viewers ------------------------------------------------------------------------------------------------------

// One item as one view shows it. Themed and edit viewers override the virtual operations, whose order is
// kept as derived classes rely on it.
class TBarItemViewer : public TObject {
    QUILL_CLASS(TBarItemViewer, TObject)

public:
    // Made through the item's viewer class (TBarCustomItem::GetItemViewerClass).
    TBarItemViewer(TBarView* View, TBarCustomItem* Item, int GroupLevel);
    ~TBarItemViewer() override;

    // In the view window's client coordinates.
    const TRect& BoundsRect() const noexcept { return fBoundsRect; }
    // Left out of a too-tall popup by its scroll position.
    bool ClippedByScroll() const noexcept { return fClippedByScroll; }
    // 0 for a direct child, n inside n nested inline groups.
    int GroupLevel() const noexcept { return fGroupLevel; }
    TBarCustomItem* Item() const noexcept { return fItem; }
    bool HiddenByChevron() const noexcept { return fHiddenByChevron; }
    // Laid out and visible.
    bool Show() const noexcept { return fShow; }
    TBarView* View() const noexcept { return fView; }
    // A separator that became a row break.
    bool LineSeparator() const noexcept { return fLineSeparator; }

    // --- Virtual operations, in the order derived classes rely on -------------------------------------------
    virtual void CalcSize(TCanvas* Canvas, int& Width, int& Height);
    // Ends the view's menu loop with a click of the item; true.
    virtual bool Execute();
    // Rotated text in a vertical view; Embossed draws a highlight copy one pixel down-right first.
    virtual void DrawItemCaption(TCanvas* Canvas, const TRect& Rect, const AnsiString& Text, bool Embossed,
                                 UINT Format);
    virtual void Entering(TBarItemViewer* PreviousSelected);
    virtual int GetAccRole();
    virtual bool GetAccValue(AnsiString& Value);
    // The caption up to its first Tab.
    virtual AnsiString GetCaptionText();
    // Point in viewer coordinates; Cursor is left alone here.
    virtual void GetCursor(TPoint Point, HCURSOR& Cursor);
    virtual bool IsToolbarSize();
    // False on a submenu item, and on the arrow part of a split button.
    virtual bool IsPtInButtonPart(int X, int Y);
    // Offered each key of the menu loop before the view while selected; setting Key to 0 consumes it.
    virtual void KeyDown(unsigned short& Key, TShiftState Shift);
    virtual void Leaving();
    virtual void Invalidate();
    virtual void MouseDown(TShiftState Shift, int X, int Y, bool& MouseDownOnMenu);
    virtual void MouseMove(int X, int Y);
    virtual void MouseUp(int X, int Y, bool MouseWasDownOnMenu);
    virtual void MouseWheel(int WheelDelta, int X, int Y);
    // ClientRect is the viewer's own size at (0, 0).
    virtual void Paint(TCanvas* Canvas, const TRect& ClientRect, bool IsSelected, bool IsPushed, bool Embossed);
    virtual bool UsesSameWidth();
    virtual bool IsToolbarStyle();
    virtual bool CaptionShown();

    bool ImageShown();
    // The item's images, else the submenu images of the nearest view upward that shows a parent with them.
    TCustomImageList* GetImageList();
    // In a vertical view, unless the item asks not to be turned.
    bool IsRotated();
    AnsiString GetHintText();
    // A screen point in viewer coordinates.
    TPoint ScreenToClient(TPoint ScreenPoint);
    // Execute, and with Promote the item moves to the front of the chevron priority list.
    void ExecuteAndPromote(bool Promote);
    // A child of its view's accessible object (a viewer hidden by the chevron is one, though invisible).
    bool IsAccessible() const noexcept { return fShow || fHiddenByChevron || fClippedByScroll; }

    // --- Accessibility ----------------------------------------------------------------------------------------
    // The viewer's object for assistive clients, made on first use, with a reference for the caller; null
    // without the accessibility library.
    IDispatch* GetAccObject();
    // Queues the object's default action (Execute) or a selection, run once the client's call has returned.
    void QueueAccAction(bool Execute);
    // What the deferred-call queue runs for QueueAccAction.
    void PerformAccAction(bool Execute);

protected:
    // The press of the current loop began on the button part (toolbar style).
    bool PressedOnButtonPart() const noexcept;

private:
    friend class TBarView;
    friend class TBarItemViewerAccObject;

    // The object with a reference for the caller, or null.
    TBarItemViewerAccObject* AccObjectReference();
    // The object, if any, answers without this viewer from now on.
    void DetachAccObject() noexcept;
    // The width of a menu row's image column for a row of Height.
    int MenuImageColumn(int Height);
    // Toolbar style: edges, arrow and dither; Face comes back as the area of caption and image.
    void PaintToolbarFace(TCanvas* Canvas, TRect& Face, bool IsSelected, bool IsPushed, bool Embossed,
                          bool ShowEnabled);
    void PaintMenuHighlight(TCanvas* Canvas, const TRect& ClientRect, bool ShowEnabled, bool HasImage);
    void PaintCaptions(TCanvas* Canvas, const TRect& ClientRect, const TRect& Face, bool Embossed, bool HasImage);
    void PaintSubmenuArrow(TCanvas* Canvas, const TRect& ClientRect, bool IsSelected, bool IsPushed, bool Embossed,
                           bool ShowEnabled);
    void PaintImageOrCheck(TCanvas* Canvas, const TRect& Area, bool IsSelected, bool ShowEnabled, bool HasImage);

    TRect fBoundsRect;
    bool fClippedByScroll = false;
    int fGroupLevel;
    TBarCustomItem* fItem;
    bool fHiddenByChevron = false;
    bool fShow = false;
    TBarView* fView;
    bool fOffscreen = false;
    bool fLineSeparator = false;
    // Holds no reference: the object lives while its clients hold it, and clears this link when it goes.
    TBarItemViewerAccObject* fAccObject = nullptr;
};

class TBarSeparatorItemViewer : public TBarItemViewer {
    QUILL_CLASS(TBarSeparatorItemViewer, TBarItemViewer)

public:
    using TBarItemViewer::TBarItemViewer;

    void CalcSize(TCanvas* Canvas, int& Width, int& Height) override;
    void Paint(TCanvas* Canvas, const TRect& ClientRect, bool IsSelected, bool IsPushed, bool Embossed) override;
    bool UsesSameWidth() override { return false; }
};

// --- Views --------------------------------------------------------------------------------------------------------

// The children of one item shown in one window. Toolbar, popup and themed views override the virtual
// operations, whose order is kept as derived classes rely on it.
class TBarView : public TComponent {
    QUILL_CLASS(TBarView, TComponent)

public:
    // Listens to ParentItem; the viewers are built by AfterConstruction (class references run it).
    TBarView(TComponent* AOwner, TBarView* ParentView, TBarCustomItem* ParentItem, TWinControl* Window, bool IsToolbar,
             bool Customizing, bool UsePriorityList);
    ~TBarView() override;
    void AfterConstruction() { RecreateAllViewers(); }

    // --- Virtual operations, in the order derived classes rely on -------------------------------------------
    // Told the laid-out size after every layout.
    virtual void ApplyLayoutSize(int Width, int Height);
    // Lays out; Size comes in as the least laid-out size and leaves as the laid-out size.
    virtual void UpdatePositions(TPoint& Size);
    virtual TBarCustomItem* ChevronItem();
    virtual void GetMargins(TBarViewOrientation AOrientation, TRect& Margins);
    // An item whose children follow the regular viewers.
    virtual TBarCustomItem* TrailingItemsSource();
    // An item shown before the regular viewers.
    virtual TBarCustomItem* LeadingItem();
    // Keys of the menu loop that this view handles become 0.
    virtual void KeyDown(unsigned short& Key, TShiftState Shift);
    virtual TFont* ViewFont();
    virtual void InvalidatePositions();

    // --- Viewers and layout --------------------------------------------------------------------------------------
    int ViewerCount() const noexcept { return static_cast<int>(fViewers.size()); }
    TBarItemViewer* Viewers(int Index) const { return fViewers.at(static_cast<std::size_t>(Index)).get(); }
    // Raises EBarItemError when no viewer shows Item.
    TBarItemViewer* Find(TBarCustomItem* Item) const;
    int IndexOf(const TBarItemViewer* Viewer) const noexcept;
    // The first shown viewer under a client point, after laying out.
    TBarItemViewer* ViewerFromPoint(TPoint Point);
    void RecreateAllViewers();
    void ValidatePositions();
    // Lays out unless updates are deferred or the item tree is loading.
    void TryValidatePositions();
    void BeginUpdate() noexcept { ++fUpdateCount; }
    void EndUpdate();
    // Lays out with the given constraints; with CanMoveControls the result is stored in the viewers and the
    // controls of control items are moved. True when a viewer's bounds, visibility or row break changed.
    bool CalculatePositions(bool CanMoveControls, TBarViewOrientation AOrientation, int AvailableWrapLength,
                            int AvailableLength, int AChevronSize, TPoint& UnwrappedSize, TPoint& LaidOutSize,
                            int& LineCount);
    void DrawSubitems(TCanvas* Canvas);
    void DrawItem(TBarItemViewer* Viewer, TCanvas* Canvas, bool Offscreen);
    // Repaints the viewer through a bitmap of its size.
    void InvalidateViewer(TBarItemViewer* Viewer);
    // The window controls of control items that the chevron hides.
    void GetControlsHiddenByChevron(std::vector<TControl*>& List);
    TBarView* GetRootView() noexcept;
    // The nearest view, this one or above, that is a toolbar view.
    TBarView* GetFirstToolbarView() noexcept;
    bool IsAncestorOf(const TBarView* View) const noexcept;

    // --- Selection, timers and submenus ------------------------------------------------------------------------
    void Select(TBarItemViewer* NewSel, bool ViaMouse);
    // Mouse tracking of this view at a screen point (none: the mouse is nowhere near).
    void UpdateSelection(const TPoint* ScreenPoint, bool AllowNewSelection);
    void StartTimer(TBarViewTimer Kind, unsigned Interval);
    void StopTimer(TBarViewTimer Kind);
    void StopAllTimers();
    bool TimerActive(TBarViewTimer Kind) const noexcept { return fActiveTimers & (1u << Kind); }
    void TimerElapsed(TBarViewTimer Kind);
    // True when a child popup is open afterwards.
    bool OpenChildPopup(bool SelectFirst);
    void CloseChildPopup();
    // Leaves drop-down mode and closes the child popup.
    void CancelChildPopups();
    TBarItemViewer* NextSelectable(TBarItemViewer* From, bool GoForward);
    TBarItemViewer* FirstSelectable();
    void SelectNext(bool GoForward);
    // The next viewer after Start whose accelerator (or, without one, first letter) is Ch; OnlyOne tells
    // whether typing Ch can mean nothing else.
    TBarItemViewer* FindAccelerator(TBarItemViewer* Start, char Ch, bool PrimaryOnly, bool& OnlyOne);
    void ExecuteSelected(bool Promote);
    void Scroll(bool Down);
    void ScrollSelectedIntoView();
    void SetAccelsVisible(bool AShow);
    void NotifyFocusEvent();
    TBarItemViewer* HighestPriorityViewer();
    void PromoteViewer(TBarItemViewer* Viewer);
    void SetUsePriorityList(bool Value);

    // --- Accessibility ----------------------------------------------------------------------------------------
    // The view's object for assistive clients, made on first use, with a reference for the caller; null without
    // the accessibility library or once the view is being destroyed.
    IDispatch* GetAccObject();
    // Answers WM_GETOBJECT for the client area with the view's object; false leaves the message to the default
    // handling (another object id, no accessibility library).
    bool AnswerGetObject(TMessage& Message);

    // --- The menu loop ---------------------------------------------------------------------------------------------
    // The menu results, written into the root view.
    void EndMenuCancel();
    void EndMenuClick(TBarItemViewer* Viewer);
    void EndMenuSysKey(HWND AWindow, char Key);
    void EndMenuHelp(int Context);
    // A toolbar view runs its menu loop and carries the result out afterwards.
    void EnterToolbarLoop(TBarToolbarLoopOptions Options);
    // The root view's capture window while its loop runs.
    HWND GetCaptureWnd() noexcept;
    void SetCaptureWnd(HWND Value) noexcept { fCaptureWnd = Value; }
    // A press began on the button part of the selected viewer; clearing it repaints that viewer and makes the
    // loop read the mouse position anew.
    bool Pressed() const noexcept { return fPressed; }
    void SetPressed(bool Value);
    // The mouse is inside the selected viewer (inside its button part while pressed).
    bool MouseInSelected() const noexcept { return fMouseInSelected; }
    bool SelectedViaMouse() const noexcept { return fSelectedViaMouse; }
    const TBarMenuResult& Result() const noexcept { return fResult; }
    void ClearResult() noexcept { fResult = {}; }
    // Whether a click written as the result plays the menu-command sound.
    void SetResultPlaySound(bool Value) noexcept { fResult.PlaySound = Value; }

    // --- Properties -----------------------------------------------------------------------------------------------
    TPoint BaseSize() const noexcept { return fBaseSize; }
    int ChevronOffset() const noexcept { return fChevronOffset; }
    void SetChevronOffset(int Value) noexcept { fChevronOffset = Value; }
    int ChevronSize() const noexcept { return fChevronSize; }
    void SetChevronSize(int Value) noexcept { fChevronSize = Value; }
    TBarView* ChevronParentView() const noexcept { return fChevronParentView; }
    void SetChevronParentView(TBarView* Value);
    TBarCustomItem* CurParentItem() const noexcept { return fCurParentItem; }
    bool Customizing() const noexcept { return fCustomizing; }
    bool IsPopup() const noexcept { return !fIsToolbar; }
    bool IsToolbar() const noexcept { return fIsToolbar; }
    void SetIsToolbar(bool Value) noexcept { fIsToolbar = Value; }
    int MaxHeight() const noexcept { return fMaxHeight; }
    void SetMaxHeight(int Value) noexcept { fMaxHeight = Value; }
    const TRect& MonitorRect() const noexcept { return fMonitorRect; }
    void SetMonitorRect(const TRect& Value) noexcept { fMonitorRect = Value; }
    TBarItemViewer* OpenViewer() const noexcept { return fOpenViewer; }
    TBarView* OpenViewerView() const noexcept { return fOpenViewerView; }
    TBarPopupWindow* OpenViewerWindow() const noexcept { return fOpenViewerWindow; }
    // Records the popup that Viewer opened (the popup window's creation does it).
    void SetOpenViewer(TBarItemViewer* Viewer, TBarPopupWindow* PopupWindow);
    TBarView* ParentView() const noexcept { return fParentView; }
    TBarCustomItem* ParentItem() const noexcept { return fParentItem; }
    TBarViewOrientation Orientation() const noexcept { return fOrientation; }
    void SetOrientation(TBarViewOrientation Value) noexcept { fOrientation = Value; }
    int ScrollOffset() const noexcept { return fScrollOffset; }
    TBarItemViewer* Selected() const noexcept { return fSelected; }
    bool ShowDownArrow() const noexcept { return fShowDownArrow; }
    bool ShowUpArrow() const noexcept { return fShowUpArrow; }
    TBarViewState State() const noexcept { return fState; }
    void SetState(TBarViewState Value) noexcept { fState = Value; }
    TBarViewStyle Style() const noexcept { return fStyle; }
    void SetStyle(TBarViewStyle Value) noexcept { fStyle = Value; }
    bool UsePriorityList() const noexcept { return fUsePriorityList; }
    bool PositionsValid() const noexcept { return fPositionsValid; }
    int UpdateCount() const noexcept { return fUpdateCount; }
    TWinControl* Window() const noexcept { return fWindow; }
    int WrapOffset() const noexcept { return fWrapOffset; }
    void SetWrapOffset(int Value) noexcept { fWrapOffset = Value; }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    class TLayout;
    friend class TLayout;

    using TViewerList = std::vector<std::unique_ptr<TBarItemViewer>>;

    void ParentItemChanged(TBarCustomItem* Ancestor, bool Relayed, TBarItemChangeKind Kind, int Index,
                           TBarCustomItem* Item);
    void CurParentItemChanged(TBarCustomItem* Ancestor, bool Relayed, TBarItemChangeKind Kind, int Index,
                              TBarCustomItem* Item);
    void ItemInserted(TBarCustomItem* Ancestor, TBarCustomItem* Item);
    void ItemDeleting(TBarCustomItem* Item);
    void RecreateViewersOf(TBarCustomItem* Item);
    void SubMenuImagesChanged();
    void ReevaluateCurParentItem();
    int InsertViewers(int Index, TBarCustomItem* Item, int GroupLevel, bool AddToPriorityList, bool AddToFront);
    void RemoveViewer(int Index);
    void ReplaceViewer(int Index, TBarItemViewerClass NewClass);
    void RemoveAllViewers();
    void RepaintLaidOut();
    void SelectAndScroll(TBarItemViewer* Viewer);
    // Shown or scrolled out of sight, visible and selectable.
    static bool ViewerSelectable(const TBarItemViewer* Viewer) noexcept;
    // Lets go of the parent view as a closing popup's view does: the parent's item no longer shows open.
    void DetachFromParentView();
    // The object answers without the view from now on, and no other is made.
    void CloseAccObject() noexcept;

    // Counted: the view holds one reference while it lives.
    TBarViewAccObject* fAccObject = nullptr;
    bool fAccClosed = false;
    unsigned fActiveTimers = 0;
    TPoint fBaseSize;
    bool fPressed = false;
    HWND fCaptureWnd = nullptr;
    int fChevronOffset = 0;
    TBarView* fChevronParentView = nullptr;
    int fChevronSize = 0;
    TBarCustomItem* fCurParentItem = nullptr;
    bool fCustomizing;
    TBarMenuResult fResult;
    int fTrailingCount = 0;
    int fLeadingCount = 0;
    bool fIsToolbar;
    int fMaxHeight = 0;
    TRect fMonitorRect;
    bool fMouseInSelected = false;
    TBarItemViewer* fOpenViewer = nullptr;
    TBarView* fOpenViewerView = nullptr;
    TBarPopupWindow* fOpenViewerWindow = nullptr;
    TBarView* fParentView;
    TBarCustomItem* fParentItem;
    // Viewers in the order the chevron keeps them: the last are hidden first.
    std::unique_ptr<TList> fPriorityList;
    TBarViewOrientation fOrientation = tbvoHorizontal;
    int fScrollOffset = 0;
    TBarItemViewer* fSelected = nullptr;
    bool fSelectedViaMouse = false;
    bool fShowDownArrow = false;
    bool fShowUpArrow = false;
    TBarViewState fState;
    TBarViewStyle fStyle;
    int fUpdateCount = 0;
    bool fUsePriorityList;
    bool fPositionsValid = false;
    TViewerList fViewers;
    TWinControl* fWindow;
    int fWrapOffset = 0;
};

// --- The modal menu loop ---------------------------------------------------------------------------------------

// While one lives on the thread, the viewers and popup windows that the framework frees wait until the last
// one ends: a handler may free what called it (Escape closes the popup whose view handles the key), and
// overridden operations may still touch their object after the inherited one returns. The menu loop holds
// one around the handling of each message.
namespace detail {
void EnterDisposalScope() noexcept;
// The end of the outermost scope frees what waited for it.
void LeaveDisposalScope();
struct TLeaveDisposalScope {
    void operator()() const { LeaveDisposalScope(); }
};
} // namespace detail

class TBarDisposalScope : public TScopeGuard<detail::TLeaveDisposalScope> {
public:
    TBarDisposalScope() : TScopeGuard([] { detail::EnterDisposalScope(); }, detail::TLeaveDisposalScope{}) {}
};

namespace detail {
// Frees at once, or when the last disposal scope ends; a closed popup is hidden and its timers stopped first.
void DisposeViewer(std::unique_ptr<TBarItemViewer> Viewer) noexcept;
void DisposePopupWindow(TBarPopupWindow* Window) noexcept;
} // namespace detail

// Holds the mouse capture for a menu loop on a window (one of its own when given none).
class TBarModalHandler {
public:
    explicit TBarModalHandler(HWND Window);
    ~TBarModalHandler();
    TBarModalHandler(const TBarModalHandler&) = delete;
    TBarModalHandler& operator=(const TBarModalHandler&) = delete;

    HWND Window() const noexcept { return fWindow; }

private:
    HWND fWindow = nullptr;
    bool fOwnsWindow = false;
    bool fMenuStartSent = false;
};

// Runs the menu of View (the loop's first view: a toolbar view or a popup view) until a view writes a
// result, the user presses outside the menu or the capture is lost. TrackRightButton lets the right button
// work the menu as the left one does.
void ProcessModalMenuLoop(TBarModalHandler& Handler, TBarView* View, bool StartWithMouseDown,
                          bool ExecuteSelectedAtStart, bool NoPromote, bool TrackRightButton);
// Carries a result out once the loop and its windows are gone: a click reaches the item through the
// deferred-call queue.
void ExecuteMenuResult(const TBarMenuResult& Result);
// The last mouse position the loop acted on is forgotten, so that the next one counts as a move.
void ForgetLastMousePosition() noexcept;
// Answers a hint request with Viewer's hint, up while the mouse stays on it; no viewer, no hint.
void SetHintFromViewer(THintInfo& Info, TBarItemViewer* Viewer);
