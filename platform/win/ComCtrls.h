// Common controls over comctl32: the tab control, the page control with its tab sheets, the tree view with its
// nodes, the list view with its columns and items, the track bar, the hot-key field and the tool bar with its
// buttons. Like the standard controls, each keeps its state while it has no window and hands it to a new one.
#pragma once

#include "platform/core/Collections.h"
#include "platform/core/ShortCuts.h"
#include "platform/core/StringLists.h"
#include "platform/win/Controls.h"
#include "platform/win/ImgList.h"
#include "platform/win/StdCtrls.h"

#include <algorithm>
#include <memory>
#include <vector>

class TStream;

QUILL_EXCEPTION(ETreeViewError, Exception);

namespace detail {
class TImageListLink;
class TRedrawCount;
} // namespace detail

// Registers comctl32's window classes for this process (once); the controls call it before their first window.
void InitCommonControlClasses();

// What a custom-draw request says of the item being drawn (the CDIS_ bits).
enum TCustomDrawStateItem : std::uint8_t {
    cdsSelected,
    cdsGrayed,
    cdsDisabled,
    cdsChecked,
    cdsFocused,
    cdsDefault,
    cdsHot,
    cdsMarked,
    cdsIndeterminate
};
using TCustomDrawState = TSet<TCustomDrawStateItem>;
TCustomDrawState CustomDrawStateFromSystem(unsigned ItemState) noexcept;

// How the items of a tree or list view are kept in order: not at all, or by text (OnCompare decides when set).
enum TSortType : std::uint8_t { stNone, stData, stText, stBoth };
QUILL_ENUM(TSortType, "stNone", "stData", "stText", "stBoth");

// --- Tab control ----------------------------------------------------------------------------------------------

class TCustomTabControl;

enum TTabPosition : std::uint8_t { tpTop, tpBottom, tpLeft, tpRight };
enum TTabStyle : std::uint8_t { tsTabs, tsButtons, tsFlatButtons };
QUILL_ENUM(TTabPosition, "tpTop", "tpBottom", "tpLeft", "tpRight");
QUILL_ENUM(TTabStyle, "tsTabs", "tsButtons", "tsFlatButtons");

using TTabChangingEvent = TEvent<void(TObject* Sender, bool& AllowChange)>;
using TDrawTabEvent = TEvent<void(TCustomTabControl* Control, int TabIndex, const TRect& Rect, bool Active)>;
using TTabGetImageEvent = TEvent<void(TObject* Sender, int TabIndex, int& ImageIndex)>;

namespace detail {
class TTabStrings;
} // namespace detail

namespace detail {
[[noreturn]] void RaiseListIndexError(int Index);
[[noreturn]] void RaisePageIndexError(int Value, int PageCount);
} // namespace detail

// The pages of a page control (here and in the document tabs) in page order, hidden ones included. A page tells
// whether it wants a tab (TabVisible) and whether it has one in the row now (TabShowing); a page's tab index is
// the number of pages with a tab before it. The list sets a page's control (fPageControl) and tab flag
// (fTabShowing) as it joins and leaves.
template <class TPage> class TPageList {
public:
    int Count() const noexcept { return static_cast<int>(fPages.size()); }
    // Raises EListError for an index outside the pages.
    TPage* At(int Index) const {
        if (Index < 0 || Index >= Count())
            detail::RaiseListIndexError(Index);
        return fPages[static_cast<std::size_t>(Index)];
    }
    // -1 when the page is not in the list.
    int IndexOf(const TPage* Page) const {
        const auto Found = std::find(fPages.begin(), fPages.end(), Page);
        return Found == fPages.end() ? -1 : static_cast<int>(Found - fPages.begin());
    }
    // -1 while the page has no tab (or is not in the list).
    int TabIndexOf(const TPage* Page) const {
        int Index = 0;
        for (const TPage* Each : fPages) {
            if (Each == Page)
                return Page->TabShowing() ? Index : -1;
            Index += Each->TabShowing();
        }
        return -1;
    }
    // The next page after (or before) Current, wrapping at the ends; only pages with a visible tab when
    // CheckTabVisible. A Current not in the list starts from the end (forward) or the start (backward). Null
    // when no page qualifies before the search comes back to its start.
    TPage* FindNext(const TPage* Current, bool GoForward, bool CheckTabVisible) const {
        const int Count = this->Count();
        if (Count == 0)
            return nullptr;
        const int Found = IndexOf(Current);
        const int Start = Found < 0 ? (GoForward ? Count - 1 : 0) : Found;
        int I = Start;
        do {
            I = GoForward ? (I + 1) % Count : (I + Count - 1) % Count;
            TPage* Page = fPages[static_cast<std::size_t>(I)];
            if (!CheckTabVisible || Page->TabVisible())
                return Page;
        } while (I != Start);
        return nullptr;
    }

    // The page joins the list as its last page, with Control as its control (its tab is the control's to show).
    template <class TControlOfPages> void Join(TPage* Page, TControlOfPages* Control) {
        fPages.push_back(Page);
        Page->fPageControl = Control;
    }
    // The page leaves the list without a control and without a tab: for a control whose tabs go with it.
    void Forget(TPage* Page) {
        Remove(Page);
        Detach(Page);
    }
    // Every page leaves so, and the list is empty.
    void ForgetAll() noexcept {
        for (TPage* Page : fPages)
            Detach(Page);
        fPages.clear();
    }
    void Remove(const TPage* Page) { fPages.erase(std::find(fPages.begin(), fPages.end(), Page)); }
    // Moves the page to NewIndex; raises EListError with the page index message for a place outside the pages.
    void Move(TPage* Page, int NewIndex) {
        if (NewIndex < 0 || NewIndex >= Count())
            detail::RaisePageIndexError(NewIndex, Count());
        Remove(Page);
        fPages.insert(fPages.begin() + NewIndex, Page);
    }

    auto begin() const noexcept { return fPages.begin(); }
    auto end() const noexcept { return fPages.end(); }

private:
    static void Detach(TPage* Page) noexcept {
        Page->fPageControl = nullptr;
        Page->fTabShowing = false;
    }

    std::vector<TPage*> fPages;
};

// A row of tabs (WC_TABCONTROL). Each tab has a caption and an object; a click on a tab asks CanChange
// (OnChanging) and then raises Change (OnChange); TabIndex set by code raises neither.
class TCustomTabControl : public TWinControl {
    QUILL_CLASS(TCustomTabControl, TWinControl)

public:
    explicit TCustomTabControl(TComponent* AOwner);
    ~TCustomTabControl() override;

    TStrings* Tabs() const noexcept { return fTabs.get(); }
    void SetTabs(TStrings* Value) { fTabs->Assign(Value); }
    // -1 when no tab is selected.
    int TabIndex();
    void SetTabIndex(int Value);
    bool MultiLine() const noexcept { return fMultiLine; }
    void SetMultiLine(bool Value);
    // Tabs at the left or right need several rows, so those positions turn MultiLine on.
    TTabPosition TabPosition() const noexcept { return fTabPosition; }
    void SetTabPosition(TTabPosition Value);
    TTabStyle Style() const noexcept { return fStyle; }
    void SetStyle(TTabStyle Value);
    bool HotTrack() const noexcept { return fHotTrack; }
    void SetHotTrack(bool Value);
    bool RaggedRight() const noexcept { return fRaggedRight; }
    void SetRaggedRight(bool Value);
    bool ScrollOpposite() const noexcept { return fScrollOpposite; }
    void SetScrollOpposite(bool Value);
    // 0 lets the system size the tabs; a width gives every tab that width.
    int TabHeight() const noexcept { return fTabHeight; }
    void SetTabHeight(int Value);
    int TabWidth() const noexcept { return fTabWidth; }
    void SetTabWidth(int Value);
    // The control draws the tabs itself (DrawTab, OnDrawTab).
    bool OwnerDraw() const noexcept { return fOwnerDraw; }
    void SetOwnerDraw(bool Value);
    TCustomImageList* Images() const noexcept;
    void SetImages(TCustomImageList* Value);

    TCanvas* Canvas() const noexcept { return fCanvas.get(); }
    // The rectangle of a tab in client coordinates (empty for an index outside the tabs).
    TRect TabRect(int Index);
    // The tab at a client point, -1 for none.
    int IndexOfTabAt(int X, int Y);
    // The client area less the tabs: where pages go.
    TRect DisplayRect();
    // Gives each tab its image index again (GetImageIndex).
    void UpdateTabImages();

    TNotifyEvent OnChange;
    TTabChangingEvent OnChanging;
    TDrawTabEvent OnDrawTab;
    TTabGetImageEvent OnGetImageIndex;

    void Dispatch(TMessage& Message) override;

protected:
    virtual bool CanChange();
    virtual void Change();
    // Whether the user may select tab TabIndex (a click on a tab that may not be shown does nothing).
    virtual bool CanShowTab(int TabIndex);
    // The image of tab TabIndex: OnGetImageIndex, else the tab's index itself.
    virtual int GetImageIndex(int TabIndex);
    virtual void DrawTab(int TabIndex, const TRect& Rect, bool Active);
    // The dialog key by which a page control steps through its pages: Ctrl+Tab (with Shift: back) while the
    // control or one of its children has the focus.
    bool IsPageStepKey(const TMessage& Message);
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void AdjustClientRect(TRect& Rect) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class detail::TTabStrings;
    void ApplyImages();
    void ApplyTabSize();
    void ImageListChange(TObject* Sender);

    std::unique_ptr<TStrings> fTabs;
    std::unique_ptr<TStringList> fSaved;
    std::unique_ptr<TControlCanvas> fCanvas;
    std::unique_ptr<detail::TImageListLink> fImages;
    int fSavedTabIndex = -1;
    bool fMultiLine = false;
    TTabPosition fTabPosition = tpTop;
    TTabStyle fStyle = tsTabs;
    bool fHotTrack = false;
    bool fRaggedRight = false;
    bool fScrollOpposite = false;
    int fTabHeight = 0;
    int fTabWidth = 0;
    bool fOwnerDraw = false;
};

// --- Page control -------------------------------------------------------------------------------------------

class TPageControl;

// A page of a page control: the control shows one page at a time; a page with TabVisible false has no tab.
class TTabSheet : public TWinControl {
    QUILL_CLASS(TTabSheet, TWinControl)

public:
    explicit TTabSheet(TComponent* AOwner);
    ~TTabSheet() override;

    TPageControl* PageControl() const noexcept { return fPageControl; }
    // Joins the page control (as its last page) or leaves it.
    void SetPageControl(TPageControl* Value);
    // The position among the control's pages, hidden ones included; -1 without a control. Raises EListError
    // for a position outside the pages.
    int PageIndex() const;
    void SetPageIndex(int Value);
    // The position among the tabs; -1 while the page has no tab.
    int TabIndex() const;
    bool TabVisible() const noexcept { return fTabVisible; }
    void SetTabVisible(bool Value);
    // The page's tab is in the control's tab row.
    bool TabShowing() const noexcept { return fTabShowing; }
    int ImageIndex() const noexcept { return fImageIndex; }
    void SetImageIndex(int Value);

    void Dispatch(TMessage& Message) override;

private:
    friend class TPageControl;
    friend class TPageList<TTabSheet>;

    TPageControl* fPageControl = nullptr;
    bool fTabVisible = true;
    bool fTabShowing = false;
    int fImageIndex = -1;
};

// Tabs over pages: choosing a tab shows its page; Ctrl+Tab and Ctrl+Shift+Tab step through the pages.
class TPageControl : public TCustomTabControl {
    QUILL_CLASS(TPageControl, TCustomTabControl)

public:
    explicit TPageControl(TComponent* AOwner);
    ~TPageControl() override;

    int PageCount() const noexcept { return fPages.Count(); }
    // Raises EListError for an index outside the pages.
    TTabSheet* Pages(int Index) const { return fPages.At(Index); }
    TTabSheet* ActivePage() const noexcept { return fActivePage; }
    // A page of another control is ignored.
    void SetActivePage(TTabSheet* Value);
    int ActivePageIndex() const;
    void SetActivePageIndex(int Value);
    // The next page after (or before) Current, wrapping; only pages with a tab when CheckTabVisible. Null when
    // no page qualifies.
    TTabSheet* FindNextPage(TTabSheet* Current, bool GoForward, bool CheckTabVisible) const {
        return fPages.FindNext(Current, GoForward, CheckTabVisible);
    }
    // Selects the next page with a tab as the user would (OnChanging may refuse; OnChange follows).
    void SelectNextPage(bool GoForward);

    void Dispatch(TMessage& Message) override;

protected:
    // A control shown on one of the pages brings that page forward.
    void ShowControl(TControl* AControl) override;
    void Change() override;
    bool CanShowTab(int TabIndex) override;
    int GetImageIndex(int TabIndex) override;

private:
    friend class TTabSheet;
    void InsertPage(TTabSheet* Page);
    void RemovePage(TTabSheet* Page);
    void MovePage(TTabSheet* Page, int NewIndex);
    void UpdateTab(TTabSheet* Page);
    void ShowPage(TTabSheet* Page);
    void UpdateActivePage();
    int TabIndexOf(const TTabSheet* Page) const { return fPages.TabIndexOf(Page); }

    TPageList<TTabSheet> fPages;
    TTabSheet* fActivePage = nullptr;
};

// The items of a list or tree view. BeginUpdate and EndUpdate nest: the control's window stops drawing at the
// first and draws afresh after the last (an EndUpdate without a BeginUpdate does nothing).
class TControlItems : public TPersistent {
public:
    void BeginUpdate();
    void EndUpdate();

protected:
    explicit TControlItems(TWinControl& Control);
    ~TControlItems() override;

private:
    std::unique_ptr<detail::TRedrawCount> fRedraw;
};

// --- Tree view ---------------------------------------------------------------------------------------------

class TTreeNodes;
class TCustomTreeView;

enum THitTest : std::uint8_t {
    htAbove,
    htBelow,
    htNowhere,
    htOnItem,
    htOnButton,
    htOnIcon,
    htOnIndent,
    htOnLabel,
    htOnRight,
    htOnStateIcon,
    htToLeft,
    htToRight
};
using THitTests = TSet<THitTest>;

// A node of a tree view: a text, a pointer of the program's, images, and its children. The node objects hold
// the tree; the window shows them.
class TTreeNode : public TPersistent {
    QUILL_CLASS(TTreeNode, TPersistent)

public:
    explicit TTreeNode(TTreeNodes* AOwner);
    // Frees the children too (the window's items go with them).
    ~TTreeNode() override;

    const AnsiString& Text() const noexcept { return fText; }
    void SetText(const AnsiString& Value);
    void* Data() const noexcept { return fData; }
    void SetData(void* Value) noexcept { fData = Value; }
    int ImageIndex() const noexcept { return fImageIndex; }
    void SetImageIndex(int Value);
    int SelectedIndex() const noexcept { return fSelectedIndex; }
    void SetSelectedIndex(int Value);
    // The state image (a check box shows 1 unchecked, 2 checked); -1 none.
    int StateIndex() const;
    void SetStateIndex(int Value);
    // The node's check box, for a tree with CheckBoxes.
    bool Checked() const;
    void SetChecked(bool Value);

    // Expanding or collapsing by code raises the events as the user's would (OnExpanding may refuse).
    bool Expanded() const;
    void SetExpanded(bool Value);
    void Expand(bool Recurse);
    void Collapse(bool Recurse);
    bool Selected() const;
    void SetSelected(bool Value);
    bool Focused() const;
    // A node without children can show an expand button (for children added when it expands).
    bool HasChildren() const noexcept { return !fChildren.empty() || fHasChildren; }
    void SetHasChildren(bool Value);

    TTreeNode* Parent() const noexcept { return fParent; }
    int Level() const noexcept;
    int Count() const noexcept { return static_cast<int>(fChildren.size()); }
    // Raises ETreeViewError for an index outside the children.
    TTreeNode* Item(int Index) const;
    // The position among the siblings.
    int Index() const noexcept;
    // The position among all nodes of the tree, in the order GetNext walks.
    int AbsoluteIndex() const noexcept;
    TTreeNode* GetFirstChild() const noexcept { return fChildren.empty() ? nullptr : fChildren.front(); }
    TTreeNode* GetLastChild() const noexcept { return fChildren.empty() ? nullptr : fChildren.back(); }
    TTreeNode* GetNextSibling() const noexcept;
    TTreeNode* GetPrevSibling() const noexcept;
    // Depth first: the first child, else the next sibling of the nearest node that has one.
    TTreeNode* GetNext() const noexcept;
    TTreeNode* GetPrev() const noexcept;
    // Among the nodes whose parents are all expanded.
    TTreeNode* GetNextVisible() const;
    TTreeNode* GetPrevVisible() const;
    bool IsVisible() const;
    bool HasAsParent(const TTreeNode* Value) const noexcept;

    void MakeVisible();
    // Starts editing the label (the tree must allow it); true when the edit started.
    bool EditText();
    void EndEdit(bool Cancel);
    // The node's rectangle in client coordinates (its text only when TextOnly); empty while not shown.
    TRect DisplayRect(bool TextOnly) const;
    void Delete();
    void DeleteChildren();
    // Sorts the children by text (or OnCompare), with their children when Recurse.
    void AlphaSort(bool Recurse = false);

    HTREEITEM ItemId() const noexcept { return fItemId; }
    TTreeNodes* Owner() const noexcept { return fOwner; }
    TCustomTreeView* TreeView() const noexcept;
    bool Deleting() const noexcept { return fDeleting; }

    // Takes text, data and images of another node.
    void Assign(TPersistent* Source) override;

private:
    friend class TTreeNodes;
    friend class TCustomTreeView;
    HWND Window() const noexcept;
    void ApplyToWindow(UINT Mask) const;
    bool WindowState(UINT Mask) const;

    TTreeNodes* fOwner;
    TTreeNode* fParent = nullptr;
    std::vector<TTreeNode*> fChildren;
    HTREEITEM fItemId = nullptr;
    AnsiString fText;
    void* fData = nullptr;
    int fImageIndex = 0;
    int fSelectedIndex = 0;
    int fStateIndex = -1;
    bool fExpanded = false;
    bool fHasChildren = false;
    bool fDeleting = false;
};

// The nodes of a tree view.
class TTreeNodes : public TControlItems {
    QUILL_CLASS(TTreeNodes, TPersistent)

public:
    explicit TTreeNodes(TCustomTreeView* AOwner);
    ~TTreeNodes() override;

    TCustomTreeView* Owner() const noexcept { return fOwner; }
    int Count() const noexcept { return fCount; }
    // By the position GetNext walks; raises ETreeViewError outside 0..Count-1.
    TTreeNode* Item(int Index) const;
    TTreeNode* operator[](int Index) const { return Item(Index); }
    TTreeNode* GetFirstNode() const noexcept { return fRoots.empty() ? nullptr : fRoots.front(); }
    // The node of a window item; null for none.
    TTreeNode* GetNode(HTREEITEM ItemId) const;

    // After Sibling's last sibling (as a root without a sibling).
    TTreeNode* Add(TTreeNode* Sibling, const AnsiString& S) { return AddObject(Sibling, S, nullptr); }
    TTreeNode* AddObject(TTreeNode* Sibling, const AnsiString& S, void* Data);
    // Before Sibling's first sibling.
    TTreeNode* AddFirst(TTreeNode* Sibling, const AnsiString& S) { return AddObjectFirst(Sibling, S, nullptr); }
    TTreeNode* AddObjectFirst(TTreeNode* Sibling, const AnsiString& S, void* Data);
    // As Parent's last (first) child; a root without a parent.
    TTreeNode* AddChild(TTreeNode* Parent, const AnsiString& S) { return AddChildObject(Parent, S, nullptr); }
    TTreeNode* AddChildObject(TTreeNode* Parent, const AnsiString& S, void* Data);
    TTreeNode* AddChildFirst(TTreeNode* Parent, const AnsiString& S) { return AddChildObjectFirst(Parent, S, nullptr); }
    TTreeNode* AddChildObjectFirst(TTreeNode* Parent, const AnsiString& S, void* Data);
    // Just before Sibling (as the last root without one).
    TTreeNode* Insert(TTreeNode* Sibling, const AnsiString& S) { return InsertObject(Sibling, S, nullptr); }
    TTreeNode* InsertObject(TTreeNode* Sibling, const AnsiString& S, void* Data);
    // Frees the node and its children; the tree's OnDeletion hears of each, children first.
    void Delete(TTreeNode* Node);
    void Clear();

    // Copies the structure, texts, data and images of another tree's nodes.
    void Assign(TPersistent* Source) override;

private:
    friend class TTreeNode;
    friend class TCustomTreeView;
    TTreeNode* AddNode(TTreeNode* Parent, std::size_t Position, const AnsiString& S, void* Data);
    std::vector<TTreeNode*>& Siblings(TTreeNode* Parent) noexcept { return Parent ? Parent->fChildren : fRoots; }
    void FreeNode(TTreeNode* Node);
    // Shows Node (and its children) in the window, at its place among its siblings.
    void InsertInWindow(TTreeNode* Node);

    TCustomTreeView* fOwner;
    std::vector<TTreeNode*> fRoots;
    int fCount = 0;
};

// BeginUpdate now, EndUpdate when the scope ends (also by an exception).
using TTreeNodesUpdate = TMemberScope<&TTreeNodes::BeginUpdate, &TTreeNodes::EndUpdate>;

using TTVChangingEvent = TEvent<void(TObject* Sender, TTreeNode* Node, bool& AllowChange)>;
using TTVChangedEvent = TEvent<void(TObject* Sender, TTreeNode* Node)>;
using TTVExpandingEvent = TEvent<void(TObject* Sender, TTreeNode* Node, bool& AllowExpansion)>;
using TTVCollapsingEvent = TEvent<void(TObject* Sender, TTreeNode* Node, bool& AllowCollapse)>;
using TTVExpandedEvent = TEvent<void(TObject* Sender, TTreeNode* Node)>;
using TTVEditingEvent = TEvent<void(TObject* Sender, TTreeNode* Node, bool& AllowEdit)>;
using TTVEditedEvent = TEvent<void(TObject* Sender, TTreeNode* Node, AnsiString& S)>;
using TTVCompareEvent = TEvent<void(TObject* Sender, TTreeNode* Node1, TTreeNode* Node2, int Data, int& Compare)>;
using TTVCustomDrawEvent = TEvent<void(TCustomTreeView* Sender, const TRect& ARect, bool& DefaultDraw)>;
using TTVCustomDrawItemEvent =
    TEvent<void(TCustomTreeView* Sender, TTreeNode* Node, TCustomDrawState State, bool& DefaultDraw)>;

// A tree view (WC_TREEVIEW). The selection, expansion, label editing and check boxes are the system's; the
// program's nodes, their order and their data are the control's. Label editing is allowed unless ReadOnly;
// an edited label becomes the node's text after OnEdited had its say.
class TCustomTreeView : public TWinControl {
    QUILL_CLASS(TCustomTreeView, TWinControl)

public:
    explicit TCustomTreeView(TComponent* AOwner);
    ~TCustomTreeView() override;

    TTreeNodes* Items() const noexcept { return fNodes.get(); }
    void SetItems(TTreeNodes* Value) { fNodes->Assign(Value); }
    TTreeNode* Selected() const;
    // Selecting by code raises OnChanging and OnChange as a click would.
    void SetSelected(TTreeNode* Value);
    TTreeNode* TopItem() const;
    void SetTopItem(TTreeNode* Value);

    int Indent() const;
    void SetIndent(int Value);
    bool ShowButtons() const noexcept { return fShowButtons; }
    void SetShowButtons(bool Value);
    bool ShowLines() const noexcept { return fShowLines; }
    void SetShowLines(bool Value);
    bool ShowRoot() const noexcept { return fShowRoot; }
    void SetShowRoot(bool Value);
    bool ReadOnly() const noexcept { return fReadOnly; }
    void SetReadOnly(bool Value);
    bool HideSelection() const noexcept { return fHideSelection; }
    void SetHideSelection(bool Value);
    bool RowSelect() const noexcept { return fRowSelect; }
    void SetRowSelect(bool Value);
    bool HotTrack() const noexcept { return fHotTrack; }
    void SetHotTrack(bool Value);
    // Selecting a node expands it and collapses the others.
    bool AutoExpand() const noexcept { return fAutoExpand; }
    void SetAutoExpand(bool Value);
    bool ToolTips() const noexcept { return fToolTips; }
    void SetToolTips(bool Value);
    // Every node shows a check box (its Checked).
    bool CheckBoxes() const noexcept { return fCheckBoxes; }
    void SetCheckBoxes(bool Value);
    // A right click selects the node under the mouse.
    bool RightClickSelect() const noexcept { return fRightClickSelect; }
    void SetRightClickSelect(bool Value) noexcept { fRightClickSelect = Value; }
    TBorderStyle BorderStyle() const noexcept { return fBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    TCustomImageList* Images() const noexcept;
    void SetImages(TCustomImageList* Value);
    TCustomImageList* StateImages() const noexcept;
    void SetStateImages(TCustomImageList* Value);
    // Setting a sort order sorts the whole tree; new nodes then take their place in it.
    TSortType SortType() const noexcept { return fSortType; }
    void SetSortType(TSortType Value);

    TCanvas* Canvas() const noexcept { return fCanvas.get(); }
    TTreeNode* GetNodeAt(int X, int Y) const;
    THitTests GetHitTestInfoAt(int X, int Y) const;
    void FullExpand();
    void FullCollapse();
    // Sorts the roots by text (or OnCompare), and every level below when Recurse.
    void AlphaSort(bool Recurse = true);
    bool IsEditing() const;

    // The tree as text: a line per node, depth first, led by one tab per level. Loading replaces the nodes;
    // a line more than one level deeper than the line before raises ETreeViewError and changes nothing.
    void LoadFromFile(std::string_view FileName);
    void LoadFromStream(TStream& Stream);
    void SaveToFile(std::string_view FileName) const;
    void SaveToStream(TStream& Stream) const;

    TTVChangedEvent OnChange;
    TTVChangingEvent OnChanging;
    TTVExpandingEvent OnExpanding;
    TTVExpandedEvent OnExpanded;
    TTVCollapsingEvent OnCollapsing;
    TTVExpandedEvent OnCollapsed;
    TTVEditingEvent OnEditing;
    TTVEditedEvent OnEdited;
    TTVExpandedEvent OnDeletion;
    TTVCompareEvent OnCompare;
    TTVCustomDrawEvent OnCustomDraw;
    TTVCustomDrawItemEvent OnCustomDrawItem;

    void Dispatch(TMessage& Message) override;

protected:
    // Makes every node of the tree: a tree of another node class overrides it.
    virtual TTreeNode* CreateNode();
    virtual bool CanChange(TTreeNode* Node);
    virtual void Change(TTreeNode* Node);
    virtual bool CanExpand(TTreeNode* Node);
    virtual void Expand(TTreeNode* Node);
    virtual bool CanCollapse(TTreeNode* Node);
    virtual void Collapse(TTreeNode* Node);
    virtual bool CanEdit(TTreeNode* Node);
    virtual void Edit(TTreeNode* Node, AnsiString& S);
    virtual void Delete(TTreeNode* Node);
    // < 0, 0 or > 0: OnCompare when assigned, else the texts without regard to case.
    virtual int CompareNodes(TTreeNode* Node1, TTreeNode* Node2);
    // Custom drawing: true lets the system draw as well.
    virtual bool CustomDraw(const TRect& ARect);
    virtual bool CustomDrawItem(TTreeNode* Node, TCustomDrawState State);
    virtual bool IsCustomDrawn() const;

    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TTreeNode;
    friend class TTreeNodes;
    void CNNotify(TMessage& Message);
    void CustomDrawNotify(TMessage& Message);
    void EndLabelEdit(TMessage& Message);
    void ApplyImageLists();
    void ApplyColors();
    void ImageListChange(TObject* Sender);
    void SortSiblings(std::vector<TTreeNode*>& Siblings, TTreeNode* Parent, bool Recurse);
    std::size_t SortedPosition(const std::vector<TTreeNode*>& Siblings, TTreeNode* Node);
    bool SortsByText() const noexcept { return fSortType == stText || fSortType == stBoth; }
    void LoadLines(const TStrings& Lines);
    void SaveLines(TStrings& Lines) const;

    std::unique_ptr<TTreeNodes> fNodes;
    std::unique_ptr<TControlCanvas> fCanvas;
    std::unique_ptr<TFont> fItemFont;
    std::unique_ptr<detail::TImageListLink> fImages;
    std::unique_ptr<detail::TImageListLink> fStateImages;
    TTreeNode* fSavedSelected = nullptr;
    TTreeNode* fSavedTop = nullptr;
    int fIndent = 19;
    bool fShowButtons = true;
    bool fShowLines = true;
    bool fShowRoot = true;
    bool fReadOnly = false;
    bool fHideSelection = true;
    bool fRowSelect = false;
    bool fHotTrack = false;
    bool fAutoExpand = false;
    bool fToolTips = true;
    bool fCheckBoxes = false;
    bool fRightClickSelect = false;
    TBorderStyle fBorderStyle = bsSingle;
    TSortType fSortType = stNone;
    // Set while a new window is given the nodes: the system's notifications then raise no events.
    bool fRestoring = false;
    // Set while a node is expanded or collapsed by code, which raises the events itself.
    bool fExpandingByCode = false;
    HWND fEndedEdit = nullptr;
};

class TTreeView : public TCustomTreeView {
    QUILL_CLASS(TTreeView, TCustomTreeView)

public:
    using TCustomTreeView::TCustomTreeView;
};

// --- List view --------------------------------------------------------------------------------------------------

class TCustomListView;
class TListItems;

enum TViewStyle : std::uint8_t { vsIcon, vsSmallIcon, vsList, vsReport };
QUILL_ENUM(TViewStyle, "vsIcon", "vsSmallIcon", "vsList", "vsReport");

// A column of a report view.
class TListColumn : public TCollectionItem {
    QUILL_CLASS(TListColumn, TCollectionItem)

public:
    explicit TListColumn(TCollection* Collection);

    const AnsiString& Caption() const noexcept { return fCaption; }
    void SetCaption(const AnsiString& Value);
    // Pixels, also as the user drags the column's edge.
    int Width() const noexcept { return fWidth; }
    void SetWidth(int Value);
    TAlignment Alignment() const noexcept { return fAlignment; }
    void SetAlignment(TAlignment Value);

    AnsiString GetDisplayName() const override { return fCaption; }
    void Assign(TPersistent* Source) override;

private:
    friend class TListColumns;
    friend class TCustomListView;
    AnsiString fCaption;
    int fWidth = 50;
    TAlignment fAlignment = taLeftJustify;
};

class TListColumns : public TOwnedCollection {
    QUILL_CLASS(TListColumns, TOwnedCollection)

public:
    explicit TListColumns(TCustomListView* AOwner);

    TListColumn* Add() { return static_cast<TListColumn*>(TCollection::Add()); }
    TListColumn* Items(int Index) const { return static_cast<TListColumn*>(TCollection::Items(Index)); }
    TCustomListView* Owner() const noexcept { return fListView; }

protected:
    void Update(TCollectionItem* Item) override;

private:
    friend class TCustomListView;
    friend class TListColumn;
    // Gives the window all columns afresh.
    void ApplyAll();

    TCustomListView* fListView;
};

// An item of a list view: a caption, texts for the further report columns, an image and a pointer of the
// program's.
class TListItem : public TPersistent {
    QUILL_CLASS(TListItem, TPersistent)

public:
    explicit TListItem(TListItems* AOwner);
    ~TListItem() override;

    const AnsiString& Caption() const noexcept { return fCaption; }
    void SetCaption(const AnsiString& Value);
    TStrings* SubItems() const noexcept { return fSubItems.get(); }
    void SetSubItems(TStrings* Value) { fSubItems->Assign(Value); }
    int ImageIndex() const noexcept { return fImageIndex; }
    void SetImageIndex(int Value);
    void* Data() const noexcept { return fData; }
    void SetData(void* Value) noexcept { fData = Value; }
    bool Selected() const;
    void SetSelected(bool Value);
    bool Focused() const;
    void SetFocused(bool Value);
    int Index() const;
    TListItems* Owner() const noexcept { return fOwner; }
    TCustomListView* ListView() const noexcept;
    void MakeVisible(bool PartialOK);
    TRect DisplayRect() const;
    void Delete();

    void Assign(TPersistent* Source) override;

private:
    friend class TListItems;
    friend class TCustomListView;
    HWND Window() const noexcept;
    void ApplyTexts() const;
    void ApplyState(UINT Mask, bool Value);
    bool WindowState(UINT Mask) const;
    void SubItemsChange(TObject* Sender);

    TListItems* fOwner;
    AnsiString fCaption;
    std::unique_ptr<TStringList> fSubItems;
    int fImageIndex = -1;
    void* fData = nullptr;
    UINT fState = 0;
};

class TListItems : public TControlItems {
    QUILL_CLASS(TListItems, TPersistent)

public:
    explicit TListItems(TCustomListView* AOwner);
    ~TListItems() override;

    TCustomListView* Owner() const noexcept { return fOwner; }
    int Count() const noexcept { return static_cast<int>(fItems.size()); }
    // Raises EListError for an index outside 0..Count-1.
    TListItem* Item(int Index) const;
    TListItem* operator[](int Index) const { return Item(Index); }
    // Appends an item (in a sorted view, at its place).
    TListItem* Add();
    TListItem* Insert(int Index);
    // Frees the item; OnDeletion hears of it first.
    void Delete(int Index);
    void Clear();
    int IndexOf(const TListItem* Value) const;

    void Assign(TPersistent* Source) override;

private:
    friend class TListItem;
    friend class TCustomListView;
    void InsertInWindow(int Index);

    TCustomListView* fOwner;
    std::vector<TListItem*> fItems;
};

// BeginUpdate now, EndUpdate when the scope ends (also by an exception).
using TListItemsUpdate = TMemberScope<&TListItems::BeginUpdate, &TListItems::EndUpdate>;

using TLVSelectItemEvent = TEvent<void(TObject* Sender, TListItem* Item, bool Selected)>;
using TLVColumnClickEvent = TEvent<void(TObject* Sender, TListColumn* Column)>;
using TLVCompareEvent = TEvent<void(TObject* Sender, TListItem* Item1, TListItem* Item2, int Data, int& Compare)>;
using TLVDeletedEvent = TEvent<void(TObject* Sender, TListItem* Item)>;
using TLVEditingEvent = TEvent<void(TObject* Sender, TListItem* Item, bool& AllowEdit)>;
using TLVEditedEvent = TEvent<void(TObject* Sender, TListItem* Item, AnsiString& S)>;

// A list view (WC_LISTVIEW) in icon, small-icon, list or report view. The items and their order are the
// control's; the selection is the system's.
class TCustomListView : public TWinControl {
    QUILL_CLASS(TCustomListView, TWinControl)

public:
    explicit TCustomListView(TComponent* AOwner);
    ~TCustomListView() override;

    TListColumns* Columns() const noexcept { return fColumns.get(); }
    void SetColumns(TListColumns* Value) { fColumns->Assign(Value); }
    TListItems* Items() const noexcept { return fItems.get(); }
    void SetItems(TListItems* Value) { fItems->Assign(Value); }
    TViewStyle ViewStyle() const noexcept { return fViewStyle; }
    void SetViewStyle(TViewStyle Value);
    bool ReadOnly() const noexcept { return fReadOnly; }
    void SetReadOnly(bool Value);
    bool RowSelect() const noexcept { return fRowSelect; }
    void SetRowSelect(bool Value);
    bool GridLines() const noexcept { return fGridLines; }
    void SetGridLines(bool Value);
    // Clicking a column header raises OnColumnClick (the headers act as buttons).
    bool ColumnClick() const noexcept { return fColumnClick; }
    void SetColumnClick(bool Value);
    bool ShowColumnHeaders() const noexcept { return fShowColumnHeaders; }
    void SetShowColumnHeaders(bool Value);
    bool MultiSelect() const noexcept { return fMultiSelect; }
    void SetMultiSelect(bool Value);
    bool HideSelection() const noexcept { return fHideSelection; }
    void SetHideSelection(bool Value);
    TBorderStyle BorderStyle() const noexcept { return fBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    TCustomImageList* LargeImages() const noexcept;
    void SetLargeImages(TCustomImageList* Value);
    TCustomImageList* SmallImages() const noexcept;
    void SetSmallImages(TCustomImageList* Value);
    // Setting a sort order sorts the items; new items then take their place.
    TSortType SortType() const noexcept { return fSortType; }
    void SetSortType(TSortType Value);

    // The first selected item; null when none.
    TListItem* Selected() const;
    void SetSelected(TListItem* Value);
    int ItemIndex() const;
    void SetItemIndex(int Value);
    int SelCount() const;
    TListItem* GetItemAt(int X, int Y) const;
    void AlphaSort();

    TLVSelectItemEvent OnSelectItem;
    TLVColumnClickEvent OnColumnClick;
    TLVCompareEvent OnCompare;
    TLVDeletedEvent OnDeletion;
    TLVEditingEvent OnEditing;
    TLVEditedEvent OnEdited;

    void Dispatch(TMessage& Message) override;

protected:
    virtual int CompareItems(TListItem* Item1, TListItem* Item2);
    virtual void SelectItem(TListItem* Item, bool Selected);
    virtual void ColClick(TListColumn* Column);
    virtual bool CanEdit(TListItem* Item);
    virtual void Edit(TListItem* Item, AnsiString& S);
    virtual void Delete(TListItem* Item);

    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TListItem;
    friend class TListItems;
    friend class TListColumns;
    friend class TListColumn;
    void CNNotify(TMessage& Message);
    void HeaderNotify(const NMHDR& Header);
    void ApplyExtendedStyle();
    void ApplyImageLists();
    void ApplyColors();
    void ImageListChange(TObject* Sender);
    void SortItems();

    std::unique_ptr<TListColumns> fColumns;
    std::unique_ptr<TListItems> fItems;
    std::unique_ptr<detail::TImageListLink> fLargeImages;
    std::unique_ptr<detail::TImageListLink> fSmallImages;
    TViewStyle fViewStyle = vsIcon;
    bool fReadOnly = false;
    bool fRowSelect = false;
    bool fGridLines = false;
    bool fColumnClick = true;
    bool fShowColumnHeaders = true;
    bool fMultiSelect = false;
    bool fHideSelection = true;
    TBorderStyle fBorderStyle = bsSingle;
    TSortType fSortType = stNone;
    // Set while a new window is given the items: the system's notifications then raise no events.
    bool fRestoring = false;
    HWND fEndedEdit = nullptr;
};

class TListView : public TCustomListView {
    QUILL_CLASS(TListView, TCustomListView)

public:
    using TCustomListView::TCustomListView;
};

// --- Track bar ---------------------------------------------------------------------------------------------

enum TTrackBarOrientation : std::uint8_t { trHorizontal, trVertical };
enum TTickMark : std::uint8_t { tmBottomRight, tmTopLeft, tmBoth };
enum TTickStyle : std::uint8_t { tsNone, tsAuto, tsManual };
QUILL_ENUM(TTrackBarOrientation, "trHorizontal", "trVertical");
QUILL_ENUM(TTickMark, "tmBottomRight", "tmTopLeft", "tmBoth");
QUILL_ENUM(TTickStyle, "tsNone", "tsAuto", "tsManual");

// A slider (TRACKBAR_CLASS). Position stays within Min..Max; OnChange follows every move, by the user or by code.
class TTrackBar : public TWinControl {
    QUILL_CLASS(TTrackBar, TWinControl)

public:
    explicit TTrackBar(TComponent* AOwner);

    int Min() const noexcept { return fMin; }
    void SetMin(int Value) { SetParams(fPosition, Value, std::max(fMax, Value)); }
    int Max() const noexcept { return fMax; }
    void SetMax(int Value) { SetParams(fPosition, std::min(fMin, Value), Value); }
    int Position() const noexcept { return fPosition; }
    void SetPosition(int Value) { SetParams(Value, fMin, fMax); }
    void SetParams(int APosition, int AMin, int AMax);
    // The step of Page Up and Page Down, and of a click beside the thumb.
    int PageSize() const noexcept { return fPageSize; }
    void SetPageSize(int Value);
    // The step of the arrow keys.
    int LineSize() const noexcept { return fLineSize; }
    void SetLineSize(int Value);
    // A tick every Frequency positions (with TickStyle tsAuto).
    int Frequency() const noexcept { return fFrequency; }
    void SetFrequency(int Value);
    TTrackBarOrientation Orientation() const noexcept { return fOrientation; }
    void SetOrientation(TTrackBarOrientation Value);
    TTickMark TickMarks() const noexcept { return fTickMarks; }
    void SetTickMarks(TTickMark Value);
    TTickStyle TickStyle() const noexcept { return fTickStyle; }
    void SetTickStyle(TTickStyle Value);
    // A tick at a position (with TickStyle tsManual).
    void SetTick(int Value);

    TNotifyEvent OnChange;

    void Dispatch(TMessage& Message) override;

protected:
    virtual void Changed();
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;

private:
    void ApplyParams();

    int fMin = 0;
    int fMax = 10;
    int fPosition = 0;
    int fPageSize = 2;
    int fLineSize = 1;
    int fFrequency = 1;
    TTrackBarOrientation fOrientation = trHorizontal;
    TTickMark fTickMarks = tmBottomRight;
    TTickStyle fTickStyle = tsAuto;
    std::vector<int> fTicks;
};

// --- Hot-key field --------------------------------------------------------------------------------------------

enum THKModifier : std::uint8_t { hkShift, hkCtrl, hkAlt, hkExt };
using THKModifiers = TSet<THKModifier>;
enum THKInvalidKey : std::uint8_t {
    hcNone,
    hcShift,
    hcCtrl,
    hcAlt,
    hcShiftCtrl,
    hcShiftAlt,
    hcCtrlAlt,
    hcShiftCtrlAlt
};
using THKInvalidKeys = TSet<THKInvalidKey>;
QUILL_ENUM(THKModifier, "hkShift", "hkCtrl", "hkAlt", "hkExt");
QUILL_ENUM(THKInvalidKey, "hcNone", "hcShift", "hcCtrl", "hcAlt", "hcShiftCtrl", "hcShiftAlt", "hcCtrlAlt",
           "hcShiftCtrlAlt");

// A field that takes a key combination (HOTKEY_CLASS). A combination of the InvalidKeys gets the Modifiers
// instead; OnChange follows every change.
class THotKey : public TWinControl {
    QUILL_CLASS(THotKey, TWinControl)

public:
    explicit THotKey(TComponent* AOwner);

    TShortCut HotKey();
    void SetHotKey(TShortCut Value);
    THKInvalidKeys InvalidKeys() const noexcept { return fInvalidKeys; }
    void SetInvalidKeys(THKInvalidKeys Value);
    THKModifiers Modifiers() const noexcept { return fModifiers; }
    void SetModifiers(THKModifiers Value);

    TNotifyEvent OnChange;

    void Dispatch(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void DestroyWnd() override;

private:
    void ApplyRules();

    TShortCut fHotKey = scAlt | 'A';
    THKInvalidKeys fInvalidKeys{hcNone, hcShift};
    THKModifiers fModifiers{hkAlt};
};

// --- Tool bar ------------------------------------------------------------------------------------------------

class TToolBar;

enum TToolButtonStyle : std::uint8_t { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };
QUILL_ENUM(TToolButtonStyle, "tbsButton", "tbsCheck", "tbsDropDown", "tbsSeparator", "tbsDivider");

// A button of a tool bar, which it joins by becoming its child. It has no window: the tool bar shows it, and its
// bounds follow the tool bar's button, so hints and hit tests find it.
class TToolButton : public TGraphicControl {
    QUILL_CLASS(TToolButton, TGraphicControl)

public:
    explicit TToolButton(TComponent* AOwner);

    TToolBar* ToolBar() const noexcept;
    TToolButtonStyle Style() const noexcept { return fStyle; }
    void SetStyle(TToolButtonStyle Value);
    int ImageIndex() const noexcept { return fImageIndex; }
    void SetImageIndex(int Value);
    // Pressed: a check button that is checked.
    bool Down() const;
    void SetDown(bool Value);
    // Check buttons of a group next to each other: one is down at a time.
    bool Grouped() const noexcept { return fGrouped; }
    void SetGrouped(bool Value);
    // The position among the tool bar's buttons; -1 outside a tool bar.
    int Index() const;

    void Click() override;
    void Dispatch(TMessage& Message) override;

private:
    friend class TToolBar;
    void Changed();

    TToolButtonStyle fStyle = tbsButton;
    int fImageIndex = -1;
    bool fDown = false;
    bool fGrouped = false;
    int fCommand = 0;
};

// A tool bar (TOOLBARCLASSNAME) of TToolButtons, in the order they were put on it; a click on a button raises
// the button's OnClick.
class TToolBar : public TWinControl {
    QUILL_CLASS(TToolBar, TWinControl)

public:
    explicit TToolBar(TComponent* AOwner);
    ~TToolBar() override;

    int ButtonCount() const noexcept { return static_cast<int>(fButtons.size()); }
    // Raises EListError for an index outside the buttons.
    TToolButton* Buttons(int Index) const;
    TCustomImageList* Images() const noexcept;
    void SetImages(TCustomImageList* Value);
    bool Flat() const noexcept { return fFlat; }
    void SetFlat(bool Value);
    // The captions show on the buttons (beside the images with List).
    bool ShowCaptions() const noexcept { return fShowCaptions; }
    void SetShowCaptions(bool Value);
    bool List() const noexcept { return fList; }
    void SetList(bool Value);
    bool Wrapable() const noexcept { return fWrapable; }
    void SetWrapable(bool Value);
    int ButtonWidth() const noexcept { return fButtonWidth; }
    void SetButtonWidth(int Value);
    int ButtonHeight() const noexcept { return fButtonHeight; }
    void SetButtonHeight(int Value);

    void WndProc(TMessage& Message) override;
    void Dispatch(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TToolButton;
    void AddButton(TToolButton* Button);
    void RemoveButton(TToolButton* Button);
    void InsertInWindow(int Index);
    void UpdateButton(TToolButton* Button);
    void PlaceButtons();
    void ApplyImages();
    void ImageListChange(TObject* Sender);
    TToolButton* FindButton(int Command) const;

    std::vector<TToolButton*> fButtons;
    std::unique_ptr<detail::TImageListLink> fImages;
    bool fFlat = false;
    bool fShowCaptions = false;
    bool fList = false;
    bool fWrapable = true;
    int fButtonWidth = 23;
    int fButtonHeight = 22;
    int fNextCommand = 1;
};
