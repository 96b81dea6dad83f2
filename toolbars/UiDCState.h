// Puts back, at the end of a scope, what painting code changes on a device context directly instead of through its
// canvas: text and background colours and the clip region. (Objects selected directly use TSelectedObject.)
#pragma once

#include "platform/win/WinApi.h"

class TDCStateGuard {
public:
    explicit TDCStateGuard(HDC DC) noexcept
        : fDC(DC), fTextColor(::GetTextColor(DC)), fBackColor(::GetBkColor(DC)), fClip(::CreateRectRgn(0, 0, 0, 0)) {
        // GetClipRgn answers 0 when the context has no clip region: that is what comes back then.
        if (fClip && ::GetClipRgn(DC, fClip) != 1) {
            ::DeleteObject(fClip);
            fClip = nullptr;
        }
    }
    ~TDCStateGuard() {
        ::SetTextColor(fDC, fTextColor);
        ::SetBkColor(fDC, fBackColor);
        ::SelectClipRgn(fDC, fClip);
        if (fClip)
            ::DeleteObject(fClip);
    }
    TDCStateGuard(const TDCStateGuard&) = delete;
    TDCStateGuard& operator=(const TDCStateGuard&) = delete;

private:
    HDC fDC;
    COLORREF fTextColor;
    COLORREF fBackColor;
    HRGN fClip;
};
