// The main window's tests run in a program whose arguments are the test framework's flags.
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The main window opens the file its command line names; in a test program it sees one started without any.
class TBareCommandLine : public ::testing::Environment {
    void SetUp() override { __argc = 1; }
};

::testing::Environment* const gBareCommandLine = ::testing::AddGlobalTestEnvironment(new TBareCommandLine);

} // namespace
