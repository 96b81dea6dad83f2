// The built-in bookmark glyphs: ten numbered tabs drawn in code into one strip that all editors share.
#pragma once

#include "platform/win/Graphics.h"

#include <memory>

// Colours of the built-in glyphs, fixed so that a look at the gutter can tell a glyph from the gutter.
constexpr TColor BookmarkGlyphPaper = 0x0080FFFF;
constexpr TColor BookmarkGlyphFrame = 0x00004080;
constexpr TColor BookmarkGlyphInk = 0x00800000;

class TSrcInternalImage {
public:
    static constexpr int GlyphCount = 10;

    TSrcInternalImage();

    int Width() const noexcept { return fWidth; }
    int Height() const noexcept { return fHeight; }
    // Glyph Number at (X, Y), centred in a line of LineHeight pixels; a glyph taller than the line
    // loses rows evenly at top and bottom. Numbers outside the strip draw nothing.
    void DrawGlyph(TCanvas* ACanvas, int Number, int X, int Y, int LineHeight) const;

private:
    std::shared_ptr<TBitmap> fStrip;
    int fWidth;
    int fHeight;
};
