// Shared state of the control units (not part of the public interface): the control that holds the
// mouse capture, the control under the mouse, and the window-class registry; and the small guards
// their painting shares.
#pragma once

#include "platform/win/Controls.h"
#include "platform/win/GraphicsInternal.h"

#include <optional>

namespace detail {

// The control that captured the mouse (a graphic control's parent window holds the system capture).
extern TControl* CaptureControl;
// The control the mouse is over, for CM_MOUSEENTER and CM_MOUSELEAVE.
extern TControl* MouseControl;

// Marks the handling of one window message, from the message loop's first look at it (shortcuts, dialog keys)
// to the end of its dispatch, nested ones counted: the keyboard is read from the system once in it, and the
// control canvases' DCs go back when the outermost one ends.
class TMessageNesting {
public:
    TMessageNesting() noexcept;
    ~TMessageNesting();
    TMessageNesting(const TMessageNesting&) = delete;
    TMessageNesting& operator=(const TMessageNesting&) = delete;
};

// The keyboard's state (GetKeyboardState) as of the window message being handled, read from the system once for
// it; outside the handling of a message, read anew at every call.
const BYTE* KeyboardOfMessage() noexcept;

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

// Sets a flag for a scope and puts its previous value back.
class TFlagScope : public TValueScope<bool> {
public:
    explicit TFlagScope(bool& Flag) noexcept : TValueScope(Flag, true) {}
};

// Keeps a device context's state (origin, clip region, selected objects) for a scope.
using TDCStateGuard = TSavedDC;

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

// Makes a control's canvas usable for measuring text outside painting: bound for the scope, unless it is bound to a
// paint DC already, to a memory context compatible with the screen (under Wine the screen's own context asks its
// server for a visible region every time).
class TMeasuringBinding {
public:
    explicit TMeasuringBinding(TCanvas& Canvas) {
        if (Canvas.HandleAllocated())
            return;
        fScreen.emplace(nullptr);
        fBinding.emplace(Canvas, *fScreen);
    }

private:
    std::optional<TMemoryDC> fScreen;
    std::optional<TCanvasBinding> fBinding;
};

// Moves the origin of DC by (X, Y) and clips to (0, 0, Width, Height) in the new origin.
void OffsetAndClip(HDC DC, int X, int Y, int Width, int Height) noexcept;

// The writer of a property that only changes the look: stores Value when it differs from Field and repaints
// Control. True when it changed.
template <class T> bool ChangeAndInvalidate(TControl& Control, T& Field, const T& Value) {
    if (Field == Value)
        return false;
    Field = Value;
    Control.Invalidate();
    return true;
}

// A transparent control leaves its background to its parent, so it is no longer opaque; repaints it.
inline void ApplyTransparency(TControl& Control, bool Transparent) {
    TControlStyle Style = Control.ControlStyle();
    if (Transparent)
        Style -= {csOpaque};
    else
        Style += {csOpaque};
    Control.SetControlStyle(Style);
    Control.Invalidate();
}

} // namespace detail
