// The C and C++ line scanner: case-sensitive reserved words with compiler extensions, preprocessor lines and
// strings continued by a trailing backslash, character literals, five kinds of number, assembler statements
// and blocks carried as line states, and operators of up to three characters. Its colours can be imported
// from an installed C++ IDE's settings in the registry (Win32 only).
#pragma once

#include "highlighters/SrcHighlighterScanner.h"

class TSrcCppHighlighter : public TSrcScannerHighlighter {
    QUILL_CLASS(TSrcCppHighlighter, TSrcScannerHighlighter)

public:
    enum TCppTokenKind : std::uint8_t {
        tkAsm,
        tkComment,
        tkDirective,
        tkIdentifier,
        tkKey,
        tkNull,
        tkNumber,
        tkSpace,
        tkString,
        tkSymbol,
        tkUnknown,
        tkChar,
        tkFloat,
        tkHex,
        tkOctal
    };

    enum TCppRangeState : std::uint8_t {
        rsNone = 0,
        rsComment = 1,          // inside a block comment
        rsAsmComment = 2,       // inside a block comment within an assembler statement
        rsAsmBlockComment = 3,  // inside a block comment within an assembler block
        rsAsm = 4,              // inside an assembler statement
        rsAsmBlock = 5,         // inside an assembler block
        rsDirectiveComment = 7, // inside a block comment within a preprocessor directive
        rsString = 10,          // inside a string continued from the previous line
        rsDirective = 11        // inside a preprocessor directive continued from the previous line
    };

    explicit TSrcCppHighlighter(TComponent* AOwner);

    // The language's attributes, one row each.
    static std::span<const TSrcAttributeSpec> AttributeTable();

    TSrcHighlighterCapabilities GetCapabilities() const override;
    AnsiString GetLanguageName() const override;
    AnsiString GetSampleSource() const override;
    // The installed versions of the C++ IDE whose colours can be imported; the list is left alone when
    // there are none to list.
    void EnumUserSettings(TStrings* Settings) override;
    // Imports the colours of the installed version numbered SettingIndex; when any attribute fails, all
    // keep the colours they had and the result is false.
    bool UseUserSettings(int SettingIndex) override;
    TSrcHighlighterAttributes* AsmAttri() const noexcept { return KindAttribute(tkAsm); }
    TSrcHighlighterAttributes* CommentAttri() const noexcept { return KindAttribute(tkComment); }
    TSrcHighlighterAttributes* IdentifierAttri() const noexcept { return KindAttribute(tkIdentifier); }
    TSrcHighlighterAttributes* InvalidAttri() const noexcept { return KindAttribute(tkUnknown); }
    TSrcHighlighterAttributes* KeyAttri() const noexcept { return KindAttribute(tkKey); }
    TSrcHighlighterAttributes* NumberAttri() const noexcept { return KindAttribute(tkNumber); }
    TSrcHighlighterAttributes* CharAttri() const noexcept { return KindAttribute(tkChar); }
    TSrcHighlighterAttributes* FloatAttri() const noexcept { return KindAttribute(tkFloat); }
    TSrcHighlighterAttributes* HexAttri() const noexcept { return KindAttribute(tkHex); }
    TSrcHighlighterAttributes* OctalAttri() const noexcept { return KindAttribute(tkOctal); }
    TSrcHighlighterAttributes* SpaceAttri() const noexcept { return KindAttribute(tkSpace); }
    TSrcHighlighterAttributes* StringAttri() const noexcept { return KindAttribute(tkString); }
    TSrcHighlighterAttributes* SymbolAttri() const noexcept { return KindAttribute(tkSymbol); }
    TSrcHighlighterAttributes* DirecAttri() const noexcept { return KindAttribute(tkDirective); }

protected:
    void ScanToken() override;

private:
    void MakeMethodTables();

    void AsmIdentProc();
    void NumberProc();
    void PointProc();
    void StringProc();
    void CharProc();
    void DirectiveProc();
    void SlashProc();
    void OperatorProc();
    // Continuations of constructs begun on an earlier line.
    void CommentProc();
    void StringContinuationProc();
    void DirectiveContinuationProc();
    // The rest of a block comment on this line: through its "*/", which restores the state the comment
    // was opened in, or up to the line's end.
    void ConsumeComment();
    // The rest of a string on this line, from Run: through its closing quote, or up to the line's end,
    // where a final backslash continues it onto the next line.
    void ConsumeString();
    // The rest of a directive on this line, from Run: up to a comment, through a final backslash, or to
    // the line's end.
    void ConsumeDirective();
    // Whether a character of the number being scanned from fTokenPos to Run is in Chars.
    bool NumberHas(const TCharSet& Chars) const noexcept;

    bool fAsmStart = false;
};

// Where an installed C++ IDE version keeps its editor colours below HKEY_CURRENT_USER, and in which of the
// two imported layouts.
struct TCppIdeColorSource {
    AnsiString Key;
    bool OldStyle;
};
TCppIdeColorSource CppIdeColorSource(const AnsiString& Version);
// The name under which a version keeps the colours of the attribute it calls IdeName.
AnsiString CppIdeValueName(const AnsiString& Version, const AnsiString& IdeName);
