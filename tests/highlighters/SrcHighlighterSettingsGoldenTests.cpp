// The colour file of every registered language with its own colours, byte for byte as golden files keep it
// (golden/settings/<short name>.ini, rewritten with token_dump <language> --settings after checking by eye),
// and the published properties of every language (golden/settings/published.txt, each language's part from
// token_dump <language> --published under a line "[<short name>]", in name order): stored colour files and forms must
// read the same whatever becomes of the code that describes the attributes.
#include "tests/highlighters/TokenDump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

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

TEST(SrcHighlighterSettingsGolden, EveryLanguagePublishesItsGoldenProperties) {
    // In name order: the order classes register in is the linker's.
    std::vector<AnsiString> Languages;
    for (int I = 0; I < HighlighterClasses().Count(); ++I)
        Languages.push_back(ShortName(HighlighterClasses()[I]->Name));
    std::sort(Languages.begin(), Languages.end());
    AnsiString Published;
    for (const AnsiString& Short : Languages) {
        auto Highlighter = CreateHighlighter(Short);
        ASSERT_TRUE(Highlighter) << Short;
        Published += "[" + Short + "]\n" + PublishedProperties(*Highlighter);
    }
    std::ifstream File("golden/settings/published.txt", std::ios::binary);
    std::ostringstream Golden;
    Golden << File.rdbuf();
    EXPECT_EQ(Published, Golden.str());
}

} // namespace
