// Colour and pixel arithmetic of the painting themes.
#include "toolbars/UiUtils.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

namespace {

// Does its colour work on separate 0..255 channels or on pixels packed in 32 bits. Functions
// taking a TColor resolve system colours before splitting it; the pixel functions work on the
// bytes directly. EnsureContrast measures in a weighted colour space and hands colours that are
// too close to IncreaseContrast, which solves for a new position there and converts it back. The
// functions share no mutable state, only constant weights and tables.
struct TChannels {
    int R;
    int G;
    int B;
};

// The channels of a fixed colour; B is the value shifted right by 16, so the top byte must be 0.
TChannels ChannelsOf(TColor C) noexcept {
    return {C & 0xFF, (C >> 8) & 0xFF, C >> 16};
}

// Nothing is masked here: a channel outside 0..255 would spill into its neighbours, so callers
// limit the values first.
TColor ColorOf(int R, int G, int B) noexcept {
    return R | (G << 8) | (B << 16);
}

// The weights of the distance space and their reciprocals, in single precision.
constexpr float WeightR = 0.764706f;
constexpr float WeightG = 1.52941f;
constexpr float WeightB = 0.254902f;
// White in the weighted space.
constexpr float WhiteR = 195;
// Each white coordinate is 255 times its weight, for example 255 x 1.52941 = 390.
constexpr float WhiteG = 390;
constexpr float WhiteB = 65;
// Backgrounds closer than this to black need a larger distance, up to twice the threshold.
constexpr float DarkBackgroundDistance = 220;
// A little more than the distance from black to white.
constexpr float SpaceDiameter = 442;

// A colour, or the difference of two, in the weighted space; the Length of a difference is the
// colour distance.
struct TVector {
    float R;
    float G;
    float B;

    TVector operator-(const TVector& O) const noexcept { return {R - O.R, G - O.G, B - O.B}; }
    TVector operator*(float F) const noexcept { return {R * F, G * F, B * F}; }
    float Dot(const TVector& O) const noexcept { return R * O.R + G * O.G + B * O.B; }
    float Length() const noexcept { return std::sqrt(Dot(*this)); }
};

constexpr TVector WeightedWhite{WhiteR, WhiteG, WhiteB};

TVector Weighted(TColor C) noexcept {
    const TChannels Ch = ChannelsOf(C);
    return {static_cast<float>(Ch.R) * WeightR, static_cast<float>(Ch.G) * WeightG, static_cast<float>(Ch.B) * WeightB};
}

// The factor falls evenly from 2 at black to 1 at distance 220. A threshold of 80 becomes 160 on
// black and 120 at distance 110.
float GetContrastThreshold(float BackgroundDistance, float Threshold) noexcept {
    if (BackgroundDistance >= DarkBackgroundDistance)
        return Threshold;
    return Threshold * (2 - BackgroundDistance / DarkBackgroundDistance);
}

int ChannelFromWeighted(float Coordinate, float Weight) noexcept {
    const int Value = static_cast<int>((1 / Weight) * Coordinate + 0.5f);
    return std::clamp(Value, 0, 255);
}

// Moves C along the ray from black (or, when brighter colours are wanted, from white) through it until
// it lies Threshold' from the background: the hue stays, only the lightness changes.
TColor IncreaseContrast(TColor C, TColor Background, float Threshold) {
    const float BackgroundDistance = GetColorDistance(Background, 0);
    const float Wanted = GetContrastThreshold(BackgroundDistance, Threshold);
    const float ColorDistance = GetColorDistance(C, 0);
    // C stays on its side of the background if there is room for Wanted there, and otherwise
    // crosses over. With Wanted 80, a brighter C gets brighter over a background at 300 (442 - 80
    // = 362), but darker over one at 400.
    const bool FromWhite =
        ColorDistance > BackgroundDistance ? SpaceDiameter - Wanted > BackgroundDistance : BackgroundDistance < Wanted;
    // Makes white the origin, so the same formula serves both directions. It is its own inverse
    // and also maps the result back.
    auto Mirror = [FromWhite](TVector P) { return FromWhite ? WeightedWhite - P : P; };

    const TVector CV = Mirror(Weighted(C));
    const TVector BV = Mirror(Weighted(Background));
    // Keeps the divisions below defined when C is the origin itself; the result is then the
    // origin.
    const float Length = std::max(CV.Length(), 0.01f);
    const float Projection = CV.Dot(BV) / Length;
    const TVector Perpendicular = CV * (Projection / Length) - BV;
    // The wanted points lie on a sphere of radius Wanted around the background. With Wanted 100
    // and a perpendicular of 60, Half is 80; a projection of 200 then gives 120, the crossing
    // nearer the origin. If the ray misses the sphere, Half is 0 and the nearest point of the ray
    // is used.
    const float Half = std::sqrt(std::max(Wanted * Wanted - Perpendicular.Dot(Perpendicular), 0.0f));
    const TVector Result = Mirror(CV * ((Projection - Half) / Length));

    return ColorOf(ChannelFromWeighted(std::clamp(Result.R, 0.0f, WhiteR), WeightR),
                   ChannelFromWeighted(std::clamp(Result.G, 0.0f, WhiteG), WeightG),
                   ChannelFromWeighted(std::clamp(Result.B, 0.0f, WhiteB), WeightB));
}

// The weights add up to 255 and the sum isn't shifted down, so the range is 0..65025; callers
// compare with thresholds on that scale.
int PixelLuminance(std::uint32_t P) noexcept {
    return static_cast<int>(((P >> 16) & 0xFF) * 76 + ((P >> 8) & 0xFF) * 150 + (P & 0xFF) * 29);
}

struct TShadowKind {
    int Divisor;
    int Offset;
};
// The factor, over 256, is luminance / Divisor + Offset. It runs from 170 to 254 for kind 0 and
// stays at or below 255 for the others, so the shadow never brightens.
constexpr TShadowKind ShadowKinds[] = {{3, 170}, {8, 224}, {20, 243}};

} // namespace

TColor BlendColors(TColor C1, TColor C2, int W) {
    assert(W >= 0 && W <= 255);
    return static_cast<TColor>(BlendPixels(static_cast<std::uint32_t>(ColorToRGB(C1)),
                                           static_cast<std::uint32_t>(ColorToRGB(C2)), static_cast<std::uint32_t>(W)));
}

TColor MixColors(TColor C1, TColor C2, int W) {
    const TChannels A = ChannelsOf(ColorToRGB(C1));
    const TChannels B = ChannelsOf(ColorToRGB(C2));
    // The scale changes at 100: 99 means 99 per cent, but 100 means 100 per mille, a tenth. W has
    // to stay within 0..1000, because the mask below wraps and doesn't clamp.
    const int Base = W < 100 ? 100 : 1000;
    auto Mix = [W, Base](int X, int Y) { return ((X * W + Y * (Base - W) + Base / 2) / Base) & 0xFF; };
    return ColorOf(Mix(A.R, B.R), Mix(A.G, B.G), Mix(A.B, B.B));
}

TColor LightenColor(TColor C, int Amount) {
    const TChannels Ch = ChannelsOf(ColorToRGB(C));
    // A negative Amount darkens, stopping at 0.
    auto Lighten = [Amount](int X) { return std::clamp(X + Amount, 0, 255); };
    return ColorOf(Lighten(Ch.R), Lighten(Ch.G), Lighten(Ch.B));
}

int GetColorLuminance(TColor C) {
    const TChannels Ch = ChannelsOf(ColorToRGB(C));
    // The weights add up to 256, so a grey returns its own level.
    return (Ch.R * 77 + Ch.G * 151 + Ch.B * 28) >> 8;
}

bool IsDarkColor(TColor C, int Threshold) {
    const TChannels Ch = ChannelsOf(ColorToRGB(C));
    // Compares at 256 times scale to avoid rounding; a grey equal to Threshold is not dark. The
    // weights differ slightly from GetColorLuminance, so the two can disagree near a limit.
    return Ch.R * 76 + Ch.G * 150 + Ch.B * 30 < Threshold * 256;
}

float GetColorDistance(TColor C1, TColor C2) {
    const TChannels A = ChannelsOf(ColorToRGB(C1));
    const TChannels B = ChannelsOf(ColorToRGB(C2));
    const float DR = static_cast<float>(A.R - B.R) * WeightR;
    const float DG = static_cast<float>(A.G - B.G) * WeightG;
    const float DB = static_cast<float>(A.B - B.B) * WeightB;
    // Each partial sum is held in single precision.
    float Sum = DR * DR;
    Sum = Sum + DG * DG;
    Sum = Sum + DB * DB;
    return std::sqrt(Sum);
}

void EnsureContrast(TColor& C, TColor Background, int Threshold) {
    C = ColorToRGB(C);
    Background = ColorToRGB(Background);
    const auto T = static_cast<float>(Threshold);
    const float Wanted = GetContrastThreshold(GetColorDistance(Background, 0), T);
    if (GetColorDistance(Background, C) > Wanted)
        return;
    // Passes the plain threshold, not Wanted: IncreaseContrast makes the allowance for dark
    // backgrounds itself, and it would otherwise be applied twice.
    C = IncreaseContrast(C, Background, T);
}

std::uint32_t SwapRedBlue(std::uint32_t Value) noexcept {
    return (Value & 0xFF00FF00u) | ((Value & 0xFF) << 16) | ((Value >> 16) & 0xFF);
}

// W must not exceed 255, or V wraps. Each channel's sum is at most 255 x 255 = 65025 and fits in
// 16 bits, so red and blue can't run into each other. Channels 200 and 100 with W 128 give 38300
// >> 8 = 149. The top byte of the result is 0.
std::uint32_t BlendPixels(std::uint32_t P1, std::uint32_t P2, std::uint32_t W) noexcept {
    const std::uint32_t V = 255 - W;
    const std::uint32_t RedBlue = ((P1 & 0xFF00FF) * W + (P2 & 0xFF00FF) * V) & 0xFF00FF00u;
    const std::uint32_t Green = ((P1 & 0xFF00) * W + (P2 & 0xFF00) * V) & 0xFF0000;
    return (RedBlue + Green) >> 8;
}

std::uint32_t DarkBackgroundPixel(std::uint32_t P) noexcept {
    // Without this a set top byte could make LightenColor take the pixel for a system colour.
    P &= 0xFFFFFF;
    const int Luminance = PixelLuminance(P);
    // For greys, 254 and up turn black and 100 and below turn white. After the lightening, black
    // ends as 0x202020 while white stays white.
    if (Luminance > 64768)
        P = 0x000000;
    else if (Luminance < 25600)
        P = 0xFFFFFF;
    return static_cast<std::uint32_t>(LightenColor(static_cast<TColor>(P), 32));
}

std::uint32_t ShadowedPixel(std::uint32_t Background, std::uint32_t Image, int ShadowKind) noexcept {
    assert(ShadowKind >= 0 && ShadowKind <= 2);
    // Over the pixel's bytes as they lie: 76 weighs byte 0 (blue), 29 byte 2 (red).
    const std::uint32_t L = ((Image & 0xFF) * 76 + ((Image >> 8) & 0xFF) * 150 + ((Image >> 16) & 0xFF) * 29) >> 8;
    const TShadowKind& Kind = ShadowKinds[ShadowKind];
    // A black image pixel under kind 0 gives 170, which takes a background channel of 200 down to
    // 132.
    const std::uint32_t F = L / static_cast<std::uint32_t>(Kind.Divisor) + static_cast<std::uint32_t>(Kind.Offset);
    auto Darken = [F](std::uint32_t Channel) { return (Channel * F) >> 8; };
    return Darken(Background & 0xFF) | (Darken((Background >> 8) & 0xFF) << 8) |
           (Darken((Background >> 16) & 0xFF) << 16);
}

std::uint32_t FlatShadowMaskPixel(std::uint32_t P) noexcept {
    if (P == 0)
        return 0;
    // For greys the mask turns white from level 181 on.
    return PixelLuminance(P) > 46080 ? 0xFFFFFF : 0;
}

void FillLongwords(void* Dest, int Count, std::uint32_t Value) noexcept {
    auto* Words = static_cast<std::uint32_t*>(Dest);
    for (int I = 0; I < Count; ++I)
        Words[I] = Value;
}

void MoveLongwords(const void* Source, void* Dest, int Count) noexcept {
    // A negative Count would turn into a huge size in the conversion below.
    if (Count <= 0 || Source == Dest)
        return;
    // The two ranges may overlap, which memcpy would not allow.
    std::memmove(Dest, Source, static_cast<std::size_t>(Count) * sizeof(std::uint32_t));
}
