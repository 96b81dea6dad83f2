// The library's speed button.
#include "controls/KitSpeedButton.h"

#include "platform/win/Forms.h"

TKitSpeedButton::TKitSpeedButton(TComponent* AOwner) : TKitHotButton(AOwner), fHotGlyph(std::make_unique<TBitmap>()) {}

TKitSpeedButton::~TKitSpeedButton() = default;

void TKitSpeedButton::SetHotGlyph(TBitmap* Value) {
    // A null value empties the hot glyph, which Entered takes as having nothing to swap in.
    if (Value)
        fHotGlyph->Assign(Value);
    else
        fHotGlyph->SetSize(0, 0);
}

void TKitSpeedButton::Click() {
    inherited::Click();
    // Read after the inherited click, so a click handler can still change it. A nonzero result
    // goes to the form and the menu stays closed.
    if (fModalResult != 0) {
        if (TCustomForm* Form = GetParentForm(this))
            Form->SetModalResult(fModalResult);
        return;
    }
    DropDown();
}

void TKitSpeedButton::Entered() {
    if (ComponentState().Contains(csDesigning))
        return;
    // The normal glyph is copied before the hot one replaces it. Skipping this while MouseOver
    // holds keeps a repeated enter message from saving the hot glyph as the normal one.
    if (!MouseOver() && !fHotGlyph->Empty()) {
        fSavedGlyph = std::make_unique<TBitmap>();
        fSavedGlyph->Assign(Glyph());
        SetGlyph(fHotGlyph.get());
    }
    EnterHot();
    Raise(OnMouseEnter);
}

void TKitSpeedButton::Left() {
    // A null fSavedGlyph means that no swap took place.
    if (LeaveHot() && fSavedGlyph) {
        SetGlyph(fSavedGlyph.get());
        fSavedGlyph.reset();
    }
    if (!ComponentState().Contains(csDesigning))
        Raise(OnMouseLeave);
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
        Raise(OnParentColorChange);
        break;
    default:
        break;
    }
}
