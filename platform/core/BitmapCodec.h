// BMP file images and icon files read without the system: headers checked against what the data holds (in 64
// bits, so no size wraps), run-length-encoded pixels expanded, icon directories and images checked. Portable,
// so the picture classes hand the system only what was read here, and the readers can be fuzzed.
#pragma once

#include "platform/core/Exceptions.h"
#include "platform/core/Streams.h"

#include <array>
#include <cstdint>
#include <vector>

inline constexpr char SInvalidBitmap[] = "Bitmap image is not valid";
inline constexpr char SInvalidIcon[] = "Icon image is not valid";

// The most a reader allocates for the pixels of one picture, whatever its headers claim.
constexpr std::int64_t MaxBitmapBytes = std::int64_t{512} * 1024 * 1024;
// The most an icon file may span.
constexpr std::size_t MaxIconFileBytes = 16 * 1024 * 1024;

// The compression field of a BMP info header.
enum TBmpCompression : std::uint32_t { bcRgb = 0, bcRle8 = 1, bcRle4 = 2, bcBitFields = 3 };

// A BMP picture in the form a device-independent bitmap takes: rows bottom-up, each padded to 4 bytes, never
// compressed (run-length-encoded pixels are expanded).
struct TBmpImage {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::uint16_t BitCount = 0; // 1, 4, 8, 16, 24 or 32
    bool BitFields = false;     // 16 or 32 bits a pixel with the three masks
    std::array<std::uint32_t, 3> Masks{};
    // The colour table, blue, green, red and 0 each: as many entries as the file gives, at most 2^BitCount.
    std::vector<std::array<std::uint8_t, 4>> Colors;
    std::vector<std::uint8_t> Pixels;

    // The bytes of one row at Width and BitCount.
    static std::int64_t RowSize(std::int64_t Width, int BitCount) noexcept { return (Width * BitCount + 31) / 32 * 4; }
};

// Reads a BMP file image from the stream's position: file header, info header (core, 40 bytes or larger),
// masks, colour table, the gap up to the pixels, and the pixels (run-length encoded ones: the header's image
// size in bytes, or what the file size leaves). Top-down rows are turned bottom-up. Anything it cannot read, or
// a picture whose pixels take more than MaxBytes (at most MaxBitmapBytes), raises EInvalidGraphic SInvalidBitmap.
TBmpImage ReadBmpImage(TStream& Stream, std::int64_t MaxBytes = MaxBitmapBytes);

// An icon file as read: the directory and every image it names, and which image to show (the largest, the
// deepest among equals), whose size is that of its directory entry (256 where the entry says 0).
struct TIconFile {
    std::vector<std::uint8_t> Bytes;
    std::size_t ImageOffset = 0;
    std::size_t ImageSize = 0;
    int Width = 0;
    int Height = 0;
};

// Reads an icon file (a directory of type 1) from the stream's position, up to the end of its last image.
// The chosen image must be a PNG or a device-independent bitmap whose colour table, colour pixels and mask
// fit in its bytes. Anything else raises EInvalidGraphic SInvalidIcon.
TIconFile ReadIconFile(TStream& Stream);
