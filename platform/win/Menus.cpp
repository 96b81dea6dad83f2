// Menus: the item tree, shortcuts, and popup menus built into native menus for TrackPopupMenu.
#include "platform/win/Menus.h"

#include "platform/win/ControlsDetail.h"
#include "platform/win/Forms.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Counts the menus TNativeMenu objects hold. A submenu handed to its parent leaves the count,
// since destroying the parent frees it.
int gLiveNativeMenus = 0;
unsigned gNextCommand = 1;

// Command identifiers are 16 bits in some menu messages; 0 means "nothing chosen".
unsigned NextCommand() noexcept {
    const unsigned Command = gNextCommand;
    // Steps from 1 to 65535 and back to 1, never giving 0: 65534 % 65535 + 1 is 65535, and 65535 %
    // 65535 + 1 is 1.
    gNextCommand = gNextCommand % 0xFFFF + 1;
    return Command;
}

// A native menu the scope owns (with its submenus, which DestroyMenu frees along).
class TNativeMenu {
public:
    TNativeMenu() : fHandle(::CreatePopupMenu()) {
        // A failed creation throws before the count goes up, and the destructor does not run for
        // it, so the count stays right.
        if (!fHandle)
            throw EOutOfResources("Out of system resources");
        ++gLiveNativeMenus;
    }
    ~TNativeMenu() {
        if (fHandle)
            Destroy();
    }
    // A copy would destroy the same handle a second time.
    TNativeMenu(const TNativeMenu&) = delete;
    TNativeMenu& operator=(const TNativeMenu&) = delete;

    HMENU Handle() const noexcept { return fHandle; }
    // Gives the menu to a parent menu, which frees it from now on.
    HMENU Release() noexcept {
        --gLiveNativeMenus;
        // Clearing the handle keeps the destructor from destroying a menu that now belongs to its
        // parent.
        return std::exchange(fHandle, nullptr);
    }

private:
    void Destroy() noexcept {
        ::DestroyMenu(fHandle);
        --gLiveNativeMenus;
    }
    HMENU fHandle;
};

// Declared ahead because AppendItem and AppendItems call each other, one round for each level of
// submenus.
void AppendItem(HMENU Menu, TMenuItem* Item);

// A hidden item is left out together with everything below it.
void AppendItems(HMENU Menu, const TMenuItem* Parent) {
    for (int I = 0; I < Parent->Count(); ++I)
        if (TMenuItem* Item = Parent->Items(I); Item->Visible())
            AppendItem(Menu, Item);
}

void AppendItem(HMENU Menu, TMenuItem* Item) {
    MENUITEMINFOA Info{};
    Info.cbSize = sizeof Info;
    // Text and Submenu are declared outside the branch because Info points at the text buffer and
    // the submenu handle until InsertMenuItemA has run.
    AnsiString Text;
    std::optional<TNativeMenu> Submenu;
    if (Item->IsLine()) {
        Info.fMask = MIIM_FTYPE;
        Info.fType = MFT_SEPARATOR;
    } else {
        Text = Item->Caption();
        // The tab makes Windows set the shortcut in a column of its own at the right.
        if (Item->ShortCut() != scNone)
            Text += "\t" + ShortCutToText(Item->ShortCut());
        Info.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_STATE | MIIM_ID;
        Info.fType = Item->RadioItem() ? MFT_RADIOCHECK : MFT_STRING;
        Info.fState = (Item->Checked() ? MFS_CHECKED : 0u) | (Item->Enabled() ? 0u : MFS_GRAYED) |
                      (Item->Default() ? MFS_DEFAULT : 0u);
        // TrackPopupMenu returns this identifier, and FindCommand turns it back into the item.
        Info.wID = Item->Command();
        Info.dwTypeData = Text.data();
        if (Item->Count() > 0) {
            Submenu.emplace();
            AppendItems(Submenu->Handle(), Item);
            Info.fMask |= MIIM_SUBMENU;
            Info.hSubMenu = Submenu->Handle();
        }
    }
    // Inserting by position at the present item count appends the entry.
    if (!::InsertMenuItemA(Menu, static_cast<UINT>(::GetMenuItemCount(Menu)), TRUE, &Info))
        throw EMenuError(Format("Cannot insert the menu item '%s'", {Item->Caption()}));
    // Ownership passes only after the insertion succeeded. If it throws, the optional still holds
    // the submenu and destroys it during unwinding.
    if (Submenu)
        Submenu->Release();
}

// The window that owns a menu shown for no form: hidden, never destroyed.
HWND HiddenMenuOwner() {
    // Made on the first call and kept. If creation throws, the static stays unset and the next
    // call tries again; the class may be registered by then, which does no harm as that result is
    // not used.
    static HWND Handle = [] {
        static constexpr const char* ClassName = "QuillMenuOwner";
        HINSTANCE Instance = ::GetModuleHandleA(nullptr);
        WNDCLASSA Class{};
        Class.lpfnWndProc = &::DefWindowProcA;
        Class.hInstance = Instance;
        Class.lpszClassName = ClassName;
        ::RegisterClassA(&Class);
        HWND Result = ::CreateWindowExA(WS_EX_TOOLWINDOW, ClassName, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                        Instance, nullptr);
        if (!Result)
            throw EOutOfResources("Out of system resources");
        return Result;
    }();
    return Handle;
}

} // namespace

int LiveNativeMenuCount() noexcept {
    return gLiveNativeMenus;
}

// --- TMenuItem ---------------------------------------------------------------------------------------------

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner), fCommand(NextCommand()) {}

// The items below go first, while this item's list still exists for them to leave. Leaving the
// parent then keeps its list free of a dangling pointer.
TMenuItem::~TMenuItem() {
    Clear();
    if (fParent)
        fParent->Remove(this);
}

TMenuItem* TMenuItem::Items(int Index) const {
    if (Index < 0 || Index >= Count())
        throw EListError(Format("List index out of bounds (%d)", {Index}));
    return fItems[static_cast<std::size_t>(Index)];
}

int TMenuItem::IndexOf(const TMenuItem* Item) const noexcept {
    auto Found = std::find(fItems.begin(), fItems.end(), Item);
    return Found == fItems.end() ? -1 : static_cast<int>(Found - fItems.begin());
}

void TMenuItem::Insert(int Index, TMenuItem* Item) {
    // Walks from this item up to the root, so it refuses both the item itself and any of its
    // ancestors; either would close the tree into a loop.
    for (const TMenuItem* Above = this; Above; Above = Above->fParent)
        if (Above == Item)
            throw EMenuError("A menu item cannot be inserted below itself");
    if (Index < 0 || Index > Count())
        throw EListError(Format("List index out of bounds (%d)", {Index}));
    if (Item->fParent)
        Item->fParent->Remove(Item);
    fItems.insert(fItems.begin() + Index, Item);
    Item->fParent = this;
    // An arriving checked radio item wins over the one already checked in its group.
    if (Item->fChecked && Item->fRadioItem)
        Item->UncheckRadioSiblings();
}

// Does nothing for an item that is not directly below this one.
void TMenuItem::Remove(TMenuItem* Item) {
    const int Index = IndexOf(Item);
    if (Index < 0)
        return;
    fItems.erase(fItems.begin() + Index);
    Item->fParent = nullptr;
}

void TMenuItem::Clear() {
    // The loop ends because each deleted item removes itself from fItems in its destructor.
    // Erasing it here as well would take out a second item.
    while (!fItems.empty())
        delete fItems.back();
}

// Only a menu's root item has fMenu set, so the search climbs to the top first; a tree outside a
// menu gives null.
TMenu* TMenuItem::GetParentMenu() const noexcept {
    const TMenuItem* Root = this;
    while (Root->fParent)
        Root = Root->fParent;
    return Root->fMenu;
}

void TMenuItem::SetChecked(bool Value) {
    if (Value == fChecked)
        return;
    fChecked = Value;
    // Unchecking leaves the siblings alone, so a radio group may have no checked item.
    if (Value && fRadioItem)
        UncheckRadioSiblings();
}

// A checked item that becomes a radio item, or moves to another group in SetGroupIndex, takes over
// the check there, as if it had just been checked.
void TMenuItem::SetRadioItem(bool Value) {
    if (Value == fRadioItem)
        return;
    fRadioItem = Value;
    if (fChecked && Value)
        UncheckRadioSiblings();
}

void TMenuItem::SetGroupIndex(std::uint8_t Value) {
    if (Value == fGroupIndex)
        return;
    fGroupIndex = Value;
    if (fChecked && fRadioItem)
        UncheckRadioSiblings();
}

void TMenuItem::UncheckRadioSiblings() {
    if (!fParent)
        return;
    // Writes fChecked directly, so no sibling starts a round of its own. With A and B in group 1
    // and C in group 2, checking B clears A and leaves C.
    for (TMenuItem* Sibling : fParent->fItems)
        if (Sibling != this && Sibling->fRadioItem && Sibling->fGroupIndex == fGroupIndex)
            Sibling->fChecked = false;
}

// Searches depth first and ignores the enabled and visible states; Click tests the enabled one.
TMenuItem* TMenuItem::FindCommand(unsigned Command) noexcept {
    if (fCommand == Command)
        return this;
    for (TMenuItem* Item : fItems)
        if (TMenuItem* Found = Item->FindCommand(Command))
            return Found;
    return nullptr;
}

TMenuItem* TMenuItem::FindShortCut(TShortCut Value) noexcept {
    // A disabled or hidden item ends the search for its whole branch, so a shortcut inside a
    // disabled submenu does not answer.
    if (!fEnabled || !fVisible)
        return nullptr;
    // Without the scNone test, a search for no shortcut would match the first item that has none.
    if (Value != scNone && fShortCut == Value)
        return this;
    for (TMenuItem* Item : fItems)
        if (TMenuItem* Found = Item->FindShortCut(Value))
            return Found;
    return nullptr;
}

void TMenuItem::Click() {
    if (fEnabled && OnClick)
        OnClick(this);
}

QUILL_PUBLISHED(TMenuItem, Property("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption),
                Property("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked),
                Property("Default", &TMenuItem::Default, &TMenuItem::SetDefault),
                Property("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled),
                Property("GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex),
                Property("Hint", &TMenuItem::Hint, &TMenuItem::SetHint), Property("OnClick", &TMenuItem::OnClick),
                Property("RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem),
                Property("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut, "TShortCut"),
                Property("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible));

// --- TMenu -------------------------------------------------------------------------------------------------

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), fItems(new TMenuItem(this)) {
    // Marks the root, which is how GetParentMenu gets from an entry to its menu.
    fItems->fMenu = this;
}

TMenu::~TMenu() = default;

bool TMenu::IsShortCut(TMessage& Message) {
    // WParam holds the virtual key and LParam the key data from which the shift state is read. The
    // result is true once an item matches, even if it has no OnClick handler.
    const TShortCut Key = ::ShortCut(static_cast<unsigned short>(Message.WParam), KeyDataToShiftState(Message.LParam));
    TMenuItem* Item = fItems->FindShortCut(Key);
    if (!Item)
        return false;
    Item->Click();
    return true;
}

// --- TPopupMenu --------------------------------------------------------------------------------------------

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {}

void TPopupMenu::SetPopupComponent(TComponent* Value) {
    if (Value == fPopupComponent)
        return;
    // The old component's notification is dropped before the new one is asked for, so Notification
    // can clear the pointer when the present component is removed.
    if (fPopupComponent)
        fPopupComponent->RemoveFreeNotification(this);
    fPopupComponent = Value;
    if (Value)
        Value->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == fPopupComponent)
        fPopupComponent = nullptr;
}

void TPopupMenu::DoPopup(TObject* Sender) {
    if (OnPopup)
        OnPopup(Sender);
}

// The form of the control the menu opens for owns it, so the menu closes as usual when that form is left.
HWND TPopupMenu::OwnerWindow() const {
    // Falls back to the hidden window when the component is not a control, has no parent form, or
    // its form has no window yet.
    if (auto* Control = As<TControl>(fPopupComponent))
        if (TCustomForm* Form = GetParentForm(Control); Form && Form->HandleAllocated())
            return Form->Handle();
    return HiddenMenuOwner();
}

void TPopupMenu::Popup(int X, int Y) {
    // The point is set before OnPopup so a handler can read it, and the native menu is built
    // afterwards so that changes the handler makes to the items show.
    SetPopupPoint({X, Y});
    DoPopup(this);
    unsigned Chosen;
    {
        // The block destroys the native menu before the chosen item is clicked, so the handler
        // runs with this menu already gone.
        TNativeMenu Menu;
        AppendItems(Menu.Handle(), Items());
        // With no visible item there is nothing to track.
        if (::GetMenuItemCount(Menu.Handle()) == 0)
            return;
        // Indexed by TPopupAlignment, so the order must stay left, right, center.
        static constexpr UINT AlignmentFlags[] = {TPM_LEFTALIGN, TPM_RIGHTALIGN, TPM_CENTERALIGN};
        // TPM_RETURNCMD makes the call return the chosen identifier, or 0 when the user cancels,
        // instead of posting WM_COMMAND to the owner window.
        const UINT Flags = TPM_RETURNCMD | TPM_NONOTIFY | AlignmentFlags[fAlignment] |
                           (fTrackButton == tbRightButton ? TPM_RIGHTBUTTON : TPM_LEFTBUTTON);
        Chosen = static_cast<unsigned>(::TrackPopupMenu(Menu.Handle(), Flags, X, Y, 0, OwnerWindow(), nullptr));
    }
    if (Chosen == 0)
        return;
    // Looked up anew by identifier, so an item removed while the menu was open is simply not
    // found.
    if (TMenuItem* Item = Items()->FindCommand(Chosen))
        Item->Click();
}

void TPopupMenu::Dispatch(TMessage& Message) {
    if (Message.Msg == CM_POPUPSHORTCUT) {
        // Repacked as a key message because IsShortCut reads the key and its data from the same
        // two parameters.
        TMessage Key{WM_KEYDOWN, Message.WParam, Message.LParam, 0};
        Message.Result = IsShortCut(Key);
        return;
    }
    if (Message.Msg != CM_POPUPMENU || !fAutoPopup) {
        inherited::Dispatch(Message);
        return;
    }
    // Set before Popup, since OwnerWindow picks the owning form from this component.
    SetPopupComponent(reinterpret_cast<TControl*>(Message.WParam));
    const TPoint At = detail::MousePos(Message.LParam);
    Popup(At.X, At.Y);
    // Reports the request as handled even when the user cancelled or the menu had nothing to show.
    Message.Result = 1;
}

QUILL_PUBLISHED(TPopupMenu, Property("Alignment", &TPopupMenu::Alignment, &TPopupMenu::SetAlignment),
                Property("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup),
                Property("OnPopup", &TPopupMenu::OnPopup),
                Property("TrackButton", &TPopupMenu::TrackButton, &TPopupMenu::SetTrackButton));
