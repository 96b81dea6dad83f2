// The library's speed button.
#include "controls/KitSpeedButton.h"

#include "controls/KitComponentLink.h"
#include "platform/win/Forms.h"

TKitSpeedButton::TKitSpeedButton(TComponent* AOwner)
    : TSpeedButton(AOwner), fHotTrackFont(std::make_unique<TFont>()), fHotGlyph(std::make_unique<TBitmap>()) {}

TKitSpeedButton::~TKitSpeedButton() {
    SetDropDownMenu(nullptr);
}

void TKitSpeedButton::SetHotGlyph(TBitmap* Value) {
    if (Value)
        fHotGlyph->Assign(Value);
    else
        fHotGlyph->SetSize(0, 0);
}

void TKitSpeedButton::SetDropDownMenu(TPopupMenu* Value) {
    LinkComponent(this, fDropDownMenu, Value);
}

void TKitSpeedButton::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == fDropDownMenu)
        fDropDownMenu = nullptr;
}

void TKitSpeedButton::Click() {
    inherited::Click();
    if (fModalResult != 0) {
        if (TCustomForm* Form = GetParentForm(this))
            Form->SetModalResult(fModalResult);
        return;
    }
    if (fDropDownMenu) {
        detail::PopupBelow(this, fDropDownMenu);
        Perform(CM_MOUSELEAVE);
    }
}

void TKitSpeedButton::Entered() {
    if (ComponentState().Contains(csDesigning))
        return;
    const bool WasOver = fHot.MouseOver();
    if (!WasOver && !fHotGlyph->Empty()) {
        fSavedGlyph = std::make_unique<TBitmap>();
        fSavedGlyph->Assign(Glyph());
        SetGlyph(fHotGlyph.get());
    }
    fHot.Enter(this, fHintColor, fHotTrack, fHotTrackFont.get());
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TKitSpeedButton::Left() {
    if (fHot.Leave(this) && fSavedGlyph) {
        SetGlyph(fSavedGlyph.get());
        fSavedGlyph.reset();
    }
    if (!ComponentState().Contains(csDesigning) && OnMouseLeave)
        OnMouseLeave(this);
}

void TKitSpeedButton::WndProc(TMessage& Message) {
    inherited::WndProc(Message);
    switch (Message.Msg) {
    case CM_MOUSEENTER:
        Entered();
        break;
    case CM_MOUSELEAVE:
        Left();
        break;
    case CM_PARENTCOLORCHANGED:
        if (OnParentColorChange)
            OnParentColorChange(this);
        break;
    default:
        break;
    }
}
