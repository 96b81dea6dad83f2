// The library's push button and the hot-tracking state of the library buttons.
#include "controls/KitButton.h"

#include "controls/KitComponentLink.h"
#include "platform/win/Forms.h"

namespace detail {

bool TKitHotState::Enter(TControl* Control, TColor HintColor, bool HotTrack, TFont* HotTrackFont) {
    if (fMouseOver)
        return false;
    fSavedHintColor = Application->HintColor();
    Application->SetHintColor(HintColor);
    if (HotTrack) {
        fSavedFont = std::make_unique<TFont>();
        fSavedFont->Assign(Control->Font());
        Control->Font()->Assign(HotTrackFont);
    }
    fMouseOver = true;
    return true;
}

bool TKitHotState::Leave(TControl* Control) {
    if (!fMouseOver)
        return false;
    Application->SetHintColor(fSavedHintColor);
    if (fSavedFont) {
        Control->Font()->Assign(fSavedFont.get());
        fSavedFont.reset();
    }
    fMouseOver = false;
    return true;
}

void PopupBelow(TControl* Control, TPopupMenu* Menu) {
    const TPoint P = Control->ClientToScreen({0, Control->Height()});
    Menu->Popup(P.X, P.Y);
}

} // namespace detail

TKitButton::TKitButton(TComponent* AOwner) : TButton(AOwner), fHotTrackFont(std::make_unique<TFont>()) {
    SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls});
}

TKitButton::~TKitButton() {
    SetDropDownMenu(nullptr);
}

void TKitButton::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    Params.Style |= BS_MULTILINE;
}

void TKitButton::SetDropDownMenu(TPopupMenu* Value) {
    LinkComponent(this, fDropDownMenu, Value);
}

void TKitButton::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == fDropDownMenu)
        fDropDownMenu = nullptr;
}

void TKitButton::Click() {
    inherited::Click();
    if (fDropDownMenu) {
        detail::PopupBelow(this, fDropDownMenu);
        Perform(CM_MOUSELEAVE);
    }
}

void TKitButton::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case CM_MOUSEENTER:
        inherited::WndProc(Message);
        if (ComponentState().Contains(csDesigning))
            return;
        fHot.Enter(this, fHintColor, fHotTrack, fHotTrackFont.get());
        if (OnMouseEnter)
            OnMouseEnter(this);
        return;
    case CM_MOUSELEAVE:
        inherited::WndProc(Message);
        fHot.Leave(this);
        if (OnMouseLeave)
            OnMouseLeave(this);
        return;
    case CM_PARENTCOLORCHANGED:
        inherited::WndProc(Message);
        if (OnParentColorChange)
            OnParentColorChange(this);
        return;
    default:
        inherited::WndProc(Message);
    }
}
