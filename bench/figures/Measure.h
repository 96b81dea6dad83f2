// Measuring and reporting for the figures programs: wall-clock medians of repeated runs, and one printed line
// per figure (what, value, budget or remark) in aligned columns.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace bench {

using TClock = std::chrono::steady_clock;

// Bytes in a megabyte, for sizes printed in MB.
constexpr double MB = 1024.0 * 1024.0;

inline double MillisecondsSince(TClock::time_point Start) {
    return std::chrono::duration<double, std::milli>(TClock::now() - Start).count();
}

double Median(std::vector<double> Values);

// Runs Prepare (untimed) then Work (timed) Runs times; the median of the timed parts in milliseconds.
double MedianMilliseconds(int Runs, const std::function<void()>& Prepare, const std::function<void()>& Work);

// Wall-clock and processor time (user + system) of the same runs, each the median of its own. On a machine shared
// with other jobs the processor time moves far less than the wall clock. Where the system counts processor time
// in coarse ticks (Wine: 10 ms), the mean over all runs is the finer figure.
struct TMedianTimes {
    double Wall = 0;
    double Cpu = 0;
    double CpuMean = 0;
};
TMedianTimes MedianTimes(int Runs, const std::function<void()>& Prepare, const std::function<void()>& Work);

// Runs Work; under callgrind started with --collect-atstart=no, only the instructions of such runs are counted,
// each run's count goes to a numbered dump, and a line says which dump is which Name (see bench/README.md).
// Elsewhere it costs nothing.
void CountedRun(const char* Name, const std::function<void()>& Work);

// Prints "(Number) What  Value  Remark" as one line and flushes it, so a slow figure shows the ones before it.
void Figure(const char* Number, const std::string& What, const std::string& Value, const std::string& Remark);
// Value with Decimals decimals and its unit: "12.3 ms".
std::string Fixed(double Value, const char* Unit, int Decimals = 1);

} // namespace bench
