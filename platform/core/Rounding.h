// Rounding of computed sizes, positions and colour steps: halves go to the even neighbour, as the
// floating-point unit rounds by default, so results match the conversions of the rest of the library.
#pragma once

#include <cmath>

inline int RoundHalfEven(double Value) noexcept {
    return static_cast<int>(std::nearbyint(Value));
}
