// The library's tree view: a kept list of selected nodes (Ctrl+click and Space), native check boxes, scrolling
// while something is dragged near its edges, a popup menu per node, a link that shows the page whose caption
// is the selected node's text, and its own hint colour.
#pragma once

#include "platform/win/ComCtrls.h"
#include "platform/win/Menus.h"

#include <memory>
#include <vector>

class TKitTreeView;

// A node with a popup menu of its own, made on first use and freed with the node.
class TKitTreeNode : public TTreeNode {
    QUILL_CLASS(TKitTreeNode, TTreeNode)

public:
    explicit TKitTreeNode(TTreeNodes* AOwner);
    ~TKitTreeNode() override;

    TPopupMenu* PopupMenu();
    bool HasPopupMenu() const noexcept { return fPopupMenu != nullptr; }

private:
    std::unique_ptr<TPopupMenu> fPopupMenu;
};

using TPageChangedEvent = TEvent<void(TObject* Sender, TTreeNode* Item, TTabSheet* Page)>;

class TKitTreeView : public TCustomTreeView {
    QUILL_CLASS(TKitTreeView, TCustomTreeView)

public:
    explicit TKitTreeView(TComponent* AOwner);
    ~TKitTreeView() override;

    bool AutoDragScroll() const noexcept { return fAutoDragScroll; }
    void SetAutoDragScroll(bool Value) noexcept { fAutoDragScroll = Value; }
    bool MultiSelect() const noexcept { return fMultiSelect; }
    void SetMultiSelect(bool Value);
    bool Checkboxes() const noexcept { return CheckBoxes(); }
    void SetCheckboxes(bool Value) { SetCheckBoxes(Value); }
    TColor HintColor() const noexcept { return fHintColor; }
    void SetHintColor(TColor Value) noexcept { fHintColor = Value; }
    TPageControl* PageControl() const noexcept { return fPageControl; }
    void SetPageControl(TPageControl* Value);

    bool IsNodeSelected(TTreeNode* Node) const;
    // With Unselect the node leaves the list, otherwise it joins it.
    void SelectItem(TTreeNode* Node, bool Unselect);
    void ClearSelection();
    // The number of listed nodes with MultiSelect, -1 without.
    int SelectedCount() const noexcept;
    TTreeNode* SelectedItems(int Index) const;
    // The scroll direction while something is dragged over the tree: -1 up, 1 down, 0 none.
    int DragScrollDirection() const noexcept { return fScrollDirection; }

    TNotifyEvent OnSelectionChange;
    TNotifyEvent OnEditCancelled;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TNotifyEvent OnHorizontalScroll;
    TNotifyEvent OnVerticalScroll;
    TPageChangedEvent OnPageChanged;

    void WndProc(TMessage& Message) override;

protected:
    TTreeNode* CreateNode() override;
    void Change(TTreeNode* Node) override;
    void Delete(TTreeNode* Node) override;
    bool IsCustomDrawn() const override;
    bool CustomDrawItem(TTreeNode* Node, TCustomDrawState State) override;
    void KeyDown(unsigned short& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) override;
    void DoEndDrag(TObject* Target, int X, int Y) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    // Pops a node's menu up at a screen point.
    virtual void PopupNodeMenu(TKitTreeNode* Node, TPoint ScreenPos);
    // Where the mouse is, in screen coordinates, when the tree reports a click.
    virtual TPoint MouseScreenPos() const;

private:
    void InvalidateNode(TTreeNode* Node);
    void InvalidateSelection();
    void LeftButtonDown(const TMessage& Message);
    void ClickNotify(bool Right);
    void ShowLinkedPage(TTreeNode* Node);
    void SetScrollDirection(int Value);
    void DragScrollTick();
    void MouseEntered(bool Entered);

    bool fAutoDragScroll = false;
    bool fClearOnChange = false;
    bool fMultiSelect = false;
    int fScrollDirection = 0;
    std::vector<TTreeNode*> fSelection;
    bool fSelectOnChange = false;
    TColor fHintColor = clInfoBk;
    TColor fSavedHintColor = clInfoBk;
    bool fHintSwapped = false;
    TPageControl* fPageControl = nullptr;
};
