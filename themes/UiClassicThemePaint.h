// The shapes the classic themes draw almost everything from: a chamfered one-pixel frame, relief dots, the small
// close cross, shade and highlight steps of a base colour, and the two-phase gradient of Wos's pushed buttons.
#pragma once

#include "platform/win/Graphics.h"
#include "toolbars/UiDefaultThemePaint.h"
#include "toolbars/UiThemes.h"

namespace uiclassic {

// The blended colour, or the plain system colour in its place while the display has few colours.
TColor LowOr(TColor Blended, TColor LowColor) noexcept;

// R outlined with the canvas pen as one polyline whose left corners are cut by LeftCut and right corners by
// RightCut pixels.
void DrawChamferedFrame(TCanvas* Canvas, const TRect& R, int LeftCut, int RightCut);
// The same in Color (the canvas pen takes it).
void DrawChamferedFrame(TCanvas* Canvas, const TRect& R, int LeftCut, int RightCut, TColor Color);

// Base blended toward the shadow (Shade) or the highlight (Light) colour, Weight the share of Base out of 255,
// snapped to what DC shows.
TColor Shade(HDC DC, TColor Base, int Weight);
TColor Light(HDC DC, TColor Base, int Weight);

// Seven pixels of raised relief from (X, Y) over Base: kind A on drag handles and textures, kind B (its dark
// corner turned) on size grips; Swapped exchanges the two lightest pixels, as the lower row of the texture has.
enum class TReliefDot { A, B };
void DrawReliefDot(HDC DC, int X, int Y, TColor Base, TReliefDot Kind, bool Swapped = false);
// The same dot with Base blended toward partners of the caller's instead of the shadow and highlight colours.
void DrawReliefDot(HDC DC, int X, int Y, TColor Base, TReliefDot Kind, TColor DarkPartner, TColor LightPartner);

// The 7 x 6 close cross in the button-text colour, centred in R.
void DrawSmallCloseGlyph(TCanvas* Canvas, const TRect& R);

// A gradient from C2 to nearly C1 over the first half and from between an overshoot colour and C1 back to C1
// over the second; one pixel across (nothing to run over) is filled with C1.
void FillOvershootGradient(TCanvas* Canvas, const TRect& R, TColor C1, TColor C2, bool Vertical);

// Fills R with a pattern brush of Pattern whose cell corner falls on R's top-left pixel; the context's brush
// origin is its own again afterwards.
void FillPatternAt(TCanvas* Canvas, const TRect& R, TBitmap* Pattern);

} // namespace uiclassic
