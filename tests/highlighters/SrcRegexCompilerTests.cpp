// The regular-expression compiler: what it accepts, each error with its text and position, and the settings
// that raise errors of their own.
#include "highlighters/SrcRegex.h"
#include "tests/highlighters/RegexTesting.h"

#include <gtest/gtest.h>

namespace {

AnsiString Repeated(std::string_view Text, int Count) {
    AnsiString Result;
    for (int I = 0; I < Count; ++I)
        Result += Text;
    return Result;
}

TEST(SrcRegexCompiler, AcceptsTheSyntaxAndRejectsEachErrorWithItsTextAndPosition) {
    struct TCase {
        AnsiString Expression;
        const char* Modifiers;
        const char* Message; // null: compiles
    } const Cases[] = {
        {"", "", nullptr},
        {"ab*", "", nullptr},
        {"{2}", "", nullptr},
        {"a{x}", "", nullptr},
        {"a{,2}", "", nullptr},
        {"(a*)?", "", nullptr},
        {"(a{1,3})*", "", nullptr},
        {"(a?)??", "", nullptr}, // a loop whose body can be empty leads back to itself
        {"\\10", "", nullptr},
        {"x{2,}", "", nullptr},
        {"x{1,12345678}", "", nullptr},
        {"[a-c-e]", "", nullptr},
        {"[]a]", "", nullptr},
        {"[a-]", "", nullptr},
        {"[\\d-z]", "", nullptr},
        {"[\\]]", "", nullptr},
        {"\\x{}", "", nullptr},
        {"(?i)abc(?-i)d", "", nullptr},
        {"(?#note)a", "", nullptr},
        {"a||()", "", nullptr},
        {"a b # note", "x", nullptr},
        {"[\\xE0-\\xDF]", "r", nullptr},
        {Repeated("(a)", 14), "", nullptr},
        {Repeated("(a)", 14) + "(", "", "TRegex(comp): ParseReg Too Many () (pos 43)"},
        {"(a", "", "TRegex(comp): ParseReg Unmatched () (pos 2)"},
        {"a)", "", "TRegex(comp): ParseReg Unmatched () (pos 1)"},
        {"a(?i)b)c", "", "TRegex(comp): ParseReg Unmatched () (pos 6)"},
        {"(a*)*", "", "TRegex(comp): *+ Operand Could Be Empty (pos 4)"},
        {"(a{0,3})*", "", "TRegex(comp): *+ Operand Could Be Empty (pos 8)"},
        {"\\b+", "", "TRegex(comp): *+ Operand Could Be Empty (pos 2)"},
        {"(|a){2}", "", "TRegex(comp): *+ Operand Could Be Empty (pos 4)"},
        {"a**", "", "TRegex(comp): Nested *?+ (pos 2)"},
        {"a*??", "", "TRegex(comp): Nested *?+ (pos 3)"},
        {"a{2}{3}", "", "TRegex(comp): Nested *?+ (pos 4)"},
        {"\\xg1", "", "TRegex(comp): Bad Hex Digit (pos 2)"},
        {"\\x{4g}", "", "TRegex(comp): Bad Hex Digit (pos 4)"},
        {"[z-a]", "", "TRegex(comp): Invalid [] Range (pos 4)"},
        {"[\\xE0-\\xDF]", "-r", "TRegex(comp): Invalid [] Range (pos 10)"},
        {"[a\\", "", "TRegex(comp): Parse Atom Trailing \\ (pos 3)"},
        {"\\x", "", "TRegex(comp): No Hex Code After \\x (pos 2)"},
        {"\\x4", "", "TRegex(comp): No Hex Code After \\x (pos 3)"},
        {"\\x{4", "", "TRegex(comp): No Hex Code After \\x (pos 4)"},
        {"\\x{123}", "", "TRegex(comp): Hex Code After \\x Is Too Big (pos 5)"},
        {"[abc", "", "TRegex(comp): Unmatched [] (pos 4)"},
        {"[]", "", "TRegex(comp): Unmatched [] (pos 2)"},
        {"*a", "", "TRegex(comp): ?+*{ Follows Nothing (pos 1)"},
        {"a|+b", "", "TRegex(comp): ?+*{ Follows Nothing (pos 3)"},
        {"a\\", "", "TRegex(comp): Trailing \\ (pos 2)"},
        {"x{1,123456789}", "", "TRegex(comp): BRACES Argument Too Big (pos 12)"},
        {"x{3,2}", "", "TRegex(comp): BRACE Min Param Greater then Max (pos 6)"},
        {"(?#abc", "", "TRegex(comp): Unclosed (?#Comment) (pos 6)"},
        {"(?i:abc)", "", "TRegex(comp): Urecognized Modifier (pos 7)"},
        {"(?i", "", "TRegex(comp): Urecognized Modifier (pos 3)"},
    };
    for (const TCase& C : Cases) {
        TRegex Regex;
        SetModifierLetters(Regex, C.Modifiers);
        const std::optional<ERegex> Raised = RaisedBy([&] { Regex.CompileRegex(&C.Expression); });
        if (!C.Message) {
            EXPECT_FALSE(Raised) << C.Expression << ": " << Raised->Message();
            continue;
        }
        ASSERT_TRUE(Raised) << C.Expression;
        EXPECT_EQ(Raised->Message(), C.Message) << C.Expression;
        EXPECT_EQ(Regex.LastError(), Raised->ErrorCode) << C.Expression;
    }
}

TEST(SrcRegexCompiler, ErrorCarriesItsCodeAndPosition) {
    TRegex Regex;
    const AnsiString Expression = "a(?i)b)c";
    const std::optional<ERegex> Raised = RaisedBy([&] { Regex.CompileRegex(&Expression); });
    ASSERT_TRUE(Raised);
    EXPECT_EQ(Raised->ErrorCode, 104);
    EXPECT_EQ(Raised->ErrorPosition, 6);
}

TEST(SrcRegexCompiler, NoExpressionIsANullArgument) {
    TRegex Regex;
    const std::optional<ERegex> Raised = RaisedBy([&] { Regex.CompileRegex(nullptr); });
    ASSERT_TRUE(Raised);
    EXPECT_EQ(Raised->Message(), "TRegex(comp): Null Argument (pos 0)");
}

TEST(SrcRegexCompiler, ExpressionIsCompiledOnTheFirstSearchAndItsErrorsRaisedThere) {
    TRegex Regex;
    Regex.SetExpression("a**");
    const std::optional<ERegex> Raised = RaisedBy([&] { Regex.Exec("aa"); });
    ASSERT_TRUE(Raised);
    EXPECT_EQ(Raised->Message(), "TRegex(comp): Nested *?+ (pos 2)");
    EXPECT_EQ(Raised->ErrorPosition, 2);
    // The engine stays usable: the same expression raises again, a good one then works.
    EXPECT_TRUE(RaisedBy([&] { Regex.Exec("aa"); }));
    Regex.SetExpression("a*");
    EXPECT_TRUE(Regex.Exec("aa"));
    // Errors outside compilation carry no position.
    const std::optional<ERegex> Offset = RaisedBy([&] { Regex.ExecPrim(0); });
    ASSERT_TRUE(Offset);
    EXPECT_EQ(Offset->ErrorPosition, 0);
}

TEST(SrcRegexCompiler, SettingsOutsideTheirRangeRaiseTheirErrors) {
    TRegex Regex;
    for (const char* Separator : {"a", "aa", "abc", "\r\r"}) {
        const std::optional<ERegex> Raised = RaisedBy([&] { Regex.SetLinePairedSeparator(Separator); });
        ASSERT_TRUE(Raised) << Separator;
        EXPECT_EQ(Raised->Message(),
                  "TRegex(comp): LinePairedSeparator must countain two different chars or no chars at all (pos 0)");
    }
    EXPECT_EQ(Regex.LinePairedSeparator(), "\r\n");
    for (const char* Separator : {"", "\n\r", "\r\n"}) {
        Regex.SetLinePairedSeparator(Separator);
        EXPECT_EQ(Regex.LinePairedSeparator(), Separator);
    }
    for (int Index : {0, 7}) {
        const std::optional<ERegex> Raised = RaisedBy([&] { Regex.SetModifier(Index, true); });
        ASSERT_TRUE(Raised) << Index;
        EXPECT_EQ(Raised->ErrorCode, 1013);
        EXPECT_EQ(Raised->Message(), "Unknown error");
    }
}

TEST(SrcRegexCompiler, ModifierLettersSwitchBitsOnAndAfterAMinusOff) {
    struct TCase {
        const char* Letters;
        bool Parsed;
        TRegexModifiers Result; // from the defaults r, s, g
    } const Cases[] = {
        {"i", true, rmCaseInsensitive | rmRussianRanges | rmSingleLine | rmGreedy},
        {"IM", true, rmCaseInsensitive | rmMultiLine | rmRussianRanges | rmSingleLine | rmGreedy},
        {"x-gs", true, rmExtended | rmRussianRanges},
        {"-r", true, rmSingleLine | rmGreedy},
        {"i:m", false, rmCaseInsensitive | rmRussianRanges | rmSingleLine | rmGreedy},
        {"", true, rmRussianRanges | rmSingleLine | rmGreedy},
    };
    for (const TCase& C : Cases) {
        TRegexModifiers Modifiers = TRegex().Modifiers();
        EXPECT_EQ(TRegex::ParseModifiersStr(C.Letters, Modifiers), C.Parsed) << C.Letters;
        EXPECT_EQ(Modifiers, C.Result) << C.Letters;
    }
}

} // namespace
