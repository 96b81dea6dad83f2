// The program launcher: a probe program of ours started through the shell, waited for in the caller and on a
// worker thread, with its exit code, a time-out, a missing program, and a launch whose launcher is freed first.
#include "controls/CtlLaunch.h"

#include "platform/core/Files.h"
#include "support/RtlFileUtilsWin32.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// The probe must sit in the same directory as the test executable. ModuleFileName(nullptr) names
// the running program and ExtractFilePath keeps the directory part, so the file name can be
// appended directly.
AnsiString ProbeProgram() {
    return ExtractFilePath(ModuleFileName(nullptr)) + "controls_launch_probe.exe";
}

// Counts what a launcher reports, from whichever thread it reports on.
class TReports : public TObject {
public:
    // Atomic because a worker thread may count a report while the test thread is polling Total().
    std::atomic<int> Finished = 0, TimedOut = 0, Failed = 0;
    std::atomic<unsigned> ErrorCode = 0;
    std::atomic<DWORD> ReportThread = 0;

    void Attach(TCtlLauncher* Launcher) {
        Launcher->OnFinished = {this, &TReports::OnFinished};
        Launcher->OnTimeout = {this, &TReports::OnTimeout};
        Launcher->OnError = {this, &TReports::OnError};
    }
    int Total() const { return Finished + TimedOut + Failed; }

private:
    void OnFinished(TObject*) {
        // The thread id is stored before the count goes up, so a test that has seen Finished
        // change can rely on ReportThread. OnError keeps the same order for ErrorCode.
        ReportThread = ::GetCurrentThreadId();
        ++Finished;
    }
    void OnTimeout(TObject*) { ++TimedOut; }
    void OnError(TObject*, unsigned Code) {
        ErrorCode = Code;
        ++Failed;
    }
};

// Parameters holds two numbers for the probe: the exit code and how many milliseconds it runs, so
// "5 300" ends with 5 after 300 ms. The launcher has no owner component, so the unique_ptr alone
// frees it.
std::unique_ptr<TCtlLauncher> ProbeLauncher(const AnsiString& Parameters) {
    auto Launcher = std::make_unique<TCtlLauncher>(nullptr);
    Launcher->SetFileName(ProbeProgram());
    Launcher->SetParameters(Parameters);
    Launcher->SetShowMode(TShowMode::smHide);
    return Launcher;
}

// The condition is tested before the clock, so one that already holds succeeds even with no time
// left. CheckSynchronize on each round lets calls queued for this thread run while it waits.
template <class Condition> bool WaitUntil(Condition Done, int Milliseconds) {
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(Milliseconds);
    while (!Done()) {
        if (std::chrono::steady_clock::now() > Deadline)
            return false;
        CheckSynchronize();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

} // namespace

TEST(CtlLauncher, WaitingInTheCallerReportsTheEndTheTimeOutOrTheError) {
    struct TCase {
        const char* Name;
        AnsiString File;
        AnsiString Parameters;
        int Timeout;
        int Finished, TimedOut, Failed;
        unsigned ExitCode;
    };
    // A time-out of -1 waits until the program ends. With 0 the probe still has 2000 ms to run, so
    // the wait gives up at once and the exit code stays 0.
    const TCase Cases[] = {
        {"ends with its exit code", ProbeProgram(), "7 0", -1, 1, 0, 0, 7},
        {"time-out 0 with a slow program", ProbeProgram(), "0 2000", 0, 0, 1, 0, 0},
        {"a missing program", ExtractFilePath(ProbeProgram()) + "no such program.exe", "", -1, 0, 0, 1, 0},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TReports Reports;
        auto Launcher = ProbeLauncher(Case.Parameters);
        Launcher->SetFileName(Case.File);
        Launcher->SetTimeout(Case.Timeout);
        Launcher->SetWaitUntilFinished(true);
        Reports.Attach(Launcher.get());
        Launcher->Launch();
        // Because the caller waits, the report has already arrived when Launch returns, and no
        // polling is needed.
        EXPECT_EQ(Reports.Finished, Case.Finished);
        EXPECT_EQ(Reports.TimedOut, Case.TimedOut);
        EXPECT_EQ(Reports.Failed, Case.Failed);
        EXPECT_EQ(Launcher->ExitCode(), Case.ExitCode);
        EXPECT_EQ(Launcher->ProcessHandle(), nullptr) << "closed after the wait";
        // Values above 32 are the shell's sign of success; a failed launch is judged by its error
        // number instead.
        if (Case.Failed)
            EXPECT_NE(Reports.ErrorCode, 0u) << "the shell's error number";
        else
            EXPECT_GT(Launcher->InstanceValue(), 32);
    }
}

TEST(CtlLauncher, WithoutWaitingTheLaunchIsWaitedForOnAWorkerThread) {
    TReports Reports;
    auto Launcher = ProbeLauncher("5 300");
    Reports.Attach(Launcher.get());
    Launcher->Launch();
    // The probe runs for 300 ms, so a report this early would mean that Launch had waited for it.
    EXPECT_EQ(Reports.Total(), 0) << "Launch returns at once";
    // Settings changed after the launch do not reach it.
    Launcher->SetParameters("9 0");
    ASSERT_TRUE(WaitUntil([&] { return Reports.Total() > 0; }, 20000));
    EXPECT_EQ(Reports.Finished, 1);
    EXPECT_EQ(Launcher->ExitCode(), 5u);
    EXPECT_NE(Reports.ReportThread, ::GetCurrentThreadId());
}

TEST(CtlLauncher, ALaunchWhoseLauncherIsFreedReportsNothing) {
    // Declared outside the inner block so that the handlers' target outlives the launcher,
    // whatever the worker does later.
    TReports Reports;
    {
        auto Launcher = ProbeLauncher("3 300");
        Reports.Attach(Launcher.get());
        Launcher->Launch();
    }
    // The probe ends after 300 ms; its worker then finds no launcher to tell.
    EXPECT_FALSE(WaitUntil([&] { return Reports.Total() > 0; }, 2000));
}
