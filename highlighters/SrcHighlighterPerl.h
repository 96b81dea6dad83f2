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

    // The language's attributes, one row each.
    static std::span<const TSrcAttributeSpec> AttributeTable();

    TCharSet GetIdentChars() const override;
    AnsiString GetLanguageName() const override;
    AnsiString GetSampleSource() const override;
    TSrcHighlighterAttributes* CommentAttri() const noexcept { return KindAttribute(tkComment); }
    TSrcHighlighterAttributes* IdentifierAttri() const noexcept { return KindAttribute(tkIdentifier); }
    TSrcHighlighterAttributes* InvalidAttri() const noexcept { return KindAttribute(tkUnknown); }
    TSrcHighlighterAttributes* KeyAttri() const noexcept { return KindAttribute(tkKey); }
    TSrcHighlighterAttributes* NumberAttri() const noexcept { return KindAttribute(tkNumber); }
    TSrcHighlighterAttributes* OperatorAttri() const noexcept { return KindAttribute(tkOperator); }
    TSrcHighlighterAttributes* PragmaAttri() const noexcept { return KindAttribute(tkPragma); }
    TSrcHighlighterAttributes* SpaceAttri() const noexcept { return KindAttribute(tkSpace); }
    TSrcHighlighterAttributes* StringAttri() const noexcept { return KindAttribute(tkString); }
    TSrcHighlighterAttributes* SymbolAttri() const noexcept { return KindAttribute(tkSymbol); }
    TSrcHighlighterAttributes* VariableAttri() const noexcept { return KindAttribute(tkVariable); }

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
};
