// Shapes that the flat colour-cache themes paint alike in their own colours: outlines, the opening of a popup's border
// along the item that opened it, the triangles of popup scroll buttons, and check and radio boxes.
#pragma once

#include "toolbars/UiDefaultThemePaint.h"

// The one-pixel outline of R through the canvas pen in Color; clNone draws nothing.
void OutlineRect(TCanvas* Canvas, const TRect& R, TColor Color);

// Where the parent item's rectangle Parent shares an edge with the popup whose inner rectangle (inside its one-pixel
// border) is Inner, the border is painted over in Color, cut to the popup's extent.
void OpenPopupBorder(TCanvas* Canvas, const TRect& Inner, TRect Parent, TColor Color);

// The colours of a check or radio box: its frame and fill when pushed or hot, the pen of a box in neither state (each
// theme chooses its own) and the mark of the box's state.
struct TUiCheckBoxColors {
    TColor RestingPen;
    TColor PushedFrame, PushedFill;
    TColor HotFrame, HotFill;
    TColor Mark;
};

// Kind and State as the theme interface's (ucr...): the box one pixel inside R, framed and filled by the first state
// that applies (disabled, pushed, hot, mixed), and its tick or dot in the mark colour.
void PaintFlatCheckRadioBox(TCanvas* Canvas, const TRect& R, int Kind, int State, const TUiCheckBoxColors& Colors);
