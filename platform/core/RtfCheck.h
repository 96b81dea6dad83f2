// What a rich text reader is handed: text the format forbids, or that a reader cannot be trusted with, is refused
// before any reader sees it, with the place and the reason.
#pragma once

#include "platform/core/Types.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

struct TRtfLimits {
    // The format's longest control word.
    std::size_t WordLetters = 32;
    // Parameters as 32-bit writers use them (colour, size and \bin words among them), though the format says 16.
    std::int64_t SmallestParameter = -2147483648LL;
    std::int64_t LargestParameter = 2147483647LL;
    // Open groups a reader keeps; 0 for no limit.
    std::size_t GroupDepth = 0;
};

struct TRtfRefusal {
    // The byte where the refused piece starts.
    std::size_t Offset = 0;
    // What is wrong there, as a sentence's end for the user ("a control word of 1100 letters").
    AnsiString Reason;
};

// The first thing in Rtf that breaks Limits or that Wine's reader was seen to end the process on, or none: a
// control word longer than allowed, a parameter outside the range, a \binN run with a negative count or more bytes
// than the text still holds, groups nested deeper than allowed, a font or style name of more than 255 characters, a
// table row of more cells than its definition gives (or than 63), and a paragraph, section or page mark straight
// after a row's end (before any \pard or character). Escaped braces and the bytes of a binary run open and close
// nothing; a closing brace with no group open is passed over, and a text that ends inside groups is read as far
// as it goes.
std::optional<TRtfRefusal> RtfRefusal(std::string_view Rtf, const TRtfLimits& Limits);
