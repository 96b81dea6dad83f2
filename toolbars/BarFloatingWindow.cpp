// The floating frame: a borderless tool-window form drawn by the framework with a raised frame, a small caption
// and a close button, which never takes the activation from the application's forms; and the rules that keep
// floating windows visible, owned and stacked with their forms.
#include "toolbars/BarDock.h"

#include "platform/core/Format.h"
#include "platform/core/ScopeGuard.h"
#include "platform/win/ExceptionSink.h"
#include "toolbars/BarCommonWin32.h"
#include "toolbars/BarDockSupport.h"
#include "toolbars/BarHook.h"
#include "toolbars/Win32Helpers.h"

#include <windowsx.h>

#include <algorithm>
#include <vector>

namespace {

// Holds each floating window once, without owning it. The hook behind HearFloatingEvents is
// installed exactly while this list is not empty. Code that calls UpdateVisibility walks a copy,
// since showing and hiding windows sends messages whose handlers may change the list.
std::vector<TBarCustomDockableWindow*> gFloatingWindows;

// Activation of the application, forms shown or hidden and owners destroyed, as the floating windows follow them.
// Heard only while a window floats: the hook on every sent message costs three round trips to Wine's server.
void HearFloatingEvents(THookEventKind Kind, HWND Window, WPARAM, LPARAM LParam) {
    switch (Kind) {
    case hkActivateApp:
        UpdateAllFloatingVisibility();
        break;
    // Plain moves, sizings and restackings are dropped here; a form matters when it is shown,
    // hidden or has its frame changed.
    case hkWindowPosChanged: {
        const auto* Pos = reinterpret_cast<const WINDOWPOS*>(LParam);
        if (Pos && (Pos->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED)))
            bardock::UpdateFloatingOfForm(Window);
        break;
    }
    case hkDestroyWindow:
        bardock::ReownFramesOf(Window);
        break;
    default:
        break;
    }
}
// Null until SetAppActiveQuery is called; AppActive then falls back on AnyWindowActive.
detail::TAppActiveQuery gAppActiveQuery = nullptr;

// The first visible, enabled top-level window of the thread other than Except, preferring one that is not
// topmost.
HWND NextTopLevelWindow(HWND Except) {
    // The callback is a lambda without captures, as EnumThreadWindows takes a plain function
    // pointer, so its state travels through the LPARAM.
    struct TSearch {
        HWND Except;
        HWND Found = nullptr;
        HWND FoundTopmost = nullptr;
    } Search{Except};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND W, LPARAM Data) -> BOOL {
            auto* S = reinterpret_cast<TSearch*>(Data);
            if (W == S->Except || !::IsWindowVisible(W) || !::IsWindowEnabled(W))
                return TRUE;
            if (::GetWindowLongA(W, GWL_EXSTYLE) & WS_EX_TOPMOST) {
                // The first topmost window is kept as a fallback while the enumeration goes on; a
                // window that is not topmost ends it at once by returning FALSE.
                if (!S->FoundTopmost)
                    S->FoundTopmost = W;
                return TRUE;
            }
            S->Found = W;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&Search));
    return Search.Found ? Search.Found : Search.FoundTopmost;
}

// Whether a chain of owners leads from Window to Owner; for a topmost frame, a chain passing a window that is
// not topmost does not count.
bool OwnedThrough(HWND Window, HWND Owner, bool TopmostOnly) {
    // The walk starts at the owner of Window, so Window itself is not tested. Owner may be
    // non-topmost even with TopmostOnly; any other non-topmost window met before it breaks the
    // chain.
    for (HWND W = ::GetWindow(Window, GW_OWNER); W; W = ::GetWindow(W, GW_OWNER)) {
        if (TopmostOnly && !(::GetWindowLongA(W, GWL_EXSTYLE) & WS_EX_TOPMOST) && W != Owner)
            return false;
        if (W == Owner)
            return true;
    }
    return false;
}

// The frame goes directly below the first window above its owner that the owner does not own, so that it shows
// over its owner and the owner's other windows but under unrelated windows; at the top when there is none.
HWND InsertAfterOf(HWND Frame, HWND Owner, bool Topmost) {
    // With the order X, D, Owner from the top, where Owner owns D and X is unrelated, the walk up
    // from Owner skips D and stops at X. The frame then goes right below X and so above D. The
    // frame itself is skipped because it cannot be placed after itself.
    HWND Above = nullptr;
    for (HWND W = ::GetWindow(Owner, GW_HWNDPREV); W; W = ::GetWindow(W, GW_HWNDPREV))
        if (W != Frame && !OwnedThrough(W, Owner, Topmost)) {
            Above = W;
            break;
        }
    return Above ? Above : HWND_TOP;
}

// Whether Frame lies below Owner in the Z order, where a frame owned by it does not belong.
bool BelowOwner(HWND Frame, HWND Owner) {
    for (HWND W = ::GetWindow(Owner, GW_HWNDNEXT); W; W = ::GetWindow(W, GW_HWNDNEXT))
        if (W == Frame)
            return true;
    return false;
}

// Bits for the Parts argument of DrawNCArea, to be combined freely; 1 + 2 + 4 = 7 draws the whole
// frame.
constexpr unsigned PartFrame = 1;
constexpr unsigned PartCaption = 2;
constexpr unsigned PartCloseButton = 4;

} // namespace

namespace detail {

// Passing null brings back the built-in test in AppActive.
void SetAppActiveQuery(TAppActiveQuery Query) noexcept {
    gAppActiveQuery = Query;
}

bool AppActive() {
    return gAppActiveQuery ? gAppActiveQuery() : AnyWindowActive();
}

} // namespace detail

// --- The list of floating windows ----------------------------------------------------------------------------------

namespace bardock {

// Adding a window twice has no effect, so the size reaches 1 by an addition just when the list was
// empty, and the hook is not installed a second time.
void RememberFloatingWindow(TBarCustomDockableWindow* Window) {
    if (std::find(gFloatingWindows.begin(), gFloatingWindows.end(), Window) != gFloatingWindows.end())
        return;
    gFloatingWindows.push_back(Window);
    if (gFloatingWindows.size() == 1)
        InstallHookProc(&HearFloatingEvents, {hkActivateApp, hkWindowPosChanged, hkDestroyWindow}, false);
}

// The hook goes when this call has removed the last window. The count returned by erase is checked
// so that a window not in the list does not uninstall a hook that is not there.
void ForgetFloatingWindow(TBarCustomDockableWindow* Window) {
    if (std::erase(gFloatingWindows, Window) > 0 && gFloatingWindows.empty())
        UninstallHookProc(&HearFloatingEvents);
}

// Windows that float on top of all forms are passed over, as their visibility does not depend on
// one form. The form also matches when Window is one of its ancestors, because hiding a parent
// window hides the form inside it without changing the form's own style.
void UpdateFloatingOfForm(HWND Window) {
    for (TBarCustomDockableWindow* W : std::vector(gFloatingWindows)) {
        if (W->FloatingMode() != fmOnTopOfParentForm)
            continue;
        TBarFloatingWindowParent* Frame = W->FloatingParent();
        TCustomForm* Form = Frame ? Frame->ParentForm() : nullptr;
        if (!Form || !Form->HandleAllocated())
            continue;
        const HWND FormWindow = Form->Handle();
        if (FormWindow == Window || ::IsChild(Window, FormWindow))
            W->UpdateVisibility();
    }
}

// Windows destroys owned windows along with their owner. Frames owned by Window are therefore
// handed to the application window, which keeps their handles alive; UpdateVisibility later gives
// them to the form's new window.
void ReownFramesOf(HWND Window) {
    for (TBarCustomDockableWindow* W : gFloatingWindows) {
        TBarFloatingWindowParent* Frame = W->FloatingParent();
        if (Frame && Frame->HandleAllocated() && ::GetWindow(Frame->Handle(), GW_OWNER) == Window)
            ::SetWindowLongPtrA(Frame->Handle(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(Application->Handle()));
    }
}

// Runs its own message loop until the left button is released or the capture is lost, and returns
// true just for a release over ScreenRect, which is in screen coordinates like the cursor
// position. Show is called with true at the start, on each crossing of the button's edge, and with
// false at the end. Other messages are dispatched meanwhile, so callers must recheck their state
// afterwards.
bool TrackButtonPress(HWND Window, const TRect& ScreenRect, const std::function<void(bool Pushed)>& Show) {
    auto CursorOnButton = [&ScreenRect] {
        POINT P{};
        ::GetCursorPos(&P);
        return ScreenRect.Contains({P.x, P.y});
    };
    bool Pushed = true;
    bool Released = false;
    ::SetCapture(Window);
    Show(true);
    // Runs on every way out, exceptions included, so the button is not left drawn as pressed. The
    // capture is released only if Window still has it, as another window may have taken it.
    const TScopeGuard End([&] {
        if (::GetCapture() == Window)
            ::ReleaseCapture();
        Show(false);
    });
    MSG Msg;
    // Losing the capture, for instance to a window opened by a dispatched message, cancels the
    // press: Released stays false.
    while (::GetCapture() == Window) {
        // GetMessage returns 0 for WM_QUIT and takes it off the queue. It is posted again with its
        // exit code so that the outer message loop ends too.
        if (!::GetMessageA(&Msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(Msg.wParam));
            break;
        }
        // The release is consumed here and not dispatched, so the window procedure does not see
        // it.
        if (Msg.message == WM_LBUTTONUP) {
            Released = CursorOnButton();
            break;
        }
        if (Msg.message == WM_MOUSEMOVE) {
            // Redraws when the cursor enters or leaves the button, not on each mouse move.
            if (CursorOnButton() != Pushed) {
                Pushed = !Pushed;
                Show(Pushed);
            }
            continue;
        }
        ::TranslateMessage(&Msg);
        ::DispatchMessageA(&Msg);
    }
    return Released;
}

void DrawCrossGlyph(HDC DC, const RECT& Rect) {
    static constexpr unsigned char Rows[8] = {0x00, 0xCC, 0x78, 0x30, 0x78, 0xCC, 0x00, 0x00};
    const COLORREF Text = ::GetSysColor(COLOR_BTNTEXT);
    // Centers the 8 by 8 glyph: in a rectangle 14 wide it starts (14 - 8) / 2 = 3 pixels from the
    // left. Pixels whose bit is clear are not touched, so the background must be painted before.
    const int Left = Rect.left + (Rect.right - Rect.left - 8) / 2;
    const int Top = Rect.top + (Rect.bottom - Rect.top - 8) / 2;
    for (int Y = 0; Y < 8; ++Y)
        for (int X = 0; X < 8; ++X)
            if (Rows[Y] & (0x80 >> X))
                ::SetPixelV(DC, Left + X, Top + Y, Text);
}

} // namespace bardock

void UpdateAllFloatingVisibility() {
    for (TBarCustomDockableWindow* W : std::vector(gFloatingWindows))
        W->UpdateVisibility();
}

int FloatingWindowCount() noexcept {
    return static_cast<int>(gFloatingWindows.size());
}

// --- Visibility rules
// ----------------------------------------------------------------------------------------------------

bool TBarCustomDockableWindow::IsHiddenByForm() const {
    // The other floating modes do not follow a form's visibility.
    if (fFloatingMode != fmOnTopOfParentForm)
        return false;
    TBarFloatingWindowParent* Frame = FloatingParent();
    TCustomForm* Form = Frame ? Frame->ParentForm() : nullptr;
    // Without a form window there is nothing to float over, so the frame counts as hidden. This
    // also covers a form that has been destroyed, after Notification has cleared the pointer.
    if (!Form || !Form->HandleAllocated())
        return true;
    const HWND FormWindow = Form->Handle();
    // Minimizing the application hides the frame as well, even when the form's own window is not
    // the minimized one.
    return !::IsWindowVisible(FormWindow) || ::IsIconic(FormWindow) || ::IsIconic(Application->Handle());
}

// Brings the frame window in line with the rules: it decides whether to show, repaints the caption
// if its active look changed, then sets owner, topmost state and Z order, or hides. It can be
// called at any time and does nothing while the window is docked, in design mode or while
// fDisableUpdateVisibility is above zero.
void TBarCustomDockableWindow::UpdateVisibility() {
    TBarFloatingWindowParent* Frame = FloatingParent();
    if (!fFloating || !Frame || fDisableUpdateVisibility > 0 || ComponentState().Contains(csDesigning))
        return;
    const bool AppActive = detail::AppActive();
    const bool Show = Visible() && Frame->Visible() && !IsHiddenByForm() && (!fHideWhenInactive || AppActive);
    // The caption is drawn inactive just for windows that stay visible in an inactive application;
    // one that hides when inactive keeps its active look.
    const bool Inactive = !fHideWhenInactive && !AppActive;
    if (Inactive != fInactiveCaption) {
        fInactiveCaption = Inactive;
        RepaintFloatingCaption(PartFrame | PartCaption | PartCloseButton);
    }
    const HWND FrameWindow = Frame->Handle();
    // From here on the local Visible is what Windows reports for the frame, while the Visible()
    // used above is the component's own setting.
    const bool Visible = ::IsWindowVisible(FrameWindow) != FALSE;
    if (!Show && !Visible)
        return;
    if (Show) {
        TCustomForm* Form = Frame->ParentForm();
        // A frame on top of all forms belongs to the application window, so it does not vanish or
        // move in the Z order with a single form.
        const HWND Owner = fFloatingMode == fmOnTopOfAllForms || !Form ? Application->Handle() : Form->Handle();
        // A shown frame stays as it is unless it was left behind its form: handed to the application window
        // when the form's window was made anew, then covered by the new one.
        if (Visible && ::GetWindow(FrameWindow, GW_OWNER) == Owner &&
            (!::IsWindowVisible(Owner) || !BelowOwner(FrameWindow, Owner)))
            return;
        // For a top-level window, GWLP_HWNDPARENT sets the owner and not a parent.
        if (::GetWindow(FrameWindow, GW_OWNER) != Owner)
            ::SetWindowLongPtrA(FrameWindow, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(Owner));
        // A frame on top of all forms is topmost only while enabled, in step with the WM_ENABLE
        // case below; otherwise it follows its owner. The first SetWindowPos puts the frame among
        // the topmost or the ordinary windows, and the second places it within that group and
        // shows it, so the order of the two calls matters.
        const bool Topmost = fFloatingMode == fmOnTopOfAllForms
                                 ? IsWindowEnabled(FrameWindow) != FALSE
                                 : (::GetWindowLongA(Owner, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
        ::SetWindowPos(FrameWindow, Topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        ::SetWindowPos(FrameWindow, InsertAfterOf(FrameWindow, Owner, Topmost), 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    } else {
        // Read before hiding, since hiding the active window can itself move the activation.
        const bool WasActive = ::GetActiveWindow() == FrameWindow;
        ::SetWindowPos(FrameWindow, nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
        // The activation is handed to another usable window of this thread, so that Windows does
        // not have to pick one, perhaps from another application.
        if (WasActive)
            if (const HWND Next = NextTopLevelWindow(FrameWindow))
                ::SetActiveWindow(Next);
    }
}

// --- The frame
// ----------------------------------------------------------------------------------------------------------------

TBarFloatingWindowParent::TBarFloatingWindowParent(TComponent* AOwner) : TCustomForm(AOwner) {
    // The name carries the low 32 bits of the object's address as eight hex digits, to tell frames
    // apart: address 0x12340 ends the name in 00012340.
    SetName(Format("NBFloatingWindowParent_%.8x", {static_cast<int>(reinterpret_cast<std::uintptr_t>(this))}));
    SetBorderStyle(bsToolWindow);
    SetShowHint(true);
}

// Withdraws the free notification, so the form does not keep a pointer to a destroyed frame.
TBarFloatingWindowParent::~TBarFloatingWindowParent() {
    SetParentForm(nullptr);
}

// The form is not owned here. The free notification makes it report its destruction to
// Notification, so the old form's registration must be removed before the pointer is replaced.
void TBarFloatingWindowParent::SetParentForm(TCustomForm* Value) {
    if (Value == fParentForm)
        return;
    if (fParentForm)
        fParentForm->RemoveFreeNotification(this);
    fParentForm = Value;
    if (Value)
        Value->FreeNotification(this);
}

void TBarFloatingWindowParent::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == fParentForm)
        fParentForm = nullptr;
}

void TBarFloatingWindowParent::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    if (ComponentState().Contains(csDesigning))
        return;
    // Without these class styles a change of size does not invalidate the whole window, which
    // reduces flicker.
    Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
    // WS_CAPTION is left out because DrawNCArea draws the caption. The style is assigned, not
    // added to, so nothing of the inherited style remains.
    Params.Style = WS_POPUP | WS_BORDER | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    // Resizable is read while the window is being created; changing it later does not alter an
    // existing window's style through this method.
    if (fDockableWindow && fDockableWindow->Resizable())
        Params.Style |= WS_THICKFRAME;
    // A tool window gets no taskbar button.
    Params.ExStyle = WS_EX_TOOLWINDOW;
}

void TBarFloatingWindowParent::UpdateShowing() {
    // Shown and hidden only by the visibility rules, and never activated by them.
    if (Visible())
        HandleNeeded();
    // UpdateVisibility makes the decision when there is a window to hold; an empty frame is simply
    // kept hidden.
    if (fDockableWindow)
        fDockableWindow->UpdateVisibility();
    else if (HandleAllocated())
        ::ShowWindow(Handle(), SW_HIDE);
}

int TBarFloatingWindowParent::CaptionHeight() {
    return ::GetSystemMetrics(SM_CYSMCAPTION) - 1;
}

// Gathers what the drawing, the hit test and the close button tracking need, so that all three
// work from the same measures. Without a held window just the outer size is filled in.
TFloatingFrameGeometry TBarFloatingWindowParent::FrameGeometry() {
    TFloatingFrameGeometry G;
    RECT R{};
    ::GetWindowRect(Handle(), &R);
    G.Width = R.right - R.left;
    G.Height = R.bottom - R.top;
    if (fDockableWindow) {
        G.Border = fDockableWindow->GetFloatingBorderSize();
        G.ShowCaption = fDockableWindow->ShowCaption();
        G.CloseButton = fDockableWindow->CloseButton();
        G.Resizable = fDockableWindow->Resizable();
        G.ResizeCorners = (fDockableWindow->ResizeOptions() & 1) != 0;
    }
    return G;
}

// Draws the chosen Parts outside the client area, in coordinates that start at the window's top
// left corner. With DrawToDC the caller's DC is used and left to the caller; otherwise a window DC
// is fetched and released here, limited to Clip if one is given.
void TBarFloatingWindowParent::DrawNCArea(bool DrawToDC, HDC DC, HRGN Clip, unsigned Parts) {
    if (!HandleAllocated() || !fDockableWindow)
        return;
    const HWND Window = Handle();
    HDC Target = DrawToDC ? DC : ::GetWindowDC(Window);
    const TScopeGuard Release([&] {
        if (!DrawToDC)
            ::ReleaseDC(Window, Target);
    });
    if (!DrawToDC && Clip)
        ClipToNCUpdateRegion(Window, Target, Clip);
    // Declared after Release so that it is destroyed first: the DC gets its old state back before
    // it is released.
    const TSavedDC Saved(Target);
    const TFloatingFrameGeometry G = FrameGeometry();
    const int C = CaptionHeight();
    RECT Client{};
    ::GetClientRect(Window, &Client);
    // The client area is cut out of the clipping region, shifted from screen to window
    // coordinates, so no part can paint over the held window.
    POINT ClientOrigin{0, 0};
    ::ClientToScreen(Window, &ClientOrigin);
    RECT WR{};
    ::GetWindowRect(Window, &WR);
    ::ExcludeClipRect(Target, ClientOrigin.x - WR.left, ClientOrigin.y - WR.top,
                      ClientOrigin.x - WR.left + Client.right, ClientOrigin.y - WR.top + Client.bottom);

    if (Parts & PartFrame) {
        RECT R{0, 0, G.Width, G.Height};
        ::DrawEdge(Target, &R, EDGE_RAISED, BF_RECT);
        // Limits the exclusion of the caption band to this block; the caption step below must be
        // able to draw there again. Leaving the band out of the fill avoids flicker.
        const TSavedDC Ring(Target);
        const TRect CaptionBand = FloatingCaptionRect(G, C + 1, false);
        if (G.ShowCaption)
            ::ExcludeClipRect(Target, CaptionBand.Left, CaptionBand.Top, CaptionBand.Right, CaptionBand.Bottom - 1);
        ::InflateRect(&R, -2, -2);
        ::FillRect(Target, &R, ::GetSysColorBrush(COLOR_BTNFACE));
    }
    // The close button sits in the caption, so without a caption neither is drawn.
    if (!G.ShowCaption)
        return;
    BOOL Gradient = FALSE;
    ::SystemParametersInfoA(SPI_GETGRADIENTCAPTIONS, 0, &Gradient, 0);
    const bool Active = !fDockableWindow->fInactiveCaption;
    if (Parts & PartCaption) {
        const TSavedDC CaptionClip(Target);
        RECT Caption = barwin::ToRECT(FloatingCaptionRect(G, C, false));
        // The button's area is cut out so that redrawing the caption alone, as after a change of
        // text, does not wipe the button away.
        if (G.CloseButton) {
            const RECT Button = barwin::ToRECT(FloatingCloseButtonRect(G, C));
            ::ExcludeClipRect(Target, Button.left, Button.top, Button.right, Button.bottom);
        }
        UINT Flags = DC_TEXT | DC_SMALLCAP;
        if (Active)
            Flags |= DC_ACTIVE;
        if (Gradient)
            Flags |= DC_GRADIENT;
        ::DrawCaption(Window, Target, &Caption, Flags);
        const RECT Line{Caption.left, Caption.bottom, Caption.right, Caption.bottom + 1};
        ::FillRect(Target, &Line, ::GetSysColorBrush(COLOR_BTNFACE));
    }
    if ((Parts & PartCloseButton) && G.CloseButton) {
        const RECT Square = barwin::ToRECT(FloatingCloseButtonRect(G, C));
        // The button is inset by 2 pixels at the top, right and bottom but not at the left: a
        // square of 18 by 18 leaves a button of 16 by 14.
        RECT Button{Square.left, Square.top + 2, Square.right - 2, Square.bottom - 2};
        // The margin around the button must blend with the caption. A gradient caption ends at its
        // right in the gradient color, so that one is used when gradients are on.
        const int CaptionColor = Gradient ? (Active ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION)
                                          : (Active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
        {
            // The button's own area is spared from the fill, so it does not flash when it is
            // redrawn as pressed or released.
            const TSavedDC Around(Target);
            ::ExcludeClipRect(Target, Button.left, Button.top, Button.right, Button.bottom);
            ::FillRect(Target, &Square, ::GetSysColorBrush(CaptionColor));
        }
        ::DrawFrameControl(Target, &Button, DFC_CAPTION, DFCS_CAPTIONCLOSE | (fCloseButtonDown ? DFCS_PUSHED : 0));
    }
}

// The frame is also sized from outside its own sizing loop (a window manager's border, SetWindowPos): the window
// it holds fills its client area again and keeps that size as its own; else the rest of the frame shows nothing
// of it.
void TBarFloatingWindowParent::FitDockableWindow() {
    // A window that is docked or has another parent is left alone, since its size is then not this
    // frame's business.
    TBarCustomDockableWindow* W = fDockableWindow;
    if (!W || W->Parent() != this || !W->Floating())
        return;
    RECT Client{};
    ::GetClientRect(Handle(), &Client);
    // The client rectangle starts at 0, 0, so its right and bottom are the width and height. Equal
    // sizes are skipped to avoid a needless round of layout.
    if (W->Width() != Client.right || W->Height() != Client.bottom)
        W->SetBounds(0, 0, Client.right, Client.bottom);
}

void TBarFloatingWindowParent::WMNCHitTest(TMessage& Message) {
    inherited::WndProc(Message);
    if (Message.Result == HTCLIENT || !fDockableWindow)
        return;
    RECT WR{};
    ::GetWindowRect(Handle(), &WR);
    // The signed macros matter on monitors left of or above the primary one: a screen x of -300 in
    // a frame starting at -310 gives 10.
    const TPoint P{GET_X_LPARAM(Message.LParam) - WR.left, GET_Y_LPARAM(Message.LParam) - WR.top};
    // The code returned here comes back as the WParam of the button messages, where
    // WMNCLButtonDown acts on it. Zero means that no part of the frame was hit.
    const int Code = FloatingFrameHitTest(FrameGeometry(), CaptionHeight(), P);
    Message.Result = Code != 0 ? Code : HTNOWHERE;
}

void TBarFloatingWindowParent::TrackCloseButton() {
    RECT WR{};
    ::GetWindowRect(Handle(), &WR);
    const TRect Button = FloatingCloseButtonRect(FrameGeometry(), CaptionHeight());
    const TRect OnScreen = Bounds(WR.left + Button.Left, WR.top + Button.Top, Button.Width(), Button.Height());
    // TrackButtonPress dispatches messages while it waits, so the callback checks that the frame
    // is still visible before drawing, and fDockableWindow is tested again afterwards.
    const bool Released = bardock::TrackButtonPress(Handle(), OnScreen, [this](bool Pushed) {
        fCloseButtonDown = Pushed;
        if (::IsWindowVisible(Handle()))
            DrawNCArea(false, nullptr, nullptr, PartCloseButton);
    });
    if (Released && fDockableWindow)
        fDockableWindow->Close();
}

// Handles presses on the frame without the inherited procedure, so the system's own move and size
// loops do not start. A double click counts on the caption alone; a second quick press on the
// close button or a border does nothing.
void TBarFloatingWindowParent::WMNCLButtonDown(TMessage& Message, bool Double) {
    TBarCustomDockableWindow* W = fDockableWindow;
    const auto Code = static_cast<int>(Message.WParam);
    Message.Result = 0;
    if (!W)
        return;
    if (Double) {
        if (Code == HitFloatingCaption)
            W->DoubleClick();
        return;
    }
    if (Code == HitCloseButton)
        TrackCloseButton();
    else if (Code == HitFloatingCaption) {
        // The point is in the held window's client coordinates, so a press on the caption above it
        // gives a negative Y. The sizing codes are passed on relative to HitSizeLeft, which
        // becomes 0.
        const TPoint P = W->ScreenToClient({GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)});
        W->BeginMoving(P.X, P.Y);
    } else if (Code >= HitSizeLeft && Code <= HitSizeBottomRight && W->Resizable())
        W->BeginSizing(Code - HitSizeLeft);
}

void TBarFloatingWindowParent::WMActivate(TMessage& Message) {
    Message.Result = 0;
    if (ComponentState().Contains(csDesigning) || !fParentForm || !fParentForm->HandleAllocated())
        return;
    const HWND FormWindow = fParentForm->Handle();
    // The form's caption is told to look active or inactive along with the frame, so that the two
    // appear as one active window.
    const bool Activating = LOWORD(Message.WParam) != WA_INACTIVE;
    ::SendMessageA(FormWindow, WM_NCACTIVATE, Activating, 0);
    if (!Activating)
        return;
    // A hidden frame must not keep the activation and passes it to another window. A visible one
    // gives it to its form, unless LParam shows that the form is the window that has just lost it.
    if (!::IsWindowVisible(Handle())) {
        if (const HWND Next = NextTopLevelWindow(Handle()))
            ::SetActiveWindow(Next);
    } else if (FormWindow != reinterpret_cast<HWND>(Message.LParam))
        ::SetActiveWindow(FormWindow);
}

void TBarFloatingWindowParent::WMMouseActivate(TMessage& Message) {
    // The click still reaches the frame but does not activate it; the next call merely raises it
    // above its neighbors.
    Message.Result = MA_NOACTIVATE;
    ::SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (fDockableWindow && fDockableWindow->ActivateParent() &&
        fDockableWindow->FloatingMode() == fmOnTopOfParentForm && fParentForm && ::GetActiveWindow() != Handle()) {
        // An MDI child is not a top-level window and cannot be activated itself: it is brought to
        // the front among its siblings and the main form is activated in its place.
        if (fParentForm->FormStyle() == fsMDIChild)
            ::BringWindowToTop(fParentForm->Handle());
        if (TCustomForm* Top = Application->MainForm(); Top && fParentForm->FormStyle() == fsMDIChild)
            ::SetActiveWindow(Top->Handle());
        else
            ::SetActiveWindow(fParentForm->Handle());
    }
}

void TBarFloatingWindowParent::WndProc(TMessage& Message) {
    // In design mode the form behaves as an ordinary one, with the system's frame.
    if (ComponentState().Contains(csDesigning)) {
        inherited::WndProc(Message);
        return;
    }
    switch (Message.Msg) {
    case WM_NCCALCSIZE: {
        auto* R = reinterpret_cast<RECT*>(Message.LParam);
        // Turns the window rectangle into the client rectangle. With a border of 4 and a small
        // caption of 19, a window from 100, 100 to 300, 200 gets a client area from 104, 123 to
        // 296, 196. An empty frame is client area throughout.
        if (fDockableWindow) {
            const TPoint B = fDockableWindow->GetFloatingBorderSize();
            ::InflateRect(R, -B.X, -B.Y);
            if (fDockableWindow->ShowCaption())
                R->top += ::GetSystemMetrics(SM_CYSMCAPTION);
            // Keeps the client area from turning negative when the window is smaller than its
            // borders and caption.
            R->bottom = std::max(R->bottom, R->top);
            R->right = std::max(R->right, R->left);
        }
        Message.Result = 0;
        return;
    }
    case WM_NCPAINT:
        DrawNCArea(false, nullptr, reinterpret_cast<HRGN>(Message.WParam), PartFrame | PartCaption | PartCloseButton);
        Message.Result = 0;
        return;
    case WM_NCACTIVATE:
        // The frame is drawn here, never by the system.
        Message.Result = TRUE;
        return;
    case WM_PRINT:
        RenderPrintMessage(
            Handle(), Message,
            [](HWND, HDC DC, void* Data) {
                // The callback has no captures, so the frame comes in through Data; 7 stands for
                // all three parts.
                static_cast<TBarFloatingWindowParent*>(Data)->DrawNCArea(true, DC, nullptr, 7);
            },
            this);
        return;
    case WM_NCHITTEST:
        WMNCHitTest(Message);
        return;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        WMNCLButtonDown(Message, Message.Msg == WM_NCLBUTTONDBLCLK);
        return;
    case WM_NCRBUTTONUP:
        // A right click on the frame opens the same context menu as one on the held window; the
        // position is already in screen coordinates.
        if (fDockableWindow && fDockableWindow->HandleAllocated())
            ::SendMessageA(fDockableWindow->Handle(), WM_CONTEXTMENU,
                           reinterpret_cast<WPARAM>(fDockableWindow->Handle()), Message.LParam);
        Message.Result = 0;
        return;
    case WM_GETMINMAXINFO: {
        auto* Info = reinterpret_cast<MINMAXINFO*>(Message.LParam);
        // Lifts the system's limits, whose minimum width would be too large for a small toolbar.
        Info->ptMinTrackSize = {1, 1};
        Info->ptMaxTrackSize = {32767, 32767};
        Message.Result = 0;
        return;
    }
    case WM_CLOSE:
        // A request to close the frame, such as Alt+F4, is meant for the program's window: it goes
        // to the form, or to the main form for an MDI child. The frame itself is not destroyed, as
        // the inherited procedure is not called.
        if (fParentForm && fParentForm->HandleAllocated()) {
            TCustomForm* Target = fParentForm->FormStyle() == fsMDIChild && Application->MainForm()
                                      ? Application->MainForm()
                                      : fParentForm;
            ::SendMessageA(Target->Handle(), WM_CLOSE, 0, 0);
        }
        Message.Result = 0;
        return;
    case CM_DIALOGKEY:
        // Escape without modifier keys returns the focus to the form; the result of 1 marks the
        // key as handled. With a modifier or without a form it takes the inherited path.
        if (Message.WParam == VK_ESCAPE && KeyDataToShiftState(Message.LParam).Empty() && fParentForm) {
            fParentForm->SetFocus();
            Message.Result = 1;
            return;
        }
        break;
    case CM_TEXTCHANGED:
        inherited::WndProc(Message);
        if (fDockableWindow)
            fDockableWindow->RepaintFloatingCaption(PartCaption);
        return;
    case WM_ACTIVATE:
        WMActivate(Message);
        return;
    case WM_MOUSEACTIVATE:
        WMMouseActivate(Message);
        return;
    case WM_SIZE:
        inherited::WndProc(Message);
        FitDockableWindow();
        return;
    case WM_MOVE:
        inherited::WndProc(Message);
        if (fDockableWindow) {
            // Read after the inherited procedure has run, so that BoundsRect can already reflect
            // the move. The position is stored before OnMove is called, so a handler sees the new
            // one.
            fDockableWindow->fFloatingPosition = BoundsRect().TopLeft();
            if (fDockableWindow->OnMove)
                fDockableWindow->OnMove(fDockableWindow);
        }
        return;
    case WM_ENABLE:
        inherited::WndProc(Message);
        // A frame on top of all forms leaves the topmost windows while it is disabled, as during a
        // modal dialog, which it would otherwise cover, and returns when enabled.
        if (fDockableWindow && fDockableWindow->FloatingMode() == fmOnTopOfAllForms && ::IsWindowVisible(Handle()))
            ::SetWindowPos(Handle(), Message.WParam ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return;
    default:
        break;
    }
    inherited::WndProc(Message);
}
