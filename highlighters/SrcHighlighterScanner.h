// What every language line scanner shares: the scan position over a zero-terminated line, dispatch of a
// token's first character through a routine table, keyword lookup by word hash, the common scanner routines
// and the attribute names all languages draw from.
#pragma once

#include "editor/SrcEditHighlighter.h"

#include <array>
#include <cassert>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// Display names of attributes (also their sections in colour files), shared by the languages.
namespace SrcAttrName {
constexpr const char* Asp = "Asp";
constexpr const char* Comment = "Comment";
constexpr const char* EscapeAmpersand = "Escape ampersand";
constexpr const char* Identifier = "Identifier";
constexpr const char* ReservedWord = "Reserved word";
constexpr const char* Space = "Space";
constexpr const char* Symbol = "Symbol";
constexpr const char* Text = "Text";
constexpr const char* UnknownWord = "Unknown word";
constexpr const char* Value = "Value";
} // namespace SrcAttrName

// A word's share of the hash per character value.
using TSrcHashWeights = std::array<int, 256>;

// The usual weights: letters by their upper-case code minus 64 (A and a weigh 1), '_' 31, all else 0.
TSrcHashWeights StandardHashWeights() noexcept;
// The usual identifier characters: '0'..'9', 'A'..'Z', '_', 'a'..'z'.
TCharSet StandardIdentifierChars() noexcept;

struct TSrcKeyword {
    std::string_view Word;
    std::uint8_t Kind;
};

// Keywords grouped by the hash their language gives them: a word costs one lookup by hash and a few
// comparisons guarded by length. Hashes outside 0..Size-1 never index the table.
class TSrcKeywordTable {
public:
    enum class TCase : std::uint8_t { Insensitive, Sensitive };
    using THashFunc = int (*)(const char* Word, int& Length);

    // Weights compare characters in a case-insensitive language: two characters match when they weigh
    // the same. A sensitive language compares character codes.
    TSrcKeywordTable(int Size, std::span<const TSrcKeyword> Keywords, THashFunc Hash, const TSrcHashWeights& Weights,
                     TCase Case);

    int Size() const noexcept { return static_cast<int>(fBuckets.size()); }
    // The kind of the first keyword of hash Hash that Word (Length characters) matches; NoMatch when none.
    int Find(int Hash, const char* Word, int Length, int NoMatch) const noexcept;

private:
    bool Matches(std::string_view Keyword, const char* Word) const noexcept;

    std::vector<std::vector<TSrcKeyword>> fBuckets;
    const TSrcHashWeights& fWeights;
    TCase fCase;
};

// The base of the language scanners. A language fills the routine table in its constructor, says which
// token kind ends a line and which attribute each kind shows in, and overrides ScanToken where a range
// state continues a construct begun on an earlier line.
class TSrcScannerHighlighter : public TSrcCustomHighlighter {
    QUILL_CLASS(TSrcScannerHighlighter, TSrcCustomHighlighter)

public:
    bool GetEol() const override;
    AnsiString GetToken() const override;
    TSrcHighlighterAttributes* GetTokenAttribute() const override;
    int GetTokenKind() const override;
    int GetTokenPos() const override;
    void Next() override;
    void SetLine(const AnsiString& NewValue, int LineNumber) override;
    TSrcRangeState GetRange() const override;
    void SetRange(TSrcRangeState Value) override;
    void ResetRange() override;
    TCharSet GetIdentChars() const override;

protected:
    using TScanProc = void (TSrcScannerHighlighter::*)();

    // Languages without constructs that span lines pass no initial range and keep range 0 throughout.
    struct TScannerShape {
        std::uint8_t TokenKindCount;
        std::uint8_t EolKind;
        std::uint8_t SpaceKind;
        std::uint8_t SymbolKind;
        std::uint8_t UnknownKind;
        bool HasRange;
        std::uint8_t InitialRange;
        // A TAB ends a run of blanks instead of joining it.
        bool TabEndsSpace = false;
    };

    TSrcScannerHighlighter(TComponent* AOwner, const TScannerShape& Shape);

    // Entry Ch of the routine table. Routines are methods of the language class.
    template <class T> void SetProc(unsigned char Ch, void (T::*Proc)()) {
        fProcTable[Ch] = static_cast<TScanProc>(Proc);
    }
    template <class T> void SetProcs(const TCharSet& Chars, void (T::*Proc)()) {
        for (int Ch = 0; Ch < 256; ++Ch)
            if (Chars.Contains(static_cast<unsigned char>(Ch)))
                SetProc(static_cast<unsigned char>(Ch), Proc);
    }
    // NUL, CR, LF, blanks and control characters to the common routines, everything else to UnknownProc.
    void SetCommonProcs();
    void SetKindAttribute(std::uint8_t Kind, TSrcHighlighterAttributes* Attr);
    // Creates an attribute, gives it its colours and adds it to the attribute list.
    TSrcHighlighterAttributes* CreateAttribute(const char* Name, TColor Foreground = clNone, TColor Background = clNone,
                                               TFontStyles Style = {});

    // Called by Next with fTokenPos set; the default runs the routine of the character at Run.
    virtual void ScanToken();
    void ScanCurrentChar() { (this->*fProcTable[Current()])(); }

    // The character at index I of the line. Scanners read at most up to the terminating zero.
    unsigned char At(int I) const noexcept {
        assert(I >= 0 && I <= fLineLen && "scanner read past the end of the line");
        return static_cast<unsigned char>(fLine[I]);
    }
    unsigned char Current() const noexcept { return At(Run); }
    const char* LinePtr(int I) const noexcept { return fLine + I; }
    // Whether the text at Run starts with S (compared exactly); never reads beyond the line's end.
    bool LookingAt(std::string_view S, int Offset = 0) const noexcept;

    // The kind of the word at Run through Table: OutOfTableKind when its hash has no entry, NoMatchKind when
    // no keyword of its hash matches. Leaves the word in fToIdent and fStringLen.
    int IdentKind(const TSrcKeywordTable& Table, TSrcKeywordTable::THashFunc Hash, int OutOfTableKind,
                  int NoMatchKind) noexcept;

    void NullProc();
    void CRProc();
    void LFProc();
    void SpaceProc();
    void SymbolProc();
    // One character, two when it leads a double-byte character whose second byte is on the line.
    void UnknownProc();

    std::uint8_t fTokenID = 0;
    std::uint8_t fRange = 0;
    int Run = 0;
    int fTokenPos = 0;
    int fLineNumber = 0;
    const char* fToIdent = nullptr;
    int fStringLen = 0;

private:
    const char* fLine = "";
    int fLineLen = 0;
    std::array<TScanProc, 256> fProcTable{};
    std::vector<TSrcHighlighterAttributes*> fKindAttributes;
    TScannerShape fShape;
};
