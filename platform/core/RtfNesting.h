// How deeply the groups of rich text nest, read the way a rich text reader reads braces: a rich edit control
// that reads only so many open groups is handed no deeper text.
#pragma once

#include <cstddef>
#include <string_view>

// The deepest nesting of groups in rich text. Escaped braces (\{ and \}) and the raw bytes of a \binN run open
// and close nothing; a closing brace with no group open is passed over.
std::size_t RtfGroupDepth(std::string_view Rtf) noexcept;
