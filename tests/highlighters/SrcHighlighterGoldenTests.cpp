// Golden token dumps of sample files, and the rescan contract: any line scanned from the state stored for
// it gives the tokens it gets in a scan of the whole file. A dump is rewritten with
//   token_dump <language> samples/<dir>/<file> > golden/<dir>/<file>.dump
// after checking the difference by eye.
#include "tests/highlighters/TokenDump.h"

#include "platform/core/Strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

namespace {

// One sample file and the language that scans it. Each row runs through both parameterised tests
// below: the comparison with the dump and the rescan.
struct TGoldenCase {
    const char* Language;
    const char* Sample; // below samples/, its dump below golden/ with ".dump" added
};

// A new row needs both the sample and its dump on disk. Its path must also stay unique once
// punctuation is replaced, since the test names are made from it.
const TGoldenCase GoldenCases[] = {
    {"HTML", "html/edge-cases.html"},     {"HTML", "html/page.html"},       {"XML", "xml/edge-cases.xml"},
    {"XML", "xml/document.xml"},          {"CSS", "css/edge-cases.css"},    {"CSS", "css/stylesheet.css"},
    {"JScript", "jscript/edge-cases.js"}, {"JScript", "jscript/script.js"}, {"VBScript", "vbscript/edge-cases.vbs"},
    {"VBScript", "vbscript/script.vbs"},  {"PHP", "php/edge-cases.php"},    {"PHP", "php/script.php"},
    {"SQL", "sql/edge-cases.sql"},        {"SQL", "sql/script.sql"},        {"Java", "java/edge-cases.java"},
    {"Java", "java/Shapes.java"},         {"Cpp", "cpp/edge-cases.cpp"},    {"Cpp", "cpp/buffer.cpp"},
    {"Python", "python/edge-cases.py"},   {"Python", "python/celsius.py"},  {"Perl", "perl/edge-cases.pl"},
    {"Perl", "perl/report.pl"},           {"INI", "ini/edge-cases.ini"},    {"INI", "ini/settings.ini"},
    {"Pas", "pas/edge-cases.pas"},        {"Pas", "pas/unit.pas"},
};

// Reads in binary mode so that carriage returns and NUL bytes reach SplitLines unchanged. A file
// that cannot be opened records a failure and gives empty text; the test then goes on, as an
// ASSERT cannot be used in a function that returns a value.
AnsiString ReadFile(const AnsiString& Path) {
    std::ifstream File(Path, std::ios::binary);
    EXPECT_TRUE(File) << "cannot read " << Path;
    std::ostringstream Text;
    Text << File.rdbuf();
    return Text.str();
}

// The first line where two dumps differ, for a readable failure.
AnsiString FirstDifference(const AnsiString& Actual, const AnsiString& Expected) {
    const auto A = SplitLines(Actual);
    const auto E = SplitLines(Expected);
    for (std::size_t I = 0; I < std::max(A.size(), E.size()); ++I) {
        const AnsiString Got = I < A.size() ? A[I] : "<none>";
        const AnsiString Want = I < E.size() ? E[I] : "<none>";
        if (Got != Want)
            return "dump line " + std::to_string(I + 1) + "\n  got:  " + Got + "\n  want: " + Want;
    }
    // Dumps that differ just in their line breaks, "\r\n" against "\n", split into equal lines and
    // end here.
    return "no difference";
}

// A NUL breaks a line like the usual characters, but one right after "\r\n" belongs to that break.
// "\n\r" is two breaks with an empty line between them, and a break at the very end adds no
// further line.
TEST(SrcHighlighterTokenDump, SplitsLinesWhereTheEditorsLineListDoes) {
    struct TCase {
        // The texts with a NUL need an explicit length, because a view made from a plain literal
        // would stop at the first NUL.
        std::string_view Text;
        std::vector<AnsiString> Lines;
    } const Cases[] = {
        {std::string_view("a\0b", 3), {"a", "b"}},
        {std::string_view("a\0\0b", 4), {"a", "", "b"}},
        {std::string_view("a\r\n\0b\0", 6), {"a", "b"}},
        {"a\n\rb\rc\r\n", {"a", "", "b", "c"}},
        {"", {}},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(SplitLines(AnsiString(C.Text)), C.Lines) << C.Text.size();
}

class SrcHighlighterGolden : public testing::TestWithParam<TGoldenCase> {};

TEST_P(SrcHighlighterGolden, DumpMatchesTheGoldenFile) {
    const TGoldenCase& C = GetParam();
    auto Highlighter = CreateHighlighter(C.Language);
    ASSERT_TRUE(Highlighter) << C.Language;
    const AnsiString Actual = DumpTokens(*Highlighter, SplitLines(ReadFile(AnsiString("samples/") + C.Sample)));
    const AnsiString Expected = ReadFile(AnsiString("golden/") + C.Sample + ".dump");
    // Compared inside EXPECT_TRUE so that a failure prints the first differing line and not two
    // whole dumps.
    EXPECT_TRUE(Actual == Expected) << FirstDifference(Actual, Expected);
}

// An editor that repaints from the middle of a file relies on this: the range must hold all that a
// line needs from the lines above it.
TEST_P(SrcHighlighterGolden, EveryLineRescansFromItsStoredState) {
    const TGoldenCase& C = GetParam();
    const std::vector<AnsiString> Lines = SplitLines(ReadFile(AnsiString("samples/") + C.Sample));
    auto Whole = CreateHighlighter(C.Language);
    ASSERT_TRUE(Whole);
    std::vector<TSrcRangeState> Starts;
    std::vector<AnsiString> Dumps;
    Whole->ResetRange();
    for (std::size_t I = 0; I < Lines.size(); ++I) {
        // The range is taken before the line is scanned. DumpLine leaves the scanner at the line's
        // end, so the next pass finds the following line's start state here.
        Starts.push_back(Whole->GetRange());
        Dumps.push_back(DumpLine(*Whole, Lines[I], static_cast<int>(I)));
    }
    // Backwards, so the reused scanner always comes from a line other than the one before.
    auto Reused = CreateHighlighter(C.Language);
    // The index is unsigned, so it is tested before it is lowered: with three lines the body sees
    // 2, 1 and 0, and with none it does not run.
    for (std::size_t I = Lines.size(); I-- > 0;) {
        auto Fresh = CreateHighlighter(C.Language);
        Fresh->SetRange(Starts[I]);
        EXPECT_EQ(DumpLine(*Fresh, Lines[I], static_cast<int>(I)), Dumps[I]) << "fresh scanner";
        Reused->SetRange(Starts[I]);
        EXPECT_EQ(DumpLine(*Reused, Lines[I], static_cast<int>(I)), Dumps[I]) << "reused scanner";
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, SrcHighlighterGolden, testing::ValuesIn(GoldenCases),
                         [](const testing::TestParamInfo<TGoldenCase>& Info) {
                             // GoogleTest accepts letters, digits and underscores in these names,
                             // so "html/edge-cases.html" becomes "html_edge_cases_html".
                             AnsiString Name = Info.param.Sample;
                             for (char& Ch : Name)
                                 if (!std::isalnum(static_cast<unsigned char>(Ch)))
                                     Ch = '_';
                             return Name;
                         });

// Every registered language keeps a dump of its colour-preview sample, golden/<short name>/sample-source.dump.
TEST(SrcHighlighterGoldenSamples, SampleSourcesMatchTheirGoldenFiles) {
    // Goes through the registered classes instead of a fixed list, so a newly registered language
    // fails until its dump exists.
    for (int I = 0; I < HighlighterClasses().Count(); ++I) {
        const AnsiString Short = ShortName(HighlighterClasses()[I]->Name);
        auto Highlighter = CreateHighlighter(Short);
        ASSERT_TRUE(Highlighter) << Short;
        const AnsiString Actual = DumpTokens(*Highlighter, SplitLines(Highlighter->GetSampleSource()));
        // The folder is in lower case whatever the short name looks like: "JScript" reads
        // golden/jscript/sample-source.dump.
        const AnsiString Expected = ReadFile("golden/" + LowerCase(Short) + "/sample-source.dump");
        EXPECT_TRUE(Actual == Expected) << Short << ": " << FirstDifference(Actual, Expected);
    }
}

} // namespace
