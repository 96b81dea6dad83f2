// The CSS line scanner: property, descriptor and unit keywords (words may hold hyphens), numbers and
// hexadecimal colours, single-quoted strings, and block comments carried from line to line.
#pragma once

#include "highlighters/SrcHighlighterScanner.h"

class TSrcCssHighlighter : public TSrcScannerHighlighter {
    QUILL_CLASS(TSrcCssHighlighter, TSrcScannerHighlighter)

public:
    enum TCssTokenKind : std::uint8_t {
        tkComment,
        tkIdentifier,
        tkKey,
        tkNull,
        tkNumber,
        tkSpace,
        tkString,
        tkSymbol,
        tkUnknown
    };

    enum TCssRangeState : std::uint8_t {
        rsNone,   // nothing open
        rsComment // inside a block comment
    };

    explicit TSrcCssHighlighter(TComponent* AOwner);

    // The language's attributes, one row each.
    static std::span<const TSrcAttributeSpec> AttributeTable();

    AnsiString GetLanguageName() const override;
    AnsiString GetSampleSource() const override;
    TSrcHighlighterAttributes* CommentAttri() const noexcept { return KindAttribute(tkComment); }
    TSrcHighlighterAttributes* IdentifierAttri() const noexcept { return KindAttribute(tkIdentifier); }
    TSrcHighlighterAttributes* KeyAttri() const noexcept { return KindAttribute(tkKey); }
    TSrcHighlighterAttributes* NumberAttri() const noexcept { return KindAttribute(tkNumber); }
    TSrcHighlighterAttributes* SpaceAttri() const noexcept { return KindAttribute(tkSpace); }
    TSrcHighlighterAttributes* StringAttri() const noexcept { return KindAttribute(tkString); }
    TSrcHighlighterAttributes* SymbolAttri() const noexcept { return KindAttribute(tkSymbol); }

protected:
    void ScanToken() override;

private:
    void MakeMethodTables();

    void HashProc();
    void StringProc();
    void MinusProc();
    void SlashProc();
    void NumberProc();
    void BraceProc();
};
