// The rich edit's content read back from the rich text the control writes of it: the text, and where each run of
// equal character and paragraph attributes starts. One pass over the control's own output replaces asking the
// control about each run, which costs Wine's control a walk over all its paragraphs every time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct TRichTextFont {
    std::u16string Name;
    int HalfPoints = 24;
    // The text's colour as red, green and blue bytes from the lowest; none for the system's window text colour.
    bool AutoColor = true;
    std::uint32_t Color = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    friend bool operator==(const TRichTextFont&, const TRichTextFont&) = default;
};

// Justified text counts as left-aligned, and only a bullet list as numbering, as the control's attributes say.
enum class TRichTextAlignment : std::uint8_t { Left, Right, Center };

struct TRichTextParagraph {
    TRichTextAlignment Alignment = TRichTextAlignment::Left;
    bool Bullet = false;
    friend bool operator==(const TRichTextParagraph&, const TRichTextParagraph&) = default;
};

// The attributes from Start (a position in the text) to the next run's start. A paragraph's first character
// always starts a run, and a paragraph's attributes are those in force at its end.
struct TRichTextRun {
    std::size_t Start = 0;
    TRichTextFont Font;
    TRichTextParagraph Paragraph;
};

// The text in UTF-16: a paragraph mark, a section or page break and a table row end as CR, a manual line break as
// VT, a table cell end as a tab.
struct TRichTextContent {
    std::u16string Text;
    std::vector<TRichTextRun> Runs;
};

// Bytes of text in a code page as UTF-16.
using TCodePageDecoder = std::function<std::u16string(std::string_view Bytes, unsigned CodePage)>;

// Reads rich text as a rich edit writes it, and any other as far as it goes: font and colour tables, character
// attributes, alignment, bullets, \u characters and bytes in the code page of their font's character set (the
// document's \ansicpg for the ANSI and default sets, 1252 without one), or in UTF-8 in rich text that starts with
// \urtf, as the control writes it when asked for UTF-8. Destinations that hold no text of the
// document (pictures, style sheets, field instructions, numbering texts, ignorable groups) are passed over. Text
// after the outermost group has closed is not read.
TRichTextContent ReadRichTextRuns(std::string_view Rtf, const TCodePageDecoder& Decode);
