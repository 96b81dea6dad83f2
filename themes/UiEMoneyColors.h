// The colours of the dark-bar family ("EMoney", "Eos"): every colour computed from the theme's base and accent
// colours, black, white and a few constants, never from the system colours, so each theme looks the same under
// every colour scheme. The two themes differ in their palette records; one routine fills the tables of both.
// Portable: the theme snaps the result to the screen.
#pragma once

#include "themes/UiWideColorCache.h"

#include <array>

// Where a palette colour comes from: a fixed colour (Other), or Weight per cent of the base or the toolbar colour
// mixed over Other.
enum class TUiShadeSource { Fixed, Base, Toolbar };

struct TUiShade {
    TUiShadeSource Source;
    TColor Other;
    int Weight = 0;
};

struct TUiEMoneyPalette {
    TColor Base;
    TColor Accent;
    // Per cent of the base over black: the dark partner of the grip dots.
    int DarkBaseWeight;
    // Per cent of the base over black: the background of every view.
    int BarWeight;
    TUiShade PopupBorder;
    // Per cent of the toolbar colour over white.
    int ToolbarLightWeight;
    // Per cent of the base over black, and the text on it, of an active floating caption.
    int ActiveCaptionWeight;
    TColor ActiveCaptionText;
    TUiShade DisabledText;
    // Threshold of the disabled text against the toolbar colour; 0 takes it as it is.
    int DisabledTextContrast;
    TUiShade HotFill;
    TUiShade Separator;
};

extern const TUiEMoneyPalette EMoneyPalette;
extern const TUiEMoneyPalette EosPalette;

// The shades of the grip dots, blended from the light and the dark base colour (B) or the light base and white (W).
enum TUiDotShade : int { udsB16, udsB32, udsB48, udsB64, udsW72, udsW96, udsW128, udsCount };

struct TUiEMoneyColors {
    TUiWideColorTable Cache;
    TColor LightBase;
    TColor DarkBase;
    // The lighter edge line of raised toolbars, dock panels and status bars.
    TColor LightEdge;
    // Dashes of drag handles, dark lines of the diagonal size grip.
    TColor GripDark;
    std::array<TColor, udsCount> DotShades;
};

TUiEMoneyColors EMoneyColorTable(const TUiEMoneyPalette& Palette);
