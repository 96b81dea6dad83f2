// The PHP line scanner: keywords in any case, "$" variables, single- and double-quoted strings and block
// comments carried from line to line, line comments, operators of several characters as one symbol, and the
// at sign shown as invalid. Every line is PHP: text outside PHP tags has no state of its own.
#pragma once

#include "highlighters/SrcHighlighterScanner.h"

class TSrcPHPHighlighter : public TSrcScannerHighlighter {
    QUILL_CLASS(TSrcPHPHighlighter, TSrcScannerHighlighter)

public:
    enum TPHPTokenKind : std::uint8_t {
        tkComment,
        tkIdentifier,
        tkInvalidSymbol,
        tkKey,
        tkNull,
        tkNumber,
        tkSpace,
        tkString,
        tkSymbol,
        tkUnknown,
        tkVariable
    };

    enum TPHPRangeState : std::uint8_t {
        rsNone,        // nothing open
        rsAposString,  // inside a single-quoted string
        rsQuoteString, // inside a double-quoted string
        rsComment      // inside a block comment
    };

    explicit TSrcPHPHighlighter(TComponent* AOwner);

    // The language's attributes, one row each.
    static std::span<const TSrcAttributeSpec> AttributeTable();

    AnsiString GetLanguageName() const override;
    AnsiString GetSampleSource() const override;
    TSrcHighlighterAttributes* CommentAttri() const noexcept { return KindAttribute(tkComment); }
    TSrcHighlighterAttributes* IdentifierAttri() const noexcept { return KindAttribute(tkIdentifier); }
    TSrcHighlighterAttributes* InvalidSymbolAttri() const noexcept { return KindAttribute(tkInvalidSymbol); }
    TSrcHighlighterAttributes* KeyAttri() const noexcept { return KindAttribute(tkKey); }
    TSrcHighlighterAttributes* NumberAttri() const noexcept { return KindAttribute(tkNumber); }
    TSrcHighlighterAttributes* SpaceAttri() const noexcept { return KindAttribute(tkSpace); }
    TSrcHighlighterAttributes* StringAttri() const noexcept { return KindAttribute(tkString); }
    TSrcHighlighterAttributes* SymbolAttri() const noexcept { return KindAttribute(tkSymbol); }
    TSrcHighlighterAttributes* VariableAttri() const noexcept { return KindAttribute(tkVariable); }

protected:
    void ScanToken() override;

private:
    void MakeMethodTables();

    void NumberProc();
    void VariableProc();
    void SlashProc();
    void LineCommentProc();
    void OperatorProc();
    void AtSignProc();
    void UnknownCharProc();
    void AposStringProc();
    void QuoteStringProc();
    // The first line of a string: a backslash before Quote or before another backslash escapes it.
    void StringProc(char Quote, TPHPRangeState OpenRange);
    void AposStringRangeProc();
    void QuoteStringRangeProc();
    void CommentRangeProc();
    // A construct open since an earlier line, up to the line's end or through Closer.
    void ContinueThrough(TPHPTokenKind Kind, std::string_view Closer);
    void OneChar(TPHPTokenKind Kind);
};
