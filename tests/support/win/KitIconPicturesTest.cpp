// Animated cursors with real icons, icon lists (changes, streaming, empty entries) and bitmaps reduced to BMP
// images at a chosen depth.
#include "support/KitAniFile.h"
#include "support/KitClipIcon.h"
#include "support/KitGraph.h"
#include "support/KitIcoList.h"
#include "tests/platform/win/TestHost.h"
#include "tests/support/GIFTesting.h"
#include "tests/support/win/IconTesting.h"

#include <gtest/gtest.h>

using namespace icontest;

namespace {

// Checks how icons, animated cursors and icon lists load, copy, stream and report changes, and how
// bitmaps are reduced to a chosen depth. The icon and cursor files are built in memory and read
// through streams, so no file on disk is needed. Pictures are judged by single pixels: an icon is
// drawn over a known background, and where that background shows the icon is see-through. Change
// notices are counted by a small object attached to a list's OnChange.
std::unique_ptr<TIcon> MakeIcon(TColor Color, bool Hole = false) {
    auto Icon = std::make_unique<TIcon>();
    auto S = giftest::StreamOf(IconFile(Color, Hole));
    Icon->LoadFromStream(*S);
    return Icon;
}

// The bitmap is filled with Background before the icon is drawn, so a see-through pixel returns
// Background. Callers pass a colour the icon does not contain to tell the two apart.
TColor IconPixel(TIcon* Icon, int X, int Y, TColor Background = clWhite) {
    TBitmap Bitmap;
    Bitmap.SetSize(Icon->Width(), Icon->Height());
    Bitmap.Canvas()->Brush()->SetColor(Background);
    Bitmap.Canvas()->FillRect(Rect(0, 0, Icon->Width(), Icon->Height()));
    Bitmap.Canvas()->Draw(0, 0, Icon);
    return Bitmap.Canvas()->Pixels(X, Y);
}

// Counts the change notices it is given.
struct TChangeCounter {
    // The count lives in the test, which can set it back to 0 between steps.
    int& Count;
    void Changed(TObject*) { ++Count; }
};

void LoadCursor(TKitAnimatedCursorImage& Cursor, const Bytes& File) {
    auto S = giftest::StreamOf(File);
    Cursor.LoadFromStream(*S);
}

TEST(AnimatedCursor, LoadsIconsAndCursors) {
    TKitAnimatedCursorImage Cursor;
    // The second image is a cursor with hot spot (3, 5). Only one rate is given for two frames, so
    // the second has to fall back on the header's rate of 10.
    LoadCursor(Cursor, AniFile({IconFile(clRed), IconFile(clBlue, true, 2, 3, 5)}, {6}));
    ASSERT_EQ(Cursor.Count(), 2);
    // The images have 4 bits a pixel, which gives 2^4 = 16 colours.
    EXPECT_EQ(Cursor.IconColors, 16);
    EXPECT_TRUE(Cursor.Frames(0)->IsIcon);
    EXPECT_EQ(Cursor.Frames(0)->HotSpot, (TPoint{IconSide / 2, IconSide / 2})) << "an icon's hot spot is its centre";
    EXPECT_FALSE(Cursor.Frames(1)->IsIcon);
    EXPECT_EQ(Cursor.Frames(1)->HotSpot, (TPoint{3, 5}));
    EXPECT_EQ(Cursor.Frames(0)->JiffRate, 6u);
    EXPECT_EQ(Cursor.Frames(1)->JiffRate, 10u) << "the default rate";
    EXPECT_EQ(IconPixel(Cursor.Icons(0), 8, 8), clRed);
    EXPECT_EQ(IconPixel(Cursor.Icons(1), 1, 1, clGreen), clGreen) << "the see-through corner";

    TKitAnimatedCursorImage Copy;
    Copy.Assign(&Cursor);
    ASSERT_EQ(Copy.Count(), 2);
    EXPECT_NE(Copy.Icons(0), Cursor.Icons(0)) << "each cursor owns its icons";
    EXPECT_EQ(IconPixel(Copy.Icons(1), 8, 8), clBlue);
}

TEST(AnimatedCursor, DamagedFileLeavesTheCursorAsItWas) {
    TKitAnimatedCursorImage Cursor;
    LoadCursor(Cursor, AniFile({IconFile(clRed)}, {}));
    Bytes Damaged = AniFile({IconFile(clRed)}, {});
    // Four bytes of "RIFF" and four of size come first, so byte 8 is the first letter of "ACON".
    // The file is then no longer an animated cursor, and the frame loaded before has to survive
    // the failure.
    Damaged[8] = 'X';
    EXPECT_THROW(LoadCursor(Cursor, Damaged), EReadError);
    EXPECT_EQ(Cursor.Count(), 1);
}

TEST(AnimatedCursor, HandsItsIconsToIconsBitmapsAndLists) {
    TKitAnimatedCursorImage Cursor;
    LoadCursor(Cursor, AniFile({IconFile(clRed), IconFile(clLime), IconFile(clBlue)}, {}));

    TIcon Icon;
    Icon.Assign(&Cursor);
    EXPECT_EQ(IconPixel(&Icon, 4, 4), clRed);

    TBitmap Strip;
    Strip.Assign(&Cursor);
    // The frames stand side by side, 3 * 16 = 48 pixels wide, and frame N starts at N * 16. The
    // pixel at (20, 4) is therefore in the second one.
    EXPECT_EQ(Strip.Width(), 3 * IconSide);
    EXPECT_EQ(Strip.Height(), IconSide);
    EXPECT_EQ(Strip.Canvas()->Pixels(IconSide + 4, 4), clLime);
    EXPECT_EQ(Strip.Canvas()->Pixels(2 * IconSide + 4, 4), clBlue);

    TKitIconList List;
    int Changes = 0;
    TChangeCounter Counter{Changes};
    List.OnChange = {&Counter, &TChangeCounter::Changed};
    List.Add(MakeIcon(clBlack).get());
    // Drops the notice from Add, so that only those from Assign are counted. The list already
    // holds one icon, and the count of 3 shows that it is replaced, not added to.
    Changes = 0;
    List.Assign(&Cursor);
    EXPECT_EQ(List.Count(), 3);
    EXPECT_EQ(Changes, 1) << "one notice for the whole change";
    EXPECT_EQ(IconPixel(List.Get(2), 4, 4), clBlue);
}

TEST(IconList, NotifiesEveryChangeOutsideUpdates) {
    TKitIconList List;
    int Changes = 0;
    TChangeCounter Counter{Changes};
    List.OnChange = {&Counter, &TChangeCounter::Changed};
    auto Red = MakeIcon(clRed);
    // The rows run in order on one list and build on each other. The first three bring it to 3
    // icons, which Move(0, 2) needs; the update adds one and deletes one, and the last row empties
    // it. Moving a row can break those after it.
    const struct {
        const char* Name;
        void (*Run)(TKitIconList&, TIcon*);
        int Notices;
    } Cases[] = {
        {"add", [](TKitIconList& L, TIcon* I) { L.Add(I); }, 1},
        {"insert", [](TKitIconList& L, TIcon* I) { L.Insert(0, I); }, 1},
        {"put at the end", [](TKitIconList& L, TIcon* I) { L.Put(L.Count(), I); }, 1},
        {"exchange", [](TKitIconList& L, TIcon*) { L.Exchange(0, 1); }, 1},
        {"move", [](TKitIconList& L, TIcon*) { L.Move(0, 2); }, 1},
        {"an icon of the list changes", [](TKitIconList& L, TIcon* I) { L.Get(0)->Assign(I); }, 1},
        {"within an update",
         [](TKitIconList& L, TIcon* I) {
             // The two changes inside must be held back and reported once, by EndUpdate.
             L.BeginUpdate();
             L.Add(I);
             L.Delete(0);
             L.EndUpdate();
         },
         1},
        {"clear", [](TKitIconList& L, TIcon*) { L.Clear(); }, 1},
    };
    for (const auto& C : Cases) {
        Changes = 0;
        C.Run(List, Red.get());
        EXPECT_EQ(Changes, C.Notices) << C.Name;
    }
    EXPECT_EQ(List.Count(), 0);
    EXPECT_THROW(List.Get(0), EListError);
}

TEST(IconList, StreamsIconsAndEmptyEntries) {
    TKitIconList List;
    // The icon made here is destroyed at the end of the statement, so the list has to keep a copy
    // of its own.
    List.Add(MakeIcon(clRed).get());
    List.Add(nullptr);
    List.Add(MakeIcon(clBlue, true).get());
    TMemoryStream S;
    List.SaveToStream(S);
    // Saving leaves the position at the end, and loading reads from the current position.
    S.SetPosition(0);
    TKitIconList Back;
    Back.LoadFromStream(S);
    ASSERT_EQ(Back.Count(), 3);
    EXPECT_EQ(Back.Get(1), nullptr) << "an empty entry streams as size 0";
    EXPECT_EQ(IconPixel(Back.Get(0), 3, 3), clRed);
    EXPECT_EQ(IconPixel(Back.Get(2), 1, 1, clGreen), clGreen);

    // Counts and sizes beyond the data fail before anything is allocated for them.
    for (std::uint32_t Count : {0x7FFFFFFFu, 0x80000000u}) {
        TMemoryStream Bad;
        // The stream holds nothing but the count. 0x7FFFFFFF is the largest signed 32-bit value
        // and 0x80000000 turns negative when read as signed, so both sides of the range are tried.
        Bad.WriteBuffer(&Count, 4);
        Bad.SetPosition(0);
        EXPECT_THROW(Back.LoadFromStream(Bad), EReadError);
    }
}

TEST(ColourReductionOfBitmaps, DepthFollowsTheColourCount) {
    TBitmap Bitmap;
    Bitmap.SetPixelFormat(pf24bit);
    Bitmap.SetSize(5, 3);
    Bitmap.Canvas()->Brush()->SetColor(clRed);
    Bitmap.Canvas()->FillRect(Rect(0, 0, 5, 3));
    // One blue pixel in the last column and row gives the bitmap exactly two colours. It would
    // also show a wrong row length, as rows of 5 pixels need padding.
    Bitmap.Canvas()->SetPixels(4, 2, clBlue);
    const struct { int Colors, BitCount; } Cases[] = {{2, 1}, {16, 4}, {256, 8}, {100000, 24}};
    for (const auto& C : Cases) {
        auto Stream = BitmapToMemoryStreamByColors(&Bitmap, C.Colors);
        TBitmap Back;
        Back.LoadFromStream(*Stream);
        const auto* Bytes = static_cast<const std::uint8_t*>(Stream->Memory());
        // In a BMP file the bit count lies at byte 28: 14 bytes of file header, then offset 14 in
        // the info header. It is stored low byte first, so one byte is enough for depths up to 24.
        EXPECT_EQ(Bytes[28], C.BitCount) << C.Colors;
        if (C.BitCount >= 8) {
            EXPECT_EQ(Back.Canvas()->Pixels(0, 0), clRed) << C.Colors;
            EXPECT_EQ(Back.Canvas()->Pixels(4, 2), clBlue) << C.Colors;
        }
    }
    auto Grey = BitmapToMemoryStream(&Bitmap, pf8bit, rmGrayscale);
    TBitmap Back;
    Back.LoadFromStream(*Grey);
    // Pure red becomes grey by its share of the brightness, 0.299 * 255 = 76.2, cut to 76.
    EXPECT_EQ(Back.Canvas()->Pixels(0, 0), RGBToColor(76, 76, 76));
    TBitmap Empty;
    EXPECT_THROW(BitmapToMemoryStream(&Empty, pf8bit, rmPopularity), EInvalidGraphic);
}

TEST(IconClipboard, FormatIsRegisteredForIcons) {
    // Windows returns 0 when it cannot register a clipboard format, so any other value means
    // success.
    EXPECT_NE(IconClipboardFormat(), 0u);
    EXPECT_EQ(TPicture::ClipboardFormatClass(IconClipboardFormat()), TIcon::StaticClass());
}

} // namespace
