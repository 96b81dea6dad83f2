// The Python scanner beyond its golden dumps: keywords, the token rules of one line, triple-quoted strings
// carried across lines, attributes and roles, registration and range values it never gives.
#include "highlighters/SrcHighlighterPython.h"

#include "tests/highlighters/AttributeTesting.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Py = TSrcPythonHighlighter;

// The unnamed namespace keeps this type apart from the type of the same name in the Perl tests, so
// both can be linked into one program.
struct TToken {
    AnsiString Text;
    int Kind;
    bool operator==(const TToken&) const = default;
};

// Lets GoogleTest print readable tokens in its failure messages.
std::ostream& operator<<(std::ostream& Out, const TToken& T) {
    return Out << '"' << T.Text << "\":" << T.Kind;
}

// The tokens of Line scanned from Range; the range at the end goes to EndRange.
std::vector<TToken> Scan(Py& H, TSrcRangeState Range, const AnsiString& Line, TSrcRangeState& EndRange) {
    std::vector<TToken> Tokens;
    // The range has to be set before SetLine, because SetLine already scans the first token. Set
    // afterwards, it would come too late for that token.
    H.SetRange(Range);
    for (H.SetLine(Line, 0); !H.GetEol(); H.Next())
        Tokens.push_back({H.GetToken(), H.GetTokenKind()});
    // Read after the loop, since the state can change with each token and only the one after the
    // last token passes to the next line.
    EndRange = H.GetRange();
    return Tokens;
}

// Case is ignored but the whole word has to match: "define", "def1" and "d_ef" are identifiers
// although they begin with "def" or contain its letters.
TEST(SrcHighlighterPython, KeywordsMatchInAnyCaseAndOnlyWhole) {
    struct TCase {
        const char* Word;
        int Kind;
    } const Cases[] = {
        {"def", Py::tkKey},          {"DEF", Py::tkKey},
        {"Def", Py::tkKey},          {"if", Py::tkKey},
        {"lambda", Py::tkKey},       {"Continue", Py::tkKey},
        {"print", Py::tkKey},        {"len", Py::tkKey},
        {"range", Py::tkKey},        {"define", Py::tkIdentifier},
        {"def1", Py::tkIdentifier},  {"d_ef", Py::tkIdentifier},
        {"and", Py::tkIdentifier},   {"or", Py::tkIdentifier},
        {"not", Py::tkIdentifier},   {"None", Py::tkIdentifier},
        {"yield", Py::tkIdentifier}, {"zzzzzzzzzz", Py::tkIdentifier},
        {"_", Py::tkIdentifier},     {"ie", Py::tkIdentifier},
    };
    Py H(nullptr);
    for (const TCase& C : Cases) {
        // Scan needs somewhere to put the end state; this test does not check it.
        TSrcRangeState End = 0;
        const std::vector<TToken> Expected = {{C.Word, C.Kind}};
        EXPECT_EQ(Scan(H, Py::rsNone, C.Word, End), Expected) << C.Word;
    }
}

// Six quotes open and close a string in one token, but of five the last two are content, so the
// string stays open. Only its own kind of quote closes it: with apostrophes open, three double
// quotes are plain text. In '''a\''' the backslash takes one apostrophe and the two left cannot
// close the string; after a pair of backslashes all three count and do close it.
TEST(SrcHighlighterPython, LinesGiveTheirTokensAndEndState) {
    constexpr int Com = Py::tkComment, Id = Py::tkIdentifier, Key = Py::tkKey, Num = Py::tkNumber, Sp = Py::tkSpace,
                  Str = Py::tkString, Sym = Py::tkSymbol, Unk = Py::tkUnknown;
    struct TCase {
        const char* Line;
        // The state in which the line begins, which lets a row test the middle or the end of a
        // triple-quoted string without scanning the lines before it.
        int Start;
        std::vector<TToken> Tokens;
        // Rows with an empty line or only a line break check that an open string survives them. A
        // CR inside such a string is a space token between two string tokens and does not end the
        // string, whereas it does end a one-line string.
        int End;
    } const Cases[] = {
        // Triple-quoted strings open and close.
        {R"("""""")", Py::rsNone, {{R"("""""")", Str}}, Py::rsNone},
        {R"(x = """doc)",
         Py::rsNone,
         {{"x", Id}, {" ", Sp}, {"=", Sym}, {" ", Sp}, {R"("""doc)", Str}},
         Py::rsTripleQuote},
        {R"(""""")", Py::rsNone, {{R"(""""")", Str}}, Py::rsTripleQuote},
        {R"(end""" + 1)",
         Py::rsTripleQuote,
         {{R"(end""")", Str}, {" ", Sp}, {"+", Sym}, {" ", Sp}, {"1", Num}},
         Py::rsNone},
        {R"(""")", Py::rsTripleQuote, {{R"(""")", Str}}, Py::rsNone},
        {R"(a """ b)", Py::rsTripleApostrophe, {{R"(a """ b)", Str}}, Py::rsTripleApostrophe},
        {"'''", Py::rsNone, {{"'''", Str}}, Py::rsTripleApostrophe},
        {"", Py::rsTripleQuote, {}, Py::rsTripleQuote},
        {"\r\n", Py::rsTripleQuote, {{"\r\n", Sp}}, Py::rsTripleQuote},
        {"ab\rc'''", Py::rsTripleApostrophe, {{"ab", Str}, {"\r", Sp}, {"c'''", Str}}, Py::rsNone},
        // A backslash escapes a quote or a backslash, in one-line and triple-quoted strings alike.
        {R"('it\'s' # note)", Py::rsNone, {{R"('it\'s')", Str}, {" ", Sp}, {"# note", Com}}, Py::rsNone},
        {R"("a\"b")", Py::rsNone, {{R"("a\"b")", Str}}, Py::rsNone},
        {R"('a\\' + b)", Py::rsNone, {{R"('a\\')", Str}, {" ", Sp}, {"+", Sym}, {" ", Sp}, {"b", Id}}, Py::rsNone},
        {R"('''a\''' b''')", Py::rsNone, {{R"('''a\''' b''')", Str}}, Py::rsNone},
        {R"(a\\''' b)", Py::rsTripleApostrophe, {{R"(a\\''')", Str}, {" ", Sp}, {"b", Id}}, Py::rsNone},
        // A CR or LF ends an open one-line string.
        {R"("")", Py::rsNone, {{R"("")", Str}}, Py::rsNone},
        {"'ab\rc", Py::rsNone, {{"'ab\r", Str}, {"c", Id}}, Py::rsNone},
        {"'ab\nc", Py::rsNone, {{"'ab\n", Str}, {"c", Id}}, Py::rsNone},
        {"\"'", Py::rsNone, {{"\"'", Str}}, Py::rsNone},
        // Numbers.
        {"1e10 3.14 $1F", Py::rsNone, {{"1e10", Num}, {" ", Sp}, {"3.14", Num}, {" ", Sp}, {"$1F", Num}}, Py::rsNone},
        {"1..2", Py::rsNone, {{"1", Num}, {"..", Sym}, {"2", Num}}, Py::rsNone},
        {"$g", Py::rsNone, {{"$", Num}, {"g", Id}}, Py::rsNone},
        {"0x1F", Py::rsNone, {{"0", Num}, {"x1F", Id}}, Py::rsNone},
        // Symbols and characters no rule takes.
        {"a==b", Py::rsNone, {{"a", Id}, {"=", Sym}, {"=", Sym}, {"b", Id}}, Py::rsNone},
        {"!=", Py::rsNone, {{"!", Unk}, {"=", Sym}}, Py::rsNone},
        {"<><=< >=>",
         Py::rsNone,
         {{"<>", Sym}, {"<=", Sym}, {"<", Sym}, {" ", Sp}, {">=", Sym}, {">", Sym}},
         Py::rsNone},
        {"f(x.).y", Py::rsNone, {{"f", Id}, {"(", Sym}, {"x", Id}, {".)", Sym}, {".", Sym}, {"y", Id}}, Py::rsNone},
        {"%?\\`|~", Py::rsNone, {{"%", Unk}, {"?", Unk}, {"\\", Unk}, {"`", Unk}, {"|", Unk}, {"~", Unk}}, Py::rsNone},
        {"\x82\xA0", Py::rsNone, {{"\x82", Unk}, {"\xA0", Unk}}, Py::rsNone},
        // Comments run to the line's end, past quotes.
        {"if x: # say \"\"\"",
         Py::rsNone,
         {{"if", Key}, {" ", Sp}, {"x", Id}, {":", Sym}, {" ", Sp}, {"# say \"\"\"", Com}},
         Py::rsNone},
    };
    Py H(nullptr);
    for (const TCase& C : Cases) {
        TSrcRangeState End = 0;
        EXPECT_EQ(Scan(H, C.Start, C.Line, End), C.Tokens) << C.Line;
        EXPECT_EQ(End, C.End) << C.Line;
    }
}

TEST(SrcHighlighterPython, TripleQuotedStringSpansLinesUntilItsOwnQuotesClose) {
    // The second line holds the other kind of triple quote and the third is empty; neither may end
    // the string. The fourth closes it and goes on with ordinary code, so it must end in rsNone.
    const AnsiString Lines[] = {"s = '''one", "two \"\"\" still", "", "three''' + x"};
    // Matched with Lines by index. The loop takes its bound from Lines alone, so a line added
    // there needs an entry here too.
    const TSrcRangeState Ends[] = {Py::rsTripleApostrophe, Py::rsTripleApostrophe, Py::rsTripleApostrophe, Py::rsNone};
    Py H(nullptr);
    H.ResetRange();
    for (std::size_t I = 0; I < std::size(Lines); ++I) {
        H.SetLine(Lines[I], static_cast<int>(I));
        // The first line begins with the code before the string, and an empty line has no token to
        // look at; the other lines must begin inside the string.
        if (I > 0 && !Lines[I].empty()) {
            EXPECT_EQ(H.GetTokenKind(), Py::tkString) << I;
        }
        // Runs to the end without resetting, so the state the line ends in is the one the next
        // SetLine starts from.
        while (!H.GetEol())
            H.Next();
        EXPECT_EQ(H.GetRange(), Ends[I]) << I;
    }
}

// Only the low byte of a given value counts. 0x12345603 therefore scans as 3, an open
// triple-apostrophe string, and the quotes in "x '''" close it. The low byte of -1 is 255, which
// scans like the 255 row: nothing is open, so the same quotes open a string.
TEST(SrcHighlighterPython, RangeValuesItNeverGivesScanAsNothingOpen) {
    const std::vector<TToken> Open = {{"x", Py::tkIdentifier}, {" ", Py::tkSpace}, {"'''", Py::tkString}};
    const std::vector<TToken> Closed = {{"x '''", Py::tkString}};
    struct TCase {
        TSrcRangeState Given;
        // A reference to Open or Closed, which are declared before the table and so outlive it.
        const std::vector<TToken>& Tokens;
        TSrcRangeState End;
    } const Cases[] = {
        {0, Open, Py::rsTripleApostrophe},  {1, Open, Py::rsTripleApostrophe}, {255, Open, Py::rsTripleApostrophe},
        {-1, Open, Py::rsTripleApostrophe}, {0x12345603, Closed, Py::rsNone},
    };
    Py H(nullptr);
    for (const TCase& C : Cases) {
        TSrcRangeState End = 0;
        EXPECT_EQ(Scan(H, C.Given, "x '''", End), C.Tokens) << C.Given;
        EXPECT_EQ(End, C.End) << C.Given;
    }
}

// Teal and blue are this highlighter's own defaults, so they must not count as stored although
// they differ from clNone.
TEST(SrcHighlighterPython, AttributesHaveTheirNamesColoursAndStyles) {
    Py H(nullptr);
    struct TCase {
        TSrcHighlighterAttributes* Attr;
        const char* Name;
        TColor Foreground;
        TFontStyles Style;
    } const Cases[] = {
        {H.CommentAttri(), "Comment", clTeal, {fsItalic}},
        {H.IdentifierAttri(), "Identifier", clNone, {}},
        {H.KeyAttri(), "Reserved word", clNone, {fsBold}},
        {H.NumberAttri(), "Number", clBlue, {}},
        {H.SpaceAttri(), "Space", clNone, {}},
        {H.StringAttri(), "String", clBlue, {}},
        {H.SymbolAttri(), "Symbol", clNone, {}},
    };
    // Seven attributes are expected, and a new one needs a row here. There is none for characters
    // that no rule takes.
    ASSERT_EQ(H.GetAttribCount(), static_cast<int>(std::size(Cases)));
    for (const TCase& C : Cases) {
        EXPECT_EQ(C.Attr->Name(), C.Name);
        EXPECT_EQ(C.Attr->Foreground(), C.Foreground) << C.Name;
        EXPECT_EQ(C.Attr->Background(), clNone) << C.Name;
        EXPECT_EQ(C.Attr->Style(), C.Style) << C.Name;
        EXPECT_FALSE(C.Attr->IsForegroundStored() || C.Attr->IsStyleStored()) << C.Name;
    }
}

TEST(SrcHighlighterPython, RolesLeaveIdentifierAndStringWithoutAttribute) {
    Py H(nullptr);
    // The nulls stand in the places for identifier and string. Both attributes exist, but asking
    // for them by role gives nothing, so callers have to allow for null.
    ExpectDefaultAttributes(H, {H.CommentAttri(), nullptr, H.KeyAttri(), nullptr, H.SpaceAttri(), H.SymbolAttri()});

    const AnsiString Line = "!";
    H.SetLine(Line, 0);
    EXPECT_EQ(H.GetTokenAttribute(), H.SymbolAttri()) << "characters no rule takes show as symbols";
}

TEST(SrcHighlighterPython, IsRegisteredWithItsNameFilterAndStartState) {
    const TClass Class = Py::StaticClass();
    EXPECT_GE(HighlighterClasses().IndexOf(Class), 0);
    ASSERT_EQ(GetClass("TSrcPythonHighlighter"), Class);
    // The object has no owner component, so the smart pointer is responsible for deleting it.
    std::unique_ptr<TObject> Created(Class->Create(nullptr));
    auto* H = As<Py>(Created.get());
    ASSERT_NE(H, nullptr);
    EXPECT_EQ(H->GetLanguageName(), "Python");
    EXPECT_EQ(H->GetDefaultFilter(), "Python Files (*.py)|*.py");
    // Checked before any SetRange or ResetRange call, so it shows the state given by construction
    // alone.
    EXPECT_EQ(H->GetRange(), Py::rsNone);
    // An open string is set first, because ResetRange on a new highlighter would change nothing
    // and prove nothing.
    H->SetRange(Py::rsTripleQuote);
    H->ResetRange();
    EXPECT_EQ(H->GetRange(), Py::rsNone);
}

} // namespace
