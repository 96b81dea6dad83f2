// The library's tree view with multiple selection, per-node popup menus, page link and drag scrolling.
#include "controls/KitComCtrls.h"

#include "controls/KitComponentLink.h"
#include "platform/win/Forms.h"

#include <algorithm>

namespace {

// WndProc compares WParam with this id, so ticks of other timers still reach the base class.
constexpr UINT_PTR DragScrollTimer = 100;
// In milliseconds: about five lines a second while the drag stays near an edge.
constexpr UINT DragScrollInterval = 200;
constexpr int DragScrollZone = 20;
// A click that hits no node may have hit the check box left of it.
constexpr int CheckBoxWidth = 16;

} // namespace

// --- TKitTreeNode -------------------------------------------------------------------------------------------

TKitTreeNode::TKitTreeNode(TTreeNodes* AOwner) : TTreeNode(AOwner) {}

TKitTreeNode::~TKitTreeNode() = default;

// The menu gets no owner component, so the node's unique_ptr alone frees it. Merely asking for the
// menu creates it, and HasPopupMenu is true from then on.
TPopupMenu* TKitTreeNode::PopupMenu() {
    if (!fPopupMenu)
        fPopupMenu = std::make_unique<TPopupMenu>(nullptr);
    return fPopupMenu.get();
}

// --- TKitTreeView -------------------------------------------------------------------------------------------

TKitTreeView::TKitTreeView(TComponent* AOwner) : TCustomTreeView(AOwner) {
    SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls});
}

TKitTreeView::~TKitTreeView() {
    SetPageControl(nullptr);
}

// Makes the tree's nodes TKitTreeNode objects, the type ClickNotify needs before it can open a
// node's menu.
TTreeNode* TKitTreeView::CreateNode() {
    return new TKitTreeNode(Items());
}

void TKitTreeView::SetPageControl(TPageControl* Value) {
    LinkComponent(this, fPageControl, Value);
}

// Forgets the page control when it is removed, so ShowLinkedPage and the destructor do not use a
// dangling pointer.
void TKitTreeView::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == fPageControl)
        fPageControl = nullptr;
}

// A real change in either direction empties the list and cancels what KeyDown had armed for the
// next Change. OnSelectionChange is not raised, and the tree's own selected node stays as it is.
void TKitTreeView::SetMultiSelect(bool Value) {
    if (Value == fMultiSelect)
        return;
    fMultiSelect = Value;
    fClearOnChange = false;
    fSelectOnChange = false;
    fSelection.clear();
    Invalidate();
}

bool TKitTreeView::IsNodeSelected(TTreeNode* Node) const {
    return std::find(fSelection.begin(), fSelection.end(), Node) != fSelection.end();
}

int TKitTreeView::SelectedCount() const noexcept {
    return fMultiSelect ? static_cast<int>(fSelection.size()) : -1;
}

// An index out of range throws std::out_of_range. A negative one does too, because the cast turns
// it into a huge unsigned number.
TTreeNode* TKitTreeView::SelectedItems(int Index) const {
    return fSelection.at(static_cast<std::size_t>(Index));
}

void TKitTreeView::InvalidateNode(TTreeNode* Node) {
    if (!HandleAllocated() || !Node->IsVisible())
        return;
    const TRect R = Node->DisplayRect(true);
    ::InvalidateRect(Handle(), reinterpret_cast<const RECT*>(&R), TRUE);
}

void TKitTreeView::InvalidateSelection() {
    for (TTreeNode* Node : fSelection)
        InvalidateNode(Node);
}

// Selecting a listed node again adds no duplicate, yet OnSelectionChange is still raised. A null
// node is ignored without an event.
void TKitTreeView::SelectItem(TTreeNode* Node, bool Unselect) {
    if (!Node)
        return;
    if (Unselect)
        std::erase(fSelection, Node);
    else if (!IsNodeSelected(Node))
        fSelection.push_back(Node);
    InvalidateNode(Node);
    if (OnSelectionChange)
        OnSelectionChange(this);
}

void TKitTreeView::ClearSelection() {
    // Reset before the test for an empty list, so a pending clear is cancelled even when there is
    // nothing to clear.
    fClearOnChange = false;
    if (fSelection.empty())
        return;
    if (OnSelectionChange)
        OnSelectionChange(this);
    std::vector<TTreeNode*> Was;
    Was.swap(fSelection);
    for (TTreeNode* Node : Was)
        InvalidateNode(Node);
}

void TKitTreeView::Delete(TTreeNode* Node) {
    // The node leaves the list before the base class handles its deletion, so that the list does
    // not keep a pointer to a freed node.
    if (fMultiSelect)
        std::erase(fSelection, Node);
    inherited::Delete(Node);
}

// Carries out what KeyDown armed, once the tree has moved to the new node. Clearing comes first,
// or the new node would be wiped out again: from A to B with a plain arrow key the list goes {A},
// {}, {B}; with Shift held it becomes {A, B}. Each flag is reset before its action, so it serves
// one change only.
void TKitTreeView::Change(TTreeNode* Node) {
    if (fClearOnChange) {
        fClearOnChange = false;
        ClearSelection();
    }
    if (fSelectOnChange) {
        fSelectOnChange = false;
        SelectItem(Node, false);
    }
    inherited::Change(Node);
}

// Only Space acts at once, toggling the selected node. For other keys the target node is not known
// yet, so two flags are left for Change to act on. With Alt held, both flags stay off.
void TKitTreeView::KeyDown(unsigned short& Key, TShiftState Shift) {
    if (fMultiSelect) {
        fClearOnChange = false;
        fSelectOnChange = false;
        if (!Shift.Contains(ssAlt)) {
            if (Key == VK_SPACE) {
                if (TTreeNode* Node = Selected())
                    SelectItem(Node, IsNodeSelected(Node));
            } else {
                fSelectOnChange = true;
                // Shift or Ctrl extends the list instead of starting a new one.
                if (!Shift.Contains(ssShift) && !Shift.Contains(ssCtrl))
                    fClearOnChange = true;
            }
        }
    }
    inherited::KeyDown(Key, Shift);
}

void TKitTreeView::KeyPress(char& Key) {
    inherited::KeyPress(Key);
    // KeyDown has already toggled the node, so the character is dropped once the base class has
    // seen it.
    if (fMultiSelect && Key == ' ')
        Key = 0;
}

// WndProc calls this before the base class handles the click. The flags are reset first, so that a
// Change caused by the click does not carry out an action left over from the keyboard.
void TKitTreeView::LeftButtonDown(const TMessage& Message) {
    fClearOnChange = false;
    fSelectOnChange = false;
    // The casts to short keep the sign: with the mouse captured, coordinates left of or above the
    // window are negative.
    const int X = static_cast<short>(LOWORD(Message.LParam));
    const int Y = static_cast<short>(HIWORD(Message.LParam));
    if (!GetHitTestInfoAt(X, Y).Contains(htOnItem))
        return;
    TTreeNode* Node = GetNodeAt(X, Y);
    if (!Node)
        return;
    if (Message.WParam & MK_CONTROL) {
        SelectItem(Node, IsNodeSelected(Node));
    } else {
        ClearSelection();
        SelectItem(Node, false);
    }
}

// The listed nodes get their colours in CustomDrawItem, so MultiSelect has to turn custom drawing
// on.
bool TKitTreeView::IsCustomDrawn() const {
    return fMultiSelect || inherited::IsCustomDrawn();
}

bool TKitTreeView::CustomDrawItem(TTreeNode* Node, TCustomDrawState State) {
    if (fMultiSelect) {
        TCanvas* C = Canvas();
        if (State.Contains(cdsHot)) {
            C->Font()->SetStyle(C->Font()->Style() + TFontStyles{fsUnderline});
            C->Font()->SetColor(State.Contains(cdsSelected) ? clHighlightText : clHighlight);
        }
        // An unlisted node gets the plain colours even if it is the tree's own selected node, so
        // the highlight shows the list alone. This also replaces the hot colour set above, leaving
        // the underline. A listed node in an unfocused tree with HideSelection keeps the canvas
        // colours as they are.
        if (!IsNodeSelected(Node)) {
            C->Font()->SetColor(Font()->Color());
            C->Brush()->SetColor(Color());
        } else if (Focused()) {
            C->Font()->SetColor(clHighlightText);
            C->Brush()->SetColor(clHighlight);
        } else if (!HideSelection()) {
            C->Font()->SetColor(Font()->Color());
            C->Brush()->SetColor(clInactiveBorder);
        }
    }
    return inherited::CustomDrawItem(Node, State);
}

void TKitTreeView::PopupNodeMenu(TKitTreeNode* Node, TPoint ScreenPos) {
    Node->PopupMenu()->Popup(ScreenPos.X, ScreenPos.Y);
}

TPoint TKitTreeView::MouseScreenPos() const {
    POINT P{};
    ::GetCursorPos(&P);
    return {P.x, P.y};
}

// The click notification carries no coordinates, so the mouse position is read here. The node
// found becomes the selected one before its menu opens. A right click that finds no node leaves
// the selection alone and opens the menu of the node already selected.
void TKitTreeView::ClickNotify(bool Right) {
    const TPoint Screen = MouseScreenPos();
    const TPoint P = ScreenToClient(Screen);
    TTreeNode* Node = GetNodeAt(P.X, P.Y);
    // A click at X = 30 that finds no node is tried again at X = 46.
    if (!Node && CheckBoxes())
        Node = GetNodeAt(P.X + CheckBoxWidth, P.Y);
    if (Node)
        SetSelected(Node);
    if (!Right)
        return;
    if (auto* Target = As<TKitTreeNode>(Selected()))
        PopupNodeMenu(Target, Screen);
}

void TKitTreeView::ShowLinkedPage(TTreeNode* Node) {
    if (!fPageControl || !Node)
        return;
    // The loop runs to the end, so the last page wins when several carry the same caption. Without
    // a match the active page stays and no event is raised.
    TTabSheet* Found = nullptr;
    for (int I = 0; I < fPageControl->PageCount(); ++I)
        if (fPageControl->Pages(I)->Caption() == Node->Text())
            Found = fPageControl->Pages(I);
    if (!Found)
        return;
    fPageControl->SetActivePage(Found);
    if (OnPageChanged)
        OnPageChanged(this, Node, Found);
}

void TKitTreeView::SetScrollDirection(int Value) {
    if (Value == fScrollDirection)
        return;
    // The timer is started only when leaving 0. A direct turn from -1 to 1 keeps the running
    // timer, and DragScrollTick picks up the new direction.
    const bool WasScrolling = fScrollDirection != 0;
    fScrollDirection = Value;
    if (!HandleAllocated())
        return;
    if (Value == 0)
        ::KillTimer(Handle(), DragScrollTimer);
    else if (!WasScrolling)
        ::SetTimer(Handle(), DragScrollTimer, DragScrollInterval, nullptr);
}

void TKitTreeView::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) {
    inherited::DragOver(Source, X, Y, State, Accept);
    if (!fAutoDragScroll)
        return;
    // With a client height of 200, Y from 0 to 19 scrolls up, 181 and beyond scrolls down, and 20
    // to 180 stops. Leaving the tree also stops it.
    int Direction = 0;
    if (State != dsDragLeave) {
        if (Y < DragScrollZone)
            Direction = -1;
        else if (Y > ClientHeight() - DragScrollZone)
            Direction = 1;
    }
    SetScrollDirection(Direction);
}

void TKitTreeView::DoEndDrag(TObject* Target, int X, int Y) {
    SetScrollDirection(0);
    inherited::DoEndDrag(Target, X, Y);
}

// The drag image is hidden while the tree scrolls, as it would otherwise leave traces on the moved
// content. The scroll message passes through WndProc, so OnVerticalScroll is raised for these
// steps too.
void TKitTreeView::DragScrollTick() {
    ::ImageList_DragShowNolock(FALSE);
    ::SendMessageA(Handle(), WM_VSCROLL, fScrollDirection < 0 ? SB_LINEUP : SB_LINEDOWN, 0);
    ::ImageList_DragShowNolock(TRUE);
}

void TKitTreeView::MouseEntered(bool Entered) {
    if (Entered) {
        fHintSwapped = true;
        fSavedHintColor = Application->HintColor();
        if (!ComponentState().Contains(csDesigning)) {
            Application->SetHintColor(fHintColor);
            if (OnMouseEnter)
                OnMouseEnter(this);
        }
        return;
    }
    // The application's colour is put back only after an entry has saved it.
    if (fHintSwapped)
        Application->SetHintColor(fSavedHintColor);
    fHintSwapped = false;
    if (OnMouseLeave)
        OnMouseLeave(this);
}

// Cases that break go on to the base class at the end; cases that return have either passed the
// message on themselves or consumed it.
void TKitTreeView::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_LBUTTONDOWN:
        if (fMultiSelect)
            LeftButtonDown(Message);
        break;
    case WM_TIMER:
        if (Message.WParam == DragScrollTimer) {
            // A tick already in the queue can still arrive after KillTimer. It is consumed without
            // scrolling.
            if (fScrollDirection != 0)
                DragScrollTick();
            Message.Result = 1;
            return;
        }
        break;
    case CM_MOUSEENTER:
        MouseEntered(true);
        break;
    case CM_MOUSELEAVE:
        MouseEntered(false);
        break;
    case CM_ENTER:
    case CM_EXIT:
        // The colours of listed nodes depend on the focus, so they must be repainted when it comes
        // or goes.
        InvalidateSelection();
        break;
    case WM_HSCROLL:
    case WM_VSCROLL: {
        // The base class scrolls first, so the handler finds the tree at its new position.
        inherited::WndProc(Message);
        const TNotifyEvent& Event = Message.Msg == WM_HSCROLL ? OnHorizontalScroll : OnVerticalScroll;
        if (Event)
            Event(this);
        return;
    }
    case CN_NOTIFY: {
        const auto* Header = reinterpret_cast<NMHDR*>(Message.LParam);
        switch (Header->code) {
        case NM_CLICK:
        case NM_RCLICK:
            ClickNotify(Header->code == NM_RCLICK);
            break;
        case TVN_SELCHANGEDA:
        case TVN_SELCHANGEDW:
            // The base class goes first, so that Selected() is up to date when the page is looked
            // up.
            inherited::WndProc(Message);
            ShowLinkedPage(Selected());
            return;
        case TVN_ENDLABELEDITA: {
            // Windows passes a null text when label editing was cancelled.
            const bool Cancelled = reinterpret_cast<NMTVDISPINFOA*>(Message.LParam)->item.pszText == nullptr;
            inherited::WndProc(Message);
            if (Cancelled && OnEditCancelled)
                OnEditCancelled(this);
            return;
        }
        default:
            break;
        }
        break;
    }
    default:
        break;
    }
    inherited::WndProc(Message);
}
