// TPNGImage: PNG files through the picture registry, a file written here by hand (stored deflate blocks, an alpha
// channel) decoded to its pixels over white, bitmaps encoded and read back, and damaged files refused.
#include "platform/win/PngImage.h"
#include "platform/core/Streams.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using namespace testhost;

namespace {

// Builds tiny PNG files in memory and checks how TPNGImage reads, writes and refuses them.
// HandMadePng joins the signature and three chunks; Chunk adds the length and the checksum
// computed here bit by bit, so the decoder is tested against bytes the encoder did not make.
// PixelOf draws a graphic on a fresh bitmap and reads one pixel, which tests what is shown and not
// how it is stored.
std::uint32_t Crc32(std::string_view Bytes) {
    std::uint32_t Crc = 0xFFFFFFFF;
    for (unsigned char Byte : Bytes) {
        Crc ^= Byte;
        // Shifts out the lowest bit and applies the polynomial if that bit was 1: 0u - 1 is a mask
        // of ones, 0u - 0 is zero.
        for (int Bit = 0; Bit < 8; ++Bit)
            Crc = (Crc >> 1) ^ (0xEDB88320 & (0u - (Crc & 1)));
    }
    return ~Crc;
}

// PNG stores numbers with the highest byte first, so 2 becomes 00 00 00 02 whatever the machine's
// own order.
std::string BigEndian(std::uint32_t Value) {
    return {static_cast<char>(Value >> 24), static_cast<char>(Value >> 16), static_cast<char>(Value >> 8),
            static_cast<char>(Value)};
}

// The length counts the data alone, while the checksum covers type and data. A header of 13 bytes
// makes a chunk of 4 + 4 + 13 + 4 = 25.
std::string Chunk(const std::string& Type, const std::string& Data) {
    return BigEndian(static_cast<std::uint32_t>(Data.size())) + Type + Data + BigEndian(Crc32(Type + Data));
}

// A PNG of RGBA rows as given (each row gets filter type 0), its data in one stored deflate block.
std::string HandMadePng(int Width, const std::vector<std::array<std::uint8_t, 4>>& Pixels) {
    std::string Raw;
    for (std::size_t I = 0; I < Pixels.size(); ++I) {
        // A new row starts at each multiple of Width, so Width must not be zero.
        if (I % static_cast<std::size_t>(Width) == 0)
            Raw += '\0';
        for (std::uint8_t Part : Pixels[I])
            Raw += static_cast<char>(Part);
    }
    // The Adler-32 sum that ends a zlib stream, taken over the unpacked bytes with the filter
    // bytes among them.
    std::uint32_t A = 1, B = 0;
    for (unsigned char Byte : Raw) {
        A = (A + Byte) % 65521;
        B = (B + A) % 65521;
    }
    // A stored block gives its length in 16 bits, lowest byte first, followed by the complement.
    // Raw may thus hold at most 65535 bytes. Two rows of two pixels make 2 * (1 + 8) = 18, written
    // 12 00 ED FF.
    const auto Length = static_cast<std::uint16_t>(Raw.size());
    const std::string Zlib = std::string("\x78\x01\x01", 3) + char(Length & 0xFF) + char(Length >> 8) +
                             char(~Length & 0xFF) + char((~Length >> 8) & 0xFF) + Raw + BigEndian(B << 16 | A);
    const int Height = static_cast<int>(Pixels.size()) / Width;
    // The literal's length of 5 is given because it contains zero bytes, at which a plain C string
    // would end.
    const std::string Header = BigEndian(static_cast<std::uint32_t>(Width)) +
                               BigEndian(static_cast<std::uint32_t>(Height)) + std::string("\x08\x06\0\0\0", 5);
    return "\x89PNG\r\n\x1A\n" + Chunk("IHDR", Header) + Chunk("IDAT", Zlib) + Chunk("IEND", "");
}

TColor PixelOf(TGraphic* Graphic, int X, int Y) {
    TBitmap Bitmap;
    Bitmap.SetSize(Graphic->Width(), Graphic->Height());
    Bitmap.Canvas()->Draw(0, 0, Graphic);
    return Bitmap.Canvas()->Pixels(X, Y);
}

TEST(PngImage, ThePictureRegistryDecodesPngFilesOverWhite) {
    TTempFolder Folder;
    // Red, opaque green, blue at half cover, and nothing at all.
    const std::string File = HandMadePng(2, {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 128}, {9, 9, 9, 0}});
    TPicture Picture;
    // The upper-case extension checks that the registry finds the class whatever the case.
    Picture.LoadFromFile(Folder.Write("four.PNG", File));
    ASSERT_TRUE(As<TPNGImage>(Picture.Graphic()));
    EXPECT_EQ(Picture.Width(), 2);
    EXPECT_EQ(Picture.Height(), 2);
    EXPECT_EQ(PixelOf(Picture.Graphic(), 0, 0), clRed);
    EXPECT_EQ(PixelOf(Picture.Graphic(), 1, 0), clLime);
    // Cover 128 of 255 leaves 127 parts of white, so red is about 127, while blue is 255 in both
    // colours and stays full.
    const TColor HalfBlue = PixelOf(Picture.Graphic(), 0, 1);
    EXPECT_EQ(GetBValue(HalfBlue), 255);
    EXPECT_NEAR(GetRValue(HalfBlue), 127, 2) << "half the white shows through";
    EXPECT_EQ(PixelOf(Picture.Graphic(), 1, 1), clWhite) << "a transparent pixel shows white";

    TMemoryStream Saved;
    Picture.Graphic()->SaveToStream(Saved);
    EXPECT_EQ(std::string(static_cast<const char*>(Saved.Memory()), static_cast<std::size_t>(Saved.Size())), File)
        << "saved as it was read";
}

TEST(PngImage, BitmapsAreEncodedAndReadBack) {
    TBitmap Bitmap;
    Bitmap.SetPixelFormat(pf24bit);
    Bitmap.SetSize(30, 20);
    Bitmap.Canvas()->Brush()->SetColor(clBlue);
    Bitmap.Canvas()->FillRect(Rect(0, 0, 30, 20));
    Bitmap.Canvas()->Brush()->SetColor(clYellow);
    // Paints over the left half, so the colours meet at x = 15 and the two pixels read later lie
    // well inside their own halves.
    Bitmap.Canvas()->FillRect(Rect(0, 0, 15, 20));
    TPNGImage Encoded;
    Encoded.Assign(&Bitmap);
    TTempFolder Folder;
    Encoded.SaveToFile(Folder / "made.png");

    TPNGImage Read;
    Read.LoadFromFile(Folder / "made.png");
    EXPECT_EQ(Read.Width(), 30);
    EXPECT_EQ(Read.Height(), 20);
    EXPECT_EQ(PixelOf(&Read, 2, 2), clYellow);
    EXPECT_EQ(PixelOf(&Read, 27, 17), clBlue);
}

TEST(PngImage, DamagedFilesAreRefusedAndTheOldPictureStays) {
    TTempFolder Folder;
    const std::string Good = HandMadePng(1, {{0, 0, 0, 255}});
    TPNGImage Image;
    Image.LoadFromFile(Folder.Write("good.png", Good));
    // Signature and header chunk take 8 + 25 = 33 bytes. A cut at 40 therefore falls inside the
    // type of the data chunk, and a cut at 8 leaves the bare signature.
    for (const std::string& Bad : {std::string("not a picture"), Good.substr(0, 40), Good.substr(0, 8)}) {
        EXPECT_THROW(Image.LoadFromFile(Folder.Write("bad.png", Bad)), EInvalidGraphic) << Bad.size();
        EXPECT_EQ(Image.Width(), 1);
    }
    // A file too large to be a picture is refused before it is read: no memory is asked for it.
    {
        TFileStream Huge(Folder / "huge.png", fmCreate);
        Huge.WriteBuffer(Good.data(), static_cast<int>(Good.size()));
        // The file starts as a good picture, so only its size of 2^31 + 64 bytes, more than a
        // signed 32-bit number holds, can have it refused.
        Huge.SetSize((Int64{1} << 31) + 64);
    }
    EXPECT_THROW(Image.LoadFromFile(Folder / "huge.png"), EInvalidGraphic);
    EXPECT_EQ(Image.Width(), 1);
}

} // namespace
