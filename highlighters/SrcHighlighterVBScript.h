// The VBScript line scanner: keywords in any case, numbers, strings and date literals, comments after a
// single quote, and symbols. Nothing carries from one line to the next.
#pragma once

#include "highlighters/SrcHighlighterScanner.h"

class TSrcVBScriptHighlighter : public TSrcScannerHighlighter {
    QUILL_CLASS(TSrcVBScriptHighlighter, TSrcScannerHighlighter)

public:
    enum TVBScriptTokenKind : std::uint8_t {
        tkComment,
        tkIdentifier,
        tkKey,
        tkNull,
        tkNumber,
        tkSpace,
        tkString,
        tkSymbol
    };

    explicit TSrcVBScriptHighlighter(TComponent* AOwner);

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

private:
    void MakeMethodTables();

    void NumberProc();
    void ApostropheProc();
    void StringProc();
    void DateProc();
    // The rest of a string or date literal after its opener: through the next Delimiter, or up to the line's
    // end, or through a line break character.
    void ConsumeThroughDelimiter(unsigned char Delimiter);
    void ComparisonProc();
};
