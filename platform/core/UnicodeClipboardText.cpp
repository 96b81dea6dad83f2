// The Unicode text block read up to its end, and text put into a code page with its lacking characters collected.
#include "platform/core/UnicodeClipboardText.h"

#include "platform/core/Format.h"

#include <unordered_set>

namespace {

// Turns UTF-16 text into bytes of a code page. The block is cut at its first zero unit, then
// walked a character at a time through a caller's callback, and the characters it has no bytes for
// are gathered for a single message.
constexpr char Substitute = '?';
// A message names no more characters than a reader takes in at a glance.
constexpr std::size_t NamedCharacters = 8;

bool IsHighSurrogate(char16_t Unit) noexcept {
    return Unit >= 0xD800 && Unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t Unit) noexcept {
    return Unit >= 0xDC00 && Unit <= 0xDFFF;
}

} // namespace

std::u16string_view UnicodeTextOfUnits(std::u16string_view Units) noexcept {
    // Without a zero unit find returns npos, and substr(0, npos) takes the whole view, so that
    // case needs no branch.
    return Units.substr(0, Units.find(u'\0'));
}

TCodePageText CodePageTextOf(std::u16string_view Text, const TCodePageCharBytes& Bytes) {
    TCodePageText Result;
    Result.Text.reserve(Text.size());
    std::unordered_set<char32_t> Lacking;
    for (std::size_t At = 0; At < Text.size(); ++At) {
        const char16_t Unit = Text[At];
        if (Unit < 0x80) {
            Result.Text += static_cast<char>(Unit);
            continue;
        }
        char32_t Code = Unit;
        std::string Narrow;
        if (IsHighSurrogate(Unit) && At + 1 < Text.size() && IsLowSurrogate(Text[At + 1])) {
            // Units D83D DE00 give 0x10000 + 0xF400 + 0x200 = U+1F600. The ++At consumes the low
            // half, which the loop would otherwise meet again as a lone surrogate.
            Code = 0x10000 + ((Code - 0xD800) << 10) + (Text[++At] - 0xDC00u);
            Narrow = Bytes(Code);
        } else if (!IsHighSurrogate(Unit) && !IsLowSurrogate(Unit)) {
            Narrow = Bytes(Code);
        }
        if (!Narrow.empty()) {
            Result.Text += Narrow;
            continue;
        }
        // Lone surrogates land here without Bytes being asked. Every occurrence leaves a '?',
        // while the set lets each code into Lacking once.
        Result.Text += Substitute;
        if (Lacking.insert(Code).second)
            Result.Lacking.push_back(Code);
    }
    return Result;
}

AnsiString PastedOutsideCodePageMessage(const std::vector<char32_t>& Lacking, unsigned CodePage) {
    AnsiString Names;
    for (std::size_t I = 0; I < Lacking.size() && I < NamedCharacters; ++I)
        Names += Format(I == 0 ? "U+%.4x" : ", U+%.4x", {static_cast<int>(Lacking[I])});
    // With 11 characters, eight are named and " and 3 more" follows.
    if (Lacking.size() > NamedCharacters)
        Names += Format(" and %d more", {static_cast<int>(Lacking.size() - NamedCharacters)});
    return "Some characters of the pasted text have no place in code page " + std::to_string(CodePage) +
           ", in which the program holds text: " + Names + ". Each of them was pasted as \"" + Substitute + "\".";
}
