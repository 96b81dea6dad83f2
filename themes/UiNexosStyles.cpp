// The style records of the themes "Nexos3" and "Nexos4": Nexos3 fills its accent surfaces with the three-stop
// gradient and its pressed parts band by band; Nexos4 stretches overshoot gradients of its green accent and has white
// popups and captions.
#include "themes/UiNexosStyles.h"

namespace {

using enum TUiColorKind;
using S = TUiButtonState;

constexpr TNexosTone White = NexosFixed(0xFFFFFF);
constexpr TNexosTone Black = NexosFixed(0x000000);
constexpr TNexosTone Grey80 = NexosFixed(0x808080);
constexpr TNexosTone GreyA0 = NexosFixed(0xA0A0A0);
constexpr TNexosTone GreyC0 = NexosFixed(0xC0C0C0);
constexpr TNexosTone GreyF0 = NexosFixed(0xF0F0F0);
// The light end of the caption and scroll-button gradients.
constexpr TNexosTone GradientEnd = White;
constexpr TNexosTone CheckedFrame = NexosButtonRow(S::Checked, Frame);
constexpr TNexosTone HotFrame = NexosButtonRow(S::Hot, Frame);
constexpr TNexosTone None{};

constexpr TNexosFill PressedFill = NexosOvershoot(White, NexosSilver);
constexpr TNexosFill LightAccentSurface = NexosOvershoot(NexosLightAccent, GradientEnd);

// Both themes frame close buttons alike when captions are striped.
constexpr TNexosCloseButtons StripedCaptionClose{
    .Hot = {{}, Grey80, White, Black},
    .Pushed = {{}, Grey80, GreyC0, White},
    .Resting = {{}, NexosStateRow(Frame), NexosStateRow(Fill), Black},
};

} // namespace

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
    .ButtonCheckedHot = {NexosLinear(White, NexosAccent), CheckedFrame},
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
            .Hot = {{}, Grey80, None, Black},
            .Pushed = {{}, Grey80, None, White},
            .Resting = {{}, NexosStateRow(Frame), None, NexosCaptionText},
        },
    .PlainClose = StripedCaptionClose,
    .StatusBarTopLine = 0x808080,
    .PanelOuterFrame = 0xC0C0C0,
    .CheckBox = {{
        {NexosLinear(White, NexosSilver), GreyC0}, // hot, pushed, marked
        {NexosThreeStop, GreyC0},                  // hot, pushed
        {NexosThreeStop, HotFrame},                // hot, marked
        {NexosThreeStop, HotFrame},                // hot
        {NexosThreeStop, HotFrame},                // marked
        {PressedFill, GreyC0},                     // plain
    }},
    .HotMarkedPlainBox = {NexosThreeStop, HotFrame},
};

const TUiNexosStyle Nexos4Style{
    .Name = "Nexos4",
    .Palette = &Nexos4Palette,
    .HasGradientBitmap = true,
    .PlainOnLowColor = false,
    .StripePeriod = 3,
    .LightStripeRow = 1,
    .LightStripeLift = 8,
    .AccentSurface = LightAccentSurface,
    .PlainPanelCaption = NexosOvershoot(GreyF0, GradientEnd),
    .CaptionCornerPixels = false,
    .ButtonChecked = {NexosFlat(White), GreyA0},
    .ButtonPushed = {PressedFill, CheckedFrame},
    .ButtonPushedChecked = {NexosLinear(White, NexosSilver), CheckedFrame},
    .ButtonCheckedHot = {NexosOvershoot(NexosMixedAccent, White), NexosAccent},
    .ButtonHot = {NexosOvershoot(NexosButtonColor(Fill), White), NexosButtonColor(Frame)},
    .EditHot = NexosOvershoot(NexosItemColor(Fill), White),
    .CaptionKeepsCallerColor = false,
    .HotTick = 0x000000,
    .SpinHot = NexosOvershoot(NexosButtonRow(S::Hot, Fill), White),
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
            .Hot = {{}, Black, None, White},
            .Pushed = {NexosOvershoot(White, NexosAccent), NexosAccent, None, Black},
            .Resting = {{}, NexosStateRow(Frame), None, NexosCaptionText},
        },
    .PlainClose = StripedCaptionClose,
    .StatusBarTopLine = clNone,
    .PanelOuterFrame = clBtnFace,
    .CheckBox = {{
        {NexosLinear(White, NexosSilver), GreyC0},      // hot, pushed, marked
        {PressedFill, GreyC0},                          // hot, pushed
        {NexosOvershoot(NexosAccent, White), HotFrame}, // hot, marked
        {NexosOvershoot(NexosAccent, White), HotFrame}, // hot
        {NexosOvershoot(NexosSilver, White), GreyC0},   // marked
        {{}, GreyC0},                                   // plain
    }},
    .HotMarkedPlainBox = {NexosLinear(White, NexosAccent), GreyC0},
};
