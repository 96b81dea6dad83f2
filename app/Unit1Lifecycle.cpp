// The main window's stored state: the properties its form storage keeps, the recent-files list and the
// favourites restored before the window shows and saved after the close was agreed, and the tips.
#include "app/ProgramFolder.h"
#include "app/Unit1.h"

#include "controls/KitTipOfDay.h"
#include "platform/core/Files.h"
#include "platform/core/IniFiles.h"
#include "platform/win/ComCtrls.h"
#include "support/KitPlacemnt.h"
#include "support/KitProps.h"
#include "toolbars/UiExtItems.h"
#include "toolbars/UiItems.h"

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

constexpr char kRecentFilesSection[] = "MRUList";

AnsiString FavouritesFile() {
    return ProgramFolder() + "ini\\bookmarks.ini";
}

} // namespace

void TMainForm::BuildRecentFiles() {
    MRUList = new TUiMRUList(this);
    MRUList->SetName("MRUList");
    MRUList->SetMaxItems(15);
    MRUList->SetPrefix("MRU");
    MRUList->SetHidePathExtension(false);
    MRUList->OnClick = {this, &TMainForm::MRUListClick};
    // The same entries in the File menu's Reopen submenu and in the Open button's drop-down.
    for (const char* Holder : {"Reopen1", "UiSubmenuItem2"}) {
        auto* Entries = new TUiMRUListItem(this);
        Entries->SetMRUList(MRUList);
        MenuItem(Holder)->Add(Entries);
    }
}

void TMainForm::FileMenuClick(TObject*) {
    MenuItem("Reopen1")->SetEnabled(MRUList->Items()->Count() > 0);
    MenuItem("UiSubmenuItem2")->SetEnabled(true);
}

// Bound once every component the list may name exists; the storage restores them before the window shows.
void TMainForm::BindStoredProperties() {
    TStringList Properties;
    for (const char* Property : kStoredProperties)
        Properties.Add(Property);
    TidyStoredList(this, &Properties, TTidyDirection::FromForm);
    FormStorage1->SetStoredProps(&Properties);
    FormStorage1->OnRestorePlacement = {this, &TMainForm::FormStorage1RestorePlacement};
    FormStorage1->OnSavePlacement = {this, &TMainForm::FormStorage1SavePlacement};
}

void TMainForm::LoadTips() {
    const AnsiString TipsFile = ProgramFolder() + "ini\\tips.ini";
    if (FileExists(TipsFile))
        KitTipOfDay1->LoadFromFile(TipsFile);
}

TCustomTreeView* TMainForm::FavouritesTree() const {
    return As<TCustomTreeView>(FindComponent("ListBox1"));
}

void TMainForm::FormStorage1RestorePlacement(TObject*) {
    MRUList->LoadFromIni(TIniFile(SettingsFile()), kRecentFilesSection);
    fFavouritesLoaded = true;
    TCustomTreeView* Tree = FavouritesTree();
    if (!Tree || !FileExists(FavouritesFile()))
        return;
    try {
        Tree->LoadFromFile(FavouritesFile());
    } catch (const Exception& E) {
        // The file is kept for the user to mend: writing the empty tree back would lose every favourite.
        fFavouritesLoaded = false;
        ReportDataFileFailure(FavouritesFile(), E);
    }
}

void TMainForm::FormStorage1SavePlacement(TObject*) {
    TIniFile Settings(SettingsFile());
    MRUList->SaveToIni(Settings, kRecentFilesSection);
    if (TCustomTreeView* Tree = FavouritesTree(); Tree && fFavouritesLoaded)
        Tree->SaveToFile(FavouritesFile());
}
