// The CSS scanner beyond its golden dumps: keywords in any case and with any digit, its attributes and
// roles, and registration.
#include "highlighters/SrcHighlighterCss.h"

#include "tests/highlighters/AttributeTesting.h"

#include <gtest/gtest.h>

namespace {

using Css = TSrcCssHighlighter;

// The kind of Word scanned alone, or -1 when it is not one token.
int KindOfWord(Css& H, const AnsiString& Word) {
    // The range is reset first because SetLine scans the first token at once, and a comment left
    // open by an earlier word would change its kind.
    H.ResetRange();
    H.SetLine(Word, 0);
    // Kind and text are read before Next, which moves on to the following token. A word counts as
    // whole when its first token equals it and one Next then reaches the end of the line.
    const int Kind = H.GetTokenKind();
    const bool Whole = H.GetToken() == Word;
    H.Next();
    return Whole && H.GetEol() ? Kind : -1;
}

// Case is ignored and hyphens count: "font-size" is a keyword, while "fontsize" and "font-size-"
// are not. Where a keyword has a digit, another digit matches as well, so "panose-7" passes like
// "panose-1", but the letter in "panose-a" does not.
TEST(SrcHighlighterCss, WordsAreKeywordsByTheirLettersAndDigitPositions) {
    struct TCase {
        const char* Word;
        int Kind;
    } const Cases[] = {
        {"font-size", Css::tkKey},
        {"FONT-SIZE", Css::tkKey},
        {"Font-Size", Css::tkKey},
        {"fontsize", Css::tkIdentifier},
        {"font-size-", Css::tkIdentifier},
        {"kHz", Css::tkKey},
        {"KHZ", Css::tkKey},
        {"panose-1", Css::tkKey},
        {"panose-7", Css::tkKey},
        {"panose-a", Css::tkIdentifier},
        {"scrollbar-3d-light-color", Css::tkKey},
        {"scrollbar-9d-light-color", Css::tkKey},
        {"text-underline-position", Css::tkKey},
        {"z-index", Css::tkKey},
        {"a-", Css::tkIdentifier},
        {"e--", Css::tkIdentifier},
        {"zzzzzzzzzzzz", Css::tkIdentifier},
        {"_", Css::tkIdentifier},
    };
    Css H(nullptr);
    for (const TCase& C : Cases)
        EXPECT_EQ(KindOfWord(H, C.Word), C.Kind) << C.Word;
}

TEST(SrcHighlighterCss, AttributesAreUncolouredWithTheirStyles) {
    Css H(nullptr);
    // Each row gives an attribute, its name and its style; the helper's name stands for the
    // colours, which are to be unset.
    ExpectUncolouredAttributes(H, {
                                      {H.CommentAttri(), "Comment", {fsItalic}},
                                      {H.IdentifierAttri(), "Identifier", {}},
                                      {H.KeyAttri(), "Key", {fsBold}},
                                      {H.NumberAttri(), "Number", {}},
                                      {H.SpaceAttri(), "Space", {}},
                                      {H.StringAttri(), "String", {}},
                                      {H.SymbolAttri(), "Symbol", {}},
                                  });
}

TEST(SrcHighlighterCss, DefaultAttributesCoverEveryRole) {
    Css H(nullptr);
    ExpectDefaultAttributes(
        H, {H.CommentAttri(), H.IdentifierAttri(), H.KeyAttri(), H.StringAttri(), H.SpaceAttri(), H.SymbolAttri()});
}

// The scanner still reports tkUnknown for such a character, so a caller that wants to tell it from
// a word must ask for the kind and not the attribute.
TEST(SrcHighlighterCss, UnknownCharactersShowAsIdentifiers) {
    Css H(nullptr);
    const AnsiString Line = ";";
    H.SetLine(Line, 0);
    EXPECT_EQ(H.GetTokenKind(), Css::tkUnknown);
    EXPECT_EQ(H.GetTokenAttribute(), H.IdentifierAttri());
}

TEST(SrcHighlighterCss, IsRegisteredWithItsNameFilterAndStartState) {
    const TClass Class = Css::StaticClass();
    EXPECT_GE(HighlighterClasses().IndexOf(Class), 0);
    ASSERT_EQ(GetClass("TSrcCssHighlighter"), Class);
    std::unique_ptr<TObject> Created(Class->Create(nullptr));
    auto* H = As<Css>(Created.get());
    ASSERT_NE(H, nullptr);
    EXPECT_EQ(H->GetLanguageName(), "Cascading style sheets");
    EXPECT_EQ(H->GetDefaultFilter(), "Cascading Stylesheets (*.css)|*.css");
    EXPECT_EQ(H->GetRange(), Css::rsNone);
    // The scanner itself takes "font-size" as one token, so the hyphen is part of its words
    // although it is missing from this set. Code that finds word limits with GetIdentChars will
    // stop at the hyphen.
    EXPECT_FALSE(H->GetIdentChars().Contains('-'));
}

} // namespace
