// Colours in their HTML form.
#include "support/KitRgbToHtml.h"

#include "platform/core/Format.h"
#include "platform/core/Properties.h"
#include "platform/core/Strings.h"

// Each setter converts its value and writes both fields itself, without calling the other, so a
// system colour stays as given in fRgbColor while fHtmlColor holds its resolved digits.
void TKitRgbToHtml::SetRgbColor(TColor Value) {
    fRgbColor = Value;
    const TColor Rgb = ColorToRGB(Value);
    fHtmlColor = Format("%.2x%.2x%.2x", {static_cast<int>(Rgb & 0xFF), static_cast<int>((Rgb >> 8) & 0xFF),
                                         static_cast<int>((Rgb >> 16) & 0xFF)});
}

void TKitRgbToHtml::SetHtmlColor(const AnsiString& Value) {
    if (Value.size() != 6)
        return;
    int Channels[3];
    for (int I = 0; I < 3; ++I) {
        const int High = HexDigitValue(Value[2 * I]);
        const int Low = HexDigitValue(Value[2 * I + 1]);
        // Neither field is written yet, so a bad digit even in the last pair leaves the old colour
        // whole.
        if (High < 0 || Low < 0)
            return;
        Channels[I] = High * 16 + Low;
    }
    // Red goes in the lowest byte: "FF8000" gives channels 255, 128 and 0, hence 0x0080FF.
    fRgbColor = static_cast<TColor>(Channels[0] | (Channels[1] << 8) | (Channels[2] << 16));
    // The text is kept as given, so lower-case digits stay lower-case.
    fHtmlColor = Value;
}

QUILL_PUBLISHED(TKitRgbToHtml, Property("RgbColor", &TKitRgbToHtml::RgbColor, &TKitRgbToHtml::SetRgbColor, "TColor"),
                Property("HtmlColor", &TKitRgbToHtml::HtmlColor, &TKitRgbToHtml::SetHtmlColor));
