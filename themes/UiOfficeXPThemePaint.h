// What the OfficeXP painting units share: fills and frames that leave a rectangle too small for them alone, and
// the small close cross.
#pragma once

#include "platform/win/Graphics.h"
#include "toolbars/UiDefaultThemePaint.h"
#include "toolbars/UiThemes.h"

namespace uioffice {

// FillRectColor, but an empty or inverted rectangle (a frame shrunk around one pixel) paints nothing. True unless
// Color is clNone.
bool FillIn(TCanvas* Canvas, const TRect& Rect, TColor Color);
// FrameRectColor, but nothing is painted on an empty or inverted rectangle; Shrink moves it in all the same.
bool FrameIn(TCanvas* Canvas, TRect& Rect, TColor Color, bool Shrink);
// A line in Color unless it is clNone; the end point is not drawn.
void LineIn(TCanvas* Canvas, int X1, int Y1, int X2, int Y2, TColor Color);

extern const uipaint::TGlyph SmallCloseCross;

} // namespace uioffice
