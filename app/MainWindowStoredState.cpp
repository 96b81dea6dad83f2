// The main window's stored properties, recent files, favourites and tips.
#include "app/MainWindowStoredState.h"

#include "app/DataFiles.h"
#include "app/NamedComponents.h"
#include "app/ProgramFolder.h"
#include "controls/KitTipOfDay.h"
#include "platform/core/Files.h"
#include "platform/core/IniFiles.h"
#include "platform/win/ComCtrls.h"
#include "support/KitPlacemnt.h"
#include "support/KitProps.h"
#include "toolbars/UiExtItems.h"

namespace {

// Each under the key "Component_Property" of section "TMainForm"; entries whose component the window does
// not have are dropped when the list is bound.
constexpr const char* kStoredProperties[] = {
    "Language1.LanguageFile", "TabSet1.TabIndex",       "Notebook1.ActivePage",      "KitDirectoryListBox1.Height",
    "TBToolbar1.Visible",     "TBToolbar2.Visible",     "TBToolbar4.Visible",        "TBToolbar6.Visible",
    "TBToolWindow1.Visible",  "TBToolWindow2.Visible",  "UiSwitcher1.Theme",         "TBToolbar1.CurrentDock",
    "TBToolbar1.DockPos",     "TBToolbar1.DockRow",     "TBToolbar2.CurrentDock",    "TBToolbar2.DockRow",
    "TBToolbar2.DockPos",     "TBToolbar4.CurrentDock", "TBToolbar4.DockPos",        "TBToolbar4.DockRow",
    "TBToolbar6.CurrentDock", "TBToolbar6.DockPos",     "TBToolbar6.DockRow",        "TBToolWindow1.CurrentDock",
    "TBToolWindow1.DockPos",  "TBToolWindow1.DockRow",  "TBToolWindow2.CurrentDock", "TBToolWindow2.DockPos",
    "TBToolWindow2.DockRow",  "TBToolWindow1.Width",    "UiItem10.Checked",          "UiItem11.Checked",
    "UiItem12.Checked",       "UiItem13.Checked",       "UiItem15.Checked",          "UiItem16.Checked",
    "UiItem2.Checked",        "UiItem3.Checked",        "UiItem4.Checked",           "UiItem6.Checked",
    "UiItem7.Checked",        "UiItem8.Checked",        "UiItem9.Checked",           "CtlComboBox1.Items",
    "Panel1.Visible",         "KitTipOfDay1.Options",   "Menu.CurrentDock",          "Menu.DockPos",
    "Menu.DockRow",           "UiToolbar1.CurrentDock", "UiToolbar1.DockPos",        "UiToolbar1.DockRow",
    "FlatCheckBox1.Checked",
};

// Shared by RestorePlacement and SavePlacement, so that the list is read back from where it was
// written.
constexpr char kRecentFilesSection[] = "MRUList";

AnsiString FavouritesFile() {
    return ProgramFolder() + "ini\\bookmarks.ini";
}

} // namespace

// Only keeps the references. The calls then go in order: CreateTipsAndStorage makes the
// components, UseSettingsFile and BindStoredProperties set up the storage, and after that the
// storage's events run the restore and the save.
TMainWindowStoredState::TMainWindowStoredState(TForm& Window, TStoredStateComponents& Parts)
    : fWindow(Window), fParts(Parts) {}

// The tips show when the window first shows, and only once the user has asked for them at start (the stored
// options); the tips are loaded by then.
void TMainWindowStoredState::CreateTipsAndStorage() {
    // The stored property list names this component as "KitTipOfDay1.Options", so the two names
    // must match for the user's choice to come back.
    fParts.KitTipOfDay1 = Named<TKitTipOfDay>(&fWindow, "KitTipOfDay1");
    // A starting value, set before the stored options are restored over it.
    fParts.KitTipOfDay1->SetOptions({toShowWhenFormShown});
    fParts.FormStorage1 = Named<TKitFormStorage>(&fWindow, "FormStorage1");
}

void TMainWindowStoredState::LoadTips() {
    const AnsiString TipsFile = ProgramFolder() + "ini\\tips.ini";
    // Without the file nothing is loaded and no error is shown.
    if (FileExists(TipsFile))
        fParts.KitTipOfDay1->LoadFromFile(TipsFile);
}

void TMainWindowStoredState::ShowTips() {
    fParts.KitTipOfDay1->Execute();
}

void TMainWindowStoredState::UseSettingsFile() {
    // RestorePlacement opens the same file, so its test for a first start looks where the storage
    // keeps its section.
    fParts.FormStorage1->SetIniFileName(SettingsFile());
}

void TMainWindowStoredState::BindStoredProperties(TUiMRUList* RecentFiles) {
    // Kept because the two placement events use it later; the list must outlive them.
    fRecentFiles = RecentFiles;
    TStringList Properties;
    for (const char* Property : kStoredProperties)
        Properties.Add(Property);
    // Must come before the list is handed to the storage. An entry such as "TBToolbar6.Visible" is
    // dropped if the window has no TBToolbar6 at this point, and is then neither restored nor
    // saved.
    TidyStoredList(&fWindow, &Properties, TTidyDirection::FromForm);
    TKitFormStorage* Storage = fParts.FormStorage1;
    Storage->SetStoredProps(&Properties);
    // Recent files and favourites are not component properties in the list, so they travel with
    // the storage through these two events.
    Storage->OnRestorePlacement = {this, &TMainWindowStoredState::RestorePlacement};
    Storage->OnSavePlacement = {this, &TMainWindowStoredState::SavePlacement};
}

// Looked up by name at each call and not kept, so this class needs no link to the side panel that
// makes the tree.
TCustomTreeView* TMainWindowStoredState::FavouritesTree() const {
    return As<TCustomTreeView>(fWindow.FindComponent("ListBox1"));
}

void TMainWindowStoredState::RestorePlacement(TObject*) {
    const TIniFile Settings(SettingsFile());
    // A missing section means that no placement has been saved yet.
    fFirstStart = !Settings.SectionExists(fParts.FormStorage1->IniSection());
    fRecentFiles->LoadFromIni(Settings, kRecentFilesSection);
    // Set before the early return: a missing file counts as loaded, so the first save can create
    // it. Only a file that exists and fails to load turns this off.
    fFavouritesLoaded = true;
    TCustomTreeView* Tree = FavouritesTree();
    if (!Tree || !FileExists(FavouritesFile()))
        return;
    try {
        Tree->LoadFromFile(FavouritesFile());
    } catch (const Exception& E) {
        // The file is kept for the user to mend: writing the empty tree back would lose every favourite.
        fFavouritesLoaded = false;
        // The failure is reported and goes no further, so the rest of the window's start
        // continues.
        ReportDataFileFailure(FavouritesFile(), E);
    }
}

void TMainWindowStoredState::SavePlacement(TObject*) {
    TIniFile Settings(SettingsFile());
    // Written whatever happened to the favourites, since the recent files have no part in that
    // failure.
    fRecentFiles->SaveToIni(Settings, kRecentFilesSection);
    // The flag is also false if no restore ever ran, so an unfilled tree does not overwrite the
    // favourites file.
    if (TCustomTreeView* Tree = FavouritesTree(); Tree && fFavouritesLoaded)
        Tree->SaveToFile(FavouritesFile());
}
