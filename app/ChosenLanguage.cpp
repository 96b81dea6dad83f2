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

TLanguage* MakeCaptionLanguage(TComponent* Window, std::initializer_list<const char*> Components) {
    auto* Language = new TLanguage(Window);
    Language->SetName("Language1");
    Language->Properties()->Add(Window->Name() + ".Caption");
    for (const char* Component : Components)
        Language->Properties()->Add(Window->Name() + "." + Component + ".Caption");
    return Language;
}

void TranslateFromChosenLanguage(TLanguage* Language) {
    Language->SetLanguageFile(TIniFile(SettingsFile()).ReadString("Language", "langfile", ""));
    TranslateAndTell(Language);
}
