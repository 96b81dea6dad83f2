// A crash in a test program ends the program at once with a report, instead of leaving it waiting for a
// debugger until the test runner's time-out.
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace testhost;

namespace {

constexpr const char* ChildVariable = "QUILL_TEST_CRASH_CHILD";

// Runs only in the child the next test starts: an access violation that nothing handles.
TEST(TestHostCrash, ChildCrashes) {
    if (!std::getenv(ChildVariable))
        GTEST_SKIP() << "runs as the child of CrashEndsTheProgramAtOnceWithAReport";
    ::RaiseException(EXCEPTION_ACCESS_VIOLATION, 0, 0, nullptr);
}

TEST(TestHostCrash, CrashEndsTheProgramAtOnceWithAReport) {
    TTempFolder Folder;
    const AnsiString ReportFile = Folder / "report.txt";
    SECURITY_ATTRIBUTES Inherit{sizeof Inherit, nullptr, TRUE};
    HANDLE Report =
        ::CreateFileA(ReportFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &Inherit, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(Report, INVALID_HANDLE_VALUE);
    char Program[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, Program, MAX_PATH);
    AnsiString CommandLine = "\"" + AnsiString(Program) + "\" --gtest_filter=TestHostCrash.ChildCrashes";
    STARTUPINFOA Startup{};
    Startup.cb = sizeof Startup;
    Startup.dwFlags = STARTF_USESTDHANDLES;
    Startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    Startup.hStdOutput = Report;
    Startup.hStdError = Report;
    PROCESS_INFORMATION Child{};
    ::SetEnvironmentVariableA(ChildVariable, "1");
    const BOOL Started =
        ::CreateProcessA(nullptr, CommandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &Startup, &Child);
    ::SetEnvironmentVariableA(ChildVariable, nullptr);
    ::CloseHandle(Report);
    ASSERT_TRUE(Started);
    ::CloseHandle(Child.hThread);
    // Far longer than the child needs even on a loaded machine; a debugger waiting would hold it for ever.
    const DWORD Waited = ::WaitForSingleObject(Child.hProcess, 120'000);
    if (Waited != WAIT_OBJECT_0)
        ::TerminateProcess(Child.hProcess, 1);
    DWORD ExitCode = 0;
    ::GetExitCodeProcess(Child.hProcess, &ExitCode);
    ::CloseHandle(Child.hProcess);
    ASSERT_EQ(Waited, WAIT_OBJECT_0) << "the crashed child did not end";
    EXPECT_EQ(ExitCode, static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION));
    const std::string Text = [&] {
        std::string Read;
        if (FILE* File = std::fopen(ReportFile.c_str(), "rb")) {
            char Buffer[4096];
            for (std::size_t N; (N = std::fread(Buffer, 1, sizeof Buffer, File)) > 0;)
                Read.append(Buffer, N);
            std::fclose(File);
        }
        return Read;
    }();
    EXPECT_NE(Text.find("Unhandled exception 0xC0000005"), std::string::npos) << Text;
    EXPECT_NE(Text.find("stack:"), std::string::npos) << Text;
}

} // namespace
