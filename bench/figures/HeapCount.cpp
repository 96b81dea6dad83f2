// The heap counters. Replacing the global allocation functions is what lets the figures see every byte the
// line list and the highlighter hold, malloc's own rounding included.
#include "bench/figures/HeapCount.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace bench {
namespace {

// Constant-initialized, so allocations made by other static constructors before main already find
// valid counters.
std::atomic<std::int64_t> InUse{0};
std::atomic<std::int64_t> Peak{0};

void* CountedAllocate(std::size_t Size) {
    // malloc may return null for zero bytes, which the check below would take for exhausted
    // memory.
    void* Block = std::malloc(Size == 0 ? 1 : Size);
    if (!Block)
        throw std::bad_alloc();
    // fetch_add returns the count before the addition, so the size is added again: 100 in use plus
    // a 24-byte block gives 124.
    const auto Now = InUse.fetch_add(static_cast<std::int64_t>(malloc_usable_size(Block))) +
                     static_cast<std::int64_t>(malloc_usable_size(Block));
    std::int64_t Seen = Peak.load(std::memory_order_relaxed);
    // A failed exchange reloads Seen, so the loop ends once this count is stored or another thread
    // has recorded one at least as high.
    while (Now > Seen && !Peak.compare_exchange_weak(Seen, Now))
        ;
    return Block;
}

void CountedFree(void* Block) noexcept {
    if (!Block)
        return;
    // The size must be read while the block is still allocated, and by the same measure as when it
    // was added.
    InUse.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(Block)));
    std::free(Block);
}

} // namespace

std::int64_t HeapInUse() noexcept {
    return InUse.load();
}

std::int64_t HeapPeak() noexcept {
    return Peak.load();
}

void ResetHeapPeak() noexcept {
    // Restarts from the live count, not zero, so peak minus an earlier HeapInUse gives the growth.
    Peak.store(InUse.load());
}

} // namespace bench

void* operator new(std::size_t Size) {
    return bench::CountedAllocate(Size);
}
void* operator new[](std::size_t Size) {
    return bench::CountedAllocate(Size);
}
void operator delete(void* Block) noexcept {
    bench::CountedFree(Block);
}
void operator delete[](void* Block) noexcept {
    bench::CountedFree(Block);
}
void operator delete(void* Block, std::size_t) noexcept {
    bench::CountedFree(Block);
}
void operator delete[](void* Block, std::size_t) noexcept {
    bench::CountedFree(Block);
}
