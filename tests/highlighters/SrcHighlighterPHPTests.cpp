// The PHP scanner: its token rules on single lines and on lines continuing a string or comment, keywords in
// any case, states it never gives, its attributes and roles, and registration.
#include "highlighters/SrcHighlighterPHP.h"

#include "platform/core/Charset.h"

#include "tests/highlighters/AttributeTesting.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Php = TSrcPHPHighlighter;

// The defaulted equality compares kind and text together, so a token with the right kind but one
// character too many or too few still counts as different.
struct TToken {
    int Kind;
    AnsiString Text;
    bool operator==(const TToken&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// TToken. It lets a failed comparison print the kind as a number and the text in quotes instead of
// raw bytes.
void PrintTo(const TToken& T, std::ostream* Out) {
    *Out << T.Kind << " \"" << T.Text << "\"";
}

// End is the state left after the last token. An editor would pass it as the start state of the
// following line, which is how strings and block comments span lines.
struct TScan {
    std::vector<TToken> Tokens;
    TSrcRangeState End;
};

// Walks one line from a given start state and collects its tokens in order, spaces included.
TScan Scan(Php& H, TSrcRangeState Start, const AnsiString& Line) {
    TScan Result;
    // The start state has to be in place before SetLine, because SetLine already scans the first
    // token: the loop reads a kind and text before it first calls Next.
    H.SetRange(Start);
    for (H.SetLine(Line, 0); !H.GetEol(); H.Next())
        Result.Tokens.push_back({H.GetTokenKind(), H.GetToken()});
    // Read only once the line is used up, since a token can change the state. For an empty line
    // the loop body never runs and this gives back Start.
    Result.End = H.GetRange();
    return Result;
}

// One line to scan with its expected outcome. Tokens must cover the whole line, spaces too, and
// What serves only to label a failure.
struct TRuleCase {
    const char* What;
    TSrcRangeState Start;
    const char* Line;
    std::vector<TToken> Tokens;
    TSrcRangeState End;
};

// One highlighter serves the whole list, so a case also shows that nothing but Start carries over
// from the case before it. The checks are EXPECT, so one bad case does not hide the later ones.
void CheckRules(std::initializer_list<TRuleCase> Cases) {
    Php H(nullptr);
    for (const TRuleCase& C : Cases) {
        const TScan Got = Scan(H, C.Start, C.Line);
        EXPECT_EQ(Got.Tokens, C.Tokens) << C.What << ": " << C.Line;
        EXPECT_EQ(Got.End, C.End) << C.What << ": " << C.Line;
    }
}

// On the opening line a backslash takes the next character with it, for both quote kinds. In "a\\"
// the first backslash uses up the second, so the quote after them closes. Where the backslash is
// the line's last character, or the quote it escapes is, no closer remains and the string's state
// carries on. In the raw literals the final parenthesis belongs to the C++ delimiter, not to the
// scanned line.
TEST(SrcHighlighterPHP, StringsCloseAtTheirQuoteUnlessEscaped) {
    CheckRules({
        {"escaped quote",
         Php::rsNone,
         R"("a\"b" x)",
         {{Php::tkString, R"("a\"b")"}, {Php::tkSpace, " "}, {Php::tkIdentifier, "x"}},
         Php::rsNone},
        {"escaped apostrophe", Php::rsNone, R"('it\'s')", {{Php::tkString, R"('it\'s')"}}, Php::rsNone},
        {"escaped backslash before the quote",
         Php::rsNone,
         R"("a\\";)",
         {{Php::tkString, R"("a\\")"}, {Php::tkSymbol, ";"}},
         Php::rsNone},
        {"empty strings", Php::rsNone, R"(''"")", {{Php::tkString, "''"}, {Php::tkString, "\"\""}}, Php::rsNone},
        {"other quote inside", Php::rsNone, R"("it's")", {{Php::tkString, R"("it's")"}}, Php::rsNone},
        {"opened at the line's end",
         Php::rsNone,
         "x '",
         {{Php::tkIdentifier, "x"}, {Php::tkSpace, " "}, {Php::tkString, "'"}},
         Php::rsAposString},
        {"backslash at the line's end", Php::rsNone, R"("a\)", {{Php::tkString, R"("a\)"}}, Php::rsQuoteString},
        {"escaped quote at the line's end", Php::rsNone, R"('a\')", {{Php::tkString, R"('a\')"}}, Php::rsAposString},
    });
}

// Continued lines follow different rules from opening lines. After rsAposString a backslash has no
// effect, so b\' ends the string. After rsQuoteString a quote with a backslash directly before it
// does not close, even if that backslash follows another: b\\" stays open here, while "a\\" closes
// on its opening line. In b\x" the character before the quote is x, so it closes.
TEST(SrcHighlighterPHP, StringsContinueOnLaterLinesWithTheirOwnEscapes) {
    CheckRules({
        {"apostrophe closes",
         Php::rsAposString,
         "b' c",
         {{Php::tkString, "b'"}, {Php::tkSpace, " "}, {Php::tkIdentifier, "c"}},
         Php::rsNone},
        {"backslash escapes no apostrophe",
         Php::rsAposString,
         R"(b\' c)",
         {{Php::tkString, R"(b\')"}, {Php::tkSpace, " "}, {Php::tkIdentifier, "c"}},
         Php::rsNone},
        {"whole line", Php::rsAposString, "no end", {{Php::tkString, "no end"}}, Php::rsAposString},
        {"backslash escapes the quote",
         Php::rsQuoteString,
         R"(b\" c)",
         {{Php::tkString, R"(b\" c)"}},
         Php::rsQuoteString},
        {"the second of two backslashes escapes the quote",
         Php::rsQuoteString,
         R"(b\\" c)",
         {{Php::tkString, R"(b\\" c)"}},
         Php::rsQuoteString},
        {"quote closes",
         Php::rsQuoteString,
         R"(b\x" c)",
         {{Php::tkString, R"(b\x")"}, {Php::tkSpace, " "}, {Php::tkIdentifier, "c"}},
         Php::rsNone},
        {"quote at once", Php::rsQuoteString, "\"", {{Php::tkString, "\""}}, Php::rsNone},
        {"empty line keeps the state", Php::rsQuoteString, "", {}, Php::rsQuoteString},
    });
}

TEST(SrcHighlighterPHP, CommentsRunToTheLineEndOrTheirCloser) {
    CheckRules({
        {"hash",
         Php::rsNone,
         "$a # note",
         {{Php::tkVariable, "$a"}, {Php::tkSpace, " "}, {Php::tkComment, "# note"}},
         Php::rsNone},
        {"slashes", Php::rsNone, "// note */", {{Php::tkComment, "// note */"}}, Php::rsNone},
        {"block on one line",
         Php::rsNone,
         "/* a */b",
         {{Php::tkComment, "/* a */"}, {Php::tkIdentifier, "b"}},
         Php::rsNone},
        {"block left open", Php::rsNone, "/* a", {{Php::tkComment, "/* a"}}, Php::rsComment},
        {"opener alone", Php::rsNone, "/*", {{Php::tkComment, "/*"}}, Php::rsComment},
        {"no closer shares the opener's star", Php::rsNone, "/*/", {{Php::tkComment, "/*/"}}, Php::rsComment},
        {"closed on a later line",
         Php::rsComment,
         "*/ b",
         {{Php::tkComment, "*/"}, {Php::tkSpace, " "}, {Php::tkIdentifier, "b"}},
         Php::rsNone},
        {"still open", Php::rsComment, "a // b", {{Php::tkComment, "a // b"}}, Php::rsComment},
        {"divide",
         Php::rsNone,
         "a/b/=c",
         {{Php::tkIdentifier, "a"},
          {Php::tkSymbol, "/"},
          {Php::tkIdentifier, "b"},
          {Php::tkSymbol, "/="},
          {Php::tkIdentifier, "c"}},
         Php::rsNone},
    });
}

// Symbols take the longest match known to the scanner: <<=<<< gives <<=, then <<, then <, as there
// is no three-character <<< token. A minus is accepted inside a number, which keeps 1.5e-3 whole
// but also makes 1-2 a single token. A dot followed by another dot ends the number, so 1..5 gives
// four tokens, whereas the single dot in "1." stays part of it. A dollar with no name after it is
// still a variable token.
TEST(SrcHighlighterPHP, VariablesNumbersAndSymbols) {
    CheckRules({
        {"increment", Php::rsNone, "$x++", {{Php::tkVariable, "$x"}, {Php::tkSymbol, "++"}}, Php::rsNone},
        {"comparison",
         Php::rsNone,
         "$i <= $number",
         {{Php::tkVariable, "$i"},
          {Php::tkSpace, " "},
          {Php::tkSymbol, "<="},
          {Php::tkSpace, " "},
          {Php::tkVariable, "$number"}},
         Php::rsNone},
        {"longest shift first",
         Php::rsNone,
         "<<=<<<",
         {{Php::tkSymbol, "<<="}, {Php::tkSymbol, "<<"}, {Php::tkSymbol, "<"}},
         Php::rsNone},
        {"arrows and bars",
         Php::rsNone,
         "->=>|||=",
         {{Php::tkSymbol, "->"}, {Php::tkSymbol, "=>"}, {Php::tkSymbol, "||"}, {Php::tkSymbol, "|="}},
         Php::rsNone},
        {"no longer dot", Php::rsNone, ".=", {{Php::tkSymbol, "."}, {Php::tkSymbol, "="}}, Php::rsNone},
        {"lone dollar", Php::rsNone, "$$a", {{Php::tkVariable, "$"}, {Php::tkVariable, "$a"}}, Php::rsNone},
        {"variable with digits", Php::rsNone, "$_1a-", {{Php::tkVariable, "$_1a"}, {Php::tkSymbol, "-"}}, Php::rsNone},
        {"hex, long, exponent",
         Php::rsNone,
         "0x1F 10L 1.5e-3",
         {{Php::tkNumber, "0x1F"},
          {Php::tkSpace, " "},
          {Php::tkNumber, "10L"},
          {Php::tkSpace, " "},
          {Php::tkNumber, "1.5e-3"}},
         Php::rsNone},
        {"minus inside a number", Php::rsNone, "1-2", {{Php::tkNumber, "1-2"}}, Php::rsNone},
        {"range dots end a number",
         Php::rsNone,
         "1..5",
         {{Php::tkNumber, "1"}, {Php::tkSymbol, "."}, {Php::tkSymbol, "."}, {Php::tkNumber, "5"}},
         Php::rsNone},
        {"number at the line's end", Php::rsNone, "1.", {{Php::tkNumber, "1."}}, Php::rsNone},
        {"at sign", Php::rsNone, "@f", {{Php::tkInvalidSymbol, "@"}, {Php::tkIdentifier, "f"}}, Php::rsNone},
        {"backslash and backquote", Php::rsNone, "\\`", {{Php::tkUnknown, "\\"}, {Php::tkUnknown, "`"}}, Php::rsNone},
    });
}

// Only the low byte of the state is used: 0x12345602 comes down to 2 and continues a double-quoted
// string, and -1 comes down to 255. A low byte that matches no known state, such as 4 or 255,
// scans as rsNone, and the line then ends in an ordinary state.
TEST(SrcHighlighterPHP, StatesItNeverGivesScanAsNone) {
    CheckRules({
        {"state 4", 4, "'a", {{Php::tkString, "'a"}}, Php::rsAposString},
        {"state 255", 255, "a", {{Php::tkIdentifier, "a"}}, Php::rsNone},
        {"all bits", -1, "/* a", {{Php::tkComment, "/* a"}}, Php::rsComment},
        {"upper bits set: the low byte counts",
         0x12345602,
         "a\" b",
         {{Php::tkString, "a\""}, {Php::tkSpace, " "}, {Php::tkIdentifier, "b"}},
         Php::rsNone},
    });
}

// If 0x82 were paired with the byte after it, the opening apostrophe would be swallowed, a would
// become an identifier and the last apostrophe would open a string that runs on to later lines.
TEST(SrcHighlighterPHP, LeadBytesStandAloneSoTheyNeverTakeAQuote) {
    TSysLocale DoubleByte;
    DoubleByte.FarEast = true;
    DoubleByte.LeadBytes = TCharSet::Range(0x81, 0x9F) + TCharSet::Range(0xE0, 0xFC);
    // Has to exist before CheckRules runs and stay in scope throughout, as the highlighter is
    // created and used inside that call.
    const TSysLocaleOverride Locale(DoubleByte);
    CheckRules({
        {"lead byte before a string",
         Php::rsNone,
         "\x82'a'",
         {{Php::tkUnknown, "\x82"}, {Php::tkString, "'a'"}},
         Php::rsNone},
    });
}

// The whole word has to match, so neither the shorter ech nor the longer echo2 counts as echo. The
// words foreach and this are not in this scanner's keyword set and come out as identifiers.
TEST(SrcHighlighterPHP, KeywordsMatchInAnyCase) {
    struct TCase {
        const char* Word;
        int Kind;
    } const Cases[] = {
        {"echo", Php::tkKey},
        {"ECHO", Php::tkKey},
        {"Echo", Php::tkKey},
        {"While", Php::tkKey},
        {"__FILE__", Php::tkKey},
        {"__line__", Php::tkKey},
        {"highlight_string", Php::tkKey},
        {"old_function", Php::tkKey},
        {"cfunction", Php::tkKey},
        {"xor", Php::tkKey},
        {"echo2", Php::tkIdentifier},
        {"ech", Php::tkIdentifier},
        {"foreach", Php::tkIdentifier},
        {"this", Php::tkIdentifier},
        {"zzzzzzzzzz", Php::tkIdentifier},
        {"_", Php::tkIdentifier},
    };
    Php H(nullptr);
    for (const TCase& C : Cases) {
        const TScan Got = Scan(H, Php::rsNone, C.Word);
        // Expects exactly one token, so a word split in two fails as well. The extra parentheses
        // keep the macro from splitting its arguments at the comma inside the braces.
        EXPECT_EQ(Got.Tokens, (std::vector<TToken>{{C.Kind, C.Word}})) << C.Word;
    }
}

// Each entry pairs an attribute with its display name and font style. Only comments and reserved
// words have a style. The key attribute's name is "Reserved word", which differs from its
// accessor.
TEST(SrcHighlighterPHP, AttributesAreUncolouredWithTheirStyles) {
    Php H(nullptr);
    ExpectUncolouredAttributes(H, {
                                      {H.CommentAttri(), "Comment", {fsItalic}},
                                      {H.IdentifierAttri(), "Identifier", {}},
                                      {H.InvalidSymbolAttri(), "Invalid symbol", {}},
                                      {H.KeyAttri(), "Reserved word", {fsBold}},
                                      {H.NumberAttri(), "Number", {}},
                                      {H.SpaceAttri(), "Space", {}},
                                      {H.StringAttri(), "String", {}},
                                      {H.SymbolAttri(), "Symbol", {}},
                                      {H.VariableAttri(), "Variable", {}},
                                  });
}

TEST(SrcHighlighterPHP, TokensShowInTheirAttributes) {
    Php H(nullptr);
    // Number, variable and invalid symbol are not among these six, so the single-token lines below
    // cover them.
    ExpectDefaultAttributes(
        H, {H.CommentAttri(), H.IdentifierAttri(), H.KeyAttri(), H.StringAttri(), H.SpaceAttri(), H.SymbolAttri()});

    // Attr is compared as a pointer, so the token must return the very object its accessor gives,
    // not one that merely looks alike. The backslash line shows that a tkUnknown token is drawn
    // with the identifier attribute.
    struct TCase {
        const char* Line;
        TSrcHighlighterAttributes* Attr;
    } const Cases[] = {
        {"\\", H.IdentifierAttri()}, {"@", H.InvalidSymbolAttri()}, {"$v", H.VariableAttri()},
        {"1", H.NumberAttri()},      {"'s'", H.StringAttri()},      {"#", H.CommentAttri()},
    };
    for (const TCase& C : Cases) {
        const AnsiString Line = C.Line;
        // Makes each line start from rsNone whatever the previous one left. No call to Next
        // follows, since SetLine has already scanned the first token, the one being checked.
        H.ResetRange();
        H.SetLine(Line, 0);
        EXPECT_EQ(H.GetTokenAttribute(), C.Attr) << C.Line;
    }
}

// Checks both ways to reach the class, the highlighter list and the lookup by its name string,
// then creates an instance through the class reference alone.
TEST(SrcHighlighterPHP, IsRegisteredWithItsNameFilterAndStartState) {
    const TClass Class = Php::StaticClass();
    EXPECT_GE(HighlighterClasses().IndexOf(Class), 0);
    ASSERT_EQ(GetClass("TSrcPHPHighlighter"), Class);
    // Created with no owner, so the unique_ptr is what deletes it.
    std::unique_ptr<TObject> Created(Class->Create(nullptr));
    auto* H = As<Php>(Created.get());
    // An ASSERT, because the lines after it dereference H.
    ASSERT_NE(H, nullptr);
    EXPECT_EQ(H->GetLanguageName(), "PHP");
    // The text before the bar is the label and the text after it holds the patterns, separated by
    // semicolons, so a new extension has to be added to both halves.
    EXPECT_EQ(H->GetDefaultFilter(), "PHP Files (*.php,*.php3,*.phtml,*.inc)|*.php;*.php3;*.phtml;*.inc");
    // Read without SetRange or ResetRange, so it shows that a new highlighter already starts in
    // rsNone.
    EXPECT_EQ(H->GetRange(), Php::rsNone);
}

} // namespace
