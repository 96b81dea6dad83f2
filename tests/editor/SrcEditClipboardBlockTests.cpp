// The private clipboard block read from bytes any program may have put under its name.
#include "editor/SrcEditClipboardBlock.h"

#include <gtest/gtest.h>

namespace {

// A readable block needs at least a mode byte and a zero somewhere after it. Bytes behind that
// first zero are ignored, and a mode byte that is not known does not make the block unreadable.
TEST(ClipboardBlockTest, ReadsWhatItCanTrustAndNothingElse) {
    struct TCase {
        const char* Name;
        AnsiString Bytes;
        bool Read;
        TSrcSelectionMode Mode;
        const char* Text;
    };
    // Lengths are given by hand because the bytes hold zeros, at which a plain C string would be
    // cut short.
    const TCase Cases[] = {
        {"a column block", BuildClipboardBlock(smColumn, "ab\r\ncd"), true, smColumn, "ab\r\ncd"},
        {"a line block", BuildClipboardBlock(smLine, "ab\r\n"), true, smLine, "ab\r\n"},
        {"an empty text", AnsiString("\x00\x00", 2), true, smNormal, ""},
        {"an unknown mode byte means normal", AnsiString("\xFFxy\0", 4), true, smNormal, "xy"},
        {"the text ends at its first zero", AnsiString("\x01xy\0zz\0", 7), true, smLine, "xy"},
        {"nothing", AnsiString(), false, smNormal, ""},
        {"only the mode byte", AnsiString("\x02", 1), false, smNormal, ""},
        {"no zero after the text", AnsiString("\x02xyz", 4), false, smNormal, ""},
    };
    for (const TCase& Case : Cases) {
        const std::optional<TSrcClipboardBlock> Block = ParseClipboardBlock(Case.Bytes);
        // The assertion comes first so that a block is looked into only where one was expected.
        ASSERT_EQ(Block.has_value(), Case.Read) << Case.Name;
        if (!Block)
            continue;
        EXPECT_EQ(Block->Mode, Case.Mode) << Case.Name;
        EXPECT_EQ(Block->Text, Case.Text) << Case.Name;
    }
}

TEST(ClipboardBlockTest, ABlockIsTheModeByteTheTextAndItsZero) {
    // The literal is split after the mode byte, since "a" and "b" are hex digits and would be read
    // as part of "\x02". The length of 4 counts the mode, two letters and the zero.
    EXPECT_EQ(BuildClipboardBlock(smColumn, "ab"), AnsiString("\x02"
                                                              "ab\0",
                                                              4));
}

} // namespace
