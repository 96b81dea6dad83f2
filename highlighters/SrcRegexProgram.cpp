// The character services the compiler and the matcher share: case inversion under code page 1251 and the
// modifier letters.
#include "highlighters/SrcRegexProgram.h"

#include "platform/core/Charset.h"

namespace SrcRegexProgram {

unsigned char InvertCase(unsigned char C) noexcept {
    static const std::array<unsigned char, 256> Table = [] {
        std::array<unsigned char, 256> Result{};
        for (unsigned I = 0; I < 256; ++I) {
            const char Ch = static_cast<char>(I);
            const char Upper = CharUpper(Ch);
            Result[I] = static_cast<unsigned char>(Upper != Ch ? Upper : CharLower(Ch));
        }
        return Result;
    }();
    return Table[C];
}

bool ApplyModifierLetters(std::string_view Letters, TRegexModifiers& Modifiers) noexcept {
    constexpr std::string_view ModifierLetters = "irsgmx";
    bool SwitchOn = true;
    for (const char Letter : Letters) {
        if (Letter == '-') {
            SwitchOn = false;
            continue;
        }
        const char Lower = Letter >= 'A' && Letter <= 'Z' ? static_cast<char>(Letter - 'A' + 'a') : Letter;
        const std::size_t Index = ModifierLetters.find(Lower);
        if (Index == std::string_view::npos)
            return false;
        const TRegexModifiers Bit = 1u << Index;
        Modifiers = SwitchOn ? Modifiers | Bit : Modifiers & ~Bit;
    }
    return true;
}

} // namespace SrcRegexProgram
