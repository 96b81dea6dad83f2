// The test runner's Windows: ANSI code page 1251 (Cyrillic), so single-byte text behaves as it does for the
// program's users, while numbers and dates keep the English user format.
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string UserLocaleInfo(LCTYPE Kind) {
    char Buffer[80] = {};
    const int Length = ::GetLocaleInfoA(LOCALE_USER_DEFAULT, Kind, Buffer, sizeof(Buffer));
    return Length > 0 ? std::string(Buffer, Length - 1) : std::string();
}

TEST(CodePageTest, AnsiCodePageIsCyrillic) {
    EXPECT_EQ(::GetACP(), 1251u);
}

TEST(CodePageTest, AnsiTextConvertsAsCp1251) {
    const char Ansi[] = "\xC0\xFF\xA8\xB8"; // А я Ё ё
    wchar_t Wide[8] = {};
    ASSERT_EQ(::MultiByteToWideChar(CP_ACP, 0, Ansi, 4, Wide, 8), 4);
    EXPECT_EQ(Wide[0], L'\x0410');
    EXPECT_EQ(Wide[1], L'\x044F');
    EXPECT_EQ(Wide[2], L'\x0401');
    EXPECT_EQ(Wide[3], L'\x0451');
}

TEST(CodePageTest, UserNumberFormatIsEnglish) {
    EXPECT_EQ(UserLocaleInfo(LOCALE_SDECIMAL), ".");
    EXPECT_EQ(UserLocaleInfo(LOCALE_STHOUSAND), ",");
}

} // namespace
