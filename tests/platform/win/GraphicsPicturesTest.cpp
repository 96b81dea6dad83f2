// Bitmaps, icons and pictures: pixel formats and conversions, rows, BMP and icon streams (hostile ones too),
// handle ownership, the picture registry by extension, and the shared pattern bitmaps.
#include "platform/win/Graphics.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/Streams.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Size() is read after saving, so Result gets exactly the bytes the graphic wrote. An empty
// graphic that writes nothing gives an empty vector, and the read is then skipped.
Bytes SaveBytes(TGraphic& Graphic) {
    TMemoryStream Stream;
    Graphic.SaveToStream(Stream);
    Bytes Result(static_cast<std::size_t>(Stream.Size()));
    // Writing leaves the position at the end of the stream; without this step ReadBuffer would
    // find no bytes to read.
    Stream.SetPosition(0);
    if (!Result.empty())
        Stream.ReadBuffer(Result.data(), static_cast<int>(Result.size()));
    return Result;
}

// Puts Data into a stream and rewinds it, so loading starts at the first byte. Empty Data leaves
// the stream exhausted from the start, a case one test relies on. Exceptions from LoadFromStream
// pass through to the caller.
void LoadBytes(TGraphic& Graphic, const Bytes& Data) {
    TMemoryStream Stream;
    if (!Data.empty())
        Stream.WriteBuffer(Data.data(), static_cast<int>(Data.size()));
    Stream.SetPosition(0);
    Graphic.LoadFromStream(Stream);
}

// An 8 x 6 bitmap of Format: white, a black top row, a red pixel at (1, 1) and a blue one at (6, 4).
void Paint(TBitmap& Bitmap, TPixelFormat Format) {
    // The format is set before anything is drawn, so the colours are reduced while painting, not
    // by a later conversion. Tests of conversion paint in pf32bit and change the format
    // afterwards.
    Bitmap.SetPixelFormat(Format);
    Bitmap.SetSize(8, 6);
    TCanvas* C = Bitmap.Canvas();
    C->Brush()->SetColor(clWhite);
    C->FillRect(Rect(0, 0, 8, 6));
    // The brush stays black after this function. A caller that enlarges the bitmap gets black new
    // pixels unless it sets another brush colour first.
    C->Brush()->SetColor(clBlack);
    C->FillRect(Rect(0, 0, 8, 1));
    C->SetPixels(1, 1, clRed);
    C->SetPixels(6, 4, clBlue);
}

struct FormatCase {
    TPixelFormat Format;
    bool KeepsColour; // red and blue survive (else they become black)
    const char* Name;
};
// pfDevice is the odd one out: it is the one case expected to be a bmDDB, and it comes back from a
// BMP stream as pf32bit.
const FormatCase FormatCases[] = {
    {pf1bit, false, "pf1bit"},  {pf4bit, true, "pf4bit"},   {pf8bit, true, "pf8bit"},   {pf15bit, true, "pf15bit"},
    {pf16bit, true, "pf16bit"}, {pf24bit, true, "pf24bit"}, {pf32bit, true, "pf32bit"}, {pfDevice, true, "pfDevice"},
};

// Samples one pixel of each colour that Paint leaves. The bitmap must still cover (6, 4), so one
// cut below 7 x 5 can't be checked this way. With KeepsColour false, red and blue are expected as
// black, since in one bit a pixel that isn't white turns black.
void ExpectPainted(TBitmap& Bitmap, bool KeepsColour, const char* Name) {
    TCanvas* C = Bitmap.Canvas();
    EXPECT_EQ(C->Pixels(3, 0), clBlack) << Name;
    EXPECT_EQ(C->Pixels(3, 3), clWhite) << Name;
    EXPECT_EQ(C->Pixels(1, 1), KeepsColour ? clRed : clBlack) << Name;
    EXPECT_EQ(C->Pixels(6, 4), KeepsColour ? clBlue : clBlack) << Name;
}

TEST(Bitmap, NewBitmapsAreDeviceDependentAndEmpty) {
    TBitmap Bitmap;
    EXPECT_TRUE(Bitmap.Empty());
    EXPECT_EQ(Bitmap.PixelFormat(), pfDevice);
    EXPECT_EQ(Bitmap.HandleType(), bmDDB);
    EXPECT_FALSE(Bitmap.Monochrome());
}

TEST(Bitmap, EveryPixelFormatKeepsThePictureWhenConvertedTo) {
    for (const FormatCase& C : FormatCases) {
        TBitmap Bitmap;
        Paint(Bitmap, pf32bit);
        Bitmap.SetPixelFormat(C.Format);
        EXPECT_EQ(Bitmap.PixelFormat(), C.Format) << C.Name;
        // The handle type has to follow the format: each format with a stated bit depth is
        // device-independent, and pfDevice alone is not.
        EXPECT_EQ(Bitmap.HandleType(), C.Format == pfDevice ? bmDDB : bmDIB) << C.Name;
        EXPECT_EQ(Bitmap.Width(), 8) << C.Name;
        ExpectPainted(Bitmap, C.KeepsColour, C.Name);
    }
}

TEST(Bitmap, BmpStreamsRoundTripEveryPixelFormat) {
    for (const FormatCase& C : FormatCases) {
        TBitmap Source;
        Paint(Source, C.Format);
        Bytes Data = SaveBytes(Source);
        // 54 is the 14-byte file header plus a 40-byte info header, so a longer file also holds
        // pixels. The assertion stops the test before Data[0] is read from a vector that may be
        // empty.
        ASSERT_GT(Data.size(), 54u) << C.Name;
        EXPECT_EQ(Data[0], 'B');
        TBitmap Loaded;
        LoadBytes(Loaded, Data);
        EXPECT_EQ(Loaded.Width(), 8) << C.Name;
        EXPECT_EQ(Loaded.Height(), 6) << C.Name;
        // A BMP file holds a device-independent picture, so pfDevice can't be read back as such
        // and is expected as pf32bit.
        EXPECT_EQ(Loaded.PixelFormat(), C.Format == pfDevice ? pf32bit : C.Format) << C.Name;
        EXPECT_EQ(Loaded.Monochrome(), C.Format == pf1bit) << C.Name;
        ExpectPainted(Loaded, C.KeepsColour, C.Name);
    }
}

TEST(Bitmap, AnEmptyBitmapSavesNothingAndLoadsFromAnExhaustedStream) {
    TBitmap Empty;
    EXPECT_TRUE(SaveBytes(Empty).empty());
    TBitmap Bitmap;
    // The bitmap is painted first so that Empty() afterwards proves the load cleared it, not that
    // it had been empty all along.
    Paint(Bitmap, pf24bit);
    LoadBytes(Bitmap, {});
    EXPECT_TRUE(Bitmap.Empty());
}

// A valid 24-bit 2 x 2 BMP with the given fields changed afterwards.
Bytes SmallBmp() {
    // Shrinking from 8 x 6 keeps the top left corner: a black row above a white and a red pixel. A
    // row is 2 x 3 = 6 bytes padded to 8, so the pixels take 16 bytes, and cutting off the last 4
    // leaves one row incomplete.
    TBitmap Bitmap;
    Paint(Bitmap, pf24bit);
    Bitmap.SetSize(2, 2);
    return SaveBytes(Bitmap);
}

// Overwrites sizeof(T) bytes at Offset in the machine's little-endian order, which is also the
// order of BMP and icon files. Callers name T because it decides the field's width. Nothing checks
// the range, so Offset + sizeof(T) must lie within Data. memcpy is used since fields such as the
// one at 14 need not be aligned for T.
template <class T> void Put(Bytes& Data, std::size_t Offset, T Value) {
    std::memcpy(Data.data() + Offset, &Value, sizeof(T));
}

TEST(Bitmap, HostileBmpStreamsAreRejectedAndLeaveThePictureAsItWas) {
    // Offsets: file header 0..13, info header from 14: size 14, width 18, height 22, bit count 28,
    // compression 30, colours used 46.
    struct Case {
        const char* Name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*Spoil)(Bytes&);
    };
    const Case Cases[] = {
        {"too short for a header", [](Bytes& D) { D.resize(10); }},
        {"not a BMP", [](Bytes& D) { D[0] = 'X'; }},
        {"header size 3", [](Bytes& D) { Put<std::uint32_t>(D, 14, 3); }},
        {"header size 1 MB", [](Bytes& D) { Put<std::uint32_t>(D, 14, 1u << 20); }},
        {"width 0", [](Bytes& D) { Put<std::int32_t>(D, 18, 0); }},
        {"negative width", [](Bytes& D) { Put<std::int32_t>(D, 18, -5); }},
        {"height 0", [](Bytes& D) { Put<std::int32_t>(D, 22, 0); }},
        {"smallest height", [](Bytes& D) { Put<std::int32_t>(D, 22, INT_MIN); }},
        {"7 bits a pixel", [](Bytes& D) { Put<std::uint16_t>(D, 28, 7); }},
        {"run-length encoded", [](Bytes& D) { Put<std::uint32_t>(D, 30, BI_RLE8); }},
        {"300 colours for 8 bits",
         [](Bytes& D) {
             // Eight bits can index 256 colours, so a count of 300 contradicts the depth. Both
             // fields must change, as the file starts out with 24 bits a pixel.
             Put<std::uint16_t>(D, 28, 8);
             Put<std::uint32_t>(D, 46, 300);
         }},
        {"pixels cut short", [](Bytes& D) { D.resize(D.size() - 4); }},
        {"an enormous picture",
         [](Bytes& D) {
             // A row would take 300,000 bytes and the picture 30,000,000,000, more than 32 bits
             // can count and far more than the file holds.
             Put<std::int32_t>(D, 18, 100000);
             Put<std::int32_t>(D, 22, 100000);
         }},
        {"width and height near 2^31, whose byte count overflows 64 bits",
         [](Bytes& D) {
             // A row of 2^31 - 1 pixels takes about 6.4 * 10^9 bytes, and that many rows about
             // 1.38 * 10^19, above the signed 64-bit limit of about 9.22 * 10^18. A size check
             // that multiplies first could wrap round to a small or negative number.
             Put<std::int32_t>(D, 18, INT_MAX);
             Put<std::int32_t>(D, 22, INT_MAX);
         }},
    };
    for (const Case& C : Cases) {
        Bytes Data = SmallBmp();
        C.Spoil(Data);
        TBitmap Bitmap;
        // The old picture differs from the file in size and format (8 x 6 in 32 bits against 2 x 2
        // in 24), so a load that replaced part of it before failing would show.
        Paint(Bitmap, pf32bit);
        EXPECT_THROW(LoadBytes(Bitmap, Data), EInvalidGraphic) << C.Name;
        EXPECT_EQ(Bitmap.Width(), 8) << C.Name;
        ExpectPainted(Bitmap, true, C.Name);
    }
}

TEST(Bitmap, RunLengthEncodedBmpsLoadAsThePicturesTheyShow) {
    // 2 x 2, RLE8, colour 0 red and 1 blue: the bottom row red then blue, the top row blue twice.
    const Bytes Encoded = {1, 0, 1, 1, 0, 0, 2, 1, 0, 1};
    Bytes D = {'B', 'M'};
    // Appends the bytes of V as they lie in memory. The argument's type sets the field width,
    // which is why each call spells out its type.
    const auto Add = [&D](auto V) {
        const auto* P = reinterpret_cast<const std::uint8_t*>(&V);
        D.insert(D.end(), P, P + sizeof(V));
    };
    // The whole file: 14 bytes of file header, 40 of info header, 8 of palette and 10 of encoded
    // pixels, 72 together. The pixels start after the first three parts, at 62.
    Add(std::uint32_t{14 + 40 + 8 + 10});
    Add(std::uint32_t{0});
    Add(std::uint32_t{14 + 40 + 8});
    Add(std::uint32_t{40});
    Add(std::int32_t{2});
    Add(std::int32_t{2});
    Add(std::uint16_t{1});
    Add(std::uint16_t{8});
    Add(std::uint32_t{BI_RLE8});
    // The size of run-length data can't be worked out from width and height, so the header states
    // it.
    Add(static_cast<std::uint32_t>(Encoded.size()));
    Add(std::uint32_t{0});
    Add(std::uint32_t{0});
    // Two colours used means a palette of two entries. A 0 here would stand for the full 256
    // entries of an 8-bit picture, and the pixel offset of 62 would no longer fit.
    Add(std::uint32_t{2});
    Add(std::uint32_t{0});
    // Palette entries are stored as blue, green, red and a reserved byte, so the first is red and
    // the second blue.
    D.insert(D.end(), {0, 0, 255, 0, 255, 0, 0, 0});
    // The bytes are pairs of run length and colour index: 1,0 is one red pixel and 1,1 one blue;
    // 0,0 ends the row; 2,1 is two blue pixels; 0,1 ends the picture. Rows come bottom first, so
    // the red pixel ends up at (0, 1).
    D.insert(D.end(), Encoded.begin(), Encoded.end());
    TBitmap Bitmap;
    LoadBytes(Bitmap, D);
    EXPECT_EQ(Bitmap.Width(), 2);
    EXPECT_EQ(Bitmap.PixelFormat(), pf8bit);
    EXPECT_EQ(Bitmap.Canvas()->Pixels(0, 0), clBlue);
    EXPECT_EQ(Bitmap.Canvas()->Pixels(1, 0), clBlue);
    EXPECT_EQ(Bitmap.Canvas()->Pixels(0, 1), clRed);
    EXPECT_EQ(Bitmap.Canvas()->Pixels(1, 1), clBlue);
}

TEST(Bitmap, TopDownAndCoreHeaderBmpsLoadRightSideUp) {
    // 1 x 2, 24 bits: a top-down file whose first row (the top) is red, then the same as a core-header file
    // (bottom-up: first row is the bottom).
    auto Build = [](bool Core) {
        Bytes D;
        auto Add = [&](auto V) {
            auto* P = reinterpret_cast<const std::uint8_t*>(&V);
            D.insert(D.end(), P, P + sizeof(V));
        };
        const std::uint32_t HeaderSize = Core ? 12 : 40;
        // Stored low byte first, 0x4D42 becomes the letters B and M.
        Add(std::uint16_t{0x4D42});
        Add(std::uint32_t{0});
        Add(std::uint32_t{0});
        // The pixels follow the headers directly: at 26 with the 12-byte core header, at 54 with
        // the 40-byte one.
        Add(std::uint32_t{14 + HeaderSize});
        Add(HeaderSize);
        if (Core) {
            // The core header has 16-bit width and height fields, where the longer header has
            // 32-bit ones.
            Add(std::uint16_t{1});
            Add(std::int16_t{2});
        } else {
            Add(std::int32_t{1});
            // A negative height marks the rows as stored from the top down.
            Add(std::int32_t{-2});
        }
        // Planes and bit count end the core header at 4 + 2 + 2 + 2 + 2 = 12 bytes. The longer
        // header is at 16 here, and six zero fields of 4 bytes fill it to 40; the zero compression
        // among them means plain pixels.
        Add(std::uint16_t{1});
        Add(std::uint16_t{24});
        if (!Core)
            for (int I = 0; I < 6; ++I)
                Add(std::uint32_t{0});
        // Each array is one whole row: a pixel as blue, green and red, plus one byte of padding,
        // because BMP rows are padded to a multiple of 4 bytes.
        const std::uint8_t Red[4] = {0, 0, 255, 0}, Blue[4] = {255, 0, 0, 0};
        // Rows are written in file order. Red must end up on top in both variants, so it comes
        // first in the top-down file and last in the bottom-up one.
        D.insert(D.end(), Core ? Blue : Red, (Core ? Blue : Red) + 4);
        D.insert(D.end(), Core ? Red : Blue, (Core ? Red : Blue) + 4);
        return D;
    };
    for (bool Core : {false, true}) {
        TBitmap Bitmap;
        LoadBytes(Bitmap, Build(Core));
        EXPECT_EQ(Bitmap.Canvas()->Pixels(0, 0), clRed) << (Core ? "core" : "top-down");
        EXPECT_EQ(Bitmap.Canvas()->Pixels(0, 1), clBlue) << (Core ? "core" : "top-down");
        // Byte 2 of a pixel is its red part. This reads the memory directly, so row order is
        // checked without going through the canvas.
        EXPECT_EQ(static_cast<std::uint8_t*>(Bitmap.ScanLine(0))[2], 255) << "row 0 is the top";
    }
}

TEST(Bitmap, ScanLineRowZeroIsTheTopAndOtherRowsAreRefused) {
    TBitmap Bitmap;
    Paint(Bitmap, pf32bit);
    // Row 5 is the bottom one, the last valid index for a height of 6. The pixel is written
    // through memory and read through the canvas; the check of row 1 goes the other way.
    auto* Row = static_cast<std::uint32_t*>(Bitmap.ScanLine(5));
    Row[2] = 0x00FF00; // 0x00RRGGBB: green
    EXPECT_EQ(Bitmap.Canvas()->Pixels(2, 5), clLime);
    // The whole 32-bit value is compared, so the byte above the red part has to be 0 too.
    EXPECT_EQ(static_cast<std::uint32_t*>(Bitmap.ScanLine(1))[1], 0xFF0000u) << "red";
    EXPECT_THROW(Bitmap.ScanLine(-1), EInvalidGraphicOperation);
    EXPECT_THROW(Bitmap.ScanLine(6), EInvalidGraphicOperation);

    TBitmap Device;
    Paint(Device, pfDevice);
    // Asking for a row is what converts the bitmap, so the handle type is checked after this call.
    EXPECT_NE(Device.ScanLine(0), nullptr);
    EXPECT_EQ(Device.HandleType(), bmDIB) << "a device-dependent bitmap becomes independent";
    ExpectPainted(Device, true, "converted");
}

TEST(Bitmap, ResizingKeepsTheOverlapAndFillsNewPixelsWithTheBrush) {
    TBitmap Bitmap;
    Paint(Bitmap, pf24bit);
    // Yellow appears nowhere in the painted picture, so finding it at (10, 8) shows that the pixel
    // was filled by the resize.
    Bitmap.Canvas()->Brush()->SetColor(clYellow);
    Bitmap.SetSize(12, 10);
    EXPECT_EQ(Bitmap.Canvas()->Pixels(1, 1), clRed);
    EXPECT_EQ(Bitmap.Canvas()->Pixels(10, 8), clYellow);
    // A zero width alone makes the bitmap empty; the height is kept, not reset with it.
    Bitmap.SetWidth(0);
    EXPECT_TRUE(Bitmap.Empty());
    EXPECT_EQ(Bitmap.Height(), 10);
}

TEST(Bitmap, MonochromeTurnsWhiteToWhiteAndEverythingElseToBlack) {
    for (TPixelFormat Start : {pfDevice, pf32bit}) {
        TBitmap Bitmap;
        Paint(Bitmap, Start);
        // Red and blue must turn black like every colour but white. Both a device-dependent and a
        // device-independent start are tried.
        Bitmap.SetMonochrome(true);
        EXPECT_TRUE(Bitmap.Monochrome());
        ExpectPainted(Bitmap, false, Start == pfDevice ? "device" : "pf32bit");
        Bitmap.SetMonochrome(false);
        EXPECT_FALSE(Bitmap.Monochrome());
        EXPECT_EQ(Bitmap.Canvas()->Pixels(3, 0), clBlack);
    }
}

TEST(Bitmap, AssignMakesAnIndependentCopy) {
    TBitmap Source;
    Paint(Source, pf8bit);
    Source.SetTransparent(true);
    TBitmap Copy;
    Copy.Assign(&Source);
    EXPECT_EQ(Copy.PixelFormat(), pf8bit);
    EXPECT_TRUE(Copy.Transparent());
    EXPECT_NE(Copy.Handle(), Source.Handle());
    ExpectPainted(Copy, true, "copy");
    // Different handles alone don't show that the pixels are separate, so one is changed in the
    // copy and read back from the source.
    Copy.Canvas()->SetPixels(1, 1, clLime);
    EXPECT_EQ(Source.Canvas()->Pixels(1, 1), clRed);
}

TEST(Bitmap, HandlesAreTakenOverGivenAwayAndParkedByDormant) {
    // Counts are compared with this starting value, not with 0, since other parts of the program
    // may hold bitmaps at this point.
    const int Before = GraphicsHandleCounts().Bitmaps;
    HBITMAP Given;
    {
        TBitmap Bitmap;
        Paint(Bitmap, pf24bit);
        EXPECT_EQ(GraphicsHandleCounts().Bitmaps, Before + 1);
        // Dormant gives up the handle but keeps the picture. The later reads through the canvas
        // bring a handle back, which is why the count is checked before them.
        Bitmap.Dormant();
        EXPECT_FALSE(Bitmap.HandleAllocated());
        EXPECT_EQ(GraphicsHandleCounts().Bitmaps, Before) << "dormant keeps no handle";
        ExpectPainted(Bitmap, true, "woken");
        Bitmap.FreeImage();
        ExpectPainted(Bitmap, true, "after FreeImage");

        // From here the bitmap no longer owns the handle: it turns empty, the count drops, and
        // leaving the scope must not delete what the caller now holds.
        Given = Bitmap.ReleaseHandle();
        EXPECT_TRUE(Bitmap.Empty());
        EXPECT_EQ(GraphicsHandleCounts().Bitmaps, Before);
    }
    EXPECT_EQ(::GetObjectType(Given), static_cast<DWORD>(OBJ_BITMAP)) << "the released handle is the caller's";
    {
        TBitmap Bitmap;
        // Ownership passes back to a bitmap, which takes its size and format from the handle
        // itself.
        Bitmap.SetHandle(Given);
        EXPECT_EQ(Bitmap.Width(), 8);
        EXPECT_EQ(Bitmap.PixelFormat(), pf24bit);
        ExpectPainted(Bitmap, true, "taken over");
    }
    // Checked right after the scope ends, because the system may give a freed handle value to a
    // new object.
    EXPECT_EQ(::GetObjectType(Given), 0u) << "freed by the bitmap that took it over";
    EXPECT_EQ(GraphicsHandleCounts().Bitmaps, Before);
}

TEST(Bitmap, WakingFromDormantKeepsTheFormAndAnnouncesNothing) {
    struct Counter {
        int Count = 0;
        void Changed(TObject*) { ++Count; }
    } Changes;
    for (const FormatCase& C : FormatCases) {
        TBitmap Bitmap;
        Paint(Bitmap, C.Format);
        Bitmap.Dormant();
        // Attached after painting and parking, which may announce changes of their own. What is
        // counted is the waking by Handle() and the reads that follow, and both must stay silent.
        Bitmap.OnChange = {&Changes, &Counter::Changed};
        EXPECT_NE(Bitmap.Handle(), nullptr) << C.Name;
        EXPECT_EQ(Bitmap.PixelFormat(), C.Format) << C.Name;
        EXPECT_EQ(Bitmap.Monochrome(), C.Format == pf1bit) << C.Name;
        ExpectPainted(Bitmap, C.KeepsColour, C.Name);
        Bitmap.OnChange = nullptr;
    }
    EXPECT_EQ(Changes.Count, 0);
}

TEST(Bitmap, ResourcesLoadByNameOrNumberAndAMissingOneRaises) {
    TBitmap Bitmap;
    // Written out with try and catch because the message is checked as well as the exception type.
    try {
        Bitmap.LoadFromResourceName(nullptr, "NoSuchBitmap");
        ADD_FAILURE() << "no exception";
    } catch (const EResNotFound& E) {
        EXPECT_EQ(E.Message(), "Resource NoSuchBitmap not found");
    }
    constexpr int CloseButtonBitmap = 32754; // a bitmap resource of the system's user module
    // GetModuleHandleA adds no reference to the module, so there is nothing to free afterwards.
    Bitmap.LoadFromResourceID(::GetModuleHandleA("user32.dll"), CloseButtonBitmap);
    EXPECT_FALSE(Bitmap.Empty());
}

// A 16 x 16 32-bit icon file, all red and opaque.
Bytes RedIconFile() {
    constexpr int Size = 16;
    Bytes D;
    auto Add = [&](auto V) {
        auto* P = reinterpret_cast<const std::uint8_t*>(&V);
        D.insert(D.end(), P, P + sizeof(V));
    };
    // 40 bytes of header, 16 * 16 * 4 = 1024 of colours and 16 * 4 = 64 of mask make 1128. A mask
    // row needs 2 bytes for its 16 bits but is padded to 4.
    const std::uint32_t ImageBytes = 40 + Size * Size * 4 + Size * 4;
    Add(std::uint16_t{0});
    Add(std::uint16_t{1});
    Add(std::uint16_t{1});
    Add(std::uint8_t{Size});
    Add(std::uint8_t{Size});
    Add(std::uint16_t{0});
    Add(std::uint16_t{1});
    Add(std::uint16_t{32});
    Add(ImageBytes);
    // The image follows the 6-byte file header and a single 16-byte directory entry, hence 22.
    Add(std::uint32_t{22});
    // In an icon the header's height covers the colour rows and the mask rows together, so it is
    // twice the visible height.
    BITMAPINFOHEADER H{sizeof(BITMAPINFOHEADER), Size, 2 * Size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    Add(H);
    for (int I = 0; I < Size * Size; ++I)
        Add(std::uint32_t{0xFFFF0000}); // opaque red, 0xAARRGGBB
    for (int I = 0; I < Size; ++I)
        Add(std::uint32_t{0}); // the AND mask: every pixel opaque
    return D;
}

TEST(Icon, LoadsDrawsAndSavesItsFileUnchanged) {
    const int Before = GraphicsHandleCounts().Icons;
    {
        TIcon Icon;
        LoadBytes(Icon, RedIconFile());
        EXPECT_EQ(Icon.Width(), 16);
        EXPECT_EQ(Icon.Height(), 16);
        EXPECT_TRUE(Icon.Transparent());
        EXPECT_EQ(GraphicsHandleCounts().Icons, Before + 1);
        EXPECT_EQ(SaveBytes(Icon), RedIconFile());

        TBitmap Surface;
        Paint(Surface, pf32bit);
        // Paint left the brush black. White has to be set before the bitmap grows, so that the new
        // pixels outside the icon are white.
        Surface.Canvas()->Brush()->SetColor(clWhite);
        Surface.SetSize(20, 20);
        Surface.Canvas()->Draw(2, 2, &Icon);
        // Drawn at (2, 2), the icon covers 2 to 17 in both directions: (10, 10) is inside it and
        // (19, 19) is not.
        EXPECT_EQ(Surface.Canvas()->Pixels(10, 10), clRed);
        EXPECT_EQ(Surface.Canvas()->Pixels(19, 19), clWhite);

        TIcon Copy;
        Copy.Assign(&Icon);
        EXPECT_NE(Copy.Handle(), Icon.Handle());
        EXPECT_EQ(Copy.Width(), 16);
        EXPECT_THROW(Copy.SetWidth(32), EInvalidGraphicOperation);
    }
    EXPECT_EQ(GraphicsHandleCounts().Icons, Before);
}

TEST(Icon, IconsMadeFromHandlesSaveAsFilesThatLoadTheSame) {
    constexpr int Size = 16;
    // Monochrome: left half black (AND 0, XOR 0), right half transparent (AND 1, XOR 0).
    BYTE AndBits[Size * Size / 8], XorBits[Size * Size / 8] = {};
    for (int Row = 0; Row < Size; ++Row) {
        // A row is two bytes, one bit a pixel: the first covers the left eight pixels, the second
        // the right eight.
        AndBits[Row * 2] = 0x00;
        AndBits[Row * 2 + 1] = 0xFF;
    }
    // Colour: the same mask over a 32-bit bitmap, blue on the left and black (which XORs nothing) on the right.
    TBitmap Blue;
    Blue.SetPixelFormat(pf32bit);
    Blue.SetSize(Size, Size);
    Blue.Canvas()->Brush()->SetColor(clBlack);
    Blue.Canvas()->FillRect(Rect(0, 0, Size, Size));
    Blue.Canvas()->Brush()->SetColor(clBlue);
    Blue.Canvas()->FillRect(Rect(0, 0, Size / 2, Size));
    HBITMAP Mask = ::CreateBitmap(Size, Size, 1, 1, AndBits);
    // CreateIconIndirect copies both bitmaps, so the mask can be deleted once the icon exists, and
    // Blue keeps its own handle.
    ICONINFO Info{TRUE, 0, 0, Mask, Blue.Handle()};
    struct Case {
        const char* Name;
        HICON Handle;
        TColor Left;
    };
    const Case Cases[] = {
        {"monochrome", ::CreateIcon(nullptr, Size, Size, 1, 1, AndBits, XorBits), clBlack},
        {"colour", ::CreateIconIndirect(&Info), clBlue},
    };
    ::DeleteObject(Mask);
    for (const Case& C : Cases) {
        TIcon Made;
        Made.SetHandle(C.Handle);
        TIcon Loaded;
        // Made never read a file, so the bytes saved here must be built from its handle.
        LoadBytes(Loaded, SaveBytes(Made));
        EXPECT_EQ(Loaded.Width(), Size) << C.Name;
        EXPECT_EQ(Loaded.Height(), Size) << C.Name;
        TBitmap Surface;
        Surface.SetPixelFormat(pf32bit);
        Surface.SetSize(Size, Size);
        // Neither icon contains yellow, so yellow at (12, 5) means the right half let the
        // background through, while (2, 5) shows the icon's own colour.
        Surface.Canvas()->Brush()->SetColor(clYellow);
        Surface.Canvas()->FillRect(Rect(0, 0, Size, Size));
        Surface.Canvas()->Draw(0, 0, &Loaded);
        EXPECT_EQ(Surface.Canvas()->Pixels(2, 5), C.Left) << C.Name;
        EXPECT_EQ(Surface.Canvas()->Pixels(12, 5), clYellow) << C.Name << ": the mask survives";
    }
}

TEST(Icon, HostileIconStreamsAreRejected) {
    struct Case {
        const char* Name;
        void (*Spoil)(Bytes&);
    };
    // In the file from RedIconFile the type is at 2, the image count at 4, the image's size at 14
    // and its offset at 18; the image starts at 22. An offset of 4 points into the file header,
    // and cutting 100 bytes removes the 64-byte mask and the last 36 bytes of colours.
    const Case Cases[] = {
        {"no images", [](Bytes& D) { Put<std::uint16_t>(D, 4, 0); }},
        {"a cursor file", [](Bytes& D) { Put<std::uint16_t>(D, 2, 2); }},
        {"image before the directory", [](Bytes& D) { Put<std::uint32_t>(D, 18, 4); }},
        {"image past the end", [](Bytes& D) { Put<std::uint32_t>(D, 14, 1u << 30); }},
        {"cut short", [](Bytes& D) { D.resize(D.size() - 100); }},
        {"garbage image", [](Bytes& D) { std::memset(D.data() + 22, 0x7F, 40); }},
    };
    for (const Case& C : Cases) {
        Bytes Data = RedIconFile();
        C.Spoil(Data);
        TIcon Icon;
        EXPECT_THROW(LoadBytes(Icon, Data), EInvalidGraphic) << C.Name;
        EXPECT_TRUE(Icon.Empty()) << C.Name;
    }
}

// A graphic of a registered test format: records that it was loaded.
class TTestGraphic : public TGraphic {
    QUILL_CLASS(TTestGraphic, TGraphic)
public:
    bool Empty() const override { return !Loaded; }
    int Width() const override { return 1; }
    int Height() const override { return 1; }
    void SetWidth(int) override {}
    void SetHeight(int) override {}
    // The stream is left unread, so a file with any content loads. That lets a test use a file
    // written by a bitmap.
    void LoadFromStream(TStream&) override { Loaded = true; }
    void SaveToStream(TStream&) override {}
    bool Loaded = false;

protected:
    void Draw(TCanvas*, const TRect&) override {}
};

class PictureFiles : public ::testing::Test {
protected:
    AnsiString TempFile(const char* Name) {
        char Path[MAX_PATH];
        ::GetTempPathA(MAX_PATH, Path);
        // The path from GetTempPathA ends with a backslash, so the name is appended directly. The
        // file isn't created here, just recorded for deletion.
        AnsiString Result = AnsiString(Path) + Name;
        Files.push_back(Result);
        return Result;
    }
    // Runs after a failed assertion too. Deleting a name that was never written merely fails,
    // which does no harm.
    void TearDown() override {
        for (const AnsiString& F : Files)
            ::DeleteFileA(F.c_str());
    }
    std::vector<AnsiString> Files;
};

TEST_F(PictureFiles, TheExtensionPicksTheGraphicClass) {
    TBitmap Bitmap;
    Paint(Bitmap, pf24bit);
    // The order of the TempFile calls fixes the indexes used below: 0 and 1 are the bitmaps, 2 is
    // the icon.
    Bitmap.SaveToFile(TempFile("quill-picture.bmp"));
    Bitmap.SaveToFile(TempFile("QUILL-PICTURE2.BMP"));
    TIcon Icon;
    LoadBytes(Icon, RedIconFile());
    Icon.SaveToFile(TempFile("quill-picture.ico"));

    TPicture Picture;
    Picture.LoadFromFile(Files[0]);
    ASSERT_NE(As<TBitmap>(Picture.Graphic()), nullptr);
    ExpectPainted(*Picture.Bitmap(), true, "from file");
    Picture.LoadFromFile(Files[1]);
    EXPECT_NE(As<TBitmap>(Picture.Graphic()), nullptr) << "extensions are compared without case";
    Picture.LoadFromFile(Files[2]);
    ASSERT_NE(As<TIcon>(Picture.Graphic()), nullptr);
    EXPECT_EQ(Picture.Width(), 16);

    try {
        // No such file exists, yet the error is about the extension: the class is looked up before
        // the missing file can matter.
        Picture.LoadFromFile(TempFile("quill-picture.xyz"));
        ADD_FAILURE() << "no exception";
    } catch (const EInvalidGraphic& E) {
        EXPECT_EQ(E.Message(), "Unknown picture file extension (.xyz)");
    }
    EXPECT_NE(As<TIcon>(Picture.Graphic()), nullptr) << "a failed load keeps the picture";
}

TEST_F(PictureFiles, AFailedSaveLeavesTheOldFile) {
    const AnsiString Name = TempFile("quill-picture-kept.bmp");
    SaveFileSafely(Name, "old picture");
    TBitmap Bitmap;
    Paint(Bitmap, pf24bit);
    // The hook answers true at the Replace step alone, which makes the save fail there. The
    // previous hook is kept so it can be put back.
    const TSafeWriteFaultHook Saved =
        SetSafeWriteFaultHook([](TSafeWriteStep Step) { return Step == TSafeWriteStep::Replace; });
    // An ASSERT here would leave the test on failure with the fault hook still set for later
    // tests; EXPECT carries on to the restore.
    EXPECT_THROW(Bitmap.SaveToFile(Name), EWriteError);
    SetSafeWriteFaultHook(Saved);
    EXPECT_EQ(LoadFileBytes(Name), "old picture");
}

TEST_F(PictureFiles, RegisteredFormatsAreUsedUntilUnregistered) {
    TBitmap Bitmap;
    Paint(Bitmap, pf24bit);
    const AnsiString Name = TempFile("quill-picture.tst");
    Bitmap.SaveToFile(Name);
    // Registered in capitals and without a dot, while the file ends in .tst; the lookup has to
    // match both.
    TPicture::RegisterFileFormat("TST", "Test pictures", TTestGraphic::StaticClass());
    TPicture Picture;
    Picture.LoadFromFile(Name);
    auto* Loaded = As<TTestGraphic>(Picture.Graphic());
    ASSERT_NE(Loaded, nullptr);
    EXPECT_TRUE(Loaded->Loaded);

    // The registry is shared by all pictures, so the test class must not stay in it after this
    // test.
    TPicture::UnregisterGraphicClass(TTestGraphic::StaticClass());
    EXPECT_EQ(TPicture::FileFormatClass("tst"), nullptr);
    EXPECT_THROW(Picture.LoadFromFile(Name), EInvalidGraphic);
    EXPECT_EQ(TPicture::FileFormatClass(".bmp"), TBitmap::StaticClass());
    // TPicture holds a graphic but isn't one itself, so it can't be registered as a format.
    EXPECT_THROW(TPicture::RegisterFileFormat("x", "not a graphic", TPicture::StaticClass()), EInvalidGraphic);
}

TEST(Picture, HoldsACopyAndReportsChangesOfItsGraphic) {
    // Declared before the picture and so destroyed after it; the handler's target outlives the
    // object that calls it.
    struct Counter {
        int Count = 0;
        void Changed(TObject*) { ++Count; }
    } Changes;
    TPicture Picture;
    Picture.OnChange = {&Changes, &Counter::Changed};
    TBitmap Source;
    Paint(Source, pf24bit);
    Picture.SetGraphic(&Source);
    EXPECT_EQ(Changes.Count, 1);
    ASSERT_NE(Picture.Graphic(), &Source);
    Source.Canvas()->SetPixels(1, 1, clLime);
    EXPECT_EQ(Picture.Bitmap()->Canvas()->Pixels(1, 1), clRed) << "a copy, not the source";

    // The count goes from 1 to 2 exactly, so the pixel read above must not have counted as a
    // change.
    Picture.Bitmap()->Canvas()->SetPixels(2, 2, clLime);
    EXPECT_EQ(Changes.Count, 2) << "drawing on the held bitmap changes the picture";

    // Called for its side effect: the held bitmap is dropped and an empty icon takes its place.
    Picture.Icon();
    EXPECT_NE(As<TIcon>(Picture.Graphic()), nullptr) << "asking for an icon replaces the bitmap";
    EXPECT_TRUE(Picture.Graphic()->Empty());
    Picture.Assign(nullptr);
    EXPECT_EQ(Picture.Graphic(), nullptr);
    EXPECT_EQ(Picture.Width(), 0);
}

TEST(PatternBitmap, IsSharedPerColourPairAndChecksFromTheTopLeft) {
    // The pattern is shared and stays with the library, so the test doesn't delete it. The order
    // of the colours matters: the second one fills the pixels where X + Y is even, so (0, 0) is
    // navy and (1, 0) white.
    TBitmap* Pattern = AllocPatternBitmap(clWhite, clNavy);
    EXPECT_EQ(AllocPatternBitmap(clWhite, clNavy), Pattern);
    EXPECT_NE(AllocPatternBitmap(clNavy, clWhite), Pattern);
    EXPECT_EQ(Pattern->Width(), 8);
    EXPECT_EQ(Pattern->Height(), 8);
    for (int Y = 0; Y < 8; ++Y)
        for (int X = 0; X < 8; ++X)
            EXPECT_EQ(Pattern->Canvas()->Pixels(X, Y), (X + Y) % 2 == 0 ? clNavy : clWhite) << X << "," << Y;
}

TEST(PatternBitmap, FillsThroughABrush) {
    TBitmap Surface;
    Paint(Surface, pf32bit);
    Surface.Canvas()->Brush()->SetBitmap(AllocPatternBitmap(clYellow, clBlue));
    Surface.Canvas()->FillRect(Rect(0, 0, 4, 4));
    // Takes the shared pattern off the brush before the surface is destroyed.
    Surface.Canvas()->Brush()->SetBitmap(nullptr);
    EXPECT_EQ(Surface.Canvas()->Pixels(0, 0), clBlue);
    EXPECT_EQ(Surface.Canvas()->Pixels(1, 0), clYellow);
    // FillRect leaves out the right and bottom edges, so (4, 4) keeps the white from Paint.
    EXPECT_EQ(Surface.Canvas()->Pixels(4, 4), clWhite);
}

} // namespace
