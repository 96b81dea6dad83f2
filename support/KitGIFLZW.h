// The GIF LZW codec: compressed image data (minimum code size, codes packed into sub-blocks) to the rows of a
// device-independent bitmap of 1, 4 or 8 bits a pixel and back, in normal or interlaced row order.
#pragma once

#include "platform/core/Exceptions.h"
#include "platform/core/Streams.h"

#include <cstdint>
#include <functional>
#include <span>

enum TProgressStage : std::uint8_t { psStarting, psRunning, psEnding };

// Progress of a long picture operation: the stage, a percentage and, when an exception ends it, its message.
using TGIFProgress = std::function<void(TProgressStage Stage, std::uint8_t Percent, const AnsiString& Message)>;

// The shape of a pixel buffer: bottom-up rows padded to 4 bytes, as a device-independent bitmap has them.
struct TGIFPixelFormat {
    int Width = 0;
    int Height = 0;
    int BitCount = 8; // 1, 4 or 8

    std::size_t RowSize() const noexcept { return ((static_cast<std::size_t>(Width) * BitCount + 31) / 32) * 4; }
    std::size_t ImageSize() const noexcept { return RowSize() * static_cast<std::size_t>(Height); }
};

constexpr const char* SGIFCodeSize = "GIF code size not in range 2 to 9";
constexpr const char* SGIFCorrupt = "GIF encoded data is corrupt";

// The row that follows Row in the interlaced order (rows 0, 8, 16, ...; 4, 12, ...; 2, 6, ...; 1, 3, ...),
// moving Pass on; a result at or beyond Height ends the image.
int NextInterlacedRow(int Row, int Height, int& Pass) noexcept;

// Fills Pixels (zero-filled by the caller, Format.ImageSize() bytes) from the code stream at Source's position,
// which starts with the minimum code size byte. GIFBitsPerPixel (1..8) masks the pixel values. With
// AcceptCorrupted, damaged or missing data sets Corrupted and stops early instead of raising
// EInvalidGraphicOperation (or EReadError when the data ends before its end code).
void DecodeGIFData(TStream& Source, const TGIFPixelFormat& Format, bool Interlaced, const TGIFProgress& Progress,
                   bool& Corrupted, std::span<std::uint8_t> Pixels, int GIFBitsPerPixel, bool AcceptCorrupted);

// Writes the minimum code size byte (2 for 1-bit buffers, else the depth), the codes of Pixels in sub-blocks
// and the terminating zero-length block.
void EncodeGIFData(TStream& Dest, const TGIFPixelFormat& Format, bool Interlaced, const TGIFProgress& Progress,
                   std::span<const std::uint8_t> Pixels);
