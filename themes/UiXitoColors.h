// The colour table of the themes "Xito" and "Athen": white bars and popups, fixed greys for frames, the selection
// colour mixed with the window colour for hot items. The two differ only in a few frame colours, their palette.
// Portable: system colours are resolved through ColorToRGB, so tests can pin them.
#pragma once

#include "themes/UiColorCache.h"

// What sets one theme's table apart from the other's.
struct TUiXitoPalette {
    TColor CheckedFrame;
    // The frame of hot items and of an item whose popup is open: Accent mixed into Base at AccentWeight per cent,
    // or Base alone when AccentWeight is 0.
    TColor HotFrameBase;
    TColor HotFrameAccent;
    int HotFrameAccentWeight;
    // Separator lines of popup menus; clNone: the toolbar separator colour.
    TColor MenuSeparator;
};

extern const TUiXitoPalette XitoPalette;
extern const TUiXitoPalette AthenPalette;

// The table before the theme snaps it to what the screen can show (there is no low-colour variant).
TUiColorTable XitoColorTable(const TUiXitoPalette& Palette);
// The palette's hot frame.
TColor XitoHotFrame(const TUiXitoPalette& Palette);
