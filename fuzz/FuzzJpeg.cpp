// The JPEG reader: any bytes either decode or raise EJPEG, never more; a decoded picture has the size the headers
// promise at its scale and exactly its rows of pixels.
// Input: one byte choosing the scale (its low two bits) and grey decoding (bit 2), then the file.
#include "fuzz/FuzzSupport.h"
#include "platform/core/JpegCodec.h"

#include <optional>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TFuzzInput Input(Data, Size);
    const std::uint8_t Choice = Input.Byte();
    const auto Scale = static_cast<TJPEGScale>(Choice & 3);
    const bool Grayscale = (Choice & 4) != 0;
    const std::string_view File = Input.Rest();
    const std::span<const std::uint8_t> Bytes(reinterpret_cast<const std::uint8_t*>(File.data()), File.size());

    // Small enough that one input stays within the fuzzer's memory and time.
    TJpegLimits Limits;
    Limits.MaxPixels = 1 << 22;
    Limits.MaxScans = 100;
    Limits.MaxMemory = 64 << 20;

    std::optional<TJpegInfo> Info;
    try {
        Info = ReadJpegInfo(Bytes, Scale);
    } catch (const EJPEG&) {
    }
    try {
        const TJpegPixels Pixels = DecodeJpeg(Bytes, Scale, Grayscale, Limits);
        FUZZ_CHECK(Info.has_value());
        FUZZ_CHECK(Pixels.Width == Info->Width && Pixels.Height == Info->Height);
        FUZZ_CHECK(Pixels.Width > 0 && Pixels.Height > 0);
        FUZZ_CHECK(Pixels.Bgr.size() == static_cast<std::size_t>(Pixels.Width) * Pixels.Height * 3);
    } catch (const EJPEG&) {
    }
    return 0;
}
