// Tests of the plain-text search engine: matches with and without case and whole words, no overlaps,
// agreement with a plain scan, result shifting, and engines of different case modes side by side.
#include "editor/SrcEditSearch.h"

#include "platform/core/Charset.h"
#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Runs a search on the caller's engine and copies its results, so a test can change settings
// between two searches. Results takes an index from 0 but returns positions that count from 1.
std::vector<int> FindAll(TSrcEditSearch& Engine, std::string_view Text) {
    Engine.FindAll(Text);
    std::vector<int> Found;
    for (int I = 0; I < Engine.ResultCount(); ++I)
        Found.push_back(Engine.Results(I));
    return Found;
}

// Makes a new engine for each call, so no pattern, mode or result of an earlier search can affect
// the answer.
std::vector<int> Search(std::string_view Pattern, std::string_view Text, bool CaseSensitive, bool WholeWord) {
    TSrcEditSearch Engine;
    Engine.SetCaseSensitive(CaseSensitive);
    Engine.WholeWord = WholeWord;
    Engine.SetPattern(AnsiString(Pattern));
    return FindAll(Engine, Text);
}

TEST(SrcEditSearch, FindsOccurrencesByCaseAndWord) {
    struct Case {
        const char* Pattern;
        const char* Text;
        bool CaseSensitive, WholeWord;
        // Positions from 1, in text order; empty when nothing matches.
        std::vector<int> Expected;
    };
    // A match uses up its characters: "aa" in "aaaa" gives 1 and 3, not 2. A partial match does
    // not: "aab" in "aaab" is found at 2. An underscore and letters above 0x7F count as word
    // characters, which rules out "ab" after 0xE0. That literal is written in two pieces because a
    // hex escape would otherwise swallow the "ab" after it.
    const Case Cases[] = {
        {"aa", "aaaa", false, false, {1, 3}},
        {"abab", "ababab", false, false, {1}},
        {"aab", "aaab", false, false, {2}},
        {"Abc", "xaBCy", false, false, {2}},
        {"Abc", "xaBCy", true, false, {}},
        {"Abc", "Abc abc", true, false, {1}},
        {"\xC0\xC1", "\xE0\xE1 \xC0\xC1", false, false, {1, 4}},
        {"\xC0\xC1", "\xE0\xE1 \xC0\xC1", true, false, {4}},
        {"ab", "ab_ab ab", false, true, {7}},
        {"ab", "abab ab", false, true, {6}},
        {"ab", "ab", false, true, {1}},
        {"ab", "x ab", false, true, {3}},
        {"ab", "ab.x", false, true, {1}},
        {"ab", "xab", false, true, {}},
        {"ab",
         "a\xE0"
         "ab",
         false,
         true,
         {}},
        {"long pattern", "short", false, false, {}},
        {"x", "", false, false, {}},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(Search(C.Pattern, C.Text, C.CaseSensitive, C.WholeWord), C.Expected)
            << '"' << C.Pattern << "\" in \"" << C.Text << "\" case " << C.CaseSensitive << " word " << C.WholeWord;
}

// The leftmost, non-overlapping occurrences a plain left-to-right comparison finds.
std::vector<int> PlainSearch(std::string_view Pattern, std::string_view Text, bool CaseSensitive, bool WholeWord) {
    const auto Fold = [CaseSensitive](char C) { return CaseSensitive ? C : CharLower(C); };
    const auto IsWordChar = [](char C) { return IsCharAlphaNumeric(C) || C == '_'; };
    std::vector<int> Found;
    for (std::size_t I = 0; I + Pattern.size() <= Text.size();) {
        bool Match = true;
        for (std::size_t J = 0; J < Pattern.size() && Match; ++J)
            Match = Fold(Text[I + J]) == Fold(Pattern[J]);
        const std::size_t After = I + Pattern.size();
        if (Match && WholeWord)
            Match = (I == 0 || !IsWordChar(Text[I - 1])) && (After == Text.size() || !IsWordChar(Text[After]));
        if (Match) {
            Found.push_back(static_cast<int>(I) + 1);
            I = After;
        } else {
            // A candidate refused as part of a word also moves on by one only: whole word "a a" in
            // "ba a a" fails at index 1 but overlaps the match at index 3, reported as 4.
            ++I;
        }
    }
    return Found;
}

TEST(SrcEditSearch, AgreesWithAPlainScanOnManyTexts) {
    // Few characters, so that short patterns often match: letters in both cases, a pair above 0x7F
    // that differs only in case, an underscore that joins words and a blank that parts them.
    const char Alphabet[] = {'a', 'b', 'A', 'B', '_', ' ', '\xC0', '\xE0'};
    // A fixed seed gives the same texts in every run, so a failure can be repeated.
    std::uint32_t Seed = 12345;
    const auto Random = [&Seed](std::uint32_t Bound) {
        Seed = Seed * 1664525u + 1013904223u;
        // Takes the high half because the low bits of such a generator repeat after short periods;
        // the unsigned multiplication may wrap.
        return (Seed >> 16) % Bound;
    };
    const auto RandomText = [&](std::uint32_t MaxLength) {
        // Lengths run from 1 to MaxLength; a length of 0 would make a pattern that FindAll
        // refuses.
        AnsiString Text(Random(MaxLength) + 1, ' ');
        for (char& C : Text)
            C = Alphabet[Random(sizeof Alphabet)];
        return Text;
    };
    for (int Round = 0; Round < 3000; ++Round) {
        const AnsiString Pattern = RandomText(4);
        const AnsiString Text = RandomText(40);
        for (bool CaseSensitive : {false, true}) {
            for (bool WholeWord : {false, true})
                ASSERT_EQ(Search(Pattern, Text, CaseSensitive, WholeWord),
                          PlainSearch(Pattern, Text, CaseSensitive, WholeWord))
                    << '"' << Pattern << "\" in \"" << Text << "\" case " << CaseSensitive << " word " << WholeWord;
        }
    }
}

TEST(SrcEditSearch, EmptyPatternIsRefusedAtTheSearch) {
    TSrcEditSearch Engine;
    EXPECT_NO_THROW(Engine.SetPattern(""));
    try {
        Engine.FindAll("text");
        // Reached only if FindAll returns without throwing.
        FAIL() << "an empty pattern was searched";
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), "Pattern is empty");
    }
}

TEST(SrcEditSearch, ChangingPatternOrCaseBetweenSearchesTakesEffect) {
    TSrcEditSearch Engine;
    Engine.SetPattern("A");
    EXPECT_EQ(FindAll(Engine, "a A"), (std::vector<int>{1, 3}));
    Engine.SetCaseSensitive(true);
    // The pattern was set while case was ignored, so the engine must still know it as "A"; had
    // only a lower-case form been kept, this would find 1.
    EXPECT_EQ(FindAll(Engine, "a A"), (std::vector<int>{3}));
    Engine.SetPattern("a");
    EXPECT_EQ(FindAll(Engine, "a A"), (std::vector<int>{1}));
    Engine.SetCaseSensitive(false);
    EXPECT_EQ(FindAll(Engine, "a A"), (std::vector<int>{1, 3}));
}

// Guards against case tables or modes shared between engines: the first engine searches again
// after the case-sensitive one has run and must still find both.
TEST(SrcEditSearch, EnginesOfDifferentCaseModesDoNotDisturbEachOther) {
    TSrcEditSearch Insensitive;
    Insensitive.SetPattern("abc");
    TSrcEditSearch Sensitive;
    Sensitive.SetCaseSensitive(true);
    Sensitive.SetPattern("abc");
    // Used alternately, as two editor tabs would.
    EXPECT_EQ(FindAll(Insensitive, "ABC abc"), (std::vector<int>{1, 5}));
    EXPECT_EQ(FindAll(Sensitive, "ABC abc"), (std::vector<int>{5}));
    EXPECT_EQ(FindAll(Insensitive, "ABC abc"), (std::vector<int>{1, 5}));
}

TEST(SrcEditSearch, ShiftingResultsFollowsAReplacement) {
    TSrcEditSearch Engine;
    Engine.SetPattern("x");
    const std::string_view Text = "...x.......x.......x";
    ASSERT_EQ(FindAll(Engine, Text), (std::vector<int>{4, 12, 20}));

    Engine.ShiftResults(10, 0);
    EXPECT_EQ(FindAll(Engine, Text), (std::vector<int>{4, 12, 20}));
    // Results beyond position 10 move back by 3, as if the text there had become three characters
    // shorter: 12 becomes 9 and 20 becomes 17, while 4 stays.
    Engine.ShiftResults(10, 3);
    EXPECT_EQ(Engine.Results(0), 4);
    EXPECT_EQ(Engine.Results(1), 9);
    EXPECT_EQ(Engine.Results(2), 17);
    // A negative amount moves results forward, from where the last shift left them: 9 becomes 11
    // and 17 becomes 19. The result at position 4 itself stays.
    Engine.ShiftResults(4, -2);
    EXPECT_EQ(Engine.Results(0), 4);
    EXPECT_EQ(Engine.Results(1), 11);
    EXPECT_EQ(Engine.Results(2), 19);
    // An index outside the results gives 0, which cannot be mistaken for a position because those
    // start at 1.
    EXPECT_EQ(Engine.Results(-1), 0);
    EXPECT_EQ(Engine.Results(3), 0);
}

TEST(SrcEditSearch, NextWalksTheOccurrencesOneByOne) {
    TSrcEditSearch Engine;
    Engine.SetPattern("ab");
    const std::string_view Text = "ab ab ab";
    EXPECT_EQ(Engine.FindFirst(Text), 1);
    EXPECT_EQ(Engine.Next(), 4);
    EXPECT_EQ(Engine.Next(), 7);
    EXPECT_EQ(Engine.Next(), 0);
    // Once the occurrences run out, Next keeps returning 0 and does not start over.
    EXPECT_EQ(Engine.Next(), 0);
}

TEST(SrcEditSearch, NextWithoutAStartedSearchFindsNothing) {
    TSrcEditSearch Fresh;
    EXPECT_EQ(Fresh.Next(), 0);

    TSrcEditSearch Engine;
    Engine.SetPattern("ab");
    const std::string_view Text = "ab ab";
    ASSERT_EQ(Engine.FindFirst(Text), 1);
    // A new pattern ends the search in progress. The text does hold "b" at 2 and 5, so a Next that
    // carried on with it would not return 0.
    Engine.SetPattern("b");
    EXPECT_EQ(Engine.Next(), 0);
    // A FindFirst without a match leaves nothing for Next to continue.
    EXPECT_EQ(Engine.FindFirst("a"), 0);
    EXPECT_EQ(Engine.Next(), 0);
}

} // namespace
