// The JavaScript scanner beyond its golden dumps: words of the three classes told apart by case, numbers,
// operators, strings and comments split as a reader of the language expects, comments carried across lines,
// its attributes and registration.
#include "highlighters/SrcHighlighterJScript.h"

#include "tests/highlighters/ScannedTokens.h"

#include "tests/highlighters/AttributeTesting.h"

#include <gtest/gtest.h>

namespace {

using JS = TSrcJScriptHighlighter;

// Only these names are handed to ScannedTokens, so a name's position has to equal the value of its
// token kind. A kind inserted in the scanner's enumeration needs its name at the same place here,
// or the later kinds are reported under wrong names.
constexpr std::string_view KindNames[] = {"comment", "ident",  "key",     "null",   "number", "space",
                                          "string",  "symbol", "unknown", "nonres", "event"};

// Renders a line as "[text]kind" items with a space between them, so a single string comparison
// covers text, kind, order and the places where tokens split. A space token shows as "[ ]space",
// which keeps it apart from the separators. Range is the state the line starts in, by default with
// nothing open.
AnsiString Tokens(JS& H, const AnsiString& Line, TSrcRangeState Range = JS::rsNone) {
    return ScannedTokens(H, Range, Line, KindNames);
}

// One word can fall into three kinds by its case alone: boolean is a key, Boolean a non-reserved
// word and BOOLEAN an identifier. The near misses, such as getUTCMillisecond without its last
// letter or functions with one too many, show that the whole word has to match, not just its
// beginning.
TEST(SrcHighlighterJScript, WordsTakeTheKindOfTheirClassOnlyInTheirListedCase) {
    struct TCase {
        const char* Word;
        const char* Expected;
    } const Cases[] = {
        {"boolean", "[boolean]key"},
        {"Boolean", "[Boolean]nonres"},
        {"BOOLEAN", "[BOOLEAN]ident"},
        {"onClick", "[onClick]event"},
        {"onclick", "[onclick]ident"},
        {"NaN", "[NaN]key"},
        {"nan", "[nan]ident"},
        {"E", "[E]nonres"},
        {"e", "[e]ident"},
        {"SQRT1_2", "[SQRT1_2]nonres"},
        {"SQRT1_3", "[SQRT1_3]ident"},
        {"MAX_VALUE", "[MAX_VALUE]nonres"},
        {"getUTCMilliseconds", "[getUTCMilliseconds]nonres"},
        {"getUTCMillisecond", "[getUTCMillisecond]ident"},
        {"NEGATIVE_INFINITY", "[NEGATIVE_INFINITY]nonres"},
        {"zzzzzzzzzzzzzzzzzzzz", "[zzzzzzzzzzzzzzzzzzzz]ident"},
        {"_", "[_]ident"},
        {"if2", "[if2]ident"},
        {"functions", "[functions]ident"},
    };
    JS H(nullptr);
    for (const TCase& C : Cases)
        EXPECT_EQ(Tokens(H, C.Word), C.Expected) << C.Word;
}

// A hexadecimal prefix counts only with a digit behind it, so "0xg" falls apart into 0 and xg. In
// decimal numbers a letter ends the token, which splits 1e5 into 1 and e5. A dot belongs to the
// number unless another dot follows: "1.5.3" stays whole, while "1..2" gives four tokens.
// Operators pair up from the left, so "+++=" is ++ and then +=, but comparisons such as == and <=
// come out as single characters.
TEST(SrcHighlighterJScript, SplitsNumbersOperatorsAndUnknownCharacters) {
    struct TCase {
        const char* Line;
        const char* Expected;
    } const Cases[] = {
        {"0x1F", "[0x1F]number"},
        {"0XaBc9", "[0XaBc9]number"},
        {"0xg", "[0]number [xg]ident"},
        {"0x", "[0]number [x]ident"},
        {"0x1x2", "[0x1]number [x2]ident"},
        {"1x2", "[1]number [x2]ident"},
        {"12A", "[12]number [A]ident"},
        {"1e5", "[1]number [e5]ident"},
        {"1.5.3", "[1.5.3]number"},
        {"1..2", "[1]number [.]symbol [.]symbol [2]number"},
        {"1...", "[1]number [...]symbol"},
        {"1.", "[1.]number"},
        {"a == b", "[a]ident [ ]space [=]symbol [=]symbol [ ]space [b]ident"},
        {"a===b", "[a]ident [=]symbol [=]symbol [=]symbol [b]ident"},
        {"<=>", "[<]symbol [=]symbol [>]symbol"},
        {"&&=&", "[&&]symbol [=]symbol [&]symbol"},
        {"|||=|", "[||]symbol [|=]symbol [|]symbol"},
        {"+++=", "[++]symbol [+=]symbol"},
        {"--->-=-", "[--]symbol [->]symbol [-=]symbol [-]symbol"},
        {"*=**%=%", "[*=]symbol [*]symbol [*]symbol [%=]symbol [%]symbol"},
        {"a/=b/c", "[a]ident [/=]symbol [b]ident [/]symbol [c]ident"},
        {"my$x", "[my]ident [$]unknown [x]ident"},
        {"@#^\\`", "[@]unknown [#]unknown [^]unknown [\\]unknown [`]unknown"},
        {"\tx \t", "[\t]space [x]ident [ \t]space"},
    };
    JS H(nullptr);
    for (const TCase& C : Cases)
        EXPECT_EQ(Tokens(H, C.Line), C.Expected) << C.Line;
}

// A backslash takes the next character with it, so pairs are counted from the left: in '\\\'' the
// first pair is a backslash, the second a quote, and the quote left over closes the string. A
// string that finds no closing quote takes the rest of its line, also when the last character is a
// backslash. The raw literals let the rows show backslashes and quotes exactly as the scanner sees
// them.
TEST(SrcHighlighterJScript, StringsCloseAtTheirOwnUnescapedQuoteOnTheirLine) {
    struct TCase {
        const char* Line;
        const char* Expected;
    } const Cases[] = {
        {R"("a'b" x)", R"(["a'b"]string [ ]space [x]ident)"},
        {R"('a"b' x)", R"(['a"b']string [ ]space [x]ident)"},
        {R"("a\"b" x)", R"(["a\"b"]string [ ]space [x]ident)"},
        // An escaped backslash escapes nothing after it: the quote that follows closes the string.
        {R"("C:\\" + x)", R"(["C:\\"]string [ ]space [+]symbol [ ]space [x]ident)"},
        {R"('\\\'' x)", R"(['\\\'']string [ ]space [x]ident)"},
        {R"("" x)", R"([""]string [ ]space [x]ident)"},
        {R"("""a" x)", R"(["""a"]string [ ]space [x]ident)"},
        {R"("open x)", R"(["open x]string)"},
        {R"("ends in \)", R"(["ends in \]string)"},
        {"\"", "[\"]string"},
    };
    JS H(nullptr);
    for (const TCase& C : Cases)
        EXPECT_EQ(Tokens(H, C.Line), C.Expected) << C.Line;
}

TEST(SrcHighlighterJScript, OnlyBlockCommentsCarryOverLineEnds) {
    struct TCase {
        TSrcRangeState Start;
        const char* Line;
        const char* Expected;
        // The state the next line would start from, which is how a comment reaches across lines.
        TSrcRangeState End;
    } const Cases[] = {
        {JS::rsNone, "a /*", "[a]ident [ ]space [/*]comment", JS::rsComment},
        {JS::rsNone, "/* b", "[/* b]comment", JS::rsComment},
        {JS::rsNone, "/**/x", "[/**/]comment [x]ident", JS::rsNone},
        {JS::rsNone, "/*/ x", "[/*/ x]comment", JS::rsComment},
        {JS::rsNone, "/* a */ b /* c", "[/* a */]comment [ ]space [b]ident [ ]space [/* c]comment", JS::rsComment},
        {JS::rsNone, "// /* not open", "[// /* not open]comment", JS::rsNone},
        {JS::rsNone, "s = 'open /*", "[s]ident [ ]space [=]symbol [ ]space ['open /*]string", JS::rsNone},
        {JS::rsComment, "", "", JS::rsComment},
        {JS::rsComment, "still */", "[still */]comment", JS::rsNone},
        {JS::rsComment, "*/x", "[*/]comment [x]ident", JS::rsNone},
        {JS::rsComment, "* / */ if", "[* / */]comment [ ]space [if]key", JS::rsNone},
        {JS::rsComment, "/* nested", "[/* nested]comment", JS::rsComment},
        // A range the scanner never gives is taken by its low byte.
        {0x12345601, "a */", "[a */]comment", JS::rsNone},
    };
    JS H(nullptr);
    for (const TCase& C : Cases) {
        EXPECT_EQ(Tokens(H, C.Line, C.Start), C.Expected) << C.Line;
        // Reads the state left by the scan in the line above, so the two checks must stay in this
        // order.
        EXPECT_EQ(H.GetRange(), C.End) << C.Line;
    }
}

// Nine attributes stand against eleven token kinds: the null and unknown kinds have none of their
// own. Only comments and reserved words differ from the plain style.
TEST(SrcHighlighterJScript, AttributesAreUncolouredWithTheirNamesAndStyles) {
    JS H(nullptr);
    ExpectUncolouredAttributes(H, {
                                      {H.CommentAttri(), "Comment", {fsItalic}},
                                      {H.IdentifierAttri(), "Identifier", {}},
                                      {H.KeyAttri(), "Reserved word", {fsBold}},
                                      {H.NonReservedKeyAttri(), "Non-reserved keyword", {}},
                                      {H.EventAttri(), "Event", {}},
                                      {H.NumberAttri(), "Number", {}},
                                      {H.SpaceAttri(), "Space", {}},
                                      {H.StringAttri(), "String", {}},
                                      {H.SymbolAttri(), "Symbol", {}},
                                  });
}

// Each line begins with a token of the wanted kind, which is current right after SetLine, so no
// Next is needed. The unknown character "@" has no attribute and gives null, so callers must be
// ready for a token without one.
TEST(SrcHighlighterJScript, EachKindShowsInItsAttribute) {
    JS H(nullptr);
    struct TCase {
        const char* Line;
        TSrcHighlighterAttributes* Attr;
    } const Cases[] = {
        {"// c", H.CommentAttri()}, {"x", H.IdentifierAttri()},
        {"var", H.KeyAttri()},      {"Math", H.NonReservedKeyAttri()},
        {"onLoad", H.EventAttri()}, {"7", H.NumberAttri()},
        {" ", H.SpaceAttri()},      {"'s'", H.StringAttri()},
        {";", H.SymbolAttri()},     {"@", nullptr},
    };
    for (const TCase& C : Cases) {
        // A named string lives until the end of the loop body. A temporary made from the literal
        // in the SetLine call would be gone before the attribute is asked for.
        const AnsiString Line = C.Line;
        H.ResetRange();
        H.SetLine(Line, 0);
        EXPECT_EQ(H.GetTokenAttribute(), C.Attr) << C.Line;
    }
    // The list names no roles, so its order carries the meaning: comment, identifier, keyword,
    // string, whitespace, symbol.
    ExpectDefaultAttributes(
        H, {H.CommentAttri(), H.IdentifierAttri(), H.KeyAttri(), H.StringAttri(), H.SpaceAttri(), H.SymbolAttri()});
}

TEST(SrcHighlighterJScript, IsRegisteredWithItsNameFilterAndStartState) {
    const TClass Class = JS::StaticClass();
    EXPECT_GE(HighlighterClasses().IndexOf(Class), 0);
    ASSERT_EQ(GetClass("TSrcJScriptHighlighter"), Class);
    // Created owns the new object and frees it when the test ends; H is only a typed view of it.
    std::unique_ptr<TObject> Created(Class->Create(nullptr));
    auto* H = As<JS>(Created.get());
    ASSERT_NE(H, nullptr);
    EXPECT_EQ(H->GetLanguageName(), "Javascript");
    EXPECT_EQ(H->GetDefaultFilter(), "Javascript Files (*.js)|*.js");
    // Leaves a comment open first, so that ResetRange has something to undo. On a fresh scanner
    // the check below could pass even if ResetRange did nothing.
    H->SetRange(JS::rsComment);
    H->ResetRange();
    EXPECT_EQ(H->GetRange(), JS::rsNone);
}

} // namespace
