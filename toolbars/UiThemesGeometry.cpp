// Geometry of small captions, close buttons and drag handles, shared by the framework and the themes.
#include "toolbars/UiThemes.h"

#include <iterator>

namespace {

// Drag-handle sizes by style: udhDouble, udhNone, udhSingle.
constexpr int DragHandleSizes[] = {9, 0, 6};
// Takes the place of the style's own size, even for udhNone, once a close button is shown.
constexpr int DragHandleSizeWithCloseButton = 14;

TRect Offset(TRect R, TPoint By) noexcept {
    return {R.Left + By.X, R.Top + By.Y, R.Right + By.X, R.Bottom + By.Y};
}

} // namespace

TRect GetCaptionRect(const TUiWindowInfo& WindowInfo, bool AdjustForBorder, bool MinusCloseButton) {
    const int Height = ::GetSystemMetrics(SM_CYSMCAPTION) - 1;
    TRect R{0, 0, WindowInfo.ClientWidth, Height};
    // The close button is a square as high as the caption at its right end, so leaving it out
    // narrows the rectangle by Height.
    if (MinusCloseButton)
        R.Right -= Height;
    return AdjustForBorder ? Offset(R, WindowInfo.FloatingBorderSize) : R;
}

TRect GetCloseButtonRect(const TUiWindowInfo& WindowInfo, bool AdjustForBorder) {
    TRect R = GetCaptionRect(WindowInfo, AdjustForBorder, false);
    R.Left = R.Right - R.Height();
    return R;
}

int GetToolbarDragHandleSize(const TUiToolbarInfo& ToolbarInfo) {
    // Tested first: without dragging the size is 0 even if a close button is shown.
    if (!ToolbarInfo.AllowDrag)
        return 0;
    if (ToolbarInfo.CloseButtonState & ucbShown)
        return DragHandleSizeWithCloseButton;
    // A style beyond the table gives 0 instead of reading past its end.
    return ToolbarInfo.DragHandleStyle < std::size(DragHandleSizes) ? DragHandleSizes[ToolbarInfo.DragHandleStyle] : 0;
}

TRect GetToolbarCloseButtonRect(const TUiToolbarInfo& ToolbarInfo) {
    // With the close button shown the handle is 14, so the square measures 13 by 13.
    const int Side = GetToolbarDragHandleSize(ToolbarInfo) - 1;
    const int Left =
        ToolbarInfo.IsVertical ? ToolbarInfo.ClientWidth + ToolbarInfo.BorderSize.X - Side : ToolbarInfo.BorderSize.X;
    return Bounds(Left, ToolbarInfo.BorderSize.Y, Side, Side);
}
