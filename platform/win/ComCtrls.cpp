// Common controls: the tab control with its tabs, the page control and its tab sheets, the track bar and the
// hot-key field.
#include "platform/win/ComCtrls.h"
#include "platform/win/NativeControlsDetail.h"

#include "platform/core/Exceptions.h"
#include "platform/win/ControlsDetail.h"

#include <algorithm>
#include <utility>

using detail::SendMsg;

namespace {

// The second number is the highest valid index, PageCount - 1: a control with three pages reports
// "between 0 and 2".
constexpr const char* SPageIndexError = "%d is an invalid PageIndex value.  PageIndex must be between 0 and %d";

} // namespace

// The static's initializer runs on the first call alone, so each CreateParams here can call this
// at no cost. It has to come before CreateSubClass names a common control class, which the system
// must have registered by then.
void InitCommonControlClasses() {
    static const bool Done = [] {
        INITCOMMONCONTROLSEX Init{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
        return ::InitCommonControlsEx(&Init) != FALSE;
    }();
    (void)Done;
}

// --- Tabs -----------------------------------------------------------------------------------------------------

namespace detail {

// The tabs of a tab control: the window's while it exists, else the control's saved list.
class TTabStrings : public TStrings {
    QUILL_CLASS(TTabStrings, TStrings)

public:
    explicit TTabStrings(TCustomTabControl& Control) : fControl(Control) {}

    // Without a window the text comes from the saved list. With one it is copied through a fixed
    // buffer, which holds 4095 bytes and the terminating zero; DestroyWnd saves the tabs by this
    // same path.
    AnsiString Get(int Index) const override {
        if (!Live())
            return Saved().Get(Index);
        char Buffer[4096] = {};
        TCITEMA Item{};
        Item.mask = TCIF_TEXT;
        Item.pszText = Buffer;
        Item.cchTextMax = sizeof Buffer;
        Read(Index, Item);
        return Buffer;
    }
    int GetCount() const override {
        return Live() ? static_cast<int>(SendMsg(Window(), TCM_GETITEMCOUNT)) : Saved().GetCount();
    }
    // The object travels in the tab's lParam. In a page control it is the tab's TTabSheet, which
    // UpdateActivePage and CanShowTab cast back.
    TObject* GetObject(int Index) const override {
        if (!Live())
            return Saved().GetObject(Index);
        TCITEMA Item{};
        Item.mask = TCIF_PARAM;
        Read(Index, Item);
        return reinterpret_cast<TObject*>(Item.lParam);
    }
    void Put(int Index, const AnsiString& S) override {
        if (!Live())
            return Saved().Put(Index, S);
        TCITEMA Item{};
        Item.mask = TCIF_TEXT;
        Item.pszText = const_cast<char*>(S.c_str());
        Write(Index, Item);
    }
    void PutObject(int Index, TObject* AObject) override {
        if (!Live())
            return Saved().PutObject(Index, AObject);
        TCITEMA Item{};
        Item.mask = TCIF_PARAM;
        Item.lParam = reinterpret_cast<LPARAM>(AObject);
        Write(Index, Item);
    }
    void Insert(int Index, const AnsiString& S) override { InsertObject(Index, S, nullptr); }
    void InsertObject(int Index, const AnsiString& S, TObject* AObject) override {
        if (!Live())
            return Saved().InsertObject(Index, S, AObject);
        // Index may equal the count here, which appends; CheckIndex, used for tabs that exist,
        // refuses that value.
        if (Index < 0 || Index > GetCount())
            Error(detail::SListIndexError, Index);
        TCITEMA Item{};
        Item.mask = TCIF_TEXT | TCIF_PARAM | TCIF_IMAGE;
        Item.pszText = const_cast<char*>(S.c_str());
        Item.lParam = reinterpret_cast<LPARAM>(AObject);
        // The image is asked for before the tab exists, so GetImageIndex must be able to answer
        // for an index that the window does not have yet.
        Item.iImage = fControl.GetImageIndex(Index);
        // The message answers the new tab's index, or -1 when the tab could not be made.
        if (SendMsg(Window(), TCM_INSERTITEMA, static_cast<std::uintptr_t>(Index),
                    reinterpret_cast<std::intptr_t>(&Item)) < 0)
            throw EOutOfResources("Unable to insert a tab");
        TabsChanged();
    }
    void Delete(int Index) override {
        if (!Live())
            return Saved().Delete(Index);
        CheckIndex(Index);
        SendMsg(Window(), TCM_DELETEITEM, static_cast<std::uintptr_t>(Index));
        TabsChanged();
    }
    void Clear() override {
        if (!Live())
            return Saved().Clear();
        SendMsg(Window(), TCM_DELETEALLITEMS);
        TabsChanged();
    }

protected:
    // Painting is off for the length of an update. Its end makes up for the realigns that
    // TabsChanged held back, so adding many tabs lays the control out once.
    void SetUpdateState(bool Updating) override {
        detail::SetRedraw(fControl, !Updating);
        if (!Updating)
            TabsChanged();
    }

private:
    // Decides for each call where the tabs are. It turns true as soon as the window exists, which
    // CreateWnd relies on to move the saved tabs into the window through the same fTabs object.
    bool Live() const noexcept { return fControl.HandleAllocated(); }
    HWND Window() const { return fControl.fHandle; }
    TStringList& Saved() const noexcept { return *fControl.fSaved; }
    void CheckIndex(int Index) const {
        if (Index < 0 || Index >= GetCount())
            Error(detail::SListIndexError, Index);
    }
    // Index is checked first, so a bad one raises the list error instead of leaving Item unfilled
    // and passing for an empty tab.
    void Read(int Index, TCITEMA& Item) const {
        CheckIndex(Index);
        SendMsg(Window(), TCM_GETITEMA, static_cast<std::uintptr_t>(Index), reinterpret_cast<std::intptr_t>(&Item));
    }
    void Write(int Index, TCITEMA& Item) {
        CheckIndex(Index);
        SendMsg(Window(), TCM_SETITEMA, static_cast<std::uintptr_t>(Index), reinterpret_cast<std::intptr_t>(&Item));
    }
    // The rows of tabs may have changed, and with them the room for the pages.
    void TabsChanged() {
        // Realign lets the children take the room that AdjustClientRect now reports. During an
        // update it waits for SetUpdateState.
        if (UpdateCount() == 0)
            fControl.Realign();
    }

    TCustomTabControl& fControl;
};

} // namespace detail

// --- TCustomTabControl ----------------------------------------------------------------------------------------

TCustomTabControl::TCustomTabControl(TComponent* AOwner)
    : TWinControl(AOwner), fTabs(std::make_unique<detail::TTabStrings>(*this)), fSaved(std::make_unique<TStringList>()),
      fCanvas(std::make_unique<TControlCanvas>()),
      fImages(
          std::make_unique<detail::TImageListLink>(*this, TNotifyEvent{this, &TCustomTabControl::ImageListChange})) {
    fCanvas->SetControl(this);
    SetBounds(Left(), Top(), 289, 193);
    SetTabStop(true);
    SetControlStyle({csAcceptsControls, csDoubleClicks, csOpaque});
}

TCustomTabControl::~TCustomTabControl() = default;

// The two tables are indexed by the property values, so their order must stay that of TTabPosition
// and TTabStyle. TCS_RIGHT shares its bit with TCS_BOTTOM; TCS_VERTICAL beside it is what makes it
// mean the right side.
void TCustomTabControl::CreateParams(TCreateParams& Params) {
    InitCommonControlClasses();
    inherited::CreateParams(Params);
    CreateSubClass(Params, WC_TABCONTROLA);
    static constexpr DWORD PositionStyles[] = {0, TCS_BOTTOM, TCS_VERTICAL, TCS_VERTICAL | TCS_RIGHT};
    static constexpr DWORD TabStyles[] = {TCS_TABS, TCS_BUTTONS, TCS_BUTTONS | TCS_FLATBUTTONS};
    Params.Style |= WS_CLIPCHILDREN | PositionStyles[fTabPosition] | TabStyles[fStyle] | (TabStop() ? WS_TABSTOP : 0);
    if (fMultiLine)
        Params.Style |= TCS_MULTILINE;
    if (fHotTrack)
        Params.Style |= TCS_HOTTRACK;
    if (fRaggedRight)
        Params.Style |= TCS_RAGGEDRIGHT;
    if (fScrollOpposite)
        Params.Style |= TCS_SCROLLOPPOSITE;
    // The fixed-width style depends on whether a width is set at all, which is why SetTabWidth
    // recreates the window when the width goes from zero to a positive value or back.
    if (fTabWidth > 0)
        Params.Style |= TCS_FIXEDWIDTH;
    if (fOwnerDraw)
        Params.Style |= TCS_OWNERDRAWFIXED;
    // Without these class styles the system does not repaint the whole window on each change of
    // size; Dispatch asks for that itself on WM_SIZE.
    Params.WindowClass.style &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
}

// Images and tab size are set before the tabs go in. The selection comes last, since the index
// means something only once the tabs are there.
void TCustomTabControl::CreateWnd() {
    inherited::CreateWnd();
    ApplyImages();
    ApplyTabSize();
    if (fSaved->Count() > 0) {
        // The window exists by now, so fTabs writes to it while fSaved still holds the old list.
        // The update guard keeps this to one repaint and one realign.
        TStringsUpdate Update(*fTabs);
        for (int I = 0; I < fSaved->Count(); ++I)
            fTabs->AddObject(fSaved->Get(I), fSaved->GetObject(I));
        fSaved->Clear();
    }
    // A saved index of -1 leaves no tab selected. The message sends no change notification, so
    // recreating the window does not raise OnChanging or OnChange.
    SendMsg(fHandle, TCM_SETCURSEL, static_cast<std::uintptr_t>(fSavedTabIndex));
}

// Saves the tabs and the selection for the next CreateWnd. This must come before the inherited
// call, because both are read from the window that it destroys. A control being destroyed needs no
// copy.
void TCustomTabControl::DestroyWnd() {
    if (!ComponentState().Contains(csDestroying)) {
        fSavedTabIndex = TabIndex();
        fSaved->Clear();
        for (int I = 0, Count = fTabs->Count(); I < Count; ++I)
            fSaved->AddObject(fTabs->Get(I), fTabs->GetObject(I));
    }
    inherited::DestroyWnd();
}

int TCustomTabControl::TabIndex() {
    return HandleAllocated() ? static_cast<int>(SendMsg(fHandle, TCM_GETCURSEL)) : fSavedTabIndex;
}

// With a window, TCM_SETCURSEL selects without notifying, so neither CanChange nor Change runs;
// code that wants them calls them itself, as SelectNextPage does. Without a window an index
// outside the saved tabs becomes -1: with three tabs, 2 is kept and 3 gives -1.
void TCustomTabControl::SetTabIndex(int Value) {
    if (HandleAllocated())
        SendMsg(fHandle, TCM_SETCURSEL, static_cast<std::uintptr_t>(Value));
    else
        fSavedTabIndex = Value >= 0 && Value < fSaved->Count() ? Value : -1;
}

// Tabs on the left or right side need the multi-line style, so turning it off is ignored while
// they stand there.
void TCustomTabControl::SetMultiLine(bool Value) {
    if (!Value && (fTabPosition == tpLeft || fTabPosition == tpRight))
        return;
    detail::ChangeAndRecreate(*this, fMultiLine, Value);
}

void TCustomTabControl::SetTabPosition(TTabPosition Value) {
    if (fTabPosition == Value)
        return;
    // Both fields are set before the single RecreateWnd, where SetMultiLine would recreate the
    // window a second time. The multi-line setting stays on when the tabs later return to the top
    // or bottom.
    fTabPosition = Value;
    if (Value == tpLeft || Value == tpRight)
        fMultiLine = true;
    RecreateWnd();
}

void TCustomTabControl::SetStyle(TTabStyle Value) {
    detail::ChangeAndRecreate(*this, fStyle, Value);
}

void TCustomTabControl::SetHotTrack(bool Value) {
    detail::ChangeAndRecreate(*this, fHotTrack, Value);
}

void TCustomTabControl::SetRaggedRight(bool Value) {
    detail::ChangeAndRecreate(*this, fRaggedRight, Value);
}

void TCustomTabControl::SetScrollOpposite(bool Value) {
    detail::ChangeAndRecreate(*this, fScrollOpposite, Value);
}

void TCustomTabControl::SetOwnerDraw(bool Value) {
    detail::ChangeAndRecreate(*this, fOwnerDraw, Value);
}

void TCustomTabControl::SetTabHeight(int Value) {
    if (fTabHeight == Value)
        return;
    fTabHeight = std::max(Value, 0);
    ApplyTabSize();
}

void TCustomTabControl::SetTabWidth(int Value) {
    if (fTabWidth == Value)
        return;
    // Whether the width was fixed is noted before the change. Going from 0 to 80 alters the window
    // style and needs a new window; going from 80 to 100 needs just the new size. Negative values
    // count as 0.
    const bool Fixed = fTabWidth > 0;
    fTabWidth = std::max(Value, 0);
    if (Fixed != (fTabWidth > 0))
        RecreateWnd();
    else
        ApplyTabSize();
}

// With both sizes zero nothing is sent, so a new window keeps the sizes that the control works out
// itself. A sent size may move the page area, hence the realign.
void TCustomTabControl::ApplyTabSize() {
    if (!HandleAllocated() || (fTabWidth == 0 && fTabHeight == 0))
        return;
    SendMsg(fHandle, TCM_SETITEMSIZE, 0, MAKELPARAM(fTabWidth, fTabHeight));
    Realign();
}

TCustomImageList* TCustomTabControl::Images() const noexcept {
    return fImages->List();
}

void TCustomTabControl::SetImages(TCustomImageList* Value) {
    if (fImages->Set(Value))
        ApplyImages();
}

// The image list goes in before the indices that refer to it. CreateWnd calls this too, so a list
// set without a window is applied later.
void TCustomTabControl::ApplyImages() {
    if (!HandleAllocated())
        return;
    SendMsg(fHandle, TCM_SETIMAGELIST, 0, reinterpret_cast<std::intptr_t>(fImages->Handle()));
    UpdateTabImages();
}

void TCustomTabControl::ImageListChange(TObject*) {
    ApplyImages();
}

// The image list may be destroyed before this control. Once the link has let go of it, the window
// is given the link's handle anew, so that it does not go on drawing from a list that is gone.
void TCustomTabControl::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation == opRemove && fImages->Forget(AComponent))
        ApplyImages();
}

// Asks GetImageIndex again for each tab, since the answer may come from an event handler or a
// page's changed ImageIndex. The mask covers the image alone, so the tab's text and object stay as
// they are.
void TCustomTabControl::UpdateTabImages() {
    if (!HandleAllocated())
        return;
    for (int I = 0, Count = fTabs->Count(); I < Count; ++I) {
        TCITEMA Item{};
        Item.mask = TCIF_IMAGE;
        Item.iImage = GetImageIndex(I);
        SendMsg(fHandle, TCM_SETITEMA, static_cast<std::uintptr_t>(I), reinterpret_cast<std::intptr_t>(&Item));
    }
}

// An index without a tab gives an empty rectangle.
TRect TCustomTabControl::TabRect(int Index) {
    RECT R{};
    if (!SendMsg(Handle(), TCM_GETITEMRECT, static_cast<std::uintptr_t>(Index), reinterpret_cast<std::intptr_t>(&R)))
        return {};
    return {R.left, R.top, R.right, R.bottom};
}

// Takes client coordinates and gives -1 when no tab lies there; Dispatch tests for that before it
// asks CanShowTab.
int TCustomTabControl::IndexOfTabAt(int X, int Y) {
    TCHITTESTINFO Hit{{X, Y}, 0};
    return static_cast<int>(SendMsg(Handle(), TCM_HITTEST, 0, reinterpret_cast<std::intptr_t>(&Hit)));
}

TRect TCustomTabControl::DisplayRect() {
    RECT R{};
    ::GetClientRect(Handle(), &R);
    // FALSE asks for the way from the window's rectangle to the page area inside it, without the
    // tabs and borders.
    SendMsg(fHandle, TCM_ADJUSTRECT, FALSE, reinterpret_cast<std::intptr_t>(&R));
    // In a control smaller than its tabs and borders the area can come out inverted. A left of 4
    // and a right of -2 give 4 and 4, a width of zero instead of a negative one.
    return {R.left, R.top, std::max(R.left, R.right), std::max(R.top, R.bottom)};
}

// Until there is a window to ask, the rectangle passed in stands, and children are laid out over
// the whole of it.
void TCustomTabControl::AdjustClientRect(TRect& Rect) {
    if (HandleAllocated())
        Rect = DisplayRect();
}

// A change is allowed unless an OnChanging handler clears the flag, which it gets by reference.
bool TCustomTabControl::CanChange() {
    bool Allow = true;
    if (OnChanging)
        OnChanging(this, Allow);
    return Allow;
}

void TCustomTabControl::Change() {
    if (OnChange)
        OnChange(this);
}

bool TCustomTabControl::CanShowTab(int) {
    return true;
}

// By default tab 0 shows image 0, tab 1 image 1 and so on. A handler starts from that index and
// may replace it.
int TCustomTabControl::GetImageIndex(int TabIndex) {
    int Index = TabIndex;
    if (OnGetImageIndex)
        OnGetImageIndex(this, TabIndex, Index);
    return Index;
}

// A handler replaces the drawing altogether; the plain background and text are drawn when there is
// none. The canvas is usable here because Dispatch has bound it to the item's device context.
void TCustomTabControl::DrawTab(int TabIndex, const TRect& Rect, bool Active) {
    if (OnDrawTab) {
        OnDrawTab(this, TabIndex, Rect, Active);
        return;
    }
    fCanvas->FillRect(Rect);
    fCanvas->TextOut(Rect.Left + 4, Rect.Top + 2, fTabs->Get(TabIndex));
}

// Ctrl+Tab counts when the focus is on this control or on a control somewhere inside it, so it
// works from an edit field on a page too. Shift is left for the caller to read as the direction.
bool TCustomTabControl::IsPageStepKey(const TMessage& Message) {
    return Message.Msg == CM_DIALOGKEY && Message.WParam == VK_TAB && KeyboardStateToShiftState().Contains(ssCtrl) &&
           (Focused() || ContainsControl(FindControl(::GetFocus())));
}

// Turns the window's notifications into calls of the virtual methods. A user's click on another
// tab asks CanChange first and calls Change once the selection has moved.
void TCustomTabControl::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CN_NOTIFY:
        switch (reinterpret_cast<NMHDR*>(Message.LParam)->code) {
        case TCN_SELCHANGING:
            // A nonzero result forbids the change, the opposite of what CanChange returns.
            Message.Result = !CanChange();
            return;
        case TCN_SELCHANGE:
            Change();
            return;
        }
        break;
    case CN_DRAWITEM: {
        auto& Draw = *reinterpret_cast<DRAWITEMSTRUCT*>(Message.LParam);
        // The guards go in reverse order: the canvas lets go of the device context first, then the
        // context gets back the state it had before the drawing.
        detail::TDCStateGuard State(Draw.hDC);
        detail::TCanvasBinding Binding(*fCanvas, Draw.hDC);
        fCanvas->SetFont(Font());
        fCanvas->SetBrush(Brush());
        DrawTab(static_cast<int>(Draw.itemID),
                {Draw.rcItem.left, Draw.rcItem.top, Draw.rcItem.right, Draw.rcItem.bottom},
                (Draw.itemState & ODS_SELECTED) != 0);
        Message.Result = 1;
        return;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        const TPoint P = detail::MousePos(Message.LParam);
        // The window does not get to see a click on a tab that cannot be shown, so the selection
        // stays and no notification follows. A click beside the tabs, with index -1, goes on as
        // usual.
        if (int Tab = IndexOfTabAt(P.X, P.Y); Tab >= 0 && !CanShowTab(Tab))
            return;
        break;
    }
    case WM_SIZE:
        inherited::Dispatch(Message);
        Invalidate();
        return;
    }
    inherited::Dispatch(Message);
}

// --- TControlItems -------------------------------------------------------------------------------------------

TControlItems::TControlItems(TWinControl& Control) : fRedraw(std::make_unique<detail::TRedrawCount>(Control)) {}

TControlItems::~TControlItems() = default;

void TControlItems::BeginUpdate() {
    fRedraw->Begin();
}

void TControlItems::EndUpdate() {
    fRedraw->End();
}

// --- TTabSheet ------------------------------------------------------------------------------------------------

void detail::RaiseListIndexError(int Index) {
    throw EListError(Format(detail::SListIndexError, {Index}));
}

void detail::RaisePageIndexError(int Value, int PageCount) {
    throw EListError(Format(SPageIndexError, {Value, PageCount - 1}));
}

// A sheet starts hidden and fills the page area. TPageControl::ShowPage is what makes it visible,
// one sheet at a time.
TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner) {
    SetAlign(alClient);
    SetVisible(false);
    SetControlStyle({csAcceptsControls, csClickEvents, csSetCaption, csDoubleClicks});
}

TTabSheet::~TTabSheet() {
    SetPageControl(nullptr);
}

// The order matters: the sheet leaves its old control while it is still in that control's list,
// then gets its new parent, and joins last. InsertPage may make it the active page at once, which
// shows it and so needs the parent in place.
void TTabSheet::SetPageControl(TPageControl* Value) {
    if (fPageControl == Value)
        return;
    if (fPageControl)
        fPageControl->RemovePage(this);
    SetParent(Value);
    if (Value)
        Value->InsertPage(this);
}

int TTabSheet::PageIndex() const {
    return fPageControl ? fPageControl->fPages.IndexOf(this) : -1;
}

void TTabSheet::SetPageIndex(int Value) {
    if (fPageControl)
        fPageControl->MovePage(this, Value);
}

// Counts tabs, not pages, so a sheet without a tab gives -1. Of three pages whose second has its
// tab hidden, the third has page index 2 and tab index 1.
int TTabSheet::TabIndex() const {
    return fTabShowing && fPageControl ? fPageControl->TabIndexOf(this) : -1;
}

void TTabSheet::SetTabVisible(bool Value) {
    if (fTabVisible == Value)
        return;
    // fTabVisible is what was asked for and fTabShowing is whether the control has the tab;
    // UpdateTab brings the second in line with the first. Without a page control the wish is kept
    // until InsertPage.
    fTabVisible = Value;
    if (fPageControl)
        fPageControl->UpdateTab(this);
}

void TTabSheet::SetImageIndex(int Value) {
    if (fImageIndex == Value)
        return;
    fImageIndex = Value;
    if (fPageControl)
        fPageControl->UpdateTabImages();
}

// The tab repeats the sheet's text, so a changed text is copied to it. A sheet without a tab needs
// nothing now: UpdateTab and MovePage read the text when they insert one.
void TTabSheet::Dispatch(TMessage& Message) {
    inherited::Dispatch(Message);
    if (Message.Msg == CM_TEXTCHANGED && fTabShowing)
        fPageControl->Tabs()->SetStrings(TabIndex(), Text());
}

// --- TPageControl ---------------------------------------------------------------------------------------------

TPageControl::TPageControl(TComponent* AOwner) : TCustomTabControl(AOwner) {}

TPageControl::~TPageControl() {
    fPages.ForgetAll();
}

// The page must be in the list before UpdateTab, which works out the tab's place from it.
void TPageControl::InsertPage(TTabSheet* Page) {
    fPages.Join(Page, this);
    UpdateTab(Page);
}

void TPageControl::RemovePage(TTabSheet* Page) {
    if (ComponentState().Contains(csDestroying)) {
        // The control and its tabs are going: the page only leaves the list.
        fPages.Forget(Page);
        if (fActivePage == Page)
            fActivePage = nullptr;
        return;
    }
    // Looked up while the page is still in the list, as the search starts from it. When there is
    // no other page to find, the search can come back to the page itself, which then counts as no
    // successor.
    TTabSheet* Successor = FindNextPage(Page, true, true);
    if (Page == fActivePage)
        ShowPage(Successor == Page ? nullptr : Successor);
    // The tab's index is needed for the deletion, so the flag is cleared after it and the page
    // leaves the list later still.
    if (Page->fTabShowing) {
        Tabs()->Delete(TabIndexOf(Page));
        Page->fTabShowing = false;
    }
    fPages.Remove(Page);
    Page->fPageControl = nullptr;
    // Deleting a tab can shift or drop the window's selection, so it is set again from the active
    // page.
    SetTabIndex(fActivePage ? TabIndexOf(fActivePage) : -1);
}

// The old tab index is taken before the list changes and the new one after. Moving the first of
// three shown pages to index 2 deletes tab 0 and inserts at 2, behind the two left. For a page
// without a tab just the list changes.
void TPageControl::MovePage(TTabSheet* Page, int NewIndex) {
    const int OldTab = TabIndexOf(Page);
    fPages.Move(Page, NewIndex);
    if (OldTab >= 0) {
        TStringsUpdate Update(*Tabs());
        // The selection goes with the deleted tab, so an active page has its new tab selected
        // again.
        const bool Active = Page == fActivePage;
        Tabs()->Delete(OldTab);
        Tabs()->InsertObject(TabIndexOf(Page), Page->Text(), Page);
        if (Active)
            SetTabIndex(TabIndexOf(Page));
    }
}

// Adds or deletes the page's tab when fTabVisible and fTabShowing differ, then brings the
// selection and the active page back together, as either step can shift the tabs after it.
void TPageControl::UpdateTab(TTabSheet* Page) {
    const bool Show = Page->fTabVisible;
    if (Show == Page->fTabShowing)
        return;
    if (Show) {
        // Set before the insertion, because GetImageIndex, called from inside it, looks for the
        // page among those marked as showing.
        Page->fTabShowing = true;
        Tabs()->InsertObject(TabIndexOf(Page), Page->Text(), Page);
        if (!fActivePage)
            SetActivePage(Page);
        else
            SetTabIndex(TabIndexOf(fActivePage));
        return;
    }
    // Taken while the page still counts as showing; clearing the flag first would lose its place.
    const int Tab = TabIndexOf(Page);
    Page->fTabShowing = false;
    Tabs()->Delete(Tab);
    if (Page == fActivePage) {
        const int Count = Tabs()->Count();
        // The tab that moves into the gap is selected, or the last one when the gap was at the
        // end. Hiding tab 2 of three leaves two and selects min(2, 1) = 1; hiding tab 0 selects
        // the new tab 0.
        SetTabIndex(Count == 0 ? -1 : std::min(Tab, Count - 1));
        UpdateActivePage();
    } else if (fActivePage)
        SetTabIndex(TabIndexOf(fActivePage));
}

// Swaps the visible page and leaves the tab selection to the caller. The new page is shown and the
// focus moved before the old page is hidden, so that the form's active control is not left on a
// hidden page.
void TPageControl::ShowPage(TTabSheet* Page) {
    if (Page == fActivePage)
        return;
    TCustomForm* Form = GetParentForm(this);
    TTabSheet* Old = fActivePage;
    const bool FocusWasInOld = Form && Old && Form->ActiveControl() && Old->ContainsControl(Form->ActiveControl());
    if (Page) {
        Page->BringToFront();
        Page->SetVisible(true);
    }
    fActivePage = Page;
    if (FocusWasInOld) {
        if (Page && Page->CanFocus())
            Form->SetActiveControl(Page);
        else if (CanFocus())
            Form->SetActiveControl(this);
    }
    if (Old)
        Old->SetVisible(false);
}

// A page of another control is ignored; null leaves no page shown. Being a change by the program,
// it asks neither CanChange nor calls Change.
void TPageControl::SetActivePage(TTabSheet* Value) {
    if (Value && Value->fPageControl != this)
        return;
    ShowPage(Value);
    SetTabIndex(Value ? TabIndexOf(Value) : -1);
}

// Asked to show one of its pages, the control makes that page active first, then passes the
// request on.
void TPageControl::ShowControl(TControl* AControl) {
    if (auto* Page = As<TTabSheet>(AControl); Page && Page->fPageControl == this)
        SetActivePage(Page);
    inherited::ShowControl(AControl);
}

int TPageControl::ActivePageIndex() const {
    return fActivePage ? fActivePage->PageIndex() : -1;
}

void TPageControl::SetActivePageIndex(int Value) {
    // An index outside the pages leaves no page active instead of raising an error.
    SetActivePage(Value >= 0 && Value < PageCount() ? fPages.At(Value) : nullptr);
}

// Works the other way round from SetActivePage: the selected tab decides, and its object is the
// page to show.
void TPageControl::UpdateActivePage() {
    const int Tab = TabIndex();
    ShowPage(Tab >= 0 ? static_cast<TTabSheet*>(Tabs()->Objects(Tab)) : nullptr);
}

// Follows the path of a user's click, with CanChange before and Change after, because SetTabIndex
// notifies nobody. Change then shows the page of the tab just selected.
void TPageControl::SelectNextPage(bool GoForward) {
    TTabSheet* Page = FindNextPage(fActivePage, GoForward, true);
    if (Page && Page != fActivePage && CanChange()) {
        SetTabIndex(TabIndexOf(Page));
        Change();
    }
}

// The page is switched before OnChange is raised, so a handler already finds the new page in
// ActivePage.
void TPageControl::Change() {
    UpdateActivePage();
    inherited::Change();
}

// The tab of a disabled page does not react to clicks; a tab without a page object is let through.
bool TPageControl::CanShowTab(int TabIndex) {
    auto* Page = static_cast<TTabSheet*>(Tabs()->Objects(TabIndex));
    return !Page || Page->Enabled();
}

int TPageControl::GetImageIndex(int TabIndex) {
    // A tab being inserted is not in the tabs yet: its page is the one whose tab index this is.
    for (TTabSheet* Page : fPages)
        if (Page->fTabShowing && TabIndexOf(Page) == TabIndex) {
            // The page's own image index takes the place of the tab's number as the value that a
            // handler may change.
            int Index = Page->fImageIndex;
            if (OnGetImageIndex)
                OnGetImageIndex(this, TabIndex, Index);
            return Index;
        }
    return inherited::GetImageIndex(TabIndex);
}

void TPageControl::Dispatch(TMessage& Message) {
    if (IsPageStepKey(Message)) {
        // Shift reverses the direction. The key counts as handled even when no other page can be
        // shown, so it does not go on to the parent.
        SelectNextPage(!KeyboardStateToShiftState().Contains(ssShift));
        Message.Result = 1;
        return;
    }
    inherited::Dispatch(Message);
}

// --- TTrackBar --------------------------------------------------------------------------------------------------

TTrackBar::TTrackBar(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(Left(), Top(), 150, 45);
    SetTabStop(true);
    SetControlStyle(ControlStyle() - TControlStyle{csClickEvents, csCaptureMouse});
}

void TTrackBar::CreateParams(TCreateParams& Params) {
    InitCommonControlClasses();
    inherited::CreateParams(Params);
    CreateSubClass(Params, TRACKBAR_CLASSA);
    // Both tables follow the order of their enumerations. The last tick style sets neither flag:
    // the bar then has the ticks at its ends and those added by TBM_SETTIC.
    static constexpr DWORD Marks[] = {TBS_BOTTOM, TBS_TOP, TBS_BOTH};
    static constexpr DWORD Ticks[] = {TBS_NOTICKS, TBS_AUTOTICKS, 0};
    Params.Style |= (fOrientation == trHorizontal ? TBS_HORZ : TBS_VERT) | Marks[fTickMarks] | Ticks[fTickStyle] |
                    (TabStop() ? WS_TABSTOP : 0);
    Params.WindowClass.style &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
}

void TTrackBar::CreateWnd() {
    inherited::CreateWnd();
    ApplyParams();
}

// Sends the whole state again, whichever part has changed. The range goes before the position,
// which the window limits to the range it has at that moment. The earlier messages ask for no
// redraw; the last one does it for all.
void TTrackBar::ApplyParams() {
    if (!HandleAllocated())
        return;
    SendMsg(fHandle, TBM_SETRANGEMIN, FALSE, fMin);
    SendMsg(fHandle, TBM_SETRANGEMAX, FALSE, fMax);
    SendMsg(fHandle, TBM_SETPAGESIZE, 0, fPageSize);
    SendMsg(fHandle, TBM_SETLINESIZE, 0, fLineSize);
    SendMsg(fHandle, TBM_SETTICFREQ, static_cast<std::uintptr_t>(fFrequency));
    SendMsg(fHandle, TBM_CLEARTICS, FALSE);
    for (int Tick : fTicks)
        SendMsg(fHandle, TBM_SETTIC, 0, Tick);
    SendMsg(fHandle, TBM_SETPOS, TRUE, fPosition);
}

// A reversed range raises before anything is changed. Otherwise the position is drawn into the
// range: 15 in 0..10 becomes 10. OnChange follows just when the resulting position differs, after
// the fields and the window are up to date.
void TTrackBar::SetParams(int APosition, int AMin, int AMax) {
    if (AMax < AMin)
        throw EInvalidOperation(Format("%d is not a valid range (%d..%d)", {APosition, AMin, AMax}));
    APosition = std::clamp(APosition, AMin, AMax);
    const bool Moved = APosition != fPosition;
    fMin = AMin;
    fMax = AMax;
    fPosition = APosition;
    ApplyParams();
    if (Moved)
        Changed();
}

void TTrackBar::SetPageSize(int Value) {
    fPageSize = Value;
    ApplyParams();
}

void TTrackBar::SetLineSize(int Value) {
    fLineSize = Value;
    ApplyParams();
}

void TTrackBar::SetFrequency(int Value) {
    // At least 1, so that the spacing of the ticks is not zero or negative.
    fFrequency = std::max(Value, 1);
    ApplyParams();
}

// Ticks add up and are kept in fTicks, so ApplyParams can put them back in a recreated window.
void TTrackBar::SetTick(int Value) {
    fTicks.push_back(Value);
    ApplyParams();
}

void TTrackBar::SetOrientation(TTrackBarOrientation Value) {
    if (fOrientation == Value)
        return;
    fOrientation = Value;
    // Width and height change places, so a bar of 150 by 45 becomes 45 by 150 and keeps its length
    // along the new direction.
    SetBounds(Left(), Top(), Height(), Width());
    RecreateWnd();
}

void TTrackBar::SetTickMarks(TTickMark Value) {
    detail::ChangeAndRecreate(*this, fTickMarks, Value);
}

void TTrackBar::SetTickStyle(TTickStyle Value) {
    detail::ChangeAndRecreate(*this, fTickStyle, Value);
}

void TTrackBar::Changed() {
    if (OnChange)
        OnChange(this);
}

void TTrackBar::Dispatch(TMessage& Message) {
    if (Message.Msg == CN_HSCROLL || Message.Msg == CN_VSCROLL) {
        // The position is read from the window, not from the message. One drag sends several
        // scroll messages, some with the same position, and the comparison raises OnChange once
        // for each new one. Changes made through SetParams have updated fPosition already.
        const auto Position = static_cast<int>(SendMsg(fHandle, TBM_GETPOS));
        if (Position != fPosition) {
            fPosition = Position;
            Changed();
        }
        Message.Result = 0;
        return;
    }
    inherited::Dispatch(Message);
}

// --- THotKey ----------------------------------------------------------------------------------------------------

namespace {

// The system's hot-key flags (HOTKEYF_) and the modifier flags of a shortcut, in the order of THKModifier.
constexpr std::pair<BYTE, TShortCut> ModifierFlags[] = {
    {HOTKEYF_SHIFT, scShift}, {HOTKEYF_CONTROL, scCtrl}, {HOTKEYF_ALT, scAlt}};

} // namespace

THotKey::THotKey(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(Left(), Top(), 121, 19);
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
}

void THotKey::CreateParams(TCreateParams& Params) {
    InitCommonControlClasses();
    inherited::CreateParams(Params);
    CreateSubClass(Params, HOTKEY_CLASSA);
    Params.Style |= TabStop() ? WS_TABSTOP : 0;
    Params.ExStyle |= WS_EX_CLIENTEDGE;
}

// The inherited call makes the window; the rules and the shortcut kept in the fields are then sent
// to it.
void THotKey::CreateWnd() {
    inherited::CreateWnd();
    ApplyRules();
    SetHotKey(fHotKey);
}

// The user may have typed another shortcut since it was set, so it is read back while the window
// still exists.
void THotKey::DestroyWnd() {
    fHotKey = HotKey();
    inherited::DestroyWnd();
}

TShortCut THotKey::HotKey() {
    if (!HandleAllocated())
        return fHotKey;
    // The window answers with the key in the low byte and the HOTKEYF_ flags in the high byte.
    // Ctrl+S comes as 0x0253: the key 0x53, and flag 0x02, which becomes scCtrl. Flags outside the
    // table, such as that for extended keys, are dropped.
    const auto Value = static_cast<WORD>(SendMsg(fHandle, HKM_GETHOTKEY));
    auto Result = static_cast<TShortCut>(LOBYTE(Value));
    for (auto [Flag, Shift] : ModifierFlags)
        if (HIBYTE(Value) & Flag)
            Result |= Shift;
    return Result;
}

// The reverse of HotKey: the low byte is the key, and the shortcut's modifier bits become HOTKEYF_
// flags. The field is set first, so without a window the value waits for CreateWnd.
void THotKey::SetHotKey(TShortCut Value) {
    fHotKey = Value;
    if (!HandleAllocated())
        return;
    BYTE Flags = 0;
    for (auto [Flag, Shift] : ModifierFlags)
        if (Value & Shift)
            Flags |= Flag;
    SendMsg(fHandle, HKM_SETHOTKEY, MAKEWORD(Value & 0xFF, Flags));
}

void THotKey::SetInvalidKeys(THKInvalidKeys Value) {
    fInvalidKeys = Value;
    ApplyRules();
}

void THotKey::SetModifiers(THKModifiers Value) {
    fModifiers = Value;
    ApplyRules();
}

// One message carries both the forbidden combinations and the modifiers put in their place, so a
// change of either sends both.
void THotKey::ApplyRules() {
    if (!HandleAllocated())
        return;
    // The invalid combinations' ordinals are the HKCOMB_ bit positions; the modifiers' are the HOTKEYF_ ones.
    SendMsg(fHandle, HKM_SETRULES, static_cast<std::uintptr_t>(fInvalidKeys.Bits()),
            MAKELPARAM(static_cast<WORD>(fModifiers.Bits()), 0));
}

void THotKey::Dispatch(TMessage& Message) {
    // The notification code is in the high word of WParam. Other commands go on to the inherited
    // handling.
    if (Message.Msg == CN_COMMAND && (Message.WParam >> 16) == EN_CHANGE) {
        if (OnChange)
            OnChange(this);
        return;
    }
    inherited::Dispatch(Message);
}

// Registers the properties under names given as strings, so renaming a method does not rename its
// property. Most accessors here belong to TCustomTabControl and are published for TPageControl.
QUILL_PUBLISHED(TPageControl, Property("ActivePage", &TPageControl::ActivePage, &TPageControl::SetActivePage),
                Property("HotTrack", &TCustomTabControl::HotTrack, &TCustomTabControl::SetHotTrack),
                Property("Images", &TCustomTabControl::Images, &TCustomTabControl::SetImages),
                Property("MultiLine", &TCustomTabControl::MultiLine, &TCustomTabControl::SetMultiLine),
                Property("RaggedRight", &TCustomTabControl::RaggedRight, &TCustomTabControl::SetRaggedRight),
                Property("ScrollOpposite", &TCustomTabControl::ScrollOpposite, &TCustomTabControl::SetScrollOpposite),
                Property("Style", &TCustomTabControl::Style, &TCustomTabControl::SetStyle),
                Property("TabHeight", &TCustomTabControl::TabHeight, &TCustomTabControl::SetTabHeight),
                Property("TabIndex", &TCustomTabControl::TabIndex, &TCustomTabControl::SetTabIndex),
                Property("TabPosition", &TCustomTabControl::TabPosition, &TCustomTabControl::SetTabPosition),
                Property("TabWidth", &TCustomTabControl::TabWidth, &TCustomTabControl::SetTabWidth),
                Property("OnChange", &TCustomTabControl::OnChange),
                Property("OnChanging", &TCustomTabControl::OnChanging),
                Property("OnDrawTab", &TCustomTabControl::OnDrawTab),
                Property("OnGetImageIndex", &TCustomTabControl::OnGetImageIndex));
QUILL_PUBLISHED(TTabSheet, Property("Caption", &TControl::Caption, &TControl::SetCaption),
                Property("ImageIndex", &TTabSheet::ImageIndex, &TTabSheet::SetImageIndex),
                Property("PageControl", &TTabSheet::PageControl, &TTabSheet::SetPageControl),
                Property("TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible));
QUILL_PUBLISHED(TTrackBar, Property("Frequency", &TTrackBar::Frequency, &TTrackBar::SetFrequency),
                Property("LineSize", &TTrackBar::LineSize, &TTrackBar::SetLineSize),
                Property("Max", &TTrackBar::Max, &TTrackBar::SetMax),
                Property("Min", &TTrackBar::Min, &TTrackBar::SetMin),
                Property("Orientation", &TTrackBar::Orientation, &TTrackBar::SetOrientation),
                Property("PageSize", &TTrackBar::PageSize, &TTrackBar::SetPageSize),
                Property("Position", &TTrackBar::Position, &TTrackBar::SetPosition),
                Property("TickMarks", &TTrackBar::TickMarks, &TTrackBar::SetTickMarks),
                Property("TickStyle", &TTrackBar::TickStyle, &TTrackBar::SetTickStyle),
                Property("OnChange", &TTrackBar::OnChange));
QUILL_PUBLISHED(THotKey, Property("HotKey", &THotKey::HotKey, &THotKey::SetHotKey, "TShortCut"),
                Property("InvalidKeys", &THotKey::InvalidKeys, &THotKey::SetInvalidKeys),
                Property("Modifiers", &THotKey::Modifiers, &THotKey::SetModifiers),
                Property("OnChange", &THotKey::OnChange));
