// Colour reduction of true-colour pixels to 8-bit palette indexes, in place: a popularity quantiser, a median cut
// over a 4096-cell histogram, two fixed truncation palettes, a three-channel pattern and grey shades.
#pragma once

#include <array>
#include <cstdint>
#include <span>

enum TReductionMethod : std::uint8_t { rmPopularity, rmMedianCut, rmTruncate784, rmTruncate666, rmTripel, rmGrayscale };

// The method callers get when they name none.
inline TReductionMethod DefaultReductionMethod = rmPopularity;

// 256 palette entries of (blue, green, red, 0), as a device-independent bitmap stores them.
using TReductionPalette = std::array<std::uint8_t, 256 * 4>;

// Row sizes of the bottom-up pixel rows the reduction reads (24 bits) and writes (8 bits).
constexpr std::size_t RowSize24(int Width) noexcept {
    return (static_cast<std::size_t>(Width) * 3 + 3) & ~std::size_t{3};
}
constexpr std::size_t RowSize8(int Width) noexcept {
    return (static_cast<std::size_t>(Width) + 3) & ~std::size_t{3};
}

// Turns Height rows of Width 24-bit pixels (blue, green, red) in Pixels into 8-bit rows at the start of the same
// memory and fills Palette. Returns the number of colours used that the header should state, 0 for "all".
int ReduceTo8Bit(std::span<std::uint8_t> Pixels, int Width, int Height, TReductionMethod Method,
                 TReductionPalette& Palette);

// The nearest level of 4, 6, 7 or 8 evenly spread levels to a byte value (the lower one on equal distance).
std::uint8_t NearestLevel(int Levels, std::uint8_t Value) noexcept;
