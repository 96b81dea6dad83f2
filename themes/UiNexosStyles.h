// What sets the themes "Nexos3" and "Nexos4" apart in their painting, as data: each theme's style record holds its
// palette, the fills and outlines of its buttons, boxes and close buttons, its stripes, and the handful of choices in
// which the two designs part, so one painting code serves both. Portable.
#pragma once

#include "themes/UiColorCache.h"
#include "themes/UiNexosColors.h"

#include <array>
#include <cstdint>

// Where a colour of a fill or outline comes from.
enum class TNexosToneSource : std::uint8_t {
    None,        // nothing is painted
    Fixed,       // Value
    Accent,      // the theme's accent
    LightAccent, // the accent over white
    MixedAccent, // the MixedAccentColor option
    Silver,      // the SilverColor option
    CaptionText, // the theme's dark caption text
    ButtonRow,   // one colour of a row of the button colours (Row, Kind)
    StateRow,    // the Kind colour of the row the caller names (a close button's state)
    ItemColor,   // the Kind colour of the item being painted, by its menu or button state
    ButtonColor, // the Kind colour of the item's button state, with the opaque-toolbar fallbacks
};

struct TNexosTone {
    TNexosToneSource Source = TNexosToneSource::None;
    TColor Value = clNone;
    TUiButtonState Row = TUiButtonState::Normal;
    TUiColorKind Kind = TUiColorKind::Frame;
};

constexpr TNexosTone NexosFixed(TColor Value) noexcept {
    return {TNexosToneSource::Fixed, Value};
}
constexpr TNexosTone NexosButtonRow(TUiButtonState Row, TUiColorKind Kind) noexcept {
    return {TNexosToneSource::ButtonRow, clNone, Row, Kind};
}
constexpr TNexosTone NexosStateRow(TUiColorKind Kind) noexcept {
    return {TNexosToneSource::StateRow, clNone, TUiButtonState::Normal, Kind};
}
constexpr TNexosTone NexosItemColor(TUiColorKind Kind) noexcept {
    return {TNexosToneSource::ItemColor, clNone, TUiButtonState::Normal, Kind};
}
constexpr TNexosTone NexosButtonColor(TUiColorKind Kind) noexcept {
    return {TNexosToneSource::ButtonColor, clNone, TUiButtonState::Normal, Kind};
}
constexpr TNexosTone NexosAccent{TNexosToneSource::Accent};
constexpr TNexosTone NexosLightAccent{TNexosToneSource::LightAccent};
constexpr TNexosTone NexosMixedAccent{TNexosToneSource::MixedAccent};
constexpr TNexosTone NexosSilver{TNexosToneSource::Silver};
constexpr TNexosTone NexosCaptionText{TNexosToneSource::CaptionText};

// How an area is filled; the gradients change colour from the top row down unless the caller turns them.
enum class TNexosFillKind : std::uint8_t {
    None,
    Flat,      // C1
    ThreeStop, // through the four stops the options choose
    Overshoot, // C2 at the start toward C1, then back to C1 from beyond it
    Linear,    // C2 at the start edge, C1 at the far edge
};

struct TNexosFill {
    TNexosFillKind Kind = TNexosFillKind::None;
    TNexosTone C1{};
    TNexosTone C2{};
};

constexpr TNexosFill NexosFlat(TNexosTone Tone) noexcept {
    return {TNexosFillKind::Flat, Tone};
}
constexpr TNexosFill NexosThreeStop{TNexosFillKind::ThreeStop};
constexpr TNexosFill NexosOvershoot(TNexosTone C1, TNexosTone C2) noexcept {
    return {TNexosFillKind::Overshoot, C1, C2};
}
constexpr TNexosFill NexosLinear(TNexosTone C1, TNexosTone C2) noexcept {
    return {TNexosFillKind::Linear, C1, C2};
}

// A fill one pixel inside a rectangle and the chamfered outline on its edge.
struct TNexosFace {
    TNexosFill Fill;
    TNexosTone Pen;
};

// A small close button: a fill of the whole square under its frame, the frame, a flat fill inside the frame and the
// colour of the cross.
struct TNexosCloseButton {
    TNexosFill Under;
    TNexosTone Frame;
    TNexosTone Fill;
    TNexosTone Cross;
};

// Close buttons of floating windows and dock panels by state: hot, pushed, and at rest (its row named by the caller).
struct TNexosCloseButtons {
    TNexosCloseButton Hot;
    TNexosCloseButton Pushed;
    TNexosCloseButton Resting;
};

// States of a check or radio box, in the order of the style's table; a box is marked when checked or mixed.
enum class TNexosBoxState : std::uint8_t { HotPushedMarked, HotPushed, HotMarked, Hot, Marked, Plain };
constexpr std::size_t NexosBoxStateCount = 6;

// Where a spin button's arrows stand and in which colour.
enum class TNexosSpinArrows : std::uint8_t {
    // A quarter of the button from its top and bottom, a pixel down and right in a pressed half; black unless the
    // button is disabled, neither hot nor pressed.
    Quarters,
    // In the middle of each half, in the item's text colour as if the item were pressed when its half is.
    Halves,
};

struct TUiNexosStyle {
    const char* Name;
    const TUiNexosPalette& (*Palette)();
    // The module keeps a scanline bitmap, through which the overshoot gradients are stretched; else they are drawn
    // band by band.
    bool HasGradientBitmap;

    // Backgrounds: on a low-colour display a plain fill, else stripes, a dark row at the top of every period and a
    // light row LightStripeRow below it, lifted by LightStripeLift (more on darker colours).
    bool PlainOnLowColor;
    int StripePeriod;
    int LightStripeRow;
    int LightStripeLift;

    // The gradient of captions, hot scroll buttons and dock-panel captions; and the one of a dock panel's caption
    // when captions are not gradients.
    TNexosFill AccentSurface;
    TNexosFill PlainPanelCaption;
    // White pixels in the bottom corners of gradient captions.
    bool CaptionCornerPixels;

    // Toolbar buttons, by state: checked at rest (also a checked menu item's image box), pushed, pushed and checked,
    // checked and hot, hot (or in design).
    TNexosFace ButtonChecked;
    TNexosFace ButtonPushed;
    TNexosFace ButtonPushedChecked;
    TNexosFace ButtonCheckedHot;
    TNexosFace ButtonHot;
    // A hovered edit item.
    TNexosFill EditHot;
    // Captions keep a colour the caller set; else they always take the item's text colour.
    bool CaptionKeepsCallerColor;
    // The tick of a hovered enabled item.
    TColor HotTick;

    // Spin buttons: the fill of a half while the button is hot, whether a pressed half follows GradientEditButtons
    // (else it always takes the gradient), whether a disabled button is framed, and where its arrows stand.
    TNexosFill SpinHot;
    bool SpinPressedFollowsOption;
    bool FramedDisabledSpin;
    TNexosSpinArrows SpinArrows;

    // Docked toolbars: how far the frame's top rises above its rectangle (horizontal, vertical toolbar), whether a
    // menu bar's stripes take the menu-bar colour, and the first row of the right edge line below the top.
    int ToolbarRiseHorizontal;
    int ToolbarRiseVertical;
    bool MenuBarStripesOwnColor;
    int EdgeLineTop;

    // Floating captions: an ampersand of their text hides the prefix (else it is shown as it stands), and their close
    // buttons with and without gradient captions.
    bool CaptionHidesPrefix;
    TNexosCloseButtons GradientClose;
    TNexosCloseButtons PlainClose;

    // A line along the top of the status bar, clNone for none.
    TColor StatusBarTopLine;
    // The outer frame of a dock panel on a face that is neither too dark nor too light.
    TColor PanelOuterFrame;

    // Check boxes by state; a hot, marked box that is not pushed takes HotMarkedPlainBox instead when the
    // GradientCheckedBoxes option is off.
    std::array<TNexosFace, NexosBoxStateCount> CheckBox;
    TNexosFace HotMarkedPlainBox;
};

extern const TUiNexosStyle Nexos3Style;
extern const TUiNexosStyle Nexos4Style;
