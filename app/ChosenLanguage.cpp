// Translating windows from the chosen language; problems of a language file are told once, not at every show.
#include "app/ChosenLanguage.h"

#include "app/Language.h"
#include "app/ProgramFolder.h"
#include "platform/core/IniFiles.h"
#include "platform/core/Strings.h"
#include "platform/win/Dialogs.h"

#include <set>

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
    Language->SetLanguageFile(TIniFile(SettingsFile()).ReadString("Language", "langfile", ""));
    TranslateAndTell(Language);
}
