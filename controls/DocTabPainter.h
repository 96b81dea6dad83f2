// Painting of the document tab control's tab row over what the platform tab control drew: the area around the
// tabs, the row background, the page frame, each tab with its colours, skin bitmap, close glyph, image and
// caption, and the hover outline. Also the gradient fill and the three-piece skin drawing it uses.
#pragma once

#include "platform/win/Graphics.h"

#include <cstdint>

class TDocPageControl;

// Paints the tab row of Control on Canvas (the control's canvas after the platform painted, or any surface of
// the control's client size). Turns the control's double buffering on.
void PaintDocTabs(TDocPageControl& Control, TCanvas& Canvas);

// Fills R with Steps bands from From to To (system colours are resolved first).
void DrawGradient(TCanvas* Canvas, TColor From, TColor To, bool Horizontal, const TRect& R, int Steps);

enum class TTabBitmapSide : std::uint8_t { Top, Bottom };
// Draws Bitmap stretched to Length along a tab without distorting its ends: its left and right halves as they
// are, the two columns at its middle stretched between them, all transparently.
void DrawTabBitmapHorizontal(TBitmap* Bitmap, TCanvas* Canvas, int X, TTabBitmapSide Side, int Length, int Y);
// The same downwards: top and bottom halves as they are, the two rows at the middle stretched.
void DrawTabBitmapVertical(TBitmap* Bitmap, TCanvas* Canvas, int X, int Length, int Y);

enum class TCloseGlyphLook : std::uint8_t { Normal, Hot, Pressed };
// Draws the close glyph of the tab with platform rectangle TabRect; Active shifts it as on the active tab
// (the hot and pressed looks are always shifted).
void DrawCloseGlyph(TDocPageControl& Control, TCanvas& Canvas, const TRect& TabRect, bool Active, TCloseGlyphLook Look);
// Where the close glyph of the active tab with platform rectangle TabRect answers the mouse.
TRect CloseGlyphHitRect(TDocPageControl& Control, const TRect& TabRect);
