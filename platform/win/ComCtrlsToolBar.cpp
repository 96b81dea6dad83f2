// Common controls: the tool bar and its buttons, which are windowless children that the tool bar shows as its
// own buttons.
#include "platform/core/Exceptions.h"
#include "platform/win/ComCtrls.h"
#include "platform/win/ControlsDetail.h"
#include "platform/win/NativeControlsDetail.h"

#include <algorithm>

using detail::SendMsg;

namespace {

// The width of a separator between buttons.
constexpr int SeparatorWidth = 8;

} // namespace

// --- TToolButton ------------------------------------------------------------------------------------------

TToolButton::TToolButton(TComponent* AOwner) : TGraphicControl(AOwner) {
    // A provisional size: once the tool bar has a window, PlaceButtons replaces it with the
    // rectangle the system gives the button.
    SetBounds(Left(), Top(), 23, 22);
}

TToolBar* TToolButton::ToolBar() const noexcept {
    return As<TToolBar>(Parent());
}

void TToolButton::Changed() {
    if (TToolBar* Bar = ToolBar())
        Bar->UpdateButton(this);
}

void TToolButton::SetStyle(TToolButtonStyle Value) {
    if (fStyle == Value)
        return;
    fStyle = Value;
    Changed();
}

void TToolButton::SetImageIndex(int Value) {
    if (fImageIndex == Value)
        return;
    fImageIndex = Value;
    Changed();
}

void TToolButton::SetGrouped(bool Value) {
    if (fGrouped == Value)
        return;
    fGrouped = Value;
    Changed();
}

// A click on a check button changes the state in the window without touching fDown, so the window
// is asked while it exists. The field serves before that and between two windows.
bool TToolButton::Down() const {
    TToolBar* Bar = ToolBar();
    if (Bar && Bar->HandleAllocated())
        return SendMsg(Bar->fHandle, TB_ISBUTTONCHECKED, static_cast<std::uintptr_t>(fCommand)) != 0;
    return fDown;
}

void TToolButton::SetDown(bool Value) {
    fDown = Value;
    if (TToolBar* Bar = ToolBar(); Bar && Bar->HandleAllocated())
        SendMsg(Bar->fHandle, TB_CHECKBUTTON, static_cast<std::uintptr_t>(fCommand), MAKELPARAM(Value, 0));
}

// Gives -1 without a tool bar, and also when the tool bar does not list the button. UpdateButton
// relies on the latter to ignore changes to a button that has not been added yet.
int TToolButton::Index() const {
    TToolBar* Bar = ToolBar();
    if (!Bar)
        return -1;
    auto Found = std::find(Bar->fButtons.begin(), Bar->fButtons.end(), this);
    return Found == Bar->fButtons.end() ? -1 : static_cast<int>(Found - Bar->fButtons.begin());
}

void TToolButton::Click() {
    inherited::Click();
}

void TToolButton::Dispatch(TMessage& Message) {
    // The inherited handling runs first, so that the caption, enabled state and visibility are
    // settled before Changed makes the button again from them.
    inherited::Dispatch(Message);
    switch (Message.Msg) {
    case CM_TEXTCHANGED:
    case CM_ENABLEDCHANGED:
    case CM_VISIBLECHANGED:
        Changed();
        break;
    }
}

// --- TToolBar ----------------------------------------------------------------------------------------------

TToolBar::TToolBar(TComponent* AOwner)
    : TWinControl(AOwner),
      fImages(std::make_unique<detail::TImageListLink>(*this, TNotifyEvent{this, &TToolBar::ImageListChange})) {
    SetBounds(Left(), Top(), 150, 29);
    SetAlign(alTop);
    SetControlStyle({csAcceptsControls, csDoubleClicks});
}

TToolBar::~TToolBar() = default;

TToolButton* TToolBar::Buttons(int Index) const {
    if (Index < 0 || Index >= ButtonCount())
        throw EListError(Format(detail::SListIndexError, {Index}));
    return fButtons[static_cast<std::size_t>(Index)];
}

void TToolBar::CreateParams(TCreateParams& Params) {
    InitCommonControlClasses();
    inherited::CreateParams(Params);
    CreateSubClass(Params, TOOLBARCLASSNAMEA);
    // These styles stop the system from placing and sizing the bar itself, which leaves its bounds
    // to the control's own alignment.
    Params.Style |= CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER;
    if (fFlat)
        Params.Style |= TBSTYLE_FLAT;
    if (fList)
        Params.Style |= TBSTYLE_LIST;
    if (fWrapable)
        Params.Style |= TBSTYLE_WRAPABLE;
}

void TToolBar::CreateWnd() {
    inherited::CreateWnd();
    // The system needs the size of TBBUTTON before the first button is inserted. The image size,
    // set in ApplyImages, must likewise be known before buttons are added.
    SendMsg(fHandle, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    ApplyImages();
    SendMsg(fHandle, TB_SETBUTTONSIZE, 0, MAKELPARAM(fButtonWidth, fButtonHeight));
    for (int I = 0; I < ButtonCount(); ++I)
        InsertInWindow(I);
    PlaceButtons();
}

void TToolBar::DestroyWnd() {
    if (!ComponentState().Contains(csDestroying))
        for (TToolButton* Button : fButtons)
            Button->fDown = Button->Down();
    inherited::DestroyWnd();
}

void TToolBar::InsertInWindow(int Index) {
    TToolButton* Button = fButtons[static_cast<std::size_t>(Index)];
    const AnsiString Caption = Button->Caption();
    // Indexed by the button's style, so the order must follow TToolButtonStyle. The last two
    // entries are the same: separators and dividers look alike to the system.
    static constexpr BYTE Styles[] = {BTNS_BUTTON, BTNS_CHECK, BTNS_DROPDOWN, BTNS_SEP, BTNS_SEP};
    TBBUTTON Info{};
    const bool Separator = Button->fStyle == tbsSeparator || Button->fStyle == tbsDivider;
    // For a separator the system reads this field as a width in pixels, not as an image index. A
    // button gets an image only if there is a list and its index is not negative.
    Info.iBitmap = Separator                                     ? SeparatorWidth
                   : fImages->List() && Button->fImageIndex >= 0 ? Button->fImageIndex
                                                                 : I_IMAGENONE;
    Info.idCommand = Button->fCommand;
    Info.fsState = static_cast<BYTE>((Button->Enabled() ? TBSTATE_ENABLED : 0) |
                                     (Button->Visible() ? 0 : TBSTATE_HIDDEN) | (Button->fDown ? TBSTATE_CHECKED : 0));
    Info.fsStyle = static_cast<BYTE>(Styles[Button->fStyle] | (Button->fGrouped ? BTNS_GROUP : 0));
    // The pointer refers to the local Caption, which must live until the message below has
    // returned. The value -1 stands for no text.
    Info.iString = fShowCaptions && !Separator ? reinterpret_cast<INT_PTR>(Caption.c_str()) : -1;
    if (!SendMsg(fHandle, TB_INSERTBUTTONA, static_cast<std::uintptr_t>(Index), reinterpret_cast<std::intptr_t>(&Info)))
        throw EOutOfResources("Unable to insert a tool button");
}

void TToolBar::AddButton(TToolButton* Button) {
    // The number ties the button to its window counterpart for good: it stays the same when
    // positions shift or the button is made again, and the counter only goes up, so a removed
    // button's number is not handed out next.
    Button->fCommand = fNextCommand++;
    fButtons.push_back(Button);
    if (HandleAllocated()) {
        InsertInWindow(ButtonCount() - 1);
        PlaceButtons();
    }
}

void TToolBar::RemoveButton(TToolButton* Button) {
    // Called while the button may be going away: only its address is used.
    auto Found = std::find(fButtons.begin(), fButtons.end(), Button);
    if (Found == fButtons.end())
        return;
    if (HandleAllocated())
        SendMsg(fHandle, TB_DELETEBUTTON, static_cast<std::uintptr_t>(Found - fButtons.begin()));
    fButtons.erase(Found);
    PlaceButtons();
}

void TToolBar::UpdateButton(TToolButton* Button) {
    const int Index = Button->Index();
    if (!HandleAllocated() || Index < 0)
        return;
    // A button changes kind (button, check, separator) only by being made again.
    Button->fDown = Button->Down();
    SendMsg(fHandle, TB_DELETEBUTTON, static_cast<std::uintptr_t>(Index));
    InsertInWindow(Index);
    PlaceButtons();
}

void TToolBar::PlaceButtons() {
    if (!HandleAllocated())
        return;
    for (int I = 0; I < ButtonCount(); ++I) {
        RECT R{};
        // The rectangle is requested by position, so fButtons and the window must have the same
        // order. A failure, as for a hidden button, gives the button empty bounds.
        if (!SendMsg(fHandle, TB_GETITEMRECT, static_cast<std::uintptr_t>(I), reinterpret_cast<std::intptr_t>(&R)))
            R = {};
        fButtons[static_cast<std::size_t>(I)]->PlaceBounds(R.left, R.top, R.right - R.left, R.bottom - R.top);
    }
}

TToolButton* TToolBar::FindButton(int Command) const {
    auto Found = std::find_if(fButtons.begin(), fButtons.end(),
                              [Command](TToolButton* Button) { return Button->fCommand == Command; });
    return Found == fButtons.end() ? nullptr : *Found;
}

void TToolBar::SetFlat(bool Value) {
    detail::ChangeAndRecreate(*this, fFlat, Value);
}

void TToolBar::SetShowCaptions(bool Value) {
    detail::ChangeAndRecreate(*this, fShowCaptions, Value);
}

void TToolBar::SetList(bool Value) {
    detail::ChangeAndRecreate(*this, fList, Value);
}

void TToolBar::SetWrapable(bool Value) {
    detail::ChangeAndRecreate(*this, fWrapable, Value);
}

void TToolBar::SetButtonWidth(int Value) {
    fButtonWidth = Value;
    if (HandleAllocated()) {
        SendMsg(fHandle, TB_SETBUTTONSIZE, 0, MAKELPARAM(fButtonWidth, fButtonHeight));
        PlaceButtons();
    }
}

void TToolBar::SetButtonHeight(int Value) {
    fButtonHeight = Value;
    // Sends both dimensions, since SetButtonWidth passes the new fButtonHeight along with the
    // unchanged width.
    SetButtonWidth(fButtonWidth);
}

TCustomImageList* TToolBar::Images() const noexcept {
    return fImages->List();
}

void TToolBar::SetImages(TCustomImageList* Value) {
    // The buttons' image indexes are meaningful only with a list.
    if (fImages->Set(Value))
        RecreateWnd();
}

void TToolBar::ApplyImages() {
    TCustomImageList* List = fImages->List();
    if (!HandleAllocated() || !List)
        return;
    SendMsg(fHandle, TB_SETBITMAPSIZE, 0, MAKELPARAM(List->Width(), List->Height()));
    SendMsg(fHandle, TB_SETIMAGELIST, 0, reinterpret_cast<std::intptr_t>(List->Handle()));
}

void TToolBar::ImageListChange(TObject*) {
    ApplyImages();
    Invalidate();
}

void TToolBar::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    // The images of buttons already inserted depend on whether there is a list, so losing it means
    // building them all again.
    if (Operation == opRemove && fImages->Forget(AComponent))
        RecreateWnd();
}

void TToolBar::WndProc(TMessage& Message) {
    // The mouse over a button is the tool bar's, not the windowless button's: the system presses the button.
    if (Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST && !detail::DragActive()) {
        // Calls the base class version directly, passing over TWinControl's own handling of mouse
        // messages. During a drag the inherited route is used instead.
        TControl::WndProc(Message);
        return;
    }
    inherited::WndProc(Message);
}

void TToolBar::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CN_COMMAND:
        // The low word of WParam is the command number, the high word a notification code:
        // 0x00010005 leads to the button whose fCommand is 5. An unknown number is ignored.
        if (TToolButton* Button = FindButton(static_cast<int>(Message.WParam & 0xFFFF)))
            Button->Click();
        return;
    case CM_CONTROLLISTCHANGE:
        // A nonzero LParam means that a child was added, zero that it was removed. Children that
        // are not tool buttons are not added, and removing one changes nothing because
        // RemoveButton does not find its address.
        if (auto* Button = As<TToolButton>(reinterpret_cast<TControl*>(Message.WParam)); Button && Message.LParam)
            AddButton(Button);
        else if (!Message.LParam)
            RemoveButton(reinterpret_cast<TToolButton*>(Message.WParam));
        return;
    case WM_SIZE:
        inherited::Dispatch(Message);
        // Wrapping can move buttons when the width changes, so their bounds are read again after
        // the system has laid out the bar.
        PlaceButtons();
        return;
    default:
        inherited::Dispatch(Message);
    }
}

QUILL_PUBLISHED(TToolBar, Property("ButtonHeight", &TToolBar::ButtonHeight, &TToolBar::SetButtonHeight),
                Property("ButtonWidth", &TToolBar::ButtonWidth, &TToolBar::SetButtonWidth),
                Property("Flat", &TToolBar::Flat, &TToolBar::SetFlat),
                Property("Images", &TToolBar::Images, &TToolBar::SetImages),
                Property("List", &TToolBar::List, &TToolBar::SetList),
                Property("ShowCaptions", &TToolBar::ShowCaptions, &TToolBar::SetShowCaptions),
                Property("Wrapable", &TToolBar::Wrapable, &TToolBar::SetWrapable));
// Down is read through its method, so it gives the state shown in the window and not a stale
// field.
QUILL_PUBLISHED(TToolButton, Property("Caption", &TControl::Caption, &TControl::SetCaption),
                Property("Down", &TToolButton::Down, &TToolButton::SetDown),
                Property("Grouped", &TToolButton::Grouped, &TToolButton::SetGrouped),
                Property("ImageIndex", &TToolButton::ImageIndex, &TToolButton::SetImageIndex),
                Property("Style", &TToolButton::Style, &TToolButton::SetStyle),
                Property("OnClick", &TControl::OnClick));
