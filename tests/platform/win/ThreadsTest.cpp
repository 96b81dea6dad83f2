// Threads: suspended start, asking to stop and waiting, freeing on termination, calls handed to the main thread,
// and exceptions of a thread's body reported on the main thread.
#include "platform/win/Threads.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace testhost;

namespace {

// An event for a test to wait on; waits fail the test after a generous limit instead of hanging it.
class TSignal {
public:
    TSignal() : fHandle(::CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
    ~TSignal() { ::CloseHandle(fHandle); }
    TSignal(const TSignal&) = delete;
    TSignal& operator=(const TSignal&) = delete;

    void Set() { ::SetEvent(fHandle); }
    bool IsSet() const { return ::WaitForSingleObject(fHandle, 0) == WAIT_OBJECT_0; }
    // Waits on the main thread while still taking the calls threads hand to it.
    bool WaitPumping() {
        while (::MsgWaitForMultipleObjects(1, &fHandle, FALSE, 30000, QS_ALLPOSTMESSAGE) == WAIT_OBJECT_0 + 1)
            Pump();
        return IsSet();
    }
    bool Wait() { return ::WaitForSingleObject(fHandle, 30000) == WAIT_OBJECT_0; }

private:
    HANDLE fHandle;
};

// A thread whose body is given by the test.
class TTestThread : public TThread {
    QUILL_CLASS(TTestThread, TThread)

public:
    explicit TTestThread(std::function<void(TTestThread&)> Body, TSignal* Destroyed = nullptr)
        : fBody(std::move(Body)), fDestroyed(Destroyed) {}
    ~TTestThread() override {
        // The body uses this object: it stops before the object goes.
        if (Started() && !Finished()) {
            Terminate();
            WaitFor();
        }
        if (fDestroyed)
            fDestroyed->Set();
    }

    using TThread::SetReturnValue;
    using TThread::Synchronize;
    std::atomic<DWORD> SynchronizedOn = 0;
    void RecordThread() { SynchronizedOn = ::GetCurrentThreadId(); }
    void RaiseOnMainThread() { throw EConvertError("raised on the main thread"); }

protected:
    void Execute() override { fBody(*this); }

private:
    std::function<void(TTestThread&)> fBody;
    TSignal* fDestroyed;
};

class TTerminateLog : public TObject {
public:
    std::vector<std::string> Seen;
    void Terminated(TObject* Sender) {
        Seen.push_back(std::string(Sender->ClassName()) +
                       (::GetCurrentThreadId() == MainThreadID() ? " on the main thread" : " on another thread"));
    }
};

TEST(Threads, AThreadRunsOnlyOnceStarted) {
    TSignal Ran;
    TTestThread Thread([&Ran](TTestThread& Self) {
        Ran.Set();
        Self.SetReturnValue(7);
    });
    EXPECT_FALSE(Thread.Started());
    EXPECT_EQ(Thread.Handle(), nullptr);
    EXPECT_THROW(Thread.WaitFor(), EThread);
    EXPECT_FALSE(Ran.IsSet());
    Thread.Start();
    EXPECT_NE(Thread.Handle(), nullptr);
    EXPECT_EQ(Thread.WaitFor(), 7);
    EXPECT_TRUE(Ran.IsSet());
    EXPECT_TRUE(Thread.Finished());
    EXPECT_THROW(Thread.Start(), EThread);
}

TEST(Threads, TerminateAsksTheBodyToStop) {
    TSignal Running;
    std::atomic<int> Rounds = 0;
    std::atomic<bool> Stopped = false;
    TTestThread Thread([&](TTestThread& Self) {
        while (!Self.Terminated()) {
            ++Rounds;
            Running.Set();
            ::SwitchToThread();
        }
        Stopped = true;
    });
    Thread.Start();
    ASSERT_TRUE(Running.Wait());
    Thread.Terminate();
    Thread.WaitFor();
    EXPECT_TRUE(Stopped);
    EXPECT_GT(Rounds, 0);
}

// A thread deleted while it runs is stopped and waited for; one never started never runs its body.
TEST(Threads, DeletingAThreadStopsOrSkipsItsBody) {
    TSignal Running;
    std::atomic<bool> Stopped = false;
    auto* Looping = new TTestThread([&](TTestThread& Self) {
        Running.Set();
        while (!Self.Terminated())
            ::SwitchToThread();
        Stopped = true;
    });
    Looping->Start();
    ASSERT_TRUE(Running.Wait());
    delete Looping;
    EXPECT_TRUE(Stopped);

    std::atomic<bool> Ran = false;
    delete new TTestThread([&Ran](TTestThread&) { Ran = true; });
    EXPECT_FALSE(Ran);
}

// A self-freeing thread reports its end on the main thread, then goes.
TEST(Threads, AFreeOnTerminateThreadFreesItselfAfterOnTerminate) {
    THost Host;
    TSignal Destroyed;
    TTerminateLog Log;
    auto* Thread = new TTestThread([](TTestThread&) {}, &Destroyed);
    Thread->SetFreeOnTerminate(true);
    Thread->OnTerminate = {&Log, &TTerminateLog::Terminated};
    EXPECT_THROW(Thread->WaitFor(), EThread);
    Thread->Start();
    ASSERT_TRUE(Destroyed.WaitPumping());
    EXPECT_EQ(Log.Seen, std::vector<std::string>{"TTestThread on the main thread"});
}

TEST(Threads, SynchronizeRunsOnTheMainThreadAndPassesExceptionsBack) {
    std::string Caught;
    TTestThread Thread([&Caught](TTestThread& Self) {
        Self.Synchronize({&Self, &TTestThread::RecordThread});
        try {
            Self.Synchronize({&Self, &TTestThread::RaiseOnMainThread});
        } catch (const EConvertError& E) {
            Caught = E.Message();
        }
    });
    Thread.Start();
    Thread.WaitFor();
    EXPECT_EQ(Thread.SynchronizedOn, ::GetCurrentThreadId());
    EXPECT_EQ(Caught, "raised on the main thread");
}

// Whatever the body raises stays on its side of the thread boundary and is reported on the main thread.
TEST(Threads, ExceptionsOfTheBodyReachTheApplicationsHandler) {
    THost Host;
    struct TCase {
        const char* Name;
        std::function<void()> Raise;
        const char* Reported;
    };
    const TCase Cases[] = {
        {"class library", [] { throw EConvertError("not a number"); }, "TTestThread: not a number"},
        {"standard", [] { throw std::runtime_error("from the library"); }, "TTestThread: from the library"},
        {"anything", [] { throw 42; }, "TTestThread: Unknown exception"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TExceptionLog Log;
        TTerminateLog Terminations;
        TTestThread Thread([&Case](TTestThread&) { Case.Raise(); });
        Thread.OnTerminate = {&Terminations, &TTerminateLog::Terminated};
        Thread.Start();
        Thread.WaitFor();
        EXPECT_EQ(Log.Seen, std::vector<std::string>{Case.Reported});
        EXPECT_TRUE(Thread.FatalException());
        EXPECT_EQ(Terminations.Seen, std::vector<std::string>{"TTestThread on the main thread"});
    }
}

} // namespace
