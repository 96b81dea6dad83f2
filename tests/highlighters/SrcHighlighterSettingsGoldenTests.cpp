// The colour file of every registered language with its own colours, byte for byte as golden files keep it
// (golden/settings/<short name>.ini, rewritten with token_dump <language> --settings after checking by eye):
// stored colour files must read the same whatever becomes of the code that describes the attributes.
#include "tests/highlighters/TokenDump.h"

#include <gtest/gtest.h>

namespace {

TEST(SrcHighlighterSettingsGolden, EveryLanguageWritesItsGoldenColourFile) {
    ASSERT_GT(HighlighterClasses().Count(), 0);
    for (int I = 0; I < HighlighterClasses().Count(); ++I) {
        const AnsiString Short = ShortName(HighlighterClasses()[I]->Name);
        auto Highlighter = CreateHighlighter(Short);
        ASSERT_TRUE(Highlighter) << Short;
        EXPECT_EQ(ColourFileText(*Highlighter), GoldenColourFile(Short)) << Short;
    }
}

} // namespace
