// The application (hidden window, message loop, key routing, exception handling, hints), the screen,
// the mouse, the hint window, and the globals Application, Screen and Mouse.
#include "platform/core/Lists.h"
#include "platform/core/StringLists.h"
#include "platform/win/ControlsDetail.h"
#include "platform/win/DialogHook.h"
#include "platform/win/ExceptionSink.h"
#include "platform/win/Forms.h"
#include "platform/win/GraphicsInternal.h"
#include "platform/win/LocaleBridge.h"

#include <algorithm>
#include <exception>
#include <iterator>

TStartUpProc StartUpHook = nullptr;
TApplication* Application = nullptr;
TScreen* Screen = nullptr;
TMouse* Mouse = nullptr;

namespace {

constexpr UINT_PTR HintTimerId = 1;

void ApplicationSink(TObject* Sender) noexcept {
    if (Application)
        Application->HandleException(Sender);
}

// A key press becomes characters from the keyboard as read once for its message, which its shortcuts have read
// already: the system's TranslateMessage reads the keyboard again, a round trip to Wine's server for every key
// typed. Presses that an input method or injected text own, and releases, are left to the system's translation.
void TranslateKeyPress(const MSG& Msg) {
    const bool System = Msg.message == WM_SYSKEYDOWN;
    if ((Msg.message != WM_KEYDOWN && !System) || Msg.wParam == VK_PROCESSKEY || Msg.wParam == VK_PACKET) {
        ::TranslateMessage(&Msg);
        return;
    }
    WCHAR Chars[8] = {};
    const int Count = ::ToUnicodeEx(static_cast<UINT>(Msg.wParam), HIWORD(Msg.lParam), detail::KeyboardOfMessage(),
                                    Chars, static_cast<int>(std::size(Chars)), 0, ::GetKeyboardLayout(0));
    // A dead key gives its accent alone, kept by the layout for the key that follows.
    if (Count < 0) {
        ::PostMessageW(Msg.hwnd, System ? WM_SYSDEADCHAR : WM_DEADCHAR, Chars[0], Msg.lParam);
        return;
    }
    for (int I = 0; I < Count && I < static_cast<int>(std::size(Chars)); ++I)
        ::PostMessageW(Msg.hwnd, System ? WM_SYSCHAR : WM_CHAR, Chars[I], Msg.lParam);
}

// What the user does to a window: keys, the mouse over it and its frame, and the commands of its system menu and
// frame (closing, minimising), which a window manager's requests arrive as.
bool IsUserInput(UINT Message) noexcept {
    return (Message >= WM_KEYFIRST && Message <= WM_KEYLAST) || (Message >= WM_MOUSEFIRST && Message <= WM_MOUSELAST) ||
           (Message >= WM_NCMOUSEMOVE && Message <= WM_NCXBUTTONDBLCLK) || Message == WM_SYSCOMMAND;
}

// The globals exist for the whole run of the program; the system takes their windows back at exit.
// The system's code page facts come first: file names and text are read through them from the start.
struct TGlobals {
    TGlobals() {
        ReadSysLocale();
        Application = new TApplication(nullptr);
        Screen = new TScreen(nullptr);
        Mouse = new TMouse;
        SetDefaultExceptionSink(&ApplicationSink);
    }
} gGlobals;

} // namespace

// --- TApplication ----------------------------------------------------------------------------------

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {
    AnsiString Exe = ExeName();
    auto Slash = Exe.find_last_of("\\/");
    fTitle = Exe.substr(Slash == AnsiString::npos ? 0 : Slash + 1);
    if (auto Dot = fTitle.rfind('.'); Dot != AnsiString::npos)
        fTitle.resize(Dot);
}

TApplication::~TApplication() {
    Destroying();
    DestroyComponents();
    if (fHandle)
        ::DestroyWindow(fHandle);
}

void TApplication::Initialize() {
    if (fInitialized)
        return;
    fInitialized = true;
    if (StartUpHook)
        StartUpHook();
    Handle();
    ReadLocaleFormats();
}

HWND TApplication::Handle() {
    if (fHandle)
        return fHandle;
    HINSTANCE Instance = ::GetModuleHandleA(nullptr);
    WNDCLASSA Class{};
    if (!::GetClassInfoA(Instance, "TApplication", &Class)) {
        Class.lpfnWndProc = &AppWndProc;
        Class.hInstance = Instance;
        Class.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
        Class.lpszClassName = "TApplication";
        if (!::RegisterClassA(&Class))
            throw EOutOfResources("Cannot register the application window class");
    }
    fHandle = ::CreateWindowExA(0, "TApplication", fTitle.c_str(),
                                WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 0, 0,
                                nullptr, nullptr, Instance, nullptr);
    if (!fHandle)
        throw EOutOfResources("Cannot create the application window");
    ::SetWindowLongPtrA(fHandle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return fHandle;
}

LRESULT CALLBACK TApplication::AppWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    auto* App = reinterpret_cast<TApplication*>(::GetWindowLongPtrA(Wnd, GWLP_USERDATA));
    if (!App)
        return ::DefWindowProcA(Wnd, Msg, WParam, LParam);
    TMessage Message{Msg, WParam, LParam, 0};
    try {
        App->WndProc(Message);
    } catch (...) {
        App->HandleException(App);
    }
    return Message.Result;
}

void TApplication::WndProc(TMessage& Message) {
    if (Message.Msg == WM_DISPLAYCHANGE || Message.Msg == WM_SETTINGCHANGE)
        Screen->DisplayChanged();
    if (fWindowHooks.Run(Message))
        return;
    switch (Message.Msg) {
    case WM_TIMER:
        if (Message.WParam == HintTimerId) {
            HintTimerExpired();
            return;
        }
        break;
    case WM_ACTIVATEAPP:
        SetActive(Message.WParam != 0);
        break;
    case WM_SYSCOMMAND:
        // Minimising the application (a stored minimised state asks for it at the start) minimises the main form:
        // it is the program's own window, the one on the taskbar.
        if ((Message.WParam & 0xFFF0) == SC_MINIMIZE && fMainForm && fMainForm->HandleAllocated() &&
            ::IsWindowVisible(fMainForm->Handle())) {
            fMainForm->SetWindowState(wsMinimized);
            return;
        }
        break;
    case WM_CLOSE:
        if (fMainForm)
            fMainForm->Close();
        return;
    case WM_QUERYENDSESSION:
        Message.Result = 1;
        return;
    default:
        break;
    }
    Message.Result = ::DefWindowProcA(fHandle, Message.Msg, Message.WParam, Message.LParam);
}

void TApplication::HookMainWindow(TWindowHook Hook) {
    fWindowHooks.Add(Hook);
}

void TApplication::UnhookMainWindow(TWindowHook Hook) {
    fWindowHooks.Remove(Hook);
}

void TApplication::SetTitle(const AnsiString& Value) {
    fTitle = Value;
    if (fHandle)
        ::SetWindowTextA(fHandle, Value.c_str());
}

AnsiString TApplication::ExeName() const {
    char Path[MAX_PATH + 1] = {};
    ::GetModuleFileNameA(nullptr, Path, MAX_PATH);
    return Path;
}

void TApplication::FormCreated(TCustomForm* Form) {
    if (!fMainForm)
        fMainForm = Form;
    Form->AfterConstruction();
}

void TApplication::SetActive(bool Value) {
    if (fActive == Value)
        return;
    fActive = Value;
    if (Value) {
        if (OnActivate)
            OnActivate(this);
    } else {
        CancelHint();
        if (OnDeactivate)
            OnDeactivate(this);
    }
}

// --- The message loop ----------------------------------------------------------------------------------

void TApplication::Run() {
    fTerminated = false;
    if (fMainForm && fShowMainForm)
        fMainForm->Show();
    while (!fTerminated)
        HandleMessage();
}

void TApplication::Terminate() {
    ::PostQuitMessage(0);
}

void TApplication::ProcessMessages() {
    MSG Msg;
    while (ProcessMessage(Msg)) {
    }
}

void TApplication::HandleMessage() {
    try {
        MSG Msg;
        if (!ProcessMessage(Msg))
            Idle(Msg);
    } catch (...) {
        HandleException(this);
    }
}

bool TApplication::ProcessMessage(MSG& Msg) {
    if (!::PeekMessageA(&Msg, nullptr, 0, 0, PM_REMOVE))
        return false;
    if (Msg.message == WM_QUIT) {
        fTerminated = true;
        return true;
    }
    if (IsHeldInput(Msg))
        return true;
    const detail::TMessageNesting Handling;
    bool Handled = false;
    if (OnMessage)
        OnMessage(Msg, Handled);
    if (!Handled)
        Handled = IsDialogMsg(Msg);
    if (!Handled && fHintShowing &&
        (Msg.message == WM_KEYDOWN || Msg.message == WM_LBUTTONDOWN || Msg.message == WM_RBUTTONDOWN))
        CancelHint();
    if (!Handled && !IsKeyMsg(Msg)) {
        TranslateKeyPress(Msg);
        ::DispatchMessageA(&Msg);
    }
    return true;
}

void TApplication::Idle(const MSG&) {
    DoMouseIdle();
    for (int I = 0; I < Screen->FormCount(); ++I)
        if (TCustomForm* Form = Screen->Forms(I); Form->Visible())
            Form->UpdateActions();
    bool Done = true;
    if (OnIdle)
        OnIdle(this, Done);
    if (Done && !fTerminated)
        ::WaitMessage();
}

void TApplication::AddDialogWindow(HWND Dialog) {
    if (std::find(fDialogWindows.begin(), fDialogWindows.end(), Dialog) == fDialogWindows.end())
        fDialogWindows.push_back(Dialog);
}

void TApplication::RemoveDialogWindow(HWND Dialog) {
    std::erase(fDialogWindows, Dialog);
}

void TApplication::HoldInput(HWND Window) {
    fInputHeld.push_back(Window);
}

void TApplication::ReleaseInput(HWND Window) {
    if (auto Found = std::find(fInputHeld.begin(), fInputHeld.end(), Window); Found != fInputHeld.end())
        fInputHeld.erase(Found);
}

bool TApplication::IsHeldInput(const MSG& Msg) const {
    if (fInputHeld.empty() || !Msg.hwnd || !IsUserInput(Msg.message))
        return false;
    return std::any_of(fInputHeld.begin(), fInputHeld.end(),
                       [&Msg](HWND Held) { return Msg.hwnd == Held || ::IsChild(Held, Msg.hwnd); });
}

bool TApplication::IsDialogMsg(MSG& Msg) {
    for (HWND Dialog : fDialogWindows)
        if (Msg.hwnd && (Msg.hwnd == Dialog || ::IsChild(Dialog, Msg.hwnd)))
            return ::IsDialogMessageA(Dialog, &Msg) != FALSE;
    return false;
}

bool TApplication::IsKeyMsg(MSG& Msg) {
    if (Msg.message < WM_KEYFIRST || Msg.message > WM_KEYLAST)
        return false;
    TWinControl* Control = nullptr;
    for (HWND Window = Msg.hwnd; Window && !Control; Window = ::GetParent(Window))
        Control = FindControl(Window);
    return Control && Control->Perform(CN_BASE + Msg.message, Msg.wParam, Msg.lParam) != 0;
}

bool TApplication::IsShortCut(unsigned short Key, TShiftState Shift) {
    bool Handled = false;
    if (OnShortCut)
        OnShortCut(Key, Shift, Handled);
    if (!Handled && fMainForm && fMainForm != Screen->ActiveForm() && fMainForm->HandleAllocated() &&
        ::IsWindowEnabled(fMainForm->Handle()))
        Handled = fMainForm->IsShortCut(Key, Shift);
    return Handled;
}

// --- Exceptions --------------------------------------------------------------------------------------

void TApplication::HandleException(TObject* Sender) noexcept {
    if (!std::current_exception())
        return;
    auto Report = [this, Sender](Exception& E) {
        try {
            if (OnException)
                OnException(Sender, E);
            else
                ShowException(E);
        } catch (...) {
            ::OutputDebugStringA("An exception handler raised an exception");
        }
    };
    try {
        throw;
    } catch (const EAbort&) {
    } catch (Exception& E) {
        Report(E);
    } catch (const std::exception& E) {
        Exception Wrapped(E.what());
        Report(Wrapped);
    } catch (...) {
        Exception Wrapped("Unknown exception");
        Report(Wrapped);
    }
}

void TApplication::ShowException(const Exception& E) {
    if (fShower) {
        fShower(E);
        return;
    }
    // A message that ends in a letter or digit gets its period; the last byte is compared unsigned,
    // so that a letter of the upper half of the code page counts too.
    AnsiString Text = E.Message();
    if (!Text.empty() && static_cast<unsigned char>(Text.back()) > '.')
        Text += '.';
    MessageBox(Text, fTitle, MB_OK | MB_ICONSTOP);
}

HWND TApplication::DialogOwner() {
    return Screen->ActiveForm() && Screen->ActiveForm()->HandleAllocated() ? Screen->ActiveForm()->Handle() : Handle();
}

int TApplication::MessageBox(const AnsiString& Text, const AnsiString& Caption, unsigned Flags) {
    HWND Owner = DialogOwner();
    TDialogCall Call{dkMessageBox, nullptr, Caption, Text, Flags, {}};
    return RunModalDialog(Call, [&] { return ::MessageBoxA(Owner, Text.c_str(), Caption.c_str(), Flags); });
}

// --- Hints ---------------------------------------------------------------------------------------------

AnsiString TApplication::GetShortHint(const AnsiString& Hint) {
    auto Bar = Hint.find('|');
    return Bar == AnsiString::npos ? Hint : Hint.substr(0, Bar);
}

AnsiString TApplication::GetLongHint(const AnsiString& Hint) {
    auto Bar = Hint.find('|');
    return Bar == AnsiString::npos ? Hint : Hint.substr(Bar + 1);
}

void TApplication::SetHint(const AnsiString& Value) {
    if (fHint == Value)
        return;
    fHint = Value;
    if (OnHint)
        OnHint(this);
}

void TApplication::SetShowHint(bool Value) {
    fShowHint = Value;
    if (!Value)
        CancelHint();
}

void TApplication::DoMouseIdle() {
    POINT P;
    ::GetCursorPos(&P);
    TControl* Control = FindDragTarget({P.x, P.y}, true);
    if (Control && Control == fHintControl) {
        // A control whose parts have hints of their own changes its text as the mouse moves over them.
        SetHint(GetLongHint(Control->Hint()));
        if (!fHintShowing || fHintCursorRect.Contains({P.x, P.y}))
            return;
    }
    CancelHint();
    SetHintControl(Control);
    SetHint(Control ? GetLongHint(Control->Hint()) : AnsiString());
    // The text may come from the control's answer to CM_HINTSHOW alone, so an empty hint still waits.
    if (Control && fShowHint && Control->ShowHint())
        StartHintTimer(fHintPause);
}

void TApplication::StartHintTimer(int Delay) {
    ::SetTimer(Handle(), HintTimerId, static_cast<UINT>(std::max(Delay, 1)), nullptr);
    fHintTimerRunning = true;
}

void TApplication::StopHintTimer() {
    if (fHintTimerRunning && fHandle)
        ::KillTimer(fHandle, HintTimerId);
    fHintTimerRunning = false;
}

void TApplication::HintTimerExpired() {
    StopHintTimer();
    if (fHintShowing) {
        CancelHint();
        return;
    }
    POINT P;
    ::GetCursorPos(&P);
    ActivateHint({P.x, P.y});
    if (fHintShowing)
        StartHintTimer(fHintHidePause);
}

namespace {

TRect HintPlace(TPoint CursorPos, int Width, int Height) {
    // Below the cursor, moved back into the work area at its right edge and put above the cursor at its
    // bottom, so that no part of the hint is off the screen.
    const TRect Area = Screen->WorkAreaRect();
    int Left = std::max(std::min(CursorPos.X, Area.Right - Width), Area.Left);
    int Top = CursorPos.Y + ::GetSystemMetrics(SM_CYCURSOR);
    if (Top + Height > Area.Bottom)
        Top = CursorPos.Y - Height;
    return Bounds(Left, std::max(Top, Area.Top), Width, Height);
}

} // namespace

void TApplication::ActivateHint(TPoint CursorPos) {
    if (!fShowHint || !fHintControl || !fHintControl->ShowHint())
        return;
    THintInfo Info;
    Info.HintControl = fHintControl;
    Info.CursorPos = fHintControl->ScreenToClient(CursorPos);
    Info.CursorRect = fHintControl->ClientRect();
    Info.HintStr = GetShortHint(fHintControl->Hint());
    if (fHintControl->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&Info)) != 0 || Info.HintStr.empty())
        return;
    if (!fHintWindow)
        fHintWindow = new THintWindow(this);
    fHintWindow->SetColor(fHintColor);
    TRect R = fHintWindow->CalcHintRect(Screen->Width(), Info.HintStr);
    fHintWindow->ActivateHint(HintPlace(CursorPos, R.Width(), R.Height()), Info.HintStr);
    const TPoint TopLeft = fHintControl->ClientToScreen(Info.CursorRect.TopLeft());
    fHintCursorRect = Bounds(TopLeft.X, TopLeft.Y, Info.CursorRect.Width(), Info.CursorRect.Height());
    fHintShowing = true;
}

void TApplication::CancelHint() {
    StopHintTimer();
    if (fHintWindow)
        fHintWindow->ReleaseHandle();
    fHintShowing = false;
    SetHintControl(nullptr);
}

// The control under the mouse is held with a free notification: the click that frees it (a dialog's button) can
// come before the hint pause ends, and the pause then ends in a modal loop that runs no idle work.
void TApplication::SetHintControl(TControl* Control) {
    if (fHintControl == Control)
        return;
    if (fHintControl)
        fHintControl->RemoveFreeNotification(this);
    fHintControl = Control;
    if (fHintControl)
        fHintControl->FreeNotification(this);
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
    if (Operation == opRemove) {
        if (AComponent == fHintWindow)
            fHintWindow = nullptr;
        if (AComponent == fHintControl)
            CancelHint();
    }
    inherited::Notification(AComponent, Operation);
}

// --- THintWindow ------------------------------------------------------------------------------------------

THintWindow::THintWindow(TComponent* AOwner) : TCustomControl(AOwner) {
    SetVisible(false);
    SetColor(clInfoBk);
}

void THintWindow::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    Params.Style = WS_POPUP | WS_BORDER;
    Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    Params.WndParent = Application->Handle();
    Params.WindowClass.style |= CS_SAVEBITS;
}

TRect THintWindow::CalcHintRect(int MaxWidth, const AnsiString& AHint) {
    detail::TScreenDC ScreenDC;
    HGDIOBJ Old = ::SelectObject(ScreenDC, Font()->Handle());
    RECT R{0, 0, MaxWidth, 0};
    ::DrawTextA(ScreenDC, AHint.c_str(), static_cast<int>(AHint.size()), &R,
                DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    ::SelectObject(ScreenDC, Old);
    // Room for the border and a margin around the text.
    return Rect(0, 0, R.right + 6, R.bottom + 4);
}

void THintWindow::ActivateHint(TRect Rect, const AnsiString& AHint) {
    SetText(AHint);
    SetBoundsRect(Rect);
    ::SetWindowPos(Handle(), HWND_TOPMOST, Rect.Left, Rect.Top, Rect.Width(), Rect.Height(),
                   SWP_SHOWWINDOW | SWP_NOACTIVATE);
    Invalidate();
    Update();
}

void THintWindow::ReleaseHandle() {
    DestroyHandle();
}

void THintWindow::Paint() {
    TRect R = ClientRect();
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(R);
    HDC DC = Canvas()->Handle();
    HGDIOBJ OldFont = ::SelectObject(DC, Font()->Handle());
    ::SetBkMode(DC, TRANSPARENT);
    ::SetTextColor(DC, SysColorToRGB(clInfoText));
    RECT Text{R.Left + 2, R.Top + 2, R.Right - 2, R.Bottom - 2};
    AnsiString Caption = this->Caption();
    ::DrawTextA(DC, Caption.c_str(), static_cast<int>(Caption.size()), &Text, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    ::SelectObject(DC, OldFont);
}

// --- TScreen -----------------------------------------------------------------------------------------

namespace {

struct TSystemCursor {
    TCursor Shape;
    const char* Id;
};

const TSystemCursor SystemCursors[] = {
    {crDefault, IDC_ARROW},
    {crArrow, IDC_ARROW},
    {crCross, IDC_CROSS},
    {crIBeam, IDC_IBEAM},
    {crSizeNESW, IDC_SIZENESW},
    {crSizeNS, IDC_SIZENS},
    {crSizeNWSE, IDC_SIZENWSE},
    {crSizeWE, IDC_SIZEWE},
    {crUpArrow, IDC_UPARROW},
    {crHourGlass, IDC_WAIT},
    {crDrag, IDC_ARROW}, // when the drawn cursor cannot be made
    {crNoDrop, IDC_NO},
    {crHSplit, IDC_SIZEWE},
    {crVSplit, IDC_SIZENS},
    {crMultiDrag, IDC_ARROW}, // likewise
    {crSQLWait, IDC_WAIT},
    {crNo, IDC_NO},
    {crAppStart, IDC_APPSTARTING},
    {crHelp, IDC_HELP},
    {crHandPoint, IDC_HAND},
    {crSizeAll, IDC_SIZEALL},
};

// The drag cursors have no system shape: an arrow carrying one page (a move) or a stack of pages (a copy),
// so the user sees what a drop will do. The masks are drawn into one monochrome bitmap, the AND mask
// above the XOR mask: outside the shapes the screen shows through, inside they are white with black edges.
HCURSOR MakeDragCursor(int Pages) {
    constexpr int Size = 32;
    HBITMAP Masks = ::CreateBitmap(Size, Size * 2, 1, 1, nullptr);
    if (!Masks)
        return nullptr;
    {
        TMemoryDC DC(Masks);
        detail::TDCStateGuard State(DC);
        ::SelectObject(DC, ::GetStockObject(BLACK_PEN));
        ::PatBlt(DC, 0, 0, Size, Size, WHITENESS);
        ::PatBlt(DC, 0, Size, Size, Size, BLACKNESS);
        auto DrawShapes = [&DC, Pages](int Top, int FillBrush) {
            ::SelectObject(DC, ::GetStockObject(FillBrush));
            const POINT Arrow[] = {{0, Top},      {0, Top + 16}, {4, Top + 12}, {7, Top + 18},
                                   {9, Top + 17}, {6, Top + 11}, {11, Top + 11}};
            ::Polygon(DC, Arrow, static_cast<int>(std::size(Arrow)));
            for (int Page = Pages - 1; Page >= 0; --Page) // the front page last
                ::Rectangle(DC, 12 + 3 * Page, Top + 18 - 3 * Page, 22 + 3 * Page, Top + 30 - 3 * Page);
        };
        DrawShapes(0, BLACK_BRUSH);
        DrawShapes(Size, WHITE_BRUSH);
    }
    ICONINFO Info{FALSE, 0, 0, Masks, nullptr};
    HCURSOR Cursor = ::CreateIconIndirect(&Info);
    ::DeleteObject(Masks);
    return Cursor;
}

} // namespace

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {
    detail::TScreenDC ScreenDC;
    fPixelsPerInch = ::GetDeviceCaps(ScreenDC, LOGPIXELSY);
}

TScreen::~TScreen() {
    for (auto& [Shape, Handle] : fCursorList)
        ::DestroyCursor(Handle);
}

TCustomForm* TScreen::Forms(int Index) const {
    if (Index < 0 || Index >= FormCount())
        throw EListError(Format("List index out of bounds (%d)", {Index}));
    return fForms[static_cast<std::size_t>(Index)];
}

void TScreen::AddForm(TCustomForm* Form) {
    fForms.push_back(Form);
}

void TScreen::RemoveForm(TCustomForm* Form) {
    fForms.erase(std::remove(fForms.begin(), fForms.end(), Form), fForms.end());
    if (fActiveForm == Form) {
        fActiveForm = nullptr;
        fActiveControl = nullptr;
    }
}

void TScreen::SetActiveForm(TCustomForm* Form) {
    fActiveForm = Form;
    fActiveControl = Form ? Form->ActiveControl() : nullptr;
}

void TScreen::SetActiveControl(TWinControl* Control) {
    fActiveControl = Control;
}

void TScreen::SetCursor(TCursor Value) {
    fCursor = Value;
    if (Value != crDefault) {
        ::SetCursor(Cursors(Value));
        return;
    }
    POINT P;
    ::GetCursorPos(&P);
    HWND Window = ::WindowFromPoint(P);
    if (Window && FindControl(Window)) {
        LRESULT Hit = ::SendMessageA(Window, WM_NCHITTEST, 0, MAKELPARAM(P.x, P.y));
        ::SendMessageA(Window, WM_SETCURSOR, reinterpret_cast<WPARAM>(Window), MAKELPARAM(Hit, WM_MOUSEMOVE));
    }
}

HCURSOR TScreen::Cursors(TCursor Index) {
    for (auto& [Shape, Handle] : fCursorList)
        if (Shape == Index)
            return Handle;
    if (Index == crNone)
        return nullptr;
    if (Index == crDrag || Index == crMultiDrag)
        if (HCURSOR Drawn = MakeDragCursor(Index == crDrag ? 1 : 3)) {
            fCursorList.emplace_back(Index, Drawn);
            return Drawn;
        }
    for (const TSystemCursor& System : SystemCursors)
        if (System.Shape == Index)
            return SystemCursor(System.Id);
    return SystemCursor(IDC_ARROW);
}

HCURSOR TScreen::SystemCursor(const char* Id) {
    // Every LoadCursor checks the display settings under Wine (three server requests), even for a cursor it has
    // loaded before, and the cursor is asked for at every mouse move over a control with a shape of its own.
    for (const auto& [Loaded, Handle] : fSystemCursors)
        if (Loaded == Id)
            return Handle;
    HCURSOR Handle = ::LoadCursorA(nullptr, Id);
    if (Handle)
        fSystemCursors.emplace_back(Id, Handle);
    return Handle;
}

void TScreen::SetCursors(TCursor Index, HCURSOR Handle) {
    auto Found = std::find_if(fCursorList.begin(), fCursorList.end(),
                              [Index](const auto& Entry) { return Entry.first == Index; });
    if (Found != fCursorList.end()) {
        // Setting the same handle again must not destroy the cursor that stays in use.
        if (Found->second == Handle)
            return;
        ::DestroyCursor(Found->second);
        fCursorList.erase(Found);
    }
    // A null handle removes the cursor: the shape falls back to its standard one, not to no cursor at all.
    if (Handle)
        fCursorList.emplace_back(Index, Handle);
}

namespace {

struct TFontFamilies {
    TStringList* Names;
    TDeferredException Failure;
};

int CALLBACK CollectFontFamily(const LOGFONTA* Font, const TEXTMETRICA*, DWORD, LPARAM Data) {
    auto* Families = reinterpret_cast<TFontFamilies*>(Data);
    return Families->Failure.Run([Families, Font] {
        if (Font->lfFaceName[0] != '@' && Families->Names->IndexOf(Font->lfFaceName) < 0)
            Families->Names->Add(Font->lfFaceName);
    });
}

} // namespace

TStrings* TScreen::Fonts() {
    if (!fFonts) {
        // Kept only when complete: a failed enumeration is tried again by the next call.
        auto Names = std::make_unique<TStringList>();
        TFontFamilies Families{Names.get(), {}};
        detail::TScreenDC ScreenDC;
        LOGFONTA Query{};
        Query.lfCharSet = DEFAULT_CHARSET;
        ::EnumFontFamiliesExA(ScreenDC, &Query, &CollectFontFamily, reinterpret_cast<LPARAM>(&Families), 0);
        Families.Failure.RethrowIfFailed();
        Names->Sort();
        fFonts = std::move(Names);
    }
    return fFonts.get();
}

namespace {

// Without the application window nothing hears of a change of the display: the facts are asked for every time.
bool ScreenFactsMayBeKept() noexcept {
    return Application && Application->HandleAllocated();
}

} // namespace

int TScreen::KeptMetric(int Index) const noexcept {
    for (const auto& [Kept, Value] : fKeptMetrics)
        if (Kept == Index)
            return Value;
    const int Value = fReadings.Metric ? fReadings.Metric(Index) : ::GetSystemMetrics(Index);
    if (ScreenFactsMayBeKept())
        fKeptMetrics.emplace_back(Index, Value);
    return Value;
}

int TScreen::Width() const noexcept {
    return KeptMetric(SM_CXSCREEN);
}

int TScreen::Height() const noexcept {
    return KeptMetric(SM_CYSCREEN);
}

int TScreen::MonitorCount() const noexcept {
    return KeptMetric(SM_CMONITORS);
}

TRect TScreen::DesktopRect() const noexcept {
    return Bounds(KeptMetric(SM_XVIRTUALSCREEN), KeptMetric(SM_YVIRTUALSCREEN), KeptMetric(SM_CXVIRTUALSCREEN),
                  KeptMetric(SM_CYVIRTUALSCREEN));
}

TRect TScreen::WorkAreaRect() const noexcept {
    if (fWorkAreaOverride)
        return *fWorkAreaOverride;
    if (fKeptWorkArea)
        return *fKeptWorkArea;
    RECT R{};
    const bool Read = fReadings.WorkArea ? fReadings.WorkArea(R) : ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &R, 0);
    const TRect Area = Read ? Rect(R.left, R.top, R.right, R.bottom) : Rect(0, 0, Width(), Height());
    if (ScreenFactsMayBeKept())
        fKeptWorkArea = Area;
    return Area;
}

TRect TScreen::WorkAreaNearest(const TRect& R) const noexcept {
    if (fWorkAreaOverride || MonitorCount() <= 1)
        return WorkAreaRect();
    const RECT Area{R.Left, R.Top, R.Right, R.Bottom};
    MONITORINFO Info{};
    Info.cbSize = sizeof Info;
    if (!::GetMonitorInfoA(::MonitorFromRect(&Area, MONITOR_DEFAULTTONEAREST), &Info))
        return WorkAreaRect();
    return Rect(Info.rcWork.left, Info.rcWork.top, Info.rcWork.right, Info.rcWork.bottom);
}

void TScreen::SetSystemReadings(TSystemReadings Value) {
    fReadings = std::move(Value);
    DisplayChanged();
}

void TScreen::DisplayChanged() noexcept {
    fKeptMetrics.clear();
    fKeptWorkArea.reset();
}

TScreenCursorGuard::TScreenCursorGuard(TCursor Cursor)
    : fRestore([Cursor] { Screen->SetCursor(Cursor); }, TRestore{Screen->Cursor()}) {}

void TScreenCursorGuard::TRestore::operator()() const {
    Screen->SetCursor(Saved);
}

// --- TMouse ----------------------------------------------------------------------------------------

int TMouse::WheelScrollLines() const noexcept {
    if (fWheelScrollLines)
        return *fWheelScrollLines;
    UINT Lines = 3;
    ::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &Lines, 0);
    return Lines == WHEEL_PAGESCROLL ? -1 : static_cast<int>(Lines);
}

TPoint TMouse::CursorPos() const noexcept {
    POINT P{};
    ::GetCursorPos(&P);
    return {P.x, P.y};
}

void TMouse::SetCursorPos(TPoint Value) noexcept {
    ::SetCursorPos(Value.X, Value.Y);
}

HWND TMouse::Capture() const noexcept {
    return ::GetCapture();
}

void TMouse::SetCapture(HWND Value) noexcept {
    if (Value)
        ::SetCapture(Value);
    else
        ::ReleaseCapture();
}
