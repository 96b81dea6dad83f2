// What every theme module of this folder shares: the count of live instances of its theme class with the drawing
// objects that exist exactly while one lives (the caption-glyph image list, and a gradient scanline), drawing a glyph
// or a small pattern as a colour mask, and the registration of the themes' names at start-up.
#pragma once

#include "platform/core/Colors.h"
#include "platform/core/Types.h"

#include <cstdint>
#include <memory>

class TBitmap;
class TCanvas;
class TCustomImageList;
class TImageList;
namespace uipaint {
struct TGlyph;
}

// Images of the caption-glyph list.
constexpr int ugCloseGlyph = 0;
constexpr int ugMaximizeGlyph = 1;
constexpr int ugMinimizeGlyph = 2;
constexpr int ugRestoreGlyph = 3;
constexpr int CaptionGlyphCount = 4;
constexpr int CaptionGlyphSize = 16;

// One per theme module: the first instance of the module's class creates the shared objects, the last one frees
// them, so switching away from a theme frees them and switching back creates them again.
class TUiThemeModule {
public:
    TUiThemeModule() = default;
    ~TUiThemeModule();
    TUiThemeModule(const TUiThemeModule&) = delete;
    TUiThemeModule& operator=(const TUiThemeModule&) = delete;

    void AddInstance();
    void RemoveInstance() noexcept;

    int InstanceCount() const noexcept { return fInstanceCount; }
    // Null while no instance lives.
    TCustomImageList* GlyphImageList() const noexcept;

private:
    int fInstanceCount = 0;
    std::unique_ptr<TImageList> fGlyphImageList;
};

// A module whose theme may paint two-phase gradients through a one-pixel scanline bitmap: beside the caption glyphs
// it holds that scanline (when HasGradientBitmap), made with the first instance and freed before the glyphs of the
// last. The glyphs count the instances; the theme reports the scanline's part of its life.
struct TUiGradientThemeModule {
    explicit TUiGradientThemeModule(bool WithGradientBitmap);
    ~TUiGradientThemeModule();
    TUiGradientThemeModule(const TUiGradientThemeModule&) = delete;
    TUiGradientThemeModule& operator=(const TUiGradientThemeModule&) = delete;

    // From the theme's constructor once the glyphs counted the instance, and from its destructor before they give
    // it up.
    void InstanceMade();
    void InstanceEnding() noexcept;

    const bool HasGradientBitmap;
    TUiThemeModule Glyphs;
    std::unique_ptr<TBitmap> GradientBitmap;
};

// The four 16 x 16 caption glyphs (close, maximize, minimize, restore) side by side, their strokes transparent.
std::unique_ptr<TImageList> CreateCaptionGlyphList();

// Paints Color where image Index of ImageList is transparent, its top-left corner at (X, Y); the rest of the
// target stays as it was.
void DrawGlyphMask(TCanvas* Canvas, TCustomImageList* ImageList, int Index, int X, int Y, TColor Color);

// Paints Color where the bits of an 8 x 8 monochrome pattern are set, its top-left corner at (X, Y).
void DrawPatternMask(TCanvas* Canvas, const uipaint::TGlyph& Pattern, int X, int Y, TColor Color);

// Registers every theme of this folder with the theme registry, in the modules' order; a second call does nothing.
void RegisterThemeModules();
