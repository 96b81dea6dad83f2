// The INI line scanner: section headers, keys, values, comments, numbers and quoted strings. It has no
// keywords and no line state; most rules depend only on whether a token starts in the first column.
#pragma once

#include "highlighters/SrcHighlighterScanner.h"

class TSrcIniHighlighter : public TSrcScannerHighlighter {
    QUILL_CLASS(TSrcIniHighlighter, TSrcScannerHighlighter)

public:
    enum TIniTokenKind : std::uint8_t {
        tkComment,
        tkText,
        tkSection,
        tkKey,
        tkNull,
        tkNumber,
        tkSpace,
        tkString,
        tkSymbol
    };

    explicit TSrcIniHighlighter(TComponent* AOwner);

    // The language's attributes, one row each.
    static std::span<const TSrcAttributeSpec> AttributeTable();

    AnsiString GetLanguageName() const override;
    AnsiString GetSampleSource() const override;
    TSrcHighlighterAttributes* CommentAttri() const noexcept { return KindAttribute(tkComment); }
    TSrcHighlighterAttributes* TextAttri() const noexcept { return KindAttribute(tkText); }
    TSrcHighlighterAttributes* SectionAttri() const noexcept { return KindAttribute(tkSection); }
    TSrcHighlighterAttributes* KeyAttri() const noexcept { return KindAttribute(tkKey); }
    TSrcHighlighterAttributes* NumberAttri() const noexcept { return KindAttribute(tkNumber); }
    TSrcHighlighterAttributes* SpaceAttri() const noexcept { return KindAttribute(tkSpace); }
    TSrcHighlighterAttributes* StringAttri() const noexcept { return KindAttribute(tkString); }
    TSrcHighlighterAttributes* SymbolAttri() const noexcept { return KindAttribute(tkSymbol); }

private:
    void MakeMethodTables();

    bool InFirstColumn() const noexcept { return Run == 0; }
    // One character of a value, a token of its own.
    void TextProc();
    void SectionProc();
    void CommentProc();
    void NumberProc();
    void StringProc();
    // A key in the first column, else text.
    void KeyOrTextProc();
    void KeyProc();
};
