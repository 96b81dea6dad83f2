// The built-in bookmark glyphs: each is a framed paper tab with its digit in a 3 x 5 pixel font drawn at
// double size; the strip is made on first use and freed when the last editor using it goes.
#include "editor/SrcEditBookmarkGlyphs.h"

#include <array>
#include <cstdint>

namespace {

constexpr int StripGlyphWidth = 11;
constexpr int StripGlyphHeight = 14;
constexpr int DigitScale = 2;
constexpr int DigitLeft = 3;
constexpr int DigitTop = 2;

// Rows of each digit from the top, three bits each, the leftmost pixel in the highest bit.
constexpr std::array<std::array<std::uint8_t, 5>, 10> DigitRows{{
    {7, 5, 5, 5, 7},
    {2, 6, 2, 2, 7},
    {7, 1, 7, 4, 7},
    {7, 1, 7, 1, 7},
    {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7},
    {7, 1, 2, 2, 2},
    {7, 5, 7, 5, 7},
    {7, 5, 7, 1, 7},
}};

void FillCells(TCanvas* Canvas, const TRect& R, TColor Color) {
    Canvas->Brush()->SetColor(Color);
    Canvas->FillRect(R);
}

void DrawDigitGlyph(TCanvas* Canvas, int Digit) {
    const int Left = Digit * StripGlyphWidth;
    FillCells(Canvas, {Left, 0, Left + StripGlyphWidth, StripGlyphHeight}, BookmarkGlyphFrame);
    FillCells(Canvas, {Left + 1, 1, Left + StripGlyphWidth - 1, StripGlyphHeight - 1}, BookmarkGlyphPaper);
    const auto& Rows = DigitRows[static_cast<std::size_t>(Digit)];
    for (int Row = 0; Row < 5; ++Row)
        for (int Col = 0; Col < 3; ++Col) {
            if (!(Rows[static_cast<std::size_t>(Row)] & (4 >> Col)))
                continue;
            const int X = Left + DigitLeft + Col * DigitScale;
            const int Y = DigitTop + Row * DigitScale;
            FillCells(Canvas, {X, Y, X + DigitScale, Y + DigitScale}, BookmarkGlyphInk);
        }
}

std::shared_ptr<TBitmap> MakeStrip() {
    auto Strip = std::make_shared<TBitmap>();
    Strip->SetSize(StripGlyphWidth * TSrcInternalImage::GlyphCount, StripGlyphHeight);
    for (int Digit = 0; Digit < TSrcInternalImage::GlyphCount; ++Digit)
        DrawDigitGlyph(Strip->Canvas(), Digit);
    return Strip;
}

std::shared_ptr<TBitmap> SharedStrip() {
    static std::weak_ptr<TBitmap> Shared;
    std::shared_ptr<TBitmap> Strip = Shared.lock();
    if (!Strip) {
        Strip = MakeStrip();
        Shared = Strip;
    }
    return Strip;
}

} // namespace

TSrcInternalImage::TSrcInternalImage()
    : fStrip(SharedStrip()), fWidth((fStrip->Width() + GlyphCount / 2) / GlyphCount), fHeight(fStrip->Height()) {}

void TSrcInternalImage::DrawGlyph(TCanvas* ACanvas, int Number, int X, int Y, int LineHeight) const {
    if (Number < 0 || Number >= GlyphCount)
        return;
    const int Left = Number * fWidth;
    if (fHeight > LineHeight) {
        const int Cut = (fHeight - LineHeight) / 2;
        ACanvas->CopyRect({X, Y, X + fWidth, Y + LineHeight}, fStrip->Canvas(),
                          {Left, Cut, Left + fWidth, Cut + LineHeight});
        return;
    }
    const int Top = Y + (LineHeight - fHeight) / 2;
    ACanvas->CopyRect({X, Top, X + fWidth, Top + fHeight}, fStrip->Canvas(), {Left, 0, Left + fWidth, fHeight});
}
