// The gradient runs: per-channel integer steps with truncating division, as the fills have always stepped.
#include "themes/UiGradientRamps.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int OvershootNumerator = 15;
constexpr int OvershootDenominator = 9;

int Channel(TColor C, int Index) noexcept {
    return static_cast<int>((static_cast<std::uint32_t>(C) >> (8 * Index)) & 0xFF);
}

// The clamp is needed because the channels are joined by OR: an overshoot of 300 or -20 would
// otherwise set bits in the neighbouring channels.
TColor FromChannels(const int (&C)[3]) noexcept {
    std::uint32_t Value = 0;
    for (int I = 0; I < 3; ++I)
        Value |= static_cast<std::uint32_t>(std::clamp(C[I], 0, 255)) << (8 * I);
    return static_cast<TColor>(Value);
}

// Starts at C2 and goes 15/9 of the way to C1, so past it: a channel of 144 in C1 and 255 in C2
// gives 255 - 111 * 15 / 9 = 70.
TColor Overshoot(TColor C1, TColor C2) noexcept {
    int C[3];
    for (int I = 0; I < 3; ++I)
        C[I] = Channel(C2, I) + (Channel(C1, I) - Channel(C2, I)) * OvershootNumerator / OvershootDenominator;
    return FromChannels(C);
}

} // namespace

// Multiplying before dividing keeps the small steps: from 0 to 10, step 1 of 3 gives 3, where Step
// / Steps alone would be 0. A Step above Steps runs past To.
TColor GradientStep(TColor From, TColor To, int Step, int Steps) noexcept {
    From = ColorToRGB(From);
    To = ColorToRGB(To);
    int C[3];
    for (int I = 0; I < 3; ++I)
        C[I] = Channel(From, I) + (Channel(To, I) - Channel(From, I)) * Step / Steps;
    return FromChannels(C);
}

std::vector<TColor> LinearGradientRamp(TColor C1, TColor C2, int Length) {
    std::vector<TColor> Ramp;
    if (Length < 1)
        return Ramp;
    const int N = Length - 1;
    Ramp.reserve(static_cast<std::size_t>(Length));
    for (int R = 0; R < Length; ++R)
        Ramp.push_back(N == 0 ? ColorToRGB(C1) : GradientStep(C1, C2, N - R, N));
    return Ramp;
}

std::vector<TColor> StopGradientRamp(std::span<const TColor> Stops, int Length) {
    std::vector<TColor> Ramp;
    if (Length < 1 || Stops.size() < 2)
        return Ramp;
    const int Segments = static_cast<int>(Stops.size()) - 1;
    const int N = Length - 1;
    // Four stops and a Length of 12 give N = 11 and S = 3: row 3 opens segment 1, and rows 9 to 11
    // take steps 3 to 5 of segment 2.
    const int S = N / Segments;
    Ramp.reserve(static_cast<std::size_t>(Length));
    for (int I = 0; I <= N; ++I) {
        // Keeps a zero S out of I / S and out of the division in GradientStep.
        if (S == 0) {
            Ramp.push_back(ColorToRGB(Stops[0]));
            continue;
        }
        // A row where two segments meet takes the later segment's colour.
        const int Segment = std::min(I / S, Segments - 1);
        const auto At = static_cast<std::size_t>(Segment);
        Ramp.push_back(GradientStep(Stops[At], Stops[At + 1], I - Segment * S, S));
    }
    return Ramp;
}

std::vector<TColor> TwoPhaseGradientRamp(TColor C1, TColor C2, int Length, bool BackToC1) {
    std::vector<TColor> Ramp;
    const int N = Length - 1;
    if (N < 1)
        return Ramp;
    C1 = ColorToRGB(C1);
    C2 = ColorToRGB(C2);
    const int H = N / 2;
    const TColor O = Channel(C1, 0) > Channel(C2, 0) ? C1 : Overshoot(C1, C2);
    Ramp.reserve(static_cast<std::size_t>(N));
    // A Length of 2 makes H zero; the loop then does not run, so nothing is divided by H.
    for (int I = 0; I < H; ++I)
        Ramp.push_back(GradientStep(C2, C1, I, H));
    for (int I = H; I < N; ++I)
        Ramp.push_back(BackToC1 ? GradientStep(O, C1, I, N) : GradientStep(C1, O, I, N));
    return Ramp;
}
