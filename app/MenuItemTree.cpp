// The menu-tree walks of the key manager.
#include "app/MenuItemTree.h"

#include "platform/core/ScopeGuard.h"
#include "platform/win/ComCtrls.h"
#include "toolbars/BarItem.h"
#include "toolbars/BarToolbar.h"

namespace {

// The node just added becomes the parent for the item's own sub-items, and a null ParentNode puts
// nodes at the top level. The item's address is stored as the node's data, which MenuItemOfNode
// relies on.
void AddBranch(TTreeNodes* Nodes, TTreeNode* ParentNode, TBarCustomItem* Parent) {
    for (int Index = 0; Index < Parent->Count(); ++Index) {
        TBarCustomItem* Item = Parent->GetItem(Index);
        AddBranch(Nodes, Nodes->AddChildObject(ParentNode, Item->Caption(), Item), Item);
    }
}

// The walk below Item that does not go below a matching item; the last match wins.
void SearchBranch(TBarCustomItem* Item, const std::function<bool(TBarCustomItem*)>& Matches, TBarCustomItem*& Found) {
    if (Matches(Item)) {
        // A later match overwrites an earlier one. Without a match Found stays untouched, so the
        // caller has to start it at null.
        Found = Item;
        return;
    }
    for (int Index = 0; Index < Item->Count(); ++Index)
        SearchBranch(Item->GetItem(Index), Matches, Found);
}

} // namespace

void ForEachMenuItem(TBarCustomItem* Root, const std::function<void(TBarCustomItem*)>& Visit) {
    for (int Index = 0; Index < Root->Count(); ++Index) {
        TBarCustomItem* Item = Root->GetItem(Index);
        Visit(Item);
        // Item is used again after the visit, so Visit must not free it or move it within its
        // parent.
        ForEachMenuItem(Item, Visit);
    }
}

void FillShortCutTree(TCustomTreeView* Tree, TBarCustomItem* Root) {
    TTreeNodes* Nodes = Tree->Items();
    // The guard ends the update even when filling throws; otherwise the tree would stay frozen.
    const TScopeGuard Update([&] { Nodes->BeginUpdate(); }, [&] { Nodes->EndUpdate(); });
    Nodes->Clear();
    AddBranch(Nodes, nullptr, Root);
}

TBarCustomItem* FindMenuItemByShortCut(TShortCut ShortCut, TBarCustomToolbar* MenuBar) {
    if (ShortCut == 0)
        return nullptr;
    TBarCustomItem* Root = MenuBar->Items();
    for (int Index = 0; Index < Root->Count(); ++Index) {
        // Starts afresh for each top-level branch, and a branch with a match ends the search. If
        // two items under the first menu and one under the second share a shortcut, the second of
        // the first menu is returned.
        TBarCustomItem* Found = nullptr;
        SearchBranch(
            Root->GetItem(Index), [&](TBarCustomItem* Item) { return Item->ShortCut() == ShortCut; }, Found);
        if (Found)
            return Found;
    }
    return nullptr;
}

TBarCustomItem* FindMenuItemByCaption(const AnsiString& Caption, TBarCustomToolbar* MenuBar) {
    TBarCustomItem* Root = MenuBar->Items();
    // One result for all branches, unlike in the shortcut search, so a match in a later menu
    // replaces one from an earlier menu.
    TBarCustomItem* Found = nullptr;
    for (int Index = 0; Index < Root->Count(); ++Index)
        SearchBranch(
            Root->GetItem(Index), [&](TBarCustomItem* Item) { return Item->Caption() == Caption; }, Found);
    return Found;
}

TBarCustomItem* MenuItemOfNode(const TTreeNode* Node, TBarCustomToolbar* MenuBar) {
    if (!Node || !Node->Data())
        return nullptr;
    TBarCustomItem* Found = nullptr;
    ForEachMenuItem(MenuBar->Items(), [&](TBarCustomItem* Item) {
        // Only the addresses are compared. The node's item may have been freed, so its data must
        // not be read through before it is found in the live menu.
        if (Item == Node->Data())
            Found = Item;
    });
    return Found;
}
