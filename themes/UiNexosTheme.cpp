// The Nexos family's life, options, colours and metrics, the fills its style records name, and its striped
// backgrounds.
#include "themes/UiNexosTheme.h"

#include "platform/win/Graphics.h"
#include "themes/UiClassicThemePaint.h"
#include "themes/UiGradientFills.h"
#include "themes/UiOfficeXPThemePaint.h"
#include "toolbars/UiUtils.h"
#include "toolbars/UiUtilsWin32.h"

#include <algorithm>

using namespace uipaint;
using namespace uioffice;

namespace {

constexpr int ToolbarSeparatorSize = 5;
constexpr TPoint DockedFrame{2, 2};
constexpr TUiMargins ToolbarItemMargins{2, 2, 2, 2};
constexpr TUiMargins StatusPaneMargins{3, 3, 1, 1};
// Stripes: a colour this bright or brighter gets the light rows' plain lift; darker ones a step more for every
// LuminanceStep below it. The dark rows are this much darker.
constexpr int LuminanceBrightEnough = 200;
constexpr int LuminanceStep = 20;
constexpr int DarkStripeDrop = 8;

// PaintBackground gives these views the flat fill alone, without stripes.
bool IsPlainView(TUiViewType ViewType) noexcept {
    return HasViewBits(ViewType, uvtDockPanelKind | uvtToolbar) ||
           HasViewBits(ViewType, uvtToolbarKind | uvtItemTransparencyOff);
}

// Rectangles that do not meet give crossed edges: 0..10 and 20..30 yield Left 20 and Right 10. The
// caller has to test for an empty result before painting.
TRect Intersection(const TRect& A, const TRect& B) noexcept {
    return {std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right), std::min(A.Bottom, B.Bottom)};
}

// The system colours are resolved first because GetNearestColor expects a COLORREF, not a system
// colour index.
TColor NearestOn(HDC DC, TColor Color) {
    return static_cast<TColor>(::GetNearestColor(DC, static_cast<COLORREF>(ColorToRGB(Color))));
}

} // namespace

// --- Life -------------------------------------------------------------------------------------------------------

TUiNexosOptions& Nexos3Options() noexcept {
    // The themes keep a reference to this object. A new SilverColor or gradient switch therefore
    // shows at the next painting, but the accent and the colour table change only when
    // UpdateColors runs again.
    static TUiNexosOptions Options = Nexos3StartOptions;
    return Options;
}

TUiNexosOptions& Nexos4Options() noexcept {
    static TUiNexosOptions Options = Nexos4StartOptions;
    return Options;
}

// fStyle and fOptions must be bound before the body runs, as UpdateColors reads both. Called from
// a constructor, it is this class's UpdateColors that runs, even if a derived class overrides it.
TUiNexosFamilyTheme::TUiNexosFamilyTheme(const AnsiString& Name, const TUiNexosStyle& Style, TUiNexosOptions& Options,
                                         TUiGradientThemeModule& Module)
    : TUiOfficeXPTheme(Name, Module.Glyphs), fStyle(Style), fOptions(Options), fFamilyModule(Module) {
    Module.InstanceMade();
    UpdateColors();
}

TUiNexosFamilyTheme::~TUiNexosFamilyTheme() {
    // Balances InstanceMade in the constructor. The base part, which was given the module's
    // Glyphs, is destroyed only after this call.
    fFamilyModule.InstanceEnding();
}

TUiGradientThemeModule& TUiNexos3Theme::SharedObjects() noexcept {
    // Never destroyed, as the other modules' objects: the nexus may release the theme after later statics are gone.
    static TUiGradientThemeModule* const Module = new TUiGradientThemeModule(Nexos3Style.HasGradientBitmap);
    return *Module;
}

// SharedObjects() is evaluated before the base part exists, so it must not use the object. Every
// instance of this theme gets the same module and the same options.
TUiNexos3Theme::TUiNexos3Theme(const AnsiString& Name)
    : TUiNexosFamilyTheme(Name, Nexos3Style, Nexos3Options(), SharedObjects()) {}

TUiGradientThemeModule& TUiNexos4Theme::SharedObjects() noexcept {
    static TUiGradientThemeModule* const Module = new TUiGradientThemeModule(Nexos4Style.HasGradientBitmap);
    return *Module;
}

TUiNexos4Theme::TUiNexos4Theme(const AnsiString& Name)
    : TUiNexosFamilyTheme(Name, Nexos4Style, Nexos4Options(), SharedObjects()) {}

// Registering again puts every switch back to its start value, so changes to the options belong
// after this call. They are reset before RegisterTheme, so a theme made from then on reads the
// start values.
void RegisterNexos3Theme() {
    Nexos3Options() = Nexos3StartOptions;
    RegisterTheme(Nexos3ThemeName, UiThemeClass<TUiNexos3Theme>());
}

void RegisterNexos4Theme() {
    Nexos4Options() = Nexos4StartOptions;
    RegisterTheme(Nexos4ThemeName, UiThemeClass<TUiNexos4Theme>());
}

// --- Colours and metrics ----------------------------------------------------------------------------------------

void TUiNexosFamilyTheme::UpdateColors() {
    fNexos = ::NexosColors(fStyle.Palette(), fOptions);
    // The same palette on every display: even a low-colour one only snaps it. The edge colours stay exact.
    fColors = fNexos.Cache.Common;
    // The snapped table is copied back so that fColors and the cache's common part agree. The
    // accent, the light accent and the other unit colours in fNexos are not snapped.
    SnapToScreen(fColors);
    fNexos.Cache.Common = fColors;
}

int TUiNexosFamilyTheme::GetIntMetric(int Index) {
    if (Index == uimToolbarSeparatorSize)
        return ToolbarSeparatorSize;
    return inherited::GetIntMetric(Index);
}

// Unlike GetIntMetric, this does not ask the base class: every other index is false.
bool TUiNexosFamilyTheme::GetBoolMetric(int Index) {
    return Index == ubmEditInPopupKeepsImageColumn;
}

int TUiNexosFamilyTheme::GetPopupShadowKind() {
    return upsStrips;
}

// An unknown MarginID gives zero margins, so the caller's old values never remain.
void TUiNexosFamilyTheme::GetPartMargins(int MarginID, TUiMargins& Margins) {
    if (MarginID == upmToolbarItem)
        Margins = ToolbarItemMargins;
    else if (MarginID == upmStatusPane)
        Margins = StatusPaneMargins;
    else
        Margins = {};
}

TPoint TUiNexosFamilyTheme::GetViewFrameSize(TUiViewType ViewType) {
    // The popup bit alone is not enough: a view that also carries a toolbar or dock-panel bit gets
    // the inherited frame size.
    if (!(ViewType & (uvtToolbarKind | uvtDockPanelKind)) && (ViewType & uvtPopupKind))
        return DockedFrame;
    return inherited::GetViewFrameSize(ViewType);
}

// --- Fills ------------------------------------------------------------------------------------------------------

TColor TUiNexosFamilyTheme::ToneColor(const TNexosTone& Tone, const TToneContext& Context) const {
    // Option tones are read straight from fOptions, while the accent tones come from the last
    // UpdateColors. StateRow needs Context.Row, and the two item tones need Context.Item, without
    // which they give clNone.
    switch (Tone.Source) {
    case TNexosToneSource::Fixed:
        return Tone.Value;
    case TNexosToneSource::Accent:
        return fNexos.Accent;
    case TNexosToneSource::LightAccent:
        return fNexos.LightAccent;
    case TNexosToneSource::MixedAccent:
        return fOptions.MixedAccentColor;
    case TNexosToneSource::Silver:
        return fOptions.SilverColor;
    case TNexosToneSource::CaptionText:
        return fNexos.CaptionText;
    case TNexosToneSource::ButtonRow:
        return ButtonItemColor(Tone.Row, Tone.Kind);
    case TNexosToneSource::StateRow:
        return ButtonItemColor(Context.Row, Tone.Kind);
    case TNexosToneSource::ItemColor:
        return Context.Item ? GetItemColor(*Context.Item, Tone.Kind) : clNone;
    case TNexosToneSource::ButtonColor:
        return Context.Item ? GetButtonColor(*Context.Item, Tone.Kind) : clNone;
    case TNexosToneSource::None:
        break;
    }
    return clNone;
}

void TUiNexosFamilyTheme::PaintFill(TCanvas* Canvas, const TRect& Rect, const TNexosFill& Fill,
                                    const TToneContext& Context, bool Vertical) {
    if (Rect.IsEmpty())
        return;
    // Both tones are resolved whatever the kind of fill. One that a fill leaves at its default
    // gives clNone, and the kinds without such a colour do not use it.
    const TColor C1 = ToneColor(Fill.C1, Context);
    const TColor C2 = ToneColor(Fill.C2, Context);
    switch (Fill.Kind) {
    case TNexosFillKind::Flat:
        FillIn(Canvas, Rect, C1);
        break;
    case TNexosFillKind::ThreeStop:
        FillStopGradient(Canvas, Rect, NexosThreeStops(fOptions), Vertical);
        break;
    case TNexosFillKind::Overshoot:
        // The bitmap pointer chooses the method: with a scanline bitmap the run is stretched
        // through it, without one it is drawn in bands. Both take C1 and C2 in the same order.
        if (TBitmap* Scanline = fFamilyModule.GradientBitmap.get())
            FillTwoPhaseGradient(Canvas, Rect, C1, C2, Vertical, *Scanline, /*BackToC1=*/true);
        else
            uiclassic::FillOvershootGradient(Canvas, Rect, C1, C2, Vertical);
        break;
    case TNexosFillKind::Linear:
        FillLinearGradient(Canvas, Rect, C1, C2, Vertical);
        break;
    case TNexosFillKind::None:
        break;
    }
}

// The fill stays one pixel inside, so it leaves the edge and the cut corners to the outline.
// LeftCut and RightCut shape the outline only, not the fill.
void TUiNexosFamilyTheme::PaintFace(TCanvas* Canvas, const TRect& Rect, const TNexosFace& Face,
                                    const TToneContext& Context, int LeftCut, int RightCut) {
    PaintFill(Canvas, Shrunk(Rect, 1), Face.Fill, Context);
    const TColor Pen = ToneColor(Face.Pen, Context);
    // A rectangle too small for its cut corners gets no outline: the cuts would reach out of it.
    const int Cut = std::max(LeftCut, RightCut);
    // With cuts of 2 and 2 the rectangle must be at least 5 by 5; with 2 and 0 it must be at least
    // 3 wide and still 5 high, as the larger cut counts at the top and the bottom.
    if (Pen != clNone && Rect.Width() > LeftCut + RightCut && Rect.Height() > 2 * Cut)
        uiclassic::DrawChamferedFrame(Canvas, Rect, LeftCut, RightCut, Pen);
}

// --- Backgrounds ------------------------------------------------------------------------------------------------

void TUiNexosFamilyTheme::PaintBackground(TCanvas* Canvas, const TRect&, const TRect& Rect, const TRect& ClipRect,
                                          TColor Color, bool Transparent, TUiViewType ViewType) {
    const TRect R = Intersection(Rect, ClipRect);
    if (R.IsEmpty())
        return;
    HDC DC = Canvas->Handle();
    const RECT Visible = barwin::ToRECT(R);
    if (!::RectVisible(DC, &Visible) || Transparent)
        return;
    // The flat colour goes down first because the stripes cover only two rows of each period; the
    // rows between them keep this fill.
    FillIn(Canvas, R, Color);
    if ((LowColorDisplay && fStyle.PlainOnLowColor) || IsPlainView(ViewType))
        return;
    const int Luminance = GetColorLuminance(Color);
    // A luminance of 150 gives (200 - 150) / 20 = 2 extra, so Nexos3 lifts its light rows by 13
    // instead of 11. The division truncates: 181 to 199 add nothing.
    const int Extra = Luminance >= LuminanceBrightEnough ? 0 : (LuminanceBrightEnough - Luminance) / LuminanceStep;
    const TColor Light = NearestOn(DC, LightenColor(Color, Extra + fStyle.LightStripeLift));
    const TColor Dark = NearestOn(DC, LightenColor(Color, -DarkStripeDrop));
    // The periods count from the top of the whole rectangle, whatever part of it is painted; rows outside the part
    // are left alone.
    const int Period = fStyle.StripePeriod;
    // The bounds test is needed because the loop may start above R.Top and a light row may fall at
    // or below R.Bottom.
    auto Row = [&](int Y, TColor C) {
        if (Y >= R.Top && Y < R.Bottom)
            DrawColoredLine(Canvas, R.Left, Y, R.Right, Y, C);
    };
    // Steps back to the start of the period that holds R.Top. With Rect.Top 10, R.Top 17 and a
    // period of 4, it starts at 17 - 7 % 4 = 14; rows 14 and 16 are skipped and the first line
    // drawn is at 18. Partial repaints therefore line up with what is already on the screen.
    for (int Y = R.Top - (R.Top - Rect.Top) % Period; Y < R.Bottom; Y += Period) {
        Row(Y, Dark);
        Row(Y + fStyle.LightStripeRow, Light);
    }
}

void TUiNexosFamilyTheme::PaintStripes(TCanvas* Canvas, const TRect& Rect, TColor Color) {
    // The rectangle serves as its own clip, and a view type of 0 carries no bits that would ask
    // for a plain view, so only a low-colour display can suppress the stripes. PaintBackground
    // ignores its first rectangle, hence the empty one.
    PaintBackground(Canvas, {}, Rect, Rect, Color, false, 0);
}
