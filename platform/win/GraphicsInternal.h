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

// A device context for measuring text in the screen's fonts and resolution, for the scope: a memory context
// compatible with the screen, which under Wine asks its server nothing where the screen's own context asks it
// for a visible region every time.
class TMeasuringDC {
public:
    TMeasuringDC() : fDC(::CreateCompatibleDC(nullptr)) {}
    ~TMeasuringDC() { ::DeleteDC(fDC); }
    TMeasuringDC(const TMeasuringDC&) = delete;
    TMeasuringDC& operator=(const TMeasuringDC&) = delete;
    operator HDC() const noexcept { return fDC; }

private:
    HDC fDC;
};

} // namespace detail
