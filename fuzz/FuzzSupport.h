// What the fuzz targets share: the libFuzzer entry point, a check that stops the run on a broken property,
// the reading of an input as header lines followed by free bytes, and a scratch folder for file round trips.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Each target defines it; libFuzzer (or the replay driver of builds without it) calls it once per input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size);

// Prints the broken property and aborts, so libFuzzer keeps the input as a crash and a replay fails.
[[noreturn]] void FuzzFail(const char* Property, const char* File, int Line);

// A property every input must keep; unlike assert it stays on whatever the build's NDEBUG.
#define FUZZ_CHECK(Property) ((Property) ? void(0) : FuzzFail(#Property, __FILE__, __LINE__))

// An input read front to back: a few header lines (parameters of the run), then the bytes under test.
class TFuzzInput {
public:
    TFuzzInput(const std::uint8_t* Data, std::size_t Size) noexcept
        : fRest(reinterpret_cast<const char*>(Data), Size) {}

    // The bytes up to the next line feed, which is dropped; the rest of the input when there is none.
    std::string_view Line() noexcept;
    // The next byte; 0 once the input is used up.
    std::uint8_t Byte() noexcept;
    std::string_view Rest() const noexcept { return fRest; }

private:
    std::string_view fRest;
};

// A folder of this process for files the targets write and read back: in memory (/dev/shm) where the system
// has it, because the replace-safe writer flushes every file to its disk. Removed when the process exits.
const std::string& FuzzScratchDir();
