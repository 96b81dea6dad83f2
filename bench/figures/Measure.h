// Measuring for the engine figures: wall-clock medians of repeated runs, and the program's heap bytes (live
// and peak) counted in the global allocation functions the figures program replaces.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace bench {

using TClock = std::chrono::steady_clock;

inline double MillisecondsSince(TClock::time_point Start) {
    return std::chrono::duration<double, std::milli>(TClock::now() - Start).count();
}

// Runs Prepare (untimed) then Work (timed) Runs times; the median of the timed parts in milliseconds.
double MedianMilliseconds(int Runs, const std::function<void()>& Prepare, const std::function<void()>& Work);

// Heap bytes in use through operator new (usable sizes of the blocks), and the highest count since the last
// ResetPeak.
std::int64_t HeapInUse() noexcept;
std::int64_t HeapPeak() noexcept;
void ResetHeapPeak() noexcept;

} // namespace bench
