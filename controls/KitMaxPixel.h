// The pixel-width limit of a control's text: TKitMaxPixel cuts a text from its end, with a beep, until it is no
// wider than Length pixels in the control's font (or a font of its own).
#pragma once

#include "platform/win/Graphics.h"

#include <memory>

class TWinControl;

class TKitMaxPixel : public TPersistent {
    QUILL_CLASS(TKitMaxPixel, TPersistent)

public:
    explicit TKitMaxPixel(TWinControl* AControl);
    ~TKitMaxPixel() override;

    // Each writer raises OnChange when the value changes; so does a change of Font.
    bool UseControlFont() const noexcept { return fUseControlFont; }
    void SetUseControlFont(bool Value);
    // The widest text allowed, in pixels; 0 sets no limit.
    int Length() const noexcept { return fLength; }
    void SetLength(int Value);
    TFont* Font() const noexcept { return fFont.get(); }
    void SetFont(TFont* Value) { fFont->Assign(Value); }

    // Text cut from its end until it fits (or is empty), measured on the control's window in ControlFont or in
    // Font; a beep tells that it was cut. True when it was cut.
    bool Test(AnsiString& Text, TFont* ControlFont) const;

    TNotifyEvent OnChange;

private:
    void Changed();
    void FontChanged(TObject*) { Changed(); }

    bool fUseControlFont = true;
    int fLength = 0;
    std::unique_ptr<TFont> fFont;
    TWinControl* fControl;
};
