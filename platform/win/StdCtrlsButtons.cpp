// Standard controls of the BUTTON class: push buttons with their default, cancel and modal-result roles, check
// boxes, radio buttons and group boxes.
#include "platform/win/NativeControlsDetail.h"
#include "platform/win/StdCtrls.h"

using detail::SendMsg;

namespace {

// CN_COMMAND carries the notification code in the high word of WParam. BN_CLICKED is 0, so the
// message test is essential: a different message with a small WParam would pass the second test
// alone.
bool IsClickNotification(const TMessage& Message) noexcept {
    return Message.Msg == CN_COMMAND && (Message.WParam >> 16) == BN_CLICKED;
}

} // namespace

// --- TButtonControl -----------------------------------------------------------------------------------------

TButtonControl::TButtonControl(TComponent* AOwner) : TWinControl(AOwner) {
    SetTabStop(true);
    SetControlStyle({csSetCaption, csDoubleClicks});
}

// Descendants call this first and then add their own BS_ type bits to the style built here.
void TButtonControl::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    CreateSubClass(Params, "BUTTON");
    if (TabStop())
        Params.Style |= WS_TABSTOP;
}

// --- TButton --------------------------------------------------------------------------------------------------

TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner) {
    SetBounds(Left(), Top(), 75, 25);
    SetControlStyle(ControlStyle() + TControlStyle{csOpaque});
}

void TButton::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    // The style follows fActive, not fDefault, so a window created again keeps the look the last
    // focus change gave it.
    Params.Style |= fActive ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

// With a window and a form, the form is told of a focus change that did not happen, so that the
// active button is worked out by the same rule as in Dispatch. Otherwise there is no focus to
// weigh and fActive simply takes Value.
void TButton::SetDefault(bool Value) {
    // Until the focus moves, the button marked Default is the one Enter clicks.
    fDefault = Value;
    TCustomForm* Form = GetParentForm(this);
    if (HandleAllocated() && Form)
        Form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<std::intptr_t>(Form->ActiveControl()));
    else
        fActive = Value;
}

// Owner drawing is itself one of the values under BS_TYPEMASK, so BM_SETSTYLE would replace it
// with a push button type; such a button is left as it is. The final TRUE asks for a repaint.
void TButton::SetButtonStyle(bool ADefault) {
    if (!HandleAllocated() || (::GetWindowLongA(fHandle, GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW)
        return;
    SendMsg(fHandle, BM_SETSTYLE, ADefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

// The form gets its modal result before the inherited click runs, so code run by that click finds
// it set and can still replace it.
void TButton::Click() {
    if (TCustomForm* Form = GetParentForm(this); Form && fModalResult != mrNone)
        Form->SetModalResult(fModalResult);
    inherited::Click();
}

void TButton::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CM_FOCUSCHANGED: {
        // The focused button acts as the default one; without a focused button the Default one does.
        auto* Focused = reinterpret_cast<TWinControl*>(Message.LParam);
        // With OK marked Default, focusing Cancel makes Cancel active and OK inactive; moving on
        // to an edit box makes OK active again, because its fDefault then counts.
        fActive = Is<TButton>(Focused) ? Focused == this : fDefault;
        SetButtonStyle(fActive);
        return;
    }
    // Enter goes to the active button and Escape to the cancel button, but only without Shift,
    // Ctrl or Alt and when the button can take the focus. Result 1 marks the key as used; in other
    // cases the inherited handling gets it.
    case CM_DIALOGKEY:
        if (((Message.WParam == VK_RETURN && fActive) || (Message.WParam == VK_ESCAPE && fCancel)) &&
            KeyDataToShiftState(Message.LParam).Empty() && CanFocus()) {
            Click();
            Message.Result = 1;
            return;
        }
        break;
    default:
        if (IsClickNotification(Message)) {
            Click();
            return;
        }
    }
    inherited::Dispatch(Message);
}

// --- Check marks ----------------------------------------------------------------------------------------------

TCheckControl::TCheckControl(TComponent* AOwner) : TButtonControl(AOwner) {}

void TCheckControl::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    if (fAlignment == taLeftJustify)
        Params.Style |= BS_LEFTTEXT;
}

// A new button window starts unchecked, so the mark held in fCheckMark is put back once the window
// exists.
void TCheckControl::CreateWnd() {
    inherited::CreateWnd();
    SendMsg(fHandle, BM_SETCHECK, fCheckMark);
}

// The mark must be read before the inherited call, while there is still a window to ask; CreateWnd
// restores it later.
void TCheckControl::DestroyWnd() {
    fCheckMark = CheckMark();
    inherited::DestroyWnd();
}

// While the window exists it holds the true mark, and fCheckMark answers only without one.
unsigned TCheckControl::CheckMark() {
    return HandleAllocated() ? static_cast<unsigned>(SendMsg(fHandle, BM_GETCHECK)) : fCheckMark;
}

// BM_SETCHECK sends no BN_CLICKED, so setting the mark here cannot come back as a click. Callers
// that want one call Click themselves.
void TCheckControl::SetCheckMark(unsigned Value) {
    fCheckMark = Value;
    if (HandleAllocated())
        SendMsg(fHandle, BM_SETCHECK, Value);
}

// BS_LEFTTEXT is applied in CreateParams, so a new side needs a new window; the mark survives
// through DestroyWnd and CreateWnd.
void TCheckControl::SetAlignment(TLeftRight Value) {
    detail::ChangeAndRecreate(*this, fAlignment, Value);
}

// --- TCustomCheckBox -------------------------------------------------------------------------------------------

TCustomCheckBox::TCustomCheckBox(TComponent* AOwner) : TCheckControl(AOwner) {
    SetBounds(Left(), Top(), 97, 17);
}

void TCustomCheckBox::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    // The control decides the next state itself (through AllowGrayed), so the system's automatic one is off.
    Params.Style |= BS_3STATE;
}

TCheckBoxState TCustomCheckBox::State() {
    switch (CheckMark()) {
    case BST_CHECKED:
        return cbChecked;
    case BST_INDETERMINATE:
        return cbGrayed;
    default:
        return cbUnchecked;
    }
}

void TCustomCheckBox::SetState(TCheckBoxState Value) {
    // Indexed by the state's value, so the order must follow TCheckBoxState.
    static constexpr unsigned Marks[] = {BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE};
    // Setting the state the box already has raises no click.
    if (State() == Value)
        return;
    SetCheckMark(Marks[Value]);
    if (!ComponentState().Contains(csLoading))
        Click();
}

// With AllowGrayed the cycle is unchecked, grayed, checked, unchecked; without it, unchecked and
// checked alternate. A box that was set to grayed in code still leaves that state for checked.
void TCustomCheckBox::Toggle() {
    switch (State()) {
    case cbUnchecked:
        SetState(fAllowGrayed ? cbGrayed : cbChecked);
        break;
    case cbChecked:
        SetState(cbUnchecked);
        break;
    case cbGrayed:
        SetState(cbChecked);
        break;
    }
}

void TCustomCheckBox::Dispatch(TMessage& Message) {
    // The notification stops here because SetState, reached through Toggle, already calls Click;
    // passing it on could raise a second one.
    if (IsClickNotification(Message)) {
        Toggle();
        return;
    }
    inherited::Dispatch(Message);
}

// --- TRadioButton ---------------------------------------------------------------------------------------------

TRadioButton::TRadioButton(TComponent* AOwner) : TCheckControl(AOwner) {
    SetBounds(Left(), Top(), 113, 17);
    // Undoes the tab stop set by TButtonControl: a radio button starts unchecked, and SetChecked
    // gives the stop to the checked one.
    SetTabStop(false);
}

void TRadioButton::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    Params.Style |= BS_RADIOBUTTON;
}

// Checking one button unchecks its siblings under the same parent. The tab stop moves along with
// the mark, both in the property and in the style of a live window.
void TRadioButton::SetChecked(bool Value) {
    if (Checked() == Value)
        return;
    SetCheckMark(Value ? BST_CHECKED : BST_UNCHECKED);
    SetTabStop(Value);
    if (HandleAllocated()) {
        ::SetWindowLongA(fHandle, GWL_STYLE,
                         (::GetWindowLongA(fHandle, GWL_STYLE) & ~WS_TABSTOP) | (Value ? WS_TABSTOP : 0));
    }
    // Unchecking ends here, with no click and no look at the siblings. This also keeps the loop
    // below from recursing further: each sibling it unchecks returns at this point.
    if (!Value)
        return;
    if (TWinControl* Group = Parent())
        for (int I = 0; I < Group->ControlCount(); ++I)
            if (auto* Sibling = As<TRadioButton>(Group->Controls(I)); Sibling && Sibling != this)
                Sibling->SetChecked(false);
    if (!ComponentState().Contains(csLoading))
        Click();
}

void TRadioButton::Dispatch(TMessage& Message) {
    // A click on a button that is already checked changes nothing, since SetChecked returns early
    // and Click is not called.
    if (IsClickNotification(Message)) {
        SetChecked(true);
        return;
    }
    if (Message.Msg == CN_COMMAND && (Message.WParam >> 16) == BN_DOUBLECLICKED) {
        DblClick();
        return;
    }
    inherited::Dispatch(Message);
}

// --- TGroupBox ------------------------------------------------------------------------------------------------

TGroupBox::TGroupBox(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(Left(), Top(), 185, 105);
    SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csReplicatable});
}

void TGroupBox::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    CreateSubClass(Params, "BUTTON");
    Params.Style |= BS_GROUPBOX;
}

// With a font line height of 13, a rectangle of 0, 0, 185, 105 becomes 2, 15, 183, 103: the top
// loses the caption line as well as the 2 pixels of frame.
void TGroupBox::AdjustClientRect(TRect& Rect) {
    // Children keep clear of the caption line and the frame.
    Rect.Top += detail::FontLineHeight(Font());
    Rect.Left += 2;
    Rect.Top += 2;
    Rect.Right -= 2;
    Rect.Bottom -= 2;
}

void TGroupBox::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    // The system's group box reports itself as transparent to the mouse, which would send mouse
    // messages to the window beneath; HTCLIENT keeps them here.
    case WM_NCHITTEST:
        Message.Result = HTCLIENT;
        return;
    case WM_ERASEBKGND: {
        // The system's group box draws only its frame and caption and erases nothing, and its parent clips it
        // out: without this the inside would show whatever the screen held there.
        RECT Client{};
        ::GetClientRect(fHandle, &Client);
        ::FillRect(reinterpret_cast<HDC>(Message.WParam), &Client, Brush()->Handle());
        // A nonzero result tells the system that the background has been erased.
        Message.Result = 1;
        return;
    }
    }
    inherited::Dispatch(Message);
}

QUILL_PUBLISHED(TButton, Property("Cancel", &TButton::Cancel, &TButton::SetCancel),
                Property("Caption", &TControl::Caption, &TControl::SetCaption),
                Property("Default", &TButton::Default, &TButton::SetDefault),
                Property("ModalResult", &TButton::ModalResult, &TButton::SetModalResult, "TModalResult"),
                Property("OnClick", &TControl::OnClick));
QUILL_PUBLISHED(TCheckBox, Property("Alignment", &TCheckControl::Alignment, &TCheckControl::SetAlignment),
                Property("AllowGrayed", &TCustomCheckBox::AllowGrayed, &TCustomCheckBox::SetAllowGrayed),
                Property("Caption", &TControl::Caption, &TControl::SetCaption),
                Property("Checked", &TCustomCheckBox::Checked, &TCustomCheckBox::SetChecked),
                Property("State", &TCustomCheckBox::State, &TCustomCheckBox::SetState),
                Property("OnClick", &TControl::OnClick));
// Checked is written through SetChecked, so setting it by property also unchecks the siblings and
// moves the tab stop.
QUILL_PUBLISHED(TRadioButton, Property("Alignment", &TCheckControl::Alignment, &TCheckControl::SetAlignment),
                Property("Caption", &TControl::Caption, &TControl::SetCaption),
                Property("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked),
                Property("OnClick", &TControl::OnClick), Property("OnDblClick", &TControl::OnDblClick));
QUILL_PUBLISHED(TGroupBox, Property("Caption", &TControl::Caption, &TControl::SetCaption));
