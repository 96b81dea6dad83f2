// Test pictures of the JPEG tests: four flat quadrants, which survive lossy compression closely, and the
// colour expected at any point of them.
#pragma once

#include "platform/core/JpegCodec.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace jpegtesting {

struct TRgb {
    int R, G, B;
};

// Red top left, green top right, blue bottom left, light grey bottom right.
inline TRgb QuadrantColour(int X, int Y, int Width, int Height) {
    const bool Right = X >= Width / 2;
    const bool Bottom = Y >= Height / 2;
    if (!Right && !Bottom)
        return {220, 30, 30};
    if (Right && !Bottom)
        return {30, 200, 40};
    if (!Right && Bottom)
        return {20, 40, 210};
    return {240, 240, 240};
}

inline TJpegPixels Quadrants(int Width = 64, int Height = 48) {
    TJpegPixels Pixels{Width, Height, std::vector<std::uint8_t>(static_cast<std::size_t>(Width) * Height * 3)};
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X) {
            const TRgb C = QuadrantColour(X, Y, Width, Height);
            std::uint8_t* P = &Pixels.Bgr[(static_cast<std::size_t>(Y) * Width + X) * 3];
            P[0] = static_cast<std::uint8_t>(C.B);
            P[1] = static_cast<std::uint8_t>(C.G);
            P[2] = static_cast<std::uint8_t>(C.R);
        }
    return Pixels;
}

// The points to sample: the middle of each quadrant, away from the edges that compression blurs.
inline std::vector<std::pair<int, int>> QuadrantMiddles(int Width, int Height) {
    std::vector<std::pair<int, int>> Points;
    for (int QY : {0, 1})
        for (int QX : {0, 1})
            Points.emplace_back(Width / 4 + QX * Width / 2, Height / 4 + QY * Height / 2);
    return Points;
}

} // namespace jpegtesting
