// The Python line scanner: keywords matched without regard to case, numbers, one-line strings, comments, and
// triple-quoted strings carried from line to line.
#pragma once

#include "highlighters/SrcHighlighterScanner.h"

class TSrcPythonHighlighter : public TSrcScannerHighlighter {
    QUILL_CLASS(TSrcPythonHighlighter, TSrcScannerHighlighter)

public:
    enum TPythonTokenKind : std::uint8_t {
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

    // 0 and 1 are never produced; colour files and stored lines keep the values below.
    enum TPythonRangeState : std::uint8_t {
        rsNone = 2,             // nothing open
        rsTripleApostrophe = 3, // inside a string opened by three single quotes
        rsTripleQuote = 4       // inside a string opened by three double quotes
    };

    explicit TSrcPythonHighlighter(TComponent* AOwner);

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

    void CommentProc();
    void NumberProc();
    void HexNumberProc();
    void StringProc();
    // ".", "<" and ">" and the two-character symbols they begin.
    void OperatorProc();
    void UnknownCharProc();
    // The rest of a triple-quoted string in the current range on this line.
    void TripleStringProc();
    // Up to the line's end, or through three Quotes in a row, which close the string.
    void ConsumeTripleString(char Quote);
};
