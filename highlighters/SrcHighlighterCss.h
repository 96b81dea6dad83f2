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

    AnsiString GetLanguageName() const override;
    AnsiString GetSampleSource() const override;

    TSrcHighlighterAttributes* CommentAttri() const noexcept { return fCommentAttri; }
    TSrcHighlighterAttributes* IdentifierAttri() const noexcept { return fIdentifierAttri; }
    TSrcHighlighterAttributes* KeyAttri() const noexcept { return fKeyAttri; }
    TSrcHighlighterAttributes* NumberAttri() const noexcept { return fNumberAttri; }
    TSrcHighlighterAttributes* SpaceAttri() const noexcept { return fSpaceAttri; }
    TSrcHighlighterAttributes* StringAttri() const noexcept { return fStringAttri; }
    TSrcHighlighterAttributes* SymbolAttri() const noexcept { return fSymbolAttri; }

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

    TSrcHighlighterAttributes* fCommentAttri;
    TSrcHighlighterAttributes* fIdentifierAttri;
    TSrcHighlighterAttributes* fKeyAttri;
    TSrcHighlighterAttributes* fNumberAttri;
    TSrcHighlighterAttributes* fSpaceAttri;
    TSrcHighlighterAttributes* fStringAttri;
    TSrcHighlighterAttributes* fSymbolAttri;
};
