// Forms: top-level windows, their showing (also modal), activation, focus bookkeeping and closing.
#include "platform/win/Forms.h"

#include "platform/core/Properties.h"
#include "platform/win/ActnList.h"
#include "platform/win/ControlsDetail.h"
#include "platform/win/DialogHook.h"
#include "platform/win/ExceptionSink.h"

#include <algorithm>

namespace {

// The thread's enabled, visible top-level windows other than Keep: the ones a modal form disables.
std::vector<HWND> WindowsToDisable(HWND Keep) {
    struct TFound {
        HWND Keep;
        std::vector<HWND> Windows;
        TDeferredException Failure;
    } Found{Keep, {}, {}};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND Window, LPARAM Data) -> BOOL {
            auto* Into = reinterpret_cast<TFound*>(Data);
            return Into->Failure.Run([Into, Window] {
                if (Window != Into->Keep && ::IsWindowVisible(Window) && ::IsWindowEnabled(Window))
                    Into->Windows.push_back(Window);
            });
        },
        reinterpret_cast<LPARAM>(&Found));
    Found.Failure.RethrowIfFailed(); // before any window is disabled
    return std::move(Found.Windows);
}

void EnableWindows(const std::vector<HWND>& Windows, bool Enable) {
    for (HWND Window : Windows)
        if (!Enable || ::IsWindow(Window))
            ::EnableWindow(Window, Enable);
}

bool Contains(TControl* Outer, TControl* Inner) noexcept {
    if (!Outer || !Inner)
        return false;
    if (Outer == Inner)
        return true;
    auto* Win = As<TWinControl>(Outer);
    return Win && Win->ContainsControl(Inner);
}

} // namespace

TCustomForm* GetParentForm(TControl* Control) noexcept {
    if (!Control)
        return nullptr;
    while (Control->Parent())
        Control = Control->Parent();
    return As<TCustomForm>(Control);
}

// A window's caption is published so that language files can name it.
QUILL_PUBLISHED(TCustomForm, Property("Caption", &TControl::Caption, &TControl::SetCaption));

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner), fCanvas(std::make_unique<TCanvas>()) {
    fControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    SetVisible(false);
    SetParentFont(false);
    SetColor(clBtnFace);
    SetBounds(0, 0, 320, 240);
    Screen->AddForm(this);
}

void TCustomForm::BeforeDestruction() {
    if (!fDestroyAnnounced) {
        fDestroyAnnounced = true;
        if (OnDestroy)
            OnDestroy(this);
    }
    inherited::BeforeDestruction();
}

TCustomForm::~TCustomForm() {
    if (!fDestroyAnnounced && OnDestroy) {
        fDestroyAnnounced = true;
        OnDestroy(this);
    }
    if (Application->fMainForm == this)
        Application->fMainForm = nullptr;
    Screen->RemoveForm(this);
    Destroying();
    DestroyComponents();
}

void TCustomForm::AfterConstruction() {
    if (fCreated)
        return;
    fCreated = true;
    if (OnCreate)
        OnCreate(this);
}

void TCustomForm::Loaded() {
    inherited::Loaded();
    AfterConstruction();
}

TRect TCustomForm::ClientRect() {
    if (HandleAllocated() || Parent())
        return inherited::ClientRect();
    TCreateParams Params;
    CreateParams(Params);
    RECT Frame{0, 0, 0, 0};
    ::AdjustWindowRectEx(&Frame, Params.Style, FALSE, Params.ExStyle);
    const int FrameWidth = Frame.right - Frame.left, FrameHeight = Frame.bottom - Frame.top;
    return Rect(0, 0, std::max(Width() - FrameWidth, 0), std::max(Height() - FrameHeight, 0));
}

void TCustomForm::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    if (Parent())
        return;
    Params.Style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    // A window made again (RecreateWnd) while the form shows comes back shown; the first showing
    // goes through UpdateShowing.
    if (Visible() && fPlaced)
        Params.Style |= WS_VISIBLE;
    Params.WndParent = OwnerWindow();
    switch (fBorderStyle) {
    case bsNone:
        Params.Style |= WS_POPUP;
        break;
    case bsSingle:
    case bsToolWindow:
        Params.Style |= WS_CAPTION | WS_BORDER;
        break;
    case bsSizeable:
    case bsSizeToolWin:
        Params.Style |= WS_CAPTION | WS_THICKFRAME;
        break;
    case bsDialog:
        Params.Style |= WS_POPUP | WS_CAPTION | DS_MODALFRAME;
        Params.ExStyle |= WS_EX_DLGMODALFRAME;
        break;
    }
    // A modal form is a pop-up window (ApplyWindowRole), also when its window is made again while it shows.
    if (fModal && fPlaced)
        Params.Style |= WS_POPUP;
    if (fBorderStyle == bsToolWindow || fBorderStyle == bsSizeToolWin)
        Params.ExStyle |= WS_EX_TOOLWINDOW;
    if (fBorderStyle != bsNone && fBorderIcons.Contains(biSystemMenu)) {
        Params.Style |= WS_SYSMENU;
        if (fBorderStyle == bsSingle || fBorderStyle == bsSizeable) {
            if (fBorderIcons.Contains(biMinimize))
                Params.Style |= WS_MINIMIZEBOX;
            if (fBorderIcons.Contains(biMaximize))
                Params.Style |= WS_MAXIMIZEBOX;
        }
        if (fBorderIcons.Contains(biHelp))
            Params.ExStyle |= WS_EX_CONTEXTHELP;
    }
    if (fFormStyle == fsStayOnTop)
        Params.ExStyle |= WS_EX_TOPMOST;
    Params.WindowClass.style = CS_DBLCLKS;
    // The system picks the place or the size of a form that asks for its defaults; CreateWnd takes
    // them over into the bounds. Once the form has been placed, a window made again keeps them.
    if (!fPlaced) {
        if (fPosition == poDefault || fPosition == poDefaultPosOnly)
            Params.X = Params.Y = CW_USEDEFAULT;
        if (fPosition == poDefault || fPosition == poDefaultSizeOnly)
            Params.Width = Params.Height = CW_USEDEFAULT;
    }
}

void TCustomForm::CreateWnd() {
    inherited::CreateWnd();
    if (!Parent())
        UpdateBounds();
}

// A window manager treats a window with an owner as a transient of it, left off the taskbar, and gives the
// keyboard back to the owner when the window goes: the main form, owned by the hidden application window, got it
// neither at the start nor after a dialog closed. Which window owns a form follows its role, so it is taken again
// each time the form shows.
HWND TCustomForm::OwnerWindow() {
    if (Application->MainForm() == this)
        return nullptr;
    if (fModal)
        return fModalOwner;
    TCustomForm* Main = Application->MainForm();
    return Main && Main->HandleAllocated() ? Main->Handle() : Application->Handle();
}

// An owned pop-up window is a dialog to a window manager, which gives it the keyboard when it shows; an owned
// window of the other kind it takes for a helper and leaves without the keyboard. So a modal form, which the user
// must answer, is a pop-up window; shown modelessly it stays an overlapped window, which the system can place.
void TCustomForm::ApplyWindowRole() {
    const HWND Owner = OwnerWindow();
    if (::GetWindow(fHandle, GW_OWNER) != Owner)
        ::SetWindowLongPtrA(fHandle, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(Owner));
    if (fBorderStyle == bsNone || fBorderStyle == bsDialog)
        return; // pop-up windows in any role
    const LONG_PTR Style = ::GetWindowLongPtrA(fHandle, GWL_STYLE);
    const LONG_PTR Wanted = fModal ? Style | WS_POPUP : Style & ~static_cast<LONG_PTR>(WS_POPUP);
    if (Wanted != Style)
        ::SetWindowLongPtrA(fHandle, GWL_STYLE, Wanted);
}

void TCustomForm::SetBorderStyle(TFormBorderStyle Value) {
    if (fBorderStyle == Value)
        return;
    fBorderStyle = Value;
    RecreateWnd();
}

void TCustomForm::SetBorderIcons(TBorderIcons Value) {
    if (fBorderIcons == Value)
        return;
    fBorderIcons = Value;
    RecreateWnd();
}

void TCustomForm::SetFormStyle(TFormStyle Value) {
    if (fFormStyle == Value)
        return;
    fFormStyle = Value;
    if (HandleAllocated() && !Parent())
        ::SetWindowPos(fHandle, Value == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TCustomForm::SetWindowState(TWindowState Value) {
    if (fWindowState == Value)
        return;
    fWindowState = Value;
    // A form's OnShow handler runs before the window is shown, and the showing that follows applies the state:
    // applying it here would show the window and paint it while the handler is still filling it.
    if (HandleAllocated() && Visible() && !(fAboutToShow && !::IsWindowVisible(fHandle)))
        ApplyWindowState();
}

void TCustomForm::ApplyWindowState() {
    static constexpr int Commands[] = {SW_RESTORE, SW_MINIMIZE, SW_MAXIMIZE};
    const TWindowState Wanted = fWindowState;
    ::ShowWindow(fHandle, Commands[Wanted]);
    // A minimized window that was maximized before comes back maximized; normal was asked for.
    if (Wanted == wsNormal && ::IsZoomed(fHandle))
        ::ShowWindow(fHandle, SW_RESTORE);
}

// --- Showing ------------------------------------------------------------------------------------------

void TCustomForm::PlaceOnShow() {
    if (fPlaced || Parent())
        return;
    fPlaced = true;
    TRect Area;
    switch (fPosition) {
    case poScreenCenter:
    case poDesktopCenter:
        Area = Screen->WorkAreaRect();
        break;
    case poMainFormCenter:
    case poOwnerFormCenter: {
        TCustomForm* Center = fPosition == poOwnerFormCenter ? As<TCustomForm>(Owner()) : nullptr;
        if (!Center)
            Center = Application->MainForm();
        Area = Center && Center != this ? Center->BoundsRect() : Screen->WorkAreaRect();
        break;
    }
    default: // designed bounds, or the system's defaults given at the window's creation
        return;
    }
    SetBounds(Area.Left + (Area.Width() - Width()) / 2, Area.Top + (Area.Height() - Height()) / 2, Width(), Height());
}

void TCustomForm::UpdateShowing() {
    if (Parent()) {
        inherited::UpdateShowing();
        return;
    }
    if (Visible()) {
        HandleNeeded();
        ApplyWindowRole();
        PlaceOnShow();
        {
            const TValueScope AboutToShow(fAboutToShow, true);
            DoShow();
        }
        // A window the program already showed itself (without activating it, say) stays as it is.
        static constexpr int Commands[] = {SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED};
        // The system has no maximized showing without activation.
        static constexpr int InactiveCommands[] = {SW_SHOWNOACTIVATE, SW_SHOWMINNOACTIVE, SW_SHOWMAXIMIZED};
        if (!::IsWindowVisible(fHandle))
            ::ShowWindow(fHandle, fShowActivated ? Commands[fWindowState] : InactiveCommands[fWindowState]);
        if (fFormStyle == fsStayOnTop)
            ::SetWindowPos(fHandle, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (!fActiveControl)
            if (TWinControl* First = FindNextControl(nullptr, true, true, false))
                fActiveControl = First;
        if (fActiveControl && fActive && fActiveControl->CanFocus())
            ::SetFocus(fActiveControl->Handle());
    } else if (HandleAllocated()) {
        DoHide();
        ::ShowWindow(fHandle, SW_HIDE);
    }
}

void TCustomForm::Show() {
    SetVisible(true);
    if (HandleAllocated() && !Parent()) {
        ::SetWindowPos(fHandle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | (fShowActivated ? 0 : SWP_NOACTIVATE));
        if (fShowActivated)
            ::SetForegroundWindow(fHandle);
    }
}

void TCustomForm::DoShow() {
    if (OnShow)
        OnShow(this);
}

void TCustomForm::DoHide() {
    if (OnHide)
        OnHide(this);
}

TModalResult TCustomForm::ShowModal() {
    if (Visible() || !Enabled() || fModal || fFormStyle == fsMDIChild)
        throw EInvalidOperation("Cannot make a visible window modal");
    if (HWND Captured = ::GetCapture())
        ::SendMessageA(Captured, WM_CANCELMODE, 0, 0);
    ::ReleaseCapture();
    // The window the user opened the form from owns it, and gets the keyboard back when it closes.
    const TValueScope ModalOwner(fModalOwner, Application->DialogOwner());
    const TValueScope ModalState(fModal, true);
    fModalResult = mrNone;
    TDialogCall Call{dkForm, this, Caption(), {}, 0, {}};
    fModalResult = RunModalDialog(Call, [this] { return RunModalLoop(); });
    return fModalResult;
}

TModalResult TCustomForm::RunModalLoop() {
    {
        const std::vector<HWND> Disabled = WindowsToDisable(HandleAllocated() ? fHandle : nullptr);
        const TScopeGuard Enable([&] { EnableWindows(Disabled, false); }, [&] { EnableWindows(Disabled, true); });
        Show();
        if (HandleAllocated())
            ::EnableWindow(fHandle, TRUE);
        while (fModalResult == mrNone) {
            Application->HandleMessage();
            if (Application->Terminated())
                fModalResult = mrCancel;
            if (fModalResult != mrNone)
                CloseModal();
        }
    }
    Hide();
    return fModalResult;
}

void TCustomForm::CloseModal() {
    TCloseAction Action = caNone;
    if (CloseQuery()) {
        Action = caHide;
        DoClose(Action);
    }
    if (Action == caNone)
        fModalResult = mrNone;
    else if (Action == caFree)
        Release();
}

bool TCustomForm::CloseQuery() {
    bool CanClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, CanClose);
    return CanClose;
}

void TCustomForm::DoClose(TCloseAction& Action) {
    if (OnClose)
        OnClose(this, Action);
}

void TCustomForm::Close() {
    if (fModal) {
        fModalResult = mrCancel;
        return;
    }
    if (!CloseQuery())
        return;
    TCloseAction Action = caHide;
    DoClose(Action);
    switch (Action) {
    case caNone:
        return;
    case caHide:
        if (Application->MainForm() == this)
            Application->Terminate();
        Hide();
        return;
    case caMinimize:
        SetWindowState(wsMinimized);
        return;
    case caFree:
        if (Application->MainForm() == this)
            Application->Terminate();
        Release();
        return;
    }
}

void TCustomForm::Release() {
    ::PostMessageA(Handle(), CM_RELEASE, 0, 0);
}

// --- Activation and focus ------------------------------------------------------------------------------

void TCustomForm::SetActive(bool Value) {
    fActive = Value;
    if (Value) {
        Screen->SetActiveForm(this);
        if (fActiveControl && fActiveControl->CanFocus())
            ::SetFocus(fActiveControl->Handle());
        Activate();
    } else
        Deactivate();
}

void TCustomForm::Activate() {
    if (OnActivate)
        OnActivate(this);
}

void TCustomForm::Deactivate() {
    if (OnDeactivate)
        OnDeactivate(this);
}

void TCustomForm::SetActiveControl(TWinControl* Control) {
    if (Control && (GetParentForm(Control) != this || Control == this ||
                    (!ComponentState().Contains(csLoading) && !Control->CanFocus())))
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    fActiveControl = Control;
    if (Screen->ActiveForm() == this)
        Screen->SetActiveControl(Control);
    if (!HandleAllocated() || !Visible())
        return;
    if (Control) {
        if (!Control->Focused())
            ::SetFocus(Control->Handle());
    } else if (fFocusedControl)
        ::SetFocus(fHandle);
}

void TCustomForm::FocusControl(TWinControl* Control) {
    SetActiveControl(Control);
}

void TCustomForm::SetFocus() {
    if (!Visible() || !Enabled())
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    ::SetFocus(Handle());
}

void TCustomForm::SetFocusedControl(TWinControl* Control) {
    TWinControl* Old = fFocusedControl;
    fActiveControl = Control;
    if (Screen->ActiveForm() == this || !Screen->ActiveForm())
        Screen->SetActiveControl(Control);
    if (Old == Control)
        return;
    fFocusedControl = Control;
    for (TWinControl* Leaving = Old; Leaving && Leaving != this && !Leaving->ContainsControl(Control);
         Leaving = Leaving->Parent())
        Leaving->Perform(CM_EXIT);
    std::vector<TWinControl*> Entering;
    for (TWinControl* C = Control; C && C != this && !(Old && C->ContainsControl(Old)); C = C->Parent())
        Entering.push_back(C);
    for (auto It = Entering.rbegin(); It != Entering.rend(); ++It)
        (*It)->Perform(CM_ENTER);
    Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<std::intptr_t>(Control));
}

void TCustomForm::ControlRemoving(TControl* Control) noexcept {
    if (Contains(Control, fActiveControl))
        fActiveControl = nullptr;
    if (Contains(Control, fFocusedControl))
        fFocusedControl = nullptr;
    if (Contains(Control, Screen->ActiveControl()))
        Screen->SetActiveControl(nullptr);
}

void TCustomForm::UpdateActions() {
    UpdateOwnedActions(this);
}

bool TCustomForm::IsShortCut(unsigned short Key, TShiftState Shift) {
    bool Handled = false;
    if (OnShortCut)
        OnShortCut(Key, Shift, Handled);
    return Handled || ExecuteShortCutAction(this, Key, Shift);
}

// --- Messages -----------------------------------------------------------------------------------------

void TCustomForm::Paint() {
    if (OnPaint)
        OnPaint(this);
}

void TCustomForm::PaintWindow(HDC DC) {
    detail::TCanvasBinding Binding(*fCanvas, DC);
    Paint();
}

void TWindowHooks::Add(const TWindowHook& Hook) {
    if (std::find(fHooks.begin(), fHooks.end(), Hook) == fHooks.end())
        fHooks.push_back(Hook);
}

void TWindowHooks::Remove(const TWindowHook& Hook) {
    std::erase(fHooks, Hook);
}

bool TWindowHooks::Run(TMessage& Message) const {
    if (fHooks.empty())
        return false;
    // A copy: a hook may remove itself or another while the hooks run.
    for (const TWindowHook& Hook : std::vector<TWindowHook>(fHooks))
        if (Hook(Message))
            return true;
    return false;
}

void TCustomForm::HookMessages(TWindowHook Hook) {
    fMessageHooks.Add(Hook);
}

void TCustomForm::UnhookMessages(TWindowHook Hook) {
    fMessageHooks.Remove(Hook);
}

void TCustomForm::Dispatch(TMessage& Message) {
    if (fMessageHooks.Run(Message))
        return;
    switch (Message.Msg) {
    case WM_CLOSE:
        Close();
        return;
    case WM_SYSCOMMAND:
        if (::SendMessageA(Application->Handle(), CM_APPSYSCOMMAND, Message.WParam, Message.LParam) != 0) {
            Message.Result = 0;
            return;
        }
        break;
    case WM_ACTIVATE:
        DefaultHandler(Message);
        SetActive((Message.WParam & 0xFFFF) != WA_INACTIVE);
        return;
    case WM_ACTIVATEAPP:
        DefaultHandler(Message);
        Application->SetActive(Message.WParam != 0);
        return;
    case WM_SIZE:
        if (!Parent())
            fWindowState = Message.WParam == SIZE_MINIMIZED   ? wsMinimized
                           : Message.WParam == SIZE_MAXIMIZED ? wsMaximized
                                                              : wsNormal;
        inherited::Dispatch(Message);
        return;
    case CM_RELEASE:
        delete this;
        return;
    case CM_DIALOGKEY:
        if (KeyboardStateToShiftState().Contains(ssAlt))
            break;
        switch (Message.WParam) {
        case VK_TAB:
            if (KeyboardStateToShiftState().Contains(ssCtrl))
                break;
            SelectNext(fActiveControl, !KeyboardStateToShiftState().Contains(ssShift), true);
            Message.Result = 1;
            return;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
            if (fActiveControl && fActiveControl->Parent()) {
                fActiveControl->Parent()->SelectNext(fActiveControl,
                                                     Message.WParam == VK_RIGHT || Message.WParam == VK_DOWN, false);
                Message.Result = 1;
                return;
            }
            break;
        }
        break;
    default:
        break;
    }
    inherited::Dispatch(Message);
}
