// The Perl line scanner: a case-sensitive dictionary of keywords, word operators, pragma names and long names
// of special variables, the short special variables, numbers, strings and operators. Nothing spans lines.
#pragma once

#include "highlighters/SrcHighlighterScanner.h"

class TSrcPerlHighlighter : public TSrcScannerHighlighter {
    QUILL_CLASS(TSrcPerlHighlighter, TSrcScannerHighlighter)

public:
    enum TPerlTokenKind : std::uint8_t {
        tkComment,
        tkIdentifier,
        tkKey,
        tkNull,
        tkNumber,
        tkOperator,
        tkPragma,
        tkSpace,
        tkString,
        tkSymbol,
        tkUnknown,
        tkVariable
    };

    explicit TSrcPerlHighlighter(TComponent* AOwner);

    TCharSet GetIdentChars() const override;
    AnsiString GetLanguageName() const override;
    AnsiString GetSampleSource() const override;

    TSrcHighlighterAttributes* CommentAttri() const noexcept { return fCommentAttri; }
    TSrcHighlighterAttributes* IdentifierAttri() const noexcept { return fIdentifierAttri; }
    TSrcHighlighterAttributes* InvalidAttri() const noexcept { return fInvalidAttri; }
    TSrcHighlighterAttributes* KeyAttri() const noexcept { return fKeyAttri; }
    TSrcHighlighterAttributes* NumberAttri() const noexcept { return fNumberAttri; }
    TSrcHighlighterAttributes* OperatorAttri() const noexcept { return fOperatorAttri; }
    TSrcHighlighterAttributes* PragmaAttri() const noexcept { return fPragmaAttri; }
    TSrcHighlighterAttributes* SpaceAttri() const noexcept { return fSpaceAttri; }
    TSrcHighlighterAttributes* StringAttri() const noexcept { return fStringAttri; }
    TSrcHighlighterAttributes* SymbolAttri() const noexcept { return fSymbolAttri; }
    TSrcHighlighterAttributes* VariableAttri() const noexcept { return fVariableAttri; }

private:
    void MakeMethodTables();

    // Words, special variables, and the "%" and "x" that stand for operators.
    void WordProc();
    // Numbers, and the symbols that begin with ".".
    void NumberProc();
    void CommentProc();
    void DoubleQuoteProc();
    void ApostropheProc();
    // The operators of one or more characters.
    void OperatorProc();
    // A token of Kind, Length characters long.
    void Take(std::uint8_t Kind, int Length);

    TSrcHighlighterAttributes* fCommentAttri;
    TSrcHighlighterAttributes* fIdentifierAttri;
    TSrcHighlighterAttributes* fInvalidAttri;
    TSrcHighlighterAttributes* fKeyAttri;
    TSrcHighlighterAttributes* fNumberAttri;
    TSrcHighlighterAttributes* fOperatorAttri;
    TSrcHighlighterAttributes* fPragmaAttri;
    TSrcHighlighterAttributes* fSpaceAttri;
    TSrcHighlighterAttributes* fStringAttri;
    TSrcHighlighterAttributes* fSymbolAttri;
    TSrcHighlighterAttributes* fVariableAttri;
};
