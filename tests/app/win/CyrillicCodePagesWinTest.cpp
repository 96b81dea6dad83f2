// The code-page tables against the system's own conversions: every letter code of every page means the same
// character there as in Windows, and every conversion maps each letter as a round trip through Unicode does.
#include "app/CyrillicCodePages.h"

#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

namespace {

UINT SystemCodePage(TCyrCodePage Page) {
    switch (Page) {
    case TCyrCodePage::Koi8R:
        return 20866;
    case TCyrCodePage::Iso8859:
        return 28595;
    case TCyrCodePage::Dos:
        return 866;
    case TCyrCodePage::Koi8U:
        return 21866;
    case TCyrCodePage::Win:
        break;
    }
    return 1251;
}

wchar_t ToUnicode(TCyrCodePage Page, unsigned char Code) {
    const char Byte = static_cast<char>(Code);
    wchar_t Wide = 0;
    EXPECT_EQ(MultiByteToWideChar(SystemCodePage(Page), MB_ERR_INVALID_CHARS, &Byte, 1, &Wide, 1), 1)
        << SystemCodePage(Page) << " byte " << int(Code);
    return Wide;
}

int FromUnicode(TCyrCodePage Page, wchar_t Wide) {
    char Byte = 0;
    BOOL UsedDefault = FALSE;
    EXPECT_EQ(WideCharToMultiByte(SystemCodePage(Page), 0, &Wide, 1, &Byte, 1, nullptr, &UsedDefault), 1);
    EXPECT_FALSE(UsedDefault) << SystemCodePage(Page) << " character " << int(Wide);
    return static_cast<unsigned char>(Byte);
}

TEST(CyrillicCodePagesWin, LetterTablesMatchTheSystemCodePages) {
    for (TCyrCodePage Page : CyrCodePages) {
        const TCyrLetterTable& Table = CyrLetterTable(Page);
        for (std::size_t I = 0; I < Table.size(); ++I) {
            // Letter i is А + i / 2, small when i is odd.
            const wchar_t Letter = static_cast<wchar_t>((I % 2 ? 0x0430 : 0x0410) + I / 2);
            EXPECT_EQ(ToUnicode(Page, Table[I]), Letter) << SystemCodePage(Page) << " letter " << I;
        }
    }
}

TEST(CyrillicCodePagesWin, ConversionsMatchARoundTripThroughUnicode) {
    for (TCyrCodePage Source : CyrCodePages)
        for (TCyrCodePage Target : CyrCodePages) {
            const TByteMap Map = CodePageMap(Source, Target);
            for (unsigned char Code : CyrLetterTable(Source))
                EXPECT_EQ(Map[Code], FromUnicode(Target, ToUnicode(Source, Code)))
                    << SystemCodePage(Source) << '>' << SystemCodePage(Target) << " byte " << int(Code);
        }
}

} // namespace
