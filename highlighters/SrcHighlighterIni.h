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

    AnsiString GetLanguageName() const override;
    AnsiString GetSampleSource() const override;

    TSrcHighlighterAttributes* CommentAttri() const noexcept { return fCommentAttri; }
    TSrcHighlighterAttributes* TextAttri() const noexcept { return fTextAttri; }
    TSrcHighlighterAttributes* SectionAttri() const noexcept { return fSectionAttri; }
    TSrcHighlighterAttributes* KeyAttri() const noexcept { return fKeyAttri; }
    TSrcHighlighterAttributes* NumberAttri() const noexcept { return fNumberAttri; }
    TSrcHighlighterAttributes* SpaceAttri() const noexcept { return fSpaceAttri; }
    TSrcHighlighterAttributes* StringAttri() const noexcept { return fStringAttri; }
    TSrcHighlighterAttributes* SymbolAttri() const noexcept { return fSymbolAttri; }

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

    TSrcHighlighterAttributes* fCommentAttri;
    TSrcHighlighterAttributes* fTextAttri;
    TSrcHighlighterAttributes* fSectionAttri;
    TSrcHighlighterAttributes* fKeyAttri;
    TSrcHighlighterAttributes* fNumberAttri;
    TSrcHighlighterAttributes* fSpaceAttri;
    TSrcHighlighterAttributes* fStringAttri;
    TSrcHighlighterAttributes* fSymbolAttri;
};
