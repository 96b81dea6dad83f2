// The table-driven code page 1251 services agree with the Win32 character functions for all 256
// byte values (the tests run with the ANSI code page 1251 of a Russian system locale; the character
// types are asked in that locale, whose code page they convert through).
#include "platform/win/WinApi.h"

#include "platform/core/Charset.h"
#include "platform/win/LocaleBridge.h"

#include <gtest/gtest.h>

namespace {

char Ch(unsigned B) {
    return static_cast<char>(B);
}

class CharsetWin32 : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(GetACP(), 1251u) << "the tests need the ANSI code page 1251"; }
};

TEST_F(CharsetWin32, CaseMappingAgreesForEveryByte) {
    for (unsigned B = 0; B < 256; ++B) {
        char Upper = Ch(B), Lower = Ch(B);
        CharUpperBuffA(&Upper, 1);
        CharLowerBuffA(&Lower, 1);
        EXPECT_EQ(CharUpper(Ch(B)), Upper) << "byte " << B;
        EXPECT_EQ(CharLower(Ch(B)), Lower) << "byte " << B;
        if (B != 0) { // CharUpperA takes a zero high word as a single character, not a null string
            auto Single = [B](LPSTR (*Map)(LPSTR)) {
                return Ch(static_cast<unsigned>(reinterpret_cast<UINT_PTR>(Map(reinterpret_cast<LPSTR>(UINT_PTR{B}))) &
                                                0xFF));
            };
            EXPECT_EQ(CharUpper(Ch(B)), Single(CharUpperA)) << "byte " << B;
            EXPECT_EQ(CharLower(Ch(B)), Single(CharLowerA)) << "byte " << B;
        }
    }
}

TEST_F(CharsetWin32, BufferConversionAgreesOnAllBytesAtOnce) {
    char Ours[256], Theirs[256];
    for (unsigned B = 0; B < 256; ++B)
        Ours[B] = Theirs[B] = Ch(B);
    EXPECT_EQ(CharUpperBuff(Ours, 256), CharUpperBuffA(Theirs, 256));
    EXPECT_EQ(std::string(Ours, 256), std::string(Theirs, 256));
    EXPECT_EQ(CharLowerBuff(Ours, 256), CharLowerBuffA(Theirs, 256));
    EXPECT_EQ(std::string(Ours, 256), std::string(Theirs, 256));
}

TEST_F(CharsetWin32, ClassesAgreeForEveryByte) {
    for (unsigned B = 0; B < 256; ++B) {
        const char C = Ch(B);
        WORD Type = 0;
        ASSERT_TRUE(GetStringTypeExA(LOCALE_SYSTEM_DEFAULT, CT_CTYPE1, &C, 1, &Type));
        EXPECT_EQ(CharTypeBits(C), Type) << "byte " << B;
        EXPECT_EQ(IsCharAlpha(C), IsCharAlphaA(C) != FALSE) << "byte " << B;
        EXPECT_EQ(IsCharAlphaNumeric(C), IsCharAlphaNumericA(C) != FALSE) << "byte " << B;
        EXPECT_EQ(IsCharUpper(C), IsCharUpperA(C) != FALSE) << "byte " << B;
        EXPECT_EQ(IsCharLower(C), IsCharLowerA(C) != FALSE) << "byte " << B;
        EXPECT_EQ(IsLeadByte(C), IsDBCSLeadByte(static_cast<BYTE>(B)) != FALSE) << "byte " << B;
    }
}

TEST_F(CharsetWin32, SysLocaleIsFilledFromTheSystemAtStartUp) {
    EXPECT_EQ(SysLocale.CodePage, GetACP());
    EXPECT_FALSE(SysLocale.FarEast);
    EXPECT_EQ(SysLocale.LeadBytes, TCharSet());

    // Reading again replaces whatever a test or an earlier guess left there.
    const TSysLocaleOverride Guard({true, TCharSet::Range(0x81, 0xFE), 936});
    ReadSysLocale();
    EXPECT_EQ(SysLocale.CodePage, 1251u);
    EXPECT_FALSE(SysLocale.FarEast);
    EXPECT_EQ(SysLocale.LeadBytes, TCharSet());
}

TEST_F(CharsetWin32, CodePageLocaleTakesTheLeadBytesOfTheCodePage) {
    struct TCase {
        unsigned CodePage;
        bool FarEast;
        TCharSet LeadBytes;
    };
    const TCase Cases[] = {
        {1251, false, {}},
        {1252, false, {}},
        {932, true, TCharSet::Range(0x81, 0x9F) + TCharSet::Range(0xE0, 0xFC)}, // Shift-JIS: two ranges
        {936, true, TCharSet::Range(0x81, 0xFE)},
    };
    for (const TCase& C : Cases) {
        const TSysLocale Locale = CodePageLocale(C.CodePage);
        EXPECT_EQ(Locale.CodePage, C.CodePage);
        EXPECT_EQ(Locale.FarEast, C.FarEast) << C.CodePage;
        for (unsigned B = 0; B < 256; ++B)
            EXPECT_EQ(Locale.LeadBytes.Contains(Ch(B)), C.LeadBytes.Contains(Ch(B))) << C.CodePage << " byte " << B;
    }
}

} // namespace
