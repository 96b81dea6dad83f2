// Bitmaps to BMP file images at a chosen depth: the device-independent bits fetched from the system, and true
// colour reduced to an 8-bit palette in place.
#include "support/KitGraph.h"

#include "support/KitUiUtilsWin32.h"

#include <algorithm>
#include <cstring>

namespace {

// Builds complete BMP file images in memory from a bitmap at a requested depth.
// BitmapToMemoryStream picks the route: a plain save when the format already fits, a system
// conversion through DIBFromBitmap for 1, 4 and 24 bits, or a 24-bit fetch followed by ReduceFile
// for 8 bits. Sizes are computed before the fetch, because the pixels are written straight into
// their final place in the file buffer. Both steps derive the header through InitBitmapInfoHeader,
// so they must be given the same BitCount.
constexpr const char* SInvalidBitmap = "Bitmap image is not valid";
constexpr DWORD FileHeaderSize = sizeof(BITMAPFILEHEADER);

// Rows are padded to whole 32-bit units: 3 pixels of 24 bits are 72 bits, so (72 + 31) / 32 = 3
// units, or 12 bytes. The 64-bit product keeps a large width from overflowing.
DWORD RowBytes(LONG Width, int BitCount) {
    return static_cast<DWORD>(((static_cast<Int64>(Width) * BitCount + 31) / 32) * 4);
}

int BitsOf(TPixelFormat Format) {
    switch (Format) {
    case pf1bit:
        return 1;
    case pf4bit:
        return 4;
    case pf8bit:
        return 8;
    case pf24bit:
        return 24;
    default:
        return 0;
    }
}

// A BITMAPINFO with room for a full colour table.
struct TInfoBlock {
    // Header must stay first with Colors directly behind it: Get presents the block as a
    // BITMAPINFO, and DIBFromBitmap copies header and colour table out in one piece.
    BITMAPINFOHEADER Header{};
    RGBQUAD Colors[256]{};
    BITMAPINFO* Get() { return reinterpret_cast<BITMAPINFO*>(this); }
};

void PutFileHeader(std::vector<std::uint8_t>& File, DWORD HeaderSize, DWORD ImageSize) {
    BITMAPFILEHEADER Header{};
    Header.bfType = 0x4D42;
    Header.bfOffBits = FileHeaderSize + HeaderSize;
    Header.bfSize = Header.bfOffBits + ImageSize;
    std::memcpy(File.data(), &Header, sizeof(Header));
}

std::unique_ptr<TMemoryStream> StreamOf(const std::vector<std::uint8_t>& File) {
    auto Stream = std::make_unique<TMemoryStream>();
    Stream->WriteBuffer(File.data(), static_cast<int>(File.size()));
    Stream->SetPosition(0);
    return Stream;
}

// The 24-bit image reduced to 8 bits: a new header and palette, the pixels converted where they lie.
std::vector<std::uint8_t> ReduceFile(std::vector<std::uint8_t> File24, TReductionMethod Method) {
    BITMAPINFOHEADER Header;
    std::memcpy(&Header, File24.data() + FileHeaderSize, sizeof(Header));
    const int Width = Header.biWidth;
    const int Height = std::abs(Header.biHeight);
    const std::size_t PixelsAt = FileHeaderSize + sizeof(BITMAPINFOHEADER);
    TReductionPalette Palette{};
    const int Used = ReduceTo8Bit(std::span<std::uint8_t>(File24.data() + PixelsAt, File24.size() - PixelsAt), Width,
                                  Height, Method, Palette);
    const DWORD ImageSize = static_cast<DWORD>(RowSize8(Width) * Height);
    const DWORD HeaderSize = sizeof(BITMAPINFOHEADER) + Palette.size();
    std::vector<std::uint8_t> File(FileHeaderSize + HeaderSize + ImageSize);
    PutFileHeader(File, HeaderSize, ImageSize);
    Header.biBitCount = 8;
    Header.biCompression = BI_RGB;
    Header.biSizeImage = ImageSize;
    // This may be lower than the number of palette entries written; bfOffBits counts the whole
    // palette, so the pixels are still found.
    Header.biClrUsed = static_cast<DWORD>(Used);
    Header.biClrImportant = 0;
    std::memcpy(File.data() + FileHeaderSize, &Header, sizeof(Header));
    std::memcpy(File.data() + FileHeaderSize + sizeof(Header), Palette.data(), Palette.size());
    // Relies on ReduceTo8Bit leaving its rows at the start of the old pixel area, packed at the
    // RowSize8 stride.
    std::memcpy(File.data() + FileHeaderSize + HeaderSize, File24.data() + PixelsAt, ImageSize);
    return File;
}

} // namespace

TPixelFormat GetBitmapPixelFormat(TBitmap* Bitmap) {
    return Bitmap->PixelFormat();
}

void InitBitmapInfoHeader(HBITMAP Bitmap, BITMAPINFOHEADER& Header, int BitCount) {
    DIBSECTION Section{};
    // A DIB section fills the whole structure. Another bitmap fills just the leading BITMAP part,
    // so its header has to be built from the dimensions.
    const int Size = ::GetObjectA(Bitmap, sizeof(Section), &Section);
    if (Size < static_cast<int>(sizeof(BITMAP)))
        throw EInvalidGraphic(SInvalidBitmap);
    if (Size == sizeof(DIBSECTION)) {
        Header = Section.dsBmih;
    } else {
        Header = {};
        Header.biWidth = Section.dsBm.bmWidth;
        Header.biHeight = Section.dsBm.bmHeight;
    }
    Header.biSize = sizeof(BITMAPINFOHEADER);
    const bool Known =
        BitCount == 1 || BitCount == 4 || BitCount == 8 || BitCount == 16 || BitCount == 24 || BitCount == 32;
    Header.biBitCount = static_cast<WORD>(Known ? BitCount : Section.dsBm.bmBitsPixel * Section.dsBm.bmPlanes);
    Header.biPlanes = 1;
    // Rows are always fetched bottom-up, and a depth of our choosing has no masks and a full colour table.
    Header.biHeight = std::abs(Header.biHeight);
    if (Known) {
        Header.biCompression = BI_RGB;
        Header.biClrUsed = Header.biClrImportant = 0;
    }
    // The size stored in a DIB section belongs to its own depth, so it is recomputed when the
    // caller chose the depth.
    if (Header.biSizeImage == 0 || Known)
        Header.biSizeImage = RowBytes(Header.biWidth, Header.biBitCount) * std::abs(Header.biHeight);
}

void GetDIBSizesForDepth(HBITMAP Bitmap, int BitCount, DWORD& InfoHeaderSize, DWORD& ImageSize) {
    BITMAPINFOHEADER Header;
    InitBitmapInfoHeader(Bitmap, Header, BitCount);
    InfoHeaderSize = sizeof(BITMAPINFOHEADER);
    // One quad for each possible pixel value: 4 << 8 = 1024 bytes at 8 bits, 8 bytes at 1 bit.
    // BI_BITFIELDS needs three 4-byte masks instead.
    if (Header.biBitCount <= 8)
        InfoHeaderSize += sizeof(RGBQUAD) << Header.biBitCount;
    else if (Header.biCompression == BI_BITFIELDS)
        InfoHeaderSize += 12;
    ImageSize = Header.biSizeImage;
}

// Info needs room for the colour table behind the header, and Bits for the ImageSize that
// GetDIBSizesForDepth gives for the same BitCount. Fetching fewer rows than the full height counts
// as failure.
bool GetDIBForDepth(HBITMAP Bitmap, HPALETTE Palette, BITMAPINFO* Info, int BitCount, void* Bits) {
    InitBitmapInfoHeader(Bitmap, Info->bmiHeader, BitCount);
    HDC DC = ::CreateCompatibleDC(nullptr);
    if (!DC)
        return false;
    HPALETTE OldPalette = nullptr;
    if (Palette) {
        OldPalette = ::SelectPalette(DC, Palette, FALSE);
        ::RealizePalette(DC);
    }
    const int Height = std::abs(Info->bmiHeader.biHeight);
    const bool Done = ::GetDIBits(DC, Bitmap, 0, static_cast<UINT>(Height), Bits, Info, DIB_RGB_COLORS) == Height;
    if (OldPalette)
        ::SelectPalette(DC, OldPalette, FALSE);
    ::DeleteDC(DC);
    return Done;
}

std::vector<std::uint8_t> DIBFromBitmap(HBITMAP Bitmap, HPALETTE Palette, int BitCount) {
    DWORD HeaderSize = 0;
    DWORD ImageSize = 0;
    GetDIBSizesForDepth(Bitmap, BitCount, HeaderSize, ImageSize);
    TInfoBlock Info;
    std::vector<std::uint8_t> File(FileHeaderSize + HeaderSize + ImageSize);
    if (!GetDIBForDepth(Bitmap, Palette, Info.Get(), BitCount, File.data() + FileHeaderSize + HeaderSize))
        throw EInvalidGraphic(SInvalidBitmap);
    PutFileHeader(File, HeaderSize, ImageSize);
    // Copied only after the fetch, since GetDIBits fills in the colour table.
    std::memcpy(File.data() + FileHeaderSize, &Info, HeaderSize);
    return File;
}

std::unique_ptr<TMemoryStream> BitmapToMemoryStream(TBitmap* Bitmap, TPixelFormat PixelFormat,
                                                    TReductionMethod Method) {
    if (!Bitmap || Bitmap->Empty() || !Bitmap->Handle())
        throw EInvalidGraphic(SInvalidBitmap);
    // Grayscale bypasses the shortcut, so that a bitmap already at 8 bits still goes through the
    // reduction.
    if (PixelFormat == Bitmap->PixelFormat() && Method != rmGrayscale) {
        auto Stream = std::make_unique<TMemoryStream>();
        Bitmap->SaveToStream(*Stream);
        Stream->SetPosition(0);
        return Stream;
    }
    const int BitCount = BitsOf(PixelFormat);
    if (BitCount == 0)
        ShowNotImplemented();
    if (BitCount != 8)
        return StreamOf(DIBFromBitmap(Bitmap->Handle(), nullptr, BitCount));
    std::vector<std::uint8_t> File24 = DIBFromBitmap(Bitmap->Handle(), nullptr, 24);
    BITMAPINFOHEADER Header;
    std::memcpy(&Header, File24.data() + FileHeaderSize, sizeof(Header));
    if (Header.biBitCount != 24)
        ShowNotImplemented();
    return StreamOf(ReduceFile(std::move(File24), Method));
}

std::unique_ptr<TMemoryStream> BitmapToMemoryStreamByColors(TBitmap* Bitmap, int Colors) {
    // Takes the smallest depth that holds the count: 16 gives 4 bits, 17 gives 8 and 257 gives 24.
    // Zero or a negative count gives 1 bit.
    const TPixelFormat Format = Colors <= 2 ? pf1bit : Colors <= 16 ? pf4bit : Colors <= 256 ? pf8bit : pf24bit;
    return BitmapToMemoryStream(Bitmap, Format, DefaultReductionMethod);
}
