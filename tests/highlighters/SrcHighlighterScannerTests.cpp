// The shared scanner machinery, through a small scanner built on it: common routines, double-byte
// characters at the end of a line, keyword lookup by hash, and range handling.
#include "highlighters/SrcHighlighterScanner.h"

#include "platform/core/Charset.h"

#include <gtest/gtest.h>

namespace {

enum TTestKind : std::uint8_t { tkEol, tkSpace, tkSymbol, tkUnknown, tkIdent, tkKeyword, tkOtherKeyword };

int StandardHash(const char* Word, int& Length) {
    static const TSrcHashWeights Weights = StandardHashWeights();
    const TCharSet Ident = StandardIdentifierChars();
    int Hash = 0;
    for (Length = 0; Ident.Contains(Word[Length]); ++Length)
        Hash += Weights[static_cast<unsigned char>(Word[Length])];
    return Hash;
}

// "zz" hashes to 52, beyond the table of 40 entries; "if" and "do" are keywords of their own kinds.
constexpr TSrcKeyword TestKeywords[] = {{"if", tkKeyword}, {"do", tkOtherKeyword}, {"fi", tkOtherKeyword}};

class TTestScanner : public TSrcScannerHighlighter {
public:
    TTestScanner(TSrcKeywordTable::TCase Case, bool HasRange)
        : TSrcScannerHighlighter(nullptr, {.TokenKindCount = tkOtherKeyword + 1,
                                           .EolKind = tkEol,
                                           .SpaceKind = tkSpace,
                                           .SymbolKind = tkSymbol,
                                           .UnknownKind = tkUnknown,
                                           .HasRange = HasRange,
                                           .InitialRange = 3}),
          fKeywords(40, TestKeywords, StandardHash, Weights(), Case) {
        SetProcs(TCharSet::Range('a', 'z') + TCharSet::Range('A', 'Z') + TCharSet{'_'}, &TTestScanner::IdentProc);
        SetProc('+', &TTestScanner::SymbolProc);
    }

    TSrcHighlighterAttributes* GetDefaultAttribute(int) const override { return nullptr; }

private:
    static const TSrcHashWeights& Weights() {
        static const TSrcHashWeights W = StandardHashWeights();
        return W;
    }
    void IdentProc() {
        fTokenID = static_cast<std::uint8_t>(IdentKind(fKeywords, StandardHash, tkIdent, tkIdent));
        Run += fStringLen;
    }

    TSrcKeywordTable fKeywords;
};

struct TToken {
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
    for (H.SetLine(Line, 0); !H.GetEol(); H.Next())
        Tokens.push_back({H.GetTokenPos(), H.GetTokenKind(), H.GetToken()});
    return Tokens;
}

// A double-byte code page whose lead bytes are 0x81..0x9F and 0xE0..0xFC.
TSysLocale DoubleByteLocale() {
    TSysLocale Locale;
    Locale.FarEast = true;
    Locale.LeadBytes = TCharSet::Range(0x81, 0x9F) + TCharSet::Range(0xE0, 0xFC);
    return Locale;
}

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

TEST(SrcHighlighterScanner, CommonRoutinesSplitBlanksLineBreaksAndSymbols) {
    TTestScanner H(TSrcKeywordTable::TCase::Insensitive, true);
    const AnsiString Line = "a \t\x01+\r\n\n\rb";
    const std::vector<TToken> Expected = {{0, tkIdent, "a"},    {1, tkSpace, " \t\x01"}, {4, tkSymbol, "+"},
                                          {5, tkSpace, "\r\n"}, {7, tkSpace, "\n"},      {8, tkSpace, "\r"},
                                          {9, tkIdent, "b"}};
    EXPECT_EQ(Scan(H, Line), Expected);
}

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

TEST(SrcHighlighterScanner, SingleByteCodePageNeverPairsBytes) {
    TTestScanner H(TSrcKeywordTable::TCase::Insensitive, true);
    const std::vector<TToken> Expected = {{0, tkUnknown, "\x82"}, {1, tkUnknown, "\xA0"}};
    EXPECT_EQ(Scan(H, "\x82\xA0"), Expected);
}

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
        {TSrcKeywordTable::TCase::Insensitive, "zz", tkIdent}, // hash beyond the table
        {TSrcKeywordTable::TCase::Insensitive, "_", tkIdent},
    };
    for (const TCase& C : Cases) {
        TTestScanner H(C.Case, true);
        const auto Tokens = Scan(H, C.Word);
        ASSERT_EQ(Tokens.size(), 1u) << C.Word;
        EXPECT_EQ(Tokens[0].Kind, C.Kind) << C.Word;
    }
}

TEST(SrcHighlighterScanner, KeywordTableNeverIndexesOutsideItself) {
    const TSrcHashWeights Weights = StandardHashWeights();
    const TSrcKeywordTable Table(40, TestKeywords, StandardHash, Weights, TSrcKeywordTable::TCase::Insensitive);
    for (int Hash : {-1, -100, 40, 1000})
        EXPECT_EQ(Table.Find(Hash, "if", 2, -7), -7) << Hash;
    EXPECT_EQ(Table.Find(15, "if", 2, -7), tkKeyword);
}

TEST(SrcHighlighterScanner, RangeKeepsItsLowByteAndResetsToTheInitialState) {
    TTestScanner H(TSrcKeywordTable::TCase::Insensitive, true);
    EXPECT_EQ(H.GetRange(), 3);
    H.SetRange(0x12345607);
    EXPECT_EQ(H.GetRange(), 7);
    H.ResetRange();
    EXPECT_EQ(H.GetRange(), 3);

    TTestScanner Flat(TSrcKeywordTable::TCase::Insensitive, false);
    Flat.SetRange(5);
    EXPECT_EQ(Flat.GetRange(), 0);
}

TEST(SrcHighlighterScanner, IdentCharsAddUpperHalfLettersButNotTheTwoSigns) {
    TTestScanner H(TSrcKeywordTable::TCase::Insensitive, true);
    const TCharSet Chars = H.GetIdentChars();
    for (int C : std::initializer_list<int>{'0', '9', 'A', 'z', '_', 192, 255})
        EXPECT_TRUE(Chars.Contains(static_cast<unsigned char>(C))) << C;
    for (int C : std::initializer_list<int>{' ', '-', '$', 191, 215, 247})
        EXPECT_FALSE(Chars.Contains(static_cast<unsigned char>(C))) << C;
}

} // namespace
