// The main window's settings: the editor settings with their dialog, applied to the current document's editor
// together with the auto-correction, the "Others setting" dialog and the exit question it switches on.
#pragma once

class TForm;
class TForm3;
class TForm31;
class TSrcMacroRecorder;
class TfrmAutoCorrectEditor;
class TSetting;
class TSrcAutoCorrect;
class TSrcEdit;

// The settings' components, fields of the main window.
struct TSettingsComponents {
    TForm3* Form3 = nullptr;
    TSetting* Setting = nullptr;
    TSrcAutoCorrect* AutoCorrect1 = nullptr;
    // The keyboard macros (Ctrl+Shift+R records, Ctrl+Shift+P plays back) of the current document's editor.
    TSrcMacroRecorder* SrcMacroRecorder1 = nullptr;
    // Made when first asked for: its colour boxes make its windows at once, about 900 requests to Wine's server
    // at start-up for a dialog few open.
    TForm31* Form31 = nullptr;
    TfrmAutoCorrectEditor* frmAutoCorrectEditor = nullptr;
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

    // The auto-correction and the macro recorder, made with the window.
    void CreateAutoCorrect();
    void CreateEditorDialog();
    void CreateOthersDialog();
    void CreateAutoCorrectEditor();
    // The auto-correction pairs from "ini\replace.ini".
    void LoadAutoCorrections();

    // The stored editor settings applied to Editor, which the auto-correction and the macro recorder then follow.
    void ApplyEditorSettings(TSrcEdit* Editor);
    // The "Editor Setting" dialog, then the current document's editor set after the file.
    void EditEditorSettings();
    void EditOthers();
    // The "Color Scheme" dialog, then the current document's editor set after the file whatever closed it.
    void EditColourSchemes();
    // The auto-correction editor, which writes the pairs as it closes; then they are read again.
    void EditAutoCorrections();
    // False when the user, asked because the settings say so, does not want to exit.
    bool ExitConfirmed() const;

private:
    TForm& fWindow;
    TSettingsComponents& fParts;
    THost& fHost;
};
