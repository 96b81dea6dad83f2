// The main window's keys: the lock keys switched at start as the settings ask and shown in the status bar, and
// the menu key shortcuts, kept in "ini\shortcuts.ini" and changed in the side panel's key manager.
#pragma once

class TBarCustomItem;
class TBarCustomToolbar;
class TCustomTreeView;
class TForm;
class THotKey;
class TKeyState;
class TObject;
class TToolButton;
class TTreeNode;

// The keys' components, fields of the main window.
struct TKeyComponents {
    TKeyState* KeyState = nullptr;
    // The key manager's page: the menu tree, the key field and the apply and clear buttons.
    TCustomTreeView* TreeView2 = nullptr;
    THotKey* HotKey1 = nullptr;
    TToolButton* ToolButton16 = nullptr;
    TToolButton* ToolButton20 = nullptr;
};

class TMainWindowKeys {
public:
    TMainWindowKeys(TForm& Window, TKeyComponents& Parts);
    TMainWindowKeys(const TMainWindowKeys&) = delete;
    TMainWindowKeys& operator=(const TMainWindowKeys&) = delete;

    // The lock keys' watch and the key manager's controls below the side panel's tree.
    void Create();

    void KeyStateCapsLock(TObject* Sender);
    void KeyStateScrollLock(TObject* Sender);
    void KeyStateNumLock(TObject* Sender);
    void KeyStateInsert(TObject* Sender);
    // Every lock key's state told again, so the status bar shows them as they are.
    void NotifyLockKeys();
    // Switches Caps Lock, Scroll Lock, Num Lock and Insert as the settings ask for at start.
    void ApplyStartLockStates();

    void SaveShortcuts();
    void LoadShortcuts();
    // The key manager's tree from the menu bar's current items.
    void FillKeyManagerTree();
    // Apply: the key field's combination to the selected item.
    void ToolButton16Click(TObject* Sender);
    // Clear: the selected item's shortcut removed.
    void ToolButton20Click(TObject* Sender);
    void TreeView2Click(TObject* Sender);
    void TreeView2SelectionChange(TObject* Sender, TTreeNode* Node);

private:
    TBarCustomToolbar* MenuBar() const;
    // The menu item of the key manager's selected node; null without one.
    TBarCustomItem* SelectedKeyItem() const;
    void ShowToggle(int PanelIndex, bool On) const;

    TForm& fWindow;
    TKeyComponents& fParts;
};
