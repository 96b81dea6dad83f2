// Tests of the editor's drawing routine: the opaque fill paints exactly its rectangle in the background colour.
#include "editor/SrcEditMiscProcs.h"

#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Fills a rectangle in an 8 by 8 memory bitmap and checks every pixel, inside and outside.
TEST(SrcEditMiscProcsWin32, FillRectOpaquePaintsTheBackgroundColourInsideOnly) {
    constexpr int Size = 8;
    BITMAPINFO Info{};
    Info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    Info.bmiHeader.biWidth = Size;
    Info.bmiHeader.biHeight = -Size; // top-down rows
    Info.bmiHeader.biPlanes = 1;
    Info.bmiHeader.biBitCount = 32;
    Info.bmiHeader.biCompression = BI_RGB;
    void* Bits = nullptr;
    const HDC DC = ::CreateCompatibleDC(nullptr);
    ASSERT_NE(DC, nullptr);
    const HBITMAP Bitmap = ::CreateDIBSection(DC, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
    ASSERT_NE(Bitmap, nullptr);
    // The previous bitmap is put back before the cleanup, since a bitmap still selected into a
    // device context cannot be deleted.
    const HGDIOBJ Old = ::SelectObject(DC, Bitmap);
    const auto* Pixels = static_cast<const std::uint32_t*>(Bits);

    ::SetBkColor(DC, RGB(10, 20, 30));
    EXPECT_TRUE(FillRectOpaque(DC, Rect(2, 3, 5, 7)));
    ::GdiFlush();
    for (int Y = 0; Y < Size; ++Y) {
        for (int X = 0; X < Size; ++X) {
            // Right and bottom edges are excluded: columns 2 to 4, rows 3 to 6.
            const bool Inside = X >= 2 && X < 5 && Y >= 3 && Y < 7;
            // Pixels hold red in the high byte, so RGB(10, 20, 30) reads 0x0A141E; the mask drops
            // the unused top byte.
            EXPECT_EQ(Pixels[Y * Size + X] & 0xFFFFFF, Inside ? 0x0A141Eu : 0u) << X << "," << Y;
        }
    }

    ::SelectObject(DC, Old);
    ::DeleteObject(Bitmap);
    ::DeleteDC(DC);
}

} // namespace
