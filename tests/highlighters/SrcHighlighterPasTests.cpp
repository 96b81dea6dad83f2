// The Pascal scanner: token rules, keywords by version, package mode and context, states carried across
// lines (comments, directives, asm blocks), its options and attributes, and the import of IDE colours.
#include "highlighters/SrcHighlighterPas.h"

#include "platform/core/StringLists.h"

#include "tests/highlighters/AttributeTesting.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Pas = TSrcPasHighlighter;
using TTokens = std::vector<std::pair<int, AnsiString>>;

// The tokens of Line scanned from the highlighter's current state.
TTokens Scan(Pas& H, const AnsiString& Line) {
    // Nothing is reset here, so a call starts in the state the previous line left. Tests of
    // multi-line constructs depend on that, while a test that wants a fresh start has to call
    // ResetRange first.
    TTokens Result;
    // SetLine already makes the first token current, so the body reads a token before Next moves
    // on. The end of line is tested first, which gives an empty list for an empty line.
    for (H.SetLine(Line, 0); !H.GetEol(); H.Next())
        Result.emplace_back(H.GetTokenKind(), H.GetToken());
    return Result;
}

// The kind of the first token of Line that is Word, scanned from a fresh document; -1 when none is.
int KindOf(Pas& H, const AnsiString& Line, const AnsiString& Word) {
    // Without this reset a line that ends inside a declaration, such as "property P: T name",
    // would make the next case start in property state and turn its context words into keywords.
    H.ResetRange();
    // The comparison covers the whole token in exact case, so "read" is not found inside
    // "readonly". A word that the scanner splits or joins differently is not found either and
    // shows up as -1.
    for (const auto& [Kind, Text] : Scan(H, Line))
        if (Text == Word)
            return Kind;
    // No expected kind in the tables is -1, so a missing word fails the comparison instead of
    // passing as some token kind.
    return -1;
}

// Numbers stop where the text can no longer belong to them: "1..9" gives 1, the range symbol and
// 9, while "1." with its single dot stays one float. In "$fg" the hex literal ends before g. A
// doubled apostrophe stays inside its string, so four apostrophes are one complete string: opener,
// doubled pair, closer.
TEST(SrcHighlighterPas, LiteralsAndSymbols) {
    // The row for "x:=a>=b" gives its kinds as plain numbers, so it also pins the values of the
    // enumerators. Reordering the enum breaks that row even though the rows with named kinds go on
    // passing.
    struct TCase {
        const char* Line;
        TTokens Tokens;
    } const Cases[] = {
        {"12", {{Pas::tkNumber, "12"}}},
        {"1.5", {{Pas::tkFloat, "1.5"}}},
        {"1e5", {{Pas::tkFloat, "1e5"}}},
        {"1.5e-3", {{Pas::tkFloat, "1.5e-3"}}},
        {"1.5E+3", {{Pas::tkFloat, "1.5E+3"}}},
        {"1..9", {{Pas::tkNumber, "1"}, {Pas::tkSymbol, ".."}, {Pas::tkNumber, "9"}}},
        {"1-2", {{Pas::tkNumber, "1"}, {Pas::tkSymbol, "-"}, {Pas::tkNumber, "2"}}},
        {"1.", {{Pas::tkFloat, "1."}}},
        {"$FF", {{Pas::tkHex, "$FF"}}},
        {"$fg", {{Pas::tkHex, "$f"}, {Pas::tkIdentifier, "g"}}},
        {"#13#10", {{Pas::tkChar, "#13"}, {Pas::tkChar, "#10"}}},
        {"#$0D", {{Pas::tkChar, "#$0D"}}},
        {"'It''s'", {{Pas::tkString, "'It''s'"}}},
        {"'a'b", {{Pas::tkString, "'a'"}, {Pas::tkIdentifier, "b"}}},
        {"''''", {{Pas::tkString, "''''"}}},
        {"'open", {{Pas::tkString, "'open"}}},
        {"'", {{Pas::tkString, "'"}}},
        {"x:=a>=b", {{2, "x"}, {8, ":="}, {2, "a"}, {8, ">="}, {2, "b"}}},
        {"<><=<", {{Pas::tkSymbol, "<>"}, {Pas::tkSymbol, "<="}, {Pas::tkSymbol, "<"}}},
        {"@@x", {{Pas::tkSymbol, "@@"}, {Pas::tkIdentifier, "x"}}},
        {"(.a.)", {{Pas::tkSymbol, "(."}, {Pas::tkIdentifier, "a"}, {Pas::tkSymbol, ".)"}}},
        {"a/b", {{Pas::tkIdentifier, "a"}, {Pas::tkSymbol, "/"}, {Pas::tkIdentifier, "b"}}},
        {"a // b", {{Pas::tkIdentifier, "a"}, {Pas::tkSpace, " "}, {Pas::tkComment, "// b"}}},
        {"{$R+}x", {{Pas::tkDirective, "{$R+}"}, {Pas::tkIdentifier, "x"}}},
        {"{ c }", {{Pas::tkComment, "{ c }"}}},
        {"(**)x", {{Pas::tkComment, "(**)"}, {Pas::tkIdentifier, "x"}}},
        {"|\xE9", {{Pas::tkUnknown, "|"}, {Pas::tkUnknown, "\xE9"}}},
        {"\"", {{Pas::tkSymbol, "\""}}},
    };
    // One highlighter serves the whole table, hence the reset before each row. A row that left
    // something open would otherwise change how the next one is read.
    Pas H(nullptr);
    for (const TCase& C : Cases) {
        H.ResetRange();
        EXPECT_EQ(Scan(H, C.Line), C.Tokens) << C.Line;
        // Each row has to end with nothing open. This matters most for "'open" and the lone
        // apostrophe: an unterminated string ends with its line, unlike an unterminated comment.
        EXPECT_EQ(H.GetRange(), Pas::rsUnknown) << C.Line;
    }
}

// A longer word that merely begins with a keyword stays an identifier, as End1, End_x and Ends
// show, and so does _end with its leading underscore. The words read, name and index are
// identifiers here because no property or exports declaration surrounds them.
TEST(SrcHighlighterPas, WordsAreKeywordsByTheirWholeLettersInAnyCase) {
    struct TCase {
        const char* Word;
        int Kind;
    } const Cases[] = {
        {"begin", Pas::tkKey},       {"BEGIN", Pas::tkKey},          {"eNd", Pas::tkKey},
        {"on", Pas::tkKey},          {"Implementation", Pas::tkKey}, {"Stringresource", Pas::tkKey},
        {"End1", Pas::tkIdentifier}, {"End_x", Pas::tkIdentifier},   {"_end", Pas::tkIdentifier},
        {"Ends", Pas::tkIdentifier}, {"Integer", Pas::tkIdentifier}, {"zzzzzzzzzzzz", Pas::tkIdentifier},
        {"read", Pas::tkIdentifier}, {"name", Pas::tkIdentifier},    {"index", Pas::tkIdentifier},
    };
    Pas H(nullptr);
    for (const TCase& C : Cases) {
        H.ResetRange();
        // The expected text is the word as written, so matching in any case must not change the
        // token's own letters. The extra parentheses keep the preprocessor from splitting the
        // macro argument at the comma inside the braces.
        EXPECT_EQ(Scan(H, C.Word), (TTokens{{C.Kind, C.Word}})) << C.Word;
    }
}

// Which words count depends on the declaration: read belongs to properties, name to exports, and
// index to both. A semicolon ends the context, so in "property P: T; read" the last word is an
// identifier again.
TEST(SrcHighlighterPas, ContextWordsAreKeywordsOnlyInPropertiesAndExports) {
    struct TCase {
        const char* Line;
        const char* Word;
        int Kind;
    } const Cases[] = {
        {"property Count: Integer read FCount write SetCount default 0;", "read", Pas::tkKey},
        {"property Count: Integer read FCount write SetCount default 0;", "write", Pas::tkKey},
        {"property P: T read F stored False nodefault implements I;", "stored", Pas::tkKey},
        {"property P: T read F stored False nodefault implements I;", "nodefault", Pas::tkKey},
        {"property P: T read F stored False nodefault implements I;", "implements", Pas::tkKey},
        {"property P: T readonly writeonly;", "readonly", Pas::tkKey},
        {"property Items[I: Integer]: T index 1;", "index", Pas::tkKey},
        {"property P: T; read", "read", Pas::tkIdentifier},
        {"property P: T name", "name", Pas::tkIdentifier},
        {"exports Foo name 'Bar' index 2;", "name", Pas::tkKey},
        {"exports Foo name 'Bar' index 2;", "index", Pas::tkKey},
        {"exports Foo read", "read", Pas::tkIdentifier},
        {"exports Foo; name", "name", Pas::tkIdentifier},
        {"x.read := name[index]", "read", Pas::tkIdentifier},
    };
    Pas H(nullptr);
    // Several rows have no closing semicolon and leave the shared highlighter inside a
    // declaration. KindOf resets it at the start of each call, which keeps the rows independent of
    // their order.
    for (const TCase& C : Cases)
        EXPECT_EQ(KindOf(H, C.Line, C.Word), C.Kind) << C.Line << " / " << C.Word;

    H.ResetRange();
    // The tokens are dropped on purpose; this call is made for the state it leaves behind, which
    // the next two checks use.
    Scan(H, "property Count: Integer");
    EXPECT_EQ(H.GetRange(), Pas::rsProperty) << "a declaration goes on to the next line";
    // This line does not contain the word property, so read can be a keyword here only through the
    // state carried over from the line before.
    EXPECT_EQ(Scan(H, "  read FCount;"), (TTokens{{Pas::tkSpace, "  "},
                                                  {Pas::tkKey, "read"},
                                                  {Pas::tkSpace, " "},
                                                  {Pas::tkIdentifier, "FCount"},
                                                  {Pas::tkSymbol, ";"}}));
    EXPECT_EQ(H.GetRange(), Pas::rsUnknown);
}

// Most words come in pairs of rows, the last version without the word and the first one with it:
// overload is an identifier in dvDelphi3 and a keyword in dvDelphi4. The words package and
// requires depend on the package flag as well. In dvDelphi1 "//" is no comment, so the first token
// is a single slash; a comment token would not match "/" and KindOf would return -1.
TEST(SrcHighlighterPas, VersionAndPackageDecideTheirWords) {
    struct TCase {
        TDelphiVersion Version;
        bool Package;
        const char* Line;
        const char* Word;
        int Kind;
    } const Cases[] = {
        {dvDelphi1, false, "stdcall", "stdcall", Pas::tkIdentifier},
        {dvDelphi2, false, "stdcall", "stdcall", Pas::tkKey},
        {dvDelphi2, false, "threadvar", "threadvar", Pas::tkIdentifier},
        {dvDelphi3, false, "threadvar", "threadvar", Pas::tkKey},
        {dvDelphi3, false, "overload", "overload", Pas::tkIdentifier},
        {dvDelphi4, false, "overload", "overload", Pas::tkKey},
        {dvDelphi5, false, "platform", "platform", Pas::tkIdentifier},
        {dvDelphi6, false, "platform", "platform", Pas::tkKey},
        {dvDelphi2, false, "property P: T readonly", "readonly", Pas::tkIdentifier},
        {dvDelphi3, false, "property P: T implements I", "implements", Pas::tkIdentifier},
        {dvDelphi6, false, "package", "package", Pas::tkIdentifier},
        {dvDelphi6, true, "package", "package", Pas::tkKey},
        {dvDelphi6, true, "requires", "requires", Pas::tkKey},
        {dvDelphi1, false, "//", "/", Pas::tkSymbol},
        {dvDelphi2, false, "//", "//", Pas::tkComment},
    };
    for (const TCase& C : Cases) {
        // A new highlighter for each row, because version and package flag influence each other
        // and settings from an earlier row would otherwise leak into the next.
        Pas H(nullptr);
        // The version has to be set before the package flag. Choosing a version below dvDelphi3
        // clears the flag, so the opposite order could lose it.
        H.SetDelphiVersion(C.Version);
        // The call is needed for false too, since a new highlighter starts with package mode on.
        H.SetPackageSource(C.Package);
        // Turning packages on raises a version below dvDelphi3 to dvDelphi3, and the expected
        // value allows for that. It is an ASSERT because a keyword check under the wrong version
        // would tell nothing.
        ASSERT_EQ(H.DelphiVersion(), C.Package && C.Version < dvDelphi3 ? dvDelphi3 : C.Version);
        EXPECT_EQ(KindOf(H, C.Line, C.Word), C.Kind) << C.Version << " " << C.Line;
    }
}

// The steps build on one another and cannot be reordered: each starts from the version and flags
// left by the one before, beginning with the defaults.
TEST(SrcHighlighterPas, VersionPackageAndD4syntaxFollowEachOther) {
    Pas H(nullptr);
    EXPECT_EQ(H.DelphiVersion(), dvDelphi6);
    EXPECT_TRUE(H.PackageSource());
    EXPECT_TRUE(H.D4syntax());

    // Lowering the version takes both flags with it, although only the version was set.
    H.SetDelphiVersion(dvDelphi2);
    EXPECT_FALSE(H.PackageSource()) << "packages need the third version";
    EXPECT_FALSE(H.D4syntax());
    // The dependency also runs the other way: asking for packages at dvDelphi2 moves the version
    // up to dvDelphi3, the lowest that has them.
    H.SetPackageSource(true);
    EXPECT_EQ(H.DelphiVersion(), dvDelphi3);
    EXPECT_FALSE(H.D4syntax()) << "raising the version for packages leaves the flag alone";
    // Setting the version itself to dvDelphi4 brings D4syntax back, and the package flag turned on
    // in the step before survives the change.
    H.SetDelphiVersion(dvDelphi4);
    EXPECT_TRUE(H.PackageSource());
    EXPECT_TRUE(H.D4syntax());
    // Turning packages off does not undo a version: it stays at dvDelphi4.
    H.SetPackageSource(false);
    EXPECT_EQ(H.DelphiVersion(), dvDelphi4);
}

// Lines scanned one after another from a fresh document, each with its tokens and the state it ends in.
struct TLine {
    const char* Text;
    TTokens Tokens;
    // Compared with GetRange after the last token, so it is the state in which the next line of
    // the list starts.
    int End;
};

// Each call has a highlighter of its own, so groups cannot affect one another. Within a group
// there is no reset between lines, because the carried state is what is being tested.
void ExpectLines(const std::vector<TLine>& Lines, const char* Name) {
    Pas H(nullptr);
    H.ResetRange();
    for (const TLine& L : Lines) {
        EXPECT_EQ(Scan(H, L.Text), L.Tokens) << Name << ": " << L.Text;
        // A wrong state here also spoils the lines after it, as they start from it. When several
        // lines of one group fail, look at the first.
        EXPECT_EQ(H.GetRange(), L.End) << Name << ": " << L.Text;
    }
}

// An open comment keeps its kind of bracket in the state: rsBor waits for a brace, rsAnsi for a
// star and a parenthesis. The text up to and including the closer is one comment token, and normal
// scanning resumes right behind it.
TEST(SrcHighlighterPas, CommentsAndDirectivesGoOnAcrossLines) {
    ExpectLines({{"{ a", {{Pas::tkComment, "{ a"}}, Pas::rsBor},
                 {"b } x", {{Pas::tkComment, "b }"}, {Pas::tkSpace, " "}, {Pas::tkIdentifier, "x"}}, Pas::rsUnknown}},
                "brace comment");
    // In "(*)" the star belongs to the opener and cannot serve the closer too, so the comment
    // stays open; "(**)" has a star for each and closes. The empty second line gives no tokens and
    // must leave the state alone.
    ExpectLines({{"(*)", {{Pas::tkComment, "(*)"}}, Pas::rsAnsi},
                 {"", {}, Pas::rsAnsi},
                 {"*)x", {{Pas::tkComment, "*)"}, {Pas::tkIdentifier, "x"}}, Pas::rsUnknown}},
                "round comment");
    // An opener with nothing behind it must still set the state, even though no comment text
    // follows on its line.
    ExpectLines({{"x (*", {{2, "x"}, {6, " "}, {Pas::tkComment, "(*"}}, Pas::rsAnsi}}, "opener at the end");
    ExpectLines(
        {{"{$IFDEF X", {{Pas::tkDirective, "{$IFDEF X"}}, Pas::rsBor}, {"}", {{Pas::tkComment, "}"}}, Pas::rsUnknown}},
        "directive");
    ExpectLines({{"{", {{Pas::tkComment, "{"}}, Pas::rsBor}, {"a$b}", {{Pas::tkDirective, "a$b}"}}, Pas::rsUnknown}},
                "continued line whose second character is a dollar");
}

// Between asm and end, words, numbers and symbols take the assembler kind, while spaces and
// comments keep their own. The word end is still recognised as a keyword and closes the block.
TEST(SrcHighlighterPas, AsmBlocksShowAsAssembler) {
    ExpectLines({{"asm mov eax, 1 end",
                  {{Pas::tkKey, "asm"},
                   {Pas::tkSpace, " "},
                   {Pas::tkAsm, "mov"},
                   {Pas::tkSpace, " "},
                   {Pas::tkAsm, "eax"},
                   {Pas::tkAsm, ","},
                   {Pas::tkSpace, " "},
                   {Pas::tkAsm, "1"},
                   {Pas::tkSpace, " "},
                   {Pas::tkKey, "end"}},
                  Pas::rsUnknown}},
                "one line");
    // A comment inside the block needs its own states: rsBorAsm and rsAnsiAsm remember that the
    // scanner must return to assembler afterwards, which rsBor and rsAnsi do not. Strings and
    // "{$R+}" count as assembler here, and 1234H gives two tokens, 1234 and H. The semicolon after
    // end is a normal symbol because the block is already closed.
    ExpectLines(
        {{"asm", {{Pas::tkKey, "asm"}}, Pas::rsAsm},
         {"  mov AX, 1234H { a",
          {{6, "  "},
           {0, "mov"},
           {6, " "},
           {0, "AX"},
           {0, ","},
           {6, " "},
           {0, "1234"},
           {0, "H"},
           {6, " "},
           {Pas::tkComment, "{ a"}},
          Pas::rsBorAsm},
         {"b } (* c *) {$R+} 'begin'",
          {{Pas::tkComment, "b }"},
           {6, " "},
           {Pas::tkComment, "(* c *)"},
           {6, " "},
           {0, "{$R+}"},
           {6, " "},
           {0, "'begin'"}},
          Pas::rsAsm},
         {"(* d", {{Pas::tkComment, "(* d"}}, Pas::rsAnsiAsm},
         {"*) end;", {{Pas::tkComment, "*)"}, {6, " "}, {Pas::tkKey, "end"}, {Pas::tkSymbol, ";"}}, Pas::rsUnknown}},
        "across lines");
}

TEST(SrcHighlighterPas, RangesFromOutsideScanByTheirLowByte) {
    Pas H(nullptr);
    // The higher bytes must not hide the state: this value has to scan like plain rsBor, so the
    // text up to the brace is a comment and y is code again.
    H.SetRange(0x12345600 | Pas::rsBor);
    EXPECT_EQ(Scan(H, "x}y"), (TTokens{{Pas::tkComment, "x}"}, {Pas::tkIdentifier, "y"}}));
    // These values must scan as if nothing were open, giving an identifier and a symbol and
    // neither a comment nor assembler text.
    for (const TSrcRangeState Range : {0, 9, 255}) {
        H.SetRange(Range);
        EXPECT_EQ(Scan(H, "a;"), (TTokens{{Pas::tkIdentifier, "a"}, {Pas::tkSymbol, ";"}})) << Range;
    }
}

TEST(SrcHighlighterPas, AttributesRolesAndRegistration) {
    Pas H(nullptr);
    ExpectUncolouredAttributes(H, {
                                      {H.AsmAttri(), "Assembler", {}},
                                      {H.CommentAttri(), "Comment", {fsItalic}},
                                      {H.DirectiveAttri(), "Preprocessor", {fsItalic}},
                                      {H.IdentifierAttri(), "Identifier", {}},
                                      {H.KeyAttri(), "Reserved word", {fsBold}},
                                      {H.NumberAttri(), "Number", {}},
                                      {H.FloatAttri(), "Float", {}},
                                      {H.HexAttri(), "Hexadecimal", {}},
                                      {H.SpaceAttri(), "Space", {}},
                                      {H.StringAttri(), "String", {}},
                                      {H.CharAttri(), "Character", {}},
                                      {H.SymbolAttri(), "Symbol", {}},
                                  });
    // The last row asks for a role number that has no attribute and expects null, so callers have
    // to be ready for a null result.
    const std::pair<int, TSrcHighlighterAttributes*> Roles[] = {{daComment, H.CommentAttri()},
                                                                {daIdentifier, H.IdentifierAttri()},
                                                                {daKeyword, H.KeyAttri()},
                                                                {daString, H.StringAttri()},
                                                                {daWhitespace, H.SpaceAttri()},
                                                                {daSymbol, H.SymbolAttri()},
                                                                {6, nullptr}};
    for (const auto& [Role, Attr] : Roles)
        EXPECT_EQ(H.GetDefaultAttribute(Role), Attr) << Role;

    // IndexOf gives a negative result for a missing class, so this proves membership without
    // fixing a position, which may depend on what else is registered.
    EXPECT_GE(HighlighterClasses().IndexOf(Pas::StaticClass()), 0);
    EXPECT_EQ(GetClass("TSrcPasHighlighter"), Pas::StaticClass());
    EXPECT_EQ(H.GetLanguageName(), "ObjectPascal");
    EXPECT_EQ(H.GetRange(), Pas::rsUnknown);
    EXPECT_EQ(H.GetCapabilities(), (TSrcHighlighterCapabilities{hcRegistry, hcUserSettings}));
    EXPECT_EQ(H.GetDefaultFilter(), "Pascal Files (*.pas,*.dpr,*.dpk,*.inc)|*.pas;*.dpr;*.dpk;*.inc");
    // The filter counts as stored only once it differs from the default checked above.
    EXPECT_FALSE(H.IsFilterStored());
    H.SetDefaultFilter("Pascal|*.pas");
    EXPECT_TRUE(H.IsFilterStored());
}

// From 4.0 on the key has an extra Editor level and the new layout. The 12.0 row guards against
// comparing versions as text, where "12.0" sorts before "4.0" and would wrongly get the old
// layout.
TEST(SrcHighlighterPas, IdeVersionsChooseTheirKeyAndLayout) {
    struct TCase {
        const char* Version;
        const char* Key;
        bool OldStyle;
    } const Cases[] = {
        {"2.0", "\\Software\\Borland\\Delphi\\2.0\\Highlight", true},
        {"3.0", "\\Software\\Borland\\Delphi\\3.0\\Highlight", true},
        {"4.0", "\\Software\\Borland\\Delphi\\4.0\\Editor\\Highlight", false},
        {"12.0", "\\Software\\Borland\\Delphi\\12.0\\Editor\\Highlight", false},
    };
    for (const TCase& C : Cases) {
        const Pas::TIdeSettingsKey Key = Pas::IdeSettingsKey(C.Version);
        EXPECT_EQ(Key.Key, C.Key);
        EXPECT_EQ(Key.OldStyle, C.OldStyle) << C.Version;
    }
}

// A loader that gives each attribute it is asked for a colour of its own, until it fails on FailAt.
struct TFakeLoader {
    AnsiString FailAt;
    // A pointer, so that the const call operator can still append and copies of the loader write
    // to the same log. The loader does not own the vector; the caller must keep it alive.
    std::vector<AnsiString>* Asked;
    bool operator()(TSrcHighlighterAttributes& Attr, const AnsiString& Key, const AnsiString& Name,
                    bool OldStyle) const {
        // Logged before the failure test, so the name that fails is counted as well.
        Asked->push_back(Key + "|" + Name + (OldStyle ? "|old" : "|new"));
        if (Name == FailAt)
            return false;
        // The colour is the number of requests so far, which makes it unique per attribute and
        // ties it to the order of the requests: the first gets 1, the second 2.
        Attr.SetForeground(TColor(static_cast<int>(Asked->size())));
        // No attribute has underline by default, so finding this style later proves that it came
        // from the loader.
        Attr.SetStyle({fsUnderline});
        return true;
    }
};

TEST(SrcHighlighterPas, ImportedColoursReachEveryAttributeOrNone) {
    Pas H(nullptr);
    std::vector<AnsiString> Asked;
    ASSERT_TRUE(H.UseIdeSettings("3.0", TFakeLoader{"", &Asked}));
    const AnsiString Key = "\\Software\\Borland\\Delphi\\3.0\\Highlight|";
    // Eight names are requested for twelve attributes, in this order. The colour checks below
    // depend on the order too.
    EXPECT_EQ(Asked, (std::vector<AnsiString>{Key + "Assembler|old", Key + "Comment|old", Key + "Identifier|old",
                                              Key + "Reserved_word|old", Key + "Number|old", Key + "Whitespace|old",
                                              Key + "string|old", Key + "Symbol|old"}));
    // Reserved_word is the fourth request, so its colour is 4.
    EXPECT_EQ(H.KeyAttri()->Foreground(), TColor(4));
    // The kinds the IDE has no colours for follow the attribute they are a kind of.
    const std::pair<TSrcHighlighterAttributes*, TSrcHighlighterAttributes*> Followers[] = {
        {H.CharAttri(), H.StringAttri()},
        {H.FloatAttri(), H.NumberAttri()},
        {H.HexAttri(), H.NumberAttri()},
        {H.DirectiveAttri(), H.CommentAttri()}};
    for (const auto& [Follower, Source] : Followers) {
        EXPECT_EQ(Follower->Foreground(), Source->Foreground()) << Follower->Name();
        EXPECT_EQ(Follower->Style(), Source->Style()) << Follower->Name();
        // Only colours and style may be copied from the source; the follower keeps its own name.
        EXPECT_NE(Follower->Name(), Source->Name());
    }

    Pas Failing(nullptr);
    // A colour set beforehand on an attribute the loader is never asked for shows that a failed
    // import also leaves existing settings alone.
    Failing.CharAttri()->SetForeground(clRed);
    // The log still holds the eight requests of the first import; without clearing it the size
    // below would be 13 instead of 5.
    Asked.clear();
    EXPECT_FALSE(Failing.UseIdeSettings("7.0", TFakeLoader{"Number", &Asked}));
    EXPECT_EQ(Asked.size(), 5u) << "stops at the first failure";
    // Assembler, Comment, Identifier and Reserved_word load before Number fails, yet none of their
    // new colours may show. The import must therefore take effect only after the last request has
    // succeeded.
    for (int I = 0; I < Failing.GetAttribCount(); ++I) {
        const TSrcHighlighterAttributes* A = Failing.GetAttribute(I);
        EXPECT_EQ(A->Foreground(), A == Failing.CharAttri() ? clRed : clNone) << A->Name();
        // A new highlighter supplies the default style at the same index, so this test needs no
        // style table of its own.
        EXPECT_EQ(A->Style(), Pas(nullptr).GetAttribute(I)->Style()) << A->Name();
    }
}

TEST(SrcHighlighterPas, UserSettingsNeedAnInstalledVersion) {
    Pas H(nullptr);
    TStringList Versions;
    // Put in so that the check below can tell a list that is replaced from one that is merely
    // added to.
    Versions.Add("stale");
    H.EnumUserSettings(&Versions);
    EXPECT_EQ(Versions.IndexOf("stale"), -1);
    // The two indexes lie just outside the valid range, one below the first entry and one past the
    // last. Count is read from the list because the number of installed versions differs between
    // machines.
    EXPECT_FALSE(H.UseUserSettings(-1));
    EXPECT_FALSE(H.UseUserSettings(Versions.Count()));
    EXPECT_FALSE(H.UseIdeSettings("QuillverseNoSuchVersion"));
}

} // namespace
