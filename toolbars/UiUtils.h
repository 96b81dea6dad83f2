// The colour arithmetic with which every painting theme computes its colours, and the pixel arithmetic
// of the image effects: integer blends and mixes with stated rounding, lightening, luminance and
// darkness tests, a weighted colour distance and a contrast guarantee. System colours (0x800000nn) are
// resolved first; results are fixed colours. The drawing routines are in UiUtilsWin32.
#pragma once

#include "platform/core/Colors.h"

#include <cstdint>

// --- Colour values ------------------------------------------------------------------------------------------

// W is the weight of C1, 0..255, over a divisor of 256: blending a colour with itself lowers each
// non-zero channel by one.
TColor BlendColors(TColor C1, TColor C2, int W);
// W is the weight of C1 in per cent below 100 and in per mille from 100 on; channels round to the
// nearest integer, halves up.
TColor MixColors(TColor C1, TColor C2, int W);
// Amount added to each channel, clamped to 0..255.
TColor LightenColor(TColor C, int Amount);
// 0..255.
int GetColorLuminance(TColor C);
// A background so dark that images on it take a flat shadow rather than a blend.
inline bool IsDarkImageBackground(TColor C) {
    return GetColorLuminance(C) < 80;
}
bool IsDarkColor(TColor C, int Threshold);
// Distance in a space that weighs green most and blue least; black to white is about 440.9.
float GetColorDistance(TColor C1, TColor C2);
// Replaces C (a system colour always by its fixed value) with a colour of the same hue that lies at
// least Threshold (on the GetColorDistance scale, more on dark backgrounds) from Background.
void EnsureContrast(TColor& C, TColor Background, int Threshold);
// Bytes 0 and 2 exchanged: a colour value to a 32-bit pixel (0x00RRGGBB) and back.
std::uint32_t SwapRedBlue(std::uint32_t Value) noexcept;

// --- Pixels ---------------------------------------------------------------------------------------------------
// 32-bit pixels 0x00RRGGBB, as the image effects read them from their work bitmaps.

// Weighted blend of two pixels (or fixed colours), W the weight of P1 in 0..255 over 256, computed on
// red and blue packed in one word and green in another.
std::uint32_t BlendPixels(std::uint32_t P1, std::uint32_t P2, std::uint32_t W) noexcept;
// An image pixel made readable on a dark background: near white becomes black, dark becomes white,
// then everything is lightened by 32.
std::uint32_t DarkBackgroundPixel(std::uint32_t P) noexcept;
// Background pixel darkened under an image pixel for drop-shadow kind 0 (darkest) to 2.
std::uint32_t ShadowedPixel(std::uint32_t Background, std::uint32_t Image, int ShadowKind) noexcept;
// The flat-shadow mask of an image pixel drawn over white: white where it is light, 0 where it is dark.
std::uint32_t FlatShadowMaskPixel(std::uint32_t P) noexcept;

// Count 32-bit words of Value from Dest on (nothing when Count is below 1); Count words from Source
// to Dest (nothing when Count is 0 or the two are the same place).
void FillLongwords(void* Dest, int Count, std::uint32_t Value) noexcept;
void MoveLongwords(const void* Source, void* Dest, int Count) noexcept;
