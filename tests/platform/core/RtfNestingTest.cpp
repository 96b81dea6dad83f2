// The group depth of rich text: braces open and close groups, escaped braces and binary runs do not.
#include "platform/core/RtfNesting.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RtfNesting, CountsTheDeepestGroupAsAReaderSeesIt) {
    const struct {
        std::string Rtf;
        std::size_t Depth;
    } Cases[] = {
        {"", 0},
        {"plain words", 0},
        {"{\\rtf1 text}", 1},
        {"{\\rtf1 {\\b bold}{\\i {\\ul both}}}", 3},
        {"{\\rtf1 \\{ \\} \\\\{}", 2},
        {"{\\rtf1 }}}}{}", 1},
        {"{\\rtf1 " + std::string(40, '{') + std::string(40, '}') + "}", 41},
        // A binary run's bytes are data: the delimiting space belongs to the control word.
        {"{\\rtf1 \\bin4 {{{{}", 1},
        {"{\\rtf1 \\bin4{{{{}", 1},
        {"{\\rtf1 \\bin0 {}", 2},
        // A count beyond the text, or a negative one, carries no bytes past the end or back.
        {"{\\rtf1 \\bin99999999999999999999999 {{{", 1},
        {"{\\rtf1 \\bin-3 {{}", 3},
        // Other control words with numbers, and a control word at the very end.
        {"{\\rtf1 \\fs24 {\\cf2 x}}\\par", 2},
        {"{\\", 1},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(RtfGroupDepth(Case.Rtf), Case.Depth) << Case.Rtf;
}

} // namespace
