// The library's speed button: hot tracking with its own font, glyph and hint colour while the mouse is over
// it, a modal result for its form, and a drop-down menu under it after a click.
#pragma once

#include "controls/KitButton.h"
#include "platform/win/Buttons.h"

class TKitSpeedButton : public TKitHotButton<TSpeedButton> {
    QUILL_CLASS(TKitSpeedButton, TSpeedButton)

public:
    explicit TKitSpeedButton(TComponent* AOwner);
    ~TKitSpeedButton() override;

    // Shown instead of Glyph while the mouse is over the button; an empty one changes nothing.
    TBitmap* HotGlyph() const noexcept { return fHotGlyph.get(); }
    void SetHotGlyph(TBitmap* Value);
    int ModalResult() const noexcept { return fModalResult; }
    void SetModalResult(int Value) noexcept { fModalResult = Value; }

    void Click() override;
    void WndProc(TMessage& Message) override;

private:
    void Entered();
    void Left();

    std::unique_ptr<TBitmap> fHotGlyph;
    std::unique_ptr<TBitmap> fSavedGlyph;
    int fModalResult = 0;
};
