// The library's push button and the hot-tracking state of the library buttons.
#include "controls/KitButton.h"

#include "platform/win/Forms.h"

namespace detail {

// Swaps a button's hot look in and out as the mouse enters and leaves, and opens its menu after a
// click. The enter and leave messages reach WndProc, which lets the base class handle them first,
// then changes the hot state and raises the event. The hint colour belongs to the whole
// application, so each enter must be paired with a leave to give it back.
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
    // A saved font exists only if Enter swapped one, so changing HotTrack while the mouse is over
    // the button cannot upset the restoring.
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

TKitButton::TKitButton(TComponent* AOwner) : TKitHotButton(AOwner) {
    SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls});
}

void TKitButton::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    Params.Style |= BS_MULTILINE;
}

void TKitButton::Click() {
    inherited::Click();
    // Comes after the inherited click, so the menu opens once the ordinary click handling is done.
    DropDown();
}

void TKitButton::WndProc(TMessage& Message) {
    inherited::WndProc(Message);
    switch (Message.Msg) {
    case CM_MOUSEENTER:
        if (ComponentState().Contains(csDesigning))
            return;
        EnterHot();
        Raise(OnMouseEnter);
        return;
    case CM_MOUSELEAVE:
        LeaveHot();
        Raise(OnMouseLeave);
        return;
    case CM_PARENTCOLORCHANGED:
        Raise(OnParentColorChange);
        return;
    default:
        return;
    }
}
