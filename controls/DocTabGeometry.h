// The arithmetic of the document tab control that needs no window: the bands of a tab's gradient fill and
// the step between a page's place among all pages and its place among the tabs shown.
#pragma once

#include "platform/core/Colors.h"
#include "platform/core/Types.h"

#include <vector>

// One band of a gradient: the colour (fixed RGB) and the rectangle it fills, which overlaps the next band by
// a pixel so rounding never leaves a gap.
struct TTabGradientBand {
    TColor Color = 0;
    TRect Rect;
    friend bool operator==(const TTabGradientBand&, const TTabGradientBand&) = default;
};

// Steps bands from From to To (fixed RGB colours) across R: left to right when Horizontal, else top to bottom.
// Steps below 1 count as 1. Colour steps and band offsets round half to even.
std::vector<TTabGradientBand> GradientBands(TColor From, TColor To, bool Horizontal, const TRect& R, int Steps);

// TabShown holds, per page in page order, whether the page has a tab in the row.
// The page of the tab at TabIndex (the platform's index), stepping over the pages without a tab; -1 stays -1.
int PageIndexOfTab(int TabIndex, const std::vector<bool>& TabShown);
// The tab index of page PageIndex: the pages with a tab before it; -1 when the page itself has none (or is
// outside the pages).
int TabIndexOfPage(int PageIndex, const std::vector<bool>& TabShown);
