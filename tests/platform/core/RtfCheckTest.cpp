// The rich text pre-check: what a reader is never handed (long control words, parameters out of range, binary runs
// past the end, deep groups), and what real writers put in files, which passes.
#include "platform/core/RtfCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Repeated(std::string_view Text, int Times) {
    std::string Result;
    for (int I = 0; I < Times; ++I)
        Result += Text;
    return Result;
}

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
        {"{\\rtf1 \\bin6 abcd}", 7, "a binary run of 6 bytes where the file holds 5 more"},
        {"{\\rtf1 \\bin-1 x}", 7, "a binary run of a negative length"},
        {"{\\rtf1 " + std::string(32, '{') + "x}", 38, "groups nested deeper than 32 levels"},
        {"{\\rtf1{\\fonttbl{\\f0 " + std::string(256, 'F') + ";}}x}", 20,
         "a font or style name of more than 255 characters"},
        {"{\\rtf1{\\stylesheet{\\s1 " + std::string(240, 'S') + "\\'e9\\'e9\\'e9\\'e9\\'e9\\'e9\\'e9\\'e9\\'e9;}}}",
         283, "a font or style name of more than 255 characters"},
        {"{\\rtf1\\trowd\\cellx100\\intbl a\\cell b\\cell\\row}", 36,
         "a table row of more cells than the 1 it defines"},
        {"{\\rtf1\\intbl" + Repeated("\\cell", 64) + "}", 327, "a table row of more than 63 cells"},
        {"{\\rtf1\\trowd\\cellx100\\intbl a\\cell\\row\\par}", 38, "a paragraph mark straight after a table row"},
        {"{\\rtf1{\\trowd\\cellx100\\intbl a\\cell\\row}{\\b}\\plain\\sect}", 50,
         "a paragraph mark straight after a table row"},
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
        // Tables as Word and LibreOffice write them: the row defined again at its end, a row that keeps the one
        // before's definition, and a paragraph after a row that resets its properties or holds a character first.
        "{\\rtf1\\trowd\\trgaph108\\clbrdrt\\brdrs\\brdrw10 \\cellx4567\\cellx9242\\pard\\intbl {a}\\cell {b}\\cell "
        "\\pard\\intbl {\\trowd\\cellx4567\\cellx9242\\row }\\pard \\ql x\\par}",
        "{\\rtf1\\trowd\\cellx100\\cellx200\\intbl a\\cell b\\cell\\row\\intbl c\\cell d\\cell\\row\\pard\\par}",
        "{\\rtf1\\trowd\\cellx100\\intbl a\\cell\\row  \\par}",
        "{\\rtf1{\\fonttbl{\\f0\\fswiss{\\*\\panose " + std::string(3000, '0') + "}Arial;}{\\f1 " +
            std::string(255, 'G') + ";}}x}",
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
