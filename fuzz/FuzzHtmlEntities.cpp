// The character and colour converters on any text: entities written and read back under a Western and a
// Cyrillic code page, and colours in their HTML form.
// Input: a text; its first six bytes are also offered as an HTML colour.
#include "fuzz/FuzzSupport.h"
#include "platform/core/Charset.h"
#include "support/KitRgbToHtml.h"
#include "support/KitStrToHtml.h"

#include <cctype>

namespace {

AnsiString UpperCaseAscii(std::string_view S) {
    AnsiString Upper(S);
    for (char& C : Upper)
        C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
    return Upper;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
    for (unsigned CodePage : {1252u, 1251u}) {
        const TSysLocaleOverride Locale({false, {}, CodePage});
        const AnsiString Decoded = DecodeEntities(Text);
        FUZZ_CHECK(Decoded.size() <= Text.size());
        const AnsiString Encoded = EncodeEntities(Text);
        FUZZ_CHECK(Encoded.size() >= Text.size());
        FUZZ_CHECK(DecodeEntities(Encoded) == Text);
    }

    TKitRgbToHtml Colour(nullptr);
    Colour.SetHtmlColor(AnsiString(Text.substr(0, 6)));
    const AnsiString Taken = Colour.HtmlColor();
    const TColor Parsed = Colour.RgbColor();
    FUZZ_CHECK(Parsed == clBlack || Taken == Text.substr(0, 6));
    Colour.SetRgbColor(Parsed);
    FUZZ_CHECK(Colour.HtmlColor() == UpperCaseAscii(Taken));
    return 0;
}
