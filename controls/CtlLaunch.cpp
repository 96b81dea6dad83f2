// The program launcher.
#include "controls/CtlLaunch.h"

#include <mutex>
#include <shellapi.h>

namespace detail {

// What one launch asks the shell for, taken when it is made so that later changes to the launcher do not
// reach a launch under way.
struct TLaunchRequest {
    AnsiString Verb, File, Parameters, Folder;
    int Show;
    DWORD Timeout;
};

// Where launches report: the launcher while it lives (cut by its destructor) and the values of the last launch.
struct TLaunchLink {
    // Recursive because a report runs with the lock held, and its event handler may read ExitCode
    // or InstanceValue, which lock again on the same thread.
    std::recursive_mutex Lock;
    TCtlLauncher* Launcher;
    std::intptr_t Instance = 0;
    unsigned ExitCode = 0;
    // Set only while a launch is being waited for. StartAndWait owns the handle and closes it.
    HANDLE Process = nullptr;

    explicit TLaunchLink(TCtlLauncher* ALauncher) : Launcher(ALauncher) {}

    // Runs Report on the launcher unless it is gone; the launcher's destructor waits for a report under way.
    template <class F> void Tell(F Report) {
        // Held for the whole report and not just the test, so the launcher cannot be destroyed
        // between the two.
        std::lock_guard Guard(Lock);
        if (Launcher)
            Report(*Launcher);
    }
    void Finished() {
        Tell([](TCtlLauncher& L) { L.DoFinished(); });
    }
    void TimedOut() {
        Tell([](TCtlLauncher& L) { L.DoTimeout(); });
    }
    void Failed(unsigned Error) {
        Tell([Error](TCtlLauncher& L) { L.DoError(Error); });
    }
};

namespace {

TLaunchRequest RequestOf(const TCtlLauncher& Launcher) {
    // ShowMode's value is the index here, so the order must follow its enumeration.
    static constexpr int ShowCommands[] = {SW_SHOWNORMAL, SW_SHOWMAXIMIZED, SW_SHOWMINIMIZED, SW_HIDE};
    // The cast turns a Timeout of -1 into 0xFFFFFFFF, which is INFINITE: the wait then has no
    // limit.
    return {Launcher.Action(),
            Launcher.FileName(),
            Launcher.Parameters(),
            Launcher.StartDir(),
            ShowCommands[static_cast<int>(Launcher.ShowMode())],
            static_cast<DWORD>(Launcher.Timeout())};
}

// Null lets the shell choose: the default verb, no parameters, the current folder. The pointer is
// into Text, which must outlive the call.
const char* TextOrNull(const AnsiString& Text) {
    return Text.empty() ? nullptr : Text.c_str();
}

// Runs one launch from start to report on the calling thread, be it the launch thread or the one
// that called LaunchAndWait, and the events fire on that thread too. The lock is taken only around
// the shared fields and never during the wait, so the launcher can be read or destroyed meanwhile.
void StartAndWait(const TLaunchRequest& Request, TLaunchLink& Link) {
    {
        std::lock_guard Guard(Link.Lock);
        Link.Instance = 0;
        Link.ExitCode = 0;
        Link.Process = nullptr;
    }
    SHELLEXECUTEINFOA Info{};
    Info.cbSize = sizeof(Info);
    // The first flag makes the shell hand over the process handle, which must then be closed here;
    // the last keeps the shell from showing its own error box, so a failure is told through Failed
    // alone.
    Info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_DDEWAIT | SEE_MASK_FLAG_NO_UI;
    Info.lpVerb = TextOrNull(Request.Verb);
    Info.lpFile = Request.File.c_str();
    Info.lpParameters = TextOrNull(Request.Parameters);
    Info.lpDirectory = TextOrNull(Request.Folder);
    Info.nShow = Request.Show;
    if (!::ShellExecuteExA(&Info)) {
        // After a failure hInstApp holds the shell's error code, such as 2 for a file not found.
        const auto Error = static_cast<unsigned>(reinterpret_cast<std::intptr_t>(Info.hInstApp));
        Link.Failed(Error);
        return;
    }
    {
        std::lock_guard Guard(Link.Lock);
        Link.Instance = reinterpret_cast<std::intptr_t>(Info.hInstApp);
        Link.Process = Info.hProcess;
    }
    // No process (a running program took the document) makes the wait fail, which is reported as an error.
    const DWORD Outcome = ::WaitForSingleObject(Info.hProcess, Request.Timeout);
    // Taken straight after the wait, before the calls below can change it.
    const DWORD Error = ::GetLastError();
    DWORD Code = 0;
    if (Outcome == WAIT_OBJECT_0)
        ::GetExitCodeProcess(Info.hProcess, &Code);
    if (Info.hProcess)
        ::CloseHandle(Info.hProcess);
    {
        std::lock_guard Guard(Link.Lock);
        Link.Process = nullptr;
        // Stored before the report, so that an OnFinished handler already reads the new exit code.
        // After a timeout it is 0.
        Link.ExitCode = Code;
    }
    switch (Outcome) {
    case WAIT_OBJECT_0:
        Link.Finished();
        break;
    case WAIT_TIMEOUT:
        // Only the waiting ends here; the started program goes on running.
        Link.TimedOut();
        break;
    case WAIT_FAILED:
        Link.Failed(Error);
        break;
    default:
        break;
    }
}

} // namespace
} // namespace detail

// --- TCtlLaunchThread -----------------------------------------------------------------------------------------

TCtlLaunchThread::TCtlLaunchThread(TCtlLauncher* Launcher)
    : fLink(Launcher->fLink), fRequest(std::make_unique<detail::TLaunchRequest>(detail::RequestOf(*Launcher))) {
    // Nobody keeps the thread, so it deletes itself. Its shared fLink and its own copy of the
    // request let it finish after the launcher is gone.
    SetFreeOnTerminate(true);
}

// Defined here because the unique_ptr can only delete TLaunchRequest where that type is complete.
TCtlLaunchThread::~TCtlLaunchThread() = default;

void TCtlLaunchThread::Execute() {
    detail::StartAndWait(*fRequest, *fLink);
}

// --- TCtlLauncher ---------------------------------------------------------------------------------------------

TCtlLauncher::TCtlLauncher(TComponent* AOwner)
    : TComponent(AOwner), fLink(std::make_shared<detail::TLaunchLink>(this)) {}

// Waits for a report under way on another thread, then cuts the link. A launch still waiting
// carries on, but its reports reach nobody.
TCtlLauncher::~TCtlLauncher() {
    std::lock_guard Guard(fLink->Lock);
    fLink->Launcher = nullptr;
}

std::intptr_t TCtlLauncher::InstanceValue() const {
    std::lock_guard Guard(fLink->Lock);
    return fLink->Instance;
}

unsigned TCtlLauncher::ExitCode() const {
    std::lock_guard Guard(fLink->Lock);
    return fLink->ExitCode;
}

// A borrowed handle, null when no launch is being waited for; the caller must not close it.
HANDLE TCtlLauncher::ProcessHandle() const {
    std::lock_guard Guard(fLink->Lock);
    return fLink->Process;
}

void TCtlLauncher::Launch() {
    if (fWaitUntilFinished) {
        LaunchAndWait();
        return;
    }
    // Held by the unique_ptr until Start has returned, so that a thread that fails to start is
    // still deleted.
    auto Thread = std::make_unique<TCtlLaunchThread>(this);
    Thread->Start();
    // From here on the thread frees itself.
    Thread.release();
}

// Blocks the caller until the program ends, fails or times out; the event fires before this
// returns.
void TCtlLauncher::LaunchAndWait() {
    detail::StartAndWait(detail::RequestOf(*this), *fLink);
}

void TCtlLauncher::DoFinished() {
    if (OnFinished)
        OnFinished(this);
}

void TCtlLauncher::DoTimeout() {
    if (OnTimeout)
        OnTimeout(this);
}

// The code has two sources: the shell's answer when the start failed, or GetLastError when the
// wait did.
void TCtlLauncher::DoError(unsigned ErrorCode) {
    if (OnError)
        OnError(this, ErrorCode);
}

QUILL_PUBLISHED(TCtlLauncher, Property("Action", &TCtlLauncher::Action, &TCtlLauncher::SetAction),
                Property("FileName", &TCtlLauncher::FileName, &TCtlLauncher::SetFileName),
                Property("Parameters", &TCtlLauncher::Parameters, &TCtlLauncher::SetParameters),
                Property("ShowMode", &TCtlLauncher::ShowMode, &TCtlLauncher::SetShowMode),
                Property("StartDir", &TCtlLauncher::StartDir, &TCtlLauncher::SetStartDir),
                Property("Timeout", &TCtlLauncher::Timeout, &TCtlLauncher::SetTimeout),
                Property("WaitUntilFinished", &TCtlLauncher::WaitUntilFinished, &TCtlLauncher::SetWaitUntilFinished),
                Property("OnFinished", &TCtlLauncher::OnFinished), Property("OnTimeout", &TCtlLauncher::OnTimeout),
                Property("OnError", &TCtlLauncher::OnError));
