// The clipboard's Unicode text apart from the system: the text of its data block read from any units, and a text
// put into the program's code page a character at a time, with word of the characters the code page lacks.
#pragma once

#include "platform/core/Types.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The bytes that stand for a character in the code page; empty when the code page lacks it (no look-alike
// stands in for it).
using TCodePageCharBytes = std::function<std::string(char32_t)>;

// The text of a Unicode text block, given as the block's whole UTF-16 units (a last odd byte is none): up to its
// first zero unit, or to its end when another program left the zero out. A view into the block, which is read in
// place however long it is.
std::u16string_view UnicodeTextOfUnits(std::u16string_view Units) noexcept;

struct TCodePageText {
    AnsiString Text;               // a character the code page lacks stands there as '?'
    std::vector<char32_t> Lacking; // the characters the code page lacks, each once, in the order first met
};

// Text in the code page that Bytes describes. ASCII is itself; a surrogate pair is one character; a lone
// surrogate is a character no code page holds.
TCodePageText CodePageTextOf(std::u16string_view Text, const TCodePageCharBytes& Bytes);

// What the program tells once when text pasted into it had characters that CodePage lacks: their code points (the
// first few) and that each was pasted as '?'.
AnsiString PastedOutsideCodePageMessage(const std::vector<char32_t>& Lacking, unsigned CodePage);
