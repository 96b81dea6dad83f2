// The painting routines of the themes: fills, frames and lines in a colour value that may be a system
// colour or no colour at all (clNone paints nothing), a two-colour checker fill, a colour snapped to
// what the screen shows, and effects on images of an image list (dark-background variant, blended,
// tinted, drop-shadowed, silhouetted). The effects share the module's scratch bitmaps, so they are not
// re-entrant and allocate nothing once the bitmaps have the size of the images.
#pragma once

#include "platform/core/Colors.h"
#include "platform/win/WinApi.h"

class TCanvas;
class TCustomImageList;

// BlendColors snapped to the nearest colour the screen can show.
TColor NearestBlendedColor(TColor C1, TColor C2, int W);

// Fill and frame report whether they painted (not for clNone).
bool FillRectColor(TCanvas* Canvas, const TRect& Rect, TColor Color);
bool FillRectColorDC(HDC DC, const TRect& Rect, TColor Color);
// With Shrink, Rect comes back one pixel smaller on each side, painted or not.
bool FrameRectColor(TCanvas* Canvas, TRect& Rect, TColor Color, bool Shrink);
// A one-pixel raised or sunken frame through the canvas pen; Rect comes back one pixel smaller on each side.
void DrawFrame3D(TCanvas* Canvas, TRect& Rect, TColor TopLeftColor, TColor BottomRightColor);
// A line in the canvas pen's width and style; the end point is not drawn.
void DrawColoredLine(TCanvas* Canvas, int X1, int Y1, int X2, int Y2, TColor Color);
// A one-pixel checker of C1 (background) and C2, aligned to the brush origin.
void DitherRect(TCanvas* Canvas, const TRect& Rect, TColor C1, TColor C2);

// Image effects: image Index of ImageList at Rect's top-left corner, cut to the rectangle.
// ForDarkBackground: near-white parts dark grey, dark parts white, the rest lighter; else drawn plainly.
void DrawImageListIcon(TCanvas* Canvas, const TRect& Rect, TCustomImageList* ImageList, int Index,
                       bool ForDarkBackground);
// The image over the background with Opacity 0..255.
void DrawIconBlended(TCanvas* Canvas, const TRect& Rect, TCustomImageList* ImageList, int Index, int Opacity);
// The image mixed with Color; Amount 0..255 is the share of the image's own colours.
void DrawIconTinted(TCanvas* Canvas, const TRect& Rect, TCustomImageList* ImageList, int Index, TColor Color,
                    int Amount);
// The background darkened where the image paints, by its brightness; kind 0 darkest, 2 lightest.
void DrawIconShadow(TCanvas* Canvas, const TRect& Rect, TCustomImageList* ImageList, int Index, int ShadowKind);
// The image's dark pixels painted in Color, everything else left.
void DrawIconFlatShadow(TCanvas* Canvas, const TRect& Rect, TCustomImageList* ImageList, int Index, TColor Color);
// Every pixel the image paints painted in Color.
void DrawIconFullShadow(TCanvas* Canvas, const TRect& Rect, TCustomImageList* ImageList, int Index, TColor Color);

// The scratch bitmaps: made at first use, remade when the display changes (so that the nearest-colour
// bitmap follows the screen's format), freed at the end.
void CreateStockObjects();
void FreeStockObjects();
void RecreateStockObjects();
