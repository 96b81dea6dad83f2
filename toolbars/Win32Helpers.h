// Small Win32 guards and conversions the toolbar units share: a saved device-context state and an object
// selected for a scope (both the class library's), an owned GDI object, rectangle conversion and entry points
// bound by name. Candidates for the class library; kept here until it offers them.
#pragma once

#include "platform/core/Types.h"
#include "platform/win/Graphics.h"
#include "platform/win/WinApi.h"

#include <utility>

namespace barwin {

inline RECT ToRECT(const TRect& R) noexcept {
    return {R.Left, R.Top, R.Right, R.Bottom};
}
inline TRect FromRECT(const RECT& R) noexcept {
    return {R.left, R.top, R.right, R.bottom};
}

// The screen position of the cursor when the message being handled was posted.
inline TPoint MessagePosition() noexcept {
    const DWORD Position = ::GetMessagePos();
    return {static_cast<short>(LOWORD(Position)), static_cast<short>(HIWORD(Position))};
}

// SaveDC for the scope, and an object selected into a DC for the scope: the class library's guards.
using ::TSavedDC;
using ::TSelectedObject;

// A GDI object (region, brush, bitmap, font, pen) deleted at the end of its owner's life.
template <class Handle> class TGdiObject {
public:
    TGdiObject() noexcept = default;
    explicit TGdiObject(Handle H) noexcept : fHandle(H) {}
    ~TGdiObject() { Reset(); }
    TGdiObject(TGdiObject&& Other) noexcept : fHandle(std::exchange(Other.fHandle, nullptr)) {}
    TGdiObject& operator=(TGdiObject&& Other) noexcept {
        if (this != &Other) {
            Reset();
            fHandle = std::exchange(Other.fHandle, nullptr);
        }
        return *this;
    }

    Handle Get() const noexcept { return fHandle; }
    operator Handle() const noexcept { return fHandle; }
    explicit operator bool() const noexcept { return fHandle != nullptr; }
    Handle Release() noexcept { return std::exchange(fHandle, nullptr); }
    void Reset(Handle H = nullptr) noexcept {
        if (fHandle)
            ::DeleteObject(fHandle);
        fHandle = H;
    }

private:
    Handle fHandle = nullptr;
};

// The export Name of Module as a function pointer of type F; null when the module lacks it.
template <class F> F ProcAddress(HMODULE Module, const char* Name) noexcept {
    if (!Module)
        return nullptr;
    // Through the generic function type, which converts to any other without a cast warning.
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(::GetProcAddress(Module, Name)));
}

} // namespace barwin
