// The rich edit's text apart from the control: paragraphs, characters and their HTML.
#include "support/KitRichEditToHtmlText.h"

#include "support/KitStrToHtml.h"

namespace {

// Turns a rich edit's wide text into HTML, with positions counted in UTF-16 units. Table rows must
// be normalised before spans are taken, because dropping units shifts every later position. Code
// points then become entities, code page bytes or numeric references, while link marks steer a
// small state that persists between calls.
constexpr char32_t ReplacementCharacter = 0xFFFD;

bool IsHighSurrogate(char16_t Unit) noexcept {
    return Unit >= 0xD800 && Unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t Unit) noexcept {
    return Unit >= 0xDC00 && Unit <= 0xDFFF;
}

bool IsBreak(char16_t Unit) noexcept {
    return Unit == u'\r' || Unit == u'\n' || Unit == u'\v';
}

} // namespace

std::u16string TableRowsAsParagraphs(std::u16string Text) {
    // Compacts in place: Kept never passes At, so a write cannot overwrite a unit still to be
    // read.
    std::size_t Kept = 0;
    char16_t Previous = 0;
    for (std::size_t At = 0; At < Text.size(); ++At) {
        const char16_t Unit = Text[At];
        if (Unit == u'\r' && At + 1 < Text.size() && Text[At + 1] == u'\n') {
            // A tab before CR LF marks a row's end: "\r\na\tb\t\r\n" becomes "a\tb\t\r".
            if (Previous == u'\t')
                Text[Kept++] = u'\r';
            Previous = Text[++At];
            continue;
        }
        Text[Kept++] = Unit;
        Previous = Unit;
    }
    Text.resize(Kept);
    return Text;
}

std::vector<TRichTextSpan> RichTextParagraphs(std::u16string_view Text) {
    std::vector<TRichTextSpan> Paragraphs;
    std::size_t Start = 0;
    for (std::size_t At = 0; At < Text.size(); ++At) {
        if (!IsBreak(Text[At]))
            continue;
        // Empty paragraphs are kept: "a\r\rb" gives {0,1}, {2,0} and {3,1}.
        Paragraphs.push_back({Start, At - Start});
        if (Text[At] == u'\r' && At + 1 < Text.size() && Text[At + 1] == u'\n')
            ++At;
        Start = At + 1;
    }
    if (Start < Text.size())
        Paragraphs.push_back({Start, Text.size() - Start});
    return Paragraphs;
}

TRichTextChar RichTextCharAt(std::u16string_view Text, std::size_t Position) {
    const char16_t Unit = Text[Position];
    // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
    if (IsHighSurrogate(Unit) && Position + 1 < Text.size() && IsLowSurrogate(Text[Position + 1]))
        return {0x10000 + ((static_cast<char32_t>(Unit) - 0xD800) << 10) + (Text[Position + 1] - 0xDC00u), 2};
    if (IsHighSurrogate(Unit) || IsLowSurrogate(Unit))
        return {ReplacementCharacter, 1};
    return {Unit, 1};
}

AnsiString RichTextCharToHtml(char32_t Code, const TCodePageBytes& Bytes) {
    if (Code < 0x80)
        return CharToHtml(static_cast<char>(Code));
    const std::string Narrow = Bytes(Code);
    if (Narrow.size() == 1)
        return CharToHtml(Narrow.front());
    if (!Narrow.empty())
        return Narrow;
    // The reference is decimal, so 0x1F600 is written "&#128512;".
    return "&#" + std::to_string(static_cast<unsigned long>(Code)) + ";";
}

AnsiString TRichTextLinks::Html(char32_t Code, const TCodePageBytes& Bytes) {
    switch (Code) {
    case RichTextLinkAddress:
        fInAddress = true;
        fAddress.clear();
        return {};
    case RichTextLinkText:
        fInAddress = false;
        // The tag waits until here because the address arrives one character per call, so one
        // object must see the characters in order.
        return "<A HREF=\"" + fAddress + "\">";
    case RichTextLinkEnd:
        return "</A>";
    case RichTextJoin:
        return {};
    default:
        if (!fInAddress)
            return RichTextCharToHtml(Code, Bytes);
        fAddress += RichTextCharToHtml(Code, Bytes);
        return {};
    }
}
