// Code page 1251 character services and the replaceable lead-byte facts. (The agreement with the
// Win32 functions for all 256 bytes is proven in the Win32 test of this unit.)
#include "platform/core/Charset.h"

#include <gtest/gtest.h>

namespace {

// Narrows a byte value to the char the functions take. Where char is signed, 0xE0 becomes -32, so
// expected values must pass through here too; comparing a char with the plain number 0xE0 would
// fail.
char Ch(unsigned B) {
    return static_cast<char>(B);
}

TEST(Charset, CaseMappingOfRepresentativeBytes) {
    struct TCase {
        unsigned Byte, Upper, Lower;
    };
    const TCase Cases[] = {
        {'a', 'A', 'a'},    {'Z', 'Z', 'z'}, {'5', '5', '5'}, {0xE0, 0xC0, 0xE0}, // а
        {0xDF, 0xDF, 0xFF},                                                       // Я
        {0xB8, 0xA8, 0xB8},                                                       // ё
        {0xA5, 0xA5, 0xB4},                                                       // Ґ
        {0x83, 0x81, 0x83},                                                       // ѓ
        {0xB5, 0xB5, 0xB5},                                                       // µ has no capital
        {0xB9, 0xB9, 0xB9},                                                       // №
        {0x00, 0x00, 0x00},
    };
    for (const TCase& C : Cases) {
        EXPECT_EQ(CharUpper(Ch(C.Byte)), Ch(C.Upper)) << std::hex << C.Byte;
        EXPECT_EQ(CharLower(Ch(C.Byte)), Ch(C.Lower)) << std::hex << C.Byte;
    }
}

TEST(Charset, EveryCaseMappingIsAPairOfLetters) {
    for (unsigned B = 0; B < 256; ++B) {
        const char C = Ch(B);
        // The checks run from mapping to class and not back, since a letter may lack a partner:
        // 0xB5 is lower-case yet maps to itself.
        if (CharUpper(C) != C) {
            EXPECT_TRUE(IsCharLower(C)) << B;
            // The round trip, such as 0xE0 to 0xC0 and back, fails if two small letters share one
            // capital.
            EXPECT_EQ(CharLower(CharUpper(C)), C) << B;
        }
        if (CharLower(C) != C) {
            EXPECT_TRUE(IsCharUpper(C)) << B;
            EXPECT_EQ(CharUpper(CharLower(C)), C) << B;
        }
        if (IsCharUpper(C) || IsCharLower(C)) {
            EXPECT_TRUE(IsCharAlpha(C)) << B;
        }
        EXPECT_EQ(IsCharAlphaNumeric(C), IsCharAlpha(C) || (CharTypeBits(C) & ctDigit)) << B;
    }
}

TEST(Charset, BuffersConvertInPlace) {
    // Must be a writable array, because the conversion overwrites it and sizeof has to give its
    // length. The blank after \xB8 ends the hex escape, which would otherwise take in the 1.
    char Text[] = "Abc \xC0\xE1\xA8\xB8 1";
    // Four bytes cover "Abc" and the blank, so 0xE1 at offset 5 stays small until the next call.
    EXPECT_EQ(CharUpperBuff(Text, 4), 4u); // only the first four bytes
    EXPECT_STREQ(Text, "ABC \xC0\xE1\xA8\xB8 1");
    CharUpperBuff(Text, sizeof Text - 1);
    EXPECT_STREQ(Text, "ABC \xC0\xC1\xA8\xA8 1");
    CharLowerBuff(Text, sizeof Text - 1);
    EXPECT_STREQ(Text, "abc \xE0\xE1\xB8\xB8 1");
}

TEST(Charset, CharacterTypeClasses) {
    struct TCase {
        unsigned Byte;
        unsigned short Bits;
    };
    // The bits are compared for equality, so a surplus class fails just as a missing one does.
    // Classes may overlap: 0xB5 is both a letter and punctuation.
    const TCase Cases[] = {
        {'\t', ctDefined | ctCntrl | ctSpace | ctBlank},
        {'\n', ctDefined | ctCntrl | ctSpace},
        {' ', ctDefined | ctSpace | ctBlank},
        {'!', ctDefined | ctPunct},
        {'7', ctDefined | ctDigit | ctXDigit},
        {'f', ctDefined | ctAlpha | ctLower | ctXDigit},
        {'G', ctDefined | ctAlpha | ctUpper},
        {0x7F, ctDefined | ctCntrl},
        {0xA0, ctDefined | ctSpace | ctBlank},
        {0xAD, ctDefined | ctCntrl | ctPunct},
        {0xAB, ctDefined | ctPunct},
        {0xB5, ctDefined | ctAlpha | ctLower | ctPunct},
        {0xC0, ctDefined | ctAlpha | ctUpper},
        {0xFF, ctDefined | ctAlpha | ctLower},
        {0x88, ctDefined}, // the euro sign has no class in this code page's table
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(CharTypeBits(Ch(C.Byte)), C.Bits) << std::hex << C.Byte;
}

TEST(Charset, LeadBytesComeFromTheReplaceableLocale) {
    for (unsigned B = 0; B < 256; ++B)
        ASSERT_FALSE(IsLeadByte(Ch(B))) << B;
    {
        // The override lasts for this block; the former locale is back once it goes out of scope,
        // which the last two checks confirm. 0xA0 lies in the gap between the two ranges.
        TSysLocaleOverride FarEast({true, TCharSet::Range(0x81, 0x9F) + TCharSet::Range(0xE0, 0xFC)});
        EXPECT_TRUE(SysLocale.FarEast);
        EXPECT_TRUE(IsLeadByte(Ch(0x81)));
        EXPECT_TRUE(IsLeadByte(Ch(0xFC)));
        EXPECT_FALSE(IsLeadByte('A'));
        EXPECT_FALSE(IsLeadByte(Ch(0xA0)));
    }
    EXPECT_FALSE(SysLocale.FarEast);
    EXPECT_FALSE(IsLeadByte(Ch(0x81)));
}

} // namespace
