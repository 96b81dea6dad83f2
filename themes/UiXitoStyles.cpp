// The style records of "Xito" and "Athen": Xito's flat greys and two-phase bars, Athen's grey and blue four-stop
// gradients.
#include "themes/UiXitoStyles.h"

#include "themes/UiGreys.h"

namespace {

using enum TUiButtonState;
using K = TUiColorKind;

// Colour values are 0x00BBGGRR.
constexpr TColor AthenGreyStops[] = {0xF8F8F8, 0xD8D8D8, 0xF0F0F0, 0xF8F8F8};
// Pale blue, blue, cyan, pale cyan.
constexpr TColor AthenBlueStops[] = {0xFFF8F0, 0xE0B080, 0xF0E870, 0xFFFFB0};
// Athen's hot radio disc: a quarter of navy in the pressed grey.
constexpr TColor AthenHotDiscShade = 0xB09090;

// C2 comes first: the bar starts white and runs toward GreyF0. Two-phase fills need the module's
// scanline bitmap, so a style using one must set HasGradientBitmap.
constexpr TXitoFill XitoBar = TwoPhaseFill(GreyF0, clWhite);
// Four stops make three equal segments, so D8D8D8 is reached a third of the way down. The fill
// only views the stop array, which must therefore have static storage.
constexpr TXitoFill AthenBar = StopsFill(AthenGreyStops);
constexpr TXitoFill AthenBlue = StopsFill(AthenBlueStops);
// Grey at the top, white at the bottom; and the other way round.
constexpr TXitoFill Pressed = LinearFill(clWhite, GreyC0);
constexpr TXitoFill Lifted = LinearFill(GreyC0, clWhite);

// --- Xito -------------------------------------------------------------------------------------------------------

constexpr TXitoStep XitoMenuBarPushed[] = {OutlineStep(FixedTone(GreyD0)), FillStep(FlatFill(GreyD0)),
                                           OutlineStep(FixedTone(Grey80), 1, 1)};
// No fill step, so the bar's own gradient stays visible inside the frame.
constexpr TXitoStep XitoMenuBarActive[] = {OutlineStep(HotFrameTone)};
// The steps build on one another: the shadow lies at the same inset as the fill, along its left
// and top pixels, so with the fill moved after it the shadow would vanish.
constexpr TXitoStep XitoButtonChecked[] = {FillStep(FlatFill(GreyD8)), InnerShadowStep(GreyB8),
                                           OutlineStep(FixedTone(GreyF8), ItemCuts)};
// Both outlines run along the same edge, the darker one last. The paler one can show only at
// corners that the item's own cuts trim by more than one pixel.
constexpr TXitoStep XitoButtonPushed[] = {OutlineStep(FixedTone(GreyD0)), FillStep(FlatFill(GreyC0)),
                                          OutlineStep(FixedTone(Grey90), ItemCuts)};
constexpr TXitoStep XitoButtonCheckedHot[] = {OutlineStep(FixedTone(GreyD0)), FillStep(FlatFill(GreyD0)),
                                              OutlineStep(FixedTone(Grey80), ItemCuts)};
// The frame tone is looked up while painting, because it depends on the item's button state and on
// whether the toolbar is opaque.
constexpr TXitoStep XitoButtonHot[] = {OutlineStep(FixedTone(GreyE0)), FillStep(FlatFill(GreyE0)),
                                       OutlineStep(ButtonFrameTone, ItemCuts)};
// Menu rows and edit items share this look, so the frame follows the state of the item being
// painted; a hot menu row gets the table's 0xC0C0C0.
constexpr TXitoStep XitoMenuRowHot[] = {FillStep(FlatFill(GreyD0)), OutlineStep(ItemFrameTone)};
// The grey is fixed because the table's pushed button row has a pure red frame, which a tone taken
// from the item's state could bring to the screen.
constexpr TXitoStep XitoMenuRowPushed[] = {FillStep(FlatFill(GreyD0)), OutlineStep(FixedTone(Grey90))};
// The white outline cuts its corners by 2 pixels, while the fill and its shadow begin one pixel
// in.
constexpr TXitoStep XitoMenuCheckIdle[] = {FillStep(FlatFill(GreyD8)), InnerShadowStep(GreyB8),
                                           OutlineStep(FixedTone(clWhite), 2)};
constexpr TXitoStep XitoMenuCheckActive[] = {FillStep(FlatFill(GreyD0)), OutlineStep(FixedTone(Grey90), 2)};
constexpr TXitoStep XitoEditPartIdle[] = {FrameStep(FixedTone(GreyD0))};
// The fill has inset 0 and covers the frame's pixels too, so the frame has to come after it.
constexpr TXitoStep XitoEditPartIdleOpaque[] = {FillStep(FlatFill(ToolbarTone), 0), FrameStep(FixedTone(GreyD0))};
// The line stands just outside the rectangle, so the fill does not touch it. The second argument
// shortens the line: 0 keeps the full height, while 1 turns 20 pixels into 18.
constexpr TXitoStep XitoDropDownPushed[] = {FillStep(FlatFill(GreyC0), 0), LeftLineStep(Grey90, 0)};
constexpr TXitoStep XitoDropDownHot[] = {FillStep(FlatFill(GreyE0), 0), LeftLineStep(Grey90, 0)};
constexpr TXitoStep XitoDropDownIdle[] = {LeftLineStep(clWhite, 1)};
constexpr TXitoStep XitoSpinHot[] = {FillStep(FlatFill(GreyD0), 0)};
constexpr TXitoStep XitoScrollArrowHot[] = {FillStep(XitoBar), OutlineStep(HotFrameTone)};
// XitoColorTable leaves both fill and frame of the Normal row at clNone, so at rest the button
// adds no colour of its own around the cross.
constexpr TXitoStep XitoCloseNormal[] = {FrameStep(ButtonTone(Normal, K::Frame)),
                                         FillStep(FlatFill(ButtonTone(Normal, K::Fill)))};
// The Disabled row differs from Normal in having a frame, 0xD0D0D0, so the button of an inactive
// window is outlined.
constexpr TXitoStep XitoCloseInactive[] = {FrameStep(ButtonTone(Disabled, K::Frame)),
                                           FillStep(FlatFill(ButtonTone(Disabled, K::Fill)))};
// The fill starts one pixel in, inside the frame. The cross turns white on this grey, while the
// other three states keep it black.
constexpr TXitoStep XitoClosePushed[] = {FrameStep(FixedTone(Grey80)), FillStep(FlatFill(GreyC0))};
constexpr TXitoStep XitoCloseHot[] = {FrameStep(FixedTone(Grey80)), FillStep(FlatFill(clWhite))};
constexpr TXitoCloseButtons XitoClose{
    {XitoCloseNormal, clBlack}, {XitoCloseInactive, clBlack}, {XitoClosePushed, clWhite}, {XitoCloseHot, clBlack}};

// The four box fills serve both the check box looks and the radio discs of XitoStyle, so a change
// to one alters both controls. This one starts at GreyC0 and runs toward white; the checked hot
// one goes the opposite way.
constexpr TXitoFill XitoBoxHotPushed = TwoPhaseFill(clWhite, GreyC0);
constexpr TXitoFill XitoBoxHotChecked = TwoPhaseFill(GreyC0, clWhite);
constexpr TXitoFill XitoBoxHot = TwoPhaseFill(GreyF0, clWhite);
constexpr TXitoFill XitoBoxChecked = TwoPhaseFill(GreyD0, clWhite);
constexpr TXitoStep XitoCheckHotPushed[] = {FillStep(XitoBoxHotPushed), OutlineStep(FixedTone(GreyC0))};
constexpr TXitoStep XitoCheckHotChecked[] = {FillStep(XitoBoxHotChecked), OutlineStep(HotFrameTone)};
constexpr TXitoStep XitoCheckHot[] = {FillStep(XitoBoxHot), OutlineStep(HotFrameTone)};
constexpr TXitoStep XitoCheckChecked[] = {FillStep(XitoBoxChecked), OutlineStep(FixedTone(GreyC0))};
// Outline only, matching the empty fill that the plain state has among the radio discs.
constexpr TXitoStep XitoCheckPlain[] = {OutlineStep(FixedTone(GreyC0))};

// --- Athen ------------------------------------------------------------------------------------------------------

constexpr TXitoStep AthenMenuBar[] = {FillStep(AthenBlue, 0)};
constexpr TXitoStep AthenButtonChecked[] = {FillStep(Pressed), OutlineStep(FixedTone(GreyE0), ItemCuts)};
// Same gradient as the checked button; the two differ only in the frame, GreyE0 there and the
// palette's 0xD0D0D0 here.
constexpr TXitoStep AthenButtonPushed[] = {FillStep(Pressed), OutlineStep(CheckedFrameTone, ItemCuts)};
// Hovering a checked button turns its gradient over, white at the top instead of grey.
constexpr TXitoStep AthenButtonCheckedHot[] = {FillStep(Lifted), OutlineStep(FixedTone(GreyE0), ItemCuts)};
constexpr TXitoStep AthenButtonHot[] = {FillStep(AthenBlue), OutlineStep(ButtonFrameTone, ItemCuts)};
constexpr TXitoStep AthenMenuRowHot[] = {FillStep(AthenBar), OutlineStep(ItemFrameTone)};
constexpr TXitoStep AthenMenuRowPushed[] = {FillStep(AthenBar), OutlineStep(CheckedFrameTone)};
// OutlineStep takes Cut before Inset: corners cut by 2, moved in by 1. The outline thus lies on
// the fill's outermost pixels and must follow it.
constexpr TXitoStep AthenMenuCheckIdle[] = {FillStep(AthenBlue), OutlineStep(HotFrameTone, 2, 1)};
constexpr TXitoStep AthenMenuCheckActive[] = {FillStep(AthenBlue)};
constexpr TXitoStep AthenEditPartIdle[] = {FrameStep(FixedTone(GreyD0))};
// Uses plain white where Xito reads the toolbar colour from the table, and a darker frame than the
// part without a fill.
constexpr TXitoStep AthenEditPartIdleOpaque[] = {FillStep(FlatFill(clWhite), 0), FrameStep(FixedTone(GreyC0))};
constexpr TXitoStep AthenDropDownPushed[] = {FillStep(Pressed, 0), LeftLineStep(clWhite, 1)};
constexpr TXitoStep AthenDropDownHot[] = {FillStep(AthenBlue, 0), LeftLineStep(clWhite, 1)};
constexpr TXitoStep AthenDropDownIdle[] = {LeftLineStep(clWhite, 1)};
constexpr TXitoStep AthenSpinHot[] = {FillStep(AthenBlue, 0)};
constexpr TXitoStep AthenScrollArrowHot[] = {FillStep(AthenBlue), OutlineStep(HotFrameTone)};
// With the fill inset by one pixel, frame and fill do not overlap, so their order is free here.
constexpr TXitoStep AthenClosePushed[] = {FrameStep(FixedTone(GreyD0)), FillStep(Pressed)};
constexpr TXitoStep AthenCloseHot[] = {FrameStep(HotFrameTone), FillStep(AthenBlue)};
// Empty looks draw no step, so at rest and in an inactive window only the black cross is left.
constexpr TXitoCloseButtons AthenFloatClose{
    {{}, clBlack}, {{}, clBlack}, {AthenClosePushed, clBlack}, {AthenCloseHot, clBlack}};
constexpr TXitoStep AthenPanelCloseNormal[] = {FrameStep(ButtonTone(Normal, K::Frame))};
constexpr TXitoStep AthenPanelCloseInactive[] = {FrameStep(ButtonTone(Disabled, K::Frame))};
// Here the fill has inset 0 and would cover the frame, so it has to come first, unlike in the
// float window's pushed look.
constexpr TXitoStep AthenPanelClosePushed[] = {FillStep(Pressed, 0), FrameStep(FixedTone(GreyD0))};
constexpr TXitoCloseButtons AthenPanelClose{{AthenPanelCloseNormal, clBlack},
                                            {AthenPanelCloseInactive, clBlack},
                                            {AthenPanelClosePushed, clBlack},
                                            {AthenCloseHot, clBlack}};

constexpr TXitoStep AthenCheckHotPushed[] = {FillStep(Pressed), OutlineStep(FixedTone(GreyC0))};
// Stands for both the hot and the hot checked state in AthenStyle; the box itself looks the same
// in either.
constexpr TXitoStep AthenCheckHot[] = {FillStep(AthenBlue), OutlineStep(HotFrameTone)};
constexpr TXitoStep AthenCheckChecked[] = {FillStep(AthenBlue), OutlineStep(CheckedFrameTone)};
constexpr TXitoStep AthenCheckPlain[] = {FillStep(Pressed), OutlineStep(FixedTone(GreyC0))};
// The shade is at the top, white at the bottom. Three quarters of C0 is 144 (90) for red and
// green; blue adds a quarter of 128 and gives 176 (B0).
constexpr TXitoFill AthenHotDisc = LinearFill(clWhite, AthenHotDiscShade);

} // namespace

// Designated initialisers must follow the declaration order of TUiXitoStyle, and a look left out
// would be an empty span that draws nothing. CheckBox and RadioDisc are positional, in the order
// of TXitoBoxState: HotPushed, HotChecked, Hot, Checked, Plain. Only the palette's address is
// stored, so it does not matter which source file is initialised first.
const TUiXitoStyle XitoStyle{
    .Name = "Xito",
    .Palette = &XitoPalette,
    .FrameShadow = 0xB0B0B0,
    .PopupSeparatorSize = 7,
    .HasGradientBitmap = true,
    .BarFill = XitoBar,
    .SplitButtonRightCut = 0,
    .CaptionInItemColor = false,
    .MenuSeparatorDots = Grey90,
    .ToolbarSeparatorDrop = 1,
    .EditFrame = GreyD0,
    .ChevronEditOpaque = false,
    .PanelCaptionLine = GreyC0,
    .MenuBarPushed = XitoMenuBarPushed,
    .MenuBarActive = XitoMenuBarActive,
    .ButtonChecked = XitoButtonChecked,
    .ButtonPushed = XitoButtonPushed,
    .ButtonCheckedHot = XitoButtonCheckedHot,
    .ButtonHot = XitoButtonHot,
    .MenuRowHot = XitoMenuRowHot,
    .MenuRowPushed = XitoMenuRowPushed,
    .MenuCheckIdle = XitoMenuCheckIdle,
    .MenuCheckActive = XitoMenuCheckActive,
    .EditPartIdle = XitoEditPartIdle,
    .EditPartIdleOpaque = XitoEditPartIdleOpaque,
    .DropDownPushed = XitoDropDownPushed,
    .DropDownHot = XitoDropDownHot,
    .DropDownIdle = XitoDropDownIdle,
    .SpinHot = XitoSpinHot,
    .ScrollArrowHot = XitoScrollArrowHot,
    .FloatClose = XitoClose,
    .PanelClose = XitoClose,
    .CheckBox = {XitoCheckHotPushed, XitoCheckHotChecked, XitoCheckHot, XitoCheckChecked, XitoCheckPlain},
    .RadioDisc = {XitoBoxHotPushed, XitoBoxHotChecked, XitoBoxHot, XitoBoxChecked, TXitoFill{}},
};

// HasGradientBitmap can be false because Athen's fills are flat, linear or made of stops; adding a
// two-phase fill would mean setting it. The clNone entries select the fallbacks: a blended frame
// shadow, solid menu separators and no caption line. In both box tables the hot and hot checked
// states share one entry.
const TUiXitoStyle AthenStyle{
    .Name = "Athen",
    .Palette = &AthenPalette,
    .FrameShadow = clNone,
    .PopupSeparatorSize = 3,
    .HasGradientBitmap = false,
    .BarFill = AthenBar,
    .SplitButtonRightCut = 1,
    .CaptionInItemColor = true,
    .MenuSeparatorDots = clNone,
    .ToolbarSeparatorDrop = 0,
    .EditFrame = GreyC0,
    .ChevronEditOpaque = true,
    .PanelCaptionLine = clNone,
    .MenuBarPushed = AthenMenuBar,
    .MenuBarActive = AthenMenuBar,
    .ButtonChecked = AthenButtonChecked,
    .ButtonPushed = AthenButtonPushed,
    .ButtonCheckedHot = AthenButtonCheckedHot,
    .ButtonHot = AthenButtonHot,
    .MenuRowHot = AthenMenuRowHot,
    .MenuRowPushed = AthenMenuRowPushed,
    .MenuCheckIdle = AthenMenuCheckIdle,
    .MenuCheckActive = AthenMenuCheckActive,
    .EditPartIdle = AthenEditPartIdle,
    .EditPartIdleOpaque = AthenEditPartIdleOpaque,
    .DropDownPushed = AthenDropDownPushed,
    .DropDownHot = AthenDropDownHot,
    .DropDownIdle = AthenDropDownIdle,
    .SpinHot = AthenSpinHot,
    .ScrollArrowHot = AthenScrollArrowHot,
    .FloatClose = AthenFloatClose,
    .PanelClose = AthenPanelClose,
    .CheckBox = {AthenCheckHotPushed, AthenCheckHot, AthenCheckHot, AthenCheckChecked, AthenCheckPlain},
    .RadioDisc = {Pressed, AthenHotDisc, AthenHotDisc, Pressed, Pressed},
};
