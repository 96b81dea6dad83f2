// What the theme tests share: a canvas over a 32-bit DIB of a ground colour no scheme has, with pixel probes, and
// item records made in one expression.
#pragma once

#include "platform/win/Graphics.h"
#include "tests/platform/win/TestHost.h"
#include "themes/UiGreys.h"
#include "toolbars/UiThemes.h"

namespace themetest {

constexpr TColor Ground = 0x996633;

// An item's state with its pressed, checked and hover parts replaced.
inline TUiItemInfo With(TUiItemInfo Info, bool Pushed, bool Checked, std::uint8_t Hover) {
    Info.Pushed = Pushed;
    Info.Checked = Checked;
    Info.HoverKind = Hover;
    return Info;
}

inline TColor Sys(TColor Color) {
    return ColorToRGB(Color);
}

// An item record: enabled, of ViewType, then adjusted by the caller.
inline TUiItemInfo Item(TUiViewType ViewType, std::uint32_t Options = 0) {
    TUiItemInfo Info;
    Info.ViewType = ViewType;
    Info.ItemOptions = Options;
    Info.Enabled = true;
    return Info;
}
inline TUiItemInfo ToolbarButton(TUiViewType ViewType = uvtToolbar) {
    return Item(ViewType, uioToolbarStyle | uioAppActive);
}
inline TUiItemInfo MenuItem(int PopupMargin = 20) {
    TUiItemInfo Info = Item(uvtPopupMenu, uioAppActive);
    Info.PopupMargin = PopupMargin;
    return Info;
}

// A canvas on a surface filled with the ground colour.
class TPaintSurface {
public:
    explicit TPaintSurface(int Width = 96, int Height = 64) : Surface(Width, Height, Ground) {
        Canvas.SetHandle(Surface.DC());
    }
    ~TPaintSurface() { Canvas.SetHandle(nullptr); }
    TPaintSurface(const TPaintSurface&) = delete;
    TPaintSurface& operator=(const TPaintSurface&) = delete;

    TColor At(int X, int Y) const { return Surface.Pixel(X, Y); }
    // Pixels of R that are not the ground.
    int Painted(const TRect& R) const { return R.Width() * R.Height() - Surface.CountColor(R, Ground); }
    bool All(const TRect& R, TColor Color) const { return Surface.AllColor(R, Sys(Color)); }

    testhost::TDibSurface Surface;
    TCanvas Canvas;
};

} // namespace themetest
