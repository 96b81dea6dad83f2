// Internals of the default theme shared by its painting units: the terms of an item's state, rectangle arithmetic,
// edges, filled triangles, the monochrome glyphs and the visual-style state numbers.
#pragma once

#include "platform/win/Graphics.h"
#include "toolbars/UiThemes.h"

#include <vssym32.h>

#include <array>
#include <cstdint>
#include <span>

namespace uipaint {

// What the painting rules of an item ask about its state.
struct TItemTerms {
    explicit TItemTerms(const TUiItemInfo& Info) noexcept
        : Hot((Info.Enabled && Info.HoverKind != uhkNone) || (!Info.Enabled && Info.HoverKind == uhkDisabledSelected)),
          Down(Info.Pushed || Info.Checked), MenuBar(HasViewBits(Info.ViewType, uvtMenuBar)),
          Opaque(IsOpaqueToolbar(Info.ViewType)), Designing((Info.ItemOptions & uioDesigning) != 0),
          ToolbarStyle((Info.ItemOptions & uioToolbarStyle) != 0),
          MenuItem(HasViewBits(Info.ViewType, uvtPopupMenu) && !ToolbarStyle) {}

    bool Hot;
    bool Down;
    bool MenuBar;
    // A toolbar whose item transparency is off.
    bool Opaque;
    bool Designing;
    bool ToolbarStyle;
    // An item of a popup menu painted in menu style.
    bool MenuItem;
};

constexpr TRect Moved(const TRect& R, int DX, int DY) noexcept {
    return {R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY};
}
// Negative amounts grow it.
constexpr TRect Shrunk(const TRect& R, int DX, int DY) noexcept {
    return {R.Left + DX, R.Top + DY, R.Right - DX, R.Bottom - DY};
}
constexpr TRect Shrunk(const TRect& R, int D) noexcept {
    return Shrunk(R, D, D);
}

// DrawEdge on the canvas's context; with BF_ADJUST, Rect comes back inside the edge.
void DrawEdgeIn(TCanvas* Canvas, TRect& Rect, UINT Edge, UINT Flags);
// A filled polygon whose pen and brush take Color.
void FillPolygon(TCanvas* Canvas, std::span<const TPoint> Points, TColor Color);

using TTriangle = std::array<TPoint, 3>;
constexpr TTriangle Moved(const TTriangle& T, int DX, int DY) noexcept {
    return {{{T[0].X + DX, T[0].Y + DY}, {T[1].X + DX, T[1].Y + DY}, {T[2].X + DX, T[2].Y + DY}}};
}
// A triangle glyph in Color, or, disabled, embossed: in the highlight colour one pixel down and right (unless
// WithHighlight is false), then in the shadow colour.
void FillTriangle(TCanvas* Canvas, const TTriangle& Triangle, TColor Color);
void FillEmbossedTriangle(TCanvas* Canvas, const TTriangle& Triangle, bool WithHighlight = true);

// An 8 x 8 monochrome pattern whose set bits are painted; one byte a row, the high bit leftmost.
struct TGlyph {
    std::span<const std::uint8_t> Rows;
    int Width;
    int Height;
};
extern const TGlyph ChevronRightGlyph;
extern const TGlyph ChevronDownGlyph;
extern const TGlyph SmallCloseGlyph;
extern const TGlyph ToolbarCloseGlyph;
// The glyph's set bits in the system colour SysColorIndex with its top-left corner at (X, Y); the rest of the
// destination stays.
void DrawGlyph(TCanvas* Canvas, const TGlyph& Glyph, int X, int Y, int SysColorIndex);

// The visual-style state of a push button: 4 disabled, 3 pushed, 2 hot, 1 normal.
constexpr int ButtonStyleState(bool Disabled, bool Pushed, bool Hot) noexcept {
    return Disabled ? 4 : Pushed ? 3 : Hot ? 2 : 1;
}

} // namespace uipaint
