// Character services follow the code page the system tables come from: case-blind search and word
// boundaries under code pages 1251 and 1252, with the tables read from the system for each.
#include "editor/SrcEditSearch.h"
#include "platform/win/LocaleBridge.h"

#include <gtest/gtest.h>

namespace {

// Each row runs once per code page, with that page's tables in force while the search is set up
// and run. The pattern 0xA8 finds 0xB8 once under 1251, where the two are one letter in two cases,
// and not at all under 1252.
TEST(SrcEditCodePage, CaseBlindSearchAndWholeWordsFollowTheCodePage) {
    struct TCase {
        const char* Name;
        const char* Pattern;
        const char* Text;
        bool WholeWord;
        int Found1251;
        int Found1252;
    };
    // The 0xD7 text is written as two literals because a hex escape takes every hex digit after
    // it, and the letter b is one.
    const TCase Cases[] = {
        {"0xA8 / 0xB8: Cyrillic Yo in 1251, two accents in 1252", "\xA8", "x\xB8y", false, 1, 0},
        {"0xC4 / 0xE4: a letter pair in both", "\xC4", "\xE4\xC4", false, 2, 2},
        {"0x8A / 0x9A: a letter pair in both", "\x9A", "\x8A", false, 1, 1},
        {"0xDF: Cyrillic Ya (pair of 0xFF) in 1251, sharp s in 1252", "\xFF", "\xDF", false, 1, 0},
        {"0xD7 is a letter in 1251 and the multiplication sign in 1252", "a",
         "a\xD7"
         "b",
         true, 0, 1},
        {"0xAA is a letter in both", "a", "a\xAA", true, 0, 0},
        {"0xB1 is a sign in both", "a", "a\xB1", true, 1, 1},
    };
    for (const unsigned CodePage : {1251u, 1252u}) {
        const TCharTablesOverride Tables(CodePageCharTables(CodePage));
        for (const TCase& Case : Cases) {
            TSrcEditSearch Search;
            Search.SetCaseSensitive(false);
            Search.WholeWord = Case.WholeWord;
            Search.SetPattern(Case.Pattern);
            EXPECT_EQ(Search.FindAll(Case.Text), CodePage == 1251 ? Case.Found1251 : Case.Found1252)
                << Case.Name << ", code page " << CodePage;
        }
    }
}

TEST(SrcEditCodePage, TheSystemTablesOf1251AreTheFixedDefault) {
    const TCharTables System = CodePageCharTables(1251);
    const TCharTables& Fixed = Cp1251CharTables();
    // All 256 bytes are compared, so a single differing entry fails and its byte value is printed;
    // the unsigned counter prints as a number, not a character.
    for (unsigned B = 0; B < 256; ++B) {
        EXPECT_EQ(System.Upper[B], Fixed.Upper[B]) << B;
        EXPECT_EQ(System.Lower[B], Fixed.Lower[B]) << B;
    }
}

} // namespace
