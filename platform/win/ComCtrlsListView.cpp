// Common controls: the list view, its report columns and its items, sorting and label editing.
#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"
#include "platform/win/ComCtrls.h"
#include "platform/win/ControlsDetail.h"
#include "platform/win/NativeControlsDetail.h"

#include <algorithm>

using detail::SendMsg;

namespace {

// The item states that outlive a window: DestroyWnd reads them back into fState, and
// InsertInWindow gives them to the new window. A state left out of this mask is lost when the
// window is made again.
constexpr UINT KeptItemStates = LVIS_SELECTED | LVIS_FOCUSED;

template <class T> std::intptr_t Address(T* Value) {
    return reinterpret_cast<std::intptr_t>(Value);
}

} // namespace

// --- TListColumn ------------------------------------------------------------------------------------------

TListColumn::TListColumn(TCollection* Collection) : TCollectionItem(Collection) {}

void TListColumn::SetCaption(const AnsiString& Value) {
    fCaption = Value;
    Changed(false);
}

// Sends the width alone instead of the whole column. Without a window the value just stays in
// fWidth, and ApplyAll hands it over when CreateWnd runs.
void TListColumn::SetWidth(int Value) {
    fWidth = Value;
    auto* Columns = static_cast<TListColumns*>(Collection());
    if (Columns && Columns->fListView->HandleAllocated())
        SendMsg(Columns->fListView->fHandle, LVM_SETCOLUMNWIDTH, static_cast<std::uintptr_t>(Index()), Value);
}

void TListColumn::SetAlignment(TAlignment Value) {
    fAlignment = Value;
    Changed(false);
}

// The fields are copied directly, not through the setters, so that one Changed call covers all
// three. A source of another type goes to the inherited method.
void TListColumn::Assign(TPersistent* Source) {
    if (auto* Column = As<TListColumn>(Source)) {
        fCaption = Column->fCaption;
        fWidth = Column->fWidth;
        fAlignment = Column->fAlignment;
        Changed(false);
        return;
    }
    inherited::Assign(Source);
}

// --- TListColumns -----------------------------------------------------------------------------------------

namespace {

LVCOLUMNA ColumnInfo(const TListColumn& Column, int Index) {
    // Indexed by the alignment value, so the order here must follow the order of TAlignment.
    static constexpr int Formats[] = {LVCFMT_LEFT, LVCFMT_RIGHT, LVCFMT_CENTER};
    LVCOLUMNA Info{};
    Info.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    Info.fmt = Formats[Column.Alignment()];
    Info.cx = Column.Width();
    Info.pszText = const_cast<char*>(Column.Caption().c_str());
    // The column at position N shows sub-item N. ApplyTexts counts on this: column 0 is the
    // caption and column 2 is fSubItems entry 1.
    Info.iSubItem = Index;
    return Info;
}

} // namespace

TListColumns::TListColumns(TCustomListView* AOwner)
    : TOwnedCollection(AOwner, CollectionItemClass<TListColumn>()), fListView(AOwner) {}

// A null Item stands for a change to the collection as a whole and rewrites all columns, while a
// given Item rewrites just its own column. Without a window nothing is sent, since CreateWnd calls
// ApplyAll later.
void TListColumns::Update(TCollectionItem* Item) {
    if (!fListView->HandleAllocated())
        return;
    if (!Item) {
        ApplyAll();
        return;
    }
    LVCOLUMNA Info = ColumnInfo(*static_cast<TListColumn*>(Item), Item->Index());
    SendMsg(fListView->fHandle, LVM_SETCOLUMNA, static_cast<std::uintptr_t>(Item->Index()), Address(&Info));
}

void TListColumns::ApplyAll() {
    // Columns are changed in place where they exist: the system keeps its first column in any case.
    HWND Window = fListView->fHandle;
    const auto Header = reinterpret_cast<HWND>(SendMsg(Window, LVM_GETHEADER));
    auto Existing = Header ? static_cast<int>(SendMsg(Header, HDM_GETITEMCOUNT)) : 0;
    // Surplus columns go from the end, so the positions still to be deleted do not shift. With 4
    // columns in the window and a Count of 2, columns 3 and then 2 are deleted and Existing ends
    // at 2.
    for (; Existing > Count(); --Existing)
        SendMsg(Window, LVM_DELETECOLUMN, static_cast<std::uintptr_t>(Existing - 1));
    for (int I = 0; I < Count(); ++I) {
        LVCOLUMNA Info = ColumnInfo(*Items(I), I);
        // Existing now holds the number of columns that can be overwritten. With 1 in the window
        // and a Count of 3, column 0 is set and columns 1 and 2 are inserted.
        SendMsg(Window, I < Existing ? LVM_SETCOLUMNA : LVM_INSERTCOLUMNA, static_cast<std::uintptr_t>(I),
                Address(&Info));
    }
}

// --- TListItem --------------------------------------------------------------------------------------------

TListItem::TListItem(TListItems* AOwner) : fOwner(AOwner), fSubItems(std::make_unique<TStringList>()) {
    // Edits to the sub-item strings reach the window through this event, so callers can change the
    // list directly without telling the item.
    fSubItems->OnChange = {this, &TListItem::SubItemsChange};
}

TListItem::~TListItem() = default;

TCustomListView* TListItem::ListView() const noexcept {
    return fOwner->Owner();
}

// Returns null while the list view has no window. The item's other methods test this before
// sending anything, and otherwise work on the stored fields alone.
HWND TListItem::Window() const noexcept {
    TCustomListView* View = ListView();
    return View->HandleAllocated() ? View->fHandle : nullptr;
}

// The position is searched for on each call rather than stored, so inserting, deleting and sorting
// need no renumbering. It costs a walk through the list, and an item that is not in the list gives
// -1.
int TListItem::Index() const {
    return fOwner->IndexOf(this);
}

void TListItem::ApplyTexts() const {
    HWND View = Window();
    if (!View)
        return;
    // Covers whichever is longer, the sub-items or the columns after the first. With 3 columns and
    // 1 sub-item this is max(1, 2) = 2: column 0 gets the caption, column 1 the sub-item and
    // column 2 an empty text, which wipes what a removed sub-item left there.
    const int Columns = std::max(fSubItems->Count(), ListView()->Columns()->Count() - 1);
    for (int Column = 0; Column <= Columns; ++Column) {
        const AnsiString Text = Column == 0                    ? fCaption
                                : Column <= fSubItems->Count() ? fSubItems->Get(Column - 1)
                                                               : AnsiString();
        LVITEMA Item{};
        Item.iSubItem = Column;
        Item.pszText = const_cast<char*>(Text.c_str());
        SendMsg(View, LVM_SETITEMTEXTA, static_cast<std::uintptr_t>(Index()), Address(&Item));
    }
}

void TListItem::SubItemsChange(TObject*) {
    ApplyTexts();
}

void TListItem::SetCaption(const AnsiString& Value) {
    fCaption = Value;
    ApplyTexts();
    // A new caption can change the item's place when the order depends on text, so the whole list
    // is sorted again. The item's Index may therefore differ after this call. The other sort types
    // leave the order alone here.
    if (TCustomListView* View = ListView(); View->fSortType == stText || View->fSortType == stBoth)
        View->SortItems();
}

void TListItem::SetImageIndex(int Value) {
    fImageIndex = Value;
    if (HWND View = Window()) {
        LVITEMA Item{};
        Item.mask = LVIF_IMAGE;
        Item.iItem = Index();
        Item.iImage = Value;
        SendMsg(View, LVM_SETITEMA, 0, Address(&Item));
    }
}

// The window is the authority while it exists, because the user's clicks change the state there
// and not in fState. The stored bits answer only when there is no window.
bool TListItem::WindowState(UINT Mask) const {
    if (HWND View = Window())
        return (SendMsg(View, LVM_GETITEMSTATE, static_cast<std::uintptr_t>(Index()), Mask) & Mask) != 0;
    return (fState & Mask) != 0;
}

// Writes fState as well as the window, so a state set before the window exists is picked up by
// InsertInWindow. The mask limits the change to the given bits: selecting an item leaves its focus
// as it was.
void TListItem::ApplyState(UINT Mask, bool Value) {
    fState = Value ? fState | Mask : fState & ~Mask;
    if (HWND View = Window()) {
        LVITEMA Item{};
        Item.stateMask = Mask;
        Item.state = Value ? Mask : 0;
        SendMsg(View, LVM_SETITEMSTATE, static_cast<std::uintptr_t>(Index()), Address(&Item));
    }
}

bool TListItem::Selected() const {
    return WindowState(LVIS_SELECTED);
}

void TListItem::SetSelected(bool Value) {
    ApplyState(LVIS_SELECTED, Value);
}

bool TListItem::Focused() const {
    return WindowState(LVIS_FOCUSED);
}

void TListItem::SetFocused(bool Value) {
    ApplyState(LVIS_FOCUSED, Value);
}

void TListItem::MakeVisible(bool PartialOK) {
    if (HWND View = Window())
        SendMsg(View, LVM_ENSUREVISIBLE, static_cast<std::uintptr_t>(Index()), PartialOK);
}

TRect TListItem::DisplayRect() const {
    // The message takes its input from the same structure it fills: left must hold the code for
    // the wanted part of the item before the call. Without a window, or when the message fails,
    // the result is an empty rectangle.
    RECT R{LVIR_BOUNDS, 0, 0, 0};
    HWND View = Window();
    if (!View || !SendMsg(View, LVM_GETITEMRECT, static_cast<std::uintptr_t>(Index()), Address(&R)))
        return {};
    return {R.left, R.top, R.right, R.bottom};
}

void TListItem::Delete() {
    fOwner->Delete(Index());
}

void TListItem::Assign(TPersistent* Source) {
    if (auto* Item = As<TListItem>(Source)) {
        fData = Item->fData;
        SetImageIndex(Item->fImageIndex);
        fSubItems->Assign(Item->fSubItems.get());
        // The caption comes last because setting it may sort the list, and by then the data, image
        // and sub-items that a comparison might look at are in place. Selection and focus are not
        // copied.
        SetCaption(Item->fCaption);
        return;
    }
    inherited::Assign(Source);
}

// --- TListItems -------------------------------------------------------------------------------------------

TListItems::TListItems(TCustomListView* AOwner) : TControlItems(*AOwner), fOwner(AOwner) {}

TListItems::~TListItems() {
    for (TListItem* Item : fItems)
        delete Item;
}

TListItem* TListItems::Item(int Index) const {
    if (Index < 0 || Index >= Count())
        throw EListError(Format(detail::SListIndexError, {Index}));
    return fItems[static_cast<std::size_t>(Index)];
}

int TListItems::IndexOf(const TListItem* Value) const {
    auto Found = std::find(fItems.begin(), fItems.end(), Value);
    return Found == fItems.end() ? -1 : static_cast<int>(Found - fItems.begin());
}

TListItem* TListItems::Add() {
    return Insert(Count());
}

// Index may equal Count, which appends; this is how Add works. The item enters fItems before the
// window is told, since InsertInWindow fetches it from there by position.
TListItem* TListItems::Insert(int Index) {
    if (Index < 0 || Index > Count())
        throw EListError(Format(detail::SListIndexError, {Index}));
    auto* Item = new TListItem(this);
    fItems.insert(fItems.begin() + Index, Item);
    InsertInWindow(Index);
    return Item;
}

// Shows an item that is already in fItems at the same position. Insert uses it for a new item, and
// CreateWnd for the whole list in ascending order, so that each Index is valid in the window when
// its turn comes.
void TListItems::InsertInWindow(int Index) {
    if (!fOwner->HandleAllocated())
        return;
    TListItem* Item = fItems[static_cast<std::size_t>(Index)];
    LVITEMA Info{};
    Info.mask = LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE | LVIF_STATE;
    Info.iItem = Index;
    Info.pszText = const_cast<char*>(Item->fCaption.c_str());
    Info.iImage = Item->fImageIndex;
    // The window keeps the item's address as its parameter. LVM_SORTITEMS passes these parameters
    // to its comparison, which is how SortItems finds an item's new position.
    Info.lParam = reinterpret_cast<LPARAM>(Item);
    Info.state = Item->fState & KeptItemStates;
    Info.stateMask = KeptItemStates;
    // The message returns the position the item was given, or -1 on failure. Any other position
    // than the one asked for would break the match between fItems and the window.
    if (SendMsg(fOwner->fHandle, LVM_INSERTITEMA, 0, Address(&Info)) != Index)
        throw EOutOfResources("Unable to insert a list item");
    // The insertion carries just the text of the first column, so the sub-item texts have to be
    // sent afterwards.
    Item->ApplyTexts();
}

// The order matters: OnDeletion gets an item that is still whole and still listed, then the window
// drops its reference, and only then is the item taken out of fItems and freed. Item raises
// EListError for a bad Index before anything has changed.
void TListItems::Delete(int Index) {
    TListItem* Doomed = Item(Index);
    fOwner->Delete(Doomed);
    if (fOwner->HandleAllocated())
        SendMsg(fOwner->fHandle, LVM_DELETEITEM, static_cast<std::uintptr_t>(Index));
    fItems.erase(fItems.begin() + Index);
    delete Doomed;
}

void TListItems::Clear() {
    detail::TFirstFailure Failure;
    // Each item gets its deletion event before any item is freed, so a handler can still look at
    // the others. An exception from a handler does not stop the clearing; it is raised again at
    // the end, when the window and fItems are both empty.
    for (TListItem* Item : fItems)
        Failure.Run([&] { fOwner->Delete(Item); });
    if (fOwner->HandleAllocated())
        SendMsg(fOwner->fHandle, LVM_DELETEALLITEMS);
    for (TListItem* Item : fItems)
        delete Item;
    fItems.clear();
    Failure.Rethrow();
}

void TListItems::Assign(TPersistent* Source) {
    auto* Other = As<TListItems>(Source);
    if (!Other) {
        inherited::Assign(Source);
        return;
    }
    // Assigning a list to itself must stop here, because Clear would destroy the items about to be
    // copied.
    if (Other == this)
        return;
    const TListItemsUpdate Update(*this);
    Clear();
    for (TListItem* Item : Other->fItems)
        Add()->Assign(Item);
}

// --- TCustomListView ------------------------------------------------------------------------------------------

TCustomListView::TCustomListView(TComponent* AOwner)
    : TWinControl(AOwner), fColumns(std::make_unique<TListColumns>(this)), fItems(std::make_unique<TListItems>(this)),
      fLargeImages(
          std::make_unique<detail::TImageListLink>(*this, TNotifyEvent{this, &TCustomListView::ImageListChange})),
      fSmallImages(
          std::make_unique<detail::TImageListLink>(*this, TNotifyEvent{this, &TCustomListView::ImageListChange})) {
    SetBounds(Left(), Top(), 250, 150);
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
    SetControlStyle({csDisplayDragImage});
}

TCustomListView::~TCustomListView() {
    // The window goes while the items it refers to still exist.
    DestroyHandle();
}

void TCustomListView::CreateParams(TCreateParams& Params) {
    InitCommonControlClasses();
    inherited::CreateParams(Params);
    CreateSubClass(Params, WC_LISTVIEWA);
    // Indexed by fViewStyle, so the order must follow TViewStyle.
    static constexpr DWORD Views[] = {LVS_ICON, LVS_SMALLICON, LVS_LIST, LVS_REPORT};
    // The image lists belong to the program: the window must not destroy them.
    Params.Style |= Views[fViewStyle] | LVS_SHAREIMAGELISTS;
    // Pairs a condition with the style it switches on. Several conditions are negated because the
    // system's style expresses the opposite of the property: fMultiSelect being false adds
    // LVS_SINGLESEL.
    const std::pair<bool, DWORD> Styles[] = {
        {!fReadOnly, LVS_EDITLABELS},   {!fColumnClick, LVS_NOSORTHEADER},    {!fShowColumnHeaders, LVS_NOCOLUMNHEADER},
        {!fMultiSelect, LVS_SINGLESEL}, {!fHideSelection, LVS_SHOWSELALWAYS}, {TabStop(), WS_TABSTOP}};
    for (auto [On, Style] : Styles)
        if (On)
            Params.Style |= Style;
    if (fBorderStyle == bsSingle)
        Params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomListView::CreateWnd() {
    inherited::CreateWnd();
    ApplyExtendedStyle();
    ApplyImageLists();
    ApplyColors();
    // Columns come before items, because ApplyTexts, called for each inserted item, writes into
    // columns that must already exist.
    fColumns->ApplyAll();
    // Inserting items with their saved selection makes the window report selection changes. The
    // flag makes CNNotify ignore them, so OnSelectItem does not fire for a mere re-creation.
    detail::TFlagScope Restoring(fRestoring);
    for (int I = 0; I < fItems->Count(); ++I)
        fItems->InsertInWindow(I);
}

void TCustomListView::DestroyWnd() {
    // The user may have changed the selection in the window since fState was last written, so it
    // is fetched before the window goes. When the control itself is being destroyed no new window
    // will need it.
    if (!ComponentState().Contains(csDestroying)) {
        for (TListItem* Item : fItems->fItems)
            Item->fState = static_cast<UINT>(
                SendMsg(fHandle, LVM_GETITEMSTATE, static_cast<std::uintptr_t>(Item->Index()), KeptItemStates));
    }
    inherited::DestroyWnd();
}

void TCustomListView::ApplyExtendedStyle() {
    if (!HandleAllocated())
        return;
    const DWORD Style = (fRowSelect ? LVS_EX_FULLROWSELECT : 0) | (fGridLines ? LVS_EX_GRIDLINES : 0);
    // The first argument names the bits that may change and the second their new values, so a
    // cleared property is switched off while other extended styles stay untouched.
    SendMsg(fHandle, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES, Style);
}

void TCustomListView::ApplyColors() {
    if (!HandleAllocated())
        return;
    const auto Back = static_cast<std::intptr_t>(SysColorToRGB(Color()));
    SendMsg(fHandle, LVM_SETBKCOLOR, 0, Back);
    SendMsg(fHandle, LVM_SETTEXTBKCOLOR, 0, Back);
    SendMsg(fHandle, LVM_SETTEXTCOLOR, 0, static_cast<std::intptr_t>(SysColorToRGB(Font()->Color())));
}

// The view style, like the flags set by the next five setters and the border, is read in
// CreateParams, so a change takes effect through a new window. Items, columns and selection return
// by way of DestroyWnd and CreateWnd.
void TCustomListView::SetViewStyle(TViewStyle Value) {
    detail::ChangeAndRecreate(*this, fViewStyle, Value);
}

void TCustomListView::SetReadOnly(bool Value) {
    detail::ChangeAndRecreate(*this, fReadOnly, Value);
}

void TCustomListView::SetColumnClick(bool Value) {
    detail::ChangeAndRecreate(*this, fColumnClick, Value);
}

void TCustomListView::SetShowColumnHeaders(bool Value) {
    detail::ChangeAndRecreate(*this, fShowColumnHeaders, Value);
}

void TCustomListView::SetMultiSelect(bool Value) {
    detail::ChangeAndRecreate(*this, fMultiSelect, Value);
}

void TCustomListView::SetHideSelection(bool Value) {
    detail::ChangeAndRecreate(*this, fHideSelection, Value);
}

void TCustomListView::SetBorderStyle(TBorderStyle Value) {
    detail::ChangeAndRecreate(*this, fBorderStyle, Value);
}

// An extended style can be changed on a living window, so unlike the setters above this one does
// not make the window again.
void TCustomListView::SetRowSelect(bool Value) {
    fRowSelect = Value;
    ApplyExtendedStyle();
}

void TCustomListView::SetGridLines(bool Value) {
    fGridLines = Value;
    ApplyExtendedStyle();
}

TCustomImageList* TCustomListView::LargeImages() const noexcept {
    return fLargeImages->List();
}

void TCustomListView::SetLargeImages(TCustomImageList* Value) {
    if (fLargeImages->Set(Value))
        ApplyImageLists();
}

TCustomImageList* TCustomListView::SmallImages() const noexcept {
    return fSmallImages->List();
}

void TCustomListView::SetSmallImages(TCustomImageList* Value) {
    if (fSmallImages->Set(Value))
        ApplyImageLists();
}

void TCustomListView::ApplyImageLists() {
    if (!HandleAllocated())
        return;
    SendMsg(fHandle, LVM_SETIMAGELIST, LVSIL_NORMAL, Address(fLargeImages->Handle()));
    SendMsg(fHandle, LVM_SETIMAGELIST, LVSIL_SMALL, Address(fSmallImages->Handle()));
}

void TCustomListView::ImageListChange(TObject*) {
    ApplyImageLists();
}

void TCustomListView::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    if (fLargeImages->Forget(AComponent) || fSmallImages->Forget(AComponent))
        ApplyImageLists();
}

TListItem* TCustomListView::Selected() const {
    if (HandleAllocated()) {
        // A start of -1 searches from the first item. With several items selected the topmost in
        // list order is returned, as in the search through fState below.
        auto Index =
            static_cast<int>(SendMsg(fHandle, LVM_GETNEXTITEM, static_cast<std::uintptr_t>(-1), LVNI_SELECTED));
        return Index >= 0 ? fItems->Item(Index) : nullptr;
    }
    for (TListItem* Item : fItems->fItems)
        if (Item->fState & LVIS_SELECTED)
            return Item;
    return nullptr;
}

// The others are deselected first, which leaves exactly one item selected even with multiple
// selection. A null Value clears the selection.
void TCustomListView::SetSelected(TListItem* Value) {
    for (TListItem* Item : fItems->fItems)
        if (Item != Value && Item->Selected())
            Item->SetSelected(false);
    if (Value) {
        Value->SetSelected(true);
        Value->SetFocused(true);
    }
}

int TCustomListView::ItemIndex() const {
    TListItem* Item = Selected();
    return Item ? Item->Index() : -1;
}

void TCustomListView::SetItemIndex(int Value) {
    // An index out of range clears the selection instead of raising an error, so -1, the value
    // ItemIndex gives for no selection, can be assigned back.
    SetSelected(Value >= 0 && Value < fItems->Count() ? fItems->Item(Value) : nullptr);
}

int TCustomListView::SelCount() const {
    if (HandleAllocated())
        return static_cast<int>(SendMsg(fHandle, LVM_GETSELECTEDCOUNT));
    return static_cast<int>(std::count_if(fItems->fItems.begin(), fItems->fItems.end(),
                                          [](TListItem* Item) { return (Item->fState & LVIS_SELECTED) != 0; }));
}

TListItem* TCustomListView::GetItemAt(int X, int Y) const {
    if (!HandleAllocated())
        return nullptr;
    LVHITTESTINFO Hit{};
    Hit.pt = {X, Y};
    const auto Index = static_cast<int>(SendMsg(fHandle, LVM_HITTEST, 0, Address(&Hit)));
    // The flags tell whether the point lies on an item's icon, label or state image; a point
    // elsewhere gives null.
    return Index >= 0 && (Hit.flags & LVHT_ONITEM) ? fItems->Item(Index) : nullptr;
}

void TCustomListView::SetSortType(TSortType Value) {
    if (fSortType == Value)
        return;
    fSortType = Value;
    if (Value != stNone)
        SortItems();
}

void TCustomListView::AlphaSort() {
    SortItems();
}

// A handler, when set, decides the order alone, and its result stays 0 (equal) if it sets nothing.
// Otherwise the captions are compared without regard to case. A negative result puts Item1 first.
int TCustomListView::CompareItems(TListItem* Item1, TListItem* Item2) {
    if (OnCompare) {
        int Compare = 0;
        OnCompare(this, Item1, Item2, 0, Compare);
        return Compare;
    }
    return AnsiCompareText(Item1->Caption(), Item2->Caption());
}

void TCustomListView::SortItems() {
    // Sorted on a copy: a comparison that raises leaves the order (and the window's) as it was.
    std::vector<TListItem*> Sorted = fItems->fItems;
    // The sort is stable, so items that compare as equal keep their present order.
    std::stable_sort(Sorted.begin(), Sorted.end(),
                     [this](TListItem* A, TListItem* B) { return CompareItems(A, B) < 0; });
    fItems->fItems = std::move(Sorted);
    if (!HandleAllocated())
        return;
    // The window must end in the same order as fItems, because positions are used as the link
    // between them. Instead of comparing again, which would call OnCompare a second time, each
    // item is given its new position: for captions sorted to A, B, C the numbers are 0, 1, 2, and
    // the window sorts by those.
    detail::TSortOrder Order;
    for (std::size_t I = 0; I < fItems->fItems.size(); ++I)
        Order[fItems->fItems[I]] = static_cast<int>(I);
    SendMsg(fHandle, LVM_SORTITEMS, reinterpret_cast<std::uintptr_t>(&Order), Address(&detail::CompareBySortOrder));
}

void TCustomListView::SelectItem(TListItem* Item, bool Selected) {
    if (OnSelectItem)
        OnSelectItem(this, Item, Selected);
}

void TCustomListView::ColClick(TListColumn* Column) {
    if (OnColumnClick)
        OnColumnClick(this, Column);
}

bool TCustomListView::CanEdit(TListItem* Item) {
    bool Allow = true;
    if (OnEditing)
        OnEditing(this, Item, Allow);
    return Allow;
}

void TCustomListView::Edit(TListItem* Item, AnsiString& S) {
    if (OnEdited)
        OnEdited(this, Item, S);
}

void TCustomListView::Delete(TListItem* Item) {
    if (OnDeletion)
        OnDeletion(this, Item);
}

void TCustomListView::CNNotify(TMessage& Message) {
    auto* Header = reinterpret_cast<NMHDR*>(Message.LParam);
    // Both pointers hold the same address: the notification structures begin with an NMHDR, and
    // its code tells which larger structure follows. List may be read only in the cases that send
    // an NMLISTVIEW.
    auto* List = reinterpret_cast<NMLISTVIEW*>(Message.LParam);
    // Gives null for a position outside the list, where fItems->Item would raise an exception.
    // Notifications can carry -1 as the item.
    auto ItemAt = [this](int Index) { return Index >= 0 && Index < fItems->Count() ? fItems->Item(Index) : nullptr; };
    switch (Header->code) {
    case NM_CLICK:
        Click();
        return;
    case NM_DBLCLK:
        DblClick();
        return;
    case LVN_ITEMCHANGED:
        // The exclusive or leaves the bits that differ between the old and new state. Going from
        // focused to focused and selected leaves LVIS_SELECTED and fires the event, while a change
        // of focus alone does not.
        if (!fRestoring && (List->uChanged & LVIF_STATE) && ((List->uNewState ^ List->uOldState) & LVIS_SELECTED))
            if (TListItem* Item = ItemAt(List->iItem))
                SelectItem(Item, (List->uNewState & LVIS_SELECTED) != 0);
        return;
    case LVN_COLUMNCLICK:
        if (List->iSubItem >= 0 && List->iSubItem < fColumns->Count())
            ColClick(fColumns->Items(List->iSubItem));
        return;
    case LVN_BEGINLABELEDITA: {
        // A new edit may get a box with the same handle value as the last one, so the remembered
        // handle is forgotten here; otherwise the end of this edit would be taken for a repeat.
        fEndedEdit = nullptr;
        TListItem* Item = ItemAt(reinterpret_cast<NMLVDISPINFOA*>(Message.LParam)->item.iItem);
        // A true result forbids the edit, hence the negation: it is refused when there is no such
        // item or OnEditing clears Allow.
        Message.Result = !Item || !CanEdit(Item);
        return;
    }
    case LVN_ENDLABELEDITA: {
        auto& Info = *reinterpret_cast<NMLVDISPINFOA*>(Message.LParam);
        Message.Result = FALSE;
        // The edit box losing the focus as it goes may end the same edit once more: only the first end counts.
        const auto EditBox = reinterpret_cast<HWND>(SendMsg(fHandle, LVM_GETEDITCONTROL));
        if (EditBox && EditBox == fEndedEdit)
            return;
        // Recorded before the handler runs, because OnEdited may move the focus, for instance by
        // showing a message, and so cause the second notification while the first is still being
        // handled.
        fEndedEdit = EditBox;
        TListItem* Item = ItemAt(Info.item.iItem);
        // A null text means that the user cancelled the edit.
        if (!Info.item.pszText || !Item)
            return;
        AnsiString S = Info.item.pszText;
        Edit(Item, S);
        // The handler may have altered S, so its final value is stored. The FALSE result keeps the
        // window from taking the typed text itself; SetCaption writes the text and sorts again if
        // needed.
        Item->SetCaption(S);
        return;
    }
    }
}

void TCustomListView::HeaderNotify(const NMHDR& Header) {
    // A column the user made wider or narrower keeps its width.
    if (Header.code != HDN_ITEMCHANGEDA && Header.code != HDN_ITEMCHANGEDW)
        return;
    const auto& Change = reinterpret_cast<const NMHEADERA&>(Header);
    // The width is written straight to the field, since SetWidth would send it back to the window
    // it came from. Changes that do not concern the width, such as a new caption, are filtered out
    // by the mask.
    if (Change.pitem && (Change.pitem->mask & HDI_WIDTH) && Change.iItem >= 0 && Change.iItem < fColumns->Count())
        fColumns->Items(Change.iItem)->fWidth = Change.pitem->cxy;
}

void TCustomListView::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CN_NOTIFY:
        return CNNotify(Message);
    case WM_NOTIFY:
        if (auto* Header = reinterpret_cast<NMHDR*>(Message.LParam);
            Header && Header->hwndFrom == reinterpret_cast<HWND>(SendMsg(fHandle, LVM_GETHEADER)))
            HeaderNotify(*Header);
        break;
    case CM_COLORCHANGED:
    case CM_FONTCHANGED:
        inherited::Dispatch(Message);
        // The list view holds its own copies of the colours, so they are sent again once the
        // inherited handling is done. The text colour comes from the font, which is why a font
        // change matters too.
        ApplyColors();
        return;
    default:
        inherited::Dispatch(Message);
    }
}

QUILL_PUBLISHED(TListView, Property("Columns", &TCustomListView::Columns, &TCustomListView::SetColumns),
                Property("ColumnClick", &TCustomListView::ColumnClick, &TCustomListView::SetColumnClick),
                Property("GridLines", &TCustomListView::GridLines, &TCustomListView::SetGridLines),
                Property("HideSelection", &TCustomListView::HideSelection, &TCustomListView::SetHideSelection),
                Property("LargeImages", &TCustomListView::LargeImages, &TCustomListView::SetLargeImages),
                Property("MultiSelect", &TCustomListView::MultiSelect, &TCustomListView::SetMultiSelect),
                Property("ReadOnly", &TCustomListView::ReadOnly, &TCustomListView::SetReadOnly),
                Property("RowSelect", &TCustomListView::RowSelect, &TCustomListView::SetRowSelect),
                Property("ShowColumnHeaders", &TCustomListView::ShowColumnHeaders,
                         &TCustomListView::SetShowColumnHeaders),
                Property("SmallImages", &TCustomListView::SmallImages, &TCustomListView::SetSmallImages),
                Property("SortType", &TCustomListView::SortType, &TCustomListView::SetSortType),
                Property("ViewStyle", &TCustomListView::ViewStyle, &TCustomListView::SetViewStyle),
                Property("OnClick", &TControl::OnClick), Property("OnColumnClick", &TCustomListView::OnColumnClick),
                Property("OnCompare", &TCustomListView::OnCompare), Property("OnDblClick", &TControl::OnDblClick),
                Property("OnDeletion", &TCustomListView::OnDeletion), Property("OnEdited", &TCustomListView::OnEdited),
                Property("OnEditing", &TCustomListView::OnEditing),
                Property("OnSelectItem", &TCustomListView::OnSelectItem));
