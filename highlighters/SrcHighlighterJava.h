// The Java line scanner: case-sensitive reserved words, identifiers with '$' and Latin-1 letters, block and
// documentation comments carried from line to line, strings and character literals of one kind, and
// operators up to ">>>=".
#pragma once

#include "highlighters/SrcHighlighterScanner.h"

class TSrcJavaHighlighter : public TSrcScannerHighlighter {
    QUILL_CLASS(TSrcJavaHighlighter, TSrcScannerHighlighter)

public:
    enum TJavaTokenKind : std::uint8_t {
        tkComment,
        tkDocument,
        tkIdentifier,
        tkInvalidSymbol,
        tkKey,
        tkNull,
        tkNumber,
        tkSpace,
        tkString,
        tkSymbol,
        tkUnknown
    };

    enum TJavaRangeState : std::uint8_t {
        rsComment = 1,  // inside a block comment
        rsDocument = 2, // inside a documentation comment
        rsNone = 3      // nothing open
    };

    explicit TSrcJavaHighlighter(TComponent* AOwner);

    // The language's attributes, one row each.
    static std::span<const TSrcAttributeSpec> AttributeTable();

    TCharSet GetIdentChars() const override;
    AnsiString GetLanguageName() const override;
    AnsiString GetSampleSource() const override;
    TSrcHighlighterAttributes* CommentAttri() const noexcept { return KindAttribute(tkComment); }
    TSrcHighlighterAttributes* DocumentAttri() const noexcept { return KindAttribute(tkDocument); }
    TSrcHighlighterAttributes* IdentifierAttri() const noexcept { return KindAttribute(tkIdentifier); }
    TSrcHighlighterAttributes* InvalidAttri() const noexcept { return KindAttribute(tkInvalidSymbol); }
    TSrcHighlighterAttributes* KeyAttri() const noexcept { return KindAttribute(tkKey); }
    TSrcHighlighterAttributes* NumberAttri() const noexcept { return KindAttribute(tkNumber); }
    TSrcHighlighterAttributes* SpaceAttri() const noexcept { return KindAttribute(tkSpace); }
    TSrcHighlighterAttributes* StringAttri() const noexcept { return KindAttribute(tkString); }
    TSrcHighlighterAttributes* SymbolAttri() const noexcept { return KindAttribute(tkSymbol); }

protected:
    void ScanToken() override;

private:
    void MakeMethodTables();

    void NumberProc();
    void PointProc();
    void StringProc();
    void CharProc();
    void SlashProc();
    void InvalidSymbolProc();
    void OperatorProc();
    // A comment's text on a line it continues onto.
    void CommentProc();
    // The rest of a comment on this line: through its "*/", which closes it, or up to the line's end.
    void ConsumeComment();
    // A literal from its opening quote to the next Quote on the line; a backslash escapes the character after.
    void ConsumeQuoted(char Quote);
};
