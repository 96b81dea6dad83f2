// The data folders the build lays out beside the program. The path differs between clones, so only one small unit
// is compiled with it: the figures programs' other units compile alike in every clone and stay in the compiler cache.
#pragma once

namespace bench {

const char* LaidOutFolder();

} // namespace bench
