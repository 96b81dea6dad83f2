// Threads: the system threads behind TThread, and the queue of calls handed to the main thread, run by its
// message loop (through a message-only window) or by a wait in WaitFor.
#include "platform/win/Threads.h"

#include "platform/core/Format.h"
#include "platform/win/ExceptionSink.h"
#include "platform/win/MessageWindow.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace {

constexpr UINT WM_SYNCHRONIZE = WM_APP + 1;

// A call waiting for the main thread.
struct TSyncCall {
    std::function<void()> Body;
    std::exception_ptr Error;
    bool Done = false;
};

LRESULT CALLBACK SyncWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Msg != WM_SYNCHRONIZE)
        return ::DefWindowProcA(Wnd, Msg, WParam, LParam);
    CheckSynchronize();
    return 0;
}

// The calls handed over, and what wakes the main thread for them: a message to its window for its message
// loop, an event for WaitFor. Made when the program starts, on its main thread.
struct TSyncQueue {
    TSyncQueue() : MainThreadId(::GetCurrentThreadId()), Pending(::CreateEventA(nullptr, FALSE, FALSE, nullptr)) {
        Window = CreateMessageWindow("TThreadSynchronize", &SyncWndProc);
    }

    const DWORD MainThreadId;
    const HANDLE Pending;
    HWND Window = nullptr;
    std::mutex Lock;
    std::condition_variable Finished;
    std::deque<TSyncCall*> Calls;
};

TSyncQueue& SyncQueue() {
    static TSyncQueue Queue;
    return Queue;
}

// Made with the program, so that its window belongs to the main thread.
const TSyncQueue& gSyncQueue = SyncQueue();

// Runs Body on the main thread and waits for it; raises here what it raised there.
void RunOnMainThread(std::function<void()> Body) {
    TSyncQueue& Queue = SyncQueue();
    if (::GetCurrentThreadId() == Queue.MainThreadId) {
        Body();
        return;
    }
    if (!Queue.Window)
        throw EThread("The main thread cannot take calls from other threads");
    TSyncCall Call{std::move(Body), nullptr, false};
    std::unique_lock Guard(Queue.Lock);
    Queue.Calls.push_back(&Call);
    ::SetEvent(Queue.Pending);
    ::PostMessageA(Queue.Window, WM_SYNCHRONIZE, 0, 0);
    Queue.Finished.wait(Guard, [&Call] { return Call.Done; });
    if (Call.Error)
        std::rethrow_exception(Call.Error);
}

} // namespace

DWORD MainThreadID() noexcept {
    return SyncQueue().MainThreadId;
}

bool CheckSynchronize() {
    TSyncQueue& Queue = SyncQueue();
    if (::GetCurrentThreadId() != Queue.MainThreadId)
        return false;
    bool Ran = false;
    for (;;) {
        TSyncCall* Call;
        {
            std::lock_guard Guard(Queue.Lock);
            if (Queue.Calls.empty())
                return Ran;
            Call = Queue.Calls.front();
            Queue.Calls.pop_front();
        }
        try {
            Call->Body();
        } catch (...) {
            Call->Error = std::current_exception();
        }
        {
            std::lock_guard Guard(Queue.Lock);
            Call->Done = true;
        }
        Queue.Finished.notify_all();
        Ran = true;
    }
}

// ---- TThread -----------------------------------------------------------------------------------------

TThread::~TThread() {
    if (fStarted && !fFinished) {
        Terminate();
        WaitForEnd();
    }
    if (fHandle)
        ::CloseHandle(fHandle);
}

void TThread::Start() {
    if (fStarted.exchange(true))
        throw EThread("Cannot start a thread that has been started");
    fHandle = ::CreateThread(nullptr, 0, &ThreadProc, this, 0, &fThreadId);
    if (!fHandle) {
        fStarted = false;
        throw EThread(Format("Thread creation error (%d)", {static_cast<int>(::GetLastError())}));
    }
}

DWORD WINAPI TThread::ThreadProc(void* Parameter) {
    auto* Self = static_cast<TThread*>(Parameter);
    Self->Run();
    return 0;
}

void TThread::Run() {
    if (!fTerminated) {
        try {
            Execute();
        } catch (...) {
            fFatalException = std::current_exception();
        }
    }
    try {
        ReportEnd();
    } catch (...) {
        // The main thread took no calls: nothing can be reported to it.
    }
    const bool FreeSelf = fFreeOnTerminate;
    fFinished = true;
    if (FreeSelf)
        delete this;
}

// On the main thread while the object is still there: the exception the body raised goes to the application's
// handling, then OnTerminate runs.
void TThread::ReportEnd() {
    if (!fFatalException && !OnTerminate)
        return;
    RunOnMainThread([this] {
        if (fFatalException) {
            try {
                std::rethrow_exception(fFatalException);
            } catch (...) {
                HandleCallbackException(this);
            }
        }
        if (OnTerminate)
            GuardCallback(this, [this] { OnTerminate(this); });
    });
}

void TThread::Synchronize(TThreadMethod Method) {
    RunOnMainThread([Method] { Method(); });
}

int TThread::WaitFor() {
    if (fFreeOnTerminate)
        throw EThread("Cannot wait for a thread that frees itself");
    if (!fStarted)
        throw EThread("Cannot wait for a thread that has not been started");
    WaitForEnd();
    return fReturnValue;
}

void TThread::WaitForEnd() {
    TSyncQueue& Queue = SyncQueue();
    if (::GetCurrentThreadId() != Queue.MainThreadId) {
        ::WaitForSingleObject(fHandle, INFINITE);
        return;
    }
    const HANDLE Waits[] = {fHandle, Queue.Pending};
    while (::WaitForMultipleObjects(2, Waits, FALSE, INFINITE) != WAIT_OBJECT_0)
        CheckSynchronize();
}
