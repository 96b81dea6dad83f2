// The clipboard's Unicode text from any block, as any program may leave it, put into a single-byte and a
// double-byte stand-in code page. Properties: the text holds no zero unit and is the block's units up to its
// first; it makes a block that reads back the same; in each code page the bytes read back as the text with '?'
// for exactly the characters listed as lacking, each listed once and none the code page holds; the message
// naming them is made.
// Input: the block's bytes.
#include "fuzz/FuzzSupport.h"
#include "platform/core/UnicodeClipboardText.h"

#include <algorithm>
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
    const std::string_view Bytes(reinterpret_cast<const char*>(Data), Size);
    const std::u16string Text = UnicodeTextOfBlock(Bytes);
    FUZZ_CHECK(Text.find(u'\0') == std::u16string::npos);
    FUZZ_CHECK(2 * Text.size() <= Bytes.size());
    FUZZ_CHECK(UnicodeTextBlock(Text).substr(0, 2 * Text.size()) == Bytes.substr(0, 2 * Text.size()));
    FUZZ_CHECK(UnicodeTextOfBlock(UnicodeTextBlock(Text)) == Text);
    CheckCodePage(Text, Cyrillic, false);
    CheckCodePage(Text, DoubleByte, true);
    return 0;
}
