// What the OfficeXP painting units share: fills and frames that leave a rectangle too small for them alone, checker
// brushes of their own, and the small close cross.
#pragma once

#include "platform/win/Graphics.h"
#include "toolbars/UiDefaultThemePaint.h"
#include "toolbars/UiThemes.h"
#include "toolbars/Win32Helpers.h"

#include <optional>

namespace uioffice {

// FillRectColor, but an empty or inverted rectangle (a frame shrunk around one pixel) paints nothing. True unless
// Color is clNone.
bool FillIn(TCanvas* Canvas, const TRect& Rect, TColor Color);
// FrameRectColor, but nothing is painted on an empty or inverted rectangle; Shrink moves it in all the same.
bool FrameIn(TCanvas* Canvas, TRect& Rect, TColor Color, bool Shrink);
// A line in Color unless it is clNone; the end point is not drawn.
void LineIn(TCanvas* Canvas, int X1, int Y1, int X2, int Y2, TColor Color);

// A new pattern brush of the class library's checker of the two colours, for the caller to select and delete; the
// canvas's own brush is never given the pattern.
barwin::TGdiObject<HBRUSH> CheckerBrush(TColor C1, TColor C2);

extern const uipaint::TGlyph SmallCloseCross;

// The arrow of a scroll button of ButtonType (1 up, 2 down, 3 left, 4 right) inside R; none for another type.
std::optional<uipaint::TTriangle> ScrollArrowTriangle(const TRect& R, int ButtonType);
// The tick of a check box whose inside is R, filled in Color.
void FillCheckBoxMark(TCanvas* Canvas, const TRect& R, TColor Color);
// The arrows of a spin button's upper and lower halves.
uipaint::TTriangle SpinUpArrow(const TRect& Upper);
uipaint::TTriangle SpinDownArrow(const TRect& Lower);
// An image list that draws its images by state draws the item's image itself; false for any other list.
bool DrawStateImage(TCanvas* Canvas, const TRect& R, const TUiItemInfo& ItemInfo, TCustomImageList* ImageList,
                    int ImageIndex);

} // namespace uioffice
