// TBarCustomItem: the tree, its change notifications, the properties with their notifications, option
// inheritance, radio groups, linked submenus, image lists, the action link, clicking and the item's life.
#include "toolbars/BarItem.h"

#include "toolbars/BarCommon.h"

namespace {

// Inline groups nest and linked submenus relay at most this deep.
constexpr int MaxRelayLevel = 10;

// The option bits whose change shows at once: an item whose effective options change in one of them is
// laid out again.
constexpr TBarItemOptions VisibleOptions{tboDefault,   tboDropdownArrow, tboImageAboveCaption, tboNoRotation,
                                         tboSameWidth, tboToolbarStyle,  tboToolbarSize};

// tboToolbarSize means nothing without tboToolbarStyle.
TBarItemOptions Normalised(TBarItemOptions Options) noexcept {
    // A set holding tboToolbarSize alone comes back empty, while one that also holds
    // tboToolbarStyle is returned as it is.
    if (!Options.Contains(tboToolbarStyle))
        Options.Exclude(tboToolbarSize);
    return Options;
}

// BeginUpdate now, EndUpdate at the end of the scope, also when the scope is left by an exception (which
// then stays the one that propagates).
using TBarItemUpdate = TMemberScope<&TBarCustomItem::BeginUpdate, &TBarCustomItem::EndUpdate>;

} // namespace

// --- Life ---------------------------------------------------------------------------------------------------------

// The caption is published so that language files can name it by the item's path.
QUILL_PUBLISHED(TBarCustomItem, Property("Caption", &TBarCustomItem::Caption, &TBarCustomItem::SetCaption));

TBarCustomItem::TBarCustomItem(TComponent* AOwner) : TComponent(AOwner) {
    // Paired with ReleaseDeferredCallReference, the last step of the destructor.
    AddDeferredCallReference();
}

// For an item freed with delete this is the second pass through ReleaseTree; the first has emptied
// the child list and cleared the parent, so the repeat finds nothing left to detach.
TBarCustomItem::~TBarCustomItem() {
    // An item that is not deleted (one on the stack) has not been through BeforeDestruction.
    ReleaseTree();
    fListeners.clear();
    fLinkParents.reset();
    ReleaseDeferredCallReference();
}

void TBarCustomItem::BeforeDestruction() {
    // The tree goes before the item is announced as gone, so that views hear the children leave first.
    Destroying();
    ReleaseTree();
    inherited::BeforeDestruction();
}

// Deletes the children, leaves the parent and drops the links to the action and the image lists.
// It must stay harmless when run twice, because both BeforeDestruction and the destructor call it.
void TBarCustomItem::ReleaseTree() {
    CancelDeferredCalls(this);
    // The loop ends only because each child takes itself out of this list: its own ReleaseTree
    // calls Remove on its parent. Taking the last child first avoids shifting the others.
    while (!fItems.empty())
        delete fItems.back();
    if (fParent)
        fParent->Remove(this);
    fActionLink.reset();
    fImagesLink.reset();
    fSubMenuImagesLink.reset();
}

// Clears each reference to a component that is going away. One component may fill several roles,
// for example the same list as fImages and fSubMenuImages, so the tests are independent and not an
// else chain.
void TBarCustomItem::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    ListRemoveAndFree(fLinkParents, AComponent);
    if (AComponent == Action())
        SetAction(nullptr);
    if (AComponent == fImages)
        SetImages(nullptr);
    if (AComponent == fSubMenuImages)
        SetSubMenuImages(nullptr);
    if (AComponent == fLinkSubitems)
        SetLinkSubitems(nullptr);
}

// Values read from the stream win over the action's: with CheckDefaults true, only properties
// still at their default are filled in from the action.
void TBarCustomItem::Loaded() {
    inherited::Loaded();
    if (TBasicAction* Current = Action())
        ActionChange(Current, true);
}

void TBarCustomItem::SetName(const AnsiString& NewName) {
    // Compared before the inherited call, since afterwards Name() already gives the new name.
    const bool Changed = NewName != Name();
    inherited::SetName(NewName);
    if (Changed && fParent)
        fParent->NotifyChange(ickNameChanged, -1, this);
}

// --- Streaming ------------------------------------------------------------------------------------------------------

void TBarCustomItem::GetChildren(const TGetChildProc& Proc, TComponent*) {
    // Walks a copy of the list, so Proc may add, move or remove children without invalidating the
    // iteration.
    for (TBarCustomItem* Child : std::vector<TBarCustomItem*>(fItems))
        Proc(Child);
}

void TBarCustomItem::SetChildOrder(TComponent* Child, int Order) {
    // A component that is not a child of this item gives -1 and is ignored; a real child with an
    // Order out of range makes Move throw.
    const int Index = IndexOf(As<TBarCustomItem>(Child));
    if (Index >= 0)
        Move(Index, Order);
}

// A root item that belongs to a host component reports the host as its children's parent, so the
// inner root item does not show up. SetParentComponent does the reverse and turns a host into its
// root item.
TComponent* TBarCustomItem::GetParentComponent() const noexcept {
    if (fParent && fParent->fHostComponent)
        return fParent->fHostComponent;
    return fParent;
}

// Leaves the old parent first, because Insert refuses an item that still has one. A Value that is
// neither an item nor a root item provider leaves this item without a parent.
void TBarCustomItem::SetParentComponent(TComponent* Value) {
    if (fParent)
        fParent->Remove(this);
    if (auto* Item = As<TBarCustomItem>(Value))
        Item->Add(this);
    else if (auto* Provider = dynamic_cast<IBarRootItemProvider*>(Value))
        Provider->GetRootItem()->Add(this);
}

// --- The tree -------------------------------------------------------------------------------------------------------

void TBarCustomItem::CheckIndex(int Index, int Last) const {
    // Last is inclusive. Insert passes Count() so that appending is allowed; access passes Count()
    // - 1, which is -1 for an empty item and so rejects every index.
    if (Index < 0 || Index > Last)
        throw EBarItemError(SBarItemIndexOutOfRange);
}

TBarCustomItem* TBarCustomItem::GetItem(int Index) const {
    CheckIndex(Index, Count() - 1);
    return fItems[static_cast<std::size_t>(Index)];
}

// Takes Item into the tree, and from then on ReleaseTree or Clear deletes it with the other
// children. Both checks come before the first change, so a refused call leaves the tree as it was.
void TBarCustomItem::Insert(int Index, TBarCustomItem* Item) {
    if (Item->fParent)
        throw EBarItemError(SBarItemAlreadyInserted);
    CheckIndex(Index, Count());
    fItems.insert(fItems.begin() + Index, Item);
    Item->fParent = this;
    TBarItemUpdate Update(this);
    NotifyChange(ickInserted, Index, Item);
    // The effective options depend on the parent, so they are worked out again once fParent is
    // set, inside the same update as the insertion.
    Item->RefreshEffectiveOptions();
}

// Detaches the child without destroying it; the caller then holds it. Listeners are told first,
// while the child still has its parent and its index.
void TBarCustomItem::Delete(int Index) {
    TBarCustomItem* Item = GetItem(Index);
    NotifyChange(ickDeleting, Index, Item);
    // A listener may have moved the child meanwhile.
    Index = IndexOf(Item);
    if (Index < 0)
        return;
    Item->fParent = nullptr;
    fItems.erase(fItems.begin() + Index);
}

void TBarCustomItem::Remove(TBarCustomItem* Item) {
    const int Index = IndexOf(Item);
    if (Index >= 0)
        Delete(Index);
}

int TBarCustomItem::IndexOf(const TBarCustomItem* Item) const noexcept {
    for (std::size_t I = 0; I < fItems.size(); ++I)
        if (fItems[I] == Item)
            return static_cast<int>(I);
    return -1;
}

void TBarCustomItem::Clear() {
    while (!fItems.empty())
        delete fItems.back();
}

void TBarCustomItem::Move(int CurIndex, int NewIndex) {
    if (CurIndex == NewIndex)
        return;
    // Checked before anything is detached, as a bad index found only by Insert would leave the
    // item outside the tree.
    CheckIndex(NewIndex, Count() - 1);
    TBarCustomItem* Item = GetItem(CurIndex);
    TBarItemUpdate Update(this);
    Delete(CurIndex);
    // NewIndex is the final position, counted after the removal. With three children, Move(0, 2)
    // leaves two, and Insert at 2 appends the item as the last one.
    Insert(NewIndex, Item);
}

// --- Change notifications -----------------------------------------------------------------------------------------

void TBarCustomItem::AddChangeListener(const TBarItemChangeProc& Proc) {
    for (TListener& Listener : fListeners)
        if (SameMethod(Listener.Proc, Proc)) {
            ++Listener.RefCount;
            return;
        }
    fListeners.push_back({Proc, 1});
}

void TBarCustomItem::RemoveChangeListener(const TBarItemChangeProc& Proc) {
    for (auto It = fListeners.begin(); It != fListeners.end(); ++It)
        if (SameMethod(It->Proc, Proc)) {
            if (--It->RefCount == 0)
                fListeners.erase(It);
            if (fListeners.empty())
                fListeners = {};
            return;
        }
}

void TBarCustomItem::NotifyChange(TBarItemChangeKind Kind, int Index, TBarCustomItem* Item) {
    DispatchChange(this, Kind, Index, Item, 0);
}

// Passes a change outwards before calling this item's own listeners. Level starts at 0 and grows
// by one with each relay; an item reached at level 11 still calls its listeners but relays no
// further, which also ends a circle of links.
void TBarCustomItem::DispatchChange(TBarCustomItem* Ancestor, TBarItemChangeKind Kind, int Index, TBarCustomItem* Item,
                                    int Level) {
    // An inline group shows its children as part of its parent, so the parent's listeners must
    // hear of changes inside it. Ancestor stays the item where the change began.
    if (fStyleFlags.Contains(tbsfInlineGroup) && fParent && Level <= MaxRelayLevel)
        fParent->DispatchChange(Ancestor, Kind, Index, Item, Level + 1);
    // The items that show this one's children in place of their own: their listeners listen to this item
    // itself, but the views that show them inline listen to their parents.
    for (int I = 0; fLinkParents && I < fLinkParents->Count(); ++I) {
        auto* Linking = static_cast<TBarCustomItem*>(fLinkParents->Items(I));
        if (Linking != fParent && Linking->fStyleFlags.Contains(tbsfInlineGroup) && Linking->fParent &&
            Level <= MaxRelayLevel)
            Linking->fParent->DispatchChange(Ancestor == this ? Linking : Ancestor, Kind, Index, Item, Level + 1);
    }
    CallListeners(Ancestor, Kind, Index, Item);
}

void TBarCustomItem::CallListeners(TBarCustomItem* Ancestor, TBarItemChangeKind Kind, int Index, TBarCustomItem* Item) {
    // A listener may remove itself or others: the position moves on only when the entry there is still the
    // one just called.
    std::size_t I = 0;
    while (I < fListeners.size()) {
        // Copied, because the call may change fListeners and move or destroy the entry.
        const TBarItemChangeProc Proc = fListeners[I].Proc;
        // The second argument tells the listener whether the change was relayed from another item.
        Proc(Ancestor, Ancestor != this, Kind, Index, Item);
        if (I < fListeners.size() && SameMethod(fListeners[I].Proc, Proc))
            ++I;
    }
}

// Reports to the parent's listeners, since the parent's views show this item. An item without a
// parent reports nothing.
void TBarCustomItem::Change(bool NeedResize) {
    if (fParent)
        fParent->NotifyChange(NeedResize ? ickInvalidateAndResize : ickInvalidate, -1, this);
}

void TBarCustomItem::EnabledChanged() {
    Change(false);
}

TBarView* TBarCustomItem::GetChevronSourceView() {
    return nullptr;
}

bool TBarCustomItem::ViewerNeedsRecreating(TBarItemViewer*) {
    return false;
}

// --- Properties -----------------------------------------------------------------------------------------------------

void TBarCustomItem::SetCaption(const AnsiString& Value) {
    if (Value == fCaption)
        return;
    fCaption = Value;
    Change(true);
}

void TBarCustomItem::SetChecked(bool Value) {
    if (Value == fChecked)
        return;
    fChecked = Value;
    Change(false);
    // Only checking reaches the siblings. They are unchecked through SetChecked(false), which
    // stops here, so the calls do not bounce back and forth.
    if (Value)
        UncheckGroupSiblings();
}

void TBarCustomItem::SetDisplayMode(TBarItemDisplayMode Value) {
    if (Value == fDisplayMode)
        return;
    fDisplayMode = Value;
    Change(true);
}

void TBarCustomItem::SetEnabled(bool Value) {
    if (Value == fEnabled)
        return;
    fEnabled = Value;
    EnabledChanged();
}

void TBarCustomItem::SetGroupIndex(int Value) {
    if (Value == fGroupIndex)
        return;
    fGroupIndex = Value;
    // A checked item that joins a group takes over as its checked one.
    if (fChecked)
        UncheckGroupSiblings();
}

void TBarCustomItem::SetImageIndex(int Value) {
    if (Value == fImageIndex)
        return;
    // Only gaining or losing an image changes the size.
    const bool NeedResize = (fImageIndex == -1) != (Value == -1);
    fImageIndex = Value;
    Change(NeedResize);
}

void TBarCustomItem::SetInheritOptions(bool Value) {
    if (Value == fInheritOptions)
        return;
    fInheritOptions = Value;
    RefreshEffectiveOptions();
}

void TBarCustomItem::SetMaskOptions(TBarItemOptions Value) {
    Value = Normalised(Value);
    if (Value == fMaskOptions)
        return;
    fMaskOptions = Value;
    RefreshEffectiveOptions();
}

void TBarCustomItem::SetOptions(TBarItemOptions Value) {
    Value = Normalised(Value);
    if (Value == fOptions)
        return;
    fOptions = Value;
    RefreshEffectiveOptions();
}

void TBarCustomItem::SetVisible(bool Value) {
    if (Value == fVisible)
        return;
    fVisible = Value;
    Change(true);
}

// Effective options are the parent's, without tboDefault and the masked ones, plus the item's own;
// the mask never removes an own option. If the parent has tboSameWidth and tboNoRotation, the mask
// has tboNoRotation and the item sets tboImageAboveCaption, the result is tboSameWidth and
// tboImageAboveCaption.
void TBarCustomItem::RefreshEffectiveOptions() {
    const TBarItemOptions Inherited =
        fInheritOptions && fParent ? fParent->fEffectiveOptions - TBarItemOptions{tboDefault} : TBarItemOptions{};
    // Normalised again because the mask can take tboToolbarStyle away and leave an inherited
    // tboToolbarSize behind.
    const TBarItemOptions New = Normalised((Inherited - fMaskOptions) + fOptions);
    if (New == fEffectiveOptions)
        return;
    // The options found in just one of the two sets, whether gained or lost.
    const TBarItemOptions Differing = (New - fEffectiveOptions) + (fEffectiveOptions - New);
    const bool Visibly = !(Differing * VisibleOptions).Empty();
    // Stored before the children are refreshed, as they read it from their parent. An unchanged
    // result returns above, which also spares the whole subtree.
    fEffectiveOptions = New;
    if (Visibly)
        Change(true);
    for (std::size_t I = 0; I < fItems.size(); ++I)
        if (fItems[I]->fInheritOptions)
            fItems[I]->RefreshEffectiveOptions();
}

void TBarCustomItem::UncheckGroupSiblings() {
    // Group 0 means no group, so such items are checked independently.
    if (fGroupIndex == 0 || !fParent)
        return;
    // Unchecking never checks another: a group may be left with none checked.
    for (std::size_t I = 0; I < fParent->fItems.size(); ++I) {
        TBarCustomItem* Sibling = fParent->fItems[I];
        if (Sibling != this && Sibling->fGroupIndex == fGroupIndex)
            Sibling->SetChecked(false);
    }
}

void TBarCustomItem::SetLinkSubitems(TBarCustomItem* Value) {
    // An item linked to itself would show its own children anyway, so this counts as no link.
    if (Value == this)
        Value = nullptr;
    if (Value == fLinkSubitems)
        return;
    // fLinkSubitems and the other item's fLinkParents mirror each other: the old entry goes before
    // the new one is made, and DispatchChange uses the list to find the linking items.
    if (fLinkSubitems)
        ListRemoveAndFree(fLinkSubitems->fLinkParents, this);
    fLinkSubitems = Value;
    if (Value) {
        Value->FreeNotification(this);
        ListAddUnique(Value->fLinkParents, this);
    }
    NotifyChange(ickSubitemsLinkChanged, -1, nullptr);
}

// --- Image lists
// ------------------------------------------------------------------------------------------------------

void TBarCustomItem::MoveImageLink(std::unique_ptr<TBarImageChangeLink>& Link, TCustomImageList* Value,
                                   void (TBarCustomItem::*Handler)(TObject*)) {
    if (!Value) {
        Link.reset();
        return;
    }
    if (!Link) {
        Link = std::make_unique<TBarImageChangeLink>();
        Link->OnChange = {this, Handler};
    }
    // The size at registration is the baseline that ImagesChanged compares with later.
    Link->LastWidth = Value->Width();
    Link->LastHeight = Value->Height();
    Value->RegisterChanges(Link.get());
    Value->FreeNotification(this);
}

void TBarCustomItem::SetImages(TCustomImageList* Value) {
    if (Value == fImages)
        return;
    const bool NeedResize =
        !Value || !fImages || Value->Width() != fImages->Width() || Value->Height() != fImages->Height();
    MoveImageLink(fImagesLink, Value, &TBarCustomItem::ImagesChanged);
    fImages = Value;
    Change(NeedResize);
}

void TBarCustomItem::SetSubMenuImages(TCustomImageList* Value) {
    if (Value == fSubMenuImages)
        return;
    MoveImageLink(fSubMenuImagesLink, Value, &TBarCustomItem::SubMenuImagesChanged);
    fSubMenuImages = Value;
    NotifyChange(ickSubMenuImagesChanged, -1, nullptr);
}

void TBarCustomItem::ImagesChanged(TObject*) {
    // The list keeps no record of its former size here, so it is compared with the size stored in
    // the link; the new size is then stored for the next change.
    const bool Resized = fImages->Width() != fImagesLink->LastWidth || fImages->Height() != fImagesLink->LastHeight;
    fImagesLink->LastWidth = fImages->Width();
    fImagesLink->LastHeight = fImages->Height();
    Change(Resized);
}

void TBarCustomItem::SubMenuImagesChanged(TObject*) {
    fSubMenuImagesLink->LastWidth = fSubMenuImages->Width();
    fSubMenuImagesLink->LastHeight = fSubMenuImages->Height();
    NotifyChange(ickSubMenuImagesChanged, -1, nullptr);
}

// --- Action
// ------------------------------------------------------------------------------------------------------------

std::unique_ptr<TBarCustomItemActionLink> TBarCustomItem::CreateActionLink() {
    return std::make_unique<TBarCustomItemActionLink>(this);
}

void TBarCustomItem::SetAction(TBasicAction* Value) {
    if (!Value) {
        fActionLink.reset();
        return;
    }
    if (Value == Action())
        return;
    if (!fActionLink) {
        fActionLink = CreateActionLink();
        fActionLink->OnChange = {this, &TBarCustomItem::DoActionChange};
    }
    fActionLink->SetAction(Value);
    // While the action is still loading, only properties at their default are taken over;
    // otherwise the action overwrites them all.
    ActionChange(Value, Value->ComponentState().Contains(csLoading));
    Value->FreeNotification(this);
}

void TBarCustomItem::DoActionChange(TObject* Sender) {
    // Ignores a notification that does not come from the current action.
    if (Sender == Action())
        ActionChange(Sender, false);
}

// Copies the action's state into the item. With CheckDefaults a value already set on the item
// stays: a caption "Open" is kept, an empty one is filled. Without it each property follows the
// action. The setters skip equal values, so only real differences are announced.
void TBarCustomItem::ActionChange(TObject* Sender, bool CheckDefaults) {
    const auto* Source = As<TCustomAction>(Sender);
    if (!Source)
        return;
    if (!CheckDefaults || fCaption.empty())
        SetCaption(Source->Caption());
    if (!CheckDefaults || !fChecked)
        SetChecked(Source->Checked());
    if (!CheckDefaults || fEnabled)
        SetEnabled(Source->Enabled());
    if (!CheckDefaults || fHint.empty())
        SetHint(Source->Hint());
    if (!CheckDefaults || fImageIndex == -1)
        SetImageIndex(Source->ImageIndex());
    if (!CheckDefaults || fShortCut.Value() == scNone)
        SetShortCut(Source->ShortCut());
    if (!CheckDefaults || fVisible)
        SetVisible(Source->Visible());
    if (!CheckDefaults || !OnClick)
        OnClick = Source->OnExecute;
}

void TBarCustomItem::InitiateAction() {
    if (fActionLink)
        fActionLink->Update();
}

// --- Clicking
// ------------------------------------------------------------------------------------------------------------

void TBarCustomItem::Click() {
    if (!fEnabled)
        return;
    // Toggled before any handler runs, so that the handler sees the new state.
    if (fAutoCheck)
        SetChecked(!fChecked);
    TBasicAction* Current = Action();
    // A handler of the item's own replaces the action. One equal to the action's OnExecute, as
    // ActionChange copies it, does not count as its own, and the click goes through the action
    // link below.
    if (OnClick && Current && !(OnClick == Current->OnExecute)) {
        OnClick(this);
        return;
    }
    if (!ComponentState().Contains(csDesigning) && fActionLink) {
        fActionLink->Execute();
        return;
    }
    if (OnClick)
        OnClick(this);
}

void TBarCustomItem::DoPopup(TBarCustomItem* Sender, bool FromLink) {
    if (OnPopup)
        OnPopup(Sender, FromLink);
    // Opening an ordinary submenu item counts as a click on it; a split button's popup does not.
    if (!fStyleFlags.Contains(tbsfSplitButton))
        Click();
}
