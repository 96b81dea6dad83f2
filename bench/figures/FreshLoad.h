// Loads measured the way a user opens a file: each in a process of its own, timed from the start of main
// until the text is loaded, beside a plain read of the same file into memory in the same way.
#pragma once

#include "bench/figures/Measure.h"

#include <filesystem>

namespace bench {

// When argv asks for one measured load ("--load-once FILE") or one plain read ("--read-once FILE"), does it,
// prints its figures for the parent and returns true. Started is the time main began.
bool RunFreshProcessMode(int argc, char** argv, TClock::time_point Started);

// Runs Runs fresh processes of this program for each of the two, and prints the medians (time, peak heap and
// peak resident memory over the file's size) and the ratio of the load to the plain read; without references,
// the load's figures alone.
void FreshLoads(const char* Number, const std::filesystem::path& Path, const char* Name, int Runs,
                bool WithReferences = true);

} // namespace bench
