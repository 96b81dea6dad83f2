// Where the build put what the tests read. The paths depend on where the clone lies, so only this one small unit
// is compiled with them: every other test unit compiles to the same object in any clone, and the compiler cache
// serves it there.
#pragma once

namespace buildfolders {

// The project's data folder.
const char* ShippedData();
// The data folders the build lays out beside the program, with what the build makes (the word list).
const char* LaidOutData();
#ifdef _WIN32
// The program the shell tests register as browser and handler.
const char* ShellRecorder();
// The HTML checker cross-built by tools/setup; the file is missing when it was not built.
const char* TidyProgram();
#endif

} // namespace buildfolders
