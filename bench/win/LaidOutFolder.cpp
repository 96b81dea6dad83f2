/*
 * Puts drive Z: before the build's data path and turns its slashes into backslashes.
 */
#include "bench/win/LaidOutFolder.h"

namespace bench {

std::string LaidOutProgramFolder() {
    std::string Folder = "Z:";
    for (const char C : std::string(QUILL_LAID_OUT_DATA))
        Folder += C == '/' ? '\\' : C;
    return Folder;
}

} // namespace bench
