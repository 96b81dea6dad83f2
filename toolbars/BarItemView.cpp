// TBarView: its life, the viewer list kept current from the item tree, finding viewers, the chevron
// priority list and the view tree (parent views, open child popups).
#include "toolbars/BarItemView.h"

#include "toolbars/BarCommon.h"
#include "toolbars/BarItemPopup.h"

#include <utility>

namespace {

// Inline groups nest at most this deep; items further in get no viewers.
constexpr int MaxGroupLevel = 10;

// Null counts as not loading, so TryValidatePositions can pass an item's owner without testing it
// first.
bool Loading(const TComponent* Component) noexcept {
    return Component && Component->ComponentState().Contains(csLoading);
}

} // namespace

// --- Life ---------------------------------------------------------------------------------------------------------

TBarView::TBarView(TComponent* AOwner, TBarView* ParentView, TBarCustomItem* ParentItem, TWinControl* Window,
                   bool IsToolbar, bool Customizing, bool UsePriorityList)
    : TComponent(AOwner), fCustomizing(Customizing), fIsToolbar(IsToolbar), fParentView(ParentView),
      fParentItem(ParentItem), fUsePriorityList(UsePriorityList), fWindow(Window) {
    // Only the listeners are hooked up here; the viewers come with RecreateAllViewers.
    if (!fParentItem)
        return;
    fParentItem->AddChangeListener({this, &TBarView::ParentItemChanged});
    fParentItem->FreeNotification(this);
    // Without a link this is fParentItem itself, which then carries both listeners; they differ in
    // their method, so each can be removed on its own.
    fCurParentItem = fParentItem->GetSubitemsSource();
    fCurParentItem->AddChangeListener({this, &TBarView::CurParentItemChanged});
    fCurParentItem->FreeNotification(this);
}

// The child popup, the timers and the listeners go while the viewers still exist, so that no late
// notice meets a half-dismantled list. The priority list and fSelected hold plain pointers to
// viewers that fViewers owns, and are therefore dropped before it is cleared.
TBarView::~TBarView() {
    CloseAccObject();
    CloseChildPopup();
    StopAllTimers();
    DetachFromParentView();
    if (fCurParentItem)
        fCurParentItem->RemoveChangeListener({this, &TBarView::CurParentItemChanged});
    if (fParentItem)
        fParentItem->RemoveChangeListener({this, &TBarView::ParentItemChanged});
    fPriorityList.reset();
    fSelected = nullptr;
    fViewers.clear();
}

void TBarView::DetachFromParentView() {
    TBarView* Parent = fParentView;
    if (!Parent)
        return;
    // The link is cut before the parent is told, so a second call finds no parent and does
    // nothing.
    fParentView = nullptr;
    Parent->fState.Include(vsChildDestroyed);
    if (Parent->fIsToolbar && Parent->fOpenViewer)
        Parent->fOpenViewer->Invalidate();
    Parent->NotifyFocusEvent();
}

void TBarView::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    if (AComponent == fChevronParentView)
        fChevronParentView = nullptr;
    // The window is going away by itself, so the three fields are only cleared, together;
    // CloseChildPopup is not called on a window already being destroyed.
    if (AComponent == fOpenViewerWindow) {
        fOpenViewer = nullptr;
        fOpenViewerView = nullptr;
        fOpenViewerWindow = nullptr;
    }
    if (AComponent == fCurParentItem && fCurParentItem != fParentItem) {
        // The linked item goes; its children have already left, and the link is cleared next.
        fCurParentItem->RemoveChangeListener({this, &TBarView::CurParentItemChanged});
        // Must be null before the viewers are rebuilt: RecreateAllViewers would otherwise walk the
        // children of an item that is being destroyed.
        fCurParentItem = nullptr;
        RecreateAllViewers();
    }
    if (AComponent == fParentItem) {
        fParentItem->RemoveChangeListener({this, &TBarView::ParentItemChanged});
        // With fParentItem null, ReevaluateCurParentItem takes null as the new source instead of
        // asking the dying item for one; it then drops the remaining listener and the regular
        // viewers.
        fParentItem = nullptr;
        ReevaluateCurParentItem();
        // A popup whose item is gone has nothing left to show.
        if (fParentView)
            fParentView->CloseChildPopup();
    }
}

// The free notification lets Notification clear the pointer when the toolbar's view is destroyed
// before this one.
void TBarView::SetChevronParentView(TBarView* Value) {
    if (fChevronParentView)
        fChevronParentView->RemoveFreeNotification(this);
    fChevronParentView = Value;
    if (Value)
        Value->FreeNotification(this);
}

// A null PopupWindow also clears the view pointer. The free notification makes Notification reset
// all three fields if the window is destroyed by another route.
void TBarView::SetOpenViewer(TBarItemViewer* Viewer, TBarPopupWindow* PopupWindow) {
    fOpenViewer = Viewer;
    fOpenViewerWindow = PopupWindow;
    fOpenViewerView = PopupWindow ? PopupWindow->View() : nullptr;
    if (PopupWindow)
        PopupWindow->FreeNotification(this);
}

// --- The view tree --------------------------------------------------------------------------------------------------

TBarView* TBarView::GetRootView() noexcept {
    TBarView* View = this;
    while (View->fParentView)
        View = View->fParentView;
    return View;
}

// The search begins with this view, so a toolbar's view answers itself; a chain without a toolbar,
// such as that of a context menu, gives null.
TBarView* TBarView::GetFirstToolbarView() noexcept {
    for (TBarView* View = this; View; View = View->fParentView)
        if (View->fIsToolbar)
            return View;
    return nullptr;
}

// A view is not its own ancestor, and null has none. For a toolbar T with popup P and its submenu
// S, T is an ancestor of both P and S.
bool TBarView::IsAncestorOf(const TBarView* View) const noexcept {
    for (; View; View = View->fParentView)
        if (View->fParentView == this)
            return true;
    return false;
}

// --- The viewer list ---------------------------------------------------------------------------------------------

TBarItemViewer* TBarView::Find(TBarCustomItem* Item) const {
    // An item may have several viewers; the first in view order is answered. A missing one raises
    // an exception, so callers never get null.
    for (const auto& Viewer : fViewers)
        if (Viewer->fItem == Item)
            return Viewer.get();
    throw EBarItemError(SBarViewerNotFound);
}

int TBarView::IndexOf(const TBarItemViewer* Viewer) const noexcept {
    if (!Viewer)
        return -1;
    for (std::size_t I = 0; I < fViewers.size(); ++I)
        if (fViewers[I].get() == Viewer)
            return static_cast<int>(I);
    return -1;
}

TBarItemViewer* TBarView::ViewerFromPoint(TPoint Point) {
    // Both fShow and fBoundsRect are results of the layout and would be stale without this.
    ValidatePositions();
    for (const auto& Viewer : fViewers)
        if (Viewer->fShow && Viewer->fBoundsRect.Contains(Point))
            return Viewer.get();
    return nullptr;
}

// Answers how many viewers were added, the item's own included, so that a caller can step past
// them. An inline group with three plain children inserted at 4 takes 4, its children take 5 to 7,
// and the answer is 4. Beyond MaxGroupLevel the answer is 0, which also ends the recursion when
// linked groups form a cycle.
int TBarView::InsertViewers(int Index, TBarCustomItem* Item, int GroupLevel, bool AddToPriorityList, bool AddToFront) {
    if (GroupLevel > MaxGroupLevel)
        return 0;
    std::unique_ptr<TBarItemViewer> Viewer(Item->GetItemViewerClass(this)->Create(this, Item, GroupLevel));
    TBarItemViewer* Inserted = Viewer.get();
    fViewers.insert(fViewers.begin() + Index, std::move(Viewer));
    // Leading, trailing and chevron viewers are inserted with AddToPriorityList false and so never
    // take part in the ranking.
    if (AddToPriorityList && fUsePriorityList) {
        if (AddToFront)
            ListInsertUniqueFirst(fPriorityList, Inserted);
        else
            ListAddUnique(fPriorityList, Inserted);
    }
    int Count = 1;
    // While customizing, a group is represented by its own viewer alone and its children are not
    // spread out.
    if (!fCustomizing && Item->StyleFlags().Contains(tbsfInlineGroup)) {
        TBarCustomItem* Source = Item->GetSubitemsSource();
        for (int I = 0; I < Source->Count(); ++I)
            Count += InsertViewers(Index + Count, Source->GetItem(I), GroupLevel + 1, AddToPriorityList, AddToFront);
    }
    return Count;
}

// Every plain pointer to the viewer is dropped before the viewer itself. The leading and trailing
// counts stay as they are; RemoveAllViewers resets them itself.
void TBarView::RemoveViewer(int Index) {
    TBarItemViewer* Viewer = fViewers[static_cast<std::size_t>(Index)].get();
    if (Viewer == fSelected)
        fSelected = nullptr;
    if (Viewer == fOpenViewer)
        CloseChildPopup();
    ListRemoveAndFree(fPriorityList, Viewer);
    // The viewer leaves the list before it is disposed of, so code that runs during disposal no
    // longer finds it there.
    std::unique_ptr<TBarItemViewer> Removed = std::move(fViewers[static_cast<std::size_t>(Index)]);
    fViewers.erase(fViewers.begin() + Index);
    detail::DisposeViewer(std::move(Removed));
}

void TBarView::RemoveAllViewers() {
    fPriorityList.reset();
    fSelected = nullptr;
    // Removing from the end spares the vector from shifting the remaining viewers each time.
    while (!fViewers.empty())
        RemoveViewer(ViewerCount() - 1);
    fLeadingCount = 0;
    fTrailingCount = 0;
}

// Builds the order the rest of the view relies on: leading, regular, trailing, chevron. With one
// leading viewer, five regular ones, two trailing ones and a chevron, fLeadingCount is 1,
// fTrailingCount is 3 and the regular viewers stand at 1 to 5.
void TBarView::RecreateAllViewers() {
    CloseChildPopup();
    Select(nullptr, false);
    InvalidatePositions();
    RemoveAllViewers();
    if (TBarCustomItem* Leading = LeadingItem())
        fLeadingCount = InsertViewers(ViewerCount(), Leading, 0, false, false);
    if (fCurParentItem)
        for (int I = 0; I < fCurParentItem->Count(); ++I)
            InsertViewers(ViewerCount(), fCurParentItem->GetItem(I), 0, true, false);
    if (TBarCustomItem* Trailing = TrailingItemsSource())
        for (int I = 0; I < Trailing->Count(); ++I)
            fTrailingCount += InsertViewers(ViewerCount(), Trailing->GetItem(I), 0, false, false);
    // The chevron's viewer is the last one; it counts with the trailing viewers, so that new items go before it.
    if (TBarCustomItem* Chevron = ChevronItem())
        fTrailingCount += InsertViewers(ViewerCount(), Chevron, 0, false, false);
}

// The new viewer takes over the old one's place in the list, its group level and its rank in the
// priority list, but not the selection or an open popup.
void TBarView::ReplaceViewer(int Index, TBarItemViewerClass NewClass) {
    auto& Slot = fViewers[static_cast<std::size_t>(Index)];
    TBarItemViewer* Old = Slot.get();
    std::unique_ptr<TBarItemViewer> New(NewClass->Create(this, Old->fItem, Old->fGroupLevel));
    if (fPriorityList) {
        const int Place = fPriorityList->IndexOf(Old);
        if (Place >= 0)
            fPriorityList->SetItems(Place, New.get());
    }
    if (Old == fSelected)
        fSelected = nullptr;
    if (Old == fOpenViewer)
        CloseChildPopup();
    // The slot already holds the new viewer when the old one is disposed of, so the list never
    // contains a null entry.
    std::unique_ptr<TBarItemViewer> Removed = std::exchange(Slot, std::move(New));
    detail::DisposeViewer(std::move(Removed));
}

void TBarView::RecreateViewersOf(TBarCustomItem* Item) {
    // The index stays valid through the loop because ReplaceViewer does not change the length of
    // the list. Viewers of an inline group's children are left alone.
    for (int I = 0; I < ViewerCount(); ++I)
        if (fViewers[static_cast<std::size_t>(I)]->fItem == Item)
            ReplaceViewer(I, Item->GetItemViewerClass(this));
}

// --- Listening to the item tree ------------------------------------------------------------------------------------

void TBarView::ItemInserted(TBarCustomItem* Ancestor, TBarCustomItem* Item) {
    // The viewers of the group that sent the notice: an inline group's viewer and those after it one level
    // or more deeper, or all regular viewers for the item this view shows.
    int Start = fLeadingCount;
    // Start and End enclose the regular viewers, End exclusive; leading and trailing ones are
    // never searched or split.
    int End = ViewerCount() - fTrailingCount;
    int Level = 0;
    if (Ancestor != fCurParentItem) {
        int Group = Start;
        while (Group < End && fViewers[static_cast<std::size_t>(Group)]->fItem != Ancestor)
            ++Group;
        // The ancestor has no regular viewer here, for example a group nested beyond
        // MaxGroupLevel, so its new child gets none either.
        if (Group == End)
            return;
        Level = fViewers[static_cast<std::size_t>(Group)]->fGroupLevel + 1;
        Start = Group + 1;
        // The group ends at the first viewer of a lower level than its children. With levels 0, 0,
        // 1, 1, 2, 0 and the group at 1, Level is 1, Start is 2 and Last stops at 5.
        int Last = Start;
        while (Last < End && fViewers[static_cast<std::size_t>(Last)]->fGroupLevel >= Level)
            ++Last;
        End = Last;
    }
    // Without a following sibling, or when that sibling has no viewer here, the item goes to the
    // end of its group.
    int Position = End;
    TBarCustomItem* Parent = Item->Parent();
    // The tree already contains the item, so its place there names the sibling it must precede: B
    // put between A and C has Place 1 of 3 and goes in front of C's viewer.
    const int Place = Parent ? Parent->IndexOf(Item) : -1;
    if (Place >= 0 && Place < Parent->Count() - 1) {
        TBarCustomItem* Next = Parent->GetItem(Place + 1);
        for (int I = Start; I < End; ++I) {
            const TBarItemViewer* Viewer = fViewers[static_cast<std::size_t>(I)].get();
            // The level must match as well, since linked subitems can show the same item deeper
            // inside a nested group of this range.
            if (Viewer->fItem == Next && Viewer->fGroupLevel == Level) {
                Position = I;
                break;
            }
        }
    }
    // A new item is the most recently used one, except while a stored tree is read in order.
    InsertViewers(Position, Item, Level, true, !Loading(Item));
}

// Removes each viewer of the item along with the deeper ones right after it, which belong to its
// inline group. With levels 0, 1, 1, 0, deleting the first item removes three viewers. The index
// stays put after a removal because the next viewer moves into it.
void TBarView::ItemDeleting(TBarCustomItem* Item) {
    int I = 0;
    while (I < ViewerCount()) {
        if (fViewers[static_cast<std::size_t>(I)]->fItem != Item) {
            ++I;
            continue;
        }
        const int Level = fViewers[static_cast<std::size_t>(I)]->fGroupLevel;
        RemoveViewer(I);
        while (I < ViewerCount() && fViewers[static_cast<std::size_t>(I)]->fGroupLevel > Level)
            RemoveViewer(I);
    }
}

void TBarView::SubMenuImagesChanged() {
    // The walk goes down through the open popups and ends at the deepest one, whose
    // fOpenViewerView is null.
    for (TBarView* View = this; View; View = View->fOpenViewerView) {
        View->InvalidatePositions();
        View->TryValidatePositions();
    }
}

// Changes that affect the layout mark the positions invalid before the viewers are touched, and
// the call at the end lays them out again. Between ickBeginUpdate and its ickEndUpdate that call
// does nothing, so a batch of changes costs one layout.
void TBarView::CurParentItemChanged(TBarCustomItem* Ancestor, bool, TBarItemChangeKind Kind, int,
                                    TBarCustomItem* Item) {
    switch (Kind) {
    case ickInserted:
        InvalidatePositions();
        ItemInserted(Ancestor, Item);
        break;
    case ickDeleting:
        InvalidatePositions();
        ItemDeleting(Item);
        break;
    case ickSubitemsLinkChanged:
        RecreateAllViewers();
        break;
    case ickBeginUpdate:
        BeginUpdate();
        break;
    case ickEndUpdate:
        EndUpdate();
        break;
    case ickInvalidate:
        for (const auto& Viewer : fViewers)
            if (Viewer->fItem == Item)
                InvalidateViewer(Viewer.get());
        break;
    case ickInvalidateAndResize:
        InvalidatePositions();
        break;
    case ickRecreateViewer:
        InvalidatePositions();
        RecreateViewersOf(Item);
        break;
    // A name affects neither viewers nor layout, so the validation at the end is skipped.
    case ickNameChanged:
        return;
    case ickSubMenuImagesChanged:
        SubMenuImagesChanged();
        break;
    }
    TryValidatePositions();
}

// Without a link, fParentItem and fCurParentItem are the same item and CurParentItemChanged
// already handles the image change; the test keeps it from being done twice.
void TBarView::ParentItemChanged(TBarCustomItem*, bool, TBarItemChangeKind Kind, int, TBarCustomItem*) {
    if (Kind == ickSubitemsLinkChanged)
        ReevaluateCurParentItem();
    else if (Kind == ickSubMenuImagesChanged && fParentItem != fCurParentItem)
        SubMenuImagesChanged();
}

void TBarView::ReevaluateCurParentItem() {
    TBarCustomItem* New = fParentItem ? fParentItem->GetSubitemsSource() : nullptr;
    if (New == fCurParentItem)
        return;
    CloseChildPopup();
    if (fCurParentItem) {
        fCurParentItem->RemoveChangeListener({this, &TBarView::CurParentItemChanged});
        // When the old source is fParentItem itself, the free notification must stay: the view
        // still has to learn of that item's destruction.
        if (fCurParentItem != fParentItem)
            fCurParentItem->RemoveFreeNotification(this);
    }
    // Set before RecreateAllViewers, which reads the children to show from this field.
    fCurParentItem = New;
    if (New) {
        New->AddChangeListener({this, &TBarView::CurParentItemChanged});
        New->FreeNotification(this);
    }
    RecreateAllViewers();
    // Items that come in with a new source have their actions initiated, so that their state is
    // current; in the designer this is left out.
    if (!ComponentState().Contains(csDesigning))
        for (int I = 0; I < ViewerCount(); ++I)
            fViewers[static_cast<std::size_t>(I)]->fItem->InitiateAction();
}

void TBarView::EndUpdate() {
    // Updates nest: after two begins the first end only lowers the count to 1, and the second lays
    // out. A surplus end is ignored rather than making the count negative.
    if (fUpdateCount > 0 && --fUpdateCount == 0)
        TryValidatePositions();
}

void TBarView::TryValidatePositions() {
    if (fUpdateCount > 0)
        return;
    // While the item or its owner is being read from a stream the tree is incomplete, so the
    // positions stay invalid until a later call.
    if (fParentItem && (Loading(fParentItem) || Loading(fParentItem->Owner())))
        return;
    ValidatePositions();
}

void TBarView::GetControlsHiddenByChevron(std::vector<TControl*>& List) {
    // The controls are appended; what List already holds stays.
    for (const auto& Viewer : fViewers)
        if (Viewer->fHiddenByChevron)
            if (auto* ControlItem = As<TBarControlItem>(Viewer->fItem); ControlItem && ControlItem->Control())
                List.push_back(ControlItem->Control());
}

// --- Chevron priority ------------------------------------------------------------------------------------------

void TBarView::SetUsePriorityList(bool Value) {
    if (Value == fUsePriorityList)
        return;
    // The priority list is filled only as viewers are inserted, so switching it on or off takes a
    // full rebuild.
    fUsePriorityList = Value;
    RecreateAllViewers();
}

// Answers null when nothing but hidden viewers and separators is left. With a priority list its
// order alone decides; without one the first candidate in view order wins.
TBarItemViewer* TBarView::HighestPriorityViewer() {
    ValidatePositions();
    auto Candidate = [](const TBarItemViewer* Viewer) {
        return Viewer->fShow && !Viewer->fItem->StyleFlags().Contains(tbsfSeparator);
    };
    if (fPriorityList) {
        for (int I = 0; I < fPriorityList->Count(); ++I)
            if (auto* Viewer = static_cast<TBarItemViewer*>(fPriorityList->Items(I)); Candidate(Viewer))
                return Viewer;
        return nullptr;
    }
    for (const auto& Viewer : fViewers)
        if (Candidate(Viewer.get()))
            return Viewer.get();
    return nullptr;
}

void TBarView::PromoteViewer(TBarItemViewer* Viewer) {
    if (fChevronParentView) {
        // A chevron popup shows the toolbar's hidden items: the toolbar keeps the order.
        const int Index = IndexOf(Viewer) - fLeadingCount + fChevronParentView->fLeadingCount;
        // Index is the same regular item's place in the toolbar, with the leading viewers of each
        // view allowed for: viewer 3 of a popup without leading viewers is viewer 4 of a toolbar
        // that has one. An index outside the toolbar's list is ignored.
        if (Index >= 0 && Index < fChevronParentView->ViewerCount())
            fChevronParentView->PromoteViewer(fChevronParentView->Viewers(Index));
    } else if (fPriorityList && fPriorityList->IndexOf(Viewer) >= 0) {
        // The viewer is taken out first so that it stands in the list only once.
        fPriorityList->Remove(Viewer);
        fPriorityList->Insert(0, Viewer);
        // A new rank can change the layout only if the viewer was hidden behind the chevron and
        // may now fit; for one already shown, valid positions are kept.
        if (!fPositionsValid || Viewer->fHiddenByChevron) {
            InvalidatePositions();
            ValidatePositions();
        }
    }
    // Using an entry also counts as using each item opened on the way to it, so the promotion
    // climbs through the open viewers up to the root view.
    if (fParentView && fParentView->fOpenViewer)
        fParentView->PromoteViewer(fParentView->fOpenViewer);
}
