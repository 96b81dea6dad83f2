// What every language line scanner shares: the attributes built from the language's table, the scan position
// over a zero-terminated line, dispatch of a token's first character through a routine table, keyword lookup by
// word hash, the common scanner routines and the attribute names all languages draw from.
#pragma once

#include "editor/SrcEditHighlighter.h"

#include <array>
#include <cassert>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

// Display names of attributes (also their sections in colour files), shared by the languages.
namespace SrcAttrName {
constexpr const char* Asp = "Asp";
constexpr const char* Assembler = "Assembler";
constexpr const char* AttributeName = "Attribute Name";
constexpr const char* AttributeValue = "Attribute Value";
constexpr const char* CDATASection = "CDATA Section";
constexpr const char* Character = "Character";
constexpr const char* Comment = "Comment";
constexpr const char* DocTypeSection = "DOCTYPE Section";
constexpr const char* ElementName = "Element Name";
constexpr const char* EntityReference = "Entity Reference";
constexpr const char* EscapeAmpersand = "Escape ampersand";
constexpr const char* Float = "Float";
constexpr const char* Hexadecimal = "Hexadecimal";
constexpr const char* Identifier = "Identifier";
constexpr const char* IllegalChar = "Illegal char";
constexpr const char* InvalidSymbol = "Invalid symbol";
constexpr const char* Key = "Key";
constexpr const char* NamespaceAttributeName = "Namespace Attribute Name";
constexpr const char* NamespaceAttributeValue = "Namespace Attribute Value";
constexpr const char* Number = "Number";
constexpr const char* Preprocessor = "Preprocessor";
constexpr const char* ProcessingInstruction = "Processing Instruction";
constexpr const char* ReservedWord = "Reserved word";
constexpr const char* Space = "Space";
constexpr const char* String = "String";
constexpr const char* Symbol = "Symbol";
constexpr const char* Text = "Text";
constexpr const char* UnknownWord = "Unknown word";
constexpr const char* Value = "Value";
constexpr const char* Variable = "Variable";
constexpr const char* Whitespace = "Whitespace";
} // namespace SrcAttrName

constexpr bool IsDigit(unsigned char C) noexcept {
    return C >= '0' && C <= '9';
}

constexpr bool IsHexDigit(unsigned char C) noexcept {
    return IsDigit(C) || (C >= 'A' && C <= 'F') || (C >= 'a' && C <= 'f');
}

// Token kinds of one language (every language has fewer than 64).
using TSrcTokenKinds = TSet<std::uint8_t>;

// The role of an attribute that plays none of the standard ones.
constexpr int daNone = -1;

// One row of a language's attribute table: the published property that reaches the attribute, its name (also
// its section in colour files), the token kinds shown in it, the standard role it plays (daComment ...), and the
// colours and style it starts with, which are also the ones a form stream leaves out.
struct TSrcAttributeSpec {
    const char* Property;
    const char* Name;
    TSrcTokenKinds Kinds;
    int Role = daNone;
    TFontStyles Style{};
    TColor Foreground = clNone;
    TColor Background = clNone;
};

// A word's share of the hash per character value.
using TSrcHashWeights = std::array<int, 256>;

// The usual weights: letters by their upper-case code minus 64 (A and a weigh 1), '_' 31, all else 0.
TSrcHashWeights StandardHashWeights() noexcept;
// The usual identifier characters: '0'..'9', 'A'..'Z', '_', 'a'..'z'.
TCharSet StandardIdentifierChars() noexcept;
// The sum of the weights of the longest run of WordChars at Word, whose length goes to Length. The sum is
// kept within the int range, so a word of any length hashes without overflow (far outside every table).
int WeightedHash(const char* Word, int& Length, const TCharSet& WordChars, const TSrcHashWeights& Weights) noexcept;

struct TSrcKeyword {
    std::string_view Word;
    std::uint8_t Kind;
};

// A language's keywords grouped by the hash its words get: a word costs one pass for the hash, one lookup
// by hash and a few comparisons guarded by length. Hashes outside 0..Size-1 never index the table.
// Words that are all keywords of one kind, for a table.
std::vector<TSrcKeyword> KeywordsOfKind(std::span<const std::string_view> Words, std::uint8_t Kind);

class TSrcKeywordTable {
public:
    enum class TCase : std::uint8_t { Insensitive, Sensitive };
    // The hash of the word at Word; its length goes to Length.
    using THashFunc = int (*)(const char* Word, int& Length);

    // Weights compare characters in a case-insensitive language: two characters match when they weigh
    // the same. A sensitive language compares character codes.
    TSrcKeywordTable(int Size, std::span<const TSrcKeyword> Keywords, THashFunc Hash, const TSrcHashWeights& Weights,
                     TCase Case);

    int Size() const noexcept { return static_cast<int>(fBuckets.size()); }
    int Hash(const char* Word, int& Length) const noexcept { return fHash(Word, Length); }
    // The kind of the first keyword of hash Hash that Word (Length characters) matches; NoMatch when none.
    int Find(int Hash, const char* Word, int Length, int NoMatch) const noexcept;

private:
    bool Matches(std::string_view Keyword, const char* Word) const noexcept;

    std::vector<std::vector<TSrcKeyword>> fBuckets;
    THashFunc fHash;
    const TSrcHashWeights& fWeights;
    TCase fCase;
};

// The base of the language scanners. A language hands its attribute table and the token kinds of the common
// routines to the constructor, fills the routine table in its own, and overrides ScanToken where a range state
// continues a construct begun on an earlier line; the base builds, maps and publishes the attributes.
class TSrcScannerHighlighter : public TSrcCustomHighlighter {
    QUILL_CLASS(TSrcScannerHighlighter, TSrcCustomHighlighter)

public:
    bool GetEol() const final;
    AnsiString GetToken() const override;
    TSrcHighlighterAttributes* GetTokenAttribute() const override;
    int GetTokenKind() const override;
    int GetTokenPos() const override;
    void Next() final;
    // Token after token without the two virtual calls Next and GetEol cost each: the state scans after an
    // edit of many lines spend most of their time here. A language may scan the rest of the line its own way,
    // leaving what this leaves: the end-of-line token current, where it begins, and the state after it.
    void NextToEol() override;
    using TSrcCustomHighlighter::SetLine; // keeps a temporary line refused
    void SetLine(const AnsiString& NewValue, int LineNumber) override;
    TSrcRangeState GetRange() const override;
    void SetRange(TSrcRangeState Value) override;
    void ResetRange() override;
    TCharSet GetIdentChars() const override;
    TSrcHighlighterAttributes* GetDefaultAttribute(int Index) const override;

protected:
    using TScanProc = void (TSrcScannerHighlighter::*)();

    // The token kinds the common routines give, and what the language's words are made of. Languages without
    // constructs that span lines have no range and keep range 0 throughout.
    struct TScannerShape {
        // The language's attributes, one row each; the base builds them, the kind map and the roles from it.
        std::span<const TSrcAttributeSpec> Attributes{};
        std::uint8_t TokenKindCount;
        std::uint8_t EolKind;
        std::uint8_t SpaceKind;
        std::uint8_t SymbolKind;
        // A word whose hash is outside the keyword table, and every word of a language without keywords.
        std::uint8_t IdentifierKind;
        // UnknownProc's kind, in languages whose table has it.
        std::uint8_t UnknownKind = IdentifierKind;
        bool HasRange = false;
        std::uint8_t InitialRange = 0;
        // A TAB ends a run of blanks instead of joining it.
        bool TabEndsSpace = false;
        // Languages with keywords: their table, and the kind of a word whose hash is in the table but
        // which matches no keyword there.
        const TSrcKeywordTable* Keywords = nullptr;
        std::uint8_t NonKeywordKind = IdentifierKind;
        // Characters that continue an identifier beyond the hashed word.
        TCharSet Identifiers{};
    };

    TSrcScannerHighlighter(TComponent* AOwner, const TScannerShape& Shape);

    // Fills the whole routine table: NUL, CR and LF to their routines, the other codes up to 32 to
    // SpaceProc and every character above to Other. A language then sets the characters of its own routines.
    template <class T> void SetCommonProcs(void (T::*Other)()) {
        fProcTable[0] = &TSrcScannerHighlighter::NullProc;
        for (int Ch = 1; Ch <= 32; ++Ch)
            fProcTable[static_cast<std::size_t>(Ch)] = &TSrcScannerHighlighter::SpaceProc;
        fProcTable[10] = &TSrcScannerHighlighter::LFProc;
        fProcTable[13] = &TSrcScannerHighlighter::CRProc;
        for (int Ch = 33; Ch < 256; ++Ch)
            fProcTable[static_cast<std::size_t>(Ch)] = static_cast<TScanProc>(Other);
    }
    // Entry Ch of the routine table. Routines are methods of the language class.
    template <class T> void SetProc(unsigned char Ch, void (T::*Proc)()) {
        fProcTable[Ch] = static_cast<TScanProc>(Proc);
    }
    template <class T> void SetProcs(const TCharSet& Chars, void (T::*Proc)()) {
        for (int Ch = 0; Ch < 256; ++Ch)
            if (Chars.Contains(static_cast<unsigned char>(Ch)))
                SetProc(static_cast<unsigned char>(Ch), Proc);
    }
    // The attribute tokens of Kind show in; null for a kind without one.
    TSrcHighlighterAttributes* KindAttribute(std::uint8_t Kind) const noexcept {
        return Kind < fKindAttributes.size() ? fKindAttributes[Kind] : nullptr;
    }

    // Called by Next with fTokenPos set; the default runs the routine of the character at Run.
    virtual void ScanToken();
    void ScanCurrentChar() {
        assert(fProcTable[Current()] && "routine table not filled");
        (this->*fProcTable[Current()])();
    }
    // A language that keeps more than its range between tokens forgets it here: called when a line is
    // handed over and when the range is set, so nothing of an abandoned scan reaches the next one.
    virtual void ClearPendingToken() {}

    // The character at index I of the line. Scanners read at most up to the terminating zero.
    unsigned char At(int I) const noexcept {
        assert(I >= 0 && I <= fLineLen && "scanner read past the end of the line");
        return static_cast<unsigned char>(fLine[I]);
    }
    // At without the check, for a loop whose own stop condition includes the terminating zero and that asserts
    // where it stopped: the check per character was an eighth of a whole scan.
    unsigned char AtInLoop(int I) const noexcept { return static_cast<unsigned char>(fLine[I]); }
    void SetRunAfterLoop(int I) noexcept {
        assert(I >= Run && I <= fLineLen && "scanner moved past the end of the line");
        Run = I;
    }
    unsigned char Current() const noexcept { return At(Run); }
    // Whether the character at index I ends the line's text: NUL, LF or CR.
    bool AtLineBreak(int I) const noexcept {
        const unsigned char C = At(I);
        return C == 0 || C == 10 || C == 13;
    }
    const char* LinePtr(int I) const noexcept { return fLine + I; }
    // Whether the text at Run + Offset starts with S (compared exactly); never reads beyond the line's end.
    bool LookingAt(std::string_view S, int Offset = 0) const noexcept;
    // The length of the longest of Candidates that stands at Run; 0 when none does.
    int LongestMatch(std::span<const std::string_view> Candidates) const noexcept;
    // Moves Run past the first Closer on the rest of the line and returns true; without one, moves it to the
    // line break and returns false.
    bool SkipPast(std::string_view Closer) noexcept;

    // The kind of the word at Run through the language's keyword table. Leaves the word in fToIdent and
    // fStringLen.
    int IdentKind() noexcept;

    void NullProc();
    void CRProc();
    void LFProc();
    void SpaceProc();
    // The word at Run: its kind by the keyword table, and the token covers the identifier characters after it.
    void IdentProc();
    void SymbolProc();
    // One character, two when it leads a double-byte character whose second byte is on the line.
    void UnknownProc();
    // The part on this line of a block that ends at a ">" right after Closer (a comment, a processing
    // instruction ...): up to the line's end, or through that ">" and then RangeAfter. A ">" closes only when
    // all of Closer stands before it on the same line. At a line break, that character's routine runs.
    void BlockProc(std::uint8_t Kind, std::string_view Closer, std::uint8_t RangeAfter);
    // A block carried over from an earlier line that ends with Closer (a C-style comment ...): at the line's
    // end the end-of-line token, else Kind up to the line's end or through Closer and then RangeAfter.
    void CloserBlockProc(std::uint8_t Kind, std::string_view Closer, std::uint8_t RangeAfter);
    // The rest on this line of such a block, taken into the current token: up to the line's end, or through
    // Closer and then RangeAfter. Takes at least the character at Run, which must not end the line.
    void ConsumeThroughCloser(std::string_view Closer, std::uint8_t RangeAfter);
    // A string on one line from the quote at Run through the next Quote. Unclosed, it ends before the line's
    // end, or takes a CR or LF it meets and stops there. Where BackslashEscapes, a backslash takes a following
    // Quote or backslash with it, so neither closes nor escapes.
    void QuotedProc(std::uint8_t Kind, char Quote, bool BackslashEscapes);
    // The rest of the line, up to a CR, LF or its end, as one token of Kind.
    void RestOfLineProc(std::uint8_t Kind);
    // The first of Forms (longer ones first) that stands at Run, or else the character at Run alone.
    void FormProc(std::uint8_t Kind, std::span<const std::string_view> Forms);

    std::uint8_t fTokenID = 0;
    std::uint8_t fRange = 0;
    int Run = 0;
    int fTokenPos = 0;
    int fLineNumber = 0;
    const char* fToIdent = nullptr;
    int fStringLen = 0;

private:
    // Creates the attributes of the table's rows, gives them their colours and style, maps their kinds and
    // roles, and makes their colours the defaults.
    void BuildAttributes(std::span<const TSrcAttributeSpec> Table);

    class TTableAttributeAccess;
    friend void PublishAttributes(TClass AClass, std::span<const TSrcAttributeSpec> Table);

    // The line being scanned, the scanner's own copy of what SetLine was handed.
    AnsiString fLineText;
    const char* fLine = "";
    // Where the copy's terminating zero stands: no routine reads beyond it.
    int fLineLen = 0;
    std::array<TScanProc, 256> fProcTable{};
    // In the order of the table's rows.
    std::vector<TSrcHighlighterAttributes*> fTableAttributes;
    std::vector<TSrcHighlighterAttributes*> fKindAttributes;
    std::array<TSrcHighlighterAttributes*, daSymbol + 1> fRoleAttributes{};
    TScannerShape fShape;
};

// Publishes a language's attributes, each as a read-only property of its class under the row's name.
void PublishAttributes(TClass AClass, std::span<const TSrcAttributeSpec> Table);
// Publishes the attributes and registers the class (once) among the highlighter classes; returns its index
// there. Called when the language's unit starts.
int RegisterScannerClass(TClass AClass, std::span<const TSrcAttributeSpec> Table);
