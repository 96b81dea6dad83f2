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

    // The language's attributes, one row each.
    static std::span<const TSrcAttributeSpec> AttributeTable();

    AnsiString GetLanguageName() const override;
    AnsiString GetSampleSource() const override;
    TSrcHighlighterAttributes* CommentAttri() const noexcept { return KindAttribute(tkComment); }
    TSrcHighlighterAttributes* IdentifierAttri() const noexcept { return KindAttribute(tkIdentifier); }
    TSrcHighlighterAttributes* KeyAttri() const noexcept { return KindAttribute(tkKey); }
    TSrcHighlighterAttributes* NonReservedKeyAttri() const noexcept { return KindAttribute(tkNonReservedKey); }
    TSrcHighlighterAttributes* EventAttri() const noexcept { return KindAttribute(tkEvent); }
    TSrcHighlighterAttributes* NumberAttri() const noexcept { return KindAttribute(tkNumber); }
    TSrcHighlighterAttributes* SpaceAttri() const noexcept { return KindAttribute(tkSpace); }
    TSrcHighlighterAttributes* StringAttri() const noexcept { return KindAttribute(tkString); }
    TSrcHighlighterAttributes* SymbolAttri() const noexcept { return KindAttribute(tkSymbol); }

protected:
    void ScanToken() override;

private:
    void MakeMethodTables();

    void NumberProc();
    void StringProc();
    void SlashProc();
    // An operator: the first of the character's longer forms that stands at Run, else the character alone.
    void OperatorProc();
};
