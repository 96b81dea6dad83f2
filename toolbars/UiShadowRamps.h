// The data of the translucent strips that popup menus cast as their shadow: the alpha ramps of horizontal
// and vertical strips with their shaded corner pieces, where the strips of a popup (and of the item that
// opened it) lie, and which way of translucency a strip takes.
#pragma once

#include "platform/core/Types.h"

#include <array>
#include <cstdint>
#include <optional>

// Which ends of a strip get a shaded corner piece.
using TShadowEdges = std::uint8_t;
inline constexpr TShadowEdges seStartCorner = 1;
inline constexpr TShadowEdges seEndCorner = 2;

// Pixels are 32-bit words, rows from the top, whose colour bytes are 0 and whose top byte is the alpha: a
// premultiplied shade of black. Row 0 of a horizontal strip and column 0 of a vertical one touch the
// rectangle that casts the shadow.
void FillHorzShadowRamp(std::uint32_t* Pixels, int Width, int Height, TShadowEdges Edges);
void FillVertShadowRamp(std::uint32_t* Pixels, int Width, int Height, TShadowEdges Edges);

struct TShadowStripSpec {
    TRect Rect;
    TShadowEdges Edges = 0;
};

// The strips in their order V1, H1, V2, H2, V3, H3 (V vertical, H horizontal; any may be absent).
struct TShadowStripLayout {
    std::array<std::optional<TShadowStripSpec>, 6> Strips;
    static constexpr bool IsVertical(std::size_t Slot) noexcept { return Slot % 2 == 0; }
};

// The strips of Size pixels that shade R2 (a popup) and R1 (the item that opened it; empty for none), in
// screen coordinates: one L around a single rectangle, strips around the pair when one lies above the other
// or beside it, none when they overlap.
TShadowStripLayout ShadowStripLayout(TRect R1, TRect R2, int Size);

// How a strip is made translucent.
enum TShadowStyle : std::uint8_t {
    ssPlain,   // an opaque strip in the button-shadow colour
    ssLayered, // a layered window with per-pixel alpha
    ssBlended  // the screen bits under the strip blended while it erases its background
};

// What the system offers for translucency.
struct TShadowTranslucency {
    bool WindowsNT5OrLater = false;
    bool HasUpdateLayeredWindow = false;
    bool HasAlphaBlend = false;
};

// Layered only where the system has both the version and the entry point; else blended where it can
// blend; else plain.
TShadowStyle ChooseShadowStyle(bool NoTranslucency, const TShadowTranslucency& System) noexcept;
