// The C++ highlighter's import of an installed C++ IDE's colours. Only the Win32 build has a registry;
// elsewhere no IDE version is found and nothing can be imported.
#include "highlighters/SrcHighlighterCpp.h"

#if defined(_WIN32)

#include "editor/SrcEditHighlighterRegistry.h"
#include "editor/SrcEditHighlighterSettings.h"

namespace {

// The versions of the IDE installed on this machine, one subkey each; false when the IDE is not installed.
bool ListIdeVersions(TStrings* Versions) {
    TBetterRegistry Reg;
    Reg.SetRootKey(HKEY_LOCAL_MACHINE);
    if (!Reg.OpenKeyReadOnly("\\SOFTWARE\\Borland\\C++Builder"))
        return false;
    Reg.GetKeyNames(Versions);
    Reg.CloseKey();
    return true;
}

} // namespace

void TSrcCppHighlighter::EnumUserSettings(TStrings* Settings) {
    ListIdeVersions(Settings);
}

bool TSrcCppHighlighter::UseUserSettings(int SettingIndex) {
    TStringList Versions;
    ListIdeVersions(&Versions);
    if (SettingIndex < 0 || SettingIndex >= Versions.Count())
        return false;
    const AnsiString Version = Versions[SettingIndex];
    const TCppIdeColorSource Source = CppIdeColorSource(Version);
    const TSrcImportedAttribute Imports[] = {{AsmAttri(), Source.OldStyle ? "Plain text" : "Assembler"},
                                             {CommentAttri(), "Comment"},
                                             {IdentifierAttri(), "Identifier"},
                                             {InvalidAttri(), "Illegal Char"},
                                             {KeyAttri(), "Reserved word"},
                                             {NumberAttri(), "Integer"},
                                             {FloatAttri(), "Float"},
                                             {HexAttri(), "Hex"},
                                             {OctalAttri(), "Octal"},
                                             {SpaceAttri(), "Whitespace"},
                                             {StringAttri(), "String"},
                                             {CharAttri(), "Character"},
                                             {SymbolAttri(), "Symbol"},
                                             {DirecAttri(), "Preprocessor"}};
    return ImportAttributes(Imports, [&](TSrcHighlighterAttributes& Attr, const AnsiString& IdeName) {
        return Attr.LoadFromIdeRegistry(HKEY_CURRENT_USER, Source.Key, CppIdeValueName(Version, IdeName),
                                        Source.OldStyle);
    });
}

#else

void TSrcCppHighlighter::EnumUserSettings(TStrings*) {}

bool TSrcCppHighlighter::UseUserSettings(int) {
    return false;
}

#endif
