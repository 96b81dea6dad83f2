// The main window's editor settings, auto-correction and "Others" settings.
#include "app/MainWindowSettings.h"

#include "app/AutoCorrectEditor.h"
#include "app/ColorSchemeDialog.h"
#include "app/EditorSettingsApply.h"
#include "app/EditorSettingsDialog.h"
#include "app/NamedComponents.h"
#include "app/OthersSettingsDialog.h"
#include "app/ProgramFolder.h"
#include "editor/SrcAutoCorrect.h"
#include "editor/SrcEdit.h"
#include "editor/SrcMacroRecorder.h"
#include "platform/core/IniFiles.h"
#include "platform/win/Dialogs.h"

// Makes the settings dialogs and editor helpers, applies the stored settings to an editor and
// decides whether exiting needs a question. The Create methods must run before the methods that
// use their components, which do not check the pointers; only the colour scheme dialog is made on
// demand. No dialog's result is looked at: the steps after ShowModal run however it was closed.
TMainWindowSettings::TMainWindowSettings(TForm& Window, TSettingsComponents& Parts, THost& Host)
    : fWindow(Window), fParts(Parts), fHost(Host) {}

void TMainWindowSettings::CreateAutoCorrect() {
    fParts.AutoCorrect1 = Named<TSrcAutoCorrect>(&fWindow, "AutoCorrect1");
    fParts.SrcMacroRecorder1 = Named<TSrcMacroRecorder>(&fWindow, "SrcMacroRecorder1");
}

void TMainWindowSettings::CreateEditorDialog() {
    fParts.Form3 = Named<TForm3>(&fWindow, "Form3");
}

void TMainWindowSettings::CreateOthersDialog() {
    fParts.Setting = new TSetting(&fWindow);
}

void TMainWindowSettings::CreateAutoCorrectEditor() {
    fParts.frmAutoCorrectEditor = new TfrmAutoCorrectEditor(&fWindow);
}

void TMainWindowSettings::LoadAutoCorrections() {
    fParts.AutoCorrect1->LoadFromIni(ProgramFolder() + "ini\\replace.ini", "Replace");
}

// The leading :: is needed because this method hides the free function of the same name. The
// window has one auto-correction and one macro recorder, so each call points both at Editor.
void TMainWindowSettings::ApplyEditorSettings(TSrcEdit* Editor) {
    ::ApplyEditorSettings(Editor, TIniFile(SettingsFile(), TIniReading::Once));
    fParts.AutoCorrect1->SetEditor(Editor);
    fParts.SrcMacroRecorder1->SetEditor(Editor);
}

void TMainWindowSettings::EditEditorSettings() {
    fParts.Form3->SettingsFile = SettingsFile();
    fParts.Form3->ShowModal();
    fHost.RefreshCurrentDocument();
}

void TMainWindowSettings::EditOthers() {
    fParts.Setting->ShowModal();
}

void TMainWindowSettings::EditColourSchemes() {
    if (!fParts.Form31)
        fParts.Form31 = new TForm31(&fWindow);
    fParts.Form31->ShowModal();
    fHost.RefreshCurrentDocument();
}

void TMainWindowSettings::EditAutoCorrections() {
    fParts.frmAutoCorrectEditor->ShowModal();
    LoadAutoCorrections();
}

// The question appears only when the stored value is exactly "True"; a missing key reads as
// "False" and exits unasked. Any answer but Yes keeps the program open.
bool TMainWindowSettings::ExitConfirmed() const {
    const TIniFile Settings(SettingsFile());
    return Settings.ReadString("TSetting", "FlatCheckBox1_Checked", "False") != "True" ||
           MessageDlg("Exit the Quillverse?", mtConfirmation, {mbYes, mbNo}) == mrYes;
}
