// Threads: TThread, a worker thread as an object (started at once or later, asked to stop, waited for, freed
// when it ends by itself), and the calls a thread hands to the main thread. Nothing a thread's body raises
// crosses the thread's boundary: the exception is kept and reported through the application's exception
// handling on the main thread.
#pragma once

#include "platform/core/Events.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Objects.h"
#include "platform/win/WinApi.h"

#include <atomic>
#include <exception>

QUILL_EXCEPTION(EThread, Exception);

using TThreadMethod = TEvent<void()>;

// A thread is made suspended: its body runs once Start is called (a class that starts at once calls it at the
// end of its own constructor, when the object Execute works on is complete).
class TThread : public TObject {
    QUILL_CLASS(TThread, TObject)

public:
    TThread() = default;
    // Asks a running thread to stop and waits for it. A class whose Execute uses members of its own stops the
    // thread in its own destructor (Terminate, then WaitFor): by the time this one runs, they are gone.
    ~TThread() override;
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;

    // Makes the system thread and runs the body on it. Raises EThread when the thread was started already or
    // the system cannot make it.
    void Start();
    // Asks the body to stop: sets Terminated, which Execute checks.
    void Terminate() noexcept { fTerminated = true; }
    // Waits for the body to end and returns ReturnValue. Waiting on the main thread runs the calls threads hand
    // to it meanwhile, so a thread waited for can still Synchronize. Raises EThread for a thread that frees
    // itself (it may be gone before the wait ends) or one never started.
    int WaitFor();

    bool Terminated() const noexcept { return fTerminated; }
    bool Started() const noexcept { return fStarted; }
    bool Finished() const noexcept { return fFinished; }
    // Frees the object once the body has ended and OnTerminate has run.
    bool FreeOnTerminate() const noexcept { return fFreeOnTerminate; }
    void SetFreeOnTerminate(bool Value) noexcept { fFreeOnTerminate = Value; }
    int ReturnValue() const noexcept { return fReturnValue; }
    // The system thread, null until started.
    HANDLE Handle() const noexcept { return fHandle; }
    DWORD ThreadID() const noexcept { return fThreadId; }
    // What the body raised, kept after the application's handler has seen it; null when it ended normally.
    std::exception_ptr FatalException() const noexcept { return fFatalException; }

    // Runs on the main thread after the body has ended.
    TNotifyEvent OnTerminate;

protected:
    // The thread's body.
    virtual void Execute() = 0;
    void SetReturnValue(int Value) noexcept { fReturnValue = Value; }
    // Runs Method on the main thread and waits for it; what it raises is raised here.
    void Synchronize(TThreadMethod Method);

private:
    static DWORD WINAPI ThreadProc(void* Parameter);
    void Run();
    void ReportEnd();
    void WaitForEnd();

    HANDLE fHandle = nullptr;
    DWORD fThreadId = 0;
    std::atomic<bool> fTerminated = false;
    std::atomic<bool> fStarted = false;
    std::atomic<bool> fFinished = false;
    std::atomic<bool> fFreeOnTerminate = false;
    std::atomic<int> fReturnValue = 0;
    std::exception_ptr fFatalException;
};

// Runs the calls that threads have handed to the main thread; true when there was one. The message loop and
// WaitFor do this by themselves; a main thread that waits some other way calls it. Does nothing on another
// thread.
bool CheckSynchronize();
// The thread that runs the program's windows (the one that started the program).
DWORD MainThreadID() noexcept;
