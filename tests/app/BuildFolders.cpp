/*
 * Hands out the paths passed to the compiler as QUILL_ macros, two of the four on Windows only.
 */
#include "tests/app/BuildFolders.h"

namespace buildfolders {

const char* ShippedData() {
    return QUILL_SHIPPED_DATA;
}

const char* LaidOutData() {
    return QUILL_LAID_OUT_DATA;
}

#ifdef _WIN32
const char* ShellRecorder() {
    return QUILL_SHELL_RECORDER;
}

const char* TidyProgram() {
    return QUILL_TIDY_EXE;
}
#endif

} // namespace buildfolders
