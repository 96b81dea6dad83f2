// The C++ scanner beyond its golden dumps: numbers of each kind, directives, strings and assembler code
// carried across lines, reserved words, attributes, registration and where an IDE's colours are read from.
#include "highlighters/SrcHighlighterCpp.h"
#include "tests/highlighters/AttributeTesting.h"
#include "tests/highlighters/LineScanTesting.h"

#include "platform/core/StringLists.h"

namespace {

using Cpp = TSrcCppHighlighter;

// Scans a whole list of cases with one highlighter, so a case also runs on whatever the case
// before left in the scanner. Where a case gives them, the third value is the range the line
// starts from and the fourth the range it should end in.
void CheckLines(std::initializer_list<TLineScanCase> Cases) {
    Cpp H(nullptr);
    CheckLineScans(H, Cases);
}

// A number token grows one character at a time. A character that cannot follow what was read turns
// the token into tkUnknown and starts a new one. In "1e5e3" the second exponent does this, giving
// "1e5" as unknown and "e3" as an identifier; in "10LL" the second "L" does. After "0x" an "e" is
// a hex digit, so "0x1e" stays whole.
TEST(SrcHighlighterCpp, NumbersTakeTheirKindCharacterByCharacter) {
    // An operator ends a number without spoiling it: "1+2" is three tokens, while "1e+10" keeps
    // its sign because that follows the exponent. A single dot belongs to the number, so "1." is a
    // float, but a dot with another behind it does not: "1..2" gives "1" as a plain number, then
    // "." and ".2".
    CheckLines({
        {"0x1F", {{"0x1F", Cpp::tkHex}}},
        {"0XffUL", {{"0XffUL", Cpp::tkHex}}},
        {"0x1e", {{"0x1e", Cpp::tkHex}}},
        {"0x ", {{"0x", Cpp::tkUnknown}, {" ", Cpp::tkSpace}}},
        {"0x+", {{"0x", Cpp::tkUnknown}, {"+", Cpp::tkSymbol}}},
        {"0x", {{"0x", Cpp::tkUnknown}}},
        {"1x;", {{"1x", Cpp::tkUnknown}, {";", Cpp::tkSymbol}}},
        {"0xg", {{"0", Cpp::tkUnknown}, {"xg", Cpp::tkIdentifier}}},
        {"0x1.5", {{"0x1", Cpp::tkUnknown}, {".5", Cpp::tkFloat}}},
        {"017", {{"017", Cpp::tkOctal}}},
        {"018", {{"018", Cpp::tkUnknown}}},
        {"09", {{"09", Cpp::tkUnknown}}},
        {"0.9", {{"0.9", Cpp::tkFloat}}},
        {"1.", {{"1.", Cpp::tkFloat}}},
        {".5", {{".5", Cpp::tkFloat}}},
        {"1e10", {{"1e10", Cpp::tkFloat}}},
        {"1e+10", {{"1e+10", Cpp::tkFloat}}},
        {"1.5f", {{"1.5f", Cpp::tkFloat}}},
        {"1f", {{"1f", Cpp::tkFloat}}},
        {"10UL", {{"10UL", Cpp::tkNumber}}},
        {"10LU", {{"10LU", Cpp::tkNumber}}},
        {"1e+ ", {{"1e+", Cpp::tkUnknown}, {" ", Cpp::tkSpace}}},
        {"1e5e3", {{"1e5", Cpp::tkUnknown}, {"e3", Cpp::tkIdentifier}}},
        {"10LL", {{"10L", Cpp::tkUnknown}, {"L", Cpp::tkIdentifier}}},
        {"1.5lf", {{"1.5l", Cpp::tkUnknown}, {"f", Cpp::tkIdentifier}}},
        {"1.5U", {{"1.5", Cpp::tkUnknown}, {"U", Cpp::tkIdentifier}}},
        {"12abc", {{"12", Cpp::tkUnknown}, {"abc", Cpp::tkIdentifier}}},
        {"1.e5", {{"1.", Cpp::tkUnknown}, {"e5", Cpp::tkIdentifier}}},
        {"1..2", {{"1", Cpp::tkNumber}, {".", Cpp::tkSymbol}, {".2", Cpp::tkFloat}}},
        {"x...y", {{"x", Cpp::tkIdentifier}, {"...", Cpp::tkSymbol}, {"y", Cpp::tkIdentifier}}},
        {"1+2", {{"1", Cpp::tkNumber}, {"+", Cpp::tkSymbol}, {"2", Cpp::tkNumber}}},
        {"1-x", {{"1", Cpp::tkNumber}, {"-", Cpp::tkSymbol}, {"x", Cpp::tkIdentifier}}},
    });
}

// Reserved words are matched by exact case and by comparing the whole word, since a matching hash
// alone does not make "fi" into "if".
TEST(SrcHighlighterCpp, WordsAreReservedOnlyAsWritten) {
    // Operators are taken as long as they go, so "<<=" and "->" are one token each. Characters
    // with no use of their own here, such as "$", "@" and a lone backslash, become single
    // tkUnknown tokens and do not join the word beside them.
    CheckLines({
        {"If INT Asm",
         {{"If", Cpp::tkIdentifier},
          {" ", Cpp::tkSpace},
          {"INT", Cpp::tkIdentifier},
          {" ", Cpp::tkSpace},
          {"Asm", Cpp::tkIdentifier}}},
        {"__fastcall reinterpret_cast",
         {{"__fastcall", Cpp::tkKey}, {" ", Cpp::tkSpace}, {"reinterpret_cast", Cpp::tkKey}}},
        // Words that hash like reserved words, or beyond the table, are identifiers.
        {"fi __int9 zzzzzzzzzz",
         {{"fi", Cpp::tkIdentifier},
          {" ", Cpp::tkSpace},
          {"__int9", Cpp::tkIdentifier},
          {" ", Cpp::tkSpace},
          {"zzzzzzzzzz", Cpp::tkIdentifier}}},
        {"$a@b\\",
         {{"$", Cpp::tkUnknown},
          {"a", Cpp::tkIdentifier},
          {"@", Cpp::tkUnknown},
          {"b", Cpp::tkIdentifier},
          {"\\", Cpp::tkUnknown}}},
        {"a->b::c",
         {{"a", Cpp::tkIdentifier},
          {"->", Cpp::tkSymbol},
          {"b", Cpp::tkIdentifier},
          {"::", Cpp::tkSymbol},
          {"c", Cpp::tkIdentifier}}},
        {"x<<=y>>=z",
         {{"x", Cpp::tkIdentifier},
          {"<<=", Cpp::tkSymbol},
          {"y", Cpp::tkIdentifier},
          {">>=", Cpp::tkSymbol},
          {"z", Cpp::tkIdentifier}}},
        {"a/=b/c",
         {{"a", Cpp::tkIdentifier},
          {"/=", Cpp::tkSymbol},
          {"b", Cpp::tkIdentifier},
          {"/", Cpp::tkSymbol},
          {"c", Cpp::tkIdentifier}}},
    });
}

// Checks each listed word twice: as written it must be one tkKey token, and in capitals one
// tkIdentifier token.
TEST(SrcHighlighterCpp, EveryReservedWordIsRecognised) {
    // The list is kept by hand and is not read from the scanner. A word dropped from the scanner
    // fails here, but a word added to the scanner is not noticed until it is added here too.
    const char* const Words[] = {
        "__asm",    "__automated", "__cdecl",    "__classid",  "__closure",    "__declspec",  "__dispid",
        "__except", "__export",    "__fastcall", "__finally",  "__import",     "__int16",     "__int32",
        "__int64",  "__int8",      "__pascal",   "__property", "__published",  "__rtti",      "__stdcall",
        "__thread", "__try",       "_asm",       "_cdecl",     "_export",      "_fastcall",   "_import",
        "_pascal",  "_stdcall",    "asm",        "auto",       "bool",         "break",       "case",
        "catch",    "cdecl",       "char",       "class",      "const",        "const_cast",  "continue",
        "default",  "delete",      "do",         "double",     "dynamic_cast", "else",        "enum",
        "explicit", "extern",      "false",      "float",      "for",          "friend",      "goto",
        "if",       "inline",      "int",        "long",       "mutable",      "namespace",   "new",
        "operator", "pascal",      "private",    "protected",  "public",       "register",    "reinterpret_cast",
        "return",   "short",       "signed",     "sizeof",     "static",       "static_cast", "struct",
        "switch",   "template",    "this",       "throw",      "true",         "try",         "typedef",
        "typeid",   "typename",    "union",      "unsigned",   "using",        "virtual",     "void",
        "volatile", "wchar_t",     "while"};
    Cpp H(nullptr);
    // Each scan is given rsNone because the assembler words leave an assembler range behind. If
    // "__automated" went on from the range after "__asm", it would come out as tkAsm instead of
    // tkKey.
    for (const char* Word : Words) {
        // ScanLine reports the range after the line here. The value is not checked in this test,
        // as it differs between words: "asm" opens an assembler statement and "if" opens nothing.
        TSrcRangeState End = 0;
        EXPECT_EQ(ScanLine(H, Word, Cpp::rsNone, End), (TScannedTokens{{Word, Cpp::tkKey}})) << Word;
        AnsiString Upper = Word;
        // Lower and upper case letters lie 32 apart in ASCII. Underscores and digits stay as they
        // are, so "__int16" becomes "__INT16". Each word in the list has a lower case letter, so
        // the result differs from the word itself.
        for (char& C : Upper)
            if (C >= 'a' && C <= 'z')
                C = static_cast<char>(C - 32);
        EXPECT_EQ(ScanLine(H, Upper, Cpp::rsNone, End), (TScannedTokens{{Upper, Cpp::tkIdentifier}})) << Upper;
    }
}

// A "#" opens a directive when nothing but blanks stands before it on the line; after "x " it is
// an unknown character. The directive is one token up to a comment or the end of the line, so the
// words and numbers inside it get no kinds of their own.
TEST(SrcHighlighterCpp, DirectivesStandOnlyAtTheStartOfALine) {
    CheckLines({
        {"x # y",
         {{"x", Cpp::tkIdentifier},
          {" ", Cpp::tkSpace},
          {"#", Cpp::tkUnknown},
          {" ", Cpp::tkSpace},
          {"y", Cpp::tkIdentifier}}},
        {"  #define X 1 // note",
         {{"  ", Cpp::tkSpace}, {"#define X 1 ", Cpp::tkDirective}, {"// note", Cpp::tkComment}}},
        {"#define X \\", {{"#define X \\", Cpp::tkDirective}}, DocumentStart, Cpp::rsDirective},
        {"  Y", {{"  Y", Cpp::tkDirective}}, Cpp::rsDirective},
        {"", {}, Cpp::rsDirective, Cpp::rsDirective},
        {"a \\b \\", {{"a \\b \\", Cpp::tkDirective}}, Cpp::rsDirective, Cpp::rsDirective},
        {"#if A /* start",
         {{"#if A ", Cpp::tkDirective}, {"/* start", Cpp::tkComment}},
         DocumentStart,
         Cpp::rsDirectiveComment},
        {"end */ B", {{"end */", Cpp::tkComment}, {" B", Cpp::tkDirective}}, Cpp::rsDirectiveComment},
        {"end */", {{"end */", Cpp::tkComment}}, Cpp::rsDirectiveComment},
        {"#x /* c */ y", {{"#x ", Cpp::tkDirective}, {"/* c */", Cpp::tkComment}, {" y", Cpp::tkDirective}}},
        // A comment right where a continued directive goes on leaves an empty directive token.
        {"// c", {{"", Cpp::tkDirective}, {"// c", Cpp::tkComment}}, Cpp::rsDirective},
    });
}

// A backslash takes the next character with it, so the middle quote of '\'' does not close the
// literal. Character literals may hold several characters, as 'ab' does, and one left open ends
// with the line, even after a backslash.
TEST(SrcHighlighterCpp, LiteralsEndAtTheirQuoteOrTheLine) {
    CheckLines({
        {"'\\''x", {{"'\\''", Cpp::tkChar}, {"x", Cpp::tkIdentifier}}},
        {"'ab' '\\\\'", {{"'ab'", Cpp::tkChar}, {" ", Cpp::tkSpace}, {"'\\\\'", Cpp::tkChar}}},
        {"'\\", {{"'\\", Cpp::tkChar}}},
        {"\"a\\\"b\";", {{"\"a\\\"b\"", Cpp::tkString}, {";", Cpp::tkSymbol}}},
        {"\"open", {{"\"open", Cpp::tkString}}},
        {"\"go on\\", {{"\"go on\\", Cpp::tkString}}, DocumentStart, Cpp::rsString},
        {"\"not on\\\\", {{"\"not on\\\\", Cpp::tkString}}},
        {"more\" x", {{"more\"", Cpp::tkString}, {" ", Cpp::tkSpace}, {"x", Cpp::tkIdentifier}}, Cpp::rsString},
        {"\" x", {{"\"", Cpp::tkString}, {" ", Cpp::tkSpace}, {"x", Cpp::tkIdentifier}}, Cpp::rsString},
        {"", {}, Cpp::rsString, Cpp::rsString},
        {"still\\", {{"still\\", Cpp::tkString}}, Cpp::rsString, Cpp::rsString},
    });
}

TEST(SrcHighlighterCpp, CommentsKeepTheAssemblerStateTheyOpenIn) {
    CheckLines({
        {"/* open", {{"/* open", Cpp::tkComment}}, DocumentStart, Cpp::rsComment},
        {"x */ y", {{"x */", Cpp::tkComment}, {" ", Cpp::tkSpace}, {"y", Cpp::tkIdentifier}}, Cpp::rsComment},
        {"/*/ x", {{"/*/ x", Cpp::tkComment}}, DocumentStart, Cpp::rsComment},
        {"/**/x", {{"/**/", Cpp::tkComment}, {"x", Cpp::tkIdentifier}}},
        {"mov /* c",
         {{"mov", Cpp::tkAsm}, {" ", Cpp::tkSpace}, {"/* c", Cpp::tkComment}},
         Cpp::rsAsm,
         Cpp::rsAsmComment},
        {"*/ mov", {{"*/", Cpp::tkComment}, {" ", Cpp::tkSpace}, {"mov", Cpp::tkAsm}}, Cpp::rsAsmComment, Cpp::rsAsm},
        {"/* c */ mov",
         {{"/* c */", Cpp::tkComment}, {" ", Cpp::tkSpace}, {"mov", Cpp::tkAsm}},
         Cpp::rsAsmBlock,
         Cpp::rsAsmBlock},
        {"c */", {{"c */", Cpp::tkComment}}, Cpp::rsAsmBlockComment, Cpp::rsAsmBlock},
        {"a // b /* c", {{"a", Cpp::tkIdentifier}, {" ", Cpp::tkSpace}, {"// b /* c", Cpp::tkComment}}},
    });
}

// An assembler word opens rsAsm, in which words, numbers and commas all become tkAsm. A ";" ends
// the statement, so in "_asm mov ax, 1; x" the last "x" is an identifier again. A "{" turns the
// statement into rsAsmBlock, which lasts until "}".
TEST(SrcHighlighterCpp, AssemblerStatementsAndBlocksSpanLines) {
    // The range survives the end of a line, which is why "asm" and its brace may stand on separate
    // lines. Inside a block the reserved words lose their kind: "ASM" there, and "int" in "__asm {
    // int 3 }", are tkAsm like the rest.
    CheckLines({
        // The sample's block: the opening word and brace keep their kinds, the closing brace ends the block.
        {"    asm", {{"    ", Cpp::tkSpace}, {"asm", Cpp::tkKey}}, DocumentStart, Cpp::rsAsm},
        {"    {", {{"    ", Cpp::tkSpace}, {"{", Cpp::tkSymbol}}, Cpp::rsAsm, Cpp::rsAsmBlock},
        {"  ASM MOV AX, 0x1234",
         {{"  ", Cpp::tkSpace},
          {"ASM", Cpp::tkAsm},
          {" ", Cpp::tkSpace},
          {"MOV", Cpp::tkAsm},
          {" ", Cpp::tkSpace},
          {"AX", Cpp::tkAsm},
          {",", Cpp::tkAsm},
          {" ", Cpp::tkSpace},
          {"0x1234", Cpp::tkAsm}},
         Cpp::rsAsmBlock,
         Cpp::rsAsmBlock},
        {"    }", {{"    ", Cpp::tkSpace}, {"}", Cpp::tkSymbol}}, Cpp::rsAsmBlock},
        {"_asm mov ax, 1; x",
         {{"_asm", Cpp::tkKey},
          {" ", Cpp::tkSpace},
          {"mov", Cpp::tkAsm},
          {" ", Cpp::tkSpace},
          {"ax", Cpp::tkAsm},
          {",", Cpp::tkAsm},
          {" ", Cpp::tkSpace},
          {"1", Cpp::tkAsm},
          {";", Cpp::tkSymbol},
          {" ", Cpp::tkSpace},
          {"x", Cpp::tkIdentifier}}},
        {"__asm { int 3 }",
         {{"__asm", Cpp::tkKey},
          {" ", Cpp::tkSpace},
          {"{", Cpp::tkSymbol},
          {" ", Cpp::tkSpace},
          {"int", Cpp::tkAsm},
          {" ", Cpp::tkSpace},
          {"3", Cpp::tkAsm},
          {" ", Cpp::tkSpace},
          {"}", Cpp::tkSymbol}}},
        {"  #endif", {{"  ", Cpp::tkSpace}, {"#endif", Cpp::tkDirective}}, Cpp::rsAsmBlock},
    });
}

// A caller can hand in any number as a range. Values that stand for no state scan like ordinary
// code, and just the lowest byte counts: 0x12345601 is taken as 0x01, which scans as an open
// comment and comes back as plain rsComment, without the upper bytes.
TEST(SrcHighlighterCpp, RangesItNeverGivesScanAsNothingOpen) {
    CheckLines({
        {"x", {{"x", Cpp::tkIdentifier}}, 6},
        {"x", {{"x", Cpp::tkIdentifier}}, 9},
        {"x", {{"x", Cpp::tkIdentifier}}, 255},
        {"x", {{"x", Cpp::tkComment}}, 0x12345601, Cpp::rsComment},
    });
}

TEST(SrcHighlighterCpp, AttributesHaveTheirNamesAndDefaults) {
    Cpp H(nullptr);
    // One row per attribute: the pointer belongs to H, and the other fields are the values a new
    // highlighter must show.
    struct TCase {
        TSrcHighlighterAttributes* Attr;
        const char* Name;
        TColor Foreground;
        TFontStyles Style;
    } const Cases[] = {
        {H.AsmAttri(), "Assembler", clNone, {}},           {H.CommentAttri(), "Comment", clNone, {fsItalic}},
        {H.IdentifierAttri(), "Identifier", clNone, {}},   {H.InvalidAttri(), "Illegal char", clNone, {}},
        {H.KeyAttri(), "Reserved word", clNone, {fsBold}}, {H.NumberAttri(), "Number", clNone, {}},
        {H.CharAttri(), "Character", clNone, {}},          {H.FloatAttri(), "Float", clNone, {}},
        {H.HexAttri(), "Hexadecimal", clNone, {}},         {H.OctalAttri(), "Octal", clNone, {}},
        {H.SpaceAttri(), "Space", clWindow, {}},           {H.StringAttri(), "String", clNone, {}},
        {H.SymbolAttri(), "Symbol", clNone, {}},           {H.DirecAttri(), "Preprocessor", clNone, {}},
    };
    // Comparing the counts first makes the table complete: an attribute added to the highlighter
    // fails here until it has a row below.
    ASSERT_EQ(H.GetAttribCount(), static_cast<int>(std::size(Cases)));
    for (const TCase& C : Cases) {
        EXPECT_EQ(C.Attr->Name(), C.Name);
        EXPECT_EQ(C.Attr->Foreground(), C.Foreground) << C.Name;
        EXPECT_EQ(C.Attr->Background(), clNone) << C.Name;
        EXPECT_EQ(C.Attr->Style(), C.Style) << C.Name;
        // A default colour does not count as stored, even where it is a real colour such as the
        // clWindow of "Space".
        EXPECT_FALSE(C.Attr->IsForegroundStored()) << C.Name;
    }
    // The roles are matched by position: comment, identifier, keyword, string, space, symbol.
    ExpectDefaultAttributes(
        H, {H.CommentAttri(), H.IdentifierAttri(), H.KeyAttri(), H.StringAttri(), H.SpaceAttri(), H.SymbolAttri()});
}

// Takes one short line for each attribute and checks that its first token is shown in it. The
// start range matters for the assembler row: the same "x" scanned from rsNone would be an
// identifier.
TEST(SrcHighlighterCpp, TokensShowInTheirKindsAttributes) {
    Cpp H(nullptr);
    struct TCase {
        const char* Line;
        TSrcRangeState Start;
        TSrcHighlighterAttributes* Attr;
    } const Cases[] = {
        {"x", Cpp::rsAsm, H.AsmAttri()},      {"/**/", Cpp::rsNone, H.CommentAttri()},
        {"#if", Cpp::rsNone, H.DirecAttri()}, {"a", Cpp::rsNone, H.IdentifierAttri()},
        {"if", Cpp::rsNone, H.KeyAttri()},    {"1", Cpp::rsNone, H.NumberAttri()},
        {" ", Cpp::rsNone, H.SpaceAttri()},   {"\"s\"", Cpp::rsNone, H.StringAttri()},
        {";", Cpp::rsNone, H.SymbolAttri()},  {"@", Cpp::rsNone, H.InvalidAttri()},
        {"'c'", Cpp::rsNone, H.CharAttri()},  {"1.0", Cpp::rsNone, H.FloatAttri()},
        {"0x1", Cpp::rsNone, H.HexAttri()},   {"01", Cpp::rsNone, H.OctalAttri()},
    };
    for (const TCase& C : Cases) {
        const AnsiString Text = C.Line;
        // The range has to be set before the line, because SetLine already scans the first token;
        // no call to Next is needed before the attribute is read.
        H.SetRange(C.Start);
        H.SetLine(Text, 0);
        EXPECT_EQ(H.GetTokenAttribute(), C.Attr) << C.Line;
        // Past the last token there is no attribute, so a caller that reads one at the end of a
        // line must expect null.
        H.NextToEol();
        EXPECT_EQ(H.GetTokenAttribute(), nullptr) << C.Line;
    }
}

// Checks the ways the rest of a program reaches this highlighter without naming its type: the list
// of highlighter classes and the lookup by class name.
TEST(SrcHighlighterCpp, IsRegisteredWithItsNameFilterAndCapabilities) {
    const TClass Class = Cpp::StaticClass();
    EXPECT_GE(HighlighterClasses().IndexOf(Class), 0);
    ASSERT_EQ(GetClass("TSrcCppHighlighter"), Class);
    // The object is created without an owner, so the unique_ptr alone has to delete it.
    std::unique_ptr<TObject> Created(Class->Create(nullptr));
    // As gives null when the object is of another class, so the assertion below must come before H
    // is used.
    auto* H = As<Cpp>(Created.get());
    ASSERT_NE(H, nullptr);
    EXPECT_EQ(H->GetLanguageName(), "C++");
    EXPECT_EQ(H->GetDefaultFilter(), "C++ Files (*.c,*.cpp,*.h,*.hpp)|*.c;*.cpp;*.h;*.hpp");
    EXPECT_EQ(H->GetRange(), Cpp::rsNone);
    EXPECT_EQ(H->GetCapabilities(), (TSrcHighlighterCapabilities{hcUserSettings, hcRegistry}));
    // This agrees with the scanner, which makes "$" an unknown token of its own instead of part of
    // a word.
    EXPECT_FALSE(H->GetIdentChars().Contains('$'));
}

// Version 1.0 differs from the later layout in two ways: its key has no "Editor" level, and its
// value names have underscores for blanks, so "Plain text" is read from "Plain_text". OldStyle
// tells the reader of the values which layout it has.
TEST(SrcHighlighterCpp, IdeColoursAreReadWhereEachVersionKeepsThem) {
    struct TCase {
        const char* Version;
        const char* IdeName;
        const char* Key;
        const char* ValueName;
        bool OldStyle;
    } const Cases[] = {
        {"1.0", "Reserved word", "\\SOFTWARE\\Borland\\C++Builder\\1.0\\Highlight", "Reserved_word", true},
        {"1.0", "Plain text", "\\SOFTWARE\\Borland\\C++Builder\\1.0\\Highlight", "Plain_text", true},
        {"3.0", "Reserved word", "\\Software\\Borland\\C++Builder\\3.0\\Editor\\Highlight", "Reserved word", false},
        {"", "Illegal Char", "\\Software\\Borland\\C++Builder\\\\Editor\\Highlight", "Illegal Char", false},
    };
    for (const TCase& C : Cases) {
        const TCppIdeColorSource Source = CppIdeColorSource(C.Version);
        EXPECT_EQ(Source.Key, C.Key) << C.Version;
        EXPECT_EQ(Source.OldStyle, C.OldStyle) << C.Version;
        // The value name depends on the version as well as on the element: "Reserved word" becomes
        // "Reserved_word" for 1.0 and stays unchanged for 3.0.
        EXPECT_EQ(CppIdeValueName(C.Version, C.IdeName), C.ValueName) << C.Version;
    }
}

// No C++ IDE is installed where the tests run (and the native build has no registry): nothing to list and
// nothing to import, and the colours stay as they were.
TEST(SrcHighlighterCpp, WithoutAnInstalledIdeNoSettingsApply) {
    Cpp H(nullptr);
    TStringList Settings;
    // An entry put in beforehand shows that listing the settings neither clears the caller's list
    // nor adds to it.
    Settings.Add("kept");
    H.EnumUserSettings(&Settings);
    ASSERT_EQ(Settings.Count(), 1);
    EXPECT_EQ(Settings[0], "kept");
    // The colour is moved off its default first. With clNone still in place, a failed import that
    // reset the attributes would go unnoticed.
    H.KeyAttri()->SetForeground(clRed);
    // With nothing to list, even index 0 is out of range. Each index must be refused with false,
    // not by an exception.
    for (const int Index : {-1, 0, 1})
        EXPECT_FALSE(H.UseUserSettings(Index)) << Index;
    EXPECT_EQ(H.KeyAttri()->Foreground(), clRed);
    // The style was not touched above, so it must still be the bold that the constructor gave it.
    EXPECT_EQ(H.KeyAttri()->Style(), TFontStyles{fsBold});
}

} // namespace
