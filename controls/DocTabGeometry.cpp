// Gradient bands and the page and tab index spaces of the document tab control.
#include "controls/DocTabGeometry.h"

#include "platform/core/Rounding.h"

#include <cstdint>

namespace {

int Channel(TColor Color, int Shift) {
    return (static_cast<std::uint32_t>(Color) >> Shift) & 0xFF;
}

} // namespace

std::vector<TTabGradientBand> GradientBands(TColor From, TColor To, bool Horizontal, const TRect& R, int Steps) {
    if (Steps < 1)
        Steps = 1;
    // Each step is a signed fraction, so a channel can fall as well as rise. The last band stops
    // one step short of To: from 0 to 255 in 16 steps the step is 15.9375, and band 15 gets 239.
    double Step[3];
    for (int C = 0; C < 3; ++C)
        Step[C] = static_cast<double>(Channel(To, C * 8) - Channel(From, C * 8)) / Steps;
    const double BandSize = static_cast<double>(Horizontal ? R.Width() : R.Height()) / Steps;
    // The extra pixel also carries the last band one pixel past R: a height of 16 in 16 steps
    // gives extent 2 and last offset 15, which ends at 17.
    const int BandExtent = RoundHalfEven(BandSize) + 1;
    std::vector<TTabGradientBand> Bands;
    Bands.reserve(static_cast<std::size_t>(Steps));
    for (int I = 0; I < Steps; ++I) {
        std::uint32_t Color = 0;
        for (int C = 0; C < 3; ++C)
            Color |= static_cast<std::uint32_t>((Channel(From, C * 8) + RoundHalfEven(I * Step[C])) & 0xFF) << (C * 8);
        // The offset is kept to 16 bits, as the band positions of the drawing routine always were.
        const int Offset = static_cast<std::int16_t>(RoundHalfEven(I * BandSize));
        const TRect Band = Horizontal ? TRect{R.Left + Offset, R.Top, R.Left + Offset + BandExtent, R.Bottom}
                                      : TRect{R.Left, R.Top + Offset, R.Right, R.Top + Offset + BandExtent};
        Bands.push_back({static_cast<TColor>(Color), Band});
    }
    return Bands;
}

int PageIndexOfTab(int TabIndex, const std::vector<bool>& TabShown) {
    if (TabIndex < 0)
        return -1;
    // With pages shown, hidden, shown, tab 1 starts at 1, meets the hidden page 1 and becomes 2. A
    // TabIndex past the last tab gives a result past the last page, so a caller must check the
    // range.
    int Index = TabIndex;
    for (int I = 0; I < static_cast<int>(TabShown.size()); ++I)
        if (Index >= I && !TabShown[static_cast<std::size_t>(I)])
            ++Index;
    return Index;
}

int TabIndexOfPage(int PageIndex, const std::vector<bool>& TabShown) {
    if (PageIndex < 0 || PageIndex >= static_cast<int>(TabShown.size()) ||
        !TabShown[static_cast<std::size_t>(PageIndex)])
        return -1;
    // Each shown page before this one adds 1 and each hidden one 0, so page 2 in that same list
    // gives tab 1.
    int Index = 0;
    for (int I = 0; I < PageIndex; ++I)
        Index += TabShown[static_cast<std::size_t>(I)];
    return Index;
}
