// The data folders the build lays out beside the program. The path differs between clones, so only one small unit
// is compiled with it: the figures programs' other units compile alike in every clone and stay in the compiler cache.
#pragma once

#include <string>

namespace bench {

// The build folder's "bin" as the Win32 build sees it under Wine (on drive Z:), without a trailing backslash.
std::string LaidOutProgramFolder();

} // namespace bench
