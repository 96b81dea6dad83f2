// The shared scanner machinery, through a small scanner built on it: common routines, double-byte
// characters at the end of a line, keyword lookup by hash, and range handling.
#include "highlighters/SrcHighlighterScanner.h"

#include "platform/core/Charset.h"
#include "platform/core/Properties.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace {

// The kinds run from zero without gaps and tkOtherKeyword is the last, so tkOtherKeyword + 1
// serves as the kind count below. A kind added after it would need that count changed too.
enum TTestKind : std::uint8_t { tkEol, tkSpace, tkSymbol, tkUnknown, tkIdent, tkKeyword, tkOtherKeyword };

// Hashes letters and '_' only: digits continue an identifier without joining its hash.
int LetterHash(const char* Word, int& Length) {
    // Built at the first call and kept, as the hash runs for each identifier scanned.
    static const TSrcHashWeights Weights = StandardHashWeights();
    // Length returns how many characters were hashed, not the length of the token. For "do42" it
    // is 2, and the hash is that of "do".
    return WeightedHash(Word, Length, TCharSet::Range('A', 'Z') + TCharSet::Range('a', 'z') + TCharSet{'_'}, Weights);
}

// "zz" hashes to 52, beyond the table of 40 entries; "if" and "do" are keywords of their own kinds.
constexpr TSrcKeyword TestKeywords[] = {{"if", tkKeyword}, {"do", tkOtherKeyword}, {"fi", tkOtherKeyword}};

// A static inside a function is built at its first use, so the keyword tables below can ask for it
// while they are themselves being initialised.
const TSrcHashWeights& TestWeights() {
    static const TSrcHashWeights W = StandardHashWeights();
    return W;
}

// The smallest scanner that still reaches the shared machinery: identifiers with keyword lookup,
// one symbol, and unknown for what has no routine of its own.
class TTestScanner : public TSrcScannerHighlighter {
public:
    // The initial range is 3 rather than 0, so that a reset to the initial state can be told from
    // a reset to zero. It is passed even when HasRange is false.
    TTestScanner(TSrcKeywordTable::TCase Case, bool HasRange)
        : TSrcScannerHighlighter(nullptr, {.TokenKindCount = tkOtherKeyword + 1,
                                           .EolKind = tkEol,
                                           .SpaceKind = tkSpace,
                                           .SymbolKind = tkSymbol,
                                           .IdentifierKind = tkIdent,
                                           .UnknownKind = tkUnknown,
                                           .HasRange = HasRange,
                                           .InitialRange = 3,
                                           .Keywords = &Table(Case),
                                           .Identifiers = StandardIdentifierChars()}) {
        SetCommonProcs(&TTestScanner::UnknownProc);
        // Digits are left out here although they are among the identifier characters: they can
        // continue an identifier but do not start one.
        SetProcs(TCharSet::Range('a', 'z') + TCharSet::Range('A', 'Z') + TCharSet{'_'}, &TTestScanner::IdentProc);
        SetProc('+', &TTestScanner::SymbolProc);
    }

    // This scanner has no attributes, so there is none to give for whatever role is asked.
    TSrcHighlighterAttributes* GetDefaultAttribute(int) const override { return nullptr; }

private:
    // The constructor passes on the address of the result, so both tables are statics that outlive
    // the scanners using them. Each has 40 slots, numbered 0 to 39.
    static const TSrcKeywordTable& Table(TSrcKeywordTable::TCase Case) {
        static const TSrcKeywordTable Insensitive(40, TestKeywords, LetterHash, TestWeights(),
                                                  TSrcKeywordTable::TCase::Insensitive);
        static const TSrcKeywordTable Sensitive(40, TestKeywords, LetterHash, TestWeights(),
                                                TSrcKeywordTable::TCase::Sensitive);
        return Case == TSrcKeywordTable::TCase::Insensitive ? Insensitive : Sensitive;
    }
};

// Callers keep the line they hand over alive while they read its tokens (a highlighter may point into it), so a
// temporary line must not compile.
template <class THighlighter>
concept TakesTemporaryLine = requires(THighlighter& H) {
    // The check sits in a template concept because there a call that does not compile makes the
    // concept false; outside a template it would be an error.
    H.SetLine(AnsiString("x"), 0);
};
template <class THighlighter>
concept TakesLiteralLine = requires(THighlighter& H) {
    // A literal has to be turned into an AnsiString first, which is a temporary as well and must
    // be refused in the same way.
    H.SetLine("x", 0);
};
static_assert(!TakesTemporaryLine<TTestScanner> && !TakesLiteralLine<TTestScanner>);
// The counterpart to the refusals: a named const string must be accepted. Without this check, a
// SetLine that could not be called at all would satisfy the line above.
static_assert(requires(TTestScanner & H, const AnsiString& Line) { H.SetLine(Line, 0); });

struct TToken {
    // Counted in bytes from the start of the line, beginning at 0.
    int Pos;
    int Kind;
    AnsiString Text;
    friend bool operator==(const TToken&, const TToken&) = default;
};

std::ostream& operator<<(std::ostream& Out, const TToken& T) {
    return Out << "{" << T.Pos << ", " << T.Kind << ", \"" << T.Text << "\"}";
}

std::vector<TToken> Scan(TSrcCustomHighlighter& H, const AnsiString& Line) {
    std::vector<TToken> Tokens;
    // SetLine already stands on the first token, so the body reads before Next moves on. Line is a
    // named reference here and therefore accepted; a temporary given to Scan lives until Scan
    // returns, and the tokens keep their own text.
    for (H.SetLine(Line, 0); !H.GetEol(); H.Next())
        Tokens.push_back({H.GetTokenPos(), H.GetTokenKind(), H.GetToken()});
    return Tokens;
}

// A double-byte code page whose lead bytes are 0x81..0x9F and 0xE0..0xFC.
TSysLocale DoubleByteLocale() {
    TSysLocale Locale;
    Locale.FarEast = true;
    // Bytes from 0xA0 to 0xDF lie between the two ranges and are not lead bytes; the tests use
    // 0xA0 both as a trail byte and on its own.
    Locale.LeadBytes = TCharSet::Range(0x81, 0x9F) + TCharSet::Range(0xE0, 0xFC);
    return Locale;
}

// Calling Next at the end must be harmless: the position stays 0 instead of moving past the
// terminating zero.
TEST(SrcHighlighterScanner, EmptyLineIsAtItsEndAtOnceAndStaysThere) {
    TTestScanner H(TSrcKeywordTable::TCase::Insensitive, true);
    const AnsiString Line;
    H.SetLine(Line, 0);
    EXPECT_TRUE(H.GetEol());
    EXPECT_EQ(H.GetToken(), "");
    EXPECT_EQ(H.GetTokenPos(), 0);
    H.Next();
    EXPECT_TRUE(H.GetEol());
    EXPECT_EQ(H.GetTokenPos(), 0);
}

// A run of blanks takes in control characters such as 0x01 but stops before a line break. "\r\n"
// makes one token of two bytes at 5, while the "\n" at 7 and the "\r" at 8 are in the wrong order
// for a pair and stay separate.
TEST(SrcHighlighterScanner, CommonRoutinesSplitBlanksLineBreaksAndSymbols) {
    TTestScanner H(TSrcKeywordTable::TCase::Insensitive, true);
    const AnsiString Line = "a \t\x01+\r\n\n\rb";
    const std::vector<TToken> Expected = {{0, tkIdent, "a"},    {1, tkSpace, " \t\x01"}, {4, tkSymbol, "+"},
                                          {5, tkSpace, "\r\n"}, {7, tkSpace, "\n"},      {8, tkSpace, "\r"},
                                          {9, tkIdent, "b"}};
    EXPECT_EQ(Scan(H, Line), Expected);
}

// The scan goes on over the text it was handed whatever becomes of the caller's string between two tokens (a
// paint or a rescan running in between, a line replaced meanwhile): it never runs past a terminating zero that
// has moved or gone.
TEST(SrcHighlighterScanner, ScanGoesOnOverTheLineItWasHandedWhateverBecomesOfTheCallersString) {
    const AnsiString Text = "alpha+beta gamma";
    struct TCase {
        const char* Name;
        // Takes the owning pointer by reference, so that a case can free the string as well as
        // change it.
        void (*Change)(std::unique_ptr<AnsiString>& Line);
    } const Cases[] = {
        {"overwritten in place", [](std::unique_ptr<AnsiString>& Line) { Line->assign(Line->size(), '+'); }},
        {"longer within its buffer", [](std::unique_ptr<AnsiString>& Line) { Line->assign(Line->capacity(), 'x'); }},
        {"moved to a larger buffer", [](std::unique_ptr<AnsiString>& Line) { Line->assign(1000, 'x'); }},
        {"freed", [](std::unique_ptr<AnsiString>& Line) { Line.reset(); }},
    };
    TTestScanner Fresh(TSrcKeywordTable::TCase::Insensitive, true);
    // The reference comes from a scan that nobody disturbs, so the test depends on how the text is
    // split just through the count below.
    const std::vector<TToken> Expected = Scan(Fresh, Text);
    // Five tokens: "alpha", "+", "beta", the blank and "gamma". Fixing the count keeps the
    // comparison from passing on two empty lists.
    ASSERT_EQ(Expected.size(), 5u);
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TTestScanner H(TSrcKeywordTable::TCase::Insensitive, true);
        auto Line = std::make_unique<AnsiString>(Text);
        // The spare room makes the second case work: the string can grow to its capacity without
        // moving, which overwrites the zero that ended the old text. It is reserved before
        // SetLine, since reserving may itself move the buffer.
        Line->reserve(64);
        H.SetLine(*Line, 0);
        // The first token was scanned by SetLine and is taken before the change; those that follow
        // are scanned after it.
        std::vector<TToken> Tokens = {{H.GetTokenPos(), H.GetTokenKind(), H.GetToken()}};
        C.Change(Line);
        for (H.Next(); !H.GetEol(); H.Next())
            Tokens.push_back({H.GetTokenPos(), H.GetTokenKind(), H.GetToken()});
        EXPECT_EQ(Tokens, Expected);
    }
}

// A lead byte normally makes a token of two bytes. As the last byte of the line it stays alone,
// because what follows is the terminating zero, and taking that would carry the scan past the end.
// 0xA0 is no lead byte, so two of them make two tokens.
TEST(SrcHighlighterScanner, LeadByteTakesItsTrailByteButNeverTheLineEnd) {
    const TSysLocaleOverride Locale(DoubleByteLocale());
    TTestScanner H(TSrcKeywordTable::TCase::Insensitive, true);
    struct TCase {
        const char* Name;
        AnsiString Line;
        std::vector<TToken> Expected;
    } const Cases[] = {
        {"pair inside the line", "\x82\xA0+", {{0, tkUnknown, "\x82\xA0"}, {2, tkSymbol, "+"}}},
        {"lead byte last", "+\x82", {{0, tkSymbol, "+"}, {1, tkUnknown, "\x82"}}},
        {"lead byte alone", "\xE0", {{0, tkUnknown, "\xE0"}}},
        {"not a lead byte", "\xA0\xA0", {{0, tkUnknown, "\xA0"}, {1, tkUnknown, "\xA0"}}},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(Scan(H, C.Line), C.Expected) << C.Name;
}

// The same two bytes that form a pair under the double-byte locale. No override is in force here,
// so each is an unknown token by itself.
TEST(SrcHighlighterScanner, SingleByteCodePageNeverPairsBytes) {
    TTestScanner H(TSrcKeywordTable::TCase::Insensitive, true);
    const std::vector<TToken> Expected = {{0, tkUnknown, "\x82"}, {1, tkUnknown, "\xA0"}};
    EXPECT_EQ(Scan(H, "\x82\xA0"), Expected);
}

// The lookup uses the hashed letters only. "do42" hashes as "do" with length 2 and gets its kind,
// while "i2f" stops at the digit and looks up just "i". "if" and "fi" both hash to 15, so the text
// has to decide. "zz" gives 26 + 26 = 52, beyond slot 39, and must fall back to the identifier
// kind.
TEST(SrcHighlighterScanner, KeywordsMatchByLanguageCase) {
    struct TCase {
        TSrcKeywordTable::TCase Case;
        const char* Word;
        int Kind;
    } const Cases[] = {
        {TSrcKeywordTable::TCase::Insensitive, "if", tkKeyword},
        {TSrcKeywordTable::TCase::Insensitive, "IF", tkKeyword},
        {TSrcKeywordTable::TCase::Insensitive, "iF", tkKeyword},
        {TSrcKeywordTable::TCase::Insensitive, "fi", tkOtherKeyword}, // same hash as "if", told apart by text
        {TSrcKeywordTable::TCase::Insensitive, "DO", tkOtherKeyword},
        {TSrcKeywordTable::TCase::Sensitive, "if", tkKeyword},
        {TSrcKeywordTable::TCase::Sensitive, "If", tkIdent},
        {TSrcKeywordTable::TCase::Sensitive, "DO", tkIdent},
        {TSrcKeywordTable::TCase::Insensitive, "iff", tkIdent},
        {TSrcKeywordTable::TCase::Insensitive, "do42", tkOtherKeyword}, // the kind of "do", the token of all
        {TSrcKeywordTable::TCase::Insensitive, "i2f", tkIdent},
        {TSrcKeywordTable::TCase::Insensitive, "zz", tkIdent}, // hash beyond the table
        {TSrcKeywordTable::TCase::Insensitive, "_", tkIdent},
    };
    for (const TCase& C : Cases) {
        // Case handling is fixed in the constructor, so each row needs a scanner of its own.
        TTestScanner H(C.Case, true);
        const auto Tokens = Scan(H, C.Word);
        // Each word must be a single token before its kind means anything; the assertion also
        // guards the access to Tokens[0].
        ASSERT_EQ(Tokens.size(), 1u) << C.Word;
        EXPECT_EQ(Tokens[0].Kind, C.Kind) << C.Word;
    }
}

// The last argument of Find is the answer when nothing matches, and -7 is no token kind, so it
// cannot be mistaken for a hit. The hashes include -1 and 40, the nearest values on either side of
// the valid 0 to 39.
TEST(SrcHighlighterScanner, KeywordTableNeverIndexesOutsideItself) {
    const TSrcHashWeights Weights = StandardHashWeights();
    const TSrcKeywordTable Table(40, TestKeywords, LetterHash, Weights, TSrcKeywordTable::TCase::Insensitive);
    for (int Hash : {-1, -100, 40, 1000})
        EXPECT_EQ(Table.Find(Hash, "if", 2, -7), -7) << Hash;
    // Shows that the misses above come from the hash: with 9 for 'i' and 6 for 'f' the same word
    // is found at 15.
    EXPECT_EQ(Table.Find(15, "if", 2, -7), tkKeyword);
}

// The sum is held at the limits of int instead of overflowing. '+' weighs a little over half of
// INT_MAX, so two of them already exceed it and "+++" stays at INT_MAX; "---" stays at INT_MIN in
// the same way. "+-" stays in range and gives the exact sum, -1.
TEST(SrcHighlighterScanner, WordHashStaysWithinTheIntRange) {
    TSrcHashWeights Heavy{};
    Heavy['+'] = INT_MAX / 2 + 1;
    Heavy['-'] = INT_MIN / 2 - 1;
    const TCharSet Signs{'+', '-'};
    struct TCase {
        const char* Word;
        int Hash;
        int Length;
    } const Cases[] = {
        {"+", INT_MAX / 2 + 1, 1}, {"+++x", INT_MAX, 3}, {"---", INT_MIN, 3}, {"+-", -1, 2}, {"x", 0, 0}};
    for (const TCase& C : Cases) {
        // Starts at -1 so that the row "x", which hashes no character, proves that 0 is really
        // written.
        int Length = -1;
        EXPECT_EQ(WeightedHash(C.Word, Length, Signs, Heavy), C.Hash) << C.Word;
        EXPECT_EQ(Length, C.Length) << C.Word;
    }
}

// Just the low byte of a range is kept: 0x12345607 comes back as 7. Resetting returns to the
// initial 3 given in the constructor, not to zero.
TEST(SrcHighlighterScanner, RangeKeepsItsLowByteAndResetsToTheInitialState) {
    TTestScanner H(TSrcKeywordTable::TCase::Insensitive, true);
    EXPECT_EQ(H.GetRange(), 3);
    H.SetRange(0x12345607);
    EXPECT_EQ(H.GetRange(), 7);
    H.ResetRange();
    EXPECT_EQ(H.GetRange(), 3);

    // Built with HasRange false, the scanner ignores what is set and reports 0, although it was
    // given 3 as its initial range.
    TTestScanner Flat(TSrcKeywordTable::TCase::Insensitive, false);
    Flat.SetRange(5);
    EXPECT_EQ(Flat.GetRange(), 0);
}

// The letters of the upper half begin at 192, so 191 is just outside. 215 and 247 lie among them
// but are the multiplication and division signs in Latin-1, and must not count as part of a word.
TEST(SrcHighlighterScanner, IdentCharsAddUpperHalfLettersButNotTheTwoSigns) {
    TTestScanner H(TSrcKeywordTable::TCase::Insensitive, true);
    const TCharSet Chars = H.GetIdentChars();
    // The element type is spelled out because a plain braced list mixing characters and integers
    // has no single type to deduce.
    for (int C : std::initializer_list<int>{'0', '9', 'A', 'z', '_', 192, 255})
        EXPECT_TRUE(Chars.Contains(static_cast<unsigned char>(C))) << C;
    for (int C : std::initializer_list<int>{' ', '-', '$', 191, 215, 247})
        EXPECT_FALSE(Chars.Contains(static_cast<unsigned char>(C))) << C;
}

// A language's one table gives it everything about its attributes: the attributes in the list (by name), their
// looks as the defaults a form stream leaves out, the kinds shown in each, the standard roles, and a published
// property per row.
class TTableScanner : public TSrcScannerHighlighter {
    QUILL_CLASS(TTableScanner, TSrcScannerHighlighter)

public:
    static std::span<const TSrcAttributeSpec> AttributeTable() {
        // The caller receives a span, which does not own its rows, so the table must be static. A
        // row holds the property name, the displayed name, the token kinds, the standard role, and
        // then optionally style, foreground and background.
        static constexpr TSrcAttributeSpec Table[] = {
            {"WordAttri", "Word", {tkIdent, tkKeyword}, daIdentifier},
            {"SignAttri", "Sign", {tkSymbol}, daNone, {fsBold}, clRed, clBlue},
            {"GapAttri", "Gap", {tkSpace}, daWhitespace, {fsItalic}},
        };
        return Table;
    }
    // Unlike TTestScanner, this class does not override GetDefaultAttribute: the roles in the
    // table supply the answers.
    explicit TTableScanner(TComponent* AOwner)
        : TSrcScannerHighlighter(AOwner, {.Attributes = AttributeTable(),
                                          .TokenKindCount = tkOtherKeyword + 1,
                                          .EolKind = tkEol,
                                          .SpaceKind = tkSpace,
                                          .SymbolKind = tkSymbol,
                                          .IdentifierKind = tkIdent}) {
        SetCommonProcs(&TTableScanner::UnknownProc);
        SetProc('+', &TTableScanner::SymbolProc);
    }
};

TEST(SrcHighlighterScanner, OneTableGivesTheAttributesTheirKindsRolesAndProperties) {
    // Published only: a registered class would count among the program's languages in the other tests.
    static const bool Published =
        (PublishAttributes(TTableScanner::StaticClass(), TTableScanner::AttributeTable()), true);
    ASSERT_TRUE(Published);
    TTableScanner H(nullptr);
    ASSERT_EQ(H.GetAttribCount(), 3);
    // Each row's attribute, and a line whose first token is of a kind the row lists.
    const struct {
        const char* Property;
        const char* Name;
        AnsiString Line;
    } Rows[] = {{"WordAttri", "Word", "word"}, {"SignAttri", "Sign", "+"}, {"GapAttri", "Gap", " "}};
    for (const auto& Row : Rows) {
        const TPropInfo* Prop = GetPropInfo(&H, Row.Property);
        ASSERT_TRUE(Prop) << Row.Property;
        EXPECT_TRUE(Prop->IsReadOnly()) << Row.Property;
        auto* Attr = static_cast<TSrcHighlighterAttributes*>(GetObjectProp(&H, Prop));
        ASSERT_TRUE(Attr) << Row.Property;
        EXPECT_EQ(Attr->Name(), Row.Name);
        // The looks from the table are the defaults themselves, so nothing counts as stored, not
        // even the red and blue of "Sign".
        EXPECT_FALSE(Attr->IsBackgroundStored() || Attr->IsForegroundStored() || Attr->IsStyleStored()) << Row.Name;
        H.SetLine(Row.Line, 0);
        // SetLine has scanned the first token, and its kind must lead back to the very attribute
        // object the property gives.
        EXPECT_EQ(H.GetTokenAttribute(), Attr) << Row.Name;
    }
    const auto* Sign = static_cast<TSrcHighlighterAttributes*>(GetObjectProp(&H, GetPropInfo(&H, "SignAttri")));
    EXPECT_EQ(Sign->Foreground(), clRed);
    EXPECT_EQ(Sign->Background(), clBlue);
    EXPECT_EQ(Sign->Style(), TFontStyles{fsBold});
    // The roles are looked up through the table: daIdentifier leads to the first row and
    // daWhitespace to the third.
    EXPECT_EQ(H.GetDefaultAttribute(daIdentifier)->Name(), "Word");
    EXPECT_EQ(H.GetDefaultAttribute(daWhitespace)->Name(), "Gap");
    // No row claims these roles, so the answer is null. That includes daSymbol: "Sign" shows the
    // symbol kind, but its role is daNone.
    for (int Role : {daComment, daKeyword, daString, daSymbol})
        EXPECT_EQ(H.GetDefaultAttribute(Role), nullptr) << "role " << Role;
    // A name without a row finds no property, so the lookups above did not succeed by accident.
    EXPECT_FALSE(GetPropInfo(&H, "OtherAttri"));
}

} // namespace
