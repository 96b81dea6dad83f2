// The main window's "Others" settings, its lock keys and its menu key shortcuts with the key manager.
#include "app/MainMenuCommands.h"
#include "app/ProgramFolder.h"
#include "app/Unit1.h"

#include "app/KeyState.h"
#include "app/MenuItemTree.h"
#include "app/NamedComponents.h"
#include "app/OthersSettingsDialog.h"
#include "app/ShortCutFile.h"
#include "platform/core/Files.h"
#include "platform/core/IniFiles.h"
#include "platform/win/ComCtrls.h"
#include "platform/win/Dialogs.h"
#include "toolbars/BarItem.h"
#include "toolbars/BarToolbar.h"
#include "toolbars/UiStatusBars.h"

#include <vector>

namespace {

// Shows the keyboard's four toggles in the status bar, opens the settings dialog and lets the user
// give menu items their own shortcuts. The menu items themselves hold the current shortcuts:
// LoadShortcuts puts the file's texts onto them, the Apply and Clear buttons change them, and
// SaveShortcuts writes them back. CreateSettingsArea finds TreeView2 by name, so the side panel
// has to be built before it runs. Without that tree the key manager's handlers do nothing.
constexpr TMenuCommand kSettingsMenuCommands[] = {
    {"Others", &TMainForm::OthersClick},
};

// The status bar's panels of the four toggles.
constexpr int kCapsPanel = 1;
constexpr int kScrollPanel = 2;
constexpr int kNumPanel = 3;
constexpr int kInsertPanel = 4;

AnsiString ShortCutsFile() {
    return ProgramFolder() + "ini\\shortcuts.ini";
}

} // namespace

// The span points into a constant array with static lifetime, so callers may keep it.
std::span<const TMenuCommand> SettingsMenuCommands() {
    return kSettingsMenuCommands;
}

void TMainForm::CreateSettingsArea() {
    Setting = new TSetting(this);

    KeyState = new TKeyState(this);
    KeyState->SetName("KeyState");
    KeyState->OnCapsLock = {this, &TMainForm::KeyStateCapsLock};
    KeyState->OnScrollLock = {this, &TMainForm::KeyStateScrollLock};
    KeyState->OnNumLock = {this, &TMainForm::KeyStateNumLock};
    KeyState->OnInsert = {this, &TMainForm::KeyStateInsert};
    // Comes after the four handlers are set, so that a notification sent from here finds them in
    // place.
    KeyState->NotifyAll();

    TreeView2 = As<TCustomTreeView>(FindComponent("TreeView2"));
    // Without the tree the buttons and HotKey1 are not created either, so code that uses HotKey1
    // has to check the tree first.
    if (!TreeView2)
        return;
    // The chosen node stays marked while the focus is in HotKey1, where the new combination is
    // typed.
    TreeView2->SetHideSelection(false);
    TreeView2->OnClick = {this, &TMainForm::TreeView2Click};
    TreeView2->OnChange = {this, &TMainForm::TreeView2SelectionChange};
    TWinControl* Page = TreeView2->Parent();
    auto* Bar = Placed<TToolBar>(this, "ToolBar7", Page, alBottom);
    Bar->SetFlat(true);
    Bar->SetShowCaptions(true);
    // Each row holds the address of a form field, so the loop can store the new button in it; the
    // handlers are bound afterwards through those fields.
    const std::pair<TToolButton**, const char*> Buttons[] = {{&ToolButton16, "Apply"}, {&ToolButton20, "Clear"}};
    for (const auto& [Field, Caption] : Buttons) {
        auto* Button = new TToolButton(this);
        Button->SetName(Field == &ToolButton16 ? "ToolButton16" : "ToolButton20");
        Button->SetHint(Caption);
        Button->SetCaption(Caption);
        Button->SetParent(Bar);
        *Field = Button;
    }
    ToolButton16->OnClick = {this, &TMainForm::ToolButton16Click};
    ToolButton20->OnClick = {this, &TMainForm::ToolButton20Click};
    HotKey1 = Placed<THotKey>(this, "HotKey1", Page, alBottom);
    // A bare key, or Shift with a key, is ordinary typing, so both count as invalid shortcuts.
    HotKey1->SetInvalidKeys({hcNone, hcShift});
    HotKey1->SetModifiers({});
    HotKey1->SetHotKey(0);
}

// ---- Others --------------------------------------------------------------------------------------------

void TMainForm::OthersClick(TObject*) {
    Setting->ShowModal();
}

// ---- Lock keys -----------------------------------------------------------------------------------------

namespace {

// The status bar comes with the view's parts; until it is there the toggles have no panel to show.
void ShowToggle(TComponent* Form, int PanelIndex, bool On) {
    auto* Bar = As<TUiCustomStatusBar>(Form->FindComponent("UiStatusBar1"));
    // Panel 4 needs a bar of at least five panels; on a shorter one that toggle is left out.
    if (Bar && PanelIndex < Bar->Panels()->Count())
        Bar->Panels()->Items(PanelIndex)->SetEnabled(On);
}

} // namespace

void TMainForm::KeyStateCapsLock(TObject*) {
    // The event brings only its sender, so the state is read back from KeyState.
    ShowToggle(this, kCapsPanel, KeyState->GetCapsLock());
}

void TMainForm::KeyStateScrollLock(TObject*) {
    ShowToggle(this, kScrollPanel, KeyState->GetScrollLock());
}

void TMainForm::KeyStateNumLock(TObject*) {
    ShowToggle(this, kNumPanel, KeyState->GetNumLock());
}

void TMainForm::KeyStateInsert(TObject*) {
    ShowToggle(this, kInsertPanel, KeyState->GetInsert());
}

// Brings each toggle to the state stored in the settings, then shows it. One table row carries all
// that differs between the toggles, so the loop has no special cases.
void TMainForm::ApplyStartLockStates() {
    struct TStartLock {
        const char* Key;
        const char* Default;
        bool (TKeyState::*Get)();
        void (TKeyState::*Set)(bool);
        int Panel;
    };
    static constexpr TStartLock Locks[] = {
        {"CheckBox6_Checked", "False", &TKeyState::GetCapsLock, &TKeyState::SetCapsLock, kCapsPanel},
        {"CheckBox7_Checked", "False", &TKeyState::GetScrollLock, &TKeyState::SetScrollLock, kScrollPanel},
        {"CheckBox5_Checked", "True", &TKeyState::GetNumLock, &TKeyState::SetNumLock, kNumPanel},
        {"CheckBox8_Checked", "False", &TKeyState::GetInsert, &TKeyState::SetInsert, kInsertPanel},
    };
    const TIniFile Settings(SettingsFile());
    for (const TStartLock& Lock : Locks) {
        // Only the exact text "True" means on. With no stored keys the defaults ask for Num Lock
        // on and the other three off.
        const bool Wanted = Settings.ReadString("TSetting", Lock.Key, Lock.Default) == "True";
        // The setter runs only on a difference, so a toggle already in the wanted state is not
        // touched.
        if ((KeyState->*Lock.Get)() != Wanted)
            (KeyState->*Lock.Set)(Wanted);
        // Shows what KeyState reports now, not the wanted value, and does so for unchanged toggles
        // too.
        ShowToggle(this, Lock.Panel, (KeyState->*Lock.Get)());
    }
}

// ---- Menu key shortcuts --------------------------------------------------------------------------------

void TMainForm::SaveShortcuts() {
    // The list is collected afresh from the whole menu, so lines for items that have left the menu
    // drop out of the file.
    std::vector<TShortCutLine> Lines;
    ForEachMenuItem(Menu->Items(), [&](TBarCustomItem* Item) {
        if (Item->ShortCut() != 0)
            Lines.push_back({Item->Name(), ShortCutToText(Item->ShortCut())});
    });
    SaveFileSafely(ShortCutsFile(), FormatShortCutFile(Lines));
}

void TMainForm::LoadShortcuts() {
    const AnsiString FileName = ShortCutsFile();
    if (!FileExists(FileName))
        return;
    const TShortCutFile File(LoadFileBytes(FileName));
    ForEachMenuItem(Menu->Items(), [&](TBarCustomItem* Item) {
        const AnsiString Text = File.TextOf(Item->Name());
        // An item without a text in the file keeps the shortcut it already has.
        if (!Text.empty())
            Item->SetShortCut(TextToShortCut(Text));
    });
}

void TMainForm::FillKeyManagerTree() {
    if (TreeView2)
        FillShortCutTree(TreeView2, Menu->Items());
}

TBarCustomItem* TMainForm::SelectedKeyItem() const {
    return TreeView2 ? MenuItemOfNode(TreeView2->Selected(), Menu) : nullptr;
}

// A combination held by another item moves to the selected one once the user agrees; no combination at all
// clears the selected item's shortcut.
void TMainForm::ToolButton16Click(TObject*) {
    if (!TreeView2 || !TreeView2->Selected())
        return;
    const TShortCut Key = HotKey1->HotKey();
    TBarCustomItem* Item = SelectedKeyItem();
    if (!Item) {
        // A node older than the menu: no item of today's menu is touched.
        SaveShortcuts();
        return;
    }
    // Applying an item's own combination again raises no question, because the holder is then the
    // item itself.
    if (TBarCustomItem* Holder = FindMenuItemByShortCut(Key, Menu); Holder && Holder != Item) {
        // Every answer but Yes leaves both items and the file as they were.
        if (MessageDlg("This key apply" + Holder->Caption() + "\r\nReapply?", mtConfirmation, {mbYes, mbNo}) != mrYes)
            return;
        // The old holder lets go first. If A holds Ctrl+K and B is selected, A ends with 0 and B
        // with Ctrl+K, so the two never share it.
        Holder->SetShortCut(0);
    }
    Item->SetShortCut(Key);
    SaveShortcuts();
}

void TMainForm::ToolButton20Click(TObject*) {
    if (!TreeView2 || !TreeView2->Selected())
        return;
    // A node with no matching menu item clears nothing, yet the file is still written from the
    // present menu.
    if (TBarCustomItem* Item = SelectedKeyItem())
        Item->SetShortCut(0);
    SaveShortcuts();
}

void TMainForm::TreeView2Click(TObject*) {
    // A node without a menu item leaves the combination in HotKey1 as it was.
    if (TBarCustomItem* Item = SelectedKeyItem())
        HotKey1->SetHotKey(Item->ShortCut());
}

// Selection changes made with the keyboard take the same path as a click, so HotKey1 follows both.
void TMainForm::TreeView2SelectionChange(TObject* Sender, TTreeNode*) {
    TreeView2Click(Sender);
}
