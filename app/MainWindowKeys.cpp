// The main window's lock keys and menu key shortcuts with the key manager.
#include "app/MainWindowKeys.h"

#include "app/KeyState.h"
#include "app/MenuItemTree.h"
#include "app/NamedComponents.h"
#include "app/ProgramFolder.h"
#include "app/ShortCutFile.h"
#include "platform/core/Files.h"
#include "platform/core/IniFiles.h"
#include "platform/core/ShortCuts.h"
#include "platform/win/ComCtrls.h"
#include "platform/win/Dialogs.h"
#include "platform/win/Forms.h"
#include "toolbars/BarToolbar.h"
#include "toolbars/UiStatusBars.h"

#include <vector>

namespace {

// The status bar's panels of the four toggles.
constexpr int kCapsPanel = 1;
constexpr int kScrollPanel = 2;
constexpr int kNumPanel = 3;
constexpr int kInsertPanel = 4;

AnsiString ShortCutsFile() {
    return ProgramFolder() + "ini\\shortcuts.ini";
}

} // namespace

TMainWindowKeys::TMainWindowKeys(TForm& Window, TKeyComponents& Parts) : fWindow(Window), fParts(Parts) {}

void TMainWindowKeys::Create() {
    TKeyState* Keys = Named<TKeyState>(&fWindow, "KeyState");
    // The four handlers read the state through this field, so it is filled before any event can
    // reach them.
    fParts.KeyState = Keys;
    Keys->OnCapsLock = {this, &TMainWindowKeys::KeyStateCapsLock};
    Keys->OnScrollLock = {this, &TMainWindowKeys::KeyStateScrollLock};
    Keys->OnNumLock = {this, &TMainWindowKeys::KeyStateNumLock};
    Keys->OnInsert = {this, &TMainWindowKeys::KeyStateInsert};
    // Comes before the tree lookup, so the lock keys work even in a window without the key
    // manager's tree.
    Keys->NotifyAll();

    TCustomTreeView* Tree = As<TCustomTreeView>(fWindow.FindComponent("TreeView2"));
    fParts.TreeView2 = Tree;
    // Without the tree the buttons and the hot key box are not made and their fields stay null;
    // the methods that use them test TreeView2 first.
    if (!Tree)
        return;
    Tree->SetHideSelection(false);
    Tree->OnClick = {this, &TMainWindowKeys::TreeView2Click};
    Tree->OnChange = {this, &TMainWindowKeys::TreeView2SelectionChange};
    // The buttons and the hot key box go on the page that holds the tree, so the tree must already
    // have its parent.
    TWinControl* Page = Tree->Parent();
    auto* Bar = Placed<TToolBar>(&fWindow, "ToolBar7", Page, alBottom);
    Bar->SetFlat(true);
    Bar->SetShowCaptions(true);
    const auto NewButton = [&](const char* Name, const char* Caption, void (TMainWindowKeys::*Handler)(TObject*)) {
        auto* Button = Named<TToolButton>(&fWindow, Name);
        Button->SetHint(Caption);
        Button->SetCaption(Caption);
        Button->SetParent(Bar);
        Button->OnClick = {this, Handler};
        return Button;
    };
    fParts.ToolButton16 = NewButton("ToolButton16", "Apply", &TMainWindowKeys::ToolButton16Click);
    fParts.ToolButton20 = NewButton("ToolButton20", "Clear", &TMainWindowKeys::ToolButton20Click);
    THotKey* Key = Placed<THotKey>(&fWindow, "HotKey1", Page, alBottom);
    fParts.HotKey1 = Key;
    Key->SetInvalidKeys({hcNone, hcShift});
    // Windows adds these modifiers to a combination listed as invalid, here a bare key or one with
    // Shift alone. The empty set adds nothing, so such a key is not turned into a different
    // combination.
    Key->SetModifiers({});
    Key->SetHotKey(0);
}

// Looked up afresh on each call and null while no "Menu" component exists. Saving, loading and
// filling the tree use the result unchecked, so the menu has to be built before them.
TBarCustomToolbar* TMainWindowKeys::MenuBar() const {
    return As<TBarCustomToolbar>(fWindow.FindComponent("Menu"));
}

// ---- Lock keys -----------------------------------------------------------------------------------------

// The status bar comes with the view's parts; until it is there the toggles have no panel to show.
void TMainWindowKeys::ShowToggle(int PanelIndex, bool On) const {
    auto* Bar = As<TUiCustomStatusBar>(fWindow.FindComponent("UiStatusBar1"));
    // Panels are counted from 0: a bar with four panels still shows Num Lock at index 3, while
    // Insert at index 4 is skipped.
    if (Bar && PanelIndex < Bar->Panels()->Count())
        Bar->Panels()->Items(PanelIndex)->SetEnabled(On);
}

// Like its three siblings, this handler is not told the new state but asks KeyState for it, so it
// can be called at any time after Create to refresh its panel.
void TMainWindowKeys::KeyStateCapsLock(TObject*) {
    ShowToggle(kCapsPanel, fParts.KeyState->GetCapsLock());
}

void TMainWindowKeys::KeyStateScrollLock(TObject*) {
    ShowToggle(kScrollPanel, fParts.KeyState->GetScrollLock());
}

void TMainWindowKeys::KeyStateNumLock(TObject*) {
    ShowToggle(kNumPanel, fParts.KeyState->GetNumLock());
}

void TMainWindowKeys::KeyStateInsert(TObject*) {
    ShowToggle(kInsertPanel, fParts.KeyState->GetInsert());
}

// Lets the panels catch up with toggles that changed, or were first reported, while there was no
// status bar. Before Create it does nothing.
void TMainWindowKeys::NotifyLockKeys() {
    if (fParts.KeyState)
        fParts.KeyState->NotifyAll();
}

void TMainWindowKeys::ApplyStartLockStates() {
    // Member pointers let one loop serve the four toggles; each row ties a settings key and its
    // default to the matching getter, setter and panel.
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
    // Used without a null test, so Create must have run.
    TKeyState* Keys = fParts.KeyState;
    for (const TStartLock& Lock : Locks) {
        // Any text other than "True" means off. With no CheckBox5_Checked entry the default "True"
        // applies, so Num Lock is turned on; the other three default to off.
        const bool Wanted = Settings.ReadString("TSetting", Lock.Key, Lock.Default) == "True";
        if ((Keys->*Lock.Get)() != Wanted)
            (Keys->*Lock.Set)(Wanted);
        // Reads the state back instead of showing Wanted, so the panel tells what the key really
        // is, whether or not it was just set.
        ShowToggle(Lock.Panel, (Keys->*Lock.Get)());
    }
}

// ---- Menu key shortcuts --------------------------------------------------------------------------------

void TMainWindowKeys::SaveShortcuts() {
    std::vector<TShortCutLine> Lines;
    // The file is built anew from the whole menu each time. Items are identified by component
    // name, so renaming one cuts it off from its saved line.
    ForEachMenuItem(MenuBar()->Items(), [&](TBarCustomItem* Item) {
        if (Item->ShortCut() != 0)
            Lines.push_back({Item->Name(), ShortCutToText(Item->ShortCut())});
    });
    SaveFileSafely(ShortCutsFile(), FormatShortCutFile(Lines));
}

void TMainWindowKeys::LoadShortcuts() {
    const AnsiString FileName = ShortCutsFile();
    // Without a file the menu keeps the shortcuts it was built with.
    if (!FileExists(FileName))
        return;
    const TShortCutFile File(LoadFileBytes(FileName));
    ForEachMenuItem(MenuBar()->Items(), [&](TBarCustomItem* Item) {
        const AnsiString Text = File.TextOf(Item->Name());
        // An item the file does not mention keeps its present shortcut.
        if (!Text.empty())
            Item->SetShortCut(TextToShortCut(Text));
    });
}

void TMainWindowKeys::FillKeyManagerTree() {
    if (fParts.TreeView2)
        FillShortCutTree(fParts.TreeView2, MenuBar()->Items());
}

TBarCustomItem* TMainWindowKeys::SelectedKeyItem() const {
    return fParts.TreeView2 ? MenuItemOfNode(fParts.TreeView2->Selected(), MenuBar()) : nullptr;
}

// A combination held by another item moves to the selected one once the user agrees; no combination at all
// clears the selected item's shortcut.
void TMainWindowKeys::ToolButton16Click(TObject*) {
    if (!fParts.TreeView2 || !fParts.TreeView2->Selected())
        return;
    const TShortCut Key = fParts.HotKey1->HotKey();
    TBarCustomItem* Item = SelectedKeyItem();
    if (!Item) {
        // A node older than the menu: no item of today's menu is touched.
        SaveShortcuts();
        return;
    }
    // Applying a combination to the item that already holds it needs no question.
    if (TBarCustomItem* Holder = FindMenuItemByShortCut(Key, MenuBar()); Holder && Holder != Item) {
        // Any answer but Yes leaves both items and the file as they were.
        if (MessageDlg("This key apply" + Holder->Caption() + "\r\nReapply?", mtConfirmation, {mbYes, mbNo}) != mrYes)
            return;
        // The old holder is cleared first, so the two items never share the key. If one item holds
        // Ctrl+K and another is selected, Yes leaves the first with 0 and the second with Ctrl+K,
        // and one save records both.
        Holder->SetShortCut(0);
    }
    Item->SetShortCut(Key);
    SaveShortcuts();
}

void TMainWindowKeys::ToolButton20Click(TObject*) {
    if (!fParts.TreeView2 || !fParts.TreeView2->Selected())
        return;
    if (TBarCustomItem* Item = SelectedKeyItem())
        Item->SetShortCut(0);
    // Also reached when the node has no menu item; the file is then rewritten from the unchanged
    // menu.
    SaveShortcuts();
}

void TMainWindowKeys::TreeView2Click(TObject*) {
    // A node without a menu item leaves the hot key box showing its previous combination.
    if (TBarCustomItem* Item = SelectedKeyItem())
        fParts.HotKey1->SetHotKey(Item->ShortCut());
}

void TMainWindowKeys::TreeView2SelectionChange(TObject* Sender, TTreeNode*) {
    // Moving through the tree with the keyboard raises no click, so the selection change fills the
    // box too.
    TreeView2Click(Sender);
}
