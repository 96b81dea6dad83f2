// The HTML line scanner: tags and their names, attributes and values, text, character references, comments
// and ASP blocks, with open tags, comments and blocks carried from line to line.
#pragma once

#include "highlighters/SrcHighlighterScanner.h"

class TSrcHTMLHighlighter : public TSrcScannerHighlighter {
    QUILL_CLASS(TSrcHTMLHighlighter, TSrcScannerHighlighter)

public:
    // Token kinds and range states are scoped to the class, as every language has its own of the same names.
    enum THtmlTokenKind : std::uint8_t {
        tkAmpersand,
        tkASP,
        tkComment,
        tkIdentifier,
        tkKey,
        tkNull,
        tkSpace,
        tkString,
        tkSymbol,
        tkText,
        tkUndefKey,
        tkValue
    };

    enum THtmlRangeState : std::uint8_t {
        rsAmpersand, // a recognised character reference starts at the current position
        rsASP,       // inside an ASP block, until "%>"
        rsComment,   // inside a comment, until "-->"
        rsKey,       // after "<": a tag name is expected
        rsParam,     // inside a tag, after its name
        rsText,      // text between tags
        rsUnused,    // never produced; behaves as rsParam
        rsValue      // after "=" inside a tag: an attribute value is expected
    };

    explicit TSrcHTMLHighlighter(TComponent* AOwner);

    // The language's attributes, one row each.
    static std::span<const TSrcAttributeSpec> AttributeTable();

    AnsiString GetLanguageName() const override;
    AnsiString GetSampleSource() const override;
    TSrcHighlighterAttributes* AndAttri() const noexcept { return KindAttribute(tkAmpersand); }
    TSrcHighlighterAttributes* ASPAttri() const noexcept { return KindAttribute(tkASP); }
    TSrcHighlighterAttributes* CommentAttri() const noexcept { return KindAttribute(tkComment); }
    TSrcHighlighterAttributes* IdentifierAttri() const noexcept { return KindAttribute(tkIdentifier); }
    TSrcHighlighterAttributes* KeyAttri() const noexcept { return KindAttribute(tkKey); }
    TSrcHighlighterAttributes* SpaceAttri() const noexcept { return KindAttribute(tkSpace); }
    TSrcHighlighterAttributes* SymbolAttri() const noexcept { return KindAttribute(tkSymbol); }
    TSrcHighlighterAttributes* TextAttri() const noexcept { return KindAttribute(tkText); }
    TSrcHighlighterAttributes* UndefKeyAttri() const noexcept { return KindAttribute(tkUndefKey); }
    TSrcHighlighterAttributes* ValueAttri() const noexcept { return KindAttribute(tkValue); }

protected:
    void ScanToken() override;
    void ClearPendingToken() override;

private:
    void MakeMethodTables();

    void TextProc();
    void AmpersandProc();
    void BraceOpenProc();
    void BraceCloseProc();
    void EqualProc();
    void StringProc();
    void IdentProc();
    void ASPProc();
    void CommentProc();
    // The index of the named reference at Run, -1 when none.
    int NamedReferenceAt() const noexcept;
    int fAndCode = -1;
};
