// Translating windows from the chosen language; problems of a language file are told once, not at every show.
#include "app/LangForms.h"

#include "app/Lang.h"
#include "app/Unit1.h"
#include "platform/core/IniFiles.h"

#include <set>

AnsiString MainSettingsFile() {
    return ProgramFolder() + "ini\\quillverse.ini";
}

void TranslateAndTell(TLanguage* Language) {
    static std::set<AnsiString> Told;
    try {
        Language->Translate();
    } catch (const ELanguageError& E) {
        if (Told.insert(AnsiUpperCase(Language->LanguageFile())).second)
            MessageDlg(E.Message(), mtWarning, {mbOK});
    }
}

void TranslateFromChosenLanguage(TLanguage* Language) {
    Language->SetLanguageFile(TIniFile(MainSettingsFile()).ReadString("Language", "langfile", ""));
    TranslateAndTell(Language);
}
