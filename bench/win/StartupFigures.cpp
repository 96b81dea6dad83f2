// The program's figures as a user meets them, under Wine: from the process's creation to the main window's first
// painted screen (the splash window's minimum time at zero), empty and with big.html from the command line; a
// character typed into a document by posted key messages until it is painted; and big.html opened in the running
// program beside the editor control's own load and scan of it. The trivial program (trivial_window.exe: one
// window, plain Win32) is measured the same way beside it. Each start is a new process (this program started
// again with --start, or trivial_window.exe) whose program folder is the one the build lays out, with the data
// the program ships; the start without a document is also measured in a throw-away empty program folder, in turns
// with the other two. The median of the starts is shown, both as the process measures it (creation time to the
// last paint) and as the starter sees it (CreateProcess to the process's end, which follows the figures at once).
// With --1gb, a generated file of 1 GiB in 1 KB lines is opened from the command line as well, and each edit key
// (a letter, Backspace, Delete, Enter, Ctrl+Z) is posted at its first line, its middle one and its last one.
// Usage: startup_figures.exe              (time figures)
//        startup_figures.exe --1gb        (the same, then the edit keys in the 1 GiB file: a minute more, 2 GB)
//        startup_figures.exe --1gb-edits  (the edit keys in the 1 GiB file alone)
//        startup_figures.exe --trips      (one run of each, for counting Wine server requests with tools/server-trips)
#include "app/MainWindow.h"
#include "app/ProgramFolder.h"
#include "app/ProgramStart.h"
#include "bench/figures/Measure.h"
#include "bench/figures/Workloads.h"
#include "bench/win/LaidOutFolder.h"
#include "bench/win/PostedKeys.h"
#include "editor/SrcEdit.h"
#include "highlighters/SrcHighlighterHtml.h"

#include "platform/win/WinApi.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace bench;

constexpr int Starts = 7;
constexpr int Keystrokes = 200;
constexpr int Opens = 3;
constexpr int EditRounds = 10;

// The edit keys of the big-file figures, and one round of them as sent at one place: each key is taken back or
// undone by a later one, so that every round meets the same text.
enum TEditKey { ekLetter, ekBackspace, ekDelete, ekEnter, ekUndo, EditKeyCount };
constexpr const char* EditKeyNames[EditKeyCount] = {"letter", "Backspace", "Delete", "Enter", "Ctrl+Z"};
constexpr TPostedKey EditKeys[EditKeyCount] = {LetterKey, BackspaceKey, DeleteKey, EnterKey, UndoKey};
constexpr TEditKey EditRound[] = {ekLetter, ekBackspace, ekDelete, ekUndo, ekEnter, ekUndo};
// Where the keys are sent: the first line, the middle one and the last one.
constexpr const char* EditPlaces[] = {"line 1", "the middle line", "the last line"};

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

// The program's own message loop, until nothing is left to handle or to paint.
void RunProgramQueue() {
    do
        Application->ProcessMessages();
    while ((::GetQueueStatus(QS_ALLINPUT) & (QS_PAINT | QS_POSTMESSAGE | QS_SENDMESSAGE)) != 0);
}

void Print(double Value) {
    std::printf("%.3f\n", Value);
    std::fflush(stdout);
}

// The editor control's own load and state scan of FileName, in a control of its own with the HTML highlighter.
double EngineLoadMilliseconds(const AnsiString& FileName) {
    auto* Host = new TForm(Application);
    auto* Edit = new TSrcEdit(Host);
    Edit->SetParent(Host);
    Edit->SetBounds(0, 0, 800, 600);
    Edit->HandleNeeded();
    Edit->SetHighlighter(new TSrcHTMLHighlighter(Host));
    const TClock::time_point Begin = TClock::now();
    Edit->Lines()->LoadFromFile(FileName);
    const double Ms = MillisecondsSince(Begin);
    delete Host;
    return Ms;
}

// FileName opened in the running program as File > Open does, until its first screen is painted; the tab is
// closed again afterwards.
double ProgramOpenMilliseconds(const AnsiString& FileName, bool Mark) {
    if (Mark)
        MarkServerTrace("-");
    const TClock::time_point Begin = TClock::now();
    MainForm->OpenFileInNewTab(FileName);
    RunProgramQueue();
    const double Ms = MillisecondsSince(Begin);
    if (Mark)
        MarkServerTrace("program: open big.html");
    MainForm->CloseDocument(nullptr);
    RunProgramQueue();
    return Ms;
}

// The milliseconds of each edit key at Line (1-based) over Rounds rounds after one that is not timed. The caret
// stands in the middle of the line's first screen, so that no key scrolls the view sideways (Enter in a line
// scrolled sideways goes back to its start, and its undo forth again): a key that does draws the whole view, the
// same in a file of any size. The caret is put back before each round, and the text checked after it.
std::array<std::vector<double>, EditKeyCount> EditKeyTimes(TSrcEdit& Editor, int Line, int Rounds) {
    TSrcEditStringList& Lines = *Editor.Lines();
    const AnsiString Text = Lines.Get(Line - 1);
    const int Count = Lines.Count();
    std::array<std::vector<double>, EditKeyCount> Times;
    for (int Round = 0; Round <= Rounds; ++Round) {
        Editor.SetCaretXY({std::min(static_cast<int>(Text.size()), Editor.CharsInWindow()) / 2 + 1, Line});
        RunProgramQueue();
        for (const TEditKey Key : EditRound) {
            const double Ms = TimedKeystroke(Editor.Handle(), &RunProgramQueue, EditKeys[Key]) / 1000.0;
            if (Round > 0)
                Times[Key].push_back(Ms);
        }
        if (Lines.Count() != Count || Lines.Get(Line - 1) != Text)
            std::fprintf(stderr, "the edit keys changed line %d in round %d\n", Line, Round);
    }
    return Times;
}

// The editor of the document shown, given the focus as a click would.
TSrcEdit& FocusedEditor() {
    TSrcEdit* Editor = MainForm->CurrentDocument()->Editor;
    Editor->SetFocus();
    RunProgramQueue();
    if (::GetFocus() != Editor->Handle())
        std::fprintf(stderr, "the document did not take the focus\n");
    return *Editor;
}

// One start as the program makes it, with the file of the command line, up to the first screen: the main
// window shown and nothing left to paint. Prints the milliseconds since the process was created, then the
// figures that Mode asks for (--keys: a new document typed into; --open FILE: FILE opened; --edit FILE: FILE
// opened from the command line and edited).
int MeasureOneStart(const AnsiString& ProgramFolder, const std::vector<std::string>& Arguments) {
    const std::string Mode = Arguments.empty() ? "" : Arguments[0];
    const TProgramFolderScope Folder(ProgramFolder);
    if (!CreateFormsBehindSplash(0))
        return 1;
    if (Mode == "--edit" && Arguments.size() > 2)
        MainForm->CommandLineFile = Arguments[1];
    else
        MainForm->CommandLineFile = Mode.empty() || Mode[0] == '-' ? "" : Mode;
    MainForm->Show();
    while (!MainForm->Showing() || (::GetQueueStatus(QS_PAINT) & QS_PAINT) != 0)
        Application->ProcessMessages();
    Print(MillisecondsSinceCreation());
    if (!Mode.empty())
        MarkServerTrace("-");
    else if (SameText(ProgramFolder, LaidOutProgramFolder()))
        MarkServerTrace("program: start-up");
    else
        MarkServerTrace("program: start-up, empty program folder");
    if (Mode == "--keys" && Arguments.size() > 1) {
        MainForm->FileNewItemClick(nullptr);
        RunProgramQueue();
        const TKeystrokeTimes Times = KeystrokeMicroseconds(FocusedEditor().Handle(), &RunProgramQueue,
                                                            std::stoi(Arguments[1]), "program: keystroke");
        Print(Times.Median);
        Print(Times.Slowest);
    } else if (Mode == "--edit" && Arguments.size() > 2) {
        TSrcEdit& Editor = FocusedEditor();
        const int Lines = Editor.Lines()->Count();
        for (const int Line : {1, (Lines + 1) / 2, Lines})
            for (const std::vector<double>& Times : EditKeyTimes(Editor, Line, std::stoi(Arguments[2]))) {
                Print(*std::max_element(Times.begin(), Times.end()));
                Print(Median(Times));
            }
    } else if (Mode == "--open" && Arguments.size() > 2) {
        std::vector<double> Engine, Program;
        for (int Round = 0, Rounds = std::stoi(Arguments[2]); Round < Rounds; ++Round) {
            Engine.push_back(EngineLoadMilliseconds(Arguments[1]));
            Program.push_back(ProgramOpenMilliseconds(Arguments[1], Round == 0));
        }
        Print(Median(Engine));
        Print(Median(Program));
    }
    // The figures are taken: the process ends without its shut-down, as the trivial program does.
    ::ExitProcess(0);
}

struct TRun {
    std::vector<double> Printed;
    double Outside = 0;
};

// Runs a command line, reads the numbers it prints and times it from outside.
TRun RunOnce(const std::string& CommandLine) {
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
    TRun Result;
    Result.Outside = MillisecondsSince(Begin);
    std::istringstream Numbers(Output);
    for (double Value = 0; Numbers >> Value;)
        Result.Printed.push_back(Value);
    ::CloseHandle(Process.hProcess);
    ::CloseHandle(Process.hThread);
    ::CloseHandle(ReadEnd);
    return Result;
}

// The Index-th printed number of each run; empty when a run did not print it.
std::vector<double> Printed(const std::vector<TRun>& Runs, std::size_t Index) {
    std::vector<double> Values;
    for (const TRun& Run : Runs) {
        if (Run.Printed.size() <= Index)
            return {};
        Values.push_back(Run.Printed[Index]);
    }
    return Values;
}

// The median of the Index-th printed number over the runs, or -1 when a run did not print it.
double MedianPrinted(const std::vector<TRun>& Runs, std::size_t Index) {
    const std::vector<double> Values = Printed(Runs, Index);
    return Values.empty() ? -1 : Median(Values);
}

// The median of each round's first printed number over the same round's Reference; -1 when one is missing.
double MedianRatio(const std::vector<TRun>& Runs, const std::vector<TRun>& Reference) {
    const std::vector<double> Values = Printed(Runs, 0), References = Printed(Reference, 0);
    if (Values.empty() || Values.size() != References.size())
        return -1;
    std::vector<double> Ratios;
    for (std::size_t I = 0; I < Values.size(); ++I)
        Ratios.push_back(Values[I] / References[I]);
    return Median(Ratios);
}

// Starts each command line once to fill the caches, then runs Count rounds of all of them in turn, every other
// round in the reverse order, so that each meets the same moments of a busy machine; the runs of each command line.
std::vector<std::vector<TRun>> RunInTurns(const std::vector<std::string>& CommandLines, int Count) {
    for (const std::string& CommandLine : CommandLines)
        RunOnce(CommandLine);
    std::vector<std::vector<TRun>> Runs(CommandLines.size());
    for (int Round = 0; Round < Count; ++Round)
        for (std::size_t Turn = 0; Turn < CommandLines.size(); ++Turn) {
            const std::size_t Index = Round % 2 == 0 ? Turn : CommandLines.size() - 1 - Turn;
            Runs[Index].push_back(RunOnce(CommandLines[Index]));
        }
    return Runs;
}

// CommandLine Count times after one start that fills the caches.
std::vector<TRun> RunRepeatedly(const std::string& CommandLine, int Count) {
    return RunInTurns({CommandLine}, Count).front();
}

// Remark follows the median of the starts as the starter sees them, and how many there were.
void StartFigure(const char* Number, const std::string& What, const std::vector<TRun>& Runs,
                 const std::string& Remark) {
    std::vector<double> Outside;
    for (const TRun& Run : Runs)
        Outside.push_back(Run.Outside);
    Figure(Number, What, Fixed(MedianPrinted(Runs, 0), "ms"),
           "to the end of the process " + Fixed(Median(Outside), "ms") + "; median of " + std::to_string(Runs.size()) +
               Remark);
}

std::string Quoted(const std::string& Text) {
    return "\"" + Text + "\"";
}

// A file of 1 GiB in lines of 1 KB opened in the program from the command line, and the edit keys' slowest times
// at each place; the file is made in Folder and deleted afterwards.
void BigFileEditFigures(const std::string& Start, const std::string& Folder) {
    const std::string Giga = Folder + "\\giga.html";
    WriteLinesFile(Giga, std::int64_t{1} << 30, 1024);
    const TRun Run = RunOnce(Start + " --edit " + Quoted(Giga) + " " + std::to_string(EditRounds));
    ::DeleteFileA(Giga.c_str());
    // Each place prints the slowest and the median time of each key.
    if (Run.Printed.size() != 1 + std::size(EditPlaces) * EditKeyCount * 2) {
        std::fprintf(stderr, "the edit keys in the 1 GiB file were not all timed\n");
        return;
    }
    Figure("E0", "Quillverse: creation to first screen, 1 GiB of 1 KB lines", Fixed(Run.Printed[0], "ms"),
           "one start (the same process then takes the edit keys)");
    for (std::size_t Place = 0; Place < std::size(EditPlaces); ++Place) {
        const auto First = Run.Printed.begin() + 1 + static_cast<std::ptrdiff_t>(Place * EditKeyCount * 2);
        std::string Keys;
        double Slowest = 0;
        for (int Key = 0; Key < EditKeyCount; ++Key) {
            const double KeySlowest = First[2 * Key], KeyMedian = First[2 * Key + 1];
            char Pair[64];
            std::snprintf(Pair, sizeof Pair, "%s%s %.2f/%.2f", Key == 0 ? "" : ", ", EditKeyNames[Key], KeySlowest,
                          KeyMedian);
            Keys += Pair;
            Slowest = std::max(Slowest, KeySlowest);
        }
        const std::string Number = "E" + std::to_string(Place + 1);
        Figure(Number.c_str(), std::string("Quillverse, 1 GiB: the slowest edit key at ") + EditPlaces[Place],
               Fixed(Slowest, "ms", 2), "slowest/median ms of " + std::to_string(EditRounds) + " rounds: " + Keys);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    char Path[MAX_PATH];
    ::GetModuleFileNameA(nullptr, Path, MAX_PATH);
    const std::string Self = Path;
    const std::string Folder = Self.substr(0, Self.find_last_of('\\') + 1);
    if (__argc > 2 && std::strcmp(__argv[1], "--start") == 0)
        return MeasureOneStart(__argv[2], std::vector<std::string>(__argv + 3, __argv + __argc));
    const std::string Option = __argc > 1 ? __argv[1] : "";
    const bool Trips = Option == "--trips";
    const std::string Shipped = LaidOutProgramFolder();
    if (::GetFileAttributesA((Shipped + "\\ini\\quillverse.ini").c_str()) == INVALID_FILE_ATTRIBUTES) {
        std::fprintf(stderr, "no program folder laid out in %s: build the program first\n", Shipped.c_str());
        return 1;
    }
    // A throw-away empty program folder, for the data folders the main window makes there, and the big document.
    char Temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, Temp);
    const std::string EmptyFolder = std::string(Temp) + "quill-startup-" + std::to_string(::GetCurrentProcessId());
    ::CreateDirectoryA(EmptyFolder.c_str(), nullptr);
    const std::string BigHtml = EmptyFolder + "\\big.html";
    std::ofstream(BigHtml, std::ios::binary) << MakeBigHtml();
    const std::string Trivial = Quoted(Folder + "trivial_window.exe");
    const std::string Start = Quoted(Self) + " --start " + Quoted(Shipped);
    const std::string StartEmpty = Quoted(Self) + " --start " + Quoted(EmptyFolder);
    const std::string Keys = " --keys " + std::to_string(Trips ? 20 : Keystrokes);
    const std::string Open = " --open " + Quoted(BigHtml) + " " + std::to_string(Trips ? 1 : Opens);
    if (Option == "--1gb-edits") {
        BigFileEditFigures(Start, EmptyFolder);
    } else if (Trips) {
        // Each once, after a start that fills the caches: the counts are the same from run to run.
        for (const std::string& CommandLine :
             {Trivial, Trivial + Keys, StartEmpty, Start, Start + Keys, Start + " " + Quoted(BigHtml), Start + Open})
            RunOnce(CommandLine);
    } else {
        const std::vector<std::vector<TRun>> StartRuns = RunInTurns({Trivial, Start, StartEmpty}, Starts);
        const std::vector<TRun>& TrivialStarts = StartRuns[0];
        const std::vector<TRun>& ShippedStarts = StartRuns[1];
        const std::vector<TRun>& EmptyStarts = StartRuns[2];
        StartFigure("S1", "trivial program: creation to first paint", TrivialStarts, "");
        StartFigure("S2", "Quillverse: creation to first screen, no document", ShippedStarts,
                    "; " + Fixed(MedianRatio(ShippedStarts, TrivialStarts), "x S1", 2) +
                        " (median of the rounds' ratios)");
        StartFigure("S2e", "Quillverse: the same in an empty program folder", EmptyStarts,
                    "; S2 is " + Fixed(MedianRatio(ShippedStarts, EmptyStarts), "x this", 2) +
                        " (median of the rounds' ratios)");
        StartFigure("S3", "Quillverse: creation to first screen, big.html (50 MiB)",
                    RunRepeatedly(Start + " " + Quoted(BigHtml), Starts), "");
        const std::vector<TRun> TrivialKeys = RunRepeatedly(Trivial + Keys, 1);
        const double TrivialKey = MedianPrinted(TrivialKeys, 1);
        Figure("K1", "trivial program: a posted character until painted", Fixed(TrivialKey, "us"),
               "median of " + std::to_string(Keystrokes) + "; the slowest letter or Backspace " +
                   Fixed(MedianPrinted(TrivialKeys, 2), "us"));
        const std::vector<TRun> ProgramKeys = RunRepeatedly(Start + Keys, 1);
        const double ProgramKey = MedianPrinted(ProgramKeys, 1);
        Figure("K2", "Quillverse: a posted character in a new document until painted", Fixed(ProgramKey, "us"),
               Fixed(ProgramKey / TrivialKey, "x the trivial program", 2) + "; the slowest letter or Backspace " +
                   Fixed(MedianPrinted(ProgramKeys, 2), "us"));
        const std::vector<TRun> Opened = RunRepeatedly(Start + Open, 1);
        const double Engine = MedianPrinted(Opened, 1), Program = MedianPrinted(Opened, 2);
        Figure("O1", "editor control: load + HTML state scan of big.html", Fixed(Engine, "ms"),
               "median of " + std::to_string(Opens));
        Figure("O2", "Quillverse: big.html opened in a new tab until painted", Fixed(Program, "ms"),
               Fixed(Program / Engine, "x the control's load + scan", 2));
        if (Option == "--1gb")
            BigFileEditFigures(Start, EmptyFolder);
    }
    ::DeleteFileA(BigHtml.c_str());
    return 0;
}
