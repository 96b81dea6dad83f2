// Group depth of rich text: braces, control words and binary runs.
#include "platform/core/RtfNesting.h"

#include <algorithm>
#include <cstddef>

namespace {

bool IsLetter(char C) noexcept {
    return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z');
}

bool IsDigit(char C) noexcept {
    return C >= '0' && C <= '9';
}

// Passes the control word or symbol whose backslash is at At, and the raw bytes a \binN run carries; returns the
// position of the last character passed.
std::size_t PassControl(std::string_view Rtf, std::size_t At) noexcept {
    std::size_t I = At + 1;
    if (I >= Rtf.size() || !IsLetter(Rtf[I]))
        return std::min(I, Rtf.size() - 1); // a control symbol: the backslash and one character
    const std::size_t WordStart = I;
    while (I < Rtf.size() && IsLetter(Rtf[I]))
        ++I;
    const bool Binary = Rtf.substr(WordStart, I - WordStart) == "bin";
    const bool Negative = I < Rtf.size() && Rtf[I] == '-';
    if (Negative)
        ++I;
    // A count beyond the text runs to its end; counting stops there so no count can overflow.
    std::size_t Count = 0;
    for (; I < Rtf.size() && IsDigit(Rtf[I]); ++I)
        Count = std::min(Count * 10 + static_cast<std::size_t>(Rtf[I] - '0'), Rtf.size());
    // The space that ends a control word belongs to it.
    if (I < Rtf.size() && Rtf[I] == ' ')
        ++I;
    if (Binary && !Negative)
        I += std::min(Count, Rtf.size() - I);
    return I - 1;
}

} // namespace

std::size_t RtfGroupDepth(std::string_view Rtf) noexcept {
    std::size_t Depth = 0;
    std::size_t Deepest = 0;
    for (std::size_t I = 0; I < Rtf.size(); ++I) {
        switch (Rtf[I]) {
        case '{':
            Deepest = std::max(Deepest, ++Depth);
            break;
        case '}':
            Depth -= Depth > 0 ? 1 : 0;
            break;
        case '\\':
            I = PassControl(Rtf, I);
            break;
        default:
            break;
        }
    }
    return Deepest;
}
