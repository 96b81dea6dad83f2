// Walking a menu bar's item tree for the key manager: the tree view of its items, and the items holding a
// shortcut or a caption. Tree nodes carry their menu item, so two items of the same caption ("Bookmark 1"
// under Set and under Go to) stay apart.
#pragma once

#include "platform/core/ShortCuts.h"
#include "platform/core/Types.h"

#include <functional>

class TBarCustomItem;
class TBarCustomToolbar;
class TCustomTreeView;
class TTreeNode;

// Every item below Root, an item before its sub-items, in index order, depth first.
void ForEachMenuItem(TBarCustomItem* Root, const std::function<void(TBarCustomItem*)>& Visit);

// Clears Tree and fills it with one node per item below Root, captioned with the item's caption.
void FillShortCutTree(TCustomTreeView* Tree, TBarCustomItem* Root);

// The item holding ShortCut: the last match within the first top-level branch that has one (a matching item's
// sub-items are not searched); none for shortcut 0, which no item holds.
TBarCustomItem* FindMenuItemByShortCut(TShortCut ShortCut, TBarCustomToolbar* MenuBar);
// The last item of the whole walk whose caption equals Caption exactly ("&" marks included).
TBarCustomItem* FindMenuItemByCaption(const AnsiString& Caption, TBarCustomToolbar* MenuBar);
// The item Node was made for, when it is still one of the menu bar's items; none for a node older than the
// menu (an item freed since the tree was filled) and for no node.
TBarCustomItem* MenuItemOfNode(const TTreeNode* Node, TBarCustomToolbar* MenuBar);
