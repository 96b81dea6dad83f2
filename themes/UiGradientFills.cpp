// The gradient fills: runs from UiGradientRamps painted row by row, or written into a scanline and stretched.
#include "themes/UiGradientFills.h"

#include "themes/UiGradientRamps.h"
#include "toolbars/UiUtilsWin32.h"

#include <cstdint>
#include <vector>

namespace {

int LengthAlong(const TRect& R, bool Vertical) noexcept {
    return Vertical ? R.Height() : R.Width();
}

// Row (or column) I of R.
TRect Line(const TRect& R, int I, bool Vertical) noexcept {
    // Each strip ends where the next begins, so neighbours neither overlap nor leave a gap.
    return Vertical ? TRect{R.Left, R.Top + I, R.Right, R.Top + I + 1}
                    : TRect{R.Left + I, R.Top, R.Left + I + 1, R.Bottom};
}

// Paints one strip for each ramp entry, counted from the start edge. The ramp therefore has to be
// as long as the rectangle, or the rest would stay unpainted or the fill run past the edge.
void PaintRamp(TCanvas* Canvas, const TRect& R, const std::vector<TColor>& Ramp, bool Vertical) {
    HDC DC = Canvas->Handle();
    for (std::size_t I = 0; I < Ramp.size(); ++I)
        FillRectColorDC(DC, Line(R, static_cast<int>(I), Vertical), Ramp[I]);
}

} // namespace

void FillLinearGradient(TCanvas* Canvas, const TRect& Rect, TColor C1, TColor C2, bool Vertical) {
    // Returning here also keeps a zero or negative length from reaching the ramp.
    if (Rect.IsEmpty())
        return;
    PaintRamp(Canvas, Rect, LinearGradientRamp(C1, C2, LengthAlong(Rect, Vertical)), Vertical);
}

void FillStopGradient(TCanvas* Canvas, const TRect& Rect, std::span<const TColor> Stops, bool Vertical) {
    if (Rect.IsEmpty())
        return;
    PaintRamp(Canvas, Rect, StopGradientRamp(Stops, LengthAlong(Rect, Vertical)), Vertical);
}

void FillTwoPhaseGradient(TCanvas* Canvas, const TRect& Rect, TColor C1, TColor C2, bool Vertical, TBitmap& Scanline) {
    FillTwoPhaseGradient(Canvas, Rect, C1, C2, Vertical, Scanline, /*BackToC1=*/Vertical);
}

// Scanline is the caller's work bitmap: its format, size and pixels are overwritten whenever there
// is a ramp to draw, so nothing in it should be expected to survive the call.
void FillTwoPhaseGradient(TCanvas* Canvas, const TRect& Rect, TColor C1, TColor C2, bool Vertical, TBitmap& Scanline,
                          bool BackToC1) {
    if (Rect.IsEmpty())
        return;
    const std::vector<TColor> Ramp = TwoPhaseGradientRamp(C1, C2, LengthAlong(Rect, Vertical), BackToC1);
    // A single row has nothing to run over, and the scanline would have no pixel.
    if (Ramp.empty()) {
        FillRectColorDC(Canvas->Handle(), Rect, C2);
        return;
    }
    const int N = static_cast<int>(Ramp.size());
    // The three bytes written for each pixel below depend on this format.
    Scanline.SetPixelFormat(pf24bit);
    if (Vertical)
        Scanline.SetSize(1, N);
    else
        Scanline.SetSize(N, 1);
    for (int I = 0; I < N; ++I) {
        // A vertical run asks for each row's address because bitmap rows are padded to four bytes;
        // a horizontal run stays in row 0 and steps three bytes a pixel.
        auto* Pixel = static_cast<std::uint8_t*>(Scanline.ScanLine(Vertical ? I : 0)) + (Vertical ? 0 : 3 * I);
        const auto C = static_cast<std::uint32_t>(Ramp[static_cast<std::size_t>(I)]);
        // TColor keeps red in its lowest byte while a 24-bit bitmap stores blue first, so 0x68CAE6
        // is written as 68, CA, E6.
        Pixel[0] = static_cast<std::uint8_t>(C >> 16);
        Pixel[1] = static_cast<std::uint8_t>(C >> 8);
        Pixel[2] = static_cast<std::uint8_t>(C);
    }
    Canvas->StretchDraw(Rect, &Scanline);
}
