// The library's combo box with prefix search, read-only mode, hint colour, text width limit and kept value.
#include "controls/KitCombobox.h"

#include "platform/core/Properties.h"
#include "platform/core/ScopeGuard.h"
#include "platform/win/Forms.h"

QUILL_PUBLISHED(TKitCustomComboBox,
                Property("MaxPixel", &TKitCustomComboBox::MaxPixel, &TKitCustomComboBox::SetMaxPixel),
                Property("AutoSave", &TKitCustomComboBox::AutoSave, &TKitCustomComboBox::SetAutoSave));

TKitCustomComboBox::TKitCustomComboBox(TComponent* AOwner)
    : TCustomComboBox(AOwner), fMaxPixel(std::make_unique<TKitMaxPixel>(this)),
      fAutoSave(std::make_unique<TKitAutoSave>(this)) {
    SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls});
    fMaxPixel->OnChange = {this, &TKitCustomComboBox::MaxPixelChanged};
}

TKitCustomComboBox::~TKitCustomComboBox() = default;

// Copies the settings into the combo box's own object and does not keep Value, which must not be
// null.
void TKitCustomComboBox::SetMaxPixel(TKitMaxPixel* Value) {
    fMaxPixel->SetUseControlFont(Value->UseControlFont());
    fMaxPixel->SetLength(Value->Length());
    fMaxPixel->SetFont(Value->Font());
}

void TKitCustomComboBox::SetAutoSave(TKitAutoSave* Value) {
    fAutoSave->SetActive(Value->Active());
    fAutoSave->SetRegistry(Value->Registry());
}

// These styles have no edit field, so typed characters are gathered in fSearch instead of being
// read from the text.
bool TKitCustomComboBox::IsListStyle() const noexcept {
    return Style() == csDropDownList || Style() == csOwnerDrawFixed || Style() == csOwnerDrawVariable;
}

unsigned TKitCustomComboBox::CurrentTicks() const {
    return ::GetTickCount();
}

// The read-only state belongs to the edit window and is lost with it, so it is set again on each
// new window.
void TKitCustomComboBox::CreateWnd() {
    inherited::CreateWnd();
    if (fReadOnly && EditHandle())
        ::SendMessageA(EditHandle(), EM_SETREADONLY, TRUE, 0);
}

void TKitCustomComboBox::SetReadOnly(bool Value) {
    if (Value == fReadOnly)
        return;
    fReadOnly = Value;
    // Without a window only the flag is kept, and CreateWnd applies it later.
    if (HandleAllocated() && EditHandle())
        ::SendMessageA(EditHandle(), EM_SETREADONLY, Value, 0);
}

// Selects the first item that begins with Text, ignoring letter case. The result tells KeyPress
// whether the key has been used up. Empty text removes the selection and gives false.
bool TKitCustomComboBox::SelectItem(const AnsiString& Text) {
    if (Text.empty()) {
        SetItemIndex(-1);
        Change();
        return false;
    }
    const int Old = ItemIndex();
    const int Found = static_cast<int>(
        ::SendMessageA(Handle(), CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(Text.c_str())));
    if (Found < 0)
        return false;
    // Changes made from here on must not make Change cut or complete the text again; the guard
    // restores the flag on every way out.
    TValueScope<bool> Internal(fInternalChange, true);
    SetItemIndex(Found);
    if (IsListStyle()) {
        fSearch.SetText(Text);
    } else {
        // Keeps the letters as typed and adds only the rest of the item: "gr" with the item
        // "Green" shows "green" with "een" selected, so the next key replaces the added part.
        SetText(Text + Items()->Get(Found).substr(Text.size()));
        SetSelStart(static_cast<int>(Text.size()));
        SetSelLength(static_cast<int>(Items()->Get(Found).size() - Text.size()));
    }
    // Setting the index or text from code stands in for a user's choice here, so Click and Change
    // are called by hand, but only if the item really differs.
    if (Found != Old) {
        Click();
        Change();
    }
    return true;
}

void TKitCustomComboBox::KeyDown(unsigned short& Key, TShiftState Shift) {
    fLastKey = Key;
    inherited::KeyDown(Key, Shift);
}

void TKitCustomComboBox::Change() {
    inherited::Change();
    // List styles and changes made by the control itself skip cutting and completion and go
    // straight to saving.
    if (!fInternalChange && fAutoComplete && !IsListStyle() && HandleAllocated()) {
        if (CutToMaxPixel())
            return;
        CompleteTypedText();
    }
    SaveValue();
}

bool TKitCustomComboBox::CutToMaxPixel() {
    AnsiString Typed = Text();
    // When Test reports true, the text it leaves in Typed is written back with the caret at its
    // end.
    if (!fMaxPixel->Test(Typed, Font()))
        return false;
    TValueScope<bool> Internal(fInternalChange, true);
    SetText(Typed);
    SetSelStart(static_cast<int>(Typed.size()));
    return true;
}

void TKitCustomComboBox::MaxPixelChanged(TObject*) {
    if (!IsListStyle() && HandleAllocated())
        CutToMaxPixel();
}

void TKitCustomComboBox::CompleteTypedText() {
    // After a deletion, completion would at once put back what the user removed.
    if (fLastKey == VK_BACK || fLastKey == VK_DELETE || fLastKey == VK_RETURN)
        return;
    const AnsiString Typed = Text();
    if (Typed.empty())
        return;
    const int Found = static_cast<int>(
        ::SendMessageA(Handle(), CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(Typed.c_str())));
    if (Found < 0)
        return;
    TValueScope<bool> Internal(fInternalChange, true);
    const AnsiString Item = Items()->Get(Found);
    SetItemIndex(Found);
    // Unlike SelectItem, this takes over the item's own letter case: typing "gr" shows "Green"
    // with the last three letters selected.
    SetText(Item);
    SetSelStart(static_cast<int>(Typed.size()));
    SetSelLength(static_cast<int>(Item.size() - Typed.size()));
}

// RestoreValue must test the same style: csDropDownList keeps the index, while the other styles,
// owner-drawn lists included, keep the text.
void TKitCustomComboBox::SaveValue() {
    if (Style() == csDropDownList)
        fAutoSave->SaveInteger(ItemIndex());
    else
        fAutoSave->SaveText(Text());
}

bool TKitCustomComboBox::RestoreValue() {
    if (Style() == csDropDownList) {
        int Index = -1;
        if (!fAutoSave->LoadInteger(Index))
            return false;
        SetItemIndex(Index);
        return true;
    }
    AnsiString Kept;
    if (!fAutoSave->LoadText(Kept))
        return false;
    SetText(Kept);
    return true;
}

void TKitCustomComboBox::Loaded() {
    inherited::Loaded();
    // OnChange is raised directly, not through Change, so a restored value is neither completed
    // nor saved again.
    if (RestoreValue() && OnChange)
        OnChange(this);
}

void TKitCustomComboBox::KeyPress(char& Key) {
    inherited::KeyPress(Key);
    // A zero key means that the base class or a handler has already dealt with it.
    if (!fAutoComplete || Key == 0)
        return;
    if (IsListStyle())
        fSearch.Typing(CurrentTicks());
    else
        fSearch.SetText(Text());
    if (Key == '\b') {
        // Backspace with a selection deletes just that: "Gr" with "een" selected becomes "Gr". The
        // list selection is dropped first, as the remaining text no longer stands for the item.
        if (!IsListStyle() && SelLength() > 0) {
            const int Start = SelStart();
            AnsiString Rest = Text();
            Rest.erase(static_cast<std::size_t>(Start), static_cast<std::size_t>(SelLength()));
            ::SendMessageA(Handle(), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
            SetText(Rest);
            SetSelStart(Start);
        } else if (!IsListStyle()) {
            const int Caret = SelStart();
            if (Caret > 0) {
                AnsiString Rest = Text();
                Rest.erase(static_cast<std::size_t>(Caret - 1), 1);
                SetText(Rest);
                SetSelStart(Caret - 1);
            }
        } else {
            // Only the search text gets shorter; the selected item stays.
            fSearch.DropLast();
        }
        // The deletion is already done, so the edit field must not carry it out a second time.
        Key = 0;
        Change();
        return;
    }
    if (Key == '\x1B')
        return;
    // The selected tail comes from completion and does not count as typed: "Gr" with "een"
    // selected plus the key "a" searches for "Gra". If nothing matches, the key passes on
    // unchanged.
    AnsiString Search = fSearch.Text();
    if (!IsListStyle() && SelLength() > 0)
        Search = Search.substr(0, static_cast<std::size_t>(SelStart()));
    if (SelectItem(Search + Key))
        Key = 0;
}

void TKitCustomComboBox::MouseEntered(bool Entered) {
    if (ComponentState().Contains(csDesigning))
        return;
    // The flag keeps a second entry from saving the control's own hint colour as the
    // application's, and a leave without an entry from restoring anything.
    if (Entered && !fHintSaved) {
        fSavedHintColor = Application->HintColor();
        fHintSaved = true;
        Application->SetHintColor(fHintColor);
    } else if (!Entered && fHintSaved) {
        Application->SetHintColor(fSavedHintColor);
        fHintSaved = false;
    }
    const TNotifyEvent& Event = Entered ? OnMouseEnter : OnMouseLeave;
    if (Event)
        Event(this);
}

// Blocks the keys that open the list or move through it, all characters, and the double click.
// Other keys, such as Tab, still work.
bool TKitCustomComboBox::ReadOnlyBlocks(const TMessage& Message) const {
    switch (Message.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        const auto Key = static_cast<unsigned>(Message.WParam);
        return Key == VK_F4 || Key == VK_UP || Key == VK_DOWN || Key == VK_LEFT || Key == VK_RIGHT || Key == VK_PRIOR ||
               Key == VK_NEXT || Key == VK_HOME || Key == VK_END;
    }
    case WM_CHAR:
    case WM_LBUTTONDBLCLK:
        return true;
    default:
        return false;
    }
}

void TKitCustomComboBox::WndProc(TMessage& Message) {
    if (fReadOnly && ReadOnlyBlocks(Message))
        return;
    // The click would open the list, so it is consumed and only the focus is taken.
    if (fReadOnly && Message.Msg == WM_LBUTTONDOWN) {
        if (CanFocus())
            SetFocus();
        return;
    }
    switch (Message.Msg) {
    case CM_MOUSEENTER:
        MouseEntered(true);
        break;
    case CM_MOUSELEAVE:
        MouseEntered(false);
        break;
    default:
        break;
    }
    inherited::WndProc(Message);
}
