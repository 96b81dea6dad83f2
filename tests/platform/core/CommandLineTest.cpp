// A command line splits into the items the C runtime gives a program.
#include "platform/core/CommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, SplitsByTheRuntimesRules) {
    struct TCase {
        const wchar_t* Line;
        std::vector<std::wstring> Items;
    };
    const TCase Cases[] = {
        {L"", {L""}},
        {L"q.exe", {L"q.exe"}},
        {L"q.exe  a\tb ", {L"q.exe", L"a", L"b"}},
        {L"\"C:\\Program Files\\q.exe\" \"C:\\My Pages\\page.html\"",
         {L"C:\\Program Files\\q.exe", L"C:\\My Pages\\page.html"}},
        {L"\"C:\\dir\\\"q.exe x", {L"C:\\dir\\q.exe", L"x"}}, // no backslash escapes a quote in the program's name
        {L"q.exe \"\" x", {L"q.exe", L"", L"x"}},
        {L"q.exe C:\\dir\\ a\\\\b", {L"q.exe", L"C:\\dir\\", L"a\\\\b"}}, // backslashes alone are kept
        {L"q.exe \"C:\\dir\\\\\" next", {L"q.exe", L"C:\\dir\\", L"next"}},
        {L"q.exe a\\\"b \"c\"\"d\" e\"f g\"", {L"q.exe", L"a\"b", L"c\"d", L"ef g"}},
        {L"q.exe \"unclosed quote", {L"q.exe", L"unclosed quote"}},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(CommandLineItems(Case.Line), Case.Items) << ::testing::PrintToString(std::wstring(Case.Line));
}

} // namespace
