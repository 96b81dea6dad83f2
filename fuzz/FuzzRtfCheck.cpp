// The rich text pre-check on any text: a refusal points into the text and says why, a
// text refused with no group limit is refused with one too, and a text that is nothing but braces and letters is
// refused exactly when its braces nest deeper than the limit.
// Input: the rich text.
#include "fuzz/FuzzSupport.h"
#include "platform/core/RtfCheck.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
    TRtfLimits Wine;
    Wine.GroupDepth = 32;
    const std::optional<TRtfRefusal> Refusal = RtfRefusal(Text, Wine);
    if (Refusal) {
        FUZZ_CHECK(Refusal->Offset < Text.size());
        FUZZ_CHECK(!Refusal->Reason.empty());
    }
    if (RtfRefusal(Text, TRtfLimits{}))
        FUZZ_CHECK(Refusal.has_value());
    if (Text.find_first_of("\\;") == std::string_view::npos) {
        std::size_t Open = 0;
        std::size_t Deepest = 0;
        for (const char C : Text) {
            if (C == '{')
                Deepest = std::max(Deepest, ++Open);
            else if (C == '}' && Open > 0)
                --Open;
        }
        FUZZ_CHECK(Refusal.has_value() == (Deepest > Wine.GroupDepth));
    }
    return 0;
}
