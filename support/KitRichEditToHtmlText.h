// The text of a rich edit as the rich-text-to-HTML converter reads it, apart from the control: the control's wide
// text with its table rows as paragraphs, cut into paragraphs, its characters by code point, and each character as
// HTML in the ANSI code page.
#pragma once

#include "platform/core/Types.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The control's whole text in the form the page reads it, as the control's rich text reads: Wine's control gives a
// table row's start and its end each as CR LF, where the start is no character of the document and the end (after
// the last cell's tab) a paragraph mark like any other, a CR.
std::u16string TableRowsAsParagraphs(std::u16string Text);

// A stretch of the text in the control's own positions: UTF-16 units from 0.
struct TRichTextSpan {
    std::size_t Start = 0;
    std::size_t Length = 0;
    friend bool operator==(const TRichTextSpan&, const TRichTextSpan&) = default;
};

// The paragraphs of Text, each without the break that ends it. A paragraph mark (CR), a line feed, a CR LF pair
// and a line break inside a paragraph (VT) each end one, whatever width the control shows the text in. As in a
// list of lines, the text after the last break is a paragraph only when it is not empty.
std::vector<TRichTextSpan> RichTextParagraphs(std::u16string_view Text);

// The character at Position (inside Text): a surrogate pair is one character of two units; a lone surrogate is
// one unit that reads as the replacement character U+FFFD.
struct TRichTextChar {
    char32_t Code = 0;
    std::size_t Length = 1;
    friend bool operator==(const TRichTextChar&, const TRichTextChar&) = default;
};
TRichTextChar RichTextCharAt(std::u16string_view Text, std::size_t Position);

// The bytes that stand for a character in the ANSI code page; empty where the code page has none for it (no
// look-alike stands in for it).
using TCodePageBytes = std::function<std::string(char32_t)>;

// A character as the page writes it: ASCII and a character the code page holds in one byte through the entity
// table (CharToHtml), one it holds in two bytes as those bytes, and any other as a character reference "&#N;" of
// its code point, so that no letter becomes a question mark or loses its accent.
AnsiString RichTextCharToHtml(char32_t Code, const TCodePageBytes& Bytes);

// The marks the rich text's preparation puts around a link (characters no text holds, so none of the file's own can
// be taken for one): the link's address between the first two, its visible text between the last two.
constexpr char32_t RichTextLinkAddress = 0xFDD0;
constexpr char32_t RichTextLinkText = 0xFDD1;
constexpr char32_t RichTextLinkEnd = 0xFDD2;
// The mark that ends a piece of a long paragraph the preparation cut: the paragraph goes on in the next one.
constexpr char32_t RichTextJoin = 0xFDD3;

// The characters of the text as HTML in their order, the link marks made into the link's tags: the address's
// characters go into the opening tag's HREF, written as the text's characters are (an ampersand as "&amp;"). The
// join mark is no character of the page.
class TRichTextLinks {
public:
    AnsiString Html(char32_t Code, const TCodePageBytes& Bytes);

private:
    bool fInAddress = false;
    AnsiString fAddress;
};
