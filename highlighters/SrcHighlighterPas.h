// The Object Pascal line scanner: keywords by language version, package and context (property declarations
// and exports clauses), numbers, strings, character codes, comments and directives carried from line to
// line, and inline assembler blocks; and the import of an installed IDE's colour settings.
#pragma once

#include "highlighters/SrcHighlighterScanner.h"

#include <functional>

enum TDelphiVersion : std::uint8_t { dvDelphi1, dvDelphi2, dvDelphi3, dvDelphi4, dvDelphi5, dvDelphi6 };
QUILL_ENUM(TDelphiVersion, "dvDelphi1", "dvDelphi2", "dvDelphi3", "dvDelphi4", "dvDelphi5", "dvDelphi6");

class TSrcPasHighlighter : public TSrcScannerHighlighter {
    QUILL_CLASS(TSrcPasHighlighter, TSrcScannerHighlighter)

public:
    enum TPasTokenKind : std::uint8_t {
        tkAsm,
        tkComment,
        tkIdentifier,
        tkKey,
        tkNull,
        tkNumber,
        tkSpace,
        tkString,
        tkSymbol,
        tkUnknown,
        tkFloat,
        tkHex,
        tkDirective,
        tkChar
    };

    // 0 is never produced.
    enum TPasRangeState : std::uint8_t {
        rsAnsi = 1, // inside a "(*" comment
        rsAnsiAsm,  // inside a "(*" comment within an asm block
        rsAsm,      // inside an asm block
        rsBor,      // inside a "{" comment
        rsBorAsm,   // inside a "{" comment within an asm block
        rsProperty, // inside a property declaration
        rsExports,  // inside an exports clause
        rsUnknown   // nothing open
    };

    explicit TSrcPasHighlighter(TComponent* AOwner);

    // The language's attributes, one row each.
    static std::span<const TSrcAttributeSpec> AttributeTable();

    AnsiString GetLanguageName() const override;
    AnsiString GetSampleSource() const override;
    bool IsFilterStored() const override;
    TSrcHighlighterCapabilities GetCapabilities() const override;

    // The installed IDE versions whose colours UseUserSettings can import (none without a registry).
    void EnumUserSettings(TStrings* Settings) override;
    bool UseUserSettings(int SettingIndex) override;

    // Where an IDE version keeps its editor colours, and whether in the older single-string layout.
    struct TIdeSettingsKey {
        AnsiString Key;
        bool OldStyle;
    };
    static TIdeSettingsKey IdeSettingsKey(const AnsiString& Version);
    // Reads one attribute's colours: the attribute, the key, the attribute's name there, the older layout.
    using TIdeAttributeLoader = std::function<bool(TSrcHighlighterAttributes& Attr, const AnsiString& Key,
                                                   const AnsiString& Name, bool OldStyle)>;
    // Imports one IDE version's colours through Load. On failure every attribute is as it was.
    bool UseIdeSettings(const AnsiString& Version, const TIdeAttributeLoader& Load);
    // Imports one IDE version's colours from the current user's registry; false without a registry.
    bool UseIdeSettings(const AnsiString& Version);

    bool D4syntax() const noexcept { return fD4syntax; }
    TDelphiVersion DelphiVersion() const noexcept { return fDelphiVersion; }
    void SetDelphiVersion(TDelphiVersion Value);
    bool PackageSource() const noexcept { return fPackageSource; }
    void SetPackageSource(bool Value);
    TSrcHighlighterAttributes* AsmAttri() const noexcept { return KindAttribute(tkAsm); }
    TSrcHighlighterAttributes* CommentAttri() const noexcept { return KindAttribute(tkComment); }
    TSrcHighlighterAttributes* DirectiveAttri() const noexcept { return KindAttribute(tkDirective); }
    TSrcHighlighterAttributes* IdentifierAttri() const noexcept { return KindAttribute(tkIdentifier); }
    TSrcHighlighterAttributes* KeyAttri() const noexcept { return KindAttribute(tkKey); }
    TSrcHighlighterAttributes* NumberAttri() const noexcept { return KindAttribute(tkNumber); }
    TSrcHighlighterAttributes* FloatAttri() const noexcept { return KindAttribute(tkFloat); }
    TSrcHighlighterAttributes* HexAttri() const noexcept { return KindAttribute(tkHex); }
    TSrcHighlighterAttributes* SpaceAttri() const noexcept { return KindAttribute(tkSpace); }
    TSrcHighlighterAttributes* StringAttri() const noexcept { return KindAttribute(tkString); }
    TSrcHighlighterAttributes* CharAttri() const noexcept { return KindAttribute(tkChar); }
    TSrcHighlighterAttributes* SymbolAttri() const noexcept { return KindAttribute(tkSymbol); }

protected:
    void ScanToken() override;

private:
    void MakeMethodTables();

    // Whether keyword Index of the language's list counts in the current version, package mode and state.
    bool KeywordApplies(int Index) const noexcept;
    void WordProc();
    void NumberProc();
    void HexProc();
    void CharCodeProc();
    void StringProc();
    void BraceOpenProc();
    void RoundOpenProc();
    void SlashProc();
    void SemicolonProc();
    // ":", ">", "<", "@" and ".": the character, and one of those its entry lists when it follows.
    void PairedSymbolProc();
    // The part on this line of a comment closed by Closer, as Kind; when closed, the state leaves the
    // comment for the asm block or for none.
    void CommentPart(std::uint8_t Kind, std::string_view Closer);
    void BorProc();
    void AnsiProc();

    bool fAsmStart = false;
    bool fD4syntax = true;
    TDelphiVersion fDelphiVersion = dvDelphi6;
    bool fPackageSource = true;
};
