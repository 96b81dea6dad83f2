// The line painter: draws the text lines of the editor into a device context from a narrow view of the
// editor's state, and the two drawing steps the editor's other painting shares with it.
#pragma once

#include "editor/SrcEditHighlighter.h"
#include "editor/SrcEditTextBuffer.h"
#include "editor/SrcEditTypes.h"
#include "editor/SrcTextDrawer.h"

#include <functional>

// What painting the text lines reads of the editor.
struct TSrcLinePaintView {
    HDC DC;
    // Set up for drawing into DC with the editor's font.
    TTextDrawer& Drawer;
    TSrcEditStringList& Lines;
    // Null: plain text.
    TSrcCustomHighlighter* Highlighter;
    TColor FontColor;
    TFontStyles FontStyle;
    // The editor's background, where neither a token nor a line has a colour of its own.
    TColor Background;
    TColor SelectedForeground;
    TColor SelectedBackground;
    TColor RightEdgeColor;
    bool ShowSpecialChars;
    // A line's own foreground gives way to each token's.
    bool SpecialLineDefaultFg;
    TSrcSelectionMode SelectionMode;
    // The selection as it shows, in display positions, start before end (in a column selection, also the
    // left column first); nothing when it is empty or hidden.
    bool SelectionShown;
    TPoint SelStart;
    TPoint SelEnd;
    int TopLine;
    int LineHeight;
    int CharWidth;
    // The x of display column 1.
    int TextOffset;
    int CharsInWindow;
    int TabWidth;
    // A line's own colours (from 1): true when the line has some, which are then in Foreground and Background.
    std::function<bool(int Line, TColor& Foreground, TColor& Background)> SpecialLineColors;
};

// Lines FirstLine..LastLine of display columns FirstCol..LastCol into Clip; EdgeX is the right margin's x, or
// negative for none.
void PaintTextLines(const TSrcLinePaintView& View, const TRect& Clip, int FirstLine, int LastLine, int FirstCol,
                    int LastCol, int EdgeX);

// Fills R with Color.
void FillOpaque(HDC DC, const TRect& R, TColor Color);
// A vertical line at X from Top down to, not including, Bottom.
void DrawVerticalLine(HDC DC, int X, int Top, int Bottom, TColor Color);
