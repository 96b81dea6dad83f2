// The regular-expression matcher: what whole matches and groups it finds, the search offsets and their errors,
// and the bounds that keep a long input or a runaway expression from crashing or hanging the caller.
#include "highlighters/SrcRegex.h"
#include "tests/highlighters/RegexTesting.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

struct TMatchCase {
    const char* Expression;
    const char* Modifiers;
    const char* Subject;
    TFound Expected;
};

void ExpectMatches(const std::initializer_list<TMatchCase> Cases) {
    for (const TMatchCase& C : Cases) {
        TRegex Regex;
        SetModifierLetters(Regex, C.Modifiers);
        EXPECT_EQ(Search(Regex, C.Expression, C.Subject), C.Expected)
            << C.Expression << " (" << C.Modifiers << ") on \"" << C.Subject << "\"";
    }
}

constexpr TFound None;

TEST(SrcRegexMatcher, SearchTriesOnlyWhereAMatchCanBegin) {
    ExpectMatches({
        {"x*", "", "abc", None}, // no position holds a character that can begin a match
        {"x*", "", "axc", {2, 1}},
        {"$", "", "abc", None},
        {"$", "", "", None},
        {"^", "", "abc", {1, 0}},
        {"^$", "", "", {1, 0}},
        {"<\\?php", "", "text <?php echo", {6, 5}},
        {"abc", "", "xxabxabcabc", {6, 3}},
        {"x*abc", "", "xxab", None},
        {"x*abc", "", "zzabc", {3, 3}},
        {"\\Aab", "", "cab", None},
        {"ab\\Z", "", "abab", {3, 2}},
        {"b$", "", "ab\nb", {4, 1}},
    });
}

TEST(SrcRegexMatcher, QuantifiersAreGreedyOrLazyAndBacktrack) {
    ExpectMatches({
        {"ab*", "", "abbbc", {1, 4}},
        {"ab{2}", "", "abbb", {1, 3}},
        {"{2}", "", "x{2}", {2, 3}},
        {"a{x}", "", "a{x}", {1, 4}},
        {"x{2,}", "", "xxxxx", {1, 5}},
        {"x{2,3}", "", "xxxxx", {1, 3}},
        {"x{2,3}", "", "x", None},
        {"a+?", "", "aaa", {1, 1}},
        {"a{2,3}?", "", "aaa", {1, 2}},
        {"(ab)*?c", "", "ababc", {1, 5}},
        {"a.*b", "", "axxbyyb", {1, 7}},
        {"a.*?b", "", "axxbyyb", {1, 4}},
        {"a+", "-g", "aaa", {1, 1}},
        {"(ab)+", "-g", "abab", {1, 2}},
        {"(ab)+", "", "ababx", {1, 4}},
        {"(ab)+?", "", "abab", {1, 2}},
        {"(ab)?c", "", "abc", {1, 3}},
        {"(ab)??ab", "", "abab", {1, 2}},
        {"(a?)??b", "", "ab", {1, 2}},
        {"a*ab", "", "aaab", {1, 4}},
        {"a*?ab", "", "aaab", {1, 4}},
        {"a[bc]*c", "", "abcbcx", {1, 5}},
        {"(a|ab)c", "", "abc", {1, 3}},
        {"(a|ab)(c|bcd)", "", "abcd", {1, 4}},
        {"(a+)+b", "", "aaab", {1, 4}},
        {"(a(b){2}){2}", "", "abbabb", {1, 6}},
        {"(a(b){2}){2}", "", "abbab", None},
        // A lazy inner loop closes before the enclosing loop counts its own pass.
        {"((ab){1,2}?c){2}", "", "abcababc", {1, 8}},
    });
}

TEST(SrcRegexMatcher, ClassesAndEscapesMatchTheirMembers) {
    ExpectMatches({
        {"[a-c-e]+", "", "xdabc-ed", {3, 5}},
        {"[]a]+", "", "x]a]b", {2, 3}},
        {"[a-]+", "", "x-a-b", {2, 3}},
        {"[\\d-z]+", "", "y5-z9y", {2, 4}},
        {"[^a-c]+", "", "abxyc", {3, 2}},
        {"[\\]\\-\\\\]+", "", "a]-\\b", {2, 3}},
        {"[\\n\\x41]+", "", "b\nAc", {2, 2}},
        {"[ ]", "x", "a b", {2, 1}},
        {"\\d+", "", "ab123c", {3, 3}},
        {"\\D+", "", "12ab3", {3, 2}},
        {"\\s+", "", "a \t\r\nb", {2, 4}},
        {"\\S+", "", "  ab ", {3, 2}},
        {"\\w+", "", "-a_1-", {2, 3}},
        {"\\W+", "", "ab-+c", {3, 2}},
        {"\\bcat\\b", "", "concat cat", {8, 3}},
        {"\\Bcat", "", "concat", {4, 3}},
        {"\\x41\\x{42}\\t\\e", "", "AB\t\x1b", {1, 4}},
        {"\\.", "", "a.b", {2, 1}},
        {"\\0", "", "a0", {2, 1}},
        {"a b # note", "x", "ab", {1, 2}},
        {"a b #c\n c", "x", "abc", {1, 3}},
        {"a\\ b", "x", "a b", {1, 3}},
        {"a b", "", "a b", {1, 3}},
    });
}

TEST(SrcRegexMatcher, CaseAndCyrillicRangesFollowCodePage1251) {
    ExpectMatches({
        {"abc", "i", "xAbC", {2, 3}},
        {"a*", "i", "AAa", {1, 3}},
        {"\xEF\xF0\xE8\xE2\xE5\xF2", "i", "\xCF\xD0\xC8\xC2\xC5\xD2", {1, 6}}, // privet / PRIVET
        {"\xEF\xF0\xE8\xE2\xE5\xF2", "", "\xCF\xD0\xC8\xC2\xC5\xD2", None},
        {"\xB8", "i", "\xA8", {1, 1}}, // yo / YO
        {"[\\xE0-\\xFF]", "", "\xB8", {1, 1}},
        {"[\\xE0-\\xFF]", "-r", "\xB8", None},
        {"[\\xC0-\\xDF]", "", "\xA8", {1, 1}},
        {"[\\xE0-\\xDF]+", "", "a\xC0\xFF\xA8\xB8z", {2, 4}},
        {"[\\xE0-\\xFF]", "i", "\xDF", {1, 1}},
        {"[\\xE0-\\xFF]", "i", "\xA8", {1, 1}},
        {"[\\xE0-\\xFF]", "i-r", "\xA8", None},
        {"(?i)abc", "", "ABC", {1, 3}},
        {"a(?i)b", "", "aB", {1, 2}},
        {"(a(?i)b)c", "", "aBC", None}, // the inline modifier ends with its group
        {"(a(?i)b)c", "", "aBc", {1, 3}},
        {"(?i)a(?-i)b", "", "AB", None},
        {"(?i)a(?-i)b", "", "Ab", {1, 2}},
    });
}

TEST(SrcRegexMatcher, BackReferencesMatchTheGroupsText) {
    ExpectMatches({
        {"(\\w)\\1", "", "abccd", {3, 2}},
        {"(a)\\1", "i", "aA", {1, 2}},
        {"(a)\\10", "", "aa0", {1, 3}},
        {"\\1a", "", "a", None},
        // A repeated reference steps by whole texts of the group, not by characters.
        {"^(ab)\\1*$", "", "ababab", {1, 6}},
        {"(ab)\\1*?c", "", "ababc", {1, 5}},
        // Any number of repetitions of an empty group's text is empty.
        {"(x?)a\\1{3}b", "", "ab", {1, 2}},
        {"(x?)a\\1*b", "", "ab", {1, 2}},
    });
}

TEST(SrcRegexMatcher, LineAnchorsAndDotFollowTheLineSeparators) {
    ExpectMatches({
        {"^b", "m", "a\r\nb", {4, 1}},
        {"^\\n", "m", "a\r\n", None}, // no line starts between CR and LF
        {"^b", "", "a\r\nb", None},
        {"a$", "m", "a\r\nb", {1, 1}},
        {"\\r$", "m", "a\r\nb", None},
        {"^b", "m", "a\nb", {3, 1}},
        {".+", "-s", "ab\r\ncd", {1, 2}},
        {".+", "", "ab\r\ncd", {1, 6}},
        {"b.c", "-s", "b\rc", None},
        {".", "-s", "\r\nx", {3, 1}},
    });
    TRegex Regex;
    SetModifierLetters(Regex, "m");
    Regex.SetLinePairedSeparator("");
    EXPECT_EQ(Search(Regex, "^\\n", "a\r\n"), (TFound{3, 1}));
    Regex.SetLineSeparators("|");
    EXPECT_EQ(Search(Regex, "^b", "a|b"), (TFound{3, 1}));
    EXPECT_EQ(Search(Regex, "^b", "a\nb"), None);
}

TEST(SrcRegexMatcher, GroupsReportTheirLastPass) {
    TRegex Regex;
    Regex.SetExpression("(\\w+)@(\\w+)\\.com");
    ASSERT_TRUE(Regex.Exec("mail joe@site.com"));
    const TFound Groups[] = {{6, 12}, {6, 3}, {10, 4}};
    for (int Index = 0; Index < 3; ++Index)
        EXPECT_EQ((TFound{Regex.GetMatchPos(Index), Regex.GetMatchLen(Index)}), Groups[Index]) << Index;
    EXPECT_EQ(Regex.GetMatchPos(3), -1);

    Regex.SetExpression("(a)|b");
    ASSERT_TRUE(Regex.Exec("b"));
    EXPECT_EQ(Regex.GetMatchPos(1), -1);
    EXPECT_EQ(Regex.GetMatchLen(1), -1);

    // A failed pass gives back what it set: the group keeps the last pass that stood.
    Regex.SetExpression("(a|b)*c");
    ASSERT_TRUE(Regex.Exec("abac"));
    EXPECT_EQ(Regex.GetMatchPos(1), 3);
    Regex.SetExpression("((a)|b)+x");
    ASSERT_TRUE(Regex.Exec("abx"));
    EXPECT_EQ((TFound{Regex.GetMatchPos(1), Regex.GetMatchLen(1)}), (TFound{2, 1}));
    EXPECT_EQ((TFound{Regex.GetMatchPos(2), Regex.GetMatchLen(2)}), (TFound{1, 1}));

    for (int Index : {-1, 15})
        EXPECT_EQ(Regex.GetMatchPos(Index), -1) << Index;
    TRegex Fresh;
    EXPECT_EQ(Fresh.GetMatchPos(0), -1);
}

TEST(SrcRegexMatcher, OffsetsStartTheSearchButNotTheAnchors) {
    TRegex Regex;
    Regex.SetExpression("a");
    Regex.SetInputString("aba");
    ASSERT_TRUE(Regex.ExecPrim(2));
    EXPECT_EQ(Regex.GetMatchPos(0), 3);
    EXPECT_FALSE(Regex.ExecPrim(4));
    EXPECT_FALSE(Regex.ExecPrim(5));
    const std::optional<ERegex> Raised = RaisedBy([&] { Regex.ExecPrim(0); });
    ASSERT_TRUE(Raised);
    EXPECT_EQ(Raised->Message(), "TRegex(exec): Offset Must Be Greater Then 0");

    Regex.SetExpression("^a");
    EXPECT_FALSE(Regex.ExecPrim(3));
    EXPECT_TRUE(Regex.ExecPrim(1));
}

TEST(SrcRegexMatcher, SearchWithoutExpressionOrInputRaises) {
    TRegex Regex;
    const std::optional<ERegex> NoExpression = RaisedBy([&] { Regex.Exec("abc"); });
    ASSERT_TRUE(NoExpression);
    EXPECT_EQ(NoExpression->Message(), "TRegex(exec): Not Assigned Expression Property");
    Regex.SetExpression("a");
    Regex.SetExpression("");
    EXPECT_TRUE(RaisedBy([&] { Regex.Exec("abc"); }));

    TRegex NoInput;
    NoInput.SetExpression("a");
    const std::optional<ERegex> Raised = RaisedBy([&] { NoInput.ExecPrim(1); });
    ASSERT_TRUE(Raised);
    EXPECT_EQ(Raised->Message(), "TRegex(exec): No Inpit String Specified");
}

TEST(SrcRegexMatcher, ChangedModifiersTakeEffectAtTheNextSearch) {
    TRegex Regex;
    Regex.SetExpression("abc");
    EXPECT_FALSE(Regex.Exec("ABC"));
    Regex.SetModifier(1, true);
    EXPECT_TRUE(Regex.Exec("ABC"));
    Regex.SetWordChars("abc");
    EXPECT_EQ(Search(Regex, "\\w+", "xyzab1"), (TFound{4, 2}));
}

AnsiString NestedCountedGroups(int Depth) {
    return AnsiString(Depth, '(') + "a" + [&] {
        AnsiString Closers;
        for (int I = 0; I < Depth; ++I)
            Closers += "){2}";
        return Closers;
    }();
}

TEST(SrcRegexMatcher, TenCountedLoopsMayBeOpenAtOnceAndAnEleventhRaises) {
    TRegex Regex;
    EXPECT_EQ(Search(Regex, NestedCountedGroups(10), AnsiString(2000, 'a')), (TFound{1, 1024}));
    Regex.SetExpression(NestedCountedGroups(11));
    const std::optional<ERegex> Raised = RaisedBy([&] { Regex.Exec(AnsiString(4000, 'a')); });
    ASSERT_TRUE(Raised);
    EXPECT_EQ(Raised->Message(), "TRegex(exec): Loop Stack Exceeded");
}

TEST(SrcRegexMatcher, LongInputsNeedNoDeepRecursion) {
    // Every pass of a group repetition is a choice to come back to; a line this long would overflow the
    // machine stack of a recursive matcher.
    const AnsiString Pairs = [] {
        AnsiString Text;
        for (int I = 0; I < 200'000; ++I)
            Text += "ab";
        return Text;
    }();
    TRegex Regex;
    EXPECT_EQ(Search(Regex, "(ab)*$", Pairs), (TFound{1, 400'000}));
    EXPECT_EQ(Search(Regex, "(a|b)+?$", Pairs), (TFound{1, 400'000}));
    EXPECT_EQ(Search(Regex, "((a)(b)){1,300000}", Pairs), (TFound{1, 400'000}));
}

TEST(SrcRegexMatcher, LoopsEndAfterAnEmptyPassAndBackReferencesReadTheLastCapture) {
    struct TCase {
        const char* Expression;
        AnsiString Subject;
        TFound Expected;
        TFound Group1;
    };
    const AnsiString A30(30, 'a');
    const TCase Cases[] = {
        // A pass that consumes nothing (an empty back reference) ends the loop instead of repeating forever.
        {"(a?)(b|\\1)*c", "bbc", {1, 3}, {1, 0}},
        {"(a?)(\\1)*c", "c", {1, 1}, {1, 0}},
        {"(a?)(\\1)+c", "c", {1, 1}, {1, 0}},
        {"(x?)(\\1){2,}y", "y", {1, 1}, {1, 0}},
        {"(x?)(\\1)*?y", "zy", {2, 1}, {2, 0}},
        // Inside its own group a back reference is the group's previous pass, not the pass being made.
        {"(a|b\\1)+", "ab", {1, 1}, {1, 1}},
        {"(a|b\\1)+", "abab", {1, 3}, {2, 2}},
        {"(a|b\\1){2}", "aba", {1, 3}, {2, 2}},
        // Nested repetitions that fail remember where they failed instead of trying every split again.
        {"(a+)+b", A30, {}, {}},
        {"(a+)+b", A30 + "b", {1, 31}, {1, 30}},
        {"(\\w+\\s?)+$", A30 + "!", {}, {}},
        {"(\\w+\\s?)+$", "ab cd ef", {1, 8}, {7, 2}},
        {"((a+)+)+b", A30, {}, {}},
        {"(a|aa)*c", A30, {}, {}},
        {"(.*a){12}x", A30, {}, {}},
    };
    for (const TCase& C : Cases) {
        TRegex Regex;
        Regex.SetStepLimit(100'000); // far beyond what each needs; runaway work raises instead of hanging
        EXPECT_EQ(Search(Regex, C.Expression, C.Subject), C.Expected) << C.Expression << " on " << C.Subject;
        EXPECT_EQ((TFound{Regex.GetMatchPos(1), Regex.GetMatchLen(1)}), C.Group1)
            << C.Expression << " on " << C.Subject;
    }
}

// Expressions on which a plain backtracking engine takes exponential time, against subjects that hold no match
// or a match only after long searching: each ends with its answer, or, where a back reference rules out
// remembering failures, with the engine's own step budget, whatever the caller set, within a time bound.
TEST(SrcRegexMatcher, PathologicalExpressionsEndWithTheirAnswerInBoundedTime) {
    struct TCase {
        const char* Expression;
        AnsiString Subject;
        TFound Expected;
        int Error = 0;
    };
    const AnsiString A29(29, 'a');
    const AnsiString A9999(9'999, 'a');
    const TCase Cases[] = {
        // A lazy loop whose pass can be empty through a back reference ends as the greedy one does.
        {"(a*)(\\1|b)+?c", "bbc", {1, 3}},
        {"(a?)(\\1|b)*?c", "bbc", {1, 3}},
        {"(a*)(\\1|b)+c", "bbc", {1, 3}},
        {"(a*)(\\1|b){2,}?c", "bbc", {1, 3}},
        // Counted loops remember their failures under the loop counter.
        {"(.*a){12}x", "x" + A29, {}},
        {"(.*a){12}x", "x" + A9999, {}},
        {"(.*a){12}x", A29 + "x", {1, 30}},
        {"(.*?a){12}x", "x" + A29, {}},
        {"(.*?a){12}x", "x" + A9999, {}},
        {"(a|aa){2,40}b", AnsiString(30, 'a'), {}},
        {"((a+)+){3}b", "b" + A29, {}},
        {"((a+)+){3}b", "b" + A9999, {}},
        {"(\\w+\\s?){1,}$", A9999 + "!", {}},
        {"(a+)+b", "b" + A9999, {}},
        {"((a|b)(a|b)){1,20}?c", AnsiString(30, 'a') + "bc", {2, 31}},
        // With a back reference nothing can be remembered: the step budget ends the search.
        {"(x?)(a|aa\\1)*[bc]", AnsiString(60, 'a'), {}, reStepLimitExceeded},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(std::string(C.Expression) + " on " + std::to_string(C.Subject.size()) + " characters");
        TRegex Regex;
        Regex.SetExpression(C.Expression);
        const auto Start = std::chrono::steady_clock::now();
        const std::optional<ERegex> Raised = RaisedBy([&] {
            if (Regex.Exec(C.Subject))
                EXPECT_EQ((TFound{Regex.GetMatchPos(0), Regex.GetMatchLen(0)}), C.Expected);
            else
                EXPECT_EQ(TFound{}, C.Expected);
        });
        const auto Elapsed = std::chrono::steady_clock::now() - Start;
        EXPECT_EQ(Raised ? Raised->ErrorCode : 0, C.Error);
        // Each took more than a minute before; far below a second now, even under the sanitizers.
        EXPECT_LT(Elapsed, std::chrono::seconds(10));
    }
}

TEST(SrcRegexMatcher, RunawayExpressionsEndWithAnError) {
    // With a back reference failures cannot be remembered: exponential backtracking stops at the step limit
    // a caller sets.
    TRegex Regex;
    Regex.SetStepLimit(1'000'000);
    Regex.SetExpression("(x?)(a|aa\\1)*[bc]");
    EXPECT_TRUE(Regex.Exec("aaaab"));
    const std::optional<ERegex> Exponential = RaisedBy([&] { Regex.Exec(AnsiString(60, 'a')); });
    ASSERT_TRUE(Exponential);
    EXPECT_EQ(Exponential->Message(), "TRegex(exec): Step Limit Exceeded");
}

} // namespace
