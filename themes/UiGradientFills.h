// The themes' gradient fills on a canvas: a linear run, a run through colour stops and the two-phase run stretched
// from a one-pixel scanline bitmap. Vertical fills change colour from the top row down, the others from the left
// column right. Each fill paints its own rows with brushes of its own, so the canvas's brush and the context stay
// as they were; an empty rectangle paints nothing and one too short to run over is one plain fill.
#pragma once

#include "platform/win/Graphics.h"

#include <span>

// C2 at the start edge, C1 at the far edge; one row is C1.
void FillLinearGradient(TCanvas* Canvas, const TRect& Rect, TColor C1, TColor C2, bool Vertical);
// Through the stops in equal segments; a rectangle too short for one row per segment is the first stop.
void FillStopGradient(TCanvas* Canvas, const TRect& Rect, std::span<const TColor> Stops, bool Vertical);
// The two-phase run of TwoPhaseGradientRamp written into Scanline (made 24 bits a pixel, one pixel across) and
// stretched over the rectangle; the second half runs back to C1 in a vertical fill and on past it otherwise. One
// row is C2, the colour the run starts with.
void FillTwoPhaseGradient(TCanvas* Canvas, const TRect& Rect, TColor C1, TColor C2, bool Vertical, TBitmap& Scanline);
// The same with the second half's direction chosen: back to C1 (BackToC1), else on past it.
void FillTwoPhaseGradient(TCanvas* Canvas, const TRect& Rect, TColor C1, TColor C2, bool Vertical, TBitmap& Scanline,
                          bool BackToC1);
