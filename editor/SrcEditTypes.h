// Small types the editor control and its companions share: the selection mode and the convention for
// text positions.
#pragma once

#include "platform/core/Types.h"

#include <cstdint>

// How a selection runs: a stream of characters, whole lines, or a rectangle of columns. The clipboard and
// the undo records store it as its ordinal.
enum TSrcSelectionMode : std::uint8_t { smNormal = 0, smLine = 1, smColumn = 2 };

// A text position is a TPoint with X = column and Y = line, both counted from 1; line 1 is the line list's
// index 0. Positions order by line first, then column.
constexpr bool PositionBefore(TPoint A, TPoint B) noexcept {
    return A.Y < B.Y || (A.Y == B.Y && A.X < B.X);
}
