// Common controls: the tree view, its nodes and their list, sorting, custom drawing, label editing, and the tree
// as tab-indented text.
#include "platform/core/Exceptions.h"
#include "platform/core/OutlineText.h"
#include "platform/core/Strings.h"
#include "platform/win/ComCtrls.h"
#include "platform/win/ControlsDetail.h"
#include "platform/win/NativeControlsDetail.h"

#include <algorithm>
#include <cstring>

using detail::SendMsg;

namespace {

// Carries the item handle in LParam, as TVM_EXPAND, TVM_SELECTITEM and TVM_DELETEITEM expect;
// WParam then holds the action code or 0.
std::intptr_t SendItem(HWND Window, unsigned Msg, std::uintptr_t WParam, HTREEITEM Item) {
    return SendMsg(Window, Msg, WParam, reinterpret_cast<std::intptr_t>(Item));
}

} // namespace

// Tests each system bit on its own, so combined states survive: CDIS_SELECTED | CDIS_FOCUS gives a
// set with cdsSelected and cdsFocused. Bits outside the table are dropped.
TCustomDrawState CustomDrawStateFromSystem(unsigned ItemState) noexcept {
    static constexpr std::pair<unsigned, TCustomDrawStateItem> Bits[] = {
        {CDIS_SELECTED, cdsSelected}, {CDIS_GRAYED, cdsGrayed}, {CDIS_DISABLED, cdsDisabled},
        {CDIS_CHECKED, cdsChecked},   {CDIS_FOCUS, cdsFocused}, {CDIS_DEFAULT, cdsDefault},
        {CDIS_HOT, cdsHot},           {CDIS_MARKED, cdsMarked}, {CDIS_INDETERMINATE, cdsIndeterminate}};
    TCustomDrawState State;
    for (auto [Bit, Item] : Bits)
        if (ItemState & Bit)
            State += {Item};
    return State;
}

// --- TTreeNode ----------------------------------------------------------------------------------------------

TTreeNode::TTreeNode(TTreeNodes* AOwner) : fOwner(AOwner) {}

// A node owns its children, so deleting it takes the whole subtree along. FreeNode deletes the
// nodes of a subtree one by one and therefore empties each child list first; otherwise a child
// would be deleted twice.
TTreeNode::~TTreeNode() {
    for (TTreeNode* Child : fChildren)
        delete Child;
}

TCustomTreeView* TTreeNode::TreeView() const noexcept {
    return fOwner ? fOwner->Owner() : nullptr;
}

// Null unless the tree has a window and this node already has an item in it. The other methods use
// that answer to choose between asking the control and using the stored fields, for instance while
// CreateWnd has not inserted the node yet.
HWND TTreeNode::Window() const noexcept {
    TCustomTreeView* Tree = TreeView();
    return fItemId && Tree && Tree->HandleAllocated() ? Tree->fHandle : nullptr;
}

// Fills in every field, but the control reads only those named in Mask, so each setter passes just
// its own flag. Without a window nothing is sent; InsertInWindow passes the stored fields on
// later.
void TTreeNode::ApplyToWindow(UINT Mask) const {
    HWND Tree = Window();
    if (!Tree)
        return;
    TVITEMA Item{};
    Item.mask = Mask | TVIF_HANDLE;
    Item.hItem = fItemId;
    Item.pszText = const_cast<char*>(fText.c_str());
    Item.iImage = fImageIndex;
    Item.iSelectedImage = fSelectedIndex;
    // The control counts state images from one and keeps the number in bits 12 to 15, with 0 for
    // no image. So -1 is sent as 0 and index 0 as 0x1000. The state mask keeps the other state
    // bits, such as selected and expanded, untouched.
    Item.state = INDEXTOSTATEIMAGEMASK(fStateIndex + 1);
    Item.stateMask = TVIS_STATEIMAGEMASK;
    Item.cChildren = HasChildren() ? 1 : 0;
    SendMsg(Tree, TVM_SETITEMA, 0, reinterpret_cast<std::intptr_t>(&Item));
}

// Needs a window: it does not test for one, so callers check Window() first.
bool TTreeNode::WindowState(UINT Mask) const {
    return (SendMsg(Window(), TVM_GETITEMSTATE, reinterpret_cast<std::uintptr_t>(fItemId), Mask) & Mask) != 0;
}

void TTreeNode::SetText(const AnsiString& Value) {
    fText = Value;
    ApplyToWindow(TVIF_TEXT);
    // A new text can change only this node's place among its siblings, so the family is sorted
    // without descending. FreeNode sets fDeleting before the deletion handlers run; a text set by
    // such a handler must not sort a node that is on its way out.
    if (TCustomTreeView* Tree = TreeView(); Tree && Tree->SortsByText() && !fDeleting)
        Tree->SortSiblings(fOwner->Siblings(fParent), fParent, false);
}

void TTreeNode::SetImageIndex(int Value) {
    fImageIndex = Value;
    ApplyToWindow(TVIF_IMAGE);
}

void TTreeNode::SetSelectedIndex(int Value) {
    fSelectedIndex = Value;
    ApplyToWindow(TVIF_SELECTEDIMAGE);
}

// Asks the window when there is one, because a click on a check box changes the state in the
// control and leaves fStateIndex as it was. DestroyWnd uses this to save the state.
int TTreeNode::StateIndex() const {
    if (!Window())
        return fStateIndex;
    auto State = static_cast<UINT>(
        SendMsg(Window(), TVM_GETITEMSTATE, reinterpret_cast<std::uintptr_t>(fItemId), TVIS_STATEIMAGEMASK));
    // Reverses the encoding of ApplyToWindow: 0x2000 shifted by 12 is 2, less 1 gives index 1, the
    // checked box. No state image gives 0 - 1 = -1.
    return static_cast<int>((State & TVIS_STATEIMAGEMASK) >> 12) - 1;
}

void TTreeNode::SetStateIndex(int Value) {
    // Anything below -1 becomes -1, so the one-based number sent to the control is never negative.
    fStateIndex = std::max(Value, -1);
    ApplyToWindow(TVIF_STATE);
}

bool TTreeNode::Checked() const {
    // The check box images are "unchecked" and "checked", in that order.
    return StateIndex() == 1;
}

void TTreeNode::SetChecked(bool Value) {
    SetStateIndex(Value ? 1 : 0);
}

bool TTreeNode::Expanded() const {
    return Window() ? WindowState(TVIS_EXPANDED) : fExpanded;
}

// With a window, the steps are: ask the handler, send the message, check the result, raise the
// closing event. While the message runs, fExpandingByCode makes CNNotify ignore the control's own
// expansion notifications, so a handler is not called twice for one change. Without a window only
// the flag is stored, and CreateWnd acts on it.
void TTreeNode::SetExpanded(bool Value) {
    HWND Window = this->Window();
    if (!Window) {
        fExpanded = Value;
        return;
    }
    // The system reports only the first expansion it is asked for; the events follow every one.
    TCustomTreeView* Tree = TreeView();
    // The handler is asked last, only when there is a change to make. It runs before TVM_EXPAND,
    // so children it adds are already in place when the item opens.
    if (Expanded() == Value || !HasChildren() || !(Value ? Tree->CanExpand(this) : Tree->CanCollapse(this)))
        return;
    {
        detail::TFlagScope ByCode(Tree->fExpandingByCode);
        SendItem(Window, TVM_EXPAND, Value ? TVE_EXPAND : TVE_COLLAPSE, fItemId);
    }
    // The state is read back, since the control can leave the item as it was; in that case no
    // expanded or collapsed event is raised.
    if (Expanded() != Value)
        return;
    if (Value)
        Tree->Expand(this);
    else
        Tree->Collapse(this);
}

void TTreeNode::Expand(bool Recurse) {
    SetExpanded(true);
    // The node is expanded before its child list is copied, so children added by the expansion
    // handler are included. The copy keeps the loop valid if handlers further down add to or
    // reorder this list.
    if (Recurse)
        for (TTreeNode* Child : std::vector<TTreeNode*>(fChildren))
            Child->Expand(true);
}

void TTreeNode::Collapse(bool Recurse) {
    SetExpanded(false);
    // Loops over a copy, as in Expand, because the collapse handlers may change the child list.
    if (Recurse)
        for (TTreeNode* Child : std::vector<TTreeNode*>(fChildren))
            Child->Collapse(true);
}

bool TTreeNode::Selected() const {
    TCustomTreeView* Tree = TreeView();
    return Tree && Tree->Selected() == this;
}

// Clearing acts only when this node holds the selection, so it never takes the selection away from
// another node.
void TTreeNode::SetSelected(bool Value) {
    if (TCustomTreeView* Tree = TreeView(); Tree && Value)
        Tree->SetSelected(this);
    else if (Tree && Selected())
        Tree->SetSelected(nullptr);
}

bool TTreeNode::Focused() const {
    // TVIS_FOCUSED, which the headers leave out.
    constexpr UINT FocusedState = 0x0001;
    return Window() ? WindowState(FocusedState) : false;
}

void TTreeNode::SetHasChildren(bool Value) {
    fHasChildren = Value;
    ApplyToWindow(TVIF_CHILDREN);
}

// Counts the ancestors: a root is at level 0, its child at 1, a grandchild at 2. SaveLines writes
// this number as the outline level.
int TTreeNode::Level() const noexcept {
    int Level = 0;
    for (TTreeNode* Node = fParent; Node; Node = Node->fParent)
        ++Level;
    return Level;
}

TTreeNode* TTreeNode::Item(int Index) const {
    if (Index < 0 || Index >= Count())
        throw ETreeViewError(Format(detail::SListIndexError, {Index}));
    return fChildren[static_cast<std::size_t>(Index)];
}

// Found by a linear search in the family, which for a node without a parent is the list of roots.
int TTreeNode::Index() const noexcept {
    const auto& Siblings = fOwner->Siblings(fParent);
    return static_cast<int>(std::find(Siblings.begin(), Siblings.end(), this) - Siblings.begin());
}

// The node's place in the order of GetNext, the inverse of TTreeNodes::Item. It steps back to the
// first node, so the cost grows with the position.
int TTreeNode::AbsoluteIndex() const noexcept {
    int Index = 0;
    for (const TTreeNode* Node = GetPrev(); Node; Node = Node->GetPrev())
        ++Index;
    return Index;
}

TTreeNode* TTreeNode::GetNextSibling() const noexcept {
    const auto& Siblings = fOwner->Siblings(fParent);
    auto Place = std::find(Siblings.begin(), Siblings.end(), this);
    // The first test covers a node that is no longer in its family's list, for which stepping on
    // from the end would be invalid.
    return Place != Siblings.end() && Place + 1 != Siblings.end() ? *(Place + 1) : nullptr;
}

TTreeNode* TTreeNode::GetPrevSibling() const noexcept {
    const auto& Siblings = fOwner->Siblings(fParent);
    auto Place = std::find(Siblings.begin(), Siblings.end(), this);
    return Place != Siblings.begin() && Place != Siblings.end() ? *(Place - 1) : nullptr;
}

// Walks the tree depth first, parents before children: the first child, else the next sibling of
// the nearest node on the way up that has one. With A holding B and D, and B holding C, the order
// is A, B, C, D; from C the loop climbs to B and finds D. The last node returns null.
TTreeNode* TTreeNode::GetNext() const noexcept {
    if (!fChildren.empty())
        return fChildren.front();
    for (const TTreeNode* Node = this; Node; Node = Node->fParent)
        if (TTreeNode* Next = Node->GetNextSibling())
            return Next;
    return nullptr;
}

// The reverse of GetNext: the last and deepest descendant of the previous sibling, or the parent
// when there is no such sibling. From D, after B with its child C, it returns C.
TTreeNode* TTreeNode::GetPrev() const noexcept {
    TTreeNode* Node = GetPrevSibling();
    if (!Node)
        return fParent;
    while (!Node->fChildren.empty())
        Node = Node->fChildren.back();
    return Node;
}

// Visible here means that every ancestor is expanded. Whether the row is scrolled into view plays
// no part, and a root always passes.
bool TTreeNode::IsVisible() const {
    for (TTreeNode* Node = fParent; Node; Node = Node->fParent)
        if (!Node->Expanded())
            return false;
    return true;
}

// The same walk as GetNext, but the children of a collapsed node are passed over. Climbing needs
// no further test, because the ancestors of a visible node are all expanded. A hidden node has no
// visible neighbour and gets null.
TTreeNode* TTreeNode::GetNextVisible() const {
    if (!IsVisible())
        return nullptr;
    if (!fChildren.empty() && Expanded())
        return fChildren.front();
    for (const TTreeNode* Node = this; Node; Node = Node->fParent)
        if (TTreeNode* Next = Node->GetNextSibling())
            return Next;
    return nullptr;
}

TTreeNode* TTreeNode::GetPrevVisible() const {
    if (!IsVisible())
        return nullptr;
    TTreeNode* Node = GetPrevSibling();
    if (!Node)
        return fParent;
    // Descends only through expanded nodes: if the previous sibling B is collapsed over its child
    // C, the answer is B.
    while (!Node->fChildren.empty() && Node->Expanded())
        Node = Node->fChildren.back();
    return Node;
}

// The search starts at the parent, so a node does not count as its own ancestor.
bool TTreeNode::HasAsParent(const TTreeNode* Value) const noexcept {
    for (TTreeNode* Node = fParent; Node; Node = Node->fParent)
        if (Node == Value)
            return true;
    return false;
}

// The control expands the ancestors and scrolls by itself. Without a window, marking the ancestors
// expanded has the matching effect once CreateWnd opens them; the node itself keeps its state.
void TTreeNode::MakeVisible() {
    if (HWND Tree = Window()) {
        SendItem(Tree, TVM_ENSUREVISIBLE, 0, fItemId);
        return;
    }
    for (TTreeNode* Node = fParent; Node; Node = Node->fParent)
        Node->fExpanded = true;
}

bool TTreeNode::EditText() {
    HWND Tree = Window();
    return Tree && SendItem(Tree, TVM_EDITLABELA, 0, fItemId) != 0;
}

void TTreeNode::EndEdit(bool Cancel) {
    // The message names no item: it ends whatever label edit is open in the tree, even if that
    // belongs to another node.
    if (HWND Tree = Window())
        SendMsg(Tree, TVM_ENDEDITLABELNOW, Cancel);
}

TRect TTreeNode::DisplayRect(bool TextOnly) const {
    HWND Tree = Window();
    // The request carries the item in the rectangle's place.
    RECT R{};
    std::memcpy(&R, &fItemId, sizeof fItemId);
    // The control also answers 0 when the item is not visible, for instance under a collapsed
    // parent; the result is then an empty rectangle.
    if (!Tree || !SendMsg(Tree, TVM_GETITEMRECT, TextOnly, reinterpret_cast<std::intptr_t>(&R)))
        return {};
    return {R.left, R.top, R.right, R.bottom};
}

void TTreeNode::Delete() {
    fOwner->Delete(this);
}

void TTreeNode::DeleteChildren() {
    // Delete removes the child from this list before freeing it, so the loop gets shorter with
    // every pass. Looking at the list afresh each time also copes with deletion handlers that
    // change it.
    while (!fChildren.empty())
        fOwner->Delete(fChildren.back());
}

void TTreeNode::AlphaSort(bool Recurse) {
    if (TCustomTreeView* Tree = TreeView())
        Tree->SortSiblings(fChildren, this, Recurse);
}

// Copies through the setters, so a node that is in a window is updated there too. Children are not
// copied; TTreeNodes::Assign does that with its own recursion.
void TTreeNode::Assign(TPersistent* Source) {
    if (auto* Node = As<TTreeNode>(Source)) {
        SetText(Node->fText);
        fData = Node->fData;
        SetImageIndex(Node->fImageIndex);
        SetSelectedIndex(Node->fSelectedIndex);
        // Uses StateIndex() rather than the field, because a check box clicked in the source's
        // window is known only to the control.
        SetStateIndex(Node->StateIndex());
        SetHasChildren(Node->fHasChildren);
        return;
    }
    inherited::Assign(Source);
}

// --- TTreeNodes ---------------------------------------------------------------------------------------------

TTreeNodes::TTreeNodes(TCustomTreeView* AOwner) : TControlItems(*AOwner), fOwner(AOwner) {}

TTreeNodes::~TTreeNodes() {
    for (TTreeNode* Root : fRoots)
        delete Root;
}

// The index counts nodes in the order of GetNext, with 0 for the first root. Each call walks from
// the start, so a loop over all nodes is far cheaper with GetFirstNode and GetNext.
TTreeNode* TTreeNodes::Item(int Index) const {
    if (Index < 0 || Index >= fCount)
        throw ETreeViewError(Format(detail::SListIndexError, {Index}));
    TTreeNode* Node = GetFirstNode();
    for (; Index > 0; --Index)
        Node = Node->GetNext();
    return Node;
}

// Turns an item handle back into its node through lParam, where InsertInWindow stored the pointer.
// A null handle, a tree without a window and a failed request all give null.
TTreeNode* TTreeNodes::GetNode(HTREEITEM ItemId) const {
    if (!ItemId || !fOwner->HandleAllocated())
        return nullptr;
    TVITEMA Item{};
    Item.mask = TVIF_HANDLE | TVIF_PARAM;
    Item.hItem = ItemId;
    if (!SendMsg(fOwner->fHandle, TVM_GETITEMA, 0, reinterpret_cast<std::intptr_t>(&Item)))
        return nullptr;
    return reinterpret_cast<TTreeNode*>(Item.lParam);
}

// The Add and Insert methods all end here. The node goes into its family's list first and into the
// window second, because InsertInWindow looks up its neighbour in that list.
TTreeNode* TTreeNodes::AddNode(TTreeNode* Parent, std::size_t Position, const AnsiString& S, void* Data) {
    TTreeNode* Node = fOwner->CreateNode();
    // A node made for another list would be counted and freed by the wrong owner, so it is deleted
    // before the error is raised.
    if (!Node || Node->fOwner != this) {
        delete Node;
        throw ETreeViewError("A tree node must belong to the tree's nodes");
    }
    Node->fText = S;
    Node->fData = Data;
    Node->fParent = Parent;
    auto& Family = Siblings(Parent);
    // In a tree sorted by text the requested position is ignored. The place is worked out before
    // the node joins the family, so it is not compared with itself.
    if (fOwner->SortsByText())
        Position = fOwner->SortedPosition(Family, Node);
    Family.insert(Family.begin() + static_cast<std::ptrdiff_t>(std::min(Position, Family.size())), Node);
    ++fCount;
    InsertInWindow(Node);
    return Node;
}

// Adds at the end of Sibling's family; a null Sibling means the roots.
TTreeNode* TTreeNodes::AddObject(TTreeNode* Sibling, const AnsiString& S, void* Data) {
    TTreeNode* Parent = Sibling ? Sibling->fParent : nullptr;
    return AddNode(Parent, Siblings(Parent).size(), S, Data);
}

TTreeNode* TTreeNodes::AddObjectFirst(TTreeNode* Sibling, const AnsiString& S, void* Data) {
    return AddNode(Sibling ? Sibling->fParent : nullptr, 0, S, Data);
}

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* Parent, const AnsiString& S, void* Data) {
    return AddNode(Parent, Siblings(Parent).size(), S, Data);
}

TTreeNode* TTreeNodes::AddChildObjectFirst(TTreeNode* Parent, const AnsiString& S, void* Data) {
    return AddNode(Parent, 0, S, Data);
}

// The new node takes Sibling's index and pushes it back: inserted before the node at index 2, it
// becomes 2 and Sibling 3. A null Sibling appends to the roots.
TTreeNode* TTreeNodes::InsertObject(TTreeNode* Sibling, const AnsiString& S, void* Data) {
    if (!Sibling)
        return AddNode(nullptr, fRoots.size(), S, Data);
    return AddNode(Sibling->fParent, static_cast<std::size_t>(Sibling->Index()), S, Data);
}

// Inserts a node and then its subtree. The parent and the previous sibling must already have their
// items, since their handles tell the control where the new one goes. CreateWnd meets this by
// inserting the roots in list order, and the recursion by going through the children in order.
void TTreeNodes::InsertInWindow(TTreeNode* Node) {
    if (!fOwner->HandleAllocated())
        return;
    const auto& Family = Siblings(Node->fParent);
    const auto Place = std::find(Family.begin(), Family.end(), Node);
    TVINSERTSTRUCTA Insert{};
    Insert.hParent = Node->fParent ? Node->fParent->fItemId : TVI_ROOT;
    Insert.hInsertAfter = Place == Family.begin() ? TVI_FIRST : (*(Place - 1))->fItemId;
    TVITEMA& Item = Insert.item;
    Item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE;
    Item.pszText = const_cast<char*>(Node->fText.c_str());
    // The pointer back to the node. GetNode, the notifications and custom drawing all read it, so
    // the node must live as long as its item.
    Item.lParam = reinterpret_cast<LPARAM>(Node);
    Item.iImage = Node->fImageIndex;
    Item.iSelectedImage = Node->fSelectedIndex;
    // A tree with check boxes shows an unchecked box on a node that has no state image of its own.
    const int State = Node->fStateIndex < 0 && fOwner->fCheckBoxes ? 0 : Node->fStateIndex;
    Item.state = INDEXTOSTATEIMAGEMASK(State + 1);
    Item.stateMask = TVIS_STATEIMAGEMASK;
    // Sent only when the flag is set by hand, so that a node can show a button before it has
    // children. Otherwise the control goes by the children really inserted.
    if (Node->fHasChildren) {
        Item.mask |= TVIF_CHILDREN;
        Item.cChildren = 1;
    }
    Node->fItemId = reinterpret_cast<HTREEITEM>(
        SendMsg(fOwner->fHandle, TVM_INSERTITEMA, 0, reinterpret_cast<std::intptr_t>(&Insert)));
    if (!Node->fItemId)
        throw EOutOfResources("Unable to insert a tree node");
    // A newly added node has no children yet; this loop matters when CreateWnd rebuilds the window
    // from existing nodes. It must come after fItemId is set, since the children name it as their
    // parent.
    for (TTreeNode* Child : Node->fChildren)
        InsertInWindow(Child);
}

// Frees a node that is already out of its family's list: Delete erases it there and Clear moves
// the whole list away. The deletion handlers run first, while every node of the subtree still
// exists, then the nodes are deleted. Failures from handlers are raised only after that, so one
// failing handler does not leave the subtree half freed.
void TTreeNodes::FreeNode(TTreeNode* Node) {
    detail::TFirstFailure Failure;
    std::vector<TTreeNode*> Subtree;
    // Depth first, children before their parent, as the system reports a deletion.
    auto Collect = [&Subtree](auto& Self, TTreeNode* N) -> void {
        N->fDeleting = true;
        for (TTreeNode* Child : N->fChildren)
            Self(Self, Child);
        Subtree.push_back(N);
    };
    // With A holding B and D, and B holding C, the list becomes C, B, D, A. Every node is marked
    // as being deleted before the first handler is called.
    Collect(Collect, Node);
    for (TTreeNode* Each : Subtree) {
        // The saved selection and top node are plain pointers that CreateWnd uses again, so they
        // must not outlive the node.
        if (fOwner->fSavedSelected == Each)
            fOwner->fSavedSelected = nullptr;
        if (fOwner->fSavedTop == Each)
            fOwner->fSavedTop = nullptr;
        Failure.Run([&] { fOwner->Delete(Each); });
    }
    fCount -= static_cast<int>(Subtree.size());
    // The destructor deletes whatever is still in fChildren. The lists are therefore emptied just
    // before each delete, as every node of the subtree is deleted by this method itself.
    Node->fChildren.clear();
    for (TTreeNode* Each : Subtree)
        if (Each != Node) {
            Each->fChildren.clear();
            delete Each;
        }
    delete Node;
    Failure.Rethrow();
}

// The window item goes first: notifications the control sends while deleting, such as a change of
// selection, still find living nodes behind lParam. Then the node leaves its family, and last it
// is freed. A null node or one from another list is ignored.
void TTreeNodes::Delete(TTreeNode* Node) {
    if (!Node || Node->fOwner != this)
        return;
    if (HWND Tree = Node->Window())
        SendItem(Tree, TVM_DELETEITEM, 0, Node->fItemId);
    auto& Family = Siblings(Node->fParent);
    Family.erase(std::find(Family.begin(), Family.end(), Node));
    FreeNode(Node);
}

void TTreeNodes::Clear() {
    // One message with TVI_ROOT removes all items at once, while the nodes they point to still
    // exist.
    if (fOwner->HandleAllocated())
        SendItem(fOwner->fHandle, TVM_DELETEITEM, 0, TVI_ROOT);
    detail::TFirstFailure Failure;
    // The list is moved to a local, so a deletion handler already sees a tree without roots, and
    // nodes it adds are not mixed with those being freed.
    std::vector<TTreeNode*> Roots = std::move(fRoots);
    fRoots.clear();
    for (TTreeNode* Root : Roots)
        Failure.Run([&] { FreeNode(Root); });
    Failure.Rethrow();
}

void TTreeNodes::Assign(TPersistent* Source) {
    auto* Other = As<TTreeNodes>(Source);
    if (!Other) {
        inherited::Assign(Source);
        return;
    }
    // Copying a list onto itself must stop here, because Clear would destroy the source.
    if (Other == this)
        return;
    const TTreeNodesUpdate Update(*this);
    Clear();
    auto Copy = [this](auto& Self, TTreeNode* From, TTreeNode* Parent) -> void {
        // The parent is created before its children, which need it for their own insertion.
        // AddChild places the node by its text; Assign then brings over the data, images and
        // state.
        TTreeNode* Node = AddChild(Parent, From->Text());
        Node->Assign(From);
        for (TTreeNode* Child : From->fChildren)
            Self(Self, Child, Node);
    };
    for (TTreeNode* Root : Other->fRoots)
        Copy(Copy, Root, nullptr);
}

// --- TCustomTreeView ------------------------------------------------------------------------------------------

TCustomTreeView::TCustomTreeView(TComponent* AOwner)
    : TWinControl(AOwner), fNodes(std::make_unique<TTreeNodes>(this)), fCanvas(std::make_unique<TControlCanvas>()),
      fItemFont(std::make_unique<TFont>()),
      fImages(std::make_unique<detail::TImageListLink>(*this, TNotifyEvent{this, &TCustomTreeView::ImageListChange})),
      fStateImages(
          std::make_unique<detail::TImageListLink>(*this, TNotifyEvent{this, &TCustomTreeView::ImageListChange})) {
    fCanvas->SetControl(this);
    SetBounds(Left(), Top(), 121, 97);
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
    SetControlStyle({csDisplayDragImage});
}

TCustomTreeView::~TCustomTreeView() {
    // The window goes while the nodes it refers to still exist.
    DestroyHandle();
}

TTreeNode* TCustomTreeView::CreateNode() {
    return new TTreeNode(fNodes.get());
}

// Translates the properties into window styles. Some work in reverse: a tree that is not read-only
// gets TVS_EDITLABELS, and one without tool tips gets TVS_NOTOOLTIPS. The check box style is
// absent because CreateWnd adds it later.
void TCustomTreeView::CreateParams(TCreateParams& Params) {
    InitCommonControlClasses();
    inherited::CreateParams(Params);
    CreateSubClass(Params, WC_TREEVIEWA);
    const std::pair<bool, DWORD> Styles[] = {{fShowButtons, TVS_HASBUTTONS},       {fShowLines, TVS_HASLINES},
                                             {fShowRoot, TVS_LINESATROOT},         {!fReadOnly, TVS_EDITLABELS},
                                             {!fHideSelection, TVS_SHOWSELALWAYS}, {fRowSelect, TVS_FULLROWSELECT},
                                             {fHotTrack, TVS_TRACKSELECT},         {fAutoExpand, TVS_SINGLEEXPAND},
                                             {!fToolTips, TVS_NOTOOLTIPS},         {TabStop(), WS_TABSTOP}};
    for (auto [On, Style] : Styles)
        if (On)
            Params.Style |= Style;
    if (fBorderStyle == bsSingle)
        Params.ExStyle |= WS_EX_CLIENTEDGE;
    // Without these class styles a change of size does not repaint the whole window.
    Params.WindowClass.style &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
}

// Rebuilds the window's contents from the nodes. The order matters: check box style and image
// lists first, then the items, then expansion, selection and scroll position, each of which relies
// on the step before.
void TCustomTreeView::CreateWnd() {
    inherited::CreateWnd();
    // The check box images are made when the style is added to a window that exists.
    if (fCheckBoxes)
        ::SetWindowLongA(fHandle, GWL_STYLE, ::GetWindowLongA(fHandle, GWL_STYLE) | TVS_CHECKBOXES);
    SendMsg(fHandle, TVM_SETINDENT, static_cast<std::uintptr_t>(fIndent));
    ApplyImageLists();
    ApplyColors();
    // From here CNNotify raises no selection or expansion events, because putting the old state
    // back is not a change made by the user.
    detail::TFlagScope Restoring(fRestoring);
    for (TTreeNode* Root : fNodes->fRoots)
        fNodes->InsertInWindow(Root);
    // Expansion waits until every item is inserted, since an item without children cannot open.
    for (TTreeNode* Node = fNodes->GetFirstNode(); Node; Node = Node->GetNext())
        if (Node->fExpanded && !Node->fChildren.empty())
            SendItem(fHandle, TVM_EXPAND, TVE_EXPAND, Node->fItemId);
    // Selecting an item can scroll it into view, so the top item is set after the selection; the
    // other way round, the saved scroll position could be lost.
    if (fSavedSelected)
        SendItem(fHandle, TVM_SELECTITEM, TVGN_CARET, fSavedSelected->fItemId);
    if (fSavedTop)
        SendItem(fHandle, TVM_SELECTITEM, TVGN_FIRSTVISIBLE, fSavedTop->fItemId);
}

// Saves into the nodes and the tree what only the control knows, so that CreateWnd can restore it
// in a new window, then lets the window go.
void TCustomTreeView::DestroyWnd() {
    // Nothing is saved when the tree itself is being destroyed, as no window will follow.
    if (!ComponentState().Contains(csDestroying)) {
        for (TTreeNode* Node = fNodes->GetFirstNode(); Node; Node = Node->GetNext()) {
            Node->fExpanded = Node->Expanded();
            Node->fStateIndex = Node->StateIndex();
        }
        fSavedSelected = Selected();
        fSavedTop = TopItem();
        fIndent = Indent();
    }
    // The system leaves the check box images to the program.
    auto CheckImages = reinterpret_cast<HIMAGELIST>(SendMsg(fHandle, TVM_GETIMAGELIST, TVSIL_STATE));
    TCustomImageList* StateList = fStateImages->List();
    // If the state images in the control are those of the StateImages list, they belong to that
    // list and must not be destroyed here.
    const bool OwnImages = !StateList || !StateList->HandleAllocated() || StateList->Handle() != CheckImages;
    // The handles end with the window. With fItemId null, Window() returns null and the nodes fall
    // back on their stored fields.
    for (TTreeNode* Node = fNodes->GetFirstNode(); Node; Node = Node->GetNext())
        Node->fItemId = nullptr;
    // The window goes before the check box images, which it may use until its end.
    inherited::DestroyWnd();
    if (fCheckBoxes && CheckImages && OwnImages)
        ImageList_Destroy(CheckImages);
}

// Without a window the answer is the node saved by DestroyWnd or set by SetSelected in the
// meantime.
TTreeNode* TCustomTreeView::Selected() const {
    if (!HandleAllocated())
        return fSavedSelected;
    return fNodes->GetNode(reinterpret_cast<HTREEITEM>(SendMsg(fHandle, TVM_GETNEXTITEM, TVGN_CARET)));
}

void TCustomTreeView::SetSelected(TTreeNode* Value) {
    if (!HandleAllocated()) {
        fSavedSelected = Value;
        return;
    }
    // A null item clears the selection.
    SendItem(fHandle, TVM_SELECTITEM, TVGN_CARET, Value ? Value->fItemId : nullptr);
}

TTreeNode* TCustomTreeView::TopItem() const {
    if (!HandleAllocated())
        return fSavedTop;
    return fNodes->GetNode(reinterpret_cast<HTREEITEM>(SendMsg(fHandle, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE)));
}

void TCustomTreeView::SetTopItem(TTreeNode* Value) {
    if (!HandleAllocated()) {
        fSavedTop = Value;
        return;
    }
    // With a window, null is ignored, as there is no item to scroll to.
    if (Value)
        SendItem(fHandle, TVM_SELECTITEM, TVGN_FIRSTVISIBLE, Value->fItemId);
}

int TCustomTreeView::Indent() const {
    // The control may use a wider indent than the one requested, because it enforces a minimum, so
    // its own value is the one reported while there is a window.
    return HandleAllocated() ? static_cast<int>(SendMsg(fHandle, TVM_GETINDENT)) : fIndent;
}

void TCustomTreeView::SetIndent(int Value) {
    fIndent = Value;
    if (HandleAllocated())
        SendMsg(fHandle, TVM_SETINDENT, static_cast<std::uintptr_t>(Value));
}

// This and the following setters, down to SetBorderStyle, hand their field to ChangeAndRecreate,
// because CreateParams and CreateWnd read these fields only when a window is made. When it is
// remade, DestroyWnd and CreateWnd carry the expansion, state images, selection and scroll
// position across.
void TCustomTreeView::SetShowButtons(bool Value) {
    detail::ChangeAndRecreate(*this, fShowButtons, Value);
}

void TCustomTreeView::SetShowLines(bool Value) {
    detail::ChangeAndRecreate(*this, fShowLines, Value);
}

void TCustomTreeView::SetShowRoot(bool Value) {
    detail::ChangeAndRecreate(*this, fShowRoot, Value);
}

void TCustomTreeView::SetReadOnly(bool Value) {
    detail::ChangeAndRecreate(*this, fReadOnly, Value);
}

void TCustomTreeView::SetHideSelection(bool Value) {
    detail::ChangeAndRecreate(*this, fHideSelection, Value);
}

void TCustomTreeView::SetRowSelect(bool Value) {
    detail::ChangeAndRecreate(*this, fRowSelect, Value);
}

void TCustomTreeView::SetHotTrack(bool Value) {
    detail::ChangeAndRecreate(*this, fHotTrack, Value);
}

void TCustomTreeView::SetAutoExpand(bool Value) {
    detail::ChangeAndRecreate(*this, fAutoExpand, Value);
}

void TCustomTreeView::SetToolTips(bool Value) {
    detail::ChangeAndRecreate(*this, fToolTips, Value);
}

void TCustomTreeView::SetCheckBoxes(bool Value) {
    detail::ChangeAndRecreate(*this, fCheckBoxes, Value);
}

void TCustomTreeView::SetBorderStyle(TBorderStyle Value) {
    detail::ChangeAndRecreate(*this, fBorderStyle, Value);
}

TCustomImageList* TCustomTreeView::Images() const noexcept {
    return fImages->List();
}

void TCustomTreeView::SetImages(TCustomImageList* Value) {
    if (fImages->Set(Value))
        ApplyImageLists();
}

TCustomImageList* TCustomTreeView::StateImages() const noexcept {
    return fStateImages->List();
}

void TCustomTreeView::SetStateImages(TCustomImageList* Value) {
    if (fStateImages->Set(Value))
        ApplyImageLists();
}

void TCustomTreeView::ApplyImageLists() {
    if (!HandleAllocated())
        return;
    SendMsg(fHandle, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<std::intptr_t>(fImages->Handle()));
    // Sent only when there is a list: a null handle here would take away the check box images the
    // control made for itself.
    if (fStateImages->List())
        SendMsg(fHandle, TVM_SETIMAGELIST, TVSIL_STATE, reinterpret_cast<std::intptr_t>(fStateImages->Handle()));
}

void TCustomTreeView::ImageListChange(TObject*) {
    ApplyImageLists();
}

void TCustomTreeView::ApplyColors() {
    if (!HandleAllocated())
        return;
    SendMsg(fHandle, TVM_SETBKCOLOR, 0, static_cast<std::intptr_t>(SysColorToRGB(Color())));
    SendMsg(fHandle, TVM_SETTEXTCOLOR, 0, static_cast<std::intptr_t>(SysColorToRGB(Font()->Color())));
}

void TCustomTreeView::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    // Only a removal matters here: the tree may be using a component that is about to disappear as
    // one of its image lists.
    if (Operation != opRemove)
        return;
    if (fImages->Forget(AComponent))
        ApplyImageLists();
    // The window must not keep the handle of a list that is gone.
    if (fStateImages->Forget(AComponent) && HandleAllocated())
        SendMsg(fHandle, TVM_SETIMAGELIST, TVSIL_STATE, 0);
}

void TCustomTreeView::SetSortType(TSortType Value) {
    if (fSortType == Value)
        return;
    fSortType = Value;
    // Switching to stNone keeps the nodes in their present order; any other type sorts all levels
    // at once.
    if (Value != stNone)
        AlphaSort(true);
}

TTreeNode* TCustomTreeView::GetNodeAt(int X, int Y) const {
    if (!HandleAllocated())
        return nullptr;
    TVHITTESTINFO Hit{{X, Y}, 0, nullptr};
    SendMsg(fHandle, TVM_HITTEST, 0, reinterpret_cast<std::intptr_t>(&Hit));
    // The control fills in hItem, which stays null over empty space, and GetNode passes that on as
    // null.
    return fNodes->GetNode(Hit.hItem);
}

THitTests TCustomTreeView::GetHitTestInfoAt(int X, int Y) const {
    THitTests Result;
    if (!HandleAllocated())
        return Result;
    TVHITTESTINFO Hit{{X, Y}, 0, nullptr};
    SendMsg(fHandle, TVM_HITTEST, 0, reinterpret_cast<std::intptr_t>(&Hit));
    static constexpr std::pair<UINT, THitTest> Flags[] = {
        {TVHT_ABOVE, htAbove},           {TVHT_BELOW, htBelow},         {TVHT_NOWHERE, htNowhere},
        {TVHT_ONITEMBUTTON, htOnButton}, {TVHT_ONITEMICON, htOnIcon},   {TVHT_ONITEMINDENT, htOnIndent},
        {TVHT_ONITEMLABEL, htOnLabel},   {TVHT_ONITEMRIGHT, htOnRight}, {TVHT_ONITEMSTATEICON, htOnStateIcon},
        {TVHT_TOLEFT, htToLeft},         {TVHT_TORIGHT, htToRight}};
    for (auto [Flag, Test] : Flags)
        if (Hit.flags & Flag)
            Result += {Test};
    // TVHT_ONITEM combines the icon, label and state icon bits, so any one of them is enough. A
    // point on a label gives htOnLabel and htOnItem, one on the button only htOnButton.
    if (Hit.flags & TVHT_ONITEM)
        Result += {htOnItem};
    return Result;
}

void TCustomTreeView::FullExpand() {
    // Loops over a copy of the roots, because the expansion handlers may add or reorder nodes.
    for (TTreeNode* Root : std::vector<TTreeNode*>(fNodes->fRoots))
        Root->Expand(true);
}

void TCustomTreeView::FullCollapse() {
    for (TTreeNode* Root : std::vector<TTreeNode*>(fNodes->fRoots))
        Root->Collapse(true);
}

bool TCustomTreeView::IsEditing() const {
    return HandleAllocated() && SendMsg(fHandle, TVM_GETEDITCONTROL) != 0;
}

// --- Sorting ----------------------------------------------------------------------------------------------------

int TCustomTreeView::CompareNodes(TTreeNode* Node1, TTreeNode* Node2) {
    // A handler replaces the text comparison completely. A negative result puts Node1 first; a
    // handler that leaves Compare at 0 declares the nodes equal, and the stable sort then keeps
    // their order.
    if (OnCompare) {
        int Compare = 0;
        OnCompare(this, Node1, Node2, 0, Compare);
        return Compare;
    }
    return AnsiCompareText(Node1->Text(), Node2->Text());
}

// Expects the siblings to be in order already and stops at the first one greater than Node. Equal
// nodes are passed, so a new one goes after them: among a, c, c another c gets position 3, and b
// gets 1.
std::size_t TCustomTreeView::SortedPosition(const std::vector<TTreeNode*>& Siblings, TTreeNode* Node) {
    std::size_t Position = 0;
    while (Position < Siblings.size() && CompareNodes(Siblings[Position], Node) <= 0)
        ++Position;
    return Position;
}

void TCustomTreeView::AlphaSort(bool Recurse) {
    SortSiblings(fNodes->fRoots, nullptr, Recurse);
}

void TCustomTreeView::SortSiblings(std::vector<TTreeNode*>& Siblings, TTreeNode* Parent, bool Recurse) {
    // Sorted on a copy: a comparison that raises leaves the order (and the window's) as it was.
    std::vector<TTreeNode*> Sorted = Siblings;
    std::stable_sort(Sorted.begin(), Sorted.end(),
                     [this](TTreeNode* A, TTreeNode* B) { return CompareNodes(A, B) < 0; });
    Siblings = std::move(Sorted);
    // The control is given the finished ranks rather than CompareNodes, so it arrives at exactly
    // the order of the list and the handler is not called again. Order can be a local because
    // SendMsg returns only after the sorting is done.
    if (HandleAllocated()) {
        detail::TSortOrder Order;
        for (std::size_t I = 0; I < Siblings.size(); ++I)
            Order[Siblings[I]] = static_cast<int>(I);
        TVSORTCB Sort{Parent ? Parent->fItemId : TVI_ROOT, &detail::CompareBySortOrder,
                      reinterpret_cast<LPARAM>(&Order)};
        SendMsg(fHandle, TVM_SORTCHILDRENCB, 0, reinterpret_cast<std::intptr_t>(&Sort));
    }
    // Each family is sorted by itself, parents before children. The copy keeps the loop valid if a
    // comparison handler changes this list during the descent.
    if (Recurse)
        for (TTreeNode* Node : std::vector<TTreeNode*>(Siblings))
            SortSiblings(Node->fChildren, Node, true);
}

// --- Events -----------------------------------------------------------------------------------------------------

bool TCustomTreeView::CanChange(TTreeNode* Node) {
    // Allowed unless a handler clears the flag, so a tree without a handler accepts the change.
    // CanExpand, CanCollapse and CanEdit follow the same pattern.
    bool Allow = true;
    if (OnChanging)
        OnChanging(this, Node, Allow);
    return Allow;
}

void TCustomTreeView::Change(TTreeNode* Node) {
    if (OnChange)
        OnChange(this, Node);
}

bool TCustomTreeView::CanExpand(TTreeNode* Node) {
    bool Allow = true;
    if (OnExpanding)
        OnExpanding(this, Node, Allow);
    return Allow;
}

void TCustomTreeView::Expand(TTreeNode* Node) {
    if (OnExpanded)
        OnExpanded(this, Node);
}

bool TCustomTreeView::CanCollapse(TTreeNode* Node) {
    bool Allow = true;
    if (OnCollapsing)
        OnCollapsing(this, Node, Allow);
    return Allow;
}

void TCustomTreeView::Collapse(TTreeNode* Node) {
    if (OnCollapsed)
        OnCollapsed(this, Node);
}

bool TCustomTreeView::CanEdit(TTreeNode* Node) {
    bool Allow = true;
    if (OnEditing)
        OnEditing(this, Node, Allow);
    return Allow;
}

// The handler may change S in place; EndLabelEdit stores whatever it leaves there as the node's
// text.
void TCustomTreeView::Edit(TTreeNode* Node, AnsiString& S) {
    if (OnEdited)
        OnEdited(this, Node, S);
}

// Called by FreeNode for each node of a subtree, children before their parent, while all of them
// still exist.
void TCustomTreeView::Delete(TTreeNode* Node) {
    if (OnDeletion)
        OnDeletion(this, Node);
}

// One handler of the two is enough. With neither, CustomDrawNotify returns the default result and
// the control asks for no drawing of single items.
bool TCustomTreeView::IsCustomDrawn() const {
    return static_cast<bool>(OnCustomDraw) || static_cast<bool>(OnCustomDrawItem);
}

bool TCustomTreeView::CustomDraw(const TRect& ARect) {
    bool DefaultDraw = true;
    if (OnCustomDraw)
        OnCustomDraw(this, ARect, DefaultDraw);
    return DefaultDraw;
}

bool TCustomTreeView::CustomDrawItem(TTreeNode* Node, TCustomDrawState State) {
    bool DefaultDraw = true;
    if (OnCustomDrawItem)
        OnCustomDrawItem(this, Node, State, DefaultDraw);
    return DefaultDraw;
}

// The control calls this in stages. At CDDS_PREPAINT the handler for the whole tree runs, and the
// result decides whether a CDDS_ITEMPREPAINT call follows for each item. The canvas is bound to
// the control's device context only inside the inner blocks.
void TCustomTreeView::CustomDrawNotify(TMessage& Message) {
    auto& Draw = *reinterpret_cast<NMTVCUSTOMDRAW*>(Message.LParam);
    Message.Result = CDRF_DODEFAULT;
    if (!IsCustomDrawn())
        return;
    if (Draw.nmcd.dwDrawStage == CDDS_PREPAINT) {
        bool DefaultDraw;
        {
            detail::TDCStateGuard State(Draw.nmcd.hdc);
            detail::TCanvasBinding Binding(*fCanvas, Draw.nmcd.hdc);
            fCanvas->SetFont(Font());
            fCanvas->SetBrush(Brush());
            DefaultDraw = CustomDraw(ClientRect());
        }
        // CDRF_NOTIFYITEMDRAW requests the calls for the items; CDRF_SKIPDEFAULT leaves the
        // drawing of the whole tree to the handler.
        Message.Result = DefaultDraw ? CDRF_NOTIFYITEMDRAW : CDRF_SKIPDEFAULT;
        return;
    }
    if (Draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT)
        return;
    auto* Node = reinterpret_cast<TTreeNode*>(Draw.nmcd.lItemlParam);
    if (!Node)
        return;
    const TCustomDrawState State = CustomDrawStateFromSystem(Draw.nmcd.uItemState);
    bool DefaultDraw, Changed;
    {
        detail::TDCStateGuard DCState(Draw.nmcd.hdc);
        detail::TCanvasBinding Binding(*fCanvas, Draw.nmcd.hdc);
        fCanvas->SetFont(Font());
        fCanvas->SetBrush(Brush());
        // A selected item starts with the highlight colours, so a handler that changes nothing
        // leaves the usual look.
        if (State.Contains(cdsSelected)) {
            fCanvas->Font()->SetColor(clHighlightText);
            fCanvas->Brush()->SetColor(clHighlight);
        }
        // Taken after the defaults are set, so that only what the handler itself changes counts.
        // If nothing differs, the result stays CDRF_DODEFAULT and the control uses its own font
        // and colours.
        const HFONT FontBefore = fCanvas->Font()->Handle();
        const TColor TextBefore = fCanvas->Font()->Color(), BackBefore = fCanvas->Brush()->Color();
        DefaultDraw = CustomDrawItem(Node, State);
        Changed = fCanvas->Font()->Handle() != FontBefore || fCanvas->Font()->Color() != TextBefore ||
                  fCanvas->Brush()->Color() != BackBefore;
        if (Changed)
            fItemFont->Assign(fCanvas->Font());
    }
    if (!DefaultDraw) {
        Message.Result = CDRF_SKIPDEFAULT;
        return;
    }
    if (!Changed)
        return;
    // The system draws the item in the colours and font the handler chose; the font stays alive in
    // fItemFont until the next item is drawn.
    Draw.clrText = SysColorToRGB(fItemFont->Color());
    Draw.clrTextBk = SysColorToRGB(fCanvas->Brush()->Color());
    ::SelectObject(Draw.nmcd.hdc, fItemFont->Handle());
    // Tells the control that another font is now selected in its device context.
    Message.Result = CDRF_NEWFONT;
}

// Stores an edited label through the node instead of letting the control do it: the result stays
// FALSE, and SetText writes the text to both the node and the window, sorting again if needed.
void TCustomTreeView::EndLabelEdit(TMessage& Message) {
    auto& Info = *reinterpret_cast<NMTVDISPINFOA*>(Message.LParam);
    Message.Result = FALSE;
    // The edit box losing the focus as it goes may end the same edit once more: only the first end counts.
    const auto EditBox = reinterpret_cast<HWND>(SendMsg(fHandle, TVM_GETEDITCONTROL));
    if (EditBox && EditBox == fEndedEdit)
        return;
    fEndedEdit = EditBox;
    auto* Node = reinterpret_cast<TTreeNode*>(Info.item.lParam);
    // A null text means that the edit was cancelled, so the node keeps its old one and no event is
    // raised.
    if (!Info.item.pszText || !Node)
        return;
    AnsiString S = Info.item.pszText;
    Edit(Node, S);
    Node->SetText(S);
}

void TCustomTreeView::CNNotify(TMessage& Message) {
    auto* Header = reinterpret_cast<NMHDR*>(Message.LParam);
    auto* Tree = reinterpret_cast<NMTREEVIEWA*>(Message.LParam);
    // Read only on demand, because LParam points to an NMTREEVIEWA just for the selection and
    // expansion codes; other codes bring other structures. The result is null when no item is
    // involved, such as after the selection is cleared.
    auto NewNode = [Tree] { return reinterpret_cast<TTreeNode*>(Tree->itemNew.lParam); };
    switch (Header->code) {
    case NM_CUSTOMDRAW:
        return CustomDrawNotify(Message);
    case NM_CLICK:
        Click();
        return;
    case NM_DBLCLK:
        DblClick();
        return;
    case NM_RCLICK:
        // NM_RCLICK brings no position, so the cursor's is converted to client coordinates. A
        // click beside the nodes leaves the selection alone.
        if (fRightClickSelect) {
            POINT P;
            ::GetCursorPos(&P);
            ::ScreenToClient(fHandle, &P);
            if (TTreeNode* Node = GetNodeAt(P.x, P.y))
                SetSelected(Node);
        }
        // Left at 0, the system follows with WM_CONTEXTMENU.
        Message.Result = 0;
        return;
    case TVN_SELCHANGINGA:
    case TVN_SELCHANGINGW:
        // A nonzero result forbids the change, hence the negated answer. While CreateWnd restores
        // the selection, the result is 0 and no handler is asked.
        Message.Result = !fRestoring && !CanChange(NewNode());
        return;
    case TVN_SELCHANGEDA:
    case TVN_SELCHANGEDW:
        if (!fRestoring)
            Change(NewNode());
        return;
    case TVN_ITEMEXPANDINGA:
    case TVN_ITEMEXPANDINGW:
        // Only expansions begun by the user get here; SetExpanded has already asked the handler
        // for its own. As above, a nonzero result forbids the change.
        if (!fRestoring && !fExpandingByCode && NewNode())
            Message.Result = (Tree->action & TVE_EXPAND) ? !CanExpand(NewNode()) : !CanCollapse(NewNode());
        return;
    case TVN_ITEMEXPANDEDA:
    case TVN_ITEMEXPANDEDW:
        if (!fRestoring && !fExpandingByCode && NewNode()) {
            if (Tree->action & TVE_EXPAND)
                Expand(NewNode());
            else
                Collapse(NewNode());
        }
        return;
    case TVN_BEGINLABELEDITA: {
        // Forgets the last finished edit box, since the system may give the new one the same
        // window handle, and its end would then be ignored.
        fEndedEdit = nullptr;
        auto* Node = reinterpret_cast<TTreeNode*>(reinterpret_cast<NMTVDISPINFOA*>(Message.LParam)->item.lParam);
        // A nonzero result stops the edit before it starts.
        Message.Result = !Node || !CanEdit(Node);
        return;
    }
    case TVN_ENDLABELEDITA:
        return EndLabelEdit(Message);
    }
}

void TCustomTreeView::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CN_NOTIFY:
        return CNNotify(Message);
    case CM_COLORCHANGED:
    case CM_FONTCHANGED:
        // The inherited handling goes first. The control keeps its own text and background
        // colours, so they have to be sent to it again afterwards.
        inherited::Dispatch(Message);
        ApplyColors();
        return;
    default:
        inherited::Dispatch(Message);
    }
}

// --- The tree as text -------------------------------------------------------------------------------------------

void TCustomTreeView::LoadLines(const TStrings& Lines) {
    std::vector<TOutlineLine> Entries;
    // The text is read in full before the tree is cleared, so lines that cannot be parsed leave
    // the present nodes as they were. Callers see the tree's own error type with the same message.
    try {
        Entries = ReadOutline(Lines);
    } catch (const EOutlineError& E) {
        throw ETreeViewError(E.Message());
    }
    const TTreeNodesUpdate Update(*fNodes);
    fNodes->Clear();
    std::vector<TTreeNode*> Path; // the last node of each level
    for (const TOutlineLine& Entry : Entries) {
        // Cuts the path down to the ancestors of this entry, so its last element is the parent.
        // For levels 0, 1, 2, 1 with the texts A, B, C, D, the path is A, B before C is added and
        // A before D, so D goes under A. An entry may lie at most one level deeper than the one
        // before it; a larger step would fill the path with nulls.
        Path.resize(static_cast<std::size_t>(Entry.Level));
        Path.push_back(fNodes->AddChild(Path.empty() ? nullptr : Path.back(), Entry.Text));
    }
}

void TCustomTreeView::SaveLines(TStrings& Lines) const {
    std::vector<TOutlineLine> Entries;
    // GetNext yields parents before their children, the order LoadLines needs to rebuild the tree.
    // Only level and text are written; images, check marks and data are not.
    for (TTreeNode* Node = fNodes->GetFirstNode(); Node; Node = Node->GetNext())
        Entries.push_back({Node->Level(), Node->Text()});
    WriteOutline(Entries, Lines);
}

void TCustomTreeView::LoadFromFile(std::string_view FileName) {
    TStringList Lines;
    // The whole file is read before LoadLines touches the tree, so a read error leaves the nodes
    // in place.
    Lines.LoadFromFile(FileName);
    LoadLines(Lines);
}

void TCustomTreeView::LoadFromStream(TStream& Stream) {
    TStringList Lines;
    Lines.LoadFromStream(Stream);
    LoadLines(Lines);
}

void TCustomTreeView::SaveToFile(std::string_view FileName) const {
    TStringList Lines;
    SaveLines(Lines);
    Lines.SaveToFile(FileName);
}

void TCustomTreeView::SaveToStream(TStream& Stream) const {
    TStringList Lines;
    SaveLines(Lines);
    Lines.SaveToStream(Stream);
}

// Makes the properties and events available by name. Each property pairs its getter with its
// setter, so a value assigned by name has the same effect as a direct call, including any remaking
// of the window. Events give only the member that holds the handler.
QUILL_PUBLISHED(TTreeView, Property("AutoExpand", &TCustomTreeView::AutoExpand, &TCustomTreeView::SetAutoExpand),
                Property("CheckBoxes", &TCustomTreeView::CheckBoxes, &TCustomTreeView::SetCheckBoxes),
                Property("HideSelection", &TCustomTreeView::HideSelection, &TCustomTreeView::SetHideSelection),
                Property("HotTrack", &TCustomTreeView::HotTrack, &TCustomTreeView::SetHotTrack),
                Property("Images", &TCustomTreeView::Images, &TCustomTreeView::SetImages),
                Property("Indent", &TCustomTreeView::Indent, &TCustomTreeView::SetIndent),
                Property("ReadOnly", &TCustomTreeView::ReadOnly, &TCustomTreeView::SetReadOnly),
                Property("RightClickSelect", &TCustomTreeView::RightClickSelect, &TCustomTreeView::SetRightClickSelect),
                Property("RowSelect", &TCustomTreeView::RowSelect, &TCustomTreeView::SetRowSelect),
                Property("ShowButtons", &TCustomTreeView::ShowButtons, &TCustomTreeView::SetShowButtons),
                Property("ShowLines", &TCustomTreeView::ShowLines, &TCustomTreeView::SetShowLines),
                Property("ShowRoot", &TCustomTreeView::ShowRoot, &TCustomTreeView::SetShowRoot),
                Property("SortType", &TCustomTreeView::SortType, &TCustomTreeView::SetSortType),
                Property("StateImages", &TCustomTreeView::StateImages, &TCustomTreeView::SetStateImages),
                Property("ToolTips", &TCustomTreeView::ToolTips, &TCustomTreeView::SetToolTips),
                Property("OnChange", &TCustomTreeView::OnChange), Property("OnChanging", &TCustomTreeView::OnChanging),
                Property("OnClick", &TControl::OnClick), Property("OnCollapsed", &TCustomTreeView::OnCollapsed),
                Property("OnCollapsing", &TCustomTreeView::OnCollapsing),
                Property("OnCompare", &TCustomTreeView::OnCompare),
                Property("OnCustomDraw", &TCustomTreeView::OnCustomDraw),
                Property("OnCustomDrawItem", &TCustomTreeView::OnCustomDrawItem),
                Property("OnDblClick", &TControl::OnDblClick), Property("OnDeletion", &TCustomTreeView::OnDeletion),
                Property("OnEdited", &TCustomTreeView::OnEdited), Property("OnEditing", &TCustomTreeView::OnEditing),
                Property("OnExpanded", &TCustomTreeView::OnExpanded),
                Property("OnExpanding", &TCustomTreeView::OnExpanding));
