// The JavaScript line scanner: case-sensitive reserved words, object-model words and event-handler names,
// numbers with hexadecimal forms, strings in either quote, operators, and block comments carried from line
// to line.
#pragma once

#include "highlighters/SrcHighlighterScanner.h"

class TSrcJScriptHighlighter : public TSrcScannerHighlighter {
    QUILL_CLASS(TSrcJScriptHighlighter, TSrcScannerHighlighter)

public:
    enum TJScriptTokenKind : std::uint8_t {
        tkComment,
        tkIdentifier,
        tkKey,
        tkNull,
        tkNumber,
        tkSpace,
        tkString,
        tkSymbol,
        tkUnknown,
        tkNonReservedKey,
        tkEvent
    };

    enum TJScriptRangeState : std::uint8_t {
        rsNone,   // nothing open
        rsComment // inside a block comment
    };

    explicit TSrcJScriptHighlighter(TComponent* AOwner);

    AnsiString GetLanguageName() const override;
    AnsiString GetSampleSource() const override;

    TSrcHighlighterAttributes* CommentAttri() const noexcept { return fCommentAttri; }
    TSrcHighlighterAttributes* IdentifierAttri() const noexcept { return fIdentifierAttri; }
    TSrcHighlighterAttributes* KeyAttri() const noexcept { return fKeyAttri; }
    TSrcHighlighterAttributes* NonReservedKeyAttri() const noexcept { return fNonReservedKeyAttri; }
    TSrcHighlighterAttributes* EventAttri() const noexcept { return fEventAttri; }
    TSrcHighlighterAttributes* NumberAttri() const noexcept { return fNumberAttri; }
    TSrcHighlighterAttributes* SpaceAttri() const noexcept { return fSpaceAttri; }
    TSrcHighlighterAttributes* StringAttri() const noexcept { return fStringAttri; }
    TSrcHighlighterAttributes* SymbolAttri() const noexcept { return fSymbolAttri; }

protected:
    void ScanToken() override;

private:
    void MakeMethodTables();

    void NumberProc();
    void StringProc();
    void SlashProc();
    // An operator: the first of the character's longer forms that stands at Run, else the character alone.
    void OperatorProc();

    TSrcHighlighterAttributes* fCommentAttri;
    TSrcHighlighterAttributes* fIdentifierAttri;
    TSrcHighlighterAttributes* fKeyAttri;
    TSrcHighlighterAttributes* fNonReservedKeyAttri;
    TSrcHighlighterAttributes* fEventAttri;
    TSrcHighlighterAttributes* fNumberAttri;
    TSrcHighlighterAttributes* fSpaceAttri;
    TSrcHighlighterAttributes* fStringAttri;
    TSrcHighlighterAttributes* fSymbolAttri;
};
