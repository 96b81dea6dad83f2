// Standard controls: the items, selection and owner drawing that list boxes and combo boxes share, the list
// box, and the combo box with its edit and list parts.
#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"
#include "platform/win/ControlsDetail.h"
#include "platform/win/ExceptionSink.h"
#include "platform/win/NativeControlsDetail.h"
#include "platform/win/StdCtrls.h"
#include "platform/win/WindowTable.h"

#include <algorithm>

using detail::SendMsg;

namespace {

// Raised by Place when the window refuses an item.
constexpr const char* SInsertLineError = "Unable to insert a line";

// The entries are matched to the fields of TListMessages by position. The shared code sends
// whatever stands in a field, so each entry must be the list box message for that job and stay in
// step with the combo box table below.
constexpr TListMessages ListBoxMessages{LB_ADDSTRING,     LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT,
                                        LB_GETCOUNT,      LB_GETTEXT,      LB_GETTEXTLEN,   LB_GETITEMDATA,
                                        LB_SETITEMDATA,   LB_GETCURSEL,    LB_SETCURSEL,    LB_FINDSTRINGEXACT,
                                        LB_GETITEMHEIGHT, LB_INITSTORAGE};
// The same jobs in the same order for a combo box. LB_SETCOUNT has no counterpart here, which is
// why count-only windows stay with list boxes.
constexpr TListMessages ComboBoxMessages{CB_ADDSTRING,     CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT,
                                         CB_GETCOUNT,      CB_GETLBTEXT,    CB_GETLBTEXTLEN, CB_GETITEMDATA,
                                         CB_SETITEMDATA,   CB_GETCURSEL,    CB_SETCURSEL,    CB_FINDSTRINGEXACT,
                                         CB_GETITEMHEIGHT, CB_INITSTORAGE};

} // namespace

// Tests each known bit and collects its state: ODS_SELECTED | ODS_FOCUS, 0x11, gives odSelected
// and odFocused. Bits without an entry are dropped.
TOwnerDrawState OwnerDrawStateFromSystem(unsigned ItemState) noexcept {
    // The ODS_ bits in the order of the owner-draw states; CDIS_ shares the first nine.
    static constexpr std::pair<unsigned, TOwnerDrawStateItem> Bits[] = {{ODS_SELECTED, odSelected},
                                                                        {ODS_GRAYED, odGrayed},
                                                                        {ODS_DISABLED, odDisabled},
                                                                        {ODS_CHECKED, odChecked},
                                                                        {ODS_FOCUS, odFocused},
                                                                        {ODS_DEFAULT, odDefault},
                                                                        {ODS_HOTLIGHT, odHotLight},
                                                                        {ODS_INACTIVE, odInactive},
                                                                        {ODS_NOACCEL, odNoAccel},
                                                                        {ODS_NOFOCUSRECT, odNoFocusRect},
                                                                        {ODS_COMBOBOXEDIT, odComboBoxEdit}};
    TOwnerDrawState State;
    for (auto [Bit, Item] : Bits)
        if (ItemState & Bit)
            State += {Item};
    return State;
}

// --- The items ------------------------------------------------------------------------------------------

namespace detail {

// The items of a list box or combo box: the window's while it exists, else the control's saved list, which also
// keeps them while the window holds only their number. Each item's object is its item data.
class TListControlItems : public TStrings {
    QUILL_CLASS(TListControlItems, TStrings)

public:
    // The control is still under construction when it creates this object, so the constructor may
    // only keep the reference and must not call into the control.
    explicit TListControlItems(TCustomListControl& Control) : fControl(Control) {}

    // The length is asked first and the text then fetched into a buffer with one more byte for the
    // terminator. For "abc" the length is 3, the buffer 4 bytes, and the result is cut back to 3.
    // A bad index shows as a negative length and raises the list error.
    AnsiString Get(int Index) const override {
        if (!InWindow())
            return Saved().Get(Index);
        std::intptr_t Length = SendMsg(Window(), Msgs().GetTextLen, static_cast<std::uintptr_t>(Index));
        if (Length < 0)
            Error(detail::SListIndexError, Index);
        AnsiString Text(static_cast<std::size_t>(Length) + 1, '\0');
        Length = SendMsg(Window(), Msgs().GetText, static_cast<std::uintptr_t>(Index),
                         reinterpret_cast<std::intptr_t>(Text.data()));
        // A failed fetch returns a negative value, which becomes an empty text instead of a huge
        // size.
        Text.resize(static_cast<std::size_t>(std::max<std::intptr_t>(Length, 0)));
        return Text;
    }
    int GetCount() const override {
        return InWindow() ? static_cast<int>(SendMsg(Window(), Msgs().GetCount)) : Saved().GetCount();
    }
    TObject* GetObject(int Index) const override {
        if (!InWindow())
            return Saved().GetObject(Index);
        // The window reports a bad index as -1, which would pass for an object pointer after the
        // cast, so the range is checked beforehand.
        CheckIndex(Index);
        return reinterpret_cast<TObject*>(SendMsg(Window(), Msgs().GetItemData, static_cast<std::uintptr_t>(Index)));
    }
    void PutObject(int Index, TObject* AObject) override {
        if (!InWindow())
            return Saved().PutObject(Index, AObject);
        CheckIndex(Index);
        SendMsg(Window(), Msgs().SetItemData, static_cast<std::uintptr_t>(Index),
                reinterpret_cast<std::intptr_t>(AObject));
    }
    void Insert(int Index, const AnsiString& S) override { InsertObject(Index, S, nullptr); }
    // A position can be chosen only in an unsorted list. The saved list takes the item when the
    // window does not hold the texts, and Counted then brings a count-only window up to date.
    void InsertObject(int Index, const AnsiString& S, TObject* AObject) override {
        if (fControl.Sorted())
            Error(detail::SSortedListError, 0);
        if (!InWindow()) {
            Saved().InsertObject(Index, S, AObject);
            return Counted(Index, 1);
        }
        // An index equal to the count is allowed and appends. The system would also read -1 as a
        // request to append; here it is an error.
        if (Index < 0 || Index > GetCount())
            Error(detail::SListIndexError, Index);
        Place(SendMsg(Window(), Msgs().InsertString, static_cast<std::uintptr_t>(Index),
                      reinterpret_cast<std::intptr_t>(S.c_str())),
              AObject);
    }
    int Add(const AnsiString& S) override { return AddObject(S, nullptr); }
    int AddObject(const AnsiString& S, TObject* AObject) override {
        if (!InWindow()) {
            // In a sorted list the item lands at its sorted place, so the index returned by the
            // saved list, not the old count, is what Counted needs.
            const int Index = Saved().AddObject(S, AObject);
            Counted(Index, 1);
            return Index;
        }
        return Place(SendMsg(Window(), Msgs().AddString, 0, reinterpret_cast<std::intptr_t>(S.c_str())), AObject);
    }
    // A window of its own learns the number of items and their text size first, so that it does not grow its
    // storage again and again while thousands of items arrive; one that only counts them hears of them once.
    void AddStrings(TStrings* Strings) override {
        if (!InWindow())
            return AddSaved(Strings);
        const int Adding = Strings->Count();
        std::size_t TextBytes = 0;
        // Each text counts with its terminator: "ab" and "c" need 3 + 2 = 5 bytes.
        for (int I = 0; I < Adding; ++I)
            TextBytes += Strings->Get(I).size() + 1;
        TStringsUpdate Update(*this);
        SendMsg(Window(), Msgs().InitStorage, static_cast<std::uintptr_t>(Adding),
                static_cast<std::intptr_t>(TextBytes));
        // The items still go in one at a time through AddObject, so a sorted window places each
        // one and each keeps its object.
        for (int I = 0; I < Adding; ++I)
            AddObject(Strings->Get(I), Strings->GetObject(I));
    }
    void Delete(int Index) override {
        if (!InWindow()) {
            Saved().Delete(Index);
            // Counted runs after the removal, because it sends the window the saved list's new
            // count.
            return Counted(Index, -1);
        }
        CheckIndex(Index);
        SendMsg(Window(), Msgs().DeleteString, static_cast<std::uintptr_t>(Index));
    }
    void Clear() override {
        if (!InWindow()) {
            Saved().Clear();
            return ShowCount(-1);
        }
        SendMsg(Window(), Msgs().ResetContent);
    }
    // The search starts at -1, which covers the list from its first item. The window compares
    // whole texts without regard to case.
    int IndexOf(const AnsiString& S) const override {
        if (!InWindow())
            return Saved().IndexOf(S);
        auto Found = static_cast<int>(SendMsg(Window(), Msgs().FindStringExact, static_cast<std::uintptr_t>(-1),
                                              reinterpret_cast<std::intptr_t>(S.c_str())));
        return Found < 0 ? -1 : Found;
    }

protected:
    // Redrawing is off while an update is open, so a long run of changes does not repaint the
    // control at each one.
    void SetUpdateState(bool Updating) override { detail::SetRedraw(fControl, !Updating); }

private:
    // Live only says that a window exists. A count-only window is live but holds no texts, so
    // reads and changes go to the saved list and the window is merely told the new count.
    bool Live() const noexcept { return fControl.HandleAllocated(); }
    // Whether the window holds the items themselves.
    bool InWindow() const noexcept { return Live() && !fControl.fCountOnlyWindow; }
    HWND Window() const { return fControl.fHandle; }
    const TListMessages& Msgs() const noexcept { return fControl.fMessages; }
    TStringList& Saved() const noexcept { return *fControl.fSaved; }
    void CheckIndex(int Index) const {
        // The count comes from GetCount, so the check fits whichever side holds the items at the
        // moment.
        if (Index < 0 || Index >= GetCount())
            Error(detail::SListIndexError, Index);
    }
    // Gives the item the system placed at Result its object.
    int Place(std::intptr_t Result, TObject* AObject) {
        // The system answers a failed insertion with a negative number, both for a general error
        // and for lack of space. Otherwise Result is the index the item really got, which in a
        // sorted window may be anywhere.
        if (Result < 0)
            throw EOutOfResources(SInsertLineError);
        auto Index = static_cast<int>(Result);
        if (AObject)
            SendMsg(Window(), Msgs().SetItemData, static_cast<std::uintptr_t>(Index),
                    reinterpret_cast<std::intptr_t>(AObject));
        return Index;
    }
    // A sorted list takes many items faster appended and sorted once than each put in its place.
    void AddSaved(TStrings* Strings) {
        TStringList& List = Saved();
        // The selection lives only in the window, so it is read, and its item's text copied,
        // before new items can shift the indexes.
        const int Before = Live() ? Selection() : -1;
        const AnsiString SelectedItem = Before >= 0 ? List.Get(Before) : AnsiString();
        if (List.Sorted()) {
            List.SetSorted(false);
            List.AddStrings(Strings);
            List.SetSorted(true);
        } else
            List.AddStrings(Strings);
        // Appending leaves earlier indexes alone, so an unsorted list keeps Before. In a sorted
        // one the item is found again by its text: with "b", "d" and "d" selected at 1, adding "a"
        // and "c" moves it to 3.
        ShowCount(Before < 0 || !List.Sorted() ? Before : List.IndexOf(SelectedItem));
    }
    int Selection() const { return static_cast<int>(SendMsg(Window(), Msgs().GetCurSel)); }
    // Delta items came (1) or went (-1) at Index of the saved list; a window that counts them follows, its
    // selection staying on the item it was on.
    void Counted(int Index, int Delta) {
        if (!Live())
            return;
        // With item 4 selected, an insertion at 2 moves the selection to 5 and a deletion at 2
        // moves it to 3. Deleting item 4 itself clears it, and a change at 6 leaves it at 4. With
        // no selection, -1 is below any valid index and stays.
        const int Selected = Selection();
        if (Selected < Index)
            return ShowCount(Selected);
        ShowCount(Delta < 0 && Selected == Index ? -1 : Selected + Delta);
    }
    // Only list boxes make count-only windows.
    void ShowCount(int Selected) {
        if (!Live())
            return;
        // The count goes first, since the selection must refer to an item the window already knows
        // of. The window is then repainted in full: it cannot tell which texts changed.
        SendMsg(Window(), LB_SETCOUNT, static_cast<std::uintptr_t>(Saved().Count()));
        SendMsg(Window(), Msgs().SetCurSel, static_cast<std::uintptr_t>(Selected));
        ::InvalidateRect(Window(), nullptr, TRUE);
    }

    // The control owns this object through fItems.
    TCustomListControl& fControl;
};

} // namespace detail

// --- TCustomListControl -----------------------------------------------------------------------------------

TCustomListControl::TCustomListControl(TComponent* AOwner, const TListMessages& Messages)
    : TWinControl(AOwner), fMessages(Messages), fItems(std::make_unique<detail::TListControlItems>(*this)),
      fSaved(std::make_unique<TStringList>()), fCanvas(std::make_unique<TControlCanvas>()) {
    // The window accepts equal texts, sorted or not, so the saved list must as well; otherwise
    // items could be lost while it is sorted.
    fSaved->SetDuplicates(dupAccept);
    fCanvas->SetControl(this);
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
    SetControlStyle({csSetCaption, csDoubleClicks, csOpaque});
}

TCustomListControl::~TCustomListControl() = default;

// The window holds the selection while it exists; fSavedIndex bridges the time without one.
int TCustomListControl::ItemIndex() {
    return HandleAllocated() ? static_cast<int>(SendMsg(fHandle, fMessages.GetCurSel)) : fSavedIndex;
}

// A live window judges the index itself. Without one, an index outside the saved items becomes -1:
// with three items, 2 is kept and 3 clears the selection.
void TCustomListControl::SetItemIndex(int Value) {
    if (HandleAllocated())
        SendMsg(fHandle, fMessages.SetCurSel, static_cast<std::uintptr_t>(Value));
    else
        fSavedIndex = Value >= 0 && Value < fSaved->Count() ? Value : -1;
}

void TCustomListControl::SetSorted(bool Value) {
    if (fSorted == Value)
        return;
    // Both flags change before the window is recreated: CreateParams reads the new value for the
    // sort style, and the saved list sorts the items as they pass through it.
    fSorted = Value;
    fSaved->SetSorted(Value);
    RecreateWnd();
}

// An owner-drawn control reports the height set for it; only a system-drawn window is asked for
// the height it uses.
int TCustomListControl::ItemHeight() {
    if (HandleAllocated() && ItemDrawing() == TItemDrawing::System)
        return static_cast<int>(SendMsg(fHandle, fMessages.GetItemHeight));
    return fItemHeight;
}

// Heights of zero or less are ignored. The window is made anew because the system asks for the
// item height of an owner-drawn list when it is created.
void TCustomListControl::SetItemHeight(int Value) {
    if (Value <= 0 || fItemHeight == Value)
        return;
    fItemHeight = Value;
    RecreateWnd();
}

void TCustomListControl::CreateWnd() {
    inherited::CreateWnd();
    // Decided once for the life of this window and set before fItems is used, because InWindow
    // reads it to choose between the window and the saved list.
    fCountOnlyWindow = KeepsItems();
    if (fCountOnlyWindow)
        SendMsg(fHandle, LB_SETCOUNT, static_cast<std::uintptr_t>(fSaved->Count()));
    else if (fSaved->Count() > 0) {
        // The handle exists and the window is not count-only, so fItems adds to the window while
        // the loop reads fSaved. The saved list is emptied only after the last item has moved.
        TStringsUpdate Update(*fItems);
        for (int I = 0; I < fSaved->Count(); ++I)
            fItems->AddObject(fSaved->Get(I), fSaved->GetObject(I));
        fSaved->Clear();
    }
    // The selection comes after the items, since the window would refuse an index it does not have
    // yet.
    if (fSavedIndex >= 0)
        SetItemIndex(fSavedIndex);
}

// The selection and items are copied out before the inherited call, as they can be read only from
// a live window. When Discarding answers true the copying is skipped.
void TCustomListControl::DestroyWnd() {
    if (!Discarding()) {
        fSavedIndex = ItemIndex();
        // A window that only counts the items leaves them where they are.
        if (!fCountOnlyWindow) {
            fSaved->Clear();
            const int Count = fItems->Count();
            for (int I = 0; I < Count; ++I)
                fSaved->AddObject(fItems->Get(I), fItems->GetObject(I));
        }
    }
    inherited::DestroyWnd();
    // The window's items are gone with it; from now on the saved list answers.
}

// An OnDrawItem handler replaces the drawing below entirely, background included. The default
// fills the rectangle and writes the text 2 pixels in from the left.
void TCustomListControl::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) {
    if (OnDrawItem) {
        OnDrawItem(this, Index, Rect, State);
        return;
    }
    fCanvas->FillRect(Rect);
    if (Index >= 0 && Index < fItems->Count())
        fCanvas->TextOut(Rect.Left + 2, Rect.Top, fItems->Get(Index));
}

// Height arrives with the default already in it and stays so without a handler.
void TCustomListControl::MeasureItem(int Index, int& Height) {
    if (OnMeasureItem)
        OnMeasureItem(this, Index, Height);
}

void TCustomListControl::CNDrawItem(TMessage& Message) {
    auto& Draw = *reinterpret_cast<DRAWITEMSTRUCT*>(Message.LParam);
    TOwnerDrawState State = OwnerDrawStateFromSystem(Draw.itemState);
    const TRect Rect{Draw.rcItem.left, Draw.rcItem.top, Draw.rcItem.right, Draw.rcItem.bottom};
    // The system passes an itemID of all ones when there is no item to draw, for instance in an
    // empty list; the cast turns it into -1.
    const auto Index = static_cast<int>(Draw.itemID);
    {
        detail::TDCStateGuard DCState(Draw.hDC);
        detail::TCanvasBinding Binding(*fCanvas, Draw.hDC);
        // Font and brush are set anew for every item, so the highlight colours of a selected item
        // do not carry over to the next.
        fCanvas->SetFont(Font());
        fCanvas->SetBrush(Brush());
        if (Index >= 0 && State.Contains(odSelected)) {
            fCanvas->Brush()->SetColor(clHighlight);
            fCanvas->Font()->SetColor(clHighlightText);
        }
        if (Index >= 0)
            DrawItem(Index, Rect, State);
        else
            fCanvas->FillRect(Rect);
    }
    // The focus rectangle is drawn after the inner block, once the canvas has let go of the device
    // context and its state is back. It is drawn by inversion, so leftover colours would alter it.
    if (State.Contains(odFocused) && !State.Contains(odNoFocusRect))
        ::DrawFocusRect(Draw.hDC, &Draw.rcItem);
    Message.Result = 1;
}

void TCustomListControl::CNMeasureItem(TMessage& Message) {
    auto& Measure = *reinterpret_cast<MEASUREITEMSTRUCT*>(Message.LParam);
    int Height = fItemHeight;
    // Only a variable-height control asks per item. A negative itemID stands for no item, as for
    // the selection field of a combo box, and keeps the default height.
    if (ItemDrawing() == TItemDrawing::Variable && static_cast<int>(Measure.itemID) >= 0)
        MeasureItem(static_cast<int>(Measure.itemID), Height);
    // A handler that sets 0 or less still yields a height of 1.
    Measure.itemHeight = static_cast<UINT>(std::max(Height, 1));
    Message.Result = 1;
}

void TCustomListControl::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CN_DRAWITEM:
        return CNDrawItem(Message);
    case CN_MEASUREITEM:
        return CNMeasureItem(Message);
    default:
        inherited::Dispatch(Message);
    }
}

// --- TCustomListBox ---------------------------------------------------------------------------------------

TCustomListBox::TCustomListBox(TComponent* AOwner) : TCustomListControl(AOwner, ListBoxMessages) {
    SetBounds(Left(), Top(), 121, 97);
}

// Indexed by the style's value, so the entries must follow the order of TListBoxStyle. A virtual
// list is drawn by its owner at a fixed height.
TItemDrawing TCustomListBox::ItemDrawing() const noexcept {
    static constexpr TItemDrawing Drawing[] = {TItemDrawing::System, TItemDrawing::Fixed, TItemDrawing::Variable,
                                               TItemDrawing::Fixed};
    return Drawing[fStyle];
}

void TCustomListBox::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    CreateSubClass(Params, "LISTBOX");
    // Without LBS_NOTIFY the list box would not send the selection and double-click notifications
    // that Dispatch turns into Click and DblClick.
    Params.Style |= WS_VSCROLL | LBS_NOTIFY | (TabStop() ? WS_TABSTOP : 0);
    // A virtual list keeps its own items in order; the window has no texts to sort or search.
    if (fStyle == lbVirtual)
        Params.Style |= LBS_NODATA | LBS_OWNERDRAWFIXED | LBS_WANTKEYBOARDINPUT;
    else if (Sorted())
        Params.Style |= LBS_SORT;
    // LBS_HASSTRINGS makes an owner-drawn window keep the texts; otherwise it would store only a
    // value per item and the texts could not be read back. A virtual list must not have it, since
    // LBS_NODATA rules it out.
    if (fStyle == lbOwnerDrawFixed)
        Params.Style |= LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
    else if (fStyle == lbOwnerDrawVariable)
        Params.Style |= LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS;
    if (fMultiSelect)
        Params.Style |= fExtendedSelect ? LBS_EXTENDEDSEL : LBS_MULTIPLESEL;
    if (!fIntegralHeight)
        Params.Style |= LBS_NOINTEGRALHEIGHT;
    if (fBorderStyle == bsSingle)
        Params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomListBox::CreateWnd() {
    // The inherited call fills in the items, so the saved indexes mean something afterwards.
    inherited::CreateWnd();
    if (fMultiSelect)
        for (int Index : fSavedSelection)
            SendMsg(fHandle, LB_SETSEL, TRUE, Index);
    fSavedSelection.clear();
    // The scroll position comes last because selecting items may scroll the list.
    SendMsg(fHandle, LB_SETTOPINDEX, static_cast<std::uintptr_t>(fSavedTopIndex));
}

// Saves the scroll position and, for multiple selection, the index of each selected item. This
// precedes the inherited call, while the window can still answer.
void TCustomListBox::DestroyWnd() {
    if (!Discarding()) {
        fSavedTopIndex = TopIndex();
        fSavedSelection.clear();
        if (fMultiSelect)
            for (int I = 0, Count = Items()->Count(); I < Count; ++I)
                if (Selected(I))
                    fSavedSelection.push_back(I);
    }
    inherited::DestroyWnd();
}

// With multiple selection there is no single selected item, so the index is that of the item with
// the caret.
int TCustomListBox::ItemIndex() {
    if (fMultiSelect && HandleAllocated())
        return static_cast<int>(SendMsg(fHandle, LB_GETCARETINDEX));
    return inherited::ItemIndex();
}

// The system accepts LB_SETCURSEL only in single-selection lists. In a multiple-selection one this
// moves the caret and leaves the selected items as they are.
void TCustomListBox::SetItemIndex(int Value) {
    if (fMultiSelect && HandleAllocated())
        SendMsg(fHandle, LB_SETCARETINDEX, static_cast<std::uintptr_t>(Value));
    else
        inherited::SetItemIndex(Value);
}

// The style takes effect only in CreateParams, so a change needs a new window. The same holds for
// the four setters that follow.
void TCustomListBox::SetStyle(TListBoxStyle Value) {
    detail::ChangeAndRecreate(*this, fStyle, Value);
}

void TCustomListBox::SetMultiSelect(bool Value) {
    detail::ChangeAndRecreate(*this, fMultiSelect, Value);
}

void TCustomListBox::SetExtendedSelect(bool Value) {
    detail::ChangeAndRecreate(*this, fExtendedSelect, Value);
}

void TCustomListBox::SetIntegralHeight(bool Value) {
    detail::ChangeAndRecreate(*this, fIntegralHeight, Value);
}

void TCustomListBox::SetBorderStyle(TBorderStyle Value) {
    detail::ChangeAndRecreate(*this, fBorderStyle, Value);
}

void TCustomListBox::CheckIndex(int Index) {
    if (Index < 0 || Index >= Items()->Count())
        throw EListError(Format(detail::SListIndexError, {Index}));
}

// Without a window a multiple selection is looked up in fSavedSelection and a single one compared
// with the saved index. The window answers LB_GETSEL in both modes, and an error, being negative,
// counts as not selected.
bool TCustomListBox::Selected(int Index) {
    CheckIndex(Index);
    if (!HandleAllocated())
        return fMultiSelect ? std::find(fSavedSelection.begin(), fSavedSelection.end(), Index) != fSavedSelection.end()
                            : ItemIndex() == Index;
    return SendMsg(fHandle, LB_GETSEL, static_cast<std::uintptr_t>(Index)) > 0;
}

// In a single-selection list, deselecting matters only for the selected item: with item 2
// selected, clearing 3 does nothing and clearing 2 leaves no selection.
void TCustomListBox::SetSelected(int Index, bool Value) {
    CheckIndex(Index);
    if (!fMultiSelect) {
        if (Value)
            SetItemIndex(Index);
        else if (ItemIndex() == Index)
            SetItemIndex(-1);
        return;
    }
    if (HandleAllocated()) {
        SendMsg(fHandle, LB_SETSEL, Value, Index);
        return;
    }
    // An index is added only if absent, so the saved list has no duplicates and SelCount can
    // return its size.
    auto Found = std::find(fSavedSelection.begin(), fSavedSelection.end(), Index);
    if (Value && Found == fSavedSelection.end())
        fSavedSelection.push_back(Index);
    else if (!Value && Found != fSavedSelection.end())
        fSavedSelection.erase(Found);
}

int TCustomListBox::SelCount() {
    if (!fMultiSelect)
        return ItemIndex() >= 0 ? 1 : 0;
    if (!HandleAllocated())
        return static_cast<int>(fSavedSelection.size());
    return static_cast<int>(SendMsg(fHandle, LB_GETSELCOUNT));
}

int TCustomListBox::TopIndex() {
    return HandleAllocated() ? static_cast<int>(SendMsg(fHandle, LB_GETTOPINDEX)) : fSavedTopIndex;
}

void TCustomListBox::SetTopIndex(int Value) {
    if (HandleAllocated())
        SendMsg(fHandle, LB_SETTOPINDEX, static_cast<std::uintptr_t>(Value));
    else
        fSavedTopIndex = Value;
}

// Asking through Handle() creates the window if needed. An index the window does not know gives an
// empty rectangle.
TRect TCustomListBox::ItemRect(int Index) {
    RECT R{};
    if (SendMsg(Handle(), LB_GETITEMRECT, static_cast<std::uintptr_t>(Index), reinterpret_cast<std::intptr_t>(&R)) ==
        LB_ERR)
        return {};
    return {R.left, R.top, R.right, R.bottom};
}

int TCustomListBox::ItemAtPos(TPoint Pos, bool Existing) {
    const int Count = Items()->Count();
    // The system answers with the item nearest to the point, even for a point outside the items,
    // so the hit counts only if that item's rectangle contains it. Below the last of three items
    // the nearest is 2, and the result is -1 or, with Existing false, 3.
    auto Hit = static_cast<std::uintptr_t>(SendMsg(Handle(), LB_ITEMFROMPOINT, 0, MAKELPARAM(Pos.X, Pos.Y)));
    auto Index = static_cast<int>(Hit & 0xFFFF);
    if (Index < Count && ItemRect(Index).Contains(Pos))
        return Index;
    return Existing ? -1 : Count;
}

int TCustomListBox::ItemForCharacter(char Typed) {
    TStrings* List = Items();
    const int Count = List->Count();
    const char Wanted = AnsiLowerCase(AnsiString(1, Typed))[0];
    const int From = ItemIndex();
    for (int Step = 1; Step <= Count; ++Step) {
        // The search starts after the current item and wraps round: from item 3 of 5 it tries 4,
        // 0, 1, 2 and finally 3 itself. With no selection From is -1, so it starts at 0.
        const int Index = (From + Step) % Count;
        const AnsiString Text = List->Get(Index);
        if (!Text.empty() && AnsiLowerCase(Text.substr(0, 1))[0] == Wanted)
            return Index;
    }
    // Tells the list box that the character has been dealt with and nothing more is to be done. An
    // index instead makes it act on that item, and -1 would ask for its default handling.
    return -2;
}

void TCustomListBox::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    // Keys keep their usual meaning; only a virtual list asks for them, to hear typed characters.
    case CN_VKEYTOITEM:
        // The answer -1 asks the list box for its default action on the key.
        Message.Result = -1;
        return;
    case CN_CHARTOITEM:
        Message.Result = ItemForCharacter(static_cast<char>(LOWORD(Message.WParam)));
        return;
    default:
        break;
    }
    if (Message.Msg == CN_COMMAND) {
        switch (Message.WParam >> 16) {
        // The system sends this for the user's selections, not for those made by LB_SETCURSEL, so
        // setting ItemIndex raises no click.
        case LBN_SELCHANGE:
            Click();
            return;
        case LBN_DBLCLK:
            DblClick();
            return;
        }
    }
    inherited::Dispatch(Message);
}

// --- TCustomComboBox ------------------------------------------------------------------------------------

namespace {

// The combo box of each edit and list part it took over, looked up on every message to the part.
TWindowTable<TCustomComboBox>& CombosByPart() {
    // Created on first use. HookParts adds the entries and UnhookPart removes them.
    static TWindowTable<TCustomComboBox> Table;
    return Table;
}

} // namespace

// Stands in for the window procedure of the edit and list parts. It finds the combo box by the
// part's handle and lets ComboWndProc decide whether the part's own procedure sees the message.
LRESULT CALLBACK ComboPartProc(HWND Part, UINT Msg, WPARAM WParam, LPARAM LParam) {
    TCustomComboBox* Combo = CombosByPart().Find(Part);
    if (!Combo)
        return ::DefWindowProcA(Part, Msg, WParam, LParam);
    // Fetched before the message runs, while the handles still tell the two parts apart.
    WNDPROC Own = Part == Combo->fEditHandle ? Combo->fEditProc : Combo->fListProc;
    TMessage Message{Msg, WParam, LParam, 0};
    try {
        Combo->ComboWndProc(Message, Part, Own);
    } catch (...) {
        // An exception must not travel out through the system's code that called this procedure,
        // so it is handled here.
        HandleCallbackException(Combo);
    }
    // WM_NCDESTROY is the last message a window receives, so the part is released only after its
    // own procedure has handled it.
    if (Msg == WM_NCDESTROY)
        Combo->UnhookPart(Part);
    return Message.Result;
}

TCustomComboBox::TCustomComboBox(TComponent* AOwner) : TCustomListControl(AOwner, ComboBoxMessages) {
    SetBounds(Left(), Top(), 145, 21);
}

TItemDrawing TCustomComboBox::ItemDrawing() const noexcept {
    switch (fStyle) {
    case csOwnerDrawFixed:
        return TItemDrawing::Fixed;
    case csOwnerDrawVariable:
        return TItemDrawing::Variable;
    default:
        return TItemDrawing::System;
    }
}

void TCustomComboBox::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    CreateSubClass(Params, "COMBOBOX");
    // Indexed by the style's value, so the order must follow TComboBoxStyle. The owner-drawn
    // styles are drop-down lists that still keep their texts.
    static constexpr DWORD StyleBits[] = {CBS_DROPDOWN, CBS_SIMPLE, CBS_DROPDOWNLIST,
                                          CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                                          CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS};
    Params.Style |= WS_VSCROLL | CBS_AUTOHSCROLL | StyleBits[fStyle] | (TabStop() ? WS_TABSTOP : 0);
    if (Sorted())
        Params.Style |= CBS_SORT;
    // A drop-down's window reaches below its visible part by the height of the dropped-down list.
    if (fStyle != csSimple)
        Params.Height += fDropDownCount * std::max(ItemHeight(), 1) + 2;
}

void TCustomComboBox::CreateWnd() {
    // Taken first and put back last: restoring the selection in the inherited call writes the
    // selected item's text into the edit part and would overwrite what the user had typed.
    const AnsiString Kept = Text();
    inherited::CreateWnd();
    // A limit of 0 means the system's maximum, not an empty text.
    SendMsg(fHandle, CB_LIMITTEXT, static_cast<std::uintptr_t>(fMaxLength));
    HookParts();
    // The edit part shows the text kept from before (a list style shows its selected item instead).
    if (fEditHandle)
        SetTextValue(Kept);
}

void TCustomComboBox::DestroyWnd() {
    inherited::DestroyWnd();
    // Clears the handles even if a part was never hooked; hooked parts have theirs cleared by
    // UnhookPart as they are destroyed.
    fEditHandle = fListHandle = nullptr;
}

void TCustomComboBox::HookParts() {
    COMBOBOXINFO Info{};
    // The system requires the structure's size to be filled in before the call.
    Info.cbSize = sizeof Info;
    if (!::GetComboBoxInfo(fHandle, &Info))
        return;
    auto Hook = [this](HWND Part, WNDPROC& Own) {
        if (!Part)
            return;
        // The part is entered in the table before its procedure is replaced, so that the first
        // message to reach ComboPartProc already finds its combo box.
        CombosByPart().Add(Part, this);
        Own = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrA(Part, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ComboPartProc)));
    };
    // Both handles are stored before hooking because ComboPartProc compares against them to choose
    // the right original procedure.
    fEditHandle = Info.hwndItem;
    fListHandle = Info.hwndList;
    Hook(fEditHandle, fEditProc);
    Hook(fListHandle, fListProc);
}

void TCustomComboBox::UnhookPart(HWND Part) {
    // Chosen before the handles are cleared below, since the comparison depends on them. The part
    // gets its own procedure back before it leaves the table.
    WNDPROC Own = Part == fEditHandle ? fEditProc : fListProc;
    ::SetWindowLongPtrA(Part, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Own));
    CombosByPart().Remove(Part);
    if (Part == fEditHandle)
        fEditHandle = nullptr;
    if (Part == fListHandle)
        fListHandle = nullptr;
}

// Keys typed into a part are first offered to the combo box's key handling; a key used up there
// never reaches the part. Other messages go on to the part's original procedure.
void TCustomComboBox::ComboWndProc(TMessage& Message, HWND ComboWnd, WNDPROC ComboProc) {
    switch (Message.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (DoKeyDown(Message))
            return;
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (DoKeyUp(Message))
            return;
        break;
    case WM_CHAR:
        if (DoKeyPress(Message))
            return;
        break;
    // The focus sits in the part, but the form must regard the combo box as focused. The system's
    // handling runs first, so the part has the focus by the time the form hears of it.
    case WM_SETFOCUS:
        detail::CallSystemProc(ComboProc, ComboWnd, Message);
        if (TCustomForm* Form = GetParentForm(this))
            Form->SetFocusedControl(this);
        return;
    }
    detail::CallSystemProc(ComboProc, ComboWnd, Message);
}

void TCustomComboBox::SetStyle(TComboBoxStyle Value) {
    detail::ChangeAndRecreate(*this, fStyle, Value);
}

void TCustomComboBox::SetMaxLength(int Value) {
    // Negative lengths become 0, which the system takes as its maximum.
    fMaxLength = std::max(Value, 0);
    if (HandleAllocated())
        SendMsg(fHandle, CB_LIMITTEXT, static_cast<std::uintptr_t>(fMaxLength));
}

bool TCustomComboBox::DroppedDown() {
    return HandleAllocated() && SendMsg(fHandle, CB_GETDROPPEDSTATE) != 0;
}

// Goes through Handle(), so the window is created if there is none, whereas reading DroppedDown
// does not create it.
void TCustomComboBox::SetDroppedDown(bool Value) {
    SendMsg(Handle(), CB_SHOWDROPDOWN, Value);
}

int TCustomComboBox::SelStart() {
    DWORD Start = 0;
    if (HandleAllocated())
        SendMsg(fHandle, CB_GETEDITSEL, reinterpret_cast<std::uintptr_t>(&Start), 0);
    return static_cast<int>(Start);
}

// Equal start and end select nothing and only place the caret.
void TCustomComboBox::SetSelStart(int Value) {
    SendMsg(Handle(), CB_SETEDITSEL, 0, MAKELPARAM(Value, Value));
}

// The length is the distance between the two ends: a selection from 2 to 5 gives 3. Without a
// window both stay 0.
int TCustomComboBox::SelLength() {
    DWORD Start = 0, End = 0;
    if (HandleAllocated())
        SendMsg(fHandle, CB_GETEDITSEL, reinterpret_cast<std::uintptr_t>(&Start),
                reinterpret_cast<std::intptr_t>(&End));
    return static_cast<int>(End - Start);
}

// Keeps the start and moves the end: from start 2, a length of 3 selects up to 5.
void TCustomComboBox::SetSelLength(int Value) {
    const int Start = SelStart();
    SendMsg(Handle(), CB_SETEDITSEL, 0, MAKELPARAM(Start, Start + Value));
}

AnsiString TCustomComboBox::SelText() {
    return Text().substr(static_cast<std::size_t>(SelStart()), static_cast<std::size_t>(SelLength()));
}

// Replaces the selection directly in the edit part, or inserts at the caret when nothing is
// selected. FALSE makes the change one that cannot be undone, and without an edit part nothing
// happens.
void TCustomComboBox::SetSelText(const AnsiString& Value) {
    HandleNeeded();
    if (fEditHandle)
        SendMsg(fEditHandle, EM_REPLACESEL, FALSE, reinterpret_cast<std::intptr_t>(Value.c_str()));
}

void TCustomComboBox::SelectAll() {
    // An end of -1 stretches the selection to the end of the text.
    SendMsg(Handle(), CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
}

void TCustomComboBox::Change() {
    if (OnChange)
        OnChange(this);
}

void TCustomComboBox::DropDown() {
    if (OnDropDown)
        OnDropDown(this);
}

void TCustomComboBox::SizeDropDown() {
    // The list drops as far as the window reaches below the visible part.
    const int Count = std::clamp(Items()->Count(), 1, std::max(fDropDownCount, 1));
    RECT R;
    ::GetWindowRect(fHandle, &R);
    ::SetWindowPos(fHandle, nullptr, 0, 0, R.right - R.left, Height() + Count * ItemHeight() + 2,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

// A drop-down's window keeps the height the system gives its visible part: asked for another, it takes it as the
// list's reach and sets its own back, moving the edit and list parts each time (under Wine two placings and their
// requests, for an aligned box at every alignment). The list's reach is set when it drops (SizeDropDown).
void TCustomComboBox::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // The requested height is replaced by the current one while position and width pass through. A
    // simple combo box, whose list is always visible, takes the height as asked.
    if (fStyle != csSimple && HandleAllocated())
        AHeight = Height();
    inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TCustomComboBox::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CN_COMMAND:
        switch (Message.WParam >> 16) {
        case CBN_EDITCHANGE:
            Change();
            return;
        case CBN_SELCHANGE:
            // The edit part shows the chosen item only after this notification: the handlers read it now.
            if (int Index = ItemIndex(); Index >= 0 && fStyle != csDropDownList)
                SetTextValue(Items()->Get(Index));
            // Click comes before Change, and both find the text already updated.
            Click();
            Change();
            return;
        case CBN_DROPDOWN:
            // The handler runs first so that it may still fill the list; SizeDropDown then counts
            // the items it left.
            DropDown();
            if (fStyle != csSimple)
                SizeDropDown();
            return;
        }
        break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
        // The edit and list parts ask the combo box, not its parent.
        if (auto Part = reinterpret_cast<HWND>(Message.LParam); Part && (Part == fEditHandle || Part == fListHandle)) {
            // The request is sent to the combo box itself in the reflected form, as its parent
            // would have returned it, so the parts are coloured by the combo box's own handling.
            Message.Result = Perform(CN_BASE + Message.Msg, Message.WParam, Message.LParam);
            return;
        }
        break;
    }
    inherited::Dispatch(Message);
}

// ItemIndex uses the list box's own accessors, which work on the caret when multiple selection is
// on.
QUILL_PUBLISHED(TListBox,
                Property("ExtendedSelect", &TCustomListBox::ExtendedSelect, &TCustomListBox::SetExtendedSelect),
                Property("IntegralHeight", &TCustomListBox::IntegralHeight, &TCustomListBox::SetIntegralHeight),
                Property("ItemHeight", &TCustomListControl::ItemHeight, &TCustomListControl::SetItemHeight),
                Property("ItemIndex", &TCustomListBox::ItemIndex, &TCustomListBox::SetItemIndex),
                Property("Items", &TCustomListControl::Items, &TCustomListControl::SetItems),
                Property("MultiSelect", &TCustomListBox::MultiSelect, &TCustomListBox::SetMultiSelect),
                Property("Sorted", &TCustomListControl::Sorted, &TCustomListControl::SetSorted),
                Property("Style", &TCustomListBox::Style, &TCustomListBox::SetStyle),
                Property("OnClick", &TControl::OnClick), Property("OnDblClick", &TControl::OnDblClick),
                Property("OnDrawItem", &TCustomListControl::OnDrawItem),
                Property("OnMeasureItem", &TCustomListControl::OnMeasureItem));
// ItemIndex uses the shared accessors, as a combo box has only a single selection.
QUILL_PUBLISHED(TComboBox,
                Property("DropDownCount", &TCustomComboBox::DropDownCount, &TCustomComboBox::SetDropDownCount),
                Property("ItemHeight", &TCustomListControl::ItemHeight, &TCustomListControl::SetItemHeight),
                Property("ItemIndex", &TCustomListControl::ItemIndex, &TCustomListControl::SetItemIndex),
                Property("Items", &TCustomListControl::Items, &TCustomListControl::SetItems),
                Property("MaxLength", &TCustomComboBox::MaxLength, &TCustomComboBox::SetMaxLength),
                Property("Sorted", &TCustomListControl::Sorted, &TCustomListControl::SetSorted),
                Property("Style", &TCustomComboBox::Style, &TCustomComboBox::SetStyle),
                Property("Text", &TControl::Text, &TControl::SetText), Property("OnChange", &TCustomComboBox::OnChange),
                Property("OnClick", &TControl::OnClick), Property("OnDropDown", &TCustomComboBox::OnDropDown),
                Property("OnDrawItem", &TCustomListControl::OnDrawItem),
                Property("OnMeasureItem", &TCustomListControl::OnMeasureItem));
