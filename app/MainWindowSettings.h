// The main window's settings: the editor settings with their dialog, applied to the current document's editor
// together with the auto-correction, the "Others setting" dialog and the exit question it switches on.
#pragma once

class TForm;
class TForm3;
class TSetting;
class TSrcAutoCorrect;
class TSrcEdit;

// The settings' components, fields of the main window.
struct TSettingsComponents {
    TForm3* Form3 = nullptr;
    TSetting* Setting = nullptr;
    TSrcAutoCorrect* AutoCorrect1 = nullptr;
};

class TMainWindowSettings {
public:
    // What the settings ask of the window.
    class THost {
    public:
        // The current document shown again, so its editor follows changed settings.
        virtual void RefreshCurrentDocument() = 0;

    protected:
        ~THost() = default;
    };

    TMainWindowSettings(TForm& Window, TSettingsComponents& Parts, THost& Host);
    TMainWindowSettings(const TMainWindowSettings&) = delete;
    TMainWindowSettings& operator=(const TMainWindowSettings&) = delete;

    // The auto-correction, made with the window.
    void CreateAutoCorrect();
    void CreateEditorDialog();
    void CreateOthersDialog();
    // The auto-correction pairs from "ini\replace.ini".
    void LoadAutoCorrections();

    // The stored editor settings applied to Editor, which the auto-correction then follows.
    void ApplyEditorSettings(TSrcEdit* Editor);
    // The "Editor Setting" dialog, then the current document's editor set after the file.
    void EditEditorSettings();
    void EditOthers();
    // False when the user, asked because the settings say so, does not want to exit.
    bool ExitConfirmed() const;

private:
    TForm& fWindow;
    TSettingsComponents& fParts;
    THost& fHost;
};
