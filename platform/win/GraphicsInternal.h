// Internals shared by the graphics units: counting of the GDI handles the class library owns, and small
// guards for device contexts.
#pragma once

#include "platform/win/WinApi.h"

namespace detail {

enum class THandleKind { Font, Pen, Brush, Bitmap, Icon, DC };

// Adds Delta to the live count of Kind (see GraphicsHandleCounts).
void CountHandle(THandleKind Kind, int Delta) noexcept;

// The screen's device context for the scope.
class TScreenDC {
public:
    TScreenDC() : fDC(::GetDC(nullptr)) {}
    ~TScreenDC() { ::ReleaseDC(nullptr, fDC); }
    TScreenDC(const TScreenDC&) = delete;
    TScreenDC& operator=(const TScreenDC&) = delete;
    operator HDC() const noexcept { return fDC; }

private:
    HDC fDC;
};

} // namespace detail
