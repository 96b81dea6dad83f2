// The Java scanner beyond its golden dumps: the token rules line by line, comments carried across lines,
// reserved words, attributes and registration.
#include "highlighters/SrcHighlighterJava.h"
#include "tests/highlighters/AttributeTesting.h"
#include "tests/highlighters/LineScanTesting.h"

namespace {

using Java = TSrcJavaHighlighter;
using TTokens = TScannedTokens;

// Runs all rows of one call through a single new scanner. A row gives a line and its tokens, then,
// where they matter, the state the line starts in and the state it must end in.
void CheckLines(std::initializer_list<TLineScanCase> Cases) {
    Java H(nullptr);
    CheckLineScans(H, Cases);
}

// Once begun, a number takes a minus but not a plus, so "1-2" is one token while "1+2" and "1e+5"
// are three each. A dot followed by another dot ends the number, and a dot followed by a digit
// starts one: "1..2" reads as 1, a dot symbol and .2. Suffix letters belong to the number, but the
// first letter outside the set starts an identifier, as the z in "3Lz" does.
TEST(SrcHighlighterJava, NumbersTakeTheirLooseCharacterSet) {
    CheckLines({
        {"1-2", {{"1-2", Java::tkNumber}}},
        {"1+2", {{"1", Java::tkNumber}, {"+", Java::tkSymbol}, {"2", Java::tkNumber}}},
        {"1e-5", {{"1e-5", Java::tkNumber}}},
        {"1e+5", {{"1e", Java::tkNumber}, {"+", Java::tkSymbol}, {"5", Java::tkNumber}}},
        {"0x1F 0xFFL", {{"0x1F", Java::tkNumber}, {" ", Java::tkSpace}, {"0xFFL", Java::tkNumber}}},
        {"1.5f", {{"1.5f", Java::tkNumber}}},
        {"1..2", {{"1", Java::tkNumber}, {".", Java::tkSymbol}, {".2", Java::tkNumber}}},
        {"a.5", {{"a", Java::tkIdentifier}, {".5", Java::tkNumber}}},
        {"3Lz", {{"3L", Java::tkNumber}, {"z", Java::tkIdentifier}}},
        {"x.y", {{"x", Java::tkIdentifier}, {".", Java::tkSymbol}, {"y", Java::tkIdentifier}}},
        {".", {{".", Java::tkSymbol}}},
    });
}

TEST(SrcHighlighterJava, WordsAreReservedOnlyAsWritten) {
    // The dollar sign and accented letters are parts of identifiers, while the byte D7 is no
    // letter and splits the word around it. Its literal is written in two pieces because a
    // hexadecimal escape takes in every hexadecimal digit that follows, and the b would become
    // part of it.
    CheckLines({
        {"$x x$y", {{"$x", Java::tkIdentifier}, {" ", Java::tkSpace}, {"x$y", Java::tkIdentifier}}},
        {"Class NULL If",
         {{"Class", Java::tkIdentifier},
          {" ", Java::tkSpace},
          {"NULL", Java::tkIdentifier},
          {" ", Java::tkSpace},
          {"If", Java::tkIdentifier}}},
        {"synchronized instanceof", {{"synchronized", Java::tkKey}, {" ", Java::tkSpace}, {"instanceof", Java::tkKey}}},
        // Same letters in another order hash alike but are no reserved word.
        {"fi fl0at", {{"fi", Java::tkIdentifier}, {" ", Java::tkSpace}, {"fl0at", Java::tkIdentifier}}},
        {"\xE9t\xE9 zzzzzzzzzz",
         {{"\xE9t\xE9", Java::tkIdentifier}, {" ", Java::tkSpace}, {"zzzzzzzzzz", Java::tkIdentifier}}},
        {"a\xD7"
         "b",
         {{"a", Java::tkIdentifier}, {"\xD7", Java::tkUnknown}, {"b", Java::tkIdentifier}}},
    });
}

// Checks each word twice: as written it must be a key, and with a capital first letter an
// identifier. The second pass guards against a lookup that ignores case.
TEST(SrcHighlighterJava, EveryReservedWordIsRecognised) {
    // The literals true, false and null count as reserved words too. A word added here must start
    // with a lower-case ASCII letter, because the capitalised form is computed from that letter.
    const char* const Words[] = {
        "abstract",  "assert",    "boolean", "break",    "byte",   "case",       "catch",        "char",       "class",
        "const",     "continue",  "default", "do",       "double", "else",       "extends",      "false",      "final",
        "finally",   "float",     "for",     "goto",     "if",     "implements", "import",       "instanceof", "int",
        "interface", "long",      "native",  "new",      "null",   "package",    "private",      "protected",  "public",
        "return",    "short",     "static",  "strictfp", "super",  "switch",     "synchronized", "this",       "throw",
        "throws",    "transient", "true",    "try",      "void",   "volatile",   "while"};
    Java H(nullptr);
    for (const char* Word : Words) {
        // ScanLine hands back the state after the line through this variable; the test needs it
        // only for the call.
        TSrcRangeState End = 0;
        // The parentheses around the expected list are needed: the preprocessor splits macro
        // arguments at commas that stand inside braces only.
        EXPECT_EQ(ScanLine(H, Word, Java::rsNone, End), (TTokens{{Word, Java::tkKey}})) << Word;
        // In ASCII a capital lies 32 below its small letter, so for "if" the i, 105, becomes 73,
        // an I, and Word + 1 adds the remaining "f" to give "If".
        const AnsiString Capitalised = AnsiString(1, static_cast<char>(Word[0] - 32)) + (Word + 1);
        EXPECT_EQ(ScanLine(H, Capitalised, Java::rsNone, End), (TTokens{{Capitalised, Java::tkIdentifier}}));
    }
}

// At each position the longest operator wins and the scan goes on behind it. Thus ">>>>" gives >>>
// and a single >, as no operator has four of them, while ">>>=" is one token. A slash is a symbol
// here because neither a star nor a second slash follows it. The characters @ and # are invalid
// symbols, whereas a backslash or a backquote is of the unknown kind.
TEST(SrcHighlighterJava, OperatorsTakeTheLongestMatch) {
    CheckLines({
        {"x >>>= 2",
         {{"x", Java::tkIdentifier},
          {" ", Java::tkSpace},
          {">>>=", Java::tkSymbol},
          {" ", Java::tkSpace},
          {"2", Java::tkNumber}}},
        {">>>>", {{">>>", Java::tkSymbol}, {">", Java::tkSymbol}}},
        {"<<=<=!=&&||",
         {{"<<=", Java::tkSymbol},
          {"<=", Java::tkSymbol},
          {"!=", Java::tkSymbol},
          {"&&", Java::tkSymbol},
          {"||", Java::tkSymbol}}},
        {"a/=b/c",
         {{"a", Java::tkIdentifier},
          {"/=", Java::tkSymbol},
          {"b", Java::tkIdentifier},
          {"/", Java::tkSymbol},
          {"c", Java::tkIdentifier}}},
        {"@Override #",
         {{"@", Java::tkInvalidSymbol},
          {"Override", Java::tkIdentifier},
          {" ", Java::tkSpace},
          {"#", Java::tkInvalidSymbol}}},
        {"\\`", {{"\\", Java::tkUnknown}, {"`", Java::tkUnknown}}},
    });
}

// Both quote characters give the string kind, and an escaped quote does not close the literal. An
// opening run of three quotes belongs to one token that goes on to the next quote, so """x" stays
// whole, while two quotes followed by something else are an empty string.
TEST(SrcHighlighterJava, LiteralsEndAtTheirQuoteOrTheLine) {
    CheckLines({
        {"'\\''x", {{"'\\''", Java::tkString}, {"x", Java::tkIdentifier}}},
        {"\"a\\\"b\";", {{"\"a\\\"b\"", Java::tkString}, {";", Java::tkSymbol}}},
        {"\"open", {{"\"open", Java::tkString}}},
        {"\"\"\"x\" y", {{"\"\"\"x\"", Java::tkString}, {" ", Java::tkSpace}, {"y", Java::tkIdentifier}}},
        {"\"\" y", {{"\"\"", Java::tkString}, {" ", Java::tkSpace}, {"y", Java::tkIdentifier}}},
        // A backslash at the end of the line escapes nothing beyond it.
        {"\"ab\\", {{"\"ab\\", Java::tkString}}},
        {"'\\", {{"'\\", Java::tkString}}},
    });
}

TEST(SrcHighlighterJava, CommentsCarryTheirKindAcrossLines) {
    CheckLines({
        {"/** Example class */", {{"/** Example class */", Java::tkDocument}}},
        {"/* open", {{"/* open", Java::tkComment}}, Java::rsNone, Java::rsComment},
        {"/** open", {{"/** open", Java::tkDocument}}, Java::rsNone, Java::rsDocument},
        {"still */x", {{"still */", Java::tkComment}, {"x", Java::tkIdentifier}}, Java::rsComment},
        {"still */x", {{"still */", Java::tkDocument}, {"x", Java::tkIdentifier}}, Java::rsDocument},
        {"", {}, Java::rsDocument, Java::rsDocument},
        {"/*/ x", {{"/*/ x", Java::tkComment}}, Java::rsNone, Java::rsComment},
        // An empty comment closes at once instead of running on through the file.
        {"/**/x", {{"/**/", Java::tkComment}, {"x", Java::tkIdentifier}}},
        {"/***/x", {{"/***/", Java::tkDocument}, {"x", Java::tkIdentifier}}},
        {"a // b /* c", {{"a", Java::tkIdentifier}, {" ", Java::tkSpace}, {"// b /* c", Java::tkComment}}},
        {"// x", {{"// x", Java::tkComment}}, Java::rsNone},
    });
}

// The values 0 and 7 scan as if nothing were open. In 0x12345601 only the lowest byte, 1, has an
// effect: the line is scanned as the inside of a plain comment, and the state after it is the
// ordinary rsComment without the upper bytes.
TEST(SrcHighlighterJava, RangesItNeverGivesScanAsNothingOpen) {
    CheckLines({
        {"x", {{"x", Java::tkIdentifier}}, 0},
        {"x", {{"x", Java::tkIdentifier}}, 7},
        {"x", {{"x", Java::tkComment}}, 0x12345601, Java::rsComment},
    });
}

// Space is the one attribute with a foreground colour by default, and even that must not be
// reported as stored.
TEST(SrcHighlighterJava, AttributesHaveTheirNamesAndDefaults) {
    Java H(nullptr);
    struct TCase {
        TSrcHighlighterAttributes* Attr;
        const char* Name;
        TColor Foreground;
        TFontStyles Style;
    } const Cases[] = {
        {H.CommentAttri(), "Comment", clNone, {fsItalic}}, {H.DocumentAttri(), "Documentation", clNone, {fsItalic}},
        {H.IdentifierAttri(), "Identifier", clNone, {}},   {H.InvalidAttri(), "Invalid symbol", clNone, {}},
        {H.KeyAttri(), "Reserved word", clNone, {fsBold}}, {H.NumberAttri(), "Number", clNone, {}},
        {H.SpaceAttri(), "Space", clWindow, {}},           {H.StringAttri(), "String", clNone, {}},
        {H.SymbolAttri(), "Symbol", clNone, {}},
    };
    // Compares the attribute count with the table first, so an attribute without a row cannot slip
    // past the loop.
    ASSERT_EQ(H.GetAttribCount(), static_cast<int>(std::size(Cases)));
    for (const TCase& C : Cases) {
        EXPECT_EQ(C.Attr->Name(), C.Name);
        EXPECT_EQ(C.Attr->Foreground(), C.Foreground) << C.Name;
        EXPECT_EQ(C.Attr->Background(), clNone) << C.Name;
        EXPECT_EQ(C.Attr->Style(), C.Style) << C.Name;
        EXPECT_FALSE(C.Attr->IsForegroundStored()) << C.Name;
    }
    // The position in this list stands for the role: comment, identifier, keyword, string,
    // whitespace, symbol. Documentation, invalid and number attributes answer for none of them.
    ExpectDefaultAttributes(
        H, {H.CommentAttri(), H.IdentifierAttri(), H.KeyAttri(), H.StringAttri(), H.SpaceAttri(), H.SymbolAttri()});
}

// An unknown character such as the backslash shares the attribute of invalid symbols, so unlike in
// the JavaScript scanner it is not left without one. Past the last token the attribute must be
// null, although the line had one a moment before.
TEST(SrcHighlighterJava, TokensShowInTheirKindsAttributes) {
    Java H(nullptr);
    const std::pair<const char*, TSrcHighlighterAttributes*> Cases[] = {
        {"/**/", H.CommentAttri()}, {"/** d", H.DocumentAttri()}, {"a", H.IdentifierAttri()}, {"@", H.InvalidAttri()},
        {"\\", H.InvalidAttri()},   {"if", H.KeyAttri()},         {"1", H.NumberAttri()},     {" ", H.SpaceAttri()},
        {"'c'", H.StringAttri()},   {";", H.SymbolAttri()},
    };
    for (const auto& [Line, Attr] : Cases) {
        const AnsiString Text = Line;
        H.ResetRange();
        H.SetLine(Text, 0);
        EXPECT_EQ(H.GetTokenAttribute(), Attr) << Line;
        H.NextToEol();
        EXPECT_EQ(H.GetTokenAttribute(), nullptr) << Line;
    }
}

TEST(SrcHighlighterJava, IsRegisteredWithItsNameFilterAndStartState) {
    const TClass Class = Java::StaticClass();
    EXPECT_GE(HighlighterClasses().IndexOf(Class), 0);
    ASSERT_EQ(GetClass("TSrcJavaHighlighter"), Class);
    // The object is created through the registered class, not by naming its constructor, which
    // shows that a scanner found by name alone is usable.
    std::unique_ptr<TObject> Created(Class->Create(nullptr));
    auto* H = As<Java>(Created.get());
    ASSERT_NE(H, nullptr);
    EXPECT_EQ(H->GetLanguageName(), "Java");
    EXPECT_EQ(H->GetDefaultFilter(), "Java Files (*.java)|*.java");
    EXPECT_EQ(H->GetRange(), Java::rsNone);
    // The set is tested at its edges: the dollar sign and the accented letters from 0xC0 on belong
    // to it, but 0xF7, the division sign among those letters in Latin-1, does not. The minus stays
    // out as well, although numbers accept it.
    const TCharSet IdentChars = H->GetIdentChars();
    EXPECT_TRUE(IdentChars.Contains('$'));
    EXPECT_TRUE(IdentChars.Contains(static_cast<unsigned char>(0xC0)));
    EXPECT_FALSE(IdentChars.Contains(static_cast<unsigned char>(0xF7)));
    EXPECT_FALSE(IdentChars.Contains('-'));
}

} // namespace
