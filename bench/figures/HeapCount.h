// The program's heap bytes (live and peak), counted in the global allocation functions the engine figures
// program replaces.
#pragma once

#include <cstdint>

namespace bench {

// Heap bytes in use through operator new (usable sizes of the blocks), and the highest count since the last
// ResetPeak.
std::int64_t HeapInUse() noexcept;
std::int64_t HeapPeak() noexcept;
void ResetHeapPeak() noexcept;

} // namespace bench
