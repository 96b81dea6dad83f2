// Shared state of the control units (not part of the public interface): the control that holds the
// mouse capture, the control under the mouse, and the window-class registry; and the small guards
// their painting shares.
#pragma once

#include "platform/win/Controls.h"

namespace detail {

// The control that captured the mouse (a graphic control's parent window holds the system capture).
extern TControl* CaptureControl;
// The control the mouse is over, for CM_MOUSEENTER and CM_MOUSELEAVE.
extern TControl* MouseControl;

// Forgets Control in the shared state when it goes away.
void ForgetControl(TControl* Control) noexcept;

// The client point a mouse message carries.
inline TPoint MousePos(std::intptr_t LParam) noexcept {
    return {static_cast<short>(LParam & 0xFFFF), static_cast<short>((LParam >> 16) & 0xFFFF)};
}
inline std::intptr_t PackPoint(TPoint P) noexcept {
    return static_cast<std::intptr_t>(
        static_cast<std::uint32_t>((static_cast<std::uint16_t>(P.Y) << 16) | static_cast<std::uint16_t>(P.X)));
}

// Drag and drop: the mouse messages of a running drag go here instead of to the control.
bool DragActive() noexcept;
bool DragHandleMessage(TControl* Control, TMessage& Message);
void DragCancelFor(TControl* Control) noexcept;

// Binds a canvas to a device context for one paint, locked for that time.
class TCanvasBinding {
public:
    TCanvasBinding(TCanvas& Canvas, HDC DC)
        : fLock(Canvas), fBinding([&Canvas, DC] { Canvas.SetHandle(DC); }, TUnbind{&Canvas}) {}

private:
    struct TUnbind {
        TCanvas* Canvas;
        void operator()() const { Canvas->SetHandle(nullptr); }
    };

    TCanvasLock fLock;
    TScopeGuard<TUnbind> fBinding;
};

// Moves the origin of DC by (X, Y) and clips to (0, 0, Width, Height) in the new origin.
void OffsetAndClip(HDC DC, int X, int Y, int Width, int Height) noexcept;

} // namespace detail
