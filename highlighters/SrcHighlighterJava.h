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

    TCharSet GetIdentChars() const override;
    AnsiString GetLanguageName() const override;
    AnsiString GetSampleSource() const override;

    TSrcHighlighterAttributes* CommentAttri() const noexcept { return fCommentAttri; }
    TSrcHighlighterAttributes* DocumentAttri() const noexcept { return fDocumentAttri; }
    TSrcHighlighterAttributes* IdentifierAttri() const noexcept { return fIdentifierAttri; }
    TSrcHighlighterAttributes* InvalidAttri() const noexcept { return fInvalidAttri; }
    TSrcHighlighterAttributes* KeyAttri() const noexcept { return fKeyAttri; }
    TSrcHighlighterAttributes* NumberAttri() const noexcept { return fNumberAttri; }
    TSrcHighlighterAttributes* SpaceAttri() const noexcept { return fSpaceAttri; }
    TSrcHighlighterAttributes* StringAttri() const noexcept { return fStringAttri; }
    TSrcHighlighterAttributes* SymbolAttri() const noexcept { return fSymbolAttri; }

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

    TSrcHighlighterAttributes* fCommentAttri;
    TSrcHighlighterAttributes* fDocumentAttri;
    TSrcHighlighterAttributes* fIdentifierAttri;
    TSrcHighlighterAttributes* fInvalidAttri;
    TSrcHighlighterAttributes* fKeyAttri;
    TSrcHighlighterAttributes* fNumberAttri;
    TSrcHighlighterAttributes* fSpaceAttri;
    TSrcHighlighterAttributes* fStringAttri;
    TSrcHighlighterAttributes* fSymbolAttri;
};
