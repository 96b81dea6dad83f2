// The program's start-up figures under Wine: from the process's creation to the main window's first painted
// screen, with the splash window's minimum time at zero, empty and with big.html from the command line, beside
// Wine's start of a trivial program that shows one window. Each start is a new process (this program started
// again with --start, or trivial_window.exe) in a throw-away program folder; the median of the starts is shown,
// both as the process measures it (creation time to the last paint) and as the starter sees it (CreateProcess to
// the process's end, which follows the paint at once). Usage: startup_figures.exe
#include "app/MainWindow.h"
#include "app/ProgramFolder.h"
#include "app/ProgramStart.h"
#include "bench/figures/Measure.h"
#include "bench/figures/Workloads.h"

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace bench;

constexpr int Starts = 7;

// Milliseconds from this process's creation to now.
double MillisecondsSinceCreation() {
    FILETIME Created, Exited, Kernel, User, Now;
    ::GetProcessTimes(::GetCurrentProcess(), &Created, &Exited, &Kernel, &User);
    ::GetSystemTimeAsFileTime(&Now);
    const auto Ticks = [](const FILETIME& Time) {
        return (static_cast<std::uint64_t>(Time.dwHighDateTime) << 32) | Time.dwLowDateTime;
    };
    return static_cast<double>(Ticks(Now) - Ticks(Created)) / 10000.0;
}

// One start as the program makes it, with the file of the command line, up to the first screen: the main
// window shown and nothing left to paint. Prints the milliseconds since the process was created.
int MeasureOneStart(const AnsiString& ProgramFolder, const AnsiString& Document) {
    const TProgramFolderScope Folder(ProgramFolder);
    if (!CreateFormsBehindSplash(0))
        return 1;
    MainForm->CommandLineFile = Document;
    MainForm->Show();
    MSG Message;
    while (!MainForm->Showing() || (::GetQueueStatus(QS_PAINT) & QS_PAINT) != 0) {
        if (::PeekMessageA(&Message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&Message);
            ::DispatchMessageA(&Message);
        }
    }
    std::printf("%.3f\n", MillisecondsSinceCreation());
    std::fflush(stdout);
    // The figure is taken: the process ends without its shut-down, as the trivial program does.
    ::ExitProcess(0);
}

struct TStart {
    double InProcess = 0;
    double Outside = 0;
};

// Runs a command line, reads the milliseconds it prints and times it from outside.
TStart RunOnce(const std::string& CommandLine) {
    SECURITY_ATTRIBUTES Inherit{sizeof Inherit, nullptr, TRUE};
    HANDLE ReadEnd = nullptr, WriteEnd = nullptr;
    ::CreatePipe(&ReadEnd, &WriteEnd, &Inherit, 0);
    ::SetHandleInformation(ReadEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA Startup{};
    Startup.cb = sizeof Startup;
    Startup.dwFlags = STARTF_USESTDHANDLES;
    Startup.hStdOutput = WriteEnd;
    Startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION Process{};
    std::string Line = CommandLine;
    const TClock::time_point Begin = TClock::now();
    if (!::CreateProcessA(nullptr, Line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &Startup, &Process)) {
        std::fprintf(stderr, "cannot start %s\n", CommandLine.c_str());
        std::exit(1);
    }
    ::CloseHandle(WriteEnd);
    std::string Output;
    char Block[256];
    DWORD Count = 0;
    while (::ReadFile(ReadEnd, Block, sizeof Block, &Count, nullptr) && Count > 0)
        Output.append(Block, Count);
    ::WaitForSingleObject(Process.hProcess, INFINITE);
    TStart Result;
    Result.Outside = MillisecondsSince(Begin);
    Result.InProcess = std::atof(Output.c_str());
    ::CloseHandle(Process.hProcess);
    ::CloseHandle(Process.hThread);
    ::CloseHandle(ReadEnd);
    return Result;
}

void StartFigure(const char* Number, const std::string& What, const std::string& CommandLine) {
    std::vector<double> Inside, Outside;
    RunOnce(CommandLine); // a first start fills the caches
    for (int I = 0; I < Starts; ++I) {
        const TStart Start = RunOnce(CommandLine);
        Inside.push_back(Start.InProcess);
        Outside.push_back(Start.Outside);
    }
    Figure(Number, What, Fixed(Median(Inside), "ms"),
           "to the end of the process " + Fixed(Median(Outside), "ms") + "; median of " + std::to_string(Starts));
}

std::string Quoted(const std::string& Text) {
    return "\"" + Text + "\"";
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    char Path[MAX_PATH];
    ::GetModuleFileNameA(nullptr, Path, MAX_PATH);
    const std::string Self = Path;
    const std::string Folder = Self.substr(0, Self.find_last_of('\\') + 1);
    if (__argc > 2 && std::string(__argv[1]) == "--start")
        return MeasureOneStart(__argv[2], __argc > 3 ? __argv[3] : "");
    // A throw-away program folder for the data folders the main window makes, and the big document.
    char Temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, Temp);
    const std::string ProgramFolder = std::string(Temp) + "quill-startup-" + std::to_string(::GetCurrentProcessId());
    ::CreateDirectoryA(ProgramFolder.c_str(), nullptr);
    const std::string BigHtml = ProgramFolder + "\\big.html";
    std::ofstream(BigHtml, std::ios::binary) << MakeBigHtml();
    const std::string Start = Quoted(Self) + " --start " + Quoted(ProgramFolder);
    StartFigure("S1", "trivial program: creation to first paint", Quoted(Folder + "trivial_window.exe"));
    StartFigure("S2", "Quillverse: creation to first screen, no document", Start);
    StartFigure("S3", "Quillverse: creation to first screen, big.html (50 MiB)", Start + " " + Quoted(BigHtml));
    ::DeleteFileA(BigHtml.c_str());
    return 0;
}
