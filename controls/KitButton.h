// The library's push button: hot tracking with its own font and hint colour while the mouse is over it, and a
// drop-down menu under it after a click. Also the hot-tracking state both library buttons share.
#pragma once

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

class TKitButton : public TButton {
    QUILL_CLASS(TKitButton, TButton)

public:
    explicit TKitButton(TComponent* AOwner);
    ~TKitButton() override;

    TPopupMenu* DropDownMenu() const noexcept { return fDropDownMenu; }
    void SetDropDownMenu(TPopupMenu* Value);
    bool HotTrack() const noexcept { return fHotTrack; }
    void SetHotTrack(bool Value) noexcept { fHotTrack = Value; }
    TFont* HotTrackFont() const noexcept { return fHotTrackFont.get(); }
    void SetHotTrackFont(TFont* Value) { fHotTrackFont->Assign(Value); }
    TColor HintColor() const noexcept { return fHintColor; }
    void SetHintColor(TColor Value) noexcept { fHintColor = Value; }
    bool MouseOver() const noexcept { return fHot.MouseOver(); }

    void Click() override;
    void WndProc(TMessage& Message) override;

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TNotifyEvent OnParentColorChange;

protected:
    void CreateParams(TCreateParams& Params) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TPopupMenu* fDropDownMenu = nullptr;
    bool fHotTrack = false;
    std::unique_ptr<TFont> fHotTrackFont;
    TColor fHintColor = clInfoBk;
    detail::TKitHotState fHot;
};
