// The rich edit's text as the HTML converter reads it, on any text: its paragraphs, its characters and each
// character's HTML under a Cyrillic and a Western code page.
// Input: the text as UTF-16 units, low byte first (an odd last byte is dropped).
#include "fuzz/FuzzSupport.h"
#include "platform/core/Charset.h"
#include "support/KitRichEditToHtmlText.h"
#include "support/KitStrToHtml.h"

#include <string>

namespace {

std::u16string Utf16Of(const std::uint8_t* Data, std::size_t Size) {
    std::u16string Text(Size / 2, u'\0');
    for (std::size_t I = 0; I < Text.size(); ++I)
        Text[I] = static_cast<char16_t>(Data[2 * I] | (Data[2 * I + 1] << 8));
    return Text;
}

bool IsBreak(std::u16string_view Units) {
    return Units == u"\r" || Units == u"\n" || Units == u"\v" || Units == u"\r\n";
}

// Small stand-ins for the system's code pages: the letters each holds above ASCII, and nothing else.
std::string Cyrillic1251(char32_t Code) {
    return Code >= 0x410 && Code <= 0x44F ? std::string(1, static_cast<char>(Code - 0x410 + 0xC0)) : std::string();
}

std::string Western1252(char32_t Code) {
    return Code >= 0xA0 && Code <= 0xFF ? std::string(1, static_cast<char>(Code)) : std::string();
}

// The paragraphs are the text less one break between each two and at most one after the last.
void CheckParagraphs(std::u16string_view Text, const std::vector<TRichTextSpan>& Paragraphs) {
    std::size_t End = 0;
    for (std::size_t I = 0; I < Paragraphs.size(); ++I) {
        const TRichTextSpan& Paragraph = Paragraphs[I];
        FUZZ_CHECK(Paragraph.Start + Paragraph.Length <= Text.size());
        if (I == 0)
            FUZZ_CHECK(Paragraph.Start == 0);
        else
            FUZZ_CHECK(Paragraph.Start > End && IsBreak(Text.substr(End, Paragraph.Start - End)));
        for (char16_t Unit : Text.substr(Paragraph.Start, Paragraph.Length))
            FUZZ_CHECK(!IsBreak(std::u16string_view(&Unit, 1)));
        End = Paragraph.Start + Paragraph.Length;
    }
    FUZZ_CHECK(Paragraphs.empty() == Text.empty());
    FUZZ_CHECK(End == Text.size() || IsBreak(Text.substr(End)));
}

// A character is a code point that is no surrogate, and its HTML is never a stand-in: what the code page lacks
// is its own reference.
void CheckCharacter(TRichTextChar Char, const TCodePageBytes& Bytes) {
    FUZZ_CHECK(Char.Code <= 0x10FFFF && (Char.Code < 0xD800 || Char.Code > 0xDFFF));
    FUZZ_CHECK(Char.Length == (Char.Code >= 0x10000 ? 2u : 1u));
    const AnsiString Html = RichTextCharToHtml(Char.Code, Bytes);
    FUZZ_CHECK(!Html.empty());
    if (Char.Code < 0x80)
        FUZZ_CHECK(Html == CharToHtml(static_cast<char>(Char.Code)));
    else if (Bytes(Char.Code).empty())
        FUZZ_CHECK(Html == "&#" + std::to_string(static_cast<unsigned long>(Char.Code)) + ";");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::u16string Text = Utf16Of(Data, Size);
    const std::vector<TRichTextSpan> Paragraphs = RichTextParagraphs(Text);
    CheckParagraphs(Text, Paragraphs);
    const struct {
        unsigned CodePage;
        TCodePageBytes Bytes;
    } CodePages[] = {{1251, Cyrillic1251}, {1252, Western1252}};
    for (const auto& Page : CodePages) {
        const TSysLocaleOverride Locale({false, {}, Page.CodePage});
        for (const TRichTextSpan& Paragraph : Paragraphs) {
            const std::size_t End = Paragraph.Start + Paragraph.Length;
            std::size_t Position = Paragraph.Start;
            while (Position < End) {
                const TRichTextChar Char = RichTextCharAt(Text, Position);
                CheckCharacter(Char, Page.Bytes);
                Position += Char.Length;
            }
            FUZZ_CHECK(Position == End);
        }
    }
    return 0;
}
