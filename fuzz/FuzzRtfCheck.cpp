// The group depth of any text: never deeper than the text has opening braces, and a text that is nothing but
// braces and letters is as deep as its braces say.
// Input: the rich text.
#include "fuzz/FuzzSupport.h"
#include "platform/core/RtfNesting.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
    const std::size_t Depth = RtfGroupDepth(Text);
    FUZZ_CHECK(Depth <= static_cast<std::size_t>(std::count(Text.begin(), Text.end(), '{')));
    if (Text.find('\\') == std::string_view::npos) {
        std::size_t Open = 0;
        std::size_t Deepest = 0;
        for (const char C : Text) {
            if (C == '{')
                Deepest = std::max(Deepest, ++Open);
            else if (C == '}' && Open > 0)
                --Open;
        }
        FUZZ_CHECK(Depth == Deepest);
    }
    return 0;
}
