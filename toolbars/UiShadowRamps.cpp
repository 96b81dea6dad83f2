// Alpha ramps, strip layout and translucency choice of popup shadows.
#include "toolbars/UiShadowRamps.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Alpha must lie in 0..255, since a larger or negative value would spill out of the top byte.
// CornerPixel stops at 0, and RampAlpha stays in range for distances from 0 to Thickness - 1.
std::uint32_t AlphaPixel(int Alpha) noexcept {
    return static_cast<std::uint32_t>(Alpha) << 24;
}

// The shade of a corner piece at the distances (DX, DY) from its darkest pixel, S its larger side.
std::uint32_t CornerPixel(int DX, int DY, int S) noexcept {
    // With one distance 0 the sum is twice the other, which gives the same fade as RampAlpha, so a
    // corner joins the strip without a seam: S 4, DX 0, DY 2 gives 128 and alpha 127, as
    // RampAlpha(2, 4) does. On the diagonal it fades half as fast again: DX 2, DY 2 gives 192 and
    // alpha 63.
    const int T = ((std::max(DX, DY) + DX + DY) * 128) / S;
    // Far out on the diagonal T passes 255 (DX 3, DY 3, S 4 gives 288), so alpha ends at 0 instead
    // of going negative.
    return AlphaPixel(T < 255 ? 255 - T : 0);
}

// Corner lengths along a strip of Length that may not together exceed it.
void LimitCorners(int& C1, int& C2, int Length) noexcept {
    if (C1 + C2 <= Length)
        return;
    // Two corners share the strip evenly; an odd Length leaves one pixel between them for the
    // plain ramp. A lone corner takes the whole strip.
    if (C1 && C2)
        C1 = C2 = Length / 2;
    else if (C1)
        C1 = Length;
    else
        C2 = Length;
}

// The ramp across a strip: full at the edge that touches the rectangle, fading over Thickness pixels.
int RampAlpha(int Distance, int Thickness) noexcept {
    // Thickness 4 gives 255, 191, 127 and 63. The last pixel thus keeps some shade, and Thickness
    // must not be 0.
    return 255 - (Distance * 256) / Thickness;
}

} // namespace

void FillHorzShadowRamp(std::uint32_t* Pixels, int Width, int Height, TShadowEdges Edges) {
    if (Width <= 0 || Height <= 0)
        return;
    // A corner piece is a square as long as the strip is thick, until LimitCorners shortens it.
    int C1 = (Edges & seStartCorner) ? Height : 0;
    int C2 = (Edges & seEndCorner) ? Height : 0;
    LimitCorners(C1, C2, Width);
    // The fade keeps the full thickness as its scale even when a corner was cut short. The cut
    // takes the dark inner end, so the outer ends still fade: Width 6, Height 4 with both corners
    // gives row 0 the alphas 63, 127, 191, 191, 127, 63.
    const int S1 = std::max(C1, Height);
    const int S2 = std::max(C2, Height);
    for (int Y = 0; Y < Height; ++Y) {
        std::uint32_t* Row = Pixels + static_cast<std::ptrdiff_t>(Y) * Width;
        for (int X = 0; X < C1; ++X)
            Row[X] = CornerPixel(std::abs(S1 - 1 - X), std::abs(Y + S1 - Height), S1);
        // The range is empty when the corners fill the row; LimitCorners sees to it that it is not
        // negative.
        std::fill(Row + C1, Row + Width - C2, AlphaPixel(RampAlpha(Y, Height)));
        for (int X = 0; X < C2; ++X)
            Row[Width - C2 + X] = CornerPixel(std::abs(X + S2 - C2), std::abs(Y + S2 - Height), S2);
    }
}

void FillVertShadowRamp(std::uint32_t* Pixels, int Width, int Height, TShadowEdges Edges) {
    if (Width <= 0 || Height <= 0)
        return;
    // The same plan as in the horizontal strip with the axes exchanged: Width is now the
    // thickness, and the corners lie at the top and bottom.
    int C1 = (Edges & seStartCorner) ? Width : 0;
    int C2 = (Edges & seEndCorner) ? Width : 0;
    LimitCorners(C1, C2, Height);
    const int S1 = std::max(Width, C1);
    const int S2 = std::max(Width, C2);
    auto RowAt = [&](int Y) { return Pixels + static_cast<std::ptrdiff_t>(Y) * Width; };
    for (int Y = 0; Y < C1; ++Y)
        for (int X = 0; X < Width; ++X)
            RowAt(Y)[X] = CornerPixel(std::abs(X + S1 - Width), std::abs(S1 - 1 - Y), S1);
    // The middle rows are all alike: one is built and copied.
    std::vector<std::uint32_t> Middle(static_cast<std::size_t>(Width));
    for (int X = 0; X < Width; ++X)
        Middle[static_cast<std::size_t>(X)] = AlphaPixel(RampAlpha(X, Width));
    for (int Y = C1; Y < Height - C2; ++Y)
        std::copy(Middle.begin(), Middle.end(), RowAt(Y));
    for (int Y = 0; Y < C2; ++Y)
        for (int X = 0; X < Width; ++X)
            RowAt(Height - C2 + Y)[X] = CornerPixel(std::abs(X + S2 - Width), std::abs(Y + S2 - C2), S2);
}

TShadowStripLayout ShadowStripLayout(TRect R1, TRect R2, int S) {
    enum : std::size_t { V1, H1, V2, H2, V3, H3 };
    TShadowStripLayout Layout;
    auto Put = [&](std::size_t Slot, TRect Rect, TShadowEdges Edges) { Layout.Strips[Slot] = {Rect, Edges}; };
    // E1 and E2 are true for a rectangle that is not empty.
    const bool E1 = !R1.IsEmpty();
    const bool E2 = !R2.IsEmpty();
    if (E1 != E2) {
        const TRect R = E1 ? R1 : R2;
        // The strips start S pixels in from the top and left, which gives the shadow its offset.
        // The horizontal one also takes the square at the lower right, so the two do not overlap:
        // {10, 10, 110, 60} with S 4 gives {110, 14, 114, 60} and {14, 60, 114, 64}.
        Put(V1, {R.Right, R.Top + S, R.Right + S, R.Bottom}, seStartCorner);
        Put(H1, {R.Left + S, R.Bottom, R.Right + S, R.Bottom + S}, seStartCorner | seEndCorner);
        return Layout;
    }
    if (!E1)
        return Layout;
    // An overlap of up to two pixels still counts as one above the other. This test comes before
    // the side-by-side one, so rectangles that meet only at a corner are handled here.
    if (R2.Top + 2 >= R1.Bottom || R2.Bottom - 2 <= R1.Top) {
        // One above the other: R1 the upper.
        if (R2.Top < R1.Top)
            std::swap(R1, R2);
        // The part of the upper rectangle's underside that sticks out to the left; its right end
        // stops at the lower rectangle and so has no corner piece.
        if (R1.Left + S < R2.Left)
            Put(H1, {R1.Left + S, R1.Bottom, R2.Left, R1.Bottom + S}, seStartCorner);
        Put(H2, {R2.Left + S, R2.Bottom, R2.Right + S, R2.Bottom + S}, seStartCorner | seEndCorner);
        Put(V1, {R1.Right, R1.Top + S, R1.Right + S, R1.Bottom}, seStartCorner);
        // Where the upper rectangle reaches further right, its underside gets a strip from the
        // lower one's right edge on.
        if (R2.Right < R1.Right)
            Put(H3, {R2.Right, R1.Bottom, R1.Right + S, R1.Bottom + S}, seStartCorner | seEndCorner);
        // The lower rectangle's right strip fades in at its top only if it stands clear of the
        // upper one's shadow; otherwise it starts almost at the top with the plain ramp.
        if (R1.Right + S < R2.Right)
            Put(V2, {R2.Right, R2.Top + S, R2.Right + S, R2.Bottom}, seStartCorner);
        else
            Put(V2, {R2.Right, R2.Top + 1, R2.Right + S, R2.Bottom}, 0);
        return Layout;
    }
    // The mirror of the case above, but here the vertical strip V2 takes the lower right square of
    // the right-hand rectangle, and the strips below end at the right edges.
    if (R2.Left + 2 >= R1.Right || R2.Right - 2 <= R1.Left) {
        // Side by side: R1 the left one.
        if (R2.Left < R1.Left)
            std::swap(R1, R2);
        if (R1.Top + S < R2.Top)
            Put(V1, {R1.Right, R1.Top + S, R1.Right + S, R2.Top}, seStartCorner);
        Put(V2, {R2.Right, R2.Top + S, R2.Right + S, R2.Bottom + S}, seStartCorner | seEndCorner);
        Put(H1, {R1.Left + S, R1.Bottom, R1.Right, R1.Bottom + S}, seStartCorner);
        if (R2.Bottom < R1.Bottom)
            Put(V3, {R1.Right, R2.Bottom, R1.Right + S, R1.Bottom + S}, seStartCorner | seEndCorner);
        if (R1.Bottom + S < R2.Bottom)
            Put(H2, {R2.Left + S, R2.Bottom, R2.Right, R2.Bottom + S}, seStartCorner);
        else
            Put(H2, {R2.Left, R2.Bottom, R2.Right, R2.Bottom + S}, 0);
    }
    return Layout;
}

TShadowStyle ChooseShadowStyle(bool NoTranslucency, const TShadowTranslucency& System) noexcept {
    if (NoTranslucency)
        return ssPlain;
    // Layered is tried before blended, so a system that offers both does not blend.
    if (System.WindowsNT5OrLater && System.HasUpdateLayeredWindow)
        return ssLayered;
    if (System.HasAlphaBlend)
        return ssBlended;
    return ssPlain;
}
