// The BMP reader of the picture classes on any bytes: it raises nothing but its own error; a picture read has
// the rows its size asks for, no more colours than its depth holds, and comes back the same when written as a
// plain BMP and read again.
// Input: the bytes of a BMP file.
#include "fuzz/FuzzSupport.h"
#include "platform/core/BitmapCodec.h"

namespace {

// Larger pictures read correctly too, but their zero-filled buffers would slow the search down.
constexpr Int64 MaxFuzzBytes = Int64{1} << 22;

void PutLe(TMemoryStream& Out, std::uint32_t Value, int Size) {
    for (int I = 0; I < Size; ++I) {
        const auto Byte = static_cast<std::uint8_t>(Value >> (8 * I));
        Out.WriteBuffer(&Byte, 1);
    }
}

// The picture as an uncompressed bottom-up BMP with a 40-byte header, masks after it.
void WritePlain(const TBmpImage& Image, TMemoryStream& Out) {
    const auto Table = static_cast<std::uint32_t>(Image.BitFields ? 12 : 4 * Image.Colors.size());
    const std::uint32_t PixelsAt = 14 + 40 + Table;
    PutLe(Out, 0x4D42, 2);
    PutLe(Out, PixelsAt + static_cast<std::uint32_t>(Image.Pixels.size()), 4);
    PutLe(Out, 0, 4);
    PutLe(Out, PixelsAt, 4);
    for (std::uint32_t Field : {40u, static_cast<std::uint32_t>(Image.Width), static_cast<std::uint32_t>(Image.Height)})
        PutLe(Out, Field, 4);
    PutLe(Out, 1, 2);
    PutLe(Out, Image.BitCount, 2);
    for (std::uint32_t Field : {Image.BitFields ? std::uint32_t{bcBitFields} : std::uint32_t{bcRgb}, 0u, 0u, 0u,
                                static_cast<std::uint32_t>(Image.Colors.size()), 0u})
        PutLe(Out, Field, 4);
    if (Image.BitFields)
        for (const std::uint32_t Mask : Image.Masks)
            PutLe(Out, Mask, 4);
    for (const auto& Color : Image.Colors)
        Out.WriteBuffer(Color.data(), 4);
    Out.WriteBuffer(Image.Pixels.data(), static_cast<int>(Image.Pixels.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TMemoryStream Source;
    Source.WriteBuffer(Data, static_cast<int>(Size));
    Source.SetPosition(0);
    TBmpImage Image;
    try {
        Image = ReadBmpImage(Source, MaxFuzzBytes);
    } catch (const EInvalidGraphic& E) {
        FUZZ_CHECK(E.Message() == SInvalidBitmap);
        return 0;
    }
    FUZZ_CHECK(Source.Position() <= static_cast<Int64>(Size));
    FUZZ_CHECK(Image.Width > 0 && Image.Height > 0);
    FUZZ_CHECK(static_cast<Int64>(Image.Pixels.size()) ==
               TBmpImage::RowSize(Image.Width, Image.BitCount) * Image.Height);
    FUZZ_CHECK(Image.BitCount > 8 ? Image.Colors.empty() : Image.Colors.size() <= (1u << Image.BitCount));
    FUZZ_CHECK(!Image.BitFields || Image.BitCount == 16 || Image.BitCount == 32);

    TMemoryStream Plain;
    WritePlain(Image, Plain);
    Plain.SetPosition(0);
    const TBmpImage Back = ReadBmpImage(Plain);
    FUZZ_CHECK(Back.Width == Image.Width && Back.Height == Image.Height && Back.BitCount == Image.BitCount);
    FUZZ_CHECK(Back.BitFields == Image.BitFields && (!Image.BitFields || Back.Masks == Image.Masks));
    FUZZ_CHECK(Back.Pixels == Image.Pixels);
    FUZZ_CHECK(Back.Colors.size() == Image.Colors.size() || (Image.Colors.empty() && Image.BitCount > 8));
    return 0;
}
