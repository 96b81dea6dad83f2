// The popup window of a submenu and its view, how an item makes, places and shows it, context menus and
// the popup menu component.
#include "toolbars/BarItemPopup.h"

#include "platform/win/Forms.h"
#include "toolbars/BarAcc.h"
#include "toolbars/BarCommonWin32.h"
#include "toolbars/BarItemSystem.h"
#include "toolbars/Win32Helpers.h"

#include <array>

namespace {

// The border's thickness on each side. PaintFrame draws exactly this much: three one-pixel frames
// when flat, or a two-pixel raised edge and one frame. A change here needs the same change there.
constexpr TPoint PopupFrame{3, 3};

// The first "MenuPopup" sound of a run starts only once its menu shows, so that the menu does not wait
// for the sound system to wake up; later ones start first.
bool gPopupSoundPlayed = false;

// The handle is made while the window is still hidden, so the work of CreateWnd is done before any
// sound or showing. With psNone the run flag stays untouched, and a later popup that does have a
// sound still counts as the first.
void ShowWithSound(TBarPopupWindow* Window, bool PlaySound) {
    Window->HandleNeeded();
    switch (DecidePopupSound(PlaySound, BarSystem().EventHasSound("MenuPopup"), !gPopupSoundPlayed)) {
    case psNone:
        Window->Show();
        return;
    case psAfterShowing:
        gPopupSoundPlayed = true;
        Window->Show();
        // Paints the menu at once; otherwise it would stand empty while the first sound starts.
        Window->Update();
        BarSystem().PlayEventSound("MenuPopup");
        return;
    case psBeforeShowing:
        gPopupSoundPlayed = true;
        BarSystem().PlayEventSound("MenuPopup");
        Window->Show();
        return;
    }
}

// The popup rectangle meets the parent item's (an empty point rectangle is met by nothing).
bool Overlaps(const TBarPopupPositionInfo& Info, int X, int Y) noexcept {
    // Strict comparisons, so shared edges do not count: a popup at Y = 120 under an item whose
    // Bottom is 120 does not overlap it.
    const TRect& P = Info.ParentItemRect;
    return X < P.Right && P.Left < X + Info.Width && Y < P.Bottom && P.Top < Y + Info.Height;
}

// The parent viewers that a popup at (X, Y) would hide completely.
int CoveredViewers(const TBarPopupPositionInfo& Info, const TBarPopupParent& Parent, int X, int Y) noexcept {
    // A viewer that sticks out of the popup on one side is not counted, since part of it can still
    // be seen.
    const TRect Popup = Bounds(X, Y, Info.Width, Info.Height);
    int Count = 0;
    for (const TRect& R : Parent.ViewerRects)
        if (R.Left >= Popup.Left && R.Top >= Popup.Top && R.Right <= Popup.Right && R.Bottom <= Popup.Bottom)
            ++Count;
    return Count;
}

// Flips a popup that would run below the monitor to above its item. With an item from 960 to 980,
// a height of 200 and a monitor ending at 1000, Y goes from 980 to 760. Beside a vertical parent
// there is no flip, just the clamp at the end.
void FitVertically(TBarPopupPositionInfo& I, const TBarPopupParent& Parent) {
    const TRect& M = I.MonitorRect;
    const TRect& P = I.ParentItemRect;
    if (I.Y + I.Height > M.Bottom && !(Parent.Exists && Parent.Vertical)) {
        // A submenu that opens upward lets its bottom frame reach past the item's bottom, so that
        // its last item is level with the opening one; a drop-down ends at the item's top.
        const int Above = (I.PositionAsSubmenu ? P.Bottom + I.NCSize.Y : P.Top) - I.Height;
        if (Above >= M.Top)
            I.Y = Above;
    }
    // The top limit is applied last and therefore wins: a popup taller than the monitor starts at
    // its top edge and runs over the bottom.
    I.Y = std::max(std::min(I.Y, M.Bottom - I.Height), M.Top);
}

// Expects Y to be fitted already, because the choices below compare places at the current Y. X is
// brought onto the monitor first; then the popup moves to another side of the item if that hides
// fewer parent viewers or uncovers the item.
void PlaceDropDownOrContextMenu(TBarPopupPositionInfo& I, const TBarPopupParent& Parent) {
    const TRect& M = I.MonitorRect;
    const TRect& P = I.ParentItemRect;
    const bool ContextMenu = !Parent.Exists;
    // A right-aligned menu began one width left of its point, so adding the width makes it start
    // at the point: 100 - 150 = -50 becomes 100.
    if (ContextMenu && I.Alignment == paRight && I.X < M.Left)
        I.X += I.Width;
    // A left-aligned context menu turns over to end at its point; the others are pushed back just
    // far enough to fit.
    if (I.X + I.Width > M.Right)
        I.X = ContextMenu && I.Alignment == paLeft ? I.X - I.Width : M.Right - I.Width;
    I.X = std::max(I.X, M.Left);
    if (!Parent.Vertical) {
        const int Above = P.Top - I.Height;
        // Above wins when it hides fewer of the parent's viewers, as for an item in the first of
        // several rows, or when the fitting has pushed the popup over its own item. On equal
        // counts without overlap it stays where it is.
        if (Above >= M.Top &&
            (CoveredViewers(I, Parent, I.X, Above) < CoveredViewers(I, Parent, I.X, I.Y) || Overlaps(I, I.X, I.Y)))
            I.Y = Above;
        // Neither above nor below was free, so the popup goes beside the item: right if it fits
        // there, else left, but not past the monitor's left edge.
        if (Overlaps(I, I.X, I.Y))
            I.X = std::max(P.Right + I.Width <= M.Right ? P.Right : P.Left - I.Width, M.Left);
        return;
    }
    // The same choice with the axes exchanged: right of the item first, and below or above it if
    // the item is still covered.
    const int Beside = P.Right;
    if (Beside + I.Width <= M.Right &&
        (CoveredViewers(I, Parent, Beside, I.Y) < CoveredViewers(I, Parent, I.X, I.Y) || Overlaps(I, I.X, I.Y)))
        I.X = Beside;
    if (Overlaps(I, I.X, I.Y))
        I.Y = std::max(P.Bottom + I.Height <= M.Bottom ? P.Bottom : P.Top - I.Height, M.Top);
}

// True when the submenu opens left of its parent item.
bool PlaceSubmenu(TBarPopupPositionInfo& I, const TBarPopupParent& Parent) {
    const TRect& M = I.MonitorRect;
    // The loop takes two passes at most. Leftward can change just once, from true to false, and
    // the pass after that either keeps the given X or takes the left side whatever room it has.
    bool Leftward = I.OpensLeftward;
    bool OpenedLeftward = false;
    for (;;) {
        if (!Leftward && I.X + I.Width <= M.Right)
            break;
        // Mirrors the starting X of CreatePopup: the right frame overlaps the parent item as the
        // left frame does on the other side. With an item at 400, a frame of 3 and a width of 200,
        // the popup starts at 203.
        const int Left = Parent.Exists ? I.ParentItemRect.Left + I.NCSize.X - I.Width : I.X - I.Width;
        // A leftward chain turns back to the right where the left side has no room.
        if (Leftward && Left < M.Left) {
            Leftward = false;
            continue;
        }
        I.X = Left;
        OpenedLeftward = true;
        break;
    }
    // When neither side has room, the popup is held at the monitor's left edge and still reported
    // as opened leftward.
    I.X = std::max(I.X, M.Left);
    return OpenedLeftward;
}

// A submenu compares centres, both doubled to avoid halving: a popup from 197 to 297 gives 494
// against 300 for an item from 100 to 200, so it slides right. Other popups combine the sides they
// lie on. Zero means that the popup clears the item on no side, and StartsAnimated then refuses to
// slide.
TBarAnimationDirection SlideDirection(const TBarPopupPositionInfo& I) noexcept {
    const TRect& P = I.ParentItemRect;
    if (I.PositionAsSubmenu)
        return 2 * I.X + I.Width >= P.Left + P.Right ? badRightward : badLeftward;
    TBarAnimationDirection Direction = 0;
    if (I.Y >= P.Bottom)
        Direction |= badDownward;
    else if (I.Y + I.Height <= P.Top)
        Direction |= badUpward;
    if (I.X >= P.Right)
        Direction |= badRightward;
    else if (I.X + I.Width <= P.Left)
        Direction |= badLeftward;
    return Direction;
}

// BoundsRect is relative to the client area of the view's window, so just the corner needs
// converting; the size carries over.
TRect ScreenRectOf(TBarItemViewer* Viewer) {
    const TRect& R = Viewer->BoundsRect();
    const TPoint TopLeft = Viewer->View()->Window()->ClientToScreen(R.TopLeft());
    return Bounds(TopLeft.X, TopLeft.Y, R.Width(), R.Height());
}

} // namespace

TPopupSoundOrder DecidePopupSound(bool PlaySound, bool SchemeHasSound, bool FirstInRun) noexcept {
    if (!PlaySound || !SchemeHasSound)
        return psNone;
    return FirstInRun ? psAfterShowing : psBeforeShowing;
}

// The order matters: the horizontal placement reads the fitted Y, and the slide direction is taken
// from the final position. Info is changed in place; the result tells whether a submenu opened
// leftward.
bool PlacePopup(TBarPopupPositionInfo& Info, const TBarPopupParent& Parent) {
    FitVertically(Info, Parent);
    bool OpenedLeftward = false;
    if (Info.PositionAsSubmenu)
        OpenedLeftward = PlaceSubmenu(Info, Parent);
    else
        PlaceDropDownOrContextMenu(Info, Parent);
    Info.AnimationDirection = SlideDirection(Info);
    return OpenedLeftward;
}

// --- The view --------------------------------------------------------------------------------------------------------

void TBarPopupView::ApplyLayoutSize(int Width, int Height) {
    // The view's window has to be a TBarPopupWindow, as the cast is unchecked. The layout size is
    // that of the client area, so the frame is added on both sides: 100 by 60 makes a window of
    // 106 by 66.
    auto* PopupWindow = static_cast<TBarPopupWindow*>(Window());
    const TPoint Frame = PopupWindow->GetNCSize();
    PopupWindow->SetBounds(PopupWindow->Left(), PopupWindow->Top(), Width + 2 * Frame.X, Height + 2 * Frame.Y);
}

TFont* TBarPopupView::ViewFont() {
    return Window()->Font();
}

// --- The window ----------------------------------------------------------------------------------------------------

TBarPopupWindow::TBarPopupWindow(TComponent* AOwner, TBarView* ParentView, TBarCustomItem* Item, bool Customizing)
    : TCustomControl(AOwner), fParentViewAtCreation(ParentView), fItem(Item), fCustomizing(Customizing) {
    // Stays hidden until CreatePopup has laid it out and placed it; the bounds below are
    // provisional.
    SetVisible(false);
    SetBounds(0, 0, 320, 240);
    SetControlStyle(ControlStyle() - TControlStyle{csCaptureMouse});
    SetShowHint(true);
    SetColor(clMenu);
    SetParentFont(false);
}

// The view is made here and not in the constructor, so until this has run fView is null. That is
// why CreateWnd, DestroyWnd and BeforeDestruction test it.
void TBarPopupWindow::AfterConstruction() {
    TBarView* Parent = fParentViewAtCreation;
    fView = GetViewClass()->Create(this, Parent, fItem, this, false, fCustomizing, false);
    // A popup's view counts as inside a menu loop from the start, whereas a toolbar's view enters
    // one in EnterToolbarLoop. PopupEx takes the state off again before the window goes.
    fView->SetState(fView->State() + TBarViewState{vsInMenuLoop});
    Font()->Assign(Parent ? Parent->ViewFont() : DefaultToolbarFont());
    // A context menu hides accelerators until the keyboard is used; a submenu does as its parent does.
    if (!Parent || Parent->Style().Contains(tbvsHideAccelsUntilKeyboard))
        fView->SetStyle(fView->Style() + TBarViewStyle{tbvsHideAccelsUntilKeyboard});
    if (Parent && Parent->State().Contains(vsAccelsVisible))
        fView->SetState(fView->State() + TBarViewState{vsAccelsVisible});
    // For a window with WS_POPUP this is the owner, not a parent that clips it. The desktop stands
    // in when the application has no window.
    const HWND Owner = Application->Handle();
    SetParentWindow(Owner ? Owner : ::GetDesktopWindow());
}

// The handle goes first because DestroyWnd still uses the view to stop its timers.
TBarPopupWindow::~TBarPopupWindow() {
    DestroyHandle();
    delete fView;
}

// Open submenus are closed while this window and its view are still whole, since their views refer
// to this one as their parent.
void TBarPopupWindow::BeforeDestruction() {
    if (fView)
        fView->CloseChildPopup();
    inherited::BeforeDestruction();
}

void TBarPopupWindow::CreateWnd() {
    inherited::CreateWnd();
    // A context menu shows accelerators as the way it was opened asks: the system decides from the last
    // input, once for the window.
    if (fView && !fParentViewAtCreation && !fAccelStateRead) {
        // Set before the messages are sent, and kept if the handle is made again, so that a new
        // handle does not undo accelerators the keyboard has brought up meanwhile.
        fAccelStateRead = true;
        ::SendMessageA(Handle(), WM_CHANGEUISTATE, UIS_INITIALIZE, 0);
        const auto State = static_cast<DWORD>(::SendMessageA(Handle(), WM_QUERYUISTATE, 0, 0));
        fView->SetAccelsVisible(!(State & UISF_HIDEACCEL));
    }
    // The window is made hidden; one already meant to be visible shows the way every popup does.
    if (Visible())
        UpdateShowing();
}

// All of this needs the handle, so it comes before the inherited call.
void TBarPopupWindow::DestroyWnd() {
    StopPopupAnimation(Handle());
    if (fView) {
        fView->StopAllTimers();
        RaiseWinEvent(EVENT_SYSTEM_MENUPOPUPEND, Handle(), OBJID_CLIENT, CHILDID_SELF);
    }
    inherited::DestroyWnd();
}

// WM_NCCALCSIZE, ApplyLayoutSize and the placement in CreatePopup all take the border from here,
// which keeps the client area equal to the layout size.
TPoint TBarPopupWindow::GetNCSize() {
    return PopupFrame;
}

TBarViewClass TBarPopupWindow::GetViewClass() {
    return TBarClassRef<TBarView, TComponent*, TBarView*, TBarCustomItem*, TWinControl*, bool, bool,
                        bool>::Of<TBarPopupView>();
}

void TBarPopupWindow::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    // Shown only through UpdateShowing, which may animate it.
    Params.Style = (Params.Style & ~(WS_CHILD | WS_GROUP | WS_TABSTOP | WS_VISIBLE)) | WS_POPUP;
    // A tool window gets no taskbar button, and topmost keeps the menu above the windows it opens
    // over.
    Params.ExStyle |= WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    Params.WindowClass.style |= CS_SAVEBITS;
    if (IsXPOrLater())
        Params.WindowClass.style |= CS_DROPSHADOW;
}

void TBarPopupWindow::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    // A close request is swallowed: the window belongs to whoever called CreatePopup and must not
    // vanish under a running loop.
    case WM_CLOSE:
        return;
    case BARM_ANIMATIONSTEP:
        ProcessAnimationStep(Message);
        return;
    // BARM_POPUPSHOWING carries the stage in its first parameter: 1 asks before an animation, 2
    // reports its end, 3 reports a showing without one.
    case BARM_ANIMATIONEND:
        ::SendNotifyMessageA(Handle(), BARM_POPUPSHOWING, 2, 0);
        return;
    case WM_ERASEBKGND:
    case WM_PAINT:
        // The window's own painting never races its animation.
        StopPopupAnimation(Handle());
        inherited::WndProc(Message);
        return;
    case WM_GETOBJECT:
        if (!fView || !fView->AnswerGetObject(Message))
            inherited::WndProc(Message);
        return;
    case CM_HINTSHOW:
        // The hint comes from the selected item's viewer, because items are not controls with
        // hints of their own.
        SetHintFromViewer(*reinterpret_cast<THintInfo*>(Message.LParam), fView->Selected());
        Message.Result = 0;
        return;
    case WM_PRINT:
        RenderPrintMessage(Handle(), Message, &TBarPopupWindow::PaintFrameFor, this);
        return;
    case WM_PRINTCLIENT:
        RenderPrintClientMessage(this, Message);
        return;
    case WM_NCCALCSIZE: {
        // For both forms of the message the first rectangle is the one to shrink.
        auto* R = reinterpret_cast<RECT*>(Message.LParam);
        // The inverse of ApplyLayoutSize: a window of 106 by 66 leaves a client area of 100 by 60.
        const TPoint Frame = GetNCSize();
        ::InflateRect(R, -Frame.X, -Frame.Y);
        Message.Result = 0;
        return;
    }
    case WM_NCPAINT: {
        HDC DC = ::GetWindowDC(Handle());
        if (!DC)
            return;
        // Limits the drawing to the part of the frame that needs it, as given by the message's
        // region.
        ClipToNCUpdateRegion(Handle(), DC, reinterpret_cast<HRGN>(Message.WParam));
        PaintFrame(DC);
        ::ReleaseDC(Handle(), DC);
        Message.Result = 0;
        return;
    }
    default:
        inherited::WndProc(Message);
    }
}

void TBarPopupWindow::PaintFrameFor(HWND, HDC DC, void* Data) {
    static_cast<TBarPopupWindow*>(Data)->PaintFrame(DC);
}

// True when an animation was started, which then brings the window up itself. A view with a
// selection shows at once, so a menu opened with its first item selected is not animated.
bool TBarPopupWindow::StartsAnimated() {
    TBarView* Parent = fView->ParentView();
    if ((Parent && Parent->State().Contains(vsChildDestroyed)) || fView->Selected() || ::IsWindowVisible(Handle()) ||
        !BarSystem().MenuAnimation())
        return false;
    // A fade needs no direction, but a slide without one has nowhere to come from.
    const bool Fade = BarSystem().MenuFade();
    if (!Fade && fAnimationDirection == 0)
        return false;
    // Sent and waited for, since the answer counts: anything but zero forbids the animation.
    if (::SendMessageA(Handle(), BARM_POPUPSHOWING, 1, 0) != 0)
        return false;
    StartPopupAnimation(Handle(), BarPopupAnimationTime, Fade, fAnimationDirection);
    return true;
}

// Brings the window in line with Visible. Without a handle there is nothing to do, and CreateWnd
// calls this again once there is one.
void TBarPopupWindow::UpdateShowing() {
    if (!HandleAllocated())
        return;
    if (Visible() && StartsAnimated())
        return;
    // Otherwise a running animation could go on drawing a window that is being hidden.
    if (!Visible())
        StopPopupAnimation(Handle());
    ::SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE |
                       (Visible() ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    if (Visible())
        ::SendNotifyMessageA(Handle(), BARM_POPUPSHOWING, 3, 0);
}

// Draws in window coordinates from (0, 0), as suits both the window DC of WM_NCPAINT and the DC
// handed over for WM_PRINT.
void TBarPopupWindow::PaintFrame(HDC DC) {
    RECT Window;
    ::GetWindowRect(Handle(), &Window);
    RECT R{0, 0, Window.right - Window.left, Window.bottom - Window.top};
    // Draws one pixel and shrinks R by one, so that successive calls work inward.
    auto Frame = [&](TColor Color) {
        barwin::TGdiObject<HBRUSH> Brush(::CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(Color))));
        ::FrameRect(DC, &R, Brush);
        ::InflateRect(&R, -1, -1);
    };
    if (BarSystem().FlatMenus()) {
        Frame(clBtnShadow);
        Frame(Color());
        Frame(Color());
        return;
    }
    ::DrawEdge(DC, &R, EDGE_RAISED, BF_RECT | BF_ADJUST);
    // DrawEdge took two pixels on each side and BF_ADJUST shrank R by them; this one fills the
    // frame up to three.
    Frame(clBtnFace);
}

// The arrows come last so that they lie over the items.
void TBarPopupWindow::Paint() {
    fView->DrawSubitems(Canvas());
    PaintScrollArrows();
}

void TBarPopupWindow::PaintScrollArrows() {
    const TRect Client = ClientRect();
    auto Arrow = [&](int ZoneTop, bool Up) {
        // A triangle six pixels wide and three high, centred on the client area: from 0 to 100 the
        // centre is 50 and the base runs from 47 to 53.
        const int CX = (Client.Left + Client.Right) / 2;
        const int CY = (ZoneTop + ZoneTop + BarScrollArrowZone) / 2 - 1;
        const std::array<TPoint, 3> UpPoints{{{CX - 3, CY + 3}, {CX + 3, CY + 3}, {CX, CY}}};
        const std::array<TPoint, 3> DownPoints{{{CX - 3, CY}, {CX + 3, CY}, {CX, CY + 3}}};
        Canvas()->Pen()->SetColor(clMenuText);
        Canvas()->Brush()->SetStyle(bsSolid);
        Canvas()->Brush()->SetColor(clMenuText);
        Canvas()->Polygon(Up ? UpPoints : DownPoints);
    };
    if (fView->ShowUpArrow())
        Arrow(Client.Top, true);
    if (fView->ShowDownArrow())
        Arrow(Client.Bottom - BarScrollArrowZone, false);
}

// --- Making a popup ------------------------------------------------------------------------------------------------

TBarPopupWindowClass TBarCustomItem::GetPopupWindowClass() {
    // Decides the class of the window that CreatePopup makes for this item.
    return TBarClassRef<TBarPopupWindow, TComponent*, TBarView*, TBarCustomItem*, bool>::Of<TBarPopupWindow>();
}

void TBarCustomItem::GetPopupPosition(TBarView* ParentView, TBarPopupWindow* PopupWindow,
                                      TBarPopupPositionInfo& PositionInfo) {
    TBarPopupParent Parent;
    if (ParentView) {
        Parent.Exists = true;
        Parent.Vertical = ParentView->Orientation() == tbvoVertical;
        // Viewers that are not shown take no room on screen and must not sway the choice of side.
        for (int I = 0; I < ParentView->ViewerCount(); ++I)
            if (TBarItemViewer* Viewer = ParentView->Viewers(I); Viewer->Show())
                Parent.ViewerRects.push_back(ScreenRectOf(Viewer));
    }
    if (PlacePopup(PositionInfo, Parent)) {
        TBarView* View = PopupWindow->View();
        // Kept on the new popup's view, where CreatePopup reads it for the next submenu, so that a
        // chain goes on in the direction it took.
        View->SetState(View->State() + TBarViewState{vsOpenedLeftward});
    }
}

// Prepares the items, builds the window, lays it out, places it and shows it, in that order.
// ParentView and ParentViewer come together or are both null, which means a context menu at
// PopupPoint. The caller owns the window returned.
TBarPopupWindow* TBarCustomItem::CreatePopup(TBarView* ParentView, TBarItemViewer* ParentViewer, bool PositionAsSubmenu,
                                             bool SelectFirstItem, bool Customizing, TPoint PopupPoint,
                                             TPopupAlignment Alignment) {
    // The popup handlers run before the window and its view exist, so changes they make to the
    // items are in the menu when it is built.
    if (GetSubitemsSource() != this)
        GetSubitemsSource()->DoPopup(this, true);
    DoPopup(this, false);
    // A chevron's popup shows the items of the toolbar it belongs to, laid out as a toolbar.
    TBarView* ChevronView = GetChevronSourceView();
    TBarCustomItem* Shown = ChevronView ? ChevronView->ParentItem() : this;
    const bool ParentOpensLeftward = ParentView && ParentView->State().Contains(vsOpenedLeftward);

    std::unique_ptr<TBarPopupWindow> Window(GetPopupWindowClass()->Create(nullptr, ParentView, Shown, Customizing));
    TBarView* View = Window->View();
    if (ChevronView) {
        View->SetChevronParentView(ChevronView);
        View->SetIsToolbar(true);
        if (ChevronView->Style().Contains(tbvsShowHints))
            View->SetStyle(View->Style() + TBarViewStyle{tbvsShowHints});
        Window->SetColor(clBtnFace);
    }

    TBarPopupPositionInfo Info;
    Info.PositionAsSubmenu = PositionAsSubmenu;
    Info.Alignment = Alignment;
    Info.OpensLeftward = ParentOpensLeftward;
    if (ParentView) {
        // The item's rectangle is read next, so the parent's layout has to be up to date.
        ParentView->ValidatePositions();
        Info.ParentItemRect = ScreenRectOf(ParentViewer);
        // A monitor already chosen for the parent is kept, so that a chain of menus stays on one
        // screen.
        Info.MonitorRect = ParentView->MonitorRect().IsEmpty() ? MonitorRectFromRect(Info.ParentItemRect, true)
                                                               : ParentView->MonitorRect();
    } else {
        Info.ParentItemRect = {PopupPoint.X, PopupPoint.Y, PopupPoint.X, PopupPoint.Y};
        Info.MonitorRect = MonitorRectFromPoint(PopupPoint, true);
    }
    View->SetMonitorRect(Info.MonitorRect);
    // The limits must be set before UpdatePositions lays the items out. They leave room for the
    // frame: a monitor 1080 high allows 1074 of items.
    Info.NCSize = Window->GetNCSize();
    if (ChevronView)
        View->SetWrapOffset(Info.MonitorRect.Width() - 2 * Info.NCSize.X);
    else
        View->SetMaxHeight(Info.MonitorRect.Height() - 2 * Info.NCSize.Y);
    if (SelectFirstItem)
        View->Select(View->FirstSelectable(), false);
    TPoint Size{};
    View->UpdatePositions(Size);

    // The sizes include the frame, and every starting position below depends on them.
    Info.Width = Window->Width();
    Info.Height = Window->Height();
    const TRect& P = Info.ParentItemRect;
    if (!ParentView) {
        // For a point at 500 and a width of 200, left alignment gives 500, centre 400 and right
        // 300.
        Info.X = PopupPoint.X - (Alignment == paRight ? Info.Width : Alignment == paCenter ? Info.Width / 2 : 0);
        Info.Y = PopupPoint.Y;
    } else if (PositionAsSubmenu) {
        // The frame overlaps the parent; the first item is level with the opening one.
        Info.X = P.Right - Info.NCSize.X;
        Info.Y = P.Top - Info.NCSize.Y;
    } else if (ParentView->Orientation() == tbvoVertical) {
        // Left of the item is merely the first wish. With an item starting at 50 and a width of
        // 200, X = -150 is clamped to the monitor, covers the item and is then moved to its right
        // side.
        Info.X = P.Left - Info.Width;
        Info.Y = P.Top;
    } else if (ChevronView) {
        Info.X = P.Right - Info.Width;
        Info.Y = P.Bottom;
    } else {
        Info.X = BarSystem().MenuDropRightAligned() ? P.Right - Info.Width : P.Left;
        Info.Y = P.Bottom;
    }
    GetPopupPosition(ParentView, Window.get(), Info);
    // Has to be set before the showing, when StartsAnimated reads it.
    Window->SetAnimationDirection(Info.AnimationDirection);
    Window->SetBounds(Info.X, Info.Y, Info.Width, Info.Height);

    if (ParentView) {
        ParentView->SetOpenViewer(ParentViewer, Window.get());
        if (ParentView->IsToolbar()) {
            // The item shows pushed before its menu shows.
            ParentView->SetState(ParentView->State() + TBarViewState{vsDropDownMode});
            ParentViewer->Invalidate();
            ParentView->Window()->Update();
        }
    }
    View->SetState(View->State() + TBarViewState{vsPaintInOrder});
    ShowWithSound(Window.get(), Info.PlaySound);
    // Raised once the window is up and before the focus event, so that a listener hears of the
    // menu before its selected item. DestroyWnd raises the matching end.
    RaiseWinEvent(EVENT_SYSTEM_MENUPOPUPSTART, Window->Handle(), OBJID_CLIENT, CHILDID_SELF);
    if (View->Selected())
        View->NotifyFocusEvent();
    return Window.release();
}

// --- Context menus --------------------------------------------------------------------------------------------------

void TBarCustomItem::PopupEx(bool SelectFirstItem, bool TrackRightButton, TPoint Point, TPopupAlignment Alignment) {
    // Outlives the block below: the result is copied out of the view, which is freed with its
    // window.
    TBarMenuResult Result;
    {
        // Declared before the popup so that it is destroyed after it. With no window given, the
        // handler makes a hidden one of its own to hold the capture.
        TBarModalHandler Handler(nullptr);
        std::unique_ptr<TBarPopupWindow> Window(
            CreatePopup(nullptr, nullptr, false, SelectFirstItem, false, Point, Alignment));
        TBarView* View = Window->View();
        View->SetState(View->State() + TBarViewState{vsIgnoreFirstRelease});
        // However the loop ends, the view leaves it before its window and the handler go.
        TScopeGuard LeaveLoop([View] { View->SetState(View->State() - TBarViewState{vsInMenuLoop}); });
        ProcessModalMenuLoop(Handler, View, false, false, false, TrackRightButton);
        Result = View->GetRootView()->Result();
    }
    // Runs after the popup is gone and the capture released, so the chosen command does not meet
    // an open menu.
    ExecuteMenuResult(Result);
}

void TBarCustomItem::Popup(int X, int Y, bool TrackRightButton, TPopupAlignment Alignment) {
    PopupEx(false, TrackRightButton, {X, Y}, Alignment);
}

// --- The popup menu component ---------------------------------------------------------------------------------------

TBarPopupMenu::TBarPopupMenu(TComponent* AOwner)
    : TBarPopupMenu(AOwner, [](TComponent* Owner) { return new TBarRootItem(Owner); }) {}

// The root item is made by the factory, so a derived menu can supply its own kind. Its click is
// wired to RootClicked, through which opening the menu reaches OnPopup.
TBarPopupMenu::TBarPopupMenu(TComponent* AOwner, TRootItemFactory MakeRoot)
    : TPopupMenu(AOwner), fItems(MakeRoot(this)) {
    fItems->SetHostComponent(this);
    fItems->OnClick = {this, &TBarPopupMenu::RootClicked};
}

TBarPopupMenu::~TBarPopupMenu() {
    delete fItems;
}

// The root is clicked each time the menu opens: the menu's own OnPopup runs then.
void TBarPopupMenu::RootClicked(TObject*) {
    DoPopup(this);
}

// Returns when the menu has closed. The point is stored first, so it is already current when
// OnPopup runs. Right-button presses act on items just when the menu tracks that button.
void TBarPopupMenu::Popup(int X, int Y) {
    SetPopupPoint({X, Y});
    fItems->Popup(X, Y, TrackButton() == tbRightButton, Alignment());
}

// Shortcuts are looked up in the items directly, so the menu need not be open.
bool TBarPopupMenu::IsShortCut(TMessage& Message) {
    return fItems->ProcessShortCut(Message);
}

// Items has no setter here, so the root itself cannot be exchanged through the property.
QUILL_PUBLISHED(TBarPopupMenu, Property("Items", &TBarPopupMenu::Items),
                Property("Images", &TBarPopupMenu::Images, &TBarPopupMenu::SetImages),
                Property("LinkSubitems", &TBarPopupMenu::LinkSubitems, &TBarPopupMenu::SetLinkSubitems),
                Property("Options", &TBarPopupMenu::Options, &TBarPopupMenu::SetOptions));
