// The classic themes' drawing primitives, their pattern textures and the striped or plain view backgrounds.
#include "themes/UiClassicThemePaint.h"

#include "themes/UiClassicTheme.h"
#include "themes/UiThemeModules.h"
#include "toolbars/UiUtils.h"
#include "toolbars/UiUtilsWin32.h"
#include "toolbars/Win32Helpers.h"

#include <algorithm>
#include <array>
#include <cstdint>

using namespace uiclassic;
using namespace uipaint;
using barwin::TGdiObject;

namespace {

// Draws the shapes, textures and view backgrounds of the classic themes. Shade, Light and the
// relief dots blend a base colour with a partner and snap the result to what the device context
// can show. FillTextured has UpdatePatternBitmap repaint the module's pattern bitmap and then
// tiles it with FillPatternAt, so that bitmap holds only the texture of the last base colour used.
// PaintBackground works apart from these: it leaves plain views to the default theme and rules
// pairs of lines across the others.
struct TDotPixel {
    int DX;
    int DY;
    bool Shadow; // toward the shadow colour, else toward the highlight
    int Weight;
};
using TDotPixels = std::array<TDotPixel, 7>;

// A lower weight leaves less of the base, so (1, 1) at 16 comes nearest the shadow colour and (0,
// 0) at 64 is the faintest of the shadow side. The corners (2, 0) and (0, 2) have no entry and
// keep what is already there.
constexpr TDotPixels ReliefDotA{{{0, 0, true, 64},
                                 {1, 0, true, 48},
                                 {0, 1, true, 32},
                                 {1, 1, true, 16},
                                 {1, 2, false, 72},
                                 {2, 1, false, 96},
                                 {2, 2, false, 128}}};
// Differs from dot A only in exchanging the weights of (0, 0) and (1, 1), which moves the
// strongest shadow to the outer corner.
constexpr TDotPixels ReliefDotB{{{0, 0, true, 16},
                                 {1, 0, true, 48},
                                 {0, 1, true, 32},
                                 {1, 1, true, 64},
                                 {1, 2, false, 72},
                                 {2, 1, false, 96},
                                 {2, 2, false, 128}}};
// Where the two lightest pixels of dot A sit.
constexpr int LighterPixel = 5;
// Both constants index the dot tables, so reordering the table rows would make the swap exchange
// other pixels.
constexpr int LightestPixel = 6;

constexpr std::uint8_t CloseCrossRows[] = {0xC6, 0x6C, 0x38, 0x38, 0x6C, 0xC6};
constexpr TGlyph CloseCross{CloseCrossRows, 7, 6};

constexpr int PatternSide = 8;
constexpr int PatternCell = 4;
// The texture block is a whole number of cells plus the two pixels of a dot's extent.
constexpr int TextureStep = 4;
constexpr int TextureExtra = 2;
constexpr int LuminanceBrightEnough = 200;
constexpr int LuminanceStep = 20;
constexpr int OvershootNumerator = 15;
constexpr int OvershootDenominator = 9;

std::uint8_t Channel(TColor C, int Shift) noexcept {
    return static_cast<std::uint8_t>((static_cast<std::uint32_t>(C) >> Shift) & 0xFF);
}

// Clamping comes before the shifts because an overshoot can leave 0 to 255, and a negative or too
// large channel would otherwise spill into its neighbours.
TColor RGBOf(int R, int G, int B) noexcept {
    const auto Clamp = [](int V) { return static_cast<std::uint32_t>(std::clamp(V, 0, 255)); };
    return static_cast<TColor>(Clamp(R) | (Clamp(G) << 8) | (Clamp(B) << 16));
}

// From From toward To by Step of Steps, per channel.
TColor StepColor(TColor From, TColor To, int Step, int Steps) noexcept {
    int C[3];
    for (int I = 0; I < 3; ++I) {
        const int A = Channel(From, 8 * I);
        const int B = Channel(To, 8 * I);
        // Multiplying before dividing keeps the fraction until the end: 200 toward 100 at step 1
        // of 3 gives 200 - 33 = 167. Steps must not be zero.
        C[I] = A + (B - A) * Step / Steps;
    }
    return RGBOf(C[0], C[1], C[2]);
}

// Base blended toward Partner, Weight the share of Base out of 255, snapped to what DC shows.
TColor BlendedOn(HDC DC, TColor Base, TColor Partner, int Weight) {
    return static_cast<TColor>(::GetNearestColor(DC, ColorToRGB(BlendColors(Base, Partner, Weight))));
}

void PaintReliefDot(HDC DC, int X, int Y, TColor Base, TReliefDot Kind, bool Swapped, TColor DarkPartner,
                    TColor LightPartner) {
    const TDotPixels& Dot = Kind == TReliefDot::A ? ReliefDotA : ReliefDotB;
    for (std::size_t I = 0; I < Dot.size(); ++I) {
        std::size_t From = I;
        if (Swapped && I == LighterPixel)
            From = LightestPixel;
        else if (Swapped && I == LightestPixel)
            From = LighterPixel;
        const TDotPixel& Pixel = Dot[From];
        const TColor C = BlendedOn(DC, Base, Pixel.Shadow ? DarkPartner : LightPartner, Pixel.Weight);
        ::SetPixel(DC, X + Dot[I].DX, Y + Dot[I].DY, static_cast<COLORREF>(C));
    }
}

void FillStep(TCanvas* Canvas, const TRect& R, TColor Color) {
    if (!R.IsEmpty())
        FillRectColor(Canvas, R, Color);
}

} // namespace

namespace uiclassic {

TColor LowOr(TColor Blended, TColor LowColor) noexcept {
    return LowColorDisplay ? LowColor : Blended;
}

void DrawChamferedFrame(TCanvas* Canvas, const TRect& R, int A, int B) {
    const int Right = R.Right - 1;
    const int Bottom = R.Bottom - 1;
    // The right and bottom edges are exclusive, hence the -1 above. The first point is repeated to
    // close the outline, since Polyline does not join its ends. A 10 x 8 rectangle at the origin
    // with cuts 1 and 2 starts (1, 0), (7, 0), (9, 2).
    const TPoint Points[] = {{R.Left + A, R.Top},  {Right - B, R.Top},  {Right, R.Top + B},
                             {Right, Bottom - B},  {Right - B, Bottom}, {R.Left + A, Bottom},
                             {R.Left, Bottom - A}, {R.Left, R.Top + A}, {R.Left + A, R.Top}};
    Canvas->Polyline(Points);
}

void DrawChamferedFrame(TCanvas* Canvas, const TRect& R, int LeftCut, int RightCut, TColor Color) {
    Canvas->Pen()->SetColor(Color);
    DrawChamferedFrame(Canvas, R, LeftCut, RightCut);
}

TColor Shade(HDC DC, TColor Base, int Weight) {
    return BlendedOn(DC, Base, clBtnShadow, Weight);
}

TColor Light(HDC DC, TColor Base, int Weight) {
    return BlendedOn(DC, Base, clBtnHighlight, Weight);
}

void DrawReliefDot(HDC DC, int X, int Y, TColor Base, TReliefDot Kind, bool Swapped) {
    PaintReliefDot(DC, X, Y, Base, Kind, Swapped, clBtnShadow, clBtnHighlight);
}

void DrawReliefDot(HDC DC, int X, int Y, TColor Base, TReliefDot Kind, TColor DarkPartner, TColor LightPartner) {
    PaintReliefDot(DC, X, Y, Base, Kind, false, DarkPartner, LightPartner);
}

void DrawSmallCloseGlyph(TCanvas* Canvas, const TRect& R) {
    // Subtracting 6 rather than the glyph's width of 7 puts the spare pixel of an even width on
    // the left: in 0 to 16 the cross starts at 5 and leaves 4 pixels on its right.
    DrawPatternMask(Canvas, CloseCross, (R.Left + R.Right - 6) / 2, (R.Top + R.Bottom - 6) / 2, clBtnText);
}

void FillOvershootGradient(TCanvas* Canvas, const TRect& R, TColor C1, TColor C2, bool Vertical) {
    C1 = ColorToRGB(C1);
    C2 = ColorToRGB(C2);
    TColor C3 = C1;
    // Only the red channels decide whether there is an overshoot. When C1 has more red than C2, C3
    // stays C1 and the second half comes out as flat C1.
    if (Channel(C1, 0) <= Channel(C2, 0)) {
        int C[3];
        for (int I = 0; I < 3; ++I) {
            const int A = Channel(C1, 8 * I);
            const int B = Channel(C2, 8 * I);
            // Goes from C2 past C1 by two thirds of their distance: with 90 in C1 and 180 in C2
            // the result is 180 - 150 = 30.
            C[I] = B + (A - B) * OvershootNumerator / OvershootDenominator;
        }
        C3 = RGBOf(C[0], C[1], C[2]);
    }
    const int N = (Vertical ? R.Height() : R.Width()) - 1;
    if (N < 0)
        return;
    // A single row has no run to spread the colours over: it takes the colour the gradient ends in.
    if (N == 0) {
        FillStep(Canvas, R, C1);
        return;
    }
    // Each band reaches to the far edge and the next one paints over all but its first row or
    // column, so the steps must run in ascending order.
    const auto Band = [&](int I) {
        return Vertical ? TRect{R.Left, R.Top + I, R.Right, R.Bottom} : TRect{R.Left + I, R.Top, R.Right, R.Bottom};
    };
    // With two rows N is 1 and M is 0, so the first loop does not run and StepColor is never asked
    // to divide by zero.
    const int M = N / 2;
    for (int I = 0; I < M; ++I)
        FillStep(Canvas, Band(I), StepColor(C2, C1, I, M));
    for (int I = M; I <= N; ++I)
        FillStep(Canvas, Band(I), StepColor(C3, C1, I, N));
}

void FillPatternAt(TCanvas* Canvas, const TRect& R, TBitmap* Pattern) {
    if (!Pattern || R.IsEmpty())
        return;
    HDC DC = Canvas->Handle();
    TGdiObject<HBRUSH> Brush(::CreatePatternBrush(Pattern->Handle()));
    if (!Brush)
        return;
    // The brush origin is set in device coordinates while R is logical, so the window origin is
    // taken off: R.Left 14 under a window origin of 10 gives 4. Without it the pattern would shift
    // with the canvas offset.
    POINT WindowOrigin{};
    ::GetWindowOrgEx(DC, &WindowOrigin);
    POINT Old{};
    ::SetBrushOrgEx(DC, R.Left - WindowOrigin.x, R.Top - WindowOrigin.y, &Old);
    const RECT Area = barwin::ToRECT(R);
    ::FillRect(DC, &Area, Brush);
    ::SetBrushOrgEx(DC, Old.x, Old.y, nullptr);
}

} // namespace uiclassic

// --- Textures ---------------------------------------------------------------------------------------------------

void TUiClassicTheme::UpdatePatternBitmap(TColor Base) {
    TBitmap* Pattern = fModule.PatternBitmap.get();
    if (!Pattern)
        return;
    TCanvas* Canvas = Pattern->Canvas();
    Canvas->Brush()->SetColor(Base);
    Canvas->FillRect({0, 0, PatternSide, PatternSide});
    HDC DC = Canvas->Handle();
    // The bitmap holds two by two cells, not one, because the relief texture differs between its
    // upper and lower row.
    for (int Y0 = 0; Y0 < PatternSide; Y0 += PatternCell)
        for (int X0 = 0; X0 < PatternSide; X0 += PatternCell)
            switch (fStyle.Texture) {
            case TClassicTexture::Dots:
                ::SetPixel(DC, X0, Y0, static_cast<COLORREF>(Light(DC, Base, 32)));
                ::SetPixel(DC, X0 + 1, Y0 + 1, static_cast<COLORREF>(Shade(DC, Base, 64)));
                break;
            case TClassicTexture::Squares: {
                const auto Dark = static_cast<COLORREF>(Shade(DC, Base, 64));
                for (int I = 0; I < 4; ++I)
                    ::SetPixel(DC, X0 + I % 2, Y0 + I / 2, Dark);
                break;
            }
            case TClassicTexture::Relief:
                // Y0 is nonzero only for the lower row of cells, which gets the swapped dot.
                DrawReliefDot(DC, X0, Y0, Base, TReliefDot::A, Y0 != 0);
                break;
            case TClassicTexture::None:
                break;
            }
}

void TUiClassicTheme::FillTextured(TCanvas* Canvas, TRect R, TColor Base, int Inset, bool Centred) {
    // Without a base colour there is nothing to blend, so the dots are set straight on the canvas
    // in system colours and the existing background shows between them.
    const bool SystemDots = Base == clNone && fStyle.Texture == TClassicTexture::Dots;
    if (!SystemDots) {
        UpdatePatternBitmap(Base);
        FillRectColor(Canvas, R, Base);
    }
    // Shrinking follows the fill, so the inset margin is already covered with Base and only the
    // texture is kept off the edges.
    R = Shrunk(R, Inset);
    if (Centred) {
        // Cutting to whole cells plus the last dot's extent avoids slicing dots at the edge. A
        // width of 21 from 0 gives 19 / 4 = 4 cells, W = 18 and Left = 1.
        const int W = ((R.Width() - TextureExtra) / TextureStep) * TextureStep + TextureExtra;
        const int H = ((R.Height() - TextureExtra) / TextureStep) * TextureStep + TextureExtra;
        R.Left = (R.Left + R.Right - W - 1) / 2;
        R.Right = R.Left + W;
        R.Top = (R.Top + R.Bottom - H - 1) / 2;
        R.Bottom = R.Top + H;
    }
    if (SystemDots) {
        HDC DC = Canvas->Handle();
        const auto Highlight = static_cast<COLORREF>(ColorToRGB(clBtnHighlight));
        const auto Shadow = static_cast<COLORREF>(ColorToRGB(clBtnShadow));
        // The size test is needed besides the bound: for a height of 0, -1 / 4 truncates to 0 and
        // one row would still be drawn.
        for (int J = 0; J <= (R.Height() - 1) / TextureStep && R.Height() > 0; ++J)
            for (int I = 0; I <= (R.Width() - 1) / TextureStep && R.Width() > 0; ++I) {
                ::SetPixel(DC, R.Left + TextureStep * I + 1, R.Top + TextureStep * J + 1, Highlight);
                ::SetPixel(DC, R.Left + TextureStep * I + 2, R.Top + TextureStep * J + 2, Shadow);
            }
        return;
    }
    FillPatternAt(Canvas, R, fModule.PatternBitmap.get());
}

// --- Backgrounds ------------------------------------------------------------------------------------------------

void TUiClassicTheme::PaintBackground(TCanvas* Canvas, const TRect& DockRect, const TRect& Rect, const TRect& ClipRect,
                                      TColor Color, bool Transparent, TUiViewType ViewType) {
    const TRect P{std::max(Rect.Left, ClipRect.Left), std::max(Rect.Top, ClipRect.Top),
                  std::min(Rect.Right, ClipRect.Right), std::min(Rect.Bottom, ClipRect.Bottom)};
    const int Period = fStyle.StripePeriod;
    const bool PlainView = (HasViewBits(ViewType, uvtMenuBar) && !fStyle.StripedMenuBar) ||
                           HasViewBits(ViewType, uvtDockPanelKind | uvtToolbar) ||
                           HasViewBits(ViewType, uvtToolbarKind | uvtItemTransparencyOff);
    // The zero test also protects the stripe loop below, which takes a remainder by Period and
    // advances by it.
    if (Period == 0 || LowColorDisplay || PlainView) {
        TUiDefaultTheme::PaintBackground(Canvas, DockRect, Rect, ClipRect, Color, Transparent, ViewType);
        return;
    }
    HDC DC = Canvas->Handle();
    if (fStyle.StripesTestVisibility) {
        const RECT Visible = barwin::ToRECT(P);
        if (!::RectVisible(DC, &Visible))
            return;
    }
    const int Luminance = GetColorLuminance(Color);
    // Darker colours get a stronger light row: luminance 100 adds 5 to the lightening, while 185
    // adds nothing because 15 / 20 truncates to 0. The dark row does not use Extra.
    const int Extra = Luminance < LuminanceBrightEnough ? (LuminanceBrightEnough - Luminance) / LuminanceStep : 0;
    const int Step = fStyle.StripeLighten;
    const auto LightRow = static_cast<TColor>(::GetNearestColor(DC, ColorToRGB(LightenColor(Color, Step + Extra))));
    const auto DarkRow = static_cast<TColor>(::GetNearestColor(DC, ColorToRGB(LightenColor(Color, -Step))));
    if (Transparent && !fStyle.StripesWhenTransparent)
        return;
    if (!Transparent && !P.IsEmpty())
        FillRectColor(Canvas, P, Color);
    if (P.IsEmpty())
        return;
    // Stripes are counted from Rect.Top, not from the clipped top, so partial repaints line up
    // with what is already on screen. With Rect.Top 0, Period 4 and P.Top 10 the first pair starts
    // at 8.
    for (int Y = P.Top - (P.Top - Rect.Top) % Period; Y < Rect.Bottom; Y += Period) {
        DrawColoredLine(Canvas, P.Left, Y, P.Right, Y, DarkRow);
        DrawColoredLine(Canvas, P.Left, Y + 1, P.Right, Y + 1, LightRow);
    }
}
