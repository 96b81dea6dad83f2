// The arithmetic of the gradient fill.
#include "controls/GradientBands.h"

#include "platform/core/Rounding.h"

#include <algorithm>

namespace {

// The colour of band i: each channel moves from start to end by equal real steps.
class TBandColors {
public:
    // Steps must not be 0; PlanGradient returns before that case. A channel going from 0 to 255 in
    // 5 steps gets a delta of 51, so band 2 has 102 and band 5 the end value.
    TBandColors(TColor Start, TColor End, unsigned Steps) {
        for (int Channel = 0; Channel < 3; ++Channel) {
            fStart[Channel] = Component(Start, Channel);
            fDelta[Channel] = (Component(End, Channel) - fStart[Channel]) / static_cast<double>(Steps);
        }
    }
    TColor operator()(unsigned Band) const {
        TColor Color = 0;
        for (int Channel = 0; Channel < 3; ++Channel)
            Color |= static_cast<TColor>(RoundHalfEven(fStart[Channel] + Band * fDelta[Channel]) & 0xFF)
                     << (8 * Channel);
        return Color;
    }

private:
    // Channel 0 is the lowest byte, red in a TColor, followed by green and blue.
    static double Component(TColor Color, int Channel) {
        return (static_cast<std::uint32_t>(Color) >> (8 * Channel)) & 0xFF;
    }
    double fStart[3];
    double fDelta[3];
};

bool IsCentred(TGradStyle Style) {
    return Style == grEllipse || Style == grPyramid || Style == grMount;
}

// Keeps bands from getting thinner than a pixel. Centred styles shrink from both sides, so half of
// each dimension counts: 100 by 40 allows 20 steps. A negative size gives 0.
unsigned short LimitSteps(TGradStyle Style, int Width, int Height, unsigned short Steps) {
    auto Limit = [&Steps](int Most) {
        if (Steps > Most)
            Steps = static_cast<unsigned short>(std::max(Most, 0));
    };
    if (Style == grHorizontal)
        Limit(Width);
    else if (Style == grVertical)
        Limit(Height);
    else if (IsCentred(Style)) {
        Limit(Width / 2);
        Limit(Height / 2);
    }
    return Steps;
}

} // namespace

TGradientPlan PlanGradient(TGradStyle Style, int Width, int Height, unsigned short Steps, TColor StartRGB,
                           TColor EndRGB) {
    TGradientPlan Plan;
    Plan.Steps = LimitSteps(Style, Width, Height, Steps);
    // Without steps there are no bands, so the start colour is all there is to paint.
    Plan.FillWithStart = Style == grFilled || IsCentred(Style) || Plan.Steps == 0;
    if (Style == grFilled || Plan.Steps == 0)
        return Plan;

    const TBandColors BandColor(StartRGB, EndRGB, Plan.Steps);
    // Kept as a real number so rounding errors don't add up. Neighbours round the same product for
    // their common edge and leave no gap: width 10 in 4 steps gives edges 0, 2, 5, 8 and 10.
    const double BandWidth = static_cast<double>(Width) / Plan.Steps;
    const double BandHeight = static_cast<double>(Height) / Plan.Steps;
    const double StepX = BandWidth / 2, StepY = BandHeight / 2;
    for (unsigned i = 0; i <= Plan.Steps; ++i) {
        TRect R;
        if (Style == grHorizontal)
            R = {RoundHalfEven(i * BandWidth), 0, RoundHalfEven((i + 1) * BandWidth), Height};
        else if (Style == grVertical)
            R = {0, RoundHalfEven(i * BandHeight), Width, RoundHalfEven((i + 1) * BandHeight)};
        else {
            // Each rectangle lies within the one before, so the bands must be painted in order. At
            // width 100 with 10 steps, band 3 spans 15 to 85.
            const int X = RoundHalfEven(i * StepX), Y = RoundHalfEven(i * StepY);
            R = {X, Y, Width - X, Height - Y};
        }
        Plan.Bands.push_back({R, BandColor(i)});
    }
    return Plan;
}
