// The toolbar framework's shared Win32 routines: painting for WM_PRINT and WM_PRINTCLIENT, the XOR
// drag frame, message pumping, text measuring and rotated text for vertical toolbars, system settings
// (menu show delay, keyboard cues, flat menus, event sounds, keyboard code page), monitor geometry
// and mouse-leave tracking through entry points bound at run time.
#pragma once

#include "platform/core/Objects.h"
#include "platform/win/WinApi.h"

#include <string_view>

class TWinControl;

// --- Printing and painting ------------------------------------------------------------------------------

// Paints the non-client area of Window into DC for WM_PRINT.
using TNCPaintProc = void (*)(HWND Window, HDC DC, void* Data);

// Paints Window into the message's DC (WParam) as its WM_PRINT flags (LParam) ask: non-client part
// through NCPaint (when given), background, client area, visible children and visible owned windows.
// The result is always 1.
void RenderPrintMessage(HWND Window, TMessage& Message, TNCPaintProc NCPaint, void* Data);
// Lets Control paint its client area into the DC of a WM_PRINTCLIENT message, as for WM_PAINT.
void RenderPrintClientMessage(TWinControl* Control, TMessage& Message);
// Clips DC to the screen update region of WM_NCPAINT, moved into window coordinates; regions 0 and 1
// (the whole window) leave DC unclipped.
void ClipToNCUpdateRegion(HWND Window, HDC DC, HRGN UpdateRegion);
// The caller deletes what these make.
HRGN NewEmptyRegion();
// A 50 % checkerboard pattern brush.
HBRUSH NewHalftoneBrush();

// Inverts the frame of NewRect (thickness NewSize) with Brush and the frame of OldRect (thickness OldSize)
// with OldBrush (0: Brush); either rectangle may be null. With one brush, pixels in both frames are left
// alone, so moving a frame never flickers where the two overlap. Drawing the same frame twice removes it.
void XorDragFrame(HDC DC, const TRect* NewRect, const TRect* OldRect, TSize NewSize, TSize OldSize, HBRUSH Brush,
                  HBRUSH OldBrush);
// XorDragFrame with a halftone brush for both frames.
void XorHalftoneDragFrame(HDC DC, const TRect* NewRect, const TRect* OldRect, TSize NewSize, TSize OldSize);

// --- Messages ---------------------------------------------------------------------------------------------

// Dispatches the thread's waiting WM_PAINT messages; a WM_QUIT met on the way is posted again.
void PumpPaintMessages();
// Removes the thread's waiting messages numbered First..Last; a WM_QUIT among them is posted again and
// ends the removal.
void DiscardMessages(UINT First, UINT Last);

// --- Text ---------------------------------------------------------------------------------------------------

// Width of Text in DC's font; with Prefix, of the text without its accelerator ampersands.
int MeasureTextWidth(HDC DC, std::string_view Text, bool Prefix);
// tmHeight of DC's current font.
int TextHeightOfDC(HDC DC);
// Draws Text running from top to bottom, its column centred across Rect. Format takes DT_CENTER (centred
// along the height too), DT_NOCLIP, DT_NOPREFIX, DT_END_ELLIPSIS and DT_HIDEPREFIX.
void DrawRotatedText(HDC DC, AnsiString Text, TRect Rect, UINT Format);
// DC's current font turned to run from top to bottom (a vertical face of a double-byte font when one
// exists); null when the current font cannot be read. The caller deletes it.
HFONT CreateRotatedFont(HDC DC);

// --- System settings --------------------------------------------------------------------------------------

// Milliseconds before a submenu opens or closes on hover; never negative.
int GetMenuShowDelay();
bool FlatMenusActive();
// False when accelerator underlines should appear only after keyboard use.
bool KeyboardCuesActive();
bool IsXPOrLater();
// Whether the user's sound scheme gives the event ("MenuCommand", "MenuPopup") a sound; plays nothing.
bool PlaySystemSound(std::string_view EventName);
// The ANSI code page of the thread's keyboard layout; 0 when it cannot be told.
UINT KeyboardCodePage();
bool AnyWindowActive();

namespace detail {
// The menu show delay as the registry value "MenuShowDelay" of KeyPath under HKEY_CURRENT_USER gives it:
// 400 when there is no such key or value, its number when it is a text that converts, else 0.
int RegistryMenuShowDelay(const AnsiString& KeyPath);
} // namespace detail

// --- Monitors and mouse tracking ----------------------------------------------------------------------------

struct TMonitorFunctions {
    decltype(&::MonitorFromRect) MonitorFromRect = nullptr;
    decltype(&::MonitorFromPoint) MonitorFromPoint = nullptr;
    decltype(&::MonitorFromWindow) MonitorFromWindow = nullptr;
    decltype(&::GetMonitorInfoA) GetMonitorInfoA = nullptr;
};

bool HasSeveralMonitors();
// Looks the monitor functions up in user32; true when all but MonitorFromWindow were found.
bool BindMonitorFunctions(TMonitorFunctions& Functions);
// The primary monitor's work area (WorkArea) or whole screen.
TRect PrimaryMonitorRect(bool WorkArea);
// The work area or whole area of the monitor nearest to Rect or Point.
TRect MonitorRectFromRect(const TRect& Rect, bool WorkArea);
TRect MonitorRectFromPoint(TPoint Point, bool WorkArea);

// Binds TrackMouseEvent (or comctl32's _TrackMouseEvent) once per run.
void BindTrackMouseEvent();
// Asks for mouse-leave or hover messages for Window (TME_ flags); false when it failed or nothing is bound.
bool TrackMouse(HWND Window, DWORD Flags);
