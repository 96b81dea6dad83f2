// The main window's language: its translator and the paths a language file may change, the Language menu built
// from the language folder, and the choice of a language, stored in the settings file.
#pragma once

#include "platform/core/Types.h"

class TForm;
class TLanguage;
class TObject;

// The translator, a field of the main window.
struct TLanguageComponents {
    TLanguage* Language1 = nullptr;
};

class TMainWindowLanguage {
public:
    // What the language asks of the window.
    class THost {
    public:
        // The key manager's tree filled again with the menu's new captions.
        virtual void FillKeyManagerTree() = 0;

    protected:
        ~THost() = default;
    };

    TMainWindowLanguage(TForm& Window, TLanguageComponents& Parts, THost& Host);
    TMainWindowLanguage(const TMainWindowLanguage&) = delete;
    TMainWindowLanguage& operator=(const TMainWindowLanguage&) = delete;

    // The translator, with the paths of the window it may change.
    void CreateTranslator();
    // One Language item per file of the language folder.
    void FillLanguageMenu();
    void LanguaClick(TObject* Sender);
    // Makes the file of that name in the language folder the current language and stores its full path.
    void SelectLanguage(const AnsiString& FileName);
    // The language stored in the settings file applied, when there is one.
    void ApplyStoredLanguage();

private:
    TForm& fWindow;
    TLanguageComponents& fParts;
    THost& fHost;
};
