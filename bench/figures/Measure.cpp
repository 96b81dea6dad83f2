// Medians of timed runs and the figure lines.
#include "bench/figures/Measure.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#if defined(QUILL_CALLGRIND)
#include <valgrind/callgrind.h>
#endif

namespace bench {

namespace {

double ProcessCpuMilliseconds() {
    timespec Now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &Now);
    return static_cast<double>(Now.tv_sec) * 1000.0 + static_cast<double>(Now.tv_nsec) / 1e6;
}

} // namespace

double Median(std::vector<double> Values) {
    std::sort(Values.begin(), Values.end());
    return Values[Values.size() / 2];
}

TMedianTimes MedianTimes(int Runs, const std::function<void()>& Prepare, const std::function<void()>& Work) {
    std::vector<double> Wall, Cpu;
    for (int I = 0; I < Runs; ++I) {
        if (Prepare)
            Prepare();
        // The processor clock is a system call of about 1.4 us here; the wall clock is read inside its window so
        // that a run of a few microseconds is not mostly the two calls.
        const double CpuStart = ProcessCpuMilliseconds();
        const auto Start = TClock::now();
        Work();
        Wall.push_back(MillisecondsSince(Start));
        Cpu.push_back(ProcessCpuMilliseconds() - CpuStart);
    }
    double CpuTotal = 0;
    for (const double Each : Cpu)
        CpuTotal += Each;
    return {Median(Wall), Median(Cpu), CpuTotal / static_cast<double>(Runs)};
}

double MedianMilliseconds(int Runs, const std::function<void()>& Prepare, const std::function<void()>& Work) {
    return MedianTimes(Runs, Prepare, Work).Wall;
}

void CountedRun(const char* Name, const std::function<void()>& Work) {
#if defined(QUILL_CALLGRIND)
    CALLGRIND_TOGGLE_COLLECT;
    Work();
    CALLGRIND_TOGGLE_COLLECT;
    // Numbered dumps: the named one passes its name through an integer too narrow for a pointer on Win64.
    CALLGRIND_DUMP_STATS;
    static int Dumps = 0;
    if (RUNNING_ON_VALGRIND)
        std::printf("callgrind dump %d: %s\n", ++Dumps, Name);
#else
    static_cast<void>(Name);
    Work();
#endif
}

void Figure(const char* Number, const std::string& What, const std::string& Value, const std::string& Remark) {
    std::printf("(%s) %-62s %22s   %s\n", Number, What.c_str(), Value.c_str(), Remark.c_str());
    std::fflush(stdout);
}

std::string Fixed(double Value, const char* Unit, int Decimals) {
    char Text[64];
    std::snprintf(Text, sizeof Text, "%.*f %s", Decimals, Value, Unit);
    return Text;
}

} // namespace bench
