// The 61-entry colour cache of the themes with edge colours: the 58 entries of the common table and three further
// ones, which stand between the dock-panel colour and the popup border in the full order. Unlike the common
// entries the three are exact values, never snapped to what the screen shows.
#pragma once

#include "themes/UiColorCache.h"

enum TUiEdgeColorEntry : int {
    uceToolbarEdgeColor = 0,
    uceEditFrameColor = 1,
    // Computed, read by no painting.
    uceToolbarLightColor = 2,
    uceEntryCount = 3,
};

using TUiEdgeColorTable = std::array<TColor, uceEntryCount>;

struct TUiWideColorTable {
    TUiColorTable Common{};
    TUiEdgeColorTable Edges{};
};
