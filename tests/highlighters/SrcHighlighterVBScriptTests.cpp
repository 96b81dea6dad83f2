// The VBScript scanner beyond its golden dumps: keywords in any case, numbers, strings, date literals and
// comments as the language's lines split, nothing carried across lines, its attributes and registration.
#include "highlighters/SrcHighlighterVBScript.h"

#include "tests/highlighters/ScannedTokens.h"

#include "tests/highlighters/AttributeTesting.h"

#include <gtest/gtest.h>

namespace {

using VB = TSrcVBScriptHighlighter;

constexpr std::string_view KindNames[] = {"comment", "ident", "key", "null", "number", "space", "string", "symbol"};

AnsiString Tokens(VB& H, const AnsiString& Line, TSrcRangeState Range = 0) {
    return ScannedTokens(H, Range, Line, KindNames);
}

TEST(SrcHighlighterVBScript, KeywordsMatchInAnyCase) {
    struct TCase {
        const char* Word;
        const char* Expected;
    } const Cases[] = {
        {"EndIf", "[EndIf]key"},
        {"endif", "[endif]key"},
        {"ENDIF", "[ENDIF]key"},
        {"EndIfX", "[EndIfX]ident"},
        {"End", "[End]key"},
        // One hash, several keywords: each is told apart by its letters.
        {"case", "[case]key"},
        {"CALL", "[CALL]key"},
        {"is", "[is]key"},
        {"Iz", "[Iz]ident"},
        {"Property", "[Property]key"},
        {"ParamArray", "[ParamArray]key"},
        {"Randomize", "[Randomize]key"},
        {"Randomized", "[Randomized]ident"},
        {"If1", "[If1]ident"},
        {"_", "[_]ident"},
        {"zzzzzz", "[zzzzzz]ident"},
    };
    VB H(nullptr);
    for (const TCase& C : Cases)
        EXPECT_EQ(Tokens(H, C.Word), C.Expected) << C.Word;
}

TEST(SrcHighlighterVBScript, SplitsLinesIntoTheLanguagesTokens) {
    struct TCase {
        const char* Line;
        const char* Expected;
    } const Cases[] = {
        {"Rem note", "[Rem]key [ ]space [note]ident"},
        {"x ' note \"q", "[x]ident [ ]space [' note \"q]comment"},
        {"1.5E3 2e 3.4.5", "[1.5E3]number [ ]space [2e]number [ ]space [3.4.5]number"},
        {"1E+5", "[1E]number [+]symbol [5]number"},
        {"&H1F", "[&]symbol [H1F]ident"},
        {"a<=b<>c<d>=e>f", "[a]ident [<=]symbol [b]ident [<>]symbol [c]ident [<]symbol [d]ident [>=]symbol "
                           "[e]ident [>]symbol [f]ident"},
        {"><", "[>]symbol [<]symbol"},
        {"(a.b),c:d;e=f^g{}-*/+", "[(]symbol [a]ident [.]symbol [b]ident [)]symbol [,]symbol [c]ident [:]symbol "
                                  "[d]ident [;]symbol [e]ident [=]symbol [f]ident [^]symbol [g]ident [{]symbol "
                                  "[}]symbol [-]symbol [*]symbol [/]symbol [+]symbol"},
        // Characters no rule takes show as identifiers, one at a time.
        {"a!$%?@[\\]`|~", "[a]ident [!]ident [$]ident [%]ident [?]ident [@]ident [[]ident [\\]ident []]ident "
                          "[`]ident [|]ident [~]ident"},
        {" \t x", "[ \t ]space [x]ident"},
    };
    VB H(nullptr);
    for (const TCase& C : Cases)
        EXPECT_EQ(Tokens(H, C.Line), C.Expected) << C.Line;
}

TEST(SrcHighlighterVBScript, StringsAndDatesRunToTheirDelimiterOrTheLinesEnd) {
    struct TCase {
        const char* Line;
        const char* Expected;
    } const Cases[] = {
        {R"("a" x)", R"(["a"]string [ ]space [x]ident)"},
        {R"("a""b")", R"(["a"]string ["b"]string)"},
        {R"("""q" x)", R"(["""q"]string [ ]space [x]ident)"},
        {R"("""")", R"([""""]string)"},
        {R"("" x)", R"([""]string [ ]space [x]ident)"},
        {R"("open ' not a comment)", R"(["open ' not a comment]string)"},
        {"\"", "[\"]string"},
        {"\"\"\"", "[\"\"\"]string"},
        {"#1/1/2000# x", "[#1/1/2000#]string [ ]space [x]ident"},
        {"#1/1/2000", "[#1/1/2000]string"},
        {"#", "[#]string"},
        {"\"a\rb\"", "[\"a\r]string [b]ident [\"]string"},
        {"#a\nb", "[#a\n]string [b]ident"},
    };
    VB H(nullptr);
    for (const TCase& C : Cases)
        EXPECT_EQ(Tokens(H, C.Line), C.Expected) << C.Line;
}

TEST(SrcHighlighterVBScript, NothingCarriesFromOneLineToTheNext) {
    VB H(nullptr);
    for (const char* Open : {"\"open string", "#1/1", "' comment", "x = \"\"\""}) {
        EXPECT_EQ(Tokens(H, Open), Tokens(H, Open, 0x12345678)) << Open;
        EXPECT_EQ(H.GetRange(), 0) << Open;
        EXPECT_EQ(Tokens(H, "If x", H.GetRange()), "[If]key [ ]space [x]ident") << Open;
    }
}

TEST(SrcHighlighterVBScript, AttributesAreUncolouredWithTheirNamesAndStyles) {
    VB H(nullptr);
    ExpectUncolouredAttributes(H, {
                                      {H.CommentAttri(), "Comment", {fsItalic}},
                                      {H.IdentifierAttri(), "Identifier", {}},
                                      {H.KeyAttri(), "Reserved word", {fsBold}},
                                      {H.NumberAttri(), "Number", {}},
                                      {H.SpaceAttri(), "Space", {}},
                                      {H.StringAttri(), "String", {}},
                                      {H.SymbolAttri(), "Symbol", {}},
                                  });
}

TEST(SrcHighlighterVBScript, EachKindShowsInItsAttribute) {
    VB H(nullptr);
    struct TCase {
        const char* Line;
        TSrcHighlighterAttributes* Attr;
    } const Cases[] = {
        {"' c", H.CommentAttri()}, {"x", H.IdentifierAttri()}, {"Dim", H.KeyAttri()},
        {"7", H.NumberAttri()},    {" ", H.SpaceAttri()},      {"\"s\"", H.StringAttri()},
        {"#d#", H.StringAttri()},  {"(", H.SymbolAttri()},     {"@", H.IdentifierAttri()},
    };
    for (const TCase& C : Cases) {
        const AnsiString Line = C.Line;
        H.SetLine(Line, 0);
        EXPECT_EQ(H.GetTokenAttribute(), C.Attr) << C.Line;
    }
    ExpectDefaultAttributes(
        H, {H.CommentAttri(), H.IdentifierAttri(), H.KeyAttri(), H.StringAttri(), H.SpaceAttri(), H.SymbolAttri()});
}

TEST(SrcHighlighterVBScript, IsRegisteredWithItsNameAndFilter) {
    const TClass Class = VB::StaticClass();
    EXPECT_GE(HighlighterClasses().IndexOf(Class), 0);
    ASSERT_EQ(GetClass("TSrcVBScriptHighlighter"), Class);
    std::unique_ptr<TObject> Created(Class->Create(nullptr));
    auto* H = As<VB>(Created.get());
    ASSERT_NE(H, nullptr);
    EXPECT_EQ(H->GetLanguageName(), "MS VBScript");
    EXPECT_EQ(H->GetDefaultFilter(), "VBScript Files (*.vbs)|*.vbs");
}

} // namespace
