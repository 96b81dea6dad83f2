// Text routines: replacing without rescanning, words between delimiter sets, and the XOR-and-hexadecimal
// scrambling of stored values.
#include "support/KitStrUtils.h"

#include <gtest/gtest.h>

namespace {

const TCharSet BlankComma{' ', ','};

TEST(KitStrUtils, ReplaceStrReplacesLeftToRightWithoutRescanning) {
    struct TCase {
        const char* S;
        const char* Search;
        const char* Replacement;
        const char* Expected;
    };
    const TCase Cases[] = {
        {"aaa", "aa", "a", "aa"},             // the replacement is not scanned again
        {"abcabc", "b", "XbX", "aXbXcaXbXc"}, // nor is a replacement that holds the search text
        {"abc", "", "x", "abc"},              // an empty search changes nothing
        {"abc", "abc", "", ""},
        {"abc", "d", "x", "abc"},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(ReplaceStr(Case.S, Case.Search, Case.Replacement), Case.Expected) << Case.S << " / " << Case.Search;
}

TEST(KitStrUtils, WordsAreRunsBetweenDelimiters) {
    struct TCase {
        const char* S;
        int Count;
        int Position2; // of word 2
        const char* Word2;
    };
    const TCase Cases[] = {
        {"10 20 30", 3, 4, "20"}, {"10,20,30", 3, 4, "20"}, {"10, 20 ,30", 3, 5, "20"}, {",, 10 ,, 20", 2, 10, "20"},
        {" , ,", 0, 0, ""},       {"", 0, 0, ""},           {"single", 1, 0, ""},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.S);
        EXPECT_EQ(WordCount(Case.S, BlankComma), Case.Count);
        EXPECT_EQ(WordPosition(2, Case.S, BlankComma), Case.Position2);
        EXPECT_EQ(ExtractWord(2, Case.S, BlankComma), Case.Word2);
    }
    EXPECT_EQ(ExtractWord(1, "  first second", BlankComma), "first");
    EXPECT_EQ(ExtractWord(0, "first", BlankComma), "");
    EXPECT_EQ(WordPosition(-1, "first", BlankComma), 0);
}

TEST(KitStrUtils, XorHexScramblesReversiblyWithTheSameKeyOnly) {
    EXPECT_EQ(XorEncodeHex("", "abc"), "616263"); // no key: a plain hexadecimal dump
    EXPECT_EQ(XorEncodeHex("\x01", "abc"), "606362");
    EXPECT_EQ(XorEncodeHex("k", ""), "");

    const AnsiString Plain = "Secret value \xE9\x01\xFF";
    const AnsiString Scrambled = XorEncodeHex("key", Plain);
    EXPECT_EQ(Scrambled.size(), Plain.size() * 2);
    EXPECT_EQ(Scrambled.find_first_not_of("0123456789abcdef"), AnsiString::npos);
    EXPECT_EQ(XorDecodeHex("key", Scrambled), Plain);
    EXPECT_NE(XorDecodeHex("other", Scrambled), Plain);
}

TEST(KitStrUtils, XorHexDecodingToleratesDamagedText) {
    EXPECT_EQ(XorDecodeHex("", "6162zz63"), "ab c");    // a pair that is no hexadecimal number reads as a blank
    EXPECT_EQ(XorDecodeHex("", "41-1 1+142"), "A   B"); // signs and blanks are no digits
    EXPECT_EQ(XorDecodeHex("", "616"), "a");            // an odd last digit is ignored
    EXPECT_EQ(XorDecodeHex("", "4A4a"), "JJ");          // either case
}

} // namespace
