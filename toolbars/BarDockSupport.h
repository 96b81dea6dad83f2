// What the dock units share among themselves: the module-wide list of floating windows and the visibility
// rules that walk it, the tracking of a pressed caption button and the close button's cross.
#pragma once

#include "platform/core/Types.h"
#include "platform/win/WinApi.h"

#include <functional>

class TBarCustomDockableWindow;

namespace bardock {

void RememberFloatingWindow(TBarCustomDockableWindow* Window);
void ForgetFloatingWindow(TBarCustomDockableWindow* Window);
// Re-evaluates the floating windows that stay on top of the form whose window (or a window containing it)
// was shown, hidden or re-framed.
void UpdateFloatingOfForm(HWND Window);
// Frames owned by a window that is being destroyed are given to the application window first.
void ReownFramesOf(HWND Window);

// Tracks a press on a button of Window until the left button is released: Show tells whether the button is to
// be drawn pushed (the cursor on ScreenRect). True when released on the button.
bool TrackButtonPress(HWND Window, const TRect& ScreenRect, const std::function<void(bool Pushed)>& Show);
// The 8 by 8 cross of close buttons in the button-text colour, centred in Rect.
void DrawCrossGlyph(HDC DC, const RECT& Rect);

} // namespace bardock

namespace detail {
// Whether any window of the application is active, as the visibility rules ask it; tests replace it (null puts
// the real question back).
using TAppActiveQuery = bool (*)();
void SetAppActiveQuery(TAppActiveQuery Query) noexcept;
bool AppActive();
} // namespace detail
