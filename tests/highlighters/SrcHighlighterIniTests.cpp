// The INI scanner: its token rules, which hang on the first column, and its attributes and registration.
#include "highlighters/SrcHighlighterIni.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Ini = TSrcIniHighlighter;
using TTokens = std::vector<std::pair<int, AnsiString>>;

// Collects the kind and text of each token in order, so one comparison with an expected list
// checks kinds, texts, splits and token count together. An empty line gives an empty list, because
// GetEol is already true after SetLine.
TTokens Scan(Ini& H, const AnsiString& Line) {
    TTokens Result;
    // SetLine already stands on the first token, so the loop body reads before Next moves on;
    // calling Next first would lose the first token of every line.
    for (H.SetLine(Line, 0); !H.GetEol(); H.Next())
        Result.emplace_back(H.GetTokenKind(), H.GetToken());
    return Result;
}

// The first character decides how a line starts. A bracket there opens a section that runs to its
// closing bracket or the line end, a semicolon opens a comment, and other words form a key up to
// the equals sign, spaces and digits included. After that the same characters count for less: in
// "Key=val" the value comes out as three text tokens of one character each, and in " [S]" the
// leading space is enough to make the brackets plain text.
TEST(SrcHighlighterIni, TokensDependOnTheFirstColumn) {
    struct TCase {
        const char* Line;
        TTokens Tokens;
    } const Cases[] = {
        {"[Section]", {{Ini::tkSection, "[Section]"}}},
        {"[Section] x", {{Ini::tkSection, "[Section]"}, {Ini::tkSpace, " "}, {Ini::tkText, "x"}}},
        {"[open", {{Ini::tkSection, "[open"}}},
        {" [S]", {{Ini::tkSpace, " "}, {Ini::tkText, "["}, {Ini::tkText, "S"}, {Ini::tkText, "]"}}},
        {"Key=val",
         {{Ini::tkKey, "Key"}, {Ini::tkSymbol, "="}, {Ini::tkText, "v"}, {Ini::tkText, "a"}, {Ini::tkText, "l"}}},
        {"Number=123456", {{Ini::tkKey, "Number"}, {Ini::tkSymbol, "="}, {Ini::tkNumber, "123456"}}},
        {"n=1.5e3x", {{Ini::tkKey, "n"}, {Ini::tkSymbol, "="}, {Ini::tkNumber, "1.5e3"}, {Ini::tkText, "x"}}},
        {"12=3", {{Ini::tkKey, "12"}, {Ini::tkSymbol, "="}, {Ini::tkNumber, "3"}}},
        {"a b=c=d",
         {{Ini::tkKey, "a b"}, {Ini::tkSymbol, "="}, {Ini::tkText, "c"}, {Ini::tkSymbol, "="}, {Ini::tkText, "d"}}},
        {"no equals sign here", {{Ini::tkKey, "no equals sign here"}}},
        {"=x", {{Ini::tkSymbol, "="}, {Ini::tkText, "x"}}},
        {"; note", {{Ini::tkComment, "; note"}}},
        {"a=1 ; n",
         {{Ini::tkKey, "a"},
          {Ini::tkSymbol, "="},
          {Ini::tkNumber, "1"},
          {Ini::tkSpace, " "},
          {Ini::tkText, ";"},
          {Ini::tkSpace, " "},
          {Ini::tkText, "n"}}},
        {"\xC4=\xE9", {{Ini::tkKey, "\xC4"}, {Ini::tkSymbol, "="}, {Ini::tkText, "\xE9"}}},
        {"", {}},
    };
    // One scanner serves all rows, so a row also fails if something of the line before it is left
    // behind.
    Ini H(nullptr);
    for (const TCase& C : Cases)
        EXPECT_EQ(Scan(H, C.Line), C.Tokens) << C.Line;
}

// A quote opens a string in the first column as well as after the equals sign, and only the same
// quote character closes it, so the double quote in 'it"s' is ordinary content. Two quotes alone
// are an empty string, but three in a row open a longer one: """in" is a single token that ends at
// the fourth quote.
TEST(SrcHighlighterIni, StringsRunToTheirOwnQuoteOrTheLineEnd) {
    struct TCase {
        const char* Line;
        TTokens Tokens;
    } const Cases[] = {
        {"String=\"Arial\"", {{Ini::tkKey, "String"}, {Ini::tkSymbol, "="}, {Ini::tkString, "\"Arial\""}}},
        {"a='it\"s'", {{Ini::tkKey, "a"}, {Ini::tkSymbol, "="}, {Ini::tkString, "'it\"s'"}}},
        {"'k'=v", {{Ini::tkString, "'k'"}, {Ini::tkSymbol, "="}, {Ini::tkText, "v"}}},
        {"=\"\"", {{Ini::tkSymbol, "="}, {Ini::tkString, "\"\""}}},
        {"=\"\"\"in\" x",
         {{Ini::tkSymbol, "="}, {Ini::tkString, "\"\"\"in\""}, {Ini::tkSpace, " "}, {Ini::tkText, "x"}}},
        // An opener of three quotes at the line's end, or an unclosed string, ends with the line.
        {"=\"\"\"", {{Ini::tkSymbol, "="}, {Ini::tkString, "\"\"\""}}},
        {"='open", {{Ini::tkSymbol, "="}, {Ini::tkString, "'open"}}},
        {"='", {{Ini::tkSymbol, "="}, {Ini::tkString, "'"}}},
        // A line break inside a string ends it, and is part of it.
        {"='a\rb", {{Ini::tkSymbol, "="}, {Ini::tkString, "'a\r"}, {Ini::tkText, "b"}}},
    };
    Ini H(nullptr);
    for (const TCase& C : Cases)
        EXPECT_EQ(Scan(H, C.Line), C.Tokens) << C.Line;
}

TEST(SrcHighlighterIni, AttributesAndRoles) {
    Ini H(nullptr);
    // The rows hold pointers obtained from H, so H has to be created before the table and outlive
    // it.
    struct TCase {
        TSrcHighlighterAttributes* Attr;
        const char* Name;
        TColor Foreground;
        TFontStyles Style;
    } const Cases[] = {
        {H.CommentAttri(), "Comment", clGreen, {fsItalic}},
        {H.TextAttri(), "Text", clNone, {}},
        {H.SectionAttri(), "Section", clNone, {fsBold}},
        {H.KeyAttri(), "Key", clNone, {}},
        {H.NumberAttri(), "Number", clNone, {}},
        {H.SpaceAttri(), "Space", clNone, {}},
        {H.StringAttri(), "String", clNone, {}},
        {H.SymbolAttri(), "Symbol", clNone, {}},
    };
    // The table must cover the whole attribute list: with eight rows, a ninth attribute fails here
    // until it gets a row of its own.
    ASSERT_EQ(H.GetAttribCount(), static_cast<int>(std::size(Cases)));
    for (const TCase& C : Cases) {
        EXPECT_EQ(C.Attr->Name(), C.Name);
        EXPECT_EQ(C.Attr->Foreground(), C.Foreground) << C.Name;
        EXPECT_EQ(C.Attr->Background(), clNone) << C.Name;
        EXPECT_EQ(C.Attr->Style(), C.Style) << C.Name;
        // Defaults set at construction must not count as stored, not even the green and italic of
        // comments, which differ from the plain rows.
        EXPECT_FALSE(C.Attr->IsForegroundStored()) << C.Name;
        EXPECT_FALSE(C.Attr->IsStyleStored()) << C.Name;
    }
    // Roles map to attributes by number. A role this language has no attribute for, such as
    // daIdentifier, answers null, and so do the bare numbers 6 and -1.
    const std::pair<int, TSrcHighlighterAttributes*> Roles[] = {{daComment, H.CommentAttri()},
                                                                {daIdentifier, nullptr},
                                                                {daKeyword, H.KeyAttri()},
                                                                {daString, H.StringAttri()},
                                                                {daWhitespace, H.SpaceAttri()},
                                                                {daSymbol, H.SymbolAttri()},
                                                                {6, nullptr},
                                                                {-1, nullptr}};
    for (const auto& [Role, Attr] : Roles)
        EXPECT_EQ(H.GetDefaultAttribute(Role), Attr) << Role;
}

TEST(SrcHighlighterIni, IsRegisteredWithItsNameFilterAndNoRange) {
    const TClass Class = Ini::StaticClass();
    EXPECT_GE(HighlighterClasses().IndexOf(Class), 0);
    // The lookup by name must give the very same class; the test stops here otherwise, since the
    // rest creates its object through that class.
    ASSERT_EQ(GetClass("TSrcIniHighlighter"), Class);
    // Create returns an object the caller has to free. Created owns it, and H below only borrows
    // it, so H is valid no longer than Created.
    std::unique_ptr<TObject> Created(Class->Create(nullptr));
    auto* H = As<Ini>(Created.get());
    ASSERT_NE(H, nullptr);
    EXPECT_EQ(H->GetLanguageName(), "INI file");
    EXPECT_EQ(H->GetDefaultFilter(), "INI Files (*.ini)|*.ini");
    // An unclosed string and a made-up range of 7 are the two things that could leak into the next
    // line. The range must read 0 afterwards, so neither is carried on.
    const AnsiString Line = "'open";
    H->SetRange(7);
    H->SetLine(Line, 0);
    H->NextToEol();
    EXPECT_EQ(H->GetRange(), 0);
}

} // namespace
