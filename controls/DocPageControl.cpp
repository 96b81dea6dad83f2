// The document tab control and its pages: the pages list against the platform's tabs, the active page and
// its focus rules, the close glyph, hover tracking and Ctrl+Tab paging.
#include "controls/DocPageControl.h"

#include "controls/DocTabGeometry.h"
#include "controls/DocTabPainter.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Properties.h"
#include "platform/win/Forms.h"

#include <algorithm>

namespace {

// Keeps three things in step: the pages list, the row of tabs, which holds only the showing pages,
// and the active page. Changes to a page's place or visibility go through InsertPage, RemovePage,
// MovePage and ShowTab, which edit the row and select a tab; UpdateActivePage then takes the
// active page from that tab. SetActivePage works the other way, from page to tab. Each tab carries
// its page as its object, and fTabShowing tells whether a page has a tab, so page and tab indexes
// differ once a page is hidden. Painting and glyph geometry are left to helpers.
constexpr const char* STabSplitLineError = "TabSplitLine must be false when TabStyle is tsDotNet";
// The room a skin bitmap adds to every tab.
constexpr int SkinAllowance = 15;

// The platform's arrows that scroll a row of tabs too wide for its control, while they show.
HWND VisibleScrollArrows(HWND Row) {
    // The arrows are an up-down control that is a child of the row. It can exist while hidden, so
    // finding it is not enough.
    const HWND Arrows = ::FindWindowExA(Row, nullptr, UPDOWN_CLASSA, nullptr);
    return Arrows && ::IsWindowVisible(Arrows) ? Arrows : nullptr;
}

// The first tab the row shows: the ones scrolled out before it have no rectangle, or one left of the row.
int FirstShownTab(TCustomTabControl& Row) {
    for (int Tab = 0, Count = Row.Tabs()->Count(); Tab < Count; ++Tab)
        if (const TRect R = Row.TabRect(Tab); !R.IsEmpty() && R.Left >= 0)
            return Tab;
    // With no tab shown the answer is -1, which ScrollToWholeTab treats as lying before every tab:
    // its next step asks for tab 0.
    return -1;
}

// Scrolls the row to start at tab First, as a click on its arrows does, with the arrows told; whether it moved.
bool ScrollRowTo(TCustomTabControl& Row, HWND Arrows, int First) {
    // Success is judged by comparing the first shown tab before and after, not by a message
    // result. A row already at its end does not move, and the false answer ends the caller's loop.
    const int Before = FirstShownTab(Row);
    ::SendMessageA(Row.Handle(), WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, First), reinterpret_cast<LPARAM>(Arrows));
    ::SendMessageA(Arrows, UDM_SETPOS, 0, MAKELPARAM(First, 0));
    return FirstShownTab(Row) != Before;
}

// The platform keeps the selected tab in view only so far: not on every system, not after every change of the
// tabs' widths, and not to the last pixel beside its arrows. A tab at a time, as the arrows step, the row moves
// towards tab Active until it shows whole between the row's start and the arrows; a tab wider than the row shows
// from its start.
void ScrollToWholeTab(TCustomTabControl& Row, HWND Arrows, int Active) {
    // The arrows' box comes in screen coordinates and is mapped to the row's own, the ones TabRect
    // uses. Its left edge is then the right limit for a whole tab.
    RECT Box;
    ::GetWindowRect(Arrows, &Box);
    ::MapWindowPoints(nullptr, Row.Handle(), reinterpret_cast<POINT*>(&Box), 2);
    // One step per tab is the most a scroll can need, so the count bounds the loop. With tab 2
    // first and tab 5 active, the row is asked for 3, then 4, and stops as soon as tab 5 ends at
    // or before the arrows. With tab 3 first and tab 1 active it is asked for 2, then 1.
    for (int Steps = Row.Tabs()->Count(); Steps > 0; --Steps) {
        if (const TRect R = Row.TabRect(Active); !R.IsEmpty() && R.Left >= 0 && R.Right <= Box.left)
            return;
        const int First = FirstShownTab(Row);
        // Once the active tab is first, a further step could only push it out of view, so a tab
        // too wide for the row stays here.
        if (First == Active || !ScrollRowTo(Row, Arrows, First < Active ? First + 1 : First - 1))
            return;
    }
}

} // namespace

// --- TTabMargin --------------------------------------------------------------------------------------------

void TTabMargin::SetMargin(int Index, TMarginSize Value) {
    TMarginSize& Field = fMargins[Index];
    if (Field == Value)
        return;
    // The handler runs before the field changes and gets both values. The page control needs the
    // difference: a left margin going from 4 to 10 widens its tab image list by 6.
    if (OnMarginChange)
        OnMarginChange(Value, Field, Index);
    Field = Value;
}

void TTabMargin::Assign(TPersistent* Source) {
    if (auto* Other = As<TTabMargin>(Source)) {
        fMargins[0] = Other->fMargins[0];
        fMargins[1] = Other->fMargins[1];
        return;
    }
    inherited::Assign(Source);
}

// --- TDocTabSheet ------------------------------------------------------------------------------------------

TDocTabSheet::TDocTabSheet(TComponent* AOwner) : TWinControl(AOwner) {
    // All pages fill the same client area, so they start hidden and ChangeActivePage shows the one
    // that is wanted.
    SetAlign(alClient);
    SetVisible(false);
    SetControlStyle({csAcceptsControls, csNoDesignVisible});
}

TDocTabSheet::~TDocTabSheet() {
    // The page leaves its control while it is still whole, so neither the list nor the row keeps a
    // pointer to it.
    if (fPageControl)
        fPageControl->RemovePage(this);
}

void TDocTabSheet::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    // Without these class styles a change of size does not repaint the whole page, only the part
    // newly uncovered.
    Params.WindowClass.style &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
}

void TDocTabSheet::SetParent(TWinControl* AParent) {
    inherited::SetParent(AParent);
    // A page declared on a form joins the page control it is placed in.
    if (auto* Control = As<TDocPageControl>(AParent);
        Control && Control != fPageControl && ComponentState().Contains(csLoading))
        SetPageControl(Control);
}

void TDocTabSheet::SetPageControl(TDocPageControl* Value) {
    if (fPageControl == Value)
        return;
    // The old control lets go first, while the page still has its place there. The base SetParent
    // is then called directly, since this class's override could come back here during loading.
    if (fPageControl)
        fPageControl->RemovePage(this);
    TWinControl::SetParent(Value);
    if (!Value)
        return;
    Value->InsertPage(this);
    // Zero counts as not set for the text colour, and clNone for the two tab colours. Such a page
    // takes the control's defaults on joining; colours set before are kept.
    if (fTextColor == 0)
        fTextColor = Value->DefaultTextColor();
    if (fTabColor == clNone)
        fTabColor = Value->DefaultTabColor();
    if (fTabColorTo == clNone)
        fTabColorTo = Value->DefaultTabColorTo();
}

int TDocTabSheet::PageIndex() const {
    return fPageControl ? fPageControl->fPages.IndexOf(this) : -1;
}

void TDocTabSheet::SetPageIndex(int Value) {
    if (fPageControl)
        fPageControl->MovePage(this, Value);
}

int TDocTabSheet::TabIndex() const {
    // Counts showing pages only. With pages A, B and C and B hidden, C has page index 2 but tab
    // index 1.
    return fPageControl ? fPageControl->fPages.TabIndexOf(this) : -1;
}

void TDocTabSheet::RepaintControl() {
    if (fPageControl)
        fPageControl->Invalidate();
}

void TDocTabSheet::SetTextColor(TColor Value) {
    fTextColor = Value;
    RepaintControl();
}

void TDocTabSheet::SetTabColor(TColor Value) {
    fTabColor = Value;
    Invalidate();
}

void TDocTabSheet::SetTabColorTo(TColor Value) {
    fTabColorTo = Value;
    Invalidate();
}

void TDocTabSheet::SetShowClose(bool Value) {
    fShowClose = Value;
    RepaintControl();
}

void TDocTabSheet::SetTabGradientDirection(TGradientDirection Value) {
    if (fTabGradientDirection == Value)
        return;
    fTabGradientDirection = Value;
    RepaintControl();
}

void TDocTabSheet::SetImageIndex(TImageIndex Value) {
    if (fImageIndex == Value)
        return;
    fImageIndex = Value;
    RefreshTab();
}

void TDocTabSheet::RefreshTab() {
    // A showing tab implies a page control, since RemovePage hides the tab before it clears
    // fPageControl. That is why the pointer is used unchecked below.
    if (!fTabShowing)
        return;
    fPageControl->Tabs()->SetStrings(TabIndex(), Text());
    fPageControl->UpdateTabImages();
    // A new caption or image can change the tab's width and push the active tab behind the arrows.
    fPageControl->RowChanged();
}

void TDocTabSheet::SetTabVisible(bool Value) {
    if (fTabVisible == Value)
        return;
    fTabVisible = Value;
    if (fPageControl)
        fPageControl->UpdateTab(this);
}

void TDocTabSheet::SetHighlighted(bool Value) {
    fHighlighted = Value;
    // While the page is being read its tab may not be ready, so only the flag is stored; the
    // control's Loaded applies it later.
    if (!ComponentState().Contains(csReading))
        ApplyHighlight();
}

void TDocTabSheet::ApplyHighlight() {
    // The mark lives in the platform's tab, so a page without a tab, or a control without a
    // window, has nothing to send it to. The low word of the last argument is 1 to highlight and 0
    // to clear.
    if (fPageControl && fTabShowing && fPageControl->HandleAllocated())
        ::SendMessageA(fPageControl->Handle(), TCM_HIGHLIGHTITEM, static_cast<WPARAM>(TabIndex()),
                       MAKELONG(fHighlighted ? 1 : 0, 0));
}

bool TDocTabSheet::CanClose() {
    // The handler gets the answer by reference, already true, so a page without a handler may
    // close and a handler need only write false to refuse.
    bool Result = true;
    if (OnCanClose)
        OnCanClose(this, Result);
    return Result;
}

void TDocTabSheet::Dispatch(TMessage& Message) {
    inherited::Dispatch(Message);
    switch (Message.Msg) {
    // The caption is also the tab's text, so the row is given the new one.
    case CM_TEXTCHANGED:
        RefreshTab();
        break;
    case CM_VISIBLECHANGED:
        // The page starts or stops showing in its control; a failing handler is reported, and the page stays
        // as it now is.
        if (TNotifyEvent& Event = Visible() ? OnShow : OnHide; Event) {
            try {
                Event(this);
            } catch (...) {
                Application->HandleException(this);
            }
        }
        break;
    }
}

// --- TDocPageControl: pages -------------------------------------------------------------------------------

TDocPageControl::TDocPageControl(TComponent* AOwner)
    : TCustomTabControl(AOwner), fTabMargin(std::make_unique<TTabMargin>()),
      fClosedPages(std::make_unique<TStringList>()), fTabImages(std::make_unique<TImageList>(nullptr, 5, 5)),
      fTabBackGround(std::make_unique<TBitmap>()), fTabBackGroundActive(std::make_unique<TBitmap>()) {
    SetControlStyle({csDoubleClicks, csOpaque});
    Font()->SetName("Tahoma");
    SetOwnerDraw(true);
    // The base measures tabs with this image list, so its size is used to reserve room in them.
    // Margins, the width of the user's images and the skin allowance are all added to or taken
    // from it elsewhere.
    TCustomTabControl::SetImages(fTabImages.get());
    // The base's event is taken for TabChanged, which raises this class's own OnChange. Code that
    // assigns the inherited event instead would cut that path.
    inherited::OnChange = TNotifyEvent{this, &TDocPageControl::TabChanged};
    fTabMargin->OnMarginChange = TMarginChangeEvent{this, &TDocPageControl::MarginChanged};
}

TDocPageControl::~TDocPageControl() {
    // The pages are let go first, so that none of them calls back into a control that is half
    // gone. The base then drops the image list before the member that owns it is destroyed.
    fPages.ForgetAll();
    TCustomTabControl::SetImages(nullptr);
    if (fImages)
        fImages->RemoveFreeNotification(this);
    // The list only points to closed pages and does not free them here. They may outlive the
    // control, so each must stop notifying it.
    for (int I = 0; I < fClosedPages->Count(); ++I)
        static_cast<TDocTabSheet*>(fClosedPages->Objects(I))->RemoveFreeNotification(this);
}

std::vector<bool> TDocPageControl::TabShownList() const {
    std::vector<bool> Shown;
    Shown.reserve(static_cast<std::size_t>(fPages.Count()));
    // One flag per page, in page order, for the helpers that turn page indexes into tab indexes
    // and back. Flags true, false, true put page 2 on tab 1.
    for (const TDocTabSheet* Page : fPages)
        Shown.push_back(Page->fTabShowing);
    return Shown;
}

int TDocPageControl::PageIndexAt(int X, int Y) {
    const int Page = PageIndexOfTab(IndexOfTabAt(X, Y), TabShownList());
    // A point that yields an index past the last page counts as no page.
    return Page < PageCount() ? Page : -1;
}

TRect TDocPageControl::PageTabRect(int PageIndex) {
    const int Tab = TabIndexOfPage(PageIndex, TabShownList());
    // A page without a tab gets an empty rectangle.
    return Tab < 0 ? TRect{} : TabRect(Tab);
}

void TDocPageControl::InsertPage(TDocTabSheet* Page) {
    fPages.Join(Page, this);
    // The page must be in the list before its tab is made, as the tab's place is worked out from
    // the pages list.
    UpdateTab(Page);
}

void TDocPageControl::RemovePage(TDocTabSheet* Page) {
    if (ComponentState().Contains(csDestroying)) {
        // The control and its tabs are going with their owner: the page only leaves the list.
        fPages.Forget(Page);
        if (fActivePage == Page)
            fActivePage = nullptr;
        return;
    }
    // The successor is sought while the page is still in the list, since the search starts from
    // its place. When the search comes back to the page itself, there is no other to take over.
    TDocTabSheet* Successor = FindNextPage(Page, true, !Designing());
    if (Successor == Page)
        Successor = nullptr;
    // The tab goes before fPageControl is cleared: without a control TabIndex() answers -1, and
    // ShowTab could not tell which tab to delete.
    ShowTab(Page, false);
    Page->fPageControl = nullptr;
    fPages.Remove(Page);
    // The list is now one shorter, so a hover index beyond its end is dropped.
    if (fHoverPage >= PageCount())
        fHoverPage = -1;
    SetActivePage(Successor);
}

void TDocPageControl::MovePage(TDocTabSheet* Page, int NewIndex) {
    // The old tab index is read before the move changes it. A page without a tab only changes its
    // place in the list, and the row is left alone.
    const int OldTab = Page->TabIndex();
    fPages.Move(Page, NewIndex);
    if (OldTab < 0)
        return;
    TStringsUpdate Update(*Tabs());
    // Delete and insert stand in for a move: taking page A from the front of A, B, C to index 2
    // deletes tab 0 and inserts at tab 2. The active page's tab is selected again afterwards, as
    // its index may have shifted or its tab been the one deleted.
    Tabs()->Delete(OldTab);
    Tabs()->InsertObject(Page->TabIndex(), Page->Text(), Page);
    if (fActivePage)
        SetTabIndex(fActivePage->TabIndex());
    RowChanged();
}

void TDocPageControl::UpdateTab(TDocTabSheet* Page) {
    // A page has a tab when it belongs to this control and its TabVisible is set; both conditions
    // are checked here, so callers need only say that something changed.
    ShowTab(Page, Page->fPageControl == this && Page->fTabVisible);
}

void TDocPageControl::ShowTab(TDocTabSheet* Page, bool Show) {
    // A repeated call does nothing, so a page never gets a second tab and a missing tab is not
    // deleted.
    if (Show == Page->fTabShowing)
        return;
    if (Show) {
        // The flag is set before TabIndex() is asked, because only showing pages count in it. The
        // page goes in as the tab's object, which UpdateActivePage and CanShowTab read back.
        Page->fTabShowing = true;
        Tabs()->InsertObject(Page->TabIndex(), Page->Text(), Page);
        // The selection stays on the active page's tab; the first tab of an empty row is selected.
        if (fActivePage && fActivePage->fTabShowing)
            SetTabIndex(fActivePage->TabIndex());
        else if (TabIndex() < 0)
            SetTabIndex(Page->TabIndex());
    } else {
        // Here the order is reversed: the index is read while the page still counts as showing,
        // then the flag is cleared.
        const int Tab = Page->TabIndex();
        Page->fTabShowing = false;
        Tabs()->Delete(Tab);
        const int Count = Tabs()->Count();
        // When the active page loses its tab, the tab that moves into its place is selected, or
        // the new last one. Of three tabs, hiding tab 0 selects the new tab 0, and hiding tab 2
        // selects min(2, 2 - 1) = 1. An empty row selects -1.
        if (Page == fActivePage)
            SetTabIndex(Count == 0 ? -1 : std::min(Tab, Count - 1));
        else if (fActivePage && fActivePage->fTabShowing)
            SetTabIndex(fActivePage->TabIndex());
    }
    // The active page follows the selected tab, so hiding the active page's tab also changes the
    // page shown.
    UpdateActivePage();
}

// --- TDocPageControl: the active page ---------------------------------------------------------------------

void TDocPageControl::SetActivePage(TDocTabSheet* Value) {
    if (Value && Value->fPageControl != this)
        return;
    // The change can be refused when the focus will not leave the old page. The tab is therefore
    // selected only if the page really became active; on refusal ChangeActivePage has already put
    // the old tab back.
    ChangeActivePage(Value);
    if (!Value)
        SetTabIndex(-1);
    else if (Value == fActivePage)
        SetTabIndex(Value->TabIndex());
    RowChanged();
}

void TDocPageControl::ChangeActivePage(TDocTabSheet* Page) {
    if (Page == fActivePage)
        return;
    TCustomForm* Form = GetParentForm(this);
    TDocTabSheet* Old = fActivePage;
    if (Form && Old && Form->ActiveControl() && Old->ContainsControl(Form->ActiveControl())) {
        // The focus leaves the old page first; a control that keeps it (its exit refused) keeps its page.
        Form->SetActiveControl(Old);
        if (Form->ActiveControl() != Old) {
            SetTabIndex(Old->TabIndex());
            return;
        }
    }
    // The new page is shown before the old one hides, so the area behind them is not bared in
    // between. The focus, parked on the old page above, moves on while that page is still visible;
    // a page that cannot take it leaves it to the tab control.
    if (Page) {
        Page->BringToFront();
        Page->SetVisible(true);
        if (Form && Old && Form->ActiveControl() == Old)
            Form->SetActiveControl(Page->CanFocus() ? static_cast<TWinControl*>(Page) : this);
    }
    if (Old)
        Old->SetVisible(false);
    // Set only after both visibility changes, so while the pages' OnShow and OnHide handlers run,
    // fActivePage still holds the old page.
    fActivePage = Page;
    // The page itself held the focus only as a stopover; it passes to the first control on the
    // page that takes part in tabbing.
    if (Form && Page && Form->ActiveControl() == Page)
        Page->SelectNext(nullptr, true, true);
}

void TDocPageControl::UpdateActivePage() {
    const int Tab = TabIndex();
    // No selected tab means no active page.
    SetActivePage(Tab >= 0 ? static_cast<TDocTabSheet*>(Tabs()->Objects(Tab)) : nullptr);
}

void TDocPageControl::RowChanged() {
    // A row of several lines has no arrows to scroll with, and before the window exists there is
    // nothing to measure.
    if (!HandleAllocated() || MultiLine())
        return;
    const HWND Arrows = VisibleScrollArrows(Handle());
    if (!Arrows)
        return;
    if (fActivePage && fActivePage->fTabShowing)
        ScrollToWholeTab(*this, Arrows, fActivePage->TabIndex());
    // The platform moves its arrows as the row changes, and a moved window keeps the pixels it was moved onto.
    ::InvalidateRect(Arrows, nullptr, TRUE);
}

void TDocPageControl::SelectNextPage(bool GoForward) {
    TDocTabSheet* Page = FindNextPage(fActivePage, GoForward, true);
    // CanChange lets the change be refused before anything moves. Selecting a tab from code does
    // not report a change by itself, so Change() is called to switch the page and raise the
    // events.
    if (Page && Page != fActivePage && CanChange()) {
        SetTabIndex(Page->TabIndex());
        Change();
    }
}

void TDocPageControl::ShowControl(TControl* AControl) {
    // A page asked to show itself becomes active first; the base call then carries the request on.
    if (auto* Page = As<TDocTabSheet>(AControl); Page && Page->fPageControl == this)
        SetActivePage(Page);
    inherited::ShowControl(AControl);
}

bool TDocPageControl::CanShowTab(int TabIndex) {
    // The tab's own page decides: with hidden pages before it, the tab index is no place in the pages list.
    auto* Page = static_cast<TDocTabSheet*>(Tabs()->Objects(TabIndex));
    // A tab without a page may be selected, and one whose page is disabled may not.
    return !Page || Page->Enabled();
}

int TDocPageControl::GetImageIndex(int TabIndex) {
    // A handler for the event overrides the pages' own image indexes.
    if (inherited::OnGetImageIndex)
        return inherited::GetImageIndex(TabIndex);
    int Tab = 0;
    // Walks the pages and counts only those with a tab. With the first of three pages hidden, tab
    // 1 is the third page; an index beyond the last tab gives -1.
    for (const TDocTabSheet* Page : fPages) {
        if (!Page->fTabShowing)
            continue;
        if (Tab == TabIndex)
            return Page->fImageIndex;
        ++Tab;
    }
    return -1;
}

void TDocPageControl::Change() {
    // The page switches before the base raises its change event, so OnChange handlers find the new
    // page active.
    UpdateActivePage();
    inherited::Change();
}

void TDocPageControl::TabChanged(TObject*) {
    if (OnChange)
        OnChange(this);
    Invalidate();
}

void TDocPageControl::Loaded() {
    inherited::Loaded();
    // The skin's room was added when TabBackGround was set, so it is not added a second time here.
    for (TDocTabSheet* Page : fPages)
        Page->ApplyHighlight();
}

void TDocPageControl::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    // The freed list's width is taken off the reserved room, as SetImages does when it lets a list
    // go.
    if (AComponent == fImages) {
        fTabImages->SetWidth(std::max(1, fTabImages->Width() - fImages->Width()));
        fImages = nullptr;
        Invalidate();
    }
    // A closed page that is freed leaves the list, which never holds a page that is gone.
    if (const int Closed = fClosedPages->IndexOfObject(AComponent); Closed >= 0)
        fClosedPages->Delete(Closed);
}

// --- TDocPageControl: appearance --------------------------------------------------------------------------

template <class T> void TDocPageControl::ChangeAndRepaint(T& Field, T Value) {
    if (Field == Value)
        return;
    Field = Value;
    Invalidate();
}

void TDocPageControl::SetTabMargin(TTabMargin* Value) {
    if (Value)
        fTabMargin->Assign(Value);
}

void TDocPageControl::MarginChanged(TMarginSize NewValue, TMarginSize OldValue, int Index) {
    // Index 0 is the left margin and works on the width; the other works on the height. Only the
    // difference is applied, because the size also holds the room for images and skin, and it is
    // kept at 1 or more.
    if (Index == 0)
        fTabImages->SetWidth(std::max(1, fTabImages->Width() + NewValue - OldValue));
    else
        fTabImages->SetHeight(std::max(1, fTabImages->Height() + NewValue - OldValue));
}

void TDocPageControl::SetImages(TCustomImageList* Value) {
    if (fImages == Value)
        return;
    // The old list's width comes off before the new one is added. From a width of 5, a list 16
    // wide gives 21, and replacing it by one 24 wide goes back to 5 and on to 29.
    if (fImages) {
        fTabImages->SetWidth(std::max(1, fTabImages->Width() - fImages->Width()));
        fImages->RemoveFreeNotification(this);
    }
    fImages = Value;
    if (Value) {
        Value->FreeNotification(this);
        fTabImages->SetWidth(fTabImages->Width() + Value->Width());
    }
    // With 3D borders the base uses the images themselves; otherwise it keeps the list that
    // reserves the room.
    if (fTabBorder3D)
        TCustomTabControl::SetImages(Value);
    Invalidate();
}

void TDocPageControl::GrowSkinAllowance(int Delta) {
    // Tabs at the left or right side get the extra room in their height instead of their width.
    if (TabPosition() == tpLeft || TabPosition() == tpRight)
        fTabImages->SetHeight(std::max(1, fTabImages->Height() + Delta));
    else
        fTabImages->SetWidth(std::max(1, fTabImages->Width() + Delta));
}

void TDocPageControl::SetTabBackGround(TBitmap* Value) {
    // The allowance is taken off for the old bitmap and added for the new one, so replacing a skin
    // leaves the size as it was: 20, then 5, then 20 again. Clearing it gives the room back.
    if (!fTabBackGround->Empty())
        GrowSkinAllowance(-SkinAllowance);
    fTabBackGround->Assign(Value);
    if (!fTabBackGround->Empty())
        GrowSkinAllowance(SkinAllowance);
    Invalidate();
}

void TDocPageControl::SetTabBackGroundActive(TBitmap* Value) {
    fTabBackGroundActive->Assign(Value);
    Invalidate();
}

void TDocPageControl::SetDefaultTextColor(TColor Value) {
    // Pages that still have the old default follow the new one, so the comparison must run before
    // the default is stored. A page given the same colour by hand cannot be told apart and follows
    // too.
    for (TDocTabSheet* Page : fPages)
        if (Page->fTextColor == fDefaultTextColor)
            Page->fTextColor = Value;
    fDefaultTextColor = Value;
    Invalidate();
}

void TDocPageControl::SetDefaultTabColor(TColor Value) {
    // Uses the same rule as the text colour: a page with its own tab colour keeps it.
    for (TDocTabSheet* Page : fPages)
        if (Page->fTabColor == fDefaultTabColor)
            Page->fTabColor = Value;
    fDefaultTabColor = Value;
    Invalidate();
}

void TDocPageControl::SetDefaultTabColorTo(TColor Value) {
    for (TDocTabSheet* Page : fPages)
        if (Page->fTabColorTo == fDefaultTabColorTo)
            Page->fTabColorTo = Value;
    fDefaultTabColorTo = Value;
    Invalidate();
}

void TDocPageControl::SetActiveColor(TColor Value) {
    fActiveColor = Value;
    Invalidate();
}

void TDocPageControl::SetActiveColorTo(TColor Value) {
    fActiveColorTo = Value;
    Invalidate();
}

void TDocPageControl::SetTabBorderColor(TColor Value) {
    fTabBorderColor = Value;
    Invalidate();
}

void TDocPageControl::SetTabOverlap(TTabOverlapSize Value) {
    // Larger values are cut to 15, not refused.
    fTabOverlap = std::min<TTabOverlapSize>(Value, 15);
    Invalidate();
}

void TDocPageControl::SetTabSheet3D(bool Value) {
    ChangeAndRepaint(fTabSheet3D, Value);
}

void TDocPageControl::SetTabSheetBorderColor(TColor Value) {
    ChangeAndRepaint(fTabSheetBorderColor, Value);
}

void TDocPageControl::SetTabBackGroundColor(TColor Value) {
    ChangeAndRepaint(fTabBackGroundColor, Value);
}

void TDocPageControl::SetRoundEdges(bool Value) {
    ChangeAndRepaint(fRoundEdges, Value);
}

void TDocPageControl::SetTabStyle(TTabStyle Value) {
    ChangeAndRepaint(fTabStyle, Value);
}

void TDocPageControl::SetTabSplitLine(bool Value) {
    // Only switching the line on is checked, and the throw comes before the field is written, so a
    // refused call changes nothing.
    if (Value && !fTabSplitLine && fTabStyle == tsDotNet)
        throw EInvalidOperation(STabSplitLineError);
    fTabSplitLine = Value;
    Invalidate();
}

void TDocPageControl::SetTabBorder3D(bool Value) {
    if (fTabBorder3D == Value)
        return;
    fTabBorder3D = Value;
    // The two modes swap together: with 3D borders the base draws the tabs with the real images,
    // without them the tabs are owner-drawn and measured by fTabImages. PaintWindow tests the same
    // flag.
    TCustomTabControl::SetImages(Value ? fImages : fTabImages.get());
    SetOwnerDraw(!Value);
    Invalidate();
}

bool TDocPageControl::HoverTracking() const noexcept {
    return !Designing() && !fTabBorder3D && fTabHoverColor != clNone;
}

// --- TDocPageControl: mouse, keys and painting ------------------------------------------------------------

TRect TDocPageControl::CloseGlyphHitRect() {
    // An empty rectangle means there is no glyph to hit, which also covers having no active page.
    // The mouse handlers rely on this before they use fActivePage.
    if (Designing() || fTabBorder3D || !fActivePage || !fActivePage->fShowClose || !fActivePage->fTabShowing)
        return {};
    return ::CloseGlyphHitRect(*this, PageTabRect(fActivePage->PageIndex()));
}

void TDocPageControl::DrawActiveCloseGlyph(TCloseGlyphLook Look) {
    // Draws at once instead of waiting for a paint. The active page must exist, so callers test
    // CloseGlyphHitRect first.
    DrawCloseGlyph(*this, *Canvas(), PageTabRect(fActivePage->PageIndex()), true, Look);
}

void TDocPageControl::InvalidatePageTab(int PageIndex) {
    // Accepts -1 for no page, so callers can pass fHoverPage unchecked.
    if (PageIndex < 0 || !HandleAllocated())
        return;
    const TRect R = PageTabRect(PageIndex);
    const RECT Area{R.Left, R.Top, R.Right, R.Bottom};
    ::InvalidateRect(Handle(), &Area, TRUE);
}

void TDocPageControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    inherited::MouseDown(Button, Shift, X, Y);
    if (CloseGlyphHitRect().Contains({X, Y}))
        DrawActiveCloseGlyph(TCloseGlyphLook::Pressed);
}

void TDocPageControl::MouseMove(TShiftState Shift, int X, int Y) {
    inherited::MouseMove(Shift, X, Y);
    if (!HoverTracking())
        return;
    // Tabs are tracked for hover only while no skin bitmap is set. When the mouse crosses to
    // another tab, both the one left and the one entered are repainted.
    if (fTabBackGround->Empty()) {
        if (const int Page = PageIndexAt(X, Y); Page != fHoverPage) {
            InvalidatePageTab(fHoverPage);
            fHoverPage = Page;
            InvalidatePageTab(Page);
        }
    }
    const TRect Glyph = CloseGlyphHitRect();
    if (Glyph.IsEmpty())
        return;
    const bool Inside = Glyph.Contains({X, Y});
    // The glyph is redrawn only when the mouse crosses its edge, not at every move inside or
    // outside it.
    if (Inside == fCloseGlyphHot)
        return;
    fCloseGlyphHot = Inside;
    DrawActiveCloseGlyph(Inside ? TCloseGlyphLook::Hot : TCloseGlyphLook::Normal);
}

void TDocPageControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    inherited::MouseUp(Button, Shift, X, Y);
    if (Button == mbLeft && CloseGlyphHitRect().Contains({X, Y}))
        CloseActivePage();
}

void TDocPageControl::CloseActivePage() {
    TDocTabSheet* Page = fActivePage;
    // Found before any handler runs and while the page still has its place in the list. A refusal
    // from CanClose then returns with nothing changed.
    TDocTabSheet* Successor = FindNextPage(Page, true, true);
    if (!Page->CanClose())
        return;
    if (Page->OnClose)
        Page->OnClose(Page);
    SetActivePage(Successor);
    // A closed page is detached, not freed: the list keeps it under its name. The free
    // notification lets Notification drop the entry if the page is freed later.
    fClosedPages->AddObject(Page->Name(), Page);
    Page->FreeNotification(this);
    Page->SetPageControl(nullptr);
    // The glyph that was hot belonged to the page just closed, so the next mouse move starts
    // afresh.
    fCloseGlyphHot = false;
    Invalidate();
}

void TDocPageControl::Dispatch(TMessage& Message) {
    // Shift reverses the direction. The key is marked as handled and does not reach the base.
    if (IsPageStepKey(Message)) {
        SelectNextPage(!KeyboardStateToShiftState().Contains(ssShift));
        Message.Result = 1;
        return;
    }
    if (Message.Msg == CM_MOUSELEAVE) {
        // The tab is invalidated before the index is cleared, or there would be no telling which
        // one to repaint.
        if (fTabBackGround->Empty() && fHoverPage >= 0)
            InvalidatePageTab(fHoverPage);
        fHoverPage = -1;
    }
    inherited::Dispatch(Message);
    // A narrower row, or another font, may leave the active tab behind the arrows.
    if (Message.Msg == WM_SIZE || Message.Msg == CM_FONTCHANGED)
        RowChanged();
}

void TDocPageControl::PaintWindow(HDC DC) {
    // The base paints first and the document tabs are drawn over it; with 3D borders the base's
    // tabs stay as they are.
    inherited::PaintWindow(DC);
    if (fTabBorder3D)
        return;
    TCanvas Target;
    Target.SetHandle(DC);
    // The device context belongs to the caller, so the canvas lets go of it on every way out, also
    // when painting throws.
    const TScopeGuard Unbind([&] { Target.SetHandle(nullptr); });
    PaintDocTabs(*this, Target);
}

QUILL_PUBLISHED(TTabMargin, Property("LeftMargin", &TTabMargin::LeftMargin, &TTabMargin::SetLeftMargin),
                Property("TopMargin", &TTabMargin::TopMargin, &TTabMargin::SetTopMargin));
QUILL_PUBLISHED(TDocTabSheet, Property("Caption", &TControl::Caption, &TControl::SetCaption),
                Property("TextColor", &TDocTabSheet::TextColor, &TDocTabSheet::SetTextColor, "TColor"),
                Property("TabColor", &TDocTabSheet::TabColor, &TDocTabSheet::SetTabColor, "TColor"),
                Property("TabColorTo", &TDocTabSheet::TabColorTo, &TDocTabSheet::SetTabColorTo, "TColor"),
                Property("ShowClose", &TDocTabSheet::ShowClose, &TDocTabSheet::SetShowClose),
                Property("TabGradientDirection", &TDocTabSheet::TabGradientDirection,
                         &TDocTabSheet::SetTabGradientDirection),
                Property("HoverGradientDirection", &TDocTabSheet::HoverGradientDirection,
                         &TDocTabSheet::SetHoverGradientDirection),
                Property("ImageIndex", &TDocTabSheet::ImageIndex, &TDocTabSheet::SetImageIndex),
                Property("TabVisible", &TDocTabSheet::TabVisible, &TDocTabSheet::SetTabVisible),
                Property("Highlighted", &TDocTabSheet::Highlighted, &TDocTabSheet::SetHighlighted),
                Property("OnHide", &TDocTabSheet::OnHide), Property("OnShow", &TDocTabSheet::OnShow),
                Property("OnClose", &TDocTabSheet::OnClose), Property("OnCanClose", &TDocTabSheet::OnCanClose));
// The entries from HotTrack to TabWidth, and the remaining events, are the base's own members made
// available here. OnChange is this class's event, the one TabChanged raises.
QUILL_PUBLISHED(
    TDocPageControl, Property("ActivePage", &TDocPageControl::ActivePage, &TDocPageControl::SetActivePage),
    Property("TabMargin", &TDocPageControl::TabMargin, &TDocPageControl::SetTabMargin),
    Property("Images", &TDocPageControl::Images, &TDocPageControl::SetImages),
    Property("DefaultTextColor", &TDocPageControl::DefaultTextColor, &TDocPageControl::SetDefaultTextColor, "TColor"),
    Property("DefaultTabColor", &TDocPageControl::DefaultTabColor, &TDocPageControl::SetDefaultTabColor, "TColor"),
    Property("DefaultTabColorTo", &TDocPageControl::DefaultTabColorTo, &TDocPageControl::SetDefaultTabColorTo,
             "TColor"),
    Property("ActiveColor", &TDocPageControl::ActiveColor, &TDocPageControl::SetActiveColor, "TColor"),
    Property("ActiveColorTo", &TDocPageControl::ActiveColorTo, &TDocPageControl::SetActiveColorTo, "TColor"),
    Property("TabBorder3D", &TDocPageControl::TabBorder3D, &TDocPageControl::SetTabBorder3D),
    Property("TabBorderColor", &TDocPageControl::TabBorderColor, &TDocPageControl::SetTabBorderColor, "TColor"),
    Property("TabHoverColor", &TDocPageControl::TabHoverColor, &TDocPageControl::SetTabHoverColor, "TColor"),
    Property("TabHoverColorTo", &TDocPageControl::TabHoverColorTo, &TDocPageControl::SetTabHoverColorTo, "TColor"),
    Property("TabHoverBorder", &TDocPageControl::TabHoverBorder, &TDocPageControl::SetTabHoverBorder, "TColor"),
    Property("ShowFocus", &TDocPageControl::ShowFocus, &TDocPageControl::SetShowFocus),
    Property("TabOverlap", &TDocPageControl::TabOverlap, &TDocPageControl::SetTabOverlap),
    Property("TabSheet3D", &TDocPageControl::TabSheet3D, &TDocPageControl::SetTabSheet3D),
    Property("TabSheetBorderColor", &TDocPageControl::TabSheetBorderColor, &TDocPageControl::SetTabSheetBorderColor,
             "TColor"),
    Property("TabBackGroundColor", &TDocPageControl::TabBackGroundColor, &TDocPageControl::SetTabBackGroundColor,
             "TColor"),
    Property("TabSplitLine", &TDocPageControl::TabSplitLine, &TDocPageControl::SetTabSplitLine),
    Property("RoundEdges", &TDocPageControl::RoundEdges, &TDocPageControl::SetRoundEdges),
    Property("TabBackGround", &TDocPageControl::TabBackGround, &TDocPageControl::SetTabBackGround),
    Property("TabBackGroundActive", &TDocPageControl::TabBackGroundActive, &TDocPageControl::SetTabBackGroundActive),
    Property("TabStyle", &TDocPageControl::TabStyle, &TDocPageControl::SetTabStyle),
    Property("HotTrack", &TCustomTabControl::HotTrack, &TCustomTabControl::SetHotTrack),
    Property("MultiLine", &TCustomTabControl::MultiLine, &TCustomTabControl::SetMultiLine),
    Property("RaggedRight", &TCustomTabControl::RaggedRight, &TCustomTabControl::SetRaggedRight),
    Property("ScrollOpposite", &TCustomTabControl::ScrollOpposite, &TCustomTabControl::SetScrollOpposite),
    Property("TabHeight", &TCustomTabControl::TabHeight, &TCustomTabControl::SetTabHeight),
    Property("TabPosition", &TCustomTabControl::TabPosition, &TCustomTabControl::SetTabPosition),
    Property("TabWidth", &TCustomTabControl::TabWidth, &TCustomTabControl::SetTabWidth),
    Property("OnChange", &TDocPageControl::OnChange), Property("OnChanging", &TCustomTabControl::OnChanging),
    Property("OnDrawTab", &TCustomTabControl::OnDrawTab),
    Property("OnGetImageIndex", &TCustomTabControl::OnGetImageIndex));
