// Format with any format string over fixed arguments (one of each kind, at the edges of their types; an
// index such as "%5:s" reaches any of them): it either formats or raises EConvertError, never anything
// else, and never reads outside its arguments.
// Widths and precisions from a million up to the largest int are left out: they rightly ask for that many
// bytes. Larger numbers stay in, as the parser must refuse them.
// Input: the format string.
#include "fuzz/FuzzSupport.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"

#include <algorithm>
#include <limits>

namespace {

const int Anchor = 0;

constexpr long long LargestCheapCount = 999999;
constexpr long long LargestInt = 0x7FFFFFFF;

// Whether a run of digits in Fmt has a value that is a valid but costly width or precision.
bool HasCostlyCount(std::string_view Fmt) {
    long long Value = -1;
    for (const char C : Fmt) {
        if (C >= '0' && C <= '9') {
            Value = std::min(std::max(Value, 0LL) * 10 + (C - '0'), LargestInt + 1);
            continue;
        }
        if (Value > LargestCheapCount && Value <= LargestInt)
            return true;
        Value = -1;
    }
    return Value > LargestCheapCount && Value <= LargestInt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view Fmt(reinterpret_cast<const char*>(Data), Size);
    if (HasCostlyCount(Fmt))
        return 0;
    try {
        Format(Fmt, {42, std::numeric_limits<long long>::min(), std::numeric_limits<unsigned long long>::max(),
                     -1.0e300, std::numeric_limits<double>::quiet_NaN(), 'x', "text with 'quotes' and %s",
                     static_cast<const void*>(&Anchor)});
    } catch (const EConvertError&) {
        // The one failure a bad format may cause.
    }
    return 0;
}
