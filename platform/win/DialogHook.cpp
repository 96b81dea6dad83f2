// The dialogs' test hook: sessions of modal dialogs, the watch for their windows, and the driving helpers.
#include "platform/win/DialogHook.h"

#include "platform/core/Format.h"
#include "platform/win/ExceptionSink.h"
#include "platform/win/MessageWindow.h"

#include <commctrl.h>

#include <algorithm>
#include <deque>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

std::optional<TDialogTestHook> gHook;

// One dialog being shown under the hook. Sessions nest (a dialog's button may open a message box); the window
// watch serves the innermost.
struct TSession {
    unsigned Serial = 0;
    TDialogCall* Call = nullptr;
    HWND StartActive = nullptr;
    std::vector<HWND> Driven;
    bool ClosedByHook = false;
    bool Unanswered = false;
};

// A modeless dialog waiting for its one Drive call.
struct TModelessDrive {
    unsigned Serial = 0;
    TDialogCall Call;
};

// A step of a Drive, to run in the session of the dialog it drives.
struct TDriveStep {
    unsigned Serial = 0;
    std::function<void()> Step;
};

std::vector<TSession*> gSessions;
std::vector<TModelessDrive> gModeless;
// In the order they were posted, as their messages come.
std::deque<TDriveStep> gSteps;
// The session of the step running now (it may handle messages itself); 0 for none.
unsigned gStepRunning = 0;
// Checks for a dialog left open, put off while steps of its session are to run: made again after the next step.
std::vector<std::pair<unsigned, HWND>> gChecksAfterStep;
unsigned gNextSerial = 1;
HHOOK gActivationHook = nullptr;

constexpr UINT WM_DRIVE = WM_APP + 1;
constexpr UINT WM_CHECK_CLOSED = WM_APP + 2;
constexpr UINT WM_DRIVE_STEP = WM_APP + 3;

HWND DriverWindowHandle();

TSession* FindSession(unsigned Serial) noexcept {
    auto Found =
        std::find_if(gSessions.begin(), gSessions.end(), [Serial](TSession* S) { return S->Serial == Serial; });
    return Found == gSessions.end() ? nullptr : *Found;
}

void CloseAsCancelled(TSession& Session, HWND Window) {
    Session.ClosedByHook = true;
    ::SendMessageA(Window, WM_CLOSE, 0, 0);
}

// Calls the hook's Drive; false when the hook has none.
bool CallDrive(const TDialogCall& Call, HWND Window, int Depth) {
    if (!gHook || !gHook->Drive)
        return false;
    GuardCallback(Call.Source, [&] { gHook->Drive(Call, Window, Depth); });
    return true;
}

void DriveModal(TSession& Session, HWND Window) {
    // A dialog becomes active before its loop shows it; the test sees it as the user would.
    if (!::IsWindowVisible(Window))
        ::ShowWindow(Window, SW_SHOW);
    // The window's place among the session's windows, not their count: more may have become active while its
    // drive request waited in the queue.
    const auto Depth = std::find(Session.Driven.begin(), Session.Driven.end(), Window) - Session.Driven.begin();
    if (!CallDrive(*Session.Call, Window, static_cast<int>(Depth))) {
        Session.Unanswered = true;
        CloseAsCancelled(Session, Window);
    }
}

// Once what Drive posted has been handled, a window of a running session that is still shown was left open,
// unless a step of its Drive is still to run (checked again after the next step) or a window it opened since is
// still up (its prompt, waiting for its own Drive): then it is checked again later.
void CheckClosed(TSession& Session, HWND Window) {
    if (!::IsWindowVisible(Window))
        return;
    if (gStepRunning == Session.Serial ||
        std::any_of(gSteps.begin(), gSteps.end(), [&](const TDriveStep& S) { return S.Serial == Session.Serial; })) {
        gChecksAfterStep.emplace_back(Session.Serial, Window);
        return;
    }
    auto Later = std::find(Session.Driven.begin(), Session.Driven.end(), Window);
    if (Later != Session.Driven.end() &&
        std::any_of(Later + 1, Session.Driven.end(), [](HWND W) { return ::IsWindowVisible(W) != FALSE; })) {
        ::PostMessageA(DriverWindowHandle(), WM_CHECK_CLOSED, Session.Serial, reinterpret_cast<LPARAM>(Window));
        return;
    }
    CloseAsCancelled(Session, Window);
}

void DriveModeless(unsigned Serial, HWND Window) {
    auto Found = std::find_if(gModeless.begin(), gModeless.end(),
                              [Serial](const TModelessDrive& M) { return M.Serial == Serial; });
    if (Found == gModeless.end())
        return;
    const TDialogCall Call = std::move(Found->Call);
    gModeless.erase(Found);
    CallDrive(Call, Window, 0);
}

void RunNextStep() {
    if (gSteps.empty())
        return;
    const TDriveStep Next = std::move(gSteps.front());
    gSteps.pop_front();
    if (FindSession(Next.Serial)) {
        const TValueScope Running(gStepRunning, Next.Serial);
        GuardCallback(nullptr, Next.Step);
    }
    for (const auto& [Serial, Window] : std::exchange(gChecksAfterStep, {}))
        ::PostMessageA(DriverWindowHandle(), WM_CHECK_CLOSED, Serial, reinterpret_cast<LPARAM>(Window));
}

LRESULT CALLBACK DriverWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Msg == WM_DRIVE_STEP) {
        RunNextStep();
        return 0;
    }
    if (Msg != WM_DRIVE && Msg != WM_CHECK_CLOSED)
        return ::DefWindowProcA(Wnd, Msg, WParam, LParam);
    const auto Serial = static_cast<unsigned>(WParam);
    auto* Window = reinterpret_cast<HWND>(LParam);
    if (!::IsWindow(Window))
        return 0;
    // A message left in the queue by a session that has ended finds no session and is dropped.
    TSession* Session = FindSession(Serial);
    if (Msg == WM_CHECK_CLOSED) {
        if (Session)
            CheckClosed(*Session, Window);
    } else if (Session) {
        DriveModal(*Session, Window);
        // Posted behind whatever Drive posted, so it runs once that has been handled.
        if (::IsWindow(Window))
            ::PostMessageA(Wnd, WM_CHECK_CLOSED, WParam, LParam);
    } else {
        DriveModeless(Serial, Window);
    }
    return 0;
}

// A message-only window of the thread that receives the posted drive requests from any message loop, the
// dialogs' own included.
HWND DriverWindowHandle() {
    static HWND Window = [] {
        HWND Made = CreateMessageWindow("TDialogHookDriver", &DriverWndProc);
        if (!Made)
            throw EOutOfResources("Cannot create the dialog hook's window");
        return Made;
    }();
    return Window;
}

void RequestDrive(TSession& Session, HWND Window) {
    Session.Driven.push_back(Window);
    ::PostMessageA(DriverWindowHandle(), WM_DRIVE, Session.Serial, reinterpret_cast<LPARAM>(Window));
}

// Each window that becomes active while a dialog runs is one of its windows, except the one that was active when
// it started (its owner coming back) and those already driven (a dialog active again after its prompt closed).
LRESULT CALLBACK WatchActivation(int Code, WPARAM WParam, LPARAM LParam) {
    if (Code == HCBT_ACTIVATE && !gSessions.empty()) {
        TSession& Session = *gSessions.back();
        auto* Window = reinterpret_cast<HWND>(WParam);
        // Under Wine the activation can pass to no window at all, when another program takes the foreground.
        if (Window && Window != Session.StartActive &&
            std::find(Session.Driven.begin(), Session.Driven.end(), Window) == Session.Driven.end())
            GuardCallback(nullptr, [&] { RequestDrive(Session, Window); });
    }
    return ::CallNextHookEx(nullptr, Code, WParam, LParam);
}

// Registers a session; the activation watch is installed while any session runs.
void StartSession(TSession& Session, TDialogCall& Call) {
    DriverWindowHandle();
    Session.Serial = gNextSerial++;
    Session.Call = &Call;
    // A hidden window can still be the active one (a form whose previous showing just ended, with no other
    // window to take over): it is no owner coming back, and when it is this dialog again it must be driven.
    HWND Active = ::GetActiveWindow();
    Session.StartActive = ::IsWindowVisible(Active) ? Active : nullptr;
    if (gSessions.empty()) {
        gActivationHook = ::SetWindowsHookExA(WH_CBT, &WatchActivation, nullptr, ::GetCurrentThreadId());
        if (!gActivationHook)
            throw EOutOfResources("Cannot watch the dialog's windows");
    }
    gSessions.push_back(&Session);
}

void EndSession(TSession& Session) {
    gSessions.erase(std::remove(gSessions.begin(), gSessions.end(), &Session), gSessions.end());
    if (gSessions.empty() && gActivationHook) {
        ::UnhookWindowsHookEx(gActivationHook);
        gActivationHook = nullptr;
    }
}

AnsiString KindName(TDialogKind Kind) {
    static const char* const Names[] = {"message box",  "message dialog", "input box",     "form",
                                        "open dialog",  "save dialog",    "colour dialog", "font dialog",
                                        "find dialog",  "replace dialog", "print dialog",  "printer set-up dialog",
                                        "folder dialog"};
    static_assert(std::size(Names) == dkBrowseFolder + 1);
    return Names[Kind];
}

bool CanBeActivated(HWND Window) noexcept {
    return ::IsWindow(Window) && ::IsWindowVisible(Window) && ::IsWindowEnabled(Window);
}

// The windows that were active when the running modal dialogs opened, innermost last.
std::vector<HWND> gActiveBeforeDialogs;
HHOOK gHandBackHook = nullptr;

// A modal dialog's window that goes away while it is the active one first hands the activation back to the window
// that was active before (enabled again by then), so the keyboard focus moves from window to window and never
// leaves with the hidden one. Left to the system, the dialog is hidden first: under Wine without a window manager
// the X server then puts the keyboard focus on the root window, Wine's activation of the owner just after can lose
// against that, and Wine, reading the focus events of the dialog's short life late and finding the focus outside
// the program, gives the foreground to the desktop: every key typed after the dialog is lost.
LRESULT CALLBACK HandActivationBack(int Code, WPARAM WParam, LPARAM LParam) {
    const auto* Sent = reinterpret_cast<const CWPSTRUCT*>(LParam);
    if (Code == HC_ACTION && Sent->message == WM_WINDOWPOSCHANGING && !gActiveBeforeDialogs.empty() &&
        (reinterpret_cast<const WINDOWPOS*>(Sent->lParam)->flags & SWP_HIDEWINDOW) &&
        Sent->hwnd == ::GetActiveWindow()) {
        HWND Before = gActiveBeforeDialogs.back();
        if (Before != Sent->hwnd && CanBeActivated(Before))
            GuardCallback(nullptr, [Before] { ::SetActiveWindow(Before); });
    }
    return ::CallNextHookEx(nullptr, Code, WParam, LParam);
}

void StartHandingBack(HWND Active) {
    if (gActiveBeforeDialogs.empty()) {
        gHandBackHook = ::SetWindowsHookExA(WH_CALLWNDPROC, &HandActivationBack, nullptr, ::GetCurrentThreadId());
        if (!gHandBackHook)
            throw EOutOfResources("Cannot watch the end of the dialog");
    }
    gActiveBeforeDialogs.push_back(Active);
}

void StopHandingBack() noexcept {
    gActiveBeforeDialogs.pop_back();
    if (gActiveBeforeDialogs.empty() && gHandBackHook) {
        ::UnhookWindowsHookEx(gHandBackHook);
        gHandBackHook = nullptr;
    }
}

// The window and the control that had the keyboard before a dialog get it back when it closes. Left to the
// system and the window manager, the focus may go nowhere, and keys then reach nothing until the user clicks.
void GiveKeyboardBack(HWND Active, HWND Focus) {
    if (!CanBeActivated(Active))
        return;
    // The system first takes in the input events of the dialog's life that it has not read yet: under Wine a
    // focus change of the dialog's window read after the dialog ended gives the foreground to the desktop, and the
    // foreground is checked only after that.
    ::MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, 0);
    if (::GetForegroundWindow() != Active)
        ::SetForegroundWindow(Active);
    if (::GetActiveWindow() != Active)
        ::SetActiveWindow(Active);
    if (::IsWindow(Focus) && ::GetFocus() != Focus && ::GetAncestor(Focus, GA_ROOT) == Active)
        ::SetFocus(Focus);
}

} // namespace

TDialogHookScope::TDialogHookScope(TDialogTestHook Hook) : fInstalled(gHook, std::move(Hook)) {}

int RunModalDialog(TDialogCall& Call, const std::function<int()>& Show) {
    HWND Active = ::GetActiveWindow();
    const TScopeGuard KeyboardBack([Active, Focus = ::GetFocus()] { GiveKeyboardBack(Active, Focus); });
    const TScopeGuard HandingBack([Active] { StartHandingBack(Active); }, [] { StopHandingBack(); });
    if (!gHook)
        return Show();
    if (gHook->Answer) {
        std::optional<int> Answer;
        GuardCallback(Call.Source, [&] { Answer = gHook->Answer(Call); });
        if (Answer)
            return *Answer;
    }
    TSession Session;
    int Result;
    {
        const TScopeGuard Running([&] { StartSession(Session, Call); }, [&] { EndSession(Session); });
        Result = Show();
    }
    // The text goes into the message: an unexpected box in a test run is often a fault of the machine or the
    // run, and its text is the only trace of it.
    if (Session.Unanswered)
        throw EDialogHookError(
            Format("The test hook has no answer for the %s \"%s\"%s",
                   {KindName(Call.Kind), Call.Caption, Call.Text.empty() ? AnsiString() : ": " + Call.Text}));
    if (Session.ClosedByHook)
        throw EDialogHookError(Format("The test hook left the %s \"%s\" open", {KindName(Call.Kind), Call.Caption}));
    return Result;
}

void PostDriveStep(std::function<void()> Step) {
    if (gSessions.empty())
        throw EDialogHookError("A drive step was posted while no dialog is shown");
    gSteps.push_back({gSessions.back()->Serial, std::move(Step)});
    if (!::PostMessageA(DriverWindowHandle(), WM_DRIVE_STEP, 0, 0)) {
        gSteps.pop_back();
        throw EOutOfResources("Cannot post the drive step");
    }
}

void AnnounceModelessDialog(const TDialogCall& Call, HWND Window) {
    if (!gHook || !gHook->Drive || !Window)
        return;
    // The dialog is up already, so no activation watch is needed: Drive runs once, from the message loop.
    const unsigned Serial = gNextSerial++;
    gModeless.push_back({Serial, Call});
    if (!::PostMessageA(DriverWindowHandle(), WM_DRIVE, Serial, reinterpret_cast<LPARAM>(Window)))
        gModeless.pop_back();
}

// ---- driving helpers ----------------------------------------------------------------------------------

namespace {

struct TItemSearch {
    int Id;
    HWND Found = nullptr;
};

BOOL CALLBACK FindItem(HWND Window, LPARAM Data) {
    auto* Search = reinterpret_cast<TItemSearch*>(Data);
    if (::GetDlgCtrlID(Window) != Search->Id)
        return TRUE;
    Search->Found = Window;
    return FALSE;
}

HWND RequireItem(HWND Dialog, int Id) {
    HWND Item = DialogItem(Dialog, Id);
    if (!Item)
        throw EDialogHookError(Format("The dialog \"%s\" has no control %d", {WindowCaption(Dialog), Id}));
    return Item;
}

void NotifyParent(HWND Item, int Code) {
    ::SendMessageA(::GetParent(Item), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(Item), Code),
                   reinterpret_cast<LPARAM>(Item));
}

bool HasClass(HWND Window, const char* ClassName) {
    char Name[64] = {};
    ::GetClassNameA(Window, Name, sizeof(Name));
    return ::lstrcmpiA(Name, ClassName) == 0;
}

} // namespace

HWND DialogItem(HWND Dialog, int Id) noexcept {
    if (HWND Direct = ::GetDlgItem(Dialog, Id))
        return Direct;
    TItemSearch Search{Id};
    ::EnumChildWindows(Dialog, &FindItem, reinterpret_cast<LPARAM>(&Search));
    return Search.Found;
}

AnsiString DialogItemText(HWND Dialog, int Id) {
    return WindowCaption(RequireItem(Dialog, Id));
}

namespace {

// The window that takes a control's typed text: an extended combo box (the file name of the file dialogs) holds
// its text in its edit.
HWND TypedTextWindow(HWND Dialog, int Id) {
    HWND Item = RequireItem(Dialog, Id);
    if (HasClass(Item, WC_COMBOBOXEXA))
        if (auto* Edit = reinterpret_cast<HWND>(::SendMessageA(Item, CBEM_GETEDITCONTROL, 0, 0)))
            return Edit;
    return Item;
}

void TellTextChanged(HWND Item) {
    if (HasClass(Item, "ComboBox"))
        NotifyParent(Item, CBN_EDITCHANGE);
}

} // namespace

void SetDialogItemText(HWND Dialog, int Id, const AnsiString& Text) {
    HWND Item = TypedTextWindow(Dialog, Id);
    ::SendMessageA(Item, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Text.c_str()));
    TellTextChanged(Item);
}

void SetDialogItemText(HWND Dialog, int Id, std::wstring_view Text) {
    HWND Item = TypedTextWindow(Dialog, Id);
    const std::wstring Terminated(Text);
    ::SendMessageW(Item, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Terminated.c_str()));
    TellTextChanged(Item);
}

void SelectDialogItem(HWND Dialog, int Id, const AnsiString& Text) {
    HWND Item = RequireItem(Dialog, Id);
    const bool Combo = HasClass(Item, "ComboBox");
    const LRESULT Index = ::SendMessageA(Item, Combo ? CB_SELECTSTRING : LB_SELECTSTRING, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(Text.c_str()));
    if (Index < 0)
        throw EDialogHookError(Format("No entry \"%s\" in control %d", {Text, Id}));
    NotifyParent(Item, Combo ? CBN_SELCHANGE : LBN_SELCHANGE);
}

void CheckDialogButton(HWND Dialog, int Id, bool Checked) {
    HWND Item = RequireItem(Dialog, Id);
    ::SendMessageA(Item, BM_SETCHECK, Checked ? BST_CHECKED : BST_UNCHECKED, 0);
    NotifyParent(Item, BN_CLICKED);
}

void ClickDialogButton(HWND Dialog, int Id) {
    // The default buttons of the system's dialogs may be hidden or missing (IDOK of a message box with Yes and
    // No): the command is what the dialog acts on.
    HWND Item = DialogItem(Dialog, Id);
    if (Item && ::IsWindowVisible(Item) && ::IsWindowEnabled(Item))
        ::SendMessageA(Item, BM_CLICK, 0, 0);
    else
        ::SendMessageA(Dialog, WM_COMMAND, MAKEWPARAM(Id, BN_CLICKED), reinterpret_cast<LPARAM>(Item));
}

AnsiString WindowCaption(HWND Window) {
    const int Length = ::GetWindowTextLengthA(Window);
    AnsiString Text(static_cast<std::size_t>(std::max(Length, 0)) + 1, '\0');
    Text.resize(static_cast<std::size_t>(std::max(::GetWindowTextA(Window, Text.data(), Length + 1), 0)));
    return Text;
}
