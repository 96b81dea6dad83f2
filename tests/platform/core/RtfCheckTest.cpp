// The rich text pre-check: what a reader is never handed (long control words, parameters out of range, binary runs
// past the end, deep groups), and what real writers put in files, which passes.
#include "platform/core/RtfCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TRtfLimits WineLimits() {
    TRtfLimits Limits;
    Limits.GroupDepth = 32;
    return Limits;
}

TEST(RtfCheck, RefusesWhatNoReaderShouldBeHanded) {
    const struct {
        std::string Rtf;
        std::size_t Offset;
        const char* Reason;
    } Cases[] = {
        {"{\\rtf1 \\" + std::string(1100, 'a') + " text\\par}", 7, "a control word of 1100 letters (at most 32)"},
        {"{\\rtf1 \\" + std::string(33, 'a') + "1 x}", 7, "a control word of 33 letters (at most 32)"},
        {"{\\rtf1 \\fs2147483648 x}", 7, "the parameter of \\fs is out of range"},
        {"{\\rtf1 \\li-2147483649 x}", 7, "the parameter of \\li is out of range"},
        {"{\\rtf1 \\cf" + std::string(400, '9') + " x}", 7, "the parameter of \\cf is out of range"},
        {"{\\rtf1 \\bin5 abcd}", 7, "a binary run of 5 bytes where the file holds 4 more"},
        {"{\\rtf1 \\bin-1 x}", 7, "a binary run of a negative length"},
        {"{\\rtf1 " + std::string(32, '{') + "x}", 38, "groups nested deeper than 32 levels"},
        // Escaped braces open nothing, so only the real ones count.
        {"{\\rtf1 \\{" + std::string(32, '{'), 40, "groups nested deeper than 32 levels"},
    };
    for (const auto& Case : Cases) {
        const std::optional<TRtfRefusal> Refusal = RtfRefusal(Case.Rtf, WineLimits());
        ASSERT_TRUE(Refusal) << Case.Reason;
        EXPECT_EQ(Refusal->Reason, Case.Reason);
        EXPECT_EQ(Refusal->Offset, Case.Offset) << Case.Reason;
    }
}

TEST(RtfCheck, PassesWhatWritersWrite) {
    const std::string Cases[] = {
        "",
        "plain words, not rich text at all",
        // 32 letters, 32-bit revision marks and colour words as Word and LibreOffice write them.
        "{\\rtf1 \\" + std::string(32, 'a') + " x}",
        "{\\rtf1\\ansi{\\*\\rsidtbl \\rsid2100005\\rsid16252928}\\insrsid16252928 x\\par}",
        "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1\\highlight2147483647\\li-2147483648 x}",
        // A binary run exactly as long as the bytes left, its bytes no braces or control words; a truncated file.
        "{\\rtf1 {\\pict\\bin8 {\\aaaaaa}}",
        "{\\rtf1 \\bin0 }",
        "{\\rtf1 {\\b bold",
        // 32 open groups, deeper ones closed before; a backslash at the very end.
        "{\\rtf1 " + std::string(31, '{') + "x" + std::string(31, '}') + "{{}}}",
        "{\\rtf1 x\\",
    };
    for (const std::string& Rtf : Cases) {
        const std::optional<TRtfRefusal> Refusal = RtfRefusal(Rtf, WineLimits());
        EXPECT_FALSE(Refusal) << Rtf.substr(0, 80) << ": " << Refusal->Reason;
    }
}

TEST(RtfCheck, GroupsNestWithoutLimitWhereTheReaderHasNone) {
    EXPECT_FALSE(RtfRefusal("{\\rtf1 " + std::string(5000, '{') + "}", TRtfLimits{}));
}

} // namespace
