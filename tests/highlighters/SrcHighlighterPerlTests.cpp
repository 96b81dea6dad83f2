// The Perl scanner beyond its golden dumps: the dictionary and its case, special variables, the token rules
// of one line, attributes and roles, registration, and lines that never affect each other.
#include "highlighters/SrcHighlighterPerl.h"

#include "platform/core/Charset.h"

#include "tests/highlighters/AttributeTesting.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Perl = TSrcPerlHighlighter;

// The defaulted comparison covers both members, and comparing vectors of tokens relies on it: a
// token with the right text but the wrong kind is a mismatch.
struct TToken {
    AnsiString Text;
    int Kind;
    bool operator==(const TToken&) const = default;
};

// GoogleTest uses this operator to print tokens when a comparison fails; without it the message
// would show raw bytes. It has to stay in the namespace of TToken to be found.
std::ostream& operator<<(std::ostream& Out, const TToken& T) {
    return Out << '"' << T.Text << "\":" << T.Kind;
}

std::vector<TToken> Scan(Perl& H, const AnsiString& Line) {
    std::vector<TToken> Tokens;
    // Each call starts afresh, so the tables below can share one highlighter and their rows can be
    // moved freely.
    H.ResetRange();
    for (H.SetLine(Line, 0); !H.GetEol(); H.Next())
        Tokens.push_back({H.GetToken(), H.GetTokenKind()});
    return Tokens;
}

// A word must match exactly: "Print" and "FOREACH" are identifiers, and so is "fi", which has the
// letters of "if" in another order. The sigil is part of a variable's name, so "$ARGV" is found
// and "ARGV" is not. One letter more than the longest name in the table also makes an identifier.
TEST(SrcHighlighterPerl, DictionaryWordsHaveTheirKindsAndCaseMatters) {
    struct TCase {
        const char* Word;
        int Kind;
    } const Cases[] = {
        // Keywords, including words that share a hash with another ("lc" and "if", "ne" and "do").
        {"print", Perl::tkKey},
        {"foreach", Perl::tkKey},
        {"lc", Perl::tkKey},
        {"if", Perl::tkKey},
        {"do", Perl::tkKey},
        {"tr", Perl::tkKey},
        {"my", Perl::tkKey},
        {"getprotobynumber", Perl::tkKey},
        {"Print", Perl::tkIdentifier},
        {"FOREACH", Perl::tkIdentifier},
        {"fi", Perl::tkIdentifier},
        // Word operators and pragma names.
        {"eq", Perl::tkOperator},
        {"ne", Perl::tkOperator},
        {"cmp", Perl::tkOperator},
        {"and", Perl::tkOperator},
        {"not", Perl::tkOperator},
        {"strict", Perl::tkPragma},
        {"vars", Perl::tkPragma},
        {"integer", Perl::tkPragma},
        {"Strict", Perl::tkIdentifier},
        // Long names of special variables are looked up with their sigil.
        {"$ARGV", Perl::tkVariable},
        {"@ARGV", Perl::tkVariable},
        {"@INC", Perl::tkVariable},
        {"%INC", Perl::tkVariable},
        {"$NR", Perl::tkVariable},
        {"$FORMAT_LINE_BREAK_CHARACTERS", Perl::tkVariable},
        {"$argv", Perl::tkIdentifier},
        {"$name", Perl::tkIdentifier},
        {"%ENV", Perl::tkIdentifier},
        {"ARGV", Perl::tkIdentifier},
        {"$FORMAT_LINE_BREAK_CHARACTERSX", Perl::tkIdentifier},
        {"$", Perl::tkIdentifier},
        {"@", Perl::tkIdentifier},
    };
    Perl H(nullptr);
    for (const TCase& C : Cases) {
        // Held in a variable because the preprocessor would split a braced list at its commas if
        // it stood inside the macro.
        const std::vector<TToken> Expected = {{C.Word, C.Kind}};
        EXPECT_EQ(Scan(H, C.Word), Expected) << C.Word;
    }
}

// Operators are cut greedily from the left: "<<=<=><=<" gives "<<=", then "<=>", then "<=" and a
// last "<". In a double-quoted string a backslash takes the next character with it, so the quote
// after one backslash stays inside while the quote after a pair of them closes the string. A
// comment takes the rest of its line, quotes included.
TEST(SrcHighlighterPerl, LinesGiveTheirTokens) {
    // Short names keep the rows of the table readable; they stand for the highlighter's own kinds
    // and add no values.
    constexpr int Com = Perl::tkComment, Id = Perl::tkIdentifier, Key = Perl::tkKey, Num = Perl::tkNumber,
                  Prag = Perl::tkPragma, Sp = Perl::tkSpace, Str = Perl::tkString, Sym = Perl::tkSymbol,
                  Bad = Perl::tkUnknown, Var = Perl::tkVariable;
    struct TCase {
        const char* Line;
        std::vector<TToken> Tokens;
    } const Cases[] = {
        {"use strict;", {{"use", Key}, {" ", Sp}, {"strict", Prag}, {";", Sym}}},
        // Short special variables.
        {"$_$0$;$@$$y", {{"$_", Var}, {"$0", Var}, {"$;", Var}, {"$@", Var}, {"$$", Var}, {"y", Id}}},
        {"$^W $^Q", {{"$^W", Var}, {" ", Sp}, {"$", Id}, {"^", Sym}, {"Q", Id}}},
        {"$^", {{"$^", Var}}},
        {"$^\r", {{"$^", Var}, {"\r", Sp}}},
        // "%" and "x" as operators.
        {"$a % $b", {{"$a", Id}, {" ", Sp}, {"%", Id}, {" ", Sp}, {"$b", Id}}},
        {"$a %= 2 %", {{"$a", Id}, {" ", Sp}, {"%=", Sym}, {" ", Sp}, {"2", Num}, {" ", Sp}, {"%", Sym}}},
        {"$s x= 3 x", {{"$s", Id}, {" ", Sp}, {"x=", Sym}, {" ", Sp}, {"3", Num}, {" ", Sp}, {"x", Sym}}},
        {"x 3 xor", {{"x", Id}, {" ", Sp}, {"3", Num}, {" ", Sp}, {"xor", Perl::tkOperator}}},
        // Numbers and the symbols that begin with ".".
        {"1e-5", {{"1e", Num}, {"-", Sym}, {"5", Num}}},
        {"0x1F 1_000 3.14", {{"0x1F", Num}, {" ", Sp}, {"1_000", Num}, {" ", Sp}, {"3.14", Num}}},
        {"1..5 1...5", {{"1", Num}, {"..", Sym}, {"5", Num}, {" ", Sp}, {"1", Num}, {"...", Sym}, {"5", Num}}},
        {"1-e5", {{"1-e5", Num}}},
        {"$a . $b", {{"$a", Id}, {" ", Sp}, {".", Num}, {" ", Sp}, {"$b", Id}}},
        {".5 .= .x ._",
         {{".5", Num}, {" ", Sp}, {".=", Sym}, {" ", Sp}, {".", Sym}, {"x", Id}, {" ", Sp}, {".", Sym}, {"_", Id}}},
        {".", {{".", Num}}},
        // Operators take their longest form.
        {"<<=<=><=<", {{"<<=", Sym}, {"<=>", Sym}, {"<=", Sym}, {"<", Sym}}},
        {"**=**&&=||=!~->::=~",
         {{"**=", Sym}, {"**", Sym}, {"&&=", Sym}, {"||=", Sym}, {"!~", Sym}, {"->", Sym}, {"::", Sym}, {"=~", Sym}}},
        {"~\\?", {{"~", Sym}, {"\\", Sym}, {"?", Sym}}},
        // Strings.
        {R"("a\"b" y)", {{R"("a\"b")", Str}, {" ", Sp}, {"y", Id}}},
        {R"("a\\" . "b")", {{R"("a\\")", Str}, {" ", Sp}, {".", Num}, {" ", Sp}, {R"("b")", Str}}},
        {R"('a\'b')", {{R"('a\')", Str}, {"b", Id}, {"'", Str}}},
        {R"("""a" 1)", {{R"("""a")", Str}, {" ", Sp}, {"1", Num}}},
        {R"("")", {{R"("")", Str}}},
        {R"("open \)", {{R"("open \)", Str}}},
        {"'ab\rc", {{"'ab\r", Str}, {"c", Id}}},
        {"print \"x\"; # done \"",
         {{"print", Key}, {" ", Sp}, {"\"x\"", Str}, {";", Sym}, {" ", Sp}, {"# done \"", Com}}},
        // Characters no rule takes.
        {"`ls`", {{"`", Bad}, {"ls", Id}, {"`", Bad}}},
        {"\x7F\x80", {{"\x7F", Bad}, {"\x80", Bad}}},
    };
    Perl H(nullptr);
    for (const TCase& C : Cases)
        EXPECT_EQ(Scan(H, C.Line), C.Tokens) << C.Line;
}

TEST(SrcHighlighterPerl, DoubleByteCharacterStaysWhole) {
    TSysLocale DoubleByte;
    DoubleByte.FarEast = true;
    // The byte 0x82 lies in the first range, so it begins a two-byte character and takes 0xA0 with
    // it. The byte 0xA0 is in neither range and could not begin one itself.
    DoubleByte.LeadBytes = TCharSet::Range(0x81, 0x9F) + TCharSet::Range(0xE0, 0xFC);
    // It has to be a named object: an unnamed temporary would be destroyed at the end of its own
    // statement, before the scans below run.
    const TSysLocaleOverride Locale(DoubleByte);
    Perl H(nullptr);
    // Both bytes must come out as one token, with y starting the next. The escape \xA0 ends before
    // y because y is no hex digit; a letter from a to f there would become part of the escape.
    EXPECT_EQ(Scan(H, "\x82\xA0y"), (std::vector<TToken>{{"\x82\xA0", Perl::tkUnknown}, {"y", Perl::tkIdentifier}}));
    // A lead byte at the very end has no second byte, so the token must stop after one byte and
    // not run past the line.
    EXPECT_EQ(Scan(H, "\x82"), (std::vector<TToken>{{"\x82", Perl::tkUnknown}}));
}

TEST(SrcHighlighterPerl, NothingCarriesIntoTheNextLine) {
    Perl H(nullptr);
    // Whatever state is set from outside, and even with a string left open, the state read back
    // after the line is 0.
    for (TSrcRangeState Range : {0, 3, 255, -1}) {
        const AnsiString Open = "\"open string";
        H.SetRange(Range);
        H.SetLine(Open, 0);
        while (!H.GetEol())
            H.Next();
        EXPECT_EQ(H.GetRange(), 0) << Range;
        const AnsiString Next = "print";
        H.SetLine(Next, 1);
        // Read straight after SetLine, which already makes the first token current. If the open
        // string carried over, this would be a string instead of a keyword.
        EXPECT_EQ(H.GetTokenKind(), Perl::tkKey) << Range;
    }
}

TEST(SrcHighlighterPerl, AttributesHaveTheirNamesColoursAndStyles) {
    Perl H(nullptr);
    struct TCase {
        TSrcHighlighterAttributes* Attr;
        const char* Name;
        TColor Foreground;
        TFontStyles Style;
    } const Cases[] = {
        {H.CommentAttri(), "Comment", clNone, {fsItalic}}, {H.IdentifierAttri(), "Identifier", clNone, {}},
        {H.InvalidAttri(), "Illegal char", clNone, {}},    {H.KeyAttri(), "Reserved word", clNone, {fsBold}},
        {H.NumberAttri(), "Number", clNone, {}},           {H.OperatorAttri(), "Operator", clNone, {}},
        {H.PragmaAttri(), "Pragma", clNone, {fsBold}},     {H.SpaceAttri(), "Space", clWindow, {}},
        {H.StringAttri(), "String", clNone, {}},           {H.SymbolAttri(), "Symbol", clNone, {}},
        {H.VariableAttri(), "Variable", clNone, {fsBold}},
    };
    // The count ties the table to the highlighter: adding an attribute without a row here fails
    // the test before single values are compared.
    ASSERT_EQ(H.GetAttribCount(), static_cast<int>(std::size(Cases)));
    for (const TCase& C : Cases) {
        EXPECT_EQ(C.Attr->Name(), C.Name);
        EXPECT_EQ(C.Attr->Foreground(), C.Foreground) << C.Name;
        EXPECT_EQ(C.Attr->Background(), clNone) << C.Name;
        EXPECT_EQ(C.Attr->Style(), C.Style) << C.Name;
        // Stored means changed from the attribute's own default, not different from clNone: Space
        // starts with clWindow and still must not count as stored.
        EXPECT_FALSE(C.Attr->IsForegroundStored() || C.Attr->IsStyleStored()) << C.Name;
    }
}

// There is a row for each of the eleven attributes. Every line is a single token, so the token
// that SetLine makes current is the one to check and no loop is needed.
TEST(SrcHighlighterPerl, EachKindShowsInItsAttribute) {
    Perl H(nullptr);
    struct TCase {
        const char* Line;
        TSrcHighlighterAttributes* Attr;
    } const Cases[] = {
        {"# c", H.CommentAttri()}, {"name", H.IdentifierAttri()}, {"`", H.InvalidAttri()},     {"sub", H.KeyAttri()},
        {"12", H.NumberAttri()},   {"cmp", H.OperatorAttri()},    {"locale", H.PragmaAttri()}, {" ", H.SpaceAttri()},
        {"'s'", H.StringAttri()},  {";", H.SymbolAttri()},        {"$!", H.VariableAttri()},
    };
    for (const TCase& C : Cases) {
        // The named copy keeps the text alive until the attribute has been read; a temporary made
        // in the SetLine call would be gone by then.
        const AnsiString Line = C.Line;
        H.SetLine(Line, 0);
        EXPECT_EQ(H.GetTokenAttribute(), C.Attr) << C.Line;
    }
}

TEST(SrcHighlighterPerl, RolesAndWordCharacters) {
    Perl H(nullptr);
    // The attributes are given in the order comment, identifier, keyword, string, whitespace,
    // symbol.
    ExpectDefaultAttributes(
        H, {H.CommentAttri(), H.IdentifierAttri(), H.KeyAttri(), H.StringAttri(), H.SpaceAttri(), H.SymbolAttri()});

    const TCharSet Chars = H.GetIdentChars();
    // The loop variable is unsigned so that '\xC0' becomes 192; as a plain char it can be negative
    // on platforms where char is signed.
    for (unsigned char C : {'$', '%', '@', '_', 'a', '0', '\xC0'})
        EXPECT_TRUE(Chars.Contains(C)) << C;
    // 0xD7 and 0xF7 are excluded although 0xC0 is included, so the high half of the character set
    // must not be taken in as one block.
    for (unsigned char C : {'-', '.', '\xD7', '\xF7'})
        EXPECT_FALSE(Chars.Contains(C)) << C;
}

TEST(SrcHighlighterPerl, IsRegisteredWithItsNameAndFilter) {
    const TClass Class = Perl::StaticClass();
    EXPECT_GE(HighlighterClasses().IndexOf(Class), 0);
    ASSERT_EQ(GetClass("TSrcPerlHighlighter"), Class);
    // Created without an owner, so the smart pointer has to delete the object. This builds the
    // highlighter through its class reference and not by naming its type.
    std::unique_ptr<TObject> Created(Class->Create(nullptr));
    // A borrowed pointer to the same object; Created still owns it. The null check that follows
    // must stay an ASSERT, because the lines after it dereference H.
    auto* H = As<Perl>(Created.get());
    ASSERT_NE(H, nullptr);
    EXPECT_EQ(H->GetLanguageName(), "Perl");
    EXPECT_EQ(H->GetDefaultFilter(), "Perl Files (*.pl,*.pm,*.cgi)|*.pl;*.pm;*.cgi");
}

} // namespace
