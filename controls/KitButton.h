// The library's push button: hot tracking with its own font and hint colour while the mouse is over it, and a
// drop-down menu under it after a click. Also what both library buttons share.
#pragma once

#include "controls/KitComponentLink.h"
#include "platform/win/Menus.h"
#include "platform/win/StdCtrls.h"

#include <memory>

namespace detail {

// What a library button swaps while the mouse is over it: the application's hint colour and, with hot
// tracking, its font; Leave puts back exactly what Enter took.
class TKitHotState {
public:
    // False when the mouse was already over the control (nothing is swapped twice).
    bool Enter(TControl* Control, TColor HintColor, bool HotTrack, TFont* HotTrackFont);
    // False when the mouse was not over the control.
    bool Leave(TControl* Control);
    bool MouseOver() const noexcept { return fMouseOver; }

private:
    bool fMouseOver = false;
    TColor fSavedHintColor = clInfoBk;
    std::unique_ptr<TFont> fSavedFont;
};

// Pops Menu up under the control's bottom-left corner.
void PopupBelow(TControl* Control, TPopupMenu* Menu);

} // namespace detail

// What both library buttons add to the class library's button they derive from (TBase): a drop-down menu popped
// up under the button after a click, and, while the mouse is over it, the application's hint colour and, with
// HotTrack, the hot font.
template <class TBase> class TKitHotButton : public TBase {
public:
    explicit TKitHotButton(TComponent* AOwner) : TBase(AOwner), fHotTrackFont(std::make_unique<TFont>()) {}
    ~TKitHotButton() override { SetDropDownMenu(nullptr); }

    TPopupMenu* DropDownMenu() const noexcept { return fDropDownMenu; }
    void SetDropDownMenu(TPopupMenu* Value) { LinkComponent(this, fDropDownMenu, Value); }
    bool HotTrack() const noexcept { return fHotTrack; }
    void SetHotTrack(bool Value) noexcept { fHotTrack = Value; }
    TFont* HotTrackFont() const noexcept { return fHotTrackFont.get(); }
    void SetHotTrackFont(TFont* Value) { fHotTrackFont->Assign(Value); }
    TColor HintColor() const noexcept { return fHintColor; }
    void SetHintColor(TColor Value) noexcept { fHintColor = Value; }
    bool MouseOver() const noexcept { return fHot.MouseOver(); }

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TNotifyEvent OnParentColorChange;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TBase::Notification(AComponent, Operation);
        ForgetRemoved(Operation, AComponent, fDropDownMenu);
    }
    // Pops the drop-down menu (when there is one) up under the button; the mouse then counts as gone.
    void DropDown() {
        if (!fDropDownMenu)
            return;
        detail::PopupBelow(this, fDropDownMenu);
        this->Perform(CM_MOUSELEAVE);
    }
    // Swaps in the hot look; false when the mouse was over the button already.
    bool EnterHot() { return fHot.Enter(this, fHintColor, fHotTrack, fHotTrackFont.get()); }
    // Puts back what EnterHot took; false when the mouse was not over the button.
    bool LeaveHot() { return fHot.Leave(this); }
    void Raise(const TNotifyEvent& Event) {
        if (Event)
            Event(this);
    }

private:
    TPopupMenu* fDropDownMenu = nullptr;
    bool fHotTrack = false;
    std::unique_ptr<TFont> fHotTrackFont;
    TColor fHintColor = clInfoBk;
    detail::TKitHotState fHot;
};

class TKitButton : public TKitHotButton<TButton> {
    QUILL_CLASS(TKitButton, TButton)

public:
    explicit TKitButton(TComponent* AOwner);

    void Click() override;
    void WndProc(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
};
