// The program's parameters come from the system's wide command line, and each says whether the ANSI code page could
// hold it.
#include "platform/win/ProgramParameters.h"

#include "platform/core/Charset.h"
#include "platform/core/ScopeGuard.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Replaces the process's command line and code page for a test, then reads the parameters back as
// narrow text with a flag for whether each was held. The guards restore the old command line even
// if an assertion leaves the test early.
TEST(ProgramParameters, EachSaysWhetherTheCodePageHoldsIt) {
    const TSysLocaleOverride Cyrillic({false, {}, 1251});
    // The program's own name, q.exe, comes first and is not counted as a parameter.
    const std::optional<std::wstring> Saved =
        SetProgramCommandLine(L"q.exe \"C:\\\u0442\u0435\u043a\u0441\u0442.txt\" C:\\\u03b1\u03b2.txt plain");
    const TScopeGuard Restore([&] { SetProgramCommandLine(Saved); });
    const std::vector<TNarrowText> Parameters = ProgramParameters();
    ASSERT_EQ(Parameters.size(), 3u);
    EXPECT_EQ(Parameters[0].Text, "C:\\\xF2\xE5\xEA\xF1\xF2.txt"); // Cyrillic letters in code page 1251
    EXPECT_TRUE(Parameters[0].Held);
    EXPECT_FALSE(Parameters[1].Held) << "Greek letters are not in code page 1251";
    // Two letters must give two replacement characters; which ones is left open.
    EXPECT_EQ(Parameters[1].Text.size(), std::string_view("C:\\??.txt").size());
    EXPECT_EQ(Parameters[2].Text, "plain");
    EXPECT_TRUE(Parameters[2].Held);
}

TEST(ProgramParameters, WithoutAnOverrideTheSystemsCommandLineIsRead) {
    const std::optional<std::wstring> Saved = SetProgramCommandLine(std::nullopt);
    const TScopeGuard Restore([&] { SetProgramCommandLine(Saved); });
    const std::vector<TNarrowText> Parameters = ProgramParameters();
    // __argc counts the program's name too, hence the offset of one.
    ASSERT_EQ(Parameters.size(), static_cast<std::size_t>(__argc - 1));
    for (int Index = 1; Index < __argc; ++Index)
        EXPECT_EQ(Parameters[Index - 1].Text, __argv[Index]);
}

} // namespace
