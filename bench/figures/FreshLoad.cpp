// Fresh-process loads: the parent starts this program again once per run with a mode argument and reads back
// one line of figures from it.
#include "bench/figures/FreshLoad.h"

#include "bench/figures/HeapCount.h"
#include "bench/figures/Measure.h"
#include "editor/SrcEditTextBuffer.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

namespace bench {
namespace {

namespace fs = std::filesystem;

// What one child reports.
struct TFreshFigures {
    double Milliseconds = 0;
    double PeakHeapBytes = 0;
    double PeakResidentBytes = 0;
    double CpuMilliseconds = 0; // user + system, from the process's start
};

// The peer editor whose load of the same file is printed beside ours, when it is installed.
constexpr char VimProgram[] = "/usr/bin/vim";

// The process's peak resident set (VmHWM), in bytes; 0 where the system does not say.
double PeakResidentBytes() {
    std::ifstream Status("/proc/self/status");
    for (std::string Line; std::getline(Status, Line);)
        if (Line.starts_with("VmHWM:"))
            return std::stod(Line.substr(6)) * 1024.0;
    return 0;
}

// The reference: the file read whole into one block, as any program that loads a file at least does.
std::size_t ReadWhole(const char* FileName) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> File(std::fopen(FileName, "rb"), &std::fclose);
    if (!File)
        throw std::runtime_error(std::string("cannot open ") + FileName);
    const auto Size = static_cast<std::size_t>(fs::file_size(FileName));
    const auto Bytes = std::make_unique_for_overwrite<char[]>(Size);
    if (std::fread(Bytes.get(), 1, Size, File.get()) != Size)
        throw std::runtime_error(std::string("cannot read ") + FileName);
    return Size;
}

TFreshFigures RunChild(const char* Mode, const fs::path& Path) {
    const std::string Command =
        "'" + fs::read_symlink("/proc/self/exe").string() + "' " + Mode + " '" + Path.string() + "'";
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> Child(popen(Command.c_str(), "r"), &pclose);
    TFreshFigures Result;
    if (!Child || std::fscanf(Child.get(), "%lf %lf %lf %lf", &Result.Milliseconds, &Result.PeakHeapBytes,
                              &Result.PeakResidentBytes, &Result.CpuMilliseconds) != 4)
        throw std::runtime_error(std::string("no figures from ") + Mode);
    return Result;
}

double Milliseconds(const timeval& Time) {
    return static_cast<double>(Time.tv_sec) * 1000.0 + static_cast<double>(Time.tv_usec) / 1000.0;
}

// vim opening the file without settings, plugins or history, in silent ex mode, and quitting: the whole
// process, from its start to its end, output thrown away. No heap figure: only the resident set is known.
TFreshFigures RunVim(const fs::path& Path) {
    const std::string File = Path.string();
    const char* Argv[] = {"vim", "-u", "NONE", "-i", "NONE", "-es", "+q", File.c_str(), nullptr};
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_addopen(&Actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&Actions, 1, "/dev/null", O_WRONLY, 0);
    const auto Start = TClock::now();
    pid_t Child = 0;
    const int Failed = posix_spawn(&Child, VimProgram, &Actions, nullptr, const_cast<char**>(Argv), environ);
    posix_spawn_file_actions_destroy(&Actions);
    int Status = 0;
    rusage Usage{};
    if (Failed != 0 || wait4(Child, &Status, 0, &Usage) != Child)
        throw std::runtime_error("vim did not run");
    return {MillisecondsSince(Start), 0, static_cast<double>(Usage.ru_maxrss) * 1024.0,
            Milliseconds(Usage.ru_utime) + Milliseconds(Usage.ru_stime)};
}

template <class TRun> TFreshFigures MedianOfRuns(TRun Run, int Runs) {
    std::vector<double> Times, Heaps, Residents, Cpus;
    for (int I = 0; I < Runs; ++I) {
        const TFreshFigures Figures = Run();
        Times.push_back(Figures.Milliseconds);
        Heaps.push_back(Figures.PeakHeapBytes);
        Residents.push_back(Figures.PeakResidentBytes);
        Cpus.push_back(Figures.CpuMilliseconds);
    }
    return {Median(Times), Median(Heaps), Median(Residents), Median(Cpus)};
}

double CpuMillisecondsSinceStart() {
    timespec Now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &Now);
    return static_cast<double>(Now.tv_sec) * 1000.0 + static_cast<double>(Now.tv_nsec) / 1e6;
}

} // namespace

bool RunFreshProcessMode(int argc, char** argv, TClock::time_point Started) {
    if (argc != 3)
        return false;
    const std::string Mode = argv[1];
    if (Mode == "--load-once") {
        TSrcEditStringList Lines;
        Lines.LoadFromFile(argv[2]);
    } else if (Mode == "--read-once") {
        ReadWhole(argv[2]);
    } else {
        return false;
    }
    // Measured before anything is freed, as a user's editor keeps the text.
    std::printf("%f %lld %f %f\n", MillisecondsSince(Started), static_cast<long long>(HeapPeak()), PeakResidentBytes(),
                CpuMillisecondsSinceStart());
    return true;
}

void FreshLoads(const char* Number, const fs::path& Path, const char* Name, int Runs, bool WithReferences) {
    const double FileBytes = static_cast<double>(fs::file_size(Path));
    const TFreshFigures Load = MedianOfRuns([&] { return RunChild("--load-once", Path); }, Runs);
    const std::string Of = " of " + std::to_string(Runs) + " processes";
    const auto Cpu = [](const TFreshFigures& F) { return ", processor " + Fixed(F.CpuMilliseconds, "ms"); };
    Figure(Number, std::string("fresh process: load of ") + Name + " (" + Fixed(FileBytes / MB, "MB") + ")",
           Fixed(Load.Milliseconds, "ms"), "median" + Of + Cpu(Load));
    Figure(Number, "  peak heap / peak resident over file size", Fixed(Load.PeakHeapBytes / FileBytes, "x", 2),
           Fixed(Load.PeakResidentBytes / FileBytes, "x", 2) + " resident");
    if (!WithReferences)
        return;
    const TFreshFigures Read = MedianOfRuns([&] { return RunChild("--read-once", Path); }, Runs);
    Figure(Number, "  reference: plain read of the file into memory", Fixed(Read.Milliseconds, "ms"),
           Fixed(Read.PeakResidentBytes / FileBytes, "x", 2) + " resident, median" + Of + Cpu(Read));
    Figure(Number, "  load / plain read", Fixed(Load.Milliseconds / Read.Milliseconds, "x", 2),
           Fixed(Load.CpuMilliseconds / Read.CpuMilliseconds, "x", 2) + " in processor time");
    if (!fs::exists(VimProgram))
        return;
    const TFreshFigures Vim = MedianOfRuns([&] { return RunVim(Path); }, Runs);
    Figure(Number, "  reference: vim -u NONE -i NONE -es, whole process", Fixed(Vim.Milliseconds, "ms"),
           Fixed(Vim.PeakResidentBytes / FileBytes, "x", 2) + " resident, median" + Of + Cpu(Vim));
    Figure(Number, "  load / vim (aim <= 0.5x)", Fixed(Load.Milliseconds / Vim.Milliseconds, "x", 2),
           Fixed(Load.CpuMilliseconds / Vim.CpuMilliseconds, "x", 2) + " in processor time");
}

} // namespace bench
