// A colour and its HTML form ("FF0000" for red), kept describing the same colour.
#pragma once

#include "platform/core/Colors.h"
#include "support/KitComponent.h"

class TKitRgbToHtml : public TKitComponent {
    QUILL_CLASS(TKitRgbToHtml, TKitComponent)

public:
    explicit TKitRgbToHtml(TComponent* AOwner) : TKitComponent(AOwner) {}

    TColor RgbColor() const noexcept { return fRgbColor; }
    // A system colour is written in the value it has now.
    void SetRgbColor(TColor Value);
    const AnsiString& HtmlColor() const noexcept { return fHtmlColor; }
    // Only six hexadecimal digits (red, green, blue) are taken; any other text changes nothing.
    void SetHtmlColor(const AnsiString& Value);

private:
    TColor fRgbColor = clBlack;
    AnsiString fHtmlColor = "000000";
};
