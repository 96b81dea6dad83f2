// The colours of the Nexos family ("Nexos3", "Nexos4"): near-white bars and a single accent colour, computed from the
// theme's palette and its module's options, never from the system colours but for the disabled-hot text. The
// options are the modules' switches; the palette is what sets the two themes' tables apart. Portable: the theme
// snaps the result to what the screen shows.
#pragma once

#include "themes/UiWideColorCache.h"

#include <span>

// The switches of a theme module, set once when the module starts; painting honours both values of each. A theme
// reads only the options its palette and style name (Nexos3 has no GradientCheckedBoxes, Nexos4 no AccentBlue,
// DeepBlueGradient or CaptionTextColor).
struct TUiNexosOptions {
    // False: a hot, pushed or checked menu-bar item shows accent stripes and white text instead of a button face.
    bool MenuBarItemsAsButtons;
    // Solid (else dotted) right and bottom edges of docked toolbars and menu bars.
    bool SolidToolbarEdges;
    // Gradient (else striped) captions of floating windows and dock panels, and their close buttons' style.
    bool GradientCaptions;
    // The accent is blue (else grey), and so is the three-stop gradient.
    bool AccentBlue;
    // The deeper of the two blue three-stop gradients.
    bool DeepBlueGradient;
    // Caption text drawn over a halo of the light accent.
    bool CaptionGlow;
    // A size grip of shaded dots, else of diagonal lines.
    bool DottedSizeGrip;
    // Non-zero: a pressed edit-item button gets the overshoot gradient, else a dither.
    int GradientEditButtons;
    // The dark text of captions and hot items, and the cross of resting close buttons.
    TColor CaptionTextColor;
    // A hot, checked box filled with the accent's overshoot gradient (else a linear one).
    bool GradientCheckedBoxes;
    // The accent of a theme whose palette does not derive it from AccentBlue.
    TColor AccentColor;
    // The light end of the gradients of pressed and checked parts.
    TColor SilverColor;
    // The start colour of a checked hot button's gradient.
    TColor MixedAccentColor;
};

extern const TUiNexosOptions Nexos3StartOptions;
extern const TUiNexosOptions Nexos4StartOptions;

// What sets one theme's table apart from the other's.
struct TUiNexosPalette {
    // Menu bars and toolbars.
    TColor Bar;
    // Popups and dock panels are white, else the bar colour.
    bool WhitePopups;
    // The frame of active floating windows and dock panels, and of inactive dock panels.
    TColor ActiveWindowFrame;
    TColor InactivePanelFrame;
    // Per cent of the accent over white in a pushed button.
    int PushedAccentWeight;
    // The hot frame is moved off the toolbar colour.
    bool HotFrameContrast;
    // The accent comes from AccentBlue; else it is the AccentColor option.
    bool AccentFromBlueOption;
    // The caption text; clNone: the CaptionTextColor option.
    TColor CaptionText;
};

const TUiNexosPalette& Nexos3Palette();
const TUiNexosPalette& Nexos4Palette();

// Everything UpdateColors computes: the unit colours and the 61-entry cache.
struct TUiNexosColors {
    TColor Accent;
    TColor LightAccent;
    TColor GradientEnd;
    // The grip dots of docked toolbars: the base blended toward the dark and the light partner.
    TColor GripBase;
    TColor GripDark;
    TColor GripLight;
    // The dark text of captions and hot items.
    TColor CaptionText;
    TUiWideColorTable Cache;
};

// The colours before the theme snaps the common entries to the screen (the edge entries stay as they are).
TUiNexosColors NexosColors(const TUiNexosPalette& Palette, const TUiNexosOptions& Options);

// The four stops of the three-stop gradient, as the options choose them: blue, deep blue or grey.
std::span<const TColor> NexosThreeStops(const TUiNexosOptions& Options) noexcept;
