// A GIF's frames decoded the way the picture class shows them: the BMP file image each frame decodes to is read
// by the picture classes' BMP reader without error, with the frame's size, depth and colour table, and the
// pixels the decoder wrote. Stored picture data and the clipboard hand a GIF over with its size first.
// Input: a byte (bit 0: the GIF comes with its size first, as stored data and the clipboard give it), then
// the bytes.
#include "fuzz/FuzzSupport.h"
#include "platform/core/BitmapCodec.h"
#include "platform/core/Exceptions.h"
#include "support/KitGIFFile.h"

#include <cstring>

namespace {

// Larger frames decode correctly too, but their zero-filled buffers would slow the search down.
constexpr Int64 MaxFuzzPixels = Int64{1} << 22;

void CheckShownAsDecoded(TGIFFrameBase& Frame) {
    std::vector<std::uint8_t> Bmp;
    try {
        Bmp = Frame.DecodeBmpFile();
    } catch (const EInvalidGraphicOperation&) {
        return;
    }
    if (Bmp.empty())
        return;
    TMemoryStream Stream;
    Stream.WriteBuffer(Bmp.data(), static_cast<int>(Bmp.size()));
    Stream.SetPosition(0);
    const TBmpImage Image = ReadBmpImage(Stream);
    const int Bits = Frame.Item->BitsPerPixel;
    const int Depth = Bits == 1 ? 1 : Bits <= 4 ? 4 : 8;
    FUZZ_CHECK(Stream.Position() == Stream.Size());
    FUZZ_CHECK(Image.Width == Frame.Item->Width && Image.Height == Frame.Item->Height);
    FUZZ_CHECK(Image.BitCount == Depth && Image.Colors.size() == (1u << Depth));
    FUZZ_CHECK(Image.Pixels.size() <= Bmp.size() &&
               std::memcmp(Image.Pixels.data(), Bmp.data() + Bmp.size() - Image.Pixels.size(), Image.Pixels.size()) ==
                   0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TFuzzInput Input(Data, Size);
    const bool SizeFirst = Input.Byte() & 1;
    const std::string_view Bytes = Input.Rest();
    TMemoryStream Source;
    Source.WriteBuffer(Bytes.data(), static_cast<int>(Bytes.size()));
    Source.SetPosition(0);
    TGIFFile File;
    try {
        Int64 Length = static_cast<Int64>(Bytes.size());
        if (SizeFirst) {
            std::uint32_t Stored = 0;
            Source.ReadBuffer(&Stored, 4);
            Length = Stored;
        }
        File.ReadStream(Length, Source, false);
    } catch (const EInvalidGraphicOperation&) {
    } catch (const EReadError&) {
    }
    for (const auto& Frame : File.Frames)
        if (Int64{Frame->Item->Width} * Frame->Item->Height <= MaxFuzzPixels)
            CheckShownAsDecoded(*Frame);
    return 0;
}
