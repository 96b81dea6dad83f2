// Painting helpers of the default theme: edges, filled triangles and monochrome glyphs.
#include "toolbars/UiDefaultThemePaint.h"

#include "toolbars/UiDCState.h"
#include "toolbars/Win32Helpers.h"

using namespace barwin;

namespace uipaint {

namespace {

// Destination where the monochrome source is 0, brush where it is 1.
constexpr DWORD RopBrushWhereSet = 0x00E20746;

constexpr std::uint8_t ChevronRightRows[] = {0xCC, 0x66, 0x33, 0x66, 0xCC};
constexpr std::uint8_t ChevronDownRows[] = {0x88, 0xD8, 0x70, 0x20, 0x88, 0xD8, 0x70, 0x20};
constexpr std::uint8_t SmallCloseRows[] = {0xC6, 0x6C, 0x38, 0x38, 0x6C, 0xC6};
constexpr std::uint8_t ToolbarCloseRows[] = {0x00, 0xCC, 0x78, 0x30, 0x78, 0xCC, 0x00};

constexpr int GlyphSide = 8;

// An 8 x 8 monochrome bitmap of the rows: each row a word of which the first byte holds the pixels.
HBITMAP MakeGlyphBitmap(const TGlyph& Glyph) {
    // The array starts zeroed, so the second byte of each row's word and the rows past the glyph's
    // last one stay clear. CreateBitmap wants rows padded to a word, hence the index 2 * Row: row
    // 3 lands in byte 6.
    std::array<std::uint8_t, 2 * GlyphSide> Bits{};
    for (std::size_t Row = 0; Row < Glyph.Rows.size() && Row < GlyphSide; ++Row)
        Bits[2 * Row] = Glyph.Rows[Row];
    return ::CreateBitmap(GlyphSide, GlyphSide, 1, 1, Bits.data());
}

} // namespace

// Width and Height bound what DrawGlyph copies out of the 8 x 8 bitmap, so neither may exceed 8.
const TGlyph ChevronRightGlyph{ChevronRightRows, 8, 5};
const TGlyph ChevronDownGlyph{ChevronDownRows, 5, 8};
const TGlyph SmallCloseGlyph{SmallCloseRows, 7, 6};
const TGlyph ToolbarCloseGlyph{ToolbarCloseRows, 7, 7};

void DrawEdgeIn(TCanvas* Canvas, TRect& Rect, UINT Edge, UINT Flags) {
    RECT R = ToRECT(Rect);
    ::DrawEdge(Canvas->Handle(), &R, Edge, Flags);
    // DrawEdge worked on a copy, so without BF_ADJUST the caller's rectangle stays as it was.
    if (Flags & BF_ADJUST)
        Rect = FromRECT(R);
}

void FillPolygon(TCanvas* Canvas, std::span<const TPoint> Points, TColor Color) {
    // Polygon outlines with the pen and fills with the brush; a pen left in another colour would
    // show as a border.
    Canvas->Pen()->SetColor(Color);
    Canvas->Brush()->SetColor(Color);
    Canvas->Polygon(Points);
}

void FillTriangle(TCanvas* Canvas, const TTriangle& Triangle, TColor Color) {
    FillPolygon(Canvas, Triangle, Color);
}

void FillEmbossedTriangle(TCanvas* Canvas, const TTriangle& Triangle, bool WithHighlight) {
    // The highlight goes first so that the shadow triangle covers the overlap and only a rim at
    // the lower right stays light.
    if (WithHighlight)
        FillTriangle(Canvas, Moved(Triangle, 1, 1), clBtnHighlight);
    FillTriangle(Canvas, Triangle, clBtnShadow);
}

void DrawGlyph(TCanvas* Canvas, const TGlyph& Glyph, int X, int Y, int SysColorIndex) {
    HDC DC = Canvas->Handle();
    TGdiObject<HBITMAP> Bitmap(MakeGlyphBitmap(Glyph));
    TMemoryDC Source(Bitmap, DC);
    // Nothing is drawn when the bitmap or its memory context could not be made.
    if (!Bitmap || !Source)
        return;
    TSelectedObject Brush(DC, ::GetSysColorBrush(SysColorIndex));
    // A monochrome source takes the text colour for its 0 bits and the background colour for its 1
    // bits. Black and white keep them all zeros and all ones, as the raster operation needs; the
    // guard then puts the context's state back.
    TDCStateGuard State(DC);
    ::SetTextColor(DC, 0);
    ::SetBkColor(DC, 0xFFFFFF);
    ::BitBlt(DC, X, Y, Glyph.Width, Glyph.Height, Source, 0, 0, RopBrushWhereSet);
}

} // namespace uipaint
