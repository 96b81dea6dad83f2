// Painting through GDI into a 32-bit DIB section, read back pixel by pixel: the way control tests see what a
// control painted, shown here on plain fills and a line in a window's compatible memory DC.
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr int kWidth = 40;
constexpr int kHeight = 30;

// A hidden top-level window, a memory DC compatible with its DC, and a top-down 32-bit DIB selected into it.
class Win32PaintTest : public ::testing::Test {
protected:
    void SetUp() override {
        Window = ::CreateWindowExA(0, "STATIC", "paint test", WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr,
                                   ::GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(Window, nullptr);
        HDC WindowDC = ::GetDC(Window);
        ASSERT_NE(WindowDC, nullptr);
        MemoryDC = ::CreateCompatibleDC(WindowDC);
        ::ReleaseDC(Window, WindowDC);
        ASSERT_NE(MemoryDC, nullptr);

        BITMAPINFO Info{};
        Info.bmiHeader.biSize = sizeof(Info.bmiHeader);
        Info.bmiHeader.biWidth = kWidth;
        Info.bmiHeader.biHeight = -kHeight; // top-down: row 0 is the top line
        Info.bmiHeader.biPlanes = 1;
        Info.bmiHeader.biBitCount = 32;
        Info.bmiHeader.biCompression = BI_RGB;
        void* Bits = nullptr;
        Bitmap = ::CreateDIBSection(MemoryDC, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
        ASSERT_NE(Bitmap, nullptr);
        Pixels = static_cast<const std::uint32_t*>(Bits);
        OldBitmap = ::SelectObject(MemoryDC, Bitmap);
    }

    void TearDown() override {
        if (MemoryDC) {
            ::SelectObject(MemoryDC, OldBitmap);
            ::DeleteDC(MemoryDC);
        }
        if (Bitmap)
            ::DeleteObject(Bitmap);
        if (Window)
            ::DestroyWindow(Window);
    }

    void Fill(RECT Area, COLORREF Colour) {
        HBRUSH Brush = ::CreateSolidBrush(Colour);
        ASSERT_NE(Brush, nullptr);
        EXPECT_NE(::FillRect(MemoryDC, &Area, Brush), 0);
        ::DeleteObject(Brush);
    }

    // The DIB holds 0x00RRGGBB; the comparison is made in COLORREF terms (0x00BBGGRR).
    COLORREF PixelAt(int X, int Y) const {
        ::GdiFlush();
        const std::uint32_t Value = Pixels[Y * kWidth + X];
        return RGB((Value >> 16) & 0xFF, (Value >> 8) & 0xFF, Value & 0xFF);
    }

    HWND Window = nullptr;
    HDC MemoryDC = nullptr;
    HBITMAP Bitmap = nullptr;
    HGDIOBJ OldBitmap = nullptr;
    const std::uint32_t* Pixels = nullptr;
};

TEST_F(Win32PaintTest, FillRectColoursExactlyItsRectangle) {
    Fill({0, 0, kWidth, kHeight}, RGB(255, 255, 255));
    Fill({0, 0, 10, 10}, RGB(255, 0, 0));
    Fill({10, 0, 20, 10}, RGB(0, 128, 0));
    Fill({0, 10, 10, 20}, RGB(0, 0, 255));
    Fill({5, 20, 35, 25}, RGB(12, 34, 56)); // an arbitrary colour survives a 32-bit surface unchanged

    struct Case {
        int X, Y;
        COLORREF Expected;
    };
    const Case Cases[] = {
        {0, 0, RGB(255, 0, 0)},    {9, 9, RGB(255, 0, 0)},       {10, 0, RGB(0, 128, 0)},
        {19, 9, RGB(0, 128, 0)},   {20, 0, RGB(255, 255, 255)},  {0, 10, RGB(0, 0, 255)},
        {9, 19, RGB(0, 0, 255)},   {10, 10, RGB(255, 255, 255)}, {5, 20, RGB(12, 34, 56)},
        {34, 24, RGB(12, 34, 56)}, {35, 24, RGB(255, 255, 255)}, {34, 25, RGB(255, 255, 255)},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(PixelAt(C.X, C.Y), C.Expected) << "at (" << C.X << "," << C.Y << ")";
}

TEST_F(Win32PaintTest, LineToPaintsFromStartUpToButNotIncludingEnd) {
    Fill({0, 0, kWidth, kHeight}, RGB(0, 0, 0));
    HPEN Pen = ::CreatePen(PS_SOLID, 1, RGB(255, 255, 0));
    ASSERT_NE(Pen, nullptr);
    HGDIOBJ OldPen = ::SelectObject(MemoryDC, Pen);
    ::MoveToEx(MemoryDC, 2, 5, nullptr);
    ::LineTo(MemoryDC, 30, 5);
    ::SelectObject(MemoryDC, OldPen);
    ::DeleteObject(Pen);

    for (int X = 2; X < 30; ++X)
        EXPECT_EQ(PixelAt(X, 5), RGB(255, 255, 0)) << "x=" << X;
    EXPECT_EQ(PixelAt(1, 5), RGB(0, 0, 0));
    EXPECT_EQ(PixelAt(30, 5), RGB(0, 0, 0));
    EXPECT_EQ(PixelAt(10, 4), RGB(0, 0, 0));
    EXPECT_EQ(PixelAt(10, 6), RGB(0, 0, 0));
}

} // namespace
