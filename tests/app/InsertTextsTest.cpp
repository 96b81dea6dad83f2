// The texts around the selection for palette colours and chosen file names.
#include "app/InsertTexts.h"

#include <gtest/gtest.h>

namespace {

TEST(InsertTexts, PaletteColoursAndFileNamesWrapTheSelectionAsTheirCommandsSay) {
    struct TCase {
        TTagPair Tags;
        TTagPair Expected;
    };
    // A colour number holds red in its lowest byte, HTML writes red first: 0x336699 becomes
    // #996633. A chosen file name opens the closing text, so it lands behind the selection, and a
    // carriage return ends it.
    const TCase Cases[] = {
        {PaletteColorTags(clRed, false), {"#FF0000", ""}},
        {PaletteColorTags(0x336699, true), {"<font color=\"#996633", "\">"}},
        {FileNameTags(DefaultFileNameStart, DefaultFileNameEnd, "C:\\a b.txt"), {"StartFile", "C:\\a b.txtEndFile\r"}},
        {FileNameTags("<li>", "</li>", "x.txt"), {"<li>", "x.txt</li>\r"}},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(Case.Tags, Case.Expected);
}

} // namespace
