// The character services the compiler and the matcher share: case inversion under the system's code page and the
// modifier letters.
#include "highlighters/SrcRegexProgram.h"

#include "platform/core/Charset.h"

namespace SrcRegexProgram {

// Read from the character tables at each call: they follow the system's code page.
unsigned char InvertCase(unsigned char C) noexcept {
    const char Ch = static_cast<char>(C);
    const char Upper = CharUpper(Ch);
    return static_cast<unsigned char>(Upper != Ch ? Upper : CharLower(Ch));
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
