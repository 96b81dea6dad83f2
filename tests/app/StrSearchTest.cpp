// Text search and base64: the forward skip-table search and the backward search at the edges of
// the text, and base64 both ways including the leniency of decoding.
#include "app/StrSearch.h"
#include "app/Base64.h"

#include <gtest/gtest.h>

namespace {

struct TSearchCase {
    const char* Text;
    const char* Pattern;
    int Start;
    int Forward;
    int Backward;
};

TEST(StrSearch, ForwardAndBackwardFindTheOccurrenceOnEachSideOfStart) {
    const TSearchCase Cases[] = {
        {"abcabcabc", "abc", 1, 1, 1},
        {"abcabcabc", "abc", 2, 4, 1},
        {"abcabcabc", "abc", 5, 7, 4},
        {"abcabcabc", "abc", 7, 7, 7},
        {"abcabcabc", "abc", 8, 0, 7},  // too close to the end: the last fit
        {"abcabcabc", "abc", 0, 0, 7},  // forward refuses, backward takes the last fit
        {"abcabcabc", "abc", 99, 0, 7}, // past the end
        {"aaaa", "aa", 2, 2, 2},        // overlapping occurrences
        {"xyz", "xyzz", 1, 0, 0},       // longer than the text
        {"xyz", "", 1, 0, 0},           // empty pattern
        {"", "a", 1, 0, 0},             // empty text
        {"one <b> and </b>", "</b>", 1, 13, 0},
        {"one <b> and </b>", "</b>", 14, 0, 13},
        {"ab\xE9"
         "ab",
         "\xE9"
         "a",
         1, 3, 0},                 // bytes above 127 index the skip table safely
        {"abcbd", "bcb", 1, 2, 0}, // a repeated character's later position sets the skip
    };
    for (const TSearchCase& C : Cases) {
        SCOPED_TRACE(testing::Message() << '"' << C.Text << "\" / \"" << C.Pattern << "\" from " << C.Start);
        if (C.Start >= 1) {
            EXPECT_EQ(ForwardSearch(C.Text, C.Pattern, C.Start), C.Forward);
            EXPECT_EQ(FindTextFrom(C.Text, C.Pattern, C.Start), C.Forward);
        }
        EXPECT_EQ(BackwardSearch(C.Text, C.Pattern, C.Start), C.Backward);
    }
}

TEST(StrSearch, ForwardSearchSkipsNoOccurrenceInALongText) {
    // Every position of a text built from the pattern's own characters is a candidate, so a skip
    // that went too far would miss one.
    const std::string Text = "abababababacababababab";
    for (int Start = 1; Start <= static_cast<int>(Text.size()); ++Start) {
        const std::size_t Expected = Text.find("abac", static_cast<std::size_t>(Start - 1));
        EXPECT_EQ(ForwardSearch(Text, "abac", Start),
                  Expected == std::string::npos ? 0 : static_cast<int>(Expected) + 1)
            << "from " << Start;
    }
}

struct TBase64Case {
    std::string Bytes;
    const char* Text;
};

TEST(Base64, EncodesGroupsOfThreeAndPadsTheLastGroup) {
    const TBase64Case Cases[] = {
        {"", ""},
        {"M", "TQ=="},
        {"Ma", "TWE="},
        {"Man", "TWFu"},
        {"Hello, world", "SGVsbG8sIHdvcmxk"},
        {std::string("\0\xFF\xFE\x7F", 4), "AP/+fw=="},
        {"<a href=\"x\">&amp;</a>", "PGEgaHJlZj0ieCI+JmFtcDs8L2E+"},
    };
    for (const TBase64Case& C : Cases) {
        SCOPED_TRACE(C.Text);
        EXPECT_EQ(Base64EncodeText(C.Bytes), C.Text);
        EXPECT_EQ(Base64DecodeText(C.Text), C.Bytes);
    }
}

TEST(Base64, DecodingIgnoresAnIncompleteLastGroupAndCountsOnlyAlphabetCharacters) {
    const TBase64Case Cases[] = {
        {"", "TQ"},                                // too short for a group
        {"Man", "TWFuTQ"},                         // the last two characters make no group
        {"Man", "TWFuTWE"},                        // nor do three
        {"L\x05", "T=WE"},                         // a pad in the middle: three valid characters, two bytes
        {"", "T==="},                              // one valid character gives nothing
        {std::string("Man\0", 4), "TWFu\r\nTWFu"}, // a line end takes a place in its group
    };
    for (const TBase64Case& C : Cases) {
        SCOPED_TRACE(C.Text);
        EXPECT_EQ(Base64DecodeText(C.Text), C.Bytes);
    }
}

} // namespace
