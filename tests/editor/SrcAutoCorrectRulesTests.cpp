// The text rules of auto-correction: item halves, the whole-word search, the keys that end a word, the word
// before the caret, letter case carried over, line corrections and the list's ini value.
#include "editor/SrcAutoCorrectRules.h"

#include "platform/core/StringLists.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An item is cut at its last comma, so "a,b,c" gives the wrong text "a,b" and the correction "c":
// a wrong text may hold commas, a correction cannot. An item without a comma is all wrong text
// with an empty correction.
TEST(SrcAutoCorrectRules, ItemsSplitAtTheirLastComma) {
    const struct {
        const char* Item;
        const char* Wrong;
        const char* Right;
    } Cases[] = {{"teh,the", "teh", "the"}, {"a,b,c", "a,b", "c"}, {"word", "word", ""}, {",x", "", "x"}};
    for (const auto& Case : Cases) {
        EXPECT_EQ(ReplaceItemHalf(Case.Item, true), Case.Wrong) << Case.Item;
        EXPECT_EQ(ReplaceItemHalf(Case.Item, false), Case.Right) << Case.Item;
    }
}

// Start counts from 0, and the result is the offset of the match or -1. A whole word is bounded by
// blanks or the ends of the text and not by punctuation, so "teh," and "(teh" fail until Whole is
// off. In "u and u" a search from 1 passes the first "u" and answers 6. An empty word is not
// found, nor is anything from a start at or past the end.
TEST(SrcAutoCorrectRules, WordsAreRunsBetweenBlanks) {
    const struct {
        const char* Text;
        const char* Word;
        int Start;
        bool CaseSensitive;
        bool Whole;
        int Found;
    } Cases[] = {
        {"teh and", "teh", 0, false, true, 0},  {"teh,", "teh", 0, false, true, -1},
        {"(teh", "teh", 0, false, true, -1},    {"(teh", "teh", 0, false, false, 1},
        {"u and u", "u", 1, false, true, 6},    {"TEH", "teh", 0, false, true, 0},
        {"TEH", "teh", 0, true, true, -1},      {"teh", "", 0, false, true, -1},
        {"", "teh", 0, false, true, -1},        {"  teh", "teh", 0, false, true, 2},
        {"tehx teh", "teh", 0, false, true, 5}, {"te", "teh", 0, false, true, -1},
        {"teh", "teh", 3, false, true, -1},     {"a b", "b", 9, false, true, -1},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(FindWord(Case.Text, Case.Word, Case.Start, Case.CaseSensitive, Case.Whole), Case.Found)
            << Case.Text << " / " << Case.Word;
}

// The digit 1 ends a word with Shift held and not without it, while a letter continues the word
// either way. The code 300 does not fit in a byte: cut to eight bits it would become 44, so it
// must be turned down as it stands.
TEST(SrcAutoCorrectRules, KeysThatEndAWord) {
    const TShiftState Shift{ssShift};
    const struct {
        unsigned short Key;
        TShiftState Shift;
        bool Ends;
    } Cases[] = {
        {32, {}, true},      {13, {}, true},    {9, {}, true},    {37, {}, true},     {40, {}, true},
        {188, {}, true},     {190, {}, true},   {'1', {}, false}, {'1', Shift, true}, {'A', {}, false},
        {'A', Shift, false}, {0x60, {}, false}, {46, {}, false},  {8, {}, false},     {27, {}, false},
        {16, Shift, false},  {300, {}, false},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(IsWordEndKey(Case.Key, Case.Shift), Case.Ends) << Case.Key;
}

// The caret column counts from 1 and stands before the character of that number: in "x teh" column
// 4 has "x t" to its left and gives "t". A caret beyond the line's end, such as 9 after "teh",
// gives nothing.
TEST(SrcAutoCorrectRules, TheTokenIsTheBlankFreeRunBeforeTheCaret) {
    EXPECT_EQ(PrevToken("x teh", 6), "teh");
    EXPECT_EQ(PrevToken("x teh", 4), "t");
    EXPECT_EQ(PrevToken("(teh,", 6), "(teh,");
    EXPECT_EQ(PrevToken("teh", 9), "");
    EXPECT_EQ(PrevToken("teh ", 5), "");
    EXPECT_EQ(PrevToken("", 1), "");
}

// Typed text that equals its own upper case gives an upper-case correction, which is why "123"
// yields "ONE". A leading capital alone gives a leading capital, and the rest come out in lower
// case, even where the correction itself has a capital.
TEST(SrcAutoCorrectRules, CorrectionsTakeTheCaseTyped) {
    const struct {
        const char* Typed;
        const char* Correction;
        const char* Result;
    } Cases[] = {{"TEH", "the", "THE"},
                 {"Teh", "the", "The"},
                 {"tEh", "the", "the"},
                 {"teh", "The", "the"},
                 {"i", "I", "i"},
                 {"123", "one", "ONE"},
                 {"\xD4\xC5\xD5", "\xF2\xE0\xEA", "\xD2\xC0\xCA"}}; // Cyrillic by the code page's tables
    for (const auto& Case : Cases)
        EXPECT_EQ(KeepCase(Case.Typed, Case.Correction), Case.Result) << Case.Typed;
}

// The search goes on behind the text just put in. Otherwise "teh" corrected to "the teh" would
// find its own result again and never finish.
TEST(SrcAutoCorrectRules, LineCorrectionsReplaceEveryOccurrenceOnce) {
    const struct {
        const char* Line;
        const char* Wrong;
        const char* Right;
        const char* Result;
    } Cases[] = {{"u and u", "u", "you", "you and you"},
                 {"teh", "teh", "the teh", "the teh"},
                 {"Teh teh TEH", "teh", "the", "The the THE"},
                 {"tehx", "teh", "the", "tehx"}};
    for (const auto& Case : Cases) {
        AnsiString Line = Case.Line;
        const bool Corrected = ReplaceWordsInLine(Line, Case.Wrong, Case.Right, true, true);
        // The result must tell truly whether the line changed, so it is compared with the text
        // itself.
        EXPECT_EQ(Corrected, Line != Case.Line);
        EXPECT_EQ(Line, Case.Result);
    }
}

TEST(SrcAutoCorrectRules, TheListIsOneValueSeparatedBySemicolons) {
    TStringList Items;
    Items.Add("a,b");
    Items.Add("c,d");
    EXPECT_EQ(ReplaceItemsToText(Items), "a,b;c,d");

    const struct {
        const char* Text;
        // An empty item between two semicolons is kept, but a semicolon at the very end adds none;
        // blanks around items stay.
        std::vector<const char*> Items;
    } Cases[] = {{"a,b;;c,d;", {"a,b", "", "c,d"}},
                 {"", {}},
                 {"teh,the;adn,and", {"teh,the", "adn,and"}},
                 {" x,y ; z", {" x,y ", " z"}}};
    for (const auto& Case : Cases) {
        // Items still holds the previous case's entries, so the count also shows that reading
        // replaces the list.
        ReplaceItemsFromText(Case.Text, Items);
        ASSERT_EQ(Items.Count(), static_cast<int>(Case.Items.size())) << Case.Text;
        for (int I = 0; I < Items.Count(); ++I)
            EXPECT_EQ(Items.Get(I), Case.Items[static_cast<std::size_t>(I)]);
    }
    // A semicolon inside an item would split it in two when the value is read back.
    EXPECT_FALSE(ItemFitsList("a;b,c"));
    EXPECT_TRUE(ItemFitsList("a,b"));
}

} // namespace
