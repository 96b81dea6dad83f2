// The program launcher: starts a document or program through the shell with a verb and waits for the started
// process to end, in the caller or on a worker thread of its own, then reports the end, a time-out or an error.
#pragma once

#include "platform/core/Components.h"
#include "platform/core/Properties.h"
#include "platform/win/Threads.h"

#include <memory>

// Scoped: the editor's selection modes use the name smNormal too.
enum class TShowMode : std::uint8_t { smNormal, smMaximized, smMinimized, smHide };
QUILL_ENUM(TShowMode, "smNormal", "smMaximized", "smMinimized", "smHide");

using TCtlLaunchErrorEvent = TEvent<void(TObject* Sender, unsigned ErrorCode)>;

class TCtlLauncher;

namespace detail {
struct TLaunchLink;
struct TLaunchRequest;
} // namespace detail

// One launch on a worker thread; it frees itself when it ends. It works on a snapshot of the launcher's
// settings and reports through a link the launcher cuts when it goes, so a launcher may be freed meanwhile.
class TCtlLaunchThread : public TThread {
    QUILL_CLASS(TCtlLaunchThread, TThread)

public:
    explicit TCtlLaunchThread(TCtlLauncher* Launcher);

protected:
    void Execute() override;

private:
    std::shared_ptr<detail::TLaunchLink> fLink;
    std::unique_ptr<detail::TLaunchRequest> fRequest;

public:
    ~TCtlLaunchThread() override;
};

class TCtlLauncher : public TComponent {
    QUILL_CLASS(TCtlLauncher, TComponent)

public:
    explicit TCtlLauncher(TComponent* AOwner);
    // Launches still running report nothing more once this is gone.
    ~TCtlLauncher() override;

    const AnsiString& Action() const noexcept { return fAction; }
    void SetAction(const AnsiString& Value) { fAction = Value; }
    const AnsiString& FileName() const noexcept { return fFileName; }
    void SetFileName(const AnsiString& Value) { fFileName = Value; }
    const AnsiString& Parameters() const noexcept { return fParameters; }
    void SetParameters(const AnsiString& Value) { fParameters = Value; }
    TShowMode ShowMode() const noexcept { return fShowMode; }
    void SetShowMode(TShowMode Value) noexcept { fShowMode = Value; }
    const AnsiString& StartDir() const noexcept { return fStartDir; }
    void SetStartDir(const AnsiString& Value) { fStartDir = Value; }
    // Milliseconds; -1 waits for ever.
    int Timeout() const noexcept { return fTimeout; }
    void SetTimeout(int Value) noexcept { fTimeout = Value; }
    bool WaitUntilFinished() const noexcept { return fWaitUntilFinished; }
    void SetWaitUntilFinished(bool Value) noexcept { fWaitUntilFinished = Value; }

    // What the last launch to report wrote: the shell's instance value (its error number on failure), the exit
    // code of the finished process, and the process handle while it is waited for.
    std::intptr_t InstanceValue() const;
    unsigned ExitCode() const;
    HANDLE ProcessHandle() const;
    // With WaitUntilFinished, starts and waits in the caller; otherwise on a new worker thread, returning at once.
    virtual void Launch();
    // Starts and waits in the caller.
    void LaunchAndWait();

    // The events run on the thread that waited: a handler must not touch windows.
    TNotifyEvent OnFinished;
    TNotifyEvent OnTimeout;
    TCtlLaunchErrorEvent OnError;

protected:
    virtual void DoFinished();
    virtual void DoTimeout();
    virtual void DoError(unsigned ErrorCode);

private:
    friend class TCtlLaunchThread;
    friend struct detail::TLaunchLink;

    AnsiString fAction = "Open";
    AnsiString fFileName;
    AnsiString fParameters;
    TShowMode fShowMode = TShowMode::smNormal;
    AnsiString fStartDir;
    int fTimeout = -1;
    bool fWaitUntilFinished = false;
    std::shared_ptr<detail::TLaunchLink> fLink;
};
