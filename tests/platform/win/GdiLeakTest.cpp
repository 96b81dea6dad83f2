// Many create-paint-destroy cycles of bitmaps, canvases, fonts, pens, brushes, icons and image lists leave no
// GDI object behind: counted through the class library's own handle counts (the system's object counters
// answer 0 here) and checked on sample handles, which must be gone.
#include "platform/win/Graphics.h"
#include "platform/win/ImgList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kGdiCycles = 1000;

// One cycle: a bitmap painted with objects that differ every time, copied onto a foreign context through a
// second canvas. Returns the handles it saw, for checking after they should be gone.
std::vector<HGDIOBJ> PaintCycle(int I, HDC Foreign) {
    std::vector<HGDIOBJ> Seen;
    TBitmap Bitmap;
    Bitmap.SetPixelFormat(I % 2 ? pf32bit : pfDevice);
    Bitmap.SetSize(24, 24);
    TCanvas* C = Bitmap.Canvas();
    // Descriptions nothing else in the program uses, so no other user keeps these handles alive.
    C->Font()->SetName("Quill Leak Face");
    C->Font()->SetHeight(-(50 + I % 40));
    C->Font()->SetStyle(I % 3 ? TFontStyles{} : TFontStyles{fsBold});
    C->Pen()->SetColor(RGBToColor(I % 256, 7, 3));
    C->Pen()->SetWidth(1 + I % 3);
    C->Brush()->SetColor(RGBToColor(0, I % 256, 0));
    C->Rectangle(0, 0, 24, 24);
    C->TextOut(1, 1, "Leak");
    C->Brush()->SetStyle(bsDiagCross);
    C->Ellipse(2, 2, 20, 20);
    Seen.push_back(C->Font()->Handle());
    Seen.push_back(C->Pen()->Handle());

    TCanvas Target;
    Target.SetHandle(Foreign);
    Target.Draw(0, 0, &Bitmap);
    Target.Font()->SetName(I % 2 ? "Quill Leak Face" : "Quill Other Face");
    Target.TextOut(0, 0, "x");
    Target.SetHandle(nullptr);
    Seen.push_back(Bitmap.Handle());
    return Seen;
}

TEST(GdiLeaks, PaintingCyclesGiveEveryHandleBack) {
    HDC Foreign = ::CreateCompatibleDC(nullptr);
    HBITMAP Surface = ::CreateCompatibleBitmap(Foreign, 32, 32);
    HGDIOBJ Old = ::SelectObject(Foreign, Surface);
    const HGDIOBJ OriginalFont = ::GetCurrentObject(Foreign, OBJ_FONT);

    const TGraphicsHandleCounts Before = GraphicsHandleCounts();
    int Survivors = 0;
    for (int I = 0; I < kGdiCycles; ++I) {
        // Checked at once: the system hands out freed handle values again.
        for (HGDIOBJ Handle : PaintCycle(I, Foreign))
            Survivors += ::GetObjectType(Handle) != 0;
    }
    EXPECT_EQ(GraphicsHandleCounts(), Before);
    EXPECT_EQ(Survivors, 0);
    EXPECT_EQ(::GetCurrentObject(Foreign, OBJ_FONT), OriginalFont);

    ::SelectObject(Foreign, Old);
    ::DeleteObject(Surface);
    ::DeleteDC(Foreign);
}

TEST(GdiLeaks, PicturesAndImageListsGiveTheirHandlesBack) {
    const TGraphicsHandleCounts Before = GraphicsHandleCounts();
    BYTE AndBits[16 * 16 / 8] = {}, XorBits[16 * 16 / 8] = {};
    for (int I = 0; I < kGdiCycles / 10; ++I) {
        TPicture Picture;
        Picture.Bitmap()->SetSize(16, 16);
        Picture.Bitmap()->Canvas()->FillRect(Rect(0, 0, 16, 16));
        TIcon Icon;
        Icon.SetHandle(::CreateIcon(nullptr, 16, 16, 1, 1, AndBits, XorBits));
        TImageList List(nullptr);
        List.Add(Picture.Bitmap(), nullptr);
        List.AddIcon(&Icon);
        TBitmap Target;
        Target.SetSize(40, 20);
        List.Draw(Target.Canvas(), 0, 0, 0);
        List.Draw(Target.Canvas(), 18, 0, 1, false);
        Picture.Assign(&Icon);
        Target.Dormant();
    }
    EXPECT_EQ(GraphicsHandleCounts(), Before);
}

} // namespace
