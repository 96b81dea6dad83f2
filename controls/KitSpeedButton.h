// The library's speed button: hot tracking with its own font, glyph and hint colour while the mouse is over
// it, a modal result for its form, and a drop-down menu under it after a click.
#pragma once

#include "controls/KitButton.h"
#include "platform/win/Buttons.h"

class TKitSpeedButton : public TSpeedButton {
    QUILL_CLASS(TKitSpeedButton, TSpeedButton)

public:
    explicit TKitSpeedButton(TComponent* AOwner);
    ~TKitSpeedButton() override;

    TPopupMenu* DropDownMenu() const noexcept { return fDropDownMenu; }
    void SetDropDownMenu(TPopupMenu* Value);
    bool HotTrack() const noexcept { return fHotTrack; }
    void SetHotTrack(bool Value) noexcept { fHotTrack = Value; }
    TFont* HotTrackFont() const noexcept { return fHotTrackFont.get(); }
    void SetHotTrackFont(TFont* Value) { fHotTrackFont->Assign(Value); }
    TColor HintColor() const noexcept { return fHintColor; }
    void SetHintColor(TColor Value) noexcept { fHintColor = Value; }
    // Shown instead of Glyph while the mouse is over the button; an empty one changes nothing.
    TBitmap* HotGlyph() const noexcept { return fHotGlyph.get(); }
    void SetHotGlyph(TBitmap* Value);
    int ModalResult() const noexcept { return fModalResult; }
    void SetModalResult(int Value) noexcept { fModalResult = Value; }
    bool MouseOver() const noexcept { return fHot.MouseOver(); }

    void Click() override;
    void WndProc(TMessage& Message) override;

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TNotifyEvent OnParentColorChange;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    void Entered();
    void Left();

    TPopupMenu* fDropDownMenu = nullptr;
    bool fHotTrack = false;
    std::unique_ptr<TFont> fHotTrackFont;
    TColor fHintColor = clInfoBk;
    std::unique_ptr<TBitmap> fHotGlyph;
    std::unique_ptr<TBitmap> fSavedGlyph;
    int fModalResult = 0;
    detail::TKitHotState fHot;
};
