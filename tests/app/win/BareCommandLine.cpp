// The main window's tests run in a program whose arguments are the test framework's flags.
#include "platform/win/ProgramParameters.h"

#include <gtest/gtest.h>

namespace {

// The main window opens the file its command line names; in a test program it sees one started without any.
class TBareCommandLine : public ::testing::Environment {
    void SetUp() override { SetProgramCommandLine(L"Quillverse.exe"); }
};

::testing::Environment* const gBareCommandLine = ::testing::AddGlobalTestEnvironment(new TBareCommandLine);

} // namespace
