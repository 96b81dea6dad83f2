// The Pascal highlighter's import of an installed IDE's colours. Only the Win32 build has a registry;
// elsewhere no IDE version is found and nothing can be imported.
#include "highlighters/SrcHighlighterPas.h"

#if defined(_WIN32)

#include "editor/SrcEditHighlighterRegistry.h"

void TSrcPasHighlighter::EnumUserSettings(TStrings* Settings) {
    Settings->Clear();
    TBetterRegistry Reg;
    Reg.SetRootKey(HKEY_LOCAL_MACHINE);
    if (Reg.OpenKeyReadOnly("\\SOFTWARE\\Borland\\Delphi"))
        Reg.GetKeyNames(Settings);
}

bool TSrcPasHighlighter::UseUserSettings(int SettingIndex) {
    TStringList Versions;
    EnumUserSettings(&Versions);
    if (SettingIndex < 0 || SettingIndex >= Versions.Count())
        return false;
    return UseIdeSettings(Versions[SettingIndex]);
}

bool TSrcPasHighlighter::UseIdeSettings(const AnsiString& Version) {
    return UseIdeSettings(
        Version, [](TSrcHighlighterAttributes& Attr, const AnsiString& Key, const AnsiString& Name, bool OldStyle) {
            return Attr.LoadFromIdeRegistry(HKEY_CURRENT_USER, Key, Name, OldStyle);
        });
}

#else

void TSrcPasHighlighter::EnumUserSettings(TStrings* Settings) {
    Settings->Clear();
}

bool TSrcPasHighlighter::UseUserSettings(int) {
    return false;
}

bool TSrcPasHighlighter::UseIdeSettings(const AnsiString&) {
    return false;
}

#endif
