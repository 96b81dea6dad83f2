// The arithmetic of the gradient fill: how many bands a size allows and the rectangle and colour of each band,
// kept apart from the painting so the rounding can be checked everywhere.
#pragma once

#include "platform/core/Colors.h"
#include "platform/core/Properties.h"
#include "platform/core/Types.h"

#include <cstdint>
#include <vector>

enum TGradStyle : std::uint8_t { grFilled, grEllipse, grHorizontal, grVertical, grPyramid, grMount };
QUILL_ENUM(TGradStyle, "grFilled", "grEllipse", "grHorizontal", "grVertical", "grPyramid", "grMount");

struct TGradientBand {
    TRect Bounds;
    TColor Color = 0; // plain RGB
};

struct TGradientPlan {
    // The area is filled with the start colour before the bands are drawn.
    bool FillWithStart = false;
    // The band count after the size lowered it; the control keeps it.
    unsigned short Steps = 0;
    // In drawing order; the centred shapes nest towards the middle.
    std::vector<TGradientBand> Bands;
};

// Plans a gradient of Steps bands over Width x Height from StartRGB to EndRGB (plain RGB colours). With no
// bands left (Steps 0, or a size too small for one) the area only takes the start colour.
TGradientPlan PlanGradient(TGradStyle Style, int Width, int Height, unsigned short Steps, TColor StartRGB,
                           TColor EndRGB);
