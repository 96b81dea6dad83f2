// The modal menu loop: the capture handler, the loop that reads the thread's messages while a menu is
// open and hands mouse and keys to the views and viewers of the open chain, a toolbar view's way into it,
// carrying the result out afterwards, and the deferred freeing of what handlers close.
#include "toolbars/BarItemView.h"

#include "platform/win/ExceptionSink.h"
#include "platform/win/Forms.h"
#include "toolbars/BarAcc.h"
#include "toolbars/BarCommonWin32.h"
#include "toolbars/BarItemPopup.h"
#include "toolbars/BarItemSystem.h"

#include <imm.h>

#include <optional>
#include <vector>

namespace {

constexpr UINT WM_KEYF1 = 0x4D;
constexpr UINT WM_SYSTIMER = 0x118;
constexpr const char* HandlerWindowClass = "TBarModalHandlerWindow";

// The last mouse position the loop acted on; none after a press ended, so that the loop reads it anew.
std::optional<TPoint> gLastMousePosition;

TPoint CursorPosition() noexcept {
    POINT P{};
    ::GetCursorPos(&P);
    return {P.x, P.y};
}

// --- Deferred freeing ---------------------------------------------------------------------------------------------

struct TDisposal {
    std::unique_ptr<TBarItemViewer> Viewer;
    TBarPopupWindow* Window = nullptr;
};

thread_local int gDisposalDepth = 0;
thread_local std::vector<TDisposal> gDisposals;

void Free(TDisposal& Disposal) noexcept {
    Disposal.Viewer.reset();
    delete Disposal.Window;
}

// --- The loop's view chain ---------------------------------------------------------------------------------------

TBarView* DeepestView(TBarView* View) noexcept {
    while (View->OpenViewerView())
        View = View->OpenViewerView();
    return View;
}

HWND WindowOf(TBarView* View) {
    return View->Window() && View->Window()->HandleAllocated() ? View->Window()->Handle() : nullptr;
}

// The view whose window is under a screen point, from the deepest popup up to the loop's first view.
TBarView* ViewUnder(TBarView* First, TPoint Point) {
    TControl* Under = FindDragTarget(Point, true);
    for (TBarView* View = DeepestView(First);; View = View->ParentView()) {
        if (Under && Under == View->Window())
            return View;
        if (View == First || !View->ParentView())
            return nullptr;
    }
}

// Every view of the chain follows the mouse, the deepest first; a view that holds a press alone does.
void UpdateAllSelections(TBarView* First, TPoint Point, bool AllowNewSelection) {
    for (TBarView* View = First; View; View = View->OpenViewerView())
        if (View->Pressed()) {
            View->UpdateSelection(&Point, AllowNewSelection);
            return;
        }
    for (TBarView* View = DeepestView(First);; View = View->ParentView()) {
        View->UpdateSelection(&Point, AllowNewSelection);
        if (View == First || !View->ParentView())
            return;
    }
}

// The viewer the mouse belongs to: the pressed view's selected one, else a selected viewer with the mouse
// in it; none when the mouse is over a view without such a viewer.
TBarItemViewer* MouseViewer(TBarView* First) {
    for (TBarView* View = First; View; View = View->OpenViewerView())
        if (View->Pressed())
            return View->Selected();
    for (TBarView* View = DeepestView(First);; View = View->ParentView()) {
        if (View->Selected() && View->MouseInSelected())
            return View->Selected();
        if (View->State().Contains(vsMouseInWindow) || View == First || !View->ParentView())
            return nullptr;
    }
}

bool IsPress(UINT Msg) noexcept {
    return Msg == WM_LBUTTONDOWN || Msg == WM_LBUTTONDBLCLK || Msg == WM_RBUTTONDOWN || Msg == WM_RBUTTONDBLCLK;
}

// Whether a press waiting in the queue is the menu's; one that is not ends the loop and stays queued for
// the window under the mouse.
bool PressBelongsToMenu(TBarView* First, const MSG& Msg) {
    const TPoint Point{Msg.pt.x, Msg.pt.y};
    HWND Under = ::WindowFromPoint(Msg.pt);
    if (auto* Popup = As<TBarPopupWindow>(FindControl(Under)))
        if (Popup->View() == First || First->IsAncestorOf(Popup->View()))
            return true;
    if (!First->IsToolbar() || !Under || Under != WindowOf(First))
        return false;
    const TPoint Client = First->Window()->ScreenToClient(Point);
    if (!First->Window()->ClientRect().Contains(Client))
        return false;
    if (Msg.message != WM_LBUTTONDOWN && Msg.message != WM_LBUTTONDBLCLK)
        return true;
    // A press on no item, or on a hosted control, is the toolbar's or the control's own.
    UpdateAllSelections(First, Point, true);
    TBarItemViewer* Selected = First->Selected();
    return Selected && First->MouseInSelected() && !Selected->Item()->StyleFlags().Contains(tbsfClickThrough);
}

void RefreshHintAndCursor(TBarView* First, TPoint Point) {
    TBarView* View = DeepestView(First);
    TBarItemViewer* Selected = View->Selected();
    if (Selected && View->Window() &&
        (View->Style().Contains(tbvsShowHints) || Selected->Item()->EffectiveOptions().Contains(tboShowHint)) &&
        !View->Pressed())
        Application->DoMouseIdle();
    else
        Application->CancelHint();
    HCURSOR Cursor = ::LoadCursorA(nullptr, IDC_ARROW);
    if (Selected && View->Window())
        Selected->GetCursor(Selected->ScreenToClient(Point), Cursor);
    ::SetCursor(Cursor);
}

bool ButtonHeld(bool TrackRightButton) noexcept {
    return ::GetKeyState(VK_LBUTTON) < 0 || (TrackRightButton && ::GetKeyState(VK_RBUTTON) < 0);
}

// One run of the loop: what it was started with and what it remembers between messages.
class TMenuLoop {
public:
    TMenuLoop(TBarView* First, bool TrackRightButton) : fFirst(First), fTrackRightButton(TrackRightButton) {}

    bool Ended() const noexcept { return fFirst->GetRootView()->Result().Kind != mrkNone || fReleasedOutside; }
    bool& MouseDownOnMenu() noexcept { return fMouseDownOnMenu; }
    void Handle(MSG& Msg);
    void AfterMessage();

private:
    void HandleKey(MSG& Msg);
    void HandleChar(const MSG& Msg);
    void HandleMouse(const MSG& Msg);

    TBarView* fFirst;
    bool fTrackRightButton;
    bool fMouseDownOnMenu = false;
    bool fReleasedOutside = false;
};

void TMenuLoop::Handle(MSG& Msg) {
    const UINT M = Msg.message;
    if (M == WM_TIMER) {
        auto* Popup = As<TBarPopupWindow>(FindControl(Msg.hwnd));
        const auto Id = Msg.wParam;
        if (Popup && Id >= BarViewTimerBase && Id <= BarViewTimerBase + vtScrollDown) {
            const auto Kind = static_cast<TBarViewTimer>(Id - BarViewTimerBase);
            // A tick that was already queued when its timer stopped does nothing.
            if (Popup->View()->TimerActive(Kind))
                Popup->View()->TimerElapsed(Kind);
            return;
        }
        ::DispatchMessageA(&Msg);
        return;
    }
    if (M >= WM_KEYDOWN && M <= WM_SYSDEADCHAR) {
        Application->CancelHint();
        const bool KeyDown = M == WM_KEYDOWN || M == WM_SYSKEYDOWN;
        // Keys typed with a button held mean nothing to the menu, except a call for help.
        if (ButtonHeld(fTrackRightButton) && (!KeyDown || Msg.wParam != VK_F1))
            return;
        if (KeyDown)
            HandleKey(Msg);
        else if (M == WM_CHAR || M == WM_SYSCHAR)
            HandleChar(Msg);
        return;
    }
    switch (M) {
    case WM_KEYF1:
    case WM_CONTEXTMENU:
    case WM_SYSTIMER:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
        return;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        if (fTrackRightButton)
            HandleMouse(Msg);
        return;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MOUSEWHEEL:
        HandleMouse(Msg);
        return;
    default:
        ::DispatchMessageA(&Msg);
    }
}

void TMenuLoop::HandleKey(MSG& Msg) {
    auto Key = static_cast<unsigned short>(Msg.wParam);
    if (Key == VK_PROCESSKEY)
        Key = static_cast<unsigned short>(::ImmGetVirtualKey(Msg.hwnd));
    const TShiftState Shift = KeyDataToShiftState(Msg.lParam);
    TBarView* View = DeepestView(fFirst);
    if (TBarItemViewer* Selected = View->Selected())
        Selected->KeyDown(Key, Shift);
    if (!Ended() && Key != 0)
        View->KeyDown(Key, Shift);
    if (!Ended() && Key != 0)
        ::TranslateMessage(&Msg);
}

void TMenuLoop::HandleChar(const MSG& Msg) {
    const auto Ch = static_cast<char>(Msg.wParam);
    TBarView* View = DeepestView(fFirst);
    bool OnlyOne = false;
    if (TBarItemViewer* Found = View->FindAccelerator(View->Selected(), Ch, false, OnlyOne)) {
        View->Select(Found, false);
        View->ScrollSelectedIntoView();
        if (OnlyOne)
            View->ExecuteSelected(true);
        return;
    }
    // Alt+Space and Alt+- on a toolbar's own loop reach the window's system menu.
    if ((Ch == ' ' || Ch == '-') && View == fFirst && !fFirst->IsPopup() && AnyWindowActive()) {
        fFirst->EndMenuSysKey(::GetActiveWindow(), Ch);
        return;
    }
    BarSystem().Beep();
}

void TMenuLoop::HandleMouse(const MSG& Msg) {
    const TPoint Point = barwin::MessagePosition();
    switch (Msg.message) {
    case WM_MOUSEMOVE: {
        if (gLastMousePosition == Point)
            return;
        gLastMousePosition = Point;
        UpdateAllSelections(fFirst, Point, true);
        RefreshHintAndCursor(fFirst, Point);
        if (TBarItemViewer* Viewer = MouseViewer(fFirst)) {
            const TPoint At = Viewer->ScreenToClient(Point);
            Viewer->MouseMove(At.X, At.Y);
        }
        return;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: {
        Application->CancelHint();
        fMouseDownOnMenu = false;
        fFirst->SetState(fFirst->State() - TBarViewState{vsIgnoreFirstRelease});
        UpdateAllSelections(fFirst, Point, true);
        if (TBarItemViewer* Viewer = MouseViewer(fFirst)) {
            const TPoint At = Viewer->ScreenToClient(Point);
            const TShiftState Shift = Msg.message == WM_LBUTTONDBLCLK ? TShiftState{ssDouble} : TShiftState{};
            Viewer->MouseDown(Shift, At.X, At.Y, fMouseDownOnMenu);
        }
        gLastMousePosition = Point;
        return;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
        UpdateAllSelections(fFirst, Point, false);
        if (TBarItemViewer* Viewer = MouseViewer(fFirst)) {
            const TPoint At = Viewer->ScreenToClient(Point);
            Viewer->MouseUp(At.X, At.Y, fMouseDownOnMenu);
            return;
        }
        TBarView* Over = ViewUnder(fFirst, Point);
        if (Over && (Over != fFirst || fFirst->IsPopup()))
            return;
        // The release of the press that opened a context menu does not close it.
        if (fFirst->State().Contains(vsIgnoreFirstRelease)) {
            fFirst->SetState(fFirst->State() - TBarViewState{vsIgnoreFirstRelease});
            return;
        }
        fReleasedOutside = true;
        return;
    }
    case WM_MOUSEWHEEL:
        if (TBarItemViewer* Viewer = MouseViewer(fFirst)) {
            const TPoint At = Viewer->ScreenToClient(Point);
            Viewer->MouseWheel(static_cast<short>(HIWORD(Msg.wParam)), At.X, At.Y);
        }
        return;
    }
}

void TMenuLoop::AfterMessage() {
    if (!gLastMousePosition) {
        gLastMousePosition = CursorPosition();
        RefreshHintAndCursor(fFirst, *gLastMousePosition);
    }
    TBarItemViewer* Selected = DeepestView(fFirst)->Selected();
    Application->SetHint(Selected ? TApplication::GetLongHint(Selected->Item()->Hint()) : AnsiString());
}

// The loop's way out, whichever it takes: no press held, no capture window, no hint, no characters
// typed meanwhile left for the application.
class TLoopEpilogue {
public:
    explicit TLoopEpilogue(TBarView* First) noexcept : fFirst(First) {}
    ~TLoopEpilogue() {
        GuardCallback(fFirst, [this] {
            for (TBarView* View = fFirst; View; View = View->OpenViewerView())
                View->SetPressed(false);
            fFirst->SetCaptureWnd(nullptr);
            Application->CancelHint();
            DiscardMessages(WM_CHAR, WM_DEADCHAR);
            DiscardMessages(WM_SYSCHAR, WM_SYSDEADCHAR);
            DiscardMessages(WM_KEYF1, WM_KEYF1);
        });
    }
    TLoopEpilogue(const TLoopEpilogue&) = delete;
    TLoopEpilogue& operator=(const TLoopEpilogue&) = delete;

private:
    TBarView* fFirst;
};

void RunLoop(TMenuLoop& Loop, TBarView* First, HWND CaptureWindow) {
    bool FirstPass = true;
    while (::GetCapture() == CaptureWindow) {
        if (!FirstPass)
            ::WaitMessage();
        FirstPass = false;
        MSG Msg;
        while (::GetCapture() == CaptureWindow && ::PeekMessageA(&Msg, nullptr, 0, 0, PM_NOREMOVE)) {
            TBarDisposalScope Disposal;
            if (IsPress(Msg.message) && !PressBelongsToMenu(First, Msg))
                return;
            if (!::PeekMessageA(&Msg, nullptr, Msg.message, Msg.message, PM_REMOVE))
                continue;
            // The program must be able to close while a menu is open.
            if (Msg.message == WM_QUIT) {
                ::PostQuitMessage(static_cast<int>(Msg.wParam));
                return;
            }
            Loop.Handle(Msg);
            if (Loop.Ended())
                return;
            Loop.AfterMessage();
        }
    }
}

} // namespace

// --- Deferred freeing ---------------------------------------------------------------------------------------------

void detail::EnterDisposalScope() noexcept {
    ++gDisposalDepth;
}

void detail::LeaveDisposalScope() {
    if (--gDisposalDepth > 0)
        return;
    // Freeing a popup can close its children, which then go at once.
    std::vector<TDisposal> Pending = std::move(gDisposals);
    gDisposals.clear();
    for (TDisposal& Disposal : Pending)
        Free(Disposal);
}

void detail::DisposeViewer(std::unique_ptr<TBarItemViewer> Viewer) noexcept {
    if (gDisposalDepth == 0) {
        Viewer.reset();
        return;
    }
    gDisposals.push_back({std::move(Viewer), nullptr});
}

void detail::DisposePopupWindow(TBarPopupWindow* Window) noexcept {
    if (gDisposalDepth == 0) {
        delete Window;
        return;
    }
    Window->View()->StopAllTimers();
    if (Window->HandleAllocated())
        ::ShowWindow(Window->Handle(), SW_HIDE);
    gDisposals.push_back({nullptr, Window});
}

// --- The loop -------------------------------------------------------------------------------------------------------

void ForgetLastMousePosition() noexcept {
    gLastMousePosition.reset();
}

TBarModalHandler::TBarModalHandler(HWND Window) : fWindow(Window) {
    gLastMousePosition = barwin::MessagePosition();
    if (!fWindow) {
        const HINSTANCE Instance = ::GetModuleHandleA(nullptr);
        WNDCLASSA Existing{};
        if (!::GetClassInfoA(Instance, HandlerWindowClass, &Existing)) {
            WNDCLASSA Class{};
            Class.lpfnWndProc = &::DefWindowProcA;
            Class.hInstance = Instance;
            Class.lpszClassName = HandlerWindowClass;
            if (!::RegisterClassA(&Class))
                throw EOutOfResources("Cannot register the menu loop's window class");
        }
        fWindow =
            ::CreateWindowExA(0, HandlerWindowClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, Instance, nullptr);
        if (!fWindow)
            throw EOutOfResources("Cannot create the menu loop's window");
        fOwnsWindow = true;
    }
    ::SetCapture(fWindow);
    ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
    RaiseWinEvent(EVENT_SYSTEM_MENUSTART, fWindow, OBJID_CLIENT, CHILDID_SELF);
    fMenuStartSent = true;
}

TBarModalHandler::~TBarModalHandler() {
    if (::GetCapture() == fWindow)
        ::ReleaseCapture();
    if (fMenuStartSent)
        RaiseWinEvent(EVENT_SYSTEM_MENUEND, fWindow, OBJID_CLIENT, CHILDID_SELF);
    if (fOwnsWindow)
        ::DestroyWindow(fWindow);
}

void ProcessModalMenuLoop(TBarModalHandler& Handler, TBarView* View, bool StartWithMouseDown,
                          bool ExecuteSelectedAtStart, bool NoPromote, bool TrackRightButton) {
    View->GetRootView()->ClearResult();
    View->ValidatePositions();
    View->SetCaptureWnd(Handler.Window());
    TLoopEpilogue Epilogue(View);
    TMenuLoop Loop(View, TrackRightButton);
    {
        TBarDisposalScope Disposal;
        if (StartWithMouseDown) {
            if (TBarItemViewer* Selected = View->Selected()) {
                const TPoint At = Selected->ScreenToClient(barwin::MessagePosition());
                Selected->MouseDown({}, At.X, At.Y, Loop.MouseDownOnMenu());
            }
            if (Loop.Ended())
                return;
            Loop.MouseDownOnMenu() = false;
        } else if (ExecuteSelectedAtStart) {
            View->ExecuteSelected(!NoPromote);
            if (Loop.Ended())
                return;
        }
    }
    RunLoop(Loop, View, Handler.Window());
}

void ExecuteMenuResult(const TBarMenuResult& Result) {
    switch (Result.Kind) {
    case mrkClick:
        if (Result.PlaySound && BarSystem().EventHasSound("MenuCommand"))
            BarSystem().PlayEventSound("MenuCommand");
        QueueDeferredCall(Result.Item, 0);
        return;
    case mrkSysKey:
        ::SendMessageA(Result.Window, WM_SYSCOMMAND, SC_KEYMENU, static_cast<unsigned char>(Result.Key));
        return;
    case mrkNone:
    case mrkCancel:
    case mrkHelp:
        return;
    }
}

// --- A toolbar view's loop -----------------------------------------------------------------------------------------

void TBarView::EnterToolbarLoop(TBarToolbarLoopOptions Options) {
    if (fState.Contains(vsInMenuLoop))
        return;
    std::optional<TBarModalHandler> Handler(std::in_place, fWindow->Handle());
    fState = (fState * TBarViewState{vsAccelsVisible}) + TBarViewState{vsInMenuLoop};
    if (fSelected)
        NotifyFocusEvent();
    {
        // The view leaves the loop the same way whether the loop returns or an exception passes.
        struct TAftermath {
            TBarView& View;
            std::optional<TBarModalHandler>& Handler;
            ~TAftermath() {
                GuardCallback(&View, [this] {
                    View.fState.Exclude(vsInMenuLoop);
                    View.StopAllTimers();
                    View.CloseChildPopup();
                    const TPoint Cursor = CursorPosition();
                    View.UpdateSelection(&Cursor, true);
                    Handler.reset();
                    View.SetAccelsVisible(false);
                    View.Select(nullptr, false);
                });
            }
        } Aftermath{*this, Handler};
        ProcessModalMenuLoop(*Handler, this, Options.Contains(tbloMouseDown), Options.Contains(tbloExecuteSelected),
                             Options.Contains(tbloNoPromote), false);
    }
    ExecuteMenuResult(GetRootView()->fResult);
}
