// The style records of the themes "Nexos3" and "Nexos4": Nexos3 fills its accent surfaces with the three-stop
// gradient and its pressed parts band by band; Nexos4 stretches overshoot gradients of its green accent and has white
// popups and captions.
#include "themes/UiNexosStyles.h"

namespace {

using enum TUiColorKind;
using S = TUiButtonState;

// The records below hold tones, not finished colours. A fixed tone carries its value; the others
// are looked up by ToneColor at each painting, so a new SilverColor shows without touching a
// record.
constexpr TNexosTone WhiteTone = NexosFixed(0xFFFFFF);
constexpr TNexosTone BlackTone = NexosFixed(0x000000);
constexpr TNexosTone Grey80Tone = NexosFixed(0x808080);
constexpr TNexosTone GreyA0Tone = NexosFixed(0xA0A0A0);
constexpr TNexosTone GreyC0Tone = NexosFixed(0xC0C0C0);
constexpr TNexosTone GreyF0Tone = NexosFixed(0xF0F0F0);
// The light end of the caption and scroll-button gradients.
constexpr TNexosTone GradientEnd = WhiteTone;
// Names the Checked row outright, so a pushed or a checked hot button that uses this tone gets the
// checked frame, not the one of its own state.
constexpr TNexosTone CheckedFrame = NexosButtonRow(S::Checked, Frame);
constexpr TNexosTone HotFrame = NexosButtonRow(S::Hot, Frame);
// Its source is None, so ToneColor returns clNone, which PaintFace takes as no outline.
constexpr TNexosTone None{};

// Runs from silver to white. With SilverColor at C0C0C0, white is the redder one (255 against
// 192), so TwoPhaseGradientRamp takes white itself as the overshoot and the second half stays
// white.
constexpr TNexosFill PressedFill = NexosOvershoot(WhiteTone, NexosSilver);
// Runs from white to the light accent and does overshoot. With Nexos4's starting accent the light
// accent's red is about 166, so the overshoot's red is 255 - 89 * 15 / 9 = 107; the second half
// starts midway between the two and climbs back toward 166.
constexpr TNexosFill LightAccentSurface = NexosOvershoot(NexosLightAccent, GradientEnd);

// Both themes frame close buttons alike when captions are striped.
constexpr TNexosCloseButtons StripedCaptionClose{
    .Hot = {{}, Grey80Tone, WhiteTone, BlackTone},
    .Pushed = {{}, Grey80Tone, GreyC0Tone, WhiteTone},
    .Resting = {{}, NexosStateRow(Frame), NexosStateRow(Fill), BlackTone},
};

} // namespace

// CheckBox is matched to TNexosBoxState by position, so the enumeration and both tables must
// change together. HotMarkedPlainBox repeats the hot, marked entry, so GradientCheckedBoxes makes
// no difference in this theme. LightStripeRow must stay below StripePeriod: if they were equal,
// the next period's dark row would be drawn over the light one.
const TUiNexosStyle Nexos3Style{
    .Name = "Nexos3",
    .Palette = &Nexos3Palette,
    .HasGradientBitmap = false,
    .PlainOnLowColor = true,
    .StripePeriod = 4,
    .LightStripeRow = 2,
    .LightStripeLift = 11,
    .AccentSurface = NexosThreeStop,
    .PlainPanelCaption = NexosThreeStop,
    .CaptionCornerPixels = true,
    .ButtonChecked = {NexosThreeStop, CheckedFrame},
    .ButtonPushed = {PressedFill, CheckedFrame},
    .ButtonPushedChecked = {PressedFill, CheckedFrame},
    .ButtonCheckedHot = {NexosLinear(WhiteTone, NexosAccent), CheckedFrame},
    .ButtonHot = {NexosThreeStop, NexosButtonColor(Frame)},
    .EditHot = NexosThreeStop,
    .CaptionKeepsCallerColor = true,
    .HotTick = 0xFFFFFF,
    .SpinHot = {},
    .SpinPressedFollowsOption = true,
    .FramedDisabledSpin = true,
    .SpinArrows = TNexosSpinArrows::Quarters,
    .ToolbarRiseHorizontal = 2,
    .ToolbarRiseVertical = 0,
    .MenuBarStripesOwnColor = true,
    .EdgeLineTop = 3,
    .CaptionHidesPrefix = true,
    .GradientClose =
        {
            .Hot = {{}, Grey80Tone, None, BlackTone},
            .Pushed = {{}, Grey80Tone, None, WhiteTone},
            .Resting = {{}, NexosStateRow(Frame), None, NexosCaptionText},
        },
    .PlainClose = StripedCaptionClose,
    .StatusBarTopLine = 0x808080,
    .PanelOuterFrame = 0xC0C0C0,
    .CheckBox = {{
        {NexosLinear(WhiteTone, NexosSilver), GreyC0Tone}, // hot, pushed, marked
        {NexosThreeStop, GreyC0Tone},                      // hot, pushed
        {NexosThreeStop, HotFrame},                        // hot, marked
        {NexosThreeStop, HotFrame},                        // hot
        {NexosThreeStop, HotFrame},                        // marked
        {PressedFill, GreyC0Tone},                         // plain
    }},
    .HotMarkedPlainBox = {NexosThreeStop, HotFrame},
};

// PlainPanelCaption runs from white toward F0 (240). The overshoot is 255 - 15 * 15 / 9 = 230, so
// in TwoPhaseGradientRamp the second half starts near 235 and returns toward 240. ButtonHot and
// EditHot use tones of the painted item: if the context names no item, ToneColor gives clNone for
// them.
const TUiNexosStyle Nexos4Style{
    .Name = "Nexos4",
    .Palette = &Nexos4Palette,
    .HasGradientBitmap = true,
    .PlainOnLowColor = false,
    .StripePeriod = 3,
    .LightStripeRow = 1,
    .LightStripeLift = 8,
    .AccentSurface = LightAccentSurface,
    .PlainPanelCaption = NexosOvershoot(GreyF0Tone, GradientEnd),
    .CaptionCornerPixels = false,
    .ButtonChecked = {NexosFlat(WhiteTone), GreyA0Tone},
    .ButtonPushed = {PressedFill, CheckedFrame},
    .ButtonPushedChecked = {NexosLinear(WhiteTone, NexosSilver), CheckedFrame},
    .ButtonCheckedHot = {NexosOvershoot(NexosMixedAccent, WhiteTone), NexosAccent},
    .ButtonHot = {NexosOvershoot(NexosButtonColor(Fill), WhiteTone), NexosButtonColor(Frame)},
    .EditHot = NexosOvershoot(NexosItemColor(Fill), WhiteTone),
    .CaptionKeepsCallerColor = false,
    .HotTick = 0x000000,
    .SpinHot = NexosOvershoot(NexosButtonRow(S::Hot, Fill), WhiteTone),
    .SpinPressedFollowsOption = false,
    .FramedDisabledSpin = false,
    .SpinArrows = TNexosSpinArrows::Halves,
    .ToolbarRiseHorizontal = 1,
    .ToolbarRiseVertical = 1,
    .MenuBarStripesOwnColor = false,
    .EdgeLineTop = 2,
    .CaptionHidesPrefix = false,
    .GradientClose =
        {
            .Hot = {{}, BlackTone, None, WhiteTone},
            .Pushed = {NexosOvershoot(WhiteTone, NexosAccent), NexosAccent, None, BlackTone},
            .Resting = {{}, NexosStateRow(Frame), None, NexosCaptionText},
        },
    .PlainClose = StripedCaptionClose,
    .StatusBarTopLine = clNone,
    .PanelOuterFrame = clBtnFace,
    .CheckBox = {{
        {NexosLinear(WhiteTone, NexosSilver), GreyC0Tone},    // hot, pushed, marked
        {PressedFill, GreyC0Tone},                            // hot, pushed
        {NexosOvershoot(NexosAccent, WhiteTone), HotFrame},   // hot, marked
        {NexosOvershoot(NexosAccent, WhiteTone), HotFrame},   // hot
        {NexosOvershoot(NexosSilver, WhiteTone), GreyC0Tone}, // marked
        {{}, GreyC0Tone},                                     // plain
    }},
    .HotMarkedPlainBox = {NexosLinear(WhiteTone, NexosAccent), GreyC0Tone},
};
