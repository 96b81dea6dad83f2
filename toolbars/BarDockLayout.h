// The geometry of docks and dockable windows that needs no window: the dock's arrangement of its windows in
// rows, the drag handle sizes, the test that tells whether a dragged window is over a dock, the outline it
// takes there, the row a drop chooses, and the floating frame's hit codes and its place on the work area.
#pragma once

#include "platform/core/Types.h"

#include <cstdint>
#include <vector>

enum TBarDockPosition : std::uint8_t { dpTop, dpBottom, dpLeft, dpRight };
enum TBarDockType : std::uint8_t { dtNotDocked, dtFloating, dtTopBottom, dtLeftRight };
enum TBarDragHandleStyle : std::uint8_t { dhDouble, dhNone, dhSingle };
// How a window gives up length in a row that is too short: 0 not at all, 1 by wrapping, 2 behind a chevron.
constexpr int ShrinkKindNone = 0;
constexpr int ShrinkKindWrap = 1;
constexpr int ShrinkKindChevron = 2;

// Hit codes of dockable windows and their floating frames.
constexpr int HitDragArea = 2000;
constexpr int HitCloseButton = 2001;
constexpr int HitFloatingCaption = 2002;
// The system's sizing hit codes, which the frame answers too (HTLEFT .. HTBOTTOMRIGHT); minus 10 they are the
// size handles of the sizing loop.
constexpr int HitSizeLeft = 10;
constexpr int HitSizeRight = 11;
constexpr int HitSizeTop = 12;
constexpr int HitSizeTopLeft = 13;
constexpr int HitSizeTopRight = 14;
constexpr int HitSizeBottom = 15;
constexpr int HitSizeBottomLeft = 16;
constexpr int HitSizeBottomRight = 17;

constexpr bool IsVerticalDock(TBarDockPosition Position) noexcept {
    return Position == dpLeft || Position == dpRight;
}

// Rounds half away from zero as the system's MulDiv does; -1 when C is 0.
int MulDivRounded(int A, int B, int C) noexcept;

// --- Drag handle ---------------------------------------------------------------------------------------------

// Width of the drag handle across the row, and where its grip starts after the 2-pixel border.
int DragHandleWidth(TBarDragHandleStyle Style, bool CloseButtonWhenDocked) noexcept;
int DragHandleGripOffset(TBarDragHandleStyle Style, bool CloseButtonWhenDocked) noexcept;
// The non-client size of a docked window: 2 pixels of border on every side, and the drag handle on the leading
// side when the dock allows dragging.
TSize DockedNCSize(bool Vertical, bool DockAllowsDrag, TBarDragHandleStyle Style, bool CloseButtonWhenDocked) noexcept;
// The client area a docked window's frame leaves inside Window (never less than empty): what the system is told
// when the window exists, and what the window reports as its client area before it does.
TRect DockedClientRect(const TRect& Window, bool Vertical, bool DockAllowsDrag, TBarDragHandleStyle Style,
                       bool CloseButtonWhenDocked) noexcept;
// The close button inside the drag handle, in window coordinates.
TRect DockedCloseButtonRect(bool Vertical, int ClientWidth, TBarDragHandleStyle Style) noexcept;

// --- Arrangement ---------------------------------------------------------------------------------------------

// A window of a dock's list as the arrangement sees it. Lengths run along the row.
struct TDockArrangeWindow {
    bool Visible = true; // a visible child of the dock; the others keep their place in the rows
    int DockRow = 0;
    int DockPos = -1;
    int FullLength = 0;    // docked base size plus non-client size along the row
    int MinimumLength = 0; // the length the window can shrink to
    int ShrinkKind = ShrinkKindNone;
    bool FullSize = false;
    bool Stretch = false;
    bool NewRow = false; // a drop asked for a row of its own
};

struct TDockArrangeInput {
    std::vector<TDockArrangeWindow> Windows; // in the dock's list order
    int AvailableLength = 0;
    bool LimitToOneRow = false;
    int Dragged = -1;              // index of the window being dragged, -1 for none
    bool KeepDraggedIndex = false; // the dragged window pushes its neighbours instead of passing them
    // A row wraps as soon as its windows' full lengths exceed it, so that no chevron window in it gives up length.
    bool WrapAtFullLength = false;
};

struct TDockArrangedWindow {
    int Row = -1;      // the effective row
    int Position = 0;  // the effective position along the row
    int Length = 0;    // the length the window gets
    int RowOrder = -1; // place among the visible windows of its row (-1 when not in a row)
};

struct TDockArrangement {
    std::vector<int> Order;                   // the list sorted by row and position (input indexes)
    std::vector<TDockArrangedWindow> Windows; // per input index
    int RowCount = 0;                         // rows holding visible windows or others (0 .. highest row)
    bool DraggedInOverflowingSharedRow = false;
};

// Lays the windows out in rows: own rows for new-row and full-size windows, empty rows closed up, wrapping,
// gaps, overlaps, shrinking and stretching.
TDockArrangement ArrangeDockRows(const TDockArrangeInput& Input);

// The thickness of a row from the client thicknesses of its windows: the largest plus 2 pixels of border on each
// side, 0 for a row without thickness.
int DockRowThickness(const std::vector<int>& ClientThicknesses) noexcept;

// --- Dragging ------------------------------------------------------------------------------------------------------

// Where the cursor holds the window: its offset from the outer frame's top-left corner and the outer size.
struct TDragGrab {
    TPoint Offset;
    TSize OuterSize;
};

// The outline of a window of TargetSize whose grab point keeps its proportional place under the cursor.
TRect DragOutline(TPoint Cursor, const TDragGrab& Grab, TSize TargetSize) noexcept;
// Whether the cursor is over a dock: the dock rectangle (screen) widened by 3 pixels and by up to 25 pixels more
// on the side the grab point lies away from; vertical docks take no extra height; the outline must meet it.
bool DockTestPasses(bool VerticalDock, const TRect& DockRect, TPoint Cursor, const TDragGrab& Grab,
                    const TRect& Outline) noexcept;

// A row size as the drag records it: the thickness in the low 16 bits, bit 16 when it holds a full-size window.
constexpr int PackRowSize(int Thickness, bool FullSize) noexcept {
    return (Thickness & 0xFFFF) | (FullSize ? 0x10000 : 0);
}

struct TDockRowChoice {
    int Row = 0;
    bool NewRow = false;
};
// The row an outline whose centre lies Centre pixels across the dock goes into: a new row before a row when the
// centre is in its first quarter (half for full-size rows or windows), that row in its middle half, a new row
// after all rows past the last.
TDockRowChoice ChooseDockRow(const std::vector<int>& RowSizes, int Centre, bool DraggedFullSize) noexcept;

// --- Floating frame ------------------------------------------------------------------------------------------------

struct TFloatingFrameGeometry {
    int Width = 0;
    int Height = 0;
    TPoint Border; // the floating border size
    bool ShowCaption = true;
    bool CloseButton = true;
    bool Resizable = true;
    bool ResizeCorners = true; // resize option bit 0
};

// The caption band (window coordinates), without the close button's square when MinusCloseButton.
TRect FloatingCaptionRect(const TFloatingFrameGeometry& Frame, int CaptionHeight, bool MinusCloseButton) noexcept;
TRect FloatingCloseButtonRect(const TFloatingFrameGeometry& Frame, int CaptionHeight) noexcept;
// The hit code of a point (window coordinates) that the default test did not find in the client area:
// 2001/2002 on the caption, a sizing code on the edges, else 0. CaptionHeight is SM_CYSMCAPTION - 1.
int FloatingFrameHitTest(const TFloatingFrameGeometry& Frame, int CaptionHeight, TPoint P) noexcept;
