// The clipboard's Unicode text from any block, as any program may leave it, put into a single-byte and a
// double-byte stand-in code page. Properties: the text is the block's units up to the first zero unit, or all of
// them when there is none; in each code page the bytes read back as the text with '?' for exactly the characters
// listed as lacking, each listed once and none the code page holds; the message naming them is made.
// Input: the block's bytes (a last odd byte is no unit).
#include "fuzz/FuzzSupport.h"
#include "platform/core/UnicodeClipboardText.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace {

// Code page 1251's Cyrillic letters above ASCII, and nothing else.
std::string Cyrillic(char32_t Code) {
    return Code >= 0x410 && Code <= 0x44F ? std::string(1, static_cast<char>(Code - 0x410 + 0xC0)) : std::string();
}

// Two bytes, a lead byte and the code's low byte, for U+4E00 to U+4EFF.
std::string DoubleByte(char32_t Code) {
    return Code >= 0x4E00 && Code <= 0x4EFF ? std::string{'\x88', static_cast<char>(Code & 0xFF)} : std::string();
}

// The characters of the code page's bytes, or nothing at the first byte sequence none stands for.
std::u32string Decoded(std::string_view Bytes, bool Double) {
    std::u32string Codes;
    for (std::size_t At = 0; At < Bytes.size(); ++At) {
        const auto Byte = static_cast<unsigned char>(Bytes[At]);
        if (Byte < 0x80)
            Codes += Byte;
        else if (!Double && Byte >= 0xC0)
            Codes += Byte - 0xC0 + 0x410;
        else if (Double && Byte == 0x88 && At + 1 < Bytes.size())
            Codes += 0x4E00 + static_cast<unsigned char>(Bytes[++At]);
        else
            return U"\uFFFD-undecodable";
    }
    return Codes;
}

// The text's characters: a surrogate pair is one, a lone surrogate itself.
std::u32string CharactersOf(std::u16string_view Text) {
    std::u32string Codes;
    for (std::size_t At = 0; At < Text.size(); ++At) {
        char32_t Code = Text[At];
        if (Code >= 0xD800 && Code <= 0xDBFF && At + 1 < Text.size() && Text[At + 1] >= 0xDC00 &&
            Text[At + 1] <= 0xDFFF)
            Code = 0x10000 + ((Code - 0xD800) << 10) + (Text[++At] - 0xDC00u);
        Codes += Code;
    }
    return Codes;
}

void CheckCodePage(std::u16string_view Text, const TCodePageCharBytes& Bytes, bool Double) {
    const TCodePageText Result = CodePageTextOf(Text, Bytes);
    const std::set<char32_t> Lacking(Result.Lacking.begin(), Result.Lacking.end());
    FUZZ_CHECK(Lacking.size() == Result.Lacking.size());
    std::u32string Expected;
    std::set<char32_t> Met;
    for (const char32_t Code : CharactersOf(Text)) {
        const bool Held = Code < 0x80 || !((Code >= 0xD800 && Code <= 0xDFFF) || Bytes(Code).empty());
        FUZZ_CHECK(Held != (Lacking.count(Code) == 1));
        if (!Held)
            Met.insert(Code);
        Expected += Held ? Code : U'?';
    }
    FUZZ_CHECK(Met == Lacking);
    FUZZ_CHECK(Decoded(Result.Text, Double) == Expected);
    if (!Result.Lacking.empty())
        FUZZ_CHECK(!PastedOutsideCodePageMessage(Result.Lacking, 1251).empty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    // The block's units as the system hands them over: aligned, in the machine's order.
    std::u16string Units(Size / sizeof(char16_t), u'\0');
    std::memcpy(Units.data(), Data, Units.size() * sizeof(char16_t));
    const std::u16string_view Text = UnicodeTextOfUnits(Units);
    FUZZ_CHECK(Text.data() == Units.data());
    FUZZ_CHECK(Text.find(u'\0') == std::u16string_view::npos);
    FUZZ_CHECK(Text.size() == Units.size() || Units[Text.size()] == u'\0');
    CheckCodePage(Text, Cyrillic, false);
    CheckCodePage(Text, DoubleByte, true);
    return 0;
}
