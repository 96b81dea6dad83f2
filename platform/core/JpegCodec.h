// JPEG files through libjpeg: the size a file decodes to, decoding at full size or reduced by 2, 4 or 8, and
// encoding; every libjpeg error becomes an EJPEG exception. Portable: the picture class TJPEGImage builds on it.
#pragma once

#include "platform/core/Exceptions.h"

#include <cstdint>
#include <span>
#include <vector>

QUILL_EXCEPTION(EJPEG, Exception);

// The reduction applied while decoding; libjpeg does it in the transform, so a reduced picture decodes faster.
enum TJPEGScale : std::uint8_t { jsFullSize, jsHalf, jsQuarter, jsEighth };

// What a decoder may spend on one file: pictures of more pixels (at full size), progressive files of more scans
// and files whose whole-picture buffers need more memory are refused, so that a small hostile file cannot take
// the memory or the time of a huge one.
struct TJpegLimits {
    std::int64_t MaxPixels = std::int64_t{1} << 28;
    int MaxScans = 1000;
    std::int64_t MaxMemory = std::int64_t{1} << 30;
};

struct TJpegInfo {
    // The size at the scale asked for.
    int Width = 0;
    int Height = 0;
    bool Grayscale = false;
    bool Progressive = false;
};

// A decoded picture: rows top down, 3 bytes a pixel in the order blue, green, red (as a 24-bit bitmap keeps
// them), each row exactly Width * 3 bytes.
struct TJpegPixels {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Bgr;
};

// Reads only the headers. Raises EJPEG for data that is not a JPEG file.
TJpegInfo ReadJpegInfo(std::span<const std::uint8_t> Data, TJPEGScale Scale = jsFullSize);
// Decodes the picture; Grayscale drops the colour. A file cut short decodes as far as it goes (the rest grey,
// as libjpeg fills it). Raises EJPEG for data libjpeg refuses and for a picture beyond the limits.
TJpegPixels DecodeJpeg(std::span<const std::uint8_t> Data, TJPEGScale Scale = jsFullSize, bool Grayscale = false,
                       const TJpegLimits& Limits = {});
// Encodes Pixels as a baseline JPEG file at Quality (1 to 100).
std::vector<std::uint8_t> EncodeJpeg(const TJpegPixels& Pixels, int Quality);
