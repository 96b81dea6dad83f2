// What sets the themes "Xito" and "Athen" apart, as data: each theme's style record holds its palette, its bar
// gradient, a few choices of layout and the looks of its buttons, menu rows, edit buttons, close buttons and check
// boxes, each look a short list of drawing steps that the family's one painting code carries out. Portable.
#pragma once

#include "themes/UiColorCache.h"
#include "themes/UiXitoColors.h"

#include <array>
#include <cstdint>
#include <span>

// Where a colour of a look comes from.
enum class TXitoToneSource : std::uint8_t {
    None,        // nothing is painted
    Fixed,       // Value
    ButtonRow,   // one colour of a row of the button colours (Row, Kind)
    Toolbar,     // the toolbar colour of the table
    ItemFrame,   // the frame colour of the item being painted, by its menu or button state
    ButtonFrame, // the frame colour of the item's button state, with the opaque-toolbar fallbacks
};

struct TXitoTone {
    TXitoToneSource Source = TXitoToneSource::None;
    TColor Value = clNone;
    TUiButtonState Row = TUiButtonState::Normal;
    TUiColorKind Kind = TUiColorKind::Frame;
};

constexpr TXitoTone FixedTone(TColor Value) noexcept {
    return {TXitoToneSource::Fixed, Value};
}
constexpr TXitoTone ButtonTone(TUiButtonState Row, TUiColorKind Kind) noexcept {
    return {TXitoToneSource::ButtonRow, clNone, Row, Kind};
}
constexpr TXitoTone HotFrameTone = ButtonTone(TUiButtonState::Hot, TUiColorKind::Frame);
constexpr TXitoTone CheckedFrameTone = ButtonTone(TUiButtonState::Checked, TUiColorKind::Frame);
constexpr TXitoTone ToolbarTone{TXitoToneSource::Toolbar};
constexpr TXitoTone ItemFrameTone{TXitoToneSource::ItemFrame};
constexpr TXitoTone ButtonFrameTone{TXitoToneSource::ButtonFrame};

// How an area is filled.
enum class TXitoFillKind : std::uint8_t {
    None,
    Flat,     // Tone
    Linear,   // C2 at the start edge, C1 at the far edge
    TwoPhase, // from C2 toward C1, then back from beyond C1 (needs the module's gradient scanline)
    Stops,    // through Stops in equal segments
};

struct TXitoFill {
    TXitoFillKind Kind = TXitoFillKind::None;
    TXitoTone Tone{};
    TColor C1 = clNone;
    TColor C2 = clNone;
    std::span<const TColor> Stops{};
};

constexpr TXitoFill FlatFill(TXitoTone Tone) noexcept {
    return {TXitoFillKind::Flat, Tone};
}
constexpr TXitoFill FlatFill(TColor Color) noexcept {
    return FlatFill(FixedTone(Color));
}
constexpr TXitoFill LinearFill(TColor C1, TColor C2) noexcept {
    return {TXitoFillKind::Linear, {}, C1, C2};
}
constexpr TXitoFill TwoPhaseFill(TColor C1, TColor C2) noexcept {
    return {TXitoFillKind::TwoPhase, {}, C1, C2};
}
constexpr TXitoFill StopsFill(std::span<const TColor> Stops) noexcept {
    return {TXitoFillKind::Stops, {}, clNone, clNone, Stops};
}

// One drawing step of a look, on the look's rectangle moved in by Inset.
enum class TXitoStepKind : std::uint8_t {
    Outline,     // a one-pixel outline whose corners are cut by Cut pixels (ItemCuts: the item's own cuts)
    Frame,       // a one-pixel square frame
    Fill,        // Fill, changing colour from the top down
    InnerShadow, // a line down the left edge and one along the top: a sunken inner corner
    LeftLine,    // a line just left of the rectangle, Inset shorter at each end
};

constexpr int ItemCuts = -1;

struct TXitoStep {
    TXitoStepKind Kind;
    int Inset = 0;
    TXitoTone Tone{};
    TXitoFill Fill{};
    int Cut = 1;
};

constexpr TXitoStep OutlineStep(TXitoTone Tone, int Cut = 1, int Inset = 0) noexcept {
    return {TXitoStepKind::Outline, Inset, Tone, {}, Cut};
}
constexpr TXitoStep FrameStep(TXitoTone Tone) noexcept {
    return {TXitoStepKind::Frame, 0, Tone};
}
constexpr TXitoStep FillStep(TXitoFill Fill, int Inset = 1) noexcept {
    return {TXitoStepKind::Fill, Inset, {}, Fill};
}
constexpr TXitoStep InnerShadowStep(TColor Color) noexcept {
    return {TXitoStepKind::InnerShadow, 1, FixedTone(Color)};
}
constexpr TXitoStep LeftLineStep(TColor Color, int Shorten) noexcept {
    return {TXitoStepKind::LeftLine, Shorten, FixedTone(Color)};
}

using TXitoLook = std::span<const TXitoStep>;

// A close button square: its look over the caption and the colour of its cross.
struct TXitoCloseButton {
    TXitoLook Look;
    TColor Cross;
};

struct TXitoCloseButtons {
    TXitoCloseButton Normal;
    TXitoCloseButton Inactive; // of a window that is not active
    TXitoCloseButton Pushed;
    TXitoCloseButton Hot;
};

// States of a check or radio box, in the order of the style's tables.
enum class TXitoBoxState : std::uint8_t { HotPushed, HotChecked, Hot, Checked, Plain };
constexpr std::size_t XitoBoxStateCount = 5;

struct TUiXitoStyle {
    const char* Name;
    const TUiXitoPalette* Palette;
    // The shaded bottom and right edges of toolbar frames; clNone: the button shadow blended into the separator
    // shade.
    TColor FrameShadow;
    int PopupSeparatorSize;
    // The module keeps a scanline bitmap for two-phase fills.
    bool HasGradientBitmap;
    // Bars, captions and the status bar.
    TXitoFill BarFill;
    // The right corners of a split item's button part are cut this much (the left ones of its arrow part by 1).
    int SplitButtonRightCut;
    // Item captions always take the theme's text colour; otherwise a colour the caller set stays.
    bool CaptionInItemColor;
    // Separators of popup menus as dots of this colour every third pixel; clNone: a solid line.
    TColor MenuSeparatorDots;
    // Horizontal toolbar separators sit this far below the middle.
    int ToolbarSeparatorDrop;
    // The frame of an enabled edit field at rest.
    TColor EditFrame;
    // The buttons of edit items in chevron popups rest on a white field, as in opaque toolbars.
    bool ChevronEditOpaque;
    // A line under (or beside) a dock panel's caption; clNone: none.
    TColor PanelCaptionLine;

    // Pressed and active items of menu bars.
    TXitoLook MenuBarPushed;
    TXitoLook MenuBarActive;
    // Buttons elsewhere, by state.
    TXitoLook ButtonChecked;
    TXitoLook ButtonPushed;
    TXitoLook ButtonCheckedHot;
    TXitoLook ButtonHot;
    // Hovered menu rows and edit items.
    TXitoLook MenuRowHot;
    TXitoLook MenuRowPushed;
    // The image box of a checked menu item, at rest and hovered or pushed.
    TXitoLook MenuCheckIdle;
    TXitoLook MenuCheckActive;
    // The button parts of edit items: at rest (on a white field, opaque), and a drop-down part's fill.
    TXitoLook EditPartIdle;
    TXitoLook EditPartIdleOpaque;
    TXitoLook DropDownPushed;
    TXitoLook DropDownHot;
    TXitoLook DropDownIdle;
    TXitoLook SpinHot;
    TXitoLook ScrollArrowHot;
    TXitoCloseButtons FloatClose;
    TXitoCloseButtons PanelClose;
    std::array<TXitoLook, XitoBoxStateCount> CheckBox;
    std::array<TXitoFill, XitoBoxStateCount> RadioDisc;
};

extern const TUiXitoStyle XitoStyle;
extern const TUiXitoStyle AthenStyle;
