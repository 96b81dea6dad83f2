// The colours of the themes' gradient fills, one per row (or column) of the filled rectangle, computed from the
// fill's colours and its length: linear runs, runs through several colour stops, and the two-phase run whose second
// half starts from an overshoot colour. Portable: system colours are resolved through ColorToRGB; the Win32 side
// paints the runs (UiGradientFills).
#pragma once

#include "platform/core/Colors.h"

#include <span>
#include <vector>

// From + (To - From) x Step div Steps on each channel, clamped to 0..255; Steps must not be 0.
TColor GradientStep(TColor From, TColor To, int Step, int Steps) noexcept;

// Length colours from the start edge: C2 at the start, C1 at the far end (the row at distance r takes step
// Length - 1 - r of the run from C1 to C2). One row takes C1.
std::vector<TColor> LinearGradientRamp(TColor C1, TColor C2, int Length);

// Length colours through the stops in equal segments of (Length - 1) div (stops - 1) rows; the last segment runs to
// the far end and may run past the last stop (clamped). A run too short for one row per segment is the first stop
// throughout. Needs at least two stops.
std::vector<TColor> StopGradientRamp(std::span<const TColor> Stops, int Length);

// Length - 1 colours, to be stretched over the Length rows: the first half from C2 toward C1, the second from
// the midpoint of an overshoot colour (C1 pushed 15/9 of the way beyond C2) and C1 back to C1 (BackToC1) or on
// toward the overshoot. When C1 is redder than C2 the overshoot is C1, so the second half is plain C1. Empty for a
// length below 2.
std::vector<TColor> TwoPhaseGradientRamp(TColor C1, TColor C2, int Length, bool BackToC1);
