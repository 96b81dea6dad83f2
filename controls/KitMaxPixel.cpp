// The pixel-width limit of a control's text.
#include "controls/KitMaxPixel.h"

#include "platform/core/Properties.h"
#include "platform/win/Controls.h"

// Holds a text to a width in pixels and reports changes of its settings. The setters and the
// handler on its own font end in Changed, which raises OnChange if one is set; Test reads the same
// settings and shortens the caller's string in place.
QUILL_PUBLISHED(TKitMaxPixel,
                Property("UseControlFont", &TKitMaxPixel::UseControlFont, &TKitMaxPixel::SetUseControlFont),
                Property("Length", &TKitMaxPixel::Length, &TKitMaxPixel::SetLength),
                Property("Font", &TKitMaxPixel::Font, &TKitMaxPixel::SetFont));

TKitMaxPixel::TKitMaxPixel(TWinControl* AControl) : fFont(std::make_unique<TFont>()), fControl(AControl) {
    fFont->OnChange = {this, &TKitMaxPixel::FontChanged};
}

TKitMaxPixel::~TKitMaxPixel() = default;

void TKitMaxPixel::Changed() {
    if (OnChange)
        OnChange(this);
}

void TKitMaxPixel::SetUseControlFont(bool Value) {
    if (Value == fUseControlFont)
        return;
    fUseControlFont = Value;
    Changed();
}

void TKitMaxPixel::SetLength(int Value) {
    if (Value == fLength)
        return;
    fLength = Value;
    Changed();
}

bool TKitMaxPixel::Test(AnsiString& Text, TFont* ControlFont) const {
    // A negative length means no limit, just as 0 does.
    if (fLength <= 0)
        return false;
    TControlCanvas Canvas;
    Canvas.SetControl(fControl);
    Canvas.Font()->Assign(fUseControlFont ? ControlFont : fFont.get());
    if (Canvas.TextWidth(Text) <= fLength)
        return false;
    ::MessageBeep(0);
    // The whole text is measured again after each character dropped; the test for empty keeps
    // pop_back off an empty string.
    while (!Text.empty() && Canvas.TextWidth(Text) > fLength)
        Text.pop_back();
    return true;
}
