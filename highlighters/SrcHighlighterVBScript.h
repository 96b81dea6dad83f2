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

    AnsiString GetLanguageName() const override;
    AnsiString GetSampleSource() const override;

    TSrcHighlighterAttributes* CommentAttri() const noexcept { return fCommentAttri; }
    TSrcHighlighterAttributes* IdentifierAttri() const noexcept { return fIdentifierAttri; }
    TSrcHighlighterAttributes* KeyAttri() const noexcept { return fKeyAttri; }
    TSrcHighlighterAttributes* NumberAttri() const noexcept { return fNumberAttri; }
    TSrcHighlighterAttributes* SpaceAttri() const noexcept { return fSpaceAttri; }
    TSrcHighlighterAttributes* StringAttri() const noexcept { return fStringAttri; }
    TSrcHighlighterAttributes* SymbolAttri() const noexcept { return fSymbolAttri; }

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

    TSrcHighlighterAttributes* fCommentAttri;
    TSrcHighlighterAttributes* fIdentifierAttri;
    TSrcHighlighterAttributes* fKeyAttri;
    TSrcHighlighterAttributes* fNumberAttri;
    TSrcHighlighterAttributes* fSpaceAttri;
    TSrcHighlighterAttributes* fStringAttri;
    TSrcHighlighterAttributes* fSymbolAttri;
};
