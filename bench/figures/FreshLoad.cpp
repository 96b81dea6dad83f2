// Fresh-process loads: the parent starts this program again once per run with a mode argument and reads back
// one line of figures from it.
#include "bench/figures/FreshLoad.h"

#include "bench/figures/HeapCount.h"
#include "editor/SrcEditTextBuffer.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {
namespace {

namespace fs = std::filesystem;

constexpr double MB = 1024.0 * 1024.0;

// What one child reports.
struct TFreshFigures {
    double Milliseconds = 0;
    double PeakHeapBytes = 0;
    double PeakResidentBytes = 0;
};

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
    if (!Child || std::fscanf(Child.get(), "%lf %lf %lf", &Result.Milliseconds, &Result.PeakHeapBytes,
                              &Result.PeakResidentBytes) != 3)
        throw std::runtime_error(std::string("no figures from ") + Mode);
    return Result;
}

double Median(std::vector<double> Values) {
    std::sort(Values.begin(), Values.end());
    return Values[Values.size() / 2];
}

TFreshFigures MedianOfRuns(const char* Mode, const fs::path& Path, int Runs) {
    std::vector<double> Times, Heaps, Residents;
    for (int I = 0; I < Runs; ++I) {
        const TFreshFigures Run = RunChild(Mode, Path);
        Times.push_back(Run.Milliseconds);
        Heaps.push_back(Run.PeakHeapBytes);
        Residents.push_back(Run.PeakResidentBytes);
    }
    return {Median(Times), Median(Heaps), Median(Residents)};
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
    std::printf("%f %lld %f\n", MillisecondsSince(Started), static_cast<long long>(HeapPeak()), PeakResidentBytes());
    return true;
}

void FreshLoads(const char* Number, const fs::path& Path, const char* Name, int Runs) {
    const double FileBytes = static_cast<double>(fs::file_size(Path));
    const TFreshFigures Load = MedianOfRuns("--load-once", Path, Runs);
    const TFreshFigures Read = MedianOfRuns("--read-once", Path, Runs);
    const std::string Of = " of " + std::to_string(Runs) + " processes";
    Figure(Number, std::string("fresh process: load of ") + Name + " (" + Fixed(FileBytes / MB, "MB") + ")",
           Fixed(Load.Milliseconds, "ms"), "median" + Of);
    Figure(Number, "  peak heap / peak resident over file size", Fixed(Load.PeakHeapBytes / FileBytes, "x", 2),
           Fixed(Load.PeakResidentBytes / FileBytes, "x", 2) + " resident");
    Figure(Number, "  reference: plain read of the file into memory", Fixed(Read.Milliseconds, "ms"),
           Fixed(Read.PeakResidentBytes / FileBytes, "x", 2) + " resident, median" + Of);
    Figure(Number, "  load / plain read", Fixed(Load.Milliseconds / Read.Milliseconds, "x", 2), "");
}

} // namespace bench
