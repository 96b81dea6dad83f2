// Every registered scanner on lines that stop in the middle of any construct, from every range state and
// from values it never gives: the tokens tile the line and the scan ends at the line's end. The scanners
// assert in these builds that they never read past it.
#include "tests/highlighters/TokenDump.h"

#include "platform/core/Charset.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every byte alone, and the beginnings of the constructs that read ahead: references, openers and closers
// of tags, comments, sections and blocks, numbers, and a lead byte of a double-byte character.
std::vector<AnsiString> Endings() {
    std::vector<AnsiString> Result;
    for (int C = 1; C < 256; ++C)
        Result.emplace_back(1, static_cast<char>(C));
    for (const char* Start :
         {"&#", "&#12", "&am", "&amp", "<!", "<!-", "<!--", "<![CDATA", "<!DOCTYPE", "<?",      "<%",
          "</", "%",    "--",  "]",    "?",  "/*",  "*",    "-.",       "1.",        "1e",      "''",
          "'",  "\"",   "=\"", "='",   "a=", "#",   "{1",   " -",       "\x82",      "\x82\xA0"})
        Result.emplace_back(Start);
    return Result;
}

TEST(SrcHighlighterLineEnds, EveryLanguageStopsAtTheEndOfEveryLine) {
    TSysLocale DoubleByte;
    DoubleByte.FarEast = true;
    DoubleByte.LeadBytes = TCharSet::Range(0x81, 0x9F) + TCharSet::Range(0xE0, 0xFC);
    const TSysLocaleOverride Locale(DoubleByte);

    std::vector<TSrcRangeState> Ranges;
    for (TSrcRangeState Range = 0; Range < 32; ++Range)
        Ranges.push_back(Range);
    Ranges.insert(Ranges.end(), {255, 0x12345601, -1});
    const std::vector<AnsiString> Ends = Endings();
    const AnsiString Prefixes[] = {"", "x", " ", "<p a=", "a:"};

    ASSERT_GE(HighlighterClasses().Count(), 3);
    for (int I = 0; I < HighlighterClasses().Count(); ++I) {
        auto H = CreateHighlighter(HighlighterClasses()[I]->Name);
        ASSERT_TRUE(H);
        for (const TSrcRangeState Range : Ranges)
            for (const AnsiString& Prefix : Prefixes)
                for (const AnsiString& End : Ends) {
                    const AnsiString Line = Prefix + End;
                    H->SetRange(Range);
                    AnsiString Joined;
                    std::size_t Tokens = 0;
                    for (H->SetLine(Line, 0); !H->GetEol(); H->Next()) {
                        ASSERT_EQ(H->GetTokenPos(), static_cast<int>(Joined.size()));
                        ASSERT_LE(++Tokens, 2 * Line.size() + 1) << "the scan stopped moving";
                        Joined += H->GetToken();
                    }
                    ASSERT_EQ(Joined, Line) << H->GetLanguageName() << " from range " << Range;
                }
    }
}

} // namespace
