// Reading BMP file images and icon files: run-length-encoded pixels expanded as the format says, rows turned
// bottom-up, and every header that does not fit its data (sizes near 2^31 among them) refused with the reader's
// own error. The pictures are small files built here.
#include "platform/core/BitmapCodec.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the lowest byte first: 0x4D42 with Size 2 gives 0x42, 0x4D, the letters BM. Size may be
// at most 4, since a shift by 32 bits or more is undefined.
void PutLe(Bytes& Out, std::uint32_t Value, int Size) {
    for (int I = 0; I < Size; ++I)
        Out.push_back(static_cast<std::uint8_t>(Value >> (8 * I)));
}

// Overwrites bytes in place without changing the length. The caller must keep At + Size within
// Data, because the index isn't checked.
void SetLe(Bytes& Data, std::size_t At, std::uint32_t Value, int Size) {
    for (int I = 0; I < Size; ++I)
        Data[At + static_cast<std::size_t>(I)] = static_cast<std::uint8_t>(Value >> (8 * I));
}

// A BMP file with a 40-byte info header, a colour table of Colors entries (entry i: blue i, green 0, red 0)
// and the pixel bytes as given; the image size field holds their count.
Bytes Bmp(std::int32_t Width, std::int32_t Height, int BitCount, std::uint32_t Compression, int Colors,
          const Bytes& Pixels) {
    Bytes File;
    // The pixels follow the 14-byte file header, the 40-byte info header and 4 bytes per colour,
    // so 16 colours put them at 118.
    const std::uint32_t PixelsAt = 14 + 40 + 4 * static_cast<std::uint32_t>(Colors);
    PutLe(File, 0x4D42, 2);
    PutLe(File, PixelsAt + static_cast<std::uint32_t>(Pixels.size()), 4);
    PutLe(File, 0, 4);
    PutLe(File, PixelsAt, 4);
    // The cast keeps the bit pattern of a negative height: -2 is stored as 0xFFFFFFFE, which marks
    // rows running top-down.
    for (std::uint32_t Field : {40u, static_cast<std::uint32_t>(Width), static_cast<std::uint32_t>(Height)})
        PutLe(File, Field, 4);
    PutLe(File, 1, 2);
    PutLe(File, static_cast<std::uint32_t>(BitCount), 2);
    for (std::uint32_t Field :
         {Compression, static_cast<std::uint32_t>(Pixels.size()), 0u, 0u, static_cast<std::uint32_t>(Colors), 0u})
        PutLe(File, Field, 4);
    for (int I = 0; I < Colors; ++I)
        PutLe(File, static_cast<std::uint32_t>(I), 4);
    File.insert(File.end(), Pixels.begin(), Pixels.end());
    return File;
}

TBmpImage Read(const Bytes& File) {
    TMemoryStream Stream;
    Stream.WriteBuffer(File.data(), static_cast<int>(File.size()));
    // Writing leaves the position at the end, and the reader starts from the current position.
    Stream.SetPosition(0);
    return ReadBmpImage(Stream);
}

// The rows as written in the file order of the picture: bottom row first, each padded to 4 bytes.
Bytes Rows(std::initializer_list<Bytes> BottomUp) {
    // Joins the rows without padding them, so callers must write the padding bytes out themselves.
    Bytes All;
    for (const Bytes& Row : BottomUp)
        All.insert(All.end(), Row.begin(), Row.end());
    return All;
}

TEST(BitmapCodec, RunLengthEncodedPixelsAreExpanded) {
    struct TCase {
        const char* What;
        std::int32_t Width;
        std::int32_t Height;
        int BitCount;
        std::uint32_t Compression;
        // Pairs of count and value; a count of 0 introduces a mark or an absolute run. In the
        // first case 3,7 and 1,9 fill the row 7 7 7 9, 0,0 ends it, 2,5 starts the next row and
        // 0,1 ends the picture. In the delta case 1,6 leaves the position at column 1, and 0,2,1,2
        // moves it to column 2 two rows up, where the 8 lands.
        Bytes Encoded;
        // Uncompressed rows at the same depth. In the last RLE4 case the first run gives nibbles 3
        // 4 5, so the run of three 7s starts in the middle of a byte: 0x34, 0x57, 0x77.
        Bytes Expected;
    } const Cases[] = {
        {"RLE8: runs, end of line, end of picture",
         4,
         2,
         8,
         bcRle8,
         {3, 7, 1, 9, 0, 0, 2, 5, 0, 1},
         Rows({{7, 7, 7, 9}, {5, 5, 0, 0}})},
        {"RLE8: absolute runs padded to 16 bits",
         5,
         1,
         8,
         bcRle8,
         {0, 3, 1, 2, 3, 0, 2, 4, 0, 1},
         Rows({{1, 2, 3, 4, 4, 0, 0, 0}})},
        {"RLE8: a delta skips pixels and rows, which stay 0",
         3,
         3,
         8,
         bcRle8,
         {1, 6, 0, 2, 1, 2, 1, 8, 0, 1},
         Rows({{6, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 8, 0}})},
        {"RLE8: pixels beyond a row and rows beyond the top are left out",
         2,
         1,
         8,
         bcRle8,
         {4, 3, 0, 0, 2, 9, 0, 1},
         Rows({{3, 3, 0, 0}})},
        {"RLE8: the data may end without the end-of-picture mark",
         2,
         2,
         8,
         bcRle8,
         {2, 1, 0, 0, 1, 2},
         Rows({{1, 1, 0, 0}, {2, 0, 0, 0}})},
        {"RLE4: runs alternate the two nibbles", 5, 1, 4, bcRle4, {5, 0x12, 0, 1}, Rows({{0x12, 0x12, 0x10, 0}})},
        {"RLE4: absolute runs, odd lengths, padding",
         6,
         2,
         4,
         bcRle4,
         {0, 3, 0x34, 0x50, 3, 0x77, 0, 0, 0, 5, 0xAB, 0xCD, 0xE0, 0, 0, 1},
         Rows({{0x34, 0x57, 0x77, 0}, {0xAB, 0xCD, 0xE0, 0}})},
    };
    for (const TCase& C : Cases) {
        // All cases use a table of 16 colours, which fills the 4-bit depth and is a partial table
        // for 8 bits.
        const TBmpImage Image = Read(Bmp(C.Width, C.Height, C.BitCount, C.Compression, 16, C.Encoded));
        EXPECT_EQ(Image.Width, C.Width) << C.What;
        EXPECT_EQ(Image.Height, C.Height) << C.What;
        EXPECT_EQ(Image.BitCount, C.BitCount) << C.What;
        EXPECT_FALSE(Image.BitFields) << C.What;
        EXPECT_EQ(Image.Colors.size(), 16u) << C.What;
        EXPECT_EQ(Image.Pixels, C.Expected) << C.What;
    }
}

TEST(BitmapCodec, TopDownRowsAreTurnedAndTheColourTableKept) {
    // With a negative height the first row in the file is the top one. After reading, the height
    // is positive and that row must come last.
    const TBmpImage Image = Read(Bmp(3, -2, 8, bcRgb, 2, Rows({{1, 1, 1, 0}, {0, 1, 0, 0}})));
    EXPECT_EQ(Image.Height, 2);
    EXPECT_EQ(Image.Pixels, Rows({{0, 1, 0, 0}, {1, 1, 1, 0}}));
    ASSERT_EQ(Image.Colors.size(), 2u);
    // The table keeps the byte order of the file, blue first, so entry 1 is 1, 0, 0, 0.
    EXPECT_EQ(Image.Colors[1], (std::array<std::uint8_t, 4>{1, 0, 0, 0}));
}

TEST(BitmapCodec, TheReaderTakesExactlyTheBytesOfTheFile) {
    // Two pictures lie back to back in one stream. A reader that took the rest of the stream for
    // the first, or stopped before its end mark, would make the second fail.
    Bytes Two = Bmp(1, 1, 8, bcRle8, 2, {1, 1, 0, 1});
    const Bytes Second = Bmp(1, 1, 24, bcRgb, 0, {1, 2, 3, 0});
    Two.insert(Two.end(), Second.begin(), Second.end());
    TMemoryStream Stream;
    Stream.WriteBuffer(Two.data(), static_cast<int>(Two.size()));
    Stream.SetPosition(0);
    EXPECT_EQ(ReadBmpImage(Stream).Pixels, Rows({{1, 0, 0, 0}}));
    EXPECT_EQ(ReadBmpImage(Stream).Pixels, Rows({{1, 2, 3, 0}}));
    // The second picture ends in a padding byte, which must be consumed as well.
    EXPECT_EQ(Stream.Position(), Stream.Size());
}

TEST(BitmapCodec, BitmapsThatDoNotFitTheirDataAreRefused) {
    // The valid picture that several cases spoil in one place. It is read unchanged at the end of
    // the test, which shows that those refusals come from the spoiling.
    const Bytes Sound = Bmp(2, 2, 8, bcRgb, 4, Rows({{1, 2, 0, 0}, {3, 0, 0, 0}}));
    // Offsets in the file: width 18, height 22, bit count 28, compression 30, image size 34, colours used 46.
    struct TCase {
        const char* What;
        // Called inside the try of the loop, so each file is built when its turn comes.
        std::function<Bytes()> File;
    } const Cases[] = {
        {"width and height near 2^31, 32 bits a pixel",
         [] {
             // The pixel size would be 2^64 - 2^34 + 4 bytes, which overflows a signed 64-bit
             // product.
             return Bmp(0x7FFFFFFF, 0x7FFFFFFF, 32, bcRgb, 0, {1, 2, 3, 4});
         }},
        {"width and height near 2^31, 1 bit a pixel",
         [] {
             // Rounding the width up to whole 32-bit units adds 31, which already overflows a
             // 32-bit int. The full size of 2^59 - 2^29 bytes fits in 64 bits, unlike the case
             // above.
             return Bmp(0x7FFFFFFF, 0x7FFFFFFE, 1, bcRgb, 2, {1, 2, 3, 4});
         }},
        {"width near 2^31 top-down",
         [] {
             return Bmp(0x7FFFFFFF, -0x7FFFFFFF, 24, bcRgb, 0, {1, 2, 3, 4});
         }},
        {"an RLE8 picture of 2^31 rows",
         [] {
             // The two encoded bytes are a complete stream holding just the end mark, so the data
             // isn't cut short. It is the expanded size, near 2^62 bytes, that can't be accepted.
             return Bmp(0x7FFFFFFF, 0x7FFFFFFF, 8, bcRle8, 2, {0, 1});
         }},
        {"the smallest height",
         [] {
             // INT32_MIN has no positive counterpart in 32 bits, so turning the height round by
             // plain negation would overflow.
             return Bmp(1, INT32_MIN, 24, bcRgb, 0, {1, 2, 3, 4});
         }},
        {"RLE8 at 4 bits a pixel",
         [] {
             // The encoded bytes are well formed here and in the next two cases, which leaves the
             // combination of header fields as the reason for refusal.
             return Bmp(2, 2, 4, bcRle8, 2, {0, 1});
         }},
        {"RLE4 at 8 bits a pixel",
         [] {
             return Bmp(2, 2, 8, bcRle4, 2, {0, 1});
         }},
        {"RLE8 rows top-down",
         [] {
             return Bmp(2, -2, 8, bcRle8, 2, {0, 1});
         }},
        {"RLE8 without encoded bytes",
         [&] {
             Bytes File = Bmp(2, 2, 8, bcRle8, 2, {});
             // The image size is already 0 because no pixels were given. Clearing the file size at
             // offset 2 as well leaves neither field to tell how long the encoded data is.
             SetLe(File, 2, 0, 4);
             return File;
         }},
        {"RLE8 data cut short",
         [] {
             Bytes File = Bmp(2, 2, 8, bcRle8, 2, {2, 1, 0, 1});
             // The header still claims four encoded bytes, but three remain.
             File.resize(File.size() - 1);
             return File;
         }},
        {"JPEG compression",
         [] {
             return Bmp(1, 1, 24, 4, 0, {1, 2, 3, 0});
         }},
        {"masks for 24 bits",
         [] {
             return Bmp(1, 1, 24, bcBitFields, 0, {1, 2, 3, 0});
         }},
        {"more colours than the depth has",
         [&] {
             Bytes File = Sound;
             // Eight bits can address 256 colours, so 257 is the smallest count that is too large.
             SetLe(File, 46, 257, 4);
             return File;
         }},
        {"pixels cut short",
         [&] {
             Bytes File = Sound;
             File.pop_back();
             return File;
         }},
        {"a header of 44 bytes claiming masks inside it",
         [] {
             Bytes File = Bmp(1, 1, 32, bcBitFields, 0, {});
             // Three masks inside the header need 40 + 12 = 52 bytes. A header of 44 has room for
             // one.
             SetLe(File, 14, 44, 4);
             File.insert(File.begin() + 54, {0, 0, 0, 0});
             File.insert(File.end(), {1, 2, 3, 4});
             return File;
         }},
        {"a gap to the pixels beyond the limit",
         [&] {
             Bytes File = Sound;
             // Read as a signed number this offset would be -16 and could pass a check for being
             // too large.
             SetLe(File, 10, 0xFFFFFFF0u, 4);
             return File;
         }},
    };
    for (const TCase& C : Cases) {
        try {
            Read(C.File());
            ADD_FAILURE() << C.What << ": read";
        } catch (const EInvalidGraphic& E) {
            EXPECT_EQ(E.Message(), SInvalidBitmap) << C.What;
        } catch (const std::exception& E) {
            // Another exception fails the case too, for instance std::bad_alloc from trying to
            // allocate the huge picture before checking its size.
            ADD_FAILURE() << C.What << ": " << E.what();
        }
    }
    EXPECT_EQ(Read(Sound).Pixels, Rows({{1, 2, 0, 0}, {3, 0, 0, 0}}));
}

TEST(BitmapCodec, MasksFollowASmallHeaderOrSitInALargeOne) {
    Bytes Small = Bmp(1, 1, 16, bcBitFields, 0, {});
    // The masks go in right after the 54 bytes of headers, lowest byte first: 0x00, 0xF8, 0, 0 is
    // 0xF800. The pixel offset must then move to 66, and the pixel is appended last so that it
    // follows the masks.
    Small.insert(Small.begin() + 54, {0x00, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0});
    SetLe(Small, 10, 54 + 12, 4);
    Small.insert(Small.end(), {0x1F, 0, 0, 0});
    const TBmpImage FromSmall = Read(Small);
    EXPECT_TRUE(FromSmall.BitFields);
    EXPECT_EQ(FromSmall.Masks, (std::array<std::uint32_t, 3>{0xF800, 0x07E0, 0x001F}));

    Bytes Large = Bmp(1, 1, 32, bcBitFields, 0, {});
    SetLe(Large, 14, 56, 4);
    // Sixteen more bytes make the header 56 long and hold four masks, of which the first three are
    // expected in Masks. The pixels start at 70, directly after the header, so a reader looking
    // for masks behind it would swallow them.
    Large.insert(Large.begin() + 54, {0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0});
    SetLe(Large, 10, 14 + 56, 4);
    Large.insert(Large.end(), {1, 2, 3, 4});
    const TBmpImage FromLarge = Read(Large);
    EXPECT_EQ(FromLarge.Masks, (std::array<std::uint32_t, 3>{0xFF0000, 0xFF00, 0xFF}));
    EXPECT_EQ(FromLarge.Pixels, (Bytes{1, 2, 3, 4}));
}

// --- Icon files ----------------------------------------------------------------------------------------------

// An icon image: a 40-byte header of a Width x Width picture at BitCount bits (height doubled for the mask),
// Colors table entries, then the colour and mask rows, all zero.
Bytes IconImage(int Width, int BitCount, int Colors) {
    Bytes Image;
    for (std::uint32_t Field : {40u, static_cast<std::uint32_t>(Width), static_cast<std::uint32_t>(2 * Width)})
        PutLe(Image, Field, 4);
    PutLe(Image, 1, 2);
    PutLe(Image, static_cast<std::uint32_t>(BitCount), 2);
    for (std::uint32_t Field : {0u, 0u, 0u, 0u, static_cast<std::uint32_t>(Colors), 0u})
        PutLe(Image, Field, 4);
    const auto Row = [Width](int Bits) { return static_cast<std::size_t>(TBmpImage::RowSize(Width, Bits)); };
    // The added bytes are zero. For 16 pixels at 4 bits, colour rows take 8 bytes and mask rows 2,
    // padded to 4, so the image has 40 + 64 + 12 * 16 = 296 bytes.
    Image.resize(Image.size() + 4 * static_cast<std::size_t>(Colors) +
                 (Row(BitCount) + Row(1)) * static_cast<std::size_t>(Width));
    return Image;
}

// Size and BitCount go into the directory, while Image is stored as it is. The two can therefore
// disagree, and Image need not be a bitmap.
struct TIconEntry {
    int Size;
    int BitCount;
    Bytes Image;
};

Bytes IconFile(const std::vector<TIconEntry>& Entries) {
    Bytes File;
    PutLe(File, 0, 2);
    PutLe(File, 1, 2);
    PutLe(File, static_cast<std::uint32_t>(Entries.size()), 2);
    // The first image starts behind the 6-byte header and 16 bytes per entry: at 22 for one entry,
    // at 38 for two.
    std::uint32_t Offset = 6 + 16 * static_cast<std::uint32_t>(Entries.size());
    for (const TIconEntry& E : Entries) {
        // One byte can't hold 256, so the format writes that size as 0.
        File.push_back(static_cast<std::uint8_t>(E.Size == 256 ? 0 : E.Size));
        File.push_back(static_cast<std::uint8_t>(E.Size == 256 ? 0 : E.Size));
        File.push_back(0);
        File.push_back(0);
        PutLe(File, 1, 2);
        PutLe(File, static_cast<std::uint32_t>(E.BitCount), 2);
        PutLe(File, static_cast<std::uint32_t>(E.Image.size()), 4);
        PutLe(File, Offset, 4);
        Offset += static_cast<std::uint32_t>(E.Image.size());
    }
    // Must run in the same order as the loop above, which gave out the offsets by adding up the
    // image sizes.
    for (const TIconEntry& E : Entries)
        File.insert(File.end(), E.Image.begin(), E.Image.end());
    return File;
}

TIconFile ReadIcon(const Bytes& File) {
    TMemoryStream Stream;
    Stream.WriteBuffer(File.data(), static_cast<int>(File.size()));
    Stream.SetPosition(0);
    return ReadIconFile(Stream);
}

TEST(BitmapCodec, AnIconFileShowsItsLargestDeepestImage) {
    // The signature and the first length field, with no dimensions behind them. The expected 256
    // can therefore come only from the directory entry, where it is stored as 0.
    const Bytes Png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13};
    struct TCase {
        const char* What;
        std::vector<TIconEntry> Entries;
        // Index in Entries of the image that must win. Size counts before depth: 32 pixels at 4
        // bits beat 16 pixels at 8 bits.
        std::size_t Chosen;
        int Size;
    } const Cases[] = {
        {"one image", {{16, 4, IconImage(16, 4, 16)}}, 0, 16},
        {"the largest", {{16, 8, IconImage(16, 8, 256)}, {32, 4, IconImage(32, 4, 16)}}, 1, 32},
        {"the deepest among equals", {{32, 4, IconImage(32, 4, 16)}, {32, 32, IconImage(32, 32, 0)}}, 1, 32},
        {"a PNG image of 256", {{16, 1, IconImage(16, 1, 2)}, {256, 32, Png}}, 1, 256},
    };
    for (const TCase& C : Cases) {
        const Bytes File = IconFile(C.Entries);
        const TIconFile Icon = ReadIcon(File);
        EXPECT_EQ(Icon.Bytes, File) << C.What;
        // ImageOffset and ImageSize are positions in the whole file kept in Bytes, so cutting out
        // that range must give back the chosen image byte for byte.
        EXPECT_EQ(Bytes(Icon.Bytes.begin() + static_cast<std::ptrdiff_t>(Icon.ImageOffset),
                        Icon.Bytes.begin() + static_cast<std::ptrdiff_t>(Icon.ImageOffset + Icon.ImageSize)),
                  C.Entries[C.Chosen].Image)
            << C.What;
        EXPECT_EQ(Icon.Width, C.Size) << C.What;
        // The header inside a bitmap image holds twice this height because of the mask; the result
        // must be the visible half.
        EXPECT_EQ(Icon.Height, C.Size) << C.What;
    }
}

TEST(BitmapCodec, IconFilesThatDoNotFitTheirDataAreRefused) {
    // Built like the "one image" case of the test above, which is accepted. It has 22 + 296 = 318
    // bytes.
    const Bytes Sound = IconFile({{16, 4, IconImage(16, 4, 16)}});
    // Offsets: type 2, count 4; the entry from 6: bytes 14, offset 18; the image from 22: width 26, height 30,
    // bit count 36, compression 38, colours used 54.
    struct TCase {
        const char* What;
        // Changes the file in place. 300 entries would need 4806 bytes, offset 6 points into the
        // directory that ends at 22, and 200 colours need 800 bytes where the image has 296.
        std::function<void(Bytes&)> Spoil;
    } const Cases[] = {
        {"a cursor file", [](Bytes& F) { SetLe(F, 2, 2, 2); }},
        {"no images", [](Bytes& F) { SetLe(F, 4, 0, 2); }},
        {"more entries than the file holds", [](Bytes& F) { SetLe(F, 4, 300, 2); }},
        {"an image inside the directory", [](Bytes& F) { SetLe(F, 18, 6, 4); }},
        {"an image of no bytes", [](Bytes& F) { SetLe(F, 14, 0, 4); }},
        {"an image beyond 16 MB", [](Bytes& F) { SetLe(F, 14, 0xFFFFFF00u, 4); }},
        {"an image cut short", [](Bytes& F) { F.pop_back(); }},
        {"a header larger than the image", [](Bytes& F) { SetLe(F, 22, 4096, 4); }},
        {"width near 2^31", [](Bytes& F) { SetLe(F, 26, 0x7FFFFFFF, 4); }},
        {"height near 2^31", [](Bytes& F) { SetLe(F, 30, 0xFFFFFFFE, 4); }},
        {"height 0", [](Bytes& F) { SetLe(F, 30, 0, 4); }},
        {"5 bits a pixel", [](Bytes& F) { SetLe(F, 36, 5, 2); }},
        {"run-length encoded", [](Bytes& F) { SetLe(F, 38, bcRle4, 4); }},
        {"a colour table beyond the image", [](Bytes& F) { SetLe(F, 54, 200, 4); }},
    };
    for (const TCase& C : Cases) {
        // A fresh copy for each case, so the changes don't add up.
        Bytes File = Sound;
        C.Spoil(File);
        try {
            ReadIcon(File);
            ADD_FAILURE() << C.What << ": read";
        } catch (const EInvalidGraphic& E) {
            // Other exceptions aren't caught here; they leave the loop, and the test framework
            // reports them as a failure of the whole test.
            EXPECT_EQ(E.Message(), SInvalidIcon) << C.What;
        }
    }
}

} // namespace
