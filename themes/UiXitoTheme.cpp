// The Xito family's life, colours and metrics, and the painter of the looks its style records describe.
#include "themes/UiXitoTheme.h"

#include "platform/win/Graphics.h"
#include "platform/win/ImgList.h"
#include "themes/UiClassicThemePaint.h"
#include "themes/UiGradientFills.h"
#include "themes/UiOfficeXPThemePaint.h"
#include "toolbars/UiUtils.h"
#include "toolbars/UiUtilsWin32.h"

using namespace uipaint;
using namespace uioffice;

namespace {

constexpr int ToolbarSeparatorSize = 5;
constexpr int SeparatorShadeWeight = 48;
constexpr int FrameShadowWeight = 64;
constexpr int GripToneWeight = 64;
constexpr int OpaqueFrameWeight = 20;
constexpr int OpaqueDisabledFrameWeight = 15;

} // namespace

// --- Life -------------------------------------------------------------------------------------------------------

TUiXitoFamilyTheme::TUiXitoFamilyTheme(const AnsiString& Name, const TUiXitoStyle& Style,
                                       TUiGradientThemeModule& Module)
    : TUiOfficeXPTheme(Name, Module.Glyphs), fStyle(Style), fFamilyModule(Module) {
    // Paired with InstanceEnding in the destructor: the module is shared by the instances of one
    // theme and is told of each one made and ended.
    Module.InstanceMade();
    // The base constructor cannot reach this override, so the family's colours are filled in here,
    // once fStyle is bound for UpdateColors to read.
    UpdateColors();
}

TUiXitoFamilyTheme::~TUiXitoFamilyTheme() {
    fFamilyModule.InstanceEnding();
}

TUiGradientThemeModule& TUiXitoTheme::SharedObjects() noexcept {
    // Never destroyed, as the other modules' objects: the nexus may release the theme after later statics are gone.
    static TUiGradientThemeModule* const Module = new TUiGradientThemeModule(XitoStyle.HasGradientBitmap);
    return *Module;
}

// SharedObjects is static, so it can be called before the base part exists. The style record is
// held by reference and must outlive the theme.
TUiXitoTheme::TUiXitoTheme(const AnsiString& Name) : TUiXitoFamilyTheme(Name, XitoStyle, SharedObjects()) {}

// Athen keeps a module of its own, so the two themes do not share a gradient bitmap.
TUiGradientThemeModule& TUiAthenTheme::SharedObjects() noexcept {
    static TUiGradientThemeModule* const Module = new TUiGradientThemeModule(AthenStyle.HasGradientBitmap);
    return *Module;
}

TUiAthenTheme::TUiAthenTheme(const AnsiString& Name) : TUiXitoFamilyTheme(Name, AthenStyle, SharedObjects()) {}

void RegisterXitoTheme() {
    RegisterTheme(XitoThemeName, UiThemeClass<TUiXitoTheme>());
}

void RegisterAthenTheme() {
    RegisterTheme(AthenThemeName, UiThemeClass<TUiAthenTheme>());
}

// --- Colours and metrics ----------------------------------------------------------------------------------------

void TUiXitoFamilyTheme::UpdateColors() {
    // Goes first, because a frame shadow the style leaves as clNone is blended from it in the next
    // statement.
    fSeparatorShade = NearestBlendedColor(clBtnShadow, clBtnFace, SeparatorShadeWeight);
    fFrameShadow = fStyle.FrameShadow != clNone ? fStyle.FrameShadow
                                                : NearestBlendedColor(clBtnShadow, fSeparatorShade, FrameShadowWeight);
    fOpaqueFrame = MixColors(clHighlight, clWindow, OpaqueFrameWeight);
    fOpaqueDisabledFrame = MixColors(clHighlight, clWindow, OpaqueDisabledFrameWeight);
    fGripLight = NearestBlendedColor(clBtnFace, clBtnHighlight, GripToneWeight);
    fGripDark = NearestBlendedColor(clBtnFace, clBtnShadow, GripToneWeight);
    // Replaces the whole table, so it has to come before the snap, which works on fColors. The six
    // colours above are separate fields and are not passed to it.
    fColors = XitoColorTable(*fStyle.Palette);
    // The palette is the same on every display: even a low-colour one only snaps it.
    SnapToScreen(fColors);
}

int TUiXitoFamilyTheme::GetIntMetric(int Index) {
    if (Index == uimPopupSeparatorSize)
        return fStyle.PopupSeparatorSize;
    if (Index == uimToolbarSeparatorSize)
        return ToolbarSeparatorSize;
    return inherited::GetIntMetric(Index);
}

bool TUiXitoFamilyTheme::GetBoolMetric(int Index) {
    // True for one metric alone. Unlike GetIntMetric this does not ask the base class, so every
    // other index gives false.
    return Index == ubmEditInPopupKeepsImageColumn;
}

int TUiXitoFamilyTheme::GetPopupShadowKind() {
    return upsStrips;
}

// --- Looks ------------------------------------------------------------------------------------------------------

TColor TUiXitoFamilyTheme::ToneColor(const TXitoTone& Tone, const TUiItemInfo* Item) const {
    // Resolves a tone at paint time, so table tones follow the current colours. clNone means there
    // is no tone, and the Outline and InnerShadow steps of PaintLook are then skipped.
    switch (Tone.Source) {
    case TXitoToneSource::Fixed:
        return Tone.Value;
    case TXitoToneSource::ButtonRow:
        return ButtonItemColor(Tone.Row, Tone.Kind);
    case TXitoToneSource::Toolbar:
        return Color(uccToolbarColor);
    case TXitoToneSource::ItemFrame:
        // Frame tones that depend on an item need one: a look painted without an item gets clNone
        // here.
        return Item ? GetItemColor(*Item, TUiColorKind::Frame) : clNone;
    case TXitoToneSource::ButtonFrame:
        return Item ? GetButtonColor(*Item, TUiColorKind::Frame) : clNone;
    case TXitoToneSource::None:
        break;
    }
    return clNone;
}

void TUiXitoFamilyTheme::PaintFill(TCanvas* Canvas, const TRect& Rect, const TXitoFill& Fill, bool Vertical,
                                   const TUiItemInfo* Item) {
    if (Rect.IsEmpty())
        return;
    switch (Fill.Kind) {
    case TXitoFillKind::Flat:
        FillIn(Canvas, Rect, ToneColor(Fill.Tone, Item));
        break;
    case TXitoFillKind::Linear:
        FillLinearGradient(Canvas, Rect, Fill.C1, Fill.C2, Vertical);
        break;
    case TXitoFillKind::TwoPhase:
        // The two-phase gradient needs the module's shared scanline bitmap; without one nothing is
        // painted and the area keeps what lay beneath.
        if (TBitmap* Scanline = fFamilyModule.GradientBitmap.get())
            FillTwoPhaseGradient(Canvas, Rect, Fill.C1, Fill.C2, Vertical, *Scanline);
        break;
    case TXitoFillKind::Stops:
        FillStopGradient(Canvas, Rect, Fill.Stops, Vertical);
        break;
    case TXitoFillKind::None:
        break;
    }
}

void TUiXitoFamilyTheme::PaintLook(TCanvas* Canvas, const TRect& Rect, TXitoLook Look, const TLookContext& Context) {
    // Steps are painted in the order of the style record, each over the ones before, so a fill
    // listed after an outline at the same inset covers it.
    for (const TXitoStep& Step : Look) {
        // Each inset counts from the full rectangle, not from the step before.
        const TRect R = Shrunk(Rect, Step.Inset);
        const TColor Tone = ToneColor(Step.Tone, Context.Item);
        switch (Step.Kind) {
        case TXitoStepKind::Outline:
            if (Tone != clNone && !R.IsEmpty()) {
                // ItemCuts is a marker, not a size: the cuts then come from the context, where
                // left and right may differ, as for the arrow part of a split button with 1 and 2.
                // Another value is used for both sides.
                const bool ItemCut = Step.Cut == ItemCuts;
                uiclassic::DrawChamferedFrame(Canvas, R, ItemCut ? Context.LeftCut : Step.Cut,
                                              ItemCut ? Context.RightCut : Step.Cut, Tone);
            }
            break;
        case TXitoStepKind::Frame: {
            // FrameIn may change the rectangle it is given, so it works on a copy.
            TRect Framed = R;
            FrameIn(Canvas, Framed, Tone, false);
            break;
        }
        case TXitoStepKind::Fill:
            PaintFill(Canvas, R, Step.Fill, true, Context.Item);
            break;
        case TXitoStepKind::InnerShadow:
            if (Tone != clNone && !R.IsEmpty()) {
                Canvas->Pen()->SetColor(Tone);
                // LineTo leaves out its end point. For a rectangle 1, 1, 21, 19 this draws column
                // 1 from row 17 up to row 1, then row 1 through column 20; the last row, 18, stays
                // free.
                Canvas->MoveTo(R.Left, R.Bottom - 2);
                Canvas->LineTo(R.Left, R.Top);
                Canvas->LineTo(R.Right, R.Top);
            }
            break;
        case TXitoStepKind::LeftLine:
            // Inset shortens the line at both ends; it stays one pixel left of the rectangle.
            LineIn(Canvas, Rect.Left - 1, Rect.Top + Step.Inset, Rect.Left - 1, Rect.Bottom - Step.Inset, Tone);
            break;
        }
    }
}

void TUiXitoFamilyTheme::PaintCloseButton(TCanvas* Canvas, const TRect& Button, const TXitoCloseButton& Close) {
    // Painted without an item, so item tones resolve to clNone and item cuts to 1.
    PaintLook(Canvas, Button, Close.Look);
    // Centres a seven-pixel cross: a button from 0 to 15 puts it at 4, with four pixels free on
    // each side. With an even width the spare pixel falls to the right.
    DrawPatternMask(Canvas, SmallCloseCross, (Button.Left + Button.Right - 7) / 2, (Button.Top + Button.Bottom - 7) / 2,
                    Close.Cross);
}
