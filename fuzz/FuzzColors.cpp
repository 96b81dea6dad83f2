// The colour text parser and printer: any text converts to a colour or raises EConvertError, a converted
// colour prints to a text that converts back to it, and every colour value prints and resolves.
// Input: the text to convert; its first four bytes also make a colour value.
#include "fuzz/FuzzSupport.h"
#include "platform/core/Colors.h"
#include "platform/core/Exceptions.h"

#include <cstring>

namespace {

void CheckPrintsAndReadsBack(TColor Color) {
    FUZZ_CHECK(StringToColor(ColorToString(Color)) == Color);
    AnsiString Ident;
    if (ColorToIdent(Color, Ident)) {
        TColor Named = 0;
        FUZZ_CHECK(IdentToColor(Ident, Named) && Named == Color);
    }
    ColorToRGB(Color);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
    try {
        CheckPrintsAndReadsBack(StringToColor(Text));
    } catch (const EConvertError&) {
        TColor Named = 0;
        FUZZ_CHECK(!IdentToColor(Text, Named));
    }
    if (Size >= sizeof(TColor)) {
        TColor Raw = 0;
        std::memcpy(&Raw, Data, sizeof Raw);
        CheckPrintsAndReadsBack(Raw);
    }
    return 0;
}
